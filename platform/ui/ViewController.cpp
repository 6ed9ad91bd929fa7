/*
 * Runs the life of a screen: loading its view, pairing will/did appearance calls, linking parents
 * and children, and showing one controller over another. Appearance is a small state machine moved
 * by a begin call and an end call, which a container, a modal presentation, the window or a plain
 * view move can drive. externallyManaged_ marks controllers that a presentation or window drives,
 * so that view moves do not drive them a second time. Modal work goes through Presentation, which
 * keeps a single running animation for the whole process and settles it before the next one
 * starts.
 */
#include "platform/ui/ViewController.h"

#include <algorithm>

#include "platform/foundation/Console.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform::ui {

// A modal presentation or dismissal that is running; finishing it early
// (another presentation starts) completes it at once.
struct Presentation {
    // The view whose layer animations are cut off when the transition has to end early.
    std::shared_ptr<View> animated;
    // Does the closing work of the transition: hiding or removing views, ending appearance calls
    // and running the caller's completion. It must run once, so whoever calls it first clears
    // current().
    std::function<void()> finish;
    static std::shared_ptr<Presentation>& current() {
        static std::shared_ptr<Presentation> running;
        return running;
    }
    // current() is emptied before anything else happens. An animation completion that fires
    // afterwards then sees a different current() and leaves finish alone, and finish itself may
    // start another presentation without finding this one still registered.
    static void finishRunning() {
        auto p = current();
        if (!p) return;
        current().reset();
        if (p->animated) p->animated->layer().removeAllAnimations();
        if (p->finish) p->finish();
    }
    static void present(ViewController& source, const std::shared_ptr<ViewController>& vc, bool animated,
                        std::function<void()> completion);
    static void dismiss(ViewController& source, bool animated, std::function<void()> completion);
};

ViewController::ViewController() = default;

// The view and the children can outlive this controller when others hold them. The plain parent_
// pointers of the children must be cleared here, or they would dangle.
ViewController::~ViewController() {
    if (view_) view_->setOwningResponder({});
    for (auto& c : children_) c->parent_ = nullptr;
}

// --- the view

std::shared_ptr<View> ViewController::view() {
    loadViewIfNeeded();
    return view_;
}

// loading_ stops recursion: a loadView that asks for view() gets whatever is set so far instead of
// loading again. didLoad_ is set before viewDidLoad for the same reason. A view handed in through
// setView beforehand skips loadView but still gets its viewDidLoad.
void ViewController::loadViewIfNeeded() {
    if (loading_ || (view_ && didLoad_)) return;
    auto keep = sharedController();
    loading_ = true;
    if (!view_) loadView();
    // Covers an override of loadView that set no view, so callers of view() get one after loading.
    if (!view_) setView(View::make<View>(Screen::main().bounds));
    loading_ = false;
    didLoad_ = true;
    viewDidLoad();
}

// The old view stops naming this controller as its responder before the new one starts. The link
// is weak, so the view does not keep the controller alive.
void ViewController::setView(std::shared_ptr<View> view) {
    if (view_ == view) return;
    if (view_) view_->setOwningResponder({});
    view_ = std::move(view);
    if (view_) view_->setOwningResponder(weak_from_this());
}

void ViewController::loadView() {
    setView(View::make<View>(Screen::main().bounds));
}

// The chain follows the view tree first. A view without a superview passes on to the presenting
// controller, and after that to the parent.
Responder* ViewController::nextResponder() const {
    if (view_ && view_->superview()) return view_->superview();
    if (auto p = presenting_.lock()) return p.get();
    return parent_;
}

// --- appearance

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    // A repeated call in the same direction is ignored, but a reversal is accepted: Appearing may
    // turn into Disappearing, in which case viewDidAppear is not called for the abandoned half.
    if (appearing && (appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared)) return;
    if (!appearing && (appearance_ == Appearance::Disappearing || appearance_ == Appearance::Disappeared)) return;
    auto keep = sharedController();
    animatedAppearance_ = animated;
    if (appearing) {
        loadViewIfNeeded();
        // The state changes before the hook runs, so a nested begin in the same direction from
        // inside viewWillAppear returns at once.
        appearance_ = Appearance::Appearing;
        viewWillAppear(animated);
    } else {
        appearance_ = Appearance::Disappearing;
        viewWillDisappear(animated);
    }
    // Remembers which children were told to begin. By the time of the end call a child's view may
    // have left this view, and childrenForAppearance would no longer find it.
    forwarded_.clear();
    for (const auto& child : childrenForAppearance()) {
        forwarded_.push_back(child);
        child->beginAppearanceTransition(appearing, animated);
    }
}

void ViewController::endAppearanceTransition() {
    // Holds the controller through the hooks, which may drop its last other owner.
    auto keep = sharedController();
    if (appearance_ == Appearance::Appearing) {
        appearance_ = Appearance::Appeared;
        viewDidAppear(animatedAppearance_);
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(animatedAppearance_);
    } else {
        // No transition is under way, so an unmatched end call does nothing, for this controller
        // or its children.
        return;
    }
    std::vector<std::shared_ptr<ViewController>> due;
    for (const auto& w : forwarded_) {
        if (auto c = w.lock()) due.push_back(c);
    }
    // Adds children whose views arrived between begin and end. Those without an open transition
    // return early from their own end call, so including them is harmless.
    for (const auto& c : childrenForAppearance()) {
        if (std::find(due.begin(), due.end(), c) == due.end()) due.push_back(c);
    }
    forwarded_.clear();
    for (const auto& c : due) c->endAppearanceTransition();
}

// Picks children whose loaded view sits at any depth inside this view. It asks viewIfLoaded so
// that the query itself does not load a child's view. The result is a separate list, so hooks may
// change children_ while callers loop over it.
std::vector<std::shared_ptr<ViewController>> ViewController::childrenForAppearance() const {
    std::vector<std::shared_ptr<ViewController>> out;
    if (!view_) return out;
    for (const auto& c : children_) {
        auto v = c->viewIfLoaded();
        if (v && v->isDescendantOf(view_.get())) out.push_back(c);
    }
    return out;
}

// Screens whose views others move in and out of shown windows appear and
// disappear with the move, unless a container or presentation drives them.
void viewControllerViewMovingToWindow(Responder& owner, View& view, Window* newWindow, bool before) {
    auto* vc = dynamic_cast<ViewController*>(&owner);
    // A view's owner may be some other kind of responder, and a controller reacts just to its own
    // root view.
    if (!vc || vc->viewIfLoaded().get() != &view) return;
    ViewController::applyMoveRule(*vc, newWindow, before);
}

// Called twice for a move, with before true and then false. The first call may begin a transition,
// and moveDriven_ records that the second one has to end it.
void ViewController::applyMoveRule(ViewController& vc, Window* newWindow, bool before) {
    if (vc.externallyManaged_) return;
    ViewController* parent = vc.parent_;
    if (parent && parent->managesChildAppearance()) return;
    bool appearing = newWindow != nullptr;
    if (before) {
        if (appearing) {
            // Entering a hidden window is no appearance. The window's visibilityChanged starts it
            // once the window shows.
            if (newWindow->isHidden()) return;
        } else {
            Window* old = vc.view_ ? vc.view_->window() : nullptr;
            if (!old || old->isHidden()) return;
        }
        if (parent) {
            auto state = parent->appearance_;
            // A child follows its parent: nothing appears or disappears inside a parent that is
            // itself off screen.
            if (state == Appearance::Disappeared) return;
            bool parentInTransition = state == Appearance::Appearing || state == Appearance::Disappearing;
            if (parentInTransition && appearing == (state == Appearance::Appearing)) {
                // The parent's own end call finishes this one.
                vc.beginAppearanceTransition(appearing, parent->animatedAppearance_);
                return;
            }
            // The parent is on its way out, so a child added now does not appear. What is left
            // after this line is a parent that has appeared, or one appearing while this child
            // leaves.
            if (appearing && state == Appearance::Disappearing) return;
        }
        vc.moveDriven_ = true;
        vc.beginAppearanceTransition(appearing, false);
    } else if (vc.moveDriven_) {
        vc.moveDriven_ = false;
        vc.endAppearanceTransition();
    }
}

// --- titles and items

void ViewController::setTitle(const std::string& title) {
    title_ = title;
    navigationItem()->setTitle(title);
    // An existing tab item is updated, but none is created for the title; tabBarItem() copies
    // title_ when it first makes one.
    if (tabBarItem_) tabBarItem_->setTitle(title);
}

std::shared_ptr<NavigationItem> ViewController::navigationItem() {
    if (!navigationItem_) navigationItem_ = std::make_shared<NavigationItem>(title_);
    return navigationItem_;
}

std::shared_ptr<TabBarItem> ViewController::tabBarItem() {
    if (!tabBarItem_) {
        tabBarItem_ = std::make_shared<TabBarItem>();
        tabBarItem_->setTitle(title_);
    }
    return tabBarItem_;
}

void ViewController::setTabBarItem(std::shared_ptr<TabBarItem> item) {
    tabBarItem_ = std::move(item);
    // Tells every enclosing tab controller, not just the nearest, since the replaced item may be
    // shown through a container in between.
    for (ViewController* p = parent_; p; p = p->parent_) {
        if (auto* tabs = dynamic_cast<TabBarController*>(p)) tabs->refreshItems();
    }
}

void ViewController::setEditing(bool editing, bool) {
    editing_ = editing;
}

// --- children

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
    // Links controllers without touching their views; the caller places the child's view. An
    // existing child is left in its position, and a child of another parent is taken out there
    // first. willMoveToParentViewController runs while parent_ is still null.
    if (!child || child.get() == this) return;
    if (child->parent_ == this) return;
    if (child->parent_) child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    child->parent_ = this;
    children_.push_back(child);
}

void ViewController::removeFromParentViewController() {
    ViewController* p = parent_;
    if (!p) return;
    // Erasing the entry from the parent's children_ may release the last owner, and the hook below
    // still needs this object.
    auto keep = sharedController();
    parent_ = nullptr;
    auto& v = p->children_;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& c) { return c.get() == this; }), v.end());
    didMoveToParentViewController(nullptr);
}

NavigationController* ViewController::navigationController() const {
    for (ViewController* p = parent_; p; p = p->parent_) {
        if (auto* nav = dynamic_cast<NavigationController*>(p)) return nav;
    }
    return nullptr;
}

TabBarController* ViewController::tabBarController() const {
    for (ViewController* p = parent_; p; p = p->parent_) {
        if (auto* tabs = dynamic_cast<TabBarController*>(p)) return tabs;
    }
    return nullptr;
}

// Goes down recursively, with a presented controller taking precedence over container content. For
// a tab controller whose selected tab is a navigation controller, the answer is that stack's top
// controller, or whatever it presents.
std::shared_ptr<ViewController> ViewController::visibleViewController() {
    if (presented_) return presented_->visibleViewController();
    if (auto* nav = dynamic_cast<NavigationController*>(this)) {
        if (auto top = nav->topViewController()) return top->visibleViewController();
    }
    if (auto* tabs = dynamic_cast<TabBarController*>(this)) {
        if (auto sel = tabs->selectedViewController()) return sel->visibleViewController();
    }
    return sharedController();
}

// --- status bar

void ViewController::setNeedsStatusBarAppearanceUpdate() {
    auto key = Window::keyWindow();
    std::shared_ptr<ViewController> vc = key ? key->rootViewController() : nullptr;
    // Without a key window or a root, the search starts from this controller. It climbs to the
    // topmost presented one, then follows the children named for the status bar, and the last one
    // reached decides both style and visibility.
    if (!vc) vc = sharedController();
    while (vc->presented_) vc = vc->presented_;
    for (ViewController* child = vc->childViewControllerForStatusBarStyle(); child;
         child = child->childViewControllerForStatusBarStyle()) {
        vc = child->sharedController();
    }
    auto app = Application::shared();
    app->setStatusBarStyle(vc->preferredStatusBarStyle());
    app->setStatusBarHidden(vc->prefersStatusBarHidden());
}

// --- modal presentation

ViewController* ViewController::presentingViewController() const {
    for (const ViewController* vc = this; vc; vc = vc->parent_) {
        if (auto p = vc->presenting_.lock()) return p.get();
    }
    return nullptr;
}

void ViewController::presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                                           std::function<void()> completion) {
    Presentation::present(*this, controller, animated, std::move(completion));
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
    Presentation::dismiss(*this, animated, std::move(completion));
}

namespace {
constexpr Duration kModalDuration{350};

// Sets the starting values outside any animation. With bounds 320 by 480 at the origin, a sliding
// view starts at y = 480, just below the visible area; a dissolving one is already in place with
// alpha 0.
void placeOffscreen(View& v, ModalTransitionStyle style, const Rect& bounds) {
    View::performWithoutAnimation([&] {
        if (style == ModalTransitionStyle::CrossDissolve) {
            v.setFrame(bounds);
            v.setAlpha(0);
        } else {
            v.setFrame(bounds.offsetBy(0, bounds.height()));
        }
    });
}
}  // namespace

void Presentation::present(ViewController& source, const std::shared_ptr<ViewController>& vc, bool animated,
                           std::function<void()> completion) {
    // Settles the previous transition before the links are read, since a half-done dismissal still
    // has its presented_ set.
    finishRunning();
    if (!vc) return;
    // The presenter is the outermost parent, or the topmost controller already shown over it. If a
    // screen in a navigation controller inside a tab controller presents, the tab controller
    // becomes the base.
    ViewController* base = &source;
    while (base->parent_) base = base->parent_;
    while (base->presented_) base = base->presented_.get();
    // Refusals return before any link has changed, and the completion is not called.
    if (vc->parent_ || vc->presenting_.lock() || vc.get() == base) {
        console::log("ui: a screen that is already shown cannot be presented again");
        return;
    }
    auto baseView = base->viewIfLoaded();
    Window* window = baseView ? baseView->window() : nullptr;
    if (!window) {
        console::log("ui: cannot present from a screen whose view is not in a window");
        return;
    }
    auto keepBase = base->sharedController();
    base->presented_ = vc;
    vc->presenting_ = keepBase;
    // Must be set before the view enters the window, or the move rule would start a second
    // appearance transition from addSubview.
    vc->externallyManaged_ = true;
    bool full = vc->modalPresentationStyle == ModalPresentationStyle::FullScreen;
    bool shown = !window->isHidden();
    vc->beingPresented_ = true;
    auto v = vc->view();
    Rect bounds = window->bounds();
    // The source's own view sets the area, converted to window coordinates because the presented
    // view is added to the window.
    if (vc->modalPresentationStyle == ModalPresentationStyle::CurrentContext) {
        if (auto sourceView = source.viewIfLoaded(); sourceView && sourceView->window() == window)
            bounds = sourceView->convertRect(sourceView->bounds(), window);
    }
    v->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    if (animated) {
        placeOffscreen(*v, vc->modalTransitionStyle, bounds);
    } else {
        View::performWithoutAnimation([&] { v->setFrame(bounds); });
    }
    // Only a full-screen presentation makes the base disappear; under other styles it stays in the
    // Appeared state.
    if (shown && full) base->beginAppearanceTransition(false, animated);
    if (shown) vc->beginAppearanceTransition(true, animated);
    window->addSubview(v);
    std::weak_ptr<Window> weakWindow = std::dynamic_pointer_cast<Window>(window->sharedView());
    // The lambda owns both controllers until the transition ends. shown is captured, so the end
    // calls match the begin calls even if the window's visibility changes meanwhile. The base view
    // is hidden here rather than earlier because it is still seen behind the moving view.
    auto finish = [keepBase, vc, full, shown, completion]() {
        vc->beingPresented_ = false;
        if (auto bv = keepBase->viewIfLoaded(); bv && full) bv->setHidden(true);
        if (shown && full) keepBase->endAppearanceTransition();
        if (shown) vc->endAppearanceTransition();
        if (completion) completion();
    };
    if (!animated) {
        finish();
        return;
    }
    auto running = std::make_shared<Presentation>();
    running->animated = v;
    running->finish = finish;
    current() = running;
    // current() is the owner. If finishRunning has already completed this transition, the lock
    // fails or current() differs, and finish does not run twice.
    std::weak_ptr<Presentation> weakRunning = running;
    View::animate(
        kModalDuration,
        [&] {
            v->setFrame(bounds);
            v->setAlpha(1);
        },
        [weakRunning](bool) {
            auto r = weakRunning.lock();
            if (!r || current() != r) return;
            current().reset();
            r->finish();
        });
}

void Presentation::dismiss(ViewController& source, bool animated, std::function<void()> completion) {
    finishRunning();
    ViewController* target = nullptr;
    // At each level presented_ is tested before presenting_. If A presents B and B presents C, a
    // dismiss on A removes both, while a dismiss on B or on C removes just C.
    for (ViewController* vc = &source; vc; vc = vc->parent_) {
        if (vc->presented_) {
            target = vc;
            break;
        }
        if (auto p = vc->presenting_.lock()) {
            target = p.get();
            break;
        }
    }
    if (!target || !target->presented_) {
        // With nothing to dismiss the completion still runs, so callers can chain on it.
        if (completion) completion();
        return;
    }
    auto keepTarget = target->sharedController();
    // Everything presented above the target goes; only the top one animates.
    std::vector<std::shared_ptr<ViewController>> chain;
    // Ordered from the lowest presented controller to the top, and walked backwards below so that
    // the top one leaves first. The shared pointers keep the controllers alive while presented_
    // links are reset.
    for (auto vc = target->presented_; vc; vc = vc->presented_) chain.push_back(vc);
    auto top = chain.back();
    auto topView = top->viewIfLoaded();
    Window* window = topView ? topView->window() : nullptr;
    bool shown = window && !window->isHidden();
    auto targetView = target->viewIfLoaded();
    bool targetHidden = targetView && targetView->isHidden();
    for (auto& vc : chain) vc->beingDismissed_ = true;
    if (shown) {
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->beginAppearanceTransition(false, animated);
        if (targetView) targetView->setHidden(false);
        // Has no effect on a target that never disappeared, such as one under a presentation that
        // was not full screen; its end call below then does nothing either.
        target->beginAppearanceTransition(true, animated);
    } else if (targetView) {
        targetView->setHidden(false);
    }
    auto finish = [keepTarget, chain, shown, completion]() {
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            auto& vc = *it;
            if (auto v = vc->viewIfLoaded()) {
                v->removeFromSuperview();
                // Undoes the fade of a cross dissolve, which leaves alpha at 0.
                View::performWithoutAnimation([&] { v->setAlpha(1); });
            }
            vc->presented_.reset();
            vc->presenting_.reset();
            // Cleared after the view has left the window, so that the removal does not count as a
            // plain move.
            vc->externallyManaged_ = false;
            vc->beingDismissed_ = false;
            if (shown) vc->endAppearanceTransition();
        }
        keepTarget->presented_.reset();
        if (shown) keepTarget->endAppearanceTransition();
        if (completion) completion();
    };
    (void)targetHidden;
    if (!animated || !topView || !window) {
        finish();
        return;
    }
    auto running = std::make_shared<Presentation>();
    running->animated = topView;
    running->finish = finish;
    current() = running;
    std::weak_ptr<Presentation> weakRunning = running;
    Rect bounds = window->bounds();
    auto style = top->modalTransitionStyle;
    View::animate(
        kModalDuration,
        [&] {
            if (style == ModalTransitionStyle::CrossDissolve) {
                topView->setAlpha(0);
            } else {
                // Mirrors the entry, moving the view down by the window's height. Lower
                // controllers of the chain are not animated; finish removes them.
                topView->setFrame(bounds.offsetBy(0, bounds.height()));
            }
        },
        [weakRunning](bool) {
            auto r = weakRunning.lock();
            if (!r || current() != r) return;
            current().reset();
            r->finish();
        });
}

// --- windows

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    // Setting the same root again is a no-op, so its view is not reinserted and gets no extra
    // appearance calls.
    if (controller == rootViewController_) return;
    auto keepSelf = sharedView();
    bool shown = !isHidden();
    if (auto old = rootViewController_) {
        if (shown) old->beginAppearanceTransition(false, false);
        // Screens the old root presented leave with it.
        for (auto vc = old->presented_; vc; vc = vc->presented_) {
            if (auto v = vc->viewIfLoaded(); v && v->superview() == this) v->removeFromSuperview();
        }
        if (auto v = old->viewIfLoaded(); v && v->superview() == this) v->removeFromSuperview();
        if (shown) old->endAppearanceTransition();
        old->externallyManaged_ = false;
    }
    rootViewController_ = std::move(controller);
    auto vc = rootViewController_;
    if (!vc) return;
    // The window drives its root from here on. The flag precedes the insertion, so the begin and
    // end calls around insertSubview are the only ones.
    vc->externallyManaged_ = true;
    auto v = vc->view();
    v->setFrame(bounds());
    v->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    v->setHidden(false);
    if (shown) vc->beginAppearanceTransition(true, false);
    // Index 0 puts the root view beneath the window's other subviews.
    insertSubview(v, 0);
    if (shown) vc->endAppearanceTransition();
}

// Begin and end run back to back, as nothing is animated. If the root is already in the requested
// state, both calls fall through.
void Window::visibilityChanged(bool visible) {
    auto vc = rootViewController_;
    if (!vc) return;
    vc->beginAppearanceTransition(visible, false);
    vc->endAppearanceTransition();
}

}  // namespace platform::ui
