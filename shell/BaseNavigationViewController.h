#pragma once
// The product's navigation stack: every tab, the login window and the
// screens presented modally live in one. Beyond the platform's stack it
// hides the tab bar under screens pushed with animation, holds the back
// swipe off while a push animates, and hides the bar over the first login
// screen ("FirstLoginViewController") while that screen is shown again.
// It is its own navigation delegate.
#include <memory>

#include "platform/ui/NavigationController.h"

namespace quv {

class BaseNavigationViewController : public platform::ui::NavigationController,
                                     public platform::ui::NavigationControllerDelegate {
public:
    static constexpr const char* kFirstLoginClassName = "FirstLoginViewController";

    BaseNavigationViewController() = default;
    explicit BaseNavigationViewController(std::shared_ptr<platform::ui::ViewController> root)
        : NavigationController(std::move(root)) {}

    void viewDidLoad() override;
    void pushViewController(const std::shared_ptr<platform::ui::ViewController>& controller, bool animated) override;
    platform::ui::StatusBarStyle preferredStatusBarStyle() const override {
        return platform::ui::StatusBarStyle::LightContent;
    }

    void willShowViewController(platform::ui::NavigationController& navigationController,
                                platform::ui::ViewController& viewController, bool animated) override;
    void didShowViewController(platform::ui::NavigationController& navigationController,
                               platform::ui::ViewController& viewController, bool animated) override;

private:
    // The screen shown last (the one a change leaves).
    std::weak_ptr<platform::ui::ViewController> shown_;
};

}  // namespace quv
