#include "services/RegisterGuideViewController.h"

#include "login/CityViewController.h"
#include "platform/ui/NavigationController.h"
#include "session/BusinessModels.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(RegisterGuideViewController)

void RegisterGuideViewController::navigationToCityVC() {
    if (auto* nav = navigationController()) nav->pushViewController(std::make_shared<CityViewController>(), true);
}

}  // namespace quv
