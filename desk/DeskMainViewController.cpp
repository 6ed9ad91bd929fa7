#include "desk/DeskMainViewController.h"

#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(DeskMainViewController)

}  // namespace quv
