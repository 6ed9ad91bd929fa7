// The base screen's way to the side drawer, the tab bar, the avatar button
// and the unread marks of the tabs.
#include <algorithm>
#include <any>

#include "core-session/QuvGlobal.h"
#include "helpers/TzDeviceHelper.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "shell/base/BaseViewController.h"
#include "views/buttons/NbButton.h"

namespace quv {

using platform::ui::DrawerController;
using platform::ui::TabBarController;

// The drawer is looked up afresh on each call and the raw pointer owns nothing, so use it at once
// and do not keep it. The result is null without a main window, or when the window's root is some
// other kind of controller.
DrawerController* BaseViewController::menuController() const {
    auto window = UIApplicationAppInfo::mainWindow();
    if (!window) return nullptr;
    return dynamic_cast<DrawerController*>(window->rootViewController().get());
}

// Found once, then answered from tabBar_. A failed lookup leaves the member null, so a call made
// before the drawer is in place costs nothing and the next one tries again.
std::shared_ptr<TabBarController> BaseViewController::tabBar() {
    if (tabBar_) return tabBar_;
    auto* drawer = menuController();
    if (!drawer) return nullptr;
    tabBar_ = std::dynamic_pointer_cast<TabBarController>(drawer->centerViewController());
    return tabBar_;
}

std::shared_ptr<platform::ui::NavigationController> BaseViewController::selectedTabBarNavigationVC() {
    if (selectedNav_) return selectedNav_;
    auto tabs = tabBar();
    if (!tabs) return nullptr;
    selectedNav_ = std::dynamic_pointer_cast<platform::ui::NavigationController>(tabs->selectedViewController());
    return selectedNav_;
}

void BaseViewController::updateSmallHeadImage() {
    navItemType(kAvatarItem, true, whileShown([this] {
                    if (auto* drawer = menuController()) drawer->toggleLeft(true);
                }));
}

void BaseViewController::updateHeadImageRedFlag(const platform::Notification& notification) {
    // The pointer form of any_cast gives null instead of throwing when the notification carries
    // something other than a bool, and that counts as no red dot.
    const bool* flag = std::any_cast<bool>(&notification.object);
    QuvGlobal::sharedQuvGlobal()->setIsRedDotForResearch(flag && *flag);
    updateSmallHeadImage();
}

void BaseViewController::setTabBarUnreadFlag(bool isShow, int64_t num) {
    auto* drawer = menuController();
    if (!drawer) return;
    if (auto tabs = std::dynamic_pointer_cast<TabBarController>(drawer->centerViewController()))
        setTabBarUnreadFlagWithTabBarController(*tabs, isShow, num);
}

void BaseViewController::setTabBarUnreadFlagWithTabBarController(TabBarController& tabBar, bool isShow, int64_t num) {
    auto bar = tabBar.tabBar();
    // The mark is found by the tag made from num. With no view of that tag, or one that is not an
    // image view, the cast gives null and nothing changes.
    auto mark = bar->viewWithTag(unreadMarkTag(num));
    if (auto* image = dynamic_cast<platform::ui::ImageView*>(mark.get())) image->setHidden(!isShow);
}

bool BaseViewController::tabBarViewcontrollersHaveMyVC() {
    auto* drawer = menuController();
    if (!drawer) return false;
    auto tabs = std::dynamic_pointer_cast<TabBarController>(drawer->centerViewController());
    auto* nav = navigationController();
    if (!tabs || !nav) return false;
    const auto& list = tabs->viewControllers();
    // Compares by address: the answer is true when this screen's own navigation controller is
    // itself one of the tabs, not when it is merely shown above them.
    return std::any_of(list.begin(), list.end(), [nav](const auto& vc) { return vc.get() == nav; });
}

}  // namespace quv
