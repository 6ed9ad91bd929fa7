#include "services/NewBusinessListViewController.h"

#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(NewBusinessListViewController)

}  // namespace quv
