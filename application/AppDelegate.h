#pragma once
// The application's delegate: it brings the client up in a fixed order
// (status bar, bar looks, the saved user, the main window tagged 88888, the
// back swipe from anywhere, the launch screen, the sharing service, the
// observers, the version re-login, the login usage event, the contacts
// fill), answers the life cycle (each activation checks the version; the
// background and the end fail over-due sending messages), hands opened URLs
// to the sharing service alone, and on "KLaunchADFinished" replaces the
// launch screen by the main interface: a side drawer around the four tabs,
// each tab with its unread mark (the messages tab's follows the message
// data, another tab's the screens that post for it). Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "helpers/BaseHelperSharing.h"
#include "platform/ui/Application.h"
#include "platform/ui/TabBarController.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class DrawerController;
class ImageView;
class Window;
}  // namespace platform::ui

namespace quv {

class BaseNavigationViewController;

class AppDelegate : public platform::ui::ApplicationDelegate,
                    public platform::ui::TabBarControllerDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
public:
    // The setting of the sharing service's Weibo sign-on redirect.
    static constexpr const char* kWeiboRedirectSetting = settings::kWeiboRedirectURL;
    // The share of the width the open left panel covers.
    static constexpr double kPanelShare = 0.75;
    // The tab styles: desk, messages, circles, study.
    static constexpr int64_t kTabStyles[] = {7, 8, 2, 5};
    // The tab whose mark follows the message data.
    static constexpr size_t kMessagesTab = 1;

    // Becomes the delegate of the shared application (held weakly there:
    // the caller keeps it for the whole run).
    static std::shared_ptr<AppDelegate> install();

    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;
    void didBecomeActive() override;
    void willTerminate() override;
    bool openURL(const std::string& url, const std::string& sourceApplication) override;

    // The steps of the last start-up, in the order they ran.
    const std::vector<std::string>& launchSteps() const { return launchSteps_; }

    std::shared_ptr<platform::ui::Window> window() const override { return window_; }
    std::shared_ptr<platform::ui::TabBarController> tabBarCtr() const { return tabBarCtr_; }
    std::shared_ptr<platform::ui::DrawerController> drawer() const { return drawer_; }

    void showLunchAdVCToWindow();
    // The five observers, each registered once however often it is called,
    // then the message-data preload on a global queue.
    void registerNotify();
    void firstRunAndEnterForeground();

    // ---- Main interface ------------------------------------------------------------
    void launchADFinishedNotify();
    void showMainVCToWindow();
    void configTabBar();
    std::shared_ptr<platform::ui::TabBarController> creatbBaseTabBarViewController();
    // One tab: nullptr for a style without a root screen.
    std::shared_ptr<BaseNavigationViewController> tabViewControllerWithStyle(int64_t style);
    // The messages tab's unread mark.
    std::shared_ptr<platform::ui::ImageView> degImageView();
    // Shows or hides the messages tab's mark later, on the main queue;
    // dropped while there is no tab bar yet.
    void setTabBarUnreadFlag(bool shown);
    // The same for the mark of any tab (an index without a tab changes nothing).
    void setTabUnreadMark(int64_t index, bool shown);
    void newMsgNotify();
    // A bool object sets the messages tab's mark and none hides it; a
    // dictionary {"isShow": flag, "index": tab} (the discovery hubs') sets
    // the mark of that tab; any other object is ignored.
    void unreadMsgNotify(const platform::Notification* notification);
    void loginNotify();
    void logoutNotify();
    void removeUnreadMsgNotify();

private:
    void step(const char* name) { launchSteps_.emplace_back(name); }
    void configureSharing();
    // One unread mark for each tab of the bar, tagged for its tab.
    void addUnreadMarks(platform::ui::TabBarController& tabs);
    // Where the selected tab follows the theme (TabBarLook): its title and
    // picture take the theme colour now and after each sign-in, role change
    // and sign-out.
    void followThemeInSelectedTab(const std::shared_ptr<platform::ui::TabBarController>& tabs);

    std::shared_ptr<platform::ui::Window> window_;
    std::shared_ptr<platform::ui::TabBarController> tabBarCtr_;
    std::shared_ptr<platform::ui::DrawerController> drawer_;
    std::shared_ptr<platform::ui::ImageView> degImageView_;
    std::vector<std::string> launchSteps_;
    // The navigation bars' look follows the theme while the delegate lives.
    std::shared_ptr<void> barLooksFollowing_;
};

}  // namespace quv
