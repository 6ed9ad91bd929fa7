// The attendance models as the replies and requests carry them: required
// fields, renamed keys both ways, untyped lists, status texts by edition.
#include "tests/attendance/AttendanceFixture.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// Checks how the attendance models turn JSON into fields and back, which missing keys make reading
// fail, and which texts their codes give. Reading goes through modelFromDictionary, which answers
// null when a required key is absent, and writing goes through toDictionary, where a renamed field
// must appear under its key in the JSON and not under its C++ name. The tests are plain ones
// without the attendance fixture's session or clock; they borrow only its leaveJson builder. The
// edition test changes the main bundle's name and has to restore it.
TEST(AttendanceModels, RenamedKeysReadAndWriteBothWays) {
    auto leave = modelFromDictionary<AttandanceLeaveModel>(leaveJson(12, 2));
    ASSERT_TRUE(leave);
    EXPECT_EQ(leave->attanLeaveId, 12);
    EXPECT_EQ(leave->toDictionary()["id"], 12);
    EXPECT_FALSE(leave->toDictionary().contains("attanLeaveId"));

    auto params = modelFromDictionary<ReqAttanLeaveParams>(json{{"pwd", "secret"}, {"content", "病"}});
    ASSERT_TRUE(params);
    EXPECT_EQ(params->password, "secret");
    EXPECT_EQ(params->toDictionary()["pwd"], "secret");
    EXPECT_FALSE(params->toDictionary().contains("password"));

    // The late list mixes a bare string with an object, and must come through unchanged because
    // its items are not given a type. An empty "signs" array is still written back, not dropped.
    auto record = modelFromDictionary<Attan4TeacherRecordModel>(
        json{{"lates", {"甲", {{"name", "乙"}}}}, {"signs", json::array()}, {"leaveCount", 2}});
    ASSERT_TRUE(record);
    EXPECT_EQ(record->lateStudents, json::array({"甲", {{"name", "乙"}}}));
    const json written = record->toDictionary();
    EXPECT_EQ(written["lates"], record->lateStudents);
    EXPECT_TRUE(written.contains("signs"));
    EXPECT_FALSE(written.contains("lateStudents"));

    // The date is set, so the key is missing from the output because the field is written under
    // another name, not because it has no value.
    PullUnusualAttanParams query;
    query.dt = platform::Date::fromMillis(5000);
    EXPECT_FALSE(query.toDictionary().contains("dt"));
}

TEST(AttendanceModels, RequiredFieldsDecideWhatReads) {
    struct Case {
        const char* name;
        // Each row does its own reading and reduces it to a bool, which lets rows of different
        // model types share one table.
        std::function<bool()> reads;
        bool expected;
    };
    const Case cases[] = {
        {.name = "a leave without status",
         .reads =
             [] {
                 return modelFromDictionary<AttandanceLeaveModel>(json{{"id", 1}}) != nullptr;
             },
         .expected = false},
        {.name = "a leave without id",
         .reads =
             [] {
                 return modelFromDictionary<AttandanceLeaveModel>(json{{"status", 1}}) != nullptr;
             },
         .expected = false},
        {.name = "a leave page with one bad item",
         .reads =
             [] {
                 // The first item is complete and the second has an id but no status. One item
                 // that cannot be read fails the whole page; it is not skipped.
                 return modelFromDictionary<AttandanceLeaveItemAndReadCountModel>(json{
                            {"state", 1}, {"cmd", 100124}, {"dt", 0}, {"items", {leaveJson(1, 0), {{"id", 2}}}}}) !=
                        nullptr;
             },
         .expected = false},
        {.name = "a leave page without items",
         .reads =
             [] {
                 // Unlike a bad item, a missing list is accepted and reads as an empty one.
                 auto page = modelFromDictionary<AttandanceLeaveItemAndReadCountModel>(
                     json{{"state", 1}, {"cmd", 100124}, {"dt", 0}});
                 return page && page->items.empty();
             },
         .expected = true},
        {.name = "a parent's day without sections",
         .reads =
             [] {
                 // Sections that the reply leaves out stay null, so code that uses a day has to
                 // check each of the three before reading it.
                 auto day = modelFromDictionary<AttanOfParModel>(json{{"state", 1}, {"cmd", 100123}, {"dt", 0}});
                 return day && !day->am && !day->pm && !day->night;
             },
         .expected = true},
        {.name = "day sums without anything, the envelope included",
         .reads = [] { return modelFromDictionary<AttanOfTeaModel>(json::object()) != nullptr; },
         .expected = true},
        {.name = "an exception without time",
         .reads =
             [] {
                 // Only the time is missing here, and it stays unset while the name is still read.
                 // The next row drops userId instead, and that makes reading fail.
                 auto model = modelFromDictionary<UnusualAttanModel>(json{{"userId", 3}, {"userName", "林"}});
                 return model && model->userName == "林" && !model->time;
             },
         .expected = true},
        {.name = "an exception without userId",
         .reads =
             [] {
                 return modelFromDictionary<UnusualAttanModel>(json{{"userName", "林"}}) != nullptr;
             },
         .expected = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.reads(), c.expected);
    }
}

TEST(AttendanceModels, CodeTextsAndTheSectionCopy) {
    // One code is tried as type, section and goOrLeave at once, and each column holds the text for
    // that meaning. Code 1, for example, gives 迟到, 上午 and 放学. A code with no text in a column
    // gives an empty string.
    struct Case {
        uint64_t code;
        const char* type;
        const char* section;
        const char* goOrLeave;
    };
    const Case cases[] = {
        {.code = 0, .type = "正常", .section = "", .goOrLeave = "上学"},
        {.code = 1, .type = "迟到", .section = "上午", .goOrLeave = "放学"},
        {.code = 3, .type = "未打卡", .section = "晚上", .goOrLeave = ""},
        {.code = 6, .type = "旷课", .section = "", .goOrLeave = ""},
        {.code = 7, .type = "", .section = "", .goOrLeave = ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Attan4TeacherRecordModel record;
        record.type = record.section = record.goOrLeave = c.code;
        EXPECT_EQ(record.getTypeText(), c.type);
        EXPECT_EQ(record.getSectionText(), c.section);
        EXPECT_EQ(record.getGoOrLeaveText(), c.goOrLeave);
        AttanRecordModel other;
        // This model answers the same type and section texts as the record above, so a change to
        // one table of texts has to be made for both.
        other.type = other.section = c.code;
        EXPECT_EQ(other.getTypeText(), c.type);
        EXPECT_EQ(other.getSectionText(), c.section);
    }

    Attan4TeacherRecordModel record;
    record.section = 2;
    record.lateStudents = json::array({"甲"});
    record.lateCount = 1;
    // The value 0 sends the late list to lateStudents, while 1 and 2 both send it to
    // pmLateStudents. The list not filled stays a null JSON value, which is not equal to an empty
    // array.
    for (uint64_t goOrLeave : {0, 1, 2}) {
        SCOPED_TRACE(goOrLeave);
        record.goOrLeave = goOrLeave;
        auto copy = Attan4TeaSectionModel::initWithRecordModel(record);
        EXPECT_EQ(copy->section, 2u);
        // The record's count is 1, yet the copy keeps 0: the section and the late list are carried
        // over, the count is not.
        EXPECT_EQ(copy->lateCount, 0);
        EXPECT_EQ(copy->lateStudents, goOrLeave == 0 ? record.lateStudents : json());
        EXPECT_EQ(copy->pmLateStudents, goOrLeave == 0 ? json() : record.lateStudents);
    }
}

TEST(AttendanceModels, ExceptionTextsByEdition) {
    struct Case {
        const char* edition;
        uint64_t type;
        const char* text;
    };
    // Type 8 is the telling pair: the same code reads 进入宿舍 in one edition and 其他 in the other.
    // Type 11 has no text in the first edition and gives an empty string.
    const Case cases[] = {
        {.edition = "QuvTarsel", .type = 5, .text = "事假"},
        {.edition = "QuvTarsel", .type = 8, .text = "进入宿舍"},
        {.edition = "QuvTarsel", .type = 11, .text = ""},
        {.edition = "QuvWendaroProvince", .type = 8, .text = "其他"},
        {.edition = "QuvWendaroProvince", .type = 6, .text = "旷课"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + std::to_string(c.type));
        // The edition is taken from the bundle's name, so the override has to be in place before
        // the text is asked for.
        platform::Bundle::main().overrideInfo("CFBundleName", c.edition);
        UnusualAttanModel model;
        model.type = c.type;
        EXPECT_EQ(model.attandenceStatusString(), c.text);
    }
    // The main bundle is shared by the whole process, so an override left here would change the
    // edition for tests that run later. The checks in the loop do not stop the test, so a wrong
    // text still leads to this line.
    platform::Bundle::main().clearOverrides();
}

}  // namespace
