// The messages tab's tools by edition and role, the pages that carry the
// user's identity, and the pop-ups each user may see.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataConfig.h"
#include "data/Edition.h"
#include "data/TrustedOrigins.h"
#include "desk/HomeModels.h"
#include "messages/MessageMainViewController.h"
#include "platform/foundation/Bundle.h"
#include "session/UserModuleModels.h"
#include "study/CPModuleData.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/TestSession.h"

namespace quv::test {
namespace {

// The edition is read from the bundle name, so replacing that entry is enough to switch it. A test
// calls this before it asks for anything that depends on the edition.
void runAs(const std::string& edition) {
    platform::Bundle::main().overrideInfo("CFBundleName", edition);
}

// A tool without a title gives an empty string, so it still takes up its place in the comparison.
std::vector<std::string> toolTitles(int32_t roleType) {
    std::vector<std::string> titles;
    for (const auto& tool : CPModuleData::getAllToolsWithUserType(roleType)) titles.push_back(tool->val.value_or(""));
    return titles;
}

TEST(MessageTabTools, TheFixedListsFollowTheEditionAndTheRole) {
    struct Case {
        const char* edition;
        int32_t role;
        std::vector<std::string> titles;
        const char* firstIcon;
    };
    // Role 0 of kTarsel expects the same list as role 2, so an unknown role falls back to those
    // four tools. The last case has no tools at all and therefore no first icon.
    const Case cases[] = {
        {.edition = edition::kTarsel,
         .role = 1,
         .titles = {"布置作业", "发通知", "相册", "班级动态"},
         .firstIcon = "send_homework"},
        {.edition = edition::kTarsel,
         .role = 2,
         .titles = {"班级动态", "成长树", "相册", "通迅录"},
         .firstIcon = "class_album"},
        {.edition = edition::kTarsel,
         .role = 0,
         .titles = {"班级动态", "成长树", "相册", "通迅录"},
         .firstIcon = "class_album"},
        {.edition = edition::kOrvin,
         .role = 1,
         .titles = {"布置作业", "发通知", "班级公告", "发起群聊", "查考勤", "看相册", "点击拨号", "热门活动"},
         .firstIcon = "send_homework"},
        {.edition = edition::kWendaroProvince,
         .role = 3,
         .titles = {"查询课程", "查询成绩", "考勤查询", "班级相册", "电子期刊"},
         .firstIcon = "course_select"},
        {.edition = edition::kWendaro,
         .role = 1,
         .titles = {"群发短信", "布置作业", "考勤查询", "查询课程", "成长空间", "发布公告", "点评学生", "电子期刊"},
         .firstIcon = "share_sms"},
        {.edition = edition::kLunvar,
         .role = 1,
         .titles = {"布置作业", "发通知", "发公告", "查课程"},
         .firstIcon = "send_homework"},
        {.edition = edition::kLunvar, .role = 2, .titles = {}, .firstIcon = nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + std::to_string(c.role));
        runAs(c.edition);
        EXPECT_EQ(toolTitles(c.role), c.titles);
        auto tools = CPModuleData::getAllToolsWithUserType(c.role);
        // A tool's id is its position in the list, written as text. In kOrvin's teacher list, for
        // example, "查考勤" is the fifth tool and has the id "4".
        for (size_t i = 0; i < tools.size(); ++i) EXPECT_EQ(tools[i]->modelId, std::to_string(i));
        // The null icon of the empty list keeps front() from being called on an empty vector.
        if (c.firstIcon) {
            EXPECT_EQ(tools.front()->name, c.firstIcon);
        }
    }
}

// Signs in a role whose session, city and phone contain characters with a meaning in a query, such
// as &, =, #, + and the space. If one were joined unencoded, it would split or cut off the query.
// The role has to exist before updateCurrentRole can change it.
class IdentityPages : public ::testing::Test {
protected:
    void SetUp() override {
        runAs(edition::kTarsel);
        platform::Bundle::setServerOverrideForTesting("http://127.0.0.1:8123");
        signInTestRole(7001, "s&e=s#s+n ion");
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([](RoleModel& r) {
            r.areaAbb = "台州 a&b";
            r.phone = "+86 138=1";
        });
    }
};

TEST_F(IdentityPages, TheSessionPagesJoinTheLeadingKeysEncoded) {
    const std::string base = "http://127.0.0.1:8123";
    // The session "s&e=s#s+n ion" becomes "s%26e%3Ds%23s%2Bn%20ion": & is %26, = is %3D, # is %23,
    // + is %2B, and a space is %20, not a plus sign. The keys are compared in this fixed order.
    const std::string identity4 =
        "CityId=%E5%8F%B0%E5%B7%9E%20a%26b&UserId=7001&RoleType=2&Session=s%26e%3Ds%23s%2Bn%20ion";
    struct Case {
        const char* title;
        std::string address;
    };
    const Case cases[] = {
        {.title = "查成绩", .address = base + "/site/checkresults/index?" + identity4},
        {.title = "查询成绩", .address = base + "/site/checkresults/index?" + identity4},
        {.title = "查课程", .address = base + "/site/courseschedule/index?" + identity4},
        {.title = "成长树",
         .address = base + "/site/growtree/index?" + identity4 + "&classId=4001&schoolId=3001&phone=%2B86%20138%3D1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(MessageMainViewController::toolPageAddress(c.title), c.address);
    }
    EXPECT_FALSE(MessageMainViewController::toolPageAddress("相册")) << "a title without a page";
}

TEST_F(IdentityPages, NothingIsJoinedToABaseOffTheAllowList) {
    // The override set in SetUp has to go first, because the base address is meant to come from
    // the settings changed below.
    platform::Bundle::setServerOverrideForTesting(std::nullopt);
    nlohmann::json settings = platform::Bundle::main().infoValue(platform::Bundle::kSettingsKey);
    // Asserted because the next lines assign by key, which needs a JSON object. The settings are
    // changed in a copy and put back as a whole, so the other entries stay as they were.
    ASSERT_TRUE(settings.is_object());
    settings[settings::kServerBaseURLs][edition::kTarsel] = "http://127.0.0.9:9";
    settings[TrustedOrigins::kSettingKey] = nlohmann::json::array({"http://127.0.0.1:8123"});
    platform::Bundle::main().overrideInfo(platform::Bundle::kSettingsKey, settings);
    ASSERT_EQ(DataConfig::GET_BASE_URL(), "http://127.0.0.9:9");
    EXPECT_EQ(MessageMainViewController::toolPageAddress("查成绩"), "http://127.0.0.9:9/site/checkresults/index");
    EXPECT_EQ(MessageMainViewController::toolPageAddress("成长树"), "http://127.0.0.9:9/site/growtree/index");
}

TEST(MessageTabPopups, EachUserSeesTheItemsOfTheirRole) {
    std::vector<std::shared_ptr<PopupItemModel>> items;
    for (int64_t type : {1, 2, 3, 4, 5, 6}) {
        auto item = std::make_shared<PopupItemModel>();
        item->roleType = type;
        item->pictureUrl = quv::test::refusingAddress("/p") + std::to_string(type) + ".png";
        items.push_back(item);
    }
    // Has a role type that everybody sees but no picture. Each expected list contains 5 once, so
    // this second item of type 5 must be left out.
    auto noPicture = std::make_shared<PopupItemModel>();
    noPicture->roleType = 5;
    items.push_back(noPicture);
    struct Case {
        const char* who;
        int32_t role;  // 0: nobody signed in
        std::vector<int64_t> shown;
    };
    // Type 5 goes to everybody, 1 to signed-out users, 2 to each signed-in role, 3 to teachers and
    // 4 to parents. Type 6 appears in no list.
    const Case cases[] = {
        {.who = "signed out", .role = 0, .shown = {1, 5}},
        {.who = "teacher", .role = 1, .shown = {2, 3, 5}},
        {.who = "parent", .role = 2, .shown = {2, 4, 5}},
        {.who = "student", .role = 3, .shown = {2, 5}},
    };
    runAs(edition::kLunvar);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        // The user is removed before each case, so that the signed-out case really has none and no
        // role is carried over from the case before.
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        if (c.role != 0) {
            signInTestRole();
            QuvGlobal::sharedQuvGlobal()->updateCurrentRole([&c](RoleModel& r) { r.roleType = c.role; });
        }
        std::vector<int64_t> shown;
        for (const auto& item : MessageMainViewController::popupItemsForPresentUser(items))
            shown.push_back(item->roleType);
        EXPECT_EQ(shown, c.shown);
    }
}

}  // namespace
}  // namespace quv::test
