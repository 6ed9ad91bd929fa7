#include "points/TlPointsMainViewController.h"

#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(TlPointsMainViewController)

void TlPointsMainViewController::createViews() {
    setTitle(kTitle);
}

}  // namespace quv
