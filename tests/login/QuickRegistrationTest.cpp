// Quick registration: the SMS code (type 1) with its countdown on the
// virtual clock, the code field's ten characters, the order of the
// checks, the next button, what the registration sends, and where each
// edition and the joining mode go afterwards, including the joining form
// again after coming back, without a second registration.
#include <gtest/gtest.h>

#include "core-session/QuvGlobal.h"
#include "data/Edition.h"
#include "login/JoinClassByNewUserViewController.h"
#include "login/LoginNotifications.h"
#include "login/QuickRegisterViewController.h"
#include "login/SLCodePicView.h"
#include "login/SmsCodeCountdown.h"
#include "login/SupplementInfoViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "session/UserModuleModels.h"
#include "shell/base/ScreenClass.h"
#include "tests/login/JoinFixture.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzImageValueView.h"

using namespace quv;
using namespace quv::test;

namespace {

class QuickRegistration : public JoinTest {
protected:
    // The screen pushed over a root screen.
    std::shared_ptr<QuickRegisterViewController> open(bool joinMode = false) {
        auto screen = std::make_shared<QuickRegisterViewController>();
        screen->isJoinClass = joinMode;
        screen->classId = 4242;
        screen->classCode = 87654321;
        screen->type = 3;
        stack = pushOverRoot(screen);
        return screen;
    }
    static void fillAll(const QuickRegisterViewController& screen, const std::string& phone, const std::string& code,
                        const std::string& password, const std::string& confirmation) {
        fill(screen.phoneNV(), phone);
        fill(screen.verificationNV(), code);
        fill(screen.newPwdNV(), password);
        fill(screen.confirmPwdNV(), confirmation);
    }
    void replyRegistration(int64_t accountId = 600, int64_t joinId = 700) {
        reply(DataConfig::GET_USER_MODULE(), UserModuleData::kPasswordCmd,
              {{"accountId", accountId}, {"joinId", joinId}});
    }
    std::shared_ptr<BaseNavigationViewController> stack;
};

TEST_F(QuickRegistration, TheCodeIsAskedForRegistrationAndCountsDownOnTheVirtualClock) {
    runAs("QuvTarsel");
    reply(DataConfig::GET_USER_MODULE(), UserModuleData::kAuthCodeCmd, {{"msg", "验证码已发送"}});
    auto screen = open();
    auto button = screen->getCodeButton();
    EXPECT_EQ(button->currentTitle(), "获得验证码");
    fill(screen->phoneNV(), "138 1234 5678");
    ASSERT_TRUE(tap(*button));
    EXPECT_EQ(button->currentTitle(), "59秒");
    EXPECT_FALSE(button->isEnabled());
    ASSERT_TRUE(WAIT_FOR(overlaysShow("验证码已发送"))) << "the reply's text shows";
    auto bodies = userBodies(UserModuleData::kAuthCodeCmd);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["phoneNumber"], "13812345678") << "sent without spaces";
    EXPECT_EQ(bodies[0]["type"], 1);
    letTimePass(30000);
    EXPECT_EQ(button->currentTitle(), "29秒");
    letTimePass(29000);
    EXPECT_EQ(button->currentTitle(), "0秒");
    letTimePass(1000);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->currentTitle(), "获得验证码");
    EXPECT_EQ(screen->countdown()->timerMaxSeconds(), SmsCodeCountdown::kSeconds);
}

TEST_F(QuickRegistration, ABadNumberStartsNoCountdownAndAFailedRequestCountsOnWhereItStopped) {
    runAs("QuvTarsel");
    auto screen = open();
    auto button = screen->getCodeButton();
    for (const char* bad : {"", "1381234567", "23812345678"}) {
        clearOverlays();
        fill(screen->phoneNV(), bad);
        ASSERT_TRUE(tap(*button));
        EXPECT_TRUE(overlaysShow("请填写正确的手机号")) << bad;
        EXPECT_FALSE(screen->countdown()->isRunning()) << bad;
    }
    letTimePass(100);
    EXPECT_TRUE(userBodies(UserModuleData::kAuthCodeCmd).empty());

    replyFailure(DataConfig::GET_USER_MODULE(), UserModuleData::kAuthCodeCmd, 0, "发送太频繁");
    clearOverlays();
    auto hold = backend.hold(commandRoute(DataConfig::GET_USER_MODULE(), UserModuleData::kAuthCodeCmd));
    fill(screen->phoneNV(), "13812345678");
    ASSERT_TRUE(tap(*button));
    ASSERT_TRUE(backend.waitForRequests(commandRoute(DataConfig::GET_USER_MODULE(), UserModuleData::kAuthCodeCmd), 1));
    letTimePass(2000);
    EXPECT_EQ(button->currentTitle(), "57秒");
    hold.release();
    ASSERT_TRUE(WAIT_FOR(button->isEnabled()));
    EXPECT_TRUE(overlaysShow("发送太频繁"));
    clearOverlays();
    // Held, so that its refusal cannot end the count before it is read.
    auto again = backend.hold(commandRoute(DataConfig::GET_USER_MODULE(), UserModuleData::kAuthCodeCmd));
    ASSERT_TRUE(tap(*button));
    EXPECT_EQ(button->currentTitle(), "56秒") << "the count goes on where it stopped";
    again.release();
}

TEST_F(QuickRegistration, TheCodeFieldTakesTenCharactersAtMost) {
    runAs("QuvTarsel");
    auto screen = open();
    auto field = screen->verificationNV()->valueTextField();
    struct Case {
        std::string before;
        platform::ui::Range range;
        std::string replacement;
        bool allowed;
    } cases[] = {
        {.before = "", .range = {0, 0}, .replacement = "123456789012", .allowed = false},
        {.before = "", .range = {0, 0}, .replacement = "1234567890", .allowed = true},
        {.before = "123456789", .range = {9, 0}, .replacement = "0", .allowed = true},
        {.before = "1234567890", .range = {10, 0}, .replacement = "1", .allowed = false},
        {.before = "1234567890", .range = {9, 1}, .replacement = "", .allowed = true},
        {.before = "12", .range = {1, 5}, .replacement = "", .allowed = false},  // reaches past the end
    };
    for (const auto& c : cases) {
        field->setText(c.before);
        EXPECT_EQ(screen->shouldChangeCharactersInRange(*field, c.range, c.replacement), c.allowed)
            << c.before << " + " << c.replacement;
    }
    field->setText("");
    ASSERT_TRUE(typeInto(*screen->verificationNV(), "123456789012"));
    EXPECT_EQ(field->text(), "1234567890") << "typing stops at ten";
}

TEST_F(QuickRegistration, TheChecksRunInOrderAndTheNextButtonWaitsForTheFields) {
    struct Case {
        const char* edition;
        std::string phone, code, password, confirmation;
        std::string message;  // "" when the registration is sent
    } cases[] = {
        {.edition = "QuvTarsel",
         .phone = "",
         .code = "1",
         .password = "a",
         .confirmation = "b",
         .message = "请填写正确的手机号"},
        {.edition = "QuvTarsel",
         .phone = "1381234567",
         .code = "",
         .password = "",
         .confirmation = "",
         .message = "请填写正确的手机号"},
        {.edition = "QuvTarsel",
         .phone = "13812345678",
         .code = " ",
         .password = "a",
         .confirmation = "b",
         .message = "请输入验证码"},
        {.edition = "QuvTarsel",
         .phone = "13812345678",
         .code = "1",
         .password = "  ",
         .confirmation = "b",
         .message = "请输入新密码"},
        {.edition = "QuvTarsel",
         .phone = "13812345678",
         .code = "1",
         .password = "a",
         .confirmation = "",
         .message = "请输入确认密码"},
        {.edition = "QuvTarsel",
         .phone = "13812345678",
         .code = "1",
         .password = "a",
         .confirmation = "b",
         .message = "两次密码不一致"},
        // No rule on the length of a password.
        {.edition = "QuvTarsel", .phone = "138 1234 5678", .code = "1", .password = "a", .confirmation = "a"},
        // One edition has no confirmation row and checks none.
        {.edition = "QuvSorvik", .phone = "13812345678", .code = "1", .password = "p", .confirmation = "x"},
    };
    replyFailure(DataConfig::GET_USER_MODULE(), UserModuleData::kPasswordCmd, 0, "验证码错误");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.message);
        runAs(c.edition);
        backend.clearRequests();
        auto screen = open();
        fillAll(*screen, c.phone, c.code, c.password, c.confirmation);
        screen->confirm();
        if (!c.message.empty()) {
            EXPECT_TRUE(overlaysShow(c.message)) << ::testing::PrintToString(overlayTexts());
            letTimePass(200);
            EXPECT_TRUE(userBodies(UserModuleData::kPasswordCmd).empty());
        } else {
            ASSERT_TRUE(WAIT_FOR(overlaysShow("验证码错误")));
            auto bodies = userBodies(UserModuleData::kPasswordCmd);
            ASSERT_EQ(bodies.size(), 1u);
            EXPECT_EQ(bodies[0]["account"], "13812345678");
            EXPECT_EQ(bodies[0]["authCode"], "1");
            EXPECT_EQ(bodies[0]["newPassword"], c.password);
            EXPECT_EQ(bodies[0]["accountType"], 2) << "every registration here is a parent's";
            EXPECT_EQ(bodies[0]["type"], 4);
            EXPECT_FALSE(screen->isRegisterSuccess());
            EXPECT_EQ(screen->phoneNV()->valueTextField()->text(), c.phone) << "the form keeps what was typed";
        }
        clearOverlays();
    }

    // The next button: enabled by the filled fields after a short delay, whatever the role.
    runAs("QuvTarsel");
    auto screen = open();
    EXPECT_FALSE(screen->confirmButton()->isEnabled());
    EXPECT_TRUE(screen->roleLabel()->isHidden()) << "no role choice in this edition";
    ASSERT_TRUE(typeInto(*screen->phoneNV(), "13812345678"));
    ASSERT_TRUE(typeInto(*screen->verificationNV(), "1234"));
    ASSERT_TRUE(typeInto(*screen->newPwdNV(), "pw"));
    letTimePass(200);
    EXPECT_FALSE(screen->confirmButton()->isEnabled()) << "the confirmation is still empty";
    ASSERT_TRUE(typeInto(*screen->confirmPwdNV(), "pw"));
    letTimePass(200);
    EXPECT_TRUE(screen->confirmButton()->isEnabled());
}

TEST_F(QuickRegistration, OneEditionAsksForThePictureCodeFirstAndHasNoConfirmation) {
    runAs("QuvSorvik");
    auto screen = open();
    ASSERT_TRUE(screen->codePicNV());
    ASSERT_TRUE(screen->codeImageView());
    EXPECT_TRUE(screen->confirmPwdNV()->isHidden());
    auto button = screen->getCodeButton();
    EXPECT_FALSE(button->isEnabled()) << "grey until the drawn code is typed";
    const std::string drawn = screen->codeImageView()->changeString;
    ASSERT_EQ(drawn.size(), 4u);
    const std::string wrong = std::string(1, drawn[0] == '1' ? '2' : '1') + drawn.substr(1);
    ASSERT_TRUE(typeInto(*screen->codePicNV(), wrong));
    EXPECT_FALSE(button->isEnabled());
    ASSERT_TRUE(retype(*screen->codePicNV(), drawn));
    EXPECT_TRUE(button->isEnabled()) << "the fourth digit completes the code";
    EXPECT_EQ(button->backgroundColor(), SmsCodeCountdown::readyColor());
    ASSERT_TRUE(input.pressBackspace(1));
    EXPECT_FALSE(button->isEnabled());

    // The next button waits for the picture code in place of the confirmation.
    ASSERT_TRUE(typeInto(*screen->phoneNV(), "13812345678"));
    EXPECT_EQ(screen->phoneNV()->valueTextField()->text(), "138 1234 5678") << "grouped as typed";
    ASSERT_TRUE(typeInto(*screen->verificationNV(), "1234"));
    ASSERT_TRUE(typeInto(*screen->newPwdNV(), "pw"));
    letTimePass(200);
    EXPECT_TRUE(screen->confirmButton()->isEnabled());
}

TEST_F(QuickRegistration, AfterRegisteringEachEditionGoesItsWay) {
    struct Case {
        const char* edition;
        std::string loginAccount;  // the account the sign-in sends; "" when none follows
        std::string pushed;        // the class of the screen pushed; "" when none
        std::string pushedTitle;
    } cases[] = {
        {.edition = "QuvTarsel", .loginAccount = "13812345678"},
        {.edition = "QuvPomra", .loginAccount = "13812345678"},
        {.edition = "QuvKesmar", .loginAccount = "138 1234 5678"},
        {.edition = "QuvOrvin", .pushed = "SupplementInfoViewController", .pushedTitle = "完善学籍信息"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        runAs(c.edition);
        backend.clearRequests();
        replyRegistration();
        replyLogin({2});
        auto screen = open();
        fillAll(*screen, "138 1234 5678", "2468", "new pw", "new pw");
        screen->confirm();
        ASSERT_TRUE(WAIT_FOR(screen->isRegisterSuccess()));
        letTimePass();
        EXPECT_EQ(screen->accountIdModel()->accountId, 600);
        EXPECT_EQ(UserModuleData::getAccountNo(), "13812345678") << "the new account is remembered";
        if (!c.loginAccount.empty()) {
            ASSERT_TRUE(WAIT_FOR(!userBodies(UserModuleData::kLoginCmd).empty()));
            const auto login = userBodies(UserModuleData::kLoginCmd).front();
            EXPECT_EQ(typedCredential(login["username"]), c.loginAccount);
            EXPECT_EQ(typedCredential(login["password"]), "new pw");
            ASSERT_TRUE(WAIT_FOR(QuvGlobal::sharedQuvGlobal()->getIsLogin()));
        } else {
            letTimePass(300);
            EXPECT_TRUE(userBodies(UserModuleData::kLoginCmd).empty());
        }
        if (edition::isOneOf({edition::kTarsel, edition::kPomra})) {
            EXPECT_TRUE(overlaysShow("恭喜您，注册成功！您的账号为：13812345678"));
            EXPECT_EQ(stack->viewControllers().size(), 1u) << "the stack is back at its root";
        }
        if (!c.pushed.empty()) {
            ASSERT_EQ(screenClassName(*stack->topViewController()), c.pushed);
            EXPECT_EQ(stack->topViewController()->title(), c.pushedTitle);
            auto form = std::dynamic_pointer_cast<SupplementInfoViewController>(stack->topViewController());
            ASSERT_TRUE(form);
            EXPECT_EQ(form->supplementInfoFromType, SupplementInfoViewController::kNewAccount);
            EXPECT_EQ(form->accountId, 600);
            EXPECT_EQ(form->joinId, 700);
            EXPECT_EQ(form->selectedRole, QuickRegisterViewController::kParentRole);
        }
        QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
        clearOverlays();
    }
}

TEST_F(QuickRegistration, InJoiningModeTheFormOpensAgainWithoutASecondRegistration) {
    runAs("QuvTarsel");
    replyRegistration(611, 711);
    auto screen = open(true);
    ASSERT_TRUE(typeInto(*screen->phoneNV(), "13812345678"));
    ASSERT_TRUE(typeInto(*screen->verificationNV(), "2468"));
    ASSERT_TRUE(typeInto(*screen->newPwdNV(), "pw"));
    ASSERT_TRUE(typeInto(*screen->confirmPwdNV(), "pw"));
    screen->view()->endEditing(true);
    letTimePass(200);
    ASSERT_TRUE(tap(*screen->confirmButton()));
    ASSERT_TRUE(WAIT_FOR(stack->viewControllers().size() == 3));
    letTimePass();
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        auto join = std::dynamic_pointer_cast<JoinClassByNewUserViewController>(stack->topViewController());
        ASSERT_TRUE(join);
        EXPECT_EQ(join->accountId, 611);
        EXPECT_EQ(join->joinId, 711);
        EXPECT_EQ(join->classId, 4242);
        EXPECT_EQ(join->classCode, 87654321);
        EXPECT_EQ(join->type, 3);
        EXPECT_TRUE(userBodies(UserModuleData::kLoginCmd).empty()) << "no sign-in in joining mode";
        stack->popViewController(false);
        letTimePass();
        ASSERT_TRUE(tap(*screen->confirmButton()));
        letTimePass();
    }
    EXPECT_EQ(userBodies(UserModuleData::kPasswordCmd).size(), 1u) << "registered once";
}

TEST_F(QuickRegistration, ASignInOnTheLoginScreenReturnsTheStackToItsRoot) {
    runAs("QuvKesmar");
    auto screen = open(true);
    ASSERT_TRUE(screen->hadAccountButton());
    int heard = 0;
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, notification::kJoinClassAction, [&](const platform::Notification&) { heard += loginWindowShown(); });
    ASSERT_TRUE(tap(*screen->hadAccountButton()));
    letTimePass();
    EXPECT_EQ(heard, 1) << "the login screen is told once it is in";
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
    loginScreen()->popViewController();
    letTimePass();
    platform::NotificationCenter::defaultCenter()->post(notification::kJoinClassWayLogin);
    letTimePass();
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

}  // namespace
