// The SQL operations of the open database, on a real SQLite file (the plain
// public database; the encrypted role files have their own tests).
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/AttachmentModels.h"
#include "data/DBHelper.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Sandbox.h"

namespace quv {
namespace {

struct Row {
    int64_t id = 0;
    std::optional<std::string> name;
    double score = 0;
    int64_t unread = 0;
    friend bool operator==(const Row&, const Row&) = default;
};

std::vector<Row> readRows(sql::ResultSet* rs) {
    std::vector<Row> rows;
    while (rs && rs->next()) {
        rows.push_back({rs->longLongIntForColumn("id"), rs->stringForColumn("name"), rs->doubleForColumn("score"),
                        rs->longLongIntForColumn("unread")});
    }
    return rows;
}

class DatabaseOperations : public ::testing::Test {
protected:
    void SetUp() override {
        DBHelper::sharedDBHelper()->initWithoutRole();
        imp = DBHelper::sharedDBHelper()->imp();
        ASSERT_TRUE(imp->createTable(
            "t", {{"id", "INTEGER"}, {"name", "TEXT"}, {"dt", "TEXT"}, {"score", "REAL"}, {"unread", "INTEGER"}}));
    }

    std::vector<Row> all(const ColumnValues& where = {}) {
        return imp->fetchDataFromTable("t", where, "id", kSortAscending, 0, readRows);
    }

    std::shared_ptr<DBHelperImp> imp;
};

// Values that break SQL built from text, paths and ids beyond 32 bits go in
// and come back unchanged through every operation.
TEST_F(DatabaseOperations, HostileValuesRoundTripThroughEveryOperation) {
    const std::vector<std::pair<int64_t, std::string>> cases = {
        {1, "O'Hara"},
        {2, "../../etc/passwd"},
        {3, "x'); DROP TABLE t; --"},
        {4, "\"double\" and 'single' ? ?"},
        {5, "中文 名字 ✓"},
        {4294967297LL, "past 32 bits"},
        {INT64_MAX, "largest"},
        {INT64_MIN, "smallest"},
        {-2147483649LL, "below int32"},
    };
    for (const auto& [id, name] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(imp->insertDataToTable("t", {{"id", id}, {"name", name}, {"score", 2.7}}, {"id"}, false));
        EXPECT_EQ(all({{"id", id}}), (std::vector<Row>{{id, name, 2.7, 0}}));
        EXPECT_EQ(all({{"name", name}}), (std::vector<Row>{{id, name, 2.7, 0}}));
        EXPECT_TRUE(imp->isExistDataTableName("t", {{"name", name}}));
        EXPECT_EQ(imp->countRowToTable("t", SqlStatement("id = ?", {id})), 1);
        EXPECT_EQ(imp->sumRowToTable("t", "id", SqlStatement("name = ?", {name})), id);
    }
    ASSERT_TRUE(imp->excuteSql("SELECT 1 FROM t"));  // the table is still there
    EXPECT_EQ(imp->countRowToTable("t"), static_cast<int64_t>(cases.size()));

    // Updates and deletes by a 64-bit id touch that row only.
    const int64_t wide = 4294967297LL;
    ASSERT_TRUE(imp->updateDataToTable("t", {{"name", "it's ../x"}, {"score", 3.25}}, {{"id", wide}}));
    EXPECT_EQ(all({{"id", wide}}), (std::vector<Row>{{wide, "it's ../x", 3.25, 0}}));
    EXPECT_EQ(all({{"id", 1}}), (std::vector<Row>{{1, "O'Hara", 2.7, 0}}));
    ASSERT_TRUE(imp->delectDataFromTable("t", ColumnValues{{"id", wide}}));
    EXPECT_FALSE(imp->isExistDataTableName("t", {{"id", wide}}));
    EXPECT_TRUE(imp->isExistDataTableName("t", {{"id", 1}}));
    ASSERT_TRUE(imp->delectDataFromTable("t", SqlStatement("name = ?", {std::string("x'); DROP TABLE t; --")})));
    EXPECT_EQ(imp->countRowToTable("t"), static_cast<int64_t>(cases.size()) - 2);

    // The batch operations bind the same way.
    imp->batchSaveWithTableName("t", {"id"},
                                {{{"id", 1}, {"name", "O'Hara's"}}, {{"id", INT64_MAX - 1}, {"name", "'"}}}, {});
    EXPECT_EQ(all({{"id", 1}}), (std::vector<Row>{{1, "O'Hara's", 2.7, 0}}));
    EXPECT_EQ(all({{"id", INT64_MAX - 1}}), (std::vector<Row>{{INT64_MAX - 1, "'", 0, 0}}));
}

// Maps that end up empty never act on the whole table; emptying a table is
// its own operation.
TEST_F(DatabaseOperations, EmptyConditionsNeverReachTheWholeTable) {
    imp->batchInserDataToTable("t", {{{"id", 1}, {"name", "a"}}, {{"id", 2}, {"name", "b"}}});
    ASSERT_EQ(imp->countRowToTable("t"), 2);

    EXPECT_FALSE(imp->delectDataFromTable("t", ColumnValues{}));
    EXPECT_FALSE(imp->delectDataFromTable("t", SqlStatement("")));
    EXPECT_FALSE(imp->delectDataFromTable("t", SqlStatement("  ")));
    EXPECT_FALSE(imp->updateDataToTable("t", {{"name", "z"}}, {}));
    EXPECT_FALSE(imp->updateDataToTable("t", {}, {{"id", 1}}));
    imp->dbQueue()->inDatabase([](sql::Database* db) {
        ASSERT_NE(db, nullptr);
        EXPECT_FALSE(DBHelperImp::updateDataToTable("t", *db, {{"name", "z"}}, {}));
    });
    EXPECT_FALSE(imp->isExistDataTableName("t", {}));
    EXPECT_EQ(all(), (std::vector<Row>{{1, "a", 0, 0}, {2, "b", 0, 0}}));

    // A key whose value is missing does not select every row either: the row is inserted.
    EXPECT_TRUE(imp->insertDataToTable("t", {{"name", "c"}}, {"id"}, true));
    EXPECT_EQ(imp->countRowToTable("t"), 3);
    EXPECT_EQ(all({{"name", "a"}}).size(), 1u);

    EXPECT_TRUE(imp->deleteAllDataFromTable("t"));
    EXPECT_EQ(imp->countRowToTable("t"), 0);
}

TEST_F(DatabaseOperations, InsertOrUpdateByKeyColumns) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        bool overwrite;
        bool result;
        std::vector<Row> after;
    };
    const std::vector<Case> cases = {
        {"key matches, no overwrite: skipped", {"id"}, false, false, {{7, "old", 0, 0}}},
        {"key matches, overwrite: updated", {"id"}, true, true, {{7, "new", 0, 0}}},
        {"no key columns: always inserted", {}, false, true, {{7, "old", 0, 0}, {7, "new", 0, 0}}},
        {"key does not match: inserted", {"name"}, false, true, {{7, "old", 0, 0}, {7, "new", 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(imp->deleteAllDataFromTable("t"));
        ASSERT_TRUE(imp->insertDataToTable("t", {{"id", 7}, {"name", "old"}}, {}, false));
        EXPECT_EQ(imp->insertDataToTable("t", {{"id", 7}, {"name", "new"}}, c.keys, c.overwrite), c.result);
        EXPECT_EQ(imp->fetchDataFromTable("t", {}, "name", kSortDescending, 0, readRows), c.after);
    }
}

TEST_F(DatabaseOperations, BatchSavesUpdateByKeyAndCountPerKey) {
    // Two rows of one key in one batch: the first is inserted and then updated.
    imp->batchSaveWithTableName("t", {"id"}, {{{"id", 1}, {"name", "first"}}, {{"id", 1}, {"name", "second"}}}, {});
    EXPECT_EQ(all(), (std::vector<Row>{{1, "second", 0, 0}}));

    // Excluded columns are written on insert and kept on update.
    imp->batchSaveWithTableName("t", {"id"}, {{{"id", 2}, {"name", "keep"}, {"score", 1.5}}}, {"name"});
    imp->batchSaveWithTableName("t", {"id"}, {{{"id", 2}, {"name", "lost"}, {"score", 2.5}}}, {"name"});
    EXPECT_EQ(all({{"id", 2}}), (std::vector<Row>{{2, "keep", 2.5, 0}}));

    // Counters: three rows of one new key insert it with 1 and raise it to 3;
    // the excluded counter column never takes a row's own value.
    std::vector<ColumnValues> messages;
    for (int i = 0; i < 3; ++i) messages.push_back({{"id", 9}, {"name", "chat" + std::to_string(i)}, {"unread", 50}});
    imp->batchSaveWithTableName("t", {"id"}, messages, {"unread"}, {"unread"});
    EXPECT_EQ(all({{"id", 9}}), (std::vector<Row>{{9, "chat2", 0, 3}}));

    // Without key columns an inserted row holds only its counters.
    imp->batchSaveWithTableName("t", {}, {{{"id", 10}, {"name", "x"}}}, {"unread"}, {});
    EXPECT_EQ(imp->countRowToTable("t", SqlStatement("id IS NULL AND unread = ?", {1})), 1);

    // A row naming a column the table lacks is lost alone.
    imp->batchInserDataToTable("t", {{{"id", 20}}, {{"id", 21}, {"nope", 1}}, {{"id", 22}}});
    EXPECT_EQ(imp->countRowToTable("t", SqlStatement("id >= ?", {20})), 2);
    EXPECT_FALSE(imp->insertDataToTable("t", {{"id", 23}, {"nope", 1}}, {}, false));
    EXPECT_FALSE(imp->updateDataToTable("t", {{"nope", 1}}, {{"id", 20}}));
}

TEST_F(DatabaseOperations, ReadsSortLimitCountAndDates) {
    EXPECT_EQ(imp->countRowToTable("t"), 0);
    EXPECT_EQ(imp->sumRowToTable("t", "id"), 0);
    EXPECT_EQ(imp->topUpdateTimeInTable("t", "dt", {}, true), std::nullopt);
    EXPECT_EQ(all(), std::vector<Row>{});

    const auto base = platform::Date::fromMillis(1700000000123);
    for (int i = 1; i <= 5; ++i) {
        ASSERT_TRUE(imp->insertDataToTable(
            "t", {{"id", i}, {"name", i % 2 ? "odd" : "even"}, {"dt", base + platform::Duration(i * 1001)}}, {},
            false));
    }
    auto ids = [](sql::ResultSet* rs) {
        std::vector<int64_t> out;
        while (rs && rs->next()) out.push_back(rs->longLongIntForColumn("id"));
        return out;
    };
    EXPECT_EQ(imp->fetchDataFromTable("t", {}, "dt", kSortDescending, 2, ids), (std::vector<int64_t>{5, 4}));
    EXPECT_EQ(imp->fetchDataFromTable("t", {{"name", "odd"}}, "id", kSortAscending, 0, ids),
              (std::vector<int64_t>{1, 3, 5}));
    EXPECT_EQ(imp->fetchDataFromTableStr("t", SqlStatement("id > ?", {3}), "id", kSortDescending, 0, ids),
              (std::vector<int64_t>{5, 4}));
    EXPECT_EQ(imp->countRowToTable("t", SqlStatement("name = ?", {"even"})), 2);
    EXPECT_EQ(imp->sumRowToTable("t", "id", SqlStatement("name = ?", {"odd"})), 9);

    // Dates are stored as text with milliseconds and read back to the millisecond.
    EXPECT_EQ(imp->topUpdateTimeInTable("t", "dt", {}, true), base + platform::Duration(5005));
    EXPECT_EQ(imp->topUpdateTimeInTable("t", "dt", {{"name", "even"}}, false), base + platform::Duration(2002));
    auto text = imp->fetchDataWithSql(SqlStatement("SELECT dt FROM t WHERE id = ?", {1}), [](sql::ResultSet* rs) {
        return rs && rs->next() ? rs->stringForColumn("dt").value_or("") : std::string();
    });
    EXPECT_EQ(text, platform::DateFormatter(kDatabaseDatePattern).format(base + platform::Duration(1001)));
    // Text that is not a date reads as no date.
    ASSERT_TRUE(imp->updateDataToTable("t", {{"dt", "yesterday"}}, {{"id", 1}}));
    EXPECT_EQ(imp->topUpdateTimeInTable("t", "dt", {{"id", 1}}, true), std::nullopt);

    // A failing statement still reaches the converter, with no cursor.
    bool called = false;
    imp->fetchDataWithSql("SELECT * FROM missing", [&](sql::ResultSet* rs) {
        called = true;
        EXPECT_EQ(rs, nullptr);
    });
    EXPECT_TRUE(called);
}

TEST_F(DatabaseOperations, AbsentDatabaseDoesNothing) {
    auto none = DBHelperImp::closed();
    EXPECT_FALSE(none->createTable("x", {{"a", "TEXT"}}));
    EXPECT_FALSE(none->insertDataToTable("x", {{"a", "b"}}, {}, false));
    EXPECT_FALSE(none->excuteSql("SELECT 1"));
    EXPECT_EQ(none->countRowToTable("x"), 0);
    EXPECT_EQ(none->topUpdateTimeInTable("x", "a", {}, true), std::nullopt);
    none->batchInserDataToTable("x", {{{"a", "b"}}});
    EXPECT_FALSE(none->isExistDataTableName("x", {{"a", "b"}}));
}

// A row read into a model column by column gives what the row's dictionary
// gives: names matched exactly, of two columns with one name the later,
// columns without a field and fields without a column left alone, and a
// value that does not convert failing the row.
TEST_F(DatabaseOperations, RowsFillModelsAsTheirDictionariesDo) {
    const char* const queries[] = {
        "SELECT 'u' AS url, 2.5 AS duration, 1 AS isReaded",
        "SELECT 'first' AS url, 'second' AS url, 3 AS duration",
        "SELECT 1 AS duration, 'a' AS url, NULL AS url",
        "SELECT NULL AS url, 0 AS isReaded, 1.5 AS duration",
        "SELECT 'x' AS URL, 4 AS duration, 'y' AS Url",
        "SELECT 7 AS unrelated",
        "SELECT X'00FF' AS url, 1 AS duration",
        "SELECT 'text' AS duration",
        "SELECT 2 AS isReaded, '5' AS duration, 9 AS url",
        "SELECT id AS duration, name AS url, unread AS isReaded FROM t ORDER BY id",
    };
    ASSERT_TRUE(imp->insertDataToTable("t", {{"id", 3}, {"name", "三"}, {"unread", 0}}, {}, false));
    ASSERT_TRUE(imp->insertDataToTable("t", {{"id", 4}, {"unread", 5}}, {}, false));
    struct Read {
        bool filled = false;
        AudioModel model;
    };
    for (const char* query : queries) {
        SCOPED_TRACE(query);
        auto reads = imp->fetchDataWithSql(query, [](sql::ResultSet* rs) {
            std::vector<std::pair<Read, Read>> out;
            while (rs && rs->next()) {
                std::pair<Read, Read> both;
                both.first.filled = fillModelFromRow(both.first.model, *rs);
                both.second.filled = both.second.model.fillFromRow(rs->resultDictionary());
                out.push_back(std::move(both));
            }
            return out;
        });
        ASSERT_FALSE(reads.empty());
        for (const auto& [direct, dictionary] : reads) {
            EXPECT_EQ(direct.filled, dictionary.filled);
            if (direct.filled && dictionary.filled) {
                EXPECT_EQ(direct.model, dictionary.model)
                    << direct.model.url.value_or("(none)") << " " << direct.model.duration << " vs "
                    << dictionary.model.url.value_or("(none)") << " " << dictionary.model.duration;
            }
        }
    }
    // The later of two columns with one name wins, as in the dictionary.
    auto twice = imp->fetchDataWithSql("SELECT 'first' AS url, 'second' AS url", [](sql::ResultSet* rs) {
        AudioModel model;
        if (rs && rs->next()) fillModelFromRow(model, *rs);
        return model.url;
    });
    EXPECT_EQ(twice, std::optional<std::string>("second"));
}

}  // namespace
}  // namespace quv
