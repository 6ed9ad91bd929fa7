/*
 * Checks how role and user models are read from JSON, archived and compared. Replies built by
 * fullRole and loginReply go through modelFromDictionary, which gives null when a required key is
 * missing. The resulting models are then passed through the encoder, the archiver or the user
 * defaults and compared with the original, less the values that archiving leaves out. Some tests
 * write to the process-wide bundle info and standard defaults, so what they set there can outlast
 * them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "core-session/UserModel.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/UserDefaults.h"

using namespace quv;
using nlohmann::json;

namespace {

// The JSON names are not always the field names: userId is read into roleId, userType into
// roleType and html5Items into functionUrlList. Optional values are filled in as well, so one lost
// on a round trip shows up as an inequality.
json fullRole() {
    return {
        {"areaAbb", "tz"},
        {"avatarThumb", "t.jpg"},
        {"avatar", "a.jpg"},
        {"classId", 31},
        {"className", "一班"},
        {"classStudents", 40},
        {"classTeacher", "王"},
        {"ctdEnable", true},
        {"schoolId", 7},
        {"schoolName", "实验小学"},
        {"userId", 1001},
        {"userName", "李老师"},
        {"userType", 1},
        {"subRoleType", 5},
        {"isLogined", true},
        {"gradeId", "g1"},
        {"gradeLevel", "1"},
        {"gradebank", "gb"},
        {"isChecking", false},
        {"province", "zj"},
        {"studentId", 5},
        {"signature", "sig"},
        {"ctdOpenUrl", "http://c"},
        {"phone", "13800138000"},
        {"shortPhone", "6001"},
        {"relation", "父亲"},
        {"stuNumber", "s1"},
        {"stuName", "小明"},
        {"studentICCardNum", "c1"},
        {"userPoints", 99},
        {"isFreeUser", false},
        {"isBinding", true},
        {"isMobileNumber", true},
        {"accountId", 77},
        {"joinId", 88},
        {"canDelete", true},
        {"isComplete", true},
        {"joinClassState", 2},
        {"canUseOA", true},
        {"level", 3},
        {"isCommittee", true},
        {"committeeId", 4},
        {"committeeJid", "j@c"},
        {"hasAttendance", 1},
        {"stuLocationNum", "L1"},
        {"isFreeArea", true},
        {"html5Items",
         {{{"id", 9},
           {"functionUrl", "http://f"},
           {"functionIconUrl", "i.png"},
           {"functionIsSelected", true},
           {"functionName", "作业"}}}},
    };
}

// The braces around fullRole() make items a list with one role. currentRole is left out because it
// is not read from a reply.
json loginReply() {
    return {{"cmd", 10001},        {"state", 1},       {"dt", 1500000000000},
            {"hasNew", true},      {"isTimePwd", 1},   {"items", {fullRole()}},
            {"newVersion", "2.0"}, {"session", "S-1"}, {"downUrl", "http://d"}};
}

}  // namespace

TEST(RoleModel, OnlyIdAndTypeAreRequired) {
    // A key that is present but null counts as missing, as the row with a null userId shows.
    struct Case {
        json dict;
        bool parses;
    } cases[] = {
        {{{"userId", 1}, {"userType", 2}}, true},        {{{"userId", 1}}, false}, {{{"userType", 2}}, false},
        {{{"userId", nullptr}, {"userType", 2}}, false}, {fullRole(), true},
    };
    for (const auto& c : cases) EXPECT_EQ(modelFromDictionary<RoleModel>(c.dict) != nullptr, c.parses) << c.dict;

    auto role = modelFromDictionary<RoleModel>(fullRole());
    ASSERT_TRUE(role);
    EXPECT_EQ(role->roleId, 1001);
    EXPECT_EQ(role->roleName, "李老师");
    EXPECT_EQ(role->roleType, 1);
    ASSERT_EQ(role->functionUrlList.size(), 1u);
    EXPECT_EQ(role->functionUrlList[0]->funcId, 9u);
    EXPECT_EQ(role->functionUrlList[0]->name, "作业");
    // Writing the role to a dictionary and parsing that again must give an equal role, so both
    // directions have to use the same key names.
    EXPECT_EQ(*modelFromDictionary<RoleModel>(role->toDictionary()), *role);

    // Absent texts do not all behave alike: areaAbb becomes an empty text, while gradebank stays
    // nullopt.
    auto bare = modelFromDictionary<RoleModel>({{"userId", 1}, {"userType", 2}});
    EXPECT_EQ(bare->areaAbb, "");
    EXPECT_EQ(bare->gradebank, std::nullopt);
    EXPECT_TRUE(bare->isParent());
    EXPECT_FALSE(bare->isTeacher());
}

TEST(RoleModel, ArchivesUnderItsOwnKeysAndReadsBackEqual) {
    auto role = modelFromDictionary<RoleModel>(fullRole());
    ASSERT_TRUE(role);
    platform::Encoder coder;
    role->encodeWithCoder(coder);
    std::set<std::string> keys;
    for (auto it = coder.fields().begin(); it != coder.fields().end(); ++it) keys.insert(it.key());
    // Archive keys are a separate set of names from the JSON ones: className is stored as
    // "classname", gradeId as "kGradeId" and level as "kUSER_Level". Stored data is looked up by
    // these exact spellings, so renaming one would leave the value of an earlier archive unread.
    const std::set<std::string> expected = {
        "areaAbb",        "avatarThumb",     "avatar",           "classId",     "classname",    "classStudents",
        "classTeacher",   "ctdEnable",       "schoolId",         "schoolName",  "userId",       "userName",
        "userType",       "subRoleType",     "kIsLogined",       "kGradeId",    "gradeLevel",   "kGradeBank",
        "isChecking",     "studentId",       "ctdOpenUrl",       "phone",       "shortPhone",   "relation",
        "stuNumber",      "stuName",         "studentICCardNum", "userPoints",  "isFreeUser",   "isBinding",
        "isMobileNumber", "accountId",       "joinId",           "canDelete",   "isComplete",   "joinClassState",
        "canUseOA",       "kUSER_Level",     "isCommittee",      "committeeId", "committeeJid", "hasAttendance",
        "stuLocationNum", "functionUrlList", "isFreeArea",
    };
    EXPECT_EQ(keys, expected);

    auto back = platform::KeyedArchiver::unarchive<RoleModel>(platform::KeyedArchiver::archive(*role));
    ASSERT_TRUE(back);
    // Signature and province are not archived; everything else comes back.
    EXPECT_EQ(back->signature, std::nullopt);
    EXPECT_EQ(back->provinceValue, std::nullopt);
    // The original is cut down to what the archive can hold, so the comparison covers the
    // remaining fields.
    role->signature.reset();
    role->provinceValue.reset();
    EXPECT_EQ(*back, *role);
}

// An absent gradebank does not survive archiving as absent: it reads back as "0". The missing
// texts come back empty, while isLogined stays nullopt.
TEST(RoleModel, ArchiveDefaults) {
    RoleModel role;
    role.roleId = 1;
    auto back = platform::KeyedArchiver::unarchive<RoleModel>(platform::KeyedArchiver::archive(role));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->gradebank, "0");
    EXPECT_EQ(back->areaAbb, "");
    EXPECT_EQ(back->className, "");
    EXPECT_EQ(back->isLogined, std::nullopt);
}

TEST(RoleModel, IdentityAndEdition) {
    auto make = [](int64_t roleId, int32_t roleType, int64_t joinId, int64_t accountId = 0) {
        RoleModel r;
        r.roleId = roleId;
        r.roleType = roleType;
        r.joinId = joinId;
        r.accountId = accountId;
        return r;
    };
    // With role ids on both sides, id and type decide and the join id is ignored: (5, 1, 0) equals
    // (5, 1, 9). When a role id is 0 the join id decides and the type is ignored, so (0, 2, 8)
    // equals (0, 1, 8) and (3, 2, 8) equals (0, 2, 8). A join id of 0 on both sides matches
    // nothing, and a role id of -1 does not count as 0.
    struct Case {
        RoleModel self, other;
        bool same;
    } cases[] = {
        {make(5, 1, 0), make(5, 1, 9), true},  {make(5, 1, 0), make(5, 2, 0), false},
        {make(0, 2, 8), make(0, 2, 8), true},  {make(0, 2, 8), make(0, 1, 8), true},
        {make(0, 2, 0), make(0, 2, 0), false}, {make(3, 2, 8), make(0, 2, 9), false},
        {make(3, 2, 8), make(0, 2, 8), true},  {make(0, 2, 8), make(-1, 2, 8), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.self.isSelfWithRole(c.other), c.same);
    EXPECT_TRUE(make(5, 1, 0).isSelfWithRoleId(5, 1));
    EXPECT_FALSE(make(5, 1, 0).isSelfWithRoleId(5, 2));
    // True needs an account id and neither a role id nor a join id: a join id of 1 or an account
    // id of 0 makes it false.
    EXPECT_TRUE(make(0, 0, 0, 4).isOnlyAccountId());
    EXPECT_FALSE(make(0, 0, 1, 4).isOnlyAccountId());
    EXPECT_FALSE(make(0, 0, 0, 0).isOnlyAccountId());

    auto role = modelFromDictionary<RoleModel>(fullRole());
    // The province follows the bundle name and not the "zj" the role was read with. Names without
    // a province of their own give "unknow", spelled that way.
    struct Edition {
        const char* name;
        const char* province;
    } editions[] = {{"QuvTarsel", "unknow"},      {"QuvKesmar", "km"}, {"QuvWendaro", "wd"},
                    {"QuvWendaroProvince", "wd"}, {"QuvOrvin", "ov"},  {"PennarollForKm", "unknow"}};
    for (const auto& e : editions) {
        platform::Bundle::main().overrideInfo("CFBundleName", e.name);
        EXPECT_EQ(role->province(), e.province) << e.name;
    }
}

TEST(UserModel, ReadsTheLoginReply) {
    auto user = modelFromDictionary<UserModel>(loginReply());
    ASSERT_TRUE(user);
    EXPECT_EQ(user->session, "S-1");
    EXPECT_TRUE(user->hasNew);
    EXPECT_EQ(user->latestVersion, "2.0");
    ASSERT_EQ(user->roles.size(), 1u);
    EXPECT_EQ(user->roles[0]->schoolName, "实验小学");
    EXPECT_EQ(user->currentRole, nullptr);

    // Each pass removes one key from a fresh reply, so a null result can be put down to that key
    // alone.
    for (const char* key : {"items", "hasNew", "session", "cmd", "state", "dt"}) {
        json reply = loginReply();
        reply.erase(key);
        EXPECT_EQ(modelFromDictionary<UserModel>(reply), nullptr) << key;
    }
    // The reply holds neither msg nor contentMsg. Erasing an absent key does nothing, so those two
    // passes parse the full reply.
    for (const char* key : {"isTimePwd", "newVersion", "downUrl", "msg", "contentMsg"}) {
        json reply = loginReply();
        reply.erase(key);
        EXPECT_NE(modelFromDictionary<UserModel>(reply), nullptr) << key;
    }
    // A role that does not parse makes the reply unreadable.
    json reply = loginReply();
    reply["items"].push_back({{"userName", "no id"}});
    EXPECT_EQ(modelFromDictionary<UserModel>(reply), nullptr);
    // The current role never comes from JSON.
    reply = loginReply();
    reply["currentRole"] = fullRole();
    EXPECT_EQ(modelFromDictionary<UserModel>(reply)->currentRole, nullptr);
}

TEST(UserModel, ArchivesSixValuesAndReadsBackEqual) {
    auto user = modelFromDictionary<UserModel>(loginReply());
    ASSERT_TRUE(user);
    // The parser leaves currentRole null, so it is set by hand to give kCurrentRole a value to
    // archive.
    user->currentRole = user->roles[0];

    platform::Encoder coder;
    user->encodeWithCoder(coder);
    std::set<std::string> keys;
    for (auto it = coder.fields().begin(); it != coder.fields().end(); ++it) keys.insert(it.key());
    EXPECT_EQ(keys, (std::set<std::string>{"kHas_New", "kLoginIsTimePwd", "kRoles", "kLatestVersion", "kSession",
                                           "kCurrentRole"}));

    auto defaults = platform::UserDefaults::standard();
    defaults->setArchivedObject(*user, "LoginUserKey");
    auto back = defaults->archivedObjectForKey<UserModel>("LoginUserKey");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->downUrl, std::nullopt);
    EXPECT_EQ(back->session, user->session);
    ASSERT_TRUE(back->currentRole);
    EXPECT_TRUE(back->currentRole->isSelfWithRole(*user->currentRole));
    // Everything archived comes back: the user equals the original without
    // what is not archived (the envelope, the download address, signature, province).
    UserModel expected = *user;
    expected.downUrl.reset();
    expected.cmd.clear();
    expected.state = 0;
    expected.dt.reset();
    // Works on copies, because the roles are shared pointers and a reset in place would also
    // change the user being compared.
    auto stripped = [](const std::shared_ptr<RoleModel>& r) {
        auto copy = std::make_shared<RoleModel>(*r);
        copy->signature.reset();
        copy->provinceValue.reset();
        return copy;
    };
    expected.roles = {stripped(user->roles[0])};
    expected.currentRole = stripped(user->currentRole);
    EXPECT_EQ(*back, expected);

    // An empty latest version is not archived and comes back nil.
    user->latestVersion = "";
    auto noVersion = platform::KeyedArchiver::unarchive<UserModel>(platform::KeyedArchiver::archive(*user));
    ASSERT_TRUE(noVersion);
    EXPECT_EQ(noVersion->latestVersion, std::nullopt);
}

TEST(UserModel, Companions) {
    // An empty html5Items list is accepted and does not make the model unreadable.
    auto points = modelFromDictionary<UserPointsModel>({{"userPoints", 12}, {"html5Items", json::array()}});
    ASSERT_TRUE(points);
    EXPECT_EQ(points->userPoints, 12);
    auto params = modelFromDictionary<UserParams>({{"userId", 3}, {"userType", 2}});
    ASSERT_TRUE(params);
    EXPECT_EQ(params->toDictionary(), (json{{"userId", 3}, {"userType", 2}}));
    // Both keys are required here too, so a user id without a type gives null.
    EXPECT_EQ(modelFromDictionary<UserParams>({{"userId", 3}}), nullptr);
}
