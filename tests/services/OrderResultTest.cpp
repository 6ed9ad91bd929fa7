// The end of a school order, on the virtual clock through the event layer:
// "重新登录(5)" counting down a second a step, the sign-out when the count
// is spent or the button is pressed (once), the login screen presented in
// the editions that present it, and a count stopped by leaving the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core-session/QuvGlobal.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "services/StudentOpenCPResultViewController.h"
#include "services/StudentOpenCPViewController.h"
#include "session/UserModuleData.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "tests/services/ServiceScreensFixture.h"
#include "tests/support/Waiting.h"
#include "utilities/TzStaticHelper.h"

using namespace quv;
using namespace quv::test;

namespace {

// An empty screen for the bottom of the stack, so that popping the result in the second test has
// somewhere to go back to.
class OrderResultRootScreen : public BaseViewController {};

class OrderResult : public ServiceScreensTest {
protected:
    // The result as the school order opens it: by name, pushed over the form.
    std::shared_ptr<StudentOpenCPResultViewController> pushResult() {
        root = std::make_shared<OrderResultRootScreen>();
        nav = host(root);
        // The result is opened by its registered name and not constructed here, so the name in
        // kResultScreen and the class cast to below must stay in step. Both tests assert the
        // returned pointer before using it.
        RouteHelper::navigationToVCWithSelf(root, StudentOpenCPViewController::kResultScreen);
        input.wait(platform::Duration(10));
        return top<StudentOpenCPResultViewController>(*nav);
    }
    // This is the title on the button, which carries the count. The screen's own title is read
    // through result->title().
    std::string title() const { return result->commitBtn()->currentTitle(); }
    // Counts the logout commands among the requests recorded by the back end. Both tests clear the
    // requests after signing in, so a case starts from 0.
    size_t signOuts() { return userBodies(UserModuleData::kLogoutCmd).size(); }
    // The screen the main window's root presents: the login screen's stack, or nothing.
    std::shared_ptr<platform::ui::ViewController> presentedLogin() {
        // With nothing presented the cast below yields null too, so one check covers both no
        // screen and a screen that is not a navigation stack.
        auto presented = window->rootViewController()->presentedViewController();
        auto stack = std::dynamic_pointer_cast<platform::ui::NavigationController>(presented);
        if (!stack || stack->viewControllers().empty()) return nullptr;
        auto first = stack->viewControllers().front();
        // The bottom screen is matched by class name, so a stack presented for some other reason
        // does not count as the login screen.
        return screenClassName(*first) == "FirstLoginViewController" ? first : nullptr;
    }

    std::shared_ptr<OrderResultRootScreen> root;
    std::shared_ptr<BaseNavigationViewController> nav;
    std::shared_ptr<StudentOpenCPResultViewController> result;
};

}  // namespace

TEST_F(OrderResult, TheCountSignsOutOnceAndTheLoginScreenComesWhereTheEditionPresentsIt) {
    struct Case {
        const char* edition;
        bool presentsLogin;
    } cases[] = {
        {.edition = "QuvSorvik", .presentsLogin = true},  {.edition = "QuvTarsel", .presentsLogin = true},
        {.edition = "QuvPomra", .presentsLogin = true},   {.edition = "QuvOrvin", .presentsLogin = false},
        {.edition = "QuvLunvar", .presentsLogin = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        serveSchoolAs(c.edition);
        signIn(2);
        backend.clearRequests();
        result = pushResult();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->title(), "开通业务");
        EXPECT_TRUE(showsText("恭喜您，订购业务成功"));
        ASSERT_TRUE(result->bgImageView()->image()) << "the picture is drawn";
        EXPECT_EQ(title(), "重新登录(5)");
        // Three steps of one second take the title from 5 to 2, and no sign-out may have gone out
        // by then.
        for (const char* shown : {"重新登录(4)", "重新登录(3)", "重新登录(2)"}) {
            letTimePass(1000);
            EXPECT_EQ(title(), shown);
        }
        EXPECT_EQ(signOuts(), 0u);
        letTimePass(1000);
        EXPECT_EQ(title(), "重新登录(1)") << "the sign-out starts while the title shows 1";
        // The request reaches the back end before the session has to be over on this side, so the
        // wait asks for both: one logout command and the login flag down.
        ASSERT_TRUE(WAIT_FOR(signOuts() == 1 && !QuvGlobal::sharedQuvGlobal()->getIsLogin()));
        letTimePass();
        // Checked in both directions: an edition marked false fails if a login screen does appear.
        EXPECT_EQ(presentedLogin() != nullptr, c.presentsLogin);
        if (!c.presentsLogin) {
            EXPECT_EQ(nav->topViewController(), result) << "the screen stays";
        }
        // Six seconds is longer than the whole count of five, so a timer still running would show
        // up as a second logout or a changed title.
        letTimePass(6000);
        EXPECT_EQ(signOuts(), 1u) << "the count signs out once";
        EXPECT_EQ(title(), "重新登录(1)");
        // A presented login screen is taken down before the root goes, so the next edition starts
        // with a bare window.
        if (window->rootViewController()->presentedViewController())
            window->rootViewController()->dismissViewController(false);
        window->setRootViewController(nullptr);
        // The fixture member would otherwise keep this edition's screen alive into the next round.
        result.reset();
        letTimePass();
    }
}

TEST_F(OrderResult, TheButtonSignsOutAtOnceAndLeavingStopsTheCount) {
    struct Case {
        const char* name;
        bool leaveFirst;  // go back after two seconds, then come back and press
    } cases[] = {{.name = "pressed during the count", .leaveFirst = false},
                 {.name = "left during the count", .leaveFirst = true}};
    // This edition presents no login screen after the sign-out, so the cases have nothing to
    // dismiss when they end.
    serveSchoolAs("QuvOrvin");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signIn(2);
        backend.clearRequests();
        result = pushResult();
        ASSERT_TRUE(result);
        letTimePass(2000);
        EXPECT_EQ(title(), "重新登录(3)");
        if (c.leaveFirst) {
            // The fixture still holds the result, so the popped screen stays alive to be inspected
            // and pushed again.
            nav->popViewController(false);
            // At 3 the count needs two more seconds to sign out. Ten would reveal a timer that
            // outlived the screen.
            letTimePass(10000);
            EXPECT_FALSE(result->isCounting());
            EXPECT_EQ(signOuts(), 0u) << "no sign-out once left";
            nav->pushViewController(result, false);
            letTimePass(5000);
            EXPECT_EQ(title(), "重新登录(3)") << "the title keeps the last count and is not started again";
            EXPECT_EQ(signOuts(), 0u);
        }
        // The questionnaires' run-once record, made just now, is cleared by the sign-out.
        int asked = 0;
        const auto askQuestionnaires = [&asked] {
            TzStaticHelper::invokeOnceOverWithKey(StudentOpenCPResultViewController::kQuestionnairesRecord, 3600,
                                                  [&asked] { ++asked; });
        };
        // The record outlives a case: the call after the sign-out in the first round makes a new
        // one. Without this clearing, the second round would find it and asked would stay 0.
        TzStaticHelper::clearInvokeOnceOverWithKey(StudentOpenCPResultViewController::kQuestionnairesRecord);
        askQuestionnaires();
        // The second call must be swallowed by the record. That proves the record is in place
        // before the tap, without which the later count of 2 would say nothing about the sign-out.
        askQuestionnaires();
        ASSERT_EQ(asked, 1);
        ASSERT_TRUE(tap(*result->commitBtn()));
        ASSERT_TRUE(WAIT_FOR(signOuts() == 1 && !QuvGlobal::sharedQuvGlobal()->getIsLogin()));
        EXPECT_FALSE(result->isCounting());
        askQuestionnaires();
        EXPECT_EQ(asked, 2) << "asked again after the sign-out";
        // In the first case the button was pressed at 3, so a count left running would sign out
        // again two seconds later, well inside these six.
        letTimePass(6000);
        EXPECT_EQ(signOuts(), 1u) << "the count does not sign out a second time";
        window->setRootViewController(nullptr);
        result.reset();
        letTimePass();
    }
}
