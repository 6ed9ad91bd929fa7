// Every command of the homework data class over real HTTP against the
// loopback back end in the edition's envelope: the body each sends (its own
// keys and the common parameters, which of them wins), the uploads before
// it, the value or failure it reports, and what it leaves in the tables.
#include "data/AttachmentModels.h"
#include "data/HttpTransport.h"
#include "data/PagingParams.h"
#include "platform/foundation/NetworkMonitor.h"
#include "session/BasicModuleData.h"
#include "tests/homework/HomeworkFixture.h"
#include "tests/support/CommandCases.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

using Works = HomeworkModuleData;

// One command of the table.
struct CommandCase {
    // Shown with every failure of the row through SCOPED_TRACE, so it has to tell the rows apart.
    const char* name;
    // Selects both the route the reply is served on and the bodies that are counted afterwards.
    int64_t cmd;
    json reply = json::object();  // the reply's members besides the envelope
    // Runs after the tables are emptied and before the recorded requests are cleared, so it can
    // store rows, and nothing it causes counts as a request of the command.
    std::function<void()> setup = nullptr;
    // Has no default and is called without a check, so a row that leaves it out would throw
    // std::bad_function_call.
    std::function<void(Heard&)> call;
    // The request's own keys, and whether they come after the common
    // parameters (and so replace common keys of the same name).
    json own = json::object();
    // The order matters only for a key that both sides carry: the one written later wins. It is
    // true for the results, signature and reasons commands and for the teacher's classes.
    bool ownLast = false;
    // False for a command that is refused or loses an upload before its own request goes out; run
    // then expects no body at all.
    bool sent = true;
    // How often the start callback is heard. requestClassListWithPersonModel is given no such
    // callback, hence the 0 in its rows.
    int starts = 1;
    // Counts from 1 over all uploads of the row. With 2, the first upload succeeds and the second
    // is refused.
    std::optional<int> refuseUpload = std::nullopt;
    std::vector<std::string> uploads = {};  // content types of the uploads, in order
    std::string failure = "";               // "text:code" when it fails
    // Gets the value handed to the success callback, as JSON.
    std::function<void(const json& value)> check = nullptr;
    // Looks at the tables after the command has ended, and runs for failing rows too, where it
    // shows that nothing was changed.
    std::function<void()> effect = nullptr;
};

std::shared_ptr<ClassModel> classWithId(int64_t id) {
    auto model = std::make_shared<ClassModel>();
    // A publish request carries only the ids, as in "12,15,3", so the name never shows up in the
    // expected bodies.
    model->classId = id;
    model->name = "班" + std::to_string(id);
    return model;
}

json workCommentJson(int64_t id, const json& extra = json::object()) {
    // A higher id means an older comment, by id minutes, so a list written in rising ids is newest
    // first.
    json comment = {
        {"id", id},
        {"userId", 6001},
        {"userType", 2},
        {"username", "林海"},
        {"likeCount", 1},
        {"isLike", false},
        {"dt", homeworkDateText(homeworkMinutesFromNow(-id))},
        {"replyItems", json::array({{{"id", 1}, {"userId", 5001}, {"userType", 1}, {"username", "王晓岚"}}})}};
    // update replaces whole members: passing replyItems drops the default reply and puts the given
    // list in its place, which is how comment 3 gets a reply without a username.
    comment.update(extra);
    return comment;
}

std::set<int64_t> studentIdsOf(const json& persons) {
    std::set<int64_t> ids;
    // A person without a student id counts as -1, so it shows up in a comparison instead of
    // vanishing. The default is written as int64_t because value() takes its return type from it.
    // A set also hides order and repeats, so where repeats matter the size is checked as well.
    for (const auto& person : persons) ids.insert(person.value("studentId", int64_t{-1}));
    return ids;
}

// Sets no more than id and type, which is what reminders and the teacher's classes request send of
// a person.
std::shared_ptr<PersonModel> personOf(int64_t id, int32_t type) {
    auto person = std::make_shared<PersonModel>();
    person->personId = id;
    person->type = type;
    return person;
}

}  // namespace

class HomeworkRequests : public HomeworkTest {
protected:
    // Takes each row through the same order: empty the tables, serve the replies, set up, clear
    // the request record, call, wait for the end and for the traffic, then compare callbacks,
    // uploads, body and tables. A failed ASSERT leaves the whole method, so the rows after it are
    // not run.
    void run(const std::vector<CommandCase>& cases) {
        auto imp = DBHelper::sharedDBHelper()->imp();
        for (const CommandCase& row : cases) {
            SCOPED_TRACE(row.name);
            // Rows reuse the same ids, homework 7 above all, and some count whole tables, so
            // nothing stored by the row before may remain.
            for (const char* table : {"homework", "image", "audio", "homeworkSubject", "HomeworkClass"}) {
                ASSERT_TRUE(imp->excuteSql(std::string("DELETE FROM ") + table));
            }
            replyHomework(row.cmd, row.reply);
            // Set for every row, so that a refusal asked for by one row does not reach the next.
            // The numbers in the uploaded addresses start at 1 again each time, as the expected
            // /t1 and /p1 show.
            serveUploads(row.refuseUpload);
            if (row.setup) row.setup();
            backend.clearRequests();

            auto heard = Heard::make();
            row.call(*heard);
            ASSERT_TRUE(waitFor(*heard));
            // The callbacks may end before the last traffic does; waiting here keeps a second,
            // unexpected request from arriving after the count.
            WAIT_FOR(nothingUnderWay());
            // The value is parsed only when the command ended as the row says and the row has a
            // check, for a failure leaves no value to parse.
            if (expectEnded(*heard, row.starts, row.failure) && row.check) row.check(json::parse(heard->value));
            EXPECT_EQ(uploadsReceived(), row.uploads);
            auto bodies = bodiesFor(homeworkModule(), row.cmd);
            // One request at most per command. The ASSERT also guards the lines after it, as
            // reading the first body of an empty list would be undefined.
            ASSERT_EQ(bodies.size(), row.sent ? 1u : 0u);
            if (row.sent) {
                // The whole body is compared, the row's keys joined with the common parameters in
                // the order ownLast gives, so a missing, extra or overwritten key fails.
                EXPECT_EQ(bodies[0], commandBody(row.own, row.cmd, row.ownLast));
            }
            if (row.effect) row.effect();
        }
    }

    static json stored(int64_t id, const char* column) { return storedHomework(id)[column]; }
    static int64_t picturesOf(int64_t homeworkId) {
        // masterId is compared as text, hence the quotes around the number.
        return static_cast<int64_t>(rowsOf("image", "\"masterId\" = '" + std::to_string(homeworkId) + "'").size());
    }
};

TEST_F(HomeworkRequests, EveryCommandSendsItsKeysAndReportsAndStoresAsItsReplySays) {
    // Base of the three publish forms: the other two are copies with fields added or changed, so
    // what is set here reaches all of them.
    auto publishing = std::make_shared<HomeworkIssueParams>();
    publishing->type = 1;
    publishing->content = "读课文";
    publishing->sync = 1;
    auto full = std::make_shared<HomeworkIssueParams>(*publishing);
    // These ids are not in rising order, so the expected "12,15,3" shows that they go out in the
    // order chosen.
    full->classes = {classWithId(12), classWithId(15), classWithId(3)};
    full->subject = SubjectModel::initWithNameId(2, "数学");
    // 1500 reaches the server as it is, with its half second; the result list further down cuts
    // its time to full seconds instead.
    full->lastDt = platform::Date::fromMillis(1500);
    full->smsEnable = true;
    full->smsContent = "短信";
    full->sign = "王老师";
    // The 2 goes out as 1: the request brings this number down to a yes or no, while the plain
    // form sends its 0 as 0.
    full->withoutSchoolSign = 2;
    // Three pictures are uploaded before the clip, so they become /p1 to /p3 and the clip, the
    // fourth upload, becomes /c4.
    full->images = {picture(), picture(), picture()};
    full->audios = {clip(2.5)};
    auto onePictureOneClip = std::make_shared<HomeworkIssueParams>(*publishing);
    onePictureOneClip->images = {picture()};
    onePictureOneClip->audios = {clip(1)};
    // What a form with only type, content and sync set sends. The request has no null and no
    // boolean: an unset date becomes 0, smsEnable becomes 0, no classes become an empty text and
    // no subject becomes 0. The unset sign and smsContent leave no key.
    const json publishedPlain = {{"type", 1},
                                 {"lastDt", 0},
                                 {"content", "读课文"},
                                 {"smsEnable", 0},
                                 {"require", 0},
                                 {"sync", 1},
                                 {"withoutSchoolSign", 0},
                                 {"msgSendType", 0},
                                 {"images", json::array()},
                                 {"audios", json::array()},
                                 {"classIds", ""},
                                 {"subjectId", 0}};

    CommentHomeworkParams comment;
    comment.homeworkId = 7;
    comment.content = "很好";
    // Copied after homework id and content are set, so the two comments differ only in their
    // pictures.
    CommentHomeworkParams commentWithPictures = comment;
    commentWithPictures.images = {picture(), picture()};
    ReplyHomeworkCmtParams answer;
    answer.homeworkId = 7;
    answer.content = "谢谢";
    answer.commentId = 88;
    answer.image = picture();
    ReplyHomeworkCmtParams replyWithoutComment = answer;
    // This reply still has its picture, yet its row expects no upload: the missing comment id is
    // noticed before anything is sent.
    replyWithoutComment.commentId = 0;

    NextPageParams olderHomework;
    // Homework 3 of the stored five lies at exactly this time, which tests the edge: the next page
    // must hold older rows only.
    olderHomework.dt = homeworkMinutesFromNow(-30);
    olderHomework.size = 2;
    NextPageParams olderComments;
    olderComments.dt = homeworkMinutesFromNow(-3);
    olderComments.size = 5;

    HomeworkNoticeParams notice;
    notice.type = 1;
    notice.homeworkId = 7;
    notice.setUsers({personOf(6001, 2), personOf(5002, 1)});
    HomeworkReportOfTeacherParams teacherReport;
    teacherReport.homeworkId = 7;
    teacherReport.type = 1;
    HomeworkSubmitParams done;
    done.homeworkId = 7;
    done.elapsed = 2;
    done.difficulty = 1;
    PullHomeworkShowRsltParams results;
    results.pullType = 1;
    results.size = 10;
    // Sent as 1000: 1900 / 1000 is 1 in whole seconds, and 1 * 1000 gives the value in the body.
    results.dt = platform::Date::fromMillis(1900);
    results.homeworkId = 7;
    results.reqUserType = 2;
    SubmitHomeworkRsltParams result;
    result.homeworkId = 7;
    result.content = "成果";
    result.images = {picture()};
    HomeworkSignParams sign;
    sign.homeworkId = 7;
    // The signature goes out as the bare address of the uploaded picture, not as a thumb and
    // original pair like the pictures of comments and results.
    sign.sign = picture();
    // A boolean in the form, 1 in the body.
    sign.isFinished = true;
    sign.elapsed = 3;

    // Returns a setup that stores homework 7 with the given members. extra is captured by copy,
    // since the setup runs inside run, long after this call has returned and its argument is gone.
    auto storeSeven = [](json extra) { return [extra] { storeHomework({homeworkJson(7, 5, extra)}); }; };
    auto storeFive = [] {
        // Each homework is 60 - 10 * id minutes old, so 1 is 50 minutes old and 5 only 10; a
        // higher id is newer.
        for (int64_t id = 1; id <= 5; ++id) storeHomework({homeworkJson(id, 60 - 10 * id)});
    };
    using Rows = std::vector<std::shared_ptr<HomeworkRow>>;
    using Comments = std::vector<std::shared_ptr<HomeworkCommentRow>>;

    const std::vector<CommandCase> cases = {
        // ---- The list, one homework, read marks ----
        {.name = "first page",
         .cmd = Works::kListCmd,
         .reply = {{"items",
                    {homeworkJson(4, 5,
                                  {{"images", {pictureJson("a"), pictureJson("b")}},
                                   {"audios", {{{"url", quv::test::refusingAddress("/v")}, {"duration", 3}}}}}),
                     {{"id", 3}, {"status", 2}},
                     {{"content", "no id"}}}}},
         .setup =
             [] {
                 // Ages of 50, 40 and 30 minutes. The reply brings a newer homework 4, gives 3 the
                 // status 2 and has one element without an id.
                 storeHomework({homeworkJson(1, 50), homeworkJson(2, 40), homeworkJson(3, 30)});
             },
         .call = calling<Rows>(&Works::requestHomeworkFirstPage, int64_t{3}),
         .own = {{"size", 3}, {"dt", 0}, {"pullType", 1}},
         .check =
             [](const json& value) {
                 // Stored rows missing from the reply stay in the page: 4 is 5 minutes old, 2 is
                 // 40 and 1 is 50, newest first. Homework 3 is left out for its status, and the
                 // element without an id is skipped.
                 EXPECT_EQ(listIds(value), (std::vector<int64_t>{4, 2, 1}));
                 EXPECT_EQ(value[0]["images"].size(), 2u);
                 EXPECT_EQ(value[0]["audios"][0]["url"], quv::test::refusingAddress("/v"));
             },
         .effect =
             [] {
                 // Status 2 marks the stored row as deleted; the row itself stays in the table.
                 EXPECT_EQ(stored(3, "isDeleted"), 1);
                 EXPECT_EQ(picturesOf(4), 2);
             }},
        {.name = "first page whose items are no list",
         .cmd = Works::kListCmd,
         .reply = {{"items", {{"id", 9}}}},
         .setup = storeFive,
         .call = calling<Rows>(&Works::requestHomeworkFirstPage, int64_t{2}),
         .own = {{"size", 2}, {"dt", 0}, {"pullType", 1}},
         .check =
             [](const json& value) {
                 // An object where a list should be adds nothing and is no failure; the page is
                 // then the newest two stored rows.
                 EXPECT_EQ(listIds(value), (std::vector<int64_t>{5, 4}));
             }},
        {.name = "next page",
         .cmd = Works::kListCmd,
         .reply = {{"items", {homeworkJson(6, 45)}}},
         .setup = storeFive,
         .call =
             [olderHomework](Heard& h) {
                 // The failure callback of this command has a third argument, the stored rows,
                 // which the row's own failure callback does not take. The lambda drops it and
                 // passes text and code on.
                 Works::sharedHomeworkModuleData()->requestHomeworkNextPage(
                     olderHomework, h.start(), h.successDescribing<Rows>(),
                     [failure = h.failure()](const std::string& text, int64_t code, const auto&) {
                         failure(text, code);
                     });
             },
         .own = {{"dt", homeworkMinutesFromNow(-30).millisSince1970()}, {"size", 2}, {"pullType", 2}},
         .check =
             [](const json& value) {
                 // Older than 30 minutes are 2 at 40, the received 6 at 45 and 1 at 50. Homework 3
                 // at exactly 30 is out, and the size of 2 cuts off 1.
                 EXPECT_EQ(listIds(value), (std::vector<int64_t>{2, 6}));
             }},
        {.name = "details",
         .cmd = Works::kDetailsCmd,
         .reply = homeworkJson(9, 5, {{"images", {pictureJson("x")}}}),
         .call = calling<std::shared_ptr<HomeworkRow>>(&Works::requestHomeworkDetails, int64_t{9}),
         .own = {{"homeworkId", 9}},
         .check =
             [](const json& value) {
                 // Details are given to the caller and not stored, as the row's effect finds no
                 // homework 9 in the table.
                 EXPECT_EQ(value["id"], 9);
                 EXPECT_EQ(value["images"].size(), 1u);
             },
         .effect = [] { EXPECT_TRUE(storedHomework(9).is_null()); }},
        {.name = "details that are no homework",
         .cmd = Works::kDetailsCmd,
         .reply = {{"id", {{"not", "a number"}}}},
         .call = calling<std::shared_ptr<HomeworkRow>>(&Works::requestHomeworkDetails, int64_t{9}),
         .own = {{"homeworkId", 9}},
         .failure = "数据加载失败:5"},
        {.name = "mark read",
         .cmd = Works::kMarkReadedCmd,
         .setup = storeSeven({{"finishStatus", 1}}),
         .call = calling<bool>(&Works::requestMarkReadedHomework, int64_t{7}),
         .own = {{"homeworkId", 7}},
         .check = [](const json& value) { EXPECT_EQ(value, true); },
         .effect = [] { EXPECT_EQ(stored(7, "finishStatus"), 2); }},

        // ---- Subjects and classes ----
        {.name = "subjects",
         .cmd = Works::kSubjectListCmd,
         .reply = {{"items", {{{"id", 1}, {"name", "语文"}}, {{"id", 2}, {"name", "数学"}}, {{"name", "无号"}}}}},
         .setup =
             [] {
                 // An older subject is stored first to show that a received list replaces the
                 // table rather than adding to it: two rows remain, not three.
                 HomeworkSubjectTable::sharedHomeworkSubjectTable()->replaceAll(
                     {SubjectModel::initWithNameId(7, "美术")});
             },
         .call = calling<std::vector<std::shared_ptr<SubjectModel>>>(&Works::requestSubjectList),
         .check =
             [](const json& value) {
                 // The third element has a name but no id and is left out, in the value and in the
                 // table.
                 EXPECT_EQ(listIds(value), (std::vector<int64_t>{1, 2}));
             },
         .effect = [] { EXPECT_EQ(rowCount("homeworkSubject"), 2); }},
        {.name = "subjects, none",
         .cmd = Works::kSubjectListCmd,
         .reply = {{"items", json::array()}},
         .setup =
             [] {
                 // The same starting table, but an empty list is no replacement: the command
                 // succeeds with nothing and subject 7 stays stored.
                 HomeworkSubjectTable::sharedHomeworkSubjectTable()->replaceAll(
                     {SubjectModel::initWithNameId(7, "美术")});
             },
         .call = calling<std::vector<std::shared_ptr<SubjectModel>>>(&Works::requestSubjectList),
         .check = [](const json& value) { EXPECT_EQ(value, json::array()); },
         .effect = [] { EXPECT_TRUE(HomeworkSubjectTable::sharedHomeworkSubjectTable()->subjectOfId(7)); }},
        {.name = "classes",
         .cmd = Works::kClassListCmd,
         .reply = {{"items", {{{"id", 41}, {"name", "三年级一班"}, {"count", 3}}}}},
         .call = calling<std::vector<std::shared_ptr<ClassModel>>>(&Works::requestClassList),
         .check = [](const json& value) { EXPECT_EQ(listIds(value), std::vector<int64_t>{41}); },
         .effect =
             [] {
                 auto classes = HomeworkClassTable::sharedHomeworkClassTable()->list();
                 // The ASSERT keeps the next line from reading the first class of an empty list.
                 ASSERT_EQ(classes.size(), 1u);
                 EXPECT_EQ(classes[0]->count, 3);
             }},
        {.name = "a teacher's subjects and classes",
         .cmd = Works::kTeacherClassesCmd,
         .reply = {{"subjects", {{{"id", 2}, {"name", "数学"}}, 5}}, {"classes", {{{"id", 41}, {"name", "一班"}}}}},
         .call =
             [](Heard& h) {
                 Works::sharedHomeworkModuleData()->requestClassListWithPersonModel(
                     personOf(5002, 1), h.successDescribing<std::shared_ptr<HomeworkTeacherInfo>>(), h.failure());
             },
         .own = {{"userId", 5002}, {"userType", 1}},
         .ownLast = true,
         .starts = 0,
         .check =
             [](const json& value) {
                 // The bare 5 beside subject 2 is dropped without failing the reply. The classes
                 // go to the caller only; the effect finds HomeworkClass empty, unlike after the
                 // plain classes command.
                 EXPECT_EQ(listIds(value["subjects"]), std::vector<int64_t>{2});
                 EXPECT_EQ(listIds(value["classes"]), std::vector<int64_t>{41});
             },
         .effect = [] { EXPECT_EQ(rowCount("HomeworkClass"), 0); }},
        {.name = "a parent's subjects and classes",
         .cmd = Works::kTeacherClassesCmd,
         .call =
             [](Heard& h) {
                 // Type 2 is refused on the device with code 101, before any request goes out.
                 Works::sharedHomeworkModuleData()->requestClassListWithPersonModel(
                     personOf(6001, 2), h.successDescribing<std::shared_ptr<HomeworkTeacherInfo>>(), h.failure());
             },
         .sent = false,
         .starts = 0,
         .failure = "老师角色才有此功能:101"},
        {.name = "nobody's subjects and classes",
         .cmd = Works::kTeacherClassesCmd,
         .call =
             [](Heard& h) {
                 // No person at all has its own text but the same code 101, and the null pointer
                 // must be caught before its type is read.
                 Works::sharedHomeworkModuleData()->requestClassListWithPersonModel(
                     nullptr, h.successDescribing<std::shared_ptr<HomeworkTeacherInfo>>(), h.failure());
             },
         .sent = false,
         .starts = 0,
         .failure = "请提供老师ID与类型:101"},

        // ---- Read and completion lists ----
        {.name = "read status",
         .cmd = Works::kCheckInfoCmd,
         .reply = {{"readedItems", "101,102"}, {"notReadedItems", ""}},
         .call = calling<std::shared_ptr<HomeworkCheckedInfo>>(&Works::requestHomeworkCheckInfo, int64_t{7}),
         .own = {{"homeworkId", 7}},
         .check =
             [](const json& value) {
                 // Size and set are both checked: the set alone would hide a student listed twice
                 // through two parents.
                 EXPECT_EQ(value["readedItems"].size(), 2u);
                 EXPECT_EQ(studentIdsOf(value["readedItems"]), (std::set<int64_t>{101, 102}));
                 // An empty text becomes an empty list, not null.
                 EXPECT_EQ(value["notReadedItems"], json::array());
             }},
        {.name = "completion",
         .cmd = Works::kProcessInfoCmd,
         .reply = {{"finishedItems", "103"},
                   {"notFinishedItems", ""},
                   {"notFeedbackedItems", "1) OR (1=1"},
                   {"notFinishedComments",
                    {{{"userId", 6002}, {"username", "周敏"}, {"userType", 2}, {"comment", "太难"}}}}},
         .call = calling<std::shared_ptr<HomeworkProcessInfo>>(&Works::requestHomeworkProcessInfo, int64_t{7}),
         .own = {{"homeworkId", 7}},
         .check =
             [](const json& value) {
                 EXPECT_EQ(studentIdsOf(value["finishedItems"]), std::set<int64_t>{103});
                 // A text that is no list of ids yields nobody, and the other groups of the reply
                 // are still read.
                 EXPECT_EQ(value["notFeedbackedItems"], json::array());
                 EXPECT_EQ(value["notFinishedComments"][0]["comment"], "太难");
             }},
        {.name = "completion of the wrong shape",
         .cmd = Works::kProcessInfoCmd,
         .reply = {{"finishedItems", {{"a", 1}}}},
         .call = calling<std::shared_ptr<HomeworkProcessInfo>>(&Works::requestHomeworkProcessInfo, int64_t{7}),
         .own = {{"homeworkId", 7}},
         .failure = "数据加载失败:5"},

        // ---- Comments ----
        {.name = "comment page",
         .cmd = Works::kCommentListCmd,
         .reply = {{"items",
                    {workCommentJson(1), workCommentJson(2, {{"status", 2}}),
                     workCommentJson(3, {{"replyItems", {{{"id", 1}, {"userId", 1}, {"userType", 1}}}}}),
                     workCommentJson(
                         4, {{"images", {pictureJson("c1"), pictureJson("c2")}}, {"image", pictureJson("c")}})}}},
         .call = calling<Comments>(&Works::requestHomeworkCommentFirstPage, int64_t{7}, int64_t{10}),
         .own = {{"homeworkId", 7}, {"size", 10}, {"dt", 0}, {"pullType", 1}},
         .check =
             [](const json& value) {
                 // Comment 2 is dropped for its status 2, and comment 3 because its reply item has
                 // no username, so one incomplete reply item costs the whole comment.
                 EXPECT_EQ(listIds(value), (std::vector<int64_t>{1, 4}));
                 // images and image are separate members, a list and a single picture, and each
                 // keeps its own addresses.
                 EXPECT_EQ(value[1]["images"][1]["original"], quv::test::refusingAddress("/o/c2"));
                 EXPECT_EQ(value[1]["image"]["original"], quv::test::refusingAddress("/o/c"));
             }},
        {.name = "older comments",
         .cmd = Works::kCommentListCmd,
         .reply = {{"items", {workCommentJson(5)}}},
         .call = calling<Comments>(&Works::requestHomeworkCommentNextPage, int64_t{7}, olderComments),
         .own = {{"dt", homeworkMinutesFromNow(-3).millisSince1970()}, {"size", 5}, {"homeworkId", 7}, {"pullType", 2}},
         .check = [](const json& value) { EXPECT_EQ(listIds(value), std::vector<int64_t>{5}); }},
        {.name = "comment",
         .cmd = Works::kCommentCmd,
         .reply = {{"id", 88}},
         .setup = storeSeven({{"commentCount", 2}}),
         .call = calling<std::shared_ptr<HomeworkCommentRow>>(&Works::requestCommentHomework, comment),
         .own = {{"homeworkId", 7}, {"content", "很好"}},
         .check =
             [](const json& value) {
                 // The server answers with nothing but an id. The rest of the new comment is put
                 // together from the signed-in person, the text sent and the present time, with no
                 // likes, so the caller gets a full row without another request.
                 EXPECT_EQ(value["id"], 88);
                 EXPECT_EQ(value["userId"], 5001);
                 EXPECT_EQ(value["userType"], 1);
                 EXPECT_EQ(value["username"], "王晓岚");
                 EXPECT_EQ(value["userThumb"], quv::test::refusingAddress("/avatar/5001"));
                 EXPECT_EQ(value["comment"], "很好");
                 EXPECT_EQ(value["likeCount"], 0);
                 EXPECT_EQ(value["isLike"], false);
                 EXPECT_EQ(value["dt"], homeworkDateText(homeworkMinutesFromNow(0)));
                 EXPECT_EQ(value["images"], json::array());
             },
         .effect = [] { EXPECT_EQ(stored(7, "commentCount"), 3); }},
        {.name = "comment with two pictures",
         .cmd = Works::kCommentCmd,
         .reply = {{"id", 89}},
         .setup = storeSeven({{"commentCount", 2}}),
         .call = calling<std::shared_ptr<HomeworkCommentRow>>(&Works::requestCommentHomework, commentWithPictures),
         .own = {{"homeworkId", 7},
                 {"content", "很好"},
                 {"images",
                  {{{"thumb", quv::test::refusingAddress("/t1")}, {"original", quv::test::refusingAddress("/p1")}},
                   {{"thumb", quv::test::refusingAddress("/t2")}, {"original", quv::test::refusingAddress("/p2")}}}}},
         .uploads = {"image/jpeg", "image/jpeg"},
         .check =
             [](const json& value) { EXPECT_EQ(value["images"][1]["original"], quv::test::refusingAddress("/p2")); },
         .effect = [] { EXPECT_EQ(stored(7, "commentCount"), 3); }},
        {.name = "comment whose second picture is refused",
         .cmd = Works::kCommentCmd,
         .setup = storeSeven({{"commentCount", 2}}),
         .call = calling<std::shared_ptr<HomeworkCommentRow>>(&Works::requestCommentHomework, commentWithPictures),
         .sent = false,
         .refuseUpload = 2,
         .uploads = {"image/jpeg", "image/jpeg"},
         .failure = "上传图片失败:0",
         .effect = [] { EXPECT_EQ(stored(7, "commentCount"), 2); }},
        {.name = "comment answered without its id",
         .cmd = Works::kCommentCmd,
         .reply = {{"id", 0}},
         .setup = storeSeven({{"commentCount", 2}}),
         .call = calling<std::shared_ptr<HomeworkCommentRow>>(&Works::requestCommentHomework, comment),
         .own = {{"homeworkId", 7}, {"content", "很好"}},
         .failure = "数据加载失败:5",
         .effect = [] { EXPECT_EQ(stored(7, "commentCount"), 2); }},
        {.name = "reply with a picture",
         .cmd = Works::kCommentCmd,
         .reply = {{"id", 99}},
         .setup = storeSeven({{"commentCount", 2}}),
         .call = calling<std::shared_ptr<HomeworkCmtReply>>(&Works::requestReplyHomeworkCmt, answer),
         .own = {{"homeworkId", 7},
                 {"content", "谢谢"},
                 {"commentId", 88},
                 {"image",
                  {{"thumb", quv::test::refusingAddress("/t1")}, {"original", quv::test::refusingAddress("/p1")}}}},
         .uploads = {"image/jpeg"},
         .check =
             [](const json& value) {
                 // A reply uses the command of a comment, with a commentId added, and is built
                 // from the answered id and the sent form in the same way. Unlike a comment it
                 // leaves the stored commentCount at 2.
                 EXPECT_EQ(value["id"], 99);
                 EXPECT_EQ(value["username"], "王晓岚");
                 EXPECT_EQ(value["comment"], "谢谢");
                 EXPECT_EQ(value["image"]["original"], quv::test::refusingAddress("/p1"));
             },
         .effect = [] { EXPECT_EQ(stored(7, "commentCount"), 2); }},
        {.name = "reply without its comment",
         .cmd = Works::kCommentCmd,
         .call = calling<std::shared_ptr<HomeworkCmtReply>>(&Works::requestReplyHomeworkCmt, replyWithoutComment),
         .sent = false,
         .failure = "未传递commentId:0"},
        {.name = "delete a comment at a stored count of 0",
         .cmd = Works::kDeleteCommentCmd,
         .setup = storeSeven({{"commentCount", 0}}),
         .call = calling<bool>(&Works::requestDeleteComment, int64_t{88}, int64_t{7}),
         .own = {{"homeworkId", 7}, {"commentId", 88}},
         .effect = [] { EXPECT_EQ(stored(7, "commentCount"), 0) << "a count never falls below 0"; }},
        {.name = "take a like back",
         .cmd = Works::kFavourCommentCmd,
         .call = calling<bool>(&Works::requestFavourHomeworkComment, int64_t{88}, int64_t{7}, false),
         .own = {{"homeworkId", 7}, {"commentId", 88}, {"like", 0}}},

        // ---- Reminders, reports, feedback ----
        {.name = "remind",
         .cmd = Works::kNotifyCmd,
         .call = calling<std::shared_ptr<RootModel>>(&Works::requestNotifyHomework, notice),
         .own = {{"type", 1},
                 {"users", {{{"userId", 6001}, {"userType", 2}}, {{"userId", 5002}, {"userType", 1}}}},
                 {"homeworkId", 7}},
         .check = [](const json& value) { EXPECT_EQ(value["state"], 1); }},
        {.name = "teacher's report",
         .cmd = Works::kReportOfTeacherCmd,
         .reply = {{"items",
                    {{{"title", "半小时"}, {"percent", 0.5}, {"users", ",101,102,"}},
                     {{"title", "一小时"}, {"percent", 0.25}},
                     {{"percent", 0.25}}}}},
         .call = calling<std::vector<std::shared_ptr<HomeworkReportOfTeacher>>>(&Works::requestHomeworkReportOfTeacher,
                                                                                teacherReport),
         .own = {{"homeworkId", 7}, {"type", 1}},
         .check =
             [](const json& value) {
                 // The third option has no title and is dropped; the second has no users and stays
                 // with an empty list.
                 ASSERT_EQ(value.size(), 2u);
                 // Commas at both ends of ",101,102," make empty pieces, which count for nobody.
                 EXPECT_EQ(studentIdsOf(value[0]["users"]), (std::set<int64_t>{101, 102}));
                 EXPECT_EQ(value[1]["users"], json::array());
             }},
        {.name = "parent's report",
         .cmd = Works::kReportOfParentCmd,
         .reply = {{"readed", {{{"title", "已读"}, {"count", 3}, {"percent", 0.6}}}},
                   {"finished", json::array()},
                   {"elapsed", json::array()},
                   {"difficulty", json::array()}},
         .call = calling<std::shared_ptr<HomeworkReportOfParent>>(&Works::requestHomeworkReportOfParent, int64_t{7}),
         .own = {{"homeworkId", 7}},
         .check = [](const json& value) { EXPECT_EQ(value["readed"][0]["count"], 3); }},
        {.name = "parent's report without its difficulty",
         .cmd = Works::kReportOfParentCmd,
         .reply = {{"readed", json::array()}, {"finished", json::array()}, {"elapsed", json::array()}},
         .call = calling<std::shared_ptr<HomeworkReportOfParent>>(&Works::requestHomeworkReportOfParent, int64_t{7}),
         .own = {{"homeworkId", 7}},
         .failure = "数据加载失败:5"},
        {.name = "done",
         .cmd = Works::kSubmitCmd,
         .setup = storeSeven({{"finishStatus", 5}}),
         .call = calling<bool>(&Works::requestSubmitHomework, done),
         .own = {{"homeworkId", 7}, {"elapsed", 2}, {"difficulty", 1}},
         .effect = [] { EXPECT_EQ(stored(7, "finishStatus"), 3); }},
        {.name = "cannot finish",
         .cmd = Works::kUnfinishReasonCmd,
         .setup = storeSeven({{"finishStatus", 3}}),
         .call = calling<bool>(&Works::requestFeetbackAboutUnfinishReason, int64_t{7}, std::string("生病了")),
         .own = {{"homeworkId", 7}, {"reason", "生病了"}},
         .effect = [] { EXPECT_EQ(stored(7, "finishStatus"), 5); }},
        {.name = "done-report options",
         .cmd = Works::kCostRateCmd,
         .reply = {{"elapsed", {{{"id", 1}, {"title", "半小时"}}}}, {"difficulty", {{{"id", 1}, {"title", "简单"}}}}},
         .call = calling<std::shared_ptr<HomeworkCostRate>>(&Works::requestCostRateInfo),
         .check = [](const json& value) { EXPECT_EQ(value["elapsed"][0]["id"], 1); }},
        {.name = "done-report options without difficulty",
         .cmd = Works::kCostRateCmd,
         .reply = {{"elapsed", json::array()}},
         .call = calling<std::shared_ptr<HomeworkCostRate>>(&Works::requestCostRateInfo),
         .failure = "数据加载失败:5"},

        // ---- Results and signatures: own keys after the common ones ----
        {.name = "result list",
         .cmd = Works::kShowResultListCmd,
         .reply = {{"items",
                    {{{"id", 1}, {"thumb", "t"}, {"original", "o"}, {"userId", 6001}, {"userType", 2}},
                     {{"id", 2}, {"userId", 6001}, {"userType", 2}}}}},
         .call = calling<std::vector<std::shared_ptr<HomeworkShowRsltModel>>>(&Works::requestShowResultList, results),
         .own = {{"pullType", 1}, {"size", 10}, {"dt", 1000}, {"homeworkId", 7}, {"reqUserType", 2}},
         .ownLast = true,
         .check = [](const json& value) { EXPECT_EQ(listIds(value), std::vector<int64_t>{1}); }},
        {.name = "results",
         .cmd = Works::kSubmitResultCmd,
         .call = calling<std::shared_ptr<RootModel>>(&Works::requestSubmitHomeworkResult, result),
         .own = {{"homeworkId", 7},
                 {"content", "成果"},
                 {"images",
                  {{{"thumb", quv::test::refusingAddress("/t1")}, {"original", quv::test::refusingAddress("/p1")}}}}},
         .ownLast = true,
         .uploads = {"image/jpeg"},
         .check = [](const json& value) { EXPECT_EQ(value["state"], 1); }},
        {.name = "signature",
         .cmd = Works::kSubmitSignCmd,
         .call = calling<std::shared_ptr<RootModel>>(&Works::requestSubmitHomeworkSign, sign),
         .own = {{"homeworkId", 7}, {"isFinished", 1}, {"elapsed", 3}, {"sign", quv::test::refusingAddress("/p1")}},
         .ownLast = true,
         .uploads = {"image/jpeg"}},
        {.name = "signature status",
         .cmd = Works::kSignStatusCmd,
         .reply = {{"signedItems", "101"}, {"count", 3}, {"endDt", homeworkDateText(homeworkMinutesFromNow(60))}},
         .call = calling<std::shared_ptr<HomeworkSignStatusModel>>(&Works::requestHomeworkSignStatusList, int64_t{7}),
         .own = {{"homeworkId", 7}},
         .ownLast = true,
         .check =
             [](const json& value) {
                 EXPECT_EQ(studentIdsOf(value["signedItems"]), std::set<int64_t>{101});
                 // The reply has no notSignedItems at all, and the value still gives an empty list
                 // for it.
                 EXPECT_EQ(value["notSignedItems"], json::array());
                 EXPECT_EQ(value["count"], 3);
                 EXPECT_EQ(value["state"], 1);
             }},
        {.name = "results status",
         .cmd = Works::kRsltSubmitStatusCmd,
         .reply = {{"submitedItems", "102,103"}, {"notSubmitedItems", "101"}},
         .call = calling<std::shared_ptr<HomeworkRsltSubmitStatusModel>>(&Works::requestHomeworkRsltSubmitStatusList,
                                                                         int64_t{7}),
         .own = {{"homeworkId", 7}},
         .ownLast = true,
         .check =
             [](const json& value) {
                 EXPECT_EQ(studentIdsOf(value["submitedItems"]), (std::set<int64_t>{102, 103}));
                 // Only the number is compared here; one student id gives one entry even where two
                 // parents share the student.
                 EXPECT_EQ(value["notSubmitedItems"].size(), 1u);
             }},
        {.name = "not-finished reasons",
         .cmd = Works::kNotFinishReasonListCmd,
         .reply =
             {{"items",
               {{{"userId", 6002}, {"reason", "太难"}}, {{"userId", 5002}, {"reason", "老师的"}}, {{"userId", 404}}}}},
         .call = calling<std::vector<std::shared_ptr<HomeworkNotFinishReasonModel>>>(
             &Works::requestHomeworkNotFinishReasonList, int64_t{7}),
         .own = {{"homeworkId", 7}},
         .ownLast = true,
         .check =
             [](const json& value) {
                 // The elements for 5002 and 404 are left out. For 6002 the bare id has become a
                 // person under user.
                 ASSERT_EQ(value.size(), 1u);
                 EXPECT_EQ(value[0]["user"]["id"], 6002);
                 EXPECT_EQ(value[0]["reason"], "太难");
             }},

        // ---- Publishing ----
        {.name = "publish without pictures or clips",
         .cmd = Works::kIssueCmd,
         .call = calling<bool>(&Works::requestIssueHomework, *publishing),
         .own = publishedPlain,
         .check = [](const json& value) { EXPECT_EQ(value, true); }},
        {.name = "publish three pictures and a clip",
         .cmd = Works::kIssueCmd,
         .call = calling<bool>(&Works::requestIssueHomework, *full),
         .own = {{"type", 1},
                 {"lastDt", 1500},
                 {"content", "读课文"},
                 {"sign", "王老师"},
                 {"smsEnable", 1},
                 {"smsContent", "短信"},
                 {"require", 0},
                 {"sync", 1},
                 {"withoutSchoolSign", 1},
                 {"msgSendType", 0},
                 {"images",
                  {{{"thumb", quv::test::refusingAddress("/t1")}, {"original", quv::test::refusingAddress("/p1")}},
                   {{"thumb", quv::test::refusingAddress("/t2")}, {"original", quv::test::refusingAddress("/p2")}},
                   {{"thumb", quv::test::refusingAddress("/t3")}, {"original", quv::test::refusingAddress("/p3")}}}},
                 {"audios", {{{"url", quv::test::refusingAddress("/c4")}, {"duration", 2.5}}}},
                 {"classIds", "12,15,3"},
                 {"subjectId", 2}},
         .uploads = {"image/jpeg", "image/jpeg", "image/jpeg", "audio/amr"}},
        {.name = "publish whose second picture is refused",
         .cmd = Works::kIssueCmd,
         .call = calling<bool>(&Works::requestIssueHomework, *full),
         .sent = false,
         .refuseUpload = 2,
         .uploads = {"image/jpeg", "image/jpeg"},
         .failure = "上存图片失败:0"},
        {.name = "publish whose clip is refused",
         .cmd = Works::kIssueCmd,
         .call = calling<bool>(&Works::requestIssueHomework, *onePictureOneClip),
         .sent = false,
         .refuseUpload = 2,
         .uploads = {"image/jpeg", "audio/amr"},
         .failure = "上存语音失败:0"},
    };
    run(cases);
}

TEST_F(HomeworkRequests, SignedOutEveryRequestFailsAtOnceAndSendsNothing) {
    struct Call {
        const char* name;
        std::function<void(Heard&)> call;
    };
    NextPageParams older;
    older.dt = homeworkMinutesFromNow(-1);
    HomeworkIssueParams publishing;
    // Pictures are attached so that an upload begun before the sign-in check would be recorded by
    // the back end.
    publishing.images = {picture()};
    CommentHomeworkParams comment;
    comment.images = {picture()};
    ReplyHomeworkCmtParams answer;
    // With a comment id of 0 the call has another reason to fail; 1 leaves the missing sign-in as
    // the one to be heard.
    answer.commentId = 1;
    // Two layers: the outer one tells whether the failure callback ran, the inner one whether it
    // was handed rows.
    std::optional<std::optional<Works::RowList>> local;
    const std::vector<Call> calls = {
        {"first page", calling<Works::RowList>(&Works::requestHomeworkFirstPage, int64_t{10})},
        {"next page",
         [&local, older](Heard& h) {
             Works::sharedHomeworkModuleData()->requestHomeworkNextPage(
                 older, h.start(), h.successDescribing<Works::RowList>(),
                 [&local, failure = h.failure()](const std::string& text, int64_t code, const auto& rows) {
                     // Assigning the callback's optional fills the outer layer even when it holds
                     // no rows, which is what the two has_value checks after the loop rely on.
                     local = rows;
                     failure(text, code);
                 });
         }},
        {"details", calling<std::shared_ptr<HomeworkRow>>(&Works::requestHomeworkDetails, int64_t{1})},
        {"mark read", calling<bool>(&Works::requestMarkReadedHomework, int64_t{1})},
        {"subjects", calling<std::vector<std::shared_ptr<SubjectModel>>>(&Works::requestSubjectList)},
        {"classes", calling<std::vector<std::shared_ptr<ClassModel>>>(&Works::requestClassList)},
        {"teacher",
         [](Heard& h) {
             Works::sharedHomeworkModuleData()->requestClassListWithPersonModel(
                 personOf(5002, 1), h.successDescribing<std::shared_ptr<HomeworkTeacherInfo>>(), h.failure());
         }},
        {"publish", calling<bool>(&Works::requestIssueHomework, publishing)},
        {"read status", calling<std::shared_ptr<HomeworkCheckedInfo>>(&Works::requestHomeworkCheckInfo, int64_t{1})},
        {"completion", calling<std::shared_ptr<HomeworkProcessInfo>>(&Works::requestHomeworkProcessInfo, int64_t{1})},
        {"comments", calling<std::vector<std::shared_ptr<HomeworkCommentRow>>>(&Works::requestHomeworkCommentFirstPage,
                                                                               int64_t{1}, int64_t{10})},
        {"older comments", calling<std::vector<std::shared_ptr<HomeworkCommentRow>>>(
                               &Works::requestHomeworkCommentNextPage, int64_t{1}, older)},
        {"comment", calling<std::shared_ptr<HomeworkCommentRow>>(&Works::requestCommentHomework, comment)},
        {"reply", calling<std::shared_ptr<HomeworkCmtReply>>(&Works::requestReplyHomeworkCmt, answer)},
        {"delete comment", calling<bool>(&Works::requestDeleteComment, int64_t{1}, int64_t{1})},
        {"like", calling<bool>(&Works::requestFavourHomeworkComment, int64_t{1}, int64_t{1}, true)},
        {"remind", calling<std::shared_ptr<RootModel>>(&Works::requestNotifyHomework, HomeworkNoticeParams())},
        {"teacher's report", calling<std::vector<std::shared_ptr<HomeworkReportOfTeacher>>>(
                                 &Works::requestHomeworkReportOfTeacher, HomeworkReportOfTeacherParams())},
        {"parent's report",
         calling<std::shared_ptr<HomeworkReportOfParent>>(&Works::requestHomeworkReportOfParent, int64_t{1})},
        {"done", calling<bool>(&Works::requestSubmitHomework, HomeworkSubmitParams())},
        {"cannot finish", calling<bool>(&Works::requestFeetbackAboutUnfinishReason, int64_t{1}, std::string("r"))},
        {"options", calling<std::shared_ptr<HomeworkCostRate>>(&Works::requestCostRateInfo)},
        {"results", calling<std::vector<std::shared_ptr<HomeworkShowRsltModel>>>(&Works::requestShowResultList,
                                                                                 PullHomeworkShowRsltParams())},
        {"submit results",
         calling<std::shared_ptr<RootModel>>(&Works::requestSubmitHomeworkResult, SubmitHomeworkRsltParams())},
        {"signature", calling<std::shared_ptr<RootModel>>(&Works::requestSubmitHomeworkSign, HomeworkSignParams())},
        {"signature status",
         calling<std::shared_ptr<HomeworkSignStatusModel>>(&Works::requestHomeworkSignStatusList, int64_t{1})},
        {"results status", calling<std::shared_ptr<HomeworkRsltSubmitStatusModel>>(
                               &Works::requestHomeworkRsltSubmitStatusList, int64_t{1})},
        {"reasons", calling<std::vector<std::shared_ptr<HomeworkNotFinishReasonModel>>>(
                        &Works::requestHomeworkNotFinishReasonList, int64_t{1})},
    };
    // Uploads would be accepted, so their absence below comes from the calls themselves and not
    // from a refusal.
    serveUploads();
    const std::string uploads = uploadPath();
    // Signing out comes after the uploads are served and before the record is cleared, so the
    // record holds only what the calls cause.
    QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    backend.clearRequests();
    for (const auto& c : calls) {
        SCOPED_TRACE(c.name);
        auto heard = Heard::make();
        c.call(*heard);
        // Refused on the calling thread, before the call returns.
        EXPECT_EQ(heard->failures, 1);
        EXPECT_EQ(heard->text, "请先登录再操作此功能");
        EXPECT_EQ(heard->code, 100);
        // The failure comes without a start: no caller is told that work began.
        EXPECT_EQ(heard->starts, 0);
    }
    ASSERT_TRUE(local.has_value());
    // Signed out, the next page hands over no rows, whereas a failure while signed in hands over
    // the stored ones.
    EXPECT_FALSE(local->has_value());
    // A request sent late would slip past a check made at once, so the record is read only when
    // all is quiet.
    WAIT_FOR(nothingUnderWay());
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(HomeworkRequests, ANextPageThatFailsHandsOverTheStoredOlderRowsWithoutAttachments) {
    // Ages are 40, 30, 20 and 10 minutes for ids 1 to 4, each stored with one picture.
    for (int64_t id = 1; id <= 4; ++id) {
        storeHomework({homeworkJson(id, 50 - 10 * id, {{"images", {pictureJson("p" + std::to_string(id))}}})});
    }
    NextPageParams older;
    older.dt = homeworkMinutesFromNow(-20);  // homework 3's time
    older.size = 5;
    struct Case {
        const char* what;
        std::function<void()> setup;
        std::string failure;
    };
    // Offline stands last because its setup changes the network status and nothing in this test
    // sets it back; the refusal needs a working connection.
    const std::vector<Case> cases = {
        {"the server's refusal",
         [&] {
             backend.on(commandRoute(homeworkModule(), Works::kListCmd),
                        Reply{.body = envelope(3, "作业已关闭", Works::kListCmd).dump()});
         },
         "作业已关闭:3"},
        {"offline",
         [] {
             // The helper is created first so that it is there to hear the change of status; the
             // ASSERT then waits until it has.
             NetworkHelper::sharedNetworkHelper();
             platform::NetworkMonitor::setStatusForTesting(platform::NetworkMonitor::kNotReachable);
             ASSERT_TRUE(WAIT_FOR(NetworkHelper::sharedNetworkHelper()->isNoNetwork()));
         },
         "当前网络不可用:-99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.setup();
        std::optional<Works::RowList> local;
        std::string heard;
        // No start or success callback is passed, which the command accepts.
        data->requestHomeworkNextPage(
            older, nullptr, nullptr,
            [&](const std::string& text, int64_t code, const std::optional<Works::RowList>& rows) {
                heard = text + ":" + std::to_string(code);
                local = rows;
            });
        ASSERT_TRUE(WAIT_FOR(!heard.empty()));
        EXPECT_EQ(heard, c.failure);
        ASSERT_TRUE(local);
        // Homework 3 lies exactly on the time asked for and is left out, so 2 at 30 minutes comes
        // first, then 1 at 40. The size of 5 is an upper limit only.
        EXPECT_EQ(homeworkIds(*local), (std::vector<int64_t>{2, 1}));
        EXPECT_TRUE(local->at(0)->images.empty());
    }
}

TEST_F(HomeworkRequests, PublishingWaitsSixtySecondsForItsReply) {
    HomeworkIssueParams publishing;
    publishing.content = "读课文";
    // The held route takes the request but keeps its answer back, so only the clock can end the
    // command.
    Hold hold = backend.hold(commandRoute(homeworkModule(), Works::kIssueCmd));
    auto heard = Heard::make();
    data->requestIssueHomework(publishing, heard->start(), heard->successDescribing<bool>(), heard->failure());
    // The clock may move only after the request has arrived; advancing it before the timer runs
    // would shift the limit.
    ASSERT_TRUE(backend.waitForRequests(commandRoute(homeworkModule(), Works::kIssueCmd), 1));
    clock->advance(std::chrono::seconds(59));
    // The barrier lets the transport work through the new time before the check, so that a command
    // ended too early, at 59 seconds, would be seen.
    HttpTransport::shared()->barrier();
    WAIT_FOR(nothingUnderWay());
    EXPECT_FALSE(heard->ended());
    // 59 + 1 = 60 seconds reaches the limit, and the command fails with -98 while the answer is
    // still held.
    clock->advance(std::chrono::seconds(1));
    ASSERT_TRUE(waitFor(*heard));
    EXPECT_EQ(heard->code, -98);
    hold.release();
}

TEST_F(HomeworkRequests, AnUploadingRequestSendsWhatItWasGivenEvenWhenTheFormChangesItMeanwhile) {
    serveUploads();
    replyHomework(Works::kIssueCmd);
    // Holding the first upload opens a gap between the call and the sending of the final body, in
    // which the form can be changed.
    Hold uploads = backend.hold(Route(uploadPath()));
    HomeworkIssueParams publishing;
    publishing.content = "原来的";
    publishing.classes = {classWithId(1)};
    publishing.images = {picture()};
    publishing.audios = {clip(2)};
    auto heard = Heard::make();
    data->requestIssueHomework(publishing, heard->start(), heard->successDescribing<bool>(), heard->failure());
    ASSERT_TRUE(backend.waitForRequests(Route(uploadPath()), 1));
    // The form moves on while the first upload is under way.
    publishing.content = "改过的";
    publishing.classes.push_back(classWithId(2));
    // The clip is shared through a pointer, so copying the form's lists would not be enough: the
    // request needs the clip's own values, or 9 would be sent instead of 2.
    publishing.audios[0]->duration = 9;
    publishing.audios.clear();
    uploads.release();
    ASSERT_TRUE(waitFor(*heard));
    EXPECT_EQ(heard->successes, 1) << heard->text;
    auto bodies = bodiesFor(homeworkModule(), Works::kIssueCmd);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["content"], "原来的");
    // Class 2 was added after the call and must not appear.
    EXPECT_EQ(bodies[0]["classIds"], "1");
    EXPECT_EQ(bodies[0]["audios"][0]["duration"], 2);
}

TEST_F(HomeworkRequests, AReplyThatArrivesAfterAChangeOfRoleChangesNothing) {
    storeHomework({homeworkJson(7, 5, {{"finishStatus", 1}})});
    replyHomework(Works::kMarkReadedCmd);
    // The answer is held so that the sign-in can change between request and reply.
    Hold hold = backend.hold(commandRoute(homeworkModule(), Works::kMarkReadedCmd));
    auto heard = Heard::make();
    data->requestMarkReadedHomework(7, heard->start(), heard->successDescribing<bool>(), heard->failure());
    ASSERT_TRUE(backend.waitForRequests(1));
    signInAs(6001, personType::kParent);
    // Homework 7 is stored again under the new sign-in, so a late success has a row it could
    // wrongly mark as read.
    storeHomework({homeworkJson(7, 5, {{"finishStatus", 1}})});
    hold.release();
    ASSERT_TRUE(waitFor(*heard));
    // The server's answer was a success, yet the caller hears a failure, because the person signed
    // in has changed since the request.
    EXPECT_EQ(heard->text + ":" + std::to_string(heard->code), "数据加载失败:5");
    EXPECT_EQ(storedHomework(7)["finishStatus"], 1);
    // Both sides are checked: first the row as the parent sees it, then, back as the teacher, the
    // one the request was made for. Both keep finishStatus 1 instead of the 2 that a mark normally
    // sets.
    signInAs(5001, personType::kTeacher);
    EXPECT_EQ(storedHomework(7)["finishStatus"], 1);
}
