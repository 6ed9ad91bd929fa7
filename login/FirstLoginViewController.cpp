#include "login/FirstLoginViewController.h"

#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(FirstLoginViewController)

}  // namespace quv
