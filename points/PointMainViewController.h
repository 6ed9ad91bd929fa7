#pragma once
// The monthly points screen: the counted-up head card and the points of each month by source.
// Opened by name (a route presents it at the root of a stack of its own).
// Main thread only.
#include "shell/base/BaseViewController.h"

namespace quv {

class PointMainViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "PointMainViewController";
    static constexpr const char* kTitle = "我的积分";

    void createViews() override;
};

}  // namespace quv
