/*
 * Draws one chat message as a bubble picture with its content on top, and starts and pauses the
 * clip that comes with it. The setters here store a value and call setupContent, which picks a
 * layout by mediaType_, takes the left edge from bubbleFrame and then puts the sending or failed
 * mark beside the finished background. The static size methods need the content alone, and the
 * layouts measure through them too. Child views other than the background are made when a layout
 * first needs them.
 */
#include "messages/NYBubbleView.h"

#include <algorithm>
#include <cmath>

#include "data/AttachmentModels.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "images/ImageViewerOpener.h"
#include "images/PhotosGridView.h"
#include "input/RecordCustomView.h"
#include "input/VoiceDisplay.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Text.h"

namespace quv {

namespace ui = platform::ui;
using ui::Rect;
using ui::Size;

namespace {

// Measuring and building the grid both read the column count here; two different counts would
// leave the wrong room for the grid.
constexpr uint64_t kGridColumns = 3;
constexpr double kClipWidth = 120;
constexpr platform::Duration kWaveCycle{1500};

// The classic play animation: still frame, then the moving ones; received clips first.
constexpr const char* kClassicWaves[2][4] = {
    {"chat_voice_play_from_01", "chat_voice_play_from_02", "chat_voice_play_from_03", "chat_voice_play_from_04"},
    {"chat_voice_play_to_01", "chat_voice_play_to_02", "chat_voice_play_to_03", "chat_voice_play_to_04"},
};

std::vector<PhotoItem> picturesOf(const MessageInfo& message) {
    std::vector<PhotoItem> pictures;
    for (const auto& image : message.images) {
        if (image) pictures.emplace_back(image);
    }
    return pictures;
}

bool hasClip(const MessageInfo& message) {
    return !message.audiosCaching.empty() || !message.audios.empty();
}

double gridHeight(const MessageInfo& message) {
    return PhotosGridView::getGridViewSizeForCount(message.images.size(), kGridColumns).height;
}

}  // namespace

NYBubbleView::NYBubbleView(const Rect& frame, int32_t bubbleType, int32_t mediaType) : QuvAudioBubble(frame) {
    // setupContent sets the background's image without a null test, so this view has to exist
    // before the call at the end.
    backImageView_ = View::make<ui::ImageView>();
    setBackgroundColor(ui::Color::clear());
    setAutoresizingMask(ui::FlexibleHeight);
    messageType_ = bubbleType;
    mediaType_ = mediaType;
    setupContent();
}

// ---- Sizes --------------------------------------------------------------------------------

ui::Font NYBubbleView::font() {
    return ui::Font::system(13);
}

// The floor of 20 by 20 keeps a bubble visible for an empty text. A text measured at 100 x 16
// gives 100 x 20 here, a bubble of 125 x 32 and a row of 44.
Size NYBubbleView::textSizeForText(const std::string& text) {
    Size size = QuvMLEmojiLabel::sizeForLabelWidth(kTextWidth, text, font(), 0, {});
    return {std::max(size.width, 20.0), std::max(size.height, 20.0)};
}

Size NYBubbleView::bubbleSizeForText(const std::string& text) {
    const Size size = textSizeForText(text);
    return {size.width + 25, size.height + 12};
}

// Shrinks in equal steps until both sides fit, so the result can lie well under the limits: 400 x
// 200 has the factor 0.5 and goes to 200 x 100, then to 100 x 50.
Size NYBubbleView::imageSizeForImage(const std::shared_ptr<ui::Image>& image) {
    if (!image) return {0, 0};
    double w = image->size().width;
    double h = image->size().height;
    if (h <= kMaxPictureHeight && w <= kMaxPictureWidth) return BaseHelperImages::getSizeOfImage(image);
    // One side can be zero while the other is too long. For 0 x 400 the factor below would be 1
    // and the loop would not end.
    if (w <= 0 || h <= 0) return {0, 0};
    const double ratio = w == h ? 0.9 : std::min(w, h) / std::max(w, h);
    // A square takes 0.9 because its own aspect of 1 would shrink nothing. A tall strip of 100 x
    // 1000 has the aspect 0.1, so its factor is 0.9 and eighteen steps bring it to about 15 x 150.
    // A wide strip keeps the small factor: 1000 x 100 becomes 100 x 10 at once.
    const double factor = ratio < 0.3 && h > w ? 1 - ratio : ratio;
    while (w > kMaxPictureWidth || h > kMaxPictureHeight) {
        w *= factor;
        h *= factor;
    }
    return {w, h};
}

Size NYBubbleView::bubbleSizeForImage(const std::shared_ptr<ui::Image>& image) {
    const Size size = imageSizeForImage(image);
    return {size.width, size.height + 32};
}

// The widest part decides. A text 100 wide, a clip and a grid narrower than the clip give 25 + 120
// = 145.
Size NYBubbleView::bubbleSizeForGroup(const MessageInfo& message) {
    const double text = textSizeForText(message.content.value_or("")).width;
    const double grid = PhotosGridView::getGridViewSizeForCount(message.images.size(), kGridColumns).width;
    const double widest = std::max({hasClip(message) ? kClipWidth : 0.0, text, grid});
    return {25 + widest, cellHeightForGroup(message)};
}

double NYBubbleView::cellHeightForText(const std::string& text) {
    return bubbleSizeForText(text).height + 12;
}

// A missing picture takes the greatest picture height, 155. One of 400 x 200 shows at 100 x 50 and
// makes a row of 62.
double NYBubbleView::cellHeightForImage(const std::shared_ptr<ui::Image>& image) {
    if (!image) return kMaxPictureHeight;
    return imageSizeForImage(image).height + 12;
}

// Adds up the parts that are stacked. A text 20 high with a clip and no pictures gives 20 + 38 +
// 12 = 70. Messages of another kind get 0, which bubbleSizeForGroup passes on as its height.
double NYBubbleView::cellHeightForGroup(const MessageInfo& message) {
    if (message.messageType != messageType::kGroupMessage) return 0;
    double height = 0;
    if (message.content && !message.content->empty()) height += textSizeForText(*message.content).height;
    if (!message.images.empty()) height += gridHeight(message);
    if (hasClip(message)) height += 38;
    return height + 12;
}

std::shared_ptr<ui::Image> NYBubbleView::bubbleImageTypeIncoming() {
    auto image = BaseHelperTheme::themeImageWithImageName("chat_bubble_in");
    return image ? image->stretchable(17, 28) : nullptr;
}

std::shared_ptr<ui::Image> NYBubbleView::bubbleImageTypeOutgoing() {
    auto image = BaseHelperTheme::themeImageWithImageName("chat_bubble_out");
    return image ? image->stretchable(5, 26) : nullptr;
}

// A type outside the two sides has no bubble picture; the layouts place it as received, since they
// test for kOwn alone.
std::shared_ptr<ui::Image> NYBubbleView::bubbleImage() const {
    if (messageType_ == kOwn) return bubbleImageTypeOutgoing();
    if (messageType_ == kReceived) return bubbleImageTypeIncoming();
    return nullptr;
}

// setupContent uses just the x of this frame. In a view 320 wide, an own text of 100 x 20 has a
// bubble 125 wide, so the frame is 195, 8, 125, 24. A received bubble starts at a fixed x instead.
// Group media without a message gives an empty frame.
Rect NYBubbleView::bubbleFrame() const {
    const double width = bounds().width();
    const bool own = messageType_ == kOwn;
    Size size;
    double x = 0;
    switch (mediaType_) {
        case kText:
            size = bubbleSizeForText(text_);
            size.height -= 8;
            x = own ? width - size.width : 0;
            break;
        case kPicture:
        case kVoice:
            size = bubbleSizeForImage(data_);
            if (!data_) size = {0, 32};
            x = own ? width - size.width : 10;
            break;
        case kGroup:
            if (!messageInfo_) return {};
            size = bubbleSizeForGroup(*messageInfo_);
            x = own ? width - size.width : 10;
            break;
        default:
            return {};
    }
    // Cuts to whole points. The step through float comes first, so a rounding leftover such as
    // 194.99999999 becomes 195, not 194.
    auto whole = [](double v) { return std::floor(static_cast<float>(v)); };
    return {whole(x), 8, whole(size.width), whole(size.height)};
}

// ---- Setters ------------------------------------------------------------------------------

void NYBubbleView::setType(int32_t type) {
    messageType_ = type;
    setupContent();
}

void NYBubbleView::setMediaType(int32_t type) {
    mediaType_ = type;
    setupContent();
}

void NYBubbleView::setText(const std::string& text) {
    text_ = text;
    setupContent();
}

void NYBubbleView::setData(std::shared_ptr<ui::Image> data) {
    data_ = std::move(data);
    setupContent();
}

void NYBubbleView::setState(int64_t state) {
    sendState_ = state;
    setupContent();
}

void NYBubbleView::setSelectedToShowCopyMenu(bool selected) {
    selectedToShowCopyMenu_ = selected;
    setupContent();
}

// The state is taken over before setupContent runs, because placeStateMarks reads it there. A null
// message leaves the last state in place.
void NYBubbleView::setMessageInfo(const std::shared_ptr<MessageInfo>& message) {
    messageInfo_ = message;
    if (message) sendState_ = message->sendState;
    setupContent();
}

// ---- Parts made on first use --------------------------------------------------------------

std::shared_ptr<QuvMLEmojiLabel> NYBubbleView::label() {
    if (!contentLabel_) {
        contentLabel_ = View::make<QuvMLEmojiLabel>(Rect{55, 8, 185, 50});
        contentLabel_->setNumberOfLines(0);
        contentLabel_->setLineBreakMode(ui::LineBreakMode::WordWrap);
        contentLabel_->setFont(font());
        contentLabel_->setIsNeedAtAndPoundSign(true);
        contentLabel_->setBackgroundColor(ui::Color::clear());
        contentLabel_->delegate = std::dynamic_pointer_cast<NYBubbleView>(sharedView());
    }
    return contentLabel_;
}

std::shared_ptr<ui::ImageView> NYBubbleView::pictureView() {
    if (!contentImageView_) {
        contentImageView_ = View::make<ui::ImageView>();
        contentImageView_->setUserInteractionEnabled(true);
        // The handler holds this without owning it; an owning handle would form a ring from bubble
        // to picture to recognizer and back.
        auto tap = std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer& g) {
            if (g.state() == ui::GestureRecognized) tapGatureAction();
        });
        contentImageView_->addGestureRecognizer(tap);
    }
    return contentImageView_;
}

std::shared_ptr<ui::Button> NYBubbleView::playButton() {
    if (!audioBtn_) {
        audioBtn_ = View::make<ui::Button>();
        const bool own = messageType_ == kOwn;
        audioBtn_->setImage(BaseHelperTheme::themeImageWithImageName(own ? "chat_voice_to_play_normal"
                                                                         : "chat_voice_from_play_normal"));
        audioBtn_->setImage(
            BaseHelperTheme::themeImageWithImageName(own ? "chat_voice_to_selected" : "chat_voice_from_plyay_selected"),
            ui::StateSelected);
        audioBtn_->addAction(ui::TouchUpInside, [this](ui::Control&) { playAudio(); });
    }
    return audioBtn_;
}

std::shared_ptr<ui::Label> NYBubbleView::durationLabel() {
    if (!audioDuration_) {
        audioDuration_ = View::make<ui::Label>();
        audioDuration_->setFont(ui::Font::system(14));
    }
    return audioDuration_;
}

std::shared_ptr<ui::ActivityIndicatorView> NYBubbleView::spinner() {
    if (!activityIndicator_) {
        activityIndicator_ = View::make<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::Gray);
        activityIndicator_->hidesWhenStopped = true;
    }
    return activityIndicator_;
}

std::shared_ptr<ui::Button> NYBubbleView::failedMark() {
    if (!flagBtn_) {
        flagBtn_ = View::make<ui::Button>();
        // Half of the 20 x 20 frame set in placeStateMarks, so the button is a circle; the
        // clipping cuts the picture to that shape.
        flagBtn_->layer().setCornerRadius(10);
        flagBtn_->setClipsToBounds(true);
        flagBtn_->setImage(BaseHelperTheme::themeImageWithImageName("send_faile_btn"));
        flagBtn_->addAction(ui::TouchUpInside, [this](ui::Control&) { flagBtnAction(); });
    }
    return flagBtn_;
}

std::shared_ptr<ui::View> NYBubbleView::audioBtn() const {
    return audioBtn_;
}

// ---- Layout -------------------------------------------------------------------------------

void NYBubbleView::setupContent() {
    // The marks go first, so a layout that stops early, such as a picture without data, keeps no
    // mark from an earlier state.
    if (activityIndicator_) activityIndicator_->removeFromSuperview();
    if (flagBtn_) flagBtn_->removeFromSuperview();
    backImageView_->setImage(bubbleImage());
    const double x0 = bubbleFrame().x();
    switch (mediaType_) {
        case kText:
            layoutText(x0);
            break;
        case kPicture:
            if (!data_) return;
            layoutPicture(x0);
            break;
        case kVoice:
            layoutVoice(x0);
            break;
        case kGroup:
            layoutGroup(x0);
            break;
        default:
            return;
    }
    // Comes last because the marks are placed against the background frame that the layout has
    // just set.
    placeStateMarks(backImageView_->frame());
}

void NYBubbleView::layoutText(double x0) {
    // With the numbers of bubbleFrame, x0 is 195: the text runs from 195 to 295 and the background
    // from 187 to 312, which leaves 8 at the right edge.
    const Size size = textSizeForText(text_);
    const bool own = messageType_ == kOwn;
    const double lx = own ? x0 : 12;
    auto text = label();
    text->setFrame({lx, 8, size.width, size.height + 3});
    text->setBackgroundColor(ui::Color::clear());
    text->setText(text_);
    // A group layout without text hides this same label, so it has to be shown again.
    text->setHidden(false);
    backImageView_->setFrame({own ? lx - 8 : lx - 12, 0, size.width + 25, text->frame().height() + 12});
    addSubview(backImageView_);
    addSubview(text);
}

void NYBubbleView::layoutPicture(double x0) {
    const Size size = imageSizeForImage(data_);
    const bool own = messageType_ == kOwn;
    // An own picture 100 wide in a view 320 wide has x0 = 220, so ix is 205 and the background
    // runs from 193 to 318. Without the shift by 15 it would end at 333, outside the view.
    const double ix = own ? x0 - 15 : 10;
    auto picture = pictureView();
    picture->setFrame({ix, 8, size.width, size.height + 2});
    picture->setImage(data_);
    backImageView_->setFrame({ix - 12, 2, size.width + 25, size.height + 18});
    addSubview(backImageView_);
    addSubview(picture);
}

void NYBubbleView::layoutVoice(double x0) {
    const bool own = messageType_ == kOwn;
    // With no picture data the width counts as 0, so x0 is the view's full width for an own clip:
    // at 320 the button lies at 270 and the background runs from 262 to 312.
    const double bx = own ? x0 - 50 : 10;
    auto button = playButton();
    button->setFrame({bx, 8, 25, 25});
    backImageView_->setFrame({bx - 8, 0, 50, 41});
    addSubview(backImageView_);
    addSubview(button);
    if (!messageInfo_ || !hasClip(*messageInfo_)) return;
    auto duration = durationLabel();
    double seconds = 0;
    // The cached clip goes before the stored one, as in playAudio, so the seconds belong to the
    // clip that a tap picks.
    if (!messageInfo_->audiosCaching.empty() && messageInfo_->audiosCaching.front()) {
        seconds = messageInfo_->audiosCaching.front()->duration;
        duration->setTextColor(ui::Color::black());
    } else if (!messageInfo_->audios.empty() && messageInfo_->audios.front()) {
        seconds = messageInfo_->audios.front()->duration;
    }
    duration->setText(voiceDisplaySeconds(seconds));
    addSubview(duration);
    const Rect back = backImageView_->frame();
    // The text has to be set before it is measured. On the own side the label lies left of the
    // bubble: a background at 262 and a text 20 wide give x = 237.
    const double textWidth = ui::measureText(duration->text(), duration->font()).width;
    duration->setFrame({own ? back.x() - textWidth - 5 : back.maxX() + 5, 12, 25, 25});
}

void NYBubbleView::layoutGroup(double x0) {
    if (!messageInfo_) return;
    const MessageInfo& message = *messageInfo_;
    const bool own = messageType_ == kOwn;
    const double gx = own ? x0 : 12;
    // y becomes the top of the clip. A text 20 high and a grid 80 high move it to 28 and then to
    // 108; the same grid without a text gives 88.
    double y = 0;
    auto text = label();
    const bool hasText = message.content && !message.content->empty();
    if (hasText) {
        const Size size = textSizeForText(*message.content);
        text->setFrame({gx, 8, size.width, size.height});
        text->setText(*message.content);
        // The label may end up with another size than the measured one, so the grid's top and the
        // widest part read its frame back.
        text->sizeToFit();
        y = size.height + 8;
        text->setHidden(false);
    } else {
        // The hidden label still needs this position: the background is placed from its x and y.
        text->setFrame({gx, 8, 0, 0});
        text->setHidden(true);
    }
    // Each layout makes its grid and clip anew; the earlier ones leave.
    if (gridView_) gridView_->removeFromSuperview();
    if (customView_) customView_->removeFromSuperview();
    gridView_.reset();
    customView_.reset();
    if (!message.images.empty()) {
        const double top = hasText ? text->frame().maxY() : 8;
        gridView_ = View::make<PhotosGridView>(Rect{gx, top, 0, 0}, picturesOf(message), kGridColumns, false, true);
        y += gridHeight(message) + (hasText ? 0 : 8);
    }
    if (hasClip(message)) {
        if (!message.audios.empty() && message.audios.front()) {
            customView_ = View::make<RecordCustomView>(message.audios.front(), Rect{gx, y, kClipWidth, 30});
        } else {
            customView_ = View::make<RecordCustomView>(message.audiosCaching.front(), Rect{gx, y, kClipWidth, 30});
        }
    }
    double widest = text->isHidden() ? 0 : text->frame().width();
    if (customView_) widest = std::max(widest, customView_->frame().width());
    if (gridView_) widest = std::max(widest, gridView_->frame().width());
    backImageView_->setFrame({own ? text->frame().x() - 8 : text->frame().x() - 12, text->frame().y() - 8, 25 + widest,
                              bubbleSizeForGroup(message).height + 12});
    addSubview(backImageView_);
    addSubview(text);
    if (gridView_) addSubview(gridView_);
    if (customView_) addSubview(customView_);
}

// Any state other than sending and sent counts as failed. Beside an own bubble at x = 187 the
// spinner runs from 167 to 187, and the failed mark from 162 to 182 with a gap of 5.
void NYBubbleView::placeStateMarks(const Rect& bubble) {
    const bool own = messageType_ == kOwn;
    if (sendState_ == sendState::kSending) {
        auto busy = spinner();
        busy->setFrame({own ? bubble.x() - 20 : bubble.maxX(), 12, 20, 20});
        addSubview(busy);
        busy->startAnimating();
        if (flagBtn_) flagBtn_->removeFromSuperview();
        // The seconds lie beside a voice bubble, where the spinner goes now. The next voice layout
        // adds them again.
        if (audioDuration_) audioDuration_->removeFromSuperview();
    } else if (sendState_ == sendState::kSent) {
        if (activityIndicator_) activityIndicator_->removeFromSuperview();
        if (flagBtn_) flagBtn_->removeFromSuperview();
    } else {
        if (activityIndicator_) activityIndicator_->removeFromSuperview();
        auto mark = failedMark();
        mark->setFrame({own ? bubble.x() - 25 : bubble.maxX() + 5, 12, 20, 20});
        addSubview(mark);
        if (audioDuration_) audioDuration_->removeFromSuperview();
    }
}

// ---- Actions ------------------------------------------------------------------------------

void NYBubbleView::playAudio() {
    if (!messageInfo_) return;
    player_ = QuvAudioPlayer::sharedQuvAudioPlayer();
    // The player is shared, so each start names this bubble as the one to receive finishPlayAudio
    // and playError.
    player_->setDelegate(std::dynamic_pointer_cast<NYBubbleView>(sharedView()));
    auto self = std::dynamic_pointer_cast<QuvAudioBubble>(sharedView());
    const MessageInfo& message = *messageInfo_;
    if (!message.audiosCaching.empty() && message.audiosCaching.front()) {
        if (!message.audiosCaching.front()->data.empty()) player_->bubble(self, message.audiosCaching.front()->data);
    } else if (!message.audios.empty() && message.audios.front()) {
        player_->bubble(self, message.audios.front());
    } else {
        return;
    }
    if (!audioBtn_) return;
    audioBtn_->setHidden(true);
    // A picture from an earlier start is removed, so that the tag leads to the new one. The search
    // by tag can also return this view, which must not remove itself.
    if (auto old = viewWithTag(QuvAudioPlayer::kPlayingMarkTag); old && old.get() != this) old->removeFromSuperview();
    const auto& waves = kClassicWaves[messageType_ == kOwn ? 1 : 0];
    auto playing = View::make<ui::ImageView>(audioBtn_->frame());
    playing->setImage(BaseHelperTheme::themeImageWithImageName(waves[0]));
    for (size_t i = 1; i < 4; ++i)
        playing->animationImages.push_back(BaseHelperTheme::themeImageWithImageName(waves[i]));
    playing->animationDuration = kWaveCycle;
    playing->setTag(QuvAudioPlayer::kPlayingMarkTag);
    playing->setUserInteractionEnabled(true);
    auto tap = std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer& g) {
        if (g.state() == ui::GestureRecognized) tapAction();
    });
    playing->addGestureRecognizer(tap);
    addSubview(playing);
    playing->startAnimating();
}

void NYBubbleView::tapAction() {
    // The picture stays in place during a pause, so the next tap finds it and resumes. Before the
    // first playAudio there is no player, and nothing happens.
    auto playing = std::dynamic_pointer_cast<ui::ImageView>(viewWithTag(QuvAudioPlayer::kPlayingMarkTag));
    if (!player_ || !playing) return;
    if (player_->isPlaying()) {
        player_->pausePlaying();
        playing->stopAnimating();
    } else {
        player_->play();
        playing->startAnimating();
    }
}

void NYBubbleView::finishPlayAudio() {
    if (auto playing = viewWithTag(QuvAudioPlayer::kPlayingMarkTag); playing && playing.get() != this) {
        playing->removeFromSuperview();
    }
    if (audioBtn_) audioBtn_->setHidden(false);
}

// The play button is back before the alert appears. The alert shows fixed words; the error passed
// in is not used.
void NYBubbleView::playError(const std::string&) {
    finishPlayAudio();
    if (auto alert =
            BaseHelperPrompts::showAlertViewWithTitle(std::string(kPlayErrorTitle), std::string(kPlayErrorMessage))) {
        alert->show();
    }
}

void NYBubbleView::tapGatureAction() {
    if (!contentImageView_) return;
    ImageViewerOpener::shared()->showWithImageViews({contentImageView_}, contentImageView_);
}

void NYBubbleView::flagBtnAction() {
    // The callback takes the message by reference. If the delegate calls setMessageInfo meanwhile,
    // the member changes, but this copy keeps the message alive until the call returns. With the
    // delegate gone, the tap does nothing.
    auto keep = messageInfo_;
    if (auto target = delegate.lock()) target->bubble(*this, keep);
}

}  // namespace quv
