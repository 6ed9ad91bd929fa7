// Unsigned 64-bit fields in a real SQLCipher role database: every value,
// past the signed range included, reads back exactly through each way a row
// is written and read, a lookup bound as the tables bind it finds the row,
// and the values that older files hold still read.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "data/DBHelper.h"
#include "data/ModelFields.h"
#include "tests/data/DatabaseTestSupport.h"

using namespace quv;
using nlohmann::json;

namespace {

// A reply's item whose id is unsigned, under the reply's key.
class UnsignedRowItem : public BaseModel {
public:
    uint64_t itemId = 0;
    int64_t times = 0;
    QUV_MODEL(UnsignedRowItem, BaseModel)
};

}  // namespace

QUV_MODEL_FIELDS(UnsignedRowItem) {
    m.field("itemId", &UnsignedRowItem::itemId).json("id");
    m.field("times", &UnsignedRowItem::times).optional();
}

namespace {

constexpr uint64_t kSignedMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
constexpr uint64_t kUnsignedMax = std::numeric_limits<uint64_t>::max();

class UnsignedColumns : public dbtest::RoleDatabaseFixture {
protected:
    static constexpr const char* kByName = "unsignedByName";  // columns named as the fields
    static constexpr const char* kByKey = "unsignedByKey";    // columns named as the reply's keys

    void SetUp() override {
        RoleDatabaseFixture::SetUp();
        ASSERT_TRUE(imp->createTable(kByName, {{"itemId", "INTEGER"}, {"times", "INTEGER"}}));
        ASSERT_TRUE(imp->createTable(kByKey, {{"id", "INTEGER"}, {"times", "INTEGER"}}));
    }

    // The SQL type of what the column holds for the row of that id.
    std::string storedType(const char* table, const char* column, int64_t bits) {
        return imp->fetchDataWithSql(
            SqlStatement(std::string("SELECT typeof(") + quoteIdentifier(column) + ") FROM " + quoteIdentifier(table) +
                             " WHERE " + quoteIdentifier(column) + " = ?",
                         {SqlValue(bits)}),
            [](sql::ResultSet* rs) {
                return rs && rs->next() ? rs->stringForColumnIndex(0).value_or("") : std::string("(no row)");
            });
    }
};

// Each value written by the model's columns and by its dictionary form, read
// back by the columns and by the dictionary, and found by a lookup of the
// value as the tables bind it.
TEST_F(UnsignedColumns, EveryValueReadsBackExactlyAndIsFound) {
    const uint64_t values[] = {0, 1, kSignedMax, kSignedMax + 1, 12345678901234567890ULL, kUnsignedMax};
    int64_t times = 0;
    for (uint64_t value : values) {
        SCOPED_TRACE(value);
        UnsignedRowItem item;
        item.itemId = value;
        item.times = ++times;
        ASSERT_TRUE(imp->insertDataToTable(kByName, columnValuesOf(item), {}, false));
        ASSERT_TRUE(imp->batchSaveWithTableName(kByKey, {"id"}, {columnValuesOfDictionary(item)}, {}));
        // The JSON form of a reply binds as the model does.
        EXPECT_EQ(SqlValue::fromJson(item.toDictionary().at("id")), SqlValue(static_cast<int64_t>(value)));

        const auto bits = static_cast<int64_t>(value);
        EXPECT_EQ(storedType(kByName, "itemId", bits), "integer");
        EXPECT_EQ(storedType(kByKey, "id", bits), "integer");
        auto byColumns = imp->fetchDataFromTable(kByName, ColumnValues{{"itemId", bits}}, "", 0, 0,
                                                 modelsFromResultSet<UnsignedRowItem>);
        auto byDictionary = imp->fetchDataFromTable(kByKey, ColumnValues{{"id", SqlValue(value)}}, "", 0, 0,
                                                    modelsFromDictionaryRows<UnsignedRowItem>);
        ASSERT_EQ(byColumns.size(), 1u);
        ASSERT_EQ(byDictionary.size(), 1u);
        EXPECT_EQ(byColumns.front()->itemId, value);
        EXPECT_EQ(byDictionary.front()->itemId, value);
        EXPECT_EQ(byDictionary.front()->times, times);
    }
    EXPECT_EQ(imp->countRowToTable(kByKey), static_cast<int64_t>(std::size(values)));
}

// Files written before kept a value past the signed range as its digits,
// which an integer column made a real and a column without affinity kept as
// text. Through both ways of reading, such a real reads as the nearest
// unsigned number (the largest for one past it), digits as their number and
// a negative integer as its bits.
TEST_F(UnsignedColumns, ValuesOfOlderFilesStillRead) {
    for (const char* affinity : {"INTEGER", "BLOB"}) {
        ASSERT_TRUE(
            imp->createTable(std::string("olderByName") + affinity, {{"itemId", affinity}, {"times", "INTEGER"}}));
        ASSERT_TRUE(imp->createTable(std::string("olderByKey") + affinity, {{"id", affinity}, {"times", "INTEGER"}}));
    }
    struct Case {
        const char* affinity;
        const char* stored;
        uint64_t read;
    } cases[] = {
        {.affinity = "INTEGER", .stored = "'18446744073709551615'", .read = kUnsignedMax},
        {.affinity = "INTEGER", .stored = "'9223372036854775808'", .read = kSignedMax + 1},
        {.affinity = "INTEGER", .stored = "'12345678901234567890'", .read = 12345678901234567168ULL},
        {.affinity = "INTEGER", .stored = "1.0e30", .read = kUnsignedMax},
        {.affinity = "INTEGER", .stored = "42", .read = 42},
        {.affinity = "INTEGER", .stored = "-2", .read = kUnsignedMax - 1},
        {.affinity = "BLOB", .stored = "'18446744073709551615'", .read = kUnsignedMax},
        {.affinity = "BLOB", .stored = "'12345678901234567890'", .read = 12345678901234567890ULL},
        {.affinity = "BLOB", .stored = "'-2'", .read = kUnsignedMax - 1},
    };
    int64_t times = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.affinity) + " " + c.stored);
        const std::string byName = std::string("olderByName") + c.affinity;
        const std::string byKey = std::string("olderByKey") + c.affinity;
        ++times;
        ASSERT_TRUE(
            imp->excuteSql("INSERT INTO " + quoteIdentifier(byName) + " (itemId, times) VALUES (" + c.stored + ", ?)",
                           {SqlValue(times)}));
        ASSERT_TRUE(imp->excuteSql(
            "INSERT INTO " + quoteIdentifier(byKey) + " (id, times) VALUES (" + c.stored + ", ?)", {SqlValue(times)}));
        auto byColumns = imp->fetchDataFromTable(byName, ColumnValues{{"times", times}}, "", 0, 0,
                                                 modelsFromResultSet<UnsignedRowItem>);
        auto byDictionary = imp->fetchDataFromTable(byKey, ColumnValues{{"times", times}}, "", 0, 0,
                                                    modelsFromDictionaryRows<UnsignedRowItem>);
        ASSERT_EQ(byColumns.size(), 1u);
        ASSERT_EQ(byDictionary.size(), 1u);
        EXPECT_EQ(byColumns.front()->itemId, c.read);
        EXPECT_EQ(byDictionary.front()->itemId, c.read);
    }
}

// A reply keeps the value as it came; a negative one is no unsigned number
// and reads as 0, as before: only a stored column holds the bits.
TEST_F(UnsignedColumns, RepliesReadAsTheyCame) {
    struct Case {
        json id;
        uint64_t read;
    } cases[] = {
        {.id = json(kUnsignedMax), .read = kUnsignedMax},
        {.id = json(kSignedMax + 1), .read = kSignedMax + 1},
        {.id = json(-2), .read = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.dump());
        auto item = modelFromDictionary<UnsignedRowItem>({{"id", c.id}});
        ASSERT_TRUE(item);
        EXPECT_EQ(item->itemId, c.read);
    }
}

}  // namespace
