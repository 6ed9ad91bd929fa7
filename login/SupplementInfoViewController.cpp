#include "login/SupplementInfoViewController.h"

#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(SupplementInfoViewController)

}  // namespace quv
