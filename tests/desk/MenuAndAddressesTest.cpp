// The side-menu rows of every edition and role, character for character,
// and the page addresses built with nobody signed in, of a vote, and the
// identity query's order as the pages carry it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataConfig.h"
#include "desk/MainIndexModuleData.h"
#include "platform/foundation/Bundle.h"
#include "session/UserInfoQuery.h"
#include "tests/support/TestSession.h"

using namespace quv;
using namespace quv::test;

namespace {

using M = MainIndexModuleData;
using Rows = std::vector<LeftMenuRow>;

// The sub-role 5 occurs with a teacher and with a parent, so the cases can tell rules that look at
// the sub-role alone from rules that look at the role first.
enum class Who { HeadTeacher, Teacher, SchoolManager, Parent, Student, HeadOfParents, SignedOut };

// The switch has no default, so a compiler can warn when a new enumerator is not handled; the
// return after it serves values outside the enumeration.
const char* nameOf(Who who) {
    switch (who) {
        case Who::HeadTeacher:
            return "head teacher";
        case Who::Teacher:
            return "teacher";
        case Who::SchoolManager:
            return "school manager";
        case Who::Parent:
            return "parent";
        case Who::Student:
            return "student";
        case Who::HeadOfParents:
            return "sub-role 5 as a parent";
        case Who::SignedOut:
            return "signed out";
    }
    return "";
}

void become(Who who) {
    auto global = QuvGlobal::sharedQuvGlobal();
    if (who == Who::SignedOut) {
        // Signed out means neither a role nor a user model, so both are cleared.
        global->setCurrentRole(nullptr);
        global->setUserModel(nullptr);
        return;
    }
    // The sign-in comes first because the update below edits the current role.
    signInTestRole();
    global->updateCurrentRole([who](RoleModel& role) {
        // Parents get 2, students 3, and teachers, head teachers and school managers 1.
        // HeadOfParents thus becomes role 2 with sub-role 5, and SchoolManager role 1 with
        // sub-role 4.
        role.roleType = who == Who::Parent || who == Who::HeadOfParents ? 2 : who == Who::Student ? 3 : 1;
        role.subRoleType = who == Who::HeadTeacher || who == Who::HeadOfParents ? 5 : who == Who::SchoolManager ? 4 : 0;
    });
}

// Rows that several editions share unchanged. An edition that differs in title or picture spells
// out its own.
const LeftMenuRow changeRole{.title = "切换角色", .image = "center_changeRole"};
const LeftMenuRow setting{.title = "设置", .image = "center_setting"};
// The two hyphens belong to the title. The row named 在线客服 in the first list below has neither the
// hyphens nor this picture, so it cannot use this constant.
const LeftMenuRow onlineService{.title = "在线客服--", .image = "center_experience"};
const LeftMenuRow share{.title = "分享给好友", .image = "share_icon"};

}  // namespace

class MenuAndAddresses : public ::testing::Test {
protected:
    // The server is fixed before each test, so addresses built from the base do not depend on the
    // edition's own setting.
    void SetUp() override { platform::Bundle::setServerOverrideForTesting("http://127.0.0.1:8123"); }
    static void runAs(const char* edition) { platform::Bundle::main().overrideInfo("CFBundleName", edition); }
};

TEST_F(MenuAndAddresses, TheMenuRowsOfEveryEditionAndRole) {
    // The order of the rows is part of what is compared, here and in the lists that follow.
    const Rows tarsel = {changeRole,
                         {.title = "积分中心", .image = "center_memberCenter"},
                         {.title = "在线客服", .image = "customerService"},
                         setting};
    // A copy is extended, so the list for the other roles stays as it was. The extra row goes to
    // the front.
    Rows tarselHead = tarsel;
    tarselHead.insert(tarselHead.begin(), {.title = "业务审核", .image = "center_apps"});
    const Rows kesmarTeacher = {{.title = "业务协办", .image = "center_apps"},
                                onlineService,
                                share,
                                changeRole,
                                {.title = "会员中心", .image = "center_Points"},
                                {.title = "扫一扫登录网站", .image = "left_menu_scan"},
                                {.title = "教师问卷", .image = "questionnaires"},
                                setting};
    // Compared with the teacher's list the first row opens services instead of assisting with
    // them, the scan row has a shorter title, and the questionnaire row is gone.
    const Rows kesmarParent = {{.title = "业务开通", .image = "center_apps"},
                               onlineService,
                               share,
                               changeRole,
                               {.title = "会员中心", .image = "center_Points"},
                               {.title = "扫一扫", .image = "left_menu_scan"},
                               setting};
    // The parent's rows without 会员中心.
    const Rows kesmarStudent = {{.title = "业务开通", .image = "center_apps"},  onlineService, share, changeRole,
                                {.title = "扫一扫", .image = "left_menu_scan"}, setting};
    const Rows orvin = {onlineService, {.title = "我的收藏", .image = "center_collect"}, changeRole, setting};
    const Rows lunvarParent = {changeRole,
                               {.title = "积分中心", .image = "center_apps"},
                               {.title = "业务办理", .image = "center_apps"},
                               {.title = "话费充值", .image = "recharge"},
                               {.title = "客服咨询", .image = "center_apps"},
                               share,
                               setting};
    Rows lunvarOther = lunvarParent;
    // Index 2 is 业务办理, after the role change and 积分中心, so everyone but a parent gets six rows
    // instead of seven. Putting a row before it in the parent's list would make this remove the
    // wrong one.
    lunvarOther.erase(lunvarOther.begin() + 2);
    const Rows sorvikTeacher = {{.title = "班圈管理", .image = "center_apps"},
                                {.title = "客户服务", .image = "customerService"},
                                {.title = "我的金豆", .image = "left_menu_point"},
                                {.title = "分享给好友", .image = "left_menu_share"},
                                changeRole,
                                setting};
    // The share row keeps its title but has another picture than the shared constant, so it is
    // written out here.
    const Rows sorvikOther = {
        {.title = "业务开通", .image = "left_menu_opencp"},  {.title = "已订购", .image = "left_menu_cp_order"},
        {.title = "客户服务", .image = "customerService"},   {.title = "我的金豆", .image = "left_menu_point"},
        {.title = "分享给好友", .image = "left_menu_share"}, changeRole,
        {.title = "扫一扫", .image = "left_menu_scan"},      setting};
    const Rows wendaro = {onlineService, share, changeRole, setting};
    // Both variants put one row before the plain list: orders for parents, the audit for head
    // teachers and school managers of the province edition.
    Rows wendaroOrders = wendaro;
    wendaroOrders.insert(wendaroOrders.begin(), {.title = "我的订购", .image = "setting_appadd"});
    Rows provinceAudit = wendaro;
    provinceAudit.insert(provinceAudit.begin(), {.title = "资料审核", .image = "center_audit"});
    // The short list for a name that has no menu of its own, as the last two cases show.
    const Rows plain = {changeRole, setting};

    struct Case {
        const char* edition;
        Who who;
        Rows rows;
    };
    // Signed out has no uniform rule: it gets the parent's rows in QuvKesmar, but the rows of
    // those who are not parents in QuvLunvar and QuvWendaro. Sub-role 5 brings the extra row in
    // QuvTarsel even to a parent, whereas in QuvWendaroProvince the role decides first and such a
    // parent gets the orders row.
    const std::vector<Case> cases = {
        {"QuvTarsel", Who::HeadTeacher, tarselHead},
        {"QuvTarsel", Who::Teacher, tarsel},
        {"QuvTarsel", Who::SchoolManager, tarsel},
        {"QuvTarsel", Who::Parent, tarsel},
        {"QuvTarsel", Who::Student, tarsel},
        {"QuvTarsel", Who::HeadOfParents, tarselHead},
        {"QuvTarsel", Who::SignedOut, tarsel},
        {"QuvPomra", Who::HeadTeacher, tarselHead},
        {"QuvPomra", Who::Parent, tarsel},
        {"QuvKesmar", Who::Teacher, kesmarTeacher},
        {"QuvKesmar", Who::HeadTeacher, kesmarTeacher},
        {"QuvKesmar", Who::Parent, kesmarParent},
        {"QuvKesmar", Who::Student, kesmarStudent},
        {"QuvKesmar", Who::SignedOut, kesmarParent},
        {"QuvOrvin", Who::Teacher, orvin},
        {"QuvOrvin", Who::SignedOut, orvin},
        {"QuvLunvar", Who::Parent, lunvarParent},
        {"QuvLunvar", Who::Teacher, lunvarOther},
        {"QuvLunvar", Who::Student, lunvarOther},
        {"QuvLunvar", Who::SignedOut, lunvarOther},
        {"QuvSorvik", Who::Teacher, sorvikTeacher},
        {"QuvSorvik", Who::Parent, sorvikOther},
        {"QuvSorvik", Who::SignedOut, sorvikOther},
        {"QuvWendaro", Who::Teacher, wendaro},
        {"QuvWendaro", Who::Parent, wendaroOrders},
        {"QuvWendaro", Who::SignedOut, wendaro},
        {"QuvWendaroProvince", Who::HeadTeacher, provinceAudit},
        {"QuvWendaroProvince", Who::SchoolManager, provinceAudit},
        {"QuvWendaroProvince", Who::Teacher, wendaro},
        {"QuvWendaroProvince", Who::HeadOfParents, wendaroOrders},
        {"QuvWendaroProvince", Who::SignedOut, wendaro},
        {"PennarollForKm", Who::Teacher, plain},
        {"SomeOtherName", Who::HeadTeacher, plain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + ", " + nameOf(c.who));
        // Edition and role are both set before the menu is asked for, and anew in each case, so
        // the cases may stand in any order.
        runAs(c.edition);
        become(c.who);
        const Rows rows = M::getLeftMenuDataList();
        // The loop below indexes both lists together, so a difference in length has to stop the
        // test first.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].title, c.rows[i].title) << "row " << i;
            EXPECT_EQ(rows[i].image, c.rows[i].image) << "row " << i;
        }
    }
}

TEST_F(MenuAndAddresses, PagesWithNobodySignedInAndTheAddressOfAVote) {
    become(Who::SignedOut);
    const std::string base = DataConfig::GET_BASE_URL();
    // With nobody signed in, missing texts appear as "(null)" in percent-encoded form and missing
    // numbers as 0. The pages receive exactly these characters, so they are compared in full.
    EXPECT_EQ(M::getOurWebsiteHtmlUrlWithEnum(M::kExamScorePage),
              DataConfig::examScoreServerURL() + "/examscore.do?action=index&type=3&objectid=0&abb=%28null%29");
    EXPECT_EQ(M::getOurWebsiteHtmlUrlWithEnum(M::kOnlineCustomerServicePage),
              base +
                  "/mobile/h5/online_customer_service/index.html?userId=0&schoolId=0&area=%28null%29"
                  "&areaAbb=%28null%29&accountType=0");
    // This page leaves missing texts empty instead of writing "(null)", and its path follows the
    // host without a slash being added.
    EXPECT_EQ(
        M::getOurWebsiteHtmlUrlWithEnum(M::kPartnerMoreCirclesPage),
        DataConfig::getQojNetHostUrl() + "webviewH5/km/circle/more-circle.html?cityCode=&grades=&roleScope=0&quvId=0");
    EXPECT_EQ(M::getOurWebsiteHtmlUrlWithEnum(M::kMealPage),
              base +
                  "/site/meal/index?CityId=%28null%29&UserId=0&RoleType=0&Session=%28null%29&classId=0&schoolId=0"
                  "&phone=%28null%29&stuNumber=%28null%29");

    // A vote: page 5 with the vote after the identity query, its id unable to add a key.
    become(Who::Parent);
    // The expected text is built from the vote page of the same session, so this checks just what
    // is appended: the vote id, as the last parameter.
    EXPECT_EQ(M::getVoteDetailUrlWithVoteId("v-17"),
              *M::getOurWebsiteHtmlUrlWithEnum(M::kVoteLogPage) + "&voteid=v-17");
    // Unescaped, the & would start a second Session parameter and the # would turn the rest into a
    // fragment that is not sent.
    const std::string hostile = M::getVoteDetailUrlWithVoteId("1&Session=x#y");
    // The text is compared from the last &voteid= to the end, so nothing may follow the id.
    EXPECT_EQ(hostile.substr(hostile.rfind("&voteid=")), "&voteid=1%26Session%3Dx%23y");
    // Looks at the whole address, not just the id.
    EXPECT_EQ(hostile.find("#"), std::string::npos);
    // The identity query's keys, in their order.
    const std::string query = M::getUserInfoForParameters();
    // Each search starts just past the previous key. Were the second key to stand before the
    // first, its search would begin behind it and find nothing, so the loop checks order as well
    // as presence.
    size_t at = 0;
    for (const char* key : UserInfoQuery::kKeys) {
        const size_t found = query.find(std::string(key) + "=", at);
        // Stops at a missing key, because npos + 1 wraps round to 0 and the next search would
        // start from the beginning again.
        ASSERT_NE(found, std::string::npos) << key;
        at = found + 1;
    }
}
