#pragma once
// The drawer's left panel, the personal centre. Its rows come with the settings feature.
#include "shell/base/BaseViewController.h"

namespace quv {

class PersonalCenterViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "PersonalCenterViewController";
    PersonalCenterViewController() { hideLeftNav = true; }
};

}  // namespace quv
