#pragma once
// The phone binding: binds the number on which points are exchanged to the current role.
// Opened by name (a route presents it at the root of a stack of its own).
// Main thread only.
#include "shell/base/BaseViewController.h"

namespace quv {

class BindingPhoneViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "BindingPhoneViewController";
    static constexpr const char* kTitle = "绑定手机";

    void createViews() override;
};

}  // namespace quv
