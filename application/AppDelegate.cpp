/*
 * Starts the client, then swaps the launch screen for the main interface once that screen posts
 * its finished notice. Start-up is one straight sequence in which later steps lean on earlier
 * ones: the restored session can decide the theme colour, and the window must exist before a
 * screen is put into it. Afterwards control arrives through life-cycle calls and notifications,
 * whose handlers reach the delegate through weak pointers. What they share is tabBarCtr_, null
 * until configTabBar has run. Changes to an unread mark all go through setTabUnreadMark, which
 * queues them on the main queue and drops them while there is no bar.
 */
#include "application/AppDelegate.h"

#include <any>
#include <cmath>
#include <nlohmann/json.hpp>

#include "application/LaunchingAdVC.h"
#include "application/TabBarLook.h"
#include "contacts/ContactModuleData.h"
#include "core-session/QuvGlobal.h"
#include "data/DBHelper.h"
#include "data/DataDefault.h"
#include "data/Edition.h"
#include "helpers/BaseHelperSharing.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/ThemeFollowing.h"
#include "helpers/TzDeviceHelper.h"
#include "logic-bases/BaseLogicViewController.h"
#include "login/IntroduceView.h"
#include "messages/MsgModuleData.h"
#include "platform/devices/ShareSDK.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/Window.h"
#include "session/SessionLaunch.h"
#include "session/UserModuleData.h"
#include "shell/BaseNavigationViewController.h"
#include "shell/base/ScreenClass.h"
#include "statistics/StatisticsService.h"
#include "study/CPModuleData.h"
#include "web/CPAuthHelper.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Rect;

namespace {

// One row describes one tab and is found by its style number. Both picture fields hold base names:
// tabViewControllerWithStyle picks one by edition and appends "_s" for the selected state.
struct TabStyle {
    int64_t style;
    const char* title;
    const char* rootClass;
    const char* tarselImage;
    const char* image;
};

// The order of the rows has no effect on the bar, which follows kTabStyles. A style should appear
// only once, since the lookup would keep the last match.
constexpr TabStyle kTabTable[] = {
    {.style = 7,
     .title = "书桌",
     .rootClass = "DeskMainViewController",
     .tarselImage = "Tab_desk",
     .image = "tab_home"},
    {.style = 8,
     .title = "小纸条",
     .rootClass = "MessageMainViewController",
     .tarselImage = "Tab_notes",
     .image = "tab_messages"},
    {.style = 2,
     .title = "圈子",
     .rootClass = "CirclesMainContainerViewController",
     .tarselImage = "Tab_newcircle",
     .image = "tab_circles"},
    {.style = 5,
     .title = "学习",
     .rootClass = "StudyForSorvikViewController",
     .tarselImage = "Tab_study",
     .image = "tab_discovery"},
};

// AlwaysOriginal keeps the bar's tint from recolouring the artwork. The result is null when
// neither the theme nor the fallback yields a picture, so callers have to accept null.
std::shared_ptr<platform::ui::Image> originalImage(const std::string& name) {
    auto image = BaseHelperTheme::themeImageWithImageName(name);
    // Without artwork a neutral placeholder of the tab picture's size.
    if (!image) image = platform::ui::Image::named(name, {25, 25});
    return image ? image->withRenderingMode(platform::ui::RenderingMode::AlwaysOriginal) : nullptr;
}

// The selected tab's title colour: the look's, or the theme's where it follows the theme.
Color selectedTabColour() {
    const TabBarLook& look = TabBarLook::current();
    return look.selectedFollowsTheme ? BaseHelperTheme::currentThemeColor() : look.selectedTitle;
}

// Every navigation bar made from now on takes the theme colour.
void paintNavigationBarLooks() {
    // Touches barTintColor alone, so it can run again after a role change without undoing the
    // other looks set at start-up.
    platform::ui::NavigationBar::appearance().barTintColor = BaseHelperTheme::currentThemeColor();
}

}  // namespace

std::shared_ptr<AppDelegate> AppDelegate::install() {
    // Shared ownership is a precondition for the rest: registerNotify relies on weak_from_this,
    // and creatbBaseTabBarViewController on shared_from_this, which throws std::bad_weak_ptr for
    // an object that no shared_ptr owns.
    auto delegate = std::make_shared<AppDelegate>();
    platform::ui::Application::shared()->delegate = delegate;
    return delegate;
}

bool AppDelegate::didFinishLaunching() {
    // Cleared first, so that a second run lists its own steps only.
    launchSteps_.clear();
    auto app = platform::ui::Application::shared();
    // 1. The status bar.
    step("statusBar");
    app->setStatusBarHidden(false);
    // 2. Every navigation bar's look.
    step("barLooks");
    auto& bars = platform::ui::NavigationBar::appearance();
    // The theme colour follows the role (a grade may change it): the bars
    // made after a sign-in, a role change or a sign-out take the new one.
    barLooksFollowing_ = ThemeFollowing::follow(paintNavigationBarLooks);
    bars.tintColor = Color::white();
    bars.shadowImage = nullptr;
    // A null picture alone could not be told from one that was never assigned, so the flag goes
    // with it.
    bars.shadowImageSet = true;
    platform::ui::TitleTextAttributes title;
    title.color = Color::white();
    title.shadowColor = Color::clear();
    bars.titleTextAttributes = title;
    bars.backgroundImage = BaseHelperTheme::themeImageWithImageName("NavigationBGP");
    bars.backgroundImageSet = true;
    // 3. The signed-in user, from disk.
    step("restoreSession");
    SessionLaunch::restoreSession();
    // The restored role may have a theme colour of its own.
    paintNavigationBarLooks();
    // 4. The main window.
    step("window");
    window_ = platform::ui::View::make<platform::ui::Window>(platform::ui::Screen::main().bounds);
    window_->setTag(UIApplicationAppInfo::kMainWindowTag);
    window_->setBackgroundColor(Color::white());
    window_->makeKeyAndVisible();
    // 5. The back swipe anywhere on a screen.
    step("backSwipe");
    platform::ui::NavigationController::setDefaultInteractivePopFromAnywhere(true);
    // 6. The launch screen.
    step("launchScreen");
    showLunchAdVCToWindow();
    // 7. The sharing service.
    step("sharing");
    configureSharing();
    // 8. The observers and the message-data preload.
    step("observers");
    // Registering after the launch screen is up loses no finished notice: the screen's first timer
    // tick only lowers a count (4 to 3 without an ad), and later ticks need the run loop, which
    // waits for this method to return.
    registerNotify();
    CPAuthHelper::registerNotify();
    CPModuleData::registerWhiteNamesRefresh();
    // 9. A newer running version signs out locally.
    step("versionRelogin");
    // Runs after the observers are in place, so if it announces a sign-out, logoutNotify hears it.
    // With no tab bar yet, the resulting mark change is simply dropped.
    SessionLaunch::checkVersion();
    // 10. The login usage event.
    step("loginEvent");
    StatisticsService::sharedStatisticsService()->moduleLoginStatistics();
    // 11. The contacts cache.
    step("contacts");
    firstRunAndEnterForeground();
    return true;
}

void AppDelegate::configureSharing() {
    BaseHelperSharing::configureShareSDK();
}

void AppDelegate::didEnterBackground() {
    MsgModuleData::setSendingMessageToFailWithOverTime();
}

void AppDelegate::willEnterForeground() {
    platform::ui::Application::shared()->setStatusBarHidden(false);
    firstRunAndEnterForeground();
}

void AppDelegate::didBecomeActive() {
    platform::ui::Application::shared()->setStatusBarHidden(false);
    // Both callbacks are empty because nothing here depends on the outcome of the check.
    BaseLogicViewController::upGradeAppByNewVersion(
        true, [](const UpgradeModel&) {}, [](const std::string&, int64_t) {});
}

void AppDelegate::willTerminate() {
    MsgModuleData::setSendingMessageToFailWithOverTime();
}

bool AppDelegate::openURL(const std::string& url, const std::string& sourceApplication) {
    // Another app's sign-in request (only where the edition has its own
    // URL), and the sharing service's own answers.
    const bool request = CPAuthHelper::application(url, sourceApplication) == 1;
    // The request is evaluated into a variable beforehand, so both handlers see every URL. Writing
    // the two calls directly around || would skip the second one whenever the first returned true.
    return platform::ShareSDK::shared()->handleOpenURL(url) || request;
}

// Dereferences window_, so the window step has to come first. Both bars are hidden to leave the
// whole screen to the launch picture.
void AppDelegate::showLunchAdVCToWindow() {
    auto launch = std::make_shared<LaunchingAdVC>();
    auto nav = std::make_shared<platform::ui::NavigationController>(launch);
    nav->setNavigationBarHidden(true, false);
    nav->setToolbarHidden(true, false);
    window_->setRootViewController(nav);
}

void AppDelegate::registerNotify() {
    auto center = platform::NotificationCenter::defaultCenter();
    // The notification centre stores the handlers, so they capture the delegate weakly: the
    // registrations neither keep it alive nor call into it once it is gone. The lock in the
    // handler then holds it for the length of one call.
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    auto observe = [&](const char* name, std::function<void(AppDelegate&, const platform::Notification&)> handler) {
        // One registration per name, however often this runs.
        center->removeObserver(this, name);
        center->addObserver(this, name, [weak, handler](const platform::Notification& n) {
            if (auto self = weak.lock()) handler(*self, n);
        });
    };
    observe(LaunchingAdVC::kFinishedNotification, [](AppDelegate& d, const auto&) { d.launchADFinishedNotify(); });
    observe(MsgModuleData::kReceivedNewMsgNotification, [](AppDelegate& d, const auto&) { d.newMsgNotify(); });
    // The handler receives a pointer to the notification, valid only during the call;
    // unreadMsgNotify therefore reads what it needs at once and queues plain values.
    observe(MsgModuleData::kUnreadMessageNotification, [](AppDelegate& d, const auto& n) { d.unreadMsgNotify(&n); });
    observe(notification::kLogin, [](AppDelegate& d, const auto&) { d.loginNotify(); });
    observe(notification::kLogout, [](AppDelegate& d, const auto&) { d.logoutNotify(); });
    platform::dispatch::global().async([] {
        // The login state is read when the block runs on the worker queue, not when it is queued.
        // Without a signed-in user nothing is loaded.
        if (QuvGlobal::sharedQuvGlobal()->getIsLogin()) MsgModuleData::getFunctionGroupDataList();
    });
}

// Fills the contacts cache by one of two routes. With no database, or one already open, the fill
// runs at once on the calling thread; while the database is still opening, it goes through the
// opening queue and back to the main queue.
void AppDelegate::firstRunAndEnterForeground() {
    auto fill = [] { ContactModuleData::updateCacheContactsWhenEmptyWithIsShowPrompt(false, nullptr, nullptr); };
    auto database = DBHelper::sharedDBHelper()->imp()->dbQueue();
    if (database && database->isOpening()) {
        // At start-up the role database is still opening: the cache is read
        // from it once it has opened, so the first frame does not wait for it.
        std::weak_ptr<sql::DatabaseQueue> opening = database;
        // The job holds the database weakly, so it does not prolong the life of one that is
        // released before its turn. The fill is still sent to the main queue in that case.
        DBHelper::openingQueue()->async([opening, fill] {
            if (auto queue = opening.lock()) queue->finishOpening();
            platform::dispatch::main().async(fill);
        });
        return;
    }
    fill();
}

// ---- Main interface -------------------------------------------------------------------------

void AppDelegate::launchADFinishedNotify() {
    showMainVCToWindow();
}

void AppDelegate::showMainVCToWindow() {
    configTabBar();
}

// Builds the panel and the tabs before the drawer that takes both. The drawer's left size is the
// strip that stays uncovered, not the panel's own width: on a 320-point screen the panel is 320 *
// 0.75 = 240 wide and the size passed is 80.
void AppDelegate::configTabBar() {
    const Rect bounds = platform::ui::Screen::main().bounds;
    const double w = bounds.width(), h = bounds.height();
    auto center = ScreenRegistry::create("PersonalCenterViewController");
    // An unregistered screen class gives null; an empty controller then stands in, so the lines
    // below can still use its view.
    if (!center) center = std::make_shared<platform::ui::ViewController>();
    center->view()->setFrame(Rect(0, 0, w * kPanelShare, h));
    auto left = std::make_shared<platform::ui::NavigationController>(center);
    auto tabs = creatbBaseTabBarViewController();
    drawer_ = std::make_shared<platform::ui::DrawerController>(tabs, left);
    drawer_->setLeftSize(w - w * kPanelShare);
    drawer_->setPanMode(platform::ui::DrawerController::kPanAllViews);
    drawer_->setTapToClose(true);
    drawer_->setNavigationBehaviour(platform::ui::DrawerController::kNavigationIntegrated);
    // This replaces the launch screen as the window's root. It comes before the introduction call,
    // so the main interface is already in the window by then.
    window_->setRootViewController(drawer_);
    drawer_->view()->setBackgroundColor(Color::white());
    IntroduceView::ShowIntroduceViewIsStart(true);
}

std::shared_ptr<platform::ui::TabBarController> AppDelegate::creatbBaseTabBarViewController() {
    // The shared looks are filled in before the controller is made, because appearance values are
    // meant for bars created afterwards.
    auto& bars = platform::ui::TabBar::appearance();
    bars.backgroundColor = Color::white();
    bars.tintColor = Color::withRGBA(244 / 255.0, 244 / 255.0, 244 / 255.0);
    bars.barTintColor = bars.tintColor;
    auto tabs = std::make_shared<platform::ui::TabBarController>();
    tabs->delegate = std::static_pointer_cast<platform::ui::TabBarControllerDelegate>(shared_from_this());
    std::vector<std::shared_ptr<platform::ui::ViewController>> children;
    // A style without a screen is left out and later tabs move one place to the left. The fixed
    // positions elsewhere, kMessagesTab = 1 and index 2 in loginNotify, assume that no earlier tab
    // is absent.
    for (int64_t style : kTabStyles) {
        if (auto tab = tabViewControllerWithStyle(style)) children.push_back(tab);
    }
    tabs->setViewControllers(children);
    tabs->setSelectedIndex(0);
    tabBarCtr_ = tabs;
    // The discovery hubs name the last tab by this count.
    DataDefault::setTabBarCount(static_cast<int64_t>(children.size()));
    // Must follow setViewControllers, since the number and spacing of the marks come from the
    // controllers in the bar.
    addUnreadMarks(*tabs);
    if (TabBarLook::current().selectedFollowsTheme) followThemeInSelectedTab(tabs);
    return tabs;
}

void AppDelegate::followThemeInSelectedTab(const std::shared_ptr<platform::ui::TabBarController>& tabs) {
    // The selected pictures as drawn, tab by tab, before any tint.
    std::vector<std::shared_ptr<platform::ui::Image>> pictures;
    // Tints start from these stored pictures each time, so one theme colour is never laid over
    // another. Null pictures are stored too, which keeps each position equal to its tab's index.
    for (const auto& child : tabs->viewControllers()) pictures.push_back(child->tabBarItem()->selectedImage());
    std::weak_ptr<platform::ui::TabBarController> weak = tabs;
    ThemeFollowing::follow(
        *tabs->tabBar(),
        [weak, pictures = std::move(pictures)] {
            auto controller = weak.lock();
            if (!controller) return;
            const Color colour = selectedTabColour();
            auto& looks = platform::ui::TabBarItem::appearance();
            // Works on a copy of the current attributes and changes only the colour, so the font
            // set in tabViewControllerWithStyle survives.
            platform::ui::TitleTextAttributes selected = looks.titleTextAttributes[platform::ui::StateSelected];
            selected.color = colour;
            looks.titleTextAttributes[platform::ui::StateSelected] = selected;
            const auto& children = controller->viewControllers();
            // The pictures were captured once while the controllers are read anew, so the loop is
            // bounded by both lengths.
            for (size_t i = 0; i < children.size() && i < pictures.size(); ++i) {
                if (!pictures[i]) continue;
                // Setting the picture redraws the bar with the new title colour too.
                children[i]->tabBarItem()->setSelectedImage(
                    pictures[i]->tinted(colour)->withRenderingMode(platform::ui::RenderingMode::AlwaysOriginal));
            }
        },
        "selectedTab");
}

void AppDelegate::addUnreadMarks(platform::ui::TabBarController& tabs) {
    const size_t n = tabs.viewControllers().size();
    const double w = platform::ui::Screen::main().bounds.width();
    // Dropped before the loop, so that with fewer than two tabs degImageView returns null instead
    // of a mark from an earlier bar.
    degImageView_.reset();
    // The truncated position gives whole points. With four tabs on a 375-point screen each is
    // 93.75 wide, so the first mark starts at 93.75 - 22 = 71.75, cut to 71; with three tabs it is
    // 125 - 40 = 85.
    for (size_t i = 0; i < n; ++i) {
        // 22 points left of the tab's right end (40 with three tabs).
        const double x = std::trunc(w / static_cast<double>(n) * static_cast<double>(i + 1) - (n == 3 ? 40 : 22));
        auto mark = platform::ui::View::make<platform::ui::ImageView>(Rect(x, 8, 8, 8));
        mark->setTag(BaseViewController::unreadMarkTag(static_cast<int64_t>(i)));
        mark->setBackgroundColor(Color::red());
        // Half of the 8-point side, which turns the square into a round dot.
        mark->layer().setCornerRadius(4);
        mark->setClipsToBounds(true);
        mark->setHidden(true);
        tabs.tabBar()->addSubview(mark);
        if (i == kMessagesTab) degImageView_ = mark;
    }
}

std::shared_ptr<BaseNavigationViewController> AppDelegate::tabViewControllerWithStyle(int64_t style) {
    const TabStyle* found = nullptr;
    for (const auto& row : kTabTable) {
        if (row.style == style) found = &row;
    }
    if (!found) return nullptr;
    auto root = ScreenRegistry::create(found->rootClass);
    if (!root) return nullptr;
    // For style 7 this gives "Tab_desk" and "Tab_desk_s" in the kTarsel edition, "tab_home" and
    // "tab_home_s" in the others.
    const std::string imageName = edition::is(edition::kTarsel) ? found->tarselImage : found->image;
    root->navigationItem()->setTitle(found->title);
    auto item = platform::ui::TabBarItem::make(found->title, originalImage(imageName), originalImage(imageName + "_s"));
    root->setTabBarItem(item);
    // These title looks are shared by all tabs, not owned by this one. Each call writes the same
    // fonts and the selected colour current at that moment.
    auto& looks = platform::ui::TabBarItem::appearance();
    platform::ui::TitleTextAttributes normal, selected;
    normal.color = Color::gray();
    normal.font = platform::ui::Font::system(11);
    selected.color = selectedTabColour();
    selected.font = platform::ui::Font::system(11);
    looks.titleTextAttributes[platform::ui::StateNormal] = normal;
    looks.titleTextAttributes[platform::ui::StateSelected] = selected;
    return std::make_shared<BaseNavigationViewController>(root);
}

std::shared_ptr<platform::ui::ImageView> AppDelegate::degImageView() {
    return degImageView_;
}

void AppDelegate::setTabBarUnreadFlag(bool shown) {
    setTabUnreadMark(static_cast<int64_t>(kMessagesTab), shown);
}

void AppDelegate::setTabUnreadMark(int64_t index, bool shown) {
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    // tabBarCtr_ is tested when the block runs, not when it is queued, so a change requested just
    // before the bar is built can still reach it. Queuing also lets callers be on another thread.
    platform::dispatch::main().async([weak, index, shown] {
        auto self = weak.lock();
        if (!self || !self->tabBarCtr_) return;
        BaseViewController::setTabBarUnreadFlagWithTabBarController(*self->tabBarCtr_, shown, index);
    });
}

void AppDelegate::newMsgNotify() {
    setTabBarUnreadFlag(true);
}

void AppDelegate::unreadMsgNotify(const platform::Notification* notification) {
    if (!notification || !notification->object.has_value()) {
        setTabBarUnreadFlag(false);
        return;
    }
    // The pointer form of any_cast returns null on a type mismatch instead of throwing, and it
    // matches the exact type: an int is not taken for a bool.
    if (const bool* flag = std::any_cast<bool>(&notification->object)) {
        setTabBarUnreadFlag(*flag);
        return;
    }
    // A discovery hub's state of its tab.
    const auto* state = std::any_cast<nlohmann::json>(&notification->object);
    if (!state || !state->is_object()) return;
    auto index = state->find("index");
    auto shown = state->find("isShow");
    // The end test comes first because the iterator may not be dereferenced otherwise. {"index":
    // 3, "isShow": 1} shows the mark of tab 3, {"index": 3} hides it, and {"index": "3"} is
    // ignored.
    if (index == state->end() || !index->is_number_integer()) return;
    const bool show = shown != state->end() && ((shown->is_boolean() && shown->get<bool>()) ||
                                                (shown->is_number() && shown->get<double>() != 0));
    setTabUnreadMark(index->get<int64_t>(), show);
}

void AppDelegate::loginNotify() {
    // Guards the fixed index 2 below: a login can arrive before the bar exists or when it holds
    // fewer than three tabs.
    if (!tabBarCtr_ || tabBarCtr_->viewControllers().size() < 3) return;
    tabBarCtr_->viewControllers()[2]->tabBarItem()->setTitle("圈子");
}

void AppDelegate::logoutNotify() {
    // Only the messages tab's mark is hidden; marks on other tabs keep their state.
    removeUnreadMsgNotify();
}

void AppDelegate::removeUnreadMsgNotify() {
    unreadMsgNotify(nullptr);
}

}  // namespace quv
