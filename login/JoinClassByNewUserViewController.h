#pragma once
// The last step of joining a class: the child's name and sex, then the join
// request for the class chosen before. Main thread only.
#include <cstdint>

#include "shell/BaseLogicViewController.h"

namespace quv {

class JoinClassByNewUserViewController : public BaseLogicViewController {
public:
    static constexpr const char* kClassName = "JoinClassByNewUserViewController";

    // Set by the opener before the screen is shown.
    int64_t classId = 0;
    int64_t classCode = 0;
    int64_t accountId = 0;
    int64_t joinId = 0;
    int64_t type = 0;
};

}  // namespace quv
