#include "points/PointMainViewController.h"

#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(PointMainViewController)

void PointMainViewController::createViews() {
    setTitle(kTitle);
}

}  // namespace quv
