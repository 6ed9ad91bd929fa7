/*
 * Shows one list of conversations, whose kind messageListVCType selects: 1 and 4 are chats, 8
 * public accounts and 16 homework. The rows have one of two sources: stored conversations in
 * rows_, or, for kind 8 with ChatLook's serverAccounts on, server pages in accounts_. Stored rows
 * are read again at each appearance and each new-message event, while server pages come from
 * header and footer pulls and take just their unread counts from the store. Send events change the
 * state of a single row. A tapped row opens the screen that its kind calls for.
 */
#include "messages/MessageListViewController.h"

#include <cstdlib>

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "input/QuvMLEmojiLabel.h"
#include "messages/ChatLook.h"
#include "messages/MessageConstants.h"
#include "messages/MessageMainLook.h"
#include "messages/MessageModels.h"
#include "messages/MessageRequestModels.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "statistics/UserBehaviorStatistics.h"
#include "utilities/NSDateCategory.h"
#include "views/badges/NumberCircle.h"
#include "views/rows/TzIconTextCell.h"

namespace quv {

namespace ui = platform::ui;
using ui::Rect;

QUV_REGISTER_SCREEN(MessageListViewController)

// Makes the screen, sets it up from the route's values and pushes it.
class RouterForMessageListViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override;
};

QUV_REGISTER_ROUTE(RouterForMessageListViewController)

void RouterForMessageListViewController::navigationToViewControllerAction() {
    auto target = std::make_shared<MessageListViewController>();
    // Set before the push, because the table, the title, the empty prompt and the data source are
    // all chosen from it while the view is being set up.
    target->messageListVCType = route::number(parameters, "type");
    pushTarget(target);
}

namespace {

using Rows = std::vector<std::shared_ptr<RecentMessageInfo>>;

// The button kind of the new-chat item (the theme image "GrowthAddP").
constexpr int64_t kNewChatItem = 9;

// Both kinds list the same conversations; they differ in the screens that createNewChat opens.
bool isChatKind(int64_t kind) {
    return kind == 1 || kind == 4;
}

// The empty prompt of a kind: its text and picture (none when null).
struct EmptyPrompt {
    const char* text = "";
    const char* icon = nullptr;
};

EmptyPrompt emptyOfKind(int64_t kind) {
    if (isChatKind(kind)) return {.text = "现在还没人找你聊天，找人聊聊呗~", .icon = "emptyDataIcon.pics/empty_chat"};
    if (kind == 16) return {.text = "暂时没有新的作业消息~"};
    if (kind == 8) return {.text = "精彩内容，稍后为你呈现~", .icon = "emptyDataIcon.pics/empty_choice"};
    return {};
}

// The send types of the kind's conversations: one-to-one chats, then group
// chats, each part newest first (the parts are not merged, so every
// one-to-one chat stands above every group chat).
std::vector<uint64_t> sendTypesOfKind(int64_t kind) {
    if (isChatKind(kind)) return {sendType::kPerson, sendType::kGroup};
    if (kind == 16) return {sendType::kHomework};
    if (kind == 8) return {sendType::kPublicAccount};
    return {};
}

}  // namespace

std::string MessageListViewController::titleOfKind(int64_t kind) {
    if (isChatKind(kind)) return "聊天";
    if (kind == 16) return "作业";
    if (kind == 8) {
        if (MessageMainLook::current().weeklyPicksTitle) return "每周精选";
        return platform::localizedString(platform::Bundle::main(), "publicAccount.Title", "Kalvex", "Messages");
    }
    return "";
}

// Decides which source is live: accounts_ when true, rows_ when false. Drawing, taps, the swipe
// and the pulls all hang on this one answer, so a new use of either vector should ask it first.
bool MessageListViewController::listsServerAccounts() const {
    return messageListVCType == 8 && ChatLook::current().serverAccounts;
}

void MessageListViewController::createViews() {
    // The server's accounts are not deleted by a swipe.
    table_ =
        ui::View::make<QuvSwipeDeleteTableView>(Rect(0, 0, ui::Screen::main().bounds.width(), view()->frame().height()),
                                                ui::TableViewStyle::Plain, !listsServerAccounts());
    BaseHelperText::setExtraCellLineHidden(*table_);
    view()->addSubview(table_);
    emptyDataText_ = emptyOfKind(messageListVCType).text;
    // Comes last because getLocalData returns at once without a table, and the empty prompt it may
    // lead to takes its text from emptyDataText_.
    getLocalData();
}

void MessageListViewController::createEvents() {
    table_->setDataSource(self<MessageListViewController>());
    table_->setDelegate(self<MessageListViewController>());
    table_->titleDelegate = asDelegate<QuvSwipeDeleteTableViewTitleDelegate>();
    auto center = platform::NotificationCenter::defaultCenter();
    auto* main = &platform::dispatch::main();
    center->addObserver(this, MsgModuleData::kReceivedNewMsgNotification, weakly(&MessageListViewController::newMsg),
                        nullptr, main);
    // One handler serves all three events, since it copies the send state out of the message
    // whichever event brought it.
    for (const char* name : {MsgModuleData::kSendedMsgNotification, MsgModuleData::kSendingMsgNotification,
                             MsgModuleData::kSendFailMsgNotification}) {
        // The group resend announces its sending from a worker queue: the row changes on the main queue.
        center->addObserver(this, name, weakly(&MessageListViewController::updateTableViewCellWithMessageInfo), nullptr,
                            main);
    }
}

void MessageListViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(titleOfKind(messageListVCType));
    if (messageListVCType != 8) navItemType(kNewChatItem, false, weakly(&MessageListViewController::createNewChat));
    // Paging exists for the server list alone. The first page is requested here directly, because
    // getLocalData never fetches accounts and the list would stay empty until the user pulled.
    if (listsServerAccounts()) {
        table_->refreshDelegate = asDelegate<QuvSwipeDeleteTableViewRefreshDelegate>();
        table_->setHasHeader(true);
        table_->setHasFooter(true);
        pullIndex_ = 1;
        beginHeaderAction();
    }
}

// Reads the store again on every appearance, so counts and rows that changed under a pushed screen
// are right on the way back.
void MessageListViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    loadNewestData();
}

void MessageListViewController::loadNewestData() {
    getLocalData();
}

void MessageListViewController::newMsg(const platform::Notification&) {
    getLocalData();
}

// The common refresh for the first load, an appearance and a new message. With server accounts it
// requests nothing and just renews the unread counts of the accounts already held; otherwise
// showRows receives the stored conversations.
void MessageListViewController::getLocalData() {
    if (!table_) return;
    if (listsServerAccounts()) {
        getUnReadRecentPublicMsg();
        table_->reloadData();
        return;
    }
    MsgModuleData::requestRecentMessagesWithSendTypes(sendTypesOfKind(messageListVCType),
                                                      whileShown([this](const Rows& rows) { showRows(rows); }));
}

void MessageListViewController::showRows(Rows rows) {
    if (rows.empty()) {
        showEmptyPrompt();
        return;
    }
    // A prompt from an earlier empty answer has to go first, or it would stay over the new rows.
    TzUIViewHelper::removePromptViewInView(*view());
    rows_ = std::move(rows);
    table_->reloadData();
}

void MessageListViewController::showEmptyPrompt() {
    const double height = ui::Screen::main().bounds.height() - ui::Application::kStatusBarHeight - 44;
    const char* picture = emptyOfKind(messageListVCType).icon;
    // A kind without a picture passes a null image, which leaves the text to stand alone.
    auto icon = picture ? BaseHelperTheme::themeImageWithImageName(picture) : nullptr;
    TzUIViewHelper::showPromptViewInView(*view(), Rect(0, 0, ui::Screen::main().bounds.width(), height), icon,
                                         emptyDataText_, nullptr);
}

// Fills a row from the live source. A reused cell still holds another conversation, so both paths
// set picture, title, badge, subtitle and time anew. An index out of range or a null entry returns
// the cell as it stands.
std::shared_ptr<ui::TableViewCell> MessageListViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                    const ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<TzIconTextCell2>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        // The subtitle's single line and cut tail are set on a new cell alone; a reused one keeps
        // them.
        cell = ui::View::make<TzIconTextCell2>(ui::TableViewCellStyle::Subtitle, kCellIdentifier, kRowHeight);
        cell->subTitleLabel()->setNumberOfLines(1);
        cell->subTitleLabel()->setLineBreakMode(ui::LineBreakMode::TruncateTail);
    }
    if (listsServerAccounts()) {
        if (indexPath.row < 0 || indexPath.row >= static_cast<long>(accounts_.size()) || !accounts_[indexPath.row])
            return cell;
        const RecentPublicAccountModel& account = *accounts_[indexPath.row];
        UIImageViewCategory::setCornerImageWithURLStr(cell->iconImgView(), account.thumb,
                                                      BaseHelperTheme::themeImageWithImageName("public_account"));
        cell->titleLabel()->setText(account.name.value_or(std::string()));
        cell->numberCircle()->setHidden(account.unReadCount < 1);
        cell->numberCircle()->setNumber(account.unReadCount);
        // An account with no latest message, or one whose message has no content, gets an empty
        // subtitle, which also clears the text of the cell's earlier use.
        cell->subTitleLabel()->setText(account.latestMsg ? account.latestMsg->content.value_or(std::string())
                                                         : std::string());
        cell->timeLabel()->setText(
            NSDateCategory::formatDate(account.latestMsg ? account.latestMsg->dt : std::nullopt, 1));
        return cell;
    }
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(rows_.size()) || !rows_[indexPath.row]) return cell;
    const RecentMessageInfo& info = *rows_[indexPath.row];
    // Looked up for every stored row, though just the one-to-one branch reads it. The result may
    // be null, and that branch then passes no picture address.
    auto person = ContactModuleData::getContactInfoByContactId(info.chatId, info.chatType);
    const MessageInfo* latest = info.data.get();
    // A conversation may have no latest message. These defaults (type 0, empty picture address)
    // spare the icon branches below a null test.
    const int32_t latestGroupType = latest ? latest->groupType : 0;
    const std::string senderThumb = latest ? latest->senderThumb : std::string();
    auto icon = cell->iconImgView();
    // The order of these tests matters. Kind 8 comes before any group test. A discussion group is
    // known by its latest message's group type or by the row's own chat type, so it keeps its
    // picture even when the latest message is absent. A group matching neither group test falls
    // through to the last branch and shows the picture of its latest sender.
    if (messageListVCType == 8) {
        UIImageViewCategory::setCornerImageWithURLStr(icon, senderThumb,
                                                      BaseHelperTheme::themeImageWithImageName("public_account"));
    } else if (latestGroupType == groupType::kDiscussion || info.chatType == groupType::kDiscussion) {
        icon->setImage(BaseHelperTheme::themeImageWithImageName("customGroup_chat"));
    } else if (info.chatType == groupType::kClass) {
        icon->setImage(BaseHelperTheme::themeImageWithImageName("classgroup_chat"));
    } else if (info.sendType == sendType::kPerson) {
        UIImageViewCategory::setCornerImageWithURLStr(icon, person ? person->avatarThumb : std::nullopt,
                                                      BaseHelperTheme::themeImageWithImageName("person_chat"));
    } else {
        UIImageViewCategory::setCornerImageWithURLStr(icon, senderThumb,
                                                      BaseHelperTheme::themeImageWithImageName("person_chat"));
    }
    // Just a group gets the fallback name; any other row with an empty name shows an empty title.
    const bool unnamedGroup = info.sendType == sendType::kGroup && info.chatName.empty();
    cell->titleLabel()->setText(unnamedGroup ? std::string(kUnnamedGroup) : info.chatName);
    // The badge hides itself at 0 and is shown again here.
    cell->numberCircle()->setHidden(info.unReadCount < 1);
    cell->numberCircle()->setNumber(info.unReadCount);
    cell->subTitleLabel()->setText(latest ? latest->contentText() : std::string());
    cell->timeLabel()->setText(NSDateCategory::formatDate(info.dt, 1));
    return cell;
}

// A server account opens its screen at once and its badge is left alone. A stored row first clears
// its badge, then opens directly unless it is a group that the contact cache does not hold.
void MessageListViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, false);
    if (listsServerAccounts()) {
        if (indexPath.row < 0 || indexPath.row >= static_cast<long>(accounts_.size())) return;
        UserBehaviorStatistics::sharedUserBehaviorStatistics()->statisticalOpenSomePubic();
        // The lambda holds its own pointer to the account, so a page that replaces accounts_ later
        // cannot change what the route receives.
        RouteHelper::navigationToVCWithSelf(
            sharedController(), "JZPublicAccountViewController",
            [account = accounts_[indexPath.row]](RouteParameters& p) { p["messageInfo"] = account; });
        return;
    }
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(rows_.size()) || !rows_[indexPath.row]) return;
    auto info = rows_[indexPath.row];
    // The badge clears at once; the stored count is reset by the screen that opens.
    info->unReadCount = 0;
    // The table may have no cell of this type to give for the row; the zero kept in info is then
    // what the next drawing shows.
    if (auto cell = std::dynamic_pointer_cast<TzIconTextCell2>(table.cellForRowAtIndexPath(indexPath)))
        cell->numberCircle()->setNumber(0);
    // The cache is asked for group rows alone, so a one-to-one chat never waits for the contacts.
    if (info->sendType != sendType::kGroup ||
        ContactModuleData::getGroupInfoByGroupId(info->chatId, info->chatType, false)) {
        navigationWithRecentMessageInfo(info);
        return;
    }
    // The group is not cached: the contacts come first, and the chat opens whatever their outcome.
    auto open = whileShown([this, info] {
        hideProgressHud();
        navigationWithRecentMessageInfo(info);
    });
    // Shown before the request starts, so that even a callback that runs at once finds the sign
    // there to hide.
    showProgressHud(std::string(kLoadingText), true, false);
    ContactModuleData::requestGetContact(
        1, true, nullptr, [open](const ContactModuleData::GroupList&) { open(); },
        [open](const std::string&, int64_t) { open(); });
}

// Chooses the screen by the kind of the list, not by the row's send type. A null row or a kind
// with no branch opens nothing.
void MessageListViewController::navigationWithRecentMessageInfo(const std::shared_ptr<RecentMessageInfo>& info) {
    if (!info) return;
    if (isChatKind(messageListVCType)) {
        openConversation(info);
    } else if (messageListVCType == 8) {
        const MessageInfo* latest = info->data.get();
        // An account row opens just when its latest message came from a public account (sender
        // type 22). Without such a message the tap ends here, with the badge already cleared.
        if (!latest || latest->senderType != senderType::kPublicAccount) return;
        // The gift centre is recognised by its name alone, in the row or in the latest message, so
        // a change of that name on the server must be followed here. Its screen takes the latest
        // message, while the ordinary account screen takes the whole conversation.
        if (info->chatName == "礼品中心" || latest->senderName == "礼品中心") {
            RouteHelper::navigationToVCWithSelf(
                sharedController(), "GiftCenterListViewController",
                [message = info->data](RouteParameters& p) { p["giftMessageInfo"] = message; });
        } else {
            RouteHelper::navigationToVCWithSelf(sharedController(), "PublicAccountViewController",
                                                [info](RouteParameters& p) { p["messageInfo"] = info; });
        }
    } else if (messageListVCType == 16) {
        // The homework screen is opened without parameters and so is not told which conversation
        // was tapped; the read mark is therefore stored here, before leaving.
        MsgModuleData::setMessageReadedByChatId(info->chatId, info->sendType);
        RouteHelper::navigationToVCWithSelf(sharedController(), "TeacherHomeworkListViewController");
    }
}

// Passes the conversation as separate values rather than as the row object. The name goes out
// twice, for the chat and for the navigation title, and an unnamed group passes an empty one, as
// the list's fallback name is used for drawing alone.
void MessageListViewController::openConversation(const std::shared_ptr<RecentMessageInfo>& info) {
    RouteHelper::navigationToVCWithSelf(sharedController(), "YqChatViewController", [info](RouteParameters& p) {
        p["chatId"] = info->chatId;
        p["chatType"] = static_cast<uint64_t>(info->chatType);
        p["chatName"] = info->chatName;
        p["chatThumb"] = info->chatThumb;
        p["navTitle"] = info->chatName;
    });
}

void MessageListViewController::commitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle style,
                                                   const ui::IndexPath& indexPath) {
    if (style != ui::TableViewCellEditingStyle::Delete) return;
    // rows_ is not filled while server accounts are listed, so the range test also turns away a
    // deletion in that mode.
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(rows_.size()) || !rows_[indexPath.row]) return;
    auto info = rows_[indexPath.row];
    MsgModuleData::deleteMessageWithSendType(info->sendType, info->subSendType, info->chatId);
    // The entry leaves rows_ before the table hears of it: a table view expects its data source to
    // be one row shorter already when it animates a deletion.
    rows_.erase(rows_.begin() + indexPath.row);
    table.deleteRowsAtIndexPaths({indexPath}, ui::TableViewRowAnimation::Fade);
    if (rows_.empty()) showEmptyPrompt();
}

void MessageListViewController::updateTableViewCellWithMessageInfo(const platform::Notification& notification) {
    // The pointer form of any_cast gives null instead of throwing when the event carries another
    // type. Both that pointer and the shared pointer behind it are tested before use.
    auto message = std::any_cast<std::shared_ptr<MessageInfo>>(&notification.object);
    if (!message || !*message) return;
    for (size_t i = 0; i < rows_.size(); ++i) {
        // Conversations are matched by chat id alone and the first match ends the search. A
        // message whose conversation is not listed changes nothing.
        if (!rows_[i] || rows_[i]->chatId != (*message)->chatId) continue;
        // Just the send state is copied; the row's text and time wait for the next read of the
        // store.
        if (rows_[i]->data) rows_[i]->data->sendState = (*message)->sendState;
        table_->reloadRowsAtIndexPaths({ui::IndexPath::forRow(static_cast<long>(i), 0)},
                                       ui::TableViewRowAnimation::Automatic);
        return;
    }
}

// Fetches page 1 and replaces the accounts with it, where the footer pull appends. Both outcomes
// end the header action and hide the progress sign, or the table would go on showing a refresh in
// progress.
void MessageListViewController::beginHeaderAction() {
    auto params = std::make_shared<RecentPublicAccountParams>();
    params->pageIndex = 1;
    params->size = kPublicPageSize;
    BaseHelperPrompts::showProgressLoadingInView(*view());
    MsgModuleData::requestRecentPublicList(
        *params, nullptr, whileShown([this](const std::vector<std::shared_ptr<RecentPublicAccountModel>>& page) {
            setTitle(titleOfKind(messageListVCType));
            table_->endHeaderAction();
            BaseHelperPrompts::hideProgressHudInView(*view());
            if (page.empty()) {
                showEmptyPrompt();
                return;
            }
            // Counting starts over with page 1, so the next footer pull asks for page 2. The
            // footer is shown again because an empty page may have hidden it.
            pullIndex_ = 1;
            table_->showFooter();
            accounts_ = page;
            // The counts go in before the reload because the cells draw them from the accounts.
            getUnReadRecentPublicMsg();
            table_->reloadData();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            table_->endHeaderAction();
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

void MessageListViewController::beginFooterRefesh() {
    // The index moves before the request and stays after a failure: the next pull asks for the page after.
    ++pullIndex_;
    auto params = std::make_shared<RecentPublicAccountParams>();
    params->pageIndex = pullIndex_;
    params->size = kPublicPageSize;
    MsgModuleData::requestRecentPublicList(
        *params, nullptr, whileShown([this](const std::vector<std::shared_ptr<RecentPublicAccountModel>>& page) {
            setTitle(titleOfKind(messageListVCType));
            table_->endFooterAction();
            // An empty page is taken as the end of the list: the footer goes, and a header refresh
            // that brings accounts shows it again.
            if (page.empty()) {
                table_->hiddenFooter();
                return;
            }
            accounts_.insert(accounts_.end(), page.begin(), page.end());
            // Runs over the whole list, so accounts from earlier pages get fresh counts along with
            // the new ones.
            getUnReadRecentPublicMsg();
            table_->reloadData();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            table_->endFooterAction();
            showProgressHudWithFailText(text, code);
        }));
}

// Carries the stored unread counts over to the server's accounts. An account with no stored
// conversation keeps the count it has, and if several conversations match one account, the last in
// the store's order wins.
void MessageListViewController::getUnReadRecentPublicMsg() {
    auto stored = MsgModuleData::getRecentMessagesWithSendType(sendType::kPublicAccount, subSendType::kAny);
    if (stored.empty() || accounts_.empty()) return;
    for (auto& account : accounts_) {
        if (!account) continue;
        for (const auto& conversation : stored) {
            // The store keeps the chat id as text and the account its id as a number, so the text
            // is read as decimal: "1024" matches account 1024. A text that does not begin with a
            // number reads as 0.
            if (conversation && std::strtoll(conversation->chatId.c_str(), nullptr, 10) == account->accountId)
                account->unReadCount = conversation->unReadCount;
        }
    }
}

void MessageListViewController::createNewChat() {
    auto* nav = navigationController();
    if (!nav) return;
    if (messageListVCType == 1) {
        RouteHelper::navigationToVCWithSelf(sharedController(), "AddressBookMainViewController",
                                            [](RouteParameters& p) { p["isMessageListPush"] = true; });
    } else if (messageListVCType == 4) {
        auto list = ScreenRegistry::create("DiscussionGroupViewController");
        if (!list) return;
        // The group list goes in without animation and the form on top of it with one, so the user
        // sees a single transition, and going back from the form lands on the group list. If the
        // form cannot be made, the list stays as the open screen.
        nav->pushViewController(list, false);
        if (auto form = ScreenRegistry::create("NewDiscussionGroupViewController")) {
            form->setTitle("创建群组");
            nav->pushViewController(form, true);
        }
    }
}

}  // namespace quv
