// Start-up in its fixed order, the launch screen's countdown on the virtual
// clock, the main interface that replaces it (drawer, four tabs, their
// unread marks), the life cycle and opened URLs.
#include <gtest/gtest.h>

#include <thread>

#include "application/AppDelegate.h"
#include "application/LaunchingAdVC.h"
#include "core-session/QuvGlobal.h"
#include "data/DataDefault.h"
#include "data/HttpTransport.h"
#include "desk/DeskMainViewController.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BeginnerGuideManager.h"
#include "helpers/TzDeviceHelper.h"
#include "login/IntroduceView.h"
#include "messages/MessageConstants.h"
#include "messages/MsgModuleData.h"
#include "platform/devices/ShareSDK.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "session/BasicModuleData.h"
#include "session/UserManager.h"
#include "session/UserModuleData.h"
#include "shell/base/ScreenClass.h"
#include "study/DiscoveryMainViewController.h"
#include "tests/support/MessageServer.h"
#include "tests/support/OverlayTexts.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestSession.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using platform::ui::Color;
using platform::ui::Rect;

// Each test calls start() itself rather than SetUp, because the back end's replies, the edition
// and the bundle settings have to be in place before the launch reads them. A test may start the
// client more than once; the fixture then holds the latest delegate.
class Startup : public ShellTest {
protected:
    // The base fixture is set up first. The version check is answered here with "nothing new",
    // since each start sends that request whatever the test is about. A test that needs another
    // answer must set it before start().
    void SetUp() override {
        ShellTest::SetUp();
        leaveMainWindowToClient();
        finished = 0;
        // The observer is registered under `this` and its closure writes to the fixture, so it has
        // to be removed before the fixture goes away. TearDown does that.
        platform::NotificationCenter::defaultCenter()->addObserver(
            this, LaunchingAdVC::kFinishedNotification, [this](const platform::Notification&) { ++finished; });
        reply(DataConfig::GET_BASIC_MODULE(), BasicModuleData::kUpgradeCheckCmd,
              {{"hasNew", false}, {"isHardUpgrade", false}});
    }
    // Removal comes before the base's tear-down, so a notification posted while the base cleans up
    // no longer reaches this fixture.
    void TearDown() override {
        platform::NotificationCenter::defaultCenter()->removeObserver(this);
        ShellTest::TearDown();
    }
    // The client started: the delegate installed and the launch finished.
    void start() {
        // The delegate is installed before the launch is finished, so that it is there to run the
        // launch steps. The tests read launchSteps(), window() and the tab bar through this
        // pointer.
        delegate = AppDelegate::install();
        platform::ui::Application::shared()->finishLaunching();
    }
    // Gives nullptr in two ordinary cases: when the root is no longer a navigation controller
    // because the drawer has replaced it, and when another screen such as the browser lies on top.
    // Tests that go on using the launch screen after that keep their own pointer.
    std::shared_ptr<LaunchingAdVC> launchScreen() const {
        auto nav =
            std::dynamic_pointer_cast<platform::ui::NavigationController>(delegate->window()->rootViewController());
        return nav ? std::dynamic_pointer_cast<LaunchingAdVC>(nav->topViewController()) : nullptr;
    }
    // All four keys are sent although both flags are false, because a reply lacking one does not
    // map and would take the launch screen down another path. Call it before start().
    void noAdvertisement() {
        reply(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kLunchADCmd,
              {{"isShow", false}, {"isJump", false}, {"pictureUrl", ""}, {"jumpUrl", ""}});
    }
    // The launch screen has had its three seconds.
    void throughLaunch() {
        // The assertion below leaves this helper alone and not the calling test, so callers check
        // the drawer or the marks themselves afterwards. The request is awaited in real time
        // before the virtual clock is moved. The last letTimePass() gives the change of root
        // controller its turn after the countdown.
        noAdvertisement();
        start();
        ASSERT_TRUE(WAIT_FOR(!bodiesFor(DataConfig::GET_MAININDEX_MODULE(), 100728).empty()));
        letTimePass(3000);
        letTimePass();
    }
    // Started with an advertisement whose picture the back end serves; the
    // launch screen once the picture has come (nullptr if it never does).
    std::shared_ptr<LaunchingAdVC> startWithAdvertisement() {
        // An empty drawing is enough: the test needs a valid PNG to download and decode, not any
        // particular content.
        auto picture = platform::ui::Image::drawn({32, 32}, 1, [](cairo_t*) {});
        backend.serveFile("/ad/launch.png", picture->pngData());
        reply(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kLunchADCmd,
              {{"isShow", true},
               {"isJump", true},
               {"pictureUrl", backend.baseUrl() + "/ad/launch.png"},
               {"jumpUrl", backend.baseUrl() + "/ad/page"}});
        start();
        // The pointer is taken straight after the start, while the launch screen is still on top
        // of its navigation controller. The skip label stays hidden until the picture has come, so
        // its appearance is the signal waited for.
        auto launch = launchScreen();
        if (!launch || !WAIT_FOR(!launch->timeLabel()->isHidden())) return nullptr;
        return launch;
    }
    // The label may carry its text plain or attributed; the attributed string wins when there is
    // one, so the comparison does not depend on which was set.
    static std::string skipText(const LaunchingAdVC& launch) {
        auto label = launch.timeLabel();
        return label->attributedText() ? label->attributedText()->string() : label->text();
    }

    // The unread mark of the tab in the bar (by its tag); nullptr when none.
    std::shared_ptr<platform::ui::ImageView> markOf(int64_t tab) const {
        // The mark is found by the tag that BaseViewController computes for the tab, the same key
        // the screens use. The cast gives nullptr when there is no such view or when it is not an
        // image view.
        return std::dynamic_pointer_cast<platform::ui::ImageView>(
            delegate->tabBarCtr()->tabBar()->viewWithTag(BaseViewController::unreadMarkTag(tab)));
    }
    // Which tabs show their mark, by index.
    std::vector<bool> marksShown() const {
        // A tab without a mark reads as false, just like a hidden mark. A test that relies on the
        // marks being there has to check markOf() as well, as the test of every tab's mark does.
        std::vector<bool> shown;
        for (int64_t tab = 0; tab < 4; ++tab) {
            auto mark = markOf(tab);
            shown.push_back(mark && !mark->isHidden());
        }
        return shown;
    }
    // Whether the screen as laid out now shows the text.
    static bool showsNow(const std::string& text) {
        // Layout is forced in each window first, because a table builds its rows during layout and
        // their text could not be found before.
        for (const auto& w : platform::ui::Window::windows()) w->layoutIfNeeded();
        return showsText(text);
    }
    // Lets the work of the private queues end and reach the screens.
    void drain() {
        // Two rounds are needed because work that reaches the main queue in the first can start
        // further work on the private queues. The waits' results are not checked here; the
        // caller's own expectations decide.
        WAIT_FOR(nothingUnderWay());
        letTimePass(300);
        WAIT_FOR(nothingUnderWay());
        letTimePass(300);
    }
    // The index is checked by at(), which throws beyond the last tab. The result is nullptr if the
    // tab's controller is not a navigation controller.
    std::shared_ptr<platform::ui::NavigationController> tabStack(size_t tab) const {
        return std::dynamic_pointer_cast<platform::ui::NavigationController>(
            delegate->tabBarCtr()->viewControllers().at(tab));
    }

    // Null until start() has run, so the helpers that go through it must not be called earlier.
    std::shared_ptr<AppDelegate> delegate;
    // Counts how often the launch screen's end was posted, not merely whether it was, so a second
    // posting shows up as 2. Tests that start several times set it back to 0.
    int finished = 0;
};

// The list of steps is compared whole, so a step that is added, dropped or moved fails here. A
// deliberate change of the launch order has to be made in this list too.
TEST_F(Startup, RunsItsStepsInOrderAndShowsTheLaunchScreenWithoutTheServer) {
    noAdvertisement();
    start();
    EXPECT_EQ(delegate->launchSteps(), (std::vector<std::string>{"statusBar", "barLooks", "restoreSession", "window",
                                                                 "backSwipe", "launchScreen", "sharing", "observers",
                                                                 "versionRelogin", "loginEvent", "contacts"}));
    auto main = UIApplicationAppInfo::mainWindow();
    EXPECT_EQ(main, delegate->window());
    EXPECT_TRUE(main->isKeyWindow());
    auto nav = std::dynamic_pointer_cast<platform::ui::NavigationController>(main->rootViewController());
    ASSERT_TRUE(nav);
    // The launch screen sits in a navigation controller so that the advertisement's page can be
    // pushed; the bar is hidden to leave it the full screen.
    EXPECT_TRUE(nav->isNavigationBarHidden());
    ASSERT_TRUE(launchScreen());
    EXPECT_TRUE(launchScreen()->timeLabel()->isHidden());
    // Becoming active checks the version, also under the launch screen.
    ASSERT_TRUE(WAIT_FOR(bodiesFor(DataConfig::GET_BASIC_MODULE(), 50004).size() == 1));
    // Leaving and re-entering the foreground must add exactly one more version request, taking the
    // count from 1 to 2. The first one was already awaited above, so it cannot be mistaken for the
    // second.
    platform::ui::Application::shared()->resignActive();
    platform::ui::Application::shared()->becomeActive();
    ASSERT_TRUE(WAIT_FOR(bodiesFor(DataConfig::GET_BASIC_MODULE(), 50004).size() == 2));
    // The steps restoreSession and versionRelogin ran as well, yet this launch sends no login
    // request.
    EXPECT_EQ(bodiesFor(DataConfig::GET_USER_MODULE(), UserModuleData::kLoginCmd).size(), 0u);
}

TEST_F(Startup, WithoutAnAdvertisementTheLaunchScreenFinishesAfterThreeSeconds) {
    noAdvertisement();
    start();
    ASSERT_TRUE(WAIT_FOR(!bodiesFor(DataConfig::GET_MAININDEX_MODULE(), 100728).empty()));
    // A step of zero lets the waiting reply be handled without moving the clock, so the three
    // seconds are measured from a known moment. After 2900 ms nothing is finished; 200 ms later,
    // at 3100, the end has been posted once.
    letTimePass(0);
    letTimePass(2900);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(launchScreen()->timeLabel()->isHidden());
    letTimePass(200);
    EXPECT_EQ(finished, 1);
    // The notification is out before the root controller changes, so one more turn is needed
    // before the drawer can be expected.
    letTimePass();
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::ui::DrawerController>(delegate->window()->rootViewController()));
    // Five further seconds are more than a whole countdown, so a timer left running would raise
    // the count to 2.
    letTimePass(5000);
    EXPECT_EQ(finished, 1) << "posted once";
}

// (A reply without one of the four keys does not map, so the launch screen's
// success never runs: the home requests' table checks that.)
TEST_F(Startup, OnlyAnAdvertisementThatIsShownAndLeadsSomewhereIsShown) {
    auto picture = platform::ui::Image::drawn({32, 32}, 1, [](cairo_t*) {});
    backend.serveFile("/ad/launch.png", picture->pngData());
    // The four rows are all the combinations of the two flags. Both must be true: an advertisement
    // that leads nowhere is not shown, nor is one that has a target but is switched off.
    struct Case {
        bool isShow, isJump;
    } cases[] = {{.isShow = true, .isJump = true},
                 {.isShow = true, .isJump = false},
                 {.isShow = false, .isJump = true},
                 {.isShow = false, .isJump = false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.isShow) + std::to_string(c.isJump));
        // The client is started afresh for each row, so the prompts and the count of the previous
        // row are cleared. A leftover "points:1" would end the wait below too early.
        prompts->clear();
        finished = 0;
        // The points badge of the reply tells when the launch screen has had its answer.
        reply(DataConfig::GET_MAININDEX_MODULE(), MainIndexModuleData::kLunchADCmd,
              {{"isShow", c.isShow},
               {"isJump", c.isJump},
               {"pictureUrl", backend.baseUrl() + "/ad/launch.png"},
               {"jumpUrl", backend.baseUrl() + "/ad/page"},
               {"contentMsg", "1"}});
        start();
        auto launch = launchScreen();
        ASSERT_TRUE(launch);
        // A hidden label alone could also mean that the reply has not arrived yet. The contentMsg
        // "1" produces the prompt "points:1", which proves the reply was handled before the label
        // is judged.
        ASSERT_TRUE(waitFor("std::find(shown.begin(), shown.end(), \"points:1\") != shown.end()", [&] {
            const auto shown = prompts->shown();
            return std::find(shown.begin(), shown.end(), "points:1") != shown.end();
        }));
        // With both flags true the picture still has to be downloaded, which takes real time,
        // hence the wait. In the other cases only the virtual clock matters, and it is stepped to
        // just before and just after three seconds.
        if (c.isShow && c.isJump) {
            EXPECT_TRUE(WAIT_FOR(!launch->timeLabel()->isHidden()));
        } else {
            letTimePass(0);
            letTimePass(2900);
            EXPECT_TRUE(launch->timeLabel()->isHidden());
            letTimePass(200);
            EXPECT_EQ(finished, 1) << "the launch screen's own three seconds";
        }
        // The countdown of this round runs out here, so that its end is not posted during the next
        // round, where it would be counted in `finished`.
        letTimePass(5000);
        // The window is hidden so that it does not stay on screen beside the one the next round
        // shows.
        delegate->window()->setHidden(true);
    }
}

TEST_F(Startup, AnAdvertisementCountsDownFromThreeAndTheSkipButtonEndsAtOnce) {
    auto launch = startWithAdvertisement();
    ASSERT_TRUE(launch);
    // One entry per second: "跳过 3" at once, "跳过 2" after 1000 ms, "跳过 1" after 2000 and the bare
    // word after 3000.
    const std::vector<std::string> expected = {"跳过 3", "跳过 2", "跳过 1", "跳过"};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(skipText(*launch), expected[i]);
        // The end is posted together with the last text and not a second later: for i = 3, i + 1
        // equals the size 4 and the count must be 1, while for 0 to 2 it must still be 0.
        EXPECT_EQ(finished, i + 1 == expected.size() ? 1 : 0);
        if (i + 1 < expected.size()) letTimePass(1000);
    }
    // On the 320-point screen the button starts at x = 260 and is 44 wide, so it ends at 304 and
    // leaves 16 points on the right, the same as above it.
    EXPECT_EQ(launch->timeLabel()->frame(), Rect(320 - 60, 16, 44, 44));
    letTimePass();
    EXPECT_EQ(delegate->window()->rootViewController(), delegate->drawer());
}

TEST_F(Startup, ATapOnTheSkipButtonFinishesAtOnceAndATapOnThePictureOpensThePage) {
    auto launch = startWithAdvertisement();
    ASSERT_TRUE(launch);
    ASSERT_TRUE(tap(*launch->imageView()));
    letTimePass();
    // From here launchScreen() would give nullptr, since the browser is on top. The test goes on
    // with the pointer it took before the tap.
    EXPECT_NE(launch->navigationController()->topViewController(), launch) << "the browser is pushed";
    EXPECT_EQ(screenClassName(*launch->navigationController()->topViewController()), "BaseWebViewController");
    // Five seconds would use up the whole countdown if it still ran under the page, so a count of
    // 0 shows that it is held.
    letTimePass(5000);
    EXPECT_EQ(finished, 0) << "the countdown waits while the page is shown";
    launch->navigationController()->popViewController(false);
    letTimePass(0);
    // The launch screen is shown without the status bar, and coming back from the page has to
    // restore that.
    EXPECT_TRUE(platform::ui::Application::shared()->isStatusBarHidden());
    // No time passes between the tap and the check, so the end must be posted within the handling
    // of the tap itself and not by the next tick of the countdown.
    ASSERT_TRUE(tap(*launch->timeLabel()));
    EXPECT_EQ(finished, 1);
}

TEST_F(Startup, TheMainInterfaceIsADrawerAroundTheFourTabsWithTheirEditionLooks) {
    // Each row is an edition with its own colour for the selected tab. The titles, the root
    // screens and the grey of the unselected tabs are expected to be the same in both.
    struct Case {
        const char* edition;
        const char* deskImage;
        Color selected;
    } cases[] = {
        {.edition = "QuvTarsel", .deskImage = "Tab_desk", .selected = Color::withRGB255(255, 188, 52)},
        {.edition = "QuvKesmar", .deskImage = "tab_home", .selected = Color::withRGB255(50, 131, 190)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        // The edition is chosen before the launch, because the tabs take their looks from it when
        // the main interface is built.
        runAs(c.edition);
        platform::UserDefaults::standard()->setBool(true, IntroduceView::kShowGuidanceKey);
        throughLaunch();
        auto drawer = delegate->drawer();
        ASSERT_TRUE(drawer);
        EXPECT_EQ(delegate->window()->rootViewController(), drawer);
        auto tabs = delegate->tabBarCtr();
        ASSERT_EQ(tabs->viewControllers().size(), 4u);
        const char* titles[] = {"书桌", "小纸条", "圈子", "学习"};
        const char* roots[] = {"DeskMainViewController", "MessageMainViewController",
                               "CirclesMainContainerViewController", "StudyForSorvikViewController"};
        for (size_t i = 0; i < 4; ++i) {
            auto nav = std::dynamic_pointer_cast<BaseNavigationViewController>(tabs->viewControllers()[i]);
            ASSERT_TRUE(nav);
            auto root = nav->topViewController();
            ASSERT_TRUE(root);
            EXPECT_EQ(screenClassName(*root), roots[i]);
            // The title is checked on the tab's item and on the root screen's own navigation item.
            // They are separate objects, and setting one does not prove the other.
            EXPECT_EQ(nav->tabBarItem()->title(), titles[i]);
            EXPECT_EQ(root->navigationItem()->title(), titles[i]);
        }
        EXPECT_EQ(tabs->selectedIndex(), 0u);
        auto desk = tabs->viewControllers()[0]->tabBarItem();
        ASSERT_TRUE(desk->image());
        // AlwaysOriginal keeps the picture's own colours; as a template it would be filled with
        // the bar's tint and the edition's artwork would be lost.
        EXPECT_EQ(desk->image()->renderingMode(), platform::ui::RenderingMode::AlwaysOriginal);
        auto selected = desk->effectiveTitleAttributes(platform::ui::StateSelected).color;
        // The colour is optional, so its presence is asserted before it is read. One step of 255
        // is about 0.004, so the tolerance of 0.01 leaves room for rounding but not for another
        // colour.
        ASSERT_TRUE(selected);
        EXPECT_TRUE(near(*selected, c.selected, 0.01)) << describe(*selected);
        auto normal = desk->effectiveTitleAttributes(platform::ui::StateNormal).color;
        ASSERT_TRUE(normal);
        EXPECT_TRUE(near(*normal, Color::gray()));
        EXPECT_EQ(drawer->panelWidth(), 240);
        delegate->window()->setHidden(true);
    }
}

TEST_F(Startup, TheDesksPersonCentreButtonOpensTheDrawerAndTheCentreStripClosesIt) {
    platform::UserDefaults::standard()->setBool(true, IntroduceView::kShowGuidanceKey);
    throughLaunch();
    auto drawer = delegate->drawer();
    // The desk is reached through the selected tab, which also confirms that the first tab is in
    // front after the launch.
    auto deskTab =
        std::dynamic_pointer_cast<platform::ui::NavigationController>(delegate->tabBarCtr()->selectedViewController());
    ASSERT_TRUE(deskTab);
    auto desk = std::dynamic_pointer_cast<DeskMainViewController>(deskTab->topViewController());
    ASSERT_TRUE(desk);
    // The desk's spinner stays while its banners are asked for.
    ASSERT_TRUE(WAIT_FOR(progressOverlays(overlayIsShown, desk->view().get()).empty()));
    letTimePass();
    // The desk hides its bar: its own person-centre button opens the drawer.
    EXPECT_TRUE(deskTab->isNavigationBarHidden());
    auto personCentre = desk->personCenterButton();
    ASSERT_TRUE(personCentre);
    EXPECT_EQ(personCentre->frame(), (Rect{5, 20, 40, 40}));
    ASSERT_TRUE(tap(*personCentre));
    letTimePass();
    EXPECT_TRUE(drawer->isLeftOpen());
    // The main interface is pushed right by the panel's width of 240, which leaves a strip 80
    // points wide from 240 to 320. The tap that follows, at x = 300, falls inside that strip, at
    // the height of the tab bar.
    EXPECT_EQ(delegate->tabBarCtr()->view()->frame().x(), 240);
    // A tap on a tab while open only closes the panel.
    input.tap({300, 545});
    letTimePass();
    EXPECT_FALSE(drawer->isLeftOpen());
    EXPECT_EQ(delegate->tabBarCtr()->selectedIndex(), 0u);
    EXPECT_EQ(delegate->tabBarCtr()->view()->frame().x(), 0);
    // A rightward pan on the desk opens it too.
    input.pan({100, 300}, {300, 300}, platform::Duration(300), 10);
    // The pan covers 200 points to the right. The open drawer is checked after its movement has
    // had time to end, as with the button.
    letTimePass();
    EXPECT_TRUE(drawer->isLeftOpen());
}

TEST_F(Startup, TheUnreadDotFollowsItsNotificationsFromAnyThread) {
    auto center = platform::NotificationCenter::defaultCenter();
    noAdvertisement();
    start();
    // Before the main interface a new message is dropped.
    center->post(MsgModuleData::kReceivedNewMsgNotification);
    // The zero step handles the early post and the launch reply before the clock moves. The dot is
    // expected to be hidden once the main interface is up, so the early message was neither kept
    // nor replayed.
    letTimePass(0);
    letTimePass(3000);
    letTimePass();
    auto dot = delegate->degImageView();
    ASSERT_TRUE(dot->isDescendantOf(delegate->tabBarCtr()->tabBar().get()));
    // The messages tab is the second of four, each 80 wide on a 320-point screen, so it ends at
    // 160. The dot starts 22 points before that, at 138.
    EXPECT_EQ(dot->frame(), Rect(138, 8, 8, 8));
    EXPECT_TRUE(dot->isHidden());

    // The steps build on each other, each starting from the dot as the previous one left it. That
    // is why the post for index 3 and the one with the text "YES" expect it still shown, and why
    // kLogin after kLogout expects it still hidden. Changing or moving a row changes what the
    // later ones mean.
    struct Step {
        const char* name;
        // The payload may be a plain bool, a JSON object, some other type or nothing at all. An
        // empty one hides the dot with kUnreadMessageNotification and shows it with
        // kReceivedNewMsgNotification.
        std::any object;
        bool hidden;
    } steps[] = {
        {.name = MsgModuleData::kUnreadMessageNotification, .object = true, .hidden = false},
        {.name = MsgModuleData::kUnreadMessageNotification, .object = false, .hidden = true},
        {.name = MsgModuleData::kReceivedNewMsgNotification, .object = {}, .hidden = false},
        {.name = MsgModuleData::kUnreadMessageNotification,
         .object = nlohmann::json{{"isShow", false}, {"index", 3}},
         .hidden = false},
        {.name = MsgModuleData::kUnreadMessageNotification, .object = std::string("YES"), .hidden = false},
        {.name = MsgModuleData::kUnreadMessageNotification, .object = {}, .hidden = true},
        {.name = MsgModuleData::kReceivedNewMsgNotification, .object = {}, .hidden = false},
        {.name = notification::kLogout, .object = {}, .hidden = true},
        {.name = notification::kLogin, .object = {}, .hidden = true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        // The post is made on a thread of its own and joined, so it is complete before the test
        // goes on. The zero step then lets the main thread apply the change; the dot is read only
        // after that.
        std::thread([&] { center->post(s.name, s.object); }).join();
        letTimePass(0);
        EXPECT_EQ(dot->isHidden(), s.hidden);
    }
}

TEST_F(Startup, EveryTabHasItsUnreadMarkWhichThePostsForThatTabSet) {
    auto center = platform::NotificationCenter::defaultCenter();
    throughLaunch();
    EXPECT_EQ(DataDefault::getTabBarCount(), 4) << "the discovery hubs name the last tab by the count";
    for (int64_t tab = 0; tab < 4; ++tab) {
        auto mark = markOf(tab);
        ASSERT_TRUE(mark) << tab;
        // Each mark starts 22 points before the right edge of its 80-point tab: 58, 138, 218 and
        // 298.
        EXPECT_EQ(mark->frame(), Rect(80 * (tab + 1) - 22, 8, 8, 8)) << tab;
    }
    EXPECT_EQ(markOf(1), delegate->degImageView()) << "the messages tab's mark is the dot of the message data";
    EXPECT_EQ(marksShown(), (std::vector<bool>{false, false, false, false}));

    // As with the single dot, the rows are cumulative. A bool without an index concerns the
    // messages tab alone: the last row clears tab 1 and leaves tab 2 lit. The number 1 counts as
    // true for isShow.
    struct Step {
        const char* name;
        std::any object;
        // The marks of all four tabs after the step, not just the one addressed, so a post that
        // touches a neighbouring tab fails too.
        std::vector<bool> shown;
    } steps[] = {
        // A discovery hub's post for the last tab, then the others.
        {.name = MsgModuleData::kUnreadMessageNotification,
         .object = nlohmann::json{{"isShow", true}, {"index", 3}},
         .shown = {false, false, false, true}},
        {.name = MsgModuleData::kReceivedNewMsgNotification, .shown = {false, true, false, true}},
        {.name = MsgModuleData::kUnreadMessageNotification,
         .object = nlohmann::json{{"isShow", false}, {"index", 3}},
         .shown = {false, true, false, false}},
        {.name = MsgModuleData::kUnreadMessageNotification,
         .object = nlohmann::json{{"isShow", 1}, {"index", 2}},
         .shown = {false, true, true, false}},
        // No such tab, or no index: nothing changes.
        {.name = MsgModuleData::kUnreadMessageNotification,
         .object = nlohmann::json{{"isShow", true}, {"index", 7}},
         .shown = {false, true, true, false}},
        {.name = MsgModuleData::kUnreadMessageNotification,
         .object = nlohmann::json{{"isShow", true}},
         .shown = {false, true, true, false}},
        {.name = MsgModuleData::kUnreadMessageNotification, .object = false, .shown = {false, false, true, false}},
    };
    for (const auto& s : steps) {
        // The pointer form of any_cast gives nullptr for another type, where the value form would
        // throw. It is therefore asked first, and the notification's name serves as the trace when
        // the payload is not JSON.
        SCOPED_TRACE(s.object.has_value() && std::any_cast<nlohmann::json>(&s.object)
                         ? std::any_cast<nlohmann::json>(s.object).dump()
                         : std::string(s.name));
        std::thread([&] { center->post(s.name, s.object); }).join();
        letTimePass(0);
        EXPECT_EQ(marksShown(), s.shown);
    }
    // A screen inside a tab sets a tab's mark through the base.
    auto desk = std::dynamic_pointer_cast<BaseViewController>(tabStack(0)->topViewController());
    ASSERT_TRUE(desk);
    // Called directly on the main thread, so the mark is expected at once, without a turn of the
    // clock. Tab 2 stays lit from the steps above.
    desk->setTabBarUnreadFlag(true, 0);
    EXPECT_EQ(marksShown(), (std::vector<bool>{true, false, true, false}));
}

TEST_F(Startup, ANewMessageMarksTheMessagesTabUntilItIsRead) {
    runAs("QuvTarsel");
    // The sample school answers the tab's other requests; the messages come from the test.
    ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
    MessageServer messages(backend);
    platform::UserDefaults::standard()->setBool(true, IntroduceView::kShowGuidanceKey);
    throughLaunch();
    std::string failure;
    ASSERT_TRUE(SampleSchool::signInAs(1, &failure)) << failure;
    // Read after the sign-in, since the role is the one just signed in. Its roleId becomes the
    // receiver of the message queued below.
    const auto teacher = QuvGlobal::sharedQuvGlobal()->currentRole();
    // The messages tab's guide was seen before.
    auto guides = BeginnerGuideManager::sharedBeginnerGuideManager();
    // The manager works on one current key, so the key has to be set before the visit is marked;
    // the other way round another guide would be marked as seen.
    guides->setFlagKey(BeginnerGuideManager::kMessageMainKey);
    guides->markVisitedBeginnerGuide();
    // The test pulls by itself, once the pulls of the sign-in are over.
    UserManager::sharedUserManager()->stopMessagePolling();
    // Polling is stopped first, then the transfers still running are waited for, then their
    // results are drained. Otherwise an earlier pull could fetch the queued message, and the marks
    // checked next would not be a stable starting point.
    ASSERT_TRUE(WAIT_FOR(HttpTransport::shared()->transfersUnderWay() == 0));
    drain();
    ASSERT_EQ(marksShown(), (std::vector<bool>{false, false, false, false}));

    // A parent's message comes with the next pull.
    messages.queueItems({MessageServer::item({.msgId = "m1",
                                              .senderId = 6001,
                                              .senderType = 2,
                                              .senderName = "林海",
                                              .receiverId = std::to_string(teacher->roleId),
                                              .receiverType = 1,
                                              .content = "老师好",
                                              .dt = platform::Clock::nowMillis()})});
    // No callbacks are passed: the test judges the pull by its effect on the tab's mark.
    MsgModuleData::requestMsg(nullptr, nullptr, nullptr);
    ASSERT_TRUE(WAIT_FOR(marksShown()[1]));
    // The messages tab's rows show it: what the tab posts from now on counts it.
    delegate->tabBarCtr()->setSelectedIndex(1);
    ASSERT_TRUE(WAIT_FOR(showsNow("老师好")));
    // Showing the list makes the tab post its own count. Draining before the check proves that
    // this post leaves the mark on while the message is unread.
    drain();
    EXPECT_EQ(marksShown(), (std::vector<bool>{false, true, false, false}));

    // Read, as the conversation marks it when it shows; the tab, back in front, follows.
    MsgModuleData::setMessageReadedByChatId(std::string("6001"), sendType::kPerson);
    // The messages tab is already selected, so it has to be left and entered again to appear anew.
    // The time in between lets the first change finish before the second begins.
    delegate->tabBarCtr()->setSelectedIndex(0);
    letTimePass();
    delegate->tabBarCtr()->setSelectedIndex(1);
    ASSERT_TRUE(WAIT_FOR(!marksShown()[1]));
    EXPECT_EQ(marksShown(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(Startup, ADiscoveryHubMarksTheLastTabWhileItHasANewRow) {
    runAs("QuvOrvin");
    ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
    platform::UserDefaults::standard()->setBool(true, IntroduceView::kShowGuidanceKey);
    throughLaunch();
    std::string failure;
    ASSERT_TRUE(SampleSchool::signInAs(1, &failure)) << failure;
    letTimePass();
    // The hub opened from the desk: its points row is new at the first visit.
    auto hub = std::make_shared<DiscoveryMainViewController>();
    // The hub is pushed on the first tab's stack, yet the mark it sets is that of index 3, the
    // last tab. The mark belongs to the tab that stands for discovery and not to the one the hub
    // was opened from.
    tabStack(0)->pushViewController(hub, false);
    ASSERT_TRUE(WAIT_FOR(marksShown()[3]));
    // Its first tap clears it.
    for (const auto& w : platform::ui::Window::windows()) w->layoutIfNeeded();
    // The row's cell is asked for after the layout above, because a table has cells just for rows
    // it has laid out.
    auto row = hub->tabelView->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(0, 0));
    ASSERT_TRUE(row);
    ASSERT_TRUE(tap(*row));
    ASSERT_TRUE(WAIT_FOR(!marksShown()[3]));
}

TEST_F(Startup, TheSharingServiceHoldsTheSettingsAndAloneHearsOpenedURLs) {
    runAs("QuvTarsel");
    // A copy of the whole settings is taken, two entries are replaced and the result is put back,
    // so the other settings, such as the redirect address compared below, keep their values. The
    // inner braces make "weixin" an array holding one object.
    nlohmann::json settings = platform::Bundle::main().infoValue("QuvSettings");
    settings["SharingKeys"] = {
        {"QuvTarsel", {{"appKey", "key-1"}, {"weixin", {{{"appId", "wx-1"}, {"appSecret", "s-1"}}}}}}};
    settings["AppDownloadURLs"] = {{"QuvTarsel", "http://127.0.0.1:9/download"}};
    platform::Bundle::main().overrideInfo("QuvSettings", settings);
    // The service is installed before start(), so that the "sharing" step hands its settings to
    // this instance and the test can read them back.
    auto sdk = std::make_shared<platform::LocalShareSDK>();
    platform::ShareSDK::install(sdk);
    noAdvertisement();
    start();
    auto held = sdk->settings();
    EXPECT_EQ(held.appKey, "key-1");
    EXPECT_EQ(held.wxAppId, "wx-1");
    EXPECT_EQ(held.wxAppSecret, "s-1");
    // The download address is looked up under the running edition's name, just like the keys,
    // which is why runAs() and both entries use the same one.
    EXPECT_EQ(held.wxURL, "http://127.0.0.1:9/download");
    EXPECT_EQ(held.sinaRedirectURL, platform::Bundle::main().settingString(AppDelegate::kWeiboRedirectSetting));
    // The line above compares with whatever the bundle holds and would also pass if both were
    // empty; this one rules that out.
    EXPECT_FALSE(held.sinaRedirectURL.empty());
    // The scheme of the URL is the appId configured above. The service must record it exactly
    // once, and the application's own list of opened URLs must stay empty.
    EXPECT_TRUE(platform::ui::Application::shared()->handleIncomingURL("wx-1://oauth?code=1", "weixin"));
    EXPECT_EQ(sdk->openedURLs(), (std::vector<std::string>{"wx-1://oauth?code=1"}));
    EXPECT_TRUE(platform::ui::Application::shared()->openedURLs().empty());
}
