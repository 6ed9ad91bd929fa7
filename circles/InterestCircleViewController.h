#pragma once
// The least of the interest-circle screens that the circles tab of other
// editions creates (its child of key 3): plain screens titled as the
// interest circles, which the interest-circle screens complete.
#include "shell/base/BaseViewController.h"

namespace quv {

class InterestCircleViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "InterestCircleViewController";
    void loadData() override;
};

// The "QuvWendaroProvince" form of the interest circles.
class WdInterestCircleViewController : public InterestCircleViewController {
public:
    static constexpr const char* kClassName = "WdInterestCircleViewController";
};

// The more-circles screen.
class MoreCircleViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "MoreCircleViewController";
    void loadData() override;
};

}  // namespace quv
