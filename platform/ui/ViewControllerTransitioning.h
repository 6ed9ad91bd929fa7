#pragma once
// Custom transitions between two child screens: a context that tells an
// animation which screens take part, where their views start and end and
// in which view they move, and the animation object that moves them and
// completes the context when it is done. Containers make both.
#include <memory>

#include "platform/foundation/Clock.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

class View;
class ViewController;

enum class TransitionKey { From, To };

class ViewControllerContextTransitioning {
public:
    virtual ~ViewControllerContextTransitioning() = default;
    virtual View* containerView() const = 0;
    virtual bool isAnimated() const = 0;
    virtual bool isInteractive() const = 0;
    virtual bool transitionWasCancelled() const = 0;
    // The custom presentation style is 4.
    virtual long presentationStyle() const = 0;
    virtual std::shared_ptr<ViewController> viewControllerForKey(TransitionKey key) const = 0;
    virtual Rect initialFrameForViewController(const ViewController& screen) const = 0;
    virtual Rect finalFrameForViewController(const ViewController& screen) const = 0;
    virtual void completeTransition(bool didComplete) = 0;
    virtual void updateInteractiveTransition(double /*percentComplete*/) {}
    virtual void finishInteractiveTransition() {}
    virtual void cancelInteractiveTransition() {}
};

class ViewControllerAnimatedTransitioning {
public:
    virtual ~ViewControllerAnimatedTransitioning() = default;
    virtual Duration transitionDuration(ViewControllerContextTransitioning& context) const = 0;
    // The animation keeps the context until it has completed it.
    virtual void animateTransition(const std::shared_ptr<ViewControllerContextTransitioning>& context) = 0;
    // After the context completed.
    virtual void animationEnded(bool /*transitionCompleted*/) {}
};

}  // namespace platform::ui
