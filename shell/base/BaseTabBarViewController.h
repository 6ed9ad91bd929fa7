#pragma once
// A tab bar controller that keeps the status bar light over its tabs.
#include "platform/ui/TabBarController.h"

namespace quv {

class BaseTabBarViewController : public platform::ui::TabBarController {
public:
    platform::ui::StatusBarStyle preferredStatusBarStyle() const override {
        return platform::ui::StatusBarStyle::LightContent;
    }
};

}  // namespace quv
