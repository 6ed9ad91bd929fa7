// The local sample back end as scripts/run starts it: its own process on a
// loopback port, serving the sample school of resources/SampleSchool.json.
// The session layer signs in as the school's teacher and parent, switches
// roles, downloads the address book, pulls and sends messages against it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "contacts/ContactModels.h"
#include "data/DBHelper.h"
#include "data/DataConfig.h"
#include "data/ModuleRequest.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "session/BasicModuleData.h"
#include "session/QuvGlobal.h"
#include "session/UserManager.h"
#include "session/UserModel.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Outcome.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/TestPaths.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

constexpr int32_t kTeacher = 1;
constexpr int32_t kParent = 2;

// The school file the back end serves, read by the test as well.
json sampleSchoolFile() {
    std::ifstream in(SampleSchool::defaultFile());
    return json::parse(in, nullptr, false);
}

// The sample account whose role has the type.
json sampleAccount(int32_t roleType) {
    const json school = sampleSchoolFile();
    for (const auto& account : school["accounts"]) {
        if (account["role"]["userType"] == roleType) return account;
    }
    return json();
}

// The ids of the sample messages the role pulls, as the file lists them.
std::set<std::string> sampleMessageIdsFor(int64_t roleId) {
    std::set<std::string> ids;
    const json school = sampleSchoolFile();
    for (const auto& message : school["messages"]) {
        for (const auto& to : message["to"]) {
            if (to == roleId) ids.insert(message["item"]["msgId"].get<std::string>());
        }
    }
    return ids;
}

std::string textOf(const json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

class SampleBackend : public ::testing::Test {
protected:
    void SetUp() override {
        prompts = RecordingPrompts::install();
        startBackend();
    }
    void TearDown() override {
        UserManager::sharedUserManager()->stopMessagePolling();
        platform::dispatch::drainGlobalQueues();
        EXPECT_EQ(stopChildProcess(pid_), 0);
    }

    // Starts the back end (of the edition, when given) and points the client at it.
    void startBackend(const std::string& edition = {}) {
        if (pid_ > 0) stopChildProcess(pid_);
        std::filesystem::path portFile = platform::sandbox::root() / ("sample-" + std::to_string(++starts_) + ".port");
        std::vector<std::string> args = {sampleBackendBinary(), "--port-file", portFile.string()};
        if (!edition.empty()) args.insert(args.end(), {"--edition", edition});
        pid_ = startProgram(args);
        ASSERT_GT(pid_, 0);
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return std::filesystem::exists(portFile); },
                                                       std::chrono::seconds(20)));
        std::ifstream in(portFile);
        int port = 0;
        in >> port;
        ASSERT_GT(port, 0);
        platform::Bundle::setServerOverrideForTesting("http://127.0.0.1:" + std::to_string(port));
    }

    static void settle() {
        platform::dispatch::drainGlobalQueues();
        platform::RunLoop::main().runUntilIdle();
    }
    static bool waitUntil(const std::function<bool()>& condition) {
        return platform::RunLoop::main().runUntil(condition, std::chrono::seconds(20));
    }

    std::shared_ptr<Outcome<std::shared_ptr<UserModel>>> signIn(const std::string& account,
                                                                const std::string& password) {
        auto heard = Outcome<std::shared_ptr<UserModel>>::make();
        UserModuleData::requestLogin(LoginParams::initWithAccount(account, password), heard->start(), heard->success(),
                                     heard->failure());
        EXPECT_TRUE(waitFor(*heard));
        settle();
        return heard;
    }
    // Signs in as the sample account of the role type; the role made current.
    std::shared_ptr<const RoleModel> signInAs(int32_t roleType) {
        json account = sampleAccount(roleType);
        auto heard = signIn(account["account"], account["password"]);
        EXPECT_EQ(heard->successes, 1) << heard->text;
        return QuvGlobal::sharedQuvGlobal()->currentRole();
    }

    // The items of one message pull.
    json pull() {
        auto heard = Outcome<json>::make();
        MsgModuleData::requestMsg(heard->start(), heard->success(), heard->failure());
        EXPECT_TRUE(waitFor(*heard));
        EXPECT_EQ(heard->successes, 1) << heard->text;
        return heard->value;
    }

    // Sends a command of the messages module with the fields; the outcome.
    std::shared_ptr<Outcome<json>> sendMessageCommand(int64_t cmd, const json& fields) {
        auto heard = Outcome<json>::make();
        request::send({.module = DataConfig::GET_MSG_MODULE(), .cmd = cmd, .after = fields}, heard->start(),
                      request::keyPresence("msgId"), heard->success(), heard->failure());
        EXPECT_TRUE(waitFor(*heard));
        return heard;
    }

    std::shared_ptr<RecordingPrompts> prompts;

private:
    int pid_ = -1;
    int starts_ = 0;
};

TEST_F(SampleBackend, EachSampleAccountSignsInAsItsRoleWithItsClassesAndAddressBook) {
    struct Row {
        int32_t roleType;
        std::vector<std::string> classList;       // the teacher's class list of the base data
        std::set<std::string> addressBookLeaves;  // the leaf groups of the downloaded address book
    };
    const std::vector<Row> rows = {
        {.roleType = kTeacher,
         .classList = {"三年级一班", "三年级二班"},
         .addressBookLeaves = {"青禾实验小学教师", "三年级一班家长", "三年级二班家长", "三年级一班群", "三年级二班群"}},
        // The second sign-in switches the session, the database and the address book to the parent.
        {.roleType = kParent,
         .classList = {},
         .addressBookLeaves = {"青禾实验小学教师", "三年级一班家长", "三年级一班群"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.roleType);
        json expected = sampleAccount(row.roleType)["role"];
        auto role = signInAs(row.roleType);
        ASSERT_TRUE(role);
        EXPECT_EQ(role->roleId, expected["userId"]);
        EXPECT_EQ(role->roleType, row.roleType);
        EXPECT_EQ(role->classId, expected["classId"]);
        EXPECT_EQ(role->className, expected["className"]);
        EXPECT_EQ(role->stuName.value_or(""), expected.contains("stuName") ? textOf(expected["stuName"]) : "");
        ASSERT_EQ(QuvGlobal::sharedQuvGlobal()->userModel()->roles.size(), 1u);
        EXPECT_EQ(QuvGlobal::sharedQuvGlobal()->userModel()->session,
                  SampleSchool::sessionFor(sampleAccount(row.roleType)["account"]));
        ASSERT_TRUE(DBHelper::sharedDBHelper()->imp()->role());
        EXPECT_EQ(DBHelper::sharedDBHelper()->imp()->role()->roleId, role->roleId);

        // The address book arrives compressed in the edition's envelope after the sign-in.
        ASSERT_TRUE(waitUntil([] {
            auto current = QuvGlobal::sharedQuvGlobal()->currentRole();
            return current && !current->cacheContacts.empty();
        }));
        std::set<std::string> leaves;
        for (const auto& group : QuvGlobal::sharedQuvGlobal()->currentRole()->cacheContacts) {
            leaves.insert(group->name.value_or(""));
            EXPECT_FALSE(group->persons.empty()) << group->name.value_or("");
        }
        EXPECT_EQ(leaves, row.addressBookLeaves);

        if (!row.classList.empty()) {
            auto basic = BasicModuleData::sharedBasicModuleData();
            ASSERT_TRUE(waitUntil([&] { return basic->localClassList().size() == row.classList.size(); }));
            std::vector<std::string> names;
            for (const auto& entry : basic->localClassList()) names.push_back(entry->name);
            EXPECT_EQ(names, row.classList);
        } else {
            settle();
            EXPECT_TRUE(BasicModuleData::sharedBasicModuleData()->localClassList().empty());
        }
    }
}

TEST_F(SampleBackend, WrongCredentialsGetTheServersFailureText) {
    json teacher = sampleAccount(kTeacher);
    struct Row {
        std::string account;
        std::string password;
    };
    const std::vector<Row> rows = {
        {.account = teacher["account"], .password = "not-the-password"},
        {.account = teacher["account"], .password = teacher["password"].get<std::string>() + " "},
        {.account = "13999999999", .password = teacher["password"]},
        {.account = sampleAccount(kParent)["account"], .password = teacher["password"]},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.account + " / " + row.password);
        auto heard = signIn(row.account, row.password);
        EXPECT_EQ(heard->successes, 0);
        EXPECT_EQ(heard->failures, 1);
        EXPECT_EQ(heard->text, "账号或密码错误");
        EXPECT_EQ(heard->code, 0);
        EXPECT_FALSE(QuvGlobal::sharedQuvGlobal()->getIsLogin());
    }
}

TEST_F(SampleBackend, TheBackEndSpeaksTheEnvelopeOfTheRunningEdition) {
    for (const char* edition : {"QuvTarsel", "QuvWendaro", "PennarollForKm"}) {
        SCOPED_TRACE(edition);
        platform::Bundle::main().overrideInfo("CFBundleName", edition);
        startBackend(edition);
        UserModuleData::logoutLocalAccount();
        settle();
        auto role = signInAs(kParent);
        ASSERT_TRUE(role);
        EXPECT_EQ(role->roleId, sampleAccount(kParent)["role"]["userId"]);
        std::set<std::string> pulled;
        for (const auto& item : pull()) pulled.insert(textOf(item["msgId"]));
        EXPECT_EQ(pulled, sampleMessageIdsFor(role->roleId));
    }
}

TEST_F(SampleBackend, EachRolePullsItsOwnSampleMessages) {
    for (int32_t roleType : {kTeacher, kParent}) {
        SCOPED_TRACE(roleType);
        auto role = signInAs(roleType);
        ASSERT_TRUE(role);
        json items = pull();
        std::set<std::string> pulled;
        for (const auto& item : items) {
            pulled.insert(textOf(item["msgId"]));
            EXPECT_TRUE(item.contains("sendType") && item.contains("dt") && item.contains("senderId")) << item.dump();
            EXPECT_GT(item["dt"].get<int64_t>(), 0);
        }
        auto expected = sampleMessageIdsFor(role->roleId);
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(pulled, expected);
    }
}

TEST_F(SampleBackend, MessagesSentByTheTeacherReachTheParentsPull) {
    const int64_t parentId = sampleAccount(kParent)["role"]["userId"];
    struct Row {
        int64_t cmd;
        json fields;
        int64_t pulledSendType;
    };
    const std::vector<Row> rows = {
        {.cmd = 10013,
         .fields = {{"receiverId", std::to_string(parentId)},
                    {"receiverType", kParent},
                    {"content", "明天带上美术课的彩笔。"},
                    {"messageType", 1},
                    {"sendType", 1}},
         .pulledSendType = 1},
        {.cmd = 10013,
         .fields = {{"receiverId", "31"},
                    {"receiverType", 20},
                    {"content", "周五下午家长会。"},
                    {"messageType", 1},
                    {"sendType", 3}},
         .pulledSendType = 3},
        {.cmd = 10012,
         .fields = {{"receivers", json::array({{{"id", parentId}, {"type", kParent}}})},
                    {"groups", json::array()},
                    {"content", "请查收本周的阅读书单。"},
                    {"sendType", 4},
                    {"messageType", 4}},
         .pulledSendType = 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.fields.dump());
        auto teacher = signInAs(kTeacher);
        ASSERT_TRUE(teacher);
        auto sent = sendMessageCommand(row.cmd, row.fields);
        ASSERT_EQ(sent->successes, 1) << sent->text;
        std::string msgId = textOf(sent->value);
        EXPECT_FALSE(msgId.empty());
        // The teacher does not get their own message back.
        for (const auto& item : pull()) EXPECT_NE(textOf(item["msgId"]), msgId);

        signInAs(kParent);
        json found;
        for (const auto& item : pull()) {
            if (textOf(item["msgId"]) == msgId) found = item;
        }
        ASSERT_TRUE(found.is_object()) << msgId;
        EXPECT_EQ(found["content"], row.fields["content"]);
        EXPECT_EQ(found["senderId"], teacher->roleId);
        EXPECT_EQ(found["senderName"], teacher->roleName);
        EXPECT_EQ(found["sendType"], row.pulledSendType);
    }
}

TEST_F(SampleBackend, ARequestInTheNameOfAnotherRoleIsRefusedAsAnExpiredSession) {
    signInAs(kParent);
    json teacherRole = sampleAccount(kTeacher)["role"];
    auto heard = Outcome<json>::make();
    request::send({.module = DataConfig::GET_MSG_MODULE(),
                   .cmd = 10011,
                   .after = {{"userId", teacherRole["userId"]}, {"userType", teacherRole["userType"]}, {"dt", 0}}},
                  heard->start(), request::keyPresence("items"), heard->success(), heard->failure());
    ASSERT_TRUE(waitFor(*heard));
    EXPECT_EQ(heard->successes, 0);
    EXPECT_EQ(heard->code, 4);
}

TEST_F(SampleBackend, PasswordsChangeWithTheOldPasswordOrTheSmsCode) {
    json parent = sampleAccount(kParent);
    const std::string account = parent["account"];
    const std::string code = sampleSchoolFile()["smsCode"];
    enum class Step { Modify, CheckCode, SetWithCode };
    struct Row {
        Step step;
        std::string first;    // old password, or the code
        std::string second;   // new password (Modify, SetWithCode)
        std::string failure;  // the server's text; empty on success
        int64_t code = 0;
        std::string signsInWith;  // the password that works afterwards
    };
    const std::string original = parent["password"];
    const std::vector<Row> rows = {
        {.step = Step::Modify,
         .first = "wrong",
         .second = "n1",
         .failure = "原密码错误",
         .code = -1,
         .signsInWith = original},
        {.step = Step::Modify,
         .first = original,
         .second = "new-one",
         .failure = "",
         .code = 0,
         .signsInWith = "new-one"},
        {.step = Step::CheckCode,
         .first = "000000",
         .second = "",
         .failure = "验证码错误",
         .code = 0,
         .signsInWith = "new-one"},
        {.step = Step::CheckCode, .first = code, .second = "", .failure = "", .code = 0, .signsInWith = "new-one"},
        {.step = Step::SetWithCode,
         .first = "111111",
         .second = "n2",
         .failure = "验证码错误",
         .code = 0,
         .signsInWith = "new-one"},
        {.step = Step::SetWithCode,
         .first = code,
         .second = "by-code",
         .failure = "",
         .code = 0,
         .signsInWith = "by-code"},
    };
    std::string current = original;
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(static_cast<int>(row.step)) + " " + row.first);
        auto signedIn = signIn(account, current);
        ASSERT_EQ(signedIn->successes, 1) << signedIn->text;
        auto heard = Outcome<std::string>::make();
        auto failure = heard->failure();
        auto done = [heard](const auto&) { heard->success()("done"); };
        if (row.step == Step::Modify) {
            auto params = std::make_shared<ModifyPwdParams>();
            params->oldPassword = row.first;
            params->setPassword = row.second;
            UserModuleData::requestModifyPwd(params, nullptr, done, failure);
        } else if (row.step == Step::CheckCode) {
            UserModuleData::requestCheckAuthCode(row.first, account, nullptr, done, failure);
        } else {
            auto params = std::make_shared<SetPwdParams>();
            params->account = account;
            params->authCode = row.first;
            params->setPassword = row.second;
            UserModuleData::requestSetPwd(params, nullptr, done, failure);
        }
        ASSERT_TRUE(waitFor(*heard));
        if (row.failure.empty()) {
            EXPECT_EQ(heard->successes, 1) << heard->text;
        } else {
            EXPECT_EQ(heard->failures, 1);
            EXPECT_EQ(heard->text, row.failure);
            EXPECT_EQ(heard->code, row.code);
        }
        if (row.signsInWith != current) {
            EXPECT_EQ(signIn(account, current)->failures, 1);
        }
        EXPECT_EQ(signIn(account, row.signsInWith)->successes, 1);
        current = row.signsInWith;
    }
}
