// Ordering service packages from the logic screen: the confirmation by
// role, the order sent by the alert's tag with exactly its keys, the fixed
// success texts and the server's failure text; and the tag-202 dial.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/DataConfig.h"
#include "platform/ui/Application.h"
#include "session/BusinessModels.h"
#include "study/CPModuleData.h"
#include "tests/shell/CallFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

class ServiceOrder : public CallScreenTest {
protected:
    static std::shared_ptr<BusinessDetailModel> package() {
        auto p = std::make_shared<BusinessDetailModel>();
        p->businessCode = "B-7";
        p->name = "平安短信";
        p->desc = "每月5元";
        return p;
    }
    static std::shared_ptr<BusinessListModel> member(const std::string& userId) {
        auto m = std::make_shared<BusinessListModel>();
        m->userId = userId;
        m->userName = "小明";
        m->phone = "13900000009";
        return m;
    }
    // The request's own keys (without the common parameters and "cmd").
    static nlohmann::json ownKeys(nlohmann::json body) {
        for (const char* key :
             {"cmd", "platform", "appName", "machineCode", "apiVersion", "channel", "token", "session", "userId",
              "accountId", "joinId", "userType", "area", "areaAbb", "schoolId", "classId", "gradebank", "level"})
            body.erase(key);
        return body;
    }
};

TEST_F(ServiceOrder, TheRoleDecidesTheConfirmationTheTagAndTheOrder) {
    struct Case {
        int32_t roleType;
        std::string userId;
        int64_t tag;
        std::string message;
        int64_t cmd;
        nlohmann::json keys;
        std::string success;
    } cases[] = {
        {.roleType = 1,
         .userId = "1234",
         .tag = 103,
         .message = "您将为小明(13900000009)协办开通\"平安短信\",\n每月5元。",
         .cmd = CPModuleData::kBusinessOpenCmd,
         .keys = {{"familyId", 1234}, {"businessCode", "B-7"}, {"open", 1}},
         .success = "操作成功，等待家长确认即可开通"},
        {.roleType = 1,
         .userId = "abc",
         .tag = 103,
         .message = "您将为小明(13900000009)协办开通\"平安短信\",\n每月5元。",
         .cmd = CPModuleData::kBusinessOpenCmd,
         .keys = {{"familyId", 0}, {"businessCode", "B-7"}, {"open", 1}},
         .success = "操作成功，等待家长确认即可开通"},
        {.roleType = 2,
         .userId = "1234",
         .tag = 104,
         .message = "您开通的业务套餐\"平安短信\",\n每月5元。",
         .cmd = CPModuleData::kBusinessOpenByMyselfCmd,
         .keys = {{"businessCode", "B-7"}, {"open", 1}},
         .success = "操作成功，您将收到一条确认短信，按短信提示回复即可完成开通"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message + " " + c.userId);
        signInAs(c.roleType);
        reply(DataConfig::GET_CP_MODULE(), c.cmd, {{"msg", "服务器的话"}});
        const size_t before = bodiesFor(DataConfig::GET_CP_MODULE(), c.cmd).size();
        auto alert = screen->openBusinessWithBusinessDetailModel(package(), member(c.userId));
        settle();
        ASSERT_TRUE(alert->isVisible());
        EXPECT_EQ(alert->tag(), c.tag);
        EXPECT_EQ(alert->title(), "提示");
        EXPECT_EQ(alert->message(), c.message);
        ASSERT_TRUE(tap(*alert->buttonAtIndex(alert->firstOtherButtonIndex())));  // "去开通"
        ASSERT_TRUE(WAIT_FOR(showsText(c.success)));
        auto bodies = bodiesFor(DataConfig::GET_CP_MODULE(), c.cmd);
        ASSERT_EQ(bodies.size(), before + 1);
        EXPECT_EQ(ownKeys(bodies.back()), c.keys);
        EXPECT_FALSE(showsText("服务器的话"));
        settle(3000);
    }
}

TEST_F(ServiceOrder, CancelSendsNothingAndAFailureShowsTheServersText) {
    signInAs(1);
    auto alert = screen->openBusinessWithBusinessDetailModel(package(), member("7"));
    settle();
    ASSERT_TRUE(tap(*alert->buttonAtIndex(alert->cancelButtonIndex())));
    settle();
    EXPECT_TRUE(backend.requests().empty());

    replyFailure(DataConfig::GET_CP_MODULE(), CPModuleData::kBusinessOpenCmd, 0, "该业务已开通");
    alert = screen->openBusinessWithBusinessDetailModel(package(), member("7"));
    settle();
    ASSERT_TRUE(tap(*alert->buttonAtIndex(alert->firstOtherButtonIndex())));
    ASSERT_TRUE(WAIT_FOR(showsText("该业务已开通")));
    EXPECT_FALSE(showsText(BaseLogicViewController::kJointOpenedText));
}

TEST_F(ServiceOrder, AlertTaggedTwoHundredTwoDialsOnlyAValidNumber) {
    auto app = ui::Application::shared();
    for (const auto& [phone, dials] : std::vector<std::pair<std::string, bool>>{
             {"13900000002", true}, {"139abc", false}, {"", false}, {"123456789012345678901", false}}) {
        SCOPED_TRACE(phone);
        screen->contactPerson = person(2, phone);
        const size_t opened = app->openedURLs().size();
        std::shared_ptr<ui::AlertViewDelegate> delegate(screen, static_cast<ui::AlertViewDelegate*>(screen.get()));
        auto alert = ui::View::make<ui::AlertView>(std::string("拨打"), phone, delegate, std::string("取消"),
                                                   std::vector<std::string>{"呼叫"});
        alert->setTag(BaseLogicViewController::kDialContactTag);
        alert->show();
        settle();
        ASSERT_TRUE(tap(*alert->buttonAtIndex(alert->firstOtherButtonIndex())));
        settle();
        ASSERT_EQ(app->openedURLs().size(), opened + (dials ? 1 : 0));
        if (dials) {
            EXPECT_EQ(app->openedURLs().back(), "tel://" + phone);
        }
    }
}

}  // namespace
