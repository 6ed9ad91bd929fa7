#pragma once
// The root screen of a tab: the role's avatar on the left opens the drawer,
// and it follows the research red-dot flag
// ("cn.nerbo.quv.researchRedDot"). The tab screens of the features derive
// from it.
#include "shell/base/BaseViewController.h"

namespace quv {

class TabRootViewController : public BaseViewController {
public:
    static constexpr const char* kResearchRedDotNotification = "cn.nerbo.quv.researchRedDot";
    void viewDidLoad() override;
};

}  // namespace quv
