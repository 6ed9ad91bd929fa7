#include "circles/CirclesMainContainerViewController.h"

#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(CirclesMainContainerViewController)

}  // namespace quv
