// The screens no other screen opens yet: the SMS verification step, the
// password setting after it, and the plain login screen with its logo view.
#include <gtest/gtest.h>

#include "login/LoginViewController.h"
#include "login/SettingPwdViewController.h"
#include "login/SmsCodeCountdown.h"
#include "login/VerificationCodeViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "session/UserModuleModels.h"
#include "tests/login/LoginFixture.h"
#include "tests/login/TypedCredential.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"

using namespace quv;
using namespace quv::test;

namespace {

class SmsSteps : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        runAs("QuvWendaro");
    }
    // A login screen at the root and the screen pushed over it.
    template <class Screen>
    std::shared_ptr<Screen> pushOverLogin(std::shared_ptr<Screen> screen) {
        root = std::make_shared<FirstLoginViewController>();
        stack = host(root);
        stack->pushViewController(screen, false);
        letTimePass();
        return screen;
    }
    std::shared_ptr<FirstLoginViewController> root;
    std::shared_ptr<BaseNavigationViewController> stack;
};

TEST_F(SmsSteps, TheCodeGoesToTheAccountAndIsCheckedAgainstTheRememberedOne) {
    UserModuleData::saveAccountNo(std::string("13800000009"), std::nullopt);
    reply(DataConfig::GET_USER_MODULE(), UserModuleData::kAuthCodeCmd);
    auto accepted = envelope(1, "ok", UserModuleData::kCheckAuthCodeCmd);
    accepted["isTrue"] = 1;
    backend.onSequence(
        commandRoute(DataConfig::GET_USER_MODULE(), UserModuleData::kCheckAuthCodeCmd),
        {Reply{.body = envelope(1, "ok", UserModuleData::kCheckAuthCodeCmd).dump()}, Reply{.body = accepted.dump()}});
    auto screen = pushOverLogin(std::make_shared<VerificationCodeViewController>());
    auto button = screen->getCodeButton();
    ASSERT_TRUE(tap(*button));
    EXPECT_TRUE(overlaysShow("登录页的账号填写不正确"));
    EXPECT_TRUE(button->isEnabled()) << "no countdown without an account";

    screen->accountNo = "13811112222";
    clearOverlays();
    ASSERT_TRUE(tap(*button));
    EXPECT_EQ(button->currentTitle(), "59秒");
    ASSERT_TRUE(WAIT_FOR(overlaysShow("已发送验证码到『13811112222』，请注意查收")));
    EXPECT_EQ(userBodies(UserModuleData::kAuthCodeCmd)[0]["phoneNumber"], "13811112222");
    EXPECT_EQ(userBodies(UserModuleData::kAuthCodeCmd)[0]["type"], 0);

    // The code field takes ten characters at most.
    auto field = screen->verificationNV()->valueTextField();
    ASSERT_TRUE(typeInto(*field, "12345678901"));
    EXPECT_EQ(field->text(), "1234567890");
    screen->view()->endEditing(true);
    clearOverlays();

    // The first check says the code is wrong: the screen stays.
    ASSERT_TRUE(tap(*screen->nextButton()));
    ASSERT_TRUE(WAIT_FOR(userBodies(UserModuleData::kCheckAuthCodeCmd).size() == 1));
    ASSERT_TRUE(WAIT_FOR(inViewPromptGone(*screen->view())));
    letTimePass();
    EXPECT_EQ(stack->topViewController(), screen);
    clearOverlays();
    ASSERT_TRUE(tap(*screen->nextButton()));
    ASSERT_TRUE(WAIT_FOR(std::dynamic_pointer_cast<SettingPwdViewController>(stack->topViewController()) != nullptr));
    for (const auto& body : userBodies(UserModuleData::kCheckAuthCodeCmd)) {
        EXPECT_EQ(body["authCode"], "1234567890");
        EXPECT_EQ(body["account"], "13800000009") << "the remembered account, not accountNo";
    }
    auto next = std::dynamic_pointer_cast<SettingPwdViewController>(stack->topViewController());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->verificationCode.value_or(""), "1234567890");
}

TEST_F(SmsSteps, AnEmptyCodeIsNotChecked) {
    auto screen = pushOverLogin(std::make_shared<VerificationCodeViewController>());
    ASSERT_TRUE(tap(*screen->nextButton()));
    EXPECT_TRUE(overlaysShow("请输入验证码"));
    letTimePass(100);
    EXPECT_TRUE(userBodies(UserModuleData::kCheckAuthCodeCmd).empty());
}

TEST_F(SmsSteps, SettingThePasswordChecksInOrderAndReturnsToTheLogin) {
    struct Case {
        std::optional<std::string> account, code;
        std::string password, confirmation;
        std::vector<std::string> prompts;
        bool leaves;
    } cases[] = {
        {.account = std::nullopt,
         .code = "1",
         .password = "a",
         .confirmation = "a",
         .prompts = {"帐号为空"},
         .leaves = true},
        {.account = "13800000009",
         .code = std::nullopt,
         .password = "a",
         .confirmation = "a",
         .prompts = {"验证码为空"},
         .leaves = true},
        {.account = "13800000009",
         .code = "1",
         .password = " ",
         .confirmation = "a",
         .prompts = {"请输入新密码"},
         .leaves = false},
        {.account = "13800000009",
         .code = "1",
         .password = "a",
         .confirmation = "",
         .prompts = {"请输入确认密码"},
         .leaves = false},
        {.account = "13800000009",
         .code = "1",
         .password = "a",
         .confirmation = "b",
         .prompts = {"两次密码不一致"},
         .leaves = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prompts.front());
        platform::UserDefaults::standard()->removeObjectForKey(UserModuleData::kUserNameKey);
        if (c.account) UserModuleData::saveAccountNo(c.account, std::nullopt);
        auto screen = std::make_shared<SettingPwdViewController>();
        screen->verificationCode = c.code;
        pushOverLogin(screen);
        screen->newPwdNV()->valueTextField()->setText(c.password);
        screen->confirmPwdNV()->valueTextField()->setText(c.confirmation);
        clearOverlays();
        ASSERT_TRUE(tap(*screen->confirmButton()));
        EXPECT_TRUE(overlaysShow(c.prompts.front())) << ::testing::PrintToString(overlayTexts());
        letTimePass();
        EXPECT_EQ(stack->topViewController() != screen, c.leaves);
    }
    letTimePass(100);
    EXPECT_TRUE(userBodies(UserModuleData::kPasswordCmd).empty());

    reply(DataConfig::GET_USER_MODULE(), UserModuleData::kPasswordCmd);
    auto screen = std::make_shared<SettingPwdViewController>();
    screen->verificationCode = "4321";
    pushOverLogin(screen);
    screen->newPwdNV()->valueTextField()->setText("any length at all");
    screen->confirmPwdNV()->valueTextField()->setText("any length at all");
    clearOverlays();
    ASSERT_TRUE(tap(*screen->confirmButton()));
    ASSERT_TRUE(WAIT_FOR(overlaysShow("重置密码成功，请重新登录!")));
    letTimePass();
    EXPECT_EQ(stack->topViewController(), root);
    EXPECT_TRUE(root->hadAccountAndPassword);
    auto body = userBodies(UserModuleData::kPasswordCmd).at(0);
    EXPECT_EQ(body["type"], 2);
    EXPECT_EQ(body["authCode"], "4321");
    EXPECT_EQ(body["account"], "13800000009");
    EXPECT_EQ(body["newPassword"], "any length at all");
}

class PlainLogin : public SmsSteps {};

TEST_F(PlainLogin, EmptyFieldsGetTheirAlertAndTheButtonSaysWhileTheRequestIsOut) {
    auto screen = std::make_shared<LoginViewController>();
    stack = host(screen);
    EXPECT_EQ(screen->title(), "登  录");
    struct Case {
        std::string account, password, alert;
    } cases[] = {
        {.account = "   ", .password = "pw", .alert = "请输入账号"},
        {.account = "user", .password = "  ", .alert = "密码不能为空"},
    };
    for (const auto& c : cases) {
        screen->userNameField()->setText(c.account);
        screen->passWordField()->setText(c.password);
        ASSERT_TRUE(tap(*screen->loginButton()));
        ASSERT_EQ(platform::ui::AlertView::visibleAlerts().size(), 1u) << c.alert;
        auto alert = platform::ui::AlertView::visibleAlerts().front();
        EXPECT_EQ(alert->title(), "温馨提示");
        EXPECT_EQ(alert->message(), c.alert);
        alert->dismissWithClickedButtonIndex(0, false);
        letTimePass();
    }
    EXPECT_TRUE(userBodies(UserModuleData::kLoginCmd).empty());

    replyFailure(DataConfig::GET_USER_MODULE(), UserModuleData::kLoginCmd, 0, "密码错误");
    auto hold = backend.hold(commandRoute(DataConfig::GET_USER_MODULE(), UserModuleData::kLoginCmd));
    screen->userNameField()->setText("user");
    screen->passWordField()->setText(" pw ");
    ASSERT_TRUE(tap(*screen->loginButton()));
    EXPECT_EQ(screen->loginButton()->currentTitle(), "正在登录……");
    hold.release();
    ASSERT_TRUE(WAIT_FOR(overlaysShow("密码错误")));
    EXPECT_EQ(screen->loginButton()->currentTitle(), "登  录");
    EXPECT_EQ(userBodies(UserModuleData::kLoginCmd).at(0)["password"], " pw ") << "sent untrimmed";
    // Remembered through the session layer: encrypted, read back as typed.
    EXPECT_EQ(UserModuleData::getPassword(), " pw ");
    auto stored = platform::UserDefaults::standard()->objectForKey(UserModuleData::kPasswordKey);
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->is_string()) << "never plain text under \"password\"";
}

TEST_F(PlainLogin, ThePasswordFieldReadsBothStoredFormsAndTheClearButtonsForgetIt) {
    struct Case {
        const char* label;
        std::function<void()> store;
    } cases[] = {
        {.label = "encrypted", .store = [] { UserModuleData::saveAccountNo(std::string("u1"), std::string("p1")); }},
        {.label = "plain from an older version",
         .store =
             [] {
                 UserModuleData::saveAccountNo(std::string("u1"), std::nullopt);
                 platform::UserDefaults::standard()->setString("p1", UserModuleData::kPasswordKey);
             }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        c.store();
        auto screen = std::make_shared<LoginViewController>();
        stack = host(screen);
        EXPECT_EQ(screen->userNameField()->text(), "u1");
        EXPECT_EQ(screen->passWordField()->text(), "p1");
        EXPECT_EQ(screen->userNameField()->tag(), LoginViewController::kAccountFieldTag);
        EXPECT_EQ(screen->passWordField()->tag(), LoginViewController::kPasswordFieldTag);
        // Clearing the account empties the password field; clearing the password forgets it.
        EXPECT_TRUE(screen->textFieldShouldClear(*screen->userNameField()));
        EXPECT_EQ(screen->passWordField()->text(), "");
        EXPECT_EQ(UserModuleData::getPassword(), "p1");
        screen->passWordField()->setText("p1");
        EXPECT_TRUE(screen->textFieldShouldClear(*screen->passWordField()));
        EXPECT_EQ(screen->passWordField()->text(), "");
        EXPECT_EQ(UserModuleData::getPassword(), "");
        EXPECT_FALSE(platform::UserDefaults::standard()->objectForKey(UserModuleData::kPasswordKey)->is_string());
    }
}

TEST_F(PlainLogin, TheLogoIsARoundPictureCentredOnTheScreen) {
    auto logo = platform::ui::View::make<LogoView>(platform::ui::Rect(0, 30, 200, 80));
    auto picture = logo->logoImageView();
    EXPECT_EQ(picture->frame(), platform::ui::Rect((320 - 80) / 2.0, 0, 80, 80));
    EXPECT_EQ(picture->layer().cornerRadius(), 40);
    EXPECT_TRUE(picture->clipsToBounds());
}

}  // namespace
