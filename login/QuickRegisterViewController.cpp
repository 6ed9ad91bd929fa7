#include "login/QuickRegisterViewController.h"

#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(QuickRegisterViewController)

}  // namespace quv
