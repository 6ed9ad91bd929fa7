// The registration-details form in its four cases (new account, added
// role, business application, application): the rows shown, the details
// already known (command 100016), the checks in order, what is submitted
// (command 100015 with the remembered password), the outcome alert and the
// sign-in that follows it; the skip link, a city chosen again, and the
// school row before any city.
#include <gtest/gtest.h>

#include "login/CityViewController.h"
#include "login/SupplementInfoViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "session/BusinessModels.h"
#include "tests/login/AreaChainFixture.h"
#include "tests/login/TypedCredential.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"
#include "views/rows/TzNameValue.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

class SupplementInfo : public AreaChainTest {
protected:
    static constexpr const char* kAccount = "13800000001";
    static constexpr const char* kPassword = "pw-1";

    void SetUp() override {
        AreaChainTest::SetUp();
        asEdition("QuvTarsel");
        UserModuleData::saveAccountNo(std::string(kAccount), std::string(kPassword));
        reply(DataConfig::GET_USER_MODULE(), UserModuleData::kDoPerfectInfoCmd, {{"joinId", 1502}});
        replyLogin({2});
    }

    // The form at the root of the login window's stack, as the screens
    // that open it put it there.
    std::shared_ptr<SupplementInfoViewController> openForm(int64_t fromType, int64_t role) {
        auto form = std::make_shared<SupplementInfoViewController>();
        form->supplementInfoFromType = fromType;
        form->selectedRole = role;
        form->joinId = 1501;
        form->accountId = 2501;
        openLogin();
        loginStack()->pushViewController(form, false);
        letTimePass();
        return form;
    }
    // The choices a finished chain hands back, shown as on coming back.
    static void choose(SupplementInfoViewController& form, bool withBusiness) {
        form.setCityObj(NameValueModel::createWithModelId("c1", "青禾市", std::nullopt));
        form.setAreaObj(NameValueModel::createWithModelId("11", "东城区", std::nullopt));
        form.setSchoolObj(NameValueModel::createWithModelId("301", "青禾实验小学", std::nullopt));
        form.setClassObj(NameValueModel::createWithModelId("41", "三年级一班", std::nullopt));
        if (withBusiness) {
            auto business = std::make_shared<OpenBusinessViewModel>();
            business->modelId = "7";
            business->name = "平安短信";
            form.setBussinessObj(business);
        }
        form.setDataToUI();
    }
    static std::shared_ptr<platform::ui::AlertView> shownAlert() {
        auto alerts = platform::ui::AlertView::visibleAlerts();
        return alerts.empty() ? nullptr : alerts.back();
    }
    static bool loginWindowClosed() {
        auto login = UIApplicationAppInfo::loginWindow();
        return !login || login->isHidden() || !login->rootViewController();
    }
    static bool selected(const std::shared_ptr<platform::ui::View>& choice) {
        for (const auto& sub : choice->subviews())
            if (auto button = std::dynamic_pointer_cast<platform::ui::Button>(sub)) return button->isSelected();
        return false;
    }
};

TEST_F(SupplementInfo, TheFourCasesShowTheirRowsSubmitTheirIdsAndSignInAsTheirAlertSays) {
    struct Case {
        const char* what;
        int64_t fromType, role;
        bool signedIn;
        std::string title;
        bool child, business, notice, skip;
        json sent;
        std::string message;
        bool signsIn;
    } cases[] = {
        {.what = "a parent's new account",
         .fromType = SupplementInfoViewController::kNewAccount,
         .role = 2,
         .signedIn = false,
         .child = true,
         .skip = true,
         .sent = {{"userType", 2},
                  {"joinId", 1501},
                  {"accountId", 2501},
                  {"studentName", "林小雨"},
                  {"businessType", -1},
                  {"businessId", -1}},
         .message = "恭喜您，注册成功！您的账号为：13800000001",
         .signsIn = true},
        {.what = "a teacher's added role",
         .fromType = SupplementInfoViewController::kAddedRole,
         .role = 1,
         .signedIn = true,
         .sent = {{"userType", 1},
                  {"joinId", 0},
                  {"accountId", 9001},
                  {"studentName", "-1"},
                  {"businessType", -1},
                  {"businessId", -1}},
         .message = "角色添加成功！",
         .signsIn = true},
        {.what = "a signed-in business application",
         .fromType = SupplementInfoViewController::kBusinessApplication,
         .role = 0,
         .signedIn = true,
         .title = "开通Corvale",
         .child = true,
         .business = true,
         .notice = true,
         .sent = {{"userType", 2},
                  {"joinId", 8001},
                  {"accountId", 9001},
                  {"studentName", "林小雨"},
                  {"businessType", 3},
                  {"businessId", 7}},
         .message = "恭喜，您的申请已成功提交，请耐心等待审核结果。",
         .signsIn = false},
        {.what = "an application without a business",
         .fromType = SupplementInfoViewController::kApplication,
         .role = 2,
         .signedIn = true,
         .child = true,
         .sent = {{"userType", 2},
                  {"joinId", 8001},
                  {"accountId", 9001},
                  {"studentName", "林小雨"},
                  {"businessType", -1},
                  {"businessId", -1}},
         .message = "恭喜，您的申请已成功提交，请耐心等待审核结果。",
         .signsIn = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        if (c.signedIn) signInTestRole();
        reply(DataConfig::GET_USER_MODULE(), UserModuleData::kGetPerfectInfoCmd);
        backend.clearRequests();
        auto form = openForm(c.fromType, c.role);

        EXPECT_EQ(form->childNameView() != nullptr, c.child);
        EXPECT_EQ(form->childSexView() != nullptr, c.child);
        EXPECT_EQ(form->businessView() != nullptr, c.business);
        EXPECT_EQ(form->promoptLabel() != nullptr, c.notice);
        EXPECT_EQ(form->skipLabel() != nullptr, c.skip);
        if (!c.title.empty()) {
            EXPECT_EQ(form->title(), c.title);
        }
        EXPECT_EQ(form->cityNameView()->frame().y(), c.child ? 88 : 0) << "rows follow one another from the top";
        EXPECT_EQ(form->cityNameView()->valueTextField()->placeholder(),
                  c.child ? "请选择孩子所在城市" : "请选择所在城市");
        if (c.fromType >= SupplementInfoViewController::kBusinessApplication) {
            ASSERT_TRUE(WAIT_FOR(userBodies(UserModuleData::kGetPerfectInfoCmd).size() == 1));
            ASSERT_TRUE(WAIT_FOR(inViewPromptGone(*form->view())));
        } else {
            letTimePass();
            EXPECT_TRUE(userBodies(UserModuleData::kGetPerfectInfoCmd).empty()) << "asked only for applications";
        }

        if (c.child) {
            ASSERT_TRUE(typeInto(*form->childNameView()->valueTextField(), "林小雨"));
        }
        choose(*form, c.business);
        ASSERT_TRUE(tap(*form->confirmButton()));
        ASSERT_TRUE(WAIT_FOR(shownAlert() != nullptr));
        auto alert = shownAlert();
        EXPECT_EQ(alert->title(), "提示");
        EXPECT_EQ(alert->message(), c.message);

        auto bodies = userBodies(UserModuleData::kDoPerfectInfoCmd);
        ASSERT_EQ(bodies.size(), 1u);
        for (const auto& [key, value] : c.sent.items()) EXPECT_EQ(bodies[0][key], value) << key;
        EXPECT_EQ(bodies[0]["cityId"], "c1");
        EXPECT_EQ(bodies[0]["areaId"], 11);
        EXPECT_EQ(bodies[0]["schoolId"], 301);
        EXPECT_EQ(bodies[0]["classId"], 41);
        EXPECT_EQ(bodies[0]["stuSex"], 1);
        EXPECT_EQ(bodies[0]["phone"], kAccount);
        EXPECT_EQ(bodies[0]["newPassword"], kPassword) << "the remembered password goes with the details";
        EXPECT_TRUE(userBodies(UserModuleData::kLoginCmd).empty()) << "nothing signs in before the alert's button";

        ASSERT_TRUE(tap(*alert->buttonAtIndex(0)));
        if (c.signsIn) {
            ASSERT_TRUE(WAIT_FOR(userBodies(UserModuleData::kLoginCmd).size() == 1));
            auto login = userBodies(UserModuleData::kLoginCmd)[0];
            EXPECT_EQ(typedCredential(login["username"]), kAccount);
            EXPECT_EQ(typedCredential(login["password"]), kPassword);
        }
        ASSERT_TRUE(WAIT_FOR(loginWindowClosed())) << "the login window closes";
        if (!c.signsIn) {
            EXPECT_TRUE(userBodies(UserModuleData::kLoginCmd).empty());
        }
        clearOverlays();
    }
}

TEST_F(SupplementInfo, ChecksStopAtTheFirstMissingValueAndSendNothing) {
    struct Case {
        int64_t fromType, role;
        std::string child;
        int chosen;  // how many of city, district, school, class are chosen
        std::string prompt;
    } cases[] = {
        {.fromType = 0, .role = 2, .child = "", .chosen = 4, .prompt = "请输入孩子姓名"},
        {.fromType = 0, .role = 2, .child = "   ", .chosen = 4, .prompt = "请输入孩子姓名"},
        {.fromType = 0, .role = 2, .child = "林小雨", .chosen = 0, .prompt = "请选择一个城市"},
        {.fromType = 1, .role = 1, .chosen = 1, .prompt = "请选择一个镇区"},
        {.fromType = 1, .role = 1, .chosen = 2, .prompt = "请选择一所学校"},
        {.fromType = 1, .role = 1, .chosen = 3, .prompt = "请选择相应的班级"},
        {.fromType = 2, .role = 0, .child = "林小雨", .chosen = 4, .prompt = "请选择业务"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prompt + " " + std::to_string(c.chosen));
        auto form = std::make_shared<SupplementInfoViewController>();
        form->supplementInfoFromType = c.fromType;
        form->selectedRole = c.role;
        host(form);
        if (form->childNameView()) form->childNameView()->valueTextField()->setText(c.child);
        std::shared_ptr<NameValueModel> picked[] = {
            NameValueModel::createWithModelId("c1", "青禾市", std::nullopt),
            NameValueModel::createWithModelId("11", "东城区", std::nullopt),
            NameValueModel::createWithModelId("301", "青禾实验小学", std::nullopt),
            NameValueModel::createWithModelId("41", "三年级一班", std::nullopt)};
        for (int i = c.chosen; i < 4; ++i) picked[i] = std::make_shared<NameValueModel>();
        form->setCityObj(picked[0]);
        form->setAreaObj(picked[1]);
        form->setSchoolObj(picked[2]);
        form->setClassObj(picked[3]);
        clearOverlays();
        ASSERT_TRUE(tap(*form->confirmButton()));
        EXPECT_EQ(overlayTexts(), (std::vector<std::string>{c.prompt}));
    }
    letTimePass(100);
    EXPECT_TRUE(userBodies(UserModuleData::kDoPerfectInfoCmd).empty());
}

TEST_F(SupplementInfo, KnownDetailsFillTheFormAndAnySexButABoyIsSentAsAGirl) {
    struct Case {
        json known;
        std::string cityRow, schoolRow, childName;
        bool girl;
    } cases[] = {
        {.known = {{"studentName", "林小雨"},
                   {"city", "青禾市-东城区"},
                   {"school", "青禾实验小学-三年级一班"},
                   {"cityId", "c1"},
                   {"areaId", 11},
                   {"schoolId", 301},
                   {"classId", 41},
                   {"stuSex", 0}},
         .cityRow = "青禾市  东城区",
         .schoolRow = "青禾实验小学  三年级一班",
         .childName = "林小雨",
         .girl = true},
        {.known = {{"studentName", "不该出现"}, {"city", "青禾市-东城区"}, {"cityId", ""}},
         .cityRow = "",
         .schoolRow = "",
         .childName = "",
         .girl = false},
    };
    signInTestRole();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.known.dump());
        reply(DataConfig::GET_USER_MODULE(), UserModuleData::kGetPerfectInfoCmd, c.known);
        backend.clearRequests();
        auto form = std::make_shared<SupplementInfoViewController>();
        form->supplementInfoFromType = SupplementInfoViewController::kApplication;
        form->selectedRole = 2;
        host(form);
        ASSERT_TRUE(WAIT_FOR(inViewPromptGone(*form->view())));
        EXPECT_EQ(form->cityNameView()->valueTextField()->text(), c.cityRow);
        EXPECT_EQ(form->schoolNameView()->valueTextField()->text(), c.schoolRow);
        EXPECT_EQ(form->childNameView()->valueTextField()->text(), c.childName);
        EXPECT_EQ(selected(form->girlView()), c.girl);
        EXPECT_EQ(selected(form->boyView()), !c.girl);
        if (!c.girl) continue;
        ASSERT_TRUE(tap(*form->confirmButton()));
        ASSERT_TRUE(WAIT_FOR(userBodies(UserModuleData::kDoPerfectInfoCmd).size() == 1));
        auto sent = userBodies(UserModuleData::kDoPerfectInfoCmd)[0];
        EXPECT_EQ(sent["stuSex"], 2);
        EXPECT_EQ(sent["cityId"], "c1");
        EXPECT_EQ(sent["classId"], 41);
        ASSERT_TRUE(WAIT_FOR(shownAlert() != nullptr));
        shownAlert()->dismissWithClickedButtonIndex(0, false);
        letTimePass();
    }
}

TEST_F(SupplementInfo, TheSexChoiceFollowsTheTappedChoice) {
    auto form = openForm(SupplementInfoViewController::kNewAccount, 2);
    EXPECT_TRUE(selected(form->boyView()));
    ASSERT_TRUE(tap(*form->girlView()));
    EXPECT_TRUE(selected(form->girlView()));
    EXPECT_FALSE(selected(form->boyView()));
    EXPECT_EQ(form->stuSex, 2);
    ASSERT_TRUE(tap(*form->boyView()->subviews().front()));
    EXPECT_TRUE(selected(form->boyView()));
    EXPECT_EQ(form->stuSex, 1);
}

TEST_F(SupplementInfo, TheSkipLinkSignsInWithoutSendingTheDetails) {
    auto form = openForm(SupplementInfoViewController::kNewAccount, 1);
    ASSERT_NE(form->skipLabel(), nullptr);
    EXPECT_EQ(form->skipLabel()->text(), "跳过此步骤,完成注册");
    ASSERT_TRUE(tap(*form->skipLabel()));
    auto alert = shownAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), "恭喜您，注册成功！您的账号为：13800000001");
    ASSERT_TRUE(tap(*alert->buttonAtIndex(0)));
    ASSERT_TRUE(WAIT_FOR(userBodies(UserModuleData::kLoginCmd).size() == 1));
    EXPECT_TRUE(userBodies(UserModuleData::kDoPerfectInfoCmd).empty());
}

TEST_F(SupplementInfo, FailuresKeepTheFormForAnotherTry) {
    replyFailure(DataConfig::GET_USER_MODULE(), UserModuleData::kDoPerfectInfoCmd, 0, "班级已满");
    replyFailure(DataConfig::GET_USER_MODULE(), UserModuleData::kLoginCmd, 0, "密码错误");
    auto form = openForm(SupplementInfoViewController::kAddedRole, 1);
    choose(*form, false);
    ASSERT_TRUE(tap(*form->confirmButton()));
    ASSERT_TRUE(WAIT_FOR(overlaysShow("班级已满")));
    EXPECT_EQ(shownAlert(), nullptr);
    EXPECT_EQ(form->schoolNameView()->valueTextField()->text(), "青禾实验小学  三年级一班");

    reply(DataConfig::GET_USER_MODULE(), UserModuleData::kDoPerfectInfoCmd, {{"joinId", 1502}});
    clearOverlays();
    ASSERT_TRUE(tap(*form->confirmButton()));
    ASSERT_TRUE(WAIT_FOR(shownAlert() != nullptr));
    ASSERT_TRUE(tap(*shownAlert()->buttonAtIndex(0)));
    ASSERT_TRUE(WAIT_FOR(overlaysShow("密码错误")));
    letTimePass();
    EXPECT_FALSE(loginWindowClosed()) << "a failed sign-in leaves the form where it is";
    EXPECT_EQ(loginStack()->topViewController(), form);
}

TEST_F(SupplementInfo, AChosenCityClearsTheSchoolAndTheSchoolRowWantsACityFirst) {
    auto form = openForm(SupplementInfoViewController::kAddedRole, 1);
    auto nav = loginStack();
    clearOverlays();
    ASSERT_TRUE(tap(*form->schoolNameView()));
    EXPECT_TRUE(overlaysShow("请选择一个城市"));
    EXPECT_EQ(top(nav), form) << "no picker without a city";

    choose(*form, false);
    clearOverlays();
    ASSERT_TRUE(tap(*form->cityNameView()));
    letTimePass();
    ASSERT_NE(std::dynamic_pointer_cast<CityViewController>(nav->topViewController()), nullptr);
    ASSERT_TRUE(pick(nav, "青禾市"));
    ASSERT_TRUE(pick(nav, "西城区"));
    EXPECT_EQ(top(nav), form);
    EXPECT_EQ(form->cityNameView()->valueTextField()->text(), "青禾市  西城区");
    EXPECT_EQ(form->schoolNameView()->valueTextField()->text(), "") << "school and class are cleared";
    EXPECT_EQ(idOf(form->areaObj), "12");
    EXPECT_EQ(idOf(form->schoolObj), "");
    clearOverlays();
    ASSERT_TRUE(tap(*form->confirmButton()));
    EXPECT_TRUE(overlaysShow("请选择一所学校"));
}

}  // namespace
