#pragma once
// The class-joining menu (scan a code, type a class code, apply). The menu comes with the login feature.
#include <cstdint>
#include <string>

#include "shell/base/BaseViewController.h"

namespace quv {

class JoinClassGroupMainViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "JoinClassGroupMainViewController";
};

}  // namespace quv
