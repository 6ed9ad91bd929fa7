#pragma once
// The gold-bean screen: the counted-up head card and the beans by month.
// Opened by name (a route presents it at the root of a stack of its own).
// Main thread only.
#include "shell/base/BaseViewController.h"

namespace quv {

class Ry_PointMainViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "Ry_PointMainViewController";
    static constexpr const char* kTitle = "我的金豆";

    void createViews() override;
};

}  // namespace quv
