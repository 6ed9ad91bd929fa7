// Modal screens, window roots and levels, child screens of custom
// containers, and the application object.
#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "tests/screens/ScreenFixture.h"

using namespace platform::ui;
using quv::test::LoggingScreen;
using Calls = std::vector<std::string>;

namespace {
class PresentationTest : public quv::test::ScreenTest {};
}  // namespace

// Follows one modal screen from presentation to dismissal, checking at both ends what happens at
// once and what waits for the animation.
TEST_F(PresentationTest, ModalScreenIsDismissedByItsButtonWithItsCompletion) {
    auto a = screen("A");
    auto nav = std::make_shared<NavigationController>(a);
    window->setRootViewController(nav);
    take();

    auto m = screen("M");
    int presented = 0, dismissed = 0;
    a->presentViewController(m, true, [&] { ++presented; });
    // The "will" calls go out inside the present call itself; the "did" calls and the completion
    // wait until the animation has run.
    EXPECT_EQ(take(), (Calls{"M.didLoad", "A.willDisappear", "M.willAppear"}));
    EXPECT_EQ(presented, 0);
    EXPECT_TRUE(m->isBeingPresented());
    letTimePass();
    EXPECT_EQ(take(), (Calls{"A.didDisappear", "M.didAppear"}));
    EXPECT_EQ(presented, 1);
    // A was asked to present, but the navigation controller that contains it becomes the
    // presenter. The link is therefore found on nav and on M, while A has none.
    EXPECT_EQ(nav->presentedViewController(), m);
    EXPECT_EQ(a->presentingViewController(), nullptr);
    EXPECT_EQ(m->presentingViewController(), nav.get());
    EXPECT_EQ(m->view()->window(), window.get());
    EXPECT_EQ(m->view()->frame(), window->bounds());
    // A full-screen modal hides the view beneath it once the animation is over; dismissal has to
    // show it again, as checked at the end.
    EXPECT_TRUE(nav->view()->isHidden());
    EXPECT_EQ(nav->visibleViewController(), m);

    // A second presentation from the same screen goes on top of the first.
    auto close =
        m->addButton("关闭", {100, 300, 120, 44}, [&] { m->dismissViewController(true, [&] { ++dismissed; }); });
    // The button's handler asks the presented screen to dismiss itself, so M need not know who
    // presented it.
    ASSERT_TRUE(tap(*close));
    // The log already holds A.willAppear here, before any time has passed, so A must be ready to
    // be shown while M is still leaving.
    EXPECT_EQ(take(), (Calls{"M.willDisappear", "A.willAppear"}));
    EXPECT_EQ(dismissed, 0);
    EXPECT_TRUE(m->isBeingDismissed());
    letTimePass();
    EXPECT_EQ(take(), (Calls{"M.didDisappear", "A.didAppear"}));
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    EXPECT_FALSE(m->view()->window());
    EXPECT_FALSE(nav->view()->isHidden());
    // The completion given for the presentation must not run again on dismissal.
    EXPECT_EQ(presented, 1);
}

TEST_F(PresentationTest, PresentationStylesAndStackedPresentations) {
    auto a = screen("A");
    window->setRootViewController(a);
    take();
    // Over full screen: the presenting screen stays and does not disappear.
    auto over = screen("Over");
    over->modalPresentationStyle = ModalPresentationStyle::OverFullScreen;
    over->modalTransitionStyle = ModalTransitionStyle::CrossDissolve;
    // Without animation the whole presentation ends inside this call, so the log is complete
    // without letting time pass.
    a->presentViewController(over, false);
    EXPECT_EQ(take(), (Calls{"Over.didLoad", "Over.willAppear", "Over.didAppear"}));
    EXPECT_FALSE(a->view()->isHidden());

    // Presenting from a presented screen stacks; dismissing the bottom one takes both.
    auto top = screen("Top");
    over->presentViewController(top, true);
    letTimePass();
    // Top uses the default style and covers everything, so Over disappears, unlike A beneath Over.
    EXPECT_EQ(take(),
              (Calls{"Top.didLoad", "Over.willDisappear", "Top.willAppear", "Over.didDisappear", "Top.didAppear"}));
    EXPECT_EQ(over->presentedViewController(), top);
    int done = 0;
    // Called on the presenter at the bottom of the stack, this removes Over and Top together and
    // runs the completion once, not once per screen.
    a->dismissViewController(true, [&] { ++done; });
    letTimePass();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(a->presentedViewController(), nullptr);
    EXPECT_FALSE(top->view()->window());
    EXPECT_FALSE(over->view()->window());
    // The covered one had disappeared already; the screen under both never did.
    EXPECT_EQ(take(), (Calls{"Top.willDisappear", "Top.didDisappear"}));

    // A screen cannot be presented twice at once.
    a->presentViewController(top, false);
    // The repeated call must be ignored: Top stays presented by A and is not stacked on itself.
    a->presentViewController(top, false);
    EXPECT_EQ(a->presentedViewController(), top);
    EXPECT_EQ(top->presentedViewController(), nullptr);
}

TEST_F(PresentationTest, WindowRootAppearsWithItsWindowAndWindowsStackByLevel) {
    auto root = screen("Root");
    auto other = View::make<Window>();
    other->setTag(77777);
    // Setting the root loads its view and puts it into the window even while the window is not
    // shown.
    other->setRootViewController(root);
    // Not shown yet: no appearance.
    EXPECT_EQ(take(), (Calls{"Root.didLoad"}));
    EXPECT_EQ(root->view()->superview(), other.get());
    EXPECT_EQ(other->subviews().front(), root->view());
    // Events go up from the view to its screen and from there to the window, so the screen has a
    // say before the window does.
    EXPECT_EQ(root->view()->nextResponder(), root.get());
    EXPECT_EQ(root->nextResponder(), other.get());

    other->makeKeyAndVisible();
    EXPECT_EQ(take(), (Calls{"Root.willAppear", "Root.didAppear"}));
    EXPECT_TRUE(other->isKeyWindow());

    auto app = Application::shared();
    auto alert = View::make<Window>();
    alert->setWindowLevel(Window::LevelAlert + 1);
    // Showing a window this way does not by itself make it the key window; makeKeyAndVisible()
    // does both.
    alert->setHidden(false);
    window->makeKeyWindow();
    auto list = app->windows();
    ASSERT_EQ(list.size(), 3u);
    // The list is ordered by level with the topmost window last. Being key is independent of that:
    // the fixture's window takes the keyboard role while the alert window stays in front.
    EXPECT_EQ(list.back(), alert);
    EXPECT_EQ(app->keyWindow(), window);

    // The status bar has a window of its own that is not among the application's.
    app->setStatusBarHidden(false);
    EXPECT_EQ(app->windows().size(), 3u);
    // The three application windows plus the status bar's own make four here, while the
    // application's list stays at three.
    EXPECT_EQ(Window::windows().size(), 4u);
    EXPECT_EQ(app->statusBarFrame(), (Rect{0, 0, 320, 20}));
    app->setStatusBarHidden(true);
    EXPECT_EQ(Window::windows().size(), 3u);

    other->setHidden(true);
    EXPECT_EQ(take(), (Calls{"Root.willDisappear", "Root.didDisappear"}));
    // Replacing the root of a shown window swaps the screens.
    other->setHidden(false);
    // Showing the window again makes Root appear once more; those calls are dropped so that the
    // swap is checked alone.
    take();
    auto next = screen("Next");
    other->setRootViewController(next);
    // The old root has fully disappeared before the new one's view is even loaded, so the two are
    // never shown together.
    EXPECT_EQ(take(),
              (Calls{"Root.willDisappear", "Root.didDisappear", "Next.didLoad", "Next.willAppear", "Next.didAppear"}));
    EXPECT_FALSE(root->view()->superview());
    alert->setHidden(true);
    other->setHidden(true);
}

TEST_F(PresentationTest, ChildScreensOfACustomContainerFollowTheirViews) {
    auto parent = screen("P");
    window->setRootViewController(parent);
    take();
    auto child = screen("C");
    parent->addChildViewController(child);
    // Its view enters the shown window: it appears.
    parent->view()->addSubview(child->view());
    // Called after the view is in place, as the last step of adding a child. Removal runs the
    // other way: announce the move to null, take the view out, then drop the child from its
    // parent.
    child->didMoveToParentViewController(parent.get());
    EXPECT_EQ(take(), (Calls{"C.didLoad", "C.willAppear", "C.didAppear"}));

    // The parent's own appearance reaches the child inside it.
    window->setHidden(true);
    // The calls are interleaved: "will" for parent and child, then "did" for both, with the parent
    // first each time.
    EXPECT_EQ(take(), (Calls{"P.willDisappear", "C.willDisappear", "P.didDisappear", "C.didDisappear"}));
    window->makeKeyAndVisible();
    EXPECT_EQ(take(), (Calls{"P.willAppear", "C.willAppear", "P.didAppear", "C.didAppear"}));

    child->willMoveToParentViewController(nullptr);
    child->view()->removeFromSuperview();
    child->removeFromParentViewController();
    // Three steps take the child out, but it hears of its disappearance only once, from its view
    // leaving the window.
    EXPECT_EQ(take(), (Calls{"C.willDisappear", "C.didDisappear"}));
    EXPECT_TRUE(parent->childViewControllers().empty());

    // A screen's view added to a hidden parent view in no window does nothing.
    auto loose = screen("L");
    auto box = View::make<View>();
    box->addSubview(loose->view());
    // Asking for the view loads it, which accounts for the one call; appearing needs a window as
    // well.
    EXPECT_EQ(take(), (Calls{"L.didLoad"}));
}

TEST_F(PresentationTest, ApplicationRecordsUrlsAndPostsLifeCycleInOrder) {
    auto app = Application::shared();
    // The scheme decides: http, https in any case and tel open from the start, weixin does not
    // until it is registered, and text without a scheme never does.
    struct Case {
        std::string url;
        bool opens;
    } cases[] = {
        {"http://127.0.0.1/x", true}, {"HTTPS://example.invalid", true},
        {"tel:10086", true},          {"weixin://app", false},
        {"no scheme", false},         {"", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.url);
        EXPECT_EQ(app->canOpenURL(k.url), k.opens);
        EXPECT_EQ(app->openURL(k.url), k.opens);
    }
    // Refused URLs are recorded as well, six in all. Asking with canOpenURL records nothing, or
    // there would be twelve. The count also needs the shared application to have opened nothing
    // earlier.
    EXPECT_EQ(app->openedURLs().size(), std::size(cases));
    EXPECT_EQ(app->openedURLs()[0], "http://127.0.0.1/x");
    // Registered in mixed case and removed in lower case: schemes are matched without regard to
    // case.
    app->registerInstalledScheme("WeiXin");
    EXPECT_TRUE(app->canOpenURL("weixin://app"));
    app->unregisterInstalledScheme("weixin");
    EXPECT_FALSE(app->canOpenURL("weixin://app"));

    // The delegate hears each step just before its notification goes out.
    struct Heard : ApplicationDelegate {
        // Points at the list the notification observers also write to, which is what makes the
        // order between delegate and notification visible. It must be set before the first call,
        // as note() writes through it unchecked.
        std::vector<std::string>* heard = nullptr;
        bool didFinishLaunching() override { return note("finishLaunching"); }
        void willResignActive() override { note("resignActive"); }
        void didEnterBackground() override { note("enterBackground"); }
        void willEnterForeground() override { note("enterForeground"); }
        void didBecomeActive() override { note("becomeActive"); }
        void willTerminate() override { note("terminate"); }
        // Returns true so that didFinishLaunching() can pass it on as its answer; the other
        // callbacks ignore the result.
        bool note(const std::string& what) {
            heard->push_back("delegate " + what);
            return true;
        }
    };
    std::vector<std::string> heard;
    auto delegate = std::make_shared<Heard>();
    delegate->heard = &heard;
    app->delegate = delegate;
    auto center = platform::NotificationCenter::defaultCenter();
    for (const char* name : {Application::kDidFinishLaunchingNotification, Application::kDidBecomeActiveNotification,
                             Application::kWillResignActiveNotification, Application::kDidEnterBackgroundNotification,
                             Application::kWillEnterForegroundNotification, Application::kWillTerminateNotification}) {
        // The list's address also serves as the observer's identity, so one removeObserver() call
        // at the end drops all six registrations.
        center->addObserver(&heard, name, [&heard](const platform::Notification& n) { heard.push_back(n.name); });
    }
    // The steps form one walk through the states, so their order matters. Going to the background
    // from Active resigns first, and coming to the foreground goes on to Active by itself.
    // Repeating a step, or resigning while in the background, is silent.
    struct Step {
        std::function<void()> run;
        ApplicationState state;
        std::vector<std::string> heard;  // nothing: the step changes nothing
    } steps[] = {
        {[&] { app->finishLaunching(); },
         ApplicationState::Active,
         {"delegate finishLaunching", Application::kDidFinishLaunchingNotification, "delegate becomeActive",
          Application::kDidBecomeActiveNotification}},
        {[&] { app->becomeActive(); }, ApplicationState::Active, {}},
        {[&] { app->enterBackground(); },
         ApplicationState::Background,
         {"delegate resignActive", Application::kWillResignActiveNotification, "delegate enterBackground",
          Application::kDidEnterBackgroundNotification}},
        {[&] { app->enterBackground(); }, ApplicationState::Background, {}},
        {[&] { app->resignActive(); }, ApplicationState::Background, {}},
        {[&] { app->enterForeground(); },
         ApplicationState::Active,
         {"delegate enterForeground", Application::kWillEnterForegroundNotification, "delegate becomeActive",
          Application::kDidBecomeActiveNotification}},
        {[&] { app->enterForeground(); }, ApplicationState::Active, {}},
        {[&] { app->resignActive(); },
         ApplicationState::Inactive,
         {"delegate resignActive", Application::kWillResignActiveNotification}},
        {[&] { app->becomeActive(); },
         ApplicationState::Active,
         {"delegate becomeActive", Application::kDidBecomeActiveNotification}},
        {[&] { app->terminate(); },
         ApplicationState::Active,
         {"delegate terminate", Application::kWillTerminateNotification}},
    };
    int n = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(n++);
        // Emptied before each step, so that a step expected to change nothing must leave the list
        // empty.
        heard.clear();
        s.run();
        EXPECT_EQ(heard, s.heard);
        EXPECT_EQ(app->applicationState(), s.state);
    }
    // The observers hold a reference to the local list, so they must be gone before the test
    // returns; a later notification would write to a destroyed vector.
    center->removeObserver(&heard);
}

TEST_F(PresentationTest, StatusBarFollowsTheScreenInFront) {
    // A screen with its own wishes for the status bar.
    class Styled : public LoggingScreen {
    public:
        using LoggingScreen::LoggingScreen;
        // Modal keeps these defaults, so its step expects the default style and a visible bar.
        StatusBarStyle style = StatusBarStyle::Default;
        bool hidden = false;
        StatusBarStyle preferredStatusBarStyle() const override { return style; }
        bool prefersStatusBarHidden() const override { return hidden; }
    };
    auto first = std::make_shared<Styled>("First", log), second = std::make_shared<Styled>("Second", log);
    // The wishes are set so that the expected pair of style and visibility differs between any two
    // neighbouring steps; an answer left over from the step before would fail.
    first->style = StatusBarStyle::LightContent;
    second->hidden = true;
    auto pushed = std::make_shared<Styled>("Pushed", log);
    pushed->style = StatusBarStyle::LightContent;
    pushed->hidden = true;
    auto modal = std::make_shared<Styled>("Modal", log);
    auto navFirst = std::make_shared<NavigationController>(first);
    auto tabs = std::make_shared<TabBarController>();
    // The question passes down two containers: the tab bar controller asks its selected tab, and
    // the navigation controller in the first tab asks the screen on top of its stack.
    tabs->setViewControllers({navFirst, second});
    window->setRootViewController(tabs);
    auto app = Application::shared();
    struct Step {
        const char* what;
        std::function<void()> run;
        StatusBarStyle style;
        bool hidden;
    } steps[] = {
        {"first tab's stack", [] {}, StatusBarStyle::LightContent, false},
        {"second tab", [&] { tabs->setSelectedIndex(1); }, StatusBarStyle::Default, true},
        {"back to the stack, a screen pushed",
         [&] {
             // Selecting the first tab comes first, so the push happens on the stack in front and
             // Pushed becomes the screen that decides.
             tabs->setSelectedIndex(0);
             navFirst->pushViewController(pushed, false);
         },
         StatusBarStyle::LightContent, true},
        {"a modal screen over it", [&] { pushed->presentViewController(modal, false, nullptr); },
         StatusBarStyle::Default, false},
        {"the modal screen gone", [&] { modal->dismissViewController(false, nullptr); }, StatusBarStyle::LightContent,
         true},
    };
    // Each step starts from what the last one left. The update is always requested on the window's
    // root, which has to find the screen in front by itself, through tabs, stack and modal screen.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.run();
        letTimePass();
        // Screens change the bar when they ask for an update.
        window->rootViewController()->setNeedsStatusBarAppearanceUpdate();
        EXPECT_EQ(app->statusBarStyle(), s.style);
        EXPECT_EQ(app->isStatusBarHidden(), s.hidden);
        // A hidden bar reports an empty frame, so layout code that reads the frame reserves no
        // room for it.
        EXPECT_EQ(app->statusBarFrame().isEmpty(), s.hidden);
    }
}
