// The product's navigation stack: the tab bar under animated pushes, the
// back swipe held off while a push animates, the bar over the first login
// screen, the per-view back-swipe switches; and the nib lookup.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "shell/base/BaseNibViewController.h"
#include "shell/base/ScreenClass.h"
#include "tests/support/ShellFixture.h"

using namespace quv;
using namespace quv::test;
using platform::ui::Point;

namespace {

// Adds nothing to the base screen. It only supplies a class other than the first login screen, so
// the bar rule can be seen on the way from one to the other.
class LoginStepScreen : public BaseViewController {};

// Registers the class while the program starts, before any test asks the registry for it by name.
// Nothing reads the constant, hence the attribute.
[[maybe_unused]] const bool kLoginStepRegistered = ScreenRegistry::add<LoginStepScreen>("LoginStepScreen");

// Goes through the registry, so the screen has the very class that the stack's rule compares with.
// Each call gives a new instance.
std::shared_ptr<platform::ui::ViewController> firstLoginScreen() {
    return ScreenRegistry::create(BaseNavigationViewController::kFirstLoginClassName);
}

}  // namespace

class NavigationStack : public ShellTest {
protected:
    // Two tabs, the first a base navigation stack over a base screen.
    void SetUp() override {
        ShellTest::SetUp();
        root = std::make_shared<BaseViewController>();
        nav = std::make_shared<BaseNavigationViewController>(root);
        tabs = std::make_shared<platform::ui::TabBarController>();
        tabs->setViewControllers(
            {nav, std::make_shared<BaseNavigationViewController>(std::make_shared<BaseViewController>())});
        // The window takes the tab controller once its tabs are set, and the time that follows
        // lets the first tab appear before a test pushes on it.
        window->setRootViewController(tabs);
        letTimePass();
    }
    // The bar can be away in two ways, hidden or moved below the 568 points of the window, so both
    // are checked. Layout runs first, or the frame might be an old one.
    bool tabBarShown() {
        window->layoutIfNeeded();
        return !tabs->tabBar()->isHidden() && tabs->tabBar()->frame().y() < 568;
    }
    std::shared_ptr<BaseViewController> root;
    std::shared_ptr<BaseNavigationViewController> nav;
    std::shared_ptr<platform::ui::TabBarController> tabs;
};

// The push sets hidesBottomBarWhenPushed from its animated argument, so the caller's choice of
// animation also decides about the tab bar. Popping to the root brings the bar back in both cases.
TEST_F(NavigationStack, AnAnimatedPushHidesTheTabBarAndAPlainOneKeepsIt) {
    struct Case {
        bool animated;
        bool tabBarShown;
    } cases[] = {{.animated = true, .tabBarShown = false}, {.animated = false, .tabBarShown = true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.animated);
        auto pushed = std::make_shared<BaseViewController>();
        nav->pushViewController(pushed, c.animated);
        letTimePass();
        EXPECT_EQ(pushed->hidesBottomBarWhenPushed, c.animated);
        EXPECT_EQ(tabBarShown(), c.tabBarShown);
        nav->popToRootViewController(false);
        letTimePass();
        EXPECT_TRUE(tabBarShown());
    }
}

// The same drag is made twice, first during the push and then after it. Only the second may pop,
// so the difference comes from the animation and not from the path of the finger.
TEST_F(NavigationStack, TheBackSwipeWaitsForThePushToEnd) {
    auto gesture = nav->interactivePopGestureRecognizer();
    ASSERT_TRUE(gesture);
    auto pushed = std::make_shared<BaseViewController>();
    nav->pushViewController(pushed, true);
    // Read before any time passes, so the push itself must switch the recognizer off.
    EXPECT_FALSE(gesture->isEnabled());
    input.pan({4, 300}, {260, 300}, platform::Duration(100), 5);
    EXPECT_EQ(nav->topViewController(), pushed) << "no pop while the push animates";
    letTimePass();
    EXPECT_TRUE(gesture->isEnabled());
    input.pan({4, 300}, {260, 300}, platform::Duration(400), 10);
    letTimePass();
    EXPECT_EQ(nav->topViewController(), root);
}

TEST_F(NavigationStack, AScreenSwitchesTheBackSwipeAndItsOverlayOff) {
    // The first two fields are the switches, the last two what is expected. The third row shows
    // that turning the swipe off also keeps the overlay away, though its own switch is left alone.
    struct Case {
        bool swipeOff, overlayOff;
        bool pops, overlay;
    } cases[] = {
        {.swipeOff = false, .overlayOff = false, .pops = true, .overlay = true},
        {.swipeOff = false, .overlayOff = true, .pops = true, .overlay = false},
        {.swipeOff = true, .overlayOff = false, .pops = false, .overlay = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.swipeOff) + std::to_string(c.overlayOff));
        auto pushed = std::make_shared<BaseViewController>();
        nav->pushViewController(pushed, false);
        letTimePass();
        // Both switches belong to the view of the pushed screen, so they act on the swipe that
        // would leave that screen and end with it.
        platform::ui::NavigationController::setInteractivePopDisabled(*pushed->view(), c.swipeOff);
        platform::ui::NavigationController::setInteractivePopOverlayDisabled(*pushed->view(), c.overlayOff);
        // One finger from the edge past the middle, looking halfway.
        input.touchDown(1, {4, 300});
        // The finger stops at 140 of 320, short of the middle, and stays down, so the overlay is
        // seen while the swipe is still undecided.
        for (double x : {30.0, 60.0, 100.0, 140.0}) {
            input.wait(platform::Duration(40));
            input.touchMove(1, {x, 300});
        }
        auto overlay = nav->interactivePopOverlay();
        EXPECT_EQ(overlay != nullptr, c.overlay);
        if (overlay) {
            EXPECT_GT(overlay->alpha(), 0);
            // Halfway through the swipe the overlay has begun to fade: its alpha lies strictly
            // between zero and the full value.
            EXPECT_LT(overlay->alpha(), platform::ui::NavigationController::kPopOverlayAlpha);
            EXPECT_TRUE(overlay->isDescendantOf(nav->view().get()));
        }
        for (double x : {200.0, 260.0, 300.0}) {
            input.wait(platform::Duration(40));
            input.touchMove(1, {x, 300});
        }
        input.touchUp(1, {300, 300});
        letTimePass();
        // With the swipe turned off, the same finger path to 300 must leave the pushed screen on
        // top; the pop below then clears it for the next row.
        EXPECT_EQ(nav->topViewController() == root, c.pops);
        EXPECT_FALSE(nav->interactivePopOverlay()) << "the overlay leaves with the swipe";
        nav->popToRootViewController(false);
        letTimePass();
    }
}

// The rule acts on the screen being left. Leaving the first login screen for another of its class
// hides the bar, leaving it for a different class shows the bar, and leaving any other screen
// changes nothing.
TEST_F(NavigationStack, TheBarHidesOverTheFirstLoginScreenShownAgain) {
    // An edition whose login screen keeps the stack's bar, so only the stack's rule moves it.
    runAs("PennarollForKm");
    auto first = firstLoginScreen();
    ASSERT_TRUE(first);
    auto login = std::make_shared<BaseNavigationViewController>(first);
    root->presentViewController(login, false);
    letTimePass();
    EXPECT_FALSE(login->isNavigationBarHidden()) << "the rule looks at the screen the change leaves";

    // The first login screen on top, shown again: the bar hides.
    login->setViewControllers({first});
    letTimePass();
    // This is a second object of the same class, so the bar hides by class and not because the
    // very same screen returns.
    auto again = firstLoginScreen();
    login->pushViewController(again, false);
    letTimePass();
    EXPECT_TRUE(login->isNavigationBarHidden());

    // From it to the next step: the bar comes back, without animation.
    auto step = ScreenRegistry::create("LoginStepScreen");
    login->pushViewController(step, true);
    // The push is animated, yet the bar is back before any time passes, so the change of the bar
    // does not wait for the push.
    EXPECT_FALSE(login->isNavigationBarHidden());
    letTimePass();

    // From another screen the rule changes nothing (a base screen would show
    // the bar itself as it appears, so a plain one comes next).
    login->setNavigationBarHidden(true, false);
    login->pushViewController(std::make_shared<platform::ui::ViewController>(), false);
    letTimePass();
    // The screen being left is the login step, so the bar that was hidden by hand just before
    // stays hidden.
    EXPECT_TRUE(login->isNavigationBarHidden());
    login->dismissViewController(false);
    letTimePass();
}

TEST_F(NavigationStack, ANibScreenFindsItsNibInTheLastBundleAndWorksWithoutOne) {
    namespace fs = std::filesystem;
    const fs::path resources = platform::sandbox::tmp() / "resources";
    // Three folders end in .bundle and one does not, so the lookup has both kinds to choose from.
    for (const char* name : {"a.bundle", "b.bundle", "c.bundle", "plain"}) fs::create_directories(resources / name);
    // The nibs are empty files, as only their being there matters. c.bundle gets none, so "last"
    // means the last bundle that holds the nib: b.bundle, ahead of a.bundle.
    std::ofstream(resources / "a.bundle" / "ScannerViewController.nib") << "";
    std::ofstream(resources / "b.bundle" / "ScannerViewController.nib") << "";
    std::ofstream(resources / "plain" / "SignInViewController.nib") << "";
    platform::Bundle bundle(resources);
    EXPECT_EQ(BaseNibViewController::nibPathForClass(bundle, "ScannerViewController"),
              resources / "b.bundle" / "ScannerViewController.nib");
    EXPECT_EQ(BaseNibViewController::nibPathForClass(bundle, "SignInViewController"), std::nullopt)
        << "only resource bundles count";
    // An empty class name gives no path, the same answer as for a nib that is not found.
    EXPECT_EQ(BaseNibViewController::nibPathForClass(bundle, ""), std::nullopt);

    auto screen = std::make_shared<BaseNibViewController>();
    EXPECT_EQ(screen->nibPath(), std::nullopt);
    nav->pushViewController(screen, false);
    letTimePass();
    EXPECT_EQ(nav->topViewController(), screen);
    // The height is 568 - 64 = 504. The tab bar stays up under this plain push, but its height is
    // not taken off. The extra parentheses keep the macro from splitting its argument at the comma
    // inside the braces.
    EXPECT_EQ(screen->screenSize, (platform::ui::Size{320, 504}));
}
