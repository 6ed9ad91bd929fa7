// The table "CP" in a real role database: its version rule, replacing a row
// by id, the visible apps in text order, and the status change.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/DBHelper.h"
#include "study/CPModuleData.h"
#include "study/QuvCPTable.h"
#include "tests/support/LearningAppItems.h"
#include "tests/support/TestSession.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// With no name passed, the row gets "应用", so the expected texts below end in that unless a test
// sets its own name.
std::shared_ptr<CPModel> app(int64_t id, uint64_t status, const std::string& orderNum, const std::string& name = "") {
    auto model = modelFromDictionary<CPModel>(
        appItem(id, {{"status", status}, {"orderNum", orderNum}, {"name", name.empty() ? "应用" : name}}));
    return model;
}

// Each row becomes "id:orderNum:name" in the order list() gives it, so one comparison covers the
// filter, the order and the contents.
std::vector<std::string> listed() {
    std::vector<std::string> out;
    for (const auto& model : QuvCPTable::sharedQuvCPTable()->list())
        out.push_back(std::to_string(model->cpId) + ":" + model->orderNum + ":" + model->name);
    return out;
}

}  // namespace

TEST(CPTable, TheVersionIs25UnlessAStoredOneLiesFrom25To999) {
    struct Case {
        int64_t stored;
        int64_t after;
    };
    // 25 and 999 are the two ends of the range that is kept; 1000 falls just past it and goes back
    // to 25.
    const Case cases[] = {{.stored = 0, .after = 25},  {.stored = 3, .after = 25},    {.stored = 25, .after = 25},
                          {.stored = 30, .after = 30}, {.stored = 999, .after = 999}, {.stored = 1000, .after = 25}};
    int64_t roleId = 7101;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // A new role id for each case, 7101 to 7106, keeps a version stored by one case out of the
        // next.
        switchToRoleWithDatabase(roleId, 2);
        auto table = QuvCPTable::sharedQuvCPTable();
        EXPECT_EQ(table->tableName(), "CP");
        // A 0 means that nothing is stored beforehand. Otherwise the version has to be set before
        // createAndUpgradeTable(), which decides whether to keep it.
        if (c.stored != 0) table->setCurrentTableVersion(c.stored);
        table->createAndUpgradeTable();
        EXPECT_EQ(table->currentTableVersion(), c.after);
        ++roleId;
    }
}

TEST(CPTable, RowsByIdListedByTheirSortTextWithoutTheHiddenOnes) {
    switchToRoleWithDatabase(7201, 2);
    auto table = QuvCPTable::sharedQuvCPTable();
    for (const auto& model : {app(1, 0, "10"), app(2, 1, "11"), app(3, 2, "9"), app(4, 3, "12"), app(5, 4, "100")})
        ASSERT_TRUE(table->insertCP(*model));
    // The same id again replaces the row.
    ASSERT_TRUE(table->insertCP(*app(1, 0, "10", "第二次")));
    // orderNum is compared as text, so "10" < "100" < "9"; as numbers, app 3 would come first.
    // Apps 2 and 4, with status 1 and 3, are left out.
    EXPECT_EQ(listed(), (std::vector<std::string>{"1:10:第二次", "5:100:应用", "3:9:应用"}));

    // A row written without a status has 0 and is listed.
    ASSERT_TRUE(DBHelper::sharedDBHelper()->imp()->insertDataToTable(
        "CP", ColumnValues::fromJson(json{{"id", 6}, {"orderNum", "0"}, {"name", "六"}}), {"id"}, true));
    EXPECT_EQ(listed().front(), "6:0:六");

    // The status comes first and the id second: app 5 gets status 3 and leaves the list, while app
    // 3 stays.
    ASSERT_TRUE(table->updateStatus(3, 5));
    ASSERT_TRUE(table->updateStatus(1, 42)) << "an id without a row changes nothing";
    EXPECT_EQ(listed(), (std::vector<std::string>{"6:0:六", "1:10:第二次", "3:9:应用"}));
    // The keys without a column read as unset.
    auto first = table->list().front();
    EXPECT_EQ(first->pageViewsCount, 0);
    EXPECT_TRUE(first->screenshots.empty());
}
