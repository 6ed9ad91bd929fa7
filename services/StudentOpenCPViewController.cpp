#include "services/StudentOpenCPViewController.h"

#include "login/CityViewController.h"
#include "platform/ui/NavigationController.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(StudentOpenCPViewController)

void StudentOpenCPViewController::navigationToCityVC() {
    auto cities = std::make_shared<CityViewController>();
    cities->registerOrOpenType = AreaPickerViewController::kServiceOrder;
    if (auto* nav = navigationController()) nav->pushViewController(cities, true);
}

}  // namespace quv
