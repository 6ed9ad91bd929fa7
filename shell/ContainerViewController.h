#pragma once
// A screen that holds several child screens and shows one at a time. A
// switch slides the new child in over 1.0 s on a spring (or runs the
// animation the delegate returns), while both children sit in the
// container area; meanwhile the container posts "com.nerbo.finishTransition"
// with NO, ignores touches on its button strip, and at the end posts YES.
// The first child is shown without animation when the view loads.
//
// Subclasses set viewControllers before the container's viewDidLoad runs
// and switch with selectViewControllerIndex. Indexes outside the children
// select nothing. Main thread only.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/ui/ViewControllerTransitioning.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Button;
class Control;
}  // namespace platform::ui

namespace quv {

class ContainerViewController;

class ContainerViewControllerDelegate {
public:
    virtual ~ContainerViewControllerDelegate() = default;
    virtual void containerViewController(ContainerViewController&, platform::ui::ViewController& /*selected*/) {}
    // The animation of this switch, or nullptr for the default slide.
    virtual std::shared_ptr<platform::ui::ViewControllerAnimatedTransitioning> animationControllerForTransition(
        ContainerViewController&, platform::ui::ViewController& /*from*/, platform::ui::ViewController& /*to*/) {
        return nullptr;
    }
};

class ContainerViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "ContainerViewController";
    static constexpr const char* kFinishTransitionNotification = "com.nerbo.finishTransition";
    static constexpr double kButtonSlotWidth = 64;
    static constexpr double kButtonStripHeight = 44;

    ContainerViewController() = default;
    explicit ContainerViewController(std::vector<std::shared_ptr<platform::ui::ViewController>> children)
        : viewControllers(std::move(children)) {}

    std::weak_ptr<ContainerViewControllerDelegate> delegate;
    std::vector<std::shared_ptr<platform::ui::ViewController>> viewControllers;
    // NO while an animated switch runs (and before the first one), YES after one has ended.
    bool finishTransition = false;
    std::shared_ptr<platform::ui::View> privateButtonsView;
    std::shared_ptr<platform::ui::View> privateContainerView;

    std::shared_ptr<platform::ui::ViewController> selectedViewController() const { return selected_.lock(); }
    void setSelectedViewController(const std::shared_ptr<platform::ui::ViewController>& screen);
    void selectViewControllerIndex(size_t index);

    void loadView() override;
    void viewDidLoad() override;
    platform::ui::ViewController* childViewControllerForStatusBarStyle() const override {
        return selected_.lock().get();
    }

    // One selection button per child on the strip (never added by the container itself).
    void addChildViewControllerButtons();
    void buttonTapped(platform::ui::Control& button);
    void updateButtonSelection();

private:
    void transitionToChildViewController(const std::shared_ptr<platform::ui::ViewController>& to);
    size_t indexOf(const platform::ui::ViewController& screen) const;

    std::weak_ptr<platform::ui::ViewController> selected_;
    std::vector<std::shared_ptr<platform::ui::Button>> buttons_;
    // The animation of the switch under way (or the last one).
    std::shared_ptr<platform::ui::ViewControllerAnimatedTransitioning> animation_;
};

// The container's transition context: both screens and the frames of a slide by one width.
class PrivateTransitionContext : public platform::ui::ViewControllerContextTransitioning {
public:
    PrivateTransitionContext(std::shared_ptr<platform::ui::ViewController> from,
                             std::shared_ptr<platform::ui::ViewController> to, bool goingRight);

    std::function<void(bool didComplete)> completionBlock;
    bool animated = false;
    bool interactive = false;
    platform::ui::Rect privateDisappearingFromRect, privateAppearingFromRect, privateDisappearingToRect,
        privateAppearingToRect;

    platform::ui::View* containerView() const override { return containerView_; }
    bool isAnimated() const override { return animated; }
    bool isInteractive() const override { return interactive; }
    bool transitionWasCancelled() const override { return false; }
    long presentationStyle() const override { return 4; }
    std::shared_ptr<platform::ui::ViewController> viewControllerForKey(platform::ui::TransitionKey key) const override;
    platform::ui::Rect initialFrameForViewController(const platform::ui::ViewController& screen) const override;
    platform::ui::Rect finalFrameForViewController(const platform::ui::ViewController& screen) const override;
    void completeTransition(bool didComplete) override;

private:
    std::shared_ptr<platform::ui::ViewController> from_, to_;
    platform::ui::View* containerView_ = nullptr;
};

// The default slide: 1.0 s on a spring (damping 0.75, velocity 0.5).
class PrivateAnimatedTransition : public platform::ui::ViewControllerAnimatedTransitioning {
public:
    platform::Duration transitionDuration(platform::ui::ViewControllerContextTransitioning&) const override {
        return std::chrono::seconds(1);
    }
    void animateTransition(const std::shared_ptr<platform::ui::ViewControllerContextTransitioning>& context) override;
};

// Shrink and fade: the old view shrinks to a tenth while the new one fades in, over 1.0 s.
class Animator : public platform::ui::ViewControllerAnimatedTransitioning {
public:
    platform::Duration transitionDuration(platform::ui::ViewControllerContextTransitioning&) const override {
        return std::chrono::seconds(1);
    }
    void animateTransition(const std::shared_ptr<platform::ui::ViewControllerContextTransitioning>& context) override;
};

}  // namespace quv
