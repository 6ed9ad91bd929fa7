// Password recovery and activation: the prefilled number, the SMS code
// request with its countdown on the virtual clock, the order of confirm's
// messages, what is sent (encrypted once where the edition encrypts), the
// return to the login screen, and the two editions' variants.
#include <gtest/gtest.h>

#include "login/FindPasswordLook.h"
#include "login/FindPasswordViewController.h"
#include "login/SLCodePicView.h"
#include "login/SmsCodeCountdown.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "tests/login/LoginFixture.h"
#include "tests/login/TypedCredential.h"
#include "tests/support/EditionRows.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzTextFieldScrollView.h"

using namespace quv;
using namespace quv::test;

namespace {

class Recovery : public LoginTest {
protected:
    // The screen pushed over a root screen, as the login screen pushes it.
    std::shared_ptr<FindPasswordViewController> open(uint64_t type = FindPasswordViewController::kRecovery,
                                                     const std::string& phone = "") {
        auto screen = std::make_shared<FindPasswordViewController>();
        screen->vcType = type;
        screen->phoneNum = phone;
        stack = pushOverRoot(screen);
        return screen;
    }
    std::shared_ptr<BaseNavigationViewController> stack;
};

TEST_F(Recovery, ElevenDigitsArePrefilled) {
    struct Case {
        const char* edition;
        std::string phone, shown;
    } cases[] = {
        {.edition = "QuvTarsel", .phone = "13812345678", .shown = "13812345678"},
        {.edition = "QuvTarsel", .phone = "1381234567", .shown = ""},
        {.edition = "QuvTarsel", .phone = "1381234567a", .shown = ""},
        {.edition = "QuvSorvik", .phone = "13812345678", .shown = "138 1234 5678"},
    };
    for (const auto& c : cases) {
        runAs(c.edition);
        auto screen = open(FindPasswordViewController::kRecovery, c.phone);
        EXPECT_EQ(screen->phoneRow()->valueTextField()->text(), c.shown) << c.edition << " " << c.phone;
    }
}

TEST_F(Recovery, TheCountdownRunsFromFiftyNineAfterACodeWasSent) {
    runAs("QuvTarsel");
    reply(DataConfig::GET_USER_MODULE(), UserModuleData::kAuthCodeCmd);
    auto screen = open();
    auto button = screen->getCodeButton();
    EXPECT_EQ(button->currentTitle(), "获得验证码");
    ASSERT_TRUE(typeInto(*screen->phoneRow(), "13812345678"));
    ASSERT_TRUE(tap(*button));
    EXPECT_EQ(button->currentTitle(), "59秒");
    EXPECT_FALSE(button->isEnabled());
    ASSERT_TRUE(WAIT_FOR(userBodies(UserModuleData::kAuthCodeCmd).size() == 1));
    auto body = userBodies(UserModuleData::kAuthCodeCmd)[0];
    EXPECT_EQ(body["phoneNumber"], "13812345678");
    EXPECT_EQ(body["type"], 0);
    ASSERT_TRUE(WAIT_FOR(inViewPromptGone(*screen->view()))) << "the in-view prompt goes when the code was sent";
    for (int shown = 59; shown >= 0; --shown) {
        EXPECT_EQ(button->currentTitle(), std::to_string(shown) + "秒");
        letTimePass(1000);
    }
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->currentTitle(), "获得验证码");
}

TEST_F(Recovery, AFailedCodeRequestIsReadyAtOnceAndABadNumberSendsNothing) {
    runAs("QuvTarsel");
    replyFailure(DataConfig::GET_USER_MODULE(), UserModuleData::kAuthCodeCmd, 0, "发送太频繁");
    auto screen = open();
    auto button = screen->getCodeButton();
    for (const char* bad : {"", "   ", "23812345678", "1381234567"}) {
        clearOverlays();
        fill(screen->phoneRow(), bad);
        ASSERT_TRUE(tap(*button));
        EXPECT_TRUE(overlaysShow("请填写正确的手机号")) << bad;
        EXPECT_TRUE(button->isEnabled()) << bad;
        EXPECT_FALSE(screen->countdown()->isRunning());
    }
    letTimePass(100);
    EXPECT_TRUE(userBodies(UserModuleData::kAuthCodeCmd).empty());

    fill(screen->phoneRow(), "138 1234 5678");
    clearOverlays();
    ASSERT_TRUE(tap(*button));
    ASSERT_TRUE(WAIT_FOR(overlaysShow("发送太频繁")));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->currentTitle(), "获得验证码");
    EXPECT_EQ(userBodies(UserModuleData::kAuthCodeCmd)[0]["phoneNumber"], "13812345678") << "sent without spaces";
}

TEST_F(Recovery, ConfirmFindsItsMessageInOrder) {
    struct Case {
        const char* edition;
        uint64_t type;
        std::string phone, code, password, confirmation;
        std::string message;
    } cases[] = {
        {.edition = "QuvTarsel", .type = 0, .message = "请输入新密码"},
        {.edition = "QuvTarsel", .type = 1, .message = "请输入设置密码"},
        {.edition = "QuvTarsel", .type = 0, .password = "a", .message = "请输入确认密码"},
        {.edition = "QuvTarsel",
         .type = 0,
         .phone = "123",
         .code = "9",
         .password = "a",
         .confirmation = "a",
         .message = "请填写正确的手机号"},
        {.edition = "QuvTarsel",
         .type = 0,
         .phone = "   ",
         .code = "9",
         .password = "a",
         .confirmation = "a",
         .message = "请填写正确的手机号"},
        {.edition = "QuvTarsel",
         .type = 0,
         .phone = "13812345678",
         .password = "a",
         .confirmation = "a",
         .message = "请输入验证码"},
        {.edition = "QuvTarsel",
         .type = 0,
         .phone = "13812345678",
         .code = "9",
         .password = "a",
         .confirmation = "b",
         .message = "两次密码不一致"},
        {.edition = "QuvTarsel",
         .type = 0,
         .phone = "123",
         .code = "9",
         .password = "a",
         .confirmation = "b",
         .message = "两次密码不一致"},
        {.edition = "QuvSorvik", .type = 0, .message = "请填写正确的手机号"},
        {.edition = "QuvSorvik", .type = 0, .phone = "138 1234 5678", .message = "请输入验证码"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message + " " + c.phone);
        runAs(c.edition);
        auto screen = open(c.type);
        fill(screen->phoneRow(), c.phone);
        fill(screen->codeRow(), c.code);
        fill(screen->newPasswordRow(), c.password);
        fill(screen->confirmationRow(), c.confirmation);
        clearOverlays();
        ASSERT_TRUE(tap(*screen->confirmButton()));
        EXPECT_EQ(overlayTexts(), (std::vector<std::string>{c.message}));
    }
    letTimePass(100);
    EXPECT_TRUE(userBodies(UserModuleData::kPasswordCmd).empty());
}

TEST_F(Recovery, ARetryAfterAFailureSendsTheNewPasswordEncryptedOnceAndSuccessReturnsToTheLogin) {
    runAs("QuvTarsel");
    UserModuleData::saveAccountNo(std::string("13812345678"), std::string("kept"));
    backend.onSequence(commandRoute(DataConfig::GET_USER_MODULE(), UserModuleData::kPasswordCmd),
                       {Reply{.body = envelope(0, "验证码错误", UserModuleData::kPasswordCmd).dump()},
                        Reply{.body = envelope(1, "ok", UserModuleData::kPasswordCmd).dump()}});
    auto screen = open();
    fill(screen->phoneRow(), "13812345678");
    fill(screen->codeRow(), "1234");
    fill(screen->newPasswordRow(), "新 pw1");
    fill(screen->confirmationRow(), "新 pw1");
    ASSERT_TRUE(tap(*screen->confirmButton()));
    ASSERT_TRUE(WAIT_FOR(overlaysShow("验证码错误")));
    EXPECT_EQ(stack->topViewController(), screen) << "a failure keeps the screen and its fields";
    EXPECT_EQ(screen->newPasswordRow()->valueTextField()->text(), "新 pw1");
    clearOverlays();
    ASSERT_TRUE(tap(*screen->confirmButton()));
    ASSERT_TRUE(WAIT_FOR(overlaysShow("重置密码成功，请重新登录!")));
    letTimePass();
    auto bodies = userBodies(UserModuleData::kPasswordCmd);
    ASSERT_EQ(bodies.size(), 2u);
    for (const auto& body : bodies) {
        EXPECT_EQ(body["type"], 2);
        EXPECT_EQ(body["account"], "13812345678");
        EXPECT_EQ(body["authCode"], "1234");
        EXPECT_EQ(typedCredential(body["newPassword"]), "新 pw1");
    }
    EXPECT_EQ(stack->viewControllers().size(), 1u) << "back at the login screen";
    EXPECT_EQ(UserModuleData::getPassword(), "kept");
}

TEST_F(Recovery, ActivationSaysSoOnSuccess) {
    runAs("QuvWendaro");
    reply(DataConfig::GET_USER_MODULE(), UserModuleData::kPasswordCmd);
    auto screen = open(FindPasswordViewController::kActivation, "13812345678");
    fill(screen->codeRow(), "1234");
    fill(screen->newPasswordRow(), "pw");
    fill(screen->confirmationRow(), "pw");
    ASSERT_TRUE(tap(*screen->confirmButton()));
    ASSERT_TRUE(WAIT_FOR(overlaysShow("激活帐号成功，请重新登录!")));
    EXPECT_EQ(userBodies(UserModuleData::kPasswordCmd)[0]["newPassword"], "pw") << "this edition sends it plain";
}

TEST_F(Recovery, OneEditionsTabsEmptyTheFieldsAndChooseTheAccountKind) {
    runAs("QuvKesmar");
    reply(DataConfig::GET_USER_MODULE(), UserModuleData::kPasswordCmd);
    auto screen = open();
    auto tabs = screen->pageSelectView();
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->titlesArray(), (std::vector<std::string>{"教师、家长", "学生"}));
    EXPECT_EQ(screen->scrollView()->frame().y(), 50);
    struct Case {
        size_t tab;
        std::string placeholder;
        int64_t accountType;
    } cases[] = {
        {.tab = 1, .placeholder = "请输入家长手机号码", .accountType = 3},
        {.tab = 0, .placeholder = "请输入手机号", .accountType = 2},
    };
    for (const auto& c : cases) {
        for (const auto& row :
             {screen->phoneRow(), screen->codeRow(), screen->newPasswordRow(), screen->confirmationRow()})
            fill(row, "x");
        ASSERT_TRUE(tap(*tabs->lablesArray().at(c.tab)));
        letTimePass();
        for (const auto& row :
             {screen->phoneRow(), screen->codeRow(), screen->newPasswordRow(), screen->confirmationRow()})
            EXPECT_EQ(row->valueTextField()->text(), "");
        EXPECT_EQ(screen->phoneRow()->valueTextField()->placeholder(), c.placeholder);
        EXPECT_EQ(screen->changePwdParams()->accountType, c.accountType);
    }
    fill(screen->phoneRow(), "13812345678");
    fill(screen->codeRow(), "1");
    fill(screen->newPasswordRow(), "p");
    fill(screen->confirmationRow(), "p");
    ASSERT_TRUE(tap(*screen->confirmButton()));
    ASSERT_TRUE(WAIT_FOR(!userBodies(UserModuleData::kPasswordCmd).empty()));
    EXPECT_EQ(userBodies(UserModuleData::kPasswordCmd)[0]["accountType"], 2);
}

TEST_F(Recovery, OneEditionAsksForThePictureCodeFirstAndSetsNoPassword) {
    runAs("QuvSorvik");
    reply(DataConfig::GET_USER_MODULE(), UserModuleData::kAuthCodeCmd);
    reply(DataConfig::GET_USER_MODULE(), UserModuleData::kPasswordCmd);
    auto screen = open(FindPasswordViewController::kRecovery, "13812345678");
    EXPECT_TRUE(screen->newPasswordRow()->isHidden());
    EXPECT_TRUE(screen->confirmationRow()->isHidden());
    ASSERT_TRUE(screen->pictureCodeRow() && screen->codePicView() && screen->descriptionLabel());
    EXPECT_EQ(screen->descriptionLabel()->text(), "注：我们将以短信方式给您下发重置密码");
    auto button = screen->getCodeButton();
    EXPECT_FALSE(button->isEnabled()) << "closed until the picture code is typed";
    const std::string code = screen->codePicView()->changeString;
    const std::string wrong = code == "0000" ? "1111" : "0000";
    ASSERT_TRUE(typeInto(*screen->pictureCodeRow(), wrong.substr(0, 3)));
    EXPECT_FALSE(button->isEnabled());
    ASSERT_TRUE(input.typeEachCharacter(wrong.substr(3)));
    EXPECT_FALSE(button->isEnabled());
    ASSERT_TRUE(input.pressBackspace(4));
    ASSERT_TRUE(input.typeEachCharacter(code));
    EXPECT_TRUE(button->isEnabled());
    ASSERT_TRUE(input.typeEachCharacter("5"));
    EXPECT_FALSE(button->isEnabled()) << "a fifth character no longer matches";
    ASSERT_TRUE(input.pressBackspace(1));
    EXPECT_TRUE(button->isEnabled()) << "deleting back to the code matches again";
    ASSERT_TRUE(tap(*button));
    ASSERT_TRUE(WAIT_FOR(userBodies(UserModuleData::kAuthCodeCmd).size() == 1));
    EXPECT_EQ(userBodies(UserModuleData::kAuthCodeCmd)[0]["phoneNumber"], "13812345678");

    fill(screen->codeRow(), "4321");
    ASSERT_TRUE(WAIT_FOR(inViewPromptGone(*screen->view())));
    clearOverlays();
    ASSERT_TRUE(tap(*screen->confirmButton()));
    ASSERT_TRUE(WAIT_FOR(!userBodies(UserModuleData::kPasswordCmd).empty()));
    EXPECT_EQ(userBodies(UserModuleData::kPasswordCmd)[0]["newPassword"], "") << "no password is sent";
}

// Each row of the screen's look on its edition: the tabs, the picture code,
// the password rows and what confirm asks for, the grouped number.
TEST_F(Recovery, EveryRecoveryLookShowsOnItsEditionsScreen) {
    for (const auto& [edition, row] : editionRows(FindPasswordLook::table())) {
        const FindPasswordLook& look = *row;
        SCOPED_TRACE(edition);
        runAs(edition);
        reply(DataConfig::GET_USER_MODULE(), UserModuleData::kPasswordCmd);
        backend.clearRequests();
        auto screen = open(FindPasswordViewController::kRecovery, "13812345678");
        EXPECT_EQ(screen->pageSelectView() != nullptr, look.accountTabs);
        EXPECT_EQ(screen->pictureCodeRow() != nullptr, look.pictureCode);
        EXPECT_EQ(screen->codePicView() != nullptr, look.pictureCode);
        EXPECT_EQ(screen->getCodeButton()->isEnabled(), !look.pictureCode);
        EXPECT_EQ(screen->newPasswordRow()->isHidden(), look.passwordBySms);
        EXPECT_EQ(screen->confirmationRow()->isHidden(), look.passwordBySms);
        EXPECT_EQ(screen->descriptionLabel() != nullptr, look.passwordBySms);
        EXPECT_EQ(screen->phoneRow()->valueTextField()->text(), look.groupedNumber ? "138 1234 5678" : "13812345678");

        // With a code and no password: sent where the password comes by SMS, else asked for.
        fill(screen->codeRow(), "4321");
        clearOverlays();
        ASSERT_TRUE(tap(*screen->confirmButton()));
        if (look.passwordBySms) {
            ASSERT_TRUE(WAIT_FOR(!userBodies(UserModuleData::kPasswordCmd).empty()));
            EXPECT_EQ(userBodies(UserModuleData::kPasswordCmd)[0]["newPassword"], "");
        } else {
            EXPECT_EQ(overlayTexts(), (std::vector<std::string>{FindPasswordViewController::kNoNewPasswordText}));
            letTimePass(100);
            EXPECT_TRUE(userBodies(UserModuleData::kPasswordCmd).empty());
        }
        stack->popToRootViewController(false);
        clearOverlays();
    }
}

TEST_F(Recovery, ACountdownOutlivingItsScreenNeverTouchesIt) {
    runAs("QuvTarsel");
    reply(DataConfig::GET_USER_MODULE(), UserModuleData::kAuthCodeCmd);
    std::weak_ptr<FindPasswordViewController> weakScreen;
    std::weak_ptr<SmsCodeCountdown> weakCountdown;
    std::weak_ptr<platform::ui::Button> weakButton;
    {
        auto screen = open(FindPasswordViewController::kRecovery, "13812345678");
        ASSERT_TRUE(tap(*screen->getCodeButton()));
        ASSERT_TRUE(WAIT_FOR(userBodies(UserModuleData::kAuthCodeCmd).size() == 1));
        weakScreen = screen;
        weakCountdown = screen->countdown();
        weakButton = screen->getCodeButton();
        stack->popViewController(false);
        letTimePass();
        window->setRootViewController(nullptr);
        stack.reset();
    }
    letTimePass(2000);
    EXPECT_TRUE(weakScreen.expired());
    EXPECT_TRUE(weakCountdown.expired()) << "the countdown went with its screen";
    EXPECT_TRUE(weakButton.expired());
    letTimePass(60000);  // the timer's seconds pass without anything to touch
}

}  // namespace
