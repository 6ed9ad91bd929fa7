#include "settings/PersonalCenterViewController.h"

#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(PersonalCenterViewController)

}  // namespace quv
