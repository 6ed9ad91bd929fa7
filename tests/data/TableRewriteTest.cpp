// Rewriting a table's rows in place, in a real SQLCipher role database:
// whatever the stored rows and the new ones, the table ends as emptying it
// and inserting the new rows leaves it, or, where that cannot be vouched
// for, the answer is no and nothing was written.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/DBHelper.h"
#include "data/SqlDatabase.h"
#include "data/TableRewrite.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/TimeZone.h"
#include "tests/data/DatabaseTestSupport.h"

using namespace quv;
using nlohmann::json;

namespace {

// The same name is spelled out inside the SQL-looking text of a later case, so a rename here has
// to reach that string too, or the text would no longer aim at this table.
const char* const kRewriteTable = "rewriteRows";
// Every affinity: integer, text, numeric, real and none (two ways).
const char* const kRewriteColumns = "(i INTEGER, t VARCHAR(8), n NUMERIC, r REAL, b BLOB, u)";

// One starting table and the rows to put into it. The set-up statements run afresh before each
// attempt, so they must build the same table whenever they are repeated.
struct RewriteCase {
    const char* what;
    // The statements that make the table and its stored rows.
    std::vector<std::string> setUp;
    std::vector<ColumnValues> rows;
    // Empty means plain insertion. Otherwise the names go to the rewrite and also choose the
    // saving call that the result is compared with.
    std::vector<std::string> distinctKeys = {};
    // The answer expected from the rewrite. When false, the table must also read exactly as it did
    // before the call.
    bool rewritten = true;
};

// What follows the table name is free, so a case can bring its own columns together with
// constraints, defaults or collations.
std::string rewriteCreate(const std::string& rest = kRewriteColumns) {
    return std::string("CREATE TABLE ") + quoteIdentifier(kRewriteTable) + " " + rest;
}

// The rowid is given explicitly, which lets a case store rows with gaps, at zero or below it. Each
// tuple therefore needs seven values, the rowid first.
std::string rewriteInsert(const std::string& values) {
    return std::string("INSERT INTO ") + quoteIdentifier(kRewriteTable) + " (rowid, i, t, n, r, b, u) VALUES " + values;
}

// Names just two columns. In the six-column table the other four must end as NULL, so over a
// filled row this also tests clearing what was stored.
ColumnValues rewriteRow(int64_t i, const std::string& t) {
    return {{"i", i}, {"t", t}};
}

// Rows stored as most cases start: five rows of the kinds their columns keep.
std::vector<std::string> rewriteStored(std::vector<std::string> more = {}) {
    // The values probe what affinity does on storing: 'word' stays text in the numeric column,
    // 'text' stays text in the blob column, and the integer 5 becomes 5.0 in the real column.
    std::vector<std::string> setUp = {
        rewriteCreate(),
        rewriteInsert("(1, 1, 'a', 1, 1.5, x'00ff', 'x'), (2, 2, 'b', NULL, NULL, NULL, 2), (3, 3, 'c', 2.5, -0.0, "
                      "'text', 4.25), (4, 4, 'd', 'word', 0, x'', NULL), (5, 5, 'e', 5, 5, 5, 5)")};
    // The extra statements come after the insert, so they may delete stored rows, add others or
    // put an index on rows that already exist.
    setUp.insert(setUp.end(), more.begin(), more.end());
    return setUp;
}

// The counterpart of the stored five rows, in the same order. A column stored as NULL is left
// unnamed, as n, r and b are in the second row. The first blob states its length of 2 because its
// first byte is zero and would otherwise end the string.
std::vector<ColumnValues> rewriteFiveRows() {
    return {
        {{"i", 1}, {"t", "a"}, {"n", 1}, {"r", 1.5}, {"b", SqlValue::Blob{std::string("\0\xff", 2)}}, {"u", "x"}},
        {{"i", 2}, {"t", "b"}, {"u", 2}},
        {{"i", 3}, {"t", "c"}, {"n", 2.5}, {"r", -0.0}, {"b", "text"}, {"u", 4.25}},
        {{"i", 4}, {"t", "d"}, {"n", "word"}, {"r", 0}, {"b", SqlValue::Blob{}}},
        {{"i", 5}, {"t", "e"}, {"n", 5}, {"r", 5}, {"b", 5}, {"u", 5}},
    };
}

const std::vector<RewriteCase>& rewriteCases() {
    static const std::vector<RewriteCase> cases = [] {
        std::vector<RewriteCase> all;
        all.push_back({.what = "the stored rows again", .setUp = rewriteStored(), .rows = rewriteFiveRows()});
        all.push_back({.what = "into an empty table", .setUp = {rewriteCreate()}, .rows = rewriteFiveRows()});
        // Values each column converts, over stored values that look like
        // what the conversion gives, or like what was given.
        all.push_back({.what = "values the columns convert",
                       .setUp = rewriteStored(),
                       .rows = {
                           {{"i", "1"}, {"t", 97}, {"n", "1"}, {"r", 1}, {"u", 1.0}},
                           {{"i", 2.0}, {"t", "b"}, {"n", "1.50"}, {"r", "2"}, {"u", "2"}},
                           {{"i", "three"}, {"t", 3.0}, {"n", " 2.5"}, {"r", "-0.0"}, {"b", "text"}, {"u", 4.25}},
                           {{"i", 4}, {"t", SqlValue::Blob{"d"}}, {"n", "word"}, {"r", 0.0}, {"b", SqlValue::Blob{}}},
                           {{"i", 5},
                            {"t", platform::Date::fromMillis(86400500)},
                            {"n", 5.0},
                            {"r", std::numeric_limits<double>::quiet_NaN()},
                            {"b", "5"},
                            {"u", std::numeric_limits<double>::infinity()}},
                       }});
        // Row 1 leaves out b, which must turn from x'00ff' to NULL, and row 2 sets n where NULL
        // was. Row 3 carries a quote and a DELETE that must arrive as plain text. Row 4 grows an
        // empty blob to a single zero byte, and row 5 takes both ends of the 64-bit range.
        all.push_back({.what = "changed, dropped and set columns",
                       .setUp = rewriteStored(),
                       .rows = {
                           {{"i", 1}, {"t", "a"}, {"n", 1}, {"r", 1.5}, {"u", "x"}},
                           {{"i", 2}, {"t", "b"}, {"n", 0}, {"u", 2}},
                           {{"i", 3}, {"t", "c'; DELETE FROM rewriteRows; --"}, {"n", 2.5}, {"r", -0.0}, {"u", 4.25}},
                           {{"i", 4}, {"t", "d"}, {"n", "word"}, {"r", 0}, {"b", SqlValue::Blob{std::string(1, '\0')}}},
                           {{"i", INT64_MIN}, {"t", "e"}, {"n", INT64_MAX}, {"r", 5}, {"b", 5}, {"u", 5}},
                       }});
        // SQLite matches column names without regard to case, so "I" and "i" mean one column. Two
        // rows over five stored ones also leave three to remove.
        all.push_back({.what = "names in another case",
                       .setUp = rewriteStored(),
                       .rows = {
                           {{"I", 1}, {"T", "a"}, {"N", 1}, {"r", 1.5}},
                           {{"i", 2}, {"t", "b"}, {"U", 2}},
                       }});
        // Ten rows, of which those at index 1, 3 and 8 are empty. What becomes of an empty row is
        // not spelled out here: the table filled by plain insertion decides it, and the rewrite
        // has to agree, rowids included.
        all.push_back({.what = "more rows, and rows naming no column",
                       .setUp = rewriteStored(),
                       .rows = {rewriteRow(1, "a"),
                                {},
                                rewriteRow(2, "b"),
                                {},
                                rewriteRow(3, "c"),
                                rewriteRow(4, "d"),
                                rewriteRow(5, "e"),
                                rewriteRow(6, "f"),
                                {},
                                rewriteRow(7, "g")}});
        all.push_back(
            {.what = "fewer rows", .setUp = rewriteStored(), .rows = {rewriteRow(1, "a"), rewriteRow(9, "b")}});
        // Two rows without columns, not an empty list, so the rewrite is told to expect a count of
        // 2 and finds nothing to store in either.
        all.push_back({.what = "no rows", .setUp = rewriteStored(), .rows = {{}, {}}});
        // After these statements the stored rowids are -5, 0, 1, 3, 5 and 40. Inserting into an
        // emptied table numbers the rows 1 to 5, so the rewrite must fill the gaps at 2 and 4 and
        // drop the rows outside that range.
        all.push_back({.what = "stored rows under other rowids",
                       .setUp = rewriteStored(
                           {std::string("DELETE FROM ") + quoteIdentifier(kRewriteTable) + " WHERE rowid IN (2, 4)",
                            rewriteInsert("(-5, 0, 'neg', 0, 0, 0, 0), (0, 0, 'zero', 0, 0, 0, 0), "
                                          "(40, 40, 'far', 0, 0, 0, 0)")}),
                       .rows = rewriteFiveRows()});
        // Both 1 and "a" occur twice, but the pairs (1, a), (1, b) and (2, a) differ. The keys
        // count as a combination, not column by column.
        all.push_back({.what = "saved by distinct keys",
                       .setUp = rewriteStored(),
                       .rows = {rewriteRow(1, "a"), rewriteRow(1, "b"), rewriteRow(2, "a")},
                       .distinctKeys = {"i", "t"}});

        // Where the answer must be no and nothing written.
        auto refused = [&all](const char* what, std::vector<std::string> setUp, std::vector<ColumnValues> rows,
                              std::vector<std::string> keys = {}) {
            all.push_back({.what = what,
                           .setUp = std::move(setUp),
                           .rows = std::move(rows),
                           .distinctKeys = std::move(keys),
                           .rewritten = false});
        };
        // Ordinary rows with distinct values, so in the cases that use them the refusal comes from
        // the table's definition or from the keys, not from the rows.
        const std::vector<ColumnValues> two = {rewriteRow(7, "x"), rewriteRow(8, "y")};
        refused("a row naming a column the table lacks", rewriteStored(),
                {rewriteRow(1, "a"), {{"i", 2}, {"missing", 1}}});
        // The two names differ only in case, so they are one column with two rival values.
        refused("a row naming a column twice", rewriteStored(), {{{"i", 1}, {"I", 2}}});
        // Setting the rowid would place the row at 9 rather than at the next number, which breaks
        // the match between a row's position and its rowid.
        refused("a row setting the rowid", rewriteStored(), {{{"i", 1}, {"rowid", 9}}});
        refused("repeated keys", rewriteStored(), {rewriteRow(1, "a"), rewriteRow(1, "a")}, {"i", "t"});
        refused("a missing key", rewriteStored(), {rewriteRow(1, "a"), {{"i", 2}}}, {"i", "t"});
        // The text "1" is stored as the integer 1 in an INTEGER column. Keys that differ as given
        // could thus be equal once stored, so comparing the given values proves nothing about
        // them.
        refused("a key its column converts", rewriteStored(), {{{"i", "1"}, {"t", "a"}}}, {"i", "t"});
        refused("a key the table lacks", rewriteStored(), two, {"i", "missing"});
        // In SQLite an INTEGER PRIMARY KEY is the rowid itself, so writing i would move the row.
        refused("an integer primary key", {rewriteCreate("(i INTEGER PRIMARY KEY, t TEXT)")}, two);
        refused("a primary key", {rewriteCreate("(i INTEGER, t TEXT, PRIMARY KEY (i, t))")}, two);
        // Updating row by row can clash with a value that a later row still holds, for instance
        // when two rows swap theirs. Emptying the table first has no such clash.
        refused("a unique column", {rewriteCreate("(i INTEGER UNIQUE, t TEXT)")}, two);
        refused("a unique index",
                rewriteStored({std::string("CREATE UNIQUE INDEX rewriteRowsUnique ON ") +
                               quoteIdentifier(kRewriteTable) + " (t)"}),
                two);
        // An insert that leaves t out stores 'none', not NULL, so an unnamed column can no longer
        // be taken as NULL.
        refused("a default", {rewriteCreate("(i INTEGER, t TEXT DEFAULT 'none')")}, two);
        refused("a NOT NULL", {rewriteCreate("(i INTEGER NOT NULL, t TEXT)")}, two);
        refused("a check", {rewriteCreate("(i INTEGER, t TEXT, CHECK (i > 0))")}, two);
        // Under NOCASE 'A' equals 'a' although the stored bytes differ, so an equality test in SQL
        // could pass over a change of case.
        refused("a collation", {rewriteCreate("(i INTEGER, t TEXT COLLATE NOCASE)")}, two);
        // SQLite accepts oid as a name for the rowid, but a real column of that name takes it
        // over.
        refused("a column named as the rowid", {rewriteCreate("(i INTEGER, oid TEXT, t TEXT)")}, two);
        // Emptying the table would fire the trigger for each deleted row, while an update in place
        // would not, so the side effects could differ.
        refused("a trigger",
                rewriteStored({std::string("CREATE TRIGGER rewriteRowsTrigger AFTER DELETE ON ") +
                               quoteIdentifier(kRewriteTable) + " BEGIN SELECT 1; END"}),
                two);
        // Without set-up statements the table is merely dropped and never created.
        refused("no such table", {}, two);
        return all;
    }();
    return cases;
}

class TableRewrite : public dbtest::RoleDatabaseFixture {
protected:
    // An assertion inside a helper leaves the helper alone: the test is marked failed, but its
    // caller continues.
    void makeTable(const RewriteCase& c) {
        // Dropping the table takes its indexes and triggers along, so a case that creates them by
        // name can be set up repeatedly.
        imp->excuteSql(std::string("DROP TABLE IF EXISTS ") + quoteIdentifier(kRewriteTable));
        for (const auto& sql : c.setUp) ASSERT_TRUE(imp->excuteSql(sql)) << sql;
    }

    // Every row under its rowid, each column as its kind and quoted value
    // (reals also as their bits, which quoting may round).
    std::vector<std::string> storedRows() {
        std::string select = "rowid";
        imp->fetchDataWithSql(SqlStatement("PRAGMA table_info(" + quoteIdentifier(kRewriteTable) + ")"),
                              [&select](sql::ResultSet* rs) {
                                  while (rs && rs->next()) {
                                      const std::string name = quoteIdentifier(*rs->stringForColumn("name"));
                                      // The kind keeps integer 5 apart from real 5.0. quote()
                                      // turns NULL into the text NULL, without which one empty
                                      // column would make the whole joined string NULL. A column i
                                      // holding 1 adds " integer:1".
                                      select += " || ' ' || typeof(" + name + ") || ':' || quote(" + name + ")";
                                  }
                                  return 0;
                              });
        return imp->fetchDataWithSql(
            SqlStatement("SELECT " + select + ", * FROM " + quoteIdentifier(kRewriteTable) + " ORDER BY rowid"),
            [](sql::ResultSet* rs) {
                std::vector<std::string> rows;
                while (rs && rs->next()) {
                    std::string row = rs->stringForColumnIndex(0).value_or("(none)");
                    // Column 0 is the joined text, so the raw values start at index 1.
                    for (int i = 1; i < rs->columnCount(); ++i) row += " " + rs->valueForColumnIndex(i).dump();
                    rows.push_back(row);
                }
                return rows;
            });
    }

    // What rewriteRowsInPlace answered, in one transaction.
    bool rewrite(const RewriteCase& c) {
        // Starting from false makes a transaction that gets no database count as a refusal.
        bool answer = false;
        imp->dbQueue()->inExclusiveTransaction([&](sql::Database* db, bool&) {
            // The row count goes in first and the rows are then asked for by index, each filled
            // into a row the rewrite supplies.
            answer = db && rewriteRowsInPlace(
                               *db, kRewriteTable, c.rows.size(),
                               [&c](size_t i, ColumnValues& row) {
                                   for (const auto& [name, value] : c.rows[i]) row.set(name, value);
                               },
                               c.distinctKeys);
        });
        return answer;
    }

    // The table emptied and the rows inserted one statement each (saved
    // by the keys, where there are keys).
    void storeAfresh(const RewriteCase& c) {
        imp->dbQueue()->inExclusiveTransaction([&](sql::Database*, bool&) {
            imp->deleteAllDataFromTable(kRewriteTable);
            if (c.distinctKeys.empty()) {
                imp->batchInserDataToTable(kRewriteTable, c.rows);
            } else {
                imp->batchSaveWithTableName(kRewriteTable, c.distinctKeys, c.rows, {});
            }
        });
    }
};

}  // namespace

TEST_F(TableRewrite, TheTableEndsAsEmptyingItAndInsertingTheRowsLeavesIt) {
    for (const RewriteCase& c : rewriteCases()) {
        SCOPED_TRACE(c.what);
        makeTable(c);
        // Read before the call, since this is the sole record of what a refusal must leave behind.
        const auto before = storedRows();
        const bool answer = rewrite(c);
        EXPECT_EQ(answer, c.rewritten);
        const auto rewritten = storedRows();
        if (!c.rewritten) {
            EXPECT_EQ(rewritten, before);
            continue;
        }
        // The table is rebuilt from the stored rows before being emptied and filled, so both ways
        // start from the same state.
        makeTable(c);
        storeAfresh(c);
        const auto afresh = storedRows();
        EXPECT_EQ(rewritten, afresh);
        // The next row goes under the same rowid too.
        const std::string next = std::string("INSERT INTO ") + quoteIdentifier(kRewriteTable) + " (i) VALUES (77)";
        ASSERT_TRUE(imp->excuteSql(next));
        // SQLite gives a new row the highest rowid plus one, so this shows leftovers by their
        // number: after five rows the next is 6, but a forgotten row at 40 would make it 41.
        const auto afreshThenOne = storedRows();
        makeTable(c);
        ASSERT_EQ(rewrite(c), true);
        ASSERT_TRUE(imp->excuteSql(next));
        EXPECT_EQ(storedRows(), afreshThenOne);
    }
}

// Rows stored as they were given are not written again: a list that comes
// back unchanged writes nothing, and each change writes its row alone.
TEST_F(TableRewrite, OnlyTheRowsThatDifferAreWritten) {
    const std::vector<std::string> setUp = {
        rewriteCreate("(i INTEGER, t TEXT, r REAL, b BLOB, u)"),
        std::string("INSERT INTO ") + quoteIdentifier(kRewriteTable) +
            " (i, t, r, b, u) VALUES (1, 'a', 1.5, x'00', 'x'), (2, 'b', NULL, NULL, 2.25), (3, 'c', -7.125, "
            "x'', NULL), (4, 'd', NULL, NULL, x'01')"};
    // The same values as the insert above, with NULL columns left out. The reals 1.5, 2.25 and
    // -7.125 are exact in binary, so no rounding can pass for a change.
    const std::vector<ColumnValues> stored = {
        {{"i", 1}, {"t", "a"}, {"r", 1.5}, {"b", SqlValue::Blob{std::string(1, '\0')}}, {"u", "x"}},
        {{"i", 2}, {"t", "b"}, {"u", 2.25}},
        {{"i", 3}, {"t", "c"}, {"r", -7.125}, {"b", SqlValue::Blob{}}},
        {{"i", 4}, {"t", "d"}, {"u", SqlValue::Blob{"\x01"}}},
    };
    struct Change {
        const char* what;
        std::function<void(std::vector<ColumnValues>&)> change;
        // How many UPDATE, INSERT and DELETE statements the rewrite may run, no more and no fewer.
        size_t writes;
    };
    const Change changes[] = {
        {"none", [](std::vector<ColumnValues>&) {}, 0},
        {"two rows changed",
         [](std::vector<ColumnValues>& rows) {
             rows[1].set("t", "B");
             // Removing the name turns the stored empty blob into NULL. Both have no bytes, yet
             // they differ in kind, so the row has to be written.
             rows[2].remove("b");
         },
         2},
        {"a text given where a blob of its bytes is", [](std::vector<ColumnValues>& rows) { rows[3].set("u", "\x01"); },
         1},
        {"the last row gone", [](std::vector<ColumnValues>& rows) { rows.pop_back(); }, 1},
        {"a row added",
         [](std::vector<ColumnValues>& rows) {
             rows.push_back({{"i", 5}});
         },
         1},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        RewriteCase c{.what = change.what, .setUp = setUp, .rows = stored};
        change.change(c.rows);
        makeTable(c);
        std::vector<std::string> statements;
        imp->dbQueue()->inDatabase([&](sql::Database* db) {
            db->setStatementObserver([&statements](const std::string& sql) { statements.push_back(sql); });
        });
        ASSERT_TRUE(rewrite(c));
        // The observer holds a reference to this round's list, so it is taken off before the list
        // goes away and before the set-up and comparison statements below could be counted.
        imp->dbQueue()->inDatabase([](sql::Database* db) { db->setStatementObserver(nullptr); });
        size_t writes = 0;
        for (const auto& sql : statements) {
            // rfind with position 0 tests the beginning of the statement alone, so reads and
            // transaction statements add nothing to the count.
            writes += sql.rfind("UPDATE", 0) == 0 || sql.rfind("INSERT", 0) == 0 || sql.rfind("DELETE", 0) == 0;
        }
        EXPECT_EQ(writes, change.writes);
        const auto rewritten = storedRows();
        makeTable(c);
        storeAfresh(c);
        EXPECT_EQ(rewritten, storedRows());
    }
}
