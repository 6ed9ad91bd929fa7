#include "login/JoinClassGroupMainViewController.h"

#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(JoinClassGroupMainViewController)

}  // namespace quv
