/*
 * Keeps the back swipe and the navigation bar in step with changes of the stack. A push switches
 * the swipe off; didShowViewController switches it on again and records the screen now on top.
 * willShowViewController runs before that record changes, so there shown_ still names the screen
 * being left.
 */
#include "shell/BaseNavigationViewController.h"

#include "platform/ui/GestureRecognizer.h"
#include "shell/base/ScreenClass.h"

namespace quv {

using platform::ui::ViewController;

QUV_REGISTER_SCREEN(BaseNavigationViewController)

void BaseNavigationViewController::viewDidLoad() {
    NavigationController::viewDidLoad();
    // The back swipe keeps the platform's own delegate, which never lets it
    // start on the root screen or during a change of the stack.
    if (interactivePopGestureRecognizer()) {
        // The pointer shares ownership with the controller itself and points to its delegate base,
        // so no second owner count arises.
        delegate = std::shared_ptr<platform::ui::NavigationControllerDelegate>(
            sharedController(), static_cast<platform::ui::NavigationControllerDelegate*>(this));
    }
    shown_ = topViewController();
}

void BaseNavigationViewController::pushViewController(const std::shared_ptr<ViewController>& controller,
                                                      bool animated) {
    if (!controller) return;
    if (animated) controller->hidesBottomBarWhenPushed = true;
    if (auto gesture = interactivePopGestureRecognizer()) gesture->setEnabled(false);
    NavigationController::pushViewController(controller, animated);
}

void BaseNavigationViewController::willShowViewController(platform::ui::NavigationController&,
                                                          ViewController& viewController, bool animated) {
    // The bar changes only when the first login screen is being left: hidden if another one
    // follows, otherwise shown at once without animation.
    auto left = shown_.lock();
    if (!left || screenClassName(*left) != kFirstLoginClassName) return;
    if (screenClassName(viewController) == kFirstLoginClassName) {
        setNavigationBarHidden(true, animated);
    } else if (isNavigationBarHidden()) {
        setNavigationBarHidden(false, false);
    }
}

void BaseNavigationViewController::didShowViewController(platform::ui::NavigationController&,
                                                         ViewController& viewController, bool) {
    shown_ = viewController.sharedController();
    if (auto gesture = interactivePopGestureRecognizer()) gesture->setEnabled(true);
}

}  // namespace quv
