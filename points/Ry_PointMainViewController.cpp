#include "points/Ry_PointMainViewController.h"

#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(Ry_PointMainViewController)

void Ry_PointMainViewController::createViews() {
    setTitle(kTitle);
}

}  // namespace quv
