#pragma once
// The registration-details form. The form comes with the login feature.
#include <cstdint>
#include <string>

#include "shell/base/BaseViewController.h"

namespace quv {

class SupplementInfoViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "SupplementInfoViewController";
    // 2: opened for an application awaiting approval.
    int64_t supplementInfoFromType = 0;
    void setSupplementInfoFromType(int64_t type) { supplementInfoFromType = type; }
};

}  // namespace quv
