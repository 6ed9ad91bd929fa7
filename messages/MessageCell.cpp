/*
 * Turns a message into a chat row made of three buttons: time, avatar and content. MessageFrame
 * supplies both the message and the rectangles, and setMessageFrame copies them into the views
 * each time the row is filled. Pictures arrive later through the image downloader, so loading_
 * remembers which content picture the row is waiting for. A tap on the content goes back to the
 * stored frame to decide whether to open a picture or play a voice clip. Message is a separate
 * holder that lifts single values out of a JSON dictionary.
 */
#include "messages/MessageCell.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "data/AttachmentModels.h"
#include "helpers/BaseHelperTheme.h"
#include "images/ImageViewerOpener.h"
#include "input/QuvAudioPlayer.h"
#include "messages/MessageConstants.h"
#include "messages/MessageFrame.h"
#include "messages/MessageModels.h"
#include "platform/devices/ImageDownloader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "utilities/NSDateCategory.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv {

namespace ui = platform::ui;

namespace {

std::optional<std::string> optionalText(const nlohmann::json& dict, const char* key) {
    // Keeps a key that is absent (nullopt) apart from one that is present with an empty text.
    if (!NSDictionaryCategory::ContainsKey(dict, key)) return std::nullopt;
    return NSDictionaryCategory::getNSStringValueWithKey(dict, key);
}

// A stretchable copy with whole-point caps.
std::shared_ptr<ui::Image> stretched(const std::shared_ptr<ui::Image>& image, double leftShare, double topShare) {
    // A missing theme image passes through as null, so callers needn't test for it. For an image
    // of 43 by 54 points, shares of 0.5 and 0.8 give caps of 21 and 43.
    if (!image) return nullptr;
    const ui::Size size = image->size();
    return image->stretchable(std::floor(size.width * leftShare), std::floor(size.height * topShare));
}

}  // namespace

// ---- Message ------------------------------------------------------------------------------

void Message::setDict(const nlohmann::json& dict) {
    // Holds its own copy of the whole dictionary, so later changes to the caller's object don't
    // show here.
    dict_ = std::make_shared<nlohmann::json>(dict);
    icon = optionalText(dict, "icon");
    time = optionalText(dict, "time");
    content = optionalText(dict, "content");
    type = NSDictionaryCategory::getIntValueWithKey(dict, "type");
    contentType = NSDictionaryCategory::getIntValueWithKey(dict, "contentType");
}

// Before the first setDict this returns a shared null value, so the reference is valid even then.
// Don't keep it across another setDict, which replaces the held copy.
const nlohmann::json& Message::dict() const {
    static const nlohmann::json none;
    return dict_ ? *dict_ : none;
}

// ---- The row ------------------------------------------------------------------------------

MessageCell::MessageCell(const std::string& reuseIdentifier)
    : TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
    timeBtn_ = View::make<ui::Button>();
    timeBtn_->setTitleColor(ui::Color::black());
    timeBtn_->titleLabel()->setFont(ui::Font::system(12));
    // The button only displays the time, so it takes no taps.
    timeBtn_->setEnabled(false);
    timeBtn_->setBackgroundImage(BaseHelperTheme::themeImageWithImageName(kTimeBackground));
    iconView_ = View::make<ui::Button>();
    iconView_->layer().setCornerRadius(5);
    iconView_->setClipsToBounds(true);
    contentBtn_ = View::make<ui::Button>();
    contentBtn_->setTitleColor(ui::Color::black());
    contentBtn_->titleLabel()->setFont(ui::Font::system(15));
    // Zero means no limit on lines, which lets a long text wrap.
    contentBtn_->titleLabel()->setNumberOfLines(0);
    contentBtn_->addAction(ui::TouchUpInside, [this](ui::Control&) { contentBtnAction(); });
    for (const auto& view : {timeBtn_, iconView_, contentBtn_}) contentView()->addSubview(view);
}

void MessageCell::setMessageFrame(const std::shared_ptr<MessageFrame>& frame) {
    // Stored before the test because contentBtnAction reads it: after a null frame the views keep
    // their last look, but a tap does nothing.
    messageFrame_ = frame;
    if (!frame || !frame->messageInfo()) return;
    const MessageInfo& message = *frame->messageInfo();
    timeBtn_->setHidden(true);
    if (frame->showTime) {
        timeBtn_->setHidden(false);
        timeBtn_->setTitle(NSDateCategory::formatDate(message.dt, 1));
        timeBtn_->setFrame(frame->timeF());
    }

    // Set before the download so that a reused row doesn't go on showing the previous sender. It
    // also stays when there is no thumb address or the download brings no image.
    iconView_->setImage(BaseHelperTheme::themeImageWithImageName(kAvatarPlaceholder));
    iconView_->setFrame(frame->iconF());
    // The answer may come after the row is gone; a weak pointer neither keeps the button alive nor
    // touches a dead one.
    std::weak_ptr<ui::Button> weakIcon = iconView_;
    if (!message.senderThumb.empty()) {
        platform::ImageDownloader::sharedDownloader()->downloadImageWithURL(
            message.senderThumb, [weakIcon](std::shared_ptr<ui::Image> image) {
                auto icon = weakIcon.lock();
                if (icon && image) icon->setImage(image);
            });
    }

    contentBtn_->setFrame(frame->contentF());
    // Forgets the picture awaited for the previous message. If a row waiting for picture A is
    // reused for picture B, loading_ holds B when A arrives, and A is dropped.
    loading_.clear();
    switch (message.messageType) {
        case messageType::kPicture: {
            if (!contentBtn_->currentTitle().empty()) contentBtn_->setTitle(std::string());
            // Leaves only the switch; the bubble background below is still set.
            if (message.images.empty() || !message.images.front()) break;
            const std::string original = message.images.front()->original;
            loading_ = original;
            platform::ImageDownloader::sharedDownloader()->downloadImageWithURL(
                original, whileShown([this, original](std::shared_ptr<ui::Image> image) {
                    if (image && loading_ == original) contentBtn_->setImage(image);
                }));
            break;
        }
        case messageType::kText:
            contentBtn_->setImage(nullptr);
            contentBtn_->setTitle(message.content.value_or(""));
            // Order is top, left, bottom, right. Both sides lose 40 points in width and 25 in
            // height; only the wider margin of 25 changes sides, to the right for one's own
            // messages.
            contentBtn_->setContentEdgeInsets(frame->isMe ? ui::EdgeInsets{10, 15, 15, 25}
                                                          : ui::EdgeInsets{10, 25, 15, 15});
            break;
        case messageType::kVoice:
            contentBtn_->setImage(BaseHelperTheme::themeImageWithImageName(kSpeaker));
            contentBtn_->setImageEdgeInsets({10, 30, 10, 30});
            break;
        case messageType::kLink:
            contentBtn_->setTitle(message.title.value_or(""));
            break;
        default:
            break;
    }

    if (frame->isMe) {
        auto own = BaseHelperTheme::themeImageWithImageName(kOwnBackground);
        // Both states stretch the same picture and differ in the top cap alone: at a height of 50
        // points it is 40 normally and 25 while pressed.
        contentBtn_->setBackgroundImage(stretched(own, 0.5, 0.8), ui::StateNormal);
        contentBtn_->setBackgroundImage(stretched(own, 0.5, 0.5), ui::StateHighlighted);
    } else {
        auto other = stretched(BaseHelperTheme::themeImageWithImageName(kOtherBackground), 0.5, 0.5);
        contentBtn_->setBackgroundImage(other, ui::StateNormal);
        contentBtn_->setBackgroundImage(other, ui::StateHighlighted);
    }
}

void MessageCell::contentBtnAction() {
    if (!messageFrame_ || !messageFrame_->messageInfo()) return;
    const MessageInfo& message = *messageFrame_->messageInfo();
    if (message.messageType == messageType::kPicture) {
        // The viewer gets the button's own image view, so it works with whatever picture the row
        // holds at that moment.
        auto imageView = contentBtn_->imageView();
        ImageViewerOpener::shared()->showWithImageViews({imageView}, imageView);
        return;
    }
    // Only pictures and voice clips react to a tap; texts and links end here.
    if (message.messageType != messageType::kVoice) return;
    auto player = QuvAudioPlayer::sharedQuvAudioPlayer();
    // A clip held in audiosCaching is preferred and played from its data. The entry in audios
    // serves when that list is empty or its first element is null.
    if (!message.audiosCaching.empty() && message.audiosCaching.front()) {
        if (!message.audiosCaching.front()->data.empty()) player->bubble(nullptr, message.audiosCaching.front()->data);
    } else if (!message.audios.empty() && message.audios.front()) {
        player->bubble(nullptr, message.audios.front());
    }
}

}  // namespace quv
