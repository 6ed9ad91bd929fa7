/*
 * Keeps a list of screens and one selected index, and puts the selected screen's view under the
 * tab bar in a root view whose layout calls back into the controller. Taps reach tabTapped, which
 * asks the delegate and then takes the same path as selection in code: show swaps the views, and
 * refreshItems brings the bar into step. Until the root view is loaded, show just records the
 * index, and viewDidLoad carries it out later. Screens that come or go while the controller is on
 * screen get paired begin and end appearance calls around the change of views.
 */
#include "platform/ui/TabBarController.h"

#include <algorithm>

#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/View.h"

namespace platform::ui {

// The controller owns this view, so the link back is weak to avoid a cycle. The static cast relies
// on owner being a TabBarController, which loadView ensures.
struct TabLayoutView : View {
    explicit TabLayoutView(const Rect& frame) : View(frame) {}
    std::weak_ptr<ViewController> owner;
    void layoutSubviews() override {
        if (auto o = std::static_pointer_cast<TabBarController>(owner.lock())) o->layout();
    }
};

TabBarController::TabBarController() = default;
TabBarController::~TabBarController() = default;

// Created on first use, so the bar can be configured before the view loads. The callback holds the
// controller weakly, because the controller owns the bar and the bar owns the callback.
std::shared_ptr<TabBar> TabBarController::tabBar() {
    if (!tabBar_) {
        tabBar_ = View::make<TabBar>();
        std::weak_ptr<ViewController> weak = sharedController();
        tabBar_->onItemTapped = [weak](size_t index) {
            if (auto self = std::static_pointer_cast<TabBarController>(weak.lock())) self->tabTapped(index);
        };
    }
    return tabBar_;
}

void TabBarController::loadView() {
    auto v = View::make<TabLayoutView>(Screen::main().bounds);
    v->owner = sharedController();
    v->setBackgroundColor(Color::white());
    setView(v);
}

void TabBarController::viewDidLoad() {
    auto bar = tabBar();
    bar->setAutoresizingMask(FlexibleWidth | FlexibleTopMargin);
    view()->addSubview(bar);
    refreshItems();
    // Carries out a selection made before loading: show returns early for the selected screen only
    // if its view is already in place, so here it goes on to insert it.
    if (selected_ != kNoSelection) show(selected_);
    layout();
}

void TabBarController::refreshItems() {
    std::vector<std::shared_ptr<TabBarItem>> items;
    for (const auto& vc : tabs_) items.push_back(vc->tabBarItem());
    auto bar = tabBar();
    // The items are compared by pointer, and an unchanged list is not set again. With no
    // selection, selected_ is the largest size_t, so the range test below yields a null item.
    if (bar->items() != items) bar->setItems(items);
    bar->setSelectedItem(selected_ < items.size() ? items[selected_] : nullptr);
}

void TabBarController::layout() {
    if (!isViewLoaded()) return;
    Rect b = view()->bounds();
    auto bar = tabBar();
    bar->setHidden(barHidden_);
    // In a view 667 high the bar starts at 667 - 49 = 618. The screen's view gets the full bounds
    // below, so it also runs behind the bar.
    bar->setFrame({0, b.height() - TabBar::kHeight, b.width(), TabBar::kHeight});
    // The bar lies over the selected screen's view, and under whatever is
    // laid over the whole controller later (a guide's veil covers the bar
    // and takes its taps, whichever tab is chosen meanwhile).
    auto vc = selectedViewController();
    if (vc && vc->isViewLoaded() && vc->view()->superview() == view().get()) {
        const auto& views = view()->subviews();
        auto at = [&](const View* v) {
            return std::find_if(views.begin(), views.end(), [v](const auto& s) { return s.get() == v; });
        };
        // Earlier subviews lie further back, so the bar moves only when it is behind the screen's
        // view. Otherwise the order stays as it is, with later overlays still on top.
        if (at(bar.get()) < at(vc->view().get())) view()->insertSubviewAbove(bar, vc->view().get());
    }
    if (vc && vc->isViewLoaded()) vc->view()->setFrame(b);
}

// Tabs missing from the new list leave first, then new ones join, while those in both lists keep
// their parent. The selected screen stays selected at its new position: with C selected in A, B,
// C, the list B, C gives index 1. If it is gone, the first tab is chosen, or none for an empty
// list.
void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool) {
    bool shown = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
    auto old = selectedViewController();
    for (const auto& vc : tabs_) {
        if (std::find(controllers.begin(), controllers.end(), vc) != controllers.end()) continue;
        vc->willMoveToParentViewController(nullptr);
        if (vc == old && shown) vc->beginAppearanceTransition(false, false);
        if (auto v = vc->viewIfLoaded(); v && isViewLoaded() && v->superview() == view().get())
            v->removeFromSuperview();
        if (vc == old && shown) vc->endAppearanceTransition();
        vc->removeFromParentViewController();
    }
    std::vector<std::shared_ptr<ViewController>> added;
    for (const auto& vc : controllers) {
        if (std::find(tabs_.begin(), tabs_.end(), vc) == tabs_.end()) {
            addChildViewController(vc);
            added.push_back(vc);
        }
    }
    tabs_ = std::move(controllers);
    // Runs after tabs_ is replaced, so a screen that asks for the controller's list in this call
    // sees the new one.
    for (const auto& vc : added) vc->didMoveToParentViewController(this);
    size_t index = tabs_.empty() ? kNoSelection : 0;
    if (old) {
        auto it = std::find(tabs_.begin(), tabs_.end(), old);
        if (it != tabs_.end()) index = static_cast<size_t>(it - tabs_.begin());
    }
    // The old index refers to the previous list. Left in place, it could make show treat an
    // unrelated screen as the outgoing one.
    selected_ = kNoSelection;
    if (index != kNoSelection) show(index);
    refreshItems();
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
    return selected_ < tabs_.size() ? tabs_[selected_] : nullptr;
}

void TabBarController::setSelectedIndex(size_t index) {
    if (index >= tabs_.size()) return;
    show(index);
    refreshItems();
}

void TabBarController::setSelectedViewController(const std::shared_ptr<ViewController>& controller) {
    auto it = std::find(tabs_.begin(), tabs_.end(), controller);
    if (it != tabs_.end()) setSelectedIndex(static_cast<size_t>(it - tabs_.begin()));
}

void TabBarController::show(size_t index) {
    if (index >= tabs_.size()) return;
    auto from = selectedViewController();
    auto to = tabs_[index];
    if (!isViewLoaded()) {
        selected_ = index;
        return;
    }
    if (from == to && to->isViewLoaded() && to->view()->superview() == view().get()) {
        selected_ = index;
        return;
    }
    bool shown = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
    bool inTransition = appearance() == Appearance::Appearing;
    if (shown && from && from != to) from->beginAppearanceTransition(false, false);
    if (shown) to->beginAppearanceTransition(true, false);
    if (from && from != to && from->isViewLoaded() && from->view()->superview() == view().get())
        from->view()->removeFromSuperview();
    // Set before the view is requested, so code that runs while the screen loads its view already
    // sees the new selection.
    selected_ = index;
    auto v = to->view();
    v->setFrame(view()->bounds());
    v->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    view()->insertSubview(v, 0);
    // While this controller itself is appearing, its own end call finishes the child.
    if (shown && from && from != to) from->endAppearanceTransition();
    if (shown && !inTransition) to->endAppearanceTransition();
    view()->setNeedsLayout();
}

void TabBarController::tabTapped(size_t index) {
    if (index >= tabs_.size()) return;
    // The delegate may release the controller or replace the tabs during its calls; these two
    // strong references keep both objects alive to the end.
    auto keep = sharedController();
    auto vc = tabs_[index];
    if (auto d = delegate.lock(); d && !d->shouldSelectViewController(*this, *vc)) return;
    // A second tap on the selected tab changes no selection, yet the delegate is asked before it
    // and told after it, as for a switch.
    if (index == selected_) {
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(vc)) nav->popToRootViewController(true);
    } else {
        setSelectedIndex(index);
    }
    if (auto d = delegate.lock()) d->didSelectViewController(*this, *vc);
}

// Layout applies the flag to the bar. If the view is not loaded yet, the layout call in
// viewDidLoad picks it up.
void TabBarController::setTabBarHidden(bool hidden, bool) {
    if (barHidden_ == hidden) return;
    barHidden_ = hidden;
    if (isViewLoaded()) {
        view()->setNeedsLayout();
        // The shown screen lays its content out for the changed bottom bar.
        if (auto vc = selectedViewController(); vc && vc->isViewLoaded()) vc->view()->setNeedsLayout();
    }
}

// Just the selected screen is reported, so the other tabs are left out of the controller's own
// appearance changes.
std::vector<std::shared_ptr<ViewController>> TabBarController::childrenForAppearance() const {
    auto vc = selectedViewController();
    if (!vc) return {};
    return {vc};
}

}  // namespace platform::ui
