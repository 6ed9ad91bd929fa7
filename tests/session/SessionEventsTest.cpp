// The session's moments with the product's hooks: which run at a sign-in, a
// role choice, a sign-out and a poll tick, in which order, on which thread,
// and what the session looks like when each runs; a role change that is
// still settling stops once another change came; a poll tick frees the next
// one only when every hook answered.
#include <gtest/gtest.h>

#include <mutex>

#include "contacts/ContactModuleData.h"
#include "core-session/RoleFence.h"
#include "data/Edition.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "session/BasicModuleData.h"
#include "session/SessionEvents.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/PollingSync.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

std::string listName(const SessionEvent& event) {
    switch (event.moment) {
        case SessionMoment::SignedIn:
            return "signed in";
        case SessionMoment::SignedOut:
            return "signed out";
        case SessionMoment::PollTick:
            return "poll tick";
        case SessionMoment::RoleChanged:
            break;
    }
    switch (event.stage) {
        case RoleStage::Leaving:
            return "leaving";
        case RoleStage::Switched:
            return "switched";
        case RoleStage::Settling:
            return "settling";
    }
    return "";
}

// Every hook that runs, as "<hook> @<current role>" with what the moment
// promises of the session then, by list.
class HookTrace {
public:
    HookTrace() {
        previous_ = SessionEvents::setTracer([this](const SessionHook& hook, const SessionEvent& event) {
            auto global = QuvGlobal::sharedQuvGlobal();
            auto role = global->currentRole();
            std::string line = hook.name + " @" + std::to_string(role ? role->roleId : 0);
            if (event.moment == SessionMoment::RoleChanged && event.stage == RoleStage::Switched) {
                auto database = DBHelper::sharedDBHelper()->imp()->role();
                line += database ? " db " + std::to_string(database->roleId) : " public db";
                if (UserManager::sharedUserManager()->isPolling()) line += " polling";
            }
            if (event.moment == SessionMoment::SignedOut) {
                line += global->getIsLogin() ? " signed in" : " signed out";
                if (event.requested) line += " requested";
            }
            line += platform::RunLoop::isMainThread() ? "" : " (background)";
            std::lock_guard<std::mutex> lock(mutex_);
            lines_[listName(event)].push_back(line);
        });
    }
    ~HookTrace() { SessionEvents::setTracer(previous_); }

    std::vector<std::string> lines(const std::string& list) {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_[list];
    }

private:
    SessionEvents::Tracer previous_;
    std::mutex mutex_;
    std::map<std::string, std::vector<std::string>> lines_;
};

// A hook a test adds for its own run.
class AddedHook {
public:
    explicit AddedHook(SessionHook hook) : id_(SessionEvents::add(std::move(hook))) {}
    ~AddedHook() { SessionEvents::remove(id_); }

private:
    uint64_t id_;
};

}  // namespace

class SessionMoments : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        runAs(edition::kTarsel);
        reply(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kReloadClassListCmd, {{"items", json::array()}});
        reply(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kReloadSubjectListCmd, {{"items", json::array()}});
        reply(DataConfig::GET_CONTACTS_MODULE(), ContactModuleData::kGetContactCmd, {{"items", json::array()}});
        replyUser(UserModuleData::kLogoutCmd);
    }
};

TEST_F(SessionMoments, EachMomentRunsItsHooksInOrderWhereTheSessionPromises) {
    HookTrace trace;
    // Two roles: none is current until one is chosen, then the other.
    auto user = login({roleJson(11, 2, 101), roleJson(12, 1, 102)});
    UserModuleData::changeRoleWithSelectedRole(user->roles[0], nullptr);
    WAIT_FOR(nothingUnderWay());
    UserModuleData::changeRoleWithSelectedRole(QuvGlobal::sharedQuvGlobal()->userModel()->roles[1], nullptr);
    WAIT_FOR(nothingUnderWay());
    UserModuleData::logoutLocalAccount();
    WAIT_FOR(nothingUnderWay());
    // A sign-in with one role, and the sign-out the user asks the server for.
    login({roleJson(13, 2, 103)});
    auto delivery = Outcome<std::shared_ptr<RootModel>>::make();
    UserModuleData::requestLogout(delivery->start(), delivery->success(), delivery->failure());
    ASSERT_TRUE(waitFor(*delivery));
    WAIT_FOR(nothingUnderWay());

    const std::string cancel = "contacts: cancel the address-book download";
    const std::string disconnect = "messages: disconnect the instant-messaging client";
    // Before a role goes, while it is still current.
    EXPECT_EQ(trace.lines("leaving"),
              (std::vector<std::string>{cancel + " @0", disconnect + " @0", cancel + " @11", disconnect + " @11",
                                        cancel + " @0", disconnect + " @0"}));
    // Once the new role's database is open and polling runs again; at a
    // sign-out with the public database and no polling.
    std::vector<std::string> switched;
    for (const char* at :
         {" @11 db 11 polling", " @12 db 12 polling", " @0 public db", " @13 db 13 polling", " @0 public db"}) {
        for (const char* hook : {"albums: install the edition's user dictionary", "contacts: daily refresh",
                                 "learning apps: remove the lists a sign-out marked"})
            switched.push_back(hook + std::string(at));
    }
    EXPECT_EQ(trace.lines("switched"), switched);
    EXPECT_EQ(trace.lines("signed in"), (std::vector<std::string>{"statistics: upload the behaviour counters @11",
                                                                  "statistics: upload the behaviour counters @12",
                                                                  "statistics: upload the behaviour counters @13"}));
    // In the background: the address book, then the class and subject
    // lists, then the message services.
    std::vector<std::string> settling;
    for (const char* role : {" @11", " @12", " @13"}) {
        for (const char* hook :
             {"contacts: fill the cache or download the address book", "session: reload the class and subject lists",
              "messages: instant-messaging login data and the partner timer"}) {
            settling.push_back(std::string(hook) + role + " (background)");
        }
    }
    EXPECT_EQ(trace.lines("settling"), settling);
    // While the user is still signed in; the requested sign-out marks the
    // contact tables first.
    // Then what each feature kept for the user's roles goes.
    const std::vector<std::string> forget = {"learning apps: forget the stored lists",
                                             "points: forget the kept market list",
                                             "study: forget the search history and the school settings",
                                             "services: forget the stored service",
                                             "homework: forget the last chosen subject and classes",
                                             "confirmed commands: keep only the waits of the outcomes not known"};
    std::vector<std::string> signedOut = {"contacts: mark every role's tables for clearing @12 signed in",
                                          disconnect + " @12 signed in", cancel + " @12 signed in"};
    for (const auto& hook : forget) signedOut.push_back(hook + " @12 signed in");
    for (const auto& hook : {std::string("contacts: mark every role's tables for clearing"), disconnect, cancel})
        signedOut.push_back(hook + " @13 signed in requested");
    for (const auto& hook : forget) signedOut.push_back(hook + " @13 signed in requested");
    EXPECT_EQ(trace.lines("signed out"), signedOut);
    EXPECT_TRUE(trace.lines("poll tick").empty());
}

TEST_F(SessionMoments, ASettlingRoleChangeStopsOnceAnotherChangeCame) {
    HookTrace trace;
    // Between the address book and the class lists, the role changes again.
    AddedHook change({.moment = SessionMoment::RoleChanged,
                      .stage = RoleStage::Settling,
                      .order = 150,
                      .name = "test: another change",
                      .run = [](const SessionEvent&) { RoleFence::change([] {}); }});
    login({roleJson(11, 1, 101)});
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(trace.lines("settling"),
              (std::vector<std::string>{"contacts: fill the cache or download the address book @11 (background)",
                                        "test: another change @11 (background)"}));
    EXPECT_TRUE(bodiesFor(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kReloadClassListCmd).empty());
}

TEST_F(SessionMoments, APollTickRunsOnThePollingThreadAndFreesTheNextOnlyWhenEveryHookAnswered) {
    platform::ScopedVirtualClock clock;
    reply(DataConfig::GET_MSG_MODULE(), MsgModuleData::kPullCommand, {{"items", json::array()}});
    const Route pull = commandRoute(DataConfig::GET_MSG_MODULE(), MsgModuleData::kPullCommand);
    auto defaults = platform::UserDefaults::standard();
    auto returned = [&] { return defaults->boolForKey(UserManager::kPullReturnedKey, false); };
    auto failTimes = [&] { return defaults->integerForKey(UserManager::kPullFailTimesKey, -1); };

    // A second hook that answers when the test says, with what it says.
    std::mutex mutex;
    std::function<void(bool)> answer;
    bool onPollingThread = false;
    AddedHook held({.moment = SessionMoment::PollTick,
                    .order = 200,
                    .name = "test: answers later",
                    .run = [&](const SessionEvent& event) {
                        std::lock_guard<std::mutex> lock(mutex);
                        answer = event.answered;
                        onPollingThread = !platform::RunLoop::isMainThread();
                    }});
    auto answerHeld = [&](bool succeeded) {
        std::function<void(bool)> pending;
        {
            std::lock_guard<std::mutex> lock(mutex);
            pending.swap(answer);
        }
        ASSERT_TRUE(pending);
        pending(succeeded);
        pending(!succeeded);  // a second answer of the same hook counts for nothing
    };

    auto user = userFromReply(loginReplyJson({roleJson(11, 2, 101)}));
    user->currentRole = user->roles[0];
    QuvGlobal::sharedQuvGlobal()->setUserModel(user);
    UserManager::sharedUserManager()->changeUserRole();
    ASSERT_TRUE(WAIT_FOR(UserManager::sharedUserManager()->pollingTimer() != nullptr));
    auto tick = [&] {
        clock.advance(std::chrono::seconds(UserManager::kPollingSeconds));
        ASSERT_TRUE(syncWithPollingThread());
    };

    // The held hook answered; the pull, held at the back end, has not.
    Hold pullHeld = backend.hold(pull);
    tick();
    ASSERT_TRUE(backend.waitForRequests(pull, 1));
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_TRUE(onPollingThread);
    }
    answerHeld(true);
    WAIT_FOR(nothingUnderWay());
    EXPECT_FALSE(returned());
    pullHeld.release();
    ASSERT_TRUE(WAIT_FOR(returned()));
    EXPECT_EQ(failTimes(), 0);

    // One failed answer frees the next tick and keeps the counter.
    defaults->setInteger(2, UserManager::kPullFailTimesKey);
    tick();
    ASSERT_TRUE(backend.waitForRequests(pull, 2));
    answerHeld(false);
    ASSERT_TRUE(WAIT_FOR(returned()));
    EXPECT_EQ(failTimes(), 2);
}
