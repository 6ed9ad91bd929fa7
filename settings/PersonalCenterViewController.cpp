#include "settings/PersonalCenterViewController.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/NavigationController.h"
#include "shell/BaseNavigationViewController.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(PersonalCenterViewController)

// The custom function "LunvarChangeRolesToParentAlert": the alert of the
// personal centre shown in the calling screen's side drawer, when there is one.
class RouterForPersonalCenterViewController : public BaseRoute {
public:
    RouterForPersonalCenterViewController() {
        registerFunction("LunvarChangeRolesToParentAlert", [](BaseRoute& route) {
            auto* caller = dynamic_cast<BaseViewController*>(route.selfViewController.get());
            if (!caller) return;
            if (auto centre = PersonalCenterViewController::shownIn(caller->menuController()))
                centre->LunvarChangeRolesToParentAlert();
        });
    }
};

QUV_REGISTER_ROUTE(RouterForPersonalCenterViewController)

std::shared_ptr<PersonalCenterViewController> PersonalCenterViewController::shownIn(
    platform::ui::DrawerController* drawer) {
    if (!drawer) return nullptr;
    auto left = drawer->leftViewController();
    if (auto stack = std::dynamic_pointer_cast<platform::ui::NavigationController>(left))
        left = stack->topViewController();
    return std::dynamic_pointer_cast<PersonalCenterViewController>(left);
}

std::shared_ptr<platform::ui::AlertView> PersonalCenterViewController::LunvarChangeRolesToParentAlert() {
    return platform::ui::AlertView::showWithActions(
        std::nullopt, std::string(kParentServiceMessage), {.title = "取消", .action = nullptr},
        {{.title = "订购", .action = weakly(&PersonalCenterViewController::showServiceList)}});
}

void PersonalCenterViewController::showServiceList() {
    auto list = ScreenRegistry::create("NewBusinessListViewController");
    if (!list) return;
    list->setTitle(kServiceListTitle);
    presentViewController(std::make_shared<BaseNavigationViewController>(list), true);
}

}  // namespace quv
