/*
 * Runs a chat input bar: a row of buttons around a growing text field, with a face panel or a tool
 * grid under it. Handlers change the shared state (panel, voice mode, row height, keyboard) and
 * then call place, which derives the frame from it and publishes it in chatToolFrame. Edits arrive
 * through the Relay and end in textChanged, which calls place when the row height changes. Voice
 * mode and an open panel exclude each other.
 */
#include "input/ChatToolView.h"

#include <algorithm>
#include <cmath>

#include "helpers/BaseHelperFaces.h"
#include "input/ChatFaceView.h"
#include "input/HoldToTalkButton.h"
#include "input/InputArtwork.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "views/buttons/IconCaptionButton.h"
#include "views/input/PlaceholderTextView.h"

using platform::ui::Button;
using platform::ui::Color;
using platform::ui::Range;
using platform::ui::Rect;
using platform::ui::TextView;

namespace quv {
namespace {

// The field has 7 points above and below, so its least height gives 7 + 30 + 7 = 44, which is
// kRowHeight. Were they to differ, the row would jump at the first edit.
constexpr double kToolTextTop = 7;
constexpr double kToolTextMinHeight = 30;
constexpr platform::Duration kToolPanelDuration{250};

std::shared_ptr<Button> rowButton(InputArtwork::Icon icon) {
    auto button = platform::ui::View::make<Button>();
    button->setImage(InputArtwork::icon(icon, {28, 28}));
    return button;
}

struct ToolItem {
    int type;
    const char* title;
    InputArtwork::Icon icon;
};

// buildTools indexes this table by function type, so the entry at n must be the one whose type is
// n.
constexpr ToolItem kToolItems[] = {
    {ChatToolView::Album, "照片", InputArtwork::Icon::Album},
    {ChatToolView::Camera, "拍摄", InputArtwork::Icon::Camera},
    {ChatToolView::Vote, "投票", InputArtwork::Icon::Vote},
    {ChatToolView::ClassDynamic, "班级动态", InputArtwork::Icon::Dynamic},
};

}  // namespace

class ChatToolView::Relay : public platform::ui::TextViewDelegate, public ChatFaceViewDelegate {
public:
    explicit Relay(ChatToolView& bar) : bar_(bar) {}
    bool shouldChangeTextInRange(TextView& view, Range range, const std::string& replacement) override {
        if (replacement == "\n") {
            bar_.sendTyped();
            return false;
        }
        // A backspace after a face name takes the whole name.
        if (replacement.empty() && range.length == 1) {
            // The range is the character about to go, so the text up to its end still includes it:
            // in "hi[ok]" with the range at 5, length 1, the end is 6 and the last character is
            // ']'. deleteFace makes the edit itself, hence the false; otherwise the view would
            // delete once more.
            const std::string before = platform::text::substringUtf16(view.text(), {0, range.end()});
            if (!before.empty() && before.back() == ']') {
                bar_.deleteFace(range.end());
                return false;
            }
        }
        return true;
    }
    void textViewDidChange(TextView&) override { bar_.textChanged(); }
    void addFaceWithText(const std::string& text) override { bar_.addFace(text); }
    void delFace() override { bar_.deleteFace(bar_.textView_->selectedRange().end()); }

private:
    ChatToolView& bar_;
};

// The height given in frame is ignored. Made at y 600, the bar is 44 + 216 = 260 high, its row
// rests with its bottom at 644 and the panel reaches down to 860.
ChatToolView::ChatToolView(const Rect& frame, int chatType)
    : View(Rect{frame.x(), frame.y(), frame.width(), kRowHeight + kPanelHeight}), restBottom_(frame.y() + kRowHeight) {
    setBackgroundColor(Color::withRGB255(244, 244, 246));
    relay_ = std::make_shared<Relay>(*this);
    ChatToolView* self = this;

    toggleBtn_ = rowButton(InputArtwork::Icon::Microphone);
    toggleBtn_->addAction(platform::ui::TouchUpInside, [self](platform::ui::Control&) { self->toggleVoice(); });
    faceBtn_ = rowButton(InputArtwork::Icon::Face);
    faceBtn_->addAction(platform::ui::TouchUpInside,
                        [self](platform::ui::Control&) { self->togglePanel(Panel::Faces); });
    moreBtn_ = rowButton(InputArtwork::Icon::Plus);
    moreBtn_->addAction(platform::ui::TouchUpInside,
                        [self](platform::ui::Control&) { self->togglePanel(Panel::Tools); });

    textView_ = View::make<PlaceholderTextView>();
    textView_->setFont(platform::ui::Font::system(16));
    textView_->setTextContainerInset({4, 0, 4, 0});
    textView_->setBackgroundColor(Color::white());
    textView_->layer().setCornerRadius(5);
    textView_->layer().setBorderWidth(1);
    textView_->layer().setBorderColor(Color::withRGB255(200, 200, 200));
    textView_->returnKeyType = platform::ui::ReturnKeyType::Send;
    textView_->delegate = relay_;

    // The listener is looked up at each event, so one set after construction is heard too.
    voiceBtn_ = makeHoldToTalkButton([self](int status) {
        if (auto listener = self->recordListener_.lock()) listener->recordWithStatus(status);
    });
    voiceBtn_->setHidden(true);

    faceView_ = View::make<ChatFaceView>(Rect{0, kRowHeight, frame.width(), kPanelHeight});
    faceView_->setDelegate(relay_);
    faceView_->setHidden(true);
    toolsView_ = View::make<View>(Rect{0, kRowHeight, frame.width(), kPanelHeight});
    toolsView_->setBackgroundColor(Color::withRGB255(244, 244, 246));
    toolsView_->setHidden(true);

    for (const auto& view : std::initializer_list<std::shared_ptr<View>>{toggleBtn_, textView_, voiceBtn_, faceBtn_,
                                                                         moreBtn_, faceView_, toolsView_}) {
        addSubview(view);
    }
    setToolType(chatType);
    chatToolFrame.set(this->frame());
    layoutSubviews();
}

ChatToolView::~ChatToolView() {
    // The keyboard observers capture this, so they must not outlive the bar.
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

void ChatToolView::setToolType(int toolType) {
    toolType_ = toolType == 2 ? 3 : toolType;
    buildTools();
}

// Type 1 gets four functions and any other value two. Their order is the order of the columns.
std::vector<int> ChatToolView::toolFunctions() const {
    if (toolType_ == 1) return {Album, Camera, Vote, ClassDynamic};
    return {Album, Camera};
}

void ChatToolView::buildTools() {
    // Walks a copy, because removing a view changes the list being walked.
    for (const auto& sub : std::vector<std::shared_ptr<View>>(toolsView_->subviews())) sub->removeFromSuperview();
    ChatToolView* self = this;
    // Four columns whatever the number of tools: at width 320 two tools sit at x 0 and 80.
    const double cell = toolsView_->bounds().width() / 4;
    int column = 0;
    const IconCaptionButton::Layout toolLayout{.plate = {56, 56}, .icon = {30, 30}, .captionGap = 4};
    for (int type : toolFunctions()) {
        const ToolItem& item = kToolItems[type];
        // The plate and the name under it are one target.
        auto button = View::make<IconCaptionButton>(Rect{column * cell, 20, cell, 80}, toolLayout);
        button->setImage(InputArtwork::icon(item.icon, {30, 30}));
        button->plate()->setBackgroundColor(Color::white());
        button->plate()->layer().setCornerRadius(8);
        button->setTag(type);
        button->accessibilityLabel = item.title;
        button->setTitle(std::string(item.title));
        button->setTitleColor(Color::withRGB255(110, 110, 110));
        button->titleLabel()->setFont(platform::ui::Font::system(12));
        button->addAction(platform::ui::TouchUpInside, [self, type](platform::ui::Control&) {
            auto d = self->delegate_.lock();
            if (!d) return;
            d->toolView(*self, type);
            if (type == Album) d->choosePictureFromAlbum();
            if (type == Camera) d->capturePhotoFromCamera();
        });
        toolsView_->addSubview(button);
        ++column;
    }
}

// Works from rowHeight_. The buttons keep to the row's lowest 44 points while the field stretches:
// in a row of 80 they start at 36 and the field is 80 - 14 = 66 high. Its width is what three
// 44-point buttons leave, 320 - 132 = 188.
void ChatToolView::layoutSubviews() {
    const double w = bounds().width();
    const double buttonsTop = rowHeight_ - kRowHeight;
    toggleBtn_->setFrame({0, buttonsTop, kRowHeight, kRowHeight});
    faceBtn_->setFrame({w - 88, buttonsTop, kRowHeight, kRowHeight});
    moreBtn_->setFrame({w - 44, buttonsTop, kRowHeight, kRowHeight});
    textView_->setFrame({44, kToolTextTop, std::max(0.0, w - 132), rowHeight_ - 2 * kToolTextTop});
    voiceBtn_->setFrame({44, buttonsTop + kToolTextTop, std::max(0.0, w - 132), kToolTextMinHeight});
    faceView_->setFrame({0, rowHeight_, w, kPanelHeight});
    toolsView_->setFrame({0, rowHeight_, w, kPanelHeight});
}

// An open panel wins over the keyboard, and the keyboard can lift the bar but not push it below
// its rest. With the rest at 800 and a row of 44, a panel puts the row's bottom at 584 and the
// frame's top at 540; a keyboard top of 500 gives 456, and one of 850 leaves the row resting at
// 800.
void ChatToolView::place(bool animated) {
    double rowBottom = restBottom_;
    if (panel_ != Panel::None) {
        rowBottom = restBottom_ - kPanelHeight;
    } else if (keyboardShown_ && keyboardTop_ >= 0) {
        rowBottom = std::min(restBottom_, keyboardTop_);
    }
    const Rect target{frame().x(), rowBottom - rowHeight_, frame().width(), rowHeight_ + kPanelHeight};
    faceView_->setHidden(panel_ != Panel::Faces);
    toolsView_->setHidden(panel_ != Panel::Tools);
    if (animated) {
        View::animate(kToolPanelDuration, [this, target] { setFrame(target); });
    } else {
        setFrame(target);
    }
    // The subviews depend on rowHeight_, which may have changed. Observers then get the final
    // frame, even when the move is animated.
    layoutSubviews();
    chatToolFrame.set(target);
}

void ChatToolView::textChanged() {
    // The row grows with the text up to four lines, upward.
    const platform::ui::Font font = textView_->font();
    const double padding = textView_->textContainerInset().top + textView_->textContainerInset().bottom;
    // With a line height of 20 and insets of 4 + 4, the field stops growing at 88 and the row at
    // 102.
    const double most = std::ceil(kMaxLines * font.lineHeight() + padding);
    const double needed = textView_->sizeThatFits({textView_->bounds().width(), 0}).height;
    // std::clamp needs its bounds in order, so the upper one is kept from falling below the least
    // height.
    const double height = std::clamp(std::ceil(needed), kToolTextMinHeight, std::max(kToolTextMinHeight, most));
    const double row = height + 2 * kToolTextTop;
    if (row != rowHeight_) {
        rowHeight_ = row;
        place(false);
    }
}

void ChatToolView::addFace(const std::string& face) {
    // At the caret (the end, unless the caret was moved).
    const std::string& text = textView_->text();
    // A selection is replaced by the face. With the caret at 3, the four units of "[ok]" leave it
    // at 7.
    const Range at = textView_->selectedRange();
    textView_->setText(platform::text::replaceUtf16(text, at, face));
    textView_->setSelectedRange({at.location + platform::text::utf16Length(face), 0});
    textChanged();
}

void ChatToolView::deleteFace(size_t caret) {
    const std::string& text = textView_->text();
    // Both halves are copied before setText changes their source. Only the first is shortened, and
    // the caret ends where it does.
    std::string before = platform::text::substringUtf16(text, {0, caret});
    const std::string after = platform::text::substringUtf16(text, caret);
    BaseHelperFaces::deleteFaceText(before);
    textView_->setText(before + after);
    textView_->setSelectedRange({platform::text::utf16Length(before), 0});
    textChanged();
}

void ChatToolView::sendTyped() {
    // A copy, as the field is emptied below. Blank text stays in the field.
    const std::string text = textView_->text();
    if (platform::text::isBlank(text)) return;
    if (auto d = delegate_.lock()) d->sendText(text);
    textView_->setText("");
    textChanged();
}

void ChatToolView::toggleVoice() {
    voiceMode_ = !voiceMode_;
    toggleBtn_->setImage(
        InputArtwork::icon(voiceMode_ ? InputArtwork::Icon::Keyboard : InputArtwork::Icon::Microphone, {28, 28}));
    textView_->setHidden(voiceMode_);
    voiceBtn_->setHidden(!voiceMode_);
    panel_ = Panel::None;
    if (voiceMode_) {
        // The talk button is one line high, so a row grown by typing goes back to 44. The text
        // stays in the hidden field, and textChanged measures it again on the way back.
        rowHeight_ = kRowHeight;
        textView_->resignFirstResponder();
        place(true);
    } else {
        textChanged();
        typeAgain();
    }
}

// Callers set panel_ to None first. If the field does not take the focus or the bar is not
// following, no keyboard notice will move the bar, so it is placed here.
void ChatToolView::typeAgain() {
    // A following bar moves once, with the keyboard.
    const bool typing = textView_->becomeFirstResponder();
    if (!(following_ && typing)) place(true);
}

void ChatToolView::togglePanel(Panel panel) {
    if (panel_ == panel) {
        // The same button again goes back to typing.
        panel_ = Panel::None;
        typeAgain();
        return;
    }
    // Has to come first: leaving voice mode sets panel_ to None and asks for the keyboard, which
    // the next two steps override.
    if (voiceMode_) toggleVoice();
    // Set before the keyboard closes, so that a hide notice handled during that call places the
    // bar for the panel and not at its rest.
    panel_ = panel;
    textView_->resignFirstResponder();
    place(true);
    if (auto d = delegate_.lock()) d->showChatToolsView();
}

void ChatToolView::hiddenChatToolView() {
    if (panel_ == Panel::None) return;
    panel_ = Panel::None;
    place(true);
}

void ChatToolView::reset() {
    textView_->setText("");
    textView_->resignFirstResponder();
    // Set after the field gives up the keyboard, so these values override whatever a hide notice
    // did meanwhile.
    keyboardShown_ = false;
    panel_ = Panel::None;
    rowHeight_ = kRowHeight;
    place(false);
    removeKeyBoardNoti();
}

void ChatToolView::addKeyBoardNoti() {
    // A second call registers nothing, so each notice is handled once.
    if (following_) return;
    following_ = true;
    auto center = platform::NotificationCenter::defaultCenter();
    center->addObserver(this, platform::ui::Keyboard::kWillShowNotification,
                        [this](const platform::Notification& n) { keyboardWillChange(n, true); });
    center->addObserver(this, platform::ui::Keyboard::kWillHideNotification,
                        [this](const platform::Notification& n) { keyboardWillChange(n, false); });
}

void ChatToolView::removeKeyBoardNoti() {
    following_ = false;
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

void ChatToolView::keyboardWillChange(const platform::Notification& notification, bool showing) {
    const auto info = platform::ui::KeyboardInfo::from(notification);
    if (!info) return;
    keyboardShown_ = showing;
    if (showing) {
        // Converted to the superview's coordinates, in which restBottom_ is kept, so that place
        // can compare the two. A hide leaves keyboardTop_ stale, but place reads it only while
        // keyboardShown_ is set, and it leaves panel_ alone because opening a panel closes the
        // keyboard too.
        const Rect end = superview() ? superview()->convertRectFrom(info->frameEnd, nullptr) : info->frameEnd;
        keyboardTop_ = end.y();
        // Typing closes the panels.
        panel_ = Panel::None;
    }
    place(true);
}

}  // namespace quv
