#include "login/JoinClassByNewUserViewController.h"

#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(JoinClassByNewUserViewController)

}  // namespace quv
