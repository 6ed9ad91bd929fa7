// The circle tables in a real SQLCipher role database: the version rule of
// each, the circle table's added columns, the post table's page query and
// updates (ids that try to change the statement stay values), the follow
// flag, and covers with and without members.
#include "tests/circles/CirclesFixture.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

std::vector<std::string> jxqIdsOf(const std::vector<std::shared_ptr<JXQItemRow>>& rows) {
    std::vector<std::string> ids;
    for (const auto& row : rows) ids.push_back(row->jxqId);
    return ids;
}

// Column names of a table in declared order, as SQLite's table_info reports them. A table that
// does not exist gives no rows, so an empty result also serves as the test for a missing table.
std::vector<std::string> columnsOf(const std::string& table) {
    return DBHelper::sharedDBHelper()->imp()->fetchDataWithSql(
        SqlStatement("PRAGMA table_info(" + quoteIdentifier(table) + ")"), [](sql::ResultSet* rs) {
            std::vector<std::string> names;
            while (rs && rs->next()) names.push_back(rs->stringForColumn("name").value_or(""));
            return names;
        });
}

// Builds a cover dated relative to the fixture's fixed clock. userCount stays 2 whatever `users`
// holds, so a cover with an empty member list still claims two members.
std::shared_ptr<CircleCoverModel> cover(int64_t id, uint64_t type, int64_t minutesAgo,
                                        std::vector<std::string> users = {}) {
    auto model = std::make_shared<CircleCoverModel>();
    model->circleId = id;
    model->title = "圈" + std::to_string(id);
    model->content = "内容";
    model->userCount = 2;
    model->commentCount = 1;
    model->circleType = type;
    model->dt = platform::Date::fromMillis(circleMinutesAgo(minutesAgo));
    model->users = std::move(users);
    return model;
}

}  // namespace

class CircleTables : public CircleDataTest {};

TEST_F(CircleTables, EachTableMovesToVersion25FromBelowItOrFrom1000AndKeepsTheRest) {
    struct Case {
        int64_t stored;
        int64_t after;
    };
    // 24 and 1000 sit just outside the range that is left alone, 25 and 999 are its two ends. A
    // stored 999 therefore stays 999 while 1000 drops to 25.
    const std::vector<Case> cases = {{.stored = 0, .after = 25},
                                     {.stored = 24, .after = 25},
                                     {.stored = 1000, .after = 25},
                                     {.stored = 25, .after = 25},
                                     {.stored = 999, .after = 999}};
    const std::vector<std::shared_ptr<BaseTable>> tables = {
        JXQTable::sharedJXQTable(), CircleTable::sharedCircleTable(), CircleCoverTable::sharedCircleCoverTable()};
    for (const auto& table : tables) {
        for (const auto& c : cases) {
            SCOPED_TRACE(table->tableName() + " from " + std::to_string(c.stored));
            // Every case writes its own starting version, because the case before it left 25 or
            // 999 behind in the same table.
            table->setCurrentTableVersion(c.stored);
            table->updateTableAccordingToDbVersion();
            EXPECT_EQ(table->currentTableVersion(), c.after);
        }
    }
}

TEST_F(CircleTables, AnOlderCircleTableGainsItsColumnsAndEveryRoleHasItsOwnTables) {
    auto imp = DBHelper::sharedDBHelper()->imp();
    // Puts a narrower table in place of the one the fixture made: contents, dest, users, type and
    // dt are absent, and the version 12 set below is under 25, so the upgrade has to add them.
    ASSERT_TRUE(imp->excuteSql("DROP TABLE \"circle\""));
    ASSERT_TRUE(
        imp->excuteSql("CREATE TABLE \"circle\" (\"id\" INTEGER, \"name\" TEXT, \"thumb\" TEXT, "
                       "\"following\" INTEGER, \"isDeleted\" INTEGER DEFAULT(0))"));
    auto table = CircleTable::sharedCircleTable();
    table->setCurrentTableVersion(12);
    table->createAndUpgradeTable();
    // The comparison covers order as well as names: SQLite appends an added column at the end, so
    // the five old columns come first and the new ones follow in the order they were added.
    EXPECT_EQ(columnsOf("circle"), (std::vector<std::string>{"id", "name", "thumb", "following", "isDeleted",
                                                             "contents", "dest", "users", "type", "dt"}));
    EXPECT_EQ(table->currentTableVersion(), 25);

    // This circle must be stored before the role changes. Without it, the empty list at the end
    // would prove nothing about separate databases.
    auto row = std::make_shared<CircleRow>();
    row->circleId = 3;
    row->type = 1;
    ASSERT_TRUE(table->insertRows({row}));
    switchToRoleWithDatabase(6001, 2);
    for (const char* name : {"jxq", "circle", "circleCover"}) EXPECT_FALSE(columnsOf(name).empty()) << name;
    EXPECT_TRUE(table->listByType(1).empty()) << "another role's database holds no circle of the first";
}

TEST_F(CircleTables, ThePostPageQueryGivesUndeletedRowsOfTheCircleNewestFirst) {
    // The posts go in out of time order (30, 5, 15 minutes ago), so plain insertion order cannot
    // pass for newest first. "other" and "gone" are newer than the rest and would head the list if
    // the circle or the deletion filter failed.
    storePost("old", 0, false, 1, 30);
    storePost("new", 0, false, 1, 5);
    storePost("mid", 0, false, 1, 15);
    storePost("other", 0, false, 2, 1);
    storePost("gone", 0, false, 1, 2);
    auto table = JXQTable::sharedJXQTable();
    ASSERT_TRUE(table->deleteJXQItem("gone"));
    // The anchor is exactly the time of "mid". Neither direction returns that post, which pins
    // both bounds as strict: later gives only "new" (5 minutes ago), earlier only "old" (30
    // minutes ago).
    const auto anchor = platform::Date::fromMillis(circleMinutesAgo(15));
    struct Case {
        const char* name;
        std::optional<platform::Date> date;
        bool isUp;
        int64_t limit;
        std::vector<std::string> ids;
    };
    // A limit of 0 or -1 puts no cap on the page, while 2 cuts three matches down to "new" and
    // "mid". With no date, the newest posts come first under either value of isUp used here.
    for (const auto& c : std::vector<Case>{
             {.name = "no date", .date = std::nullopt, .isUp = false, .limit = 0, .ids = {"new", "mid", "old"}},
             {.name = "limit", .date = std::nullopt, .isUp = true, .limit = 2, .ids = {"new", "mid"}},
             {.name = "later", .date = anchor, .isUp = true, .limit = 0, .ids = {"new"}},
             {.name = "earlier", .date = anchor, .isUp = false, .limit = -1, .ids = {"old"}},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(jxqIdsOf(table->getJXQItemFromDate(c.date, c.isUp, c.limit, 1)), c.ids);
    }
}

TEST_F(CircleTables, PostUpdatesAddressOneRowByItsIdAsAValue) {
    storePost("p1", 0, false);
    storePost("p2", 5, true);
    auto table = JXQTable::sharedJXQTable();
    // Spliced into the SQL text, the first id would match every row and the second could end the
    // statement and drop the table. "%" would match everything under LIKE, and the empty id
    // belongs to no stored post.
    const std::vector<std::string> hostile = {"p1' OR '1'='1", "p1\"; DROP TABLE jxq; --", "%", ""};
    for (const auto& id : hostile) {
        SCOPED_TRACE(id);
        // The updates report true although no row has such an id: the result says that the
        // statement ran, not that a row changed. The rows themselves are checked after the loop.
        EXPECT_TRUE(table->setLike(id));
        EXPECT_TRUE(table->cancelLike(id));
        EXPECT_TRUE(table->setFavorite(true, id));
        EXPECT_TRUE(table->deleteJXQItem(id));
        EXPECT_TRUE(table->setCommentCount(id, 99));
    }
    // Still finding two rows shows that the table was not dropped. The loop then looks for traces
    // of the favorite, delete and comment updates, with 99 as a count no stored post has.
    ASSERT_EQ(rowsOf("jxq").size(), 2u);
    for (const auto& row : rowsOf("jxq")) {
        EXPECT_EQ(row["isFavorite"], 0);
        EXPECT_EQ(row["isDelete"], 0);
        EXPECT_NE(row["commentCount"], 99);
    }

    // "p1" was stored with 0 likes, so this cancel would give -1 without a floor. addComment
    // raises a count by one, while setCommentCount overwrites it.
    ASSERT_TRUE(table->cancelLike("p1"));
    ASSERT_TRUE(table->addComment("p2"));
    ASSERT_TRUE(table->setCommentCount("p1", 7));
    // rowsOf orders by rowid, so index 0 is "p1" and index 1 is "p2", as they were inserted.
    auto rows = rowsOf("jxq");
    EXPECT_EQ(rows[0]["likeCount"], 0) << "a count stays at 0";
    EXPECT_EQ(rows[0]["isLike"], 0);
    EXPECT_EQ(rows[0]["commentCount"], 7);
    EXPECT_EQ(rows[1]["likeCount"], 5);
    EXPECT_EQ(rows[1]["commentCount"], 1);

    // Inserting a known id changes the stored row. Finding the new name at index 0 also shows that
    // the row kept its place ahead of "p2".
    JXQItemRow again;
    again.jxqId = "p1";
    again.userName = "改";
    again.likeCount = 3;
    ASSERT_TRUE(table->insertJXQItem(again));
    EXPECT_EQ(rowsOf("jxq").size(), 2u) << "the row of the same id is updated";
    EXPECT_EQ(rowsOf("jxq")[0]["userName"].get<std::string>(), "改");
}

TEST_F(CircleTables, CirclesAreKeptPerKindAndFollowWritesTheFlagGiven) {
    auto table = CircleTable::sharedCircleTable();
    auto row = [](int64_t id, uint64_t type, const std::string& name) {
        auto r = std::make_shared<CircleRow>();
        r->circleId = id;
        r->type = type;
        r->name = name;
        r->status = 3;
        r->topicId = 4;
        return r;
    };
    // Id 1 appears under both kinds and both rows must survive, so a circle is identified by id
    // and type together. The quoted name has to come back unchanged as text.
    ASSERT_TRUE(table->insertRows({row(1, 1, "甲"), row(1, 2, "甲'); DROP TABLE circle; --"), row(2, 1, "乙")}));
    EXPECT_EQ(table->listByType(1).size(), 2u);
    ASSERT_EQ(table->listByType(2).size(), 1u);
    EXPECT_EQ(table->listByType(2)[0]->name, "甲'); DROP TABLE circle; --");
    EXPECT_EQ(table->listByType(2)[0]->desc, "") << "a circle without description reads as empty text";

    ASSERT_TRUE(table->setFollow(true, 1));
    EXPECT_EQ(table->listByType(1)[0]->following, 1);
    ASSERT_TRUE(table->setFollow(false, 1));
    // setFollow takes only an id, and id 1 exists in two kinds. Checking the whole list makes sure
    // no row of either kind keeps the flag after unfollowing.
    for (const auto& stored : table->list()) EXPECT_EQ(stored->following, 0) << stored->circleId;

    // Deleting id 2 leaves the two rows of id 1. Deleting type 1 then removes just one of them,
    // because the type 2 row shares the id but not the kind.
    ASSERT_TRUE(table->deleteRowWithId(2));
    EXPECT_EQ(table->list().size(), 2u);
    ASSERT_TRUE(table->deleteRowsWithType(1));
    EXPECT_TRUE(table->listByType(1).empty());
    EXPECT_EQ(table->listByType(2).size(), 1u);
}

TEST_F(CircleTables, CoversKeepOneRowPerCircleAndTheirMembersPictures) {
    auto table = CircleCoverTable::sharedCircleCoverTable();
    // Covers are keyed by circle id alone, unlike the rows of the circle table: the third insert
    // has another type and time but overwrites the first.
    ASSERT_TRUE(table->insert(*cover(1, 1, 10)));
    ASSERT_TRUE(table->insert(*cover(2, 4, 20, {"http://127.0.0.1:1/a", "http://127.0.0.1:1/b"})));
    ASSERT_TRUE(table->insert(*cover(1, 4, 5)));
    EXPECT_EQ(rowsOf("circleCover")[0]["users"].get<std::string>(), "") << "no members are stored as empty text";

    EXPECT_TRUE(table->getListFromDate(std::nullopt, 1, 0).empty()) << "the later cover of id 1 replaced type 1";
    auto outside = table->getListFromDate(std::nullopt, 4, 0);
    ASSERT_EQ(outside.size(), 2u);
    EXPECT_EQ(outside[0]->circleId, 1) << "newest first";
    EXPECT_TRUE(outside[0]->users.empty());
    EXPECT_EQ(outside[1]->users, (std::vector<std::string>{"http://127.0.0.1:1/a", "http://127.0.0.1:1/b"}));
    // The date falls between the two covers, at 5 and 20 minutes ago, so exactly one qualifies.
    // The next call gets one row through its limit instead.
    EXPECT_EQ(table->getListFromDate(platform::Date::fromMillis(circleMinutesAgo(10)), 4, 0).size(), 1u);
    EXPECT_EQ(table->getListFromDate(std::nullopt, 4, 1).size(), 1u);

    // The mapping keeps the order of the covers: index 0 is circle 1 without members, index 1 is
    // circle 2. Ids become text, content becomes replyTitle, and each member address becomes a
    // user's picture name.
    auto circles = JXQModuleData::mappingToQojCircleList(outside);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_TRUE(circles[0]->users.empty()) << "a cover without members makes a circle without members";
    EXPECT_FALSE(circles[0]->circleImage) << "only own circles get the bundle picture";
    ASSERT_EQ(circles[1]->users.size(), 2u);
    EXPECT_EQ(circles[1]->users[1]->userImageName, "http://127.0.0.1:1/b");
    EXPECT_EQ(circles[1]->circleId, "2");
    EXPECT_EQ(circles[1]->circleName, "圈2");
    EXPECT_EQ(circles[1]->replyTitle, "内容");

    // One call empties the table because circle 1 moved to type 4 when its cover was replaced. A
    // leftover type 1 row would show up here.
    ASSERT_TRUE(table->deleteModelWithCircleType(4));
    EXPECT_TRUE(rowsOf("circleCover").empty());
}
