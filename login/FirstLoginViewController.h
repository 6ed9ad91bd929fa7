#pragma once
// The first login screen. The sign-in form comes with the login feature.
#include "shell/base/BaseViewController.h"

namespace quv {

class FirstLoginViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "FirstLoginViewController";
};

}  // namespace quv
