// Changing the password: the six rules in order, the server's refusal of
// the old password, a retry sending the new password encrypted once, and
// the sign-out with the login screen after success.
#include <gtest/gtest.h>

#include "core-session/QuvGlobal.h"
#include "login/ChangePasswordViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "tests/login/LoginFixture.h"
#include "tests/login/TypedCredential.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"

using namespace quv;
using namespace quv::test;

namespace {

// The rules are called directly, without a screen, and some rows break more than one rule to pin
// their order: old "o", new "o" and confirmation "x" is both a reused password and a mismatch, and
// the reuse message must win. Blank text counts as missing, yet comparisons use the untrimmed
// text, so "o " does not match a remembered "o".
TEST(ChangePasswordRules, TheFirstBrokenRuleGivesTheMessage) {
    struct Case {
        std::string oldText, newText, confirmation;
        // No value and an empty string are opposite cases: with nothing remembered even "o" is
        // refused, while an empty remembered password lets "anything" through.
        std::optional<std::string> remembered;
        // No value means that no rule is broken.
        std::optional<std::string> message;
    } cases[] = {
        {.oldText = "", .newText = "n", .confirmation = "n", .remembered = "o", .message = "请输入旧密码"},
        {.oldText = "   ", .newText = "n", .confirmation = "n", .remembered = "o", .message = "请输入旧密码"},
        {.oldText = "x", .newText = "n", .confirmation = "n", .remembered = "o", .message = "您输入的旧密码有误"},
        {.oldText = "o",
         .newText = "n",
         .confirmation = "n",
         .remembered = std::nullopt,
         .message = "您输入的旧密码有误"},
        {.oldText = "o ", .newText = "n", .confirmation = "n", .remembered = "o", .message = "您输入的旧密码有误"},
        {.oldText = "o", .newText = " ", .confirmation = "n", .remembered = "o", .message = "请输入新密码"},
        {.oldText = "o",
         .newText = "o",
         .confirmation = "x",
         .remembered = "o",
         .message = "请不要输入与旧密码相同的密码"},
        {.oldText = "o", .newText = "n", .confirmation = "", .remembered = "o", .message = "请输入确认密码"},
        {.oldText = "o", .newText = "n ", .confirmation = "n", .remembered = "o", .message = "新密码与确认密码不一致"},
        {.oldText = "o", .newText = "n", .confirmation = "n", .remembered = "o", .message = std::nullopt},
        // Stored empty after an earlier change: any old password passes and the server decides.
        {.oldText = "anything", .newText = "n", .confirmation = "n", .remembered = "", .message = std::nullopt},
    };
    for (const auto& c : cases) {
        // The brackets make leading and trailing spaces visible when a row fails.
        EXPECT_EQ(ChangePasswordViewController::ruleMessage(c.oldText, c.newText, c.confirmation, c.remembered),
                  c.message)
            << "[" << c.oldText << "] [" << c.newText << "] [" << c.confirmation << "]";
    }
}

// Counts the calls instead of setting a flag, so a second clean-up would be noticed too.
struct CentreRecorder : ChangePasswordDelegate {
    void cleanPersonalCenterInfo() override { ++cleaned; }
    int cleaned = 0;
};

class ChangePassword : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        runAs("QuvTarsel");
        signInTestRole();
        // This is the password the rules compare with: typing "old pw" gets past them, and "wrong"
        // does not.
        UserModuleData::saveAccountNo(std::string("13812345678"), std::string("old pw"));
        screen = std::make_shared<ChangePasswordViewController>();
        // The fixture keeps its own reference, so the recorder lives through the whole test
        // however the screen holds its delegate.
        screen->delegate = centre;
        stack = std::make_shared<BaseNavigationViewController>(screen);
        host(std::make_shared<BaseViewController>())->presentViewController(stack, false);
        letTimePass();
    }
    void fill(const std::string& oldText, const std::string& newText, const std::string& confirmation) {
        screen->oldPasswordRow()->valueTextField()->setText(oldText);
        screen->newPasswordRow()->valueTextField()->setText(newText);
        screen->confirmationRow()->valueTextField()->setText(confirmation);
    }
    std::shared_ptr<ChangePasswordViewController> screen;
    std::shared_ptr<BaseNavigationViewController> stack;
    std::shared_ptr<CentreRecorder> centre = std::make_shared<CentreRecorder>();
};

TEST_F(ChangePassword, ABrokenRuleIsShownAndNothingIsSent) {
    EXPECT_EQ(screen->title(), "修改密码");
    // The sum comes to 234, so a change in the layout above the button shows up here.
    EXPECT_EQ(screen->confirmButton()->frame().y(), 50 * 3 - 2 + 86);
    fill("wrong", "n", "n");
    ASSERT_TRUE(tap(*screen->confirmButton()));
    // Comparing the whole list also fails if a second overlay appears.
    EXPECT_EQ(overlayTexts(), (std::vector<std::string>{"您输入的旧密码有误"}));
    // A request could leave a little after the tap, so absence is checked only once some time has
    // passed.
    letTimePass(100);
    EXPECT_TRUE(userBodies(UserModuleData::kPasswordCmd).empty());
}

TEST_F(ChangePassword, TheServersRefusalGetsItsAlertAndARetrySendsThePasswordsEncryptedOnce) {
    // The replies are used in order: code -1 must bring up the alert, and code 0 must show the
    // server's own message as an overlay.
    backend.onSequence(commandRoute(DataConfig::GET_USER_MODULE(), UserModuleData::kPasswordCmd),
                       {Reply{.body = envelope(-1, "旧密码错误", UserModuleData::kPasswordCmd).dump()},
                        Reply{.body = envelope(0, "服务忙", UserModuleData::kPasswordCmd).dump()}});
    fill("old pw", "新的 1", "新的 1");
    ASSERT_TRUE(tap(*screen->confirmButton()));
    ASSERT_TRUE(WAIT_FOR(!platform::ui::AlertView::visibleAlerts().empty()));
    auto alert = platform::ui::AlertView::visibleAlerts().front();
    EXPECT_EQ(alert->title(), "温馨提醒");
    // The alert has its own wording and does not repeat the "旧密码错误" sent by the server.
    EXPECT_EQ(alert->message(), "您输入的旧密码有误,请重新输入");
    alert->dismissWithClickedButtonIndex(0, false);
    letTimePass(3000);
    EXPECT_EQ(screen->newPasswordRow()->valueTextField()->text(), "新的 1") << "the texts stay";
    ASSERT_TRUE(tap(*screen->confirmButton()));
    ASSERT_TRUE(WAIT_FOR(overlaysShow("服务忙")));
    auto bodies = userBodies(UserModuleData::kPasswordCmd);
    ASSERT_EQ(bodies.size(), 2u);
    // Both bodies are decoded the same way. Had the first attempt left encrypted text behind for
    // the second to encrypt again, one decoding would not give back "old pw".
    for (const auto& body : bodies) {
        EXPECT_EQ(body["type"], 1);
        EXPECT_EQ(typedCredential(body["oldPassword"]), "old pw");
        EXPECT_EQ(typedCredential(body["newPassword"]), "新的 1");
    }
    // Neither failure may replace the remembered password, as the server still has the old one.
    EXPECT_EQ(UserModuleData::getPassword(), "old pw");
}

TEST_F(ChangePassword, SuccessForgetsThePasswordSignsOutAndShowsTheLoginScreen) {
    // Both replies must be in place before the tap, because the sign-out follows the password
    // change without any further action by the test.
    reply(DataConfig::GET_USER_MODULE(), UserModuleData::kPasswordCmd);
    reply(DataConfig::GET_USER_MODULE(), UserModuleData::kLogoutCmd);
    fill("old pw", "new", "new");
    ASSERT_TRUE(tap(*screen->confirmButton()));
    // The sign-out request is the later of the two, so waiting for it covers the password request
    // as well.
    ASSERT_TRUE(WAIT_FOR(!userBodies(UserModuleData::kLogoutCmd).empty()));
    letTimePass();
    const auto logout = userBodies(UserModuleData::kLogoutCmd).at(0);
    EXPECT_EQ(logout["session"], "a-session") << "the sign-out names the session it ends";
    EXPECT_EQ(logout["userId"], 7001);
    EXPECT_TRUE(overlaysShow("修改密码成功"));
    // The password is emptied while the account number stays. By the rules above, an empty
    // remembered password leaves the check of the old one to the server.
    EXPECT_EQ(UserModuleData::getPassword(), "");
    EXPECT_EQ(UserModuleData::getAccountNo(), "13812345678");
    // Reads the raw store, since getPassword shows only the decoded value: even an empty password
    // must be there, and not as a plain string.
    auto stored = platform::UserDefaults::standard()->objectForKey(UserModuleData::kPasswordKey);
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->is_string()) << "stored in the session layer's form";
    EXPECT_FALSE(QuvGlobal::sharedQuvGlobal()->getIsLogin());
    EXPECT_EQ(centre->cleaned, 1);
    EXPECT_TRUE(loginWindowShown());
    EXPECT_TRUE(loginScreen());
}

}  // namespace
