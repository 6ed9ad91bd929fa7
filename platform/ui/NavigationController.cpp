/*
 * Keeps a stack of view controllers, shows the top one in a container view and slides between
 * them. The push, pop and set methods compute a new stack and hand it to transition(), which swaps
 * the stack, syncs the bars, sends the appearance calls and starts the slide; finishTransition()
 * then settles views, parent links and callbacks. The pan gesture builds the same Transition
 * record itself, changes the stack only once the pop is certain, and ends in finishTransition()
 * too. transition_ is set while a change is under way, and the stack methods finish a running one
 * before starting their own.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Application.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Toolbar.h"

namespace platform::ui {

namespace {

// Process-wide default that each controller copies when it is constructed, so changing it leaves
// existing controllers as they are.
struct PopDefaults {
    bool fromAnywhere = false;
};

PopDefaults& popDefaults() {
    static SharedSlot<PopDefaults> slot;
    return *slot.get();
}

// How far the screen below moves while the top one slides over it.
constexpr double kParallax = 0.3;
constexpr const char* kPopDisabledSlot = "platform.interactivePopDisabled";
constexpr const char* kPopOverlayDisabledSlot = "platform.interactivePopOverlayDisabled";

// A view that never had the slot set counts as off.
bool viewSwitch(const View& view, const char* key) {
    const bool* on = view.slotAs<bool>(key);
    return on && *on;
}

}  // namespace

// Passes the root view's layout pass on to the controller. The owner is weak because the
// controller holds this view.
struct NavigationLayoutView : View {
    explicit NavigationLayoutView(const Rect& frame) : View(frame) {}
    std::weak_ptr<ViewController> owner;
    void layoutSubviews() override {
        if (auto o = std::static_pointer_cast<NavigationController>(owner.lock())) o->layout();
    }
};

// Record of one stack change, shared with the animation's completion block. `visible` is fixed at
// the start so that the end calls match the begin calls that were sent, even if the whole stack
// leaves the screen in between. `cancelled` swaps the roles of `from` and `to` when the change is
// settled.
struct NavigationController::Transition {
    std::shared_ptr<ViewController> from, to;
    std::vector<std::shared_ptr<ViewController>> added, removed;
    std::vector<std::shared_ptr<ViewController>> oldStack;
    bool push = false;
    bool animated = false;
    bool visible = false;
    bool interactive = false;
    bool cancelled = false;
};

class PopGestureDelegate : public GestureRecognizerDelegate {
public:
    explicit PopGestureDelegate(std::weak_ptr<ViewController> nav) : nav_(std::move(nav)) {}
    bool gestureRecognizerShouldBegin(GestureRecognizer& g) override;

private:
    std::weak_ptr<ViewController> nav_;
};

NavigationController::NavigationController() {
    popFromAnywhere_ = popDefaults().fromAnywhere;
}

// The root goes straight onto the stack, without transition(), because sharedController() needs an
// owner that does not exist during construction.
NavigationController::NavigationController(std::shared_ptr<ViewController> root) : NavigationController() {
    if (root) {
        addChildViewController(root);
        stack_.push_back(root);
        root->didMoveToParentViewController(this);
    }
}

NavigationController::~NavigationController() = default;

void NavigationController::setDefaultInteractivePopFromAnywhere(bool on) {
    popDefaults().fromAnywhere = on;
}

// The switch is read from the view of the top screen itself when a pan wants to begin; setting it
// on a subview of that screen has no effect.
void NavigationController::setInteractivePopDisabled(View& view, bool disabled) {
    view.setSlot(kPopDisabledSlot, disabled);
}
bool NavigationController::isInteractivePopDisabled(const View& view) {
    return viewSwitch(view, kPopDisabledSlot);
}
void NavigationController::setInteractivePopOverlayDisabled(View& view, bool disabled) {
    view.setSlot(kPopOverlayDisabledSlot, disabled);
}
bool NavigationController::isInteractivePopOverlayDisabled(const View& view) {
    return viewSwitch(view, kPopOverlayDisabledSlot);
}

// Without an item of its own the controller uses the root's, not the top's, so the tab keeps its
// look while screens are pushed.
std::shared_ptr<TabBarItem> NavigationController::tabBarItem() {
    if (ownTabBarItem() || stack_.empty()) return ViewController::tabBarItem();
    return stack_.front()->tabBarItem();
}

std::shared_ptr<NavigationBar> NavigationController::navigationBar() {
    if (!bar_) {
        bar_ = View::make<NavigationBar>();
        std::weak_ptr<ViewController> weak = sharedController();
        bar_->onBack = [weak] {
            if (auto nav = std::static_pointer_cast<NavigationController>(weak.lock())) nav->popViewController(true);
        };
        // Must follow the assignment to bar_, since syncBarItems() does nothing without a bar.
        // This picks up whatever was pushed before the bar was made.
        syncBarItems(false);
    }
    return bar_;
}

std::shared_ptr<Toolbar> NavigationController::toolbar() {
    if (!toolbar_) {
        toolbar_ = View::make<Toolbar>();
        // setToolbarHidden() touches only a toolbar that exists, so a late one takes over the
        // remembered state here.
        toolbar_->setHidden(toolbarHidden_);
    }
    return toolbar_;
}

std::shared_ptr<PanGestureRecognizer> NavigationController::interactivePopGestureRecognizer() {
    if (!popGesture_) {
        popGesture_ = std::make_shared<PanGestureRecognizer>();
        popGesture_->maximumNumberOfTouches = 1;
        // The delegate is kept in a member of the controller and points back weakly, as does the
        // target below, so neither keeps the controller alive.
        popGestureDelegate_ = std::make_shared<PopGestureDelegate>(sharedController());
        popGesture_->delegate = popGestureDelegate_;
        std::weak_ptr<ViewController> weak = sharedController();
        popGesture_->addTarget([weak](GestureRecognizer& g) {
            if (auto nav = std::static_pointer_cast<NavigationController>(weak.lock())) nav->handlePan(g);
        });
    }
    return popGesture_;
}

void NavigationController::loadView() {
    auto v = View::make<NavigationLayoutView>(Screen::main().bounds);
    v->owner = sharedController();
    v->setBackgroundColor(Color::white());
    // Sliding screens and the bar's hidden position lie outside these bounds, and clipping keeps
    // them from being drawn there.
    v->setClipsToBounds(true);
    setView(v);
}

void NavigationController::viewDidLoad() {
    auto v = view();
    // The container goes in first and the bars after it, so screens slide underneath the bars.
    container_ = View::make<View>(v->bounds());
    container_->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    v->addSubview(container_);
    v->addSubview(toolbar());
    v->addSubview(navigationBar());
    v->addGestureRecognizer(interactivePopGestureRecognizer());
    // Screens pushed before the view was loaded have had no view placed yet; the current top gets
    // its frame and insets here.
    if (auto top = topViewController()) {
        auto tv = top->view();
        tv->setFrame(frameForTopView());
        adjustInsets(*top);
        container_->addSubview(tv);
    }
    syncBarItems(false);
    layout();
}

std::shared_ptr<ViewController> NavigationController::visibleViewControllerOfStack() const {
    auto top = topViewController();
    if (top && top->presentedViewController()) return top->presentedViewController();
    return top;
}

// Empty during a transition, because the transition sends both screens their appearance calls
// itself and they would otherwise hear them twice.
std::vector<std::shared_ptr<ViewController>> NavigationController::childrenForAppearance() const {
    if (transition_) return {};
    auto top = topViewController();
    if (!top) return {};
    return {top};
}

// --- layout

Rect NavigationController::frameForTopView() const {
    // Before the view is loaded there is nothing to measure against, so the screen's bounds stand
    // in.
    if (!isViewLoaded()) return Screen::main().bounds;
    Rect b = viewIfLoaded()->bounds();
    auto top = topViewController();
    if (!top) return b;
    double statusInset = 0;
    {
        double viewTop = viewIfLoaded()->convertPoint({0, 0}, nullptr).y;
        // The part of the status bar that overlaps this view. With a 20 point status bar, a view
        // at window y 0 gives 20, one at 10 gives 10 and one at 20 or lower gives 0. A view that
        // starts above the window counts as being at 0.
        statusInset = std::max(0.0, Application::shared()->statusBarHeight() - std::max(0.0, viewTop));
    }
    double y = 0, bottom = b.height();
    // This method is const and cannot create the bar, so a missing one is taken as translucent,
    // which is also a new bar's built-in default.
    bool barTranslucent = bar_ ? bar_->isTranslucent() : true;
    bool extendTop =
        (top->edgesForExtendedLayout & RectEdgeTop) && (barTranslucent || top->extendedLayoutIncludesOpaqueBars);
    // An opaque bar under a 20 point status bar pushes the screen down to 64, unless the screen
    // asks to extend under opaque bars. A hidden bar leaves it at 0.
    if (!barHidden_ && !extendTop) y = statusInset + NavigationBar::kHeight;
    bool extendBottom = (top->edgesForExtendedLayout & RectEdgeBottom) != 0;
    // The toolbar takes precedence; the tab bar is looked at only while the toolbar is hidden, so
    // at most one height is subtracted.
    if (!toolbarHidden_) {
        bool translucent = toolbar_ ? toolbar_->isTranslucent() : true;
        if (!(extendBottom && (translucent || top->extendedLayoutIncludesOpaqueBars))) bottom -= Toolbar::kHeight;
    } else if (auto* tabs = tabBarController(); tabs && !tabs->isTabBarHidden()) {
        bool translucent = tabs->tabBar()->isTranslucent();
        if (!(extendBottom && (translucent || top->extendedLayoutIncludesOpaqueBars))) bottom -= TabBar::kHeight;
    }
    return {0, y, b.width(), std::max(0.0, bottom - y)};
}

// A scroll view that is the screen's view starts its content below the bars
// that cover it.
void NavigationController::adjustInsets(ViewController& vc) const {
    // The counterpart of frameForTopView(): whatever part of a bar the frame did not avoid becomes
    // an inset. With the bar's bottom at 64, a frame starting at 0 gets a top inset of 64 and a
    // frame starting at 64 gets none. Left and right insets keep their values.
    if (!vc.automaticallyAdjustsScrollViewInsets || !vc.isViewLoaded() || !isViewLoaded()) return;
    auto* scroll = dynamic_cast<ScrollView*>(vc.viewIfLoaded().get());
    if (!scroll) return;
    Rect frame = frameForTopView();
    double viewTop = viewIfLoaded()->convertPoint({0, 0}, nullptr).y;
    double statusInset = std::max(0.0, Application::shared()->statusBarHeight() - std::max(0.0, viewTop));
    double barBottom = barHidden_ ? 0 : statusInset + NavigationBar::kHeight;
    double bottomBars = 0;
    if (!toolbarHidden_) {
        bottomBars = Toolbar::kHeight;
    } else if (auto* tabs = tabBarController(); tabs && !tabs->isTabBarHidden()) {
        bottomBars = TabBar::kHeight;
    }
    double viewBottom = viewIfLoaded()->bounds().height();
    EdgeInsets insets = scroll->contentInset();
    insets.top = std::max(0.0, barBottom - frame.y());
    insets.bottom = std::max(0.0, frame.maxY() - (viewBottom - bottomBars));
    // layout() comes through here repeatedly, so unchanged insets are not written again.
    if (insets != scroll->contentInset()) {
        scroll->setContentInset(insets);
        scroll->setScrollIndicatorInsets(insets);
    }
}

void NavigationController::layout() {
    if (!isViewLoaded()) return;
    Rect b = view()->bounds();
    double viewTop = view()->convertPoint({0, 0}, nullptr).y;
    double statusInset = std::max(0.0, Application::shared()->statusBarHeight() - std::max(0.0, viewTop));
    auto bar = navigationBar();
    bar->setBackgroundExtension(statusInset);
    // A bar that is still sliding is left alone; setting its frame here would cut the animation
    // short. The next layout after it ends corrects any difference.
    if (!bar->layer().hasAnimations()) {
        bar->setFrame(
            {0, barHidden_ ? -NavigationBar::kHeight - statusInset : statusInset, b.width(), NavigationBar::kHeight});
        bar->setHidden(barHidden_);
    }
    auto tb = toolbar();
    tb->setFrame({0, b.height() - Toolbar::kHeight, b.width(), Toolbar::kHeight});
    if (!tb->layer().hasAnimations()) tb->setHidden(toolbarHidden_);
    if (container_) container_->setFrame(b);
    // While a change is running, the transition or the pan owns the frames of both screens, and
    // finishTransition() asks for a new layout afterwards.
    if (!transition_) {
        if (auto top = topViewController(); top && top->isViewLoaded()) {
            auto v = top->view();
            if (!v->layer().hasAnimations()) v->setFrame(frameForTopView());
            adjustInsets(*top);
        }
    }
}

// The bar receives the items of the whole stack because it also needs the one below the top for
// the back button. The toolbar shows the top screen's items alone, and is emptied when the stack
// is empty.
void NavigationController::syncBarItems(bool animated) {
    if (!bar_) return;
    std::vector<std::shared_ptr<NavigationItem>> items;
    for (const auto& vc : stack_) items.push_back(vc->navigationItem());
    bar_->setItems(std::move(items), animated);
    if (toolbar_) {
        auto top = topViewController();
        toolbar_->setItems(top ? top->toolbarItems : std::vector<std::shared_ptr<BarButtonItem>>{});
    }
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
    if (barHidden_ == hidden) return;
    barHidden_ = hidden;
    // Without a loaded view it is enough to remember the flag; layout() applies it later.
    if (!isViewLoaded()) return;
    auto bar = navigationBar();
    Rect b = view()->bounds();
    double viewTop = view()->convertPoint({0, 0}, nullptr).y;
    double statusInset = std::max(0.0, Application::shared()->statusBarHeight() - std::max(0.0, viewTop));
    Rect shown{0, statusInset, b.width(), NavigationBar::kHeight};
    Rect gone{0, -NavigationBar::kHeight - statusInset, b.width(), NavigationBar::kHeight};
    auto top = topViewController();
    // Left null during a transition, so that toggling the bar does not disturb the frames of a
    // running slide.
    std::shared_ptr<View> topView = top && top->isViewLoaded() && !transition_ ? top->view() : nullptr;
    if (!animated) {
        View::performWithoutAnimation([&] {
            bar->setFrame(hidden ? gone : shown);
            bar->setHidden(hidden);
            if (topView) topView->setFrame(frameForTopView());
        });
        if (top) adjustInsets(*top);
        return;
    }
    // Shown in both directions, since a hidden view could not be seen sliding out or in. The next
    // line puts it at the opposite end without animation, to give the slide a definite start.
    bar->setHidden(false);
    View::performWithoutAnimation([&] { bar->setFrame(hidden ? shown : gone); });
    std::weak_ptr<ViewController> weak = sharedController();
    View::animate(
        Duration(200),
        [&] {
            bar->setFrame(hidden ? gone : shown);
            if (topView) topView->setFrame(frameForTopView());
        },
        [weak](bool) {
            auto nav = std::static_pointer_cast<NavigationController>(weak.lock());
            if (!nav) return;
            // Reads the current flag instead of the value this call was made with, so a later
            // toggle made during the slide wins.
            if (nav->bar_) nav->bar_->setHidden(nav->barHidden_);
            if (auto t = nav->topViewController()) nav->adjustInsets(*t);
        });
}

// The second argument is ignored and the change is immediate; the layout request refits the top
// screen.
void NavigationController::setToolbarHidden(bool hidden, bool) {
    toolbarHidden_ = hidden;
    if (toolbar_) toolbar_->setHidden(hidden);
    if (isViewLoaded()) view()->setNeedsLayout();
}

void NavigationController::updateBottomBar() {
    auto* tabs = tabBarController();
    if (!tabs) return;
    bool hide = false;
    // Starts at 1 because the root is not a pushed screen. Any pushed screen that asks for it
    // keeps the tab bar hidden: with root, A (asks) and B on the stack it stays hidden over B, and
    // returns on popping to the root.
    for (size_t i = 1; i < stack_.size(); ++i) hide = hide || stack_[i]->hidesBottomBarWhenPushed;
    tabs->setTabBarHidden(hide);
}

// --- stack changes

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller, bool animated) {
    if (!controller) return;
    // Settles the running change first, so the checks below see a stack and parent links that are
    // final.
    if (transition_) finishTransition();
    if (std::find(stack_.begin(), stack_.end(), controller) != stack_.end()) return;
    // A controller that belongs to another parent is refused; one without a parent, or already a
    // child of this controller, is accepted.
    if (controller->parentViewController() && controller->parentViewController() != this) return;
    // Works on a copy, because transition() compares the new stack with stack_ to find what was
    // added and removed.
    auto stack = stack_;
    stack.push_back(controller);
    transition(std::move(stack), true, animated);
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
    if (transition_) finishTransition();
    // The root cannot be popped; with fewer than two screens the result is null and nothing
    // changes.
    if (stack_.size() < 2) return nullptr;
    auto popped = stack_.back();
    auto stack = stack_;
    stack.pop_back();
    transition(std::move(stack), false, animated);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(const ViewController* target,
                                                                                       bool animated) {
    if (transition_) finishTransition();
    auto it = std::find_if(stack_.begin(), stack_.end(), [&](const auto& vc) { return vc.get() == target; });
    // An unknown target and the current top both give an empty result. For the stack A, B, C, D
    // and target B, the popped list is C, D and the new stack is A, B.
    if (it == stack_.end() || it + 1 == stack_.end()) return {};
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, stack_.end());
    std::vector<std::shared_ptr<ViewController>> stack(stack_.begin(), it + 1);
    transition(std::move(stack), false, animated);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated) {
    if (stack_.empty()) return {};
    return popToViewController(stack_.front().get(), animated);
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated) {
    if (transition_) finishTransition();
    controllers.erase(std::remove(controllers.begin(), controllers.end(), nullptr), controllers.end());
    auto top = topViewController();
    // The direction depends on the new top alone. Going from A, B to A, C slides like a push
    // because C is new, while going from A, B to A slides like a pop. An empty list counts as a
    // pop.
    bool push = !controllers.empty() && std::find(stack_.begin(), stack_.end(), controllers.back()) == stack_.end();
    transition(std::move(controllers), push, animated && top != nullptr);
}

// Every stack change except the interactive pop passes through here. The caller must have finished
// any earlier transition.
void NavigationController::transition(std::vector<std::shared_ptr<ViewController>> newStack, bool push, bool animated) {
    auto t = std::make_shared<Transition>();
    t->oldStack = stack_;
    t->from = topViewController();
    t->to = newStack.empty() ? nullptr : newStack.back();
    t->push = push;
    for (const auto& vc : newStack) {
        if (std::find(stack_.begin(), stack_.end(), vc) == stack_.end()) t->added.push_back(vc);
    }
    for (const auto& vc : stack_) {
        if (std::find(newStack.begin(), newStack.end(), vc) == newStack.end()) t->removed.push_back(vc);
    }
    for (const auto& vc : t->added) {
        addChildViewController(vc);
        // The moving flags go to the screens at the top only, as these are the ones whose
        // appearance changes. They stay set until finishTransition() has sent the end calls, so
        // those callbacks can still read them.
        if (vc == t->to) vc->setMovingToParent(true);
    }
    for (const auto& vc : t->removed) {
        vc->willMoveToParentViewController(nullptr);
        if (vc == t->from) vc->setMovingFromParent(true);
    }
    // The new stack goes in before the bars and frames are touched, because syncBarItems(),
    // updateBottomBar() and frameForTopView() all read stack_.
    stack_ = std::move(newStack);
    syncBarItems(animated);
    updateBottomBar();
    t->visible = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
    // A slide needs a visible stack and two different screens; the first screen on an empty stack
    // just appears.
    t->animated = animated && t->visible && t->from && t->to && t->from != t->to;
    // Set before any callback runs, so that a push made from inside one finds this transition and
    // finishes it.
    transition_ = t;
    if (!isViewLoaded() || t->from == t->to) {
        finishTransition();
        return;
    }
    // The callbacks below may drop the last outside reference to this controller; this one keeps
    // it alive until the method returns.
    auto keep = sharedController();
    // Loads the view now, so that the screen has it before it hears that it will appear.
    if (t->to) t->to->view();
    // As the phone's stack does: the screens hear of the change first, then the delegate.
    if (t->visible && t->from) t->from->beginAppearanceTransition(false, t->animated);
    if (t->visible && t->to) t->to->beginAppearanceTransition(true, t->animated);
    if (auto d = delegate.lock(); d && t->to) d->willShowViewController(*this, *t->to, t->animated);
    if (transition_ != t) return;  // an appearance call finished it already
    // Runs pending layout first, so the frame computed below rests on current sizes.
    view()->layoutIfNeeded();
    std::shared_ptr<View> toView = t->to ? t->to->view() : nullptr;
    std::shared_ptr<View> fromView = t->from && t->from->isViewLoaded() ? t->from->view() : nullptr;
    Rect final = frameForTopView();
    if (toView) {
        View::performWithoutAnimation([&] { toView->setFrame(final); });
        adjustInsets(*t->to);
        // On a pop the returning screen goes underneath, to be uncovered by the one sliding off.
        // On a push the new screen goes on top.
        if (fromView && fromView->superview() == container_.get() && !push) {
            container_->insertSubviewBelow(toView, fromView.get());
        } else {
            container_->addSubview(toView);
        }
    }
    if (!t->animated) {
        finishTransition();
        return;
    }
    double w = view()->bounds().width();
    Rect fromFrame = fromView ? fromView->frame() : Rect{};
    // At a width of 320, a push brings the new screen in from 320 while the old one drifts to -96.
    // A pop brings the lower screen from -96 back to 0 while the old one leaves to 320.
    View::performWithoutAnimation([&] { toView->setFrame(final.offsetBy(push ? w : -w * kParallax, 0)); });
    std::weak_ptr<ViewController> weak = keep;
    View::animate(
        kTransitionDuration,
        [&] {
            toView->setFrame(final);
            if (fromView) fromView->setFrame(fromFrame.offsetBy(push ? -w * kParallax : w, 0));
        },
        [weak, t](bool) {
            auto nav = std::static_pointer_cast<NavigationController>(weak.lock());
            // The comparison matters: this transition may have been finished early and another
            // begun, which this late completion must not end.
            if (nav && nav->transition_ == t) nav->finishTransition();
        });
}

void NavigationController::finishTransition() {
    auto t = transition_;
    if (!t) return;
    // Cleared before anything else, so that a completion block set off by removing the animations
    // below, or a nested call, does not settle the same change twice.
    transition_.reset();
    if (popOverlay_) {
        popOverlay_->removeFromSuperview();
        popOverlay_.reset();
    }
    auto keep = sharedController();
    auto toView = t->to && t->to->isViewLoaded() ? t->to->view() : nullptr;
    auto fromView = t->from && t->from->isViewLoaded() ? t->from->view() : nullptr;
    if (toView) toView->layer().removeAllAnimations();
    if (fromView) fromView->layer().removeAllAnimations();
    // After a cancelled pop the screens swap roles: the old top stays and the one that was being
    // uncovered goes.
    auto shownTop = t->cancelled ? t->from : t->to;
    auto gone = t->cancelled ? t->to : t->from;
    auto goneView = t->cancelled ? toView : fromView;
    // The view is removed only if it is not also the shown one and still sits in the container, as
    // a callback may have moved it elsewhere.
    if (goneView && goneView != (shownTop && shownTop->isViewLoaded() ? shownTop->view() : nullptr) && container_ &&
        goneView->superview() == container_.get()) {
        goneView->removeFromSuperview();
    }
    // Screens taken off the stack below the top leave the container too.
    for (const auto& vc : t->removed) {
        if (vc == shownTop || !vc->isViewLoaded()) continue;
        auto v = vc->viewIfLoaded();
        if (container_ && v->superview() == container_.get()) v->removeFromSuperview();
    }
    if (shownTop && shownTop->isViewLoaded()) {
        View::performWithoutAnimation([&] { shownTop->view()->setFrame(frameForTopView()); });
        adjustInsets(*shownTop);
    }
    if (t->visible) {
        // The end calls go out only if begin calls were sent, and the leaving screen hears first
        // in both branches.
        if (t->cancelled) {
            if (t->to) t->to->endAppearanceTransition();
            if (t->from) t->from->endAppearanceTransition();
        } else {
            if (t->from && t->from != t->to) t->from->endAppearanceTransition();
            if (t->to) t->to->endAppearanceTransition();
        }
    }
    if (t->cancelled) {
        // stack_ was not changed by the cancelled gesture, so only the announced departure has to
        // be taken back: the move to this parent answers the earlier move to null.
        for (const auto& vc : t->removed) {
            vc->setMovingFromParent(false);
            vc->didMoveToParentViewController(this);
        }
    } else {
        for (const auto& vc : t->added) {
            vc->setMovingToParent(false);
            vc->didMoveToParentViewController(this);
        }
        for (const auto& vc : t->removed) {
            vc->removeFromParentViewController();
            vc->setMovingFromParent(false);
        }
    }
    // The delegate hears nothing of a cancelled pop, as it was not told of one beginning either.
    if (auto d = delegate.lock(); d && shownTop && !t->cancelled)
        d->didShowViewController(*this, *shownTop, t->animated);
    // The stack left the screen while the slide ran, and told no screen of
    // it then: the one now on top leaves too, so that nothing it runs while
    // shown (a count, a poll) goes on off the screen.
    const bool stackGone = appearance() == Appearance::Disappearing || appearance() == Appearance::Disappeared;
    // If a callback above already began another transition, that one makes this check when it
    // finishes.
    if (t->visible && stackGone && shownTop && !transition_) {
        shownTop->beginAppearanceTransition(false, false);
        shownTop->endAppearanceTransition();
    }
    // layout() skipped the top screen while the transition ran, so it is asked for again now.
    if (isViewLoaded()) view()->setNeedsLayout();
}

// --- interactive pop

bool PopGestureDelegate::gestureRecognizerShouldBegin(GestureRecognizer& g) {
    auto nav = std::static_pointer_cast<NavigationController>(nav_.lock());
    return nav && nav->popGestureShouldBegin(g);
}

bool NavigationController::popGestureShouldBegin(GestureRecognizer& g) const {
    // Refused while another change runs, at the root, and before the view exists.
    if (transition_ || stack_.size() < 2 || !isViewLoaded()) return false;
    if (auto top = stack_.back(); top->isViewLoaded() && isInteractivePopDisabled(*top->viewIfLoaded())) return false;
    auto* pan = dynamic_cast<PanGestureRecognizer*>(&g);
    if (!pan) return false;
    const View* v = viewIfLoaded().get();
    Point tr = pan->translationInView(v);
    // The drag must go right, and at least as far sideways as up or down: (10, 10) passes, (10,
    // 12) does not.
    if (tr.x <= 0 || std::fabs(tr.x) < std::fabs(tr.y)) return false;
    // The recogniser has moved some way by now, so the starting point is found by subtracting the
    // movement: a finger at 30 that moved 12 began at 18, and 18 is compared with the edge width.
    Point start = pan->locationInView(v) - tr;
    return popFromAnywhere_ || start.x <= kEdgeWidth;
}

void NavigationController::handlePan(GestureRecognizer& g) {
    auto& pan = static_cast<PanGestureRecognizer&>(g);
    double w = view()->bounds().width();
    auto state = g.state();
    if (state == GestureState::Began) {
        if (transition_ || stack_.size() < 2) return;
        auto t = std::make_shared<Transition>();
        // Unlike transition(), this leaves stack_ alone until the finger lifts, so a cancelled
        // drag has no stack change to undo.
        t->oldStack = stack_;
        t->from = stack_.back();
        t->to = stack_[stack_.size() - 2];
        t->removed = {t->from};
        t->interactive = true;
        t->animated = true;
        t->visible = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
        transition_ = t;
        t->from->setMovingFromParent(true);
        t->from->willMoveToParentViewController(nullptr);
        if (t->visible) {
            t->from->beginAppearanceTransition(false, true);
            t->to->beginAppearanceTransition(true, true);
        }
        auto toView = t->to->view();
        Rect final = frameForTopView();
        View::performWithoutAnimation([&] { toView->setFrame(final.offsetBy(-w * kParallax, 0)); });
        // The order from bottom to top becomes the lower screen, the dimming overlay, the top
        // screen, because the overlay is also inserted directly below the top one later.
        container_->insertSubviewBelow(toView, t->from->view().get());
        if (!isInteractivePopOverlayDisabled(*t->from->view())) {
            popOverlay_ = View::make<View>(final);
            popOverlay_->setBackgroundColor(Color::black());
            // The overlay only dims; touches pass it by.
            popOverlay_->setUserInteractionEnabled(false);
            View::performWithoutAnimation([&] { popOverlay_->setAlpha(kPopOverlayAlpha); });
            container_->insertSubviewBelow(popOverlay_, t->from->view().get());
        }
        return;
    }
    auto t = transition_;
    // Later gesture states are ignored when Began was turned down, or when a push or pop has
    // finished this transition in the meantime.
    if (!t || !t->interactive) return;
    // Dragging left of the start counts as 0, so the top screen cannot be pulled past its resting
    // place.
    double progress = std::clamp(pan.translationInView(view().get()).x / w, 0.0, 1.0);
    auto fromView = t->from->view();
    auto toView = t->to->view();
    Rect final = frameForTopView();
    if (state == GestureState::Changed) {
        // The frames follow the finger directly. At a width of 320 and progress 0.25 the top
        // screen is at 80, the lower one at -72, and the overlay has three quarters of its full
        // alpha.
        View::performWithoutAnimation([&] {
            fromView->setFrame(final.offsetBy(progress * w, 0));
            toView->setFrame(final.offsetBy(-w * kParallax * (1 - progress), 0));
            if (popOverlay_) popOverlay_->setAlpha(kPopOverlayAlpha * (1 - progress));
        });
        return;
    }
    double velocity = pan.velocityInView(view().get()).x;
    // Past half way, or faster than 500 points a second to the right, completes the pop, so a
    // quick flick at 0.2 is enough. A gesture that was cancelled and did not end normally goes
    // back however far it got.
    bool complete = state == GestureState::Ended && (progress > 0.5 || velocity > 500);
    auto keep = sharedController();
    // The remaining slide takes a share of the normal duration equal to the distance left: 0.3 of
    // it when completing from 0.7. The floor of 0.05 keeps a tiny remainder from becoming a zero
    // duration.
    Duration rest(static_cast<int64_t>(std::max(0.05, complete ? 1 - progress : progress) *
                                       static_cast<double>(kTransitionDuration.count())));
    std::weak_ptr<ViewController> weak = keep;
    // The stack shrinks only here. It does not go through popViewController(), which would first
    // finish this transition and then pop again.
    if (complete) {
        stack_.pop_back();
        syncBarItems(true);
        updateBottomBar();
        if (auto d = delegate.lock()) d->willShowViewController(*this, *t->to, true);
    } else {
        // The appearance calls are reversed: the lower screen is told it leaves again and the top
        // one that it returns. finishTransition() sends the matching end calls in the same order.
        t->cancelled = true;
        if (t->visible) {
            t->to->beginAppearanceTransition(false, true);
            t->from->beginAppearanceTransition(true, true);
        }
    }
    View::animate(
        rest,
        [&] {
            // Both outcomes run the same animation towards different ends, and the completion
            // block leads to finishTransition(), which reads `cancelled` to tell them apart.
            fromView->setFrame(complete ? final.offsetBy(w, 0) : final);
            toView->setFrame(complete ? final : final.offsetBy(-w * kParallax, 0));
            if (popOverlay_) popOverlay_->setAlpha(complete ? 0 : kPopOverlayAlpha);
        },
        [weak, t](bool) {
            auto nav = std::static_pointer_cast<NavigationController>(weak.lock());
            if (nav && nav->transition_ == t) nav->finishTransition();
        });
}

}  // namespace platform::ui
