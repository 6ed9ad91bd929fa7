#include "messages/MessageMainViewController.h"

#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(MessageMainViewController)

}  // namespace quv
