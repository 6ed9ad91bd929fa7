// Navigation stacks inside a tab bar, driven through the event layer: the
// order of appearance calls for tab switches, pushes, pops and swipes back;
// bars that screens hide; the bottom bar hidden for pushed screens.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/ui/Application.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/TestImages.h"

using namespace platform::ui;
using quv::test::LoggingScreen;
using Calls = std::vector<std::string>;

namespace {

// A screen that hides or shows the navigation bar as it appears.
class BarScreen : public LoggingScreen {
public:
    // The choice is fixed for the life of the screen and applied again each time it is about to
    // appear.
    BarScreen(std::string name, quv::test::Log log, bool hidesBar)
        : LoggingScreen(std::move(name), std::move(log)), hidesBar_(hidesBar) {}
    void viewWillAppear(bool animated) override {
        // The base class runs first, so the appearance is logged before the bar is touched.
        LoggingScreen::viewWillAppear(animated);
        // Both values are passed on, not just true: a screen made with false thereby brings back a
        // bar that the screen above it had hidden. Outside a stack there is no navigation
        // controller and nothing happens.
        if (auto* nav = navigationController()) nav->setNavigationBarHidden(hidesBar_, animated);
    }

private:
    bool hidesBar_;
};

// Writes into the log handed to it. Given the same log as the screens, it shows where the
// delegate's calls fall among the appearance calls.
class ShowLog : public NavigationControllerDelegate {
public:
    explicit ShowLog(quv::test::Log log) : log_(std::move(log)) {}
    void willShowViewController(NavigationController&, ViewController& vc, bool) override {
        log_->push_back("nav.willShow " + vc.title());
    }
    void didShowViewController(NavigationController&, ViewController& vc, bool) override {
        log_->push_back("nav.didShow " + vc.title());
    }

private:
    quv::test::Log log_;
};

// Answers for the tab bar's delegate: `allow` decides whether a tapped tab may be chosen, and
// `selected` collects the titles of the controllers reported as chosen. Those controllers are the
// stacks, so the title is "tabB" and not "B".
class TabGate : public TabBarControllerDelegate {
public:
    bool allow = true;
    std::vector<std::string> selected;
    bool shouldSelectViewController(TabBarController&, ViewController&) override { return allow; }
    void didSelectViewController(TabBarController&, ViewController& vc) override { selected.push_back(vc.title()); }
};

class NavigationTest : public quv::test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        a = std::make_shared<BarScreen>("A", log, false);
        b = screen("B");
        b->setTitle("B");
        navA = std::make_shared<NavigationController>(a);
        navB = std::make_shared<NavigationController>(b);
        // The stacks get titles other than those of their roots, so a recorded title tells which
        // of the two a delegate was given.
        navA->setTitle("tabA");
        navB->setTitle("tabB");
        tabs = std::make_shared<TabBarController>();
        tabs->setViewControllers({navA, navB});
        // Putting the tabs into the window makes the first tab's root appear. The log therefore
        // already holds A's calls when a test begins, and tests that compare later calls empty it
        // first.
        window->setRootViewController(tabs);
    }

    // Pushes `next` by tapping a button on the top screen of the first tab.
    void pushByTap(const std::shared_ptr<ViewController>& next, bool animated) {
        // The cast is unchecked, so the top screen must be a LoggingScreen; BarScreen is one by
        // inheritance.
        auto top = std::static_pointer_cast<LoggingScreen>(navA->topViewController());
        // The button lives in the stack's own screen: it holds the stack and the next screen weakly.
        std::weak_ptr<NavigationController> nav = navA;
        std::weak_ptr<ViewController> weakNext = next;
        // Strong pointers here would close a ring: the stack holds its screen, the screen its
        // button, and the button's action the stack. None of them would then be freed.
        auto button = top->addButton("next", {100, 200, 120, 44}, [nav, weakNext, animated] {
            auto n = nav.lock();
            auto screenToPush = weakNext.lock();
            // If either object is gone by the time of the tap, the tap does nothing.
            if (n && screenToPush) n->pushViewController(screenToPush, animated);
        });
        ASSERT_TRUE(tap(*button));
    }

    std::shared_ptr<BarScreen> a;
    std::shared_ptr<LoggingScreen> b;
    std::shared_ptr<NavigationController> navA, navB;
    std::shared_ptr<TabBarController> tabs;
};

}  // namespace

TEST_F(NavigationTest, TabSwitchAppearsAndDisappearsTheRootsOfTheStacks) {
    // B is missing here: its stack is in the tabs, but its view is not loaded until its tab is
    // first chosen.
    EXPECT_EQ(take(), (Calls{"A.didLoad", "A.willAppear", "A.didAppear"}));
    auto gate = std::make_shared<TabGate>();
    tabs->delegate = gate;

    // The delegate refuses: nothing changes.
    gate->allow = false;
    // Items count from 0, so this is the second tab. The tap itself succeeds even though the
    // delegate then refuses the change.
    ASSERT_TRUE(tap(*tabs->tabBar()->viewForItem(1)));
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(gate->selected.empty());

    gate->allow = true;
    ASSERT_TRUE(tap(*tabs->tabBar()->viewForItem(1)));
    EXPECT_EQ(tabs->selectedIndex(), 1u);
    // B loads between A's will-call and its own, at the moment its view is first needed. Both
    // did-calls are there without any waiting, so a tab switch is complete when the tap returns.
    EXPECT_EQ(take(), (Calls{"A.willDisappear", "B.didLoad", "B.willAppear", "A.didDisappear", "B.didAppear"}));
    EXPECT_EQ(gate->selected, (std::vector<std::string>{"tabB"}));
    // A's view is taken out of the window, not just covered.
    EXPECT_FALSE(a->view()->window());
    EXPECT_EQ(b->view()->window(), window.get());

    // Switching in code asks no delegate.
    tabs->setSelectedIndex(0);
    // B and A swap places in the same order as before, but without a didLoad: both views were
    // kept.
    EXPECT_EQ(take(), (Calls{"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"}));
    // The one entry is still that of the tap above.
    EXPECT_EQ(gate->selected.size(), 1u);
}

TEST_F(NavigationTest, PushAndPopCallAppearanceInOrderAroundTheAnimation) {
    // Drops the calls that showing A in SetUp left in the log.
    take();
    auto showLog = std::make_shared<ShowLog>(log);
    navA->delegate = showLog;
    auto c = screen("C");
    pushByTap(c, true);
    // The will-calls come at once, the did-calls when the slide has ended.
    EXPECT_EQ(take(), (Calls{"C.didLoad", "A.willDisappear", "C.willAppear", "nav.willShow C"}));
    EXPECT_TRUE(navA->isTransitioning());
    // The stack changes at the start of the slide: C is already on top while the transition still
    // runs.
    EXPECT_EQ(navA->topViewController(), c);
    letTimePass();
    EXPECT_EQ(take(), (Calls{"A.didDisappear", "C.didAppear", "nav.didShow C"}));
    EXPECT_FALSE(a->view()->window());
    EXPECT_EQ(c->navigationController(), navA.get());
    // The slide has to end with the view exactly at the left edge.
    EXPECT_EQ(c->view()->frame().x(), 0);

    // The bar shows the back button; tapping it pops.
    auto bar = navA->navigationBar();
    // The back button needs its place on the bar before it can be tapped.
    bar->layoutIfNeeded();
    ASSERT_TRUE(bar->isBackButtonShown());
    EXPECT_EQ(bar->titleLabel()->text(), "C");
    ASSERT_TRUE(tap(*bar->backButton()));
    // A comes back without a second didLoad, and the delegate is told of the screen being returned
    // to, not of the one that leaves.
    EXPECT_EQ(take(), (Calls{"C.willDisappear", "A.willAppear", "nav.willShow A"}));
    letTimePass();
    EXPECT_EQ(take(), (Calls{"C.didDisappear", "A.didAppear", "nav.didShow A"}));
    EXPECT_EQ(navA->viewControllers().size(), 1u);
    // The test still holds C, so this shows that the pop itself cut the tie to the stack and did
    // not leave it to the screen's destruction.
    EXPECT_EQ(c->parentViewController(), nullptr);
    EXPECT_FALSE(c->view()->window());
}

// A stack that leaves the window while a push slides tells its screens
// nothing then; once the slide ends, the screen it brought leaves too.
TEST_F(NavigationTest, AScreenPushedAsItsStackLeavesTheWindowLeavesWithIt) {
    take();
    auto c = screen("C");
    pushByTap(c, true);
    // The case depends on the slide still running here; with a finished push, removing the root
    // would test something else.
    ASSERT_TRUE(navA->isTransitioning());
    // The will-calls of the push are dropped here, which is why the list below begins with the
    // did-calls that complete them.
    take();
    window->setRootViewController(nullptr);
    letTimePass();
    // The push is first brought to its end, with A gone and C there, and only then does C leave.
    // Each will-call thus gets its did-call before the next pair begins.
    EXPECT_EQ(take(), (Calls{"A.didDisappear", "C.didAppear", "C.willDisappear", "C.didDisappear"}));
    EXPECT_EQ(c->appearance(), ViewController::Appearance::Disappeared);
    // Leaving the window does not undo the push: C stays on the stack, though it is no longer
    // shown.
    EXPECT_EQ(navA->topViewController(), c);
}

TEST_F(NavigationTest, StackChangesWithoutAnimationAreImmediate) {
    auto c = screen("C"), d = screen("D"), e = screen("E");
    take();
    // Each step starts from the stack the one before it left. The expected stack holds plain
    // pointers, which stay valid because the test keeps the screens itself.
    struct Step {
        const char* what;
        std::function<void()> run;
        Calls calls;
        std::vector<ViewController*> stack;
    } steps[] = {
        {"push C",
         [&] { navA->pushViewController(c, false); },
         {"C.didLoad", "A.willDisappear", "C.willAppear", "A.didDisappear", "C.didAppear"},
         {a.get(), c.get()}},
        {"push D",
         [&] { navA->pushViewController(d, false); },
         {"D.didLoad", "C.willDisappear", "D.willAppear", "C.didDisappear", "D.didAppear"},
         {a.get(), c.get(), d.get()}},
        {"push C again is ignored", [&] { navA->pushViewController(c, false); }, {}, {a.get(), c.get(), d.get()}},
        {"pop to root",
         [&] { EXPECT_EQ(navA->popToRootViewController(false).size(), 2u); },
         {"D.willDisappear", "A.willAppear", "D.didDisappear", "A.didAppear"},
         {a.get()}},
        {"pop at root", [&] { EXPECT_EQ(navA->popViewController(false), nullptr); }, {}, {a.get()}},
        {"set stack",
         [&] {
             // Only the change at the top makes calls: A gives way to E, while C, slipped in
             // between them, gets none. C was loaded by the first step, so E alone loads.
             navA->setViewControllers({a, c, e}, false);
         },
         {"E.didLoad", "A.willDisappear", "E.willAppear", "A.didDisappear", "E.didAppear"},
         {a.get(), c.get(), e.get()}},
        {"pop to C",
         [&] { EXPECT_EQ(navA->popToViewController(c.get(), false).size(), 1u); },
         {"E.willDisappear", "C.willAppear", "E.didDisappear", "C.didAppear"},
         {a.get(), c.get()}},
    };
    // Calls come only from the old and the new top. "pop to root" takes off both C and D, yet C,
    // covered since D came, stays silent.
    for (auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        EXPECT_EQ(take(), step.calls);
        std::vector<ViewController*> stack;
        for (const auto& vc : navA->viewControllers()) stack.push_back(vc.get());
        EXPECT_EQ(stack, step.stack);
        // The stack's child controllers have to follow it in number, so a popped screen may not
        // linger as a child.
        EXPECT_EQ(navA->childViewControllers().size(), step.stack.size());
        // Checked after the ignored steps too: they must leave the present top screen in the
        // window.
        EXPECT_EQ(navA->topViewController()->view()->window(), window.get());
    }
}

TEST_F(NavigationTest, ScreenThatAsksHidesTheBarAndTheNextOneBringsItBack) {
    auto bare = std::make_shared<BarScreen>("Bare", log, true);
    // Without extended edges a screen's view starts below the bar and not under it, so its top
    // tells how much room the bars take.
    bare->edgesForExtendedLayout = RectEdgeNone;
    a->edgesForExtendedLayout = RectEdgeNone;
    Application::shared()->setStatusBarHidden(false);
    letTimePass();
    window->layoutIfNeeded();
    auto bar = navA->navigationBar();
    EXPECT_EQ(bar->frame().y(), 20);
    // 20 points of status bar and 44 of navigation bar make 64.
    EXPECT_EQ(a->view()->frame().y(), 64);

    pushByTap(bare, true);
    letTimePass();
    EXPECT_TRUE(navA->isNavigationBarHidden());
    EXPECT_TRUE(bar->isHidden());
    // With the bar hidden the view starts at 0 and not at 20, although the status bar still shows.
    EXPECT_EQ(bare->view()->frame().y(), 0);

    // The pop brings the bar back because A, made with false, asks for it in its own
    // viewWillAppear.
    navA->popViewController(true);
    letTimePass();
    window->layoutIfNeeded();
    EXPECT_FALSE(navA->isNavigationBarHidden());
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->frame().y(), 20);
    EXPECT_EQ(a->view()->frame().y(), 64);

    // The status bar going away moves the bar up to the top.
    Application::shared()->setStatusBarHidden(true);
    window->layoutIfNeeded();
    EXPECT_EQ(bar->frame().y(), 0);
    // Only the 20 points of the status bar are gone; the bar's own 44 remain above the view.
    EXPECT_EQ(a->view()->frame().y(), 44);
}

TEST_F(NavigationTest, PushedScreenThatHidesTheBottomBarHidesTheTabBar) {
    a->edgesForExtendedLayout = RectEdgeNone;
    // A has been on show since SetUp, so its view and the stack's are both marked for layout and
    // the new edge setting is taken into account below.
    a->view()->setNeedsLayout();
    navA->view()->setNeedsLayout();
    window->layoutIfNeeded();
    auto tabBar = tabs->tabBar();
    EXPECT_FALSE(tabBar->isHidden());
    // The view ends where the tab bar begins, counted from the window's height of 568.
    EXPECT_EQ(a->view()->frame().maxY(), 568 - TabBar::kHeight);

    auto full = screen("Full");
    full->hidesBottomBarWhenPushed = true;
    full->edgesForExtendedLayout = RectEdgeNone;
    pushByTap(full, true);
    letTimePass();
    window->layoutIfNeeded();
    EXPECT_TRUE(tabs->isTabBarHidden());
    EXPECT_TRUE(tabBar->isHidden());
    // The room of the hidden bar goes to the screen, which now reaches the window's bottom.
    EXPECT_EQ(full->view()->frame().maxY(), 568);

    // A screen pushed over it keeps the bar hidden; back at the root it returns.
    navA->pushViewController(screen("More"), false);
    // More does not ask for this itself; Full, lying below it in the stack, is what keeps the bar
    // away.
    EXPECT_TRUE(tabs->isTabBarHidden());
    navA->popToRootViewController(true);
    letTimePass();
    window->layoutIfNeeded();
    EXPECT_FALSE(tabBar->isHidden());
}

TEST_F(NavigationTest, SwipeBackPopsCancelsOrIsTurnedOff) {
    auto c = screen("C");
    navA->pushViewController(c, false);
    take();
    // Half of the 320 points is 160: the pan from 4 to 260 travels 256 and pops, the one from 4 to
    // 60 travels 56 and is cancelled. A cancelled pan sends will-calls both ways before any
    // did-call. From 100 to 310 is 210, past half, so there only the starting point can decide;
    // the leftwards pan fails by its direction.
    struct Case {
        const char* what;
        Point from, to;
        bool anywhere, enabled;
        bool pops;
        Calls calls;
    } cases[] = {
        {"edge pan past half",
         {4, 300},
         {260, 300},
         false,
         true,
         true,
         {"C.willDisappear", "A.willAppear", "C.didDisappear", "A.didAppear"}},
        {"edge pan cancelled",
         {4, 300},
         {60, 300},
         false,
         true,
         false,
         {"C.willDisappear", "A.willAppear", "A.willDisappear", "C.willAppear", "A.didDisappear", "C.didAppear"}},
        {"middle start at the edge only", {100, 300}, {310, 300}, false, true, false, {}},
        {"middle start from anywhere",
         {100, 300},
         {310, 300},
         true,
         true,
         true,
         {"C.willDisappear", "A.willAppear", "C.didDisappear", "A.didAppear"}},
        {"turned off", {4, 300}, {260, 300}, false, false, false, {}},
        {"leftwards pan", {200, 300}, {20, 300}, true, true, false, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Only a case that popped leaves one screen behind. After the others C is still on top and
        // must not be pushed again.
        if (navA->viewControllers().size() == 1) navA->pushViewController(c, false);
        take();
        // Both settings stay on the stack from one case to the next, so each case sets both.
        navA->setInteractivePopFromAnywhere(k.anywhere);
        navA->interactivePopGestureRecognizer()->setEnabled(k.enabled);
        input.pan(k.from, k.to, platform::Duration(400), 10);
        letTimePass();
        // A on top means the pop went through; otherwise C must still be there.
        EXPECT_EQ(navA->topViewController() == a, k.pops);
        EXPECT_EQ(take(), k.calls);
        EXPECT_FALSE(navA->isTransitioning());
        // Also after a cancelled pan, which moved the view part of the way: it has to be back at
        // the left edge.
        EXPECT_EQ(navA->topViewController()->view()->frame().x(), 0);
        EXPECT_EQ(navA->topViewController()->view()->window(), window.get());
    }
}

TEST_F(NavigationTest, TappingTheSelectedTabReturnsItsStackToTheRootAndBadgesShow) {
    navA->pushViewController(screen("C"), false);
    navA->pushViewController(screen("D"), false);
    // The badge belongs to the stack's tab bar item, as the stack and not its root is what the tab
    // bar controller holds.
    navB->tabBarItem()->setBadgeValue("3");
    window->layoutIfNeeded();
    // The badge view is asked for after a layout. An item without a badge has none at all and
    // gives null, not a hidden view.
    auto badge = tabs->tabBar()->badgeViewForItem(1);
    ASSERT_TRUE(badge);
    EXPECT_EQ(input.textOf(*badge), "3");
    EXPECT_EQ(tabs->tabBar()->badgeViewForItem(0), nullptr);

    // The first tab is already selected, so this tap switches nothing and instead takes D and C
    // off the stack together.
    ASSERT_TRUE(tap(*tabs->tabBar()->viewForItem(0)));
    letTimePass();
    EXPECT_EQ(navA->viewControllers().size(), 1u);
    EXPECT_EQ(navA->topViewController(), a);

    navB->tabBarItem()->setBadgeValue(std::nullopt);
    window->layoutIfNeeded();
    EXPECT_EQ(tabs->tabBar()->badgeViewForItem(1), nullptr);
}

TEST_F(NavigationTest, BarShowsItemsOfTheTopScreen) {
    int tapped = 0;
    auto c = screen("C");
    auto custom = View::make<Button>(Rect{0, 0, 40, 30});
    custom->setTitle("自定");
    // Three items, but only two of them have views: the fixed space just widens the gap. The
    // action counts in a local variable, which outlives the bar's use of it here.
    c->navigationItem()->setRightBarButtonItems(
        {BarButtonItem::withTitle("保存", BarButtonItemStyle::Done, [&](BarButtonItem&) { ++tapped; }),
         BarButtonItem::fixedSpace(10), BarButtonItem::withCustomView(custom)});
    navA->pushViewController(c, false);
    auto bar = navA->navigationBar();
    window->layoutIfNeeded();
    auto right = bar->rightViews();
    // The list runs from the right edge inwards, so index 0 is the outermost item and 1 the custom
    // view.
    ASSERT_EQ(right.size(), 2u);
    EXPECT_EQ(right[1], custom);
    // The first item keeps 16 points from the right edge, the custom view left of it past the space.
    EXPECT_EQ(right[0]->frame().maxX(), 320 - 16);
    // The 10 is the fixed space item; another 8 points come on top of it.
    EXPECT_EQ(right[1]->frame().maxX(), right[0]->frame().x() - 10 - 8);
    ASSERT_TRUE(tap(*right[0]));
    EXPECT_EQ(tapped, 1);

    // A left item replaces the back button unless it supplements it.
    c->navigationItem()->setLeftBarButtonItem(BarButtonItem::withSystemItem(BarButtonSystemItem::Cancel));
    window->layoutIfNeeded();
    // The button goes although A still lies below C and could be returned to.
    EXPECT_FALSE(bar->isBackButtonShown());
    c->navigationItem()->setLeftItemsSupplementBackButton(true);
    window->layoutIfNeeded();
    EXPECT_TRUE(bar->isBackButtonShown());
    // The back button and the Cancel item now stand side by side, and both count as left views.
    EXPECT_EQ(bar->leftViews().size(), 2u);

    // A title view replaces the title, centred on the bar while the sides leave room.
    c->navigationItem()->setRightBarButtonItems({});
    // The title view's own origin of 0 does not matter, as the bar places it: 100 points wide and
    // centred on 160, it runs from 110 to 210. The right items were cleared above to leave it that
    // room.
    auto titleView = View::make<View>(Rect{0, 0, 100, 30});
    c->navigationItem()->setTitleView(titleView);
    window->layoutIfNeeded();
    EXPECT_EQ(titleView->superview(), bar.get());
    EXPECT_TRUE(bar->titleLabel()->isHidden());
    EXPECT_EQ(titleView->frame().midX(), 160);
}

TEST_F(NavigationTest, BarLooksComeFromTheSharedAppearanceOrFromTheBar) {
    using quv::test::colorAt;
    using quv::test::inkOf;
    using quv::test::near;
    // `under` fills the screen beneath the bar. A translucent bar lets some of it through, and an
    // opaque one does not.
    const Color theme = Color::withHex(0x2BA3F2), under = Color::withRGB255(255, 200, 0);
    // Lays a partly clear colour over a solid one, channel by channel. White 0.97 at alpha 0.94
    // over a full red channel gives 0.97 * 0.94 + 1 * 0.06 = 0.9718, and over an empty blue one
    // 0.9118.
    auto blend = [](Color top, Color bottom) {
        auto mix = [&](double t, double b) { return t * top.a + b * (1 - top.a); };
        return Color::withRGBA(mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b));
    };
    // `shared` and `own` may be null, which leaves that look at its defaults. A case without a
    // `line` expects `under` just below the bar.
    struct Case {
        const char* what;
        std::function<void(NavigationBarAppearance&)> shared;  // before the bar is made
        std::function<void(NavigationBar&)> own;               // on the bar afterwards
        Color bar;                                             // what the bar shows
        Color title, tint;                                     // ink of the title and of the back chevron
        std::optional<Color> line;                             // just under the bar; none: the screen shows
        double screenTop;                                      // where the top screen's view starts
    } cases[] = {
        {"plain: translucent grey over the screen, dark hairline", nullptr, nullptr,
         blend(Color::withWhite(0.97, 0.94), under), Color::black(), Color::systemBlue(),
         blend(Color::withWhite(0, 0.3), under), 0},
        {"own opaque bar tint and tint", nullptr,
         [&](NavigationBar& bar) {
             bar.setBarTintColor(theme);
             // This is what moves the screen's top from 0 to 44: an opaque bar has no screen laid
             // out beneath it.
             bar.setTranslucent(false);
             bar.setTintColor(Color::white());
         },
         theme, Color::black(), Color::white(), blend(Color::withWhite(0, 0.3), under), 44},
        {"shared look: opaque theme, white title, no hairline",
         [&](NavigationBarAppearance& look) {
             look.barTintColor = theme;
             look.tintColor = Color::red();
             look.titleTextAttributes = TitleTextAttributes{Font::boldSystem(18), Color::white(), std::nullopt, {}};
             // An image without any size takes the hairline's place, so nothing is drawn there and
             // the screen's own colour shows directly below the bar.
             look.shadowImage = Image::placeholder({0, 0});
             look.shadowImageSet = true;
             look.translucent = false;
         },
         nullptr, theme, Color::white(), Color::red(), std::nullopt, 44},
        {"background image over the tint, a drawn line under it",
         [&](NavigationBarAppearance& look) { look.barTintColor = Color::red(); },
         [&](NavigationBar& bar) {
             // Set on the bar itself, the image has to win over the red tint of the shared look.
             // The bar stays translucent, so the screen still starts at 0, but the solid image
             // lets nothing of it through.
             bar.setBackgroundImage(quv::test::solidImage({320, 44}, Color::green(), 2));
             bar.setShadowImage(quv::test::solidImage({1, 2}, Color::blue(), 2));
             bar.setTitleTextAttributes({std::nullopt, Color::blue(), std::nullopt, {}});
         },
         Color::green(), Color::blue(), Color::systemBlue(), Color::blue(), 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // The shared look outlives a single bar, so it is put back to its defaults; otherwise one
        // case's theme would colour the next.
        NavigationBar::appearance() = NavigationBarAppearance{};
        if (k.shared) k.shared(NavigationBar::appearance());
        auto root = screen("Root"), top = screen("标题");
        // The case needs a stack of its own, because the one from SetUp exists before the shared
        // look is changed here. The second screen is there to make the back button show.
        auto nav = std::make_shared<NavigationController>(root);
        nav->pushViewController(top, false);
        top->view()->setBackgroundColor(under);
        window->setRootViewController(nav);
        auto bar = nav->navigationBar();
        if (k.own) k.own(*bar);
        window->layoutIfNeeded();
        // Converted to the window's coordinates, since a frame alone counts from the superview.
        EXPECT_EQ(top->view()->convertRect(top->view()->bounds(), nullptr).y(), k.screenTop);

        auto shot = UiTest::screen();
        ASSERT_TRUE(shot);
        // A point high on the bar, above the title's letters, so that only the bar's ground is
        // read.
        Color c = colorAt(*shot, {200, 6});
        EXPECT_TRUE(near(c, k.bar)) << quv::test::describe(c);
        // The label's frame is used as a place in the picture without conversion, which works only
        // while the bar sits in the window's top left corner.
        EXPECT_GT(inkOf(*shot, bar->titleLabel()->frame(), k.title), 10);
        ASSERT_TRUE(bar->isBackButtonShown());
        Rect chevron = bar->backButton()->frame();
        // Only the button's first 24 points are searched, so the chevron has to carry the tint
        // itself and the text after it cannot make up for it.
        EXPECT_GT(inkOf(*shot, {chevron.x(), chevron.y(), 24, chevron.height()}, k.tint), 10);
        // A quarter of a point below the bar's edge at 44: low enough to miss the bar and high
        // enough to hit a line only half a point thick.
        c = colorAt(*shot, {200, 44.25});
        EXPECT_TRUE(near(c, k.line.value_or(under))) << quv::test::describe(c);
        c = colorAt(*shot, {200, 60});
        EXPECT_TRUE(near(c, under)) << quv::test::describe(c);
    }
}

TEST_F(NavigationTest, TabBarShowsSelectedImagesAndKeepsViewsAddedToItOnTop) {
    // Images kept in their original colours are not tinted by the bar, so the colour found in the
    // picture tells which image was drawn.
    auto solid = [](Color color) {
        return quv::test::solidImage({24, 24}, color, 2)->withRenderingMode(RenderingMode::AlwaysOriginal);
    };
    navA->tabBarItem()->setImage(solid(Color::red()));
    navA->tabBarItem()->setSelectedImage(solid(Color::green()));
    navB->tabBarItem()->setImage(solid(Color::blue()));
    navB->tabBarItem()->setSelectedImage(solid(Color::yellow()));
    // Someone puts a view of their own on the bar, then the tabs change.
    auto bar = tabs->tabBar();
    // Lies over the left 40 points of the first item only, so the rest of that item is still there
    // to be tapped in the steps below.
    auto mark = View::make<Button>(Rect{0, 0, 40, 49});
    mark->setBackgroundColor(Color::black());
    int marked = 0;
    mark->addAction(TouchUpInside, [&](Control&) { ++marked; });
    bar->addSubview(mark);
    // The bar has to make its items anew for three tabs. The added view must come out of that
    // still last among the subviews, which means in front.
    tabs->setViewControllers({navA, navB, screen("C")});
    window->layoutIfNeeded();
    EXPECT_EQ(bar->subviews().back(), mark);
    EXPECT_EQ(bar->items().size(), 3u);

    // Both items are checked after each tap: choosing one tab must also put the other back to its
    // unselected image.
    struct Step {
        size_t select;
        Color first, second;
    } steps[] = {{0, Color::green(), Color::blue()}, {1, Color::red(), Color::yellow()}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.select);
        ASSERT_TRUE(tap(*bar->viewForItem(s.select)));
        letTimePass();
        window->layoutIfNeeded();
        EXPECT_EQ(tabs->selectedIndex(), s.select);
        auto shot = UiTest::screen();
        for (auto [index, color] : {std::pair{size_t{0}, s.first}, std::pair{size_t{1}, s.second}}) {
            Rect item = bar->viewForItem(index)->convertRect(bar->viewForItem(index)->bounds(), nullptr);
            // One image covers 24 * 24 = 576 square points, so a bound of 400 asks for most of it
            // and is not met by a few stray pixels.
            EXPECT_GT(quv::test::inkOf(*shot, item, color), 400) << index;
        }
    }
    // The added view takes its taps over the first item.
    ASSERT_TRUE(tap(*mark));
    EXPECT_EQ(marked, 1);
    // The second tab is still selected from the last step; had the tap reached the first item
    // underneath, this would be 0.
    EXPECT_EQ(tabs->selectedIndex(), 1u);
}

TEST_F(NavigationTest, AViewLaidOverTheTabsCoversTheBarThroughTabChanges) {
    // A veil laid over the whole tab screen (as a guide is), taking its taps.
    auto veil = View::make<Button>(tabs->view()->bounds());
    int veiled = 0;
    veil->addAction(TouchUpInside, [&](Control&) { ++veiled; });
    // Added last, the veil begins in front of both the bar and the selected screen, and the steps
    // below must not change that order.
    tabs->view()->addSubview(veil);
    auto bar = tabs->tabBar();
    // The steps build on each other. Replacing the tabs keeps the second one selected, as its
    // stack is in the new list too.
    struct Step {
        const char* what;
        std::function<void()> run;
        size_t selected;
    } steps[] = {
        {.what = "laid over", .run = [] {}, .selected = 0},
        {.what = "another tab chosen by the code", .run = [&] { tabs->setSelectedIndex(1); }, .selected = 1},
        {.what = "the tabs replaced",
         .run =
             [&] {
                 tabs->setViewControllers({navA, navB, screen("C")});
             },
         .selected = 1},
        {.what = "a relayout", .run = [&] { tabs->view()->setNeedsLayout(); }, .selected = 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        letTimePass();
        window->layoutIfNeeded();
        const auto& views = tabs->view()->subviews();
        // Later subviews lie in front, so the order from back to front must be selected screen,
        // bar, veil.
        EXPECT_EQ(views.back(), veil);
        auto shown = tabs->selectedViewController()->view();
        const auto barAt = std::find(views.begin(), views.end(), bar);
        const auto shownAt = std::find(views.begin(), views.end(), shown);
        ASSERT_NE(shownAt, views.end());
        EXPECT_GT(barAt, shownAt) << "the bar stays over the selected screen";
        // A tap on the first tab's item reaches the veil, not the bar.
        const int before = veiled;
        // The item is covered, so the tap goes to a point on the screen and lands on whatever is
        // in front there.
        const Rect item = bar->viewForItem(0)->convertRect(bar->viewForItem(0)->bounds(), nullptr);
        input.tap({item.midX(), item.midY()});
        letTimePass();
        EXPECT_EQ(veiled, before + 1);
        // From the second step on, a tap that got through to the first item would change the
        // selection to 0. In the first step 0 is selected anyway, and only the veil's count tells.
        EXPECT_EQ(tabs->selectedIndex(), step.selected);
    }
    // With the veil gone the bar takes its taps again.
    veil->removeFromSuperview();
    // The steps leave the second tab selected, so ending at 0 shows that this tap reached the bar.
    ASSERT_TRUE(tap(*bar->viewForItem(0)));
    letTimePass();
    EXPECT_EQ(tabs->selectedIndex(), 0u);
}

TEST_F(NavigationTest, BackButtonNamesTheScreenBelowByItsBackItemOrTitle) {
    // The back item's title goes before the screen's own. With neither, or with a title that does
    // not fit, the button falls back to "返回"; the pushed screen can hide it altogether.
    struct Case {
        const char* what;
        std::string title;                    // of the screen below
        std::optional<std::string> backItem;  // its back item's title
        bool hidesBack;                       // the pushed screen hides the back button
        std::string shown;                    // "" when no back button shows
    } cases[] = {
        {"its title", "通知", std::nullopt, false, "通知"},
        {"its back item over its title", "通知列表", std::string("上一页"), false, "上一页"},
        {"no title", "", std::nullopt, false, "返回"},
        {"a title too long for the bar", "这是一个非常非常非常非常长的标题", std::nullopt, false, "返回"},
        {"hidden by the pushed screen", "通知", std::nullopt, true, ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        auto below = screen("below"), top = screen("top");
        below->setTitle(k.title);
        // Two screens have a say: the one below gives the button its name, and the one on top
        // decides whether it shows.
        if (k.backItem) below->navigationItem()->setBackBarButtonItem(BarButtonItem::withTitle(*k.backItem));
        top->navigationItem()->setHidesBackButton(k.hidesBack);
        // Replaces the whole stack, so no case depends on whether the one before it went back.
        navA->setViewControllers({below, top}, false);
        window->layoutIfNeeded();
        auto bar = navA->navigationBar();
        ASSERT_EQ(bar->isBackButtonShown(), !k.shown.empty());
        // With no button there is nothing to measure or tap.
        if (k.shown.empty()) continue;
        EXPECT_EQ(bar->backButton()->currentTitle(), k.shown);
        // The whole title fits in the button, left of the centred title.
        Size fit = bar->backButton()->titleLabel()->sizeThatFits({0, 0});
        // Half a point is allowed for rounding; a label any narrower than its text would cut it
        // off.
        EXPECT_GE(bar->backButton()->titleLabel()->frame().width() + 0.5, fit.width);
        EXPECT_LE(bar->backButton()->frame().maxX(), bar->titleLabel()->frame().x());
        ASSERT_TRUE(tap(*bar->backButton()));
        letTimePass();
        // Whatever the button is called, it leads to the screen below.
        EXPECT_EQ(navA->topViewController(), below);
    }
}
