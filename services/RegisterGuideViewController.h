#pragma once
// The business-opening form. The form comes with the services feature.
#include <cstdint>
#include <string>

#include "shell/base/BaseViewController.h"

namespace quv {

class RegisterGuideViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "RegisterGuideViewController";
    // 2: opened from the base screen's service prompt.
    int64_t registerType = 0;
    void setRegisterType(int64_t type) { registerType = type; }
};

}  // namespace quv
