/*
 * Builds two bars and turns their touches into calls on a delegate; neither bar changes the photo
 * or sends anything by itself. In the first bar the constructor lays out the controls,
 * updateToolBarStatus fills them from a photo, and taps go through report as a number. Only the
 * like button shows a change of its own before the delegate answers, and the next
 * updateToolBarStatus overwrites it. In the input bar the button and the Return key both end in
 * sendMessage, but Return works only after setUp has made the bar the text view's delegate.
 */
#include "albums/PhotoToolBars.h"

#include "albums/AlbumModels.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "utilities/NSStringCategory.h"
#include "views/input/PlaceholderTextView.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace {

std::shared_ptr<platform::ui::Image> albumsImage(const std::string& name) {
    return BaseHelperTheme::imageFromBundle(std::string("Albums"), name);
}

std::shared_ptr<platform::ui::Label> countLabel(const Rect& frame, const platform::ui::Font& font) {
    auto label = View::make<platform::ui::Label>(frame);
    label->setBackgroundColor(Color::clear());
    label->setTextColor(Color::lightGray());
    label->setFont(font);
    return label;
}

}  // namespace

BottomToolBarView::BottomToolBarView(const Rect& frame) : View(frame) {
    const double w = frame.width();
    const double h = frame.height();
    const platform::ui::Font font = platform::ui::Font::system(12);
    setBackgroundColor(Color::withWhite(0.946));
    auto panel = View::make<View>(Rect{0, 0, w, h * 0.5});
    panel->setBackgroundColor(Color::white());
    addSubview(panel);
    // The text rows and the line below have fixed places (0 to 20, 20 to 40, line at 40), while
    // the panel takes half the height. Its lower edge meets the line only when the bar is 80 high,
    // so a change of height has to be matched here.
    descLabel = View::make<platform::ui::Label>(Rect{10, 0, w - 20, 20});
    descLabel->setBackgroundColor(Color::clear());
    descLabel->setTextColor(Color::black());
    descLabel->setFont(platform::ui::Font::system(13));
    descLabel->setNumberOfLines(2);
    panel->addSubview(descLabel);
    publisherLabel = View::make<platform::ui::Label>(Rect{10, 20, w - 20, 20});
    publisherLabel->setBackgroundColor(Color::clear());
    publisherLabel->setTextColor(Color::black());
    publisherLabel->setTextAlignment(platform::ui::TextAlignment::Right);
    publisherLabel->setFont(font);
    panel->addSubview(publisherLabel);
    auto line = View::make<View>(Rect{0, 40, w, 1});
    line->setBackgroundColor(Color::withWhite(0.71));
    addSubview(line);

    // The width left after two margins of 20 and five buttons of 20, split into four gaps. A bar
    // 320 wide gives (320 - 140) / 4 = 45, which puts the buttons at x 20, 85, 150, 215 and 280.
    const double gap = (w - 40 - 100) / 4;
    using Picture = std::shared_ptr<platform::ui::Image>;
    auto button = [this](double x, const Picture& normal, const Picture& selected, int64_t number) {
        auto b = View::make<platform::ui::Button>(Rect{x, 50, 20, 20});
        b->setBackgroundImage(normal, platform::ui::StateNormal);
        if (selected) b->setBackgroundImage(selected, platform::ui::StateSelected);
        b->setTag(number);
        addSubview(b);
        return b;
    };
    likeButton = button(20, albumsImage("photo_like_icon"), albumsImage("like_icon_selected"), kLike);
    commentButton = button(gap + 40, albumsImage("photo_comment_icon"), nullptr, kComment);
    shareButton = button(2 * gap + 60, albumsImage("share_icon"), nullptr, kShare);
    editButton = button(3 * gap + 80, albumsImage("btnEdit"), nullptr, kEdit);
    deleteButton = button(w - 40, albumsImage("btnDelete"), nullptr, kDelete);
    // Each count starts 5 points right of its button: the like button ends at 40, the comment
    // button at gap + 60.
    likeCountLabel = countLabel(Rect{45, 50, 40, 20}, font);
    addSubview(likeCountLabel);
    commentCountLabel = countLabel(Rect{gap + 65, 50, 40, 20}, font);
    addSubview(commentCountLabel);

    // Like has a handler of its own because its number depends on the button's state; the other
    // four send a fixed one. The handlers hold a plain this, as a shared pointer to the bar would
    // make a cycle through the buttons it owns.
    likeButton->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control&) { likeTapped(); });
    for (const auto& [b, number] : {std::pair{commentButton, kComment}, std::pair{shareButton, kShare},
                                    std::pair{editButton, kEdit}, std::pair{deleteButton, kDelete}}) {
        // number = number makes a real copy for the closure, because before C++20 a structured
        // binding can't be captured by its plain name.
        b->addAction(platform::ui::TouchUpInside, [this, number = number](platform::ui::Control&) { report(number); });
    }
}

// A tap on a selected button only reports the wish to take the like back and leaves the button
// alone. The counts don't move in either case; they wait for updateToolBarStatus.
void BottomToolBarView::likeTapped() {
    if (likeButton->isSelected()) {
        report(kUnlike);
        return;
    }
    // Set before the report, so that if the delegate calls updateToolBarStatus at once, the
    // photo's values win over this provisional state.
    likeButton->setSelected(true);
    likeButton->setHighlighted(true);
    report(kLike);
}

// The delegate is held weakly, so once it has gone a tap is dropped here without a sign.
void BottomToolBarView::report(int64_t index) {
    if (auto target = delegate.lock()) target->didTouchButtonWithIndex(index);
}

// Without a photo the bar keeps what it showed before. Otherwise this is where the like state is
// settled: it follows isLike, whatever likeTapped had set.
void BottomToolBarView::updateToolBarStatus(const std::shared_ptr<AlbumPhotoModel>& photo) {
    if (!photo) return;
    descLabel->setText(photo->desc.value_or(""));
    const std::string name = photo->username.value_or("");
    // User type 1 adds the teacher's title: the name Li becomes "由Li老师发布", and with another type
    // "由Li发布".
    publisherLabel->setText(photo->userType == 1 ? "由" + name + "老师发布" : "由" + name + "发布");
    likeButton->setSelected(photo->isLike);
    likeButton->setHighlighted(false);
    likeCountLabel->setText(std::to_string(photo->likeCount));
    commentCountLabel->setText(std::to_string(photo->commentCount));
}

// updateToolBarStatus doesn't touch these two buttons, so a caller that shows another photo must
// call this as well when the permission differs.
void BottomToolBarView::setEditable(bool editable) {
    editButton->setEnabled(editable);
    deleteButton->setEnabled(editable);
}

// ---- ChatToolBarView ----

ChatToolBarView::ChatToolBarView(const Rect& frame) : View(frame) {
    const double w = frame.width();
    setBackgroundColor(Color::withWhite(0.946));
    layer().setBorderWidth(1);
    layer().setBorderColor(Color::withWhite(0.71));
    // Input and button share the width with 10 points at both ends and between them: at 320 the
    // input runs from 10 to 254 and the button from 264 to 310.
    inputTextView = View::make<PlaceholderTextView>(Rect{10, 5, w - 76, 30});
    inputTextView->setBackgroundColor(Color::white());
    inputTextView->setFont(platform::ui::Font::system(13));
    inputTextView->setPlaceholder("说点什么吧");
    inputTextView->layer().setCornerRadius(5);
    inputTextView->layer().setBorderWidth(1);
    inputTextView->layer().setBorderColor(Color::withWhite(0.71));
    addSubview(inputTextView);
    sendButton = View::make<platform::ui::Button>(Rect{w - 56, 5, 46, 30});
    sendButton->setBackgroundColor(Color::withRGBA(0.091, 0.673, 0.479));
    sendButton->layer().setCornerRadius(3);
    sendButton->setClipsToBounds(true);
    sendButton->setTitle(std::string("发送"));
    sendButton->setTitleColor(Color::white());
    sendButton->titleLabel()->setFont(platform::ui::Font::system(14));
    sendButton->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control&) { sendMessage(); });
    addSubview(sendButton);
}

// Can't be done in the constructor, since shared_from_this needs a shared pointer that already
// owns the bar. The text view gets a weak pointer because the bar owns the text view.
void ChatToolBarView::setUp() {
    inputTextView->delegate =
        std::weak_ptr<platform::ui::TextViewDelegate>(std::dynamic_pointer_cast<ChatToolBarView>(shared_from_this()));
}

void ChatToolBarView::setPlaceholderText(const std::string& text) {
    inputTextView->setPlaceholder(text);
}

void ChatToolBarView::resetText() {
    inputTextView->setText("");
}

void ChatToolBarView::resignTextView() {
    inputTextView->resignFirstResponder();
}

// Trimming serves only the check for blank input; the delegate receives the text as typed, outer
// spaces included. The field isn't cleared here, so resetText has to be called separately.
void ChatToolBarView::sendMessage() {
    const std::string text = inputTextView->text();
    if (NSStringCategory::trimWithSpace(text).empty()) {
        auto alert = BaseHelperPrompts::showAlertViewWithTitle(std::string(kEmptyTitle), std::string(kEmptyText));
        if (alert) alert->show();
        return;
    }
    if (delegate) delegate->sendText(text);
}

bool ChatToolBarView::shouldChangeTextInRange(platform::ui::TextView&, platform::ui::Range,
                                              const std::string& replacement) {
    // Only a replacement that is exactly one line break counts as Return. Sending happens before
    // the change is applied and false rejects it, so the break enters neither the message nor the
    // field. Longer text with a break inside, such as "a\nb", goes in as usual.
    if (replacement == "\n") {
        sendMessage();
        return false;
    }
    return true;
}

}  // namespace quv
