#include "services/StudentOpenCPViewController.h"

#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(StudentOpenCPViewController)

void StudentOpenCPViewController::navigationToCityVC() {
    RouteHelper::navigationToVCWithSelf(sharedController(), "CityViewController", [](RouteParameters& p) {
        p["registerOrOpenType"] = int64_t{AreaChainPurpose::kServiceOrder};
    });
}

}  // namespace quv
