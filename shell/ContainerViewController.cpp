/*
 * Shows one child screen at a time and animates the change between two. A selection goes to
 * transitionToChildViewController, which adds the new child, builds a PrivateTransitionContext
 * with the frames of the slide and hands it to an animation object. The animation moves the views
 * and must end in completeTransition, whose completionBlock removes the old child and gives the
 * button strip its touches back. The old child is read from childViewControllers, not from
 * selected_, which records the choice for the buttons and the status bar.
 */
#include "shell/ContainerViewController.h"

#include <limits>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(ContainerViewController)

namespace ui = platform::ui;

namespace {

// The root: the container area fills it; the strip is centred on the
// area's horizontal centre at 0.4 times its vertical centre.
class ContainerRootView : public ui::View {
public:
    std::weak_ptr<ui::View> area, strip;
    double stripWidth = 0;
    void layoutSubviews() override {
        ui::View::layoutSubviews();
        auto a = area.lock();
        auto s = strip.lock();
        if (!a || !s) return;
        a->setFrame(bounds());
        ui::Rect f = a->frame();
        double cx = f.origin.x + f.size.width / 2;
        // For an area of 320 by 568 points at the origin, the strip's centre is 160 across and 0.4
        // * 284 = 113.6 down; three slots, 192 wide and 44 high, then start at (64, 91.6).
        double cy = 0.4 * (f.origin.y + f.size.height / 2);
        s->setFrame(ui::Rect{cx - stripWidth / 2, cy - ContainerViewController::kButtonStripHeight / 2, stripWidth,
                             ContainerViewController::kButtonStripHeight});
    }
};

void postFinished(bool finished) {
    platform::NotificationCenter::defaultCenter()->post(ContainerViewController::kFinishTransitionNotification,
                                                        finished);
}

}  // namespace

void ContainerViewController::loadView() {
    auto root = ui::View::make<ContainerRootView>();
    root->setFrame(ui::Screen::main().bounds);
    root->setBackgroundColor(ui::Color::black());
    privateContainerView = ui::View::make();
    privateContainerView->setBackgroundColor(ui::Color::white());
    root->addSubview(privateContainerView);
    privateButtonsView = ui::View::make();
    privateButtonsView->setBackgroundColor(ui::Color::clear());
    privateButtonsView->setTintColor(ui::Color::white().withAlpha(0.75));
    root->addSubview(privateButtonsView);
    root->area = privateContainerView;
    root->strip = privateButtonsView;
    // The width is fixed here from the number of children, 64 points each, so viewControllers must
    // be filled before the view loads.
    root->stripWidth = kButtonSlotWidth * static_cast<double>(viewControllers.size());
    // Laid out by hand, so that the container area has its bounds before viewDidLoad fits the
    // first child to them.
    root->layoutSubviews();
    setView(root);
}

void ContainerViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    if (!viewControllers.empty()) setSelectedViewController(viewControllers.front());
}

// The delegate hears of a selection from selectViewControllerIndex, so a screen set here directly
// is not reported to it.
void ContainerViewController::setSelectedViewController(const std::shared_ptr<ui::ViewController>& screen) {
    transitionToChildViewController(screen);
    selected_ = screen;
    updateButtonSelection();
}

void ContainerViewController::selectViewControllerIndex(size_t index) {
    if (index >= viewControllers.size()) return;
    auto screen = viewControllers[index];
    setSelectedViewController(screen);
    if (auto d = delegate.lock()) d->containerViewController(*this, *screen);
}

void ContainerViewController::buttonTapped(ui::Control& button) {
    // The tag is the child's index; a negative one would become a huge size_t, so it is dropped
    // before the cast.
    if (button.tag() >= 0) selectViewControllerIndex(static_cast<size_t>(button.tag()));
}

void ContainerViewController::addChildViewControllerButtons() {
    if (!privateButtonsView) return;
    privateButtonsView->layoutIfNeeded();
    auto me = self<ContainerViewController>();
    for (size_t i = 0; i < viewControllers.size(); ++i) {
        auto item = viewControllers[i]->tabBarItem();
        auto button = ui::View::make<ui::Button>(ui::ButtonType::Custom);
        if (item && item->image())
            button->setImage(item->image()->withRenderingMode(ui::RenderingMode::AlwaysTemplate));
        if (item && item->selectedImage())
            button->setImage(item->selectedImage()->withRenderingMode(ui::RenderingMode::AlwaysTemplate),
                             ui::StateSelected);
        button->setTag(static_cast<int64_t>(i));
        // The slot's centre less half its width comes to i * 64: button 2 starts at 128.
        button->setFrame(ui::Rect{(static_cast<double>(i) + 0.5) * kButtonSlotWidth - kButtonSlotWidth / 2, 0,
                                  kButtonSlotWidth, kButtonStripHeight});
        button->addTarget(me, &ContainerViewController::buttonTapped, ui::TouchUpInside);
        privateButtonsView->addSubview(button);
        buttons_.push_back(button);
    }
    updateButtonSelection();
}

void ContainerViewController::updateButtonSelection() {
    auto selected = selected_.lock();
    for (const auto& button : buttons_) {
        size_t index = static_cast<size_t>(button->tag());
        button->setSelected(selected && index < viewControllers.size() && viewControllers[index] == selected);
    }
}

size_t ContainerViewController::indexOf(const ui::ViewController& screen) const {
    for (size_t i = 0; i < viewControllers.size(); ++i)
        if (viewControllers[i].get() == &screen) return i;
    // A screen outside the list ranks after the listed ones, so a switch from a listed screen to
    // it counts as going right.
    return std::numeric_limits<size_t>::max();
}

void ContainerViewController::transitionToChildViewController(const std::shared_ptr<ui::ViewController>& to) {
    if (!to) return;
    std::shared_ptr<ui::ViewController> from =
        childViewControllers().empty() ? nullptr : childViewControllers().front();
    if (to == from || !isViewLoaded()) return;
    auto toView = to->view();
    toView->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    toView->setFrame(privateContainerView->bounds());
    // The old child is told now that it will go, but leaves its parent only in the completion
    // block, since both children stay until the animation ends.
    if (from) from->willMoveToParentViewController(nullptr);
    addChildViewController(to);
    // The first child is put in place directly; no notification is posted and finishTransition
    // keeps its value.
    if (!from) {
        privateContainerView->addSubview(toView);
        to->didMoveToParentViewController(this);
        return;
    }

    std::shared_ptr<ui::ViewControllerAnimatedTransitioning> animation;
    if (auto d = delegate.lock()) animation = d->animationControllerForTransition(*this, *from, *to);
    if (!animation) animation = std::make_shared<PrivateAnimatedTransition>();
    bool goingRight = indexOf(*to) > indexOf(*from);
    // Built while the old view is still in the container area, because the constructor takes the
    // container from that view's superview.
    auto context = std::make_shared<PrivateTransitionContext>(from, to, goingRight);
    context->animated = true;
    context->interactive = false;
    // The block holds the animation weakly; animation_ keeps it alive after this method returns,
    // so animationEnded can still reach it.
    std::weak_ptr<ui::ViewControllerAnimatedTransitioning> weakAnimation = animation;
    context->completionBlock = whileShown([this, from, to, weakAnimation](bool didComplete) {
        from->view()->removeFromSuperview();
        from->removeFromParentViewController();
        to->didMoveToParentViewController(this);
        if (auto a = weakAnimation.lock()) a->animationEnded(didComplete);
        privateButtonsView->setUserInteractionEnabled(true);
        finishTransition = true;
        postFinished(true);
    });
    // These steps come before animateTransition, which may complete at once when a view is
    // missing; done afterwards, they would leave the strip without touches and finishTransition
    // false.
    privateButtonsView->setUserInteractionEnabled(false);
    finishTransition = false;
    postFinished(false);
    animation_ = animation;
    animation->animateTransition(context);
}

// ---- The context ------------------------------------------------------------------------------

PrivateTransitionContext::PrivateTransitionContext(std::shared_ptr<ui::ViewController> from,
                                                   std::shared_ptr<ui::ViewController> to, bool goingRight)
    : from_(std::move(from)), to_(std::move(to)) {
    containerView_ = from_ && from_->isViewLoaded() ? from_->view()->superview() : nullptr;
    ui::Rect bounds = containerView_ ? containerView_->bounds() : ui::Rect{};
    // Going right with a width of 320, travel is -320: the old view goes from x 0 to -320 and the
    // new one from 320 to 0. Going left, they go from 0 to 320 and from -320 to 0.
    double travel = goingRight ? -bounds.size.width : bounds.size.width;
    privateDisappearingFromRect = privateAppearingToRect = bounds;
    privateDisappearingToRect = bounds;
    privateDisappearingToRect.origin.x += travel;
    privateAppearingFromRect = bounds;
    privateAppearingFromRect.origin.x -= travel;
}

std::shared_ptr<ui::ViewController> PrivateTransitionContext::viewControllerForKey(ui::TransitionKey key) const {
    return key == ui::TransitionKey::From ? from_ : to_;
}

ui::Rect PrivateTransitionContext::initialFrameForViewController(const ui::ViewController& screen) const {
    return &screen == from_.get() ? privateDisappearingFromRect : privateAppearingFromRect;
}

ui::Rect PrivateTransitionContext::finalFrameForViewController(const ui::ViewController& screen) const {
    return &screen == from_.get() ? privateDisappearingToRect : privateAppearingToRect;
}

void PrivateTransitionContext::completeTransition(bool didComplete) {
    if (completionBlock) completionBlock(didComplete);
}

// ---- The animations -----------------------------------------------------------------------------

void PrivateAnimatedTransition::animateTransition(
    const std::shared_ptr<ui::ViewControllerContextTransitioning>& context) {
    auto to = context->viewControllerForKey(ui::TransitionKey::To);
    auto from = context->viewControllerForKey(ui::TransitionKey::From);
    auto* container = context->containerView();
    // Completing at once still lets the container drop the old child and free the strip.
    if (!to || !from || !container) return context->completeTransition(!context->transitionWasCancelled());
    const double width = container->bounds().size.width;
    // The frames give only the direction; the distance is the width plus a gap of 16 points. At a
    // width of 320 the views move by 336 when the new one comes from the left, and by -336 when it
    // comes from the right.
    const double offset =
        context->initialFrameForViewController(*to).origin.x < context->finalFrameForViewController(*to).origin.x
            ? width + 16
            : -(width + 16);
    auto toView = to->view();
    auto fromView = from->view();
    container->addSubview(toView);
    toView->setAlpha(0);
    // The inverse puts the new view on the opposite side: an offset of -336 starts it 336 points
    // to the right.
    toView->setTransform(ui::AffineTransform::makeTranslation(offset, 0).inverted());
    ui::View::animateWithSpring(
        transitionDuration(*context), platform::Duration(0), 0.75, 0.5, ui::AnimationOptions{},
        [fromView, toView, offset] {
            fromView->setTransform(ui::AffineTransform::makeTranslation(offset, 0));
            fromView->setAlpha(0);
            toView->setTransform(ui::AffineTransform::identity());
            toView->setAlpha(1);
        },
        [fromView, context](bool) {
            // The next switch to this screen sets its view's frame, which presumes an identity
            // transform. The alpha stays 0, so an animation that brings the view back must raise
            // it to 1.
            fromView->setTransform(ui::AffineTransform::identity());
            context->completeTransition(!context->transitionWasCancelled());
        });
}

// Uses no frames from the context, so both directions look alike: the new view lies on top at full
// size and fades in over the shrinking old one.
void Animator::animateTransition(const std::shared_ptr<ui::ViewControllerContextTransitioning>& context) {
    auto to = context->viewControllerForKey(ui::TransitionKey::To);
    auto from = context->viewControllerForKey(ui::TransitionKey::From);
    auto* container = context->containerView();
    if (!to || !from || !container) return context->completeTransition(!context->transitionWasCancelled());
    auto toView = to->view();
    auto fromView = from->view();
    container->addSubview(toView);
    toView->setAlpha(0);
    ui::View::animate(
        transitionDuration(*context),
        [fromView, toView] {
            fromView->setTransform(ui::AffineTransform::makeScale(0.1, 0.1));
            toView->setAlpha(1);
        },
        [fromView, context](bool) {
            fromView->setTransform(ui::AffineTransform::identity());
            context->completeTransition(!context->transitionWasCancelled());
        });
}

}  // namespace quv
