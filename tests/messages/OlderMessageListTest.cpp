// The older message list on the event layer: its conversation rows and
// their summaries, the menu by role and edition with the app-lock PIN in
// front of the sending functions, the rows that open a public account, a
// group-message history or a chat, the swipe that deletes, the send states
// and new messages, the advertisement carousel of place 2 and the
// signed-out state that a sign-in lifts.
#include "data/DataConfig.h"
#include "data/Edition.h"
#include "desk/HomeModels.h"
#include "helpers/BaseHelperAppLock.h"
#include "messages/GroupMessagesListViewController.h"
#include "messages/MessageMainCell.h"
#include "messages/MessageViewController.h"
#include "messages/MessagesGroupHistoryViewController.h"
#include "messages/MsgModuleData.h"
#include "messages/SendNewMessageViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PinViewController.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Window.h"
#include "session/UserModuleData.h"
#include "shell/base/ScreenClass.h"
#include "tests/messages/GroupMessageFixture.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"
#include "views/pagers/TzCycleScrollView.h"
#include "views/popups/PopMenuView.h"
#include "views/tables/QuvSwipeDeleteTableView.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;

// A conversation's newest message, named field by field.
struct OlderRowValues {
    // The defaults make a sent, read, one-to-one text reading "好的", so a case names only the
    // fields in which it differs.
    std::string senderName = "林海";
    uint64_t messageType = messageType::kText;
    std::string content = "好的";
    int64_t state = sendState::kSent;
    // Two chat types are kept apart because the row's summary weighs them differently: this one
    // goes on the conversation, the next on the message inside it. A text names its sender when
    // the message carries the group type, but not when only the conversation does.
    int32_t rowChatType = 0;
    int32_t messageChatType = 0;
    int32_t groupType = 0;
    int64_t unread = 0;
    std::string senderThumb;
    std::string chatThumb;
};

// Builds the pair of records a row is drawn from without touching the store: the message takes the
// sender, content, state and group fields, the conversation takes the chat type, avatar and unread
// count. The id and name are fixed, so cases can't be told apart by them.
std::shared_ptr<RecentMessageInfo> olderConversation(const OlderRowValues& v) {
    auto message = std::make_shared<MessageInfo>();
    message->senderName = v.senderName;
    message->messageType = v.messageType;
    message->content = v.content;
    message->sendState = v.state;
    message->chatType = v.messageChatType;
    message->groupType = v.groupType;
    message->senderThumb = v.senderThumb;
    auto info = std::make_shared<RecentMessageInfo>();
    info->chatId = "6001";
    info->chatName = "林海";
    info->chatType = v.rowChatType;
    info->chatThumb = v.chatThumb;
    info->unReadCount = v.unread;
    info->dt = platform::Date::now();
    info->data = message;
    return info;
}

class OlderMessageList : public GroupMessageTest {
protected:
    // Extends the base fixture's list instead of replacing it, so the screens it already stands in
    // for keep working. Openings of the names added here show up in groupOpenedNames(), with their
    // parameters in groupOpened.
    std::vector<std::string> groupStandIns() const override {
        auto names = GroupMessageTest::groupStandIns();
        names.insert(names.end(), {"PublicAccountViewController", "YqChatViewController", "WebViewController"});
        return names;
    }
    // Has to run before the helpers below, since they all go through the stored pointer. A second
    // call pushes a new list and redirects the helpers to it.
    std::shared_ptr<MessageViewController> openOlder() {
        older = push(std::make_shared<MessageViewController>());
        return older;
    }
    // Reads the controller's own array, not the drawn cells, so the order compared is the order of
    // the data behind the rows.
    std::vector<std::string> listed() const {
        std::vector<std::string> ids;
        for (const auto& row : older->messagesArray()) ids.push_back(row->chatId);
        return ids;
    }
    // Conversations sit in section 1; section 0 has only the carousel header. The layout pass
    // comes first so that the cell exists when it is asked for. The result is null if there is no
    // such cell or it is of another class.
    std::shared_ptr<MessageMainCell> cellAt(long row) {
        older->table()->layoutIfNeeded();
        return std::dynamic_pointer_cast<MessageMainCell>(
            older->table()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 1)));
    }
    // The titles of the menu the bar button drops down ("" items: no menu).
    std::vector<std::string> menuShown() {
        // The marker keeps a button that can't be tapped apart from a menu that doesn't open; an
        // empty vector would let the first pass where the second is expected.
        if (!tap(*older->menuButton())) return {"<no button>"};
        letTimePass();
        auto menu = ui::PopupMenu::shownIn(*window);
        std::vector<std::string> titles;
        if (!menu) return titles;
        for (const auto& item : menu->items()) titles.push_back(item.title);
        return titles;
    }
    // A failed assertion here ends only this helper, not the test that called it, so the caller's
    // next check still runs and may fail as a consequence.
    void chooseFromMenu(const std::string& title) {
        ASSERT_TRUE(tap(*older->menuButton()));
        letTimePass();
        auto menu = ui::PopupMenu::shownIn(*window);
        ASSERT_TRUE(menu);
        for (const auto& button : menu->itemButtons()) {
            if (button->currentTitle() == title) {
                ASSERT_TRUE(tap(*button));
                drain();
                // Leaves at once after the tap, so the remaining buttons of a menu that has just
                // been used are not examined. Falling out of the loop means that no title matched.
                return;
            }
        }
        FAIL() << "no item " << title;
    }
    // Does nothing when no menu is showing, which lets the case without any menu items call it
    // too.
    void closeMenu() {
        if (auto menu = ui::PopupMenu::shownIn(*window)) menu->removeFromSuperview();
    }
    void becomeRole(int64_t roleId, int32_t roleType) {
        switchToRoleWithDatabase(roleId, roleType);
        // The session is written after the switch, so it goes onto the user model that is current
        // for the new role.
        QuvGlobal::sharedQuvGlobal()->updateUserModel([](UserModel& user) { user.session = "a-session"; });
    }
    // Sets up the server's answer, so it is called before openOlder(): opening the list is what
    // sends the request.
    void replyAds(const nlohmann::json& items) {
        reply(DataConfig::GET_MAININDEX_MODULE(), MainIndexAdCmd, {{"items", items}});
    }
    // Used both to answer the request and to count it with bodiesFor(). It may stand below
    // replyAds() because member function bodies see the whole class.
    static constexpr int64_t MainIndexAdCmd = 10071;

    std::shared_ptr<MessageViewController> older;
};

TEST_F(OlderMessageList, TheRowSumsUpTheNewestMessage) {
    struct Case {
        const char* name;
        // Fields left out of the initializer keep the defaults of OlderRowValues, so each case
        // shows exactly what its summary depends on.
        OlderRowValues values;
        // The summary is a state prefix, then the sender's name for group talk, then the text or a
        // tag for the type. A text being sent in a discussion group gives "[发送中]" + "林海:" + "好的";
        // a failed one-to-one picture gives "[发送失败]" + "[图片]" with no name.
        std::string summary;
    } cases[] = {
        {.name = "a failed picture one to one",
         .values = {.messageType = messageType::kPicture, .state = sendState::kFailed},
         .summary = "[发送失败][图片]"},
        {.name = "a text being sent in a discussion group",
         .values = {.state = sendState::kSending, .messageChatType = chatType::kDiscussionGroup},
         .summary = "[发送中]林海:好的"},
        {.name = "a voice clip in a discussion conversation",
         .values = {.messageType = messageType::kVoice, .rowChatType = chatType::kDiscussionGroup},
         .summary = "林海:[音频]"},
        {.name = "a picture whose message is of a discussion group",
         .values = {.messageType = messageType::kPicture, .groupType = chatType::kDiscussionGroup},
         .summary = "林海:[图片]"},
        {.name = "a text of a conversation named a group but not the message",
         .values = {.rowChatType = chatType::kDiscussionGroup},
         .summary = "好的"},
        {.name = "a plain text", .values = {}, .summary = "好的"},
    };
    // One cell serves all the cases, as in a table that reuses its cells, so a prefix or name left
    // over from an earlier case would show up in a later summary.
    auto cell = ui::View::make<MessageMainCell>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cell->setMessageInfo(olderConversation(c.values));
        EXPECT_EQ(cell->contentLable->text(), c.summary);
        EXPECT_EQ(cell->nameLabel->text(), "林海");
    }

    // The badge shows the count and hides at 0.
    cell->setMessageInfo(olderConversation({.unread = 3}));
    EXPECT_FALSE(cell->countLabel->isHidden());
    EXPECT_EQ(cell->countLabel->text(), "3");
    cell->setMessageInfo(olderConversation({.unread = 0}));
    // The same cell showed 3 just before, so this also proves that a visible badge is hidden again
    // on reuse.
    EXPECT_TRUE(cell->countLabel->isHidden());

    // Without the conversation's avatar the placeholder stays, whatever the sender has;
    // with it, the newest sender's picture is loaded.
    backend.serveFile("/face/6002.png", solidImage({40, 40}, ui::Color::green())->pngData());
    const std::string thumb = backend.baseUrl() + "/face/6002.png";
    cell->setMessageInfo(olderConversation({.senderThumb = thumb}));
    // Gives a load that should not happen the time to finish; checking at once would find the
    // placeholder either way.
    letTimePass();
    EXPECT_TRUE(isPicture(cell->headImageView->image(), "person_chat"));
    // "group.png" only has to be non-empty to count as an avatar. Nothing is served under that
    // name, so the picture that arrives is the sender's.
    cell->setMessageInfo(olderConversation({.senderThumb = thumb, .chatThumb = "group.png"}));
    ASSERT_TRUE(WAIT_FOR(cell->headImageView->image() && !isPicture(cell->headImageView->image(), "person_chat")));
}

TEST_F(OlderMessageList, TheMenuFollowsRoleAndEdition) {
    // The comparison is by order as well as by content, so this is also the sequence in which the
    // menu lists its entries.
    const std::vector<std::string> all = {"布置作业", "发布通知", "发起群聊", "群发短信"};
    struct Case {
        const char* name;
        const char* edition;
        int32_t roleType;  // 0: nobody signed in
        // Empty stands for no menu at all, which is what menuShown() returns when none drops down.
        std::vector<std::string> items;
    } cases[] = {
        {.name = "signed out", .edition = edition::kTarsel, .roleType = 0, .items = {"发起群聊"}},
        {.name = "parent", .edition = edition::kTarsel, .roleType = 2, .items = {"发起群聊"}},
        {.name = "parent without group chats", .edition = edition::kWendaro, .roleType = 2, .items = {}},
        {.name = "teacher", .edition = edition::kTarsel, .roleType = 1, .items = all},
        {.name = "student", .edition = edition::kTarsel, .roleType = 3, .items = all},
        {.name = "teacher without group chats",
         .edition = edition::kWendaroProvince,
         .roleType = 1,
         .items = {"布置作业", "发布通知", "群发短信"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Edition and role are both set before the list is opened, so that the list is built under
        // the conditions of its case.
        runAs(c.edition);
        if (c.roleType == 0) {
            QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr);
        } else {
            // The teacher uses the fixture's own role id; the others get one derived from their
            // type: a parent (2) becomes 6003, a student (3) becomes 6004.
            becomeRole(c.roleType == 1 ? kTeacher : 6001 + c.roleType, c.roleType);
        }
        openOlder();
        EXPECT_EQ(older->title(), "消息");
        EXPECT_EQ(menuShown(), c.items);
        // The menu is looked up in the window, not in the list, so it is removed before the list
        // is popped; otherwise the next case could find this one's menu.
        closeMenu();
        nav->popToRootViewController(false);
        drain();
    }
}

TEST_F(OlderMessageList, TheSendingFunctionsWaitForThePinOfATeacher) {
    // PIN and lock key are stored before the list opens. No role is switched here, so the first
    // half runs as the role the fixture signed in.
    BaseHelperAppLock::saveScreenPSWAction("2580");
    BaseHelperAppLock::saveScreenLockKey(1);
    openOlder();

    // "群发短信": the pad first; a wrong PIN is refused, the right one opens the list.
    chooseFromMenu("群发短信");
    auto pad = std::dynamic_pointer_cast<ui::PinViewController>(nav->presentedViewController());
    ASSERT_TRUE(pad);
    EXPECT_EQ(pad->promptTitle, "请输入应用锁屏密码");
    // The pad is presented over the navigation stack, not pushed onto it, so the list remains the
    // top screen while the PIN is asked for.
    EXPECT_EQ(top(), older);
    // The fourth digit is enough to have the PIN checked; no confirming key is tapped.
    for (const char* digit : {"1", "1", "1", "1"}) ASSERT_TRUE(tap(*pad->keyWithTitle(digit)));
    letTimePass();
    ASSERT_EQ(ui::AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(ui::AlertView::visibleAlerts()[0]->title(), std::string("您输入的密码错误！"));
    // The alert is cleared away before the next attempt, which goes to the same pad. The four
    // wrong digits must be gone from its entry by then, or 2580 would not be accepted.
    for (const auto& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
    letTimePass();
    for (const char* digit : {"2", "5", "8", "0"}) ASSERT_TRUE(tap(*pad->keyWithTitle(digit)));
    drain();
    EXPECT_FALSE(nav->presentedViewController());
    EXPECT_TRUE(std::dynamic_pointer_cast<GroupMessagesListViewController>(top()));
    nav->popViewController(false);
    drain();

    // "发布通知": cancelling the pad goes back one screen and opens nothing.
    chooseFromMenu("发布通知");
    // The pad appears again although the right PIN was given a moment ago: passing it once opens
    // one function and does not unlock the others.
    pad = std::dynamic_pointer_cast<ui::PinViewController>(nav->presentedViewController());
    ASSERT_TRUE(pad);
    ASSERT_TRUE(tap(*pad->keyWithTitle(ui::PinViewController::kCancelTitle)));
    drain();
    // The screen left by cancelling is the message list itself, which is why a new one is opened
    // below.
    EXPECT_EQ(top(), root);

    // A student is not asked: "发布通知" opens the composer for a notice at once.
    becomeRole(6003, 3);
    // The PIN is still stored at this point, so it is the role alone that keeps the pad away.
    openOlder();
    chooseFromMenu("发布通知");
    EXPECT_FALSE(nav->presentedViewController());
    auto composer = std::dynamic_pointer_cast<SendNewMessageViewController>(top());
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->messageSendType(), 1);
    EXPECT_EQ(composer->title(), "发布通知");
    nav->popToViewController(older.get(), false);
    drain();

    // The other two open their screens by name.
    for (const auto& [item, screen] : std::vector<std::pair<std::string, std::string>>{
             {"布置作业", "ChackHomeworkViewController"}, {"发起群聊", "DiscussionGroupViewController"}}) {
        chooseFromMenu(item);
        ASSERT_TRUE(top());
        // Compared by class name because these screens are reached by name.
        EXPECT_EQ(screenClassName(*top()), screen);
        nav->popToViewController(older.get(), false);
        drain();
    }
}

TEST_F(OlderMessageList, ThePopUpMenusEntriesOpenTheComposerWithTheirSendWay) {
    openOlder();
    // The menu is never put on screen. It serves only as the sender argument, and the delegate
    // method is called directly with each index.
    auto menu = ui::View::make<PopMenuView>(ui::Rect(0, 0, 320, 568));
    // Pairs of entry index and expected send type: entry 0 gives 2, while entries 1 and 2 both
    // give 1.
    for (const auto& [index, way] : std::vector<std::pair<long, int64_t>>{{0, 2}, {1, 1}, {2, 1}}) {
        SCOPED_TRACE(index);
        older->popMenuViewDidSelectedIndex(*menu, index);
        drain();
        auto composer = std::dynamic_pointer_cast<SendNewMessageViewController>(top());
        ASSERT_TRUE(composer);
        EXPECT_EQ(composer->messageSendType(), way);
        nav->popToViewController(older.get(), false);
        drain();
    }
}

TEST_F(OlderMessageList, RowsOpenTheirConversationMarkItReadAndSwipeAway) {
    // The three conversations are stored oldest first, at 10, 20 and 30 seconds, and the list must
    // turn them round to 6001, 6002, 8001. Each is unread, so marking one as read can be told from
    // marking all.
    store({.msgId = "p1",
           .chatId = "8001",
           .seconds = 10,
           .senderId = 8001,
           .senderType = senderType::kPublicAccount,
           .read = false});
    store({.msgId = "g1",
           .chatId = "6002",
           .seconds = 20,
           .senderId = 6002,
           .messageType = messageType::kGroupMessage,
           .read = false});
    store({.msgId = "c1", .chatId = "6001", .seconds = 30, .senderId = 6001, .read = false});
    // Not a conversation of send type 1.
    storeSms({.msgId = "s1", .chatId = "900", .seconds = 40});
    openOlder();
    ASSERT_EQ(listed(), (std::vector<std::string>{"6001", "6002", "8001"}));
    // The first section exists for its header only, so it has no rows even while conversations are
    // listed.
    EXPECT_EQ(older->table()->numberOfRowsInSection(0), 0);
    EXPECT_DOUBLE_EQ(older->heightForHeaderInSection(*older->table(), 0), 0) << "no advertisements, no header";

    // Asks the store, not the list, so the checks below see what was saved and not just what is
    // drawn.
    auto unreadOf = [](const std::string& chatId) {
        for (const auto& row : MsgModuleData::getRecentMessagesWithSendType(sendType::kPerson, subSendType::kAny))
            if (row->chatId == chatId) return row->unReadCount;
        // Tells a conversation that is gone (-1) from one that is read (0). The type is spelled
        // out because a lambda without a declared return type needs all its returns to agree.
        return int64_t{-1};
    };

    // A chat: marked read and opened by route with its values.
    ASSERT_FALSE(cellAt(0)->countLabel->isHidden());
    ASSERT_TRUE(tap(*cellAt(0)));
    drain();
    EXPECT_EQ(unreadOf("6001"), 0);
    // Only the tapped conversation is marked; its neighbour keeps its one unread message.
    EXPECT_EQ(unreadOf("6002"), 1);
    EXPECT_TRUE(cellAt(0)->countLabel->isHidden());
    // Openings add up over the whole test, so the public account further down is the second entry,
    // at index 1. The group history between them is a real screen and is checked by its class
    // instead.
    ASSERT_EQ(groupOpenedNames(), (std::vector<std::string>{"YqChatViewController"}));
    const auto& chat = groupOpened[0].parameters;
    EXPECT_EQ(route::text(chat, "chatId"), "6001");
    EXPECT_EQ(route::text(chat, "chatName"), "林海");
    EXPECT_EQ(route::text(chat, "navTitle"), "林海");
    EXPECT_EQ(route::number(chat, "chatType"), older->messagesArray()[0]->chatType);
    nav->popToViewController(older.get(), false);
    drain();

    // A group message: its history.
    ASSERT_TRUE(tap(*cellAt(1)));
    drain();
    auto history = std::dynamic_pointer_cast<MessagesGroupHistoryViewController>(top());
    ASSERT_TRUE(history);
    EXPECT_EQ(history->recentMessageInfo()->chatId, "6002");
    nav->popToViewController(older.get(), false);
    drain();

    // A public account's message: the account's screen, not a chat.
    ASSERT_TRUE(tap(*cellAt(2)));
    drain();
    ASSERT_EQ(groupOpenedNames(), (std::vector<std::string>{"YqChatViewController", "PublicAccountViewController"}));
    // The pointer form of any_cast gives null on a wrong type instead of throwing, so the next
    // line can check both the type and that the pointer held is set.
    const auto* account =
        std::any_cast<std::shared_ptr<RecentMessageInfo>>(&groupOpened[1].parameters.at("messageInfo"));
    ASSERT_TRUE(account && *account);
    EXPECT_EQ((*account)->chatId, "8001");
    nav->popToViewController(older.get(), false);
    drain();

    // A swipe deletes the conversation from the store.
    ASSERT_TRUE(input.swipe(*cellAt(0), ui::SwipeLeft));
    letTimePass();
    ASSERT_TRUE(older->table()->deleteButton());
    ASSERT_TRUE(tap(*older->table()->deleteButton()));
    letTimePass();
    EXPECT_EQ(listed(), (std::vector<std::string>{"6002", "8001"}));
    EXPECT_EQ(unreadOf("6001"), -1);
    // Reloading from the store shows that the row does not come back, as it would if only the
    // array had been changed.
    older->loadConversations();
    drain();
    EXPECT_EQ(listed(), (std::vector<std::string>{"6002", "8001"}));

    // An empty store empties the list.
    MsgModuleData::deleteMessageWithSendType(sendType::kPerson, subSendType::kAny, "6002");
    MsgModuleData::deleteMessageWithSendType(sendType::kPerson, subSendType::kAny, "8001");
    // The two deletions above go straight to the store, so the list learns of them through this
    // reload.
    older->loadConversations();
    drain();
    EXPECT_TRUE(older->messagesArray().empty());
    EXPECT_EQ(older->table()->numberOfRowsInSection(1), 0);
}

TEST_F(OlderMessageList, SendStatesAndNewMessagesReachTheRows) {
    store({.msgId = "c1", .chatId = "6001", .seconds = 10, .senderId = 6001});
    openOlder();
    ASSERT_EQ(listed(), (std::vector<std::string>{"6001"}));
    auto center = platform::NotificationCenter::defaultCenter();

    // A separate object with the same chat id, not the message the row holds: the row must be
    // found by conversation, and its own message must end up with the new state.
    auto sending = std::make_shared<MessageInfo>();
    sending->chatId = "6001";
    sending->sendState = sendState::kFailed;
    center->post(MsgModuleData::kSendFailMsgNotification, sending);
    drain();
    EXPECT_EQ(older->messagesArray()[0]->data->sendState, sendState::kFailed);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the text begins with the prefix.
    EXPECT_EQ(cellAt(0)->contentLable->text().rfind("[发送失败]", 0), 0u);
    // Another conversation, or no message at all, changes nothing.
    auto other = std::make_shared<MessageInfo>();
    other->chatId = "7777";
    other->sendState = sendState::kSending;
    center->post(MsgModuleData::kSendingMsgNotification, other);
    // Posted without an object, so the handler has to cope with a null message.
    center->post(MsgModuleData::kSendedMsgNotification);
    drain();
    EXPECT_EQ(older->messagesArray()[0]->data->sendState, sendState::kFailed);

    // A received message reloads the conversations from the store.
    store({.msgId = "c2", .chatId = "6002", .seconds = 20, .senderId = 6002});
    center->post(MsgModuleData::kReceivedNewMsgNotification);
    ASSERT_TRUE(waitFor("older->messagesArray().size() == 2", [&] {
        // The reload finishes later, so each attempt first lets the running work settle and then
        // looks at the size.
        WAIT_FOR(nothingUnderWay());
        return older->messagesArray().size() == 2;
    }));
    EXPECT_EQ(listed(), (std::vector<std::string>{"6002", "6001"}));
}

TEST_F(OlderMessageList, AdvertisementsComeOnceAsACarouselWhosePagesOpenTheirPage) {
    backend.serveFile("/ads/1.png", solidImage({320, 150}, ui::Color::red())->pngData());
    const std::string link = backend.baseUrl() + "/ads/spring";
    // Of the three items the two with status 0 are kept and the one with status 2 is dropped,
    // which leaves ids 1 and 3. The third has no picture address and still counts as a page.
    replyAds({{{"id", 1},
               {"status", 0},
               {"adImage", backend.baseUrl() + "/ads/1.png"},
               {"adUrl", link},
               {"title", "春季招生"}},
              {{"id", 2}, {"status", 2}, {"title", "已下线"}},
              {{"id", 3}, {"status", 0}, {"title", "开放日"}, {"adUrl", link + "2"}}});
    openOlder();
    ASSERT_TRUE(WAIT_FOR(older->advImgNameList().size() == 2));
    drain();
    EXPECT_EQ(bodiesFor(DataConfig::GET_MAININDEX_MODULE(), MainIndexAdCmd).size(), 1u);
    auto& table = *older->table();
    EXPECT_DOUBLE_EQ(older->heightForHeaderInSection(table, 0), MessageViewController::kCarouselHeight);
    auto header = std::dynamic_pointer_cast<TzCycleScrollView>(older->viewForHeaderInSection(table, 0));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->totalPageCount(), 2);
    EXPECT_DOUBLE_EQ(header->frame().height(), 150);

    // The list is kept: another appearance asks no more.
    nav->pushViewController(std::make_shared<BaseViewController>(), false);
    nav->popViewController(false);
    drain();
    EXPECT_EQ(bodiesFor(DataConfig::GET_MAININDEX_MODULE(), MainIndexAdCmd).size(), 1u);

    // The page shown opens its web page with its title and address (the pages turn on their own).
    const std::vector<std::pair<std::string, std::string>> pages = {{"春季招生", link}, {"开放日", link + "2"}};
    table.layoutIfNeeded();
    // Taken just before the tap, since the carousel may have moved on from its first page by now;
    // either page is accepted and the later checks follow this index.
    const long shown = header->currentPageIndex();
    ASSERT_TRUE(shown == 0 || shown == 1);
    ASSERT_TRUE(tap(*header));
    letTimePass(10);
    ASSERT_EQ(groupOpenedNames(), (std::vector<std::string>{"WebViewController"}));
    EXPECT_EQ(route::text(groupOpened[0].parameters, "title"), pages[shown].first);
    EXPECT_EQ(route::text(groupOpened[0].parameters, "url"), pages[shown].second);
    ASSERT_TRUE(older->currentAd());
    // The index is not the id: with item 2 dropped, page 0 holds id 1 and page 1 holds id 3.
    EXPECT_EQ(older->currentAd()->adId, shown == 0 ? 1 : 3);
    // Compares the pointers, so the current advertisement has to be the very object in the list
    // and not an equal copy.
    EXPECT_EQ(older->currentAd(), older->advImgNameList()[static_cast<size_t>(shown)]);
}

TEST_F(OlderMessageList, SignedOutItPromptsUntilASignIn) {
    // A conversation is in the store from the start, so the empty list below comes from being
    // signed out, and the sign-in has something to bring back.
    store({.msgId = "c1", .chatId = "6001", .seconds = 10, .senderId = 6001});
    replyAds(nlohmann::json::array());
    QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr);
    openOlder();
    EXPECT_TRUE(older->view()->viewWithTag(BaseViewController::kLoginPromptTag));
    EXPECT_TRUE(older->messagesArray().empty());
    // The request reaches the server on the road's own thread.
    EXPECT_TRUE(WAIT_FOR(!bodiesFor(DataConfig::GET_MAININDEX_MODULE(), MainIndexAdCmd).empty()));
    drain();
    EXPECT_EQ(bodiesFor(DataConfig::GET_MAININDEX_MODULE(), MainIndexAdCmd).size(), 1u)
        << "the advertisements are asked for all the same";

    // The role is in place before the notification is posted, so that whatever answers the sign-in
    // finds the new role and its database.
    becomeRole(kTeacher, chatType::kTeacher);
    platform::NotificationCenter::defaultCenter()->post(notification::kLogin);
    drain();
    EXPECT_EQ(listed(), (std::vector<std::string>{"6001"}));
    // The same list object is used throughout, so its menu too must follow the sign-in without the
    // screen being opened again.
    EXPECT_EQ(menuShown(), (std::vector<std::string>{"布置作业", "发布通知", "发起群聊", "群发短信"}));
    closeMenu();
}

}  // namespace
}  // namespace quv::test
