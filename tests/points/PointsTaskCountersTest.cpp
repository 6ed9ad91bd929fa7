// The points task requirements in the role's SQLCipher database and the
// per-day task counters in the global defaults: the counter keys by scope,
// the finished-today rule, counting completions across a day's end, the
// table replaced by each reply, and the daily sign-in report that one
// edition skips once the day's counter is done.
#include <limits>

#include "data/DataDefault.h"
#include "points/CentModels.h"
#include "points/CentModuleData.h"
#include "points/CentTaskRequirementTable.h"
#include "session/UserModuleData.h"
#include "tests/points/PointsFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

using C = CentModuleData;
// The expected keys below spell this id out as 301, so a change of the constant breaks the key
// table but not the tests that build their keys through roleKey().
constexpr uint64_t kSignIn = CentDailyTaskParams::kSignInTaskId;

// The helpers all work on one counter, that of the sign-in task for the current role. The checks
// in the tests pass the same arguments as roleKey(), so a counter stored here is the one they
// read.
class PointsTaskCounters : public PointsTest {
protected:
    // Stores one requirement for the task type, as a reply would.
    static void storeRequirement(uint64_t taskType, int64_t times) {
        // Written straight into the table, so a test has its requirement without any request going
        // out. A failed insert ends only this helper, not the test that called it.
        auto requirement = std::make_shared<CentTaskRequirementModel>();
        requirement->taskId = taskType;
        requirement->name = "签到";
        requirement->times = times;
        ASSERT_TRUE(CentTaskRequirementTable::sharedCentTaskRequirementTable()->insert({requirement}));
    }
    // Worked out afresh on each call because the key depends on who is signed in; a key kept from
    // before a change of role would name another counter. With both flags true the role decides,
    // as the case "role wins over account" shows.
    static std::string roleKey() { return C::keyForModuleOfPointsWithTaskType(kSignIn, true, true, std::nullopt); }
    // A counter is a pair of count and day, such as [2, today]. The false has to match the one
    // given when reading and removing, which is the same throughout these tests.
    static void storeCounter(const json& value) { DataDefault::setObject(value, roleKey(), false); }
    // Keeps the order in which the list gives the rows, so comparisons with it also check that the
    // rows come in the order of the reply.
    static std::vector<uint64_t> storedTaskIds() {
        std::vector<uint64_t> ids;
        for (const auto& row : C::sharedCentModuleData()->localCentTaskRequirementList()) ids.push_back(row->taskId);
        return ids;
    }
    void replyRequirements(const json& items) {
        json members = json::object();
        // A null leaves "items" out altogether, while an empty array is sent as an empty list. The
        // replacement test needs both forms.
        if (!items.is_null()) members["items"] = items;
        replyCents(C::kCentTaskRequirementCmd, members);
    }
};

// The role is number 725 in area "xa" with join id 46, three values that cannot be mistaken for
// each other: an ordinary role gives "xa_725", a free user gives "46", and a class text is added
// at the end. A class text alone already brings in the role part, and a text of blanks brings in
// nothing.
TEST_F(PointsTaskCounters, TheKeyCarriesTheScopeOfTheCounter) {
    UserModuleData::saveAccountNo("13800000002", std::nullopt);
    struct Case {
        const char* name;
        bool freeUser = false;
        bool signedIn = true;
        bool account = false;
        bool role = false;
        std::optional<std::string> classText = std::nullopt;
        std::string key;
    } cases[] = {
        {.name = "role", .role = true, .key = "keyForCentTaskType_301_xa_725"},
        {.name = "role and class", .role = true, .classText = "88", .key = "keyForCentTaskType_301_xa_725_88"},
        {.name = "class without the role flag", .classText = "88", .key = "keyForCentTaskType_301_xa_725_88"},
        {.name = "a blank class counts as none", .classText = "  ", .key = "keyForCentTaskType_301"},
        {.name = "free user", .freeUser = true, .role = true, .key = "keyForCentTaskType_301_46"},
        {.name = "free user and class", .freeUser = true, .classText = "88", .key = "keyForCentTaskType_301_46_88"},
        {.name = "account", .account = true, .key = "keyForCentTaskType_301_13800000002"},
        {.name = "role wins over account", .account = true, .role = true, .key = "keyForCentTaskType_301_xa_725"},
        {.name = "account, nobody signed in", .signedIn = false, .account = true, .key = "keyForCentTaskType_301"},
        {.name = "role, nobody signed in", .signedIn = false, .role = true, .key = "keyForCentTaskType_301"},
        {.name = "no scope", .key = "keyForCentTaskType_301"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signInAs(725, 2, c.freeUser);
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([&](RoleModel& role) {
            role.areaAbb = "xa";
            role.joinId = 46;
        });
        // Comes last, after the role was filled in and with an account number still stored, so the
        // short key shows that being signed out outweighs both flags.
        if (!c.signedIn) signOut();
        EXPECT_EQ(C::keyForModuleOfPointsWithTaskType(kSignIn, c.account, c.role, c.classText), c.key);
    }
}

// The comparison is strict. With one time allowed, a count of 1 is not yet finished and a count of
// 2 is; a count of 5 from yesterday does not matter at all.
TEST_F(PointsTaskCounters, ATaskIsFinishedOnlyPastItsTimesAndOnlyToday) {
    storeRequirement(kSignIn, 1);
    struct Case {
        const char* name;
        std::optional<json> counter;
        bool finished;
    } cases[] = {
        {.name = "nothing counted", .counter = std::nullopt, .finished = false},
        {.name = "as often as allowed", .counter = json::array({1, pointsDay(0)}), .finished = false},
        {.name = "more often than allowed", .counter = json::array({2, pointsDay(0)}), .finished = true},
        {.name = "more often, yesterday", .counter = json::array({5, pointsDay(-1)}), .finished = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the counter of the case before. "Nothing counted" means that there is no
        // entry, which is not the same as a stored count of 0.
        DataDefault::removeWithKey(roleKey(), false);
        if (c.counter) storeCounter(*c.counter);
        EXPECT_EQ(C::boolForFinishTodayToDoWithTaskType(kSignIn, true, true, std::nullopt), c.finished);
    }
    // A request started by a check would arrive later, so the proof that none was sent has to wait
    // until everything has settled.
    WAIT_FOR(nothingUnderWay());
    EXPECT_TRUE(centBodies(C::kCentTaskRequirementCmd).empty()) << "a stored requirement needs no request";
}

TEST_F(PointsTaskCounters, WithoutARequirementEachCheckAnswersNoAndAsksForTheRequirements) {
    // Keeps the first reply back until both checks have run. Without it the table could be filled
    // in between, and the second check would find its requirement there and ask for nothing.
    auto hold = backend.hold(commandRoute(centsModule(), C::kCentTaskRequirementCmd));
    replyRequirements(json::array({{{"id", kSignIn}, {"times", 1}}}));
    // 9 is well past the one time allowed, so the two answers of no below can only come from the
    // missing requirement and not from the count.
    storeCounter(json::array({9, pointsDay(0)}));
    EXPECT_FALSE(C::boolForFinishTodayToDoWithTaskType(kSignIn, true, true, std::nullopt));
    EXPECT_FALSE(C::boolForFinishTodayToDoWithTaskType(kSignIn, true, true, std::nullopt));
    // Two checks give two requests: the second is sent although the first has not been answered
    // yet.
    ASSERT_TRUE(backend.waitForRequests(commandRoute(centsModule(), C::kCentTaskRequirementCmd), 2));
    hold.release();
    ASSERT_TRUE(WAIT_FOR(!storedTaskIds().empty()));
    WAIT_FOR(nothingUnderWay());
    // The same counter now gives yes, since 9 is more than 1. The total of requests stays at two
    // because this check finds the requirement in the table.
    EXPECT_TRUE(C::boolForFinishTodayToDoWithTaskType(kSignIn, true, true, std::nullopt));
    EXPECT_EQ(centBodies(C::kCentTaskRequirementCmd).size(), 2u);
}

TEST_F(PointsTaskCounters, CompletionsAddUpWithinADayAndStartAgainTheNext) {
    C::addTimesForTodayToDoWithTaskType(kSignIn, 1, true, true, std::nullopt);
    C::addTimesForTodayToDoWithTaskType(kSignIn, 1, true, true, std::nullopt);
    EXPECT_EQ(DataDefault::objectForKey(roleKey(), false), json::array({2, pointsDay(0)}));
    // The key holds no day, so the next completion meets the same entry with yesterday's date in
    // it. It writes [1, tomorrow's day] instead of raising the 2 to 3.
    clock->advance(platform::Duration(kPointsDayMillis));
    C::addTimesForTodayToDoWithTaskType(kSignIn, 1, true, true, std::nullopt);
    EXPECT_EQ(DataDefault::objectForKey(roleKey(), false), json::array({1, pointsDay(1)}));
}

// The cases build on each other and must stay in this order: the refusal is expected to leave 902,
// which the case before it stored, and the empty list then has that row to remove.
TEST_F(PointsTaskCounters, EachRequirementReplyReplacesTheTableAndAFailureLeavesIt) {
    struct Case {
        const char* name;
        json items;  // null: the reply has no "items"
        int state = 1;
        std::vector<uint64_t> stored;
    } cases[] = {
        {.name = "two requirements, one that does not read left out",
         .items = json::array({{{"id", 301}, {"times", 1}, {"taskDate", "2026-03-02 00:00:00.000"}},
                               {{"id", 901}, {"name", "分享"}, {"times", 3}},
                               {{"id", json::array()}}}),
         .stored = {301, 901}},
        {.name = "a later reply replaces them", .items = json::array({{{"id", 902}, {"times", 2}}}), .stored = {902}},
        {.name = "a refusal leaves the table", .items = json::array(), .state = 0, .stored = {902}},
        {.name = "an empty list empties it", .items = json::array(), .stored = {}},
        {.name = "so does a reply without items", .items = nullptr, .stored = {}},
    };
    // A row that no reply contains, so the first case shows that a reply replaces the table and
    // does not merely add to it.
    storeRequirement(5, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.state == 1) {
            replyRequirements(c.items);
        } else {
            // State 0 is a refusal inside a reply that did arrive, so it ends in the failure
            // callback and not in a lost connection.
            backend.on(commandRoute(centsModule(), C::kCentTaskRequirementCmd),
                       Reply{.body = envelope(c.state, "稍后再试", C::kCentTaskRequirementCmd).dump()});
        }
        auto heard = Outcome<std::vector<std::shared_ptr<CentTaskRequirementModel>>>::make();
        C::sharedCentModuleData()->requestCentTaskRequirement(heard->start(), heard->success(), heard->failure());
        ASSERT_TRUE(waitFor(*heard));
        WAIT_FOR(nothingUnderWay());
        EXPECT_EQ(heard->successes, c.state == 1 ? 1 : 0);
        EXPECT_EQ(storedTaskIds(), c.stored);
        if (c.state == 1) {
            // The callback gets the same selection as the table: of the three items in the first
            // reply, the one whose id is an array is missing from both.
            EXPECT_EQ(heard->value.size(), c.stored.size());
        }
    }
    // 902 was stored two cases earlier and has been cleared since, so a lookup by id must not find
    // a row from before.
    const auto row = C::sharedCentModuleData()->centTaskRequirementByTaskType(902);
    EXPECT_FALSE(row);
}

// A task type past the signed range, as the server may send it: the reply's
// requirement is stored with its exact id, found by that id, and its day's
// count decides whether the task is finished.
TEST_F(PointsTaskCounters, ARequirementWithTheLargestUnsignedIdIsFoundByIt) {
    // As a signed 64-bit number this id would turn into -1, and as a double it could not be told
    // from its neighbour kLargest - 1, since both round to 2^64. Storing the two side by side
    // catches either loss.
    constexpr uint64_t kLargest = std::numeric_limits<uint64_t>::max();
    replyRequirements(json::array({{{"id", kLargest}, {"name", "阅读"}, {"times", 1}},
                                   {{"id", kLargest - 1}, {"times", 4}},
                                   {{"id", kSignIn}, {"times", 2}}}));
    auto heard = Outcome<std::vector<std::shared_ptr<CentTaskRequirementModel>>>::make();
    C::sharedCentModuleData()->requestCentTaskRequirement(heard->start(), heard->success(), heard->failure());
    ASSERT_TRUE(waitFor(*heard));
    ASSERT_EQ(heard->successes, 1);
    EXPECT_EQ(storedTaskIds(), (std::vector<uint64_t>{kLargest, kLargest - 1, kSignIn}));
    // Each id has its own number of times, so a lookup that returned the wrong row would show in
    // times as well.
    struct Case {
        uint64_t taskId;
        int64_t times;
    } cases[] = {
        {.taskId = kLargest, .times = 1}, {.taskId = kLargest - 1, .times = 4}, {.taskId = kSignIn, .times = 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taskId);
        auto row = C::sharedCentModuleData()->centTaskRequirementByTaskType(c.taskId);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->taskId, c.taskId);
        EXPECT_EQ(row->times, c.times);
    }
    // Count 2 against one time allowed makes the task finished, provided that the key and the
    // lookup both carry the full id.
    const std::string key = C::keyForModuleOfPointsWithTaskType(kLargest, true, true, std::nullopt);
    DataDefault::setObject(json::array({2, pointsDay(0)}), key, false);
    EXPECT_TRUE(C::boolForFinishTodayToDoWithTaskType(kLargest, true, true, std::nullopt));
    WAIT_FOR(nothingUnderWay());
    // The one request is the explicit one at the start of the test.
    EXPECT_EQ(centBodies(C::kCentTaskRequirementCmd).size(), 1u) << "a stored requirement needs no request";
}

TEST_F(PointsTaskCounters, TheTableIsAtVersionTwentyFiveAndLeavesNewerVersionsAlone) {
    auto table = CentTaskRequirementTable::sharedCentTaskRequirementTable();
    // Versions below 25 are raised to 25, and 30 and 999 stay as they are. From 999 to 1000 the
    // rule changes: a stored 1000 is set back to 25.
    struct Case {
        int64_t stored;
        int64_t after;
    } cases[] = {{.stored = 0, .after = 25},
                 {.stored = 24, .after = 25},
                 {.stored = 30, .after = 30},
                 {.stored = 999, .after = 999},
                 {.stored = 1000, .after = 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        table->setCurrentTableVersion(c.stored);
        table->createAndUpgradeTable();
        EXPECT_EQ(table->currentTableVersion(), c.after);
    }
    EXPECT_EQ(table->tableName(), "centTaskRequirement");
}

TEST_F(PointsTaskCounters, OneEditionSkipsTheSignInReportOfAFinishedDayButAlwaysReportsAShare) {
    runAs(edition::kKesmar);
    replyCents(C::kSignInNGetCentCmd);
    // One time allowed and two counted today makes the sign-in finished, which is the condition
    // for skipping its report.
    storeRequirement(kSignIn, 1);
    storeCounter(json::array({2, pointsDay(0)}));
    struct Case {
        uint64_t taskId;
        bool sent;
    } cases[] = {{.taskId = kSignIn, .sent = false}, {.taskId = CentDailyTaskParams::kShareTaskId, .sent = true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taskId);
        // Each case counts its own requests, so those of the case before have to go first.
        backend.clearRequests();
        auto task = std::make_shared<CentDailyTaskParams>();
        task->taskId = c.taskId;
        auto heard = Outcome<std::shared_ptr<RootModel>>::make();
        C::sharedCentModuleData()->requestSignInNGetCent(task, heard->start(), heard->success(), heard->failure());
        if (c.sent) {
            ASSERT_TRUE(waitFor(*heard));
            EXPECT_EQ(heard->starts, 1);
        } else {
            // A skipped report calls none of the callbacks, not even the start, so there is no
            // outcome to wait for; the test waits for quiet instead and then checks that all three
            // counts are 0.
            WAIT_FOR(nothingUnderWay());
            EXPECT_EQ(heard->starts + heard->successes + heard->failures, 0);
        }
        EXPECT_EQ(centBodies(C::kSignInNGetCentCmd).size(), c.sent ? 1u : 0u);
    }
    // Yesterday's count does not stop today's report.
    storeCounter(json::array({2, pointsDay(-1)}));
    auto task = std::make_shared<CentDailyTaskParams>();
    task->taskId = kSignIn;
    auto heard = Outcome<std::shared_ptr<RootModel>>::make();
    C::sharedCentModuleData()->requestSignInNGetCent(task, heard->start(), heard->success(), heard->failure());
    ASSERT_TRUE(waitFor(*heard));
    EXPECT_EQ(heard->successes, 1);
}

}  // namespace
