// The homework models: the person lists of id texts by edition (hostile
// texts select nobody and change nothing), what a homework element needs to
// become a row, the observed state, and the dictionary forms of the
// parameters.
#include "data/AttachmentModels.h"
#include "tests/homework/HomeworkFixture.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

// Feeds tables of inputs to the homework models and compares the results with expectations written
// beside them. Turning an id text into persons depends on the edition, so the edition is switched
// before each lookup, and the persons come from a stored table that every lookup must leave as it
// was. Rows are built from JSON elements and written back as JSON, while the request parameters go
// one way, from fields to a dictionary compared as a whole.
class HomeworkModels : public HomeworkTest {};

TEST_F(HomeworkModels, IdTextsBecomePersonsByEditionAndHostileTextsSelectNobody) {
    struct Case {
        const char* edition;
        std::string ids;
        // Student ids of the persons found, or person ids in "QuvLunvar", sorted.
        std::vector<int64_t> found;
    };
    // Pieces of a list are judged one at a time: in "102,0x65,1e2,'101'" the plain 102 still finds
    // its person, while 0x65, which is hexadecimal for 101, finds nobody. A leading number is not
    // enough either, as "101) OR 1=1 --" selects no one.
    const std::vector<Case> cases = {
        // One person per student id, even where two parents share one.
        {.edition = edition::kTarsel, .ids = "101,102", .found = {101, 102}},
        {.edition = edition::kTarsel, .ids = " 103 ,", .found = {103}},
        {.edition = edition::kTarsel, .ids = "6001", .found = {}},
        {.edition = edition::kLunvar, .ids = "6002,6001", .found = {6001, 6002}},
        {.edition = edition::kLunvar, .ids = "101", .found = {}},
        {.edition = edition::kTarsel, .ids = "1) OR (1=1", .found = {}},
        {.edition = edition::kTarsel, .ids = "101) OR 1=1 --", .found = {}},
        {.edition = edition::kTarsel, .ids = "102,0x65,1e2,'101'", .found = {102}},
        {.edition = edition::kLunvar, .ids = "6001); DELETE FROM persons; --", .found = {}},
        {.edition = edition::kLunvar, .ids = "", .found = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.ids);
        runAs(c.edition);
        std::vector<int64_t> found;
        for (const auto& person : HomeworkPersons::personsOfIds(c.ids)) {
            found.push_back(edition::is(edition::kLunvar) ? person->personId : person->studentId);
        }
        // The order of the persons is left open, so the found ids are put in ascending order;
        // "6002,6001" is expected as 6001, 6002.
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(rowCount("persons"), 5);
    }
}

TEST_F(HomeworkModels, AHomeworkElementNeedsOnlyItsIdAndItsStateIsObserved) {
    struct Case {
        json element;
        bool builds;
    };
    // An id may be a number or a text of digits. A missing or list id refuses the element, and so
    // does a wrongly shaped optional member, such as a text among the pictures or an object as
    // readCount.
    const std::vector<Case> cases = {
        {.element = {{"id", 1}}, .builds = true},
        {.element = {{"id", "12"}, {"dt", 1772438400000}, {"isShowed", 1}}, .builds = true},
        {.element = {{"content", "无号"}}, .builds = false},
        {.element = {{"id", {1, 2}}}, .builds = false},
        {.element = {{"id", 1}, {"images", {"not a picture"}}}, .builds = false},
        {.element = {{"id", 1}, {"readCount", {{"n", 1}}}}, .builds = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element.dump());
        EXPECT_EQ(modelFromDictionary<HomeworkRow>(c.element) != nullptr, c.builds);
    }

    auto row = modelFromDictionary<HomeworkRow>(json{{"id", 3}, {"finishStatus", 2}});
    ASSERT_TRUE(row);
    std::vector<std::pair<uint64_t, uint64_t>> heard;
    // The observer writes to a local list by reference, and the row was created before that list
    // and outlives it, so the token is used to take the observer off before the scope ends.
    auto token = row->finishStatus.addObserver([&](uint64_t now, uint64_t before) { heard.emplace_back(now, before); });
    row->finishStatus.set(3);
    // Setting the value it already has calls no observer: starting from 2, the steps 3, 3, 5 yield
    // the two pairs (3, 2) and (5, 3).
    row->finishStatus.set(3);
    row->finishStatus.set(5);
    row->finishStatus.removeObserver(token);
    EXPECT_EQ(heard, (std::vector<std::pair<uint64_t, uint64_t>>{{3, 2}, {5, 3}}));
    EXPECT_EQ(row->toDictionary()["finishStatus"], 5);
}

TEST_F(HomeworkModels, ParametersWriteTheirOwnKeysAndNeverTheirPictures) {
    CommentHomeworkParams comment;
    comment.homeworkId = 7;
    comment.images = {picture()};
    comment.image = picture();
    ReplyHomeworkCmtParams answer;
    answer.homeworkId = 7;
    answer.content = "谢谢";
    answer.commentId = 88;
    HomeworkIssueParams issue;
    issue.type = 1;
    issue.content = "读";
    issue.classes = {std::make_shared<ClassModel>()};
    issue.images = {picture()};
    HomeworkNoticeParams notice;
    auto parent = std::make_shared<PersonModel>();
    parent->personId = 7;
    parent->type = 2;
    auto teacher = std::make_shared<PersonModel>();
    teacher->personId = 9;
    teacher->type = 1;
    notice.setUsers({parent, teacher});
    struct Case {
        const char* what;
        json dictionary;
        json expected;
    };
    // Unset values differ by key: a comment's content and a homework's lastDt are written as null,
    // while an unset sign or smsContent has no key at all. Equality covers the whole object, so a
    // stray images, image or classes key would fail its case.
    const std::vector<Case> cases = {
        {"comment without text", comment.toDictionary(), {{"homeworkId", 7}, {"content", nullptr}}},
        {"reply", answer.toDictionary(), {{"homeworkId", 7}, {"content", "谢谢"}, {"commentId", 88}}},
        {"homework without signature, SMS text or date",
         issue.toDictionary(),
         {{"type", 1},
          {"lastDt", nullptr},
          {"content", "读"},
          {"smsEnable", false},
          {"require", 0},
          {"sync", 0},
          {"withoutSchoolSign", 0},
          {"msgSendType", 0}}},
        {"reminder",
         notice.toDictionary(),
         {{"type", 0},
          {"users", {{{"userId", 7}, {"userType", 2}}, {{"userId", 9}, {"userType", 1}}}},
          {"homeworkId", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.dictionary, c.expected);
    }
}
