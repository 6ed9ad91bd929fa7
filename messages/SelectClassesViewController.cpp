#include "messages/SelectClassesViewController.h"

#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(SelectClassesViewController)

// Makes the screen, sets it up from the route's values and pushes it.
class RouterForSelectClassesViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override;
};

QUV_REGISTER_ROUTE(RouterForSelectClassesViewController)

void RouterForSelectClassesViewController::navigationToViewControllerAction() {
    auto target = std::make_shared<SelectClassesViewController>();
    if (auto it = parameters.find("delegate"); it != parameters.end()) target->delegate = it->second;
    target->selectedClassesType = route::number(parameters, "selectedClassesType");
    target->isPublicNotice = true;
    if (auto it = parameters.find("selectedIdsDic"); it != parameters.end()) target->selectedIdsDic = it->second;
    pushTarget(target);
}

}  // namespace quv
