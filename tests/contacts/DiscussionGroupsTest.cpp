// The group screens driven through the event layer: the list after a
// forced download with its swipe to quit or dissolve, the detail's member
// grid (its height rule), members (10026), two member edits in a row each
// sending only its own change (10023) and a failed one putting the grid
// back, renaming, clearing the history, quitting (10024) once however often
// it is tapped, and a new group (10022) that opens its chat with type 21.
#include <gtest/gtest.h>

#include <algorithm>

#include "contacts/AddDiscussionGroupViewController.h"
#include "contacts/AddressBookViewController.h"
#include "contacts/ContactRequestModels.h"
#include "contacts/DiscussionGroupViewController.h"
#include "contacts/GroupDetailViewController.h"
#include "contacts/NewDiscussionGroupViewController.h"
#include "contacts/UpdateGroupInfoViewController.h"
#include "data/DataDefault.h"
#include "messages/YqChatViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TableViewCell.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "tests/contacts/ContactScreensFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/ReplacedFactories.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"
#include "views/rows/TzNameValue.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

// Drives the group list, the group detail, the rename and creation screens and the person picker
// by taps and swipes, then checks both what they show and the request bodies that reached the back
// end. The fixture signs a teacher in and puts a recording route in place of the classic chat;
// openDetail stacks the detail over the list, and editMembers goes from the detail's grid through
// the picker and back. Replies must be set before the step that asks for them, and are held back
// where a second tap has to fall while the first request is still out. Rules without a screen,
// such as grid height, member changes and search, are checked by direct calls.
std::shared_ptr<PersonModel> member(int64_t id, int32_t type = personType::kTeacher) {
    auto person = std::make_shared<PersonModel>();
    person->personId = id;
    person->type = type;
    person->name = "成员" + std::to_string(id);
    return person;
}

std::vector<int64_t> idsOfUsers(const GroupDetailViewController::UserList& users) {
    std::vector<int64_t> ids;
    for (const auto& user : users) ids.push_back(user->userId);
    return ids;
}

// An absent key and an empty array both give an empty list, so comparing with {} does not tell
// whether the body carried the key.
std::vector<int64_t> idsIn(const nlohmann::json& body, const char* key) {
    std::vector<int64_t> ids;
    if (body.contains(key))
        for (const auto& user : body[key]) ids.push_back(user["id"].get<int64_t>());
    return ids;
}

// The classic chat screen's route, as the chat issue will have it: records what the list hands it.
struct ClassicChatRoute : BaseRoute {
    // Static because the factory makes a new route for each opening. It outlives a test, so SetUp
    // clears it.
    static inline std::vector<RouteParameters> opened;
    // Notes the parameters and pushes nothing, so the screen that opened the route stays on top.
    void navigationToViewControllerAction() override { opened.push_back(parameters); }
};
constexpr const char* kClassicChatRouteName = "RouterForMessagesDetailViewController";

class DiscussionGroups : public ContactScreensTest {
protected:
    void SetUp() override {
        ContactScreensTest::SetUp();
        signInAs(personType::kTeacher);
        ClassicChatRoute::opened.clear();
        classicChat_.replace(kClassicChatRouteName, [] { return std::make_shared<ClassicChatRoute>(); });
    }
    // The recording route stays registered while the base takes the test down and is given back
    // only after that.
    void TearDown() override {
        ContactScreensTest::TearDown();
        classicChat_.restore();
    }
    ReplacedFactories<RouteRegistry> classicChat_;
    std::string contacts() { return DataConfig::GET_CONTACTS_MODULE(); }
    // Sets the reply to the member request. The type follows the id: below 6000 a teacher (1),
    // otherwise a parent (2), so 5003 is a teacher and 6001 a parent.
    void replyMembers(const std::vector<int64_t>& ids) {
        nlohmann::json users = nlohmann::json::array();
        for (int64_t id : ids)
            users.push_back(personJson(id, "成员" + std::to_string(id), std::nullopt, id < 6000 ? 1 : 2));
        reply(contacts(), ContactModuleData::kGroupMembersCmd, {{"users", users}});
    }
    // The group list at the root and the detail of group 41 pushed over it.
    std::shared_ptr<GroupDetailViewController> openDetail(const std::string& id = "41", int64_t type = 21) {
        list = std::make_shared<DiscussionGroupViewController>();
        nav = host(list);
        // The list's download holds a spinner over the window until it ends.
        EXPECT_TRUE(WAIT_FOR(!list->discussGroupContacts().empty()));
        letTimePass();
        detail = std::make_shared<GroupDetailViewController>();
        // Id and chat type are set before the push, so they are in place when the view first
        // loads.
        detail->setGroupId(id);
        detail->setChatType(type);
        nav->pushViewController(detail, false);
        letTimePass();
        return detail;
    }
    // Falls back from the name to the id and then to "+", so an item with neither, such as the add
    // item, reads "+".
    std::vector<std::string> gridTitles() {
        std::vector<std::string> titles;
        for (const auto& item : *detail->contactsView()->dataSource())
            titles.push_back(item->titleName.value_or(item->modleId.value_or("+")));
        return titles;
    }
    // Opens the picker from the grid's add item and confirms the persons of the given rows of its first group.
    void editMembers(const std::vector<long>& rows) {
        // Lays the grid out first, so that the cell looked up below belongs to the current items.
        window->layoutIfNeeded();
        auto inner = detail->contactsView()->iconCollectionView();
        // The add item is the last one: with two members the section has three items and this is
        // index 2.
        const long last = inner->numberOfItemsInSection(0) - 1;
        auto add = inner->cellForItemAtIndexPath(ui::IndexPath::forItem(last, 0));
        ASSERT_TRUE(add);
        ASSERT_TRUE(tap(*add));
        letTimePass();
        auto picker = std::dynamic_pointer_cast<AddressBookViewController>(nav->topViewController());
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->title(), "添加群成员");
        auto title = picker->sectionButton(0, AddressBookViewController::SectionButton::Title);
        ASSERT_TRUE(title);
        // The first group may already be open; its title is tapped only when it is closed, so the
        // rows are there either way.
        if (!picker->sectionDataSource.front()->isOpen) {
            ASSERT_TRUE(tap(*title));
        }
        letTimePass(100);
        // A tap flips a person's choice: an unchosen row is added and a row of a present member is
        // taken out. The rows therefore name changes, not the final selection.
        for (long row : rows) {
            auto cell = picker->contactsTable()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
            ASSERT_TRUE(cell);
            ASSERT_TRUE(tap(*cell));
        }
        ASSERT_TRUE(tap(*picker->saveButton()));
        letTimePass();
    }

    // Empty until openDetail or the test fills them. Held here so that the helpers and the test
    // body work on the same screens.
    std::shared_ptr<DiscussionGroupViewController> list;
    std::shared_ptr<GroupDetailViewController> detail;
    std::shared_ptr<BaseNavigationViewController> nav;
};

TEST_F(DiscussionGroups, TheListShowsClassAndDiscussionGroupsAfterADownloadAndQuitsBySwipe) {
    storeBook();
    // Taken after the book is stored, because only the downloads caused by the list's appearance
    // are to be counted.
    const size_t before = downloads();
    reply(contacts(), ContactModuleData::kQuitGroupCmd);
    list = std::make_shared<DiscussionGroupViewController>();
    nav = host(list);
    // Two groups are the class group and the discussion group; the containers above them are not
    // listed.
    ASSERT_TRUE(WAIT_FOR(list->discussGroupContacts().size() == 2));
    EXPECT_EQ(downloads(), before + 1) << "each appearance downloads";
    EXPECT_EQ(list->title(), "群聊");
    auto table = list->groupTableView();
    EXPECT_EQ(rowTexts(*table, 0), (std::vector<std::string>{"一班群"}));
    EXPECT_EQ(rowTexts(*table, 1), (std::vector<std::string>{"春游"}));
    EXPECT_EQ(labelsIn(*table->headerViewForSection(0)), (std::vector<std::string>{"我的班级群"}));
    // A class group cannot be swiped.
    input.swipe(*table->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)), ui::SwipeLeft);
    letTimePass();
    EXPECT_FALSE(table->editingIndexPath());
    // The creator's discussion group offers "解散", and quits at once.
    input.swipe(*table->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 1)), ui::SwipeLeft);
    letTimePass();
    ASSERT_TRUE(table->deleteButton());
    EXPECT_EQ(table->deleteButton()->currentTitle(), "解散");
    ASSERT_TRUE(tap(*table->deleteButton()));
    letTimePass();
    EXPECT_EQ(table->numberOfRowsInSection(1), 0) << "the row goes without waiting";
    ASSERT_TRUE(WAIT_FOR(overlayShows("操作成功")));
    // Gives the message time to go before the next tap, and gives a second quit request time to
    // show up before the bodies are counted.
    letTimePass(3000);
    auto bodies = bodiesFor(contacts(), ContactModuleData::kQuitGroupCmd);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["groupId"].get<std::string>(), "41");
    // A row opens the classic chat screen with the group.
    ASSERT_TRUE(tap(*table->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0))));
    ASSERT_EQ(ClassicChatRoute::opened.size(), 1u);
    EXPECT_EQ(route::text(ClassicChatRoute::opened[0], "chatId"), "31");
    // 20 is the chat type of a class group, as against 21 for a discussion group.
    EXPECT_EQ(route::number(ClassicChatRoute::opened[0], "chatType"), 20);
    EXPECT_EQ(route::text(ClassicChatRoute::opened[0], "navTitle"), "一班群");
}

TEST_F(DiscussionGroups, EveryLookLoadsAndOpensTheListOfItsEdition) {
    for (const auto& [name, row] : editionRows(DiscussionGroupLook::table())) {
        const DiscussionGroupLook& look = *row;
        SCOPED_TRACE(name);
        // The edition is switched before the sign-in, the book and the screen, so that all of them
        // run under it.
        runAs(name);
        signInAs(personType::kTeacher);
        // Set again in each round, so the editions start from the same value.
        DataDefault::setBool(false, "HideGroupChat", true);
        storeBook();
        const size_t before = downloads();
        // The recorded openings are not cleared between editions, so each round compares with the
        // count before its own tap.
        const size_t chatsBefore = ClassicChatRoute::opened.size();
        list = std::make_shared<DiscussionGroupViewController>();
        nav = host(list);
        // Compares addresses: the list must use this very row of the table, not one with equal
        // values.
        EXPECT_EQ(&list->look(), &look);
        ASSERT_TRUE(WAIT_FOR(list->discussGroupContacts().size() == 2));
        letTimePass();
        EXPECT_EQ(downloads(), before + (look.load == DiscussionGroupLook::Load::ForcedDownload ? 1 : 0));
        EXPECT_EQ(nav->navigationBar()->topItem()->rightBarButtonItem() != nullptr, look.addItem);
        ASSERT_TRUE(tap(*list->groupTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0))));
        letTimePass();
        EXPECT_EQ(ClassicChatRoute::opened.size(), chatsBefore + (look.chatByRoute ? 0 : 1));
        // With chatByRoute the new chat screen is pushed. Otherwise the recording route is called,
        // which pushes nothing, and the list is still on top.
        EXPECT_EQ(screenClassName(*nav->topViewController()),
                  look.chatByRoute ? "YqChatViewController" : "DiscussionGroupViewController");
        // Takes the screens down and lets pending work run out before the next round changes the
        // edition under them.
        window->setRootViewController(nullptr);
        nav.reset();
        list.reset();
        letTimePass(3000);
    }
}

TEST_F(DiscussionGroups, TheGridIsSizedByItsItemsAndTheChatType) {
    // The uncapped heights fit four items to a row, 75 points a row and 20 more: 1 item gives 95,
    // 8 items in two rows 170, 10 items in three rows 245. 31 items would need eight rows, 620,
    // and are cut to the limit of the chat type. A chat type that is not a group gives 0.
    struct Case {
        long items;
        int64_t chatType;
        double height;
    };
    // An application frame of 548 points: 316 at most for a discussion group, 386 for a class group.
    const std::vector<Case> cases = {
        {.items = 8, .chatType = 21, .height = 170},  {.items = 10, .chatType = 21, .height = 245},
        {.items = 31, .chatType = 21, .height = 316}, {.items = 31, .chatType = 20, .height = 386},
        {.items = 1, .chatType = 20, .height = 95},   {.items = 8, .chatType = 1, .height = 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GroupDetailViewController::gridHeight(c.items, c.chatType, 548), c.height)
            << c.items << " items, chat type " << c.chatType;
}

TEST_F(DiscussionGroups, EachMemberEditSendsOnlyItsOwnChange) {
    // The picker does not offer the user, here 5001, so the user's absence from the chosen persons
    // is no removal. With 5001, 5003 and 6001 shown and 6001 chosen, the members become 5001 and
    // 6001 and only 5003 is removed. A user who was not shown is not put in either, as the last
    // case has it.
    struct Case {
        const char* name;
        std::vector<int64_t> shown, chosen;
        // A case that leaves out adds or dels expects that list to be empty.
        std::vector<int64_t> members, adds, dels;
    };
    const std::vector<Case> cases = {
        {.name = "the same members", .shown = {5001, 5003}, .chosen = {5003}, .members = {5001, 5003}},
        {.name = "one more",
         .shown = {5001, 5003},
         .chosen = {5003, 6001},
         .members = {5001, 5003, 6001},
         .adds = {6001}},
        {.name = "one less, the user stays first",
         .shown = {5001, 5003, 6001},
         .chosen = {6001},
         .members = {5001, 6001},
         .dels = {5003}},
        {.name = "a group without the user",
         .shown = {5003},
         .chosen = {6002},
         .members = {6002},
         .adds = {6002},
         .dels = {5003}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GroupDetailViewController::PersonList shown, chosen;
        // Every person is made with the teacher type, even 6001; the comparisons look at ids only.
        for (int64_t id : c.shown) shown.push_back(member(id));
        for (int64_t id : c.chosen) chosen.push_back(member(id));
        auto change = GroupDetailViewController::memberChange(shown, chosen, 5001);
        EXPECT_EQ(idsOf(change.members), c.members);
        EXPECT_EQ(idsOfUsers(change.addUsers), c.adds);
        EXPECT_EQ(idsOfUsers(change.delUsers), c.dels);
    }
}

TEST_F(DiscussionGroups, TwoEditsInARowAndAFailedOneThroughThePicker) {
    storeBook();
    replyMembers({5001, 5003});
    reply(contacts(), ContactModuleData::kModifyGroupCmd);
    openDetail();
    ASSERT_TRUE(WAIT_FOR(detail->personsArray().size() == 2));
    letTimePass();
    EXPECT_EQ(detail->title(), "春游(2人)");
    // Two members and the add item; the title counts the persons only.
    EXPECT_EQ(gridTitles().size(), 3u) << "the creator's grid ends with the add item";
    EXPECT_EQ(detail->quiteGroupBtn()->currentTitle(), "解散群组");
    // The picker's first group is the teachers without the user: 陈立 (5002), 赵敏 (5003, chosen).
    editMembers({0});
    ASSERT_TRUE(WAIT_FOR(overlayShows("修改群成员成功")));
    // The next success shows the same text, so the first message must be gone or the later wait
    // could be met by it.
    letTimePass(3000);
    // Row 1 is 5003, already a member, so this tap takes the person out. The change is worked out
    // against the grid as the first edit left it: 5001, 5003 and 5002.
    editMembers({1});
    ASSERT_TRUE(WAIT_FOR(bodiesFor(contacts(), ContactModuleData::kModifyGroupCmd).size() == 2));
    ASSERT_TRUE(WAIT_FOR(overlayShows("修改群成员成功")));
    auto bodies = bodiesFor(contacts(), ContactModuleData::kModifyGroupCmd);
    EXPECT_EQ(idsIn(bodies[0], "addUsers"), (std::vector<int64_t>{5002}));
    EXPECT_EQ(idsIn(bodies[0], "delUsers"), (std::vector<int64_t>{}));
    EXPECT_EQ(idsIn(bodies[1], "addUsers"), (std::vector<int64_t>{})) << "the first edit's addition is not sent again";
    EXPECT_EQ(idsIn(bodies[1], "delUsers"), (std::vector<int64_t>{5003}));
    EXPECT_EQ(idsOf(detail->personsArray()), (std::vector<int64_t>{5001, 5002}));
    letTimePass(3000);
    // A failed change puts the grid back.
    replyFailure(contacts(), ContactModuleData::kModifyGroupCmd, 7, "群已满");
    // 5003 is out by now, so the same tap asks to add the person again. After the refusal the grid
    // and the count in the title must both be back at two.
    editMembers({1});
    ASSERT_TRUE(WAIT_FOR(overlayShows("群已满")));
    EXPECT_EQ(idsOf(detail->personsArray()), (std::vector<int64_t>{5001, 5002}));
    EXPECT_EQ(detail->title(), "春游(2人)");
}

TEST_F(DiscussionGroups, RenamingShowsTheNewNameAndTheLengthRuleHolds) {
    storeBook();
    replyMembers({5001, 5003});
    reply(contacts(), ContactModuleData::kModifyGroupCmd);
    openDetail();
    ASSERT_TRUE(WAIT_FOR(detail->personsArray().size() == 2));
    letTimePass();
    ASSERT_TRUE(tap(*detail->funcTabelView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0))));
    letTimePass();
    auto rename = std::dynamic_pointer_cast<UpdateGroupInfoViewController>(nav->topViewController());
    ASSERT_TRUE(rename);
    // Compares pointers, not contents: both screens share one group object, so a copy handed to
    // the rename screen would fail here.
    EXPECT_EQ(rename->groupInfo, detail->groupInfo()) << "the detail's own group object";
    EXPECT_EQ(rename->groupNameField()->placeholder(), "春游");
    // The same name and a blank one are refused without a request.
    for (const char* typed : {"春游", "   "}) {
        rename->groupNameField()->setText(typed);
        ASSERT_TRUE(tap(*rename->saveButton()));
        // Lets the refusal's message pass and leaves time for a wrongly sent request to arrive
        // before the bodies are checked.
        letTimePass(2000);
    }
    EXPECT_TRUE(bodiesFor(contacts(), ContactModuleData::kModifyGroupCmd).empty());
    rename->groupNameField()->setText("秋游");
    // Without the hold the reply could come back and close the screen before the second tap, and
    // the check for a single request would prove nothing.
    auto held = backend.hold(commandRoute(contacts(), ContactModuleData::kModifyGroupCmd));
    ASSERT_TRUE(tap(*rename->saveButton()));
    ASSERT_TRUE(tap(*rename->saveButton())) << "a second tap while the rename is out";
    held.release();
    // The screen closes itself on success, so the detail on top marks the end of the rename.
    ASSERT_TRUE(WAIT_FOR(nav->topViewController() == detail));
    letTimePass();
    auto bodies = bodiesFor(contacts(), ContactModuleData::kModifyGroupCmd);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["groupName"].get<std::string>(), "秋游");
    EXPECT_EQ(detail->title(), "秋游(2人)");
    auto row = std::dynamic_pointer_cast<TzNameValueCell>(
        detail->funcTabelView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->rightLabel()->text(), "秋游");

    struct Case {
        std::string current, replacement;
        bool accepted;
    };
    // The cases turn on the length before the edit, counted in characters: with 10 in the field
    // two more are accepted, with 11 one more is refused. Deleting (an empty replacement) is
    // accepted even at 11, and an empty field takes 13 at once.
    for (const Case& c : std::vector<Case>{{"一二三四五六七八九十", "十一", true},
                                           {"一二三四五六七八九十一", "二", false},
                                           {"一二三四五六七八九十一", "", true},
                                           {"", "一二三四五六七八九十一二三", true}})
        EXPECT_EQ(UpdateGroupInfoViewController::acceptsEdit(c.current, c.replacement), c.accepted) << c.current;
}

TEST_F(DiscussionGroups, ClearingAndQuittingFromTheDetail) {
    storeBook();
    replyMembers({5001, 5003});
    reply(contacts(), ContactModuleData::kQuitGroupCmd);
    openDetail();
    ASSERT_TRUE(WAIT_FOR(detail->personsArray().size() == 2));
    letTimePass();
    // Waits for the sheet to come up and looks the button up anew at each use, since both sheets
    // have a button with the same title.
    auto sheetButton = [&](const char* title) {
        letTimePass();
        return byText(title);
    };
    ASSERT_TRUE(tap(*detail->funcTabelView()->cellForRowAtIndexPath(ui::IndexPath::forRow(1, 0))));
    ASSERT_TRUE(tap(*sheetButton("确定")));
    // The recorder's note reads send type 3, sub type -1, chat 41; the count must be exactly one
    // deletion.
    ASSERT_TRUE(WAIT_FOR(messages->count("delete:3:-1:41") == 1 && overlayShows("清空成功")));
    letTimePass(3000);
    // Keeps the first quit unanswered while quitGroup is called again directly, past the button
    // and its sheet. Only one request may go out.
    auto held = backend.hold(commandRoute(contacts(), ContactModuleData::kQuitGroupCmd));
    ASSERT_TRUE(tap(*detail->quiteGroupBtn()));
    ASSERT_TRUE(tap(*sheetButton("确定")));
    detail->quitGroup();
    // The server's book no longer holds the group: the list downloads it
    // again as it comes back into view.
    auto book = screenBook();
    auto& groups = book["groups"];
    groups.erase(std::remove_if(groups.begin(), groups.end(), [](const auto& g) { return g["id"] == "41"; }),
                 groups.end());
    replyBook(book);
    // Released only once the shorter book is in place; otherwise the list could download the old
    // one and store group 41 again.
    held.release();
    ASSERT_TRUE(WAIT_FOR(nav->topViewController() == list));
    // The tables are read below, so a download still running has to finish first.
    untilDownloadsEnded();
    EXPECT_EQ(bodiesFor(contacts(), ContactModuleData::kQuitGroupCmd).size(), 1u);
    EXPECT_FALSE(ContactModuleData::getGroupInfoByGroupId("41")) << "the group is gone from the tables";
}

TEST_F(DiscussionGroups, ANewGroupIsCreatedAndOpensItsChat) {
    storeBook();
    reply(contacts(), ContactModuleData::kCreateGroupCmd, {{"groupId", "4101"}, {"jid", "4101@x"}});
    auto screen = std::make_shared<NewDiscussionGroupViewController>();
    nav = host(screen);
    // Neither name nor members: the name is asked for first.
    ASSERT_TRUE(tap(*screen->saveButton()));
    EXPECT_TRUE(overlayShows(NewDiscussionGroupViewController::kNoNameText));
    letTimePass(2000);
    ASSERT_TRUE(tap(*screen->groupField()));
    ASSERT_TRUE(input.type("周末读书会"));
    ASSERT_TRUE(tap(*screen->saveButton()));
    EXPECT_TRUE(overlayShows(NewDiscussionGroupViewController::kNoMembersText));
    letTimePass(2000);
    ASSERT_TRUE(tap(*screen->addButton()));
    letTimePass();
    auto picker = std::dynamic_pointer_cast<AddressBookViewController>(nav->topViewController());
    ASSERT_TRUE(picker);
    // The section's check box chooses the whole first group: the two teachers 5002 and 5003, the
    // signed-in one being left out.
    ASSERT_TRUE(tap(*picker->sectionButton(0, AddressBookViewController::SectionButton::CheckBox)));
    ASSERT_TRUE(tap(*picker->saveButton()));
    letTimePass();
    EXPECT_EQ(screen->totalPersonLabel()->text(), "    你选中了『2』个人");
    // Two items for two persons: this grid has no add item, as adding is done with a button of its
    // own.
    EXPECT_EQ(screen->contactsView()->dataSource()->size(), 2u);
    // Holds the creation open so that the direct call of createGroup below meets a request still
    // under way.
    auto held = backend.hold(commandRoute(contacts(), ContactModuleData::kCreateGroupCmd));
    ASSERT_TRUE(tap(*screen->saveButton()));
    // The spinner covers the window while the creation is out; a second "保存" would send nothing.
    screen->createGroup();
    held.release();
    ASSERT_TRUE(WAIT_FOR(std::dynamic_pointer_cast<YqChatViewController>(nav->topViewController()) != nullptr));
    auto chat = std::dynamic_pointer_cast<YqChatViewController>(nav->topViewController());
    // The chat id is the one from the creation reply, while the title is the name typed here.
    EXPECT_EQ(chat->chatId, "4101");
    EXPECT_EQ(chat->chatType, 21);
    EXPECT_EQ(chat->navTitle, "周末读书会");
    auto bodies = bodiesFor(contacts(), ContactModuleData::kCreateGroupCmd);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["name"].get<std::string>(), "周末读书会");
    // The creator is not among the users sent.
    EXPECT_EQ(idsIn(bodies[0], "users"), (std::vector<int64_t>{5002, 5003}));
}

TEST_F(DiscussionGroups, BackFromTheDetailReturnsToTheChatWithTheGroupsName) {
    storeBook();
    replyMembers({5001});
    // A plain screen at the root puts the chat in the middle of the stack, where the detail
    // returns to it.
    nav = host(std::make_shared<BaseViewController>());
    auto chat = std::make_shared<YqChatViewController>();
    nav->pushViewController(chat, false);
    detail = std::make_shared<GroupDetailViewController>();
    detail->setGroupId("41");
    detail->setChatType(21);
    nav->pushViewController(detail, false);
    letTimePass();
    // Goes back through the detail's own method. The test gives the chat no title, so the one
    // checked below has to come from this step.
    detail->popViewController();
    letTimePass();
    EXPECT_EQ(nav->topViewController(), chat);
    EXPECT_EQ(chat->title(), "春游");
}

}  // namespace

namespace {

// Matching characters need not be adjacent. For "ac" in "abc" the a is found first and the c after
// it; for "ca" nothing is left after the c. An empty search matches, while an empty name does not
// match "a". Chinese text is compared in the same order-keeping way.
TEST(DiscussionChooser, TheSearchMatchesCharactersInOrderAndMakesSectionsOfGroups) {
    struct Case {
        const char* search;
        const char* name;
        bool matches;
    };
    for (const Case& c : std::vector<Case>{{"ac", "abc", true},
                                           {"ca", "abc", false},
                                           {"", "abc", true},
                                           {"a", "", false},
                                           {"群二", "示例群二", true},
                                           {"二群", "示例群二", false}})
        EXPECT_EQ(AddDiscussionGroupViewController::isMatchWithSeatchText(c.search, c.name), c.matches)
            << c.search << " in " << c.name;
}

// A suite of its own on the plain screen fixture, without the recording route and teacher sign-in
// of DiscussionGroups.
class DiscussionChooserScreen : public ContactScreensTest {};

TEST_F(DiscussionChooserScreen, ADemonstrationGroupFoundOpensToItsPersons) {
    auto chooser = std::make_shared<AddDiscussionGroupViewController>();
    host(chooser);
    EXPECT_EQ(chooser->dataSource().size(), 2u);
    // Both groups are loaded, but the table shows search results, so it has no sections before
    // something is typed.
    EXPECT_EQ(chooser->dataTableView()->numberOfSections(), 0);
    typeInto(*chooser->dataSearchBar(), "二");
    ASSERT_EQ(chooser->searchData().size(), 1u);
    EXPECT_EQ(chooser->searchData()[0].groupName, "示例群二");
    // The index counts the found groups, not the loaded ones: section 0 is now the second group,
    // whose persons are listed once it is opened.
    chooser->collapseOrExpand(0);
    EXPECT_EQ(rowTexts(*chooser->dataTableView(), 0), (std::vector<std::string>{"示例家长二家长"}));
}

}  // namespace
