#pragma once
// A stack of screens with a navigation bar on top (and an optional toolbar
// at the bottom). Pushing slides the new screen in from the right, popping
// slides it out; a rightward pan (from the left edge, or anywhere when
// switched on) pops interactively and can be turned off, for the whole stack
// or while a given screen's view is on top. While the pan pops, a dark
// overlay lies over the screen coming back, unless the leaving screen's view
// switched it off.
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"

namespace platform::ui {

class GestureRecognizerDelegate;
class NavigationBar;
class NavigationController;
class PanGestureRecognizer;
class Toolbar;

class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void willShowViewController(NavigationController&, ViewController&, bool /*animated*/) {}
    virtual void didShowViewController(NavigationController&, ViewController&, bool /*animated*/) {}
};

class NavigationController : public ViewController {
public:
    // Time a push or pop takes when animated.
    static constexpr Duration kTransitionDuration{350};

    NavigationController();
    explicit NavigationController(std::shared_ptr<ViewController> root);
    ~NavigationController() override;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated = false);
    std::shared_ptr<ViewController> topViewController() const { return stack_.empty() ? nullptr : stack_.back(); }
    // The top screen, or the screen it presents.
    std::shared_ptr<ViewController> visibleViewControllerOfStack() const;

    virtual void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
    // Returns the popped screen (nullptr at the root).
    std::shared_ptr<ViewController> popViewController(bool animated);
    // Returns the popped screens, bottom to top.
    std::vector<std::shared_ptr<ViewController>> popToViewController(const ViewController* controller, bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);

    std::shared_ptr<NavigationBar> navigationBar();
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    std::shared_ptr<Toolbar> toolbar();
    bool isToolbarHidden() const { return toolbarHidden_; }
    void setToolbarHidden(bool hidden, bool animated = false);

    // The rightward pan that pops the top screen; disable it to turn the swipe off.
    std::shared_ptr<PanGestureRecognizer> interactivePopGestureRecognizer();
    // The pan starts anywhere on the screen instead of only at the left edge.
    bool interactivePopFromAnywhere() const { return popFromAnywhere_; }
    void setInteractivePopFromAnywhere(bool on) { popFromAnywhere_ = on; }
    // The process-wide default for new navigation controllers (reset between tests).
    static void setDefaultInteractivePopFromAnywhere(bool on);
    static constexpr double kEdgeWidth = 30;
    // Per-view switches (kept on the view): no back swipe while the view's
    // screen is on top; no dark overlay while its screen is swiped away.
    static void setInteractivePopDisabled(View& view, bool disabled);
    static bool isInteractivePopDisabled(const View& view);
    static void setInteractivePopOverlayDisabled(View& view, bool disabled);
    static bool isInteractivePopOverlayDisabled(const View& view);
    // The overlay's darkness when the swipe starts (it lightens as the swipe goes).
    static constexpr double kPopOverlayAlpha = 0.2;
    // The overlay while a swipe is under way (for tests and tools).
    std::shared_ptr<View> interactivePopOverlay() const { return popOverlay_; }

    std::weak_ptr<NavigationControllerDelegate> delegate;

    // True while a push, pop or interactive pop is running.
    bool isTransitioning() const { return transition_ != nullptr; }

    std::shared_ptr<TabBarItem> tabBarItem() override;
    void loadView() override;
    void viewDidLoad() override;
    std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const override;
    bool managesChildAppearance() const override { return true; }
    ViewController* childViewControllerForStatusBarStyle() const override { return topViewController().get(); }

    // Where the top screen's view goes (in this controller's view).
    Rect frameForTopView() const;

private:
    struct Transition;
    void layout();
    void syncBarItems(bool animated);
    void transition(std::vector<std::shared_ptr<ViewController>> newStack, bool push, bool animated);
    void finishTransition();
    void updateBottomBar();
    void handlePan(GestureRecognizer& g);
    bool popGestureShouldBegin(GestureRecognizer& g) const;
    void adjustInsets(ViewController& vc) const;

    std::vector<std::shared_ptr<ViewController>> stack_;
    std::shared_ptr<NavigationBar> bar_;
    std::shared_ptr<Toolbar> toolbar_;
    std::shared_ptr<View> container_;
    std::shared_ptr<PanGestureRecognizer> popGesture_;
    std::shared_ptr<View> popOverlay_;
    std::shared_ptr<GestureRecognizerDelegate> popGestureDelegate_;
    bool barHidden_ = false;
    bool toolbarHidden_ = true;
    bool popFromAnywhere_ = false;
    std::shared_ptr<Transition> transition_;
    friend struct NavigationLayoutView;
    friend class PopGestureDelegate;
};

}  // namespace platform::ui
