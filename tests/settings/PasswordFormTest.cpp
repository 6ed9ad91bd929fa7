// The password form in its two modes: the checks in order (alert, nothing
// sent), what each mode hides, the change and reset bodies the back end
// receives in an edition that encrypts them and in one that does not, and
// where each success leaves the user.
#include <gtest/gtest.h>

#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "session/UserModuleData.h"
#include "settings/account/ModifyPSWViewController.h"
#include "tests/login/TypedCredential.h"
#include "tests/settings/CentreFixture.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

const CentreRole kPasswordParent{.id = 5002, .type = 2, .name = "林海", .className = "三年级一班"};

TEST(PasswordFormRules, TheFirstFailingCheckGivesItsMessage) {
    constexpr int64_t reset = ModifyPSWViewController::kResetType;
    constexpr int64_t change = ModifyPSWViewController::kChangeType;
    struct Case {
        int64_t mode;
        std::string first, newPassword, confirmation;
        std::optional<std::string> message;
    } cases[] = {
        {.mode = change, .first = "", .newPassword = "n", .confirmation = "n", .message = "旧密码不能为空！"},
        {.mode = change, .first = " \t\n", .newPassword = "n", .confirmation = "n", .message = "旧密码不能为空！"},
        {.mode = reset, .first = "   ", .newPassword = "n", .confirmation = "n", .message = "验证码不能为空！"},
        {.mode = 0, .first = "", .newPassword = "n", .confirmation = "n", .message = "旧密码不能为空！"},
        {.mode = change, .first = "o", .newPassword = "", .confirmation = "", .message = "新密码不能为空！"},
        {.mode = change, .first = "o", .newPassword = " ", .confirmation = "x", .message = "新密码不能为空！"},
        {.mode = reset, .first = "1", .newPassword = "n", .confirmation = "\n", .message = "确认密码不能为空！"},
        {.mode = change, .first = "o", .newPassword = "n ", .confirmation = "n", .message = "新密码和确认密码不一致！"},
        {.mode = change,
         .first = "o",
         .newPassword = "密码",
         .confirmation = "密碼",
         .message = "新密码和确认密码不一致！"},
        // No length or character rule, and the new password may equal the old one.
        {.mode = change, .first = "o", .newPassword = "x", .confirmation = "x", .message = std::nullopt},
        {.mode = change, .first = "same", .newPassword = "same", .confirmation = "same", .message = std::nullopt},
        {.mode = reset, .first = " 246810 ", .newPassword = " a b ", .confirmation = " a b ", .message = std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModifyPSWViewController::ruleMessage(c.mode, c.first, c.newPassword, c.confirmation), c.message)
            << c.mode << " [" << c.first << "] [" << c.newPassword << "] [" << c.confirmation << "]";
    }
}

}  // namespace

class PasswordForm : public CentreTest {
protected:
    // The form pushed over a root screen, with the mode set before it loads.
    std::shared_ptr<ModifyPSWViewController> open(int64_t mode, const std::string& account = "13800000002") {
        form = std::make_shared<ModifyPSWViewController>();
        form->setModifyType(mode);
        form->setUserAccount(account);
        form->setTitle("修改密码");
        stack = pushOverRoot(form);
        return form;
    }
    // Taps each field and types its text, as a user does; empty texts are left alone.
    void enter(const std::string& first, const std::string& newPassword, const std::string& confirmation) {
        const std::shared_ptr<ui::TextField> fields[] = {form->firstField(), form->newPasswordField(),
                                                         form->confirmationField()};
        const std::string* texts[] = {&first, &newPassword, &confirmation};
        for (int i = 0; i < 3; ++i) {
            if (texts[i]->empty()) continue;
            ASSERT_TRUE(tap(*fields[i]));
            ASSERT_TRUE(fields[i]->isEditing());
            ASSERT_TRUE(input.typeEachCharacter(*texts[i]));
        }
    }
    static std::shared_ptr<ui::AlertView> newestAlert() {
        auto alerts = ui::AlertView::visibleAlerts();
        return alerts.empty() ? nullptr : alerts.back();
    }
    std::shared_ptr<ModifyPSWViewController> form;
    std::shared_ptr<BaseNavigationViewController> stack;
};

TEST_F(PasswordForm, EachModeShowsItsRowsAndHidesWhatItShould) {
    runAs("QuvTarsel");
    signIn({kPasswordParent});
    struct Case {
        int64_t mode;
        const char* firstPlaceholder;
        bool firstSecure;
        bool firstIcon;
    } cases[] = {
        {.mode = 2, .firstPlaceholder = "旧密码", .firstSecure = true, .firstIcon = true},
        {.mode = 1, .firstPlaceholder = "验证码", .firstSecure = false, .firstIcon = true},
        {.mode = 7, .firstPlaceholder = "", .firstSecure = false, .firstIcon = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        open(c.mode);
        EXPECT_EQ(form->firstField()->placeholder(), c.firstPlaceholder);
        EXPECT_EQ(form->firstField()->isSecureTextEntry(), c.firstSecure);
        EXPECT_EQ(form->firstField()->leftView() != nullptr, c.firstIcon);
        EXPECT_EQ(form->newPasswordField()->placeholder(), "新密码");
        EXPECT_EQ(form->confirmationField()->placeholder(), "确认密码");
        EXPECT_TRUE(form->newPasswordField()->isSecureTextEntry());
        EXPECT_TRUE(form->confirmationField()->isSecureTextEntry());
        EXPECT_EQ(form->firstField()->tag(), 100);
        EXPECT_EQ(form->confirmationField()->tag(), 102);
        // The rows at 20, 64 and 108 and the button at 222, in the screen's view.
        EXPECT_EQ(form->firstField()->superview()->frame(), ui::Rect(10, 20, 300, 44));
        EXPECT_EQ(form->confirmationField()->superview()->frame(), ui::Rect(10, 108, 300, 44));
        EXPECT_EQ(form->submitButton()->frame(), ui::Rect(15, 222, 290, 40));
        EXPECT_EQ(form->submitButton()->currentTitle(), "确  定");
        // Typed text: the code is readable, the passwords are not.
        enter("246810", "pw", "");
        EXPECT_EQ(form->firstField()->displayedText() == "246810", !c.firstSecure);
        EXPECT_NE(form->newPasswordField()->displayedText(), "pw");
        window->setRootViewController(nullptr);
    }
}

TEST_F(PasswordForm, AFailedCheckShowsItsAlertAndSendsNothing) {
    runAs("QuvTarsel");
    signIn({kPasswordParent});
    struct Case {
        int64_t mode;
        const char *first, *newPassword, *confirmation, *message;
    } cases[] = {
        {.mode = 2, .first = "   ", .newPassword = "n", .confirmation = "n", .message = "旧密码不能为空！"},
        {.mode = 1, .first = "   ", .newPassword = "n", .confirmation = "n", .message = "验证码不能为空！"},
        {.mode = 2, .first = "old", .newPassword = "", .confirmation = "", .message = "新密码不能为空！"},
        {.mode = 1, .first = "246810", .newPassword = "n", .confirmation = "", .message = "确认密码不能为空！"},
        {.mode = 2,
         .first = "old",
         .newPassword = "new ",
         .confirmation = "new",
         .message = "新密码和确认密码不一致！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        open(c.mode);
        enter(c.first, c.newPassword, c.confirmation);
        ASSERT_TRUE(tap(*form->submitButton()));
        auto alert = newestAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title().value_or(""), "温馨提示");
        EXPECT_EQ(alert->message(), c.message);
        EXPECT_EQ(answerAlert("确定"), std::string(c.message));
        letTimePass(100);
        EXPECT_TRUE(userBodies(UserModuleData::kPasswordCmd).empty());
        window->setRootViewController(nullptr);
    }
}

// Both requests, as the back end receives them: the passwords as typed
// (encrypted on the wire where the edition encrypts them, the reset's new
// password as much as the change's), the reset with
// the account, the code and the role's type.
TEST_F(PasswordForm, ChangeAndResetSendTheTypedTextsAndEndWhereTheyShould) {
    struct Case {
        const char* edition;
        int64_t mode;
        const char *first, *newPassword;
        const char* alertText;
        bool backAtRoot;
    } cases[] = {
        {.edition = "QuvTarsel",
         .mode = 2,
         .first = "old pw",
         .newPassword = "新 1",
         .alertText = "修改密码成功",
         .backAtRoot = false},
        {.edition = "QuvTarsel",
         .mode = 1,
         .first = "246810",
         .newPassword = "k",
         .alertText = "重置密码成功，请重新登录!",
         .backAtRoot = true},
        {.edition = "QuvLunvar",
         .mode = 2,
         .first = "old pw",
         .newPassword = "l 2",
         .alertText = "修改密码成功",
         .backAtRoot = false},
        {.edition = "QuvLunvar",
         .mode = 1,
         .first = "246810",
         .newPassword = "secret 3",
         .alertText = "重置密码成功，请重新登录!",
         .backAtRoot = true},
        {.edition = "QuvWendaro",
         .mode = 2,
         .first = "a&b=c",
         .newPassword = "x y",
         .alertText = "修改密码成功",
         .backAtRoot = false},
        {.edition = "QuvWendaro",
         .mode = 1,
         .first = "135790",
         .newPassword = "p@ss",
         .alertText = "重置密码成功，请重新登录!",
         .backAtRoot = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " mode " + std::to_string(c.mode));
        runAs(c.edition);
        signIn({kPasswordParent});
        backend.clearRequests();
        reply(DataConfig::GET_USER_MODULE(), UserModuleData::kPasswordCmd);
        open(c.mode, "13800000002");
        enter(c.first, c.newPassword, c.newPassword);
        ASSERT_TRUE(tap(*form->submitButton()));
        ASSERT_TRUE(WAIT_FOR(newestAlert() != nullptr));
        auto alert = newestAlert();
        EXPECT_EQ(alert->title().value_or(""), "") << "no title";
        EXPECT_EQ(alert->message(), c.alertText);
        // The reset is back at the root while its alert still shows.
        EXPECT_EQ(stack->topViewController() != form, c.backAtRoot);
        answerAlert("确定");
        letTimePass();
        EXPECT_EQ(stack->topViewController() != form, c.backAtRoot);
        EXPECT_TRUE(QuvGlobal::sharedQuvGlobal()->getIsLogin()) << "the session goes on";

        const auto bodies = userBodies(UserModuleData::kPasswordCmd);
        ASSERT_EQ(bodies.size(), 1u);
        const auto& body = bodies[0];
        EXPECT_EQ(typedCredential(body["newPassword"]), c.newPassword) << body.dump();
        // Where the edition encrypts credentials, neither mode sends the new password in clear.
        EXPECT_EQ(body["newPassword"] != c.newPassword, usermodule::encryptsCredentials()) << body.dump();
        if (c.mode == 2) {
            EXPECT_EQ(body["type"], 1);
            EXPECT_EQ(typedCredential(body["oldPassword"]), c.first);
            EXPECT_FALSE(body.contains("authCode"));
        } else {
            EXPECT_EQ(body["type"], 2);
            EXPECT_EQ(body["authCode"], c.first);
            EXPECT_EQ(body["account"], "13800000002");
            EXPECT_EQ(body["accountType"], 2) << "the current role's type";
            EXPECT_EQ(body["oldPassword"], "");
        }
        window->setRootViewController(nullptr);
    }
}

TEST_F(PasswordForm, ARefusalShowsTheServersTextAndTheFormCanBeSentAgain) {
    runAs("QuvTarsel");
    signIn({kPasswordParent});
    backend.onSequence(commandRoute(DataConfig::GET_USER_MODULE(), UserModuleData::kPasswordCmd),
                       {Reply{.body = envelope(0, "旧密码错误", UserModuleData::kPasswordCmd).dump()},
                        Reply{.body = envelope(1, "ok", UserModuleData::kPasswordCmd).dump()}});
    open(2);
    enter("wrong", "n", "n");
    ASSERT_TRUE(tap(*form->submitButton()));
    ASSERT_TRUE(WAIT_FOR(overlaysShow("旧密码错误")));
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
    EXPECT_EQ(form->firstField()->text(), "wrong") << "the fields keep their texts";
    EXPECT_EQ(stack->topViewController(), form);
    clearOverlays();
    ASSERT_TRUE(tap(*form->submitButton()));
    ASSERT_TRUE(WAIT_FOR(newestAlert() != nullptr));
    EXPECT_EQ(newestAlert()->message(), "修改密码成功");
    EXPECT_EQ(userBodies(UserModuleData::kPasswordCmd).size(), 2u);
}
