// What surrounds the chat screen's list: the banner of more than ten unread
// messages, the parent's banner of the teachers' messages with its filtered
// view, the navigation bar by conversation type and edition, the empty
// prompt, the screens behind the reminder cards, and a deletion.
#include "contacts/ContactModels.h"
#include "data/Edition.h"
#include "messages/YqChatViewController.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "shell/PromptViews.h"
#include "tests/messages/ChatScreenFixture.h"
#include "views/buttons/CellButton.h"
#include "views/buttons/NbButton.h"
#include "views/input/PlaceholderTextView.h"
#include "web/BaseWebViewController.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;
using Chat = YqChatViewController;

// Checks what the chat screen shows around its list, on a real screen opened by route over
// messages stored beforehand. A test stores messages with store or inGroup, opens the chat, which
// the fixture keeps in its chat field, and reads the rows back through rowsOf, where "T" stands
// for a time row. Messages have to be stored before the screen opens, since the unread banners are
// counted from what it finds then. Screens reached by a recorded route are read from opened, while
// web pages and filtered chats are found on top of the navigation stack.
std::shared_ptr<GroupInfo> classGroup(int32_t type = chatType::kClassGroup, int64_t classId = 4001) {
    auto group = std::make_shared<GroupInfo>();
    group->groupId = "31";
    group->type = type;
    group->name = "一班";
    group->classId = classId;
    return group;
}

// The group travels as an object and its id, type and name also as single values. A group without
// a name passes an empty string for both titles.
RouteParameters toGroup(const std::shared_ptr<GroupInfo>& group) {
    return {{"groupInfo", group},
            {"chatId", group->groupId},
            {"chatType", static_cast<int64_t>(group->type)},
            {"chatName", group->name.value_or("")},
            {"navTitle", group->name.value_or("")}};
}

// The sender follows from the sender type: a teacher is 5002, otherwise 6002. The second is not
// the 6001 a parent signs in with here, so these messages count as somebody else's.
ChatMessage inGroup(const std::string& id, int64_t seconds, int32_t senderType, uint64_t type = messageType::kText) {
    return {.msgId = id,
            .chatId = "31",
            .chatType = chatType::kClassGroup,
            .sendType = sendType::kGroup,
            .seconds = seconds,
            .senderId = senderType == chatType::kTeacher ? 5002 : 6002,
            .senderType = senderType,
            .senderName = senderType == chatType::kTeacher ? "陈立" : "周敏",
            .messageType = type,
            .groupId = "31"};
}

class ChatScreenBars : public ChatScreenTest {
protected:
    // Replaces the chat kept from before, also when the route gives none, so callers assert on the
    // result before they use it.
    std::shared_ptr<Chat> open(const RouteParameters& values) {
        chat = openByRoute<Chat>("YqChatViewController", values);
        return chat;
    }
    std::shared_ptr<Chat> openParent() {
        return open({{"chatId", std::string("6001")}, {"chatType", int64_t{2}}, {"navTitle", std::string("林海")}});
    }
    std::shared_ptr<Chat> chat;
};

TEST_F(ChatScreenBars, MoreThanTenUnreadOfferTheOlderOnesAndTenDoNot) {
    // The first four are read, which leaves u104 to u114 unread, eleven messages. The ids start at
    // 100 so that they all have the same length.
    for (int i = 0; i < 15; ++i) store({.msgId = "u" + std::to_string(100 + i), .seconds = i * 10, .read = i < 4});
    ASSERT_TRUE(openParent());
    auto banner = chat->unReadBtn();
    ASSERT_TRUE(banner);
    EXPECT_EQ(chat->unReadTotalCount(), 11u);
    // The banner names what the screen has not loaded: 11 unread less the ten shown leaves 1.
    EXPECT_EQ(banner->currentTitle(), "1条信息未读");
    // The window is 320 wide, so the banner shows its first 100 points at 220 and is out of sight
    // at 320.
    EXPECT_EQ(banner->frame().x(), 220);
    // Ten messages and one time row. The eleventh unread message, u104, is added by the tap below
    // and makes it twelve.
    EXPECT_EQ(rowsOf(*chat).size(), 11u);
    // The missing older unread message comes above, the top shows, the banner goes.
    ASSERT_TRUE(tap(*banner));
    drain();
    auto rows = rowsOf(*chat);
    ASSERT_EQ(rows.size(), 12u);
    // Within 300 s of the message formatted last, so without a time row of its own.
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 3),
              (std::vector<std::string>{"u104", "T", "u105"}));
    EXPECT_EQ(chat->tableView->contentOffset().y, 0);
    EXPECT_EQ(banner->frame().x(), 320);
    EXPECT_EQ(MsgModuleData::getMessageUnreadCountWithSendType(sendType::kPerson, subSendType::kAny, "6001"), 0);

    nav->popViewController(false);
    letTimePass();
    // The first batch has been read by now, so exactly these ten are unread. They sit at the
    // limit: a banner needs more than ten.
    for (int i = 0; i < 10; ++i) store({.msgId = "w" + std::to_string(100 + i), .seconds = 500 + i * 10});
    ASSERT_TRUE(openParent());
    EXPECT_EQ(chat->unReadTotalCount(), 10u);
    // The banner exists even then and is merely parked outside the window, so its position has to
    // be checked, not whether it is there.
    EXPECT_EQ(chat->unReadBtn()->frame().x(), 320) << "ten unread: no banner";
}

TEST_F(ChatScreenBars, AParentSeesTheTeachersUnreadMessagesAndTheirFilteredView) {
    switchToRoleWithDatabase(6001, chatType::kParent);
    // Three from teachers and two from parents, all unread, so a banner that counted every sender
    // would say 5.
    for (int i = 0; i < 3; ++i) store(inGroup("t" + std::to_string(i), i * 20, chatType::kTeacher));
    for (int i = 0; i < 2; ++i) store(inGroup("p" + std::to_string(i), 100 + i * 20, chatType::kParent));
    ASSERT_TRUE(open(toGroup(classGroup())));
    EXPECT_EQ(chat->title(), "一班班群");
    auto banner = chat->teacerUnReadBtn();
    ASSERT_TRUE(banner);
    EXPECT_FALSE(banner->isHidden());
    EXPECT_EQ(banner->currentTitle(), "老师消息：3条未读");
    ASSERT_TRUE(tap(*banner));
    drain();
    auto filtered = std::dynamic_pointer_cast<Chat>(nav->topViewController());
    ASSERT_TRUE(filtered && filtered != chat);
    EXPECT_EQ(filtered->messageFilterType, 1);
    // The filtered view gets the banner's count as its size, which is why it lists the teachers'
    // three messages and none of the parents' two.
    EXPECT_EQ(filtered->filterSize, 3u);
    EXPECT_EQ(filtered->title(), "一班班群");
    EXPECT_EQ(rowsOf(*filtered), (std::vector<std::string>{"T", "t0", "t1", "t2"}));
    EXPECT_EQ(filtered->chatToolView(), nullptr) << "a filtered view has no input bar";
    // Following the banner uses it up: it is hidden on the chat that lies underneath.
    EXPECT_TRUE(banner->isHidden());

    // A teacher opening the same group sees no such banner.
    nav->popToRootViewController(false);
    letTimePass();
    switchToRoleWithDatabase(kTeacher, chatType::kTeacher);
    // Stored again after the switch, so the teacher has the same three unread messages and only
    // the role differs from the case above.
    for (int i = 0; i < 3; ++i) store(inGroup("t" + std::to_string(i), i * 20, chatType::kTeacher));
    ASSERT_TRUE(open(toGroup(classGroup())));
    // The button is built for a teacher too and only hidden, so its presence says nothing about
    // whether the banner shows.
    ASSERT_TRUE(chat->teacerUnReadBtn());
    EXPECT_TRUE(chat->teacerUnReadBtn()->isHidden());
}

TEST_F(ChatScreenBars, TheBarFollowsTheConversationAndTheEdition) {
    struct Case {
        const char* name;
        const char* edition;
        int32_t type;
        int32_t roleType = chatType::kTeacher;
        uint64_t subRole = 0;
        size_t items;
        bool opensDetail;
        const char* title;
    };
    // Only type 20 gets "班群" after its name. For a committee, type 24, the number of buttons
    // depends on who looks: a parent has 2, a teacher with sub-role 5 has 1, another teacher none.
    // For a class group it depends on the edition, 1 or 2, and with 2 the first button does not
    // lead to the details.
    const std::vector<Case> cases = {
        {.name = "person", .edition = edition::kTarsel, .type = 2, .items = 0, .opensDetail = false, .title = "一班"},
        {.name = "class group",
         .edition = edition::kTarsel,
         .type = 20,
         .items = 1,
         .opensDetail = true,
         .title = "一班班群"},
        {.name = "class group, Kesmar",
         .edition = edition::kKesmar,
         .type = 20,
         .items = 2,
         .opensDetail = false,
         .title = "一班班群"},
        {.name = "discussion group",
         .edition = edition::kTarsel,
         .type = 21,
         .items = 1,
         .opensDetail = true,
         .title = "一班"},
        {.name = "committee, parent",
         .edition = edition::kTarsel,
         .type = 24,
         .roleType = 2,
         .items = 2,
         .opensDetail = false,
         .title = "一班"},
        {.name = "committee, its head teacher",
         .edition = edition::kTarsel,
         .type = 24,
         .subRole = 5,
         .items = 1,
         .opensDetail = false,
         .title = "一班"},
        {.name = "committee, another teacher",
         .edition = edition::kTarsel,
         .type = 24,
         .items = 0,
         .opensDetail = false,
         .title = "一班"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runAs(c.edition);
        switchToRoleWithDatabase(c.roleType == chatType::kTeacher ? kTeacher : 6001, c.roleType);
        // Done after the role switch, which brings in the role to be changed, and before the chat
        // opens, because the bar is built from the role. Cases without a sub-role set it to 0, so
        // nothing is carried over from the case before.
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([&](RoleModel& role) { role.subRoleType = c.subRole; });
        // Routes recorded in an earlier case would otherwise count for this one, as the names are
        // compared as a whole list.
        opened.clear();
        auto values = toGroup(classGroup(c.type));
        ASSERT_TRUE(open(values));
        EXPECT_EQ(chat->title(), c.title);
        const auto& items = chat->navigationItem()->rightBarButtonItems();
        ASSERT_EQ(items.size(), c.items);
        if (!items.empty()) {
            // Only the first button is tapped. Where it does not open the details, it must not
            // follow any route at all.
            auto button = std::dynamic_pointer_cast<ui::Button>(items[0]->customView());
            ASSERT_TRUE(button);
            ASSERT_TRUE(tap(*button));
            letTimePass();
            EXPECT_EQ(openedNames(), c.opensDetail ? std::vector<std::string>{"GroupDetailViewController"}
                                                   : std::vector<std::string>{});
            if (c.opensDetail) {
                EXPECT_EQ(route::text(opened[0].parameters, "groupId"), "31");
                EXPECT_EQ(route::number(opened[0].parameters, "chatType"), c.type);
            }
        }
    }
}

TEST_F(ChatScreenBars, AnEmptyConversationShowsTheEditionsPromptUntilTheFirstMessage) {
    ASSERT_TRUE(openParent());
    EXPECT_TRUE(chat->dataSource().empty());
    EXPECT_TRUE(showsText("您输入的信息将以“消息”的形式发送给对方"));
    ASSERT_TRUE(tap(*chat->chatToolView()->growingTextView()));
    ASSERT_TRUE(input.type("第一句"));
    ASSERT_TRUE(input.pressReturn());
    drain();
    EXPECT_FALSE(showsText("您输入的信息将以“消息”的形式发送给对方"));
    // The prompt is taken out of the table, not just covered or hidden, so looking it up by its
    // tag finds nothing.
    EXPECT_EQ(chat->tableView->viewWithTag(TzUIViewHelper::kPromptViewTag), nullptr);

    nav->popViewController(false);
    letTimePass();
    runAs(edition::kKesmar);
    ASSERT_TRUE(open(toGroup(classGroup())));
    EXPECT_TRUE(showsText("一班班群欢迎您!"));
}

TEST_F(ChatScreenBars, ReminderCardsOpenWhatTheyPointTo) {
    std::vector<ChatMessage> cards = {
        inGroup("c13", 0, chatType::kTeacher, 13),  inGroup("c14", 10, chatType::kTeacher, 14),
        inGroup("c15", 20, chatType::kTeacher, 15), inGroup("c16", 30, chatType::kTeacher, 16),
        inGroup("c17", 40, chatType::kTeacher, 17), inGroup("c18", 50, chatType::kTeacher, 18),
    };
    // The cards carry their target in different ways: the activity brings a finished address,
    // others an id in tid, and c17 neither. For c18 the tid and the group's classId are both 4001,
    // the value expected below as requestClassId.
    cards[0].url = backend.baseUrl() + "/activity/7.html";
    cards[1].tid = 77;
    cards[2].tid = 88;
    cards[3].tid = 99;
    cards[5].tid = 4001;
    for (const auto& card : cards) store(card);
    ASSERT_TRUE(open(toGroup(classGroup())));
    // Finds the row by message id, because time rows shift the positions. The table has cells only
    // for rows in sight, so the row is scrolled to the middle first, without animation, and time
    // passes before its cell is asked for. An unknown id taps nothing and shows up as a missing
    // screen in the checks that follow.
    auto view = [&](const std::string& id) {
        for (size_t i = 0; i < chat->dataSource().size(); ++i) {
            const auto* m = std::get_if<std::shared_ptr<MessageInfo>>(&chat->dataSource()[i]);
            if (!m || (*m)->msgId != id) continue;
            chat->tableView->scrollToRowAtIndexPath({0, static_cast<long>(i)}, ui::TableViewScrollPosition::Middle,
                                                    false);
            letTimePass();
            auto cell = std::dynamic_pointer_cast<YqMessageRemindBaseCell>(
                chat->tableView->cellForRowAtIndexPath({0, static_cast<long>(i)}));
            EXPECT_TRUE(cell) << id;
            if (cell) {
                EXPECT_TRUE(tap(*cell->actionButton())) << id;
            }
            letTimePass();
        }
    };
    auto back = [&] {
        nav->popViewController(false);
        letTimePass();
    };
    // Null when the top screen is not a web page, so the tests assert on it before reading the
    // address or the title.
    auto browser = [&] { return std::dynamic_pointer_cast<BaseWebViewController>(nav->topViewController()); };

    view("c13");
    ASSERT_TRUE(browser());
    EXPECT_EQ(browser()->urlString, backend.baseUrl() + "/activity/7.html") << "the activity's page as it is";
    EXPECT_EQ(browser()->title(), "活动详情");
    back();
    view("c14");
    back();
    view("c15");
    back();
    view("c18");
    back();
    // c13 opened a web page and left no route, so the entries belong to c14, c15 and c18 in that
    // order. The assertion also guards the indexes used below.
    ASSERT_EQ(openedNames(), (std::vector<std::string>{"FileInfoViewController", "HomeSchoolDynamicViewController",
                                                       "ClassAlbumDetailViewController"}));
    // The document's id travels as a number, while the class feed's id below is passed as text,
    // although both come from tid.
    EXPECT_EQ(route::number(opened[0].parameters, "documentId"), 77);
    EXPECT_EQ(route::text(opened[1].parameters, "homeSchoolJxqId"), "88");
    EXPECT_EQ(route::text(opened[2].parameters, "title"), "一班") << "a teacher sees the group's name";
    EXPECT_EQ(route::number(opened[2].parameters, "pusMarkViewControllerType"), 1);
    EXPECT_EQ(route::number(opened[2].parameters, "requestClassId"), 4001);
    view("c16");
    ASSERT_TRUE(browser());
    EXPECT_NE(browser()->urlString.find("/site/vote/voteorlog?"), std::string::npos) << browser()->urlString;
    // The page address is put together by the screen here, with the card's tid 99 as the vote's
    // id; c13 in contrast used the address it carried.
    EXPECT_NE(browser()->urlString.find("&voteid=99"), std::string::npos) << browser()->urlString;
    back();
    view("c17");
    ASSERT_TRUE(browser());
    EXPECT_NE(browser()->urlString.find("/site/meal/index?"), std::string::npos) << browser()->urlString;
}

TEST_F(ChatScreenBars, ADeletionOfAnyConversationEmptiesTheOpenChat) {
    // One second apart, so they share a single time row: three messages and one "T" make the four
    // rows checked below.
    for (int i = 0; i < 3; ++i) store({.msgId = "d" + std::to_string(i), .seconds = i});
    ASSERT_TRUE(openParent());
    ASSERT_EQ(rowsOf(*chat).size(), 4u);
    // The deletion names conversation 6002 while the open chat is 6001. The screen does not
    // compare the two: it empties both of its lists and puts the prompt back.
    MsgModuleData::deleteMessageWithSendType(sendType::kPerson, subSendType::kAny, std::string("6002"));
    drain();
    EXPECT_TRUE(chat->dataSource().empty());
    EXPECT_TRUE(chat->messagesArray().empty());
    EXPECT_TRUE(showsText("您输入的信息将以“消息”的形式发送给对方"));
}

}  // namespace
}  // namespace quv::test
