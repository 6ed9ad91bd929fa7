// What the home data keeps, read back by a new process with the same home:
// each role's desk pool and term record (global keys with the role id),
// the closed-banner marks and stored news of each role's database, before
// and after a change of role; and the version rule of the home tables.
#include <gtest/gtest.h>

#include <cstdlib>

#include "data/DataDefault.h"
#include "desk/DCollectionView.h"
#include "desk/DeskItemModels.h"
#include "desk/HomeModels.h"
#include "desk/HomeTables.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/UserDefaults.h"
#include "study/CPModuleData.h"
#include "tests/desk/HomeFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/QueryPlans.h"
#include "views/rows/TzNameValue.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

using M = MainIndexModuleData;

// The storing test writes under these role ids and its child process reads under the same ones.
constexpr int64_t kStoredTeacher = 5201;
constexpr int64_t kStoredParent = 6201;

// The desk list mixes two kinds of element, told apart by a cast. A tile without a title shows as
// "?", so it still takes its place in the comparison; an element of neither kind is left out.
std::vector<std::string> deskTitles() {
    std::vector<std::string> titles;
    for (const auto& element : M::tl_loadCurrentRoleDeskFunctionList()) {
        if (auto tile = std::dynamic_pointer_cast<DCollectionModel>(element)) {
            titles.push_back(tile->titleName.value_or("?"));
        } else if (auto app = std::dynamic_pointer_cast<CPModel>(element)) {
            titles.push_back(app->name);
        }
    }
    return titles;
}

// Gives each row as name=value, for example "开学日期=2015-09-01". No stored record gives an empty
// list.
std::vector<std::string> termDates() {
    std::vector<std::string> dates;
    auto record = CPModuleData::getSchoolSettingModelListFromDisk();
    if (!record) return dates;
    for (const auto& row : *record) dates.push_back(row->name.value_or("") + "=" + row->val.value_or(""));
    return dates;
}

// Writes to the record of the current role, so the switch to the wanted role has to come first.
void storeTerm(const std::string& start, const std::string& end) {
    CPModuleData::saveSchoolSettingToDisk(
        {TzNameValueModel::createModelWithModelId("1", std::string("开学日期"), start),
         TzNameValueModel::createModelWithModelId("2", std::string("期末日期"), end)});
}

// Keeps the order in which the stored news are read, since the checks compare order as well as
// ids.
std::vector<int64_t> storedNews() {
    std::vector<int64_t> ids;
    for (const auto& news : M::localCampusNews()) ids.push_back(news->newsId);
    return ids;
}

// 口算 is the app that the storing test adds. It was put last in the pool, yet on the desk it stands
// before the closing 更多.
const std::vector<std::string> kTeacherDesk = {"作业", "通知",     "课程表", "班级公告", "Scivora",
                                               "活动", "每周精选", "口算",   "更多"};
// There is no 口算 here: what the teacher selected must not reach the parent's desk.
const std::vector<std::string> kParentDesk = {"作业",     "通知",    "课程表", "成绩查询",
                                              "班级公告", "Scivora", "活动",   "更多"};

// What both processes check of the two roles, switching between them.
void expectBothRoles() {
    // The storing process and its child both run these checks. The teacher comes first and again
    // last, so that a switch away and back is shown to lose nothing.
    switchToRoleWithDatabase(kStoredTeacher, 1);
    EXPECT_EQ(deskTitles(), kTeacherDesk);
    EXPECT_EQ(termDates(), (std::vector<std::string>{"开学日期=2015-09-01", "期末日期=2016-01-20"}));
    EXPECT_TRUE(M::getPromptWithKey(77));
    // 78 was not closed, so the answer for 77 comes from its own mark and not from one shared by
    // all keys.
    EXPECT_FALSE(M::getPromptWithKey(78));
    // The items were stored as 1, then 2. They come back by date, and the item with the smaller
    // homeDateText argument, id 2, stands first.
    EXPECT_EQ(storedNews(), (std::vector<int64_t>{2, 1}));

    switchToRoleWithDatabase(kStoredParent, 2);
    EXPECT_EQ(deskTitles(), kParentDesk);
    // The storing test loads the parent's pool without saving it, so these three entries show that
    // loading alone puts the first pool on disk.
    EXPECT_EQ(M::tl_loadMoreFunctionListFromDisk().size(), 3u);
    EXPECT_EQ(termDates(), (std::vector<std::string>{"开学日期=2016-02-20", "期末日期=2016-07-01"}));
    EXPECT_FALSE(M::getPromptWithKey(77)) << "the marks belong to the role's database";
    EXPECT_TRUE(storedNews().empty());

    switchToRoleWithDatabase(kStoredTeacher, 1);
    EXPECT_EQ(deskTitles(), kTeacherDesk);
    EXPECT_TRUE(M::getPromptWithKey(77));
}

}  // namespace

class HomeStorage : public HomeTest {};

// A plain TEST, so no HomeTest set-up runs before the home of the storing process is put in place.
// In an ordinary run there is no such home, and the test skips itself.
TEST(HomeStorageChild, ReadsWhatTheParentStored) {
    if (!isChildProcess()) GTEST_SKIP() << "runs as a child of HomeStorage.SurvivesANewProcessPerRole";
    const char* parentHome = std::getenv("QUV_PARENT_HOME");
    ASSERT_NE(parentHome, nullptr);
    // The root is set before the shared instances are dropped, so that those made afterwards open
    // their files under the given home.
    platform::sandbox::setRoot(parentHome);
    platform::SharedInstances::resetAll();
    expectBothRoles();
}

TEST_F(HomeStorage, SurvivesANewProcessPerRole) {
    switchToRoleWithDatabase(kStoredTeacher, 1);
    auto pool = M::tl_loadMoreFunctionList();
    // The third pool entry has to be a DCollectionModel, as the cast would otherwise give null.
    // Selecting it is what the later save has to preserve.
    std::dynamic_pointer_cast<DCollectionModel>(pool[2])->isSelected = true;
    auto app = std::make_shared<CPModel>();
    app->cpId = 7;
    app->name = "口算";
    app->thumb = "http://127.0.0.1:1/app7.png";
    app->isSelected = true;
    pool.push_back(app);
    // Until this call the selection and the added app exist only in the local list.
    M::tl_saveMoreFunctionListToDisk(pool);
    storeTerm("2015-09-01", "2016-01-20");
    M::closeAdvWithKey(77);
    // Given in the order 1, 2 with the later item second, so that reading back 2, 1 proves sorting
    // by date.
    CampusNewsTable::sharedCampusNewsTable()->replaceAll(
        {modelFromDictionary<CampusNewsModel>({{"id", 1}, {"dt", homeDateText(10)}}),
         modelFromDictionary<CampusNewsModel>({{"id", 2}, {"dt", homeDateText(5)}})});

    switchToRoleWithDatabase(kStoredParent, 2);
    // Called for what it leaves on disk; the returned pool is not used.
    M::tl_loadMoreFunctionList();
    storeTerm("2016-02-20", "2016-07-01");

    // Checked here before the child starts, so a failure in the child alone points to reading the
    // data back in a new process.
    expectBothRoles();
    // The name must match the suite and test above exactly. The child finds the home through the
    // environment variable and reports success as exit code 0.
    EXPECT_EQ(runTestInChildProcess("HomeStorageChild.ReadsWhatTheParentStored",
                                    {{"QUV_PARENT_HOME", platform::sandbox::root().string()}}),
              0);
}

TEST_F(HomeStorage, TheTermRecordIsNotStoredEmptyAndUnreadableBytesReadAsNone) {
    EXPECT_FALSE(CPModuleData::getSchoolSettingModelListFromDisk());
    // Saving an empty list leaves no record, so the reader still answers "none" and not an empty
    // list.
    CPModuleData::saveSchoolSettingToDisk({});
    EXPECT_FALSE(CPModuleData::getSchoolSettingModelListFromDisk());
    // The key ends in a role id, so the bytes reach the reader only while role 5101 is current.
    platform::UserDefaults::standard()->setData("not an archive", "KSchoolSettingKey5101");
    EXPECT_FALSE(CPModuleData::getSchoolSettingModelListFromDisk());
    // The lists read unreadable bytes as empty.
    platform::UserDefaults::standard()->setData("not an archive", "kUserSettingFunctionKey5101");
    EXPECT_TRUE(M::tl_loadMoreFunctionListFromDisk().empty());
}

TEST_F(HomeStorage, TheHomeTablesFollowTheVersionRule) {
    // Stored versions below 25 rise to 25, and 25 itself stays. 500 and 999 are kept although they
    // are higher, while 1000 goes back to 25.
    struct Case {
        int64_t stored;
        int64_t after;
    } cases[] = {{.stored = 0, .after = 25},    {.stored = 24, .after = 25},   {.stored = 25, .after = 25},
                 {.stored = 500, .after = 500}, {.stored = 999, .after = 999}, {.stored = 1000, .after = 25}};
    // Held through the base type so that one loop can take five tables through six cases each.
    std::vector<std::shared_ptr<BaseTable>> tables = {
        ADTable::sharedADTable(), ActivityBannerTable::sharedActivityBannerTable(),
        ActivitiyTable::sharedActivitiyTable(), CampusNewsTable::sharedCampusNewsTable(),
        CampusNewsCmtTable::sharedCampusNewsCmtTable()};
    for (const auto& table : tables) {
        for (const auto& c : cases) {
            SCOPED_TRACE(table->tableName() + " stored at " + std::to_string(c.stored));
            // Each case writes its own starting version, so none depends on the one before. The
            // last case ends at 25, which leaves the tables upgraded for the column checks below.
            table->setCurrentTableVersion(c.stored);
            table->createAndUpgradeTable();
            EXPECT_EQ(table->currentTableVersion(), c.after);
        }
    }
    // Their columns, as other versions of the client stored them.
    auto columns = [](const std::string& table) {
        std::vector<std::string> names;
        DBHelper::sharedDBHelper()->imp()->fetchDataWithSql(
            SqlStatement("PRAGMA table_info(" + quoteIdentifier(table) + ")"), [&](sql::ResultSet* rs) {
                // A null result set counts as no rows, and the empty list then fails the
                // comparison.
                while (rs && rs->next())
                    names.push_back(rs->stringForColumn("name").value_or("") + " " +
                                    rs->stringForColumn("type").value_or(""));
            });
        return names;
    };
    EXPECT_EQ(columns("ad"), (std::vector<std::string>{"id INTEGER", "adUrl TEXT", "adImage TEXT", "title TEXT"}));
    EXPECT_EQ(columns("activityBanner"),
              (std::vector<std::string>{"id INTEGER", "title TEXT", "type INTEGER", "autoHide INTEGER", "image TEXT",
                                        "url TEXT", "start TEXT", "end TEXT", "needLogin INTEGER"}));
    EXPECT_EQ(columns("campusNewsComment"),
              (std::vector<std::string>{"id INTEGER", "newsId INTEGER", "userId INTEGER", "userType INTEGER", "dt TEXT",
                                        "userName TEXT", "userThumb TEXT", "comment TEXT"}));
    // The course table is not among those upgraded in the loop, so it has to exist already; a
    // missing table would give no columns.
    EXPECT_EQ(columns("course"), (std::vector<std::string>{"id TEXT", "name TEXT", "color TEXT", "firstName TEXT"}));
}

TEST_F(HomeStorage, NewsAreStoredOnceByIdWithoutAPassOverTheTablePerItem) {
    auto table = CampusNewsTable::sharedCampusNewsTable();
    const auto news = [](std::vector<json> items) {
        std::vector<std::shared_ptr<CampusNewsModel>> list;
        for (auto& item : items) list.push_back(modelFromDictionary<CampusNewsModel>(item));
        return list;
    };
    // Each row becomes "id title date comments", with "-" for a missing date. An item sent without
    // comments is expected to read 0.
    const auto stored = [] {
        std::vector<std::string> rows;
        for (const auto& item : M::localCampusNews()) {
            rows.push_back(std::to_string(item->newsId) + " " + item->title + " " +
                           (item->dt ? ModelDates::textFromDate(*item->dt) : "-") + " " +
                           std::to_string(item->comments));
        }
        return rows;
    };
    // A case that leaves out the later page has an empty list there, and the insert is skipped.
    struct Case {
        const char* name;
        std::vector<json> fresh;  // a fresh first page
        std::vector<json> later;  // then a later page
        std::vector<std::string> rows;
    } cases[] = {
        {.name = "a page replaces what was stored",
         .fresh = {{{"id", 1}, {"title", "一"}, {"dt", homeDateText(1)}},
                   {{"id", 2}, {"title", "二"}, {"dt", homeDateText(2)}}},
         .rows = {"1 一 " + homeDateText(1) + " 0", "2 二 " + homeDateText(2) + " 0"}},
        {.name = "a repeated id keeps one row with the later values",
         .fresh = {{{"id", 1}, {"title", "旧"}, {"dt", homeDateText(3)}, {"comments", 4}},
                   {{"id", 2}, {"title", "二"}, {"dt", homeDateText(2)}},
                   {{"id", 1}, {"title", "新"}, {"dt", homeDateText(4)}, {"comments", 5}}},
         .rows = {"2 二 " + homeDateText(2) + " 0", "1 新 " + homeDateText(4) + " 5"}},
        {.name = "a later page updates the ids it repeats and adds the others",
         .fresh = {{{"id", 1}, {"title", "一"}, {"dt", homeDateText(1)}}},
         .later = {{{"id", 1}, {"title", "改"}, {"dt", homeDateText(1)}, {"comments", 7}},
                   {{"id", 9}, {"title", "九"}, {"dt", homeDateText(9)}}},
         .rows = {"1 改 " + homeDateText(1) + " 7", "9 九 " + homeDateText(9) + " 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Row 77 gives replaceAll something to remove and clears away the rows of the case before.
        // No expected list contains it.
        table->replaceAll(news({{{"id", 77}, {"title", "先前"}, {"dt", homeDateText(0)}}}));
        // Only the two writes are recorded. The read for the comparison comes afterwards, because
        // reading the whole list may rightly pass over the table.
        const auto statements = statementsRunBy([&] {
            table->replaceAll(news(c.fresh));
            if (!c.later.empty()) table->insert(news(c.later));
        });
        // In the case of the repeated id the page holds 1, 2, 1. The last item wins, so row 1
        // carries 新, 5 comments and the date of argument 4, which places it after row 2.
        EXPECT_EQ(stored(), c.rows);
        for (const auto& sql : statements) {
            // A lookup by id that had no index to use would appear in the plan as a scan of
            // campusNews.
            for (const auto& step : planOf(sql))
                EXPECT_FALSE(planScansTable(step, "campusNews")) << step << " in " << sql;
        }
    }
}

TEST_F(HomeStorage, TheAdvertisementTableKeepsRowsByTheirId) {
    auto table = ADTable::sharedADTable();
    auto ad = modelFromDictionary<ADModel>({{"id", 3}, {"title", "第一"}});
    EXPECT_TRUE(table->insertAd(*ad));
    ad->title = "改了";
    // The same id again changes the row and adds none: with 4 and 5 from the batch the table holds
    // three rows, not four.
    EXPECT_TRUE(table->insertAd(*ad));
    // The second item has an id and nothing else; missing fields do not stop it from being stored.
    EXPECT_TRUE(table->batchInserAdList({{{"id", 4}, {"adUrl", "u"}}, {{"id", 5}}}));
    ASSERT_EQ(table->list().size(), 3u);
    EXPECT_EQ(table->list()[0]->title, "改了");
    EXPECT_TRUE(table->removeAdWithId(4));
    EXPECT_EQ(idsIn("ad"), (std::vector<int64_t>{3, 5}));
    // A hostile text reaches SQL bound, as a value.
    auto hostile = modelFromDictionary<ADModel>({{"id", 6}, {"title", "x'); DROP TABLE ad; --"}});
    // Joined into the statement, the quote would end the text and the rest would run as SQL. That
    // the table can still be listed, with 6 in it, shows that it did not.
    EXPECT_TRUE(table->insertAd(*hostile));
    EXPECT_EQ(idsIn("ad"), (std::vector<int64_t>{3, 5, 6}));
}
