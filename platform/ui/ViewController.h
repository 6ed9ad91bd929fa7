#pragma once
// Screens: a view controller owns a view tree (loaded on first use), tells
// its subclass when that view appears and disappears, carries what bars show
// for it (navigation item, tab bar item), holds child screens and presents
// other screens modally.
//
// The appearance calls come in this order:
//   push B over A:      A willDisappear, B willAppear, (animation), A didDisappear, B didAppear
//   pop B back to A:    B willDisappear, A willAppear, (animation), B didDisappear, A didAppear
//   present B over A:   A willDisappear, B willAppear, (animation), A didDisappear, B didAppear, completion
//   dismiss B:          B willDisappear, A willAppear, (animation), B didDisappear, A didAppear, completion
//   tab switch A to B:  A willDisappear, B willAppear, A didDisappear, B didAppear
// A screen gets each call once per change; children inside a screen's view
// follow their parent. Screens whose view a custom container adds to a
// shown window appear with that move.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/WeakBlocks.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Responder.h"

namespace platform::ui {

class NavigationController;
class TabBarController;
class View;
class Window;

enum class StatusBarStyle { Default = 0, LightContent = 1 };

enum RectEdge : unsigned {
    RectEdgeNone = 0,
    RectEdgeTop = 1,
    RectEdgeLeft = 2,
    RectEdgeBottom = 4,
    RectEdgeRight = 8,
    RectEdgeAll = 15,
};

// FullScreen hides the presenting screen once the presented one is up;
// OverFullScreen leaves it visible (and appearing) underneath;
// CurrentContext covers only the presenting screen's own view, which stays
// visible underneath.
enum class ModalPresentationStyle { FullScreen, OverFullScreen, CurrentContext };
enum class ModalTransitionStyle { CoverVertical, CrossDissolve };

class ViewController : public Responder {
public:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    ViewController();
    ~ViewController() override;
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    template <class T = ViewController, class... Args>
    static std::shared_ptr<T> make(Args&&... args) {
        return std::make_shared<T>(std::forward<Args>(args)...);
    }
    // This screen as a shared pointer (null while it is being constructed).
    std::shared_ptr<ViewController> sharedController() {
        return std::static_pointer_cast<ViewController>(weak_from_this().lock());
    }

    // The view, loaded (loadView, then viewDidLoad) on first use.
    std::shared_ptr<View> view();
    std::shared_ptr<View> viewIfLoaded() const { return view_; }
    bool isViewLoaded() const { return view_ != nullptr; }
    // Sets the view (a view set before first use is taken instead of loadView).
    void setView(std::shared_ptr<View> view);

    // Hooks for subclasses.
    // Makes the view (a plain view the size of the screen by default); call setView.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    virtual void didReceiveMemoryWarning() {}

    Appearance appearance() const { return appearance_; }
    // True while this screen is being pushed or added (popped or removed)
    // through its parent, during the appearance calls of that change.
    bool isMovingToParentViewController() const { return movingTo_; }
    bool isMovingFromParentViewController() const { return movingFrom_; }
    bool isBeingPresented() const { return beingPresented_; }
    bool isBeingDismissed() const { return beingDismissed_; }

    // For containers: the will-call now, the did-call at endAppearanceTransition.
    // Repeated calls in the same direction are ignored.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    // Titles and bar items.
    const std::string& title() const { return title_; }
    // Also the navigation item's title, and the tab bar item's when it has none.
    virtual void setTitle(const std::string& title);
    std::shared_ptr<NavigationItem> navigationItem();
    // Made on first use with the title. A navigation controller without an
    // item of its own shows its root screen's.
    virtual std::shared_ptr<TabBarItem> tabBarItem();
    void setTabBarItem(std::shared_ptr<TabBarItem> item);
    // Items a navigation controller shows in its toolbar for this screen.
    std::vector<std::shared_ptr<BarButtonItem>> toolbarItems;

    // Child screens. addChildViewController calls willMoveToParentViewController;
    // the container calls didMoveToParentViewController when its view is in
    // place. removeFromParentViewController calls didMove(nullptr); the
    // container calls willMove(nullptr) before.
    ViewController* parentViewController() const { return parent_; }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController* /*parent*/) {}
    virtual void didMoveToParentViewController(ViewController* /*parent*/) {}

    // The nearest navigation or tab bar controller above this screen.
    NavigationController* navigationController() const;
    TabBarController* tabBarController() const;

    // Modal presentation. The completion runs once the presented screen is
    // up (after the animation when animated).
    void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                               std::function<void()> completion = {});
    // Dismisses the screen this one presents; or, when it presents none, the
    // presentation this screen belongs to.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    std::shared_ptr<ViewController> presentedViewController() const { return presented_; }
    ViewController* presentingViewController() const;
    ModalPresentationStyle modalPresentationStyle = ModalPresentationStyle::FullScreen;
    ModalTransitionStyle modalTransitionStyle = ModalTransitionStyle::CoverVertical;

    // Status bar wishes; applied by setNeedsStatusBarAppearanceUpdate.
    virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }
    virtual bool prefersStatusBarHidden() const { return false; }
    // The screen whose wishes count for the status bar while this one is shown
    // (containers answer their visible child).
    virtual ViewController* childViewControllerForStatusBarStyle() const { return nullptr; }
    // Applies the wishes of the screen that counts, from the key window's root.
    void setNeedsStatusBarAppearanceUpdate();

    // Layout under bars.
    unsigned edgesForExtendedLayout = RectEdgeAll;
    bool extendedLayoutIncludesOpaqueBars = false;
    // Scroll views that are the screen's view get insets for the bars over them.
    bool automaticallyAdjustsScrollViewInsets = true;
    // A navigation controller inside a tab bar controller hides the tab bar
    // while this screen (or one pushed over it) is on its stack.
    bool hidesBottomBarWhenPushed = false;

    bool isEditing() const { return editing_; }
    virtual void setEditing(bool editing, bool animated);

    // The view's superview answers after the screen.
    Responder* nextResponder() const override;

    // The screens that follow this one's appearance: the loaded children
    // whose views are inside this one's view. Containers answer their shown child.
    virtual std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const;
    // Containers that call the appearance methods of their children themselves.
    virtual bool managesChildAppearance() const { return false; }

    // The topmost screen shown from this one: follows presentations and the
    // shown child of containers.
    std::shared_ptr<ViewController> visibleViewController();

protected:
    // ---- Blocks that may outlive the screen -----------------------------------------------
    // A method of the screen, or a block, holding the screen weakly: called
    // while the screen lives it runs (the screen kept alive for the call),
    // afterwards nothing. A method's block passes its arguments on when the
    // method takes them and drops them when it takes none:
    //   button->addActionWithBlock(weakly(&SettingPwdViewController::confirm));
    //   Module::request(params, whileShown([this](const Reply& r) { show(r); }), ...);
    template <class X, class R, class... A>
    auto weakly(R (X::*method)(A...)) {
        return weak::method(std::weak_ptr<X>(std::dynamic_pointer_cast<X>(sharedController())), method);
    }
    template <class X, class R, class... A>
    auto weakly(R (X::*method)(A...) const) {
        return weak::method(std::weak_ptr<X>(std::dynamic_pointer_cast<X>(sharedController())), method);
    }
    template <class F>
    auto whileShown(F block) {
        return weak::block(std::weak_ptr<ViewController>(sharedController()), std::move(block));
    }

    std::shared_ptr<TabBarItem> ownTabBarItem() const { return tabBarItem_; }
    // Containers move children in and out with these flags set.
    void setMovingToParent(bool on) { movingTo_ = on; }
    void setMovingFromParent(bool on) { movingFrom_ = on; }
    friend class NavigationController;
    friend class TabBarController;
    friend class PageViewController;
    friend class Window;

private:
    friend struct Presentation;
    friend void viewControllerViewMovingToWindow(Responder&, View&, Window*, bool);
    void loadViewIfNeeded();
    static void applyMoveRule(ViewController& vc, Window* newWindow, bool before);

    std::shared_ptr<View> view_;
    bool loading_ = false;
    bool didLoad_ = false;
    // Appearance started by a move of the view (finished after the move).
    bool moveDriven_ = false;
    std::string title_;
    std::shared_ptr<NavigationItem> navigationItem_;
    std::shared_ptr<TabBarItem> tabBarItem_;
    ViewController* parent_ = nullptr;
    std::vector<std::shared_ptr<ViewController>> children_;

    Appearance appearance_ = Appearance::Disappeared;
    bool animatedAppearance_ = false;
    std::vector<std::weak_ptr<ViewController>> forwarded_;
    bool movingTo_ = false, movingFrom_ = false;
    bool beingPresented_ = false, beingDismissed_ = false;
    // Window roots and presented screens: their appearance is driven by the
    // window and the presentation, never by moves of their view.
    bool externallyManaged_ = false;

    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    bool editing_ = false;
};

// Inside the framework: the hook the views of screens call when they move in
// or out of a window.
void viewControllerViewMovingToWindow(Responder& owner, View& view, Window* newWindow, bool before);

}  // namespace platform::ui
