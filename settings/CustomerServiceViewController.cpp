#include "settings/CustomerServiceViewController.h"

#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(CustomerServiceViewController)

}  // namespace quv
