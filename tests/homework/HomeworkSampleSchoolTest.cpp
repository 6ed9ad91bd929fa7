// The sample school's homework, served in-process as scripts/run serves it:
// the sample teacher signs in, downloads the address book and sends every
// homework command; each sample reply is understood, and the read and
// completion lists name the sample classmates.
#include <fstream>

#include "data/PagingParams.h"
#include "messages/MsgModuleData.h"
#include "session/UserManager.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "tests/homework/HomeworkFixture.h"
#include "tests/support/CommandCases.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

using Works = HomeworkModuleData;

// Names come back sorted by their UTF-8 bytes, so a check does not depend on the order of people
// in a reply. An expected list has to be written in that same order: 吴强, 周敏, 林海, 赵敏. A person
// without a name gives an empty string, which sorts first, and a null value gives an empty list.
std::vector<std::string> personNamesIn(const json& persons) {
    std::vector<std::string> names;
    for (const auto& person : persons) names.push_back(person.value("name", ""));
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Fixture for tests that run against the sample school as a whole. SetUp serves the school before
// each test, signInAs picks whose eyes the test looks through, and send turns one asynchronous
// command into a JSON value that can be checked on the next line.
class HomeworkSampleSchool : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, so no command is sent when the
        // school could not be served.
        ASSERT_TRUE(serveSampleSchool());
    }

    // Signs in as the sample account of the role type and waits for its address book.
    void signInAs(int32_t roleType) {
        // ASSERT_TRUE returns from the enclosing function, which is why signInAs has to stay void.
        ASSERT_TRUE(signInSampleAccount(roleType));
        // The role is looked up again on each poll, since there may be none yet and its contacts
        // arrive after the sign-in itself. The null test has to come before the contacts are read.
        ASSERT_TRUE(waitFor("role && !role->cacheContacts.empty()", [] {
            auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
            return role && !role->cacheContacts.empty();
        }));
        // Lets the work begun by the sign-in end first, so that it does not overlap the commands
        // the test sends next.
        WAIT_FOR(nothingUnderWay());
    }

    // Runs one command to its end: the call starts it with the callbacks of a new Heard, the wait
    // blocks until an outcome is heard, and the text recorded on success is parsed. Exactly one
    // success is expected, so a callback fired twice fails just as a refusal does. Without that
    // single success the result is a null json, which callers can test for.
    static json send(const std::function<void(Heard&)>& call) {
        auto heard = Heard::make();
        call(*heard);
        EXPECT_TRUE(waitFor(*heard));
        EXPECT_EQ(heard->successes, 1) << heard->text << " (" << heard->code << ")";
        return heard->successes == 1 ? json::parse(heard->value) : json();
    }
};

TEST_F(HomeworkSampleSchool, EveryHomeworkCommandGetsItsSampleReply) {
    signInAs(1);
    auto picture = solidImage({40, 30}, platform::ui::Color::withRGB255(200, 80, 40));
    auto page = send(calling<Works::RowList>(&Works::requestHomeworkFirstPage, int64_t{10}));
    // The rows do not come in id order: 30003 stands before 30002. The checks below index by
    // place, so page[1] is 30003 and page[2] is 30002. A fatal assertion is used because those
    // lookups need the rows to be there.
    ASSERT_EQ(listIds(page), (std::vector<int64_t>{30001, 30003, 30002, 30004, 30005, 30006, 30007, 30008}));
    EXPECT_EQ(page[0]["images"].size(), 2u);
    EXPECT_EQ(page[0]["audios"][0]["duration"], 3);
    EXPECT_EQ(page[2]["finishStatus"], 4);  // past its due time

    NextPageParams older;
    // The time of the second row, 30003, becomes the limit for the next page. Of the eight rows,
    // 30001 and 30003 then drop out and six remain.
    older.dt = ModelDates::dateFromJson(page[1]["dt"]);
    older.size = 10;
    CommentHomeworkParams comment;
    comment.homeworkId = 30001;
    comment.content = "明天检查。";
    ReplyHomeworkCmtParams answer;
    answer.homeworkId = 30001;
    answer.commentId = 501;
    answer.content = "好的。";
    NextPageParams olderComments;
    // The limit lies 1800 seconds back, between the two sample comments: the first page lists 503
    // and 501, and only 501 is old enough for this one.
    olderComments.dt = platform::Date::now().addingSeconds(-30 * 60);
    olderComments.size = 10;
    HomeworkNoticeParams notice;
    notice.type = 1;
    notice.homeworkId = 30001;
    HomeworkReportOfTeacherParams report;
    report.homeworkId = 30001;
    report.type = 1;
    HomeworkSubmitParams done;
    done.homeworkId = 30001;
    PullHomeworkShowRsltParams results;
    results.homeworkId = 30001;
    SubmitHomeworkRsltParams result;
    result.homeworkId = 30001;
    result.content = "成果";
    HomeworkSignParams sign;
    sign.homeworkId = 30001;
    auto teacher = std::make_shared<PersonModel>();
    teacher->personId = 5002;
    teacher->type = 1;

    // One command with its name for the failure trace. A null check means that the single success
    // send expects is all that is asked of the reply.
    struct Row {
        const char* name;
        std::function<void(Heard&)> call;
        std::function<void(const json& value)> check;
    };
    // The rows run from top to bottom against the same school, so their order matters. The rows
    // that list comments expect 503 and have to stay above the one that deletes it; likewise the
    // read and completion lists are taken before the rows that answer the homework.
    const std::vector<Row> rows = {
        {"older homework",
         [older](Heard& h) {
             // This request reports a failure with a third argument, while the recorder's callback
             // takes the text and the code. The generic lambda drops the extra one and passes the
             // other two on.
             Works::sharedHomeworkModuleData()->requestHomeworkNextPage(
                 older, h.start(), h.successDescribing<Works::RowList>(),
                 [failure = h.failure()](const std::string& text, int64_t code, const auto&) { failure(text, code); });
         },
         [](const json& value) {
             EXPECT_EQ(listIds(value), (std::vector<int64_t>{30002, 30004, 30005, 30006, 30007, 30008}));
         }},
        {"details", calling<std::shared_ptr<HomeworkRow>>(&Works::requestHomeworkDetails, int64_t{30002}),
         [](const json& value) { EXPECT_EQ(value["content"], "完成练习册第12页第1至5题，写出计算过程。"); }},
        {"mark read", calling<bool>(&Works::requestMarkReadedHomework, int64_t{30001}), nullptr},
        {"subjects", calling<std::vector<std::shared_ptr<SubjectModel>>>(&Works::requestSubjectList),
         [](const json& value) { EXPECT_EQ(listIds(value), std::vector<int64_t>{1}); }},
        {"classes", calling<std::vector<std::shared_ptr<ClassModel>>>(&Works::requestClassList),
         [](const json& value) {
             EXPECT_EQ(listIds(value), (std::vector<int64_t>{41, 42}));
         }},
        {"a colleague's subjects and classes",
         [teacher](Heard& h) {
             Works::sharedHomeworkModuleData()->requestClassListWithPersonModel(
                 teacher, h.successDescribing<std::shared_ptr<HomeworkTeacherInfo>>(), h.failure());
         },
         [](const json& value) { EXPECT_EQ(listIds(value["subjects"]), std::vector<int64_t>{2}); }},
        {"read status", calling<std::shared_ptr<HomeworkCheckedInfo>>(&Works::requestHomeworkCheckInfo, int64_t{30001}),
         [](const json& value) {
             // Homework 30001 has three people on its lists, two who read it and one who did not.
             // The later checks on the same homework build on this split.
             EXPECT_EQ(personNamesIn(value["readedItems"]), (std::vector<std::string>{"周敏", "林海"}));
             EXPECT_EQ(personNamesIn(value["notReadedItems"]), std::vector<std::string>{"吴强"});
         }},
        {"completion",
         calling<std::shared_ptr<HomeworkProcessInfo>>(&Works::requestHomeworkProcessInfo, int64_t{30001}),
         [](const json& value) {
             EXPECT_EQ(personNamesIn(value["finishedItems"]), std::vector<std::string>{"林海"});
             EXPECT_EQ(value["notFinishedComments"].size(), 1u);
         }},
        {"comments",
         calling<std::vector<std::shared_ptr<HomeworkCommentRow>>>(&Works::requestHomeworkCommentFirstPage,
                                                                   int64_t{30001}, int64_t{10}),
         [](const json& value) {
             // The newer comment comes first, so value[1] is 501, the one that already carries the
             // teacher's reply.
             EXPECT_EQ(listIds(value), (std::vector<int64_t>{503, 501}));
             EXPECT_EQ(value[1]["replyItems"][0]["username"], "王晓岚");
         }},
        {"older comments",
         calling<std::vector<std::shared_ptr<HomeworkCommentRow>>>(&Works::requestHomeworkCommentNextPage,
                                                                   int64_t{30001}, olderComments),
         [](const json& value) { EXPECT_EQ(listIds(value), std::vector<int64_t>{501}); }},
        {"comment", calling<std::shared_ptr<HomeworkCommentRow>>(&Works::requestCommentHomework, comment),
         [](const json& value) {
             // The id is given out by the school when the comment is stored, so only its being
             // positive can be expected.
             EXPECT_GT(value["id"].get<int64_t>(), 0);
             EXPECT_EQ(value["username"], "王晓岚");
         }},
        {"reply", calling<std::shared_ptr<HomeworkCmtReply>>(&Works::requestReplyHomeworkCmt, answer), nullptr},
        {"like", calling<bool>(&Works::requestFavourHomeworkComment, int64_t{501}, int64_t{30001}, true), nullptr},
        {"delete a comment", calling<bool>(&Works::requestDeleteComment, int64_t{503}, int64_t{30001}), nullptr},
        {"remind", calling<std::shared_ptr<RootModel>>(&Works::requestNotifyHomework, notice), nullptr},
        {"teacher's report",
         calling<std::vector<std::shared_ptr<HomeworkReportOfTeacher>>>(&Works::requestHomeworkReportOfTeacher, report),
         [](const json& value) {
             ASSERT_EQ(value.size(), 2u);
             EXPECT_EQ(personNamesIn(value[1]["users"]), (std::vector<std::string>{"吴强", "周敏"}));
             // Shares in whole percent, as the report draws them.
             EXPECT_EQ(value[0]["percent"], 34);
             // The two shares add up to 100. Rounding one third and two thirds separately would
             // give 33 and 67, so these numbers should not be adjusted to match that.
             EXPECT_EQ(value[1]["percent"], 66);
         }},
        {"parent's report",
         calling<std::shared_ptr<HomeworkReportOfParent>>(&Works::requestHomeworkReportOfParent, int64_t{30001}),
         [](const json& value) { EXPECT_EQ(value["readed"][0]["count"], 2); }},
        {"done", calling<bool>(&Works::requestSubmitHomework, done), nullptr},
        {"cannot finish",
         calling<bool>(&Works::requestFeetbackAboutUnfinishReason, int64_t{30001}, std::string("生病了")), nullptr},
        {"options", calling<std::shared_ptr<HomeworkCostRate>>(&Works::requestCostRateInfo),
         [](const json& value) { EXPECT_EQ(value["elapsed"].size(), 3u); }},
        {"results",
         calling<std::vector<std::shared_ptr<HomeworkShowRsltModel>>>(&Works::requestShowResultList, results), nullptr},
        {"submit results", calling<std::shared_ptr<RootModel>>(&Works::requestSubmitHomeworkResult, result), nullptr},
        {"signature", calling<std::shared_ptr<RootModel>>(&Works::requestSubmitHomeworkSign, sign), nullptr},
        {"signature status",
         calling<std::shared_ptr<HomeworkSignStatusModel>>(&Works::requestHomeworkSignStatusList, int64_t{30001}),
         [](const json& value) { EXPECT_EQ(personNamesIn(value["signedItems"]), std::vector<std::string>{"林海"}); }},
        {"results status",
         calling<std::shared_ptr<HomeworkRsltSubmitStatusModel>>(&Works::requestHomeworkRsltSubmitStatusList,
                                                                 int64_t{30001}),
         nullptr},
        {"not-finished reasons",
         calling<std::vector<std::shared_ptr<HomeworkNotFinishReasonModel>>>(&Works::requestHomeworkNotFinishReasonList,
                                                                             int64_t{30001}),
         [](const json& value) {
             // Still a single reason, although the "cannot finish" row above sent one for the same
             // homework: that was sent while the teacher was signed in, and the list holds just
             // the one from 周敏.
             ASSERT_EQ(value.size(), 1u);
             EXPECT_EQ(value[0]["user"]["name"], "周敏");
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        json value = send(row.call);
        // After a failed command the value is null and send has already recorded the failure, so
        // the check is skipped instead of reading members from null. A fatal assertion inside a
        // check leaves only that check, and the next row still runs.
        if (row.check && !value.is_null()) row.check(value);
    }

    // Published with a picture and a clip, the homework heads the next first page.
    HomeworkIssueParams publishing;
    publishing.type = 1;
    publishing.sync = 1;
    publishing.content = "预习第四单元。";
    publishing.subject = SubjectModel::initWithNameId(1, "语文");
    auto klass = std::make_shared<ClassModel>();
    // One of the two classes, 41 and 42, that the class list returned above.
    klass->classId = 41;
    publishing.classes = {klass};
    publishing.lastDt = platform::Date::now().addingSeconds(24 * 3600);
    publishing.images = {picture};
    auto clip = std::make_shared<AudioParams>();
    // The AMR file signature of 6 bytes followed by 64 filler bytes, 70 in all. The duration is
    // set separately on the next line and is the value expected back from the list.
    clip->data = std::string("#!AMR\n") + std::string(64, '\x3c');
    clip->duration = 2;
    publishing.audios = {clip};
    EXPECT_EQ(send(calling<bool>(&Works::requestIssueHomework, publishing)), true);
    page = send(calling<Works::RowList>(&Works::requestHomeworkFirstPage, int64_t{10}));
    // Eight sample rows and the new one make nine, which still fits the page size of 10. With two
    // more rows the count would stop at the page size.
    ASSERT_EQ(page.size(), 9u);
    EXPECT_EQ(page[0]["content"], "预习第四单元。");
    EXPECT_EQ(page[0]["images"].size(), 1u);
    EXPECT_EQ(page[0]["audios"][0]["duration"], 2);
}

// What one role does, the other sees as one school would: a published
// homework reaches the class's parents with their next pull and the teacher's
// checking lists every child of the class as unread and unanswered; the
// parent's reading and answering ("做完了", or "做不完" with its reason) move
// her child on the teacher's lists and summary and reach the teacher's pull.
TEST_F(HomeworkSampleSchool, WhatOneRoleDoesTheOtherSeesAsOneSchool) {
    // Written in the byte order that personNamesIn produces, because the vectors are compared
    // element by element.
    const std::vector<std::string> wholeClass = {"吴强", "周敏", "林海", "赵敏"};
    // Pulls the signed-in role's messages, keeps those with sendType 5 and joins each as
    // "sender|content", so one string comparison covers both. The result depends on who is signed
    // in at the time of the call.
    auto pulledHomework = [] {
        auto heard = Outcome<json>::make();
        MsgModuleData::requestMsg(heard->start(), heard->success(), heard->failure());
        EXPECT_TRUE(waitFor(*heard));
        std::vector<std::string> seen;
        for (const auto& item : heard->value) {
            if (item.value("sendType", 0) == 5)
                seen.push_back(item.value("senderName", "") + "|" + item.value("content", ""));
        }
        return seen;
    };
    auto has = [](const std::vector<std::string>& list, const std::string& entry) {
        return std::find(list.begin(), list.end(), entry) != list.end();
    };

    signInAs(1);
    HomeworkIssueParams publishing;
    publishing.type = 1;
    publishing.sync = 1;
    publishing.content = "观察今晚的月亮，画下它的形状。";
    publishing.subject = SubjectModel::initWithNameId(1, "语文");
    auto klass = std::make_shared<ClassModel>();
    klass->classId = 41;
    publishing.classes = {klass};
    EXPECT_EQ(send(calling<bool>(&Works::requestIssueHomework, publishing)), true);
    auto page = send(calling<Works::RowList>(&Works::requestHomeworkFirstPage, int64_t{10}));
    ASSERT_FALSE(page.empty());
    ASSERT_EQ(page[0]["content"], publishing.content);
    // Publishing answers with a bare bool, so the new id is read from the head of the list. The
    // content check just above makes sure that this row is the one published here.
    const int64_t published = page[0]["id"].get<int64_t>();
    auto read = send(calling<std::shared_ptr<HomeworkCheckedInfo>>(&Works::requestHomeworkCheckInfo, published));
    EXPECT_TRUE(personNamesIn(read["readedItems"]).empty());
    EXPECT_EQ(personNamesIn(read["notReadedItems"]), wholeClass);
    auto answered = send(calling<std::shared_ptr<HomeworkProcessInfo>>(&Works::requestHomeworkProcessInfo, published));
    EXPECT_EQ(personNamesIn(answered["notFeedbackedItems"]), wholeClass);

    signInAs(2);
    EXPECT_TRUE(has(pulledHomework(), "王晓岚|新的语文作业：观察今晚的月亮，画下它的形状。"));

    // One answer by the parent and what the teacher should see afterwards. The name lists have to
    // be in sorted order, and the size of read also serves as the expected readCount.
    struct Case {
        const char* name;
        int64_t homeworkId;
        std::optional<std::string> reason;  // "做不完" with it; "做完了" without
        std::vector<std::string> finished, notFinished, notAnswered, read;
        std::string summary, message;
    };
    // The first case starts from an untouched homework: 林海 answers and three of the four remain.
    // The second starts from 30001, where 林海 already counts as finished and 周敏 as not finished.
    // Answering again moves 林海 across, so finished goes from one to none and not finished from one
    // to two.
    const std::vector<Case> cases = {
        {.name = "done, after reading it",
         .homeworkId = published,
         .finished = {"林海"},
         .notFinished = {},
         .notAnswered = {"吴强", "周敏", "赵敏"},
         .read = {"林海"},
         .summary = "1人已读，1人已完成",
         .message = "林海|林小雨的语文作业已经完成。"},
        {.name = "not managed, after saying it was done",
         .homeworkId = 30001,
         .reason = "发烧了，明天补上",
         .finished = {},
         .notFinished = {"周敏", "林海"},
         .notAnswered = {"吴强"},
         .read = {"周敏", "林海"},
         .summary = "2人已读，2人做不完",
         .message = "林海|林小雨的语文作业做不完：发烧了，明天补上"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round ends with the teacher signed in, so the parent has to sign in again before
        // answering.
        signInAs(2);
        // For 30001 林海 is already among the readers, and the expected count stays at 2: reading
        // again does not count twice.
        send(calling<bool>(&Works::requestMarkReadedHomework, c.homeworkId));
        if (c.reason) {
            send(calling<bool>(&Works::requestFeetbackAboutUnfinishReason, c.homeworkId, *c.reason));
        } else {
            HomeworkSubmitParams done;
            done.homeworkId = c.homeworkId;
            send(calling<bool>(&Works::requestSubmitHomework, done));
        }

        signInAs(1);
        // The message is pulled as the teacher, after the parent's command has been answered, so
        // it should already be waiting.
        EXPECT_TRUE(has(pulledHomework(), c.message));
        auto info =
            send(calling<std::shared_ptr<HomeworkProcessInfo>>(&Works::requestHomeworkProcessInfo, c.homeworkId));
        EXPECT_EQ(personNamesIn(info["finishedItems"]), c.finished);
        EXPECT_EQ(personNamesIn(info["notFinishedItems"]), c.notFinished);
        EXPECT_EQ(personNamesIn(info["notFeedbackedItems"]), c.notAnswered);
        if (c.reason) {
            // Searches the serialized comments, so the check does not depend on which member holds
            // the reason. By default dump leaves non-ASCII text unescaped, which lets the Chinese
            // reason match as it stands.
            EXPECT_NE(info["notFinishedComments"].dump().find(*c.reason), std::string::npos);
        }
        auto checked =
            send(calling<std::shared_ptr<HomeworkCheckedInfo>>(&Works::requestHomeworkCheckInfo, c.homeworkId));
        EXPECT_EQ(personNamesIn(checked["readedItems"]), c.read);
        auto list = send(calling<Works::RowList>(&Works::requestHomeworkFirstPage, int64_t{20}));
        // Found by id, since 30001 no longer heads the list once a newer homework is published.
        // The page size of 20 leaves room for all nine rows.
        auto row = std::find_if(list.begin(), list.end(), [&](const json& r) { return r["id"] == c.homeworkId; });
        // Has to be fatal, as the iterator is dereferenced right after.
        ASSERT_NE(row, list.end());
        EXPECT_EQ((*row)["summary"], c.summary);
        EXPECT_EQ((*row)["readCount"], static_cast<int64_t>(c.read.size()));
    }
}
