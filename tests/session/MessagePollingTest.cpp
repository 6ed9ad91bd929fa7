// The message polling thread on the virtual clock, against the loopback back
// end (which answers, holds or drops the message pull).
#include <gtest/gtest.h>

#include "data/DataConfig.h"
#include "data/HttpTransport.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/PollingSync.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
using std::chrono::seconds;

namespace {

bool pullReturned() {
    return platform::UserDefaults::standard()->boolForKey(UserManager::kPullReturnedKey, false);
}
int64_t pullFailTimes() {
    return platform::UserDefaults::standard()->integerForKey(UserManager::kPullFailTimesKey, -1);
}
void setPullState(bool returned, int64_t failTimes) {
    auto defaults = platform::UserDefaults::standard();
    defaults->setBool(returned, UserManager::kPullReturnedKey);
    defaults->setInteger(failTimes, UserManager::kPullFailTimesKey);
}

}  // namespace

class MessagePolling : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        clock = std::make_unique<platform::ScopedVirtualClock>();
    }
    void TearDown() override {
        SessionTest::TearDown();
        clock.reset();
    }

    Route pullRoute() { return commandRoute(DataConfig::GET_MSG_MODULE(), MsgModuleData::kPullCommand); }
    size_t pulls() { return backend.requestsFor(pullRoute()).size(); }

    // A signed-in role and its polling thread, waiting for its first tick.
    void startPolling() {
        auto user = userFromReply(loginReplyJson({roleJson(11, 2, 101)}));
        user->currentRole = user->roles[0];
        QuvGlobal::sharedQuvGlobal()->setUserModel(user);
        UserManager::sharedUserManager()->changeUserRole();
        ASSERT_TRUE(WAIT_FOR(UserManager::sharedUserManager()->pollingTimer() != nullptr));
    }

    // One polling interval on the clock, then the tick's effects.
    void tick() {
        clock->advance(seconds(UserManager::kPollingSeconds));
        ASSERT_TRUE(syncWithPollingThread());
    }

    std::unique_ptr<platform::ScopedVirtualClock> clock;
};

TEST_F(MessagePolling, FirstPullGoesOutTenSecondsAfterTheStartNeverAtOnce) {
    reply(DataConfig::GET_MSG_MODULE(), MsgModuleData::kPullCommand, {{"items", json::array()}});
    auto started = platform::Clock::nowTime();
    startPolling();
    EXPECT_TRUE(pullReturned());
    EXPECT_EQ(pullFailTimes(), 0);
    EXPECT_EQ(UserManager::sharedUserManager()->pollingTimer()->fireDate(), started + seconds(10));

    clock->advance(seconds(9));
    ASSERT_TRUE(syncWithPollingThread());
    EXPECT_EQ(pulls(), 0u);

    clock->advance(seconds(1));
    ASSERT_TRUE(syncWithPollingThread());
    ASSERT_TRUE(backend.waitForRequests(pullRoute(), 1));
    auto body = backend.requestsFor(pullRoute()).front().json;
    ASSERT_TRUE(body);
    EXPECT_EQ((*body)["dt"], 0);
    EXPECT_EQ((*body)["userId"], 11);
    // The answer frees the next pull.
    ASSERT_TRUE(WAIT_FOR(pullReturned()));
    EXPECT_EQ(pullFailTimes(), 0);

    tick();
    ASSERT_TRUE(backend.waitForRequests(pullRoute(), 2));
}

TEST_F(MessagePolling, APullStillOutIsGivenUpOnTheSixthTickAndTheNextTickSendsAgain) {
    startPolling();
    // The answer never comes: the back end drops the connection, and the road
    // takes a lost connection in silence. The client sees the loss before the
    // clock moves on: a pull still under way when its time-out falls due
    // would be answered by the time-out.
    backend.on(pullRoute(), Reply{.body = std::string(64, ' '), .dropAfter = 1});
    tick();
    ASSERT_TRUE(backend.waitForRequests(pullRoute(), 1));
    ASSERT_TRUE(WAIT_FOR(HttpTransport::shared()->transfersUnderWay() == 0));
    ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
    platform::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(pullReturned());

    struct Step {
        bool returned;
        int64_t failTimes;
        size_t pulls;
    };
    const Step steps[] = {{false, 1, 1}, {false, 2, 1}, {false, 3, 1}, {false, 4, 1},
                          {false, 5, 1}, {true, 0, 1},  {false, 0, 2}};
    for (const Step& step : steps) {
        tick();
        EXPECT_EQ(pullReturned(), step.returned);
        EXPECT_EQ(pullFailTimes(), step.failTimes);
        EXPECT_TRUE(backend.waitForRequests(pullRoute(), step.pulls));
        EXPECT_EQ(pulls(), step.pulls);
    }
}

TEST_F(MessagePolling, CounterAtThreeGivesUpOnTheThirdTick) {
    startPolling();
    reply(DataConfig::GET_MSG_MODULE(), MsgModuleData::kPullCommand, {{"items", json::array()}});
    setPullState(false, 3);
    for (int64_t expected : {4, 5}) {
        tick();
        EXPECT_FALSE(pullReturned());
        EXPECT_EQ(pullFailTimes(), expected);
    }
    tick();
    EXPECT_TRUE(pullReturned());
    EXPECT_EQ(pullFailTimes(), 0);
    EXPECT_EQ(pulls(), 0u);
    tick();
    EXPECT_TRUE(backend.waitForRequests(pullRoute(), 1));
}

TEST_F(MessagePolling, FailedPullFreesTheNextOneAndKeepsTheCounter) {
    startPolling();
    backend.on(pullRoute(), Reply{.body = envelope(0, "busy", MsgModuleData::kPullCommand).dump()});
    setPullState(true, 2);
    tick();
    ASSERT_TRUE(backend.waitForRequests(pullRoute(), 1));
    ASSERT_TRUE(WAIT_FOR(pullReturned()));
    EXPECT_EQ(pullFailTimes(), 2);

    // A successful pull resets the counter.
    reply(DataConfig::GET_MSG_MODULE(), MsgModuleData::kPullCommand, {{"items", json::array()}});
    tick();
    ASSERT_TRUE(backend.waitForRequests(pullRoute(), 2));
    ASSERT_TRUE(WAIT_FOR(pullFailTimes() == 0));
    EXPECT_TRUE(pullReturned());
}

TEST_F(MessagePolling, PullRefusedAtOnceDoesNotStallPolling) {
    // In this edition the pull's gate refuses when no role is signed in; the
    // role goes while the polling thread still runs.
    runAs("QuvLunvar");
    startPolling();
    QuvGlobal::sharedQuvGlobal()->setCurrentRole(nullptr);
    for (int round = 0; round < 3; ++round) {
        tick();
        EXPECT_TRUE(pullReturned()) << "the refusal came before the pull was marked out";
        EXPECT_EQ(pullFailTimes(), 0);
    }
    EXPECT_EQ(pulls(), 0u);
}

TEST_F(MessagePolling, StoppedPollingNeverTicksAgainAndItsThreadEnds) {
    reply(DataConfig::GET_MSG_MODULE(), MsgModuleData::kPullCommand, {{"items", json::array()}});
    startPolling();
    auto manager = UserManager::sharedUserManager();
    std::weak_ptr<platform::Timer> timer = manager->pollingTimer();
    std::weak_ptr<platform::RunLoop> loop = manager->pollingRunLoop();
    tick();
    ASSERT_TRUE(backend.waitForRequests(pullRoute(), 1));
    ASSERT_TRUE(WAIT_FOR(pullReturned()));

    manager->stopMessagePolling();
    EXPECT_FALSE(manager->isPolling());
    EXPECT_TRUE(loop.expired()) << "the polling thread and its run loop are gone";
    if (auto t = timer.lock()) {
        EXPECT_FALSE(t->isValid());
    }
    setPullState(true, 0);
    clock->advance(seconds(60));
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(pulls(), 1u);
    EXPECT_EQ(pullFailTimes(), 0);

    manager->stopMessagePolling();  // nothing runs: nothing happens
    EXPECT_FALSE(manager->isPolling());
}

TEST_F(MessagePolling, ReleasingTheUserStopsPollingAndLogoutStartsNone) {
    startPolling();
    EXPECT_TRUE(UserManager::sharedUserManager()->isPolling());
    QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    EXPECT_FALSE(UserManager::sharedUserManager()->isPolling());
    UserManager::sharedUserManager()->changeUserRole();
    EXPECT_FALSE(UserManager::sharedUserManager()->isPolling());
    EXPECT_FALSE(DBHelper::sharedDBHelper()->imp()->role());
}

TEST_F(MessagePolling, EditionsWithInstantMessagingNeverPoll) {
    for (const char* edition : {"QuvKesmar", "QuvWendaro", "QuvWendaroProvince"}) {
        SCOPED_TRACE(edition);
        runAs(edition);
        auto user = userFromReply(loginReplyJson({roleJson(11, 2, 101)}));
        user->currentRole = user->roles[0];
        QuvGlobal::sharedQuvGlobal()->setUserModel(user);
        UserManager::sharedUserManager()->changeUserRole();
        EXPECT_FALSE(UserManager::sharedUserManager()->isPolling());
        EXPECT_EQ(DBHelper::sharedDBHelper()->imp()->role()->roleId, 11);
    }
}

TEST_F(MessagePolling, RoleSwitchesWhileThePollingThreadTicks) {
    reply(DataConfig::GET_MSG_MODULE(), MsgModuleData::kPullCommand, {{"items", json::array()}});
    startPolling();
    auto manager = UserManager::sharedUserManager();
    for (int round = 0; round < 5; ++round) {
        clock->advance(seconds(10));
        manager->changeUserRole();  // stop, reopen, restart while a tick may run
        ASSERT_TRUE(WAIT_FOR(manager->pollingTimer() != nullptr));
    }
    manager->stopMessagePolling();
    WAIT_FOR(nothingUnderWay());
    EXPECT_FALSE(manager->isPolling());
}
