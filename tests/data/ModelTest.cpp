/*
 * Checks how models described by a field list travel to and from JSON dictionaries, keyed archives
 * and database rows, and how the paging parameters, the reply envelope and the nil-tolerant
 * dictionary behave. The local models register their members in the QUV_MODEL_FIELDS blocks, and
 * the tests then convert instances there and back and compare the results. Dates written as text
 * name no zone, so the model tests share a fixture that pins the device time zone.
 */
#include <gtest/gtest.h>

#include "data/BaseModel.h"
#include "data/ModelDates.h"
#include "data/ModelFields.h"
#include "data/NSSafeMutableDictionary.h"
#include "data/PagingParams.h"
#include "data/RootModel.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/TimeZone.h"

using namespace quv;
using nlohmann::json;
using platform::Date;

namespace {

// A model with one field of every kind the mechanism knows.
class ItemModel : public BaseModel {
public:
    int64_t itemId = 0;
    std::string title;
    std::optional<std::string> note;
    bool flag = false;
    int32_t small = 0;
    uint64_t count = 0;
    double ratio = 0;
    // Three states: unset, false and true. An unset value is left out of dictionaries, while false
    // has to survive as false.
    std::optional<bool> maybe;
    std::optional<Date> dt;
    // Raw bytes, which may include zeros; same C++ type as title, so only the registration tells
    // the two apart.
    std::string data;
    std::vector<std::string> tags;
    json extra;
    std::string secret;  // never in dictionaries
    QUV_MODEL(ItemModel, BaseModel)
};

// Nests models both singly and in a list, so parsing, archiving, rows and equality all have to
// reach into the children.
class ListModel : public TableRow {
public:
    std::string name;
    std::shared_ptr<ItemModel> first;
    std::vector<std::shared_ptr<ItemModel>> items;
    QUV_MODEL(ListModel, TableRow)
};

// Adds a field to an inherited set: the base's own keys and its way of writing dt must still hold
// in a subclass.
class FilteredPullParams : public PullParams {
public:
    int64_t classId = 0;
    QUV_MODEL(FilteredPullParams, PullParams)
};

}  // namespace

// The first argument names the column and, unless json() gives another, also the dictionary key:
// itemId is read and written as "id" in dictionaries but stored in a column "itemId". A field not
// marked optional() must be present and non-null, or the parse fails.
QUV_MODEL_FIELDS(ItemModel) {
    m.field("itemId", &ItemModel::itemId).json("id");
    m.field("title", &ItemModel::title);
    m.field("note", &ItemModel::note).optional();
    m.field("flag", &ItemModel::flag).optional();
    m.field("small", &ItemModel::small).optional();
    m.field("count", &ItemModel::count).optional();
    m.field("ratio", &ItemModel::ratio).optional();
    m.field("maybe", &ItemModel::maybe).optional();
    m.field("dt", &ItemModel::dt).optional();
    // dataField rather than field makes the string travel as base64 text in dictionaries and sit
    // in a BLOB column; a plain field would be treated as TEXT, like title.
    m.dataField("data", &ItemModel::data).optional();
    m.field("tags", &ItemModel::tags).optional();
    m.field("extra", &ItemModel::extra).optional();
    // ignored() concerns dictionaries only, in both directions. The field still has a column and
    // takes part in archives, rows and equality.
    m.field("secret", &ItemModel::secret).ignored();
}

QUV_MODEL_FIELDS(ListModel) {
    // Covers first and items; name is then made the exception by required().
    m.allOptional();
    m.field("name", &ListModel::name).required();
    m.field("first", &ListModel::first);
    m.field("items", &ListModel::items).json("list");
}

QUV_MODEL_FIELDS(FilteredPullParams) {
    m.field("classId", &FilteredPullParams::classId);
}

// Pins the zone so that text dates give the same instants on every machine: 1418342400123 ms is
// 2014-12-12 08:00:00.123 here. Clearing it in TearDown also undoes the switch to another zone
// that a test makes itself.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override { platform::TimeZone::setDeviceForTesting(platform::TimeZone::named("Asia/Shanghai")); }
    void TearDown() override { platform::TimeZone::setDeviceForTesting(std::nullopt); }
};

TEST_F(ModelTest, DatesReadByTheOneRule) {
    const platform::Calendar local;
    // Three outcomes are possible: a date, a model without a date, or no model. Unreadable text
    // and numbers out of range only leave dt empty, while a JSON type that cannot be a date, such
    // as a bool or an array, rejects the whole model. Numbers are milliseconds, rounded to the
    // nearest (1500.7 gives 1501) and accepted from 0 up to and including 64092211200000.
    struct Case {
        json value;
        std::optional<Date> date;
        bool parses;
    } cases[] = {
        {"2014-12-12 08:00:00.123", local.date(2014, 12, 12, 8, 0, 0, 123), true},
        {"2014-12-12 08:00:00", std::nullopt, true},
        {"2014-12-12T08:00:00.123", std::nullopt, true},
        {"", std::nullopt, true},
        {"not a date", std::nullopt, true},
        {1500, Date::fromMillis(1500), true},
        {1500.7, Date::fromMillis(1501), true},
        {0, Date::fromMillis(0), true},
        {-1, std::nullopt, true},
        {64092211200000LL, Date::distantFuture(), true},
        {64092211200001LL, std::nullopt, true},
        {1e300, std::nullopt, true},
        {true, std::nullopt, false},
        {json::array({1}), std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        // The required id and title are supplied so that dt alone decides the outcome.
        auto item = modelFromDictionary<ItemModel>({{"id", 1}, {"title", "t"}, {"dt", c.value}});
        ASSERT_EQ(item != nullptr, c.parses);
        if (item) {
            EXPECT_EQ(item->dt, c.date);
        }
    }
    // The same text means another instant in another zone.
    platform::TimeZone::setDeviceForTesting(platform::TimeZone::named("UTC"));
    // Under the fixture's zone this text would name an instant eight hours earlier.
    EXPECT_EQ(ModelDates::dateFromText("1970-01-01 00:00:01.500"), Date::fromMillis(1500));
}

TEST_F(ModelTest, DatesWriteAsTextAndKeepTheirMilliseconds) {
    ItemModel item;
    item.title = "t";
    item.dt = Date::fromMillis(1418342400123);
    json dict = item.toDictionary();
    ASSERT_TRUE(dict["dt"].is_string());
    // Reads the text back instead of comparing it with a literal; the 123 ms would be lost if the
    // written form stopped at seconds.
    EXPECT_EQ(ModelDates::dateFromText(dict["dt"].get<std::string>()), item.dt);
    auto back = modelFromDictionary<ItemModel>(dict);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->dt, item.dt);
}

TEST_F(ModelTest, RequiredOptionalAndIgnoredFields) {
    struct Case {
        json dict;
        bool parses;
    } cases[] = {
        {{{"id", 1}, {"title", "t"}}, true},
        {{{"title", "t"}}, false},                               // required key missing
        {{{"id", nullptr}, {"title", "t"}}, false},              // required key null
        {{{"itemId", 1}, {"title", "t"}}, false},                // the property name is not the key
        {{{"id", 1}, {"title", "t"}, {"note", nullptr}}, true},  // optional null
        {{{"id", "12"}, {"title", 7}}, true},                    // converted
        {{{"id", json::object()}, {"title", "t"}}, false},       // not convertible
        {{{"id", 1}, {"title", json::array()}}, false},
        {{{"id", 1}, {"title", "t"}, {"tags", "x"}}, false},
        {json::array(), false},
        {json("text"), false},
    };
    for (const auto& c : cases) {
        std::string error;
        auto item = modelFromDictionary<ItemModel>(c.dict, &error);
        EXPECT_EQ(item != nullptr, c.parses) << c.dict.dump();
        // The error text is filled exactly when the parse fails, so callers can rely on either
        // sign.
        EXPECT_EQ(error.empty(), c.parses) << c.dict.dump();
    }

    // Convertible values are adapted and numbers out of range are clamped: "12" becomes 12, 7
    // becomes "7", -3 in an unsigned field becomes 0, and 1e12 in a 32-bit field becomes
    // 2147483647. The incoming secret is not read at all.
    auto item = modelFromDictionary<ItemModel>(
        {{"id", "12"}, {"title", 7}, {"secret", "s"}, {"flag", "true"}, {"count", -3}, {"small", 1e12}});
    ASSERT_TRUE(item);
    EXPECT_EQ(item->itemId, 12);
    EXPECT_EQ(item->title, "7");
    EXPECT_EQ(item->note, std::nullopt);
    EXPECT_EQ(item->secret, "");
    EXPECT_TRUE(item->flag);
    EXPECT_EQ(item->count, 0u);
    EXPECT_EQ(item->small, std::numeric_limits<int32_t>::max());

    item->secret = "kept out";
    json dict = item->toDictionary();
    EXPECT_FALSE(dict.contains("secret"));
    EXPECT_FALSE(dict.contains("note"));  // optional without value: left out
    EXPECT_FALSE(dict.contains("maybe"));
    EXPECT_FALSE(dict.contains("dt"));
    EXPECT_EQ(dict["id"], 12);
    EXPECT_FALSE(dict.contains("itemId"));
}

TEST_F(ModelTest, NestedModelsAndLists) {
    json dict = {{"name", "n"},
                 {"first", {{"id", 1}, {"title", "a"}}},
                 {"list", {{{"id", 2}, {"title", "b"}}, {{"id", 3}, {"title", "c"}}}}};
    auto list = modelFromDictionary<ListModel>(dict);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->items.size(), 2u);
    EXPECT_EQ(list->items[1]->title, "c");
    EXPECT_EQ(list->first->itemId, 1);
    auto again = modelFromDictionary<ListModel>(list->toDictionary());
    ASSERT_TRUE(again);
    // The second list holds newly built children, so this passes only if nested models are
    // compared by value and not by pointer.
    EXPECT_EQ(*again, *list);

    // One bad element fails the whole model; so does a list that is not a list.
    for (json bad : {json::array({{{"id", 2}, {"title", "b"}}, {{"title", "no id"}}}), json::array({1}), json("x")}) {
        // name and first stay valid, so a null result can only come from the list.
        json copy = dict;
        copy["list"] = bad;
        EXPECT_EQ(modelFromDictionary<ListModel>(copy), nullptr) << bad.dump();
    }
    // An empty result could also mean an empty array, so the flag carries the verdict. It holds
    // the opposite value before each call, which shows that both success and failure write it.
    bool ok = true;
    EXPECT_TRUE(modelsFromArray<ItemModel>(json("x"), &ok).empty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(modelsFromArray<ItemModel>(json::array({{{"id", 1}, {"title", "a"}}}), &ok).size(), 1u);
    EXPECT_TRUE(ok);
}

TEST_F(ModelTest, ByteDataTravelsAsBase64InLines) {
    ItemModel item;
    item.title = "t";
    // The bytes wrap past 255, so zero and values above 127 are included. 100 bytes make 136
    // base64 characters, enough to need a second line after the first 64.
    for (int i = 0; i < 100; ++i) item.data += static_cast<char>(i * 7);
    json dict = item.toDictionary();
    const std::string text = dict["data"].get<std::string>();
    ASSERT_GT(text.size(), 64u);
    EXPECT_EQ(text.substr(64, 2), "\r\n");
    auto back = modelFromDictionary<ItemModel>(dict);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->data, item.data);
    // Characters outside the alphabet are skipped.
    auto junk = modelFromDictionary<ItemModel>({{"id", 1}, {"title", "t"}, {"data", " Zm9v\n*YmFy "}});
    ASSERT_TRUE(junk);
    EXPECT_EQ(junk->data, "foobar");
}

TEST_F(ModelTest, ArchivesAndRowsKeepEveryField) {
    ItemModel item;
    item.itemId = -5;
    item.title = "标题";
    item.note = "n";
    item.flag = true;
    item.small = -7;
    // Above the signed 64-bit range, so a conversion that clamped or lost the sign would show.
    item.count = std::numeric_limits<uint64_t>::max();
    item.ratio = 0.25;
    item.maybe = false;
    item.dt = Date::fromMillis(1234567);
    // The explicit length keeps the leading zero byte; without it the string would end there and
    // be empty.
    item.data = std::string("\0\xff", 2);
    item.tags = {"a", "b"};
    item.extra = {{"k", {1, 2}}};
    item.secret = "archived but never in JSON";

    auto unarchived = platform::KeyedArchiver::unarchive<ItemModel>(platform::KeyedArchiver::archive(item));
    ASSERT_TRUE(unarchived);
    EXPECT_EQ(*unarchived, item);

    ItemModel fromRow;
    ASSERT_TRUE(fromRow.fillFromRow(item.rowValues()));
    EXPECT_EQ(fromRow, item);

    // Unset optionals must come back from a row as unset, not as zero or empty values.
    ItemModel empty;
    ItemModel emptyBack;
    ASSERT_TRUE(emptyBack.fillFromRow(empty.rowValues()));
    EXPECT_EQ(emptyBack, empty);

    ListModel list;
    list.name = "n";
    list.first = std::make_shared<ItemModel>(item);
    list.items = {std::make_shared<ItemModel>(item), std::make_shared<ItemModel>()};
    auto listBack = platform::KeyedArchiver::unarchive<ListModel>(platform::KeyedArchiver::archive(list));
    ASSERT_TRUE(listBack);
    EXPECT_EQ(*listBack, list);
    ListModel listRow;
    ASSERT_TRUE(listRow.fillFromRow(list.rowValues()));
    EXPECT_EQ(listRow.items.size(), 2u);
    EXPECT_EQ(listRow.first->title, item.title);

    // A changed nested value makes the models differ.
    listBack->items[0]->title = "other";
    // Unarchiving built separate children, so the edit above reaches listBack alone.
    EXPECT_FALSE(*listBack == list);
    // Both sides are default-constructed, yet models of different classes are never equal here;
    // the cast makes the comparison go through the common base.
    EXPECT_FALSE(ItemModel() == static_cast<const Model&>(ListModel()));
}

TEST_F(ModelTest, ColumnsComeFromTheFields) {
    const std::vector<ColumnInfo> expected = {
        {"itemId", "INTEGER"}, {"title", "TEXT"}, {"note", "TEXT"},     {"flag", "INTEGER"}, {"small", "INTEGER"},
        {"count", "INTEGER"},  {"ratio", "REAL"}, {"maybe", "INTEGER"}, {"dt", "TEXT"},      {"data", "BLOB"},
        {"tags", "TEXT"},      {"extra", "TEXT"}, {"secret", "TEXT"},
    };
    // Columns follow the order of registration and use the property name, not the JSON key. Dates,
    // lists and free JSON are all stored as TEXT.
    EXPECT_EQ(ItemModel().columns(), expected);
    EXPECT_EQ(ListModel().columns().size(), 3u);
    ItemModel item;
    item.dt = Date::fromMillis(0);
    EXPECT_EQ(item.rowValues()["dt"], ModelDates::textFromDate(Date::fromMillis(0)));
}

// Each parameter model writes dt its own way. PullParams cuts it to whole seconds, still in
// milliseconds (1900 becomes 1000); PageNSizeParams keeps 1900; both write 0 when it is unset.
// PagerParams has no dt, and NextPageParams writes text.
TEST_F(ModelTest, PagingParameterDictionaries) {
    const Date onePointNine = Date::fromMillis(1900);
    PullParams pull;
    pull.pullType = 2;
    pull.size = 10;
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(pull.toDictionary(), (json{{"pullType", 2}, {"size", 10}, {"dt", 0}}));
    pull.dt = onePointNine;
    EXPECT_EQ(pull.toDictionary()["dt"], 1000);

    FilteredPullParams filtered;
    filtered.classId = 9;
    // 999 ms past a full second tells cutting from rounding: rounding would give 1418342401000.
    filtered.dt = Date::fromMillis(1418342400999);
    EXPECT_EQ(filtered.toDictionary(), (json{{"pullType", 0}, {"size", 0}, {"classId", 9}, {"dt", 1418342400000}}));

    PageNSizeParams page;
    page.pageSize = 20;
    EXPECT_EQ(page.toDictionary(), (json{{"pageSize", 20}, {"dt", 0}}));
    page.dt = onePointNine;
    EXPECT_EQ(page.toDictionary()["dt"], 1900);

    PagerParams pager;
    pager.page = 3;
    pager.size = 10;
    EXPECT_EQ(pager.toDictionary(), (json{{"page", 3}, {"size", 10}}));

    NextPageParams next;
    next.size = 10;
    // An unset dt is sent as an explicit null here, not left out as an optional field of ItemModel
    // is.
    EXPECT_EQ(next.toDictionary(), (json{{"dt", nullptr}, {"size", 10}}));
    next.dt = onePointNine;
    EXPECT_EQ(next.toDictionary()["dt"], ModelDates::textFromDate(onePointNine));
}

// The envelope's keys depend on the bundle name in force when a dictionary is converted. The plain
// form is checked first, because the override then holds for the rest of the test.
TEST_F(ModelTest, EnvelopeKeysFollowTheEdition) {
    const platform::Calendar local;
    json plain = {{"cmd", 10001}, {"state", 1}, {"msg", "ok"}, {"dt", 1500}};
    auto envelope = modelFromDictionary<RootModel>(plain);
    ASSERT_TRUE(envelope);
    EXPECT_EQ(envelope->cmd, "10001");
    EXPECT_EQ(envelope->dt, Date::fromMillis(1500));
    EXPECT_EQ(modelFromDictionary<RootModel>({{"cmd", 1}, {"state", 1}}), nullptr);  // "dt" is required
    EXPECT_TRUE(modelFromDictionary<RootModel>({{"cmd", 1}, {"state", 1}, {"dt", 0}}));

    platform::Bundle::main().overrideInfo("CFBundleName", "PennarollForKm");
    json renamed = {{"cmd", "1"}, {"resultState", 1}, {"resultMsg", "好"}, {"operationTime", "2016-03-01 08:00:00"}};
    auto km = modelFromDictionary<RootModel>(renamed);
    ASSERT_TRUE(km);
    EXPECT_EQ(km->state, 1);
    EXPECT_EQ(km->msg, "好");
    // This text has no milliseconds and is still read, although the same form gives ItemModel no
    // date.
    EXPECT_EQ(km->dt, local.date(2016, 3, 1, 8));
    EXPECT_TRUE(km->toDictionary().contains("resultState"));
    // With the renamed keys in force, the plain dictionary no longer supplies the required ones.
    EXPECT_EQ(modelFromDictionary<RootModel>(plain), nullptr);

    auto copy = RootModel::initWithModel(*km);
    EXPECT_EQ(*copy, *km);
}

// Setting nullopt neither adds a key nor removes an existing one: "k" keeps "a". Adding entries
// merges and overwrites, while setDict replaces the whole content.
TEST(NSSafeMutableDictionary, NilValuesAreIgnored) {
    auto dict = NSSafeMutableDictionary::dictionary();
    dict->setObject(json("a"), "k");
    dict->setObject(std::nullopt, "k");
    dict->setObject(std::nullopt, "none");
    dict->setObject(json(nullptr), "null");  // an explicit null is a value
    EXPECT_EQ(dict->count(), 2u);
    EXPECT_EQ(dict->objectForKey("k"), json("a"));
    EXPECT_EQ(dict->objectForKey("none"), std::nullopt);
    dict->addEntriesFromDictionary({{"x", 1}, {"k", "b"}});
    EXPECT_EQ(dict->allKeys(), (std::vector<std::string>{"k", "null", "x"}));
    EXPECT_EQ(dict->objectForKey("k"), json("b"));
    dict->removeObjectForKey("x");
    EXPECT_EQ(dict->allValues().size(), 2u);
    dict->setDict({{"only", true}});
    EXPECT_EQ(dict->dict(), (json{{"only", true}}));
    dict->removeAllObjects();
    EXPECT_EQ(dict->count(), 0u);
}
