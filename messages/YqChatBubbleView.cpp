/*
 * Lays out text, picture and voice bubbles from a message and reports taps and finished downloads
 * to a delegate. Setting a message stores it, picks the background by direction and calls the
 * subclass's layout, which can therefore rely on a message being there. The row heights come from
 * static functions that need no view, so they share their measuring with the layout to stay in
 * step. Work that ends later, such as a picture download or a clip fetch, remembers the message it
 * was started for and is dropped if the bubble shows another by then.
 */
#include "messages/YqChatBubbleView.h"

#include <algorithm>
#include <cctype>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/AttachmentModels.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperShortTexts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/DownLoadHelper.h"
#include "helpers/UIImageCategory.h"
#include "input/VoiceDisplay.h"
#include "messages/ChatLayout.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "platform/devices/ImageCache.h"
#include "platform/devices/ImageDownloader.h"
#include "platform/foundation/MemoryCache.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "views/alerts/Prompts.h"

namespace quv {

namespace ui = platform::ui;
using ui::Rect;
using ui::Size;

namespace {

// Measured heights up to this count as one line. The content size and the row height both compare
// with it and must go on agreeing.
constexpr double kTextOneLine = 19;
constexpr platform::Duration kPlayCycle{1500};

// Used for measuring and for the label alike; with two different fonts the text would not fit its
// measured frame.
ui::Font textFont() {
    return ui::Font::system(YqChatTextBubbleView::kFontSize);
}

// A bubble's text is measured when its row's height is asked and again each
// time a cell shows it; the width, font and spacing are fixed, so the sizes
// of the texts measured last are kept by text, up to a number of texts and
// of their bytes (a memory warning empties them).
struct BubbleTextSizes {
    static constexpr size_t kKeptTexts = 1024;
    static constexpr size_t kKeptBytes = size_t{1} << 20;
    BubbleTextSizes() {
        sizes.setCountLimit(kKeptTexts);
        sizes.setTotalCostLimit(kKeptBytes);
    }
    platform::MemoryCache sizes;
};

std::shared_ptr<BubbleTextSizes> bubbleTextSizes() {
    static platform::SharedSlot<BubbleTextSizes> slot;
    return slot.get();
}

// The text alone is the key, so anything else that comes to affect the size, such as a width per
// message, would have to join it. Missing content is measured as empty text. The cost of an entry
// is the text's length in bytes, which counts towards kKeptBytes.
Size measuredText(const MessageInfo& message) {
    const std::string text = message.content.value_or("");
    auto kept = bubbleTextSizes();
    if (auto known = kept->sizes.get<const Size>(text)) return *known;
    const Size size = QuvMLEmojiLabel::sizeForLabelWidth(YqChatTextBubbleView::kMeasureWidth, text, textFont(),
                                                         YqChatTextBubbleView::kLineSpacing, {});
    kept->sizes.set(text, std::make_shared<const Size>(size), text.size());
    return size;
}

bool startsWithCaseless(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        // std::tolower is undefined for negative values, which the bytes of UTF-8 text can be
        // where char is signed; hence the cast.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// The play animation of a voice bubble: received clips, then the user's own.
constexpr const char* kVoiceFrames[2][4] = {
    {"chat_voice_play_from_01", "chat_voice_play_from_02", "chat_voice_play_from_03", "chat_voice_play_from_04"},
    {"chat_voice_play_to_01", "chat_voice_play_to_02", "chat_voice_play_to_03", "chat_voice_play_to_04"},
};

// Worked out anew on each call from the current screen width: 320 gives a box of 160 by 160.
Size pictureBox() {
    const double side = ChatLayout::screenWidth() / 2;
    return {side, side};
}

std::shared_ptr<ImageModel> firstServerPicture(const MessageInfo& message) {
    return message.images.empty() ? nullptr : message.images.front();
}

}  // namespace

// ---- Base ---------------------------------------------------------------------------------

YqChatBaseBubbleView::YqChatBaseBubbleView() {
    backImageView_ = View::make<ui::ImageView>();
    // The text label with its links sits inside the background, so the background has to let
    // touches through to it.
    backImageView_->setUserInteractionEnabled(true);
    addSubview(backImageView_);
    auto tap = std::make_shared<ui::TapGestureRecognizer>();
    tap->addTarget([this](ui::GestureRecognizer& g) {
        // The call is virtual, so one recognizer in the base serves every kind of bubble and the
        // subclass decides what a tap does.
        if (g.state() == ui::GestureRecognized) bubblePressAction();
    });
    addGestureRecognizer(tap);
}

// Being static, this is hidden by the subclasses' functions of the same name, not overridden; a
// caller must name the concrete bubble class to get its height.
double YqChatBaseBubbleView::heightForBubbleWithObject(const MessageInfo&) {
    return 30;
}

void YqChatBaseBubbleView::setMessageInfo(const std::shared_ptr<MessageInfo>& message) {
    messageInfo_ = message;
    // A null message is stored, but the old look stays and no layout runs, because the
    // setupContentView overrides dereference the message.
    if (!message) return;
    auto image = BaseHelperTheme::themeImageWithImageName(message->isMe ? kOutgoingImage : kIncomingImage);
    backImageView_->setImage(image ? image->resizable(kCapInsets) : nullptr);
    setupContentView();
}

void YqChatBaseBubbleView::tellRoute() {
    // The copy keeps the message alive and unchanged for the whole call, even if the delegate
    // gives this bubble another one meanwhile. With the delegate gone, nothing is told.
    auto keep = messageInfo_;
    if (auto target = delegate.lock()) target->routeBubbleView(*this, keep);
}

void YqChatBaseBubbleView::tellReload() {
    auto keep = messageInfo_;
    if (auto target = delegate.lock()) target->reloadBubleView(*this, keep);
}

// ---- Text ---------------------------------------------------------------------------------

YqChatTextBubbleView::YqChatTextBubbleView() {
    contentLabel_ = View::make<QuvMLEmojiLabel>();
    contentLabel_->setFont(textFont());
    contentLabel_->setNumberOfLines(0);
    contentLabel_->setLineSpacing(kLineSpacing);
    contentLabel_->setVerticalAlignment(QuvMLEmojiLabel::Center);
    contentLabel_->setIsNeedAtAndPoundSign(true);
    contentLabel_->setDisableEmoji(false);
    contentLabel_->setBackgroundColor(ui::Color::clear());
    backImageView_->addSubview(contentLabel_);
}

// A text measured at 14 by 18 gives 30 by 29, since both minimums apply; one measured at 120 by 40
// gives 120 by 50.
Size YqChatTextBubbleView::contentSizeForMessage(const MessageInfo& message) {
    const Size measured = measuredText(message);
    const double height = measured.height > kTextOneLine ? measured.height + 10 : 29;
    return {std::max(measured.width, 30.0), height};
}

// This is the content height plus 20: 10 for the bubble's own padding and 10 left over in the row.
// A measured 40 gives content 50, bubble 60 and row 70; a single line gives 29, 39 and 49. Change
// it together with contentSizeForMessage and setupContentView.
double YqChatTextBubbleView::heightForBubbleWithObject(const MessageInfo& message) {
    const Size measured = measuredText(message);
    return measured.height > kTextOneLine ? measured.height + 30 : 49;
}

std::string YqChatTextBubbleView::addressToOpen(const std::string& link) {
    if (startsWithCaseless(link, "http://") || startsWithCaseless(link, "https://")) return link;
    return "http://" + link;
}

void YqChatTextBubbleView::setupContentView() {
    // The delegate needs a shared pointer to this view, which cannot exist while the constructor
    // runs, so it is set at the first layout. The label holds it weakly, so the two do not keep
    // each other alive.
    if (!contentLabel_->delegate.lock()) {
        contentLabel_->delegate = std::dynamic_pointer_cast<YqChatTextBubbleView>(sharedView());
    }
    const Size size = contentSizeForMessage(*messageInfo_);
    const Rect bubble{0, 0, size.width + 20, size.height + 10};
    setFrame(bubble);
    backImageView_->setFrame(bubble);
    // Of the 20 extra points of width, 15 go to the side of the tail: on the right for the user's
    // own text, on the left for a received one.
    contentLabel_->setFrame({messageInfo_->isMe ? 5.0 : 15.0, 5, size.width, size.height});
    contentLabel_->setText(messageInfo_->content.value_or(""));
}

// Link types other than phone numbers and web links do nothing, and a number that is not a valid
// mobile number is dropped without a prompt. The callbacks hold their own copy of the link,
// because the prompt is answered after this method has returned.
void YqChatTextBubbleView::mlEmojiLabel(QuvMLEmojiLabel&, const std::string& link, MLEmojiLabelLinkType type) {
    auto prompts = TzPromotion::sharedTzPromotion();
    if (type == MLEmojiLabelLinkType::PhoneNumber) {
        if (!BaseHelperShortTexts::isValidateMobile(link)) return;
        prompts->alertWithTitle(std::string(kCallTitle), link,
                                [link] { ui::Application::shared()->openURL("tel://" + link); });
    } else if (type == MLEmojiLabelLinkType::URL) {
        prompts->alertWithTitle(std::string(kLinkTitle), std::string(kLinkMessage),
                                [link] { ui::Application::shared()->openURL(addressToOpen(link)); });
    }
}

// ---- Picture ------------------------------------------------------------------------------

YqChatImageBubbleView::YqChatImageBubbleView() {
    const Size box = pictureBox();
    imageBubble_ = View::make<ui::ImageView>(Rect{0, 0, box.width, box.height});
    imageBubble_->setUserInteractionEnabled(true);
    addSubview(imageBubble_);
}

// Message "57" under role 3 gives "57_3", so two roles on one device do not share an entry.
// Without a current role the second part is 0.
std::string YqChatImageBubbleView::pictureKeyOfMessage(const MessageInfo& message) {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return message.msgId + "_" + std::to_string(role ? role->roleId : 0);
}

bool YqChatImageBubbleView::hasDownLoadImageWithUrl(const std::string& url) {
    return !url.empty() && BaseHelperImages::hasDownLoadImageWithUrl(url);
}

std::shared_ptr<ui::Image> YqChatImageBubbleView::getImageWithUrl(const std::string& url) {
    if (url.empty()) return nullptr;
    return platform::ImageCache::sharedImageCache()->imageFromDiskCacheForKey(url);
}

// Tries the message's local picture, then the cache by message id, then the cached thumbnail of
// the first server picture. While none can be had the answer is the full box, so a row can change
// its height once its thumbnail arrives; that is why a finished download asks for a reload.
Size YqChatImageBubbleView::sizeForBubbleWithObject(const MessageInfo& message) {
    const Size box = pictureBox();
    auto cache = platform::ImageCache::sharedImageCache();
    std::shared_ptr<ui::Image> picture;
    if (!message.imagesCaching.empty()) picture = message.imagesCaching.front();
    if (!picture && !message.msgId.empty() && cache->diskImageExistsWithKey(message.msgId)) {
        picture = cache->imageFromDiskCacheForKey(message.msgId);
    }
    if (!picture) {
        auto server = firstServerPicture(message);
        if (!server || !hasDownLoadImageWithUrl(server->thumb)) return box;
        picture = getImageWithUrl(server->thumb);
    }
    // A cache entry can be reported as present and still yield no picture.
    if (!picture) return box;
    return BaseHelperImages::setImage(picture, box);
}

double YqChatImageBubbleView::heightForBubbleWithObject(const MessageInfo& message) {
    return sizeForBubbleWithObject(message).height;
}

void YqChatImageBubbleView::show(const std::shared_ptr<ui::Image>& picture, Size size) {
    setFrame({0, 0, size.width, size.height});
    imageBubble_->setFrame({0, 0, size.width, size.height});
    // The tail points to the sender: left for received pictures, right for the user's own.
    auto cut = UIImageCategory::imageByBubbleWith(picture, size, !messageInfo_->isMe);
    // If the outline cannot be cut, the uncut picture is shown.
    imageBubble_->setImage(cut ? cut : picture);
}

void YqChatImageBubbleView::setupContentView() {
    const MessageInfo& message = *messageInfo_;
    // The bubble may have been showing another message whose download is still out. That
    // download's answer will be ignored, so the flag starts afresh here.
    downloading_ = false;
    const Size size = sizeForBubbleWithObject(message);
    const std::string key = pictureKeyOfMessage(message);
    auto cache = platform::ImageCache::sharedImageCache();
    if (!message.imagesCaching.empty() && message.imagesCaching.front()) {
        auto picture = message.imagesCaching.front();
        UIImageCategory::setPathForResource(picture, key);
        show(picture, size);
        return;
    }
    if (cache->diskImageExistsWithKey(key)) {
        // An entry that yields no picture is not the end: the layout goes on to the server's
        // thumbnail.
        if (auto picture = cache->imageFromDiskCacheForKey(key)) {
            UIImageCategory::setPathForResource(picture, key);
            show(picture, size);
            return;
        }
    }
    auto server = firstServerPicture(message);
    if (server && hasDownLoadImageWithUrl(server->thumb)) {
        if (auto picture = getImageWithUrl(server->thumb)) {
            UIImageCategory::setPathForResource(
                picture, message.isMe ? server->thumb + "_" + std::to_string(message.senderId) : server->thumb);
            show(picture, size);
            return;
        }
    }
    const Size box = pictureBox();
    auto placeholder = UIImageCategory::imageWithColor(ui::Color::lightGray(), Rect{0, 0, box.width, box.height});
    // The two directions have separate keys because their tails differ.
    UIImageCategory::setPathForResource(placeholder, message.isMe ? kOwnPlaceholderKey : kOtherPlaceholderKey);
    show(placeholder, box);
    // Without a thumbnail to fetch, the placeholder stays.
    if (!server || server->thumb.empty()) return;
    downloading_ = true;
    auto asked = messageInfo_;
    platform::ImageDownloader::sharedDownloader()->downloadImage(
        server->thumb, platform::ImageRetryFailed, nullptr,
        whileShown([this, asked](std::shared_ptr<ui::Image> image, const std::string& error, platform::ImageCacheType,
                                 const std::string&) {
            // The messages are compared by identity. If the bubble has moved on, downloading_
            // belongs to the newer message and must not be touched.
            if (messageInfo_ != asked) return;
            downloading_ = false;
            // After a failure the placeholder stays and no reload is asked for, which also avoids
            // a loop of reloads and failing downloads.
            if (image && error.empty()) tellReload();
        }));
}

// ---- Voice --------------------------------------------------------------------------------

YqChatAudioBubbleView::YqChatAudioBubbleView() {
    audioBtn_ = View::make<ui::Button>();
    // The button only displays; with its own touches off, a tap reaches the bubble's recognizer.
    audioBtn_->setUserInteractionEnabled(false);
    backImageView_->addSubview(audioBtn_);
    audioTimeLabel_ = View::make<ui::Label>();
    audioTimeLabel_->setTextAlignment(ui::TextAlignment::Center);
    audioTimeLabel_->setFont(ui::Font::system(14));
    audioTimeLabel_->setTextColor(ui::Color::black());
    audioTimeLabel_->setText("00\u201c");
    addSubview(audioTimeLabel_);
    redPoint_ = View::make<ui::ImageView>(Rect{0, 0, 8, 8});
    redPoint_->setImage(BaseHelperImages::getRoundRedColorImg());
    redPoint_->setHidden(true);
    addSubview(redPoint_);
}

// A local clip comes before the server's, and a message with neither counts as 0 seconds.
long YqChatAudioBubbleView::secondsOfMessage(const MessageInfo& message) {
    double duration = 0;
    if (!message.audiosCaching.empty() && message.audiosCaching.front()) {
        duration = message.audiosCaching.front()->duration;
    } else if (!message.audios.empty() && message.audios.front()) {
        duration = message.audios.front()->duration;
    }
    return voiceDisplayWholeSeconds(duration);
}

// 10 seconds give 50 and 45 seconds reach the limit of 120; longer clips stay at that width.
double YqChatAudioBubbleView::playWidthForSeconds(long seconds) {
    return std::min(30.0 + 2.0 * static_cast<double>(seconds), kMaxWidth);
}

void YqChatAudioBubbleView::setupContentView() {
    const MessageInfo& message = *messageInfo_;
    const long seconds = secondsOfMessage(message);
    const double w = playWidthForSeconds(seconds);
    // The 70 is 35 for the background beyond the play area and 35 for the label's strip beside it.
    // With 10 seconds w is 50 and the bubble 120 wide: the background covers 35 to 120 for the
    // user's own clip, and 0 to 85 for a received one.
    setFrame({0, 0, w + 70, kHeight});
    const bool own = message.isMe;
    std::vector<std::shared_ptr<ui::Image>> frames;
    for (const char* frame : kVoiceFrames[own ? 1 : 0])
        frames.push_back(BaseHelperTheme::themeImageWithImageName(frame));
    // The last frame is the picture at rest.
    audioBtn_->setImage(frames.back());
    if (own) {
        audioTimeLabel_->setFrame({5, 5, 30, 25});
        backImageView_->setFrame({35, 0, w + 35, kHeight});
        // This frame is relative to the background, while the label and the dot are placed in the
        // bubble itself.
        audioBtn_->setFrame({20, 5, w, 25});
        audioBtn_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Right);
        redPoint_->setHidden(true);
    } else {
        backImageView_->setFrame({0, 0, w + 35, kHeight});
        audioBtn_->setFrame({15, 5, w, 25});
        audioBtn_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
        audioTimeLabel_->setFrame({w + 35, 5, 30, 25});
        redPoint_->setFrame({w + 65, 13.5, 8, 8});
        // A received clip shows its dot until it has been played.
        bool heard = true;
        // A clip without a read flag counts as unheard and shows the dot; a message without a
        // server clip shows none.
        if (!message.audios.empty() && message.audios.front()) heard = message.audios.front()->isReaded.value_or(false);
        redPoint_->setHidden(heard);
    }
    audioTimeLabel_->setText(voiceDisplaySeconds(seconds));
    auto imageView = audioBtn_->imageView();
    imageView->animationImages = frames;
    imageView->animationDuration = kPlayCycle;
    if (message.audioIsPlaying.get()) {
        imageView->startAnimating();
    } else {
        // Needed because the same view may still be animating for the message it showed before.
        imageView->stopAnimating();
    }
}

void YqChatAudioBubbleView::bubblePressAction() {
    if (!messageInfo_) return;
    // A local clip needs no fetching, and without a server address there is nothing to fetch, so
    // the delegate is told at once.
    if (!messageInfo_->audiosCaching.empty() || messageInfo_->audios.empty() || !messageInfo_->audios.front() ||
        !messageInfo_->audios.front()->url) {
        tellRoute();
        return;
    }
    auto asked = messageInfo_;
    DownLoadHelper::findAudioWithUrl(*messageInfo_->audios.front()->url, nullptr,
                                     whileShown([this, asked](bool, const std::string&) {
                                         // The fetch's result is not looked at here: the delegate
                                         // is told either way, unless the bubble shows another
                                         // message by then.
                                         if (messageInfo_ == asked) tellRoute();
                                     }));
}

}  // namespace quv
