// The five commands of help and feedback over real HTTP against the loopback
// back end in the edition's envelope: the body each sends, what its reply
// gives, the gate while nobody is signed in, error replies that reach the
// parse step and an expired session.
#include <functional>
#include <string>

#include "core-session/QuvGlobal.h"
#include "data/NetworkHelper.h"
#include "platform/foundation/NotificationCenter.h"
#include "session/UserModuleData.h"
#include "settings/help/FeedbackModels.h"
#include "settings/help/FeedbackModuleData.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/CommandCases.h"
#include "tests/support/Outcome.h"
#include "tests/support/TestSession.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

using HelpData = FeedbackModuleData;
using HelpHeard = Outcome<std::string>;
using HelpParams = std::shared_ptr<const FeedbackParams>;
// The result type handed to successDescribing for the commands that deliver models. The outcome
// then holds the list as JSON text, which the tests parse back to look at single keys.
template <class M>
using HelpList = std::vector<std::shared_ptr<M>>;

// One command with what it sends and what it should give. The tests run over the rows from
// helpCases(), and a row names only the fields in which it differs: without reply the answer is a
// bare success envelope, and with body the reply members are not used at all.
struct HelpCase {
    const char* name;
    int64_t cmd;
    HelpParams params;
    json own;                                 // the keys the parameters send
    json reply = json::object();              // the reply's members besides the envelope
    std::optional<json> body = std::nullopt;  // the whole reply body, envelope too
    // Called without a test for emptiness, so each row has to set it. An empty std::function would
    // throw std::bad_function_call.
    std::function<void(const json& value)> check;
};

// Sends one command through the shared data object and ties its three callbacks to the outcome.
// The list commands describe their models as JSON, the other two keep the plain string. The
// default branch takes kHelpCmd and also any number without a case, so a new command needs its own
// case or it goes out as a request for a person.
void helpCall(int64_t cmd, const HelpParams& params, HelpHeard& h) {
    auto data = HelpData::shareInstance();
    switch (cmd) {
        case HelpData::kProblemListCmd:
            return data->requestProblemListDataWithParameters(
                params, h.start(), h.successDescribing<HelpList<ProblemModel>>(), h.failure());
        case HelpData::kMyProblemCmd:
            return data->requestMyProblemWithParameters(params, h.start(),
                                                        h.successDescribing<HelpList<ProblemModel>>(), h.failure());
        case HelpData::kProblemDetailCmd:
            return data->requestProblemDetailWithParameters(params, h.start(),
                                                            h.successDescribing<HelpList<ProblemModel>>(), h.failure());
        case HelpData::kNewProblemCmd:
            return data->requestProblemWithParameters(params, h.start(), h.successDescribing<std::string>(),
                                                      h.failure());
        default:
            return data->requestHelpWithParameters(params, h.start(), h.successDescribing<std::string>(), h.failure());
    }
}

// Builds one question as the server would send it. helpQuestion("2", 1) gives id "2" and content
// "问题2". The members of extra are merged last, so they add keys such as replyList and would
// replace a key of the same name.
json helpQuestion(const char* id, json isAnswer, json extra = json::object()) {
    json item = {{"id", id}, {"content", std::string("问题") + id}, {"isAnswer", isAnswer}, {"time", "1772440215750"}};
    item.update(extra);
    return item;
}

HelpParams searchFor(const char* text) {
    auto params = FeedbackParams::paged(1, 200);
    params->content = text;
    return params;
}

// Unlike searchFor, this takes the page number, so a row can show that a page other than the first
// is passed on.
HelpParams answeredPage(int64_t page) {
    auto params = FeedbackParams::paged(page, 20);
    params->isAnswer = "1";
    return params;
}

// Builds the rows anew on each call, so the tests that walk them share no parameter objects. Rows
// without a reply member stand for a successful answer that lacks its list or bean.
std::vector<HelpCase> helpCases() {
    const json firstPage = {{"page", {{"pageId", 1}, {"pageSize", 20}}}};
    const json twoReplies = {{"replyList", {{{"id", 7}, {"demo", "甲"}}, {{"id", 8}, {"demo", "乙"}}}}};
    return {
        {.name = "common questions in reply order",
         .cmd = HelpData::kProblemListCmd,
         .params = FeedbackParams::paged(1, 20),
         .own = firstPage,
         .reply = {{"list", {helpQuestion("1", 1), helpQuestion("2", 1), helpQuestion("3", 1)}}},
         .check =
             [](const json& v) {
                 // A failed ASSERT leaves only this lambda, which is enough to keep the indexing
                 // below inside the array. The loop over the rows goes on.
                 ASSERT_EQ(v.size(), 3u);
                 EXPECT_EQ(v[0]["id"], "1");
                 EXPECT_EQ(v[2]["content"], "问题3");
                 // The owner is filled in for the person's own questions only, so a common
                 // question must come out without the key.
                 EXPECT_FALSE(v[0].contains("replayOwner"));
             }},
        {.name = "a search sends its text and page of 200",
         .cmd = HelpData::kProblemListCmd,
         .params = searchFor("密码"),
         .own = {{"page", {{"pageId", 1}, {"pageSize", 200}}}, {"content", "密码"}},
         .reply = {{"list", {helpQuestion("9", "1")}}},
         .check = [](const json& v) { EXPECT_EQ(v.size(), 1u); }},
        {.name = "common questions without list are none",
         .cmd = HelpData::kProblemListCmd,
         .params = FeedbackParams::paged(1, 20),
         .own = firstPage,
         .check = [](const json& v) { EXPECT_EQ(v, json::array()); }},
        {.name = "an error reply reaches the parse step as an empty list",
         .cmd = HelpData::kProblemListCmd,
         .params = FeedbackParams::paged(1, 20),
         .own = firstPage,
         .body = envelope(0, "服务繁忙", HelpData::kProblemListCmd),
         .check = [](const json& v) { EXPECT_EQ(v, json::array()); }},
        {.name = "own questions: waiting ones answered by the waiting text, every owner the help desk",
         .cmd = HelpData::kMyProblemCmd,
         .params = FeedbackParams::paged(1, 20),
         .own = firstPage,
         .reply = {{"list",
                    {helpQuestion("1", 0, twoReplies),
                     helpQuestion("2", 1, twoReplies),
                     helpQuestion("3", -1, {{"questionsList", {{{"id", 11}, {"content", "如何改密码"}}}}}),
                     {{"id", 4}, {"content", "没有状态"}}}}},
         .check =
             [](const json& v) {
                 // Four states are covered in order: 0 is waiting, 1 is answered, -1 carries
                 // suggested questions, and the last item has no state at all.
                 ASSERT_EQ(v.size(), 4u);
                 for (const auto& item : v) EXPECT_EQ(item["replayOwner"], HelpData::kReplyOwner);
                 ASSERT_EQ(v[0]["replyList"].size(), 1u);
                 EXPECT_EQ(v[0]["replyList"][0]["demo"], HelpData::kWaitingReply);
                 // The two replies the server sent with a waiting question are replaced, not added
                 // to. The single reply left is built by the client and so has no id, while
                 // question 2 keeps both of its own.
                 EXPECT_FALSE(v[0]["replyList"][0].contains("id"));
                 EXPECT_EQ(v[1]["replyList"].size(), 2u);
                 EXPECT_EQ(v[1]["replyList"][1]["id"], "8");
                 EXPECT_EQ(v[2]["questionsList"][0]["id"], "11");
                 EXPECT_EQ(v[2]["isAnswer"], "-1");
                 EXPECT_EQ(v[3]["id"], "4");
                 // A question without isAnswer counts as waiting: it came with no reply and still
                 // gets the waiting text.
                 ASSERT_EQ(v[3]["replyList"].size(), 1u);
                 EXPECT_EQ(v[3]["replyList"][0]["demo"], HelpData::kWaitingReply);
             }},
        {.name = "answered questions send their page and the answered mark",
         .cmd = HelpData::kMyProblemCmd,
         .params = answeredPage(3),
         .own = {{"page", {{"pageId", 3}, {"pageSize", 20}}}, {"isAnswer", "1"}},
         .check = [](const json& v) { EXPECT_EQ(v, json::array()); }},
        {.name = "a detail's numeric id becomes its text",
         .cmd = HelpData::kProblemDetailCmd,
         .params = FeedbackParams::question("42"),
         .own = {{"id", "42"}},
         .reply = {{"bean", {{"id", 42}, {"content", "怎样请假"}, {"replyList", {{{"demo", "在请假页"}}}}}}},
         .check =
             [](const json& v) {
                 // The bean is a single object, yet the command delivers a list, here of one
                 // model. The number 42 in the reply is compared as the text "42".
                 ASSERT_EQ(v.size(), 1u);
                 EXPECT_EQ(v[0]["id"], "42");
                 EXPECT_EQ(v[0]["replyList"][0]["demo"], "在请假页");
             }},
        {.name = "a detail without bean is one empty model",
         .cmd = HelpData::kProblemDetailCmd,
         .params = FeedbackParams::question("5"),
         .own = {{"id", "5"}},
         .check =
             [](const json& v) {
                 // A missing bean still gives a list of one, so a caller that checks only the size
                 // must be ready for a model without an id.
                 ASSERT_EQ(v.size(), 1u);
                 for (const char* key : {"id", "content", "isAnswer", "time", "replayOwner"}) {
                     EXPECT_FALSE(v[0].contains(key)) << key;
                 }
             }},
    };
}

// The replies of sending and asking for a person: "1" only for a bean of integer value 1.
struct SentFlagCase {
    // With nullopt the reply has no bean member at all, which differs from a bean holding null.
    std::optional<json> bean;
    const char* flag;
};
// The number 1 and the text "1" both count as sent. The text "12" gives "0", which shows that the
// whole value is compared and not its first character.
const SentFlagCase kSentFlags[] = {
    {.bean = json(1), .flag = "1"},    {.bean = json("1"), .flag = "1"},  {.bean = json(0), .flag = "0"},
    {.bean = json(2), .flag = "0"},    {.bean = json("是"), .flag = "0"}, {.bean = std::nullopt, .flag = "0"},
    {.bean = json("12"), .flag = "0"},
};

// Runs the commands over the fixture's back end with a role signed in. Each run() registers a
// reply, sends one command and leaves behind only the requests of that command, so a test can ask
// bodiesFor() straight afterwards.
class HelpRequests : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        runAs("QuvTarsel");
        signInTestRole();
    }
    // Requests still under way are waited for while the role and the back end exist. Only then is
    // the role cleared and the base fixture taken down.
    void TearDown() override {
        WAIT_FOR(nothingUnderWay());
        QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr);
        SessionTest::TearDown();
    }
    static std::string helpModule() { return DataConfig::GET_FEEDBACK_MODULE(); }

    // Runs one command to its end; the value it delivered, or "text:code" of its failure.
    std::shared_ptr<HelpHeard> run(int64_t cmd, const HelpParams& params, const std::optional<json>& body,
                                   const json& members) {
        // A given body is served as it stands. Otherwise the members are merged into a success
        // envelope for this command.
        json whole = body ? *body : envelope(1, "ok", cmd);
        if (!body) whole.update(members);
        backend.on(commandRoute(helpModule(), cmd), Reply{.body = whole.dump()});
        // Several rows use the same command. Without clearing, the second of them would find two
        // bodies where the test expects exactly one.
        backend.clearRequests();
        auto heard = HelpHeard::make();
        helpCall(cmd, params, *heard);
        EXPECT_TRUE(waitFor(*heard));
        // The outcome may be reported before the request has fully ended, so the next run starts
        // only when nothing is left over.
        WAIT_FOR(nothingUnderWay());
        return heard;
    }
};

TEST_F(HelpRequests, EachCommandSendsTheCallersFieldsAndReadsItsReply) {
    for (const HelpCase& row : helpCases()) {
        SCOPED_TRACE(row.name);
        // The parameters belong to the caller. Their dictionary is taken before the call and
        // compared after it, so page or command fields that the request adds must not end up in
        // the caller's object.
        const json before = row.params->toDictionary();
        auto heard = run(row.cmd, row.params, row.body, row.reply);
        EXPECT_EQ(row.params->toDictionary(), before);
        auto bodies = bodiesFor(helpModule(), row.cmd);
        ASSERT_EQ(bodies.size(), 1u);
        // The expected body is built from the keys written out in the row, not from the
        // parameters, so a field lost by toDictionary() would show up here.
        EXPECT_EQ(bodies[0], commandBody(row.own, row.cmd, false));
        // The value is parsed only after the outcome proved to be the expected one, since
        // json::parse throws on text that is not JSON.
        if (expectEnded(*heard, 1, "")) row.check(json::parse(heard->value));
    }
}

TEST_F(HelpRequests, SendingAndAskingForAPersonReadOneOnlyFromABeanOfOne) {
    // Two commands with seven beans each make fourteen runs, and both commands must read the flag
    // by the same rule.
    for (int64_t cmd : {HelpData::kNewProblemCmd, HelpData::kHelpCmd}) {
        for (const SentFlagCase& row : kSentFlags) {
            SCOPED_TRACE(std::to_string(cmd) + " " + (row.bean ? row.bean->dump() : "no bean"));
            auto params =
                cmd == HelpData::kHelpCmd ? FeedbackParams::question("31") : FeedbackParams::text("打不开相册");
            json members = json::object();
            // The member is left out for the row without a bean, so the reply is then the envelope
            // alone.
            if (row.bean) members["bean"] = *row.bean;
            auto heard = run(cmd, params, std::nullopt, members);
            auto bodies = bodiesFor(helpModule(), cmd);
            ASSERT_EQ(bodies.size(), 1u);
            EXPECT_EQ(bodies[0], commandBody(params->toDictionary(), cmd, false));
            if (expectEnded(*heard, 1, "")) {
                EXPECT_EQ(heard->value, row.flag);
            }
        }
    }
}

TEST_F(HelpRequests, SignedOutEveryCommandIsRefusedBeforeItsStart) {
    // This undoes the sign-in of SetUp. The parameters stay valid, so the missing role is the only
    // reason for the refusal.
    QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr);
    for (const HelpCase& row : helpCases()) {
        SCOPED_TRACE(row.name);
        backend.clearRequests();
        auto heard = HelpHeard::make();
        helpCall(row.cmd, row.params, *heard);
        // At once, on the calling thread.
        EXPECT_EQ(heard->starts, 0);
        EXPECT_EQ(heard->failures, 1);
        EXPECT_EQ(heard->text + ":" + std::to_string(heard->code), "请先登录再操作此功能:100");
        // The wait gives a request sent by mistake the time to reach the back end. An immediate
        // look could find no body merely because it had not arrived.
        WAIT_FOR(nothingUnderWay());
        EXPECT_TRUE(bodiesFor(helpModule(), row.cmd).empty());
    }
}

TEST_F(HelpRequests, AnExpiredSessionStillEndsTheSession) {
    int logouts = 0;
    platform::NotificationCenter::defaultCenter()->addObserver(this, notification::kLogout,
                                                               [&](const platform::Notification&) { ++logouts; });
    // Code 4 in the envelope marks the expired session. The caller hears it as a failure with that
    // code, and an alert appears besides.
    auto heard = run(HelpData::kProblemListCmd, FeedbackParams::paged(1, 20),
                     envelope(4, "请重新登录", HelpData::kProblemListCmd), json::object());
    EXPECT_EQ(heard->successes, 0);
    EXPECT_EQ(heard->code, 4);
    auto alert = NetworkHelper::sharedNetworkHelper()->timeoutAlert();
    ASSERT_TRUE(alert);
    alert->dismissWithClickedButtonIndex(0);
    // The logout is awaited after the alert's button is pressed, and the login state is read only
    // once the notification has come.
    EXPECT_TRUE(WAIT_FOR(logouts > 0));
    WAIT_FOR(nothingUnderWay());
    EXPECT_FALSE(QuvGlobal::sharedQuvGlobal()->getIsLogin());
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

}  // namespace
