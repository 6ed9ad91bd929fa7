// The client's launch, started again and again on the same files: the
// signed-in user comes back from disk without contacting the server.
#include <gtest/gtest.h>

#include <set>

#include "albums/AlbumModuleData.h"
#include "contacts/ContactModuleData.h"
#include "desk/MainIndexModuleData.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "session/BasicModuleData.h"
#include "session/SessionLaunch.h"
#include "statistics/StatisticsService.h"
#include "study/CPModuleData.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestPaths.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// Starts the client binary as a person would, with extra environment.
CommandOutcome runClient(const std::string& arguments, const std::string& environment) {
    return runShellCommand(environment + " '" + quv::test::appBinary() + "' " + arguments + " 2>&1");
}

}  // namespace

class SessionLaunchTwice : public SessionTest {};

TEST_F(SessionLaunchTwice, TheClientStartedTwiceAfterASignInRestoresTheUserWithoutTheServer) {
    // An earlier start of the client on these files (it records its version).
    SessionLaunch::restoreSession();
    SessionLaunch::checkVersion();
    WAIT_FOR(nothingUnderWay());
    // A scripted sign-in.
    reply(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kReloadSubjectListCmd, {{"items", json::array()}});
    login({roleJson(11, 2, 101)});
    // The parent's subjects reload in the background; let that finish first.
    ASSERT_TRUE(backend.waitForRequests(
        commandRoute(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kReloadSubjectListCmd), 1));
    UserManager::sharedUserManager()->stopMessagePolling();
    WAIT_FOR(nothingUnderWay());
    backend.clearRequests();

    const std::string environment =
        "QUV_HOME='" + platform::sandbox::root().string() + "' QUV_SERVER_URL='" + backend.baseUrl() + "'";
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        auto shot = platform::sandbox::tmp() / ("start" + std::to_string(start) + ".png");
        // Until the start is over and nothing is under way any more.
        CommandOutcome r = runClient("--headless --until-idle --screenshot '" + shot.string() + "'", environment);
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("quv: session restored for role 11"), std::string::npos) << r.output;
        // A start asks for the launch advertisement, checks the version,
        // records the login event, fills an empty contacts cache and asks
        // for the role's learning-app white names; then the desk of the
        // main interface asks for its banners, its photos and the term's
        // default dates, and the restored session polls for messages (a
        // start that takes ten seconds sees its first tick). It never signs
        // in again.
        const std::set<int64_t> startCommands = {MainIndexModuleData::kLunchADCmd, BasicModuleData::kUpgradeCheckCmd,
                                                 StatisticsService::kUsageEventCmd, ContactModuleData::kGetContactCmd,
                                                 CPModuleData::kWhiteNamesCmd};
        const std::set<int64_t> deskCommands = {MainIndexModuleData::kADCmd, AlbumModuleData::kMorePhotoListCmd,
                                                MainIndexModuleData::kDefaultWeekCmd, MsgModuleData::kPullCommand};
        std::set<int64_t> sent;
        for (const auto& request : backend.requests()) {
            const int64_t cmd = request.cmd.value_or(-1);
            sent.insert(cmd);
            EXPECT_NE(cmd, UserModuleData::kLoginCmd) << "a sign-in at start";
            if (!startCommands.count(cmd) && !deskCommands.count(cmd))
                ADD_FAILURE() << "the start sent " << request.path << " " << cmd;
        }
        for (int64_t cmd : startCommands) EXPECT_TRUE(sent.count(cmd)) << "the start did not send " << cmd;
        backend.clearRequests();
    }
}

TEST_F(SessionLaunchTwice, StartedTwiceAfterASignInTheUserComesBackWithoutTheServer) {
    // The very first start: nobody is stored; the running version is recorded.
    SessionLaunch::restoreSession();
    SessionLaunch::checkVersion();
    WAIT_FOR(nothingUnderWay());
    EXPECT_FALSE(QuvGlobal::sharedQuvGlobal()->userModel());
    EXPECT_TRUE(DBHelper::sharedDBHelper()->imp()->isOpen());
    EXPECT_FALSE(DBHelper::sharedDBHelper()->imp()->role());

    // A scripted sign-in of a teacher whose classes arrive in the background.
    reply(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kReloadClassListCmd,
          {{"items", {{{"id", 1}, {"name", "一班"}}, {{"id", 2}, {"name", "二班"}}}}});
    reply(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kReloadSubjectListCmd, {{"items", json::array()}});
    login({roleJson(11, 1, 101)});
    ASSERT_TRUE(WAIT_FOR(BasicModuleData::sharedBasicModuleData()->localClassList().size() == 2));
    ASSERT_TRUE(backend.waitForRequests(
        commandRoute(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kReloadSubjectListCmd), 1));
    UserManager::sharedUserManager()->stopMessagePolling();
    WAIT_FOR(nothingUnderWay());
    backend.clearRequests();

    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        int status = runTestInChildProcess(
            "SessionLaunchChild.RestoresTheUserFromDisk",
            {{"QUV_PARENT_HOME", platform::sandbox::root().string()}, {"QUV_PARENT_SERVER", backend.baseUrl()}});
        EXPECT_EQ(status, 0);
        for (const auto& request : backend.requests()) {
            ADD_FAILURE() << "the start sent " << request.path << " " << request.cmd.value_or(-1);
        }
    }
}

TEST(SessionLaunchChild, RestoresTheUserFromDisk) {
    if (!isChildProcess()) GTEST_SKIP() << "runs as a child of SessionLaunchTwice";
    platform::sandbox::setRoot(std::getenv("QUV_PARENT_HOME"));
    platform::SharedInstances::resetAll();
    // Any request would reach the parent's back end, which records it.
    platform::Bundle::setServerOverrideForTesting(std::getenv("QUV_PARENT_SERVER"));

    SessionLaunch::restoreSession();
    SessionLaunch::checkVersion();
    auto global = QuvGlobal::sharedQuvGlobal();
    ASSERT_TRUE(global->getIsLogin());
    EXPECT_EQ(global->currentRole()->roleId, 11);
    EXPECT_EQ(global->userModel()->session, "S-1");
    ASSERT_TRUE(DBHelper::sharedDBHelper()->imp()->role());
    EXPECT_EQ(DBHelper::sharedDBHelper()->imp()->role()->roleId, 11);
    EXPECT_EQ(BasicModuleData::sharedBasicModuleData()->localClassList().size(), 2u);
    EXPECT_TRUE(UserManager::sharedUserManager()->isPolling());
    WAIT_FOR(nothingUnderWay());
    UserManager::sharedUserManager()->stopMessagePolling();
}
