// The sample school's homework, served in-process as scripts/run serves it:
// the sample teacher signs in, downloads the address book and sends every
// homework command; each sample reply is understood, and the read and
// completion lists name the sample classmates.
#include <fstream>

#include "data/PagingParams.h"
#include "session/UserManager.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "tests/homework/HomeworkFixture.h"
#include "tests/support/SampleSchool.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

using M = HomeworkModuleData;

std::vector<std::string> namesIn(const json& persons) {
    std::vector<std::string> names;
    for (const auto& person : persons) names.push_back(person.value("name", ""));
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

class HomeworkSampleSchool : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        ASSERT_TRUE(serveSampleSchool());
    }

    // Signs in as the sample account of the role type and waits for its address book.
    void signInAs(int32_t roleType) {
        ASSERT_TRUE(signInSampleAccount(roleType));
        ASSERT_TRUE(waitUntil([] {
            auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
            return role && !role->cacheContacts.empty();
        }));
        settle();
    }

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
    auto page = send(calling<M::RowList>(&M::requestHomeworkFirstPage, int64_t{10}));
    ASSERT_EQ(idsIn(page), (std::vector<int64_t>{30001, 30003, 30002, 30004, 30005, 30006, 30007, 30008}));
    EXPECT_EQ(page[0]["images"].size(), 2u);
    EXPECT_EQ(page[0]["audios"][0]["duration"], 3);
    EXPECT_EQ(page[2]["finishStatus"], 4);  // past its due time

    NextPageParams older;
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

    struct Row {
        const char* name;
        std::function<void(Heard&)> call;
        std::function<void(const json& value)> check;
    };
    const std::vector<Row> rows = {
        {"older homework",
         [older](Heard& h) {
             M::sharedHomeworkModuleData()->requestHomeworkNextPage(
                 older, h.start(), h.successDescribing<M::RowList>(),
                 [failure = h.failure()](const std::string& text, int64_t code, const auto&) { failure(text, code); });
         },
         [](const json& value) {
             EXPECT_EQ(idsIn(value), (std::vector<int64_t>{30002, 30004, 30005, 30006, 30007, 30008}));
         }},
        {"details", calling<std::shared_ptr<HomeworkRow>>(&M::requestHomeworkDetails, int64_t{30002}),
         [](const json& value) { EXPECT_EQ(value["content"], "完成练习册第12页第1至5题，写出计算过程。"); }},
        {"mark read", calling<bool>(&M::requestMarkReadedHomework, int64_t{30001}), nullptr},
        {"subjects", calling<std::vector<std::shared_ptr<SubjectModel>>>(&M::requestSubjectList),
         [](const json& value) { EXPECT_EQ(idsIn(value), std::vector<int64_t>{1}); }},
        {"classes", calling<std::vector<std::shared_ptr<ClassModel>>>(&M::requestClassList),
         [](const json& value) {
             EXPECT_EQ(idsIn(value), (std::vector<int64_t>{41, 42}));
         }},
        {"a colleague's subjects and classes",
         [teacher](Heard& h) {
             M::sharedHomeworkModuleData()->requestClassListWithPersonModel(
                 teacher, h.successDescribing<std::shared_ptr<HomeworkTeacherInfo>>(), h.failure());
         },
         [](const json& value) { EXPECT_EQ(idsIn(value["subjects"]), std::vector<int64_t>{2}); }},
        {"read status", calling<std::shared_ptr<HomeworkCheckedInfo>>(&M::requestHomeworkCheckInfo, int64_t{30001}),
         [](const json& value) {
             EXPECT_EQ(namesIn(value["readedItems"]), (std::vector<std::string>{"周敏", "林海"}));
             EXPECT_EQ(namesIn(value["notReadedItems"]), std::vector<std::string>{"吴强"});
         }},
        {"completion", calling<std::shared_ptr<HomeworkProcessInfo>>(&M::requestHomeworkProcessInfo, int64_t{30001}),
         [](const json& value) {
             EXPECT_EQ(namesIn(value["finishedItems"]), std::vector<std::string>{"林海"});
             EXPECT_EQ(value["notFinishedComments"].size(), 1u);
         }},
        {"comments",
         calling<std::vector<std::shared_ptr<HomeworkCommentRow>>>(&M::requestHomeworkCommentFirstPage, int64_t{30001},
                                                                   int64_t{10}),
         [](const json& value) {
             EXPECT_EQ(idsIn(value), (std::vector<int64_t>{503, 501}));
             EXPECT_EQ(value[1]["replyItems"][0]["username"], "王晓岚");
         }},
        {"older comments",
         calling<std::vector<std::shared_ptr<HomeworkCommentRow>>>(&M::requestHomeworkCommentNextPage, int64_t{30001},
                                                                   olderComments),
         [](const json& value) { EXPECT_EQ(idsIn(value), std::vector<int64_t>{501}); }},
        {"comment", calling<std::shared_ptr<HomeworkCommentRow>>(&M::requestCommentHomework, comment),
         [](const json& value) {
             EXPECT_GT(value["id"].get<int64_t>(), 0);
             EXPECT_EQ(value["username"], "王晓岚");
         }},
        {"reply", calling<std::shared_ptr<HomeworkCmtReply>>(&M::requestReplyHomeworkCmt, answer), nullptr},
        {"like", calling<bool>(&M::requestFavourHomeworkComment, int64_t{501}, int64_t{30001}, true), nullptr},
        {"delete a comment", calling<bool>(&M::requestDeleteComment, int64_t{503}, int64_t{30001}), nullptr},
        {"remind", calling<std::shared_ptr<RootModel>>(&M::requestNotifyHomework, notice), nullptr},
        {"teacher's report",
         calling<std::vector<std::shared_ptr<HomeworkReportOfTeacher>>>(&M::requestHomeworkReportOfTeacher, report),
         [](const json& value) {
             ASSERT_EQ(value.size(), 2u);
             EXPECT_EQ(namesIn(value[1]["users"]), (std::vector<std::string>{"吴强", "周敏"}));
             // Shares in whole percent, as the report draws them.
             EXPECT_EQ(value[0]["percent"], 34);
             EXPECT_EQ(value[1]["percent"], 66);
         }},
        {"parent's report",
         calling<std::shared_ptr<HomeworkReportOfParent>>(&M::requestHomeworkReportOfParent, int64_t{30001}),
         [](const json& value) { EXPECT_EQ(value["readed"][0]["count"], 2); }},
        {"done", calling<bool>(&M::requestSubmitHomework, done), nullptr},
        {"cannot finish", calling<bool>(&M::requestFeetbackAboutUnfinishReason, int64_t{30001}, std::string("生病了")),
         nullptr},
        {"options", calling<std::shared_ptr<HomeworkCostRate>>(&M::requestCostRateInfo),
         [](const json& value) { EXPECT_EQ(value["elapsed"].size(), 3u); }},
        {"results", calling<std::vector<std::shared_ptr<HomeworkShowRsltModel>>>(&M::requestShowResultList, results),
         nullptr},
        {"submit results", calling<std::shared_ptr<RootModel>>(&M::requestSubmitHomeworkResult, result), nullptr},
        {"signature", calling<std::shared_ptr<RootModel>>(&M::requestSubmitHomeworkSign, sign), nullptr},
        {"signature status",
         calling<std::shared_ptr<HomeworkSignStatusModel>>(&M::requestHomeworkSignStatusList, int64_t{30001}),
         [](const json& value) { EXPECT_EQ(namesIn(value["signedItems"]), std::vector<std::string>{"林海"}); }},
        {"results status",
         calling<std::shared_ptr<HomeworkRsltSubmitStatusModel>>(&M::requestHomeworkRsltSubmitStatusList,
                                                                 int64_t{30001}),
         nullptr},
        {"not-finished reasons",
         calling<std::vector<std::shared_ptr<HomeworkNotFinishReasonModel>>>(&M::requestHomeworkNotFinishReasonList,
                                                                             int64_t{30001}),
         [](const json& value) {
             ASSERT_EQ(value.size(), 1u);
             EXPECT_EQ(value[0]["user"]["name"], "周敏");
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        json value = send(row.call);
        if (row.check && !value.is_null()) row.check(value);
    }

    // Published with a picture and a clip, the homework heads the next first page.
    HomeworkIssueParams publishing;
    publishing.type = 1;
    publishing.sync = 1;
    publishing.content = "预习第四单元。";
    publishing.subject = SubjectModel::initWithNameId(1, "语文");
    auto klass = std::make_shared<ClassModel>();
    klass->classId = 41;
    publishing.classes = {klass};
    publishing.lastDt = platform::Date::now().addingSeconds(24 * 3600);
    publishing.images = {picture};
    auto clip = std::make_shared<AudioParams>();
    clip->data = std::string("#!AMR\n") + std::string(64, '\x3c');
    clip->duration = 2;
    publishing.audios = {clip};
    EXPECT_EQ(send(calling<bool>(&M::requestIssueHomework, publishing)), true);
    page = send(calling<M::RowList>(&M::requestHomeworkFirstPage, int64_t{10}));
    ASSERT_EQ(page.size(), 9u);
    EXPECT_EQ(page[0]["content"], "预习第四单元。");
    EXPECT_EQ(page[0]["images"].size(), 1u);
    EXPECT_EQ(page[0]["audios"][0]["duration"], 2);
}
