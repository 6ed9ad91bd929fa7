#pragma once
// The points centre of the default edition: the role's points card with its daily sign-in, the picture on earning
// points and the exchange centre with a few goods. Opened by name (a route presents it at the root of a stack of its
// own). Main thread only.
#include "shell/base/BaseViewController.h"

namespace quv {

class TlPointsMainViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "TlPointsMainViewController";
    static constexpr const char* kTitle = "积分中心";

    void createViews() override;
};

}  // namespace quv
