#pragma once
// Quick registration of a new user with a mobile number, an SMS code and a
// password. Main thread only.
#include <cstdint>

#include "shell/base/BaseViewController.h"

namespace quv {

class QuickRegisterViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "QuickRegisterViewController";

    // Joining mode: after the registration the user goes on to join this class.
    bool isJoinClass = false;
    int64_t classId = 0;
    int64_t classCode = 0;
    int64_t type = 0;
};

}  // namespace quv
