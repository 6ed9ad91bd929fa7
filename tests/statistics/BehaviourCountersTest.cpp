// Behaviour counters: the record list each use adds to, per role and across
// a restart, and the upload that removes exactly what it sent.
#include <nlohmann/json.hpp>

#include <functional>

#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/UserDefaults.h"
#include "statistics/UserBehaviorStatistics.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RoadFixture.h"
#include "tests/support/Waiting.h"

namespace quv::test {
namespace {

using nlohmann::json;

// Reads the defaults directly, past the statistics object, so a test can look at any role's list
// whoever is signed in. The optional is empty when the key holds nothing.
std::optional<json> storedCounters(int64_t roleId) {
    return platform::UserDefaults::standard()->objectForKey(UserBehaviorStatistics::statisticKey(roleId));
}

// The outer braces hold two pairs that each begin with a string, which nlohmann::json turns into
// an object: record("01142", {5}) gives {"modelNumber":"01142","time":[5]}.
json record(const char* modelNumber, std::vector<int64_t> times) {
    return {{"modelNumber", modelNumber}, {"time", times}};
}

// The shared object is asked for at each use and no pointer is kept, so a test never carries an
// old one across SharedInstances::resetAll().
std::shared_ptr<UserBehaviorStatistics> counters() {
    return UserBehaviorStatistics::sharedUserBehaviorStatistics();
}

// The tests below rely on time moving only through clock->advance(): they compare recorded times
// for equality, without tolerance.
class BehaviourRecording : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        clock = std::make_unique<platform::ScopedVirtualClock>();
    }
    void TearDown() override { clock.reset(); }

    int64_t now() const { return platform::Clock::nowMillis(); }

    std::unique_ptr<platform::ScopedVirtualClock> clock;
};

TEST_F(BehaviourRecording, UsesOfTheSignedInRoleFormOneRecordPerModuleNumberInOrder) {
    // Signed out: nothing is stored, under no key.
    counters()->statisticalPublishHomeWork();
    EXPECT_FALSE(storedCounters(0));
    EXPECT_FALSE(counters()->getStatisticalDatas());

    signIn(11);
    const int64_t first = now();
    counters()->statisticalPublishHomeWork();
    clock->advance(std::chrono::milliseconds(1500));
    // The circle's id is appended to "011", so "42" is recorded as "01142".
    counters()->statisticalCircleId("42");
    clock->advance(std::chrono::milliseconds(250));
    counters()->statisticalPublishHomeWork();

    // Records stand in the order of first use. The second homework use adds its time to the
    // existing first record instead of forming a third; its time is first + 1500 + 250 = first +
    // 1750.
    const json expected = json::array({record("005000", {first, first + 1750}), record("01142", {first + 1500})});
    EXPECT_EQ(storedCounters(11), expected);
    EXPECT_EQ(counters()->getStatisticalDatas(), expected);
    // One lookup gives the whole record, the other only its times, and a number that was never
    // used gives an empty optional instead of an empty record.
    EXPECT_EQ(counters()->getStatisticDictionaryWithModelNumber("01142"), expected[1]);
    EXPECT_EQ(counters()->getStatisticTimeArrayWithModelNumber("005000"), json::array({first, first + 1750}));
    EXPECT_FALSE(counters()->getStatisticDictionaryWithModelNumber("000000"));

    // The defaults were saved: a fresh read of the file sees the same list.
    platform::SharedInstances::resetAll();
    EXPECT_EQ(storedCounters(11), expected);
}

// The numbers in the table must stay distinct. A repeated one would add a time to an earlier
// record, while the expected list gains one element per row, and the comparison would fail.
TEST_F(BehaviourRecording, EveryOperationRecordsItsModuleNumber) {
    using U = UserBehaviorStatistics;
    struct Case {
        std::function<void(U&)> record;
        const char* modelNumber;
    };
    // Three groups build their number from an id: "77" follows "011", "9" follows "014", and the
    // two study operations put "9" between "015" and a suffix, giving "0159_1" and "0159_2".
    const Case cases[] = {
        {[](U& u) { u.statisticalAppLaunch(); }, "000000"},
        {[](U& u) { u.statisticalBackendActiveApp(); }, "001000"},
        {[](U& u) { u.statisticalTapLogin(); }, "002000"},
        {[](U& u) { u.statisticalShareToFriendCircle(); }, "003000"},
        {[](U& u) { u.statisticalShareToFriend(); }, "003002"},
        {[](U& u) { u.statisticalSendNotice(); }, "004000"},
        {[](U& u) { u.statisticalPublishHomeWork(); }, "005000"},
        {[](U& u) { u.statisticalPublishNotice(); }, "006000"},
        {[](U& u) { u.statisticalUploadPhoto(); }, "007000"},
        {[](U& u) { u.statisticalCommentsPhoto(); }, "007001"},
        {[](U& u) { u.statisticalStarPhoto(); }, "007002"},
        {[](U& u) { u.statisticalOpenPublicFunction(); }, "008000"},
        {[](U& u) { u.statisticalOpenSomePubic(); }, "008001"},
        {[](U& u) { u.statisticalOpenSomePubicDetail(); }, "008002"},
        {[](U& u) { u.statisticalTapCTDForParentFunction(); }, "009000"},
        {[](U& u) { u.statisticalPublishSchoolCircle(); }, "010000"},
        {[](U& u) { u.statisticalPublishClassCircle(); }, "010001"},
        {[](U& u) { u.statisticalCommentsCircle(); }, "010002"},
        {[](U& u) { u.statisticalStarCircle(); }, "010003"},
        {[](U& u) { u.statisticalHomeCircleSegment(); }, "010004"},
        {[](U& u) { u.statisticalPublishInterestCircle(); }, "011000"},
        {[](U& u) { u.statisticalCommentsInterestCircle(); }, "011001"},
        {[](U& u) { u.statisticalStarInterestCircle(); }, "011002"},
        {[](U& u) { u.statisticalShareCircle(); }, "011003"},
        {[](U& u) { u.statisticalInterestCircleSegment(); }, "011004"},
        {[](U& u) { u.statisticalCircleId("77"); }, "01177"},
        {[](U& u) { u.statisticalTapCTDForTeacherFunction(); }, "012000"},
        {[](U& u) { u.statisticalCircleTab(); }, "013000"},
        {[](U& u) { u.statisticalStudyTab(); }, "014000"},
        {[](U& u) { u.statisticalStudyCPId("9"); }, "0149"},
        {[](U& u) { u.statisticalOpenStudy("9"); }, "0159_1"},
        {[](U& u) { u.statisticalOrderStudy("9"); }, "0159_2"},
    };
    signIn(11);
    json expected = json::array();
    for (const auto& c : cases) {
        c.record(*counters());
        // Reading the time after the call is exact, because the loop does not advance the clock.
        expected.push_back(record(c.modelNumber, {now()}));
    }
    // Nothing is cleared between the rows, so this one comparison checks the numbers, the times
    // and the order of the whole list.
    EXPECT_EQ(storedCounters(11), expected);
}

TEST_F(BehaviourRecording, EachRoleSeesOnlyItsOwnCounters) {
    signIn(11);
    counters()->statisticalStudyTab();
    // Copied before role 12 does anything; both later checks of role 11 compare against this copy.
    const json eleven = *storedCounters(11);

    signIn(12);
    // Role 11 already has a record here, so an empty answer shows that the list is chosen by the
    // role signed in at the time of the call.
    EXPECT_FALSE(counters()->getStatisticalDatas());
    counters()->statisticalCircleTab();
    EXPECT_EQ(counters()->getStatisticalDatas(), json::array({record("013000", {now()})}));
    EXPECT_EQ(storedCounters(11), eleven);

    signIn(11);
    EXPECT_EQ(counters()->getStatisticalDatas(), eleven);
}

// Runs only as the child of the next test: the same role in a new process.
TEST(BehaviourRecordingChild, AddsToWhatTheParentRecorded) {
    // The guard comes first because QUV_PARENT_HOME is handed over by the parent test; without it
    // getenv would give a null pointer.
    if (!isChildProcess()) GTEST_SKIP() << "runs as a child of BehaviourRecording.CountersSurviveARestart";
    platform::sandbox::setRoot(std::getenv("QUV_PARENT_HOME"));
    // The reset follows setRoot so that the instances created from here on start in the parent's
    // folder.
    platform::SharedInstances::resetAll();
    signInTestRole(11);
    auto before = counters()->getStatisticTimeArrayWithModelNumber("014000");
    ASSERT_TRUE(before);
    // Exactly one time means the parent's use was read from disk. A failure here ends the child
    // with a nonzero code, which the parent checks.
    ASSERT_EQ(before->size(), 1u);
    // No virtual clock runs in the child, so the time of this use is not predictable and the
    // parent compares only the number of times.
    counters()->statisticalStudyTab();
}

TEST_F(BehaviourRecording, CountersSurviveARestart) {
    signIn(11);
    counters()->statisticalStudyTab();
    // The name must match the child test above. GoogleTest also ends with 0 when a test is
    // skipped, so it is the count of two times further down that proves the child recorded its
    // use.
    EXPECT_EQ(runTestInChildProcess("BehaviourRecordingChild.AddsToWhatTheParentRecorded",
                                    {{"QUV_PARENT_HOME", platform::sandbox::root().string()}}),
              0);
    // Drops what this process still holds in memory, so the list is read as the child left it.
    platform::SharedInstances::resetAll();
    signIn(11);
    auto times = counters()->getStatisticTimeArrayWithModelNumber("014000");
    ASSERT_TRUE(times);
    EXPECT_EQ(times->size(), 2u) << "the parent's use and the child's";
}

class BehaviourUpload : public RoadTest {
protected:
    static Route commitRoute() {
        return commandRoute(DataConfig::GET_BASIC_MODULE(), UserBehaviorStatistics::kCommitCmd);
    }
    // Writes a list without going through the statistics object, so a test can choose the times
    // freely and fill the key of a role that is not signed in.
    static void store(int64_t roleId, const json& list) {
        auto defaults = platform::UserDefaults::standard();
        defaults->setObject(list, UserBehaviorStatistics::statisticKey(roleId));
        defaults->synchronize();
    }

    // Filled by the blocks of one commit. While both members are empty, the upload is either still
    // out or was never sent; the waiting code cannot tell these apart.
    struct CommitOutcome {
        std::optional<UserBehaviorStatistics::Upload> upload;
        std::optional<std::string> failure;
        bool ended() const { return upload || failure; }
    };
    static bool waitForCommit(const std::shared_ptr<CommitOutcome>& outcome) { return WAIT_FOR(outcome->ended()); }
    // Commits as the current role; a successful upload removes what it sent,
    // as the session does.
    std::shared_ptr<CommitOutcome> commit() {
        // The blocks hold the outcome by shared pointer, so a reply that arrives after a failed
        // assertion has ended the test still writes to a living object.
        auto outcome = std::make_shared<CommitOutcome>();
        counters()->requestCommitUserBehaviorStart(
            [] { ADD_FAILURE() << "the start block is not used"; },
            [outcome](const UserBehaviorStatistics::Upload& upload) {
                outcome->upload = upload;
                counters()->removeStatisticalDatas(upload);
            },
            [outcome](const std::string& text, int64_t code) { outcome->failure = text + ":" + std::to_string(code); });
        return outcome;
    }
};

TEST_F(BehaviourUpload, SuccessRemovesExactlyWhatWasSentAndFailureKeepsIt) {
    const json eleven = json::array({record("005000", {1000, 2000}), record("013000", {1500})});
    const json twelve = json::array({record("009000", {3000})});
    store(11, eleven);
    store(12, twelve);
    signIn(11, "S-11");

    // Refused by the server: everything stays for the next upload.
    reply(DataConfig::GET_BASIC_MODULE(), UserBehaviorStatistics::kCommitCmd, envelope(0, "busy"));
    auto refused = commit();
    ASSERT_TRUE(waitForCommit(refused));
    EXPECT_EQ(refused->failure, "busy:0");
    EXPECT_EQ(storedCounters(11), eleven);

    // Taken: the body holds the record list with the common parameters.
    backend.clearRequests();
    reply(DataConfig::GET_BASIC_MODULE(), UserBehaviorStatistics::kCommitCmd, envelope(1, "ok"));
    auto taken = commit();
    ASSERT_TRUE(waitForCommit(taken));
    ASSERT_TRUE(taken->upload);
    // The upload carries its role, so the removal does not have to rely on who is signed in when
    // the reply arrives.
    EXPECT_EQ(taken->upload->roleId, 11);
    auto requests = backend.requestsFor(commitRoute());
    // The refused request was cleared before, so the count covers this commit alone.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].json->at("statisticalDatas"), eleven);
    EXPECT_EQ(requests[0].json->at("cmd"), UserBehaviorStatistics::kCommitCmd);
    EXPECT_EQ(requests[0].json->at("session"), "S-11");
    // Once every time has been sent the key itself is gone; an empty list left behind would make
    // this check fail.
    EXPECT_FALSE(storedCounters(11));
    EXPECT_EQ(storedCounters(12), twelve) << "another role's counters stay";

    // Nothing stored: nothing is sent and no block runs.
    backend.clearRequests();
    auto nothing = commit();
    WAIT_FOR(nothingUnderWay());
    EXPECT_FALSE(nothing->ended());
    // Looks at every request, not just those of the commit route.
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(BehaviourUpload, UsesRecordedWhileTheUploadIsOutStayForTheNextOne) {
    platform::ScopedVirtualClock clock;
    signIn(11);
    counters()->statisticalPublishNotice();
    const int64_t sent = platform::Clock::nowMillis();
    reply(DataConfig::GET_BASIC_MODULE(), UserBehaviorStatistics::kCommitCmd, envelope(1, "ok"));
    // The hold is set before the commit, so the reply cannot overtake the uses recorded below.
    Hold hold = backend.hold(commitRoute());
    auto outcome = commit();
    // The request must have reached the back end before anything else is recorded, otherwise the
    // new uses could be part of what is sent.
    ASSERT_TRUE(backend.waitForRequests(commitRoute(), 1));

    // The same function and a new one are used while the reply is held.
    clock.advance(std::chrono::seconds(3));
    // The stored 006000 record now has the times sent and sent + 3000. The removal has to take out
    // the first one only and keep the record, so deleting by module number would lose a use.
    counters()->statisticalPublishNotice();
    counters()->statisticalUploadPhoto();
    const int64_t meanwhile = platform::Clock::nowMillis();
    hold.release();
    ASSERT_TRUE(waitForCommit(outcome));
    ASSERT_TRUE(outcome->upload);
    // The upload keeps its list as JSON text, so it is parsed before comparing.
    EXPECT_EQ(json::parse(outcome->upload->statisticalDatas), json::array({record("006000", {sent})}));
    EXPECT_EQ(storedCounters(11), json::array({record("006000", {meanwhile}), record("007000", {meanwhile})}));

    // The next upload sends only those, and then nothing is left.
    backend.clearRequests();
    auto next = commit();
    ASSERT_TRUE(waitForCommit(next));
    EXPECT_EQ(backend.requestsFor(commitRoute()).at(0).json->at("statisticalDatas"),
              json::array({record("006000", {meanwhile}), record("007000", {meanwhile})}));
    EXPECT_FALSE(storedCounters(11));
}

TEST_F(BehaviourUpload, AnUploadWithoutBlocksNeverFails) {
    signIn(11);
    counters()->statisticalStudyTab();
    reply(DataConfig::GET_BASIC_MODULE(), UserBehaviorStatistics::kCommitCmd, envelope(0, "refused"));
    // The refusal finds no failure block to call. It must be passed over quietly, and the counters
    // must stay although nobody is told.
    counters()->requestCommitUserBehaviorStart(nullptr, nullptr, nullptr);
    ASSERT_TRUE(backend.waitForRequests(commitRoute(), 1));
    // A later command's end: the refusal has been handled by then.
    reply(DataConfig::GET_USER_MODULE(), 10002, envelope(1, "ok"));
    ASSERT_TRUE(waitForEnd(send(DataConfig::GET_USER_MODULE(), 10002)));
    WAIT_FOR(nothingUnderWay());
    EXPECT_TRUE(storedCounters(11)) << "a refused upload keeps the counters";
}

}  // namespace
}  // namespace quv::test
