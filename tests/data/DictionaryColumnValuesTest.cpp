// The column values of a model's dictionary form, made straight from its
// fields, against the dictionary itself: the same names, values and order,
// and the same rows in a real SQLCipher role database.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "contacts/ContactModels.h"
#include "data/BaseModel.h"
#include "data/DBHelper.h"
#include "data/ModelFields.h"
#include "data/ModelInfo.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/TimeZone.h"
#include "tests/data/DatabaseTestSupport.h"

using namespace quv;
using nlohmann::json;
using platform::Date;

namespace {

class DictColumnsPart : public BaseModel {
public:
    std::string label;
    int64_t size = 0;
    QUV_MODEL(DictColumnsPart, BaseModel)
};

// One field of every type the mechanism knows, an ignored one, a required
// text, and keys that two fields write.
class DictColumnsItem : public BaseModel {
public:
    bool flag = false;
    int32_t small = 0;
    uint32_t unsignedSmall = 0;
    int64_t wide = 0;
    uint64_t huge = 0;
    double ratio = 0;
    std::string title;
    std::optional<std::string> note;
    std::optional<bool> maybe;
    std::optional<int64_t> maybeCount;
    std::optional<Date> dt;
    json extra;
    std::vector<std::string> tags;
    std::shared_ptr<DictColumnsPart> part;
    std::vector<std::shared_ptr<DictColumnsPart>> parts;
    std::string data;
    std::optional<std::string> maybeData;
    std::string secret;
    std::optional<std::string> requiredNote;
    // Both under "shared": the later one wins when it has a value.
    std::optional<std::string> sharedFirst;
    std::optional<std::string> sharedSecond;
    // Both under "cleared": the later one is required, so without a value
    // it writes null over the earlier one.
    std::optional<std::string> clearedFirst;
    std::optional<std::string> clearedSecond;
    QUV_MODEL(DictColumnsItem, BaseModel)
};

// The same fields with a key mapper: keys that may change, so the values
// come through the dictionary.
class DictColumnsMappedItem : public DictColumnsItem {
public:
    QUV_MODEL(DictColumnsMappedItem, DictColumnsItem)
};

// A class that writes a dictionary of its own.
class DictColumnsOwnItem : public DictColumnsItem {
public:
    json toDictionary() const override {
        json out = DictColumnsItem::toDictionary();
        out["own"] = "written by the class";
        out.erase("title");
        return out;
    }
    QUV_MODEL(DictColumnsOwnItem, DictColumnsItem)
};

}  // namespace

QUV_MODEL_FIELDS(DictColumnsPart) {
    m.field("label", &DictColumnsPart::label);
    m.field("size", &DictColumnsPart::size).optional();
}

QUV_MODEL_FIELDS(DictColumnsItem) {
    m.field("flag", &DictColumnsItem::flag).optional();
    m.field("small", &DictColumnsItem::small).optional();
    m.field("unsignedSmall", &DictColumnsItem::unsignedSmall).optional();
    m.field("wide", &DictColumnsItem::wide).json("id");
    m.field("huge", &DictColumnsItem::huge).optional();
    m.field("ratio", &DictColumnsItem::ratio).optional();
    m.field("title", &DictColumnsItem::title);
    m.field("note", &DictColumnsItem::note).optional();
    m.field("maybe", &DictColumnsItem::maybe).optional();
    m.field("maybeCount", &DictColumnsItem::maybeCount).optional();
    m.field("dt", &DictColumnsItem::dt).optional();
    m.field("extra", &DictColumnsItem::extra).optional();
    m.field("tags", &DictColumnsItem::tags).optional();
    m.field("part", &DictColumnsItem::part).optional();
    m.field("parts", &DictColumnsItem::parts).optional();
    m.dataField("data", &DictColumnsItem::data).optional();
    m.dataField("maybeData", &DictColumnsItem::maybeData).optional();
    m.field("secret", &DictColumnsItem::secret).ignored();
    m.field("requiredNote", &DictColumnsItem::requiredNote);
    m.field("sharedFirst", &DictColumnsItem::sharedFirst).json("shared").optional();
    m.field("sharedSecond", &DictColumnsItem::sharedSecond).json("shared").optional();
    m.field("clearedFirst", &DictColumnsItem::clearedFirst).json("cleared").optional();
    m.field("clearedSecond", &DictColumnsItem::clearedSecond).json("cleared");
}

QUV_MODEL_FIELDS(DictColumnsMappedItem) {
    m.keyMapper([](const std::string& property) -> std::optional<std::string> {
        if (property == "title") return std::string("heading");
        return std::nullopt;
    });
}

QUV_MODEL_FIELDS(DictColumnsOwnItem) {}

namespace {

// What the values were made from the dictionary before: every key of
// toDictionary in its order, a null left out.
ColumnValues dictColumnsThroughDictionary(const Model& model) {
    ColumnValues values;
    json dict = model.toDictionary();
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        if (!it.value().is_null()) values.set(it.key(), SqlValue::fromJson(it.value()));
    }
    return values;
}

// Names, kinds and exact values in order (a real by its bits, so NaN and
// the sign of zero compare too).
std::vector<std::string> dictColumnsDescribe(const ColumnValues& values) {
    std::vector<std::string> out;
    for (const auto& [name, value] : values) {
        std::string text = name + "=";
        std::visit(
            [&text](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                char buffer[64];
                if constexpr (std::is_same_v<T, std::monostate>) {
                    text += "null";
                } else if constexpr (std::is_same_v<T, int64_t>) {
                    std::snprintf(buffer, sizeof buffer, "int:%" PRId64, v);
                    text += buffer;
                } else if constexpr (std::is_same_v<T, double>) {
                    std::snprintf(buffer, sizeof buffer, "real:%a", v);
                    text += buffer;
                } else if constexpr (std::is_same_v<T, std::string>) {
                    text += "text:" + v;
                } else if constexpr (std::is_same_v<T, Date>) {
                    text += "date:" + std::to_string(v.millisSince1970());
                } else {
                    text += "blob:" + v.bytes;
                }
            },
            value.storage());
        out.push_back(std::move(text));
    }
    return out;
}

std::shared_ptr<DictColumnsPart> dictColumnsPart(std::string label, int64_t size) {
    auto part = std::make_shared<DictColumnsPart>();
    part->label = std::move(label);
    part->size = size;
    return part;
}

struct DictColumnsCase {
    const char* what;
    void (*fill)(DictColumnsItem&);
};

const DictColumnsCase kDictColumnsCases[] = {
    {.what = "every value at its default, every optional one absent", .fill = [](DictColumnsItem&) {}},
    {.what = "numbers at their upper limits",
     .fill =
         [](DictColumnsItem& item) {
             item.flag = true;
             item.small = std::numeric_limits<int32_t>::max();
             item.unsignedSmall = std::numeric_limits<uint32_t>::max();
             item.wide = std::numeric_limits<int64_t>::max();
             item.huge = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
             item.ratio = std::numeric_limits<double>::max();
             item.maybe = true;
             item.maybeCount = std::numeric_limits<int64_t>::max();
         }},
    {.what = "numbers at their lower limits",
     .fill =
         [](DictColumnsItem& item) {
             item.small = std::numeric_limits<int32_t>::min();
             item.wide = std::numeric_limits<int64_t>::min();
             item.ratio = std::numeric_limits<double>::lowest();
             item.maybe = false;
             item.maybeCount = std::numeric_limits<int64_t>::min();
         }},
    {.what = "unsigned numbers past the signed range, small and odd reals",
     .fill =
         [](DictColumnsItem& item) {
             item.huge = std::numeric_limits<uint64_t>::max();
             item.ratio = std::numeric_limits<double>::denorm_min();
         }},
    {.what = "the first unsigned number past the signed range, negative zero",
     .fill =
         [](DictColumnsItem& item) {
             item.huge = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1;
             item.ratio = -0.0;
         }},
    {.what = "a real that is not a number", .fill = [](DictColumnsItem& item) { item.ratio = std::nan(""); }},
    {.what = "an infinite real",
     .fill = [](DictColumnsItem& item) { item.ratio = -std::numeric_limits<double>::infinity(); }},
    {.what = "texts with quotes and statement pieces",
     .fill =
         [](DictColumnsItem& item) {
             item.title = "O'Hara \"quoted\" 'single'";
             item.note = "x'); DROP TABLE dictDirect; --";
             item.requiredNote = "? ?1 :name @at $dollar";
             item.tags = {"a\"b", "c'd", "\\back\\slash"};
         }},
    {.what = "unicode texts without NUL",
     .fill =
         [](DictColumnsItem& item) {
             item.title = "张三 家长 ✓";
             item.note = "😀 emoji 𠀋 beyond the basic plane";
             item.requiredNote = "e\xCC\x81 combining, \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D right to left";
             item.sharedFirst = "line\nbreak\ttab\u2028separator";
             item.tags = {"家长", "😀"};
         }},
    {.what = "empty texts are values, not absences",
     .fill =
         [](DictColumnsItem& item) {
             item.note = "";
             item.requiredNote = "";
             item.maybeData = "";
             item.extra = "";
         }},
    {.what = "a date at the epoch",
     .fill =
         [](DictColumnsItem& item) {
             item.dt = Date::fromMillis(0);
             item.title = "epoch";
         }},
    {.what = "a leap day with milliseconds",
     .fill = [](DictColumnsItem& item) { item.dt = Date::fromMillis(951782400999); }},
    {.what = "the far past", .fill = [](DictColumnsItem& item) { item.dt = Date::distantPast(); }},
    {.what = "the far future", .fill = [](DictColumnsItem& item) { item.dt = Date::distantFuture(); }},
    {.what = "JSON values of every kind",
     .fill =
         [](DictColumnsItem& item) {
             item.extra = json{{"k", "v'\""}, {"n", json::array({1, 2.5, nullptr, true})}};
         }},
    {.what = "a JSON number", .fill = [](DictColumnsItem& item) { item.extra = 18446744073709551615ULL; }},
    {.what = "a JSON boolean", .fill = [](DictColumnsItem& item) { item.extra = false; }},
    {.what = "a JSON array", .fill = [](DictColumnsItem& item) { item.extra = json::array({"x"}); }},
    {.what = "nested models and lists",
     .fill =
         [](DictColumnsItem& item) {
             item.part = dictColumnsPart("第一", 3);
             item.parts = {dictColumnsPart("a'b", std::numeric_limits<int64_t>::min()), dictColumnsPart("", 0)};
         }},
    {.what = "byte data, with NUL and high bytes, travels as Base64",
     .fill =
         [](DictColumnsItem& item) {
             item.data = std::string("\0\x01\xff\xfe data", 9);
             item.maybeData = std::string(100, '\x7f');
         }},
    {.what = "the ignored field stays out", .fill = [](DictColumnsItem& item) { item.secret = "never stored"; }},
    {.what = "of two fields under one key the later one wins; a later required one without a value writes null",
     .fill =
         [](DictColumnsItem& item) {
             item.sharedFirst = "first";
             item.sharedSecond = "second";
             item.clearedFirst = "written over by null";
         }},
    {.what = "a later optional one without a value leaves the earlier one",
     .fill =
         [](DictColumnsItem& item) {
             item.sharedFirst = "first";
             item.clearedFirst = "earlier";
             item.clearedSecond = "the later one";
         }},
};

class DictionaryColumnValues : public dbtest::RoleDatabaseFixture {
protected:
    // Two tables with a column for every key either path may write, with no
    // type affinity, so each keeps exactly the value it was given.
    void createTables(const std::vector<std::string>& keys) {
        ColumnTypes columns;
        for (const auto& key : keys) columns.emplace_back(key, "BLOB");
        ASSERT_TRUE(imp->createTable("dictDirect", columns));
        ASSERT_TRUE(imp->createTable("dictViaJson", columns));
    }

    // Every row's columns as their SQL type and quoted value, in row order.
    std::vector<std::string> storedRows(const std::string& table, const std::vector<std::string>& keys) {
        std::string select;
        for (const auto& key : keys) {
            if (!select.empty()) select += " || ' | ' || ";
            select +=
                "'" + key + "=' || typeof(" + quoteIdentifier(key) + ") || ':' || quote(" + quoteIdentifier(key) + ")";
        }
        return imp->fetchDataWithSql(
            SqlStatement("SELECT " + select + " FROM " + quoteIdentifier(table) + " ORDER BY rowid"),
            [](sql::ResultSet* rs) {
                std::vector<std::string> rows;
                while (rs && rs->next()) rows.push_back(rs->stringForColumnIndex(0).value_or("(none)"));
                return rows;
            });
    }
};

}  // namespace

// Every case through the direct path and through the dictionary: the same
// column values in the same order, and the same rows once stored (the
// direct rows by the batch insert that the address book uses).
TEST_F(DictionaryColumnValues, TheFieldsGiveWhatTheDictionaryGave) {
    ASSERT_NE(DictColumnsItem::classInfo().fixedDictionaryKeys(), nullptr) << "the direct path is not taken";
    const std::vector<std::string> keys = {"cleared", "data",          "dt",           "extra",     "flag",  "huge",
                                           "id",      "maybe",         "maybeCount",   "maybeData", "note",  "part",
                                           "parts",   "ratio",         "requiredNote", "shared",    "small", "tags",
                                           "title",   "unsignedSmall", "secret"};
    createTables(keys);
    std::vector<std::shared_ptr<DictColumnsItem>> items;
    for (const auto& c : kDictColumnsCases) {
        SCOPED_TRACE(c.what);
        auto item = std::make_shared<DictColumnsItem>();
        c.fill(*item);
        const ColumnValues expected = dictColumnsThroughDictionary(*item);
        EXPECT_EQ(dictColumnsDescribe(columnValuesOfDictionary(*item)), dictColumnsDescribe(expected));
        // The map handed in is emptied first.
        ColumnValues reused{{"stale", 1}};
        columnValuesOfDictionary(*item, reused);
        EXPECT_EQ(dictColumnsDescribe(reused), dictColumnsDescribe(expected));
        EXPECT_FALSE(reused.contains("secret"));
        ASSERT_TRUE(imp->insertDataToTable("dictViaJson", expected, {}, false));
        items.push_back(item);
    }
    ASSERT_TRUE(imp->batchInserDataToTable("dictDirect", items.size(), [&items](size_t i, ColumnValues& row) {
        columnValuesOfDictionary(*items[i], row);
    }));
    const auto direct = storedRows("dictDirect", keys);
    ASSERT_EQ(direct.size(), std::size(kDictColumnsCases));
    EXPECT_EQ(direct, storedRows("dictViaJson", keys));
}

// A class whose keys a mapper may change, or that writes its own
// dictionary, keeps the dictionary path; the address book's models take the
// direct one. Each gives what its dictionary gives.
TEST_F(DictionaryColumnValues, MappedKeysAndOwnDictionariesGoThroughTheDictionary) {
    EXPECT_EQ(DictColumnsMappedItem::classInfo().fixedDictionaryKeys(), nullptr);
    EXPECT_EQ(DictColumnsOwnItem::classInfo().fixedDictionaryKeys(), nullptr);
    EXPECT_NE(PersonModel::classInfo().fixedDictionaryKeys(), nullptr);
    EXPECT_NE(GroupModel::classInfo().fixedDictionaryKeys(), nullptr);

    DictColumnsMappedItem mapped;
    DictColumnsOwnItem own;
    for (DictColumnsItem* item : std::initializer_list<DictColumnsItem*>{&mapped, &own}) {
        item->title = "it's";
        item->note = "note";
        item->wide = 42;
    }
    auto person = modelFromDictionary<PersonModel>({{"id", 100001},
                                                    {"name", "李'四"},
                                                    {"type", 2},
                                                    {"phone", "13900000001"},
                                                    {"groupIds", "1000,1001"},
                                                    {"quvEnable", true},
                                                    {"studentId", std::numeric_limits<int64_t>::max()}});
    ASSERT_TRUE(person);
    struct {
        const char* what;
        const Model& model;
        const char* mustHave;
        const char* mustLack;
    } cases[] = {
        {.what = "mapped", .model = mapped, .mustHave = "heading", .mustLack = "title"},
        {.what = "own", .model = own, .mustHave = "own", .mustLack = "title"},
        {.what = "person", .model = *person, .mustHave = "groupIds", .mustLack = "personId"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ColumnValues values = columnValuesOfDictionary(c.model);
        EXPECT_EQ(dictColumnsDescribe(values), dictColumnsDescribe(dictColumnsThroughDictionary(c.model)));
        EXPECT_TRUE(values.contains(c.mustHave));
        EXPECT_FALSE(values.contains(c.mustLack));
    }
}
