// The user module's commands: the exact request bodies the back end
// received, and what each member makes of its reply.
#include <gtest/gtest.h>

#include <cairo.h>

#include "helpers/Encryption.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Image.h"
#include "services/BusinessModels.h"
#include "session/UserModuleRequest.h"
#include "tests/session/SessionFixture.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// What a member delivered, whatever its value type.
struct Track {
    int starts = 0, successes = 0, failures = 0;
    std::string value;  // the delivered value, described
    std::string text;
    int64_t code = 0;
    bool ended() const { return successes + failures > 0; }
};

std::string describe(const json& value) {
    return value.dump();
}
template <class M>
std::string describe(const std::shared_ptr<M>& model) {
    return model ? model->toDictionary().dump() : "null";
}
template <class M>
std::string describe(const std::vector<std::shared_ptr<M>>& list) {
    json names = json::array();
    for (const auto& model : list) names.push_back(model->toDictionary());
    return names.dump();
}

template <class T>
struct Blocks {
    StartBlock start;
    ResultBlock<T> success;
    FailureBlock failure;
};

template <class T>
Blocks<T> tracked(Track& track) {
    return {[&track] { ++track.starts; },
            [&track](const T& value) {
                ++track.successes;
                track.value = describe(value);
            },
            [&track](const std::string& text, int64_t code) {
                ++track.failures;
                track.text = text;
                track.code = code;
            }};
}

using Root = std::shared_ptr<RootModel>;

std::string credential(const std::string& text) {
    return usermodule::encryptCredential(text);
}

json merged(json a, const json& b) {
    if (!a.is_object()) a = json::object();
    if (b.is_object()) a.update(b);
    return a;
}

}  // namespace

class UserModuleRequests : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        auto user = userFromReply(loginReplyJson({roleJson(7001, 2, 8001, false, "tz", 9001)}, "S-req"));
        user->currentRole = user->roles[0];
        QuvGlobal::sharedQuvGlobal()->setUserModel(user);
        UserModuleData::saveAccountNo(std::string("13800138000"), std::string("remembered"));
    }

    // The common parameters of a command as the road writes them now.
    static json common(int64_t cmd) {
        json params = json::object();
        NetworkHelper::insertUserInfoToDictionary(params, cmd);
        return params;
    }

    bool waitFor(const Track& track) {
        return platform::RunLoop::main().runUntil([&] { return track.ended(); });
    }
};

// One table for every member of the family: what it sends, in which order
// its own keys, its parameter model and the common parameters are written
// (a later key wins), and what its success block receives.
TEST_F(UserModuleRequests, EveryMemberSendsExactlyItsKeys) {
    auto modify = std::make_shared<ModifyPwdParams>();
    modify->oldPassword = "old-pw";
    modify->setPassword = "new-pw";
    auto setPwd = std::make_shared<SetPwdParams>();
    setPwd->accountType = 9;
    setPwd->authCode = "4321";
    setPwd->account = "13900139000";
    setPwd->setPassword = "set-pw";
    auto nameValue = NameValueParams::initWithName("城区", 3, "-1", "c01");
    nameValue->userId = 5;
    nameValue->joinId = 77;
    auto msn = std::make_shared<BusinessMsnParams>();
    msn->student = "小明";
    msn->classId = "41";
    msn->businessCode = "B01";
    msn->familyId = 6;
    msn->open = true;
    msn->size = 20;
    msn->pullType = 1;
    auto campus = std::make_shared<ReqOpenCampusService>();
    campus->phone = "13900139000";
    campus->student = "小明";
    campus->classId = "41";
    campus->businessCode = "B01";
    auto school = std::make_shared<ReqAddSchool>();
    school->cityId = "c1";
    school->areaId = 3;
    school->schoolName = "新学校";
    auto klass = std::make_shared<ReqAddClass>();
    klass->cityId = "c1";
    klass->areaId = 3;
    klass->schoolId = 999;
    klass->className = "三班";
    klass->classNum = 3;
    klass->gradeNum = 2;
    auto perfect = std::make_shared<ReqPerfectInfo>();
    perfect->userType = 2;
    perfect->joinId = 55;
    perfect->accountId = 66;
    perfect->studentName = "小红";
    perfect->schoolId = 999;
    perfect->classId = 41;
    perfect->phone = "13900139000";
    auto update = std::make_shared<UpdateUserInfoParams>();
    update->schoolId = 12;
    update->classId = 13;
    update->gradeId = 14;
    update->stuName = "小明";
    auto check = std::make_shared<CheckInfoChangeApplyParams>();
    check->agree = true;
    check->checkId = 9;

    using D = UserModuleData;
    struct Row {
        const char* name;
        int64_t cmd;
        json before;  // own keys and model written before the common parameters
        json after;   // written after them
        json replyMembers;
        std::function<void(Track&)> call;
        std::string module;
        std::optional<std::string> value;  // what success receives, when checked here
    };
    const std::string user = userModule();
    const std::vector<Row> rows = {
        {"auth code",
         D::kAuthCodeCmd,
         {{"phoneNumber", "13800138000"}, {"type", 1}},
         {},
         {{"isNewAccount", 1}},
         [](Track& t) {
             auto b = tracked<std::shared_ptr<GetCaptchaModel>>(t);
             D::requestAuthCode(std::string("13800138000"), 1, b.start, b.success, b.failure);
         },
         user},
        {"service auth code",
         D::kAuthCodeCmd,
         {{"phoneNumber", "13800138000"}, {"type", 5}, {"businessCode", "B01"}},
         {},
         {},
         [](Track& t) {
             auto b = tracked<std::shared_ptr<GetCaptchaModel>>(t);
             D::requestCpBussinessAuthCode(std::string("13800138000"), std::string("B01"), 5, b.start, b.success,
                                           b.failure);
         },
         user},
        {"dynamic password",
         D::kDynamicPwdCmd,
         {{"phoneNumber", "13800138000"}},
         {},
         {},
         [](Track& t) {
             auto b = tracked<Root>(t);
             D::requestDynamicPwd("13800138000", b.start, b.success, b.failure);
         },
         user},
        {"change password",
         D::kPasswordCmd,
         {{"oldPassword", credential("old-pw")}, {"newPassword", credential("new-pw")}, {"type", 1}},
         {},
         {},
         [&](Track& t) {
             auto b = tracked<Root>(t);
             D::requestModifyPwd(modify, b.start, b.success, b.failure);
         },
         user},
        {"set password",
         D::kPasswordCmd,
         {{"accountType", 9}, {"authCode", "4321"}, {"account", "13900139000"}, {"newPassword", credential("set-pw")}},
         {{"oldPassword", ""}, {"type", 2}, {"accountType", 2}},
         {},
         [&](Track& t) {
             auto b = tracked<Root>(t);
             D::requestSetPwd(setPwd, b.start, b.success, b.failure);
         },
         user},
        {"activate account",
         D::kPasswordCmd,
         setPwd->toDictionary(),
         {{"type", 3}},
         {},
         [&](Track& t) {
             auto b = tracked<Root>(t);
             D::requestActiveAccount(setPwd, b.start, b.success, b.failure);
         },
         user},
        {"check account state",
         D::kCheckAccountStateCmd,
         {{"account", "13800138000"}},
         {},
         {{"status", 2}},
         [](Track& t) {
             auto b = tracked<json>(t);
             D::requestCheckAccountState("13800138000", b.start, b.success, b.failure);
         },
         user,
         "2"},
        {"check auth code",
         D::kCheckAuthCodeCmd,
         {},
         {{"authCode", "4321"}, {"account", "13800138000"}},
         {{"isTrue", 1}},
         [](Track& t) {
             auto b = tracked<json>(t);
             D::requestCheckAuthCode("4321", "13800138000", b.start, b.success, b.failure);
         },
         user,
         "1"},
        {"name values",
         D::kNameValueCmd,
         {},
         nameValue->toDictionary(),
         {{"items", {{{"id", "1"}, {"name", "城区"}}, {{"name", "没有编号的也算"}}}}},
         [&](Track& t) {
             auto b = tracked<std::vector<std::shared_ptr<OpenBusinessViewModel>>>(t);
             D::requestNameValue(nameValue, b.start, b.success, b.failure);
         },
         user},
        {"service SMS text",
         D::kBusinessOpenMsnCmd,
         {},
         msn->toDictionary(),
         {{"msn", "KT"}, {"phone", "10086"}},
         [&](Track& t) {
             auto b = tracked<std::shared_ptr<BusinessMsnModel>>(t);
             D::requestBusinessOpenMsn(msn, b.start, b.success, b.failure);
         },
         user},
        {"service order",
         D::kOpenCampusServiceCmd,
         {},
         campus->toDictionary(),
         {},
         [&](Track& t) {
             auto b = tracked<Root>(t);
             D::requestOpenCampusService(campus, b.start, b.success, b.failure);
         },
         DataConfig::GET_CP_MODULE()},
        {"add school",
         D::kAddSchoolCmd,
         school->toDictionary(),
         {},
         {{"schoolId", 88}},
         [&](Track& t) {
             auto b = tracked<json>(t);
             D::requestAddSchool(school, b.start, b.success, b.failure);
         },
         user,
         "88"},
        {"add class",
         D::kAddClassCmd,
         klass->toDictionary(),
         {},
         {{"classId", 99}},
         [&](Track& t) {
             auto b = tracked<json>(t);
             D::requestAddClass(klass, b.start, b.success, b.failure);
         },
         user,
         "99"},
        {"registration details",
         D::kDoPerfectInfoCmd,
         {},
         merged(perfect->toDictionary(), {{"newPassword", "remembered"}}),
         {{"joinId", 55}},
         [&](Track& t) {
             auto b = tracked<std::shared_ptr<JoinIdModel>>(t);
             D::requestDoPerfectInfo(perfect, b.start, b.success, b.failure);
         },
         user},
        {"known registration details",
         D::kGetPerfectInfoCmd,
         {},
         {},
         {{"studentName", "小红"}},
         [](Track& t) {
             auto b = tracked<std::shared_ptr<PerfectInfoModel>>(t);
             D::requestGetPerfectInfo(b.start, b.success, b.failure);
         },
         user},
        {"school open",
         D::kCheckSchoolCmd,
         {{"schoolId", 555}},
         {},
         {{"isOpen", 1}},
         [](Track& t) {
             auto b = tracked<json>(t);
             D::requestCheckIsSchoolAvailableById(555, b.start, b.success, b.failure);
         },
         user,
         "1"},
        {"join class",
         D::kJoinClassCmd,
         {},
         {{"classCode", 123456}, {"classId", 41}, {"stuSex", 1}, {"stuName", "小明"}, {"type", 2}},
         {},
         [](Track& t) {
             auto b = tracked<Root>(t);
             D::requestJoinClassByClassId(41, 1, 2, 123456, std::string("小明"), 1, 2, b.start, b.success, b.failure);
         },
         user},
        {"delete role",
         D::kDeleteRoleCmd,
         {},
         {{"roleId", 7002}, {"roleType", 1}, {"joinId", 8002}},
         {},
         [](Track& t) {
             auto b = tracked<Root>(t);
             D::requestDeleteRoleByRoleId(7002, 1, 8002, b.start, b.success, b.failure);
         },
         user},
        {"check state",
         D::kUserCheckStateCmd,
         {},
         {},
         {},
         [](Track& t) {
             auto b = tracked<Root>(t);
             D::requestUserCheckState(b.start, b.success, b.failure);
         },
         user},
        {"ordered services",
         D::kOpenedBussinessesCmd,
         {},
         {},
         {{"items", {{{"businessId", "B1"}, {"businessName", "平安"}}, {{"businessName", "缺编号"}}}}},
         [](Track& t) {
             auto b = tracked<std::vector<std::shared_ptr<OpennedBusinessModel>>>(t);
             D::requestOpenedBussinesses(b.start, b.success, b.failure);
         },
         user,
         R"([{"businessId":"B1","businessName":"平安"}])"},
        {"share service",
         D::kShareBussinessCmd,
         {{"businessIds", "B1"}, {"phone", "13900139000"}},
         {},
         {},
         [](Track& t) {
             auto b = tracked<Root>(t);
             D::requestShareBussinessByBussId(std::string("B1"), std::string("13900139000"), b.start, b.success,
                                              b.failure);
         },
         user},
        {"status refresh",
         D::kRefreshUserStatusCmd,
         {},
         {},
         {{"userPoints", 5}},
         [](Track& t) {
             auto b = tracked<std::shared_ptr<UserPointsModel>>(t);
             D::requestRefreshUserStatus(b.start, b.success, b.failure);
         },
         user},
        {"bound phone",
         D::kBindedPhoneInfoCmd,
         {},
         {},
         {{"phone", "13900139000"}},
         [](Track& t) {
             auto b = tracked<std::shared_ptr<PhoneBindedInfoModel>>(t);
             D::requestBindedPhoneInfo(b.start, b.success, b.failure);
         },
         user},
        {"child's data",
         D::kGetUserInfoCmd,
         {},
         {},
         {{"classId", 41}, {"className", "三班"}, {"gradeId", 3}, {"gradeName", "三年级"}},
         [](Track& t) {
             auto b = tracked<std::shared_ptr<GetUserInfoModel>>(t);
             D::requestGetUserInfo(b.start, b.success, b.failure);
         },
         user},
        {"transfer target",
         D::kTransferSchoolerInfoCmd,
         {},
         {},
         {{"classId", 1}, {"gradeId", 2}, {"schoolId", 3}},
         [](Track& t) {
             auto b = tracked<std::shared_ptr<TransferSchoolModel>>(t);
             D::requestGetTransferSchoolerInfo(b.start, b.success, b.failure);
         },
         user},
        {"change child's data",
         D::kUpdateUserInfoCmd,
         {},
         update->toDictionary(),
         {{"transferState", 1}},
         [&](Track& t) {
             auto b = tracked<std::shared_ptr<UpdPersonResModel>>(t);
             D::requestUpdateUserInfo(update, b.start, b.success, b.failure);
         },
         user},
        {"roles by phone",
         D::kRefreshRolesByPhoneCmd,
         {},
         {{"phone", "13900139000"}},
         {{"items", json::array()}},
         [](Track& t) {
             auto b = tracked<std::vector<std::shared_ptr<RoleModel>>>(t);
             D::requestRefreshRolesByPhone(std::string("13900139000"), b.start, b.success, b.failure);
         },
         user,
         "[]"},
        {"change applications",
         D::kInfoChangingApplicationListCmd,
         {},
         {},
         {},
         [](Track& t) {
             auto b = tracked<std::vector<std::shared_ptr<InfoChangeApplyModel>>>(t);
             D::requestInfoChangingApplicationList(b.start, b.success, b.failure);
         },
         user,
         "[]"},
        {"review application",
         D::kCheckInfoChangingApplicationCmd,
         {},
         {{"agree", 1}, {"checkId", 9}},
         {},
         [&](Track& t) {
             auto b = tracked<Root>(t);
             D::requestCheckInfoChangingApplication(check, b.start, b.success, b.failure);
         },
         user},
        {"relationship names",
         D::kRelationArrayCmd,
         {},
         {},
         {{"relationships", {"父亲", "母亲"}}},
         [](Track& t) {
             auto b = tracked<std::shared_ptr<RelationModel>>(t);
             D::requestRelationArray(b.start, b.success, b.failure);
         },
         user},
        {"push switch",
         D::kEnablePushCmd,
         {{"open", 1}},
         {},
         {},
         [](Track& t) {
             auto b = tracked<Root>(t);
             D::requestEnablePush(true, b.start, b.success, b.failure);
         },
         user},
        {"add role",
         D::kPasswordCmd,
         {},
         {{"type", 5},
          {"accountType", 1},
          {"oldPassword", "remembered"},
          {"newPassword", "remembered"},
          {"account", "13800138000"}},
         {},
         [](Track& t) {
             auto b = tracked<Root>(t);
             D::requestAddRoleWithType(1, b.start, b.success, b.failure);
         },
         user},
        // Last: it remembers the new account's credentials, which the two rows above send.
        {"new account",
         D::kPasswordCmd,
         setPwd->toDictionary(),
         {{"type", 4}},
         {{"accountId", 61}, {"joinId", 62}},
         [&](Track& t) {
             auto b = tracked<std::shared_ptr<AccountIdModel>>(t);
             D::requestNewAccount(setPwd, b.start, b.success, b.failure);
         },
         user},
        // Signing in makes the reply's role current: the sign-out below sends its values.
        {"sign in",
         D::kLoginCmd,
         {{"username", credential("13800138000")}, {"password", credential("pw")}},
         {},
         loginReplyJson({roleJson(7002, 2, 8002)}, "S-again"),
         [](Track& t) {
             auto b = tracked<std::shared_ptr<UserModel>>(t);
             D::requestLogin(LoginParams::initWithAccount("13800138000", "pw"), b.start, b.success, b.failure);
         },
         user},
        // The sign-out's values are those of the session it ends.
        {"sign out",
         D::kLogoutCmd,
         {},
         {},
         {},
         [](Track& t) {
             auto b = tracked<Root>(t);
             D::requestLogout(b.start, b.success, b.failure);
         },
         user},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        backend.clearRequests();
        reply(row.module, row.cmd, row.replyMembers);
        json expected = merged(merged(row.before, common(row.cmd)), row.after);
        Track track;
        row.call(track);
        ASSERT_TRUE(waitFor(track));
        EXPECT_EQ(track.starts, 1);
        auto bodies = bodiesFor(row.module, row.cmd);
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies[0], expected) << "sent:     " << bodies[0].dump() << "\nexpected: " << expected.dump();
        if (row.cmd == D::kPasswordCmd && row.after.is_object() && row.after.value("type", 0) == 5) {
            EXPECT_EQ(track.failures, 1) << "adding a role reports failure for every reply";
            continue;
        }
        EXPECT_EQ(track.successes, 1) << track.text;
        if (row.value) {
            EXPECT_EQ(track.value, *row.value);
        }
    }
    // Changing the password encrypted a copy: the caller's model still holds what was typed.
    EXPECT_EQ(modify->oldPassword, "old-pw");
    EXPECT_EQ(modify->setPassword, "new-pw");
    EXPECT_EQ(setPwd->setPassword, "set-pw");
    // The new account's credentials are remembered as typed.
    EXPECT_EQ(UserModuleData::getAccountNo(), "13900139000");
    EXPECT_EQ(UserModuleData::getPassword(), "set-pw");
}

TEST_F(UserModuleRequests, PasswordTextsFollowTheEdition) {
    auto modify = std::make_shared<ModifyPwdParams>();
    modify->oldPassword = "";
    modify->setPassword = "n";
    auto setPwd = std::make_shared<SetPwdParams>();
    setPwd->accountType = 9;
    setPwd->setPassword = "s";
    struct Case {
        const char* edition;
        bool changeEncrypted, setEncrypted;
        int64_t accountType;  // sent by set or reset
    };
    const Case cases[] = {
        {"QuvTarsel", true, true, 2},  {"QuvKesmar", true, true, 9},    {"QuvOrvin", true, true, 2},
        {"QuvLunvar", true, false, 2}, {"QuvWendaro", false, false, 2}, {"PennarollForKm", false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edition);
        runAs(c.edition);
        backend.clearRequests();
        replyUser(UserModuleData::kPasswordCmd);
        Track change, set;
        auto b1 = tracked<Root>(change);
        UserModuleData::requestModifyPwd(modify, b1.start, b1.success, b1.failure);
        ASSERT_TRUE(waitFor(change));
        auto b2 = tracked<Root>(set);
        UserModuleData::requestSetPwd(setPwd, b2.start, b2.success, b2.failure);
        ASSERT_TRUE(waitFor(set));
        auto bodies = bodiesFor(userModule(), UserModuleData::kPasswordCmd);
        ASSERT_EQ(bodies.size(), 2u);
        // An empty password stays an empty text either way.
        EXPECT_EQ(bodies[0]["oldPassword"], "");
        EXPECT_EQ(bodies[0]["newPassword"], c.changeEncrypted ? credential("n") : "n");
        EXPECT_EQ(bodies[1]["newPassword"], c.setEncrypted ? credential("s") : "s");
        EXPECT_EQ(bodies[1]["accountType"], c.accountType);
    }

    // Before sign-in a reset sends account type 0.
    runAs("QuvTarsel");
    QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    backend.clearRequests();
    Track reset;
    auto b = tracked<Root>(reset);
    UserModuleData::requestSetPwd(setPwd, b.start, b.success, b.failure);
    ASSERT_TRUE(waitFor(reset));
    auto bodies = bodiesFor(userModule(), UserModuleData::kPasswordCmd);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["accountType"], 0);
    EXPECT_EQ(bodies[0]["oldPassword"], "");
}

TEST_F(UserModuleRequests, GatedMembersRefuseWithoutStartingWhenTheGateSaysNo) {
    // In this edition the gate asks for a signed-in user.
    runAs("QuvKesmar");
    QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    using D = UserModuleData;
    const std::vector<std::pair<const char*, std::function<void(Track&)>>> gated = {
        {"change password",
         [](Track& t) {
             auto b = tracked<Root>(t);
             D::requestModifyPwd(std::make_shared<ModifyPwdParams>(), b.start, b.success, b.failure);
         }},
        {"push",
         [](Track& t) {
             auto b = tracked<Root>(t);
             D::requestEnablePush(false, b.start, b.success, b.failure);
         }},
        {"add school",
         [](Track& t) {
             auto b = tracked<json>(t);
             D::requestAddSchool(std::make_shared<ReqAddSchool>(), b.start, b.success, b.failure);
         }},
        {"add class",
         [](Track& t) {
             auto b = tracked<json>(t);
             D::requestAddClass(std::make_shared<ReqAddClass>(), b.start, b.success, b.failure);
         }},
        {"known details",
         [](Track& t) {
             auto b = tracked<std::shared_ptr<PerfectInfoModel>>(t);
             D::requestGetPerfectInfo(b.start, b.success, b.failure);
         }},
        {"school open",
         [](Track& t) {
             auto b = tracked<json>(t);
             D::requestCheckIsSchoolAvailableById(1, b.start, b.success, b.failure);
         }},
        {"relationships",
         [](Track& t) {
             auto b = tracked<std::shared_ptr<RelationModel>>(t);
             D::requestRelationArray(b.start, b.success, b.failure);
         }},
    };
    for (const auto& [name, call] : gated) {
        SCOPED_TRACE(name);
        Track track;
        call(track);
        EXPECT_EQ(track.failures, 1);
        EXPECT_EQ(track.code, 100);
        EXPECT_EQ(track.text, "请先登录再操作此功能");
        EXPECT_EQ(track.starts, 0);
    }
    settle();
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(UserModuleRequests, RepliesWithoutTheirKeyOrModelFail) {
    using D = UserModuleData;
    struct Case {
        const char* name;
        int64_t cmd;
        json members;
        std::function<void(Track&)> call;
    };
    const std::vector<Case> cases = {
        {"account state without status",
         D::kCheckAccountStateCmd,
         {},
         [](Track& t) {
             auto b = tracked<json>(t);
             D::requestCheckAccountState("a", b.start, b.success, b.failure);
         }},
        {"code check answered 0",
         D::kCheckAuthCodeCmd,
         {{"isTrue", 0}},
         [](Track& t) {
             auto b = tracked<json>(t);
             D::requestCheckAuthCode("1", "a", b.start, b.success, b.failure);
         }},
        {"new school without id",
         D::kAddSchoolCmd,
         {},
         [](Track& t) {
             auto b = tracked<json>(t);
             D::requestAddSchool(std::make_shared<ReqAddSchool>(), b.start, b.success, b.failure);
         }},
        {"account without join id",
         D::kPasswordCmd,
         {{"accountId", 1}},
         [](Track& t) {
             auto b = tracked<std::shared_ptr<AccountIdModel>>(t);
             D::requestNewAccount(std::make_shared<SetPwdParams>(), b.start, b.success, b.failure);
         }},
        {"child's data without class",
         D::kGetUserInfoCmd,
         {{"gradeId", 1}},
         [](Track& t) {
             auto b = tracked<std::shared_ptr<GetUserInfoModel>>(t);
             D::requestGetUserInfo(b.start, b.success, b.failure);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        replyUser(c.cmd, c.members);
        Track track;
        c.call(track);
        ASSERT_TRUE(waitFor(track));
        EXPECT_EQ(track.failures, 1);
        EXPECT_EQ(track.code, 5);
    }
    EXPECT_EQ(UserModuleData::getAccountNo(), "13800138000") << "a failed registration remembers nothing";
}

TEST_F(UserModuleRequests, MembersNeedingTheRememberedAccountPromptInstead) {
    platform::UserDefaults::standard()->removeObjectForKey(UserModuleData::kPasswordKey);
    Track details, role;
    auto b1 = tracked<std::shared_ptr<JoinIdModel>>(details);
    UserModuleData::requestDoPerfectInfo(std::make_shared<ReqPerfectInfo>(), b1.start, b1.success, b1.failure);
    auto b2 = tracked<Root>(role);
    UserModuleData::requestAddRoleWithType(1, b2.start, b2.success, b2.failure);
    settle();
    for (const Track* t : {&details, &role}) {
        EXPECT_EQ(t->starts + t->successes + t->failures, 0);
    }
    EXPECT_EQ(prompts->shown(),
              (std::vector<std::string>{"overlay:请求失败，请重新登录", "overlay:请求失败，请重新登录"}));
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(UserModuleRequests, RegistrationDetailsRecordTheRoleStatuses) {
    struct Case {
        const char* name;
        int64_t businessId;
        int32_t roleType;
        int64_t businessStatus;
    };
    const Case cases[] = {
        {"parent without service", -1, 2, 0}, {"parent with service", 7, 2, 1}, {"teacher without service", -1, 1, 1}};
    int64_t joinId = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([&](RoleModel& role) { role.roleType = c.roleType; });
        ++joinId;
        replyUser(UserModuleData::kDoPerfectInfoCmd, {{"joinId", joinId}});
        auto params = std::make_shared<ReqPerfectInfo>();
        params->businessId = c.businessId;
        Track track;
        auto b = tracked<std::shared_ptr<JoinIdModel>>(track);
        UserModuleData::requestDoPerfectInfo(params, b.start, b.success, b.failure);
        ASSERT_TRUE(waitFor(track));
        EXPECT_EQ(UserModuleData::getSupplementInfoStatusWithJoinId(joinId), 1);
        EXPECT_EQ(UserModuleData::getBusinessCheckStatusWithJoinId(joinId), c.businessStatus);
    }
}

TEST_F(UserModuleRequests, RolesByPhoneAddOnlyNewRolesAndSaveTheUser) {
    replyUser(UserModuleData::kRefreshRolesByPhoneCmd,
              {{"items", {roleJson(7001, 2, 8001), roleJson(7002, 1, 8002), {{"userName", "无编号"}}}}});
    Track track;
    auto b = tracked<std::vector<std::shared_ptr<RoleModel>>>(track);
    UserModuleData::requestRefreshRolesByPhone(std::string("139"), b.start, b.success, b.failure);
    ASSERT_TRUE(waitFor(track));
    auto user = QuvGlobal::sharedQuvGlobal()->userModel();
    ASSERT_EQ(user->roles.size(), 2u);
    EXPECT_EQ(user->roles[1]->roleId, 7002);
    EXPECT_EQ(user->currentRole->roleId, 7001);
    auto saved = platform::UserDefaults::standard()->archivedObjectForKey<UserModel>(UserModuleData::kLoginUserKey);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->roles.size(), 2u);

    // All known: nothing changes, nothing saved again.
    platform::UserDefaults::standard()->removeObjectForKey(UserModuleData::kLoginUserKey);
    Track again;
    auto b2 = tracked<std::vector<std::shared_ptr<RoleModel>>>(again);
    UserModuleData::requestRefreshRolesByPhone(std::string("139"), b2.start, b2.success, b2.failure);
    ASSERT_TRUE(waitFor(again));
    EXPECT_EQ(again.value, "[]");
    EXPECT_EQ(QuvGlobal::sharedQuvGlobal()->userModel(), user);
    EXPECT_FALSE(platform::UserDefaults::standard()->objectForKey(UserModuleData::kLoginUserKey));
}

TEST_F(UserModuleRequests, StatusRefreshUpdatesTheRoleAndAnnouncesCommitteeChanges) {
    QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& role) {
        auto function = std::make_shared<FunctionUrlModel>();
        function->funcId = 1;
        role.functionUrlList = {function};
    });
    NotificationLog log({notification::kCommitteeChangeState});
    struct Step {
        json members;
        int64_t notified;  // 0: nothing posted
        size_t functions;
    };
    const Step steps[] = {
        {{{"isCommittee", true}, {"level", 3}, {"userPoints", 40}, {"html5Items", json::array()}}, 2, 1},
        {{{"isCommittee", true}, {"level", 4}, {"functionUrlList", {{{"id", 5}}, {{"id", 6}}}}}, 0, 2},
        {{{"isCommittee", false}, {"level", 4}}, 1, 2},
    };
    int64_t heardLevel = -1;
    for (const Step& step : steps) {
        replyUser(UserModuleData::kRefreshUserStatusCmd, step.members);
        size_t before = log.lines().size();
        Track track;
        auto b = tracked<std::shared_ptr<UserPointsModel>>(track);
        UserModuleData::requestRefreshUserStatus(
            b.start, [&](int64_t level) { heardLevel = level; }, b.success, b.failure);
        ASSERT_TRUE(waitFor(track));
        auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
        EXPECT_EQ(role->level, step.members.value("level", 0));
        EXPECT_EQ(heardLevel, role->level);
        EXPECT_EQ(role->isCommittee, step.members.value("isCommittee", false));
        EXPECT_EQ(role->functionUrlList.size(), step.functions);
        auto saved = platform::UserDefaults::standard()->archivedObjectForKey<UserModel>(UserModuleData::kLoginUserKey);
        ASSERT_TRUE(saved && saved->currentRole);
        EXPECT_EQ(saved->currentRole->level, role->level);
        if (step.notified == 0) {
            EXPECT_EQ(log.lines().size(), before);
        } else {
            ASSERT_EQ(log.lines().size(), before + 1);
            EXPECT_EQ(std::any_cast<int64_t>(log.objectAt(before)), step.notified);
        }
    }
}

TEST(ChangeApplications, NameAndClassChangesCountMissingOldValues) {
    struct Case {
        json item;
        bool name, klass;
    };
    const Case cases[] = {
        {{{"id", 1}, {"userName", "甲"}, {"oldUserName", "甲"}, {"className", "一班"}, {"oldClassName", "一班"}},
         false,
         false},
        {{{"id", 2}, {"userName", "乙"}, {"oldUserName", "甲"}, {"className", "一班"}, {"oldClassName", "一班"}},
         true,
         false},
        {{{"id", 3}, {"userName", "甲"}, {"className", "二班"}, {"oldClassName", "一班"}}, true, true},
    };
    for (const Case& c : cases) {
        auto model = modelFromDictionary<InfoChangeApplyModel>(c.item);
        ASSERT_TRUE(model);
        EXPECT_EQ(model->isChangeName(), c.name) << c.item.dump();
        EXPECT_EQ(model->isChangeClass(), c.klass) << c.item.dump();
    }
    EXPECT_FALSE(modelFromDictionary<InfoChangeApplyModel>(json{{"userName", "无编号"}}));
}

TEST_F(UserModuleRequests, AvatarIsUploadedThenSavedWithTheSignature) {
    const std::string uploadUrl = NetworkHelper::uploadImageUrlForType(UserModuleData::kUserPictureUpload);
    ASSERT_EQ(uploadUrl.rfind(backend.baseUrl(), 0), 0u);
    Route upload{uploadUrl.substr(backend.baseUrl().size())};
    auto picture = platform::ui::Image::drawn({4, 4}, 1, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_paint(cr);
    });

    // An upload that fails: the profile command is not sent.
    backend.on(upload, Reply{.contentType = "text/plain", .body = envelope(0, "no", 0).dump()});
    Track failed;
    auto b1 = tracked<Root>(failed);
    UserModuleData::requestModifyUserInfo({picture, std::string("签名")}, b1.start, b1.success, b1.failure);
    ASSERT_TRUE(waitFor(failed));
    EXPECT_EQ(failed.failures, 1);
    EXPECT_EQ(failed.text, "头像上存失败");
    EXPECT_EQ(failed.code, 0);
    EXPECT_TRUE(bodiesFor(userModule(), UserModuleData::kModifyUserInfoCmd).empty());

    backend.on(upload, Reply{.contentType = "text/plain",
                             .body = json{{"state", 1}, {"thumb", "t.jpg"}, {"original", "o.jpg"}}.dump()});
    replyUser(UserModuleData::kModifyUserInfoCmd);
    Track saved;
    auto b2 = tracked<Root>(saved);
    UserModuleData::requestModifyUserInfo({picture, std::string("签名")}, b2.start, b2.success, b2.failure);
    ASSERT_TRUE(waitFor(saved));
    EXPECT_EQ(saved.successes, 1) << saved.text;
    EXPECT_EQ(saved.starts, 1);
    auto uploads = backend.requestsFor(upload);
    ASSERT_EQ(uploads.size(), 2u);
    ASSERT_FALSE(uploads[1].parts.empty());
    EXPECT_EQ(uploads[1].parts[0].contentType, "image/jpeg");
    auto bodies = bodiesFor(userModule(), UserModuleData::kModifyUserInfoCmd);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], merged(json{{"signature", "签名"}, {"original", "o.jpg"}, {"thumb", "t.jpg"}},
                                common(UserModuleData::kModifyUserInfoCmd)));
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    EXPECT_EQ(role->avatar, "o.jpg");
    EXPECT_EQ(role->avatarThumb, "t.jpg");
    auto archived = platform::UserDefaults::standard()->archivedObjectForKey<UserModel>(UserModuleData::kLoginUserKey);
    ASSERT_TRUE(archived && archived->currentRole);
    EXPECT_EQ(archived->currentRole->avatar, "o.jpg");
}
