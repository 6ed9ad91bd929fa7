// The instant-messaging steps of a role change and a local sign-out, with a
// recording client installed, and the partner site's timer that a role
// change starts in its one edition.
#include <gtest/gtest.h>

#include "data/Edition.h"
#include "messages/MessageManager.h"
#include "messages/MessageReqService.h"
#include "session/UserModuleData.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;

namespace {

// Notes each call with the role current at that moment (0 for none) and
// whether a user was signed in.
class RecordingImClient : public MqttMessageClient {
public:
    std::vector<std::string> calls;
    std::mutex mutex;

    // The text shows when a step ran relative to the switch: "disconnect@11" was called while role
    // 11 was still current, and "disconnect@0-out" would mean that the user had already been
    // dropped.
    void note(const std::string& what) {
        auto global = QuvGlobal::sharedQuvGlobal();
        auto role = global->currentRole();
        // Guards calls against heard() and other notes. The role and the user are read before the
        // lock is taken, so it is held for the append alone.
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(what + "@" + std::to_string(role ? role->roleId : 0) + (global->userModel() ? "" : "-out"));
    }
    // Returns a copy made under the lock, so the caller can compare it while further calls are
    // being noted.
    std::vector<std::string> heard() {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
    bool mqttSDKConnectSevertStatus() const override { return true; }
    void disconnectToServer() override { note("disconnect"); }
    void getMqttLoginInfo() override { note("loginInfo"); }
    // Runs neither block and hands back no message. A send during a role change would still show
    // up, as the expected list is compared in full.
    std::shared_ptr<MessageInfo> sendMessageOfMqttSendMsgParams(const MqttSendMsgParams&, const std::string&,
                                                                SendSuccess, SendFailure) override {
        note("send");
        return nullptr;
    }
    void resendSendMessageOfMessageInfo(const std::shared_ptr<MessageInfo>&, const std::string&, SendSuccess,
                                        SendFailure) override {
        note("resend");
    }
    std::shared_ptr<MqttSendMsgParams> structureMqttSendMsgParamsOfSenderType(int32_t, const std::string&,
                                                                              const std::shared_ptr<PersonModel>&,
                                                                              const std::shared_ptr<GroupInfo>&,
                                                                              uint64_t) override {
        return nullptr;
    }
};

}  // namespace

// Supplies a user who is signed in without any request, so that the steps a test hears come from
// the role changes and the sign-out it makes itself.
class InstantMessagingRoad : public SessionTest {
protected:
    void TearDown() override {
        // The manager is shared between tests, so a client left installed would go on hearing the
        // calls of later ones.
        MessageManager::sharedMessageManager()->installClient(nullptr);
        SessionTest::TearDown();
    }
    // A signed-in user with two roles and none current, as after a sign-in with several.
    std::shared_ptr<const UserModel> userWithTwoRoles() {
        auto user = userFromReply(loginReplyJson({roleJson(11, 2, 101), roleJson(12, 1, 102)}));
        // The user is set directly and then read back, so that the test works with the model the
        // rest of the program sees.
        QuvGlobal::sharedQuvGlobal()->setUserModel(user);
        return QuvGlobal::sharedQuvGlobal()->userModel();
    }
};

// With no client installed the manager hands out null and reports no connection, and the two calls
// below must simply return. Callers therefore need no check of their own before a role change.
TEST_F(InstantMessagingRoad, NoClientInThisBuild) {
    auto manager = MessageManager::sharedMessageManager();
    for (const char* name : {edition::kTarsel, edition::kKesmar, edition::kWendaro}) {
        runAs(name);
        EXPECT_EQ(manager->mqttMessageManage(), nullptr);
        EXPECT_FALSE(manager->mqttSDKConnectSevertStatus());
        manager->disconnectToServer();
        manager->getMqttLoginInfo();
    }
}

// Each change disconnects while the old role is still current and asks for the login data once the
// new one is. The order matters because both steps would otherwise work with the wrong role.
TEST_F(InstantMessagingRoad, RoleChangesAndSignOutDisconnectAndAskForTheLoginDataInOrder) {
    runAs(edition::kKesmar);
    auto client = std::make_shared<RecordingImClient>();
    MessageManager::sharedMessageManager()->installClient(client);
    auto user = userWithTwoRoles();
    UserModuleData::changeRoleWithSelectedRole(user->roles[0], nullptr);
    WAIT_FOR(nothingUnderWay());
    UserModuleData::changeRoleWithSelectedRole(QuvGlobal::sharedQuvGlobal()->userModel()->roles[1], nullptr);
    WAIT_FOR(nothingUnderWay());
    UserModuleData::logoutLocalAccount();
    WAIT_FOR(nothingUnderWay());
    // The first disconnect has role 0, as no role was current yet. The last one reads
    // "disconnect@12" without "-out", so a local sign-out disconnects before it drops the user,
    // and no login data is asked for afterwards.
    EXPECT_EQ(client->heard(), (std::vector<std::string>{"disconnect@0", "loginInfo@11", "disconnect@11",
                                                         "loginInfo@12", "disconnect@12"}));
}

// Runs the same role change in two editions. The timer must be absent before the change in both,
// and afterwards exist only where the table says so.
TEST_F(InstantMessagingRoad, ThePartnerTimerRunsOnlyInItsEditionAndARoleChangeStartsIt) {
    struct Case {
        const char* edition;
        bool timer;
    };
    for (const Case& c : {Case{edition::kTarsel, false}, Case{edition::kKesmar, true}}) {
        SCOPED_TRACE(c.edition);
        runAs(c.edition);
        MessageManager::sharedMessageManager()->installClient(std::make_shared<RecordingImClient>());
        auto user = userWithTwoRoles();
        EXPECT_EQ(MessageReqService::sharedMessageReqService()->timer(), nullptr);
        UserModuleData::changeRoleWithSelectedRole(user->roles[0], nullptr);
        WAIT_FOR(nothingUnderWay());
        auto timer = MessageReqService::sharedMessageReqService()->timer();
        EXPECT_EQ(timer != nullptr, c.timer);
        if (timer) {
            // A timer that is valid and repeats goes on firing after the first time, so its mere
            // existence is not enough.
            EXPECT_TRUE(timer->isValid());
            EXPECT_TRUE(timer->repeats());
        }
        // Ends the session so that the next edition begins without this user.
        UserModuleData::logoutLocalAccount();
        WAIT_FOR(nothingUnderWay());
    }
}
