/*
 * Builds one reusable chat row, fills it from a message and answers how tall that message needs to
 * be. The factory fixes side, avatar style and media type first, then setup and configure create
 * the views; setMessageInfo later only refills what exists. Pictures come from the message itself,
 * the disk cache or a download, and a set of failed addresses shared by the rows keeps filling and
 * measuring in agreement. Long press, avatar tap and resend lead to the menu, the delegate or a
 * prompt, and callbacks that touch the row are wrapped in whileShown.
 */
#include "messages/MessageChatCell.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/AttachmentModels.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "images/PhotosGridView.h"
#include "messages/ChatLayout.h"
#include "messages/ChatLook.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "platform/devices/ImageCache.h"
#include "platform/devices/ImageDownloader.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Pasteboard.h"
#include "session/BasicModuleData.h"
#include "utilities/NSDateCategory.h"
#include "views/alerts/Prompts.h"

namespace quv {

namespace ui = platform::ui;
using ui::Rect;

namespace {

constexpr platform::Duration kClassicLongPress{400};

// The picture addresses whose download failed: their messages show the placeholder from then on.
struct FailedPictures {
    // Guards addresses; the lookup, the insert and the reset each take it.
    std::mutex mutex;
    std::set<std::string> addresses;
};

// Built on first use and never deleted, so the raw pointer captured by the reset callback stays
// valid for the life of the process. The reset empties the set rather than replacing the object,
// which keeps references handed out earlier good.
FailedPictures& failedPictures() {
    static FailedPictures* made = [] {
        auto* failed = new FailedPictures();
        platform::SharedInstances::registerReset([failed] {
            std::lock_guard<std::mutex> lock(failed->mutex);
            failed->addresses.clear();
        });
        return failed;
    }();
    return *made;
}

bool pictureFailed(const std::string& address) {
    auto& failed = failedPictures();
    std::lock_guard<std::mutex> lock(failed.mutex);
    return failed.addresses.count(address) > 0;
}

// Nothing removes a single address: once noted, a picture is not downloaded again until the reset
// clears the whole set. Noting the same address twice changes nothing, because it is a set.
void notePictureFailed(const std::string& address) {
    auto& failed = failedPictures();
    std::lock_guard<std::mutex> lock(failed.mutex);
    failed.addresses.insert(address);
}

std::shared_ptr<ui::Image> placeholderPicture() {
    return BaseHelperTheme::themeImageWithImageName(MessageChatCell::kPlaceholder);
}

// A failed send counts as sending too: in both states showPicture and pictureForMessage use the
// local imagesCaching picture instead of an address.
bool isSending(const MessageInfo& message) {
    return message.sendState == sendState::kSending || message.sendState == sendState::kFailed;
}

// The avatar sets a minimum and is not added to the content. With content 30, time, avatar, name
// and below 8 the result is max(50, 30) + 14.5 + 8 + 14 = 86.5; with content 120 it is 156.5.
// Without an avatar the content alone counts.
double heightOf(double content, bool timestamp, bool avatar, bool name, double below) {
    const double a = avatar ? MessageChatCell::kAvatarSide : 0;
    return std::max(a, content) + (timestamp ? MessageChatCell::kTimeHeight : 0) + below +
           (name ? MessageChatCell::kNameHeight : 0);
}

}  // namespace

// The three fields must be set before setup and configure run: setup reads mediaType_ to decide on
// the long press, and configure reads messageType_ and avatarImageStyle_ to place the views. Time
// and name are not stored as flags; later code tells them by whether their labels exist.
std::shared_ptr<MessageChatCell> MessageChatCell::initBubbleType(int32_t bubbleType, int32_t avatarStyle,
                                                                 int32_t mediaType, bool hasTimestamp, bool hasName,
                                                                 const std::string& reuseIdentifier) {
    auto cell = ui::View::make<MessageChatCell>(reuseIdentifier);
    cell->avatarImageStyle_ = avatarStyle;
    cell->messageType_ = bubbleType;
    cell->mediaType_ = mediaType;
    cell->setup();
    cell->configure(hasTimestamp, hasName);
    return cell;
}

MessageChatCell::MessageChatCell(const std::string& reuseIdentifier)
    : TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {}

MessageChatCell::~MessageChatCell() {
    // Drops the menu observers that longPressBegan added, in case the row goes away before the
    // menu's hide notification has removed them.
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

void MessageChatCell::setup() {
    // Names the base version on purpose: the override in this class would also colour the content
    // view and the bubble.
    TableViewCell::setBackgroundColor(ui::Color::clear());
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setAccessoryType(ui::TableViewCellAccessoryType::None);
    textLabel()->setText("");
    textLabel()->setHidden(true);
    // This label can be null, unlike the text label and image view, which are used unchecked here.
    if (detailTextLabel()) {
        detailTextLabel()->setText("");
        detailTextLabel()->setHidden(true);
    }
    imageView()->setImage(nullptr);
    imageView()->setHidden(true);
    // Voice rows get no long press, so the copy and save menu cannot be opened from them this way.
    if (mediaType_ != NYBubbleView::kVoice) {
        auto press = std::make_shared<ui::LongPressGestureRecognizer>(whileShown([this](ui::GestureRecognizer& g) {
            if (g.state() == ui::GestureState::Began) longPressBegan();
        }));
        press->minimumPressDuration = kClassicLongPress;
        addGestureRecognizer(press);
    }
}

// Lays the row out from the top, with y as the running offset. With time and name, y goes 0, 14,
// 28, so the name sits at 19, the avatar at 32 and the bubble at 33. Own messages are mirrored to
// the right edge using the screen width. Call it once per cell, since it adds new subviews each
// time.
void MessageChatCell::configure(bool hasTimestamp, bool hasName) {
    const double width = ChatLayout::screenWidth();
    const bool own = messageType_ == NYBubbleView::kOwn;
    double y = 0;
    if (hasTimestamp) {
        timestampLabel_ = View::make<ui::Label>(Rect{0, 4, width, kTimeHeight});
        timestampLabel_->setTextAlignment(ui::TextAlignment::Center);
        timestampLabel_->setTextColor(ui::Color::lightGray());
        timestampLabel_->setFont(ui::Font::boldSystem(11.5));
        timestampLabel_->setAdjustsFontSizeToFitWidth(true);
        timestampLabel_->setContentMode(ui::ContentMode::Top);
        contentView()->addSubview(timestampLabel_);
        y = 14;
    }
    if (hasName) {
        nameLabel_ = View::make<ui::Label>(own ? Rect{width - 200, y + 5, 120, 14} : Rect{65, y + 5, 120, 14});
        nameLabel_->setTextColor(ui::Color::lightGray());
        nameLabel_->setFont(ui::Font::system(11));
        nameLabel_->setTextAlignment(own ? ui::TextAlignment::Right : ui::TextAlignment::Left);
        contentView()->addSubview(nameLabel_);
        y += 14;
    }
    // Style 2 leaves the avatar out. Style 0 makes it round, with radius 25 as half of the 50
    // side, and tappable; other styles show it square and without a tap.
    if (avatarImageStyle_ != 2) {
        avatarImageView_ = View::make<ui::ImageView>(Rect{own ? width - 58 : 10.5, y + 4, kAvatarSide, kAvatarSide});
        avatarImageView_->setImage(BaseHelperTheme::themeImageWithImageName(kAvatarPlaceholder));
        if (avatarImageStyle_ == 0) {
            avatarImageView_->layer().setCornerRadius(25);
            avatarImageView_->setClipsToBounds(true);
            avatarImageView_->setUserInteractionEnabled(true);
            avatarImageView_->addGestureRecognizer(
                std::make_shared<ui::TapGestureRecognizer>(whileShown([this](ui::GestureRecognizer& g) {
                    if (g.state() == ui::GestureRecognized) avatarTapped();
                })));
        }
        contentView()->addSubview(avatarImageView_);
    }
    // The labels are taken off the height the content view has at this moment. A height of 100
    // with both labels leaves 71.5 for the bubble; a height of 20 would give -8.5, so it is
    // clamped to 0.
    const double labels = (timestampLabel_ ? kTimeHeight : 0) + (nameLabel_ ? kNameHeight : 0);
    const double height = std::max(contentView()->bounds().height() - labels, 0.0);
    bubbleView_ = View::make<NYBubbleView>(Rect{own ? 20 : 65.5, y + 5, width - 80, height}, messageType_, mediaType_);
    bubbleView_->delegate = std::dynamic_pointer_cast<MessageChatCell>(sharedView());
    // Index 0 puts the bubble behind the labels and the avatar added before it.
    contentView()->insertSubview(bubbleView_, 0);
}

// ---- Filling ------------------------------------------------------------------------------

void MessageChatCell::setMessageInfo(const std::shared_ptr<MessageInfo>& message) {
    // Stored before the check, so a null message clears messageInfo_ while the views keep their
    // last contents. The stored pointer is also what showPicture compares against when a late
    // download arrives.
    messageInfo_ = message;
    if (!message || !bubbleView_) return;
    bubbleView_->setMessageInfo(message);
    setTimestamp(message->dt);
    if (nameLabel_) nameLabel_->setText(message->senderName);
    if (avatarImageView_) {
        UIImageViewCategory::setImageWithURLStr(avatarImageView_, message->senderThumb,
                                                BaseHelperTheme::themeImageWithImageName(kAvatarPlaceholder));
    }
    // The send type is tested together with the text type and comes first, so an item sent as
    // kSmsAndNotice is filled as text even if its message type is picture or group. Types outside
    // these branches, voice among them, get only the common filling above.
    if (message->messageType == messageType::kText || message->sendType == sendType::kSmsAndNotice) {
        bubbleView_->setText(message->content.value_or(""));
        bubbleView_->setMessageInfo(message);
        bubbleView_->setSendState(message->sendState);
    } else if (message->messageType == messageType::kPicture) {
        showPicture(*message);
    } else if (message->messageType == messageType::kGroupMessage) {
        bubbleView_->setMessageInfo(message);
        bubbleView_->setSendState(message->sendState);
    }
}

// Tries the sources in order: local picture while unsent, placeholder for an address known to
// fail, disk cache, then download. A sent message with no picture or an empty address returns
// early and leaves the bubble's picture as it was.
void MessageChatCell::showPicture(const MessageInfo& message) {
    if (isSending(message)) {
        auto local = !message.imagesCaching.empty() ? message.imagesCaching.front() : nullptr;
        setMedia(local ? local : placeholderPicture());
        return;
    }
    if (message.images.empty() || !message.images.front()) return;
    const std::string original = message.images.front()->original;
    if (original.empty()) return;
    if (pictureFailed(original)) {
        setMedia(placeholderPicture());
        return;
    }
    auto cache = platform::ImageCache::sharedImageCache();
    if (cache->diskImageExistsWithKey(original)) {
        // The file can exist and still yield no image; in that case the code falls through to the
        // download.
        if (auto cached = cache->imageFromDiskCacheForKey(original)) {
            setMedia(cached);
            return;
        }
    }
    // The row may be refilled with another message before the download ends. Keeping the pointer
    // asked for lets the callback drop a picture that belongs to the earlier message.
    auto asked = messageInfo_;
    auto show = whileShown([this, asked](const std::shared_ptr<ui::Image>& image) {
        if (messageInfo_ != asked) return;
        setMedia(image ? image : placeholderPicture());
        // The row's height follows its picture now.
        if (auto target = delegate.lock()) target->imageLoadedWithCellRow(row);
    });
    platform::ImageDownloader::sharedDownloader()->downloadImage(
        original, 0, nullptr,
        [show, original](std::shared_ptr<ui::Image> image, const std::string&, platform::ImageCacheType,
                         const std::string&) {
            // Recorded outside the whileShown callback, so the failure is remembered however that
            // wrapper treats the row. It must come before show: the delegate call in there can
            // lead to a new height, and pictureForMessage then already sees the address as failed.
            if (!image) notePictureFailed(original);
            show(image);
        });
}

void MessageChatCell::setMessage(const std::string& text) {
    if (bubbleView_) bubbleView_->setText(text);
}

void MessageChatCell::setTimestamp(const std::optional<platform::Date>& date) {
    if (timestampLabel_) timestampLabel_->setText(NSDateCategory::formatDate(date, 1));
}

void MessageChatCell::setAvatarImage(std::shared_ptr<ui::Image> image) {
    if (avatarImageView_) avatarImageView_->setImage(std::move(image));
}

void MessageChatCell::setMedia(std::shared_ptr<ui::Image> image) {
    // A null image is ignored, so this method cannot take a picture off the bubble.
    if (bubbleView_ && image) bubbleView_->setData(std::move(image));
}

void MessageChatCell::setSendState(int64_t state) {
    if (bubbleView_) bubbleView_->setSendState(state);
}

// Also called before configure has made the bubble, or with none, hence the check; the colour is
// not kept for a bubble made later.
void MessageChatCell::setBackgroundColor(std::optional<ui::Color> color) {
    TableViewCell::setBackgroundColor(color);
    contentView()->setBackgroundColor(color);
    if (bubbleView_) bubbleView_->setBackgroundColor(color);
}

// ---- Heights ------------------------------------------------------------------------------

double MessageChatCell::neededHeightForText(const std::string& text, bool timestamp, bool avatar, bool name) {
    return heightOf(NYBubbleView::cellHeightForText(text), timestamp, avatar, name, 8);
}

double MessageChatCell::neededHeightForImage(const std::shared_ptr<ui::Image>& image, bool timestamp, bool avatar,
                                             bool name) {
    // Pictures get 20 below the content where the other kinds get 8. A picture cell height of 100
    // with avatar and time gives 100 + 14.5 + 20 = 134.5.
    return heightOf(NYBubbleView::cellHeightForImage(image), timestamp, avatar, name, 20);
}

double MessageChatCell::neededHeightForAudioTimetamp(bool timestamp, bool avatar, bool name) {
    return heightOf(NYBubbleView::cellHeightForAudio(), timestamp, avatar, name, 8);
}

// Stacks the parts that are present: picture grid, one 37 strip for audio however many clips there
// are, and the text, which is measured even when empty. With no pictures, two clips and a text
// height of 40, the group is 77, and the row with an avatar and no labels is 85.
double MessageChatCell::neededHeightForGroupMessageInfo(const MessageInfo& message, bool timestamp, bool avatar,
                                                        bool name) {
    double group = 0;
    if (!message.images.empty()) group += PhotosGridView::getGridViewSizeForCount(message.images.size(), 3).height;
    if (!message.audios.empty() || !message.audiosCaching.empty()) group += 37;
    group += NYBubbleView::cellHeightForText(message.content.value_or(""));
    return heightOf(group, timestamp, avatar, name, 8);
}

// Follows the same order of sources as showPicture but starts no download, so measuring has no
// side effects on the network. Until the picture is on disk the placeholder's size counts;
// imageLoadedWithCellRow then tells the delegate that the height may have changed. Keep the two
// methods in step, or rows will be measured for a picture they do not show.
std::shared_ptr<ui::Image> MessageChatCell::pictureForMessage(const MessageInfo& message) {
    if (isSending(message)) {
        auto local = !message.imagesCaching.empty() ? message.imagesCaching.front() : nullptr;
        return local ? local : placeholderPicture();
    }
    if (message.images.empty() || !message.images.front()) return nullptr;
    const std::string original = message.images.front()->original;
    if (!original.empty() && !pictureFailed(original)) {
        auto cache = platform::ImageCache::sharedImageCache();
        if (cache->diskImageExistsWithKey(original)) {
            if (auto cached = cache->imageFromDiskCacheForKey(original)) return cached;
        }
    }
    return placeholderPicture();
}

double MessageChatCell::neededHeightForMessageInfo(const MessageInfo& message, bool timestamp, bool avatar, bool name) {
    switch (message.messageType) {
        case messageType::kText:
            return neededHeightForText(message.content.value_or(""), timestamp, avatar, name);
        case messageType::kPicture: {
            auto picture = pictureForMessage(message);
            // A sent picture message without a picture gets height 0, as do the types in the
            // default branch.
            if (!picture) return 0;
            return neededHeightForImage(picture, timestamp, avatar, name);
        }
        case messageType::kVoice:
            return neededHeightForAudioTimetamp(timestamp, avatar, name);
        case messageType::kGroupMessage:
            return neededHeightForGroupMessageInfo(message, timestamp, avatar, name);
        default:
            return 0;
    }
}

// ---- Resend, person detail ------------------------------------------------------------------

void MessageChatCell::bubble(NYBubbleView&, const std::shared_ptr<MessageInfo>& message) {
    // The message is captured with the question, so the answer concerns the one asked about even
    // if the row has been refilled meanwhile. The delegate is looked up only on confirmation and
    // may be gone by then.
    TzPromotion::sharedTzPromotion()->alertWithTitle(std::nullopt, std::string(kResendQuestion),
                                                     whileShown([this, message] {
                                                         if (auto target = delegate.lock())
                                                             target->messageChatCell(*this, message);
                                                     }));
}

void MessageChatCell::avatarTapped() {
    if (!ChatLook::current().avatarOpensPerson) return;
    // A copy of the shared pointer keeps the message alive through the delegate call, even if that
    // call refills this row.
    auto keep = messageInfo_;
    if (auto target = delegate.lock()) target->openPersonDetailVC(*this, keep);
}

// ---- Menu ---------------------------------------------------------------------------------

namespace {

bool offersFavorite(const MessageInfo& message) {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return ChatLook::current().parentFavorites && role && role->roleType == chatType::kParent &&
           message.sendType == sendType::kSmsAndNotice;
}

}  // namespace

// A bubble holding picture data offers only saving; otherwise copy comes first and the favourite
// entry is added when its conditions hold. canPerformAction makes the same picture or text split,
// so a change to one needs the other.
std::vector<ui::MenuItem> MessageChatCell::menuItemsForMessage() const {
    if (bubbleView_ && bubbleView_->data()) return {{kSaveTitle, kSaveAction}};
    std::vector<ui::MenuItem> items{{kCopyTitle, kCopyAction}};
    if (messageInfo_ && ChatLook::current().parentFavorites && QuvGlobal::sharedQuvGlobal()->isParent() &&
        messageInfo_->sendType == sendType::kSmsAndNotice) {
        items.push_back({kFavoriteTitle, kFavoriteAction});
    }
    return items;
}

bool MessageChatCell::canPerformAction(const std::string& action) const {
    const bool picture = bubbleView_ && bubbleView_->data();
    if (action == kSaveAction) return picture;
    if (action == kCopyAction) return !picture;
    if (action == kFavoriteAction) return messageInfo_ && offersFavorite(*messageInfo_);
    return false;
}

void MessageChatCell::performMenuAction(const std::string& action) {
    if (action == kCopyAction) copy();
    if (action == kSaveAction) saveImage();
    if (action == kFavoriteAction) favoriteAction();
}

void MessageChatCell::longPressBegan() {
    // The row has to become first responder for the menu to send its actions here; if that is
    // refused, no menu appears.
    if (!bubbleView_ || !becomeFirstResponder()) return;
    auto menu = ui::MenuController::sharedMenuController();
    menu->menuItems = menuItemsForMessage();
    // The bubble's frame is converted to the row's coordinates, then trimmed by 4 at top and
    // bottom: y 10 with height 50 becomes y 14 with height 42.
    Rect target = bubbleView_->convertRect(bubbleView_->bubbleFrame(), this);
    target.origin.y += 4;
    target.size.height -= 8;
    menu->setTargetRect(target, this);
    auto center = platform::NotificationCenter::defaultCenter();
    // Both observers must be in place before setMenuVisible below, or the show notification would
    // be missed and the bubble not highlighted. This one removes only itself, so the hide observer
    // survives to undo the highlight.
    center->addObserver(this, ui::MenuController::kWillShowMenuNotification,
                        whileShown([this](const platform::Notification&) {
                            bubbleView_->setSelectedToShowCopyMenu(true);
                            platform::NotificationCenter::defaultCenter()->removeObserver(
                                this, ui::MenuController::kWillShowMenuNotification);
                        }));
    center->addObserver(this, ui::MenuController::kWillHideMenuNotification,
                        whileShown([this](const platform::Notification&) {
                            bubbleView_->setSelectedToShowCopyMenu(false);
                            // Removes every observer registered for this row, not just this one;
                            // an observer added to the row for another purpose would be lost here
                            // too.
                            platform::NotificationCenter::defaultCenter()->removeObserver(this);
                        }));
    menu->setMenuVisible(true, true);
}

void MessageChatCell::touchesEnded(const ui::TouchSet& touches, const ui::Event& event) {
    // A touch on the row closes an open menu and gives up first responder before the base class
    // handles the touch.
    if (isFirstResponder()) {
        auto menu = ui::MenuController::sharedMenuController();
        if (menu->isMenuVisible()) menu->setMenuVisible(false, true);
        resignFirstResponder();
    }
    TableViewCell::touchesEnded(touches, event);
}

void MessageChatCell::copy() {
    std::string text = bubbleView_ ? bubbleView_->text() : std::string();
    // The message's content stands in when the bubble has no text. If both are empty, the
    // pasteboard is still set, to an empty string.
    if (text.empty() && messageInfo_) text = messageInfo_->content.value_or("");
    ui::Pasteboard::general()->setString(text);
    resignFirstResponder();
}

void MessageChatCell::saveImage() {
    if (!bubbleView_ || !bubbleView_->data()) return;
    platform::PhotoLibrary::sharedPhotoLibrary()->saveImage(
        bubbleView_->data(), whileShown([this](const std::optional<std::string>& error) {
            showProgressHudWithText(error ? kSaveFailedText : kSavedText);
        }));
}

void MessageChatCell::favoriteAction() {
    const double width = ChatLayout::screenWidth();
    // The row itself is the chooser's delegate; the picked tag comes back through
    // favoriteGrowingTreeMutipleBoxData. The cast goes down to MessageChatCell first because the
    // delegate interface is a base of this class, not of the view.
    auto chooser = View::make<FavoriteGrowingTreeView>(Rect{30, 104, width - 60, 230},
                                                       std::static_pointer_cast<FavoriteGrowingTreeViewDelegate>(
                                                           std::dynamic_pointer_cast<MessageChatCell>(sharedView())));
    chooser->show();
}

// Reads messageInfo_ when the tag arrives, not when the chooser opened, so the message shared is
// the one the row holds at that time. The progress display goes up before the request, and both
// the success and the failure callback take it down before showing their text.
void MessageChatCell::favoriteGrowingTreeMutipleBoxData(int64_t tagId) {
    if (!messageInfo_) return;
    BaseHelperPrompts::showProgressHudInView(*this, true, false);
    auto params = std::make_shared<ShareToGrowTreeParams>();
    params->infoId = messageInfo_->msgId;
    params->title = messageInfo_->title;
    params->content = messageInfo_->content;
    params->infoType = kGrowTreeInfoType;
    params->tagId = tagId;
    BasicModuleData::sharedBasicModuleData()->requestShareToGrowTree(
        params, [] {}, whileShown([this](const std::string&) {
            BaseHelperPrompts::hideProgressHudInView(*this);
            showProgressHudWithText(kSharedText);
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*this);
            showProgressHudWithFailText(text, code);
        }));
}

}  // namespace quv
