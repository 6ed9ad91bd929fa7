// The stored function lists of the home data class: the built-in functions
// of the editions that have them, the first-use split, the loaders'
// filters and unread marks, and this edition's desk: fixed tiles, the pool
// with its defaults and chosen tiles, learning apps taking over the choice
// of the same app, and the four keys a tile archives.
#include "desk/DCollectionView.h"
#include "helpers/RedNotifyManager.h"
#include "messages/MessageModels.h"
#include "messages/MessageTables.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/UserDefaults.h"
#include "study/CPModuleData.h"
#include "tests/desk/HomeFixture.h"
#include "tests/support/Waiting.h"
#include "views/grids/TzCollectionCellModel.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

using Index = MainIndexModuleData;

// Cells and tiles are listed by title, learning apps as "app " and their id. An element without a
// title or of another kind becomes "?", so the result has one entry for each element and a stray
// one shows up in the comparison.
std::vector<std::string> titlesOf(const Index::FunctionList& list) {
    std::vector<std::string> titles;
    for (const auto& element : list) {
        if (auto cell = std::dynamic_pointer_cast<TzCollectionCellModel>(element)) {
            titles.push_back(cell->titleName.value_or("?"));
        } else if (auto tile = std::dynamic_pointer_cast<DCollectionModel>(element)) {
            titles.push_back(tile->titleName.value_or("?"));
        } else if (auto app = std::dynamic_pointer_cast<CPModel>(element)) {
            titles.push_back("app " + std::to_string(app->cpId));
        } else {
            titles.push_back("?");
        }
    }
    return titles;
}

// Copies the cells into a list of the general element type, so that both kinds of list are
// compared in the same way.
std::vector<std::string> titlesOf(const Index::FunctionCells& cells) {
    return titlesOf(Index::FunctionList(cells.begin(), cells.end()));
}

// The choice is left at the model's default; only the title matters to the filters tested here.
std::shared_ptr<TzCollectionCellModel> cellTitled(const std::string& title) {
    auto cell = std::make_shared<TzCollectionCellModel>();
    cell->titleName = title;
    cell->iconName = std::string("send_sms");
    return cell;
}

std::shared_ptr<CPModel> app(int64_t id, bool selected) {
    auto model = std::make_shared<CPModel>();
    model->cpId = id;
    model->name = "应用" + std::to_string(id);
    model->isSelected = selected;
    return model;
}

// Tells only whether something lies under the key: a list stored empty counts as stored.
bool isStored(const std::string& key) {
    return platform::UserDefaults::standard()->dataForKey(key).has_value();
}

}  // namespace

// Most tests here go through the current role: the lists are kept under its id, and its type,
// grades, attendance and class decide what they hold.
class FunctionLists : public HomeTest {
protected:
    // Makes the current role of this type, with the grade and attendance.
    void beRole(int64_t roleId, int32_t roleType, std::optional<std::string> grades = std::nullopt,
                uint64_t attendance = 0, int64_t classId = 4001) {
        // The switch comes first, since the update that follows changes whichever role is current.
        // The class id defaults to one that is not 0, so a test without a class has to pass 0
        // itself.
        switchToRoleWithDatabase(roleId, roleType);
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([&](RoleModel& r) {
            r.gradebank = grades;
            r.hasAttendance = attendance;
            r.classId = classId;
        });
    }
    // Writes both the message and its recent chat. The chat id is built from the message id, so
    // messages with different ids lie in different chats.
    static void storeUnread(uint64_t sendType, int64_t subSendType, const std::string& msgId) {
        MessageTableRow row;
        row.msgId = msgId;
        row.chatId = "chat-" + msgId;
        row.sendType = sendType;
        row.subSendType = subSendType;
        row.senderId = 6101;
        row.dt = platform::Date::fromMillis(kHomeNowMillis);
        ASSERT_TRUE(MessageTable::sharedMessageTable()->saveMessage(row));
        ASSERT_TRUE(RecentChatTable::sharedRecentChatTable()->inserOrUpdateChatByMessageRows(
            {std::make_shared<MessageTableRow>(row)}, true));
    }
};

TEST_F(FunctionLists, TheBuiltInListsOfTheEditionsThatHaveThem) {
    // With the same grades "3,,5" role type 1 gets "食谱" and role type 2 does not. An attendance of
    // 1 adds "考勤", while 0 and 2 leave it out.
    struct Case {
        const char* edition;
        int32_t roleType;
        std::optional<std::string> grades;
        uint64_t attendance;
        std::vector<std::string> titles;
    } cases[] = {
        {.edition = "QuvTarsel", .roleType = 1, .grades = "-1", .attendance = 1, .titles = {}},
        {.edition = "QuvKesmar",
         .roleType = 1,
         .grades = "3,-2,-5",
         .attendance = 1,
         .titles = {"作业", "通知", "相册", "班级动态", "我的班级", "活动", "课程表", "共享资料", "投票", "考勤",
                    "食谱"}},
        {.edition = "QuvLunvar",
         .roleType = 2,
         .grades = "3,,5",
         .attendance = 2,
         .titles = {"班级动态", "成长树", "相册", "通讯录", "我的班级", "作业", "通知", "活动", "成绩", "课程表",
                    "共享资料", "投票"}},
        {.edition = "QuvLunvar",
         .roleType = 1,
         .grades = "3,,5",
         .attendance = 0,
         .titles = {"作业", "通知", "相册", "班级动态", "我的班级", "活动", "课程表", "共享资料", "投票", "食谱"}},
        {.edition = "QuvKesmar",
         .roleType = 2,
         .grades = " \n",
         .attendance = 1,
         .titles = {"班级动态", "成长树", "相册", "通讯录", "我的班级", "作业", "通知", "活动", "成绩", "课程表",
                    "共享资料", "投票", "考勤"}},
        {.edition = "QuvKesmar",
         .roleType = 3,
         .grades = "abc",
         .attendance = 0,
         .titles = {"班级动态", "成长树", "相册", "通讯录", "我的班级", "作业", "通知", "活动", "成绩", "课程表",
                    "共享资料", "投票", "食谱"}},
        {.edition = "QuvWendaro",
         .roleType = 1,
         .grades = "-1",
         .attendance = 1,
         .titles = {"考勤查询", "班级相册", "查询课程"}},
        {.edition = "QuvWendaroProvince",
         .roleType = 2,
         .grades = "-1",
         .attendance = 1,
         .titles = {"查询成绩", "考勤查询", "班级相册", "查询课程"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " role type " + std::to_string(c.roleType));
        runAs(c.edition);
        beRole(kTeacherId, c.roleType, c.grades, c.attendance);
        // The argument has no say: 99 is passed for each role type, and the list still follows the
        // current role.
        auto cells = Index::loadAllFunctionListWithUserType(99);
        EXPECT_EQ(titlesOf(cells), c.titles);
        for (size_t i = 0; i < cells.size(); ++i) {
            // The id is the position in the finished list as text, so it moves when an optional
            // entry is left out: "食谱" is 10 in the first teacher list and 9 in the one without
            // "考勤".
            EXPECT_EQ(cells[i]->modleId, std::to_string(i));
            EXPECT_FALSE(cells[i]->isSelected);
            EXPECT_FALSE(cells[i]->isShowRedImg);
            ASSERT_NE(cells[i]->data.dictionary(), nullptr);
            EXPECT_EQ((*cells[i]->data.dictionary())["title"].get<std::string>(), c.titles[i]);
        }
    }
    // The teacher's meals entry carries no send types, the other roles' 17.
    runAs("QuvKesmar");
    // These grades include kindergarten ones, so "食谱" is in the list as its last entry, which is
    // why back() is read below.
    beRole(kTeacherId, 1, "3,-2,-5", 1);
    auto teacher = Index::loadAllFunctionListWithUserType(0);
    EXPECT_FALSE(teacher.back()->data.dictionary()->contains("MessageSendType"));
    // "通知" has its own icon for each kind of role: "notify" for the teacher, at position 1, and
    // "function_notify" for the parent, at position 6.
    EXPECT_EQ(teacher[1]->iconText() ? *teacher[1]->iconText() : "", "notify");
    beRole(kParentId, 2, "-3", 0);
    auto parent = Index::loadAllFunctionListWithUserType(0);
    EXPECT_EQ((*parent.back()->data.dictionary())["MessageSendType"], 17);
    EXPECT_EQ((*parent[0]->data.dictionary())["MessageSubSendType"], 35);
    EXPECT_EQ(parent[6]->iconText() ? *parent[6]->iconText() : "", "function_notify");
}

TEST_F(FunctionLists, KindergartenGrades) {
    // The number at the start decides, and 0 down to -7 are kindergarten: " -3x" reads as -3 and
    // "-1,5" as -1. A text without a number, empty or "abc", reads as 0 and so counts too.
    struct Case {
        const char* grade;
        bool kindergarten;
    } cases[] = {{"0", true}, {"-7", true},   {"-8", false}, {"1", false},   {"abc", true},
                 {"", true},  {" -3x", true}, {"+2", false}, {"-1,5", true}, {"12", false}};
    for (const auto& c : cases) EXPECT_EQ(Index::isKindergartenWithGradebank(c.grade), c.kindergarten) << c.grade;
}

TEST_F(FunctionLists, TheFirstUseSplitStoresFourHomeCellsOnceAndMarksUnreadFunctions) {
    runAs("QuvKesmar");
    beRole(kParentId, 2);
    // The first message has the send type and sub type of "班级动态"; the second belongs to "作业",
    // which asks for no particular sub type.
    storeUnread(15, 35, "m-1");
    storeUnread(5, 2, "m-2");
    // The area hears later, on the main queue: its flag outlives the test.
    auto dotShown = std::make_shared<bool>(false);
    RedNotifyManager::sharedRedNotifyManager()->registerCallbackWithAreaKey(
        RedNotifyManager::kCampusNotifyKey, [dotShown](bool shown) { *dotShown = shown; });
    // The parent's list has 12 entries here. The first four go home and are marked as chosen, and
    // the other eight stay unchosen in the more list.
    auto home = Index::firstLoginWithFunctionList();
    EXPECT_EQ(titlesOf(home), (std::vector<std::string>{"班级动态", "成长树", "相册", "通讯录"}));
    auto first = std::dynamic_pointer_cast<TzCollectionCellModel>(home[0]);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isSelected);
    EXPECT_TRUE(first->isShowRedImg) << "send type 15, sub type 35 has an unread message";
    // "相册" has no unread message, so the mark is set for each function by itself and not for the
    // whole list.
    EXPECT_FALSE(std::dynamic_pointer_cast<TzCollectionCellModel>(home[2])->isShowRedImg);
    ASSERT_TRUE(WAIT_FOR(*dotShown));

    auto more = Index::loadMoreFunctionListFromDisk();
    EXPECT_EQ(titlesOf(more),
              (std::vector<std::string>{"我的班级", "作业", "通知", "活动", "成绩", "课程表", "共享资料", "投票"}));
    auto homework = std::dynamic_pointer_cast<TzCollectionCellModel>(more[1]);
    EXPECT_FALSE(homework->isSelected);
    EXPECT_TRUE(homework->isShowRedImg) << "sub type -1 counts every sub type";
    // The marks are not stored.
    auto stored = Index::loadMySettingFunctionListFromDiskForRole(*QuvGlobal::sharedQuvGlobal()->currentRole());
    // The message is still unread, yet this loader returns the cell without its mark: the marks
    // above were worked out when the lists were asked for.
    EXPECT_FALSE(std::dynamic_pointer_cast<TzCollectionCellModel>(stored[0])->isShowRedImg);

    // A role set up keeps its home list: nothing is split or written again.
    Index::saveMySettingFunctionListToDisk(Index::FunctionList{cellTitled("相册")},
                                           *QuvGlobal::sharedQuvGlobal()->currentRole());
    // The more list is emptied by hand, so a second split would show up as eight entries in it.
    Index::saveMoreFunctionListToDisk(Index::FunctionList{});
    EXPECT_EQ(titlesOf(Index::firstLoginWithFunctionList()), (std::vector<std::string>{"相册"}));
    EXPECT_TRUE(Index::loadMoreFunctionListFromDisk().empty());
    // A stored empty home list splits again.
    Index::saveMySettingFunctionListToDisk(Index::FunctionList{}, *QuvGlobal::sharedQuvGlobal()->currentRole());
    // An empty home list is taken for a first use. This split also fills the more list again,
    // which the next step relies on.
    EXPECT_EQ(Index::firstLoginWithFunctionList().size(), 4u);
    // A nil list writes nothing.
    Index::saveMoreFunctionListToDisk(std::nullopt);
    // No list at all is not the same as an empty one: the eight entries of the last split are
    // still there, where an empty list would have replaced them.
    EXPECT_EQ(Index::loadMoreFunctionListFromDisk().size(), 8u);
}

TEST_F(FunctionLists, InThisEditionTheSplitStoresTwoEmptyListsAndNobodySignedInStoresNothing) {
    beRole(kTeacherId, 1);
    // This edition has no built-in functions, so there is nothing to split, but both lists are
    // written all the same. The keys end in the role's id, 5101.
    EXPECT_TRUE(Index::firstLoginWithFunctionList().empty());
    EXPECT_TRUE(isStored("kUserHomeFunctionKey5101"));
    EXPECT_TRUE(isStored("kUserSettingFunctionKey5101"));

    runAs("QuvKesmar");
    // Role and user are cleared in one change, so that no code runs between the two with a user
    // but no role.
    RoleFence::change([] {
        QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr);
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    });
    auto builtIn = Index::firstLoginWithFunctionList();
    // The list comes back whole, not cut to four, and the split is not stored under the id 0.
    EXPECT_EQ(builtIn.size(), 12u) << "the other roles' list without optional entries";
    EXPECT_FALSE(isStored("kUserHomeFunctionKey0"));
    // The lists of the current role use the id 0.
    Index::saveMoreFunctionListToDisk(Index::FunctionList{cellTitled("作业")});
    EXPECT_TRUE(isStored("kUserSettingFunctionKey0"));
    // The list under the id 0 was stored a moment ago and survives, so the removal depends on a
    // user being signed in, not on there being something to remove.
    Index::removeAllCustomFunctionData();
    EXPECT_TRUE(isStored("kUserSettingFunctionKey0")) << "nothing is removed without a user";
}

TEST_F(FunctionLists, TheLoadersFilterWhatTheRoleMayNotUse) {
    auto parentRole = std::make_shared<RoleModel>();
    parentRole->roleId = 42;
    parentRole->roleType = 2;
    // A copy with the same id and another type: both roles read the same stored list, so what
    // differs comes from the filter alone. Neither is the current role; these loaders go by the
    // role handed in.
    auto teacherRole = std::make_shared<RoleModel>(*parentRole);
    teacherRole->roleType = 1;
    const Index::FunctionList stored = {cellTitled("发短信"), cellTitled("我的班级"), cellTitled("作业")};
    Index::saveMySettingFunctionListToDisk(stored, *parentRole);
    // The filter works on loading, not on saving: the parent does not get "发短信", but the teacher's
    // reading of the same list still has it.
    EXPECT_EQ(titlesOf(Index::loadMySettingFunctionListFromDiskForRole(*parentRole)),
              (std::vector<std::string>{"我的班级", "作业"}));
    EXPECT_EQ(titlesOf(Index::loadMySettingFunctionListFromDiskForRole(*teacherRole)),
              (std::vector<std::string>{"发短信", "我的班级", "作业"}))
        << "the stored list keeps the cell";
    Index::saveWdHomeFunctionListToDisk(stored, *parentRole, Index::kTeachingToolsType);
    EXPECT_EQ(titlesOf(Index::loadWdHomeFunctionListFromDiskForRole(*parentRole, Index::kTeachingToolsType)),
              (std::vector<std::string>{"我的班级", "作业"}));
    // In this list the teacher finds "发通知" in the place of the stored "发短信"; the plain home list
    // above keeps the old title.
    EXPECT_EQ(titlesOf(Index::loadWdHomeFunctionListFromDiskForRole(*teacherRole, Index::kTeachingToolsType)),
              (std::vector<std::string>{"发通知", "我的班级", "作业"}));
    // Each type of tools is stored apart, so a save of the teaching tools leaves the third-party
    // ones empty.
    EXPECT_TRUE(Index::loadWdHomeFunctionListFromDiskForRole(*teacherRole, Index::kThirdToolsType).empty());

    // The more lists: a teacher without a class loses "我的班级" (tiles too), a parent "发短信".
    auto classTile = MainIndexModuleData::createFunctionCellModel("我的班级", "function_myclass", true);
    // The last argument is the class id, and 0 stands for a teacher without a class.
    beRole(kTeacherId, 1, std::nullopt, 0, 0);
    // A cell and a tile carry the same title here, so the filter has to look into both kinds. The
    // learning app has no part in it and stays.
    Index::saveMoreFunctionListToDisk(
        Index::FunctionList{cellTitled("发短信"), cellTitled("我的班级"), classTile, app(7, true)});
    EXPECT_EQ(titlesOf(Index::loadMoreFunctionListFromDisk()), (std::vector<std::string>{"发短信", "app 7"}));
    Index::saveWdMoreFunctionListToDisk(Index::FunctionList{cellTitled("我的班级"), cellTitled("作业")},
                                        Index::kThirdToolsType);
    EXPECT_EQ(titlesOf(Index::loadWdMoreFunctionListFromDiskWithFunctionType(Index::kThirdToolsType)),
              (std::vector<std::string>{"作业"}));
    // The parent has the default class id, so "我的班级" stays this time and "发短信" goes.
    beRole(kParentId, 2);
    Index::saveMoreFunctionListToDisk(Index::FunctionList{cellTitled("发短信"), cellTitled("我的班级")});
    EXPECT_EQ(titlesOf(Index::loadMoreFunctionListFromDisk()), (std::vector<std::string>{"我的班级"}));
    // The tools list is filtered in the same way for a parent.
    Index::saveMytoolsToDisk(Index::FunctionList{cellTitled("发短信"), cellTitled("成长空间")});
    EXPECT_EQ(titlesOf(Index::getMytoolsFromDisk()), (std::vector<std::string>{"成长空间"}));
}

TEST_F(FunctionLists, TheWendaroSplitStoresTheHomeToolsOnceAndPutsTheOutsideToolsFirst) {
    runAs("QuvWendaro");
    beRole(kParentId, 2);
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // The edition's lists hold at most four tools: all of them go home.
    auto home = Index::getFirstLoginFunctionListForWd();
    // Attendance and grades are not set for this parent, yet all four tools are there.
    EXPECT_EQ(titlesOf(home), (std::vector<std::string>{"查询成绩", "考勤查询", "班级相册", "查询课程"}));
    EXPECT_EQ(Index::loadWdHomeFunctionListFromDiskForRole(*role, Index::kTeachingToolsType).size(), 4u);
    // The keys hold both the type of tools and the role's id, 6101. The more list is stored too,
    // although all the tools went home.
    EXPECT_TRUE(isStored("kUserSettingTeachingToolsKeyteachingToolsType6101"));
    EXPECT_TRUE(isStored("kUserHomePageFunctionKeyteachingToolsType6101"));
    // Set up now: the outside providers' tools come first, nothing is split again.
    Index::saveWdHomeFunctionListToDisk(Index::FunctionList{cellTitled("外部")}, *role, Index::kThirdToolsType);
    Index::saveWdHomeFunctionListToDisk(Index::FunctionList{cellTitled("作业")}, *role, Index::kTeachingToolsType);
    // The order comes from the type of tools, not from a sort of the titles or from the ids: the
    // third-party list is read first and the teaching tools follow it.
    EXPECT_EQ(titlesOf(Index::getFirstLoginFunctionListForWd()), (std::vector<std::string>{"外部", "作业"}));
}

TEST_F(FunctionLists, TheDeskShowsTheFixedTilesThenTheChosenOnesThenMore) {
    // The teacher has six fixed tiles before "更多". The parent has one more, "成绩查询", which the
    // teacher finds in the pool instead.
    const std::vector<std::string> teacherTiles = {"作业", "通知", "课程表", "班级公告", "Scivora", "活动", "更多"};
    const std::vector<std::string> parentTiles = {"作业",     "通知",    "课程表", "成绩查询",
                                                  "班级公告", "Scivora", "活动",   "更多"};
    beRole(kTeacherId, 1);
    EXPECT_EQ(titlesOf(Index::tl_loadCurrentRoleDeskFunctionList()), teacherTiles);
    // Loading the desk falls back on the defaults without storing them.
    EXPECT_FALSE(isStored("kUserSettingFunctionKey5101")) << "the desk writes no pool";
    // The pool's defaults, none chosen: the desk is unchanged.
    EXPECT_EQ(titlesOf(Index::tl_loadMoreFunctionList()),
              (std::vector<std::string>{"教学视频", "成绩查询", "每周精选"}));
    EXPECT_EQ(titlesOf(Index::tl_loadCurrentRoleDeskFunctionList()), teacherTiles);
    // Choosing "教学视频" puts it between "活动" and "更多".
    auto pool = Index::tl_loadMoreFunctionList();
    // The change reaches only the tiles in memory; the desk reads the stored pool, so it shows
    // nothing new until the save on the next line.
    std::dynamic_pointer_cast<DCollectionModel>(pool[0])->isSelected = true;
    Index::tl_saveMoreFunctionListToDisk(pool);
    auto desk = Index::tl_loadCurrentRoleDeskFunctionList();
    EXPECT_EQ(titlesOf(desk),
              (std::vector<std::string>{"作业", "通知", "课程表", "班级公告", "Scivora", "活动", "教学视频", "更多"}));
    // "更多" is set apart by its light grey title and counts as chosen; an ordinary tile has no
    // title colour of its own.
    auto moreTile = std::dynamic_pointer_cast<DCollectionModel>(desk.back());
    EXPECT_TRUE(moreTile->isSelected);
    ASSERT_TRUE(moreTile->titleColor);
    EXPECT_TRUE(*moreTile->titleColor == platform::ui::Color::lightGray());
    EXPECT_FALSE(std::dynamic_pointer_cast<DCollectionModel>(desk[0])->titleColor);
    // The cast is used unchecked, which holds because this desk has tiles only and no learning
    // apps.
    for (const auto& tile : desk) EXPECT_NE(std::dynamic_pointer_cast<DCollectionModel>(tile)->image, nullptr);

    beRole(kParentId, 2);
    EXPECT_EQ(titlesOf(Index::tl_loadCurrentRoleDeskFunctionList()), parentTiles);
    // The defaults depend on the role type: the parent's pool has another order and "班级群" in place
    // of "成绩查询".
    EXPECT_EQ(titlesOf(Index::tl_loadMoreFunctionList()), (std::vector<std::string>{"每周精选", "教学视频", "班级群"}));
    // A pool saved empty counts as missing: the defaults come again.
    Index::tl_saveMoreFunctionListToDisk(Index::FunctionList{});
    EXPECT_EQ(Index::tl_loadMoreFunctionList().size(), 3u);

    // Nobody signed in: the other roles' tiles and the pool of id 0.
    RoleFence::change([] {
        QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr);
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    });
    EXPECT_EQ(titlesOf(Index::tl_loadCurrentRoleDeskFunctionList()), parentTiles);
    // Of the two apps only the chosen one may reach the desk. It takes the last place but one,
    // since "更多" stays at the end.
    Index::tl_saveMoreFunctionListToDisk(Index::FunctionList{app(5, true), app(6, false)});
    EXPECT_TRUE(isStored("kUserSettingFunctionKey0"));
    auto signedOut = titlesOf(Index::tl_loadCurrentRoleDeskFunctionList());
    EXPECT_EQ(signedOut[signedOut.size() - 2], "app 5");
}

TEST_F(FunctionLists, NewLearningAppsTakeOverTheChoiceOfTheSameApp) {
    beRole(kTeacherId, 1);
    // The stored pool has three default tiles, the apps 7 and 8, both chosen, and a cell of
    // another kind. The new apps are 7, not chosen, and 9, chosen.
    auto pool = Index::tl_loadMoreFunctionList();
    pool.push_back(app(7, true));
    pool.push_back(app(8, true));
    pool.push_back(cellTitled("别的种类"));
    Index::tl_saveMoreFunctionListToDisk(pool);
    Index::tl_saveCpModelArrayToMoreFunctionDisk(std::vector<std::shared_ptr<CPModel>>{app(7, false), app(9, true)});
    auto stored = Index::tl_loadMoreFunctionListFromDisk();
    // The tiles stay, app 8 goes because the new list does not have it, and the cell of the other
    // kind goes as well. The new apps follow the tiles in their own order.
    EXPECT_EQ(titlesOf(stored), (std::vector<std::string>{"教学视频", "成绩查询", "每周精选", "app 7", "app 9"}));
    EXPECT_TRUE(std::dynamic_pointer_cast<CPModel>(stored[3])->isSelected) << "takes over the stored app's choice";
    EXPECT_TRUE(std::dynamic_pointer_cast<CPModel>(stored[4])->isSelected) << "keeps its own";
    // The teacher's six fixed tiles take the positions 0 to 5 and none of the pool's tiles is
    // chosen, so the first chosen app stands at 6.
    EXPECT_EQ(titlesOf(Index::tl_loadCurrentRoleDeskFunctionList()).at(6), "app 7");
    // No list at all takes every app out of the pool and keeps the tiles, unlike the more list's
    // own save, which leaves the stored list as it is.
    Index::tl_saveCpModelArrayToMoreFunctionDisk(std::nullopt);
    EXPECT_EQ(titlesOf(Index::tl_loadMoreFunctionListFromDisk()),
              (std::vector<std::string>{"教学视频", "成绩查询", "每周精选"}));
}

TEST_F(FunctionLists, ATileArchivesExactlyItsFourKeys) {
    auto tile = Index::createFunctionCellModel("班级群", "function_classGroup", true);
    // Both values are set away from their defaults, so that the one that is archived and the one
    // that is not can be told apart after the round trip.
    tile->modleId = "x-1";
    tile->canSelected = true;
    platform::Encoder coder;
    tile->encodeWithCoder(coder);
    std::vector<std::string> keys;
    for (const auto& [key, value] : coder.fields().items()) keys.push_back(key);
    // The fields come in alphabetical order, so the expected keys are written that way too.
    EXPECT_EQ(keys, (std::vector<std::string>{"canSelected", "image", "isSelected", "titleName"}));

    // The tile goes through the desk's own stored list and back, which tests the decoding as well
    // as the encoding above.
    Index::tl_saveCurrentRoleDeskFunctionListToDisk(Index::FunctionList{tile});
    auto back = std::dynamic_pointer_cast<DCollectionModel>(Index::tl_loadCurrentRoleDeskFunctionListFromDisk().at(0));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->titleName, "班级群");
    EXPECT_TRUE(back->isSelected);
    EXPECT_TRUE(back->canSelected);
    // The id was set before the save and is gone now, since it is not among the four keys.
    EXPECT_FALSE(back->modleId);
    EXPECT_FALSE(back->titleColor);
    ASSERT_NE(back->image, nullptr);
    // Decoding makes a new picture object, so the bytes are compared and not the pointers.
    EXPECT_EQ(back->image->pngData(), tile->image->pngData());
}
