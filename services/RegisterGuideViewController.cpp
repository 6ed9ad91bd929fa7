#include "services/RegisterGuideViewController.h"

#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(RegisterGuideViewController)

}  // namespace quv
