#pragma once
// The circles tab's root screen. The circles come with their feature.
#include "shell/TabRootViewController.h"

namespace quv {

class CirclesMainContainerViewController : public TabRootViewController {
public:
    static constexpr const char* kClassName = "CirclesMainContainerViewController";
};

}  // namespace quv
