#include "points/BindingPhoneViewController.h"

#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(BindingPhoneViewController)

void BindingPhoneViewController::createViews() {
    setTitle(kTitle);
}

}  // namespace quv
