// Sign-in, role change, local and remote sign-out and the expired session,
// against the loopback back end over HTTP.
#include <gtest/gtest.h>

#include <filesystem>

#include "contacts/ContactModuleData.h"
#include "data/DBHelper.h"
#include "data/DataDefault.h"
#include "data/ModuleRequest.h"
#include "platform/foundation/UserDefaults.h"
#include "session/BasicModuleData.h"
#include "session/UserModuleRequest.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/Waiting.h"
#include "utilities/Encryption.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// Asks the open database for its role, which tells whose file is open independently of the role
// held in memory. Null means that no role's database is open, as after a sign-out.
std::shared_ptr<const RoleModel> databaseRole() {
    return DBHelper::sharedDBHelper()->imp()->role();
}

// The name is bound as a parameter and looked up in SQLite's own list of tables. A query that
// gives no result set counts as no table.
bool databaseHasTable(const std::string& table) {
    return DBHelper::sharedDBHelper()->imp()->fetchDataWithSql(
        SqlStatement("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?", {table}),
        [](sql::ResultSet* rs) { return rs && rs->next(); });
}

// Reads the user from the defaults and not from memory, so it shows what a later start of the
// program would find.
std::shared_ptr<UserModel> archivedUser() {
    return platform::UserDefaults::standard()->archivedObjectForKey<UserModel>(UserModuleData::kLoginUserKey);
}

// Undoes the encryption of a sent credential with the key and the initialisation vector from the
// bundle's settings, so a test can compare the typed text and not a fixed cipher text.
std::optional<std::string> decryptCredential(const json& text) {
    const auto& bundle = platform::Bundle::main();
    return NSStringBase64::Decrypt3DESWithText(text.get<std::string>(),
                                               bundle.settingString(usermodule::settings::kCredentialTripleDESKey),
                                               bundle.settingString(usermodule::settings::kCredentialTripleDESIV));
}

}  // namespace

// Fixture for tests of the whole session: they drive it through UserModuleData and then compare
// memory, defaults, the open database, polling and notifications, which have to change together.
class LoginFlow : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // A teacher's sign-in reloads classes and subjects. Empty lists let those requests succeed
        // without adding data the tests would have to account for.
        reply(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kReloadClassListCmd, {{"items", json::array()}});
        reply(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kReloadSubjectListCmd, {{"items", json::array()}});
    }
    size_t baseDataRequests(int64_t cmd) { return bodiesFor(DataConfig::GET_BASIC_MODULE(), cmd).size(); }
};

// With a single role the sign-in also makes that role current. The test checks what this must
// leave behind, then signs in once more with the same parameters.
TEST_F(LoginFlow, SingleRoleLoginSwitchesEverythingThenAnnouncesAfterTheSuccessBlock) {
    replyLogin(loginReplyJson({roleJson(11, 1, 101)}));
    // Collects notifications and the test's own notes in one sequence, which is what allows the
    // order of a block and a notification to be checked.
    NotificationLog log({notification::kLogin, notification::kLogout});
    auto params = LoginParams::initWithAccount("13800138000", "s3cret");
    // This value is not meant for the server; it comes back as the object of the login
    // notification.
    params->data = std::string("from-registration");
    auto first = Outcome<std::shared_ptr<UserModel>>::make();
    UserModuleData::requestLogin(
        params, first->start(),
        [&](const std::shared_ptr<UserModel>& user) {
            // Noted before the outcome is recorded, so the log holds the block's place relative to
            // the notification.
            log.note("success");
            first->success()(user);
        },
        first->failure());
    ASSERT_TRUE(waitFor(*first));
    // The announcement follows the success block, so the log is read only once pending work is
    // done.
    WAIT_FOR(nothingUnderWay());
    ASSERT_EQ(first->successes, 1) << first->text;
    EXPECT_EQ(first->starts, 1);

    // The credentials went out encrypted; the caller's parameters kept what was typed.
    auto bodies = bodiesFor(userModule(), UserModuleData::kLoginCmd);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_NE(bodies[0]["username"], "13800138000");
    EXPECT_EQ(decryptCredential(bodies[0]["username"]), "13800138000");
    EXPECT_EQ(decryptCredential(bodies[0]["password"]), "s3cret");
    // Encrypting must work on a copy. If it wrote into the caller's object, a retry would encrypt
    // the cipher text again.
    EXPECT_EQ(params->account, "13800138000");
    EXPECT_EQ(params->password, "s3cret");

    EXPECT_EQ(log.lines(), (std::vector<std::string>{"success", notification::kLogin}));
    // Entry 0 is the test's own note, so the notification and its object are at index 1.
    EXPECT_EQ(log.objectAt<std::string>(1), "from-registration");

    auto global = QuvGlobal::sharedQuvGlobal();
    ASSERT_TRUE(global->getIsLogin());
    EXPECT_EQ(global->currentRole()->roleId, 11);
    EXPECT_EQ(global->currentRole()->isLogined, true);
    EXPECT_EQ(global->currentRole()->isChecking, true);
    auto archived = archivedUser();
    // Checked before the role is read, because the archive may hold no user, or a user without a
    // current role.
    ASSERT_TRUE(archived && archived->currentRole);
    EXPECT_EQ(archived->currentRole->roleId, 11);
    // The role is held in three places, in memory, in the archive and in its own database, and
    // they must agree after the switch.
    ASSERT_TRUE(databaseRole());
    EXPECT_EQ(databaseRole()->roleId, 11);
    EXPECT_TRUE(std::filesystem::exists(RoleDatabaseFiles::encryptedPath(*global->currentRole())));
    EXPECT_TRUE(databaseHasTable("myClass"));
    EXPECT_TRUE(databaseHasTable("mySubject"));
    EXPECT_TRUE(UserManager::sharedUserManager()->isPolling());
    // A teacher's classes and subjects are reloaded in the background.
    EXPECT_TRUE(WAIT_FOR(baseDataRequests(BasicModuleData::kReloadClassListCmd) == 1));
    EXPECT_TRUE(WAIT_FOR(baseDataRequests(BasicModuleData::kReloadSubjectListCmd) == 1));

    // A retry with the same parameters encrypts what was typed, not the last cipher text.
    auto second = Outcome<std::shared_ptr<UserModel>>::make();
    UserModuleData::requestLogin(params, second->start(), second->success(), second->failure());
    ASSERT_TRUE(waitFor(*second));
    bodies = bodiesFor(userModule(), UserModuleData::kLoginCmd);
    ASSERT_EQ(bodies.size(), 2u);
    // The same text under the same key and vector gives the same cipher text, so equal bodies show
    // that the second request started from the typed values.
    EXPECT_EQ(bodies[1]["username"], bodies[0]["username"]);
    EXPECT_EQ(bodies[1]["password"], bodies[0]["password"]);
}

// Counterpart of the encrypted sign-in: in these editions the body holds the account and password
// unchanged.
TEST_F(LoginFlow, EditionsThatSendCredentialsAsTyped) {
    for (const char* edition : {"QuvWendaro", "QuvWendaroProvince", "PennarollForKm"}) {
        SCOPED_TRACE(edition);
        runAs(edition);
        backend.clearRequests();
        // Two roles leave none current, so the sign-in ends with the user and no role switch
        // follows it.
        replyLogin(loginReplyJson({roleJson(11, 2, 101), roleJson(12, 2, 102)}));
        auto delivery = Outcome<std::shared_ptr<UserModel>>::make();
        UserModuleData::requestLogin(LoginParams::initWithAccount("13800138000", "s3cret"), delivery->start(),
                                     delivery->success(), delivery->failure());
        ASSERT_TRUE(waitFor(*delivery));
        auto bodies = bodiesFor(userModule(), UserModuleData::kLoginCmd);
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies[0]["username"], "13800138000");
        EXPECT_EQ(bodies[0]["password"], "s3cret");
    }
}

// Covers the state between sign-in and the choice of a role, then a first choice, a repeated
// choice of the same role, and a change to the other one.
TEST_F(LoginFlow, SeveralRolesLeaveTheUserWithoutCurrentRoleUntilOneIsChosen) {
    NotificationLog log({notification::kLogin, notification::kLogout});
    auto user = login({roleJson(11, 2, 101), roleJson(12, 1, 102)});
    ASSERT_TRUE(user);
    auto global = QuvGlobal::sharedQuvGlobal();
    // The user is already held in memory, while getIsLogin is still false: being signed in needs a
    // current role as well. Archive, polling and role database all wait for that too.
    EXPECT_EQ(global->userModel(), user);
    EXPECT_FALSE(global->getIsLogin());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(archivedUser());
    EXPECT_FALSE(UserManager::sharedUserManager()->isPolling());
    EXPECT_FALSE(databaseRole());

    // Choosing a role: logout, switch, login; the other role is unchecked.
    int starts = 0;
    UserModuleData::changeRoleWithSelectedRole(user->roles[1], [&] { ++starts; });
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(starts, 1);
    // The logout notification is sent even on the first choice, when no role was current, so
    // listeners have to cope with a logout that ends nothing.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{notification::kLogout, notification::kLogin}));
    // Entry 1 is the login notification. A role change gives it no object, in contrast to a
    // sign-in whose parameters carried data.
    EXPECT_FALSE(log.hasObjectAt(1));
    ASSERT_TRUE(global->getIsLogin());
    EXPECT_EQ(global->currentRole()->roleId, 12);
    EXPECT_EQ(databaseRole()->roleId, 12);
    EXPECT_TRUE(UserManager::sharedUserManager()->isPolling());
    EXPECT_EQ(archivedUser()->currentRole->roleId, 12);
    const auto chosen = global->userModel();
    ASSERT_TRUE(chosen);
    // Exactly one role may be marked as checked, and it has to be the current one.
    for (const auto& role : chosen->roles) EXPECT_EQ(role->isChecking, role->roleId == 12);

    // The role already current: nothing at all.
    UserModuleData::changeRoleWithSelectedRole(global->userModel()->roles[1], [&] { ++starts; });
    // Not even the start block runs for the role already current. The counter stays at 1 and no
    // further notifications are added.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(log.lines().size(), 2u);

    // The other role: its own database file, the first one stays on disk.
    auto firstFile = RoleDatabaseFiles::encryptedPath(*global->currentRole());
    UserModuleData::changeRoleWithSelectedRole(global->userModel()->roles[0], nullptr);
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(global->currentRole()->roleId, 11);
    EXPECT_EQ(databaseRole()->roleId, 11);
    // This path was taken while role 12 was current. Its file must survive the change, since it
    // holds that role's data for when it is chosen again.
    EXPECT_TRUE(std::filesystem::exists(firstFile));
    EXPECT_TRUE(std::filesystem::exists(RoleDatabaseFiles::encryptedPath(*global->currentRole())));
    // Two of each come from the two real changes; the repeated choice of role 12 added none.
    EXPECT_EQ(log.count(notification::kLogout), 2u);
    EXPECT_EQ(log.count(notification::kLogin), 2u);
}

// What a status refresh wrote into the current role is still there after
// working as another role and coming back, and on disk.
TEST_F(LoginFlow, StatusRefreshOutlivesARoleChangeAndBack) {
    // Role 11 is refreshed, left for role 12 and chosen again. The values survive only if the
    // refresh also reaches the entry in the user's role list, from which the role is taken on the
    // way back.
    auto user = login({roleJson(11, 2, 101), roleJson(12, 1, 102)});
    ASSERT_TRUE(user);
    auto global = QuvGlobal::sharedQuvGlobal();
    UserModuleData::changeRoleWithSelectedRole(user->roles[0], nullptr);
    WAIT_FOR(nothingUnderWay());
    replyUser(UserModuleData::kRefreshUserStatusCmd, {{"isCommittee", true}, {"level", 3}, {"userPoints", 40}});
    auto refreshed = Outcome<std::shared_ptr<UserPointsModel>>::make();
    UserModuleData::requestRefreshUserStatus(refreshed->start(), nullptr, refreshed->success(), refreshed->failure());
    ASSERT_TRUE(waitFor(*refreshed));
    ASSERT_EQ(refreshed->successes, 1);

    // The role is taken from the user model as it is now, not from the one returned by the
    // sign-in, which was handed out before the refresh.
    UserModuleData::changeRoleWithSelectedRole(global->userModel()->roles[1], nullptr);
    WAIT_FOR(nothingUnderWay());
    ASSERT_EQ(global->currentRole()->roleId, 12);
    UserModuleData::changeRoleWithSelectedRole(global->userModel()->roles[0], nullptr);
    WAIT_FOR(nothingUnderWay());
    auto back = global->currentRole();
    ASSERT_EQ(back->roleId, 11);
    EXPECT_TRUE(back->isCommittee);
    EXPECT_EQ(back->level, 3);
    EXPECT_EQ(back->userPoints, 40);
    auto saved = archivedUser();
    ASSERT_TRUE(saved && saved->currentRole);
    // In the archive the value must stand both in the current role and in its entry in the list.
    // With only one of them written, a restart or a later change would bring back the old points.
    EXPECT_EQ(saved->currentRole->userPoints, 40);
    EXPECT_EQ(saved->roles[0]->userPoints, 40);
}

TEST_F(LoginFlow, ChoosingABareAccountAnnouncesANewUser) {
    // A role id of 0 makes this a bare account, one that has no role of its own yet.
    json bare = roleJson(0, 2, 0);
    auto user = login({roleJson(11, 2, 101), bare});
    NotificationLog log({notification::kLogin});
    UserModuleData::changeRoleWithSelectedRole(user->roles[1], nullptr);
    // The single notification is there as soon as the call returns, so no wait is needed. Its
    // object, and not its name, tells listeners that the user is new.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.objectAt<std::string>(0), notification::kLoginSuccessByNewUser);
}

// Two kinds of failure, a refusal by the server and a success reply that holds no user, must both
// leave the earlier user and the polling untouched.
TEST_F(LoginFlow, FailedLoginKeepsTheSessionItHad) {
    login({roleJson(11, 2, 101)});
    auto before = QuvGlobal::sharedQuvGlobal()->userModel();
    backend.on(commandRoute(userModule(), UserModuleData::kLoginCmd),
               Reply{.body = envelope(0, "密码错误", UserModuleData::kLoginCmd).dump()});
    auto delivery = Outcome<std::shared_ptr<UserModel>>::make();
    UserModuleData::requestLogin(LoginParams::initWithAccount("a", "b"), delivery->start(), delivery->success(),
                                 delivery->failure());
    ASSERT_TRUE(waitFor(*delivery));
    EXPECT_EQ(delivery->failures, 1);
    EXPECT_EQ(delivery->text, "密码错误");
    // Compares the pointers, so even replacing the user by an equal copy would count as a change.
    EXPECT_EQ(QuvGlobal::sharedQuvGlobal()->userModel(), before);
    EXPECT_TRUE(UserManager::sharedUserManager()->isPolling());

    // A reply that is not a user fails the same way.
    backend.on(commandRoute(userModule(), UserModuleData::kLoginCmd),
               Reply{.body = envelope(1, "ok", UserModuleData::kLoginCmd).dump()});
    auto unreadable = Outcome<std::shared_ptr<UserModel>>::make();
    UserModuleData::requestLogin(LoginParams::initWithAccount("a", "b"), nullptr, unreadable->success(),
                                 unreadable->failure());
    ASSERT_TRUE(waitFor(*unreadable));
    EXPECT_EQ(unreadable->failures, 1);
    EXPECT_EQ(QuvGlobal::sharedQuvGlobal()->userModel(), before);
}

// The remembered account is kept apart from the session, so a sign-out removes the archived user
// but leaves account and password for the next sign-in.
TEST_F(LoginFlow, LocalLogoutKeepsTheRememberedAccount) {
    login({roleJson(11, 2, 101)});
    UserModuleData::saveAccountNo(std::string("13800138000"), std::string("pw"));
    NotificationLog log({notification::kLogout});
    UserModuleData::logoutLocalAccount();
    // Everything up to the wait below is read straight after the call: the session is gone when
    // logoutLocalAccount returns, and only the notification may come later.
    EXPECT_FALSE(QuvGlobal::sharedQuvGlobal()->userModel());
    EXPECT_FALSE(UserManager::sharedUserManager()->isPolling());
    // Signing out does not leave the program without a database: one is open, but it holds no
    // role.
    EXPECT_TRUE(DBHelper::sharedDBHelper()->imp()->isOpen());
    EXPECT_FALSE(databaseRole()) << "the public database is open";
    EXPECT_FALSE(archivedUser());
    EXPECT_EQ(UserModuleData::getAccountNo(), "13800138000");
    EXPECT_EQ(UserModuleData::getPassword(), "pw");
    ASSERT_TRUE(WAIT_FOR(log.lines().size() == 1));
    EXPECT_EQ(log.objectAt<bool>(0), true);
}

// The local session ends at once, whatever the server answers later. The request must therefore
// have taken the session and the user id before they were dropped.
TEST_F(LoginFlow, RemoteSignOutDropsTheSessionBeforeItIsSent) {
    auto user = login({roleJson(11, 2, 101), roleJson(12, 2, 102)});
    UserModuleData::changeRoleWithSelectedRole(user->roles[0], nullptr);
    WAIT_FOR(nothingUnderWay());
    replyUser(UserModuleData::kLogoutCmd);
    auto delivery = Outcome<std::shared_ptr<RootModel>>::make();
    UserModuleData::requestLogout(delivery->start(), delivery->success(), delivery->failure());
    EXPECT_FALSE(QuvGlobal::sharedQuvGlobal()->userModel()) << "dropped before the reply";
    ASSERT_TRUE(waitFor(*delivery));
    EXPECT_EQ(delivery->successes, 1);
    auto bodies = bodiesFor(userModule(), UserModuleData::kLogoutCmd);
    ASSERT_EQ(bodies.size(), 1u);
    // Both values belong to the user who is already gone from memory by the time this body is
    // read.
    EXPECT_EQ(bodies[0]["session"], "S-1");
    EXPECT_EQ(bodies[0]["userId"], 11);
    // Every role's contacts are marked for clearing.
    for (int64_t roleId : {11, 12}) {
        // A role with just its id and area is enough to build the key under which the mark is
        // stored.
        RoleModel role;
        role.roleId = roleId;
        role.areaAbb = "tz";
        EXPECT_TRUE(platform::UserDefaults::standard()->boolForKey(
            DataDefault::getRoleKeyWithRole(&role, ContactModuleData::kMarkNeedClearKey, true)));
    }

    // Signed out, the gate refuses without sending.
    auto refused = Outcome<std::shared_ptr<RootModel>>::make();
    runAs("QuvKesmar");
    UserModuleData::requestLogout(refused->start(), refused->success(), refused->failure());
    // Without a user nothing is sent: the failure arrives within the call with code 100, and the
    // start block does not run.
    EXPECT_EQ(refused->failures, 1);
    EXPECT_EQ(refused->code, 100);
    EXPECT_EQ(refused->starts, 0);
}

// Two checks both meet the expired session. Each caller hears code 4, but the user sees one alert,
// and the session lasts until that alert is dismissed.
TEST_F(LoginFlow, ExpiredSessionAlertSignsOutOnce) {
    login({roleJson(11, 2, 101)});
    backend.on(commandRoute(userModule(), UserModuleData::kUserCheckStateCmd),
               Reply{.body = envelope(4, "expired", UserModuleData::kUserCheckStateCmd).dump()});
    NotificationLog log({notification::kLogout});
    auto a = Outcome<std::shared_ptr<RootModel>>::make();
    auto b = Outcome<std::shared_ptr<RootModel>>::make();
    UserModuleData::requestUserCheckState(nullptr, a->success(), a->failure());
    UserModuleData::requestUserCheckState(nullptr, b->success(), b->failure());
    ASSERT_TRUE(waitFor(*a));
    ASSERT_TRUE(waitFor(*b));
    EXPECT_EQ(a->code, 4);
    EXPECT_EQ(b->code, 4);
    EXPECT_EQ(prompts->alertsMade(), 1u);
    ASSERT_TRUE(prompts->lastAlert());
    EXPECT_TRUE(QuvGlobal::sharedQuvGlobal()->getIsLogin()) << "signed out only when the alert is dismissed";
    // Dismissing the alert is what starts the sign-out. Without this step the session would stay
    // in place.
    prompts->lastAlert()->dismissWithClickedButtonIndex(0);
    ASSERT_TRUE(WAIT_FOR(log.lines().size() == 1));
    // Gives a second sign-out the time to appear before the notifications are counted again.
    WAIT_FOR(nothingUnderWay());
    EXPECT_FALSE(QuvGlobal::sharedQuvGlobal()->userModel());
    EXPECT_EQ(log.lines().size(), 1u);
}

// Automatic sign-in again with the remembered account: the matching role's
// free state decides how it becomes current and whether it is announced.
TEST_F(LoginFlow, AutomaticLoginFollowsTheFreeStateOfTheMatchingRole) {
    struct Case {
        const char* name;
        bool wasFree, isFree;
        int64_t status;  // business-check status recorded for the role's join id (-1: none)
        bool archived;   // the new user was archived (the full role switch)
        bool announced;
    };
    // In the first case the free role became a paid one: status 2 is recorded, the new user is
    // archived and announced. From paid to free, status 0 is recorded and the login announced, but
    // the archive keeps the old user. An unchanged role records and announces nothing.
    const Case cases[] = {
        {"free to paid", true, false, 2, true, true},
        {"unchanged", false, false, -1, false, false},
        {"paid to free", false, true, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserModuleData::logoutLocalAccount();
        WAIT_FOR(nothingUnderWay());
        // The key ends in the role's join id, 102. A status left by the case before would
        // otherwise be taken for one written by this case.
        platform::UserDefaults::standard()->removeObjectForKey("RoleOpenBusinessStatus102");
        // A single role becomes current at once and is archived under "S-old", which serves as the
        // mark of the earlier session.
        login({roleJson(12, 2, 102, c.wasFree)}, false, "S-old");
        // Opened after the first sign-in, so that only announcements of the automatic one are
        // meant to be counted.
        NotificationLog log({notification::kLogin});
        // Two roles would normally leave none current. As this sign-in is automatic, role 12 is
        // found again in the new list and stays current, although it is now in second place.
        auto user = login({roleJson(11, 2, 101), roleJson(12, 2, 102, c.isFree)}, true, "S-new");
        ASSERT_TRUE(user);
        auto global = QuvGlobal::sharedQuvGlobal();
        ASSERT_TRUE(global->getIsLogin());
        EXPECT_EQ(global->currentRole()->roleId, 12);
        EXPECT_EQ(global->userModel()->session, "S-new");
        EXPECT_EQ(databaseRole()->roleId, 12);
        auto status = platform::UserDefaults::standard()->objectForKey("RoleOpenBusinessStatus102");
        if (c.status < 0) {
            EXPECT_FALSE(status);
        } else {
            ASSERT_TRUE(status);
            EXPECT_EQ(*status, c.status);
        }
        // The archived session shows which way was taken: "S-new" after the full switch, "S-old"
        // when the user was exchanged in memory only.
        EXPECT_EQ(archivedUser()->session, c.archived ? "S-new" : "S-old");
        EXPECT_EQ(log.count(notification::kLogin), c.announced ? 1u : 0u);
    }

    // No role of the new user matches: no current role.
    UserModuleData::logoutLocalAccount();
    WAIT_FOR(nothingUnderWay());
    login({roleJson(12, 2, 102)});
    // Role 12 was current, and the new user has only roles 21 and 22, so nothing matches and a
    // role would have to be chosen.
    login({roleJson(21, 2, 201), roleJson(22, 2, 202)}, true);
    EXPECT_FALSE(QuvGlobal::sharedQuvGlobal()->getIsLogin());
}

TEST_F(LoginFlow, AutomaticLoginNeedsTheRememberedAccountAndPassword) {
    // A working reply is in place from the start, so the silence checked below comes from the
    // absence of a remembered account and not from a failing request.
    replyLogin(loginReplyJson({roleJson(11, 2, 101)}));
    int calls = 0;
    UserModuleData::autoRequestLoginWithSuccess([&](const auto&) { ++calls; }, [&](const auto&, int64_t) { ++calls; });
    WAIT_FOR(nothingUnderWay());
    EXPECT_TRUE(backend.requests().empty());
    // Neither block is called when there is nothing to sign in with, so a caller must not wait for
    // an answer in that case.
    EXPECT_EQ(calls, 0);

    UserModuleData::saveAccountNo(std::string("13800138000"), std::string("pw"));
    NotificationLog log({notification::kLogin});
    // The first argument travels to the login notification as its object. The failure block may be
    // null.
    UserModuleData::autoRequestLoginWithNotifyObj(
        std::string("order"), [&](const auto&) { ++calls; }, nullptr);
    ASSERT_TRUE(WAIT_FOR(calls == 1 && log.lines().size() == 1));
    EXPECT_EQ(log.objectAt<std::string>(0), "order");
    auto bodies = bodiesFor(userModule(), UserModuleData::kLoginCmd);
    ASSERT_EQ(bodies.size(), 1u);
    // The remembered account is encrypted for sending in the same way as a typed one.
    EXPECT_EQ(decryptCredential(bodies[0]["username"]), "13800138000");
}

// Every change of who is signed in first cancels the address-book download
// of the role that was current; the cancelled download stays silent.
TEST_F(LoginFlow, RoleSwitchesCancelTheAddressBookDownloadFirst) {
    // Each case changes the session while two equal downloads are out, one sent by the role switch
    // and one waiting behind it. Neither may call a block, not even when the server answers later.
    struct Case {
        const char* name;
        std::function<void(const std::shared_ptr<UserModel>&)> change;
        int64_t roleAfter;  // 0: nobody signed in
    };
    const Case cases[] = {
        {"no role given: only the cancel",
         [](const std::shared_ptr<UserModel>&) { UserModuleData::handleUserRoleAndGetContacts(nullptr); }, 11},
        {"role change",
         [](const std::shared_ptr<UserModel>& user) {
             UserModuleData::changeRoleWithSelectedRole(user->roles[1], nullptr);
         },
         12},
        {"local sign-out", [](const std::shared_ptr<UserModel>&) { UserModuleData::logoutLocalAccount(); }, 0},
    };
    const Route download = commandRoute(DataConfig::GET_CONTACTS_MODULE(), ContactModuleData::kGetContactCmd);
    // The back end receives these requests but keeps back the answers until release, so the
    // downloads are surely still under way when the change happens.
    Hold held = backend.hold(download);
    int heard = 0;  // blocks of the cancelled downloads that ran
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto user = login({roleJson(11, 2, 101), roleJson(12, 2, 102)});
        // Makes the wait below count only the download that the role switch starts.
        backend.clearRequests();
        // The switch downloads the role's address book (held).
        UserModuleData::changeRoleWithSelectedRole(user->roles[0], nullptr);
        ASSERT_TRUE(backend.waitForRequests(download, 1));
        platform::RunLoop::main().runUntilIdle();
        // An identical download, as the contacts data sends it, waits behind it.
        json params = {{"type", 1}};
        // Adds the common user values, which makes the parameters equal to those of the role's own
        // download. Only an equal request is queued behind the first one.
        NetworkHelper::insertUserInfoToDictionary(params, ContactModuleData::kGetContactCmd);
        auto operation = request::stream<json>(
            DataConfig::GET_CONTACTS_MODULE(), params, [](const json& reply) { return std::optional<json>(reply); },
            [&](const json&) { ++heard; }, [&](const std::string&, int64_t) { ++heard; });
        ASSERT_TRUE(operation);
        // The download must be found as pending before the change; otherwise its absence
        // afterwards would prove nothing.
        ASSERT_TRUE(NetworkHelper::hasRequestForStream(DataConfig::GET_CONTACTS_MODULE(), params));

        c.change(user);
        // Both are cancelled.
        EXPECT_TRUE(WAIT_FOR(!NetworkHelper::hasRequestForStream(DataConfig::GET_CONTACTS_MODULE(), params)));
        // The next role's own download is under way before the sign-out below cancels it.
        if (c.roleAfter == 12) {
            // Cancelling must come before the new role's download starts. In the other order the
            // cancel would also stop the download role 12 has just begun.
            EXPECT_TRUE(WAIT_FOR(ContactModuleData::isRequestGettingContact(1)));
        }
        platform::RunLoop::main().runUntilIdle();
        auto current = QuvGlobal::sharedQuvGlobal()->currentRole();
        EXPECT_EQ(current ? current->roleId : 0, c.roleAfter);
        // Ends the case for all three changes alike, and in the role change also cancels role 12's
        // held download, so nothing is carried into the next one.
        UserModuleData::logoutLocalAccount();
        WAIT_FOR(nothingUnderWay());
    }
    // Answered at last, the cancelled downloads stay silent.
    reply(DataConfig::GET_CONTACTS_MODULE(), ContactModuleData::kGetContactCmd, {{"items", json::array()}});
    // Released only after the reply is registered, so the held requests get a regular answer, the
    // kind that would run a success block if one were still attached.
    held.release();
    // A download started after them completes; by then their answers came too.
    json later = {{"type", 2}};
    NetworkHelper::insertUserInfoToDictionary(later, ContactModuleData::kGetContactCmd);
    bool laterDone = false;
    request::stream<json>(
        DataConfig::GET_CONTACTS_MODULE(), later, [](const json& reply) { return std::optional<json>(reply); },
        [&](const json&) { laterDone = true; }, [&](const std::string&, int64_t) { laterDone = true; });
    ASSERT_TRUE(WAIT_FOR(laterDone));
    WAIT_FOR(nothingUnderWay());
    // Success and failure blocks both raise this counter, so 0 after all three cases means that
    // cancelling is silent and is not reported as an error.
    EXPECT_EQ(heard, 0);
}
