/*
 * Registers BaseTableViewLogicViewController as a screen; its methods are inline in the header.
 */
#include "logic-bases/BaseTableViewLogicViewController.h"

#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(BaseTableViewLogicViewController)

}  // namespace quv
