// The base screen's gates: the login window and the not-signed-in prompt,
// the app-lock PIN pad, the service and class-joining prompts by edition,
// level and joining state, sensitive words and the text-message composer.
#include <gtest/gtest.h>

#include "core-session/QuvGlobal.h"
#include "helpers/AlertHelperView.h"
#include "helpers/BaseHelperAppLock.h"
#include "helpers/TzDeviceHelper.h"
#include "platform/devices/MessageComposer.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PinViewController.h"
#include "platform/ui/TabBarController.h"
#include "session/UserModuleData.h"
#include "shell/TabRootViewController.h"
#include "shell/base/GateLook.h"
#include "shell/base/ScreenClass.h"
#include "tests/support/EditionRows.h"
#include "tests/support/ShellFixture.h"
#include "utilities/NSStringCategory.h"

using namespace quv;
using namespace quv::test;
using platform::ui::AlertView;
using platform::ui::Rect;

namespace {

// Joins each visible alert into one string: the message first, then every button title in index
// order behind a "|". A message 请重新输入 with the single button 确定 becomes "请重新输入|确定". One comparison
// then checks the text, the number of buttons and their order together, and an empty vector means
// that no alert is up.
std::vector<std::string> alertTexts() {
    std::vector<std::string> texts;
    for (const auto& alert : AlertView::visibleAlerts()) {
        std::string line = alert->message().value_or("");
        // A missing message or title counts as empty text, so a button without a title still
        // leaves its "|" in the string.
        for (long i = 0; i < alert->numberOfButtons(); ++i) line += "|" + alert->buttonTitleAtIndex(i).value_or("");
        texts.push_back(line);
    }
    return texts;
}

// Index 0 is the title that alertTexts lists first, so an offer ending in "|以后再说|立即开通" is declined
// here and not taken. The tests let time pass afterwards before they look at the screen again.
void closeAlerts() {
    for (const auto& alert : AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
}

}  // namespace

class Gates : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        screen = std::make_shared<BaseViewController>();
        nav = host(screen);
    }
    // Signs in first and then rewrites the current role, so there is a role to edit. Every call
    // sets all four fields, which keeps a free flag or joining state from one step out of the
    // next.
    void signInAs(int32_t roleType, int64_t level, bool freeUser = false, int64_t joinClassState = 0) {
        signInTestRole();
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([&](RoleModel& r) {
            r.roleType = roleType;
            r.level = level;
            r.isFreeUser = freeUser;
            r.joinClassState = joinClassState;
        });
    }
    std::shared_ptr<BaseViewController> screen;
    std::shared_ptr<BaseNavigationViewController> nav;
};

// Signed out, the guard answers false and opens the login window in place of the action; signed
// in, it answers true and runs the action. The test takes both paths, with the window opened,
// caught in mid-slide and closed in between.
TEST_F(Gates, TheLoginWindowSlidesUpForAGuardedActionAndDownAgain) {
    int ran = 0, completed = 0;
    EXPECT_FALSE(screen->needLoginFunctionWithAction([&] { ++ran; }, [&] { ++completed; }));
    // Both calls raise the same counters, so a second window or a second completion for this call
    // would show as 2 in the check after the slide.
    EXPECT_FALSE(screen->needLoginFunctionWithAction([&] { ++ran; }, [&] { ++completed; })) << "a second tap";
    auto login = UIApplicationAppInfo::loginWindow();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->tag(), UIApplicationAppInfo::kLoginWindowTag);
    EXPECT_TRUE(login->isKeyWindow());
    letTimePass(150);
    // The presentation layer carries the position in flight, which is why the slide is read there
    // and not from the window's own frame.
    EXPECT_GT(login->layer().presentation()->frame().y(), 0) << "still sliding";
    EXPECT_EQ(completed, 0);
    letTimePass(200);
    EXPECT_EQ(login->frame().y(), 0);
    EXPECT_EQ(completed, 1) << "one window, one completion";
    EXPECT_EQ(ran, 0);
    auto stack = std::dynamic_pointer_cast<BaseNavigationViewController>(login->rootViewController());
    ASSERT_TRUE(stack);
    EXPECT_EQ(screenClassName(*stack->topViewController()), BaseNavigationViewController::kFirstLoginClassName);

    // The closing is asked of the screen on top of the login stack, not of the window, so that
    // screen is first cast to the base screen class.
    auto first = std::dynamic_pointer_cast<BaseViewController>(stack->topViewController());
    int closed = 0;
    first->dismissLoginVCrWithCompletion([&] { ++closed; });
    letTimePass(350);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(login->rootViewController());
    EXPECT_TRUE(window->isKeyWindow()) << "the main window is key again";

    signInTestRole();
    // No time passes between this call and the count, so the action has to run inside the call
    // itself.
    EXPECT_TRUE(screen->needLoginFunctionWithAction([&] { ++ran; }));
    EXPECT_EQ(ran, 1);
}

// The root is placed in a navigation stack inside a tab bar controller, because the prompt appears
// by itself on a tab root and its size depends on the bars around it.
TEST_F(Gates, ATabRootCoversItselfWithThePromptUntilTheLogin) {
    auto root = std::make_shared<TabRootViewController>();
    auto tabNav = std::make_shared<BaseNavigationViewController>(root);
    auto tabs = std::make_shared<platform::ui::TabBarController>();
    tabs->setViewControllers({tabNav});
    window->setRootViewController(tabs);
    letTimePass();
    auto prompt = root->view()->viewWithTag(BaseViewController::kLoginPromptTag);
    ASSERT_TRUE(prompt);
    // The height is what is left of 568 after 20, 44 and 49 are taken off: 455.
    EXPECT_EQ(prompt->frame(), Rect(0, 0, 320, 568 - 20 - 44 - 49));
    // False means that the user is signed out and the prompt stands; the same call answers true
    // once a role is signed in, as checked at the end.
    EXPECT_EQ(root->showLoginPromptViewWithText("请先登录"), false);
    auto button = std::dynamic_pointer_cast<platform::ui::Button>(byText("登录"));
    ASSERT_TRUE(button);
    // The button is centred at x = (320 - 100) / 2 = 110. It is read after the call with a text
    // and still sits at y = 0, so that call leaves the prompt already on show as it was.
    EXPECT_EQ(button->frame(), Rect((320 - 100) / 2.0, 0, 100, 30)) << "without text, at the top";
    ASSERT_TRUE(tap(*button));
    letTimePass();
    ASSERT_TRUE(UIApplicationAppInfo::loginWindow());
    EXPECT_TRUE(UIApplicationAppInfo::loginWindow()->isKeyWindow());

    signInTestRole();
    // The role is signed in before the notification goes out, so whoever handles it finds the
    // login already done. The prompt is expected to be gone only after this post.
    platform::NotificationCenter::defaultCenter()->post(notification::kLogin);
    letTimePass();
    EXPECT_FALSE(root->view()->viewWithTag(BaseViewController::kLoginPromptTag));
    EXPECT_TRUE(root->showLoginPromptViewWithText("x"));
    screen->loginSuccess(platform::Notification("x"));  // without a prompt: nothing
}

// With no lock set, the gate answers false and presents nothing. With a PIN saved and the lock on,
// it answers true, and the outcome comes later through one of the two blocks.
TEST_F(Gates, ThePinPadGuardsWhileTheLockIsOn) {
    int succeeded = 0, cancelled = 0;
    EXPECT_FALSE(screen->needEnterPINWithSuccessBlock([&] { ++succeeded; }, [&] { ++cancelled; }));
    EXPECT_FALSE(screen->presentedViewController());

    BaseHelperAppLock::saveScreenPSWAction("2580");
    BaseHelperAppLock::saveScreenLockKey(1);
    // Each entry is typed in full before the alerts are checked, so `alerts` counts the refused
    // entries: three wrong PINs give 3, and the pad is then left by its cancel key.
    struct Case {
        std::vector<const char*> entries;
        bool cancel;
        int succeeded, cancelled, alerts;
    } cases[] = {
        {.entries = {"2580"}, .cancel = false, .succeeded = 1, .cancelled = 0, .alerts = 0},
        {.entries = {"1111", "0000", "2581"}, .cancel = true, .succeeded = 0, .cancelled = 1, .alerts = 3},
        {.entries = {"25801"}, .cancel = false, .succeeded = 1, .cancelled = 0, .alerts = 0},
    };
    for (const auto& c : cases) {
        // The blocks of every case write to these two counters, so they go back to zero before the
        // pad opens again.
        succeeded = cancelled = 0;
        ASSERT_TRUE(screen->needEnterPINWithSuccessBlock([&] { ++succeeded; }, [&] { ++cancelled; }));
        letTimePass();
        auto pad = std::dynamic_pointer_cast<platform::ui::PinViewController>(nav->presentedViewController());
        ASSERT_TRUE(pad);
        EXPECT_EQ(pad->promptTitle, BaseViewController::kPinPromptTitle);
        EXPECT_EQ(screen->view()->tag(), BaseViewController::kPinBackgroundTag);
        int alerts = 0;
        for (const char* entry : c.entries) {
            for (const char* d = entry; *d; ++d) {
                auto key = pad->keyWithTitle(std::string(1, *d));
                // A digit is tapped only while something is presented. For "25801" the first four
                // digits already match; the fifth is either skipped or tapped on a pad that is
                // leaving, and in both cases one success is expected.
                if (key && nav->presentedViewController()) tap(*key);
            }
            letTimePass();
            // After a wrong entry the alert has to be closed before the next entry, since the
            // following digits are meant for the pad beneath it.
            if (!AlertView::visibleAlerts().empty()) {
                ++alerts;
                EXPECT_EQ(alertTexts().front(), "请重新输入|确定");
                closeAlerts();
                letTimePass();
            }
        }
        if (c.cancel) {
            // The pad must still be up after three refusals, or there would be no cancel to
            // report.
            ASSERT_TRUE(tap(*pad->keyWithTitle(platform::ui::PinViewController::kCancelTitle)));
            letTimePass();
        }
        EXPECT_EQ(succeeded, c.succeeded);
        EXPECT_EQ(cancelled, c.cancelled);
        EXPECT_EQ(alerts, c.alerts);
        EXPECT_FALSE(nav->presentedViewController());
        // The flag follows the latest attempt: true after the first case, false after the
        // cancelled one, true again after the third. The cancelled case in the middle shows that
        // an earlier success does not stick.
        EXPECT_EQ(screen->correctPin, c.succeeded == 1);
    }
}

TEST_F(Gates, TheServicePromptFollowsEditionLevelAndJoiningState) {
    // On QuvKesmar at level 4, role type 3 is only told about the service while role type 2 is
    // offered it. At level 1 the joining state decides there: 15 is waiting, 16 is refused, 17
    // shows no alert, and 1 asks the user to join a class.
    struct Case {
        const char* edition;
        int32_t roleType;
        int64_t level;
        int64_t joinState;
        const char* alert;  // message|buttons, "" for none
        const char* toast = nullptr;
    } cases[] = {
        {.edition = "QuvTarsel",
         .roleType = 2,
         .level = 1,
         .joinState = 0,
         .alert = "需要开通“Corvale”，才能使用此功能|以后再说|立即开通"},
        {.edition = "QuvSorvik",
         .roleType = 2,
         .level = 3,
         .joinState = 0,
         .alert = "需要开通“Tessivo”，才能使用此功能|以后再说|立即开通"},
        {.edition = "QuvWendaro",
         .roleType = 2,
         .level = 1,
         .joinState = 0,
         .alert = "当前账号尚未开通“Maroset”,请联系班主任开通|确 定"},
        {.edition = "QuvKesmar",
         .roleType = 3,
         .level = 4,
         .joinState = 0,
         .alert = "仅限开通了“KesmarSelvane”业务的用户使用此功能|确定"},
        {.edition = "QuvKesmar",
         .roleType = 2,
         .level = 4,
         .joinState = 0,
         .alert = "需要开通“KesmarSelvane”，才能使用此功能|以后再说|立即开通"},
        {.edition = "QuvKesmar",
         .roleType = 2,
         .level = 1,
         .joinState = 15,
         .alert = "你的加入申请学校正在审核，请耐心等待|好"},
        {.edition = "QuvKesmar",
         .roleType = 2,
         .level = 1,
         .joinState = 16,
         .alert = "你的加入申请被学校拒绝，有疑问请联系班主任|好"},
        {.edition = "QuvKesmar", .roleType = 2, .level = 1, .joinState = 17, .alert = ""},
        {.edition = "QuvKesmar",
         .roleType = 2,
         .level = 1,
         .joinState = 1,
         .alert = "你需要加入班级才能使用该功能|以后再说|马上加入"},
        {.edition = "QuvKesmar", .roleType = 2, .level = 2, .joinState = 0, .alert = ""},
        {.edition = "QuvKesmar",
         .roleType = 2,
         .level = 5,
         .joinState = 0,
         .alert = "",
         .toast = "您当前为毕业账号，只可查看不可操作!"},
        {.edition = "QuvKesmar", .roleType = 2, .level = 0, .joinState = 0, .alert = "", .toast = "抱歉，权限不足。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " level " + std::to_string(c.level) + " state " +
                     std::to_string(c.joinState));
        // The edition is set before the sign-in, so the role is built and the gate asked under the
        // same edition.
        runAs(c.edition);
        signInAs(c.roleType, c.level, false, c.joinState);
        screen->alertOpenBusinessWithLevel(c.level);
        // Zero time is enough for the alert or toast to appear and too short for a toast to fade
        // before it is read.
        letTimePass(0);
        auto texts = alertTexts();
        // This tests the first character, so an empty string stands for no alert at all. A null
        // toast only means that none is looked for.
        if (*c.alert) {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0], c.alert);
        } else {
            EXPECT_TRUE(texts.empty());
        }
        if (c.toast) {
            EXPECT_TRUE(showsText(c.toast));
        }
        closeAlerts();
        // The wait lets a toast run out, so the next case cannot find the text of this one.
        letTimePass(3000);
    }
    // "立即开通" in this build presents the business-opening form with type 2.
    runAs("QuvTarsel");
    screen->alertOpenBusinessWithLevel(1);
    letTimePass(0);
    auto alert = AlertView::visibleAlerts().at(0);
    // The first button after the cancel one is "立即开通", the opposite choice to closeAlerts.
    ASSERT_TRUE(tap(*alert->buttonAtIndex(alert->firstOtherButtonIndex())));
    letTimePass();
    auto presented = std::dynamic_pointer_cast<BaseNavigationViewController>(nav->presentedViewController());
    ASSERT_TRUE(presented);
    EXPECT_EQ(screenClassName(*presented->topViewController()), "RegisterGuideViewController");
}

// Each row of the gates' look on its edition: whether a free user is
// stopped, what a student without the service is told, and where
// "立即开通" leads.
TEST_F(Gates, EveryGateLookShowsOnItsEditionsGates) {
    using Prompt = GateLook::ServicePrompt;
    using Open = GateLook::OpenService;
    // The rows come from the look table itself, so the expectations below are worked out from each
    // row's fields, not written out per edition.
    for (const auto& [edition, row] : editionRows(GateLook::table())) {
        const GateLook& look = *row;
        SCOPED_TRACE(edition);
        runAs(edition);
        // The brand belongs to the running edition, so it is read after the switch and again for
        // each row.
        const std::string brand = AlertHelperView::brandTitle();
        // A free parent's guarded action that asks for the service.
        signInAs(2, 2, true);
        bool ran = false;
        screen->needLoginFunctionWithAction([&] { ran = true; }, nullptr, true);
        letTimePass(0);
        // The role has level 2 and the free flag, so whether the action runs rests on the row: a
        // look that stops free users leaves `ran` false.
        EXPECT_EQ(ran, !look.stopsFreeUsers);
        closeAlerts();
        letTimePass(3000);

        // A student of level 4 without the service.
        signInAs(3, 4);
        screen->alertOpenBusinessWithLevel(4);
        letTimePass(0);
        const std::string offer = "需要开通“" + brand + "”，才能使用此功能|以后再说|立即开通";
        const std::string told = look.servicePrompt == Prompt::Offer ? offer
                                 : look.servicePrompt == Prompt::AskClassTeacher
                                     ? "当前账号尚未开通“" + brand + "”,请联系班主任开通|确 定"
                                     : "仅限开通了“" + brand + "”业务的用户使用此功能|确定";
        // Comparing the whole vector also proves that exactly one alert is up.
        EXPECT_EQ(alertTexts(), std::vector<std::string>{told});
        closeAlerts();
        letTimePass(3000);

        // "立即开通": a screen pushed or presented, or the prompt.
        signInAs(2, 1);
        screen->showOpenBusinessViewController();
        letTimePass();
        auto presented = std::dynamic_pointer_cast<BaseNavigationViewController>(nav->presentedViewController());
        // The form may be presented in a navigation stack of its own or pushed on this one. A
        // presented stack covers the pushed screens, so its top screen is taken first.
        const std::string shown =
            presented ? screenClassName(*presented->topViewController()) : screenClassName(*nav->topViewController());
        // There is no default branch, so a new OpenService value needs a case of its own here to
        // be checked.
        switch (look.openService) {
            case Open::SupplementInfo:
                EXPECT_EQ(shown, "SupplementInfoViewController");
                EXPECT_TRUE(presented);
                break;
            case Open::RegisterGuide:
                EXPECT_EQ(shown, "RegisterGuideViewController");
                EXPECT_TRUE(presented);
                break;
            case Open::ServiceHall:
                EXPECT_EQ(shown, "BaseWebViewController");
                break;
            case Open::BusinessList:
                EXPECT_EQ(shown, "NewBusinessListViewController");
                break;
            case Open::Prompt:
                // For the prompt nothing may open: the hosted screen stays on top, and a single
                // alert is the whole answer.
                EXPECT_EQ(nav->topViewController(), screen);
                EXPECT_EQ(alertTexts().size(), 1u);
                break;
        }
        closeAlerts();
        // Both ways back are taken, since a row may have presented or pushed its screen.
        // Dismissing comes first, so that the pop works on an uncovered stack.
        if (presented) nav->dismissViewController(false);
        nav->popToRootViewController(false);
        letTimePass(3000);
    }
}

TEST_F(Gates, SensitiveWordsAndTheTextMessageComposer) {
    // An edition whose list lies in the documents folder.
    runAs("QuvOrvin");
    // The list has to be in place before the first question is asked. It names 坏词 first and spam
    // second, an order that matters for the check below.
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(
        platform::sandbox::documents() / "Sensitive.plist",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>SensitiveArray</key>"
        "<array><string>坏词</string><string>spam</string></array></dict></plist>"));
    EXPECT_FALSE(screen->haveSensitivePrompt("今天的作业是第三页"));
    EXPECT_TRUE(screen->haveSensitivePrompt("一二 spam 三 坏词"));
    letTimePass(0);
    // The text holds both words with spam in front, and the toast names spam although the list
    // starts with 坏词. The place in the text decides, not the place in the list.
    EXPECT_TRUE(showsText("您填写的文字包含不合适的内容【spam】，请修改后提交")) << "the word found first";
    letTimePass(3000);
    int handed = 0;
    // Given a block, the method calls it once before it returns. The message is then a different
    // one, which does not quote the word.
    EXPECT_TRUE(screen->haveSensitivePrompt("坏词", [&](TzAlertView&) { ++handed; }));
    EXPECT_EQ(handed, 1);
    EXPECT_TRUE(showsText("您填写的文字包含了不合适的内容，请修改后再提交"));
    letTimePass(3000);

    // An empty number ends in a toast and no composer. The wait after it clears the toast before
    // the valid number is tried.
    screen->sendSMSWithPhone("", "hello");
    letTimePass(0);
    EXPECT_TRUE(showsText("该电话号码不正确"));
    EXPECT_FALSE(nav->presentedViewController());
    letTimePass(3000);
    screen->sendSMSWithPhone("13800000000", "请查收作业");
    letTimePass();
    auto composer = std::dynamic_pointer_cast<platform::MessageComposeViewController>(nav->presentedViewController());
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->recipients, (std::vector<std::string>{"13800000000"}));
    EXPECT_EQ(composer->body, "请查收作业");
}
