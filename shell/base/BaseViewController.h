#pragma once
// The screen every feature screen derives from. It styles the navigation bar
// (opaque, the edition's theme colour, white title, light status bar), lays
// a pale background, puts the default back button on the left, fixes the
// content size below the bar (screenSize, screenRect) and then runs the four
// hooks of the screen contract (below) once. On top it builds navigation-bar
// buttons from 40 numbered kinds, draws a bar of its own for screens without
// one, dismisses the keyboard on a tap, leaves screens (pop, dismiss, pop
// back to a named one) and finds screens by class name.
//
// The screen contract. viewDidLoad runs the hooks in this order; each has
// one job, and a screen overrides the ones it needs:
//   loadData      reads models and stored state: the session, the tables, the
//                 user defaults, the values its opener or its route set. It
//                 makes no views.
//   createFields  makes the subviews and keeps them in members.
//   createViews   sets their frames and looks and adds them to the view.
//                 Where editions differ, the screen keeps one look struct and
//                 one table keyed by edition next to it (frames, which rows
//                 show, behaviour flags) and reads the look, never the edition.
//   createEvents  wires actions, gestures and observers, and sends the first
//                 requests.
// A block that may outlive the screen (a request's blocks, a timer, an
// alert's action, an observer, a control's action) holds the screen weakly
// through one of the helpers: weakly(&X::method) for a method,
// whileShown([this] { ... }) for a block; the screen is its own delegate
// through asDelegate<I>(). Screens open each other by name (ScreenClass.h,
// RouteHelper.h); no screen includes another folder's screen header.
// login/FirstLoginViewController is the example to copy.
//
// Screens observe notifications with themselves as owner
// (NotificationCenter::addObserver(this, ...)); the base removes every such
// observation when the screen goes away.
//
// A screen's window prompts are its own (ProgressHudOwner): its
// showProgressLoading, showProgressHudWithText, showProgressHudWithFailText,
// ... and hideProgressHud act on what this screen showed and leave every
// other screen's alone. Popped, dismissed or otherwise taken off the
// screens of the windows, the screen takes its spinner with it. Main thread
// only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "helpers/BaseHelperPrompts.h"
#include "platform/foundation/WeakBlocks.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/PinViewController.h"
#include "platform/ui/ViewController.h"
#include "views/alerts/TzAlertView.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class Button;
class DrawerController;
class NavigationController;
class TabBarController;
class GestureRecognizer;
class Label;
class TapGestureRecognizer;
class View;
}  // namespace platform::ui

namespace quv {

class NbButton;

// The screen is the delegate of its prompt and its action sheet; it answers
// none of their calls itself (the screen that shows the sheet does).
class BaseViewController : public platform::ui::ViewController,
                           public ProgressHudOwner,
                           public TzAlertViewDelegate,
                           public platform::ui::ActionSheetDelegate,
                           public platform::ui::PinViewControllerDelegate {
public:
    using Block = std::function<void()>;
    using ScreenBlock = std::function<void(platform::ui::ViewController& found)>;

    static constexpr const char* kClassName = "BaseViewController";
    // The navigation-bar button kinds run from 0 to 39.
    static constexpr int64_t kNavItemKinds = 40;
    // The kind of the default back button, of a text button sized to its
    // text, and of the current role's avatar.
    static constexpr int64_t kBackItem = 0;
    static constexpr int64_t kTextItem = 16;
    static constexpr int64_t kAvatarItem = 18;
    // The share icon ("share", 25 x 25).
    static constexpr int64_t kShareItem = 25;
    // The red dot on a teacher's avatar (where BarLook has it).
    static constexpr int64_t kAvatarRedDotTag = 1001;

    BaseViewController();
    ~BaseViewController() override;

    // YES before the view loads: no default back button.
    bool hideLeftNav = false;
    // A mark the screen's owner may set; the base never reads it.
    bool isModalView = false;
    // The content size (screen width x screen height less 64) and the
    // rectangle below the navigation bar, fixed when the view loads.
    platform::ui::Size screenSize;
    platform::ui::Rect screenRect;

    // ---- The hooks of the screen contract (above), empty here ---------------------------
    virtual void loadData() {}
    virtual void createFields() {}
    virtual void createViews() {}
    virtual void createEvents() {}

    // ---- Life cycle ------------------------------------------------------------------
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Off the windows' screens for good (popped, dismissed, its window's
    // root replaced): the screen's spinner goes.
    void viewDidDisappear(bool animated) override;
    // Taken off its container's screens: the screen's spinner goes.
    void didMoveToParentViewController(platform::ui::ViewController* parent) override;
    platform::ui::StatusBarStyle preferredStatusBarStyle() const override {
        return platform::ui::StatusBarStyle::LightContent;
    }

    // ---- Navigation bar ----------------------------------------------------------------
    // Builds a button of the kind and makes it the left (or right) bar item,
    // replacing the one there. Without an action the button pops the
    // screen. Returns the button.
    std::shared_ptr<NbButton> navItemType(int64_t kind, bool isLeft, const std::optional<std::string>& navText,
                                          Block action);
    std::shared_ptr<NbButton> navItemType(int64_t kind, bool isLeft, Block action);
    // A text button sized to its text (kind 16).
    std::shared_ptr<NbButton> navItemIsLeft(bool isLeft, const std::optional<std::string>& navText, Block action);
    // The older back button: "back_icon" (pressed "back_over"), 13 x 20.
    void setLeftButtonDefaultStyle();
    // A bar of its own (44 high, below the status bar) with a back button and
    // the title, for screens shown without a navigation bar; the block may
    // restyle the two.
    void setCustomNavigationBarWith(
        const std::string& title,
        const std::function<void(platform::ui::Button& back, platform::ui::Label& title)>& callback);

    // ---- Keyboard ----------------------------------------------------------------------
    // While the keyboard is up, a tap anywhere in the view ends editing.
    void setupForDismissKeyboard();
    void tapAnywhereToDismissKeyboard(platform::ui::GestureRecognizer& recognizer);
    void dismissKeyboard();

    // ---- Leaving and finding screens -------------------------------------------------------
    // Pops the top screen when the stack holds two or more; dismisses a
    // screen without navigation stack; closes a modally presented stack
    // whose root this is.
    virtual void popViewController();
    // The same steps as the base popViewController; never overridden.
    void privatePopViewController();
    // Pops back to the first stacked screen (from the root) of the named
    // class or a subclass, after handing it to the block; without one,
    // privatePopViewController.
    void popToViewControllerName(const std::string& className, const ScreenBlock& actionBlock);
    // Hands the first stacked screen of that class to the block; whether there was one.
    bool findViewControlleName(const std::string& className, const ScreenBlock& actionBlock);
    bool findViewControlleName(const std::string& className);
    // The key window's root, or the screen it presents (one level).
    static std::shared_ptr<platform::ui::ViewController> getTopViewControllerInKeyWindow();
    // Whether the top screen (the top of a base navigation stack) is exactly of the class.
    bool isAppointedVCInCurrentVCWithVCName(const std::string& className) const;
    // The screen owning the front view of the normal-level window.
    static std::shared_ptr<platform::ui::ViewController> getCurrentVC();
    // The nearest ancestor of that class or a subclass; nullptr when none.
    platform::ui::ViewController* getParentViewController(const std::string& className) const;

    // ---- Prompts ----------------------------------------------------------------------------
    // A TzAlertView with the title, the message and one "确定" in the theme
    // colour, the screen as delegate, shown at once.
    std::shared_ptr<TzAlertView> showPromptWithTitle(const std::optional<std::string>& title,
                                                     const std::optional<std::string>& msg);
    // A platform action sheet: cancel "取消", destructive "确定", shown in the
    // navigation controller's view; the caller answers its buttons.
    std::shared_ptr<platform::ui::ActionSheet> showActionSheet();

    // ---- Login gate ----------------------------------------------------------------------
    static constexpr int64_t kLoginPromptTag = 11111;
    static constexpr const char* kLoginTitle = "登录";
    static constexpr const char* kOpenNowTitle = "立即开通";
    // Runs the action when a user is signed in (where GateLook stops free
    // users, one with isNeedOpen gets the service prompt instead); otherwise opens the
    // login window with the completion. Whether the action ran.
    bool needLoginFunctionWithAction(Block action, Block completion = nullptr, bool isNeedOpen = false,
                                     std::shared_ptr<platform::ui::ViewController> target = nullptr);
    void showLoginViewControllerWithCompletion(Block completion);
    // The login window (tag 77777) slides up over the main window in 0.3 s
    // with a new first login screen; nothing while it is already key.
    static void showLoginVCrWithCompletion(Block completion);
    // It slides down again and the main window becomes key.
    void dismissLoginVCrWithCompletion(Block completion);
    // The not-signed-in prompt (tag 11111) over the screen; whether the
    // screen may show its content.
    bool showLoginPromptViewWithText(const std::string& text);
    bool showLoginPromptViewWithFrame(platform::ui::Rect frame, const std::string& text);
    void loginClick();
    // Removes the prompt (the handler of "cn.nerbo.quv.login").
    virtual void loginSuccess(const platform::Notification& notification);
    // Signs out, closes the screen and opens the login window.
    void loginOutAndDisMissVCAndShowLoignView();
    std::shared_ptr<platform::ui::View> loginPromptionView;

    // ---- App-lock PIN gate -----------------------------------------------------------------
    static constexpr int64_t kPinBackgroundTag = 10010;
    static constexpr const char* kPinPromptTitle = "请输入应用锁屏密码";
    // While the app lock is on: shows the PIN pad, keeps the blocks and
    // answers YES; otherwise NO (the caller acts at once).
    bool needEnterPINWithSuccessBlock(Block successBlock, Block cancelBlock);
    std::shared_ptr<platform::ui::PinViewController> showPINView();
    Block pinBlock;
    Block cancelBlcok;
    // Whether the last entry checked was the PIN (the PIN itself is never kept).
    bool correctPin = false;
    int64_t remainingPinEntries = 0;
    size_t pinLengthForPinViewController(platform::ui::PinViewController&) override { return 4; }
    bool pinViewControllerIsPinValid(platform::ui::PinViewController& pad, const std::string& pin) override;
    bool userCanRetryInPinViewController(platform::ui::PinViewController&) override { return true; }
    void pinViewControllerWillDismissAfterPinEntryWasSuccessful(platform::ui::PinViewController&) override;
    void pinViewControllerWillDismissAfterPinEntryWasCancelled(platform::ui::PinViewController&) override;

    // ---- Service, class-joining and sensitive-word prompts ------------------------------------
    void alertOpenBusinessWithLevel(int64_t level, std::shared_ptr<platform::ui::ViewController> target = nullptr);
    void showOpenBusinessViewController();
    void showJoinClassMainViewController(std::shared_ptr<platform::ui::ViewController> target);
    void navigationToWebView(const std::string& url, const std::string& title);
    bool haveSensitivePrompt(const std::string& text, const std::function<void(TzAlertView& alert)>& alertViewBlock);
    bool haveSensitivePrompt(const std::string& text);
    void sendSMSWithPhone(const std::string& phone, const std::string& body);

    // ---- Drawer, tab bar, avatar and unread marks ----------------------------------------
    // The main window's root when it is the side drawer; nullptr otherwise
    // (a stored value is never returned).
    platform::ui::DrawerController* menuController() const;
    void setMenuController(platform::ui::DrawerController*) {}
    // The drawer's centre when it is a tab bar controller (kept once found).
    std::shared_ptr<platform::ui::TabBarController> tabBar();
    void setTabBar(std::shared_ptr<platform::ui::TabBarController> tabBar) { tabBar_ = std::move(tabBar); }
    // The selected tab's navigation stack at the first read (kept).
    std::shared_ptr<platform::ui::NavigationController> selectedTabBarNavigationVC();
    void setSelectedTabBarNavigationVC(std::shared_ptr<platform::ui::NavigationController> nav) {
        selectedNav_ = std::move(nav);
    }
    // The role's avatar as the left bar button (kind 18), toggling the
    // drawer's left panel.
    void updateSmallHeadImage();
    // Sets the research red-dot flag from the notification's bool (another
    // type counts as false), then updateSmallHeadImage.
    void updateHeadImageRedFlag(const platform::Notification& notification);
    // The tag of the unread mark of the tab at the index: -999 - index.
    static constexpr int64_t unreadMarkTag(int64_t index) { return -999 - index; }
    void setTabBarUnreadFlag(bool isShow, int64_t num);
    static void setTabBarUnreadFlagWithTabBarController(platform::ui::TabBarController& tabBar, bool isShow,
                                                        int64_t num);
    // Whether this screen's navigation stack is one of the tabs.
    bool tabBarViewcontrollersHaveMyVC();

protected:
    // The screen as a shared pointer of its own kind.
    template <class T>
    std::shared_ptr<T> self() {
        return std::dynamic_pointer_cast<T>(sharedController());
    }

    // ---- Blocks and delegates ------------------------------------------------------------
    // weakly(&X::method) and whileShown([this]{ ... }) come from the platform's
    // screen: blocks that hold the screen weakly and do nothing once it is gone.
    // The screen as one of the delegate interfaces it implements, sharing
    // the screen's ownership (a delegate held weakly goes with the screen);
    // nullptr when the screen does not implement I:
    //   field->delegate = asDelegate<platform::ui::TextFieldDelegate>();
    template <class I>
    std::shared_ptr<I> asDelegate() {
        auto* delegate = dynamic_cast<I*>(this);
        if (!delegate) return nullptr;
        return std::shared_ptr<I>(sharedController(), delegate);
    }

    // Applies the bar looks of every appearance: opaque, theme tint, white title, light status bar.
    void styleNavigationBar();
    // The theme colour into the navigation bar when this screen is on top of its stack.
    void tintNavigationBarOnTop();

private:
    // Whether the screen is off every window's screens: neither it nor a
    // container above it is presented, and the view of the topmost is in
    // no window (a screen in a tab behind or under a pushed one is still on).
    bool isOffTheScreens() const;

    std::shared_ptr<platform::ui::TabBarController> tabBar_;
    std::shared_ptr<platform::ui::NavigationController> selectedNav_;
    std::shared_ptr<platform::ui::TapGestureRecognizer> dismissTap_;
    bool keyboardObserved_ = false;
};

}  // namespace quv
