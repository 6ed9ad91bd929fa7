// The commands of the points module over real HTTP against the loopback
// back end in the edition's envelope: the keys each sends besides the
// common ones and which side wins a clash, its gate signed out, and the
// value or failure its reply gives; the Parts' edge cases are rows.
#include <variant>

#include "data/RootModel.h"
#include "points/CentModels.h"
#include "points/CentModuleData.h"
#include "points/TlPointsHomeModuleData.h"
#include "tests/points/PointsFixture.h"
#include "tests/support/CommandCases.h"
#include "tests/support/Outcome.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

using C = CentModuleData;
using H = TlPointsHomeModuleData;
using Heard = Outcome<std::string>;

// One row: a command, how to call it, what it must send and how it must end. The defaults describe
// a command sent in one edition that runs its start block once and then succeeds. Both table tests
// run the same rows; signed out, the edition is replaced, so a row's reply, check and failure
// count only for the signed-in run.
struct PointsCase {
    const char* name;
    int64_t cmd;
    // Called with an outcome that belongs to a single run. The function must hold nothing that
    // changes between calls, because each test builds and runs the table for itself.
    std::function<void(Heard&)> call;
    // Refused signed out in an edition whose gate asks for a sign-in.
    bool gated = false;
    // Compared as part of the whole request body, so a key that the command adds, drops or changes
    // fails the row as well. An empty object means the body holds nothing but the common keys.
    json own = json::object();  // the command's own keys
    // Whether the own keys go after the common ones (and so win a clash).
    bool ownAfter = true;
    json reply = json::object();              // the reply's members besides the envelope
    // When set, it is sent as it stands and reply is ignored. Rows use it for a refusal state, or
    // for an envelope with members left out.
    std::optional<json> body = std::nullopt;  // the whole reply body, envelope too
    const char* edition = edition::kTarsel;
    // The blocks the request runs: start and one of success and failure.
    int starts = 1;
    // Such a row never reaches the wait for an outcome, which could not end, and its starts, check
    // and failure are not read.
    bool silent = false;  // no block at all, whatever the reply
    // Gets the value that the success block described, parsed back from its text. Rows that expect
    // a failure leave it null.
    std::function<void(const json& value)> check = nullptr;
    // The message and the code joined by a colon, as in "积分暂不可查:7" for a reply of state 7 with
    // that message. Empty means the command must succeed.
    std::string failure = "";
};

template <class T>
std::function<void(Heard&)> callOf(void (C::*method)(StartBlock, ResultBlock<T>, FailureBlock)) {
    // Captures the member pointer alone and asks for the shared object when the row runs. It fits
    // the methods that take just the three blocks; commands with a parameter, and the static ones
    // of H, have lambdas of their own.
    return [method](Heard& h) {
        (C::sharedCentModuleData().get()->*method)(h.start(), h.successDescribing<T>(), h.failure());
    };
}

std::function<void(Heard&)> taskReport(uint64_t taskId, int64_t classId) {
    // The ids are copied into the function, since it runs after taskReport has returned. The row
    // passes 777 as the task's class and sets ownAfter to false, so where the common keys hold a
    // classId, that one is expected in the body and not 777.
    return [=](Heard& h) {
        auto task = std::make_shared<CentDailyTaskParams>();
        task->taskId = taskId;
        task->classId = classId;
        C::sharedCentModuleData()->requestSignInNGetCent(
            task, h.start(), h.successDescribing<std::shared_ptr<RootModel>>(), h.failure());
    };
}

std::function<void(Heard&)> incomeDetails(std::optional<int64_t> classId) {
    // A nullopt class stays unset in the parameters, and the row then expects page and size as the
    // command's own keys. With 99 the row expects classId 99 even over a common key of that name.
    return [=](Heard& h) {
        auto params = std::make_shared<CentDetailsParams>();
        params->page = 2;
        params->size = 20;
        params->classId = classId;
        auto success = h.success();
        C::sharedCentModuleData()->requestCentInComeNOutComeDetails(
            params, h.start(),
            [success](const CentIncomeDetails& details) {
                // The reply is a variant of model pointers, so the model is described by visiting
                // whichever kind came. A null pointer gets "no " in front, which is not JSON, so
                // parsing it in runRow throws and the row fails instead of passing on an empty
                // model.
                std::visit([&](const auto& model) { success(std::string(model ? "" : "no ") + describe(model)); },
                           details);
            },
            h.failure());
    };
}

json monthJson(int64_t yyyymm, int64_t cent) {
    // The parts add up to the month's points: 1 + 2 + (cent - 3). For 202602 with 12 points,
    // client is 9, the number the first row checks.
    return {{"month", yyyymm}, {"cent", cent}, {"sms", 1}, {"order", 2}, {"client", cent - 3}};
}
// A task with the members the task rows rely on. Rows take one key away from it, so a failed read
// can be put down to that key alone; members in extra replace those of the same name.
json task(const json& extra = json::object()) {
    json item = {{"taskName", "签到"},
                 {"centCountPerTask", 5},
                 {"currentTimesPerTask", 1},
                 {"totalTimesPerTask", 1},
                 {"isCompletedTask", true}};
    item.update(extra);
    return item;
}
// Works on its own copy, so the object the caller passed keeps the key. Erasing a key that is not
// there changes nothing.
json withoutKey(json object, const char* key) {
    object.erase(key);
    return object;
}
// A gold-bean month dated at noon UTC of that day.
json beanMonthOn(const char* day, const char* desc) {
    // Noon keeps the date in its month whatever the local time zone. 2015-06-01 12:00 UTC is
    // midnight of the same day at UTC-12 and 02:00 on the 2nd at UTC+14, so the year a month is
    // filed under does not depend on the machine.
    const auto date = platform::DateFormatter("yyyy-MM-dd HH:mm", "zh_CN", platform::TimeZone::utc())
                          .parse(std::string(day) + " 12:00");
    // A day that does not parse gives 0, a date in 1970, and not a month without a date. The
    // undated month of the ordering test is therefore written out by hand.
    return {{"dt", date ? date->millisSince1970() : 0}, {"centDesc", desc}, {"items", json::array()}};
}
// The numbers are strings here, and the checks compare them as strings, so the summary must hand
// them on without turning them into numbers.
json summaryJson() {
    return {{"avaliableScore", "320"},
            {"currentLevel", "3"},
            {"updatePercent", "0.5"},
            {"centDetailUrl", "points/detail.html"},
            {"signStatus", "0"}};
}

// Builds a fresh table on each call, so the signed-out test can change the edition of its rows
// without touching those of the other test. Rows for one command differ in a single point of the
// reply where they can, which ties a failure to that point.
std::vector<PointsCase> everyCommand() {
    // Sent as a whole body, because a reply given by its members would get the envelope's cmd and
    // dt added.
    json noEnvelope = {{"state", 1}};
    return {
        {.name = "monthly points: the months in reply order",
         .cmd = C::kAttanCentInfoCmd,
         .call = callOf<std::shared_ptr<CentModel>>(&C::requestAttanCentInfo),
         .gated = true,
         .reply = {{"total", 250},
                   {"mallUrl", "http://127.0.0.1/mall"},
                   {"items", {monthJson(202603, 40), monthJson(202602, 12)}}},
         .check =
             [](const json& v) {
                 EXPECT_EQ(v["total"], 250);
                 // Stops this check before the months are indexed if one is lost. The assertion
                 // leaves the lambda, not the test, so the later rows still run.
                 ASSERT_EQ(v["items"].size(), 2u);
                 EXPECT_EQ(v["items"][0]["month"], 202603);
                 EXPECT_EQ(v["items"][1]["client"], 9);
                 EXPECT_EQ(v["mallUrl"], "http://127.0.0.1/mall");
             }},
        {.name = "monthly points without \"total\" do not read",
         .cmd = C::kAttanCentInfoCmd,
         .call = callOf<std::shared_ptr<CentModel>>(&C::requestAttanCentInfo),
         .gated = true,
         .reply = {{"items", json::array()}},
         .failure = "数据加载失败:5"},
        {.name = "monthly points without \"items\" read with no months",
         .cmd = C::kAttanCentInfoCmd,
         .call = callOf<std::shared_ptr<CentModel>>(&C::requestAttanCentInfo),
         .gated = true,
         .reply = {{"total", 0}},
         .check = [](const json& v) { EXPECT_TRUE(v["items"].empty()); }},
        {.name = "a month without \"sms\" fails the whole reply",
         .cmd = C::kAttanCentInfoCmd,
         .call = callOf<std::shared_ptr<CentModel>>(&C::requestAttanCentInfo),
         .gated = true,
         .reply = {{"total", 5}, {"items", {monthJson(202603, 5), withoutKey(monthJson(202602, 5), "sms")}}},
         .failure = "数据加载失败:5"},
        {.name = "a server refusal is its message and state",
         .cmd = C::kAttanCentInfoCmd,
         .call = callOf<std::shared_ptr<CentModel>>(&C::requestAttanCentInfo),
         .gated = true,
         .body = envelope(7, "积分暂不可查", C::kAttanCentInfoCmd),
         .failure = "积分暂不可查:7"},
        {.name = "rules: every element of items, values that do not fit left empty",
         .cmd = C::kPointsRulesCmd,
         .call = callOf<std::vector<std::shared_ptr<PointsRulesModel>>>(&C::requestPointsRulesWithStart),
         .reply = {{"items",
                    {{{"taskName", "签到"}, {"centCountPerTask", 5}, {"taskType", 301}},
                     {{"taskName", 12}, {"totalTimesPerTask", json::array({"many"})}}}}},
         .check =
             [](const json& v) {
                 // The second element has an array where a count belongs. It must still be
                 // counted, and lose that value alone, where the monthly points and the tasks give
                 // up the whole reply over one bad element.
                 ASSERT_EQ(v.size(), 2u);
                 EXPECT_EQ(v[0]["taskName"], "签到");
                 EXPECT_EQ(v[0]["taskType"], 301);
                 EXPECT_FALSE(v[1].contains("totalTimesPerTask"));
             }},
        {.name = "rules without items are an empty list",
         .cmd = C::kPointsRulesCmd,
         .call = callOf<std::vector<std::shared_ptr<PointsRulesModel>>>(&C::requestPointsRulesWithStart),
         .check = [](const json& v) { EXPECT_EQ(v, json::array()); }},
        {.name = "phone binding: the number as given, after the common keys",
         .cmd = C::kBindPhoneCmd,
         .call =
             [](Heard& h) {
                 C::sharedCentModuleData()->requestBindPhone(
                     "13800000002", h.start(), h.successDescribing<std::shared_ptr<BindPhoneResultModel>>(),
                     h.failure());
             },
         .gated = true,
         .own = {{"phone", "13800000002"}},
         .reply = {{"recordUrl", "http://127.0.0.1/records"}},
         .check = [](const json& v) { EXPECT_EQ(v["recordUrl"], "http://127.0.0.1/records"); }},
        {.name = "gold beans in reply order",
         .cmd = C::kGoldBeanCentCmd,
         .call = callOf<std::shared_ptr<CentGoldBeanModel>>(&C::requestGoldBeanCent),
         .reply = {{"total", 88},
                   {"recommendAward", "邀请奖励"},
                   {"items", {beanMonthOn("2014-05-01", "a"), beanMonthOn("2015-06-01", "b")}}},
         .check =
             [](const json& v) {
                 EXPECT_EQ(v["total"], 88);
                 ASSERT_EQ(v["items"].size(), 2u);
                 // The reply puts 2014 before 2015, so "a" in front shows that this edition keeps
                 // the order. Sorting newest first, as another edition does, would bring "b" here.
                 EXPECT_EQ(v["items"][0]["centDesc"], "a");
             }},
        {.name = "my points",
         .cmd = C::kMyCentCmd,
         .call = callOf<std::shared_ptr<CentOfMeModel>>(&C::requestMyCent),
         .reply = {{"centLevel", "Lv3"}, {"cents", 120}, {"isSignIn", true}},
         .check =
             [](const json& v) {
                 EXPECT_EQ(v["cents"], 120);
                 EXPECT_EQ(v["isSignIn"], true);
             }},
        {.name = "my points without the envelope's date do not read",
         .cmd = C::kMyCentCmd,
         .call = callOf<std::shared_ptr<CentOfMeModel>>(&C::requestMyCent),
         .body = json{{"cmd", "100114"}, {"state", 1}, {"cents", 3}},
         .failure = "数据加载失败:5"},
        {.name = "a task report carries the role's class whatever the task holds",
         .cmd = C::kSignInNGetCentCmd,
         .call = taskReport(901, 777),
         .own = {{"taskId", 901}, {"classId", 777}},
         .ownAfter = false,
         .check = [](const json& v) { EXPECT_EQ(v["state"], 1); }},
        {.name = "daily tasks",
         .cmd = C::kDailyCentTaskCmd,
         .call = callOf<std::shared_ptr<CentTaskModel>>(&C::requestDailyCentTask),
         .reply = {{"items", {task()}}, {"todayCentCount", 5}},
         .check =
             [](const json& v) {
                 ASSERT_EQ(v["items"].size(), 1u);
                 EXPECT_EQ(v["items"][0]["isCompletedTask"], true);
                 EXPECT_EQ(v["todayCentCount"], 5);
             }},
        {.name = "a task without isCompletedTask fails the whole reply",
         .cmd = C::kDailyCentTaskCmd,
         .call = callOf<std::shared_ptr<CentTaskModel>>(&C::requestDailyCentTask),
         .reply = {{"items", {task(), withoutKey(task(), "isCompletedTask")}}},
         .failure = "数据加载失败:5"},
        {.name = "a one-shot task without a count fails the whole reply",
         .cmd = C::kOneShotCentTaskCmd,
         .call = callOf<std::shared_ptr<CentTaskModel>>(&C::requestOneShotCentTask),
         .reply = {{"items", {withoutKey(task(), "totalTimesPerTask")}}},
         .failure = "数据加载失败:5"},
        {.name = "a task reply of state 1 without items, cmd or dt reads",
         .cmd = C::kOneShotCentTaskCmd,
         .call = callOf<std::shared_ptr<CentTaskModel>>(&C::requestOneShotCentTask),
         .body = noEnvelope,
         .check = [](const json& v) { EXPECT_EQ(v.value("items", json::array()), json::array()); }},
        {.name = "income details: the parameters after the common keys, their class wins",
         .cmd = C::kIncomeDetailsCmd,
         .call = incomeDetails(99),
         .own = {{"page", 2}, {"size", 20}, {"classId", 99}},
         .reply = {{"centBalance", 40},
                   {"isOnlyOneParentRole", true},
                   {"items", {{{"itemName", "签到"}, {"operator", "系统"}, {"centCountItem", "+5"}}}}},
         .check =
             [](const json& v) {
                 EXPECT_EQ(v["centBalance"], 40);
                 EXPECT_EQ(v["items"][0]["operator"], "系统");
             }},
        {.name = "income details without isOnlyOneParentRole do not read",
         .cmd = C::kIncomeDetailsCmd,
         .call = incomeDetails(std::nullopt),
         .own = {{"page", 2}, {"size", 20}},
         .reply = {{"centBalance", 40}, {"items", json::array()}},
         .failure = "数据加载失败:5"},
        {.name = "income details in the edition that reads them leniently",
         .cmd = C::kIncomeDetailsCmd,
         .call = incomeDetails(std::nullopt),
         .own = {{"page", 2}, {"size", 20}},
         .reply = {{"centBalance", json{{"many", 1}}}, {"items", {{{"itemName", "签到"}, {"dt", 5}}}}},
         .edition = edition::kLunvar,
         .check =
             [](const json& v) {
                 // The balance came as an object and isOnlyOneParentRole was left out, which fails
                 // the whole reply in the row before. Here the value that does not fit is absent
                 // and the items are still read.
                 EXPECT_FALSE(v.contains("centBalance"));
                 EXPECT_EQ(v["items"][0]["itemName"], "签到");
             }},
        {.name = "the market list of the module",
         .cmd = C::kMarketListCmd,
         .call = callOf<std::shared_ptr<TlPointListModel>>(&C::requestMarketList),
         .reply = {{"avaliableScore", "320"}, {"items", {{{"goodsId", "5"}, {"goodsTitle", "笔记本"}}}}},
         .check = [](const json& v) { EXPECT_EQ(v["items"][0]["goodsTitle"], "笔记本"); }},
        {.name = "the points summary",
         .cmd = H::kPointsHomeCmd,
         .call =
             [](Heard& h) {
                 H::requestTlPointsHomePageStart(h.start(), h.successDescribing<std::shared_ptr<TlPointsHomeModel>>(),
                                                 h.failure());
             },
         .gated = true,
         .reply = summaryJson(),
         .check =
             [](const json& v) {
                 EXPECT_EQ(v["avaliableScore"], "320");
                 EXPECT_EQ(v["signStatus"], "0");
             }},
        {.name = "a summary without signStatus does not read",
         .cmd = H::kPointsHomeCmd,
         .call =
             [](Heard& h) {
                 H::requestTlPointsHomePageStart(h.start(), h.successDescribing<std::shared_ptr<TlPointsHomeModel>>(),
                                                 h.failure());
             },
         .gated = true,
         .reply = withoutKey(summaryJson(), "signStatus"),
         .failure = "数据加载失败:5"},
        {.name = "the centre's market list without items reads, without its start block",
         .cmd = H::kMarketListCmd,
         .call =
             [](Heard& h) {
                 // A start block is handed over, yet the row expects starts to be 0: this command
                 // does not run it, unlike the module's own market list above.
                 H::requestMarketList(h.start(), h.successDescribing<std::shared_ptr<TlPointListModel>>(), h.failure());
             },
         .reply = {{"avaliableScore", "320"}, {"exchangeRecordUrl", "points/records.html"}},
         .starts = 0,
         .check = [](const json& v) { EXPECT_EQ(v.value("items", json::array()), json::array()); }},
        {.name = "the centre's market list refused runs no block",
         .cmd = H::kMarketListCmd,
         .call =
             [](Heard& h) {
                 // The reply has state 3, and neither the failure block nor the others may run.
                 // Nothing tells the caller the request has ended, so runRow watches the back end
                 // instead.
                 H::requestMarketList(h.start(), h.successDescribing<std::shared_ptr<TlPointListModel>>(), h.failure());
             },
         .body = envelope(3, "商城维护中", H::kMarketListCmd),
         .starts = 0,
         .silent = true},
    };
}

class PointsRequests : public PointsTest {
protected:
    // Runs one row from reply to verdict. The reply is laid down before the call, so the back end
    // can answer at once. An assertion that fails here ends this row and lets the caller's loop go
    // on with the next.
    void runRow(const PointsCase& row, bool signedIn) {
        runAs(row.edition);
        if (row.body) {
            backend.on(commandRoute(centsModule(), row.cmd), Reply{.body = row.body->dump()});
        } else {
            replyCents(row.cmd, row.reply);
        }
        // Several rows share a command, five of them the monthly points. Requests left from an
        // earlier row would be counted below and break the check for exactly one.
        backend.clearRequests();
        auto heard = Heard::make();
        row.call(*heard);
        if (!signedIn && row.gated) {
            // Refused at once on the calling thread, before the start block.
            EXPECT_EQ(heard->starts, 0);
            // Looked at without waiting, since the refusal must already be there when the call
            // returns.
            EXPECT_EQ(heard->failures, 1);
            EXPECT_EQ(heard->text + ":" + std::to_string(heard->code), "请先登录再操作此功能:100");
            // That no request was sent can be told only once nothing is running any more; looking
            // sooner could miss one still on its way.
            WAIT_FOR(nothingUnderWay());
            EXPECT_TRUE(centBodies(row.cmd).empty());
            return;
        }
        if (row.silent) {
            // Shows that the command did go out, so the zero counts below come from the reply
            // being passed over and not from a call that did nothing.
            ASSERT_TRUE(backend.waitForRequests(commandRoute(centsModule(), row.cmd), 1));
            WAIT_FOR(nothingUnderWay());
            EXPECT_EQ(heard->starts + heard->successes + heard->failures, 0);
            return;
        }
        ASSERT_TRUE(waitFor(*heard));
        // The outcome may be heard while work is still going on. Waiting here lets a second
        // request or a late block show up in the counts, and keeps it out of the next row.
        WAIT_FOR(nothingUnderWay());
        auto bodies = centBodies(row.cmd);
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies[0], commandBody(row.own, row.cmd, row.ownAfter));
        // Signed out, the row runs in another edition than its own, so what the reply gives is not
        // compared; for an ungated command it is enough that it was sent with the right body.
        if (!signedIn) return;
        // Parsing comes after the outcome is found as expected, and an empty check is passed over,
        // since calling an empty std::function throws.
        if (expectEnded(*heard, row.starts, row.failure) && row.check) row.check(json::parse(heard->value));
    }
};

TEST_F(PointsRequests, EachCommandSendsItsKeysAndReadsItsReply) {
    for (const PointsCase& row : everyCommand()) {
        SCOPED_TRACE(row.name);
        runRow(row, true);
    }
}

TEST_F(PointsRequests, SignedOutInAnEditionThatAsksOnlyTheGatedCommandsAreRefused) {
    signOut();
    for (PointsCase row : everyCommand()) {
        SCOPED_TRACE(row.name);
        // Replaces the edition of every row with one whose gate asks for a sign-in. The ungated
        // rows count as much as the gated ones: their commands must still go out, so a gate put on
        // too many commands fails here.
        row.edition = edition::kKesmar;
        runRow(row, false);
    }
}

TEST_F(PointsRequests, TheGoldBeanMonthsOfOneEditionComeNewestFirstWithTheYearOnTheFirstOfEachYear) {
    runAs(edition::kSorvik);
    replyCents(C::kGoldBeanCentCmd, {{"items",
                                      {beanMonthOn("2014-11-01", "c"), json{{"centDesc", "undated"}},
                                       beanMonthOn("2015-06-01", "a"), beanMonthOn("2015-03-01", "b")}}});
    auto model = receive<std::shared_ptr<CentGoldBeanModel>>(
        [](auto& h) { C::sharedCentModuleData()->requestGoldBeanCent(h.start(), h.success(), h.failure()); });
    ASSERT_TRUE(model);
    // The reply has 2014-11, an undated month, 2015-06 and 2015-03. Sorted, "a" opens 2015 and
    // carries the year, "b" follows in the same year and has none, "c" opens 2014, and the undated
    // month goes last without a year.
    struct Expected {
        const char* desc;
        std::optional<std::string> year;
    } expected[] = {{.desc = "a", .year = "2015"},
                    {.desc = "b", .year = std::nullopt},
                    {.desc = "c", .year = "2014"},
                    {.desc = "undated", .year = std::nullopt}};
    ASSERT_EQ(model->items.size(), std::size(expected));
    for (size_t i = 0; i < model->items.size(); ++i) {
        SCOPED_TRACE(expected[i].desc);
        EXPECT_EQ(model->items[i]->centDesc, expected[i].desc);
        // A nullopt asks for no year at all; an empty string would not equal it.
        EXPECT_EQ(model->items[i]->particularYearString, expected[i].year);
    }
}

TEST_F(PointsRequests, PointsPageAddressesLoseTheModulePathOfTheEditionsAddress) {
    const std::string module = NetworkHelper::urlForModule(centsModule());
    // Keeps what stands before the marked path. If the path is not found, find gives npos and
    // substr returns the whole address, which the assertion below catches before the cases compare
    // against a wrong base.
    const std::string base = module.substr(0, module.find("pull/combine/cents"));
    ASSERT_NE(base, module) << "the module address holds the marked path";
    struct Case {
        std::optional<std::string> relative;
        std::optional<std::string> address;
    } cases[] = {
        {.relative = "points/detail.html?a=1", .address = base + "points/detail.html?a=1"},
        {.relative = "", .address = std::nullopt},
        {.relative = std::nullopt, .address = std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative.value_or("(none)"));
        // An empty path and a missing one both give no address, and not the bare base, while a
        // query such as "?a=1" is kept.
        EXPECT_EQ(H::pointsPageAddress(c.relative), c.address);
    }
}

}  // namespace
