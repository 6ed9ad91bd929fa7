// The user module's commands: the exact request bodies the back end
// received, and what each member makes of its reply.
#include <gtest/gtest.h>

#include <cairo.h>

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Image.h"
#include "session/BusinessModels.h"
#include "session/UserModuleRequest.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/Waiting.h"
#include "utilities/Encryption.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

using Root = std::shared_ptr<RootModel>;
// What a member of a table heard; its value described, whatever its type.
using MemberHeard = Outcome<std::string>;

// Uses the same function as the requests. Comparing whole bodies therefore relies on equal input
// giving equal encrypted text.
std::string credential(const std::string& text) {
    return usermodule::encryptCredential(text);
}

// Keys of b replace those of a: {type: 1} merged with {type: 2} gives {type: 2}. A first value
// that is not an object starts as an empty one, and a second that is not an object is ignored, so
// an unset value can be passed on either side.
json merged(json a, const json& b) {
    if (!a.is_object()) a = json::object();
    if (b.is_object()) a.update(b);
    return a;
}

// The parameter models the members of the table send.
struct MemberModels {
    std::shared_ptr<ModifyPwdParams> modify = std::make_shared<ModifyPwdParams>();
    std::shared_ptr<SetPwdParams> setPwd = std::make_shared<SetPwdParams>();
    // The ids given to this model in the constructor, 5 and 77, are not those of the signed-in
    // role, so a body shows whether the model's value was the one sent.
    std::shared_ptr<NameValueParams> nameValue = NameValueParams::initWithName("城区", 3, "-1", "c01");
    std::shared_ptr<BusinessMsnParams> msn = std::make_shared<BusinessMsnParams>();
    std::shared_ptr<ReqOpenCampusService> campus = std::make_shared<ReqOpenCampusService>();
    std::shared_ptr<ReqAddSchool> school = std::make_shared<ReqAddSchool>();
    std::shared_ptr<ReqAddClass> klass = std::make_shared<ReqAddClass>();
    std::shared_ptr<ReqPerfectInfo> perfect = std::make_shared<ReqPerfectInfo>();
    std::shared_ptr<UpdateUserInfoParams> update = std::make_shared<UpdateUserInfoParams>();
    std::shared_ptr<CheckInfoChangeApplyParams> check = std::make_shared<CheckInfoChangeApplyParams>();

    // The passwords are filled in as typed, since the requests are the ones to encrypt them. The
    // test reads them again at the end to see that they are untouched.
    MemberModels() {
        modify->oldPassword = "old-pw";
        modify->setPassword = "new-pw";
        // 9 is a marker: a password reset replaces it with 2 in most editions, so a 9 in the body
        // means that the caller's value went through.
        setPwd->accountType = 9;
        setPwd->authCode = "4321";
        setPwd->account = "13900139000";
        setPwd->setPassword = "set-pw";
        nameValue->userId = 5;
        nameValue->joinId = 77;
        msn->student = "小明";
        msn->classId = "41";
        msn->businessCode = "B01";
        msn->familyId = 6;
        msn->open = true;
        msn->size = 20;
        msn->pullType = 1;
        campus->phone = "13900139000";
        campus->student = "小明";
        campus->classId = "41";
        campus->businessCode = "B01";
        school->cityId = "c1";
        school->areaId = 3;
        school->schoolName = "新学校";
        klass->cityId = "c1";
        klass->areaId = 3;
        klass->schoolId = 999;
        klass->className = "三班";
        klass->classNum = 3;
        klass->gradeNum = 2;
        perfect->userType = 2;
        perfect->joinId = 55;
        perfect->accountId = 66;
        perfect->studentName = "小红";
        perfect->schoolId = 999;
        perfect->classId = 41;
        perfect->phone = "13900139000";
        update->schoolId = 12;
        update->classId = 13;
        update->gradeId = 14;
        update->stuName = "小明";
        check->agree = true;
        check->checkId = 9;
    }
};

}  // namespace

class UserModuleRequests : public SessionTest {
protected:
    // The base fixture has to be set up first. Reading a reply leaves currentRole null, so it is
    // chosen here before the user becomes the global one. The account and the password text
    // "remembered" are stored because adding a role and sending registration details take them
    // from there and not from their arguments.
    void SetUp() override {
        SessionTest::SetUp();
        auto user = userFromReply(loginReplyJson({roleJson(7001, 2, 8001, false, "tz", 9001)}, "S-req"));
        user->currentRole = user->roles[0];
        QuvGlobal::sharedQuvGlobal()->setUserModel(user);
        UserModuleData::saveAccountNo(std::string("13800138000"), std::string("remembered"));
    }

    // The common parameters of a command as the road writes them now.
    static json common(int64_t cmd) {
        // Calls the code that the requests use, so the tests check where the common parameters are
        // merged and not their content. The result depends on the role and session current at this
        // moment, so it has to be taken before a request that changes them.
        json params = json::object();
        NetworkHelper::insertUserInfoToDictionary(params, cmd);
        return params;
    }
};

// One table for every member of the family: what it sends, in which order
// its own keys, its parameter model and the common parameters are written
// (a later key wins), and what its success block receives.
TEST_F(UserModuleRequests, EveryMemberSendsExactlyItsKeys) {
    // All rows share these models. The const covers the pointers and not what they point to, so a
    // request that changed its model would affect the rows after it.
    const MemberModels m;
    using D = UserModuleData;
    // The defaults describe the plain case: no keys of its own, an empty successful reply, the
    // user module, and a success whose value is not compared.
    struct Row {
        const char* name;
        int64_t cmd;
        json before = json::object();  // own keys and model, written before the common parameters
        json after = json::object();   // written after them
        json reply = json::object();   // the members of the successful reply
        std::function<void(MemberHeard&)> call;
        std::optional<std::string> module = std::nullopt;  // the user module unless given
        std::optional<std::string> value = std::nullopt;   // what success receives, when checked here
        bool fails = false;                                // the member fails for every reply
    };
    // The rows run in this order within one signed-in session, and some depend on what earlier
    // ones left behind. The calls capture m by reference, which is fine as long as they run inside
    // this test.
    const std::vector<Row> rows = {
        {.name = "auth code",
         .cmd = D::kAuthCodeCmd,
         .before = {{"phoneNumber", "13800138000"}, {"type", 1}},
         .reply = {{"isNewAccount", 1}},
         .call =
             [](MemberHeard& h) {
                 D::requestAuthCode(std::string("13800138000"), 1, h.start(),
                                    h.successDescribing<std::shared_ptr<GetCaptchaModel>>(), h.failure());
             }},
        {.name = "service auth code",
         .cmd = D::kAuthCodeCmd,
         .before = {{"phoneNumber", "13800138000"}, {"type", 5}, {"businessCode", "B01"}},
         .call =
             [](MemberHeard& h) {
                 // Same command as the row above. What sets it apart in the body is businessCode
                 // and the type handed in, here 5.
                 D::requestCpBussinessAuthCode(std::string("13800138000"), std::string("B01"), 5, h.start(),
                                               h.successDescribing<std::shared_ptr<GetCaptchaModel>>(), h.failure());
             }},
        {.name = "dynamic password",
         .cmd = D::kDynamicPwdCmd,
         .before = {{"phoneNumber", "13800138000"}},
         .call =
             [](MemberHeard& h) {
                 D::requestDynamicPwd("13800138000", h.start(), h.successDescribing<Root>(), h.failure());
             }},
        {.name = "change password",
         .cmd = D::kPasswordCmd,
         .before = {{"oldPassword", credential("old-pw")}, {"newPassword", credential("new-pw")}, {"type", 1}},
         .call =
             [&](MemberHeard& h) {
                 // Type 1 marks a change of password, and both texts are encrypted before the body
                 // is put together. The same command also carries reset (2), activation (3),
                 // registration (4) and adding a role (5).
                 D::requestModifyPwd(m.modify, h.start(), h.successDescribing<Root>(), h.failure());
             }},
        {.name = "set password",
         .cmd = D::kPasswordCmd,
         .before = {{"accountType", 9},
                    {"authCode", "4321"},
                    {"account", "13900139000"},
                    {"newPassword", credential("set-pw")}},
         .after = {{"oldPassword", ""}, {"type", 2}, {"accountType", 2}},
         .call =
             [&](MemberHeard& h) { D::requestSetPwd(m.setPwd, h.start(), h.successDescribing<Root>(), h.failure()); }},
        {.name = "activate account",
         .cmd = D::kPasswordCmd,
         .before = m.setPwd->toDictionary(),
         .after = {{"type", 3}},
         .call =
             [&](MemberHeard& h) {
                 // The caller's model goes in as its own dictionary and type 3 is written last.
                 // Unlike the reset row, no account type or old password is added.
                 D::requestActiveAccount(m.setPwd, h.start(), h.successDescribing<Root>(), h.failure());
             }},
        {.name = "check account state",
         .cmd = D::kCheckAccountStateCmd,
         .before = {{"account", "13800138000"}},
         .reply = {{"status", 2}},
         .call =
             [](MemberHeard& h) {
                 // The status arrives as a plain number. The expected "2" is only the text form
                 // that successDescribing gives it.
                 D::requestCheckAccountState("13800138000", h.start(), h.successDescribing<int64_t>(), h.failure());
             },
         .value = "2"},
        {.name = "check auth code",
         .cmd = D::kCheckAuthCodeCmd,
         .after = {{"authCode", "4321"}, {"account", "13800138000"}},
         .reply = {{"isTrue", 1}},
         .call =
             [](MemberHeard& h) {
                 // The code is the first argument and the account the second. Both are written
                 // after the common parameters, so they win over a common key of the same name.
                 D::requestCheckAuthCode("4321", "13800138000", h.start(), h.successDescribing<bool>(), h.failure());
             },
         .value = "true"},
        {.name = "name values",
         .cmd = D::kNameValueCmd,
         .after = m.nameValue->toDictionary(),
         .reply = {{"items", {{{"id", "1"}, {"name", "城区"}}, {{"name", "没有编号的也算"}}}}},
         .call =
             [&](MemberHeard& h) {
                 // The second item has no id. This row checks that success is heard, not which
                 // items reach it.
                 D::requestNameValue(m.nameValue, h.start(),
                                     h.successDescribing<std::vector<std::shared_ptr<OpenBusinessViewModel>>>(),
                                     h.failure());
             }},
        {.name = "service SMS text",
         .cmd = D::kBusinessOpenMsnCmd,
         .after = m.msn->toDictionary(),
         .reply = {{"msn", "KT"}, {"phone", "10086"}},
         .call =
             [&](MemberHeard& h) {
                 // The SMS text model is written after the common parameters, so its own class and
                 // student values are the ones that count for a shared key.
                 D::requestBusinessOpenMsn(m.msn, h.start(), h.successDescribing<std::shared_ptr<BusinessMsnModel>>(),
                                           h.failure());
             }},
        {.name = "service order",
         .cmd = D::kOpenCampusServiceCmd,
         .after = m.campus->toDictionary(),
         .call =
             [&](MemberHeard& h) {
                 // The one row that goes to another module. The loop therefore both registers the
                 // reply and looks for the body under row.module.
                 D::requestOpenCampusService(m.campus, h.start(), h.successDescribing<Root>(), h.failure());
             },
         .module = DataConfig::GET_CP_MODULE()},
        {.name = "add school",
         .cmd = D::kAddSchoolCmd,
         .before = m.school->toDictionary(),
         .reply = {{"schoolId", 88}},
         .call =
             [&](MemberHeard& h) {
                 // The id comes as a number in the reply and reaches the caller as text, inside an
                 // optional that can also be empty.
                 D::requestAddSchool(m.school, h.start(), h.successDescribing<std::optional<std::string>>(),
                                     h.failure());
             },
         .value = "88"},
        {.name = "add class",
         .cmd = D::kAddClassCmd,
         .before = m.klass->toDictionary(),
         .reply = {{"classId", 99}},
         .call =
             [&](MemberHeard& h) {
                 // The class id is also turned into text, but without an optional around it.
                 D::requestAddClass(m.klass, h.start(), h.successDescribing<std::string>(), h.failure());
             },
         .value = "99"},
        {.name = "registration details",
         .cmd = D::kDoPerfectInfoCmd,
         .after = merged(m.perfect->toDictionary(), {{"newPassword", "remembered"}}),
         .reply = {{"joinId", 55}},
         .call =
             [&](MemberHeard& h) {
                 // newPassword is not taken from the model: it is the remembered password stored
                 // in SetUp, added to the model's dictionary after the common parameters.
                 D::requestDoPerfectInfo(m.perfect, h.start(), h.successDescribing<std::shared_ptr<JoinIdModel>>(),
                                         h.failure());
             }},
        {.name = "known registration details",
         .cmd = D::kGetPerfectInfoCmd,
         .reply = {{"studentName", "小红"}},
         .call =
             [](MemberHeard& h) {
                 // Nothing is sent but the common parameters, so the signed-in role alone says
                 // whose details are wanted.
                 D::requestGetPerfectInfo(h.start(), h.successDescribing<std::shared_ptr<PerfectInfoModel>>(),
                                          h.failure());
             }},
        {.name = "school open",
         .cmd = D::kCheckSchoolCmd,
         .before = {{"schoolId", 555}},
         .reply = {{"isOpen", 1}},
         .call =
             [](MemberHeard& h) {
                 // Success gets the value of isOpen as raw JSON and not as a bool, hence "1" and
                 // not "true".
                 D::requestCheckIsSchoolAvailableById(555, h.start(), h.successDescribing<json>(), h.failure());
             },
         .value = "1"},
        {.name = "join class",
         .cmd = D::kJoinClassCmd,
         .after = {{"classCode", 123456}, {"classId", 41}, {"stuSex", 1}, {"stuName", "小明"}, {"type", 2}},
         .call =
             [](MemberHeard& h) {
                 // Seven arguments lead to five keys of its own. The body is compared as a whole,
                 // so a further key would fail the row.
                 D::requestJoinClassByClassId(41, 1, 2, 123456, std::string("小明"), 1, 2, h.start(),
                                              h.successDescribing<Root>(), h.failure());
             }},
        {.name = "delete role",
         .cmd = D::kDeleteRoleCmd,
         .after = {{"roleId", 7002}, {"roleType", 1}, {"joinId", 8002}},
         .call =
             [](MemberHeard& h) {
                 // The role to delete is named by the arguments, 7002 with join id 8002, and need
                 // not be the current role, which is 7001 here. The three keys are written last so
                 // that the common parameters cannot replace them.
                 D::requestDeleteRoleByRoleId(7002, 1, 8002, h.start(), h.successDescribing<Root>(), h.failure());
             }},
        {.name = "check state",
         .cmd = D::kUserCheckStateCmd,
         .call = [](MemberHeard& h) { D::requestUserCheckState(h.start(), h.successDescribing<Root>(), h.failure()); }},
        {.name = "ordered services",
         .cmd = D::kOpenedBussinessesCmd,
         .reply = {{"items", {{{"businessId", "B1"}, {"businessName", "平安"}}, {{"businessName", "缺编号"}}}}},
         .call =
             [](MemberHeard& h) {
                 // An item without businessId is dropped and does not fail the reply, so one of
                 // the two services is left.
                 D::requestOpenedBussinesses(
                     h.start(), h.successDescribing<std::vector<std::shared_ptr<OpennedBusinessModel>>>(), h.failure());
             },
         .value = R"([{"businessId":"B1","businessName":"平安"}])"},
        {.name = "share service",
         .cmd = D::kShareBussinessCmd,
         .before = {{"businessIds", "B1"}, {"phone", "13900139000"}},
         .call =
             [](MemberHeard& h) {
                 // Both texts are written before the common parameters, so a common key of the
                 // same name would replace them.
                 D::requestShareBussinessByBussId(std::string("B1"), std::string("13900139000"), h.start(),
                                                  h.successDescribing<Root>(), h.failure());
             }},
        {.name = "status refresh",
         .cmd = D::kRefreshUserStatusCmd,
         .reply = {{"userPoints", 5}},
         .call =
             [](MemberHeard& h) {
                 // This is the form without a block for the level. The form that also reports it
                 // has a test of its own further down.
                 D::requestRefreshUserStatus(h.start(), h.successDescribing<std::shared_ptr<UserPointsModel>>(),
                                             h.failure());
             }},
        {.name = "bound phone",
         .cmd = D::kBindedPhoneInfoCmd,
         .reply = {{"phone", "13900139000"}},
         .call =
             [](MemberHeard& h) {
                 D::requestBindedPhoneInfo(h.start(), h.successDescribing<std::shared_ptr<PhoneBindedInfoModel>>(),
                                           h.failure());
             }},
        {.name = "child's data",
         .cmd = D::kGetUserInfoCmd,
         .reply = {{"classId", 41}, {"className", "三班"}, {"gradeId", 3}, {"gradeName", "三年级"}},
         .call =
             [](MemberHeard& h) {
                 // The reply has to hold a class id: another test shows that one with only a grade
                 // id ends in a failure.
                 D::requestGetUserInfo(h.start(), h.successDescribing<std::shared_ptr<GetUserInfoModel>>(),
                                       h.failure());
             }},
        {.name = "transfer target",
         .cmd = D::kTransferSchoolerInfoCmd,
         .reply = {{"classId", 1}, {"gradeId", 2}, {"schoolId", 3}},
         .call =
             [](MemberHeard& h) {
                 D::requestGetTransferSchoolerInfo(
                     h.start(), h.successDescribing<std::shared_ptr<TransferSchoolModel>>(), h.failure());
             }},
        {.name = "change child's data",
         .cmd = D::kUpdateUserInfoCmd,
         .after = m.update->toDictionary(),
         .reply = {{"transferState", 1}},
         .call =
             [&](MemberHeard& h) {
                 // The model's school, class and grade ids are written after the common
                 // parameters, so the requested values win over those of the current role if the
                 // names are the same.
                 D::requestUpdateUserInfo(m.update, h.start(),
                                          h.successDescribing<std::shared_ptr<UpdPersonResModel>>(), h.failure());
             }},
        {.name = "roles by phone",
         .cmd = D::kRefreshRolesByPhoneCmd,
         .after = {{"phone", "13900139000"}},
         .reply = {{"items", json::array()}},
         .call =
             [](MemberHeard& h) {
                 // An empty list of roles is a success and not a failure. The given phone is
                 // written last, so it would replace a phone among the common parameters.
                 D::requestRefreshRolesByPhone(std::string("13900139000"), h.start(),
                                               h.successDescribing<std::vector<std::shared_ptr<RoleModel>>>(),
                                               h.failure());
             },
         .value = "[]"},
        {.name = "change applications",
         .cmd = D::kInfoChangingApplicationListCmd,
         .call =
             [](MemberHeard& h) {
                 // The reply is given no items at all, and success still hears an empty list.
                 D::requestInfoChangingApplicationList(
                     h.start(), h.successDescribing<std::vector<std::shared_ptr<InfoChangeApplyModel>>>(), h.failure());
             },
         .value = "[]"},
        {.name = "review application",
         .cmd = D::kCheckInfoChangingApplicationCmd,
         .after = {{"agree", 1}, {"checkId", 9}},
         .call =
             [&](MemberHeard& h) {
                 // The model's agree is a bool, but the body carries it as the number 1.
                 D::requestCheckInfoChangingApplication(m.check, h.start(), h.successDescribing<Root>(), h.failure());
             }},
        {.name = "relationship names",
         .cmd = D::kRelationArrayCmd,
         .reply = {{"relationships", {"父亲", "母亲"}}},
         .call =
             [](MemberHeard& h) {
                 D::requestRelationArray(h.start(), h.successDescribing<std::shared_ptr<RelationModel>>(), h.failure());
             }},
        {.name = "push switch",
         .cmd = D::kEnablePushCmd,
         .before = {{"open", 1}},
         .call =
             [](MemberHeard& h) { D::requestEnablePush(true, h.start(), h.successDescribing<Root>(), h.failure()); }},
        {.name = "add role",
         .cmd = D::kPasswordCmd,
         .after = {{"type", 5},
                   {"accountType", 1},
                   {"oldPassword", "remembered"},
                   {"newPassword", "remembered"},
                   {"account", "13800138000"}},
         .call =
             [](MemberHeard& h) { D::requestAddRoleWithType(1, h.start(), h.successDescribing<Root>(), h.failure()); },
         .fails = true},
        // Last: it remembers the new account's credentials, which the two rows above send.
        {.name = "new account",
         .cmd = D::kPasswordCmd,
         .before = m.setPwd->toDictionary(),
         .after = {{"type", 4}},
         .reply = {{"accountId", 61}, {"joinId", 62}},
         .call =
             [&](MemberHeard& h) {
                 // Type 4 is written over the model's dictionary. Both accountId and joinId are in
                 // the reply because the request fails without the join id.
                 D::requestNewAccount(m.setPwd, h.start(), h.successDescribing<std::shared_ptr<AccountIdModel>>(),
                                      h.failure());
             }},
        // Signing in makes the reply's role current: the sign-out below sends its values.
        {.name = "sign in",
         .cmd = D::kLoginCmd,
         .before = {{"username", credential("13800138000")}, {"password", credential("pw")}},
         .reply = loginReplyJson({roleJson(7002, 2, 8002)}, "S-again"),
         .call =
             [](MemberHeard& h) {
                 // Account and password are both sent encrypted. From here on common() gives the
                 // values of role 7002 and session "S-again".
                 D::requestLogin(LoginParams::initWithAccount("13800138000", "pw"), h.start(),
                                 h.successDescribing<std::shared_ptr<UserModel>>(), h.failure());
             }},
        // The sign-out's values are those of the session it ends.
        {.name = "sign out",
         .cmd = D::kLogoutCmd,
         .call = [](MemberHeard& h) { D::requestLogout(h.start(), h.successDescribing<Root>(), h.failure()); }},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string module = row.module.value_or(userModule());
        // Several rows use the same command, so the earlier requests have to go before the bodies
        // of this row are counted.
        backend.clearRequests();
        reply(module, row.cmd, row.reply);
        // Worked out before the call on purpose: signing out ends the session, after which
        // common() would no longer give the values that were sent. The order of the two merges is
        // the order in which the request writes its keys, so for a reset type 2 and account type 2
        // replace what stood there.
        json expected = merged(merged(row.before, common(row.cmd)), row.after);
        auto heard = MemberHeard::make();
        row.call(*heard);
        // Stops the whole test and not just this row, because later rows build on the state this
        // one leaves.
        ASSERT_TRUE(waitFor(*heard));
        EXPECT_EQ(heard->starts, 1);
        auto bodies = bodiesFor(module, row.cmd);
        // Guards the access to the first body and also shows that one call sends one request.
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies[0], expected) << "sent:     " << bodies[0].dump() << "\nexpected: " << expected.dump();
        // The body is still checked for such a row, but its value is not, since there is no
        // success to look at.
        if (row.fails) {
            EXPECT_EQ(heard->failures, 1) << "adding a role reports failure for every reply";
            continue;
        }
        EXPECT_EQ(heard->successes, 1) << heard->text;
        // Rows without a value settle for the single success.
        if (row.value) {
            EXPECT_EQ(heard->value, *row.value);
        }
    }
    // Changing the password encrypted a copy: the caller's model still holds what was typed.
    EXPECT_EQ(m.modify->oldPassword, "old-pw");
    EXPECT_EQ(m.modify->setPassword, "new-pw");
    EXPECT_EQ(m.setPwd->setPassword, "set-pw");
    // The new account's credentials are remembered as typed.
    EXPECT_EQ(UserModuleData::getAccountNo(), "13900139000");
    // The sign-in row ran after the registration with another account and password. Finding the
    // registered pair here also shows that signing in and out through these requests leaves the
    // remembered credentials alone.
    EXPECT_EQ(UserModuleData::getPassword(), "set-pw");
}

TEST_F(UserModuleRequests, PasswordTextsFollowTheEdition) {
    auto modify = std::make_shared<ModifyPwdParams>();
    // An empty old password and a one-letter new one go into the same request, so the handling of
    // empty text can be told from encryption.
    modify->oldPassword = "";
    modify->setPassword = "n";
    auto setPwd = std::make_shared<SetPwdParams>();
    // 9 is neither of the values that a reset puts in its place, 2 when signed in and 0 when not,
    // so it shows up only if the edition passes the caller's type through.
    setPwd->accountType = 9;
    setPwd->setPassword = "s";
    struct Case {
        const char* edition;
        bool changeEncrypted, setEncrypted;
        int64_t accountType;  // sent by set or reset
    };
    // Encryption and account type are listed separately because they vary separately: the one
    // edition that keeps the caller's 9 still encrypts, and the two that send the texts as typed
    // still replace 9 with 2.
    const Case cases[] = {
        {.edition = "QuvTarsel", .changeEncrypted = true, .setEncrypted = true, .accountType = 2},
        {.edition = "QuvKesmar", .changeEncrypted = true, .setEncrypted = true, .accountType = 9},
        {.edition = "QuvOrvin", .changeEncrypted = true, .setEncrypted = true, .accountType = 2},
        // This edition signs in and changes with encrypted passwords, so a
        // reset's new password is encrypted as well, never sent in clear.
        {.edition = "QuvLunvar", .changeEncrypted = true, .setEncrypted = true, .accountType = 2},
        {.edition = "QuvPomra", .changeEncrypted = true, .setEncrypted = true, .accountType = 2},
        {.edition = "QuvSorvik", .changeEncrypted = true, .setEncrypted = true, .accountType = 2},
        {.edition = "QuvWendaro", .changeEncrypted = false, .setEncrypted = false, .accountType = 2},
        {.edition = "PennarollForKm", .changeEncrypted = false, .setEncrypted = false, .accountType = 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edition);
        // The edition has to be in place before the reply is registered and the requests are made,
        // since both may depend on it.
        runAs(c.edition);
        backend.clearRequests();
        replyUser(UserModuleData::kPasswordCmd);
        auto change = Outcome<Root>::make();
        UserModuleData::requestModifyPwd(modify, change->start(), change->success(), change->failure());
        // The change is finished before the reset is sent, so bodies[0] is always the change and
        // bodies[1] the reset.
        ASSERT_TRUE(waitFor(*change));
        auto set = Outcome<Root>::make();
        UserModuleData::requestSetPwd(setPwd, set->start(), set->success(), set->failure());
        ASSERT_TRUE(waitFor(*set));
        auto bodies = bodiesFor(userModule(), UserModuleData::kPasswordCmd);
        ASSERT_EQ(bodies.size(), 2u);
        // An empty password stays an empty text either way.
        EXPECT_EQ(bodies[0]["oldPassword"], "");
        // Where the edition does not encrypt, the body has to hold the text exactly as it was
        // typed.
        EXPECT_EQ(bodies[0]["newPassword"], c.changeEncrypted ? credential("n") : "n");
        EXPECT_EQ(bodies[1]["newPassword"], c.setEncrypted ? credential("s") : "s");
        EXPECT_EQ(bodies[1]["accountType"], c.accountType);
    }

    // Before sign-in a reset sends account type 0.
    runAs("QuvTarsel");
    // The user is removed after switching back to an edition that sends 2 while someone is signed
    // in, so the 0 below comes from the missing user and not from the edition.
    QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    backend.clearRequests();
    auto reset = Outcome<Root>::make();
    UserModuleData::requestSetPwd(setPwd, reset->start(), reset->success(), reset->failure());
    ASSERT_TRUE(waitFor(*reset));
    auto bodies = bodiesFor(userModule(), UserModuleData::kPasswordCmd);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["accountType"], 0);
    // A reset has no old password to give, but the key is still sent, as an empty text.
    EXPECT_EQ(bodies[0]["oldPassword"], "");
}

TEST_F(UserModuleRequests, GatedMembersRefuseWithoutStartingWhenTheGateSaysNo) {
    // In this edition the gate asks for a signed-in user.
    runAs("QuvKesmar");
    QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    using D = UserModuleData;
    // No command is kept, because none of these calls may get as far as the back end.
    struct Case {
        const char* name;
        std::function<void(MemberHeard&)> call;
    };
    const Case cases[] = {
        {.name = "change password",
         .call =
             [](MemberHeard& h) {
                 D::requestModifyPwd(std::make_shared<ModifyPwdParams>(), h.start(), h.successDescribing<Root>(),
                                     h.failure());
             }},
        {.name = "push",
         .call =
             [](MemberHeard& h) { D::requestEnablePush(false, h.start(), h.successDescribing<Root>(), h.failure()); }},
        {.name = "add school",
         .call =
             [](MemberHeard& h) {
                 D::requestAddSchool(std::make_shared<ReqAddSchool>(), h.start(),
                                     h.successDescribing<std::optional<std::string>>(), h.failure());
             }},
        {.name = "add class",
         .call =
             [](MemberHeard& h) {
                 D::requestAddClass(std::make_shared<ReqAddClass>(), h.start(), h.successDescribing<std::string>(),
                                    h.failure());
             }},
        {.name = "known details",
         .call =
             [](MemberHeard& h) {
                 D::requestGetPerfectInfo(h.start(), h.successDescribing<std::shared_ptr<PerfectInfoModel>>(),
                                          h.failure());
             }},
        {.name = "school open",
         .call =
             [](MemberHeard& h) {
                 D::requestCheckIsSchoolAvailableById(1, h.start(), h.successDescribing<json>(), h.failure());
             }},
        {.name = "relationships",
         .call =
             [](MemberHeard& h) {
                 D::requestRelationArray(h.start(), h.successDescribing<std::shared_ptr<RelationModel>>(), h.failure());
             }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto heard = MemberHeard::make();
        c.call(*heard);
        // Checked straight after the call without waiting: the refusal is reported before the
        // request method returns.
        EXPECT_EQ(heard->failures, 1);
        EXPECT_EQ(heard->code, 100);
        EXPECT_EQ(heard->text, "请先登录再操作此功能");
        // The start block must stay silent, otherwise a screen could show progress for a request
        // that was never made.
        EXPECT_EQ(heard->starts, 0);
    }
    // A request sent by mistake could still be on its way, so the test waits for things to settle
    // before it looks for an empty list.
    WAIT_FOR(nothingUnderWay());
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(UserModuleRequests, RepliesWithoutTheirKeyOrModelFail) {
    using D = UserModuleData;
    // The reply is a successful one in each case. What makes it fail is the content: a missing
    // key, a zero, or a model that cannot be built.
    struct Case {
        const char* name;
        int64_t cmd;
        json reply = json::object();
        std::function<void(MemberHeard&)> call;
    };
    const Case cases[] = {
        {.name = "account state without status",
         .cmd = D::kCheckAccountStateCmd,
         .call =
             [](MemberHeard& h) {
                 D::requestCheckAccountState("a", h.start(), h.successDescribing<int64_t>(), h.failure());
             }},
        {.name = "code check answered 0",
         .cmd = D::kCheckAuthCodeCmd,
         .reply = {{"isTrue", 0}},
         .call =
             [](MemberHeard& h) {
                 // An answer of 0 is reported through the failure block, so the success block of
                 // this request does not hear false in this case.
                 D::requestCheckAuthCode("1", "a", h.start(), h.successDescribing<bool>(), h.failure());
             }},
        {.name = "new school without id",
         .cmd = D::kAddSchoolCmd,
         .call =
             [](MemberHeard& h) {
                 D::requestAddSchool(std::make_shared<ReqAddSchool>(), h.start(),
                                     h.successDescribing<std::optional<std::string>>(), h.failure());
             }},
        {.name = "account without join id",
         .cmd = D::kPasswordCmd,
         .reply = {{"accountId", 1}},
         .call =
             [](MemberHeard& h) {
                 // An account id alone is not enough. The request also remembers no credentials
                 // then, which the last line of this test checks.
                 D::requestNewAccount(std::make_shared<SetPwdParams>(), h.start(),
                                      h.successDescribing<std::shared_ptr<AccountIdModel>>(), h.failure());
             }},
        {.name = "child's data without class",
         .cmd = D::kGetUserInfoCmd,
         .reply = {{"gradeId", 1}},
         .call =
             [](MemberHeard& h) {
                 // The grade id is there but the class id is not, and that is enough to refuse the
                 // model.
                 D::requestGetUserInfo(h.start(), h.successDescribing<std::shared_ptr<GetUserInfoModel>>(),
                                       h.failure());
             }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        replyUser(c.cmd, c.reply);
        auto heard = MemberHeard::make();
        c.call(*heard);
        ASSERT_TRUE(waitFor(*heard));
        EXPECT_EQ(heard->failures, 1);
        // The same code 5 stands for a missing key and for an unreadable model, so a caller cannot
        // tell the two apart by it.
        EXPECT_EQ(heard->code, 5);
    }
    EXPECT_EQ(UserModuleData::getAccountNo(), "13800138000") << "a failed registration remembers nothing";
}

// The account state, the new school's id and the new class's id as the
// screens get them, from every shape the key may take; "fail" is the
// failure 5.
TEST_F(UserModuleRequests, TheStateAndTheNewIdsReadFromEveryShape) {
    using D = UserModuleData;
    const MemberModels m;
    struct Shape {
        const char* name;
        // A null value and a left-out key are different inputs. Assigning nullptr gives an
        // optional that holds a JSON null, while nullopt means that the loop does not write the
        // key. Both are expected to fail alike.
        std::optional<json> value;  // the key's value; nullopt leaves the key out
        std::string state, school, klass;
    };
    // The state is always a whole number: 2.75 is cut to 2, "3" is read as 3, and "abc" or a list
    // gives 0. The school id accepts only numbers: a text, a boolean or a list is still a success,
    // but with no id, described as "null". The class id takes any value that is not null as text,
    // so a list becomes "[1,2]" and true becomes "1". A whole fraction such as 88.0 is written
    // without its decimals, as "88".
    const Shape shapes[] = {
        {.name = "a whole number", .value = 2, .state = "2", .school = "2", .klass = "2"},
        {.name = "a fraction", .value = 2.75, .state = "2", .school = "2.75", .klass = "2.75"},
        {.name = "a whole fraction", .value = 88.0, .state = "88", .school = "88", .klass = "88"},
        {.name = "digits as text", .value = "3", .state = "3", .school = "null", .klass = "3"},
        {.name = "a text without digits", .value = "abc", .state = "0", .school = "null", .klass = "abc"},
        {.name = "a boolean", .value = true, .state = "1", .school = "null", .klass = "1"},
        {.name = "a list", .value = json::array({1, 2}), .state = "0", .school = "null", .klass = "[1,2]"},
        {.name = "null", .value = nullptr, .state = "fail", .school = "fail", .klass = "fail"},
        {.name = "missing", .value = std::nullopt, .state = "fail", .school = "fail", .klass = "fail"},
    };
    struct Member {
        int64_t cmd;
        const char* key;
        // Points to the column of Shape that holds the expected result for this request, so one
        // loop can serve all three.
        std::string Shape::*expected;
        std::function<void(MemberHeard&)> call;
    };
    const Member members[] = {
        {.cmd = D::kCheckAccountStateCmd,
         .key = "status",
         .expected = &Shape::state,
         .call =
             [](MemberHeard& h) {
                 // The start block is null here and in the two calls below, which shows that it
                 // may be left out.
                 D::requestCheckAccountState("13800138000", nullptr, h.successDescribing<int64_t>(), h.failure());
             }},
        {.cmd = D::kAddSchoolCmd,
         .key = "schoolId",
         .expected = &Shape::school,
         .call =
             [&m](MemberHeard& h) {
                 D::requestAddSchool(m.school, nullptr, h.successDescribing<std::optional<std::string>>(), h.failure());
             }},
        {.cmd = D::kAddClassCmd,
         .key = "classId",
         .expected = &Shape::klass,
         .call =
             [&m](MemberHeard& h) {
                 D::requestAddClass(m.klass, nullptr, h.successDescribing<std::string>(), h.failure());
             }},
    };
    for (const Member& member : members) {
        for (const Shape& shape : shapes) {
            SCOPED_TRACE(std::string(member.key) + ": " + shape.name);
            json reply = json::object();
            // Skipped for the "missing" shape, which leaves the reply without the key.
            if (shape.value) reply[member.key] = *shape.value;
            replyUser(member.cmd, reply);
            auto heard = MemberHeard::make();
            member.call(*heard);
            ASSERT_TRUE(waitFor(*heard));
            // Brings the outcome down to one text: the value on a single success, "fail" for code
            // 5, and otherwise the failure's own text, so that an unexpected failure can be read
            // in the test output.
            const std::string heardAs = heard->successes == 1 ? heard->value : heard->code == 5 ? "fail" : heard->text;
            // The member access binds tighter than .*, so this reads the column chosen by
            // member.expected from shape.
            EXPECT_EQ(heardAs, shape.*member.expected);
        }
    }
}

TEST_F(UserModuleRequests, MembersNeedingTheRememberedAccountPromptInstead) {
    // Only the password is removed and the account number stays, so one missing half is enough to
    // stop both requests.
    platform::UserDefaults::standard()->removeObjectForKey(UserModuleData::kPasswordKey);
    auto details = MemberHeard::make();
    UserModuleData::requestDoPerfectInfo(std::make_shared<ReqPerfectInfo>(), details->start(),
                                         details->successDescribing<std::shared_ptr<JoinIdModel>>(),
                                         details->failure());
    auto role = MemberHeard::make();
    UserModuleData::requestAddRoleWithType(1, role->start(), role->successDescribing<Root>(), role->failure());
    // There is no outcome to wait for, since none of the blocks is called. Waiting until nothing
    // is under way takes its place.
    WAIT_FOR(nothingUnderWay());
    for (const auto& heard : {details, role}) {
        // Not even a failure is heard, so a caller that ends its progress display in the failure
        // block gets no signal on this path.
        EXPECT_EQ(heard->starts + heard->successes + heard->failures, 0);
    }
    // One prompt for each of the two calls. The user learns of the problem here and not through
    // the blocks.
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
    // A business id of -1 means that no service was chosen. The business status stays 0 only for
    // role type 2 without a service: the same role with service 7 gets 1, and role type 1 gets 1
    // even without a service.
    const Case cases[] = {
        {.name = "parent without service", .businessId = -1, .roleType = 2, .businessStatus = 0},
        {.name = "parent with service", .businessId = 7, .roleType = 2, .businessStatus = 1},
        {.name = "teacher without service", .businessId = -1, .roleType = 1, .businessStatus = 1},
    };
    int64_t joinId = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The type is set on the current role and not in the parameters, so the role is what the
        // status depends on.
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([&](RoleModel& role) { role.roleType = c.roleType; });
        // The statuses are stored by join id. A new one for each case (301, 302, 303) keeps a
        // value left by the case before from being read as this one's.
        ++joinId;
        replyUser(UserModuleData::kDoPerfectInfoCmd, {{"joinId", joinId}});
        auto params = std::make_shared<ReqPerfectInfo>();
        params->businessId = c.businessId;
        auto heard = Outcome<std::shared_ptr<JoinIdModel>>::make();
        UserModuleData::requestDoPerfectInfo(params, heard->start(), heard->success(), heard->failure());
        ASSERT_TRUE(waitFor(*heard));
        ASSERT_TRUE(heard->value);
        EXPECT_EQ(heard->value->joinId, joinId);
        // This status is 1 in each case, whatever the role or the service.
        EXPECT_EQ(UserModuleData::getSupplementInfoStatusWithJoinId(joinId), 1);
        EXPECT_EQ(UserModuleData::getBusinessCheckStatusWithJoinId(joinId), c.businessStatus);
    }
}

TEST_F(UserModuleRequests, RolesByPhoneAddOnlyNewRolesAndSaveTheUser) {
    // The reply mixes a role the user already has, a new one, and an entry without an id. That
    // entry is skipped here, whereas the same kind of entry makes a whole sign-in reply
    // unreadable.
    replyUser(UserModuleData::kRefreshRolesByPhoneCmd,
              {{"items", {roleJson(7001, 2, 8001), roleJson(7002, 1, 8002), {{"userName", "无编号"}}}}});
    using Roles = std::vector<std::shared_ptr<RoleModel>>;
    auto added = Outcome<Roles>::make();
    UserModuleData::requestRefreshRolesByPhone(std::string("139"), added->start(), added->success(), added->failure());
    ASSERT_TRUE(waitFor(*added));
    // Success hears only the added roles, not the full list.
    ASSERT_EQ(added->value.size(), 1u);
    EXPECT_EQ(added->value[0]->roleId, 7002);
    // Kept for the second half, which compares the global user with this same pointer.
    auto user = QuvGlobal::sharedQuvGlobal()->userModel();
    ASSERT_EQ(user->roles.size(), 2u);
    EXPECT_EQ(user->roles[1]->roleId, 7002);
    // Adding a role must not switch the user to it.
    EXPECT_EQ(user->currentRole->roleId, 7001);
    // The longer list also has to be in the stored user, or the new role would be gone when that
    // user is loaded again.
    auto saved = platform::UserDefaults::standard()->archivedObjectForKey<UserModel>(UserModuleData::kLoginUserKey);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->roles.size(), 2u);

    // All known: nothing changes, nothing saved again.
    platform::UserDefaults::standard()->removeObjectForKey(UserModuleData::kLoginUserKey);
    // The stored user was removed just above, so finding nothing under its key afterwards proves
    // that this refresh did not save again.
    auto again = Outcome<Roles>::make();
    UserModuleData::requestRefreshRolesByPhone(std::string("139"), again->start(), again->success(), again->failure());
    ASSERT_TRUE(waitFor(*again));
    EXPECT_EQ(again->successes, 1);
    EXPECT_TRUE(again->value.empty());
    // Compares pointers: the user model must be the very same object and not an equal copy.
    EXPECT_EQ(QuvGlobal::sharedQuvGlobal()->userModel(), user);
    EXPECT_FALSE(platform::UserDefaults::standard()->objectForKey(UserModuleData::kLoginUserKey));
}

TEST_F(UserModuleRequests, StatusRefreshUpdatesTheRoleAndAnnouncesCommitteeChanges) {
    // One function is put in the list beforehand, so the first step can show that an empty list in
    // the reply does not clear it.
    QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& role) {
        auto function = std::make_shared<FunctionUrlModel>();
        function->funcId = 1;
        role.functionUrlList = {function};
    });
    // Has to exist before the first refresh, as it can only record what is posted while it
    // listens.
    NotificationLog log({notification::kCommitteeChangeState});
    struct Step {
        json members;
        int64_t notified;  // 0: nothing posted
        size_t functions;
    };
    // Each step starts from the state the last one left. Joining the committee posts 2 and leaving
    // it posts 1. A change of level alone, from 3 to 4 in the second step, posts nothing. The
    // functions go from 1 to 2 when a filled list arrives under functionUrlList, and stay at 2
    // when the third reply has no list.
    const Step steps[] = {
        {.members = {{"isCommittee", true}, {"level", 3}, {"userPoints", 40}, {"html5Items", json::array()}},
         .notified = 2,
         .functions = 1},
        {.members = {{"isCommittee", true}, {"level", 4}, {"functionUrlList", {{{"id", 5}}, {{"id", 6}}}}},
         .notified = 0,
         .functions = 2},
        {.members = {{"isCommittee", false}, {"level", 4}}, .notified = 1, .functions = 2},
    };
    int64_t heardLevel = -1;
    for (const Step& step : steps) {
        replyUser(UserModuleData::kRefreshUserStatusCmd, step.members);
        // Taken before the request, so the lines are counted per step although the log keeps
        // growing.
        size_t before = log.lines().size();
        auto heard = Outcome<std::shared_ptr<UserPointsModel>>::make();
        // This form takes an extra block that receives the level from the reply, before the usual
        // success and failure blocks.
        UserModuleData::requestRefreshUserStatus(
            heard->start(), [&](int64_t level) { heardLevel = level; }, heard->success(), heard->failure());
        ASSERT_TRUE(waitFor(*heard));
        auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
        // Looks at the role in the global user, not at the model passed to success, since the
        // refresh is meant to update the signed-in role.
        EXPECT_EQ(role->level, step.members.value("level", 0));
        EXPECT_EQ(heardLevel, role->level);
        EXPECT_EQ(role->isCommittee, step.members.value("isCommittee", false));
        EXPECT_EQ(role->functionUrlList.size(), step.functions);
        auto saved = platform::UserDefaults::standard()->archivedObjectForKey<UserModel>(UserModuleData::kLoginUserKey);
        // The stored user has to follow on each refresh, including the step that posts no
        // notification.
        ASSERT_TRUE(saved && saved->currentRole);
        EXPECT_EQ(saved->currentRole->level, role->level);
        if (step.notified == 0) {
            EXPECT_EQ(log.lines().size(), before);
        } else {
            ASSERT_EQ(log.lines().size(), before + 1);
            // The posted object carries the direction of the change, so it is checked as well as
            // the number of posts.
            EXPECT_EQ(log.objectAt<int64_t>(before), step.notified);
        }
    }
}

TEST(ChangeApplications, NameAndClassChangesCountMissingOldValues) {
    struct Case {
        json item;
        bool name, klass;
    };
    // In the third item oldUserName is missing. A name with no old value counts as changed, while
    // its class differs in the ordinary way. Equal old and new values count as no change.
    const Case cases[] = {
        {.item =
             {{"id", 1}, {"userName", "甲"}, {"oldUserName", "甲"}, {"className", "一班"}, {"oldClassName", "一班"}},
         .name = false,
         .klass = false},
        {.item =
             {{"id", 2}, {"userName", "乙"}, {"oldUserName", "甲"}, {"className", "一班"}, {"oldClassName", "一班"}},
         .name = true,
         .klass = false},
        {.item = {{"id", 3}, {"userName", "甲"}, {"className", "二班"}, {"oldClassName", "一班"}},
         .name = true,
         .klass = true},
    };
    for (const Case& c : cases) {
        auto model = modelFromDictionary<InfoChangeApplyModel>(c.item);
        ASSERT_TRUE(model);
        EXPECT_EQ(model->isChangeName(), c.name) << c.item.dump();
        EXPECT_EQ(model->isChangeClass(), c.klass) << c.item.dump();
    }
    // The id is required, so an application without one cannot be read.
    EXPECT_FALSE(modelFromDictionary<InfoChangeApplyModel>(json{{"userName", "无编号"}}));
}

TEST_F(UserModuleRequests, AvatarIsUploadedThenSavedWithTheSignature) {
    const std::string uploadUrl = NetworkHelper::uploadImageUrlForType(UserModuleData::kUserPictureUpload);
    // The route is cut out of the address by the length of the base address, so the upload address
    // must begin with it. Otherwise the cut would give a meaningless path and the reply would
    // never be used.
    ASSERT_EQ(uploadUrl.rfind(backend.baseUrl(), 0), 0u);
    Route upload{uploadUrl.substr(backend.baseUrl().size())};
    // A small picture in a single colour is enough, since only the type of the uploaded part is
    // checked and not its pixels.
    auto picture = platform::ui::Image::drawn({4, 4}, 1, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_paint(cr);
    });

    // An upload that fails: the profile command is not sent.
    backend.on(upload, Reply{.contentType = "text/plain", .body = envelope(0, "no", 0).dump()});
    // The upload route answers, but with a state that means failure. The caller hears the fixed
    // upload message and code 0, not the "no" from the reply.
    auto failed = Outcome<Root>::make();
    UserModuleData::requestModifyUserInfo({picture, std::string("签名")}, failed->start(), failed->success(),
                                          failed->failure());
    ASSERT_TRUE(waitFor(*failed));
    EXPECT_EQ(failed->failures, 1);
    EXPECT_EQ(failed->text, "头像上存失败");
    EXPECT_EQ(failed->code, 0);
    // The profile command depends on the names the upload returns, so without them it must not be
    // sent.
    EXPECT_TRUE(bodiesFor(userModule(), UserModuleData::kModifyUserInfoCmd).empty());

    // Replaces the failing answer on the same route. The thumb and original names given here are
    // expected again in the profile body, the role and the stored user.
    backend.on(upload, Reply{.contentType = "text/plain",
                             .body = json{{"state", 1}, {"thumb", "t.jpg"}, {"original", "o.jpg"}}.dump()});
    replyUser(UserModuleData::kModifyUserInfoCmd);
    auto saved = Outcome<Root>::make();
    UserModuleData::requestModifyUserInfo({picture, std::string("签名")}, saved->start(), saved->success(),
                                          saved->failure());
    ASSERT_TRUE(waitFor(*saved));
    EXPECT_EQ(saved->successes, 1) << saved->text;
    // Two requests are made, but the caller hears a single start and a single success.
    EXPECT_EQ(saved->starts, 1);
    auto uploads = backend.requestsFor(upload);
    // The requests were not cleared in between, so the failed upload is counted too and uploads[1]
    // is the successful one.
    ASSERT_EQ(uploads.size(), 2u);
    ASSERT_FALSE(uploads[1].parts.empty());
    // The picture was drawn in memory and has no file format of its own. It is encoded as JPEG for
    // the upload.
    EXPECT_EQ(uploads[1].parts[0].contentType, "image/jpeg");
    auto bodies = bodiesFor(userModule(), UserModuleData::kModifyUserInfoCmd);
    ASSERT_EQ(bodies.size(), 1u);
    // The signature and the two names from the upload are written first and the common parameters
    // after them.
    EXPECT_EQ(bodies[0], merged(json{{"signature", "签名"}, {"original", "o.jpg"}, {"thumb", "t.jpg"}},
                                common(UserModuleData::kModifyUserInfoCmd)));
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    EXPECT_EQ(role->avatar, "o.jpg");
    EXPECT_EQ(role->avatarThumb, "t.jpg");
    // The new avatar has to be in the stored user too, not only in the global one.
    auto archived = platform::UserDefaults::standard()->archivedObjectForKey<UserModel>(UserModuleData::kLoginUserKey);
    ASSERT_TRUE(archived && archived->currentRole);
    EXPECT_EQ(archived->currentRole->avatar, "o.jpg");
}
