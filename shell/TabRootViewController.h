#pragma once
// The root screen of a tab: the role's avatar on the left opens the drawer,
// it follows the research red-dot flag ("cn.nerbo.quv.researchRedDot"), and
// without a signed-in user it shows the not-signed-in prompt until the
// login notification. The tab screens of the features derive from it.
#include "shell/base/BaseViewController.h"

namespace quv {

class TabRootViewController : public BaseViewController {
public:
    static constexpr const char* kResearchRedDotNotification = "cn.nerbo.quv.researchRedDot";
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
};

}  // namespace quv
