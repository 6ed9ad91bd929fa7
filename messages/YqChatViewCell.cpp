/*
 * Builds a message row once, lays it out again for each message and answers for its height and
 * edit menu. build fixes the direction, the name label and the bubble; setMessageInfo fills them
 * in and derives the frames from the bubble's size. The tap, menu and resend callbacks read
 * messageInfo_ when they run, so they act on the message the row holds at that moment. Bubble
 * events pass through the row to its delegate, while resending goes to resendDelegate. Heights
 * come from static operations that also store their result on the message.
 */
#include "messages/YqChatViewCell.h"

#include <cmath>

#include "core-session/QuvGlobal.h"
#include "data/AttachmentModels.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "messages/ChatLayout.h"
#include "messages/ChatLook.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "platform/devices/ImageCache.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ViewController.h"
#include "session/BasicModuleData.h"
#include "views/alerts/Prompts.h"
#include "views/popups/TextCopyImgSaveView.h"

namespace quv {

namespace ui = platform::ui;
using ui::Rect;

namespace {

constexpr double kAvatarSide = 40;
constexpr platform::Duration kLongPress{400};
const ui::Color kChatRowGrey = ui::Color::withRGB255(241, 241, 241);

bool isPicture(const MessageInfo& message) {
    return message.messageType == messageType::kPicture;
}

// Decides whether build makes a name label at all; whether the label is then visible depends on
// each message's hasName.
bool showsName(const MessageInfo& message) {
    return message.chatType == chatType::kClassGroup || message.chatType == chatType::kDiscussionGroup;
}

// Types outside these five give null, so users of bubbleView_ check it first and the row shows the
// avatar alone. A new kind also needs its case in cellIdentifierForMessageModel and
// bubbleViewHeightForMessageInfo, or it falls to the bare identifier and the default height of 40.
std::shared_ptr<YqChatBaseBubbleView> bubbleForType(uint64_t type) {
    switch (type) {
        case messageType::kPicture:
            return ui::View::make<YqChatImageBubbleView>();
        case messageType::kVoice:
            return ui::View::make<YqChatAudioBubbleView>();
        case messageType::kText:
        case messageType::kGroupMessage:
        case messageType::kLink:
            return ui::View::make<YqChatTextBubbleView>();
        default:
            return nullptr;
    }
}

// The first ancestor that a screen owns: where the row's progress overlay goes.
ui::View* screenViewOf(ui::View& view) {
    for (ui::View* at = view.superview(); at; at = at->superview()) {
        // In the responder chain a controller directly follows only its own root view, while other
        // views are followed by their superview, so this test picks out the screen's view. A row
        // that is not inside a screen gives null.
        if (dynamic_cast<ui::ViewController*>(at->nextResponder())) return at;
    }
    return nullptr;
}

}  // namespace

// ---- Base ---------------------------------------------------------------------------------

YqChatBaseViewCell::YqChatBaseViewCell(const std::string& reuseIdentifier)
    : TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {}

double YqChatBaseViewCell::heightForRowAtIndexPath(ui::TableView*, const MessageInfo&) {
    return 120;
}

// ---- Chat row -----------------------------------------------------------------------------

YqChatViewCell::YqChatViewCell(const std::string& reuseIdentifier) : YqChatBaseViewCell(reuseIdentifier) {}

YqChatViewCell::~YqChatViewCell() {
    // longPressBegan registers the row by its raw address. If the row is destroyed while the menu
    // is still up, menuShows(false) has not run and the entries have to go here.
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

std::shared_ptr<YqChatViewCell> YqChatViewCell::initWithMessageInfo(const std::shared_ptr<MessageInfo>& message,
                                                                    const std::string& reuseIdentifier) {
    // build follows make instead of running in the constructor because it calls sharedView(),
    // which needs a row already owned by a shared pointer. With a null message the row stays
    // unbuilt until setMessageInfo brings the first real one.
    auto cell = ui::View::make<YqChatViewCell>(reuseIdentifier);
    if (message) cell->build(*message);
    return cell;
}

// Runs once per row, guarded by built_; a second run would add another set of subviews and
// recognisers. It takes from the message only what the row keeps for life: direction, chat type
// and message type.
void YqChatViewCell::build(const MessageInfo& message) {
    built_ = true;
    own_ = message.isMe;
    const double width = ChatLayout::screenWidth();
    auto self = std::dynamic_pointer_cast<YqChatViewCell>(sharedView());

    // On a screen 375 wide an own avatar covers x 330 to 370 and a received one 8 to 48, both
    // inside the 50 points that setMessageInfo leaves at that side. The y is provisional, as
    // setMessageInfo moves the avatar below a visible name.
    headImageView_ = View::make<ui::ImageView>(Rect{own_ ? width - 45 : 8.0, 8, kAvatarSide, kAvatarSide});
    headImageView_->setBackgroundColor(ui::Color::clear());
    headImageView_->setImage(BaseHelperTheme::themeImageWithImageName(kAvatarPlaceholder));
    headImageView_->setUserInteractionEnabled(true);
    auto avatarTap = std::make_shared<ui::TapGestureRecognizer>(whileShown([this](ui::GestureRecognizer& g) {
        if (g.state() != ui::GestureRecognized) return;
        // The copy keeps this message alive and unchanged for the delegate, even if the call leads
        // to the row being given another one.
        auto shown = messageInfo_;
        if (auto target = delegate.lock()) target->routeToUserDetailWithCell(*this, shown);
    }));
    headImageView_->addGestureRecognizer(avatarTap);
    contentView()->addSubview(headImageView_);

    hasName_ = showsName(message);
    if (hasName_) {
        nameLabel_ = View::make<ui::Label>();
        nameLabel_->setBackgroundColor(ui::Color::clear());
        nameLabel_->setTextColor(ui::Color::gray());
        nameLabel_->setTextAlignment(ui::TextAlignment::Left);
        nameLabel_->setFont(ui::Font::system(12));
        contentView()->addSubview(nameLabel_);
    }

    bubbleView_ = bubbleForType(message.messageType);
    if (bubbleView_) {
        // The bubble reports to the row, and reloadBubleView and routeBubbleView pass the report
        // on with the row itself as the sender.
        bubbleView_->delegate = std::static_pointer_cast<YqChatBaseBubbleViewDelegate>(self);
        contentView()->addSubview(bubbleView_);
    }

    // Spinner and resend button cover the same 20 by 20 square inside activityView_, so
    // setMessageInfo places the container alone and switches between the two. Received rows have
    // none of these views.
    if (own_) {
        activityView_ = View::make<View>(Rect{0, 0, 20, 20});
        activityView_->setHidden(true);
        retryButton_ = View::make<ui::Button>(Rect{0, 0, 20, 20});
        retryButton_->setImage(BaseHelperTheme::themeImageWithImageName(kRetryImage));
        retryButton_->addAction(ui::TouchUpInside, weakly(&YqChatViewCell::retryTapped));
        activityView_->addSubview(retryButton_);
        activity_ = View::make<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::Gray);
        activity_->setFrame({0, 0, 20, 20});
        activity_->setBackgroundColor(ui::Color::clear());
        activityView_->addSubview(activity_);
        contentView()->addSubview(activityView_);
    }

    if (message.messageType != messageType::kVoice) {
        auto press = std::make_shared<ui::LongPressGestureRecognizer>(whileShown([this](ui::GestureRecognizer& g) {
            if (g.state() == ui::GestureState::Began) longPressBegan();
        }));
        press->minimumPressDuration = kLongPress;
        addGestureRecognizer(press);
    }
    setBackgroundColor(kChatRowGrey);
    contentView()->setBackgroundColor(kChatRowGrey);
}

void YqChatViewCell::setMessageInfo(const std::shared_ptr<MessageInfo>& message) {
    messageInfo_ = message;
    // A null message empties messageInfo_ but leaves the views as they were; the menu, copy and
    // save paths check for null themselves.
    if (!message) return;
    if (!built_) build(*message);
    const double width = ChatLayout::screenWidth();
    UIImageViewCategory::setCornerImageWithURLStr(headImageView_, message->senderThumb,
                                                  BaseHelperTheme::themeImageWithImageName(kAvatarPlaceholder));
    // The bubble gets its message before its size is read below, since the x of an own bubble and
    // of the spinner both follow from that size.
    if (bubbleView_) bubbleView_->setMessageInfo(message);
    // The anchor is the bubble's edge next to the avatar. On a width of 375 an own bubble 200 wide
    // ends at 325 and so starts at 125, while a received one starts at 50.
    const double anchor = own_ ? width - 50 : 50;
    double top = 8;
    if (nameLabel_) {
        nameLabel_->setHidden(!message->hasName);
        if (message->hasName) {
            // On a width of 375 the label covers x 135 to 315 for own messages and 60 to 240 for
            // received ones. It takes y 8 to 28, so avatar, bubble and spinner start at 28 instead
            // of 8; heightForRowAtIndexPath adds the same 20.
            nameLabel_->setFrame({own_ ? anchor - 190 : anchor + 10, 8, 180, 20});
            nameLabel_->setText(message->senderNameAndRoleName());
            nameLabel_->setTextAlignment(own_ ? ui::TextAlignment::Right : ui::TextAlignment::Left);
            top = 28;
        }
    }
    Rect avatar = headImageView_->frame();
    avatar.origin.y = top;
    headImageView_->setFrame(avatar);
    double x = anchor;
    if (bubbleView_) {
        const ui::Size size = bubbleView_->frame().size;
        if (own_) x = anchor - size.width;
        bubbleView_->setFrame({x, top, size.width, size.height});
    }
    if (!own_ || !activityView_) return;
    // Each of the three states sets the container, the spinner and the button in full, because a
    // reused row still carries what the previous message left there.
    switch (message->sendState) {
        case sendState::kSending:
            activityView_->setHidden(false);
            activity_->setHidden(false);
            activity_->startAnimating();
            retryButton_->setHidden(true);
            break;
        case sendState::kSent:
            activityView_->setHidden(true);
            activity_->stopAnimating();
            activity_->setHidden(true);
            retryButton_->setHidden(true);
            break;
        case sendState::kFailed:
            activityView_->setHidden(false);
            activity_->stopAnimating();
            activity_->setHidden(true);
            retryButton_->setHidden(false);
            break;
        default:
            break;
    }
    // The 20 point square stands 5 points left of the bubble: for a bubble starting at x 125 it
    // covers 100 to 120.
    activityView_->setFrame({x - 25, top, 20, 20});
}

// Direction and bubble kind are part of the identifier because build fixes both and a reused row
// is not built again. An own voice message gives "MessageCellSenderAudio", a received link
// "MessageCellReceiverurl".
std::string YqChatViewCell::cellIdentifierForMessageModel(const MessageInfo& message) {
    std::string id = std::string("MessageCell") + (message.isMe ? "Sender" : "Receiver");
    switch (message.messageType) {
        case 0:
        case messageType::kText:
            return id + "Text";
        case messageType::kPicture:
            return id + "Image";
        case messageType::kVoice:
            return id + "Audio";
        case messageType::kGroupMessage:
            return id + "Group";
        case messageType::kLink:
            return id + "url";
        default:
            return id;
    }
}

double YqChatViewCell::bubbleViewHeightForMessageInfo(const MessageInfo& message) {
    switch (message.messageType) {
        case messageType::kText:
        case messageType::kGroupMessage:
        case messageType::kLink:
            return YqChatTextBubbleView::heightForBubbleWithObject(message);
        case messageType::kPicture:
            return YqChatImageBubbleView::heightForBubbleWithObject(message);
        case messageType::kVoice:
            return YqChatAudioBubbleView::heightForBubbleWithObject(message);
        // With the 13 points added by heightForRowAtIndexPath this comes to 53, exactly
        // kMinimumHeight.
        default:
            return 40;
    }
}

double YqChatViewCell::heightForRowAtIndexPath(ui::TableView*, MessageInfo& message) {
    // Both conditions are needed: a height of 0 counts as not measured, and an unconfirmed height
    // may still change.
    if (message.confirmHeight && message.height != 0) return message.height;
    // A bubble of 62.8 gives 62 + 13 = 75, or 95 with a name; a bubble of 30 gives 43 and is
    // raised to 53.
    double h = std::trunc(bubbleViewHeightForMessageInfo(message)) + 13;
    if (message.hasName) h += 20;
    h = std::max(h, kMinimumHeight);
    message.height = h;
    // While a picture is still on its way this stays false, so the table's next request measures
    // again instead of taking the stored height.
    message.confirmHeight = confirmHeightWithObject(message);
    return h;
}

// Looks at the first image's thumb, then in the disk cache under the message id. An empty id is
// not looked up, so messages without one cannot match a shared empty key.
bool YqChatViewCell::hasDownLoadImageWithInfo(const MessageInfo& message) {
    if (!message.images.empty() && message.images.front() &&
        YqChatImageBubbleView::hasDownLoadImageWithUrl(message.images.front()->thumb)) {
        return true;
    }
    return !message.msgId.empty() && platform::ImageCache::sharedImageCache()->diskImageExistsWithKey(message.msgId);
}

bool YqChatViewCell::confirmHeightWithObject(const MessageInfo& message) {
    if (!isPicture(message)) return true;
    // A picture held in imagesCaching settles the height without any download.
    return hasDownLoadImageWithInfo(message) || !message.imagesCaching.empty();
}

void YqChatViewCell::retryTapped() {
    TzPromotion::sharedTzPromotion()->alertWithTitle(std::nullopt, std::string(kResendQuestion), whileShown([this] {
                                                         // The message is read when the question is answered,
                                                         // not when the button is tapped. The local copy
                                                         // matters because the receiver may call
                                                         // setMessageInfo on this very row during the call.
                                                         auto message = messageInfo_;
                                                         if (auto target = resendDelegate.lock())
                                                             target->chatViewCell(*this, message);
                                                     }));
}

// ---- Menu ---------------------------------------------------------------------------------

std::vector<ui::MenuItem> YqChatViewCell::menuItemsForMessage() const {
    std::vector<ui::MenuItem> items;
    if (!messageInfo_) return items;
    const MessageInfo& message = *messageInfo_;
    if (isPicture(message)) {
        // Without a picture in either list the menu stays empty, the favourite item included.
        if (message.images.empty() && message.imagesCaching.empty()) return items;
        // Once images has entries, the save item depends on a finished download; only when it is
        // empty does the first picture in imagesCaching decide.
        if (!message.images.empty()) {
            if (hasDownLoadImageWithInfo(message)) items.push_back({kSaveTitle, kSaveAction});
        } else if (message.imagesCaching.front()) {
            items.push_back({kSaveTitle, kSaveAction});
        }
        if (ChatLook::current().parentFavorites && QuvGlobal::sharedQuvGlobal()->isParent()) {
            items.push_back({kFavoriteTitle, kFavoriteAction});
        }
        return items;
    }
    items.push_back({kCopyTitle, kCopyAction});
    return items;
}

// The menu asks its first responder which actions are allowed, so this filters what
// menuItemsForMessage lists. Copy is listed for every message that is not a picture, yet refused
// here when the look has copyMenu off.
bool YqChatViewCell::canPerformAction(const std::string& action) const {
    if (!messageInfo_) return false;
    const MessageInfo& message = *messageInfo_;
    if (isPicture(message)) {
        if (message.images.empty() && message.imagesCaching.empty()) return false;
        if (action == kSaveAction) {
            return hasDownLoadImageWithInfo(message) ||
                   (!message.imagesCaching.empty() && message.imagesCaching.front() != nullptr);
        }
        if (action == kFavoriteAction) {
            return ChatLook::current().parentFavorites && QuvGlobal::sharedQuvGlobal()->isParent();
        }
        return false;
    }
    return action == kCopyAction && ChatLook::current().copyMenu;
}

void YqChatViewCell::performMenuAction(const std::string& action) {
    if (action == kCopyAction) copy();
    if (action == kSaveAction) saveImage();
    if (action == kFavoriteAction) favoriteAction();
}

void YqChatViewCell::longPressBegan() {
    // The row must be first responder before the menu opens, as the menu puts its questions and
    // actions to that responder. If the row cannot become it, nothing opens.
    if (!messageInfo_ || !becomeFirstResponder()) return;
    auto menu = ui::MenuController::sharedMenuController();
    menu->menuItems = menuItemsForMessage();
    if (bubbleView_) {
        // The target is the bubble less 4 points at top and bottom: y 8 and height 40 become y 12
        // and height 32. The frame is in contentView's coordinates, hence that view as the
        // reference.
        Rect target = bubbleView_->frame();
        target.origin.y += 4;
        target.size.height -= 8;
        menu->setTargetRect(target, contentView().get());
    }
    auto center = platform::NotificationCenter::defaultCenter();
    // Both observers are in place before setMenuVisible, otherwise the will-show notification
    // could pass unheard.
    center->addObserver(this, ui::MenuController::kWillShowMenuNotification,
                        whileShown([this](const platform::Notification&) { menuShows(true); }));
    center->addObserver(this, ui::MenuController::kWillHideMenuNotification,
                        whileShown([this](const platform::Notification&) { menuShows(false); }));
    menu->setMenuVisible(true, true);
    const MessageInfo& message = *messageInfo_;
    if (!ChatLook::current().copyMenu &&
        (message.messageType == messageType::kText || message.messageType == messageType::kGroupMessage)) {
        TextImageHandel::textCopyWithString(message.content.value_or(""));
    }
}

void YqChatViewCell::menuShows(bool shows) {
    if (bubbleView_) bubbleView_->selectedToShowCopyMenu = shows;
    auto center = platform::NotificationCenter::defaultCenter();
    // Each of the two events is heard once per menu.
    center->removeObserver(
        this, shows ? ui::MenuController::kWillShowMenuNotification : ui::MenuController::kWillHideMenuNotification);
    // Hiding ends the menu's cycle, so whatever is still registered for the row goes too; the next
    // long press registers afresh.
    if (!shows) center->removeObserver(this);
}

void YqChatViewCell::touchesEnded(const ui::TouchSet& touches, const ui::Event& event) {
    // A touch on the row that owns the menu closes it and gives up first responder, then continues
    // to the base class like any other touch.
    if (isFirstResponder()) {
        auto menu = ui::MenuController::sharedMenuController();
        if (menu->isMenuVisible()) menu->setMenuVisible(false, true);
        resignFirstResponder();
    }
    YqChatBaseViewCell::touchesEnded(touches, event);
}

void YqChatViewCell::copy() {
    // A message without content puts an empty string on the pasteboard.
    if (messageInfo_) ui::Pasteboard::general()->setString(messageInfo_->content.value_or(""));
    resignFirstResponder();
}

std::shared_ptr<ui::Image> YqChatViewCell::pictureToSave() const {
    if (!messageInfo_) return nullptr;
    // The picture in memory goes before the stored one, which is fetched by the thumb's address.
    // Only the first picture of either list is considered, and null makes saveImage end without a
    // message.
    if (!messageInfo_->imagesCaching.empty() && messageInfo_->imagesCaching.front()) {
        return messageInfo_->imagesCaching.front();
    }
    if (!messageInfo_->images.empty() && messageInfo_->images.front()) {
        return YqChatImageBubbleView::getImageWithUrl(messageInfo_->images.front()->thumb);
    }
    return nullptr;
}

void YqChatViewCell::saveImage() {
    auto picture = pictureToSave();
    if (!picture) return;
    platform::PhotoLibrary::sharedPhotoLibrary()->saveImage(
        picture, whileShown([this](const std::optional<std::string>& error) {
            // A present error means failure; an empty optional means the picture was saved.
            showProgressHudWithText(error ? kSaveFailedText : kSavedText);
        }));
}

void YqChatViewCell::favoriteAction() {
    const double width = ChatLayout::screenWidth();
    // The chooser leaves 30 points free on either side and answers through
    // favoriteGrowingTreeMutipleBoxData with the chosen category.
    auto chooser = View::make<FavoriteGrowingTreeView>(Rect{30, 104, width - 60, 230},
                                                       std::static_pointer_cast<FavoriteGrowingTreeViewDelegate>(
                                                           std::dynamic_pointer_cast<YqChatViewCell>(sharedView())));
    chooser->show();
}

void YqChatViewCell::favoriteGrowingTreeMutipleBoxData(int64_t tagId) {
    if (!messageInfo_) return;
    ui::View* screen = screenViewOf(*this);
    // The request can outlast the screen, so the view under the overlay is held weakly and hide
    // does nothing once it is gone.
    std::weak_ptr<View> overlayView = screen ? screen->sharedView() : nullptr;
    if (screen) BaseHelperPrompts::showProgressHudInView(*screen, true, false);
    auto params = std::make_shared<ShareToGrowTreeParams>();
    params->infoId.assign(1, '0');  // no id: the message has none on the server
    params->title = messageInfo_->title;
    params->content = messageInfo_->content;
    params->infoType = kGrowTreeInfoType;
    params->tagId = tagId;
    params->images = messageInfo_->images;
    // hide captures the view and not the row, so the overlay can be removed whatever has become of
    // the row. Both outcomes call it before showing their own text.
    auto hide = [overlayView] {
        if (auto view = overlayView.lock()) BaseHelperPrompts::hideProgressHudInView(*view);
    };
    BasicModuleData::sharedBasicModuleData()->requestShareToGrowTree(
        params, nullptr,
        [hide, shared = whileShown([this] { showProgressHudWithText(kSharedText); })](const std::string&) {
            hide();
            shared();
        },
        [hide, refused = whileShown([this](const std::string& text, int64_t code) {
                   showProgressHudWithFailText(text, code);
               })](const std::string& text, int64_t code) {
            hide();
            refused(text, code);
        });
}

// Typically leads to the table measuring the row again: the screen reloads the message's row, and
// a height not yet confirmed is computed anew.
void YqChatViewCell::reloadBubleView(YqChatBaseBubbleView&, const std::shared_ptr<MessageInfo>& message) {
    if (auto target = delegate.lock()) target->reloadChatViewCell(*this, message);
}

void YqChatViewCell::routeBubbleView(YqChatBaseBubbleView&, const std::shared_ptr<MessageInfo>& message) {
    if (auto target = delegate.lock()) target->routeChatViewCell(*this, message);
}

// ---- Time row -----------------------------------------------------------------------------

YqChatTimeCell::YqChatTimeCell(const std::string& reuseIdentifier)
    : TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
    textLabel()->setBackgroundColor(ui::Color::clear());
    textLabel()->setTextAlignment(ui::TextAlignment::Center);
    textLabel()->setTextColor(ui::Color::gray());
    textLabel()->setFont(ui::Font::system(14));
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
}

}  // namespace quv
