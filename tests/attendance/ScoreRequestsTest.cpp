// The five exam-score commands over real HTTP against the loopback back end
// in the edition's envelope: the keys each sends besides the common ones,
// the gate signed in and signed out, and the value or failure its reply
// gives (a list without "items", a filter reply without the envelope).
#include "attendance/ScoreModels.h"
#include "attendance/ScoreModuleData.h"
#include "tests/attendance/AttendanceFixture.h"
#include "tests/support/CommandCases.h"
#include "tests/support/Outcome.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

using S = ScoreModuleData;
using Heard = Outcome<std::string>;

// Beyond the integers a double holds exactly: an id that must travel as a JSON integer.
constexpr int64_t kBigId = 9007199254740993;

// One row of the table that both tests run: the call to make, the answer the back end gives, the
// keys that must have been sent and the outcome expected. runRow() sets the answer up, makes the
// call, waits for its end and compares. The same rows serve the signed-out test, where the call
// must be refused and no body may reach the back end. A new command or reply shape needs a new row
// here rather than a new test.
struct ScoreCase {
    const char* name;
    int64_t cmd;
    // Starts the request and routes its start, success and failure blocks into the given Heard,
    // which counts them and keeps what they delivered.
    std::function<void(Heard&)> call;
    // Together with the common keys this is the whole body expected, so a key sent in excess fails
    // like one left out.
    json own;                     // the command's own keys
    json reply = json::object();  // the reply's members besides the envelope
    // Replaces the whole reply body (the envelope too) when set.
    std::optional<json> body = std::nullopt;
    // The delivered value as JSON (models as their dictionaries).
    std::function<void(const json& value)> check = nullptr;
    // Rows that expect a success leave this out. Otherwise it is the message and the code joined
    // by a colon, as in "数据加载失败:5".
    std::string failure = "";
};

// Leaves the params' type untouched; the rows expect it to travel as 0. A missing date likewise
// goes out as 0, and a given one in milliseconds.
PullScoreParams scoreQuery(uint64_t pullType, std::optional<platform::Date> dt, std::string categories = "",
                           std::string subjects = "") {
    PullScoreParams params;
    params.pullType = pullType;
    params.size = 10;
    params.dt = dt;
    params.categoryIds = std::move(categories);
    params.subjectIds = std::move(subjects);
    return params;
}

std::vector<ScoreCase> everyCommand() {
    const auto scores = [](const PullScoreParams& params) {
        // The params are captured by copy, because the closure runs long after the temporary it
        // was made from has gone.
        return [params](Heard& h) {
            S::sharedScoreModuleData()->requestScoreList(params, h.start(), h.successDescribing<S::ScoreList>(),
                                                         h.failure());
        };
    };
    const auto filter = [](Heard& h) {
        S::sharedScoreModuleData()->requestScoreFilterList(
            h.start(), h.successDescribing<std::shared_ptr<ScoreFiterModel>>(), h.failure());
    };
    const auto exams = [](int64_t categoryId, int64_t scoreId) {
        // Copies both ids for the same reason. Their order matters: the category comes first here,
        // while the details call below starts with the score.
        return [=](Heard& h) {
            S::sharedScoreModuleData()->requestMultScoreListByCategory(
                categoryId, scoreId, h.start(), h.successDescribing<S::MultiScoreList>(), h.failure());
        };
    };
    const auto details = [](int64_t scoreId, int64_t subjectId) {
        return [=](Heard& h) {
            S::sharedScoreModuleData()->requestScoreDetailsByScoreId(scoreId, subjectId, h.start(),
                                                                     h.successDescribing<S::ScoreList>(), h.failure());
        };
    };
    const json firstPage = {{"pullType", 1},     {"size", 10},       {"type", 0},
                            {"categoryIds", ""}, {"subjectIds", ""}, {"dt", 0}};
    // Takes a success envelope and removes just its date, with an empty "categories" in place, so
    // that the missing date is what the failure hangs on.
    json envelopeOnly = envelope(1, "ok", S::kScoreFilterCmd);
    envelopeOnly.erase("dt");
    envelopeOnly["categories"] = json::array();
    return {
        {.name = "first page: no date goes as 0, ids map from \"id\", an element that does not read is left out",
         .cmd = S::kScoreListCmd,
         .call = scores(scoreQuery(1, std::nullopt)),
         .own = firstPage,
         .reply = {{"items",
                    {{{"id", 57}, {"subjectId", 12}, {"subject", "数学"}, {"type", 1}, {"score", 87.5}},
                     17,
                     {{"id", 58}, {"categoryId", 3}, {"type", 2}, {"score", 598}}}}},
         .check =
             [](const json& v) {
                 // Three elements were sent, but the bare 17 is no object and drops out without
                 // failing the reply; the scores on either side keep their order.
                 ASSERT_EQ(v.size(), 2u);
                 EXPECT_EQ(v[0]["id"], 57);
                 EXPECT_EQ(v[0]["subjectId"], 12);
                 EXPECT_EQ(v[0]["subject"], "数学");
                 EXPECT_DOUBLE_EQ(v[0]["score"].get<double>(), 87.5);
                 EXPECT_EQ(v[1]["id"], 58);
                 EXPECT_EQ(v[1]["categoryId"], 3);
                 // A member the reply did not have is absent from the model's dictionary rather
                 // than present as null.
                 EXPECT_FALSE(v[1].contains("subject"));
             }},
        {.name = "an older page: the date in milliseconds, the chosen ids",
         .cmd = S::kScoreListCmd,
         .call = scores(scoreQuery(2, platform::Date::fromMillis(kAttendanceNowMillis), "3,1", "12")),
         .own = {{"pullType", 2},
                 {"size", 10},
                 {"type", 0},
                 {"categoryIds", "3,1"},
                 {"subjectIds", "12"},
                 {"dt", kAttendanceNowMillis}},
         .reply = {{"items", json::array()}},
         .check = [](const json& v) { EXPECT_EQ(v, json::array()); }},
        {.name = "a list without items is an empty list",
         .cmd = S::kScoreListCmd,
         .call = scores(scoreQuery(1, std::nullopt)),
         .own = firstPage,
         .check = [](const json& v) { EXPECT_EQ(v, json::array()); }},
        {.name = "the filter's choices",
         .cmd = S::kScoreFilterCmd,
         .call = filter,
         .own = json::object(),
         .reply = {{"categories", {{{"id", 3}, {"type", 2}, {"name", "期中考试"}}, {{"id", 1}, {"name", "单元测验"}}}},
                   {"subjects", {{{"id", 12}, {"name", "数学"}}}}},
         .check =
             [](const json& v) {
                 // The second category has no "type" in the reply and is still read, so the count
                 // stays at two.
                 ASSERT_EQ(v["categories"].size(), 2u);
                 EXPECT_EQ(v["categories"][0]["id"], 3);
                 EXPECT_EQ(v["categories"][0]["type"], 2);
                 EXPECT_EQ(v["categories"][1]["name"], "单元测验");
                 EXPECT_EQ(v["subjects"][0]["id"], 12);
             }},
        {.name = "a filter reply without the envelope's date fails although its state is success",
         .cmd = S::kScoreFilterCmd,
         .call = filter,
         .own = json::object(),
         .body = envelopeOnly,
         .failure = "数据加载失败:5"},
        {.name = "a category's exams: categoryId first, examId second, as integers",
         .cmd = S::kMultiScoreCmd,
         .call = exams(kBigId, 57),
         .own = {{"categoryId", kBigId}, {"examId", 57}},
         .reply = {{"items",
                    {{{"id", 57},
                      {"name", "2015年期中考试"},
                      {"total", 612.5},
                      {"items", {{{"subject", "语文"}, {"score", 98}}}}}}}},
         .check =
             [](const json& v) {
                 ASSERT_EQ(v.size(), 1u);
                 EXPECT_EQ(v[0]["id"], 57);
                 EXPECT_DOUBLE_EQ(v[0]["total"].get<double>(), 612.5);
                 EXPECT_EQ(v[0]["items"][0]["subject"], "语文");
             }},
        {.name = "the report",
         .cmd = S::kScoreReportCmd,
         .call =
             [](Heard& h) {
                 S::sharedScoreModuleData()->requestScoreReport(
                     h.start(), h.successDescribing<std::shared_ptr<RootModel>>(), h.failure());
             },
         .own = json::object(),
         .check = [](const json& v) { EXPECT_EQ(v["state"], 1); }},
        {.name = "a subject over the term: examId is the first argument, subjectId the second",
         .cmd = S::kScoreDetailsCmd,
         .call = details(57, kBigId),
         .own = {{"examId", 57}, {"subjectId", kBigId}},
         .reply = {{"items", {{{"id", 57}, {"score", 90}}}}},
         .check = [](const json& v) { EXPECT_EQ(v[0]["id"], 57); }},
    };
}

class ScoreRequests : public AttendanceTest {
protected:
    // The sign-in follows the base's setup and is made anew for each test, so the signed-out test
    // can simply drop it.
    void SetUp() override {
        AttendanceTest::SetUp();
        signInAs(6001, 2);
    }

    // Runs one row from reply to outcome. The checks differ by signedIn: signed in, one request
    // must go out and end as the row says; signed out, the refusal must already be there when the
    // call returns.
    void runRow(const ScoreCase& row, bool signedIn) {
        const std::string module = DataConfig::GET_SCORE_MODULE();
        if (row.body) {
            backend.on(commandRoute(module, row.cmd), Reply{.body = row.body->dump()});
        } else {
            reply(module, row.cmd, row.reply);
        }
        // Several rows use the same command, kScoreListCmd for instance, so bodies left from an
        // earlier row would spoil the count of one below.
        backend.clearRequests();
        auto heard = Heard::make();
        row.call(*heard);
        if (!signedIn) {
            // Refused at once on the calling thread, before the start block.
            EXPECT_EQ(heard->starts, 0);
            EXPECT_EQ(heard->failures, 1);
            EXPECT_EQ(heard->text + ":" + std::to_string(heard->code), "请先登录再操作此功能:100");
            // Lets anything still running finish first, so that a request sent in spite of the
            // refusal would be in the log.
            WAIT_FOR(nothingUnderWay());
            EXPECT_TRUE(bodiesFor(module, row.cmd).empty());
            return;
        }
        ASSERT_TRUE(waitFor(*heard));
        // The outcome can arrive before the last work is over. Waiting on lets a second request or
        // a second callback show up in the counts.
        WAIT_FOR(nothingUnderWay());
        auto bodies = bodiesFor(module, row.cmd);
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies[0], commandBody(row.own, row.cmd, row.cmd == S::kScoreDetailsCmd));
        for (const char* id : {"categoryId", "examId", "subjectId"}) {
            if (bodies[0].contains(id)) {
                // Comparing the bodies does not settle this: the JSON library calls an integer and
                // a float equal when they match as doubles. kBigId sent as the float
                // 9007199254740992 would pass there, although its last digit is lost.
                EXPECT_TRUE(bodies[0][id].is_number_integer()) << id;
            }
        }
        // The value is parsed only after the request ended as expected, since a failed one has no
        // JSON to read. Rows that expect a failure bring no check.
        if (expectEnded(*heard, 1, row.failure) && row.check) row.check(json::parse(heard->value));
    }
};

TEST_F(ScoreRequests, EachCommandSendsItsKeysAndReadsItsReply) {
    for (const ScoreCase& row : everyCommand()) {
        SCOPED_TRACE(row.name);
        // An ASSERT that fails inside runRow() leaves that function alone, so the remaining rows
        // still run.
        runRow(row, true);
    }
}

TEST_F(ScoreRequests, SignedOutEveryCommandRefusesBeforeItsStart) {
    // Once is enough, as no row signs in again.
    signOut();
    for (const ScoreCase& row : everyCommand()) {
        SCOPED_TRACE(row.name);
        runRow(row, false);
    }
}

}  // namespace
