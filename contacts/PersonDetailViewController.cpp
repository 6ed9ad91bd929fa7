#include "contacts/PersonDetailViewController.h"

#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(PersonDetailViewController)

}  // namespace quv
