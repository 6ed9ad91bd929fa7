/*
 * Runs the screen that lists person conversations under an advertisement carousel, with a menu for
 * starting new messages. Conversations come from MsgModuleData into messagesArray_, and the table
 * callbacks turn a row index into an entry of that array. Appearing, signing in and new-message
 * notifications read the list again, while a send-state notification only patches one row in
 * place. Advertisements fill two parallel lists, one read by taps and one shared with the
 * carousel's pages. Menu choices pass a login check, and for some choices and roles an app lock,
 * before a screen is pushed.
 */
#include "messages/MessageViewController.h"

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "desk/HomeModels.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "messages/ChatLayout.h"
#include "messages/GroupMessageLook.h"
#include "messages/GroupMessagesListViewController.h"
#include "messages/MessageConstants.h"
#include "messages/MessageMainCell.h"
#include "messages/MessageModels.h"
#include "messages/MessagesGroupHistoryViewController.h"
#include "messages/MsgModuleData.h"
#include "messages/SendNewMessageViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Window.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "views/buttons/NbButton.h"
#include "views/pagers/TzCycleScrollView.h"
#include "views/tables/QuvSwipeDeleteTableView.h"

namespace quv {

namespace ui = platform::ui;
using ui::Rect;

QUV_REGISTER_SCREEN(MessageViewController)

namespace {

constexpr const char* kOlderListLoginNotification = "cn.nerbo.quv.login";

// Answers false when there is no current role, so stepWithTag then goes on without the app lock.
bool olderListTeacher() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return role && role->roleType == 1;
}

}  // namespace

MessageViewController::MessageViewController() {
    hideLeftNav = true;
}

// The picture list is emptied in place, not replaced, because the carousel's page closure holds
// the same list; a fresh one would leave the pages reading the old pictures. An empty
// advImgNameList_ is also what lets requestAdvertisements ask again.
void MessageViewController::loadData() {
    messagesArray_.clear();
    advImgNameList_.clear();
    adPictures_->clear();
}

// Has to run before createViews and createEvents, which both use table_ without a check.
void MessageViewController::createFields() {
    table_ = ui::View::make<QuvSwipeDeleteTableView>(Rect(0, 0, view()->frame().width(), view()->frame().height()),
                                                     ui::TableViewStyle::Plain, true);
}

void MessageViewController::createViews() {
    navigationItem()->setHidesBackButton(true);
    setTitle(kTitle);
    BaseHelperText::setExtraCellLineHidden(*table_);
    view()->addSubview(table_);
}

void MessageViewController::createEvents() {
    auto center = platform::NotificationCenter::defaultCenter();
    // Removing before adding keeps a single registration if this runs more than once.
    center->removeObserver(this, kOlderListLoginNotification);
    center->addObserver(this, kOlderListLoginNotification, weakly(&MessageViewController::signedIn));
    table_->setDataSource(asDelegate<ui::TableViewDataSource>());
    table_->setDelegate(asDelegate<ui::TableViewDelegate>());
    buildMenu();
    // When nobody is signed in, the message observers are left to signedIn, which adds them after
    // the login notification.
    if (QuvGlobal::sharedQuvGlobal()->getIsLogin()) observeMessages();
}

// Conversations load only when the login prompt call answers true, while advertisements are
// requested either way. Since this runs at each appearance, changes made in a chat pushed from
// here show up on return.
void MessageViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    if (showLoginPromptViewWithText(std::string())) loadConversations();
    requestAdvertisements();
}

void MessageViewController::signedIn(const platform::Notification&) {
    buildMenu();
    requestAdvertisements();
    loadConversations();
    observeMessages();
}

// Both createEvents and signedIn can reach this for the same screen, so each name is removed
// before it is added; otherwise one notification could run its handler twice. The three send
// notifications share a handler because the new state is read from the message they carry, not
// from their name.
void MessageViewController::observeMessages() {
    auto center = platform::NotificationCenter::defaultCenter();
    for (const char* name : {MsgModuleData::kSendingMsgNotification, MsgModuleData::kSendedMsgNotification,
                             MsgModuleData::kSendFailMsgNotification}) {
        center->removeObserver(this, name);
        center->addObserver(this, name, weakly(&MessageViewController::sendStateChanged));
    }
    center->removeObserver(this, MsgModuleData::kReceivedNewMsgNotification);
    center->addObserver(this, MsgModuleData::kReceivedNewMsgNotification, weakly(&MessageViewController::newMessages));
}

// ---- Conversations ----

void MessageViewController::loadConversations() {
    RecentList rows;
    for (const auto& row : MsgModuleData::getRecentMessagesWithSendType(sendType::kPerson, subSendType::kAny)) {
        // Null rows and other send types are dropped here, so the array holds person conversations
        // only and its size can serve directly as the row count.
        if (row && row->sendType == sendType::kPerson) rows.push_back(row);
    }
    messagesArray_ = std::move(rows);
    // The check allows a call before createFields has made the table; the rows are then simply
    // kept in the array.
    if (table_) table_->reloadData();
}

void MessageViewController::newMessages(const platform::Notification&) {
    // The store is read off the main thread; the rows change on it.
    MsgModuleData::requestRecentMessagesWithSendType(sendType::kPerson, subSendType::kAny,
                                                     whileShown([this](const RecentList& recent) {
                                                         RecentList rows;
                                                         for (const auto& row : recent) {
                                                             if (row && row->sendType == sendType::kPerson)
                                                                 rows.push_back(row);
                                                         }
                                                         // The array is swapped and the table reloaded in the
                                                         // same callback, so no row index of the old list is
                                                         // applied to the new one.
                                                         messagesArray_ = std::move(rows);
                                                         table_->reloadData();
                                                     }));
}

void MessageViewController::sendStateChanged(const platform::Notification& notification) {
    // The pointer form of any_cast gives null for an object of another type instead of throwing,
    // so such a notification is ignored.
    const auto* message = std::any_cast<std::shared_ptr<MessageInfo>>(&notification.object);
    if (!message || !*message) return;
    for (const auto& row : messagesArray_) {
        // Rows are matched by chatId, and the first match ends the search. A conversation that is
        // not listed changes nothing and causes no reload.
        if (!row || row->chatId != (*message)->chatId) continue;
        if (row->data) row->data->sendState = (*message)->sendState;
        table_->reloadData();
        return;
    }
}

// ---- Advertisements ----

void MessageViewController::requestAdvertisements() {
    // A list once received is kept for later appearances. An empty answer leaves it empty, so the
    // next appearance asks again.
    if (!advImgNameList_.empty()) return;
    MainIndexModuleData::requestAD(
        kAdPlace, nullptr, nullptr, whileShown([this](const AdList& ads) {
            advImgNameList_ = ads;
            adPictures_->clear();
            // A null advertisement still takes a place, which keeps both lists in step: for ads A,
            // null, B the pictures are A's, none, B's, so a tap on page 2 finds B. Skipping the
            // null would show B on page 1 while the tap looked up the null entry.
            for (const auto& ad : ads) adPictures_->push_back(ad ? ad->adImage : std::nullopt);
            if (advImgNameList_.empty()) return;
            // The count is captured by value, so it stays at this answer's size until the next
            // answer sets it.
            carousel()->setTotalPagesCount([count = static_cast<long>(advImgNameList_.size())] { return count; });
            table_->reloadData();
        }),
        nullptr);
}

// Built on first use and then kept, so each header request gets the same view and the width is
// measured once.
std::shared_ptr<TzCycleScrollView> MessageViewController::carousel() {
    if (carousel_) return carousel_;
    const double w = ChatLayout::screenWidth();
    carousel_ = ui::View::make<TzCycleScrollView>(Rect(0, 0, w, kCarouselHeight), 3.0);
    // The pages read the pictures' addresses, never the screen.
    carousel_->fetchContentViewAtIndex = [pictures = adPictures_, w](long index) {
        auto page = ui::View::make<ui::View>(Rect(0, 0, w, kCarouselHeight));
        // The picture list can be shorter than the carousel's count, for instance after loadData
        // empties it; such an index gets a blank page.
        if (index < 0 || index >= static_cast<long>(pictures->size())) return page;
        auto picture = ui::View::make<ui::ImageView>(Rect(0, 0, w, kCarouselHeight));
        UIImageViewCategory::setImageWithURLStr(picture, (*pictures)[static_cast<size_t>(index)]);
        page->addSubview(picture);
        return page;
    };
    carousel_->TapActionBlock = weakly(&MessageViewController::openAdvertisementAt);
    return carousel_;
}

void MessageViewController::openAdvertisementAt(long index) {
    if (index < 0 || index >= static_cast<long>(advImgNameList_.size())) return;
    currentAd_ = advImgNameList_[static_cast<size_t>(index)];
    // The closure holds its own pointer to the advertisement, so a later tap that changes
    // currentAd_ does not affect it. A missing title or address is passed as an empty string.
    RouteHelper::navigationToVCWithSelf(sharedController(), "WebViewController", [ad = currentAd_](RouteParameters& p) {
        p["title"] = ad->title.value_or("");
        p["url"] = ad->adUrl.value_or("");
    });
}

// ---- Menu ----

std::vector<std::string> MessageViewController::menuTitles() const {
    const bool chat = GroupMessageLook::current().groupChatMenu;
    auto global = QuvGlobal::sharedQuvGlobal();
    auto role = global->currentRole();
    // Signed-out users and role type 2 get the group chat entry at most, and an empty menu when
    // that is switched off. A signed-in user without a current role falls through to the full
    // menu.
    if (!global->getIsLogin() || (role && role->roleType == 2)) {
        if (chat) return {"发起群聊"};
        return {};
    }
    // chooseMenuTitle compares these exact strings, so a title changed here must change there too,
    // or choosing it does nothing.
    if (chat) return {"布置作业", "发布通知", "发起群聊", "群发短信"};
    return {"布置作业", "发布通知", "群发短信"};
}

// Only the button is made here. The titles are worked out each time showMenu runs, so a changed
// role or login shows at the next opening.
void MessageViewController::buildMenu() {
    menuButton_ = navItemType(kMenuItem, false, whileShown([this] { showMenu(); }));
}

void MessageViewController::showMenu() {
    auto* window = view()->window();
    if (!window || !menuButton_) return;
    // A frame is expressed in its superview's coordinates, while the popup is placed in the
    // window's. With a superview at x 300 in the window and the button at x 10 inside it, the
    // popup belongs at x 310.
    Rect place = menuButton_->superview() ? menuButton_->superview()->convertRect(menuButton_->frame(), window)
                                          : menuButton_->frame();
    ui::PopupMenuStyle style;
    style.background = BaseHelperTheme::currentThemeColor();
    style.tint = ui::Color::white();
    std::vector<ui::PopupMenuItem> items;
    for (const auto& title : menuTitles()) {
        items.push_back(
            {.title = title, .image = nullptr, .action = whileShown([this, title] { chooseMenuTitle(title); })});
    }
    if (items.empty()) return;
    ui::PopupMenu::showInView(window->sharedView(), place, std::move(items), style);
}

void MessageViewController::chooseMenuTitle(const std::string& title) {
    if (title == "布置作业") {
        needLoginFunctionWithAction(whileShown([this] {
            // An unknown screen name gives null and nothing is pushed. The navigation controller
            // is looked up when the action runs, since a login may come between the choice and
            // this point.
            if (auto screen = ScreenRegistry::create("ChackHomeworkViewController"))
                if (auto* stack = navigationController()) stack->pushViewController(screen, true);
        }));
    } else if (title == "发布通知") {
        stepWithTag(kNoticeTag);
    } else if (title == "发起群聊") {
        needLoginFunctionWithAction(whileShown([this] {
            if (auto screen = ScreenRegistry::create("DiscussionGroupViewController"))
                if (auto* stack = navigationController()) stack->pushViewController(screen, true);
        }));
    } else if (title == "群发短信") {
        stepWithTag(kGroupSmsTag);
    }
}

// The login check and the push are packed into one closure so the app lock can run them later,
// once the PIN is accepted.
void MessageViewController::stepWithTag(int64_t tag) {
    auto go = whileShown([this, tag] {
        needLoginFunctionWithAction(whileShown([this, tag] {
            auto* nav = navigationController();
            if (!nav) return;
            if (tag == kNoticeTag) {
                auto composer = std::make_shared<SendNewMessageViewController>();
                composer->setMessageSendType(1);
                composer->setTitle("发布通知");
                nav->pushViewController(composer, true);
            } else if (tag == kGroupSmsTag) {
                nav->pushViewController(std::make_shared<GroupMessagesListViewController>(), true);
            }
        }));
    });
    // A teacher passes the app lock first; cancelling goes back one screen.
    if (olderListTeacher() && needEnterPINWithSuccessBlock(go, whileShown([this] { popViewController(); }))) return;
    // Reached for roles other than a teacher, or when the lock call answers false. When it answers
    // true the closure has been handed over, and running it here as well could push the screen
    // twice.
    go();
}

void MessageViewController::popMenuViewDidSelectedIndex(PopMenuView&, long index) {
    auto composer = std::make_shared<SendNewMessageViewController>();
    // Index 0 gives send type 2; any other index gives 1, the type stepWithTag sets for a notice.
    composer->setMessageSendType(index == 0 ? 2 : 1);
    if (auto* nav = navigationController()) nav->pushViewController(composer, true);
}

// ---- Table ----

long MessageViewController::numberOfRowsInSection(ui::TableView&, long section) {
    // Section 0 has no rows and exists for the carousel header; the conversations are in section
    // 1, which is why the row handlers test for it.
    return section == 1 ? static_cast<long>(messagesArray_.size()) : 0;
}

double MessageViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return MessageMainCell::kHeight;
}

double MessageViewController::heightForHeaderInSection(ui::TableView&, long section) {
    // Uses the same condition as viewForHeaderInSection, so height and view appear together and no
    // gap is left without advertisements.
    return section == 0 && !advImgNameList_.empty() ? kCarouselHeight : 0;
}

std::shared_ptr<ui::View> MessageViewController::viewForHeaderInSection(ui::TableView&, long section) {
    if (section != 0 || advImgNameList_.empty()) return nullptr;
    return carousel();
}

std::shared_ptr<ui::TableViewCell> MessageViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                const ui::IndexPath& path) {
    // The cast gives null both when no cell is waiting for reuse and when the cell is of another
    // class; either way a new one is made.
    auto cell = std::dynamic_pointer_cast<MessageMainCell>(
        table.dequeueReusableCellWithIdentifier(MessageMainCell::kIdentifier));
    if (!cell) {
        cell = ui::View::make<MessageMainCell>(MessageMainCell::kIdentifier);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->setTag(path.row);
    }
    if (path.section == 1 && path.row >= 0 && path.row < static_cast<long>(messagesArray_.size()))
        cell->setMessageInfo(messagesArray_[static_cast<size_t>(path.row)]);
    return cell;
}

void MessageViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, false);
    if (path.section != 1 || path.row < 0 || path.row >= static_cast<long>(messagesArray_.size())) return;
    // A pointer of its own keeps the conversation alive for the pushed screen even if
    // messagesArray_ is replaced meanwhile.
    auto info = messagesArray_[static_cast<size_t>(path.row)];
    if (!info) return;
    MsgModuleData::setMessageReadedByChatId(info->chatId, info->sendType);
    // The store was marked read just above; the row in memory needs the same change, or the reload
    // of this row would show the old count.
    info->unReadCount = 0;
    table.reloadRowsAtIndexPaths({path}, ui::TableViewRowAnimation::None);
    const auto& latest = info->data;
    // The sender is tested before the message type, so a group message from a public account opens
    // the public account screen. A conversation without a latest message falls through to the chat
    // screen.
    if (latest && latest->senderType == senderType::kPublicAccount) {
        RouteHelper::navigationToVCWithSelf(sharedController(), "PublicAccountViewController",
                                            [info](RouteParameters& p) { p["messageInfo"] = info; });
    } else if (latest && latest->messageType == messageType::kGroupMessage) {
        auto history = std::make_shared<MessagesGroupHistoryViewController>();
        history->setRecentMessageInfo(info);
        if (auto* nav = navigationController()) nav->pushViewController(history, true);
    } else {
        RouteHelper::navigationToVCWithSelf(sharedController(), "YqChatViewController", [info](RouteParameters& p) {
            p["chatId"] = info->chatId;
            p["chatType"] = static_cast<int64_t>(info->chatType);
            p["chatName"] = info->chatName;
            p["chatThumb"] = info->chatThumb;
            p["navTitle"] = info->chatName;
        });
    }
}

void MessageViewController::commitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle style,
                                               const ui::IndexPath& path) {
    if (style != ui::TableViewCellEditingStyle::Delete || path.section != 1) return;
    if (path.row < 0 || path.row >= static_cast<long>(messagesArray_.size())) return;
    auto info = messagesArray_[static_cast<size_t>(path.row)];
    MsgModuleData::deleteMessageWithSendType(info->sendType, subSendType::kAny, info->chatId);
    // The array shrinks before the table drops its row, so numberOfRowsInSection already answers
    // the new count. Deleting row 2 of 5 leaves 4, and the former row 3 is now found at index 2.
    messagesArray_.erase(messagesArray_.begin() + path.row);
    table.deleteRowsAtIndexPaths({path}, ui::TableViewRowAnimation::Fade);
}

}  // namespace quv
