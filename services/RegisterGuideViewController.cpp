#include "services/RegisterGuideViewController.h"

#include "session/BusinessModels.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(RegisterGuideViewController)

// Makes the form with the route's "registerType" (when given), then goes as
// the generic route goes.
class RouterForRegisterGuideViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto form = std::make_shared<RegisterGuideViewController>();
        if (parameters.count("registerType")) form->setRegisterType(route::number(parameters, "registerType"));
        navigationViewController = form;
        navigate(form);
    }
};

QUV_REGISTER_ROUTE(RouterForRegisterGuideViewController)

void RegisterGuideViewController::navigationToCityVC() {
    RouteHelper::navigationToVCWithSelf(sharedController(), "CityViewController");
}

}  // namespace quv
