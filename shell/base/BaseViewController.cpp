/*
 * Runs the life cycle that derived screens share, builds their bar buttons, and helps them leave,
 * find each other and show prompts. viewDidLoad fixes the sizes, sets the back button and styles
 * the bar before it calls the four hooks, so a hook starts from a finished frame and may replace
 * what was set. The shorter button builders feed the four-argument navItemType, which reads a
 * table row, adjusts it for a few kinds and installs the result as a bar item. A button without an
 * action ends in privatePopViewController, which chooses between popping and dismissing. The
 * screens of a stack share one navigation bar, so its look is applied again at each appearance.
 * Callbacks kept by buttons, recognizers and observers hold the screen weakly, and the destructor
 * drops the observers registered under it.
 */
#include "shell/base/BaseViewController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/ThemeFollowing.h"
#include "helpers/TzDeviceHelper.h"
#include "helpers/UIImageCategory.h"
#include "helpers/UIViewCategory.h"
#include "platform/devices/ImageDownloader.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "session/UserModuleData.h"
#include "shell/BaseNavigationViewController.h"
#include "shell/base/BarLook.h"
#include "shell/base/ScreenClass.h"
#include "views/buttons/NbButton.h"

namespace quv {

using platform::ui::Color;
using platform::ui::EdgeInsets;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::ViewController;

QUV_REGISTER_SCREEN(BaseViewController)

namespace {

// The major system version: the integer value of the version text.
int baseScreenSystemVersion() {
    // strtol stops at the first character that is not a digit, so "13.5.1" gives 13. A text that
    // does not start with a number gives 0, which viewDidLoad treats as a system before 7.
    return static_cast<int>(std::strtol(TzDeviceHelper::sysVersion().c_str(), nullptr, 10));
}

// One navigation-bar button kind: an icon (by theme name) or a fixed text,
// and its size. A kind without icon and text shows the caller's text.
struct NavItemKind {
    // Looked up through the theme, so the same kind can show a different picture per theme. A row
    // with an icon counts as an icon button even when the theme has no such picture.
    const char* icon = nullptr;
    // Replaces the caller's text when set: kind 1 shows its own title whatever text is passed in.
    const char* text = nullptr;
    // Rows that name no size get 40 x 20. navItemType uses the same two numbers for a kind outside
    // the table, so change them together.
    double width = 40;
    double height = 20;
};

// The row's position is the kind number that callers pass, so rows must not be reordered or
// removed. A new kind goes at the end together with a higher kNavItemKinds; raising the constant
// alone would leave an empty row that behaves as a plain text button.
const NavItemKind kNavItemTable[BaseViewController::kNavItemKinds] = {
    /* 0 */ {.icon = "back_icon", .width = 25, .height = 40},
    /* 1 */ {.text = "取消"},
    /* 2 */ {.text = "发表"},
    /* 3 */ {.text = "保存"},
    /* 4 */ {.text = "取消"},
    /* 5 */ {.text = "提交"},
    /* 6 */ {.text = "编辑"},
    /* 7 */ {.icon = "nav_down_icon", .width = 25, .height = 25},
    /* 8 */ {.icon = "nav_search_icon", .width = 28, .height = 30},
    /* 9 */ {.icon = "GrowthAddP", .width = 25, .height = 25},
    /* 10 */ {.icon = "msg_more", .width = 25, .height = 25},
    /* 11 */ {.icon = "PublicAccount_ios", .width = 25, .height = 25},
    /* 12 */ {.text = "发送"},
    /* 13 */ {.text = "完成"},
    /* 14 */ {.text = "清空"},
    /* 15 */ {.icon = "check_history_notify", .width = 25, .height = 25},
    /* 16 */ {},
    /* 17 */ {.text = "发动态", .width = 50},
    /* 18 */ {.width = 28, .height = 28},
    /* 19 */ {.icon = "refresh", .width = 25, .height = 25},
    /* 20 */ {.icon = "sandian_nav_btn", .width = 45, .height = 35},
    /* 21 */ {.text = "上传", .height = 30},
    /* 22 */ {.text = "发布", .height = 30},
    /* 23 */ {.text = "作业报告", .width = 55, .height = 30},
    /* 24 */ {.icon = "collect", .width = 25, .height = 25},
    /* 25 */ {.icon = "share", .width = 25, .height = 25},
    /* 26 */ {.icon = "addresslist", .width = 25, .height = 25},
    /* 27 */ {.text = "请假信息", .width = 55, .height = 30},
    /* 28 */ {.icon = "pointExplanation", .width = 25, .height = 25},
    /* 29 */ {.icon = "setting", .width = 25, .height = 25},
    /* 30 */ {.icon = "scan", .width = 25, .height = 25},
    /* 31 */ {.icon = "study_recently", .width = 25, .height = 25},
    /* 32 */ {.icon = "study_app", .width = 25, .height = 25},
    /* 33 */ {.icon = "attandance_date", .width = 25, .height = 25},
    /* 34 */ {.text = "发起投票", .width = 55, .height = 30},
    /* 35 */ {.icon = "menu_icon", .width = 25, .height = 25},
    /* 36 */ {.text = "刷新"},
    /* 37 */ {.icon = "add_topic", .width = 25, .height = 25},
    /* 38 */ {.text = "积分明细", .width = 55, .height = 30},
    /* 39 */ {.text = "兑换记录", .width = 55, .height = 30},
};

// The current role's avatar into the button: the local picture or the
// placeholder now, the picture of its address when it has come.
void loadAvatarInto(const std::shared_ptr<NbButton>& button) {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    std::shared_ptr<platform::ui::Image> placeholder;
    // The pictures are tried in order: the local file of the role, the themed placeholder, then
    // the named image at 28 x 28. Each step runs only if the one before gave nothing.
    if (role) placeholder = UserModuleData::getUserImageWithFileName(std::to_string(role->roleId));
    if (!placeholder) placeholder = BaseHelperTheme::themeImageWithImageName("homeUserContent");
    if (!placeholder) placeholder = platform::ui::Image::named("homeUserContent", {28, 28});
    button->setImage(placeholder);
    // With no role or no address there is nothing to download, and the picture set above stays.
    if (!role || !role->avatarThumb || role->avatarThumb->empty()) return;
    // The download may finish after the button has been replaced or its screen has gone. A weak
    // pointer keeps the request from holding the button alive until then.
    std::weak_ptr<NbButton> weak = button;
    platform::ImageDownloader::sharedDownloader()->downloadImageWithURL(
        *role->avatarThumb + "?v=1", [weak](std::shared_ptr<platform::ui::Image> image) {
            auto b = weak.lock();
            // A download without an image leaves the placeholder in place instead of blanking the
            // button.
            if (b && image) b->setImage(image);
        });
}

}  // namespace

BaseViewController::BaseViewController() = default;

BaseViewController::~BaseViewController() {
    // Observers are registered with this object as owner, the keyboard ones below among them.
    // Removing them here keeps the centre from holding entries for a destroyed screen.
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

void BaseViewController::styleNavigationBar() {
    // Without a navigation controller there is no bar to style, but the status bar is still set to
    // light below.
    if (auto* nav = navigationController()) {
        auto bar = nav->navigationBar();
        bar->setTranslucent(false);
        bar->setBarTintColor(BaseHelperTheme::currentThemeColor());
        platform::ui::TitleTextAttributes white;
        white.color = Color::white();
        // Starts from the attributes the bar already has and merges in the colour; writing a fresh
        // set would drop whatever else was configured for the title.
        auto attributes = bar->titleTextAttributes();
        attributes.merge(white);
        bar->setTitleTextAttributes(attributes);
    }
    platform::ui::Application::shared()->setStatusBarStyle(platform::ui::StatusBarStyle::LightContent);
}

void BaseViewController::tintNavigationBarOnTop() {
    auto* nav = navigationController();
    // The bar belongs to the whole stack. A screen covered by another one must not recolour it, so
    // only the top screen goes on.
    if (!nav || nav->topViewController().get() != this) return;
    nav->navigationBar()->setBarTintColor(BaseHelperTheme::currentThemeColor());
}

void BaseViewController::viewDidLoad() {
    view()->setBackgroundColor(Color::withRGBA(0.965, 0.961, 0.956));
    const Rect bounds = platform::ui::Screen::main().bounds;
    const double w = bounds.width(), h = bounds.height();
    const bool modern = baseScreenSystemVersion() >= 7;
    // On a 375 x 667 screen from version 7 on, screenRect is (0, 64, 375, 603) and screenSize is
    // 375 x 603. Before 7 the rectangle starts at 44 and is 623 high, while screenSize still takes
    // off 64.
    const double barBottom = modern ? 64 : 44;
    screenRect = Rect(0, barBottom, w, h - barBottom);
    if (modern) edgesForExtendedLayout = platform::ui::RectEdgeNone;
    screenSize = Size{w, h - 64};
    // hideLeftNav is read only here, so setting it later has no effect on the button. This comes
    // before the hooks so that a screen's own left item replaces the default one.
    if (!hideLeftNav) navItemType(kBackItem, true, nullptr);
    styleNavigationBar();
    // A screen that outlives a sign-in (a tab's root, the drawer) keeps the
    // bar it is on top of in the theme colour that the new role has.
    ThemeFollowing::follow(*view(), whileShown([this] { tintNavigationBarOnTop(); }), "navigationBar");
    // The platform's own step runs before the hooks, and each hook may rely on the ones before it:
    // createViews, for example, places what createFields made.
    ViewController::viewDidLoad();
    loadData();
    createFields();
    createViews();
    createEvents();
}

void BaseViewController::viewWillAppear(bool animated) {
    // Every appearance shows the bar again. A screen that wants it hidden has to hide it after
    // calling this method.
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, false);
    ViewController::viewWillAppear(animated);
    // Another screen of the stack may have restyled the shared bar since this one was last
    // visible.
    styleNavigationBar();
}

void BaseViewController::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    // Disappearing also happens when another screen is merely pushed or presented on top. The
    // check keeps the spinner in that case, since this screen will come back.
    if (isOffTheScreens()) progressHud().takeAway();
}

void BaseViewController::didMoveToParentViewController(platform::ui::ViewController* parent) {
    ViewController::didMoveToParentViewController(parent);
    // A null parent means the screen was removed from its container; moving to a new container
    // leaves the spinner alone.
    if (!parent) progressHud().takeAway();
}

bool BaseViewController::isOffTheScreens() const {
    // Climbs to the outermost container, because a covered screen's own view may have no window
    // while its container is still shown. For a screen in a stack inside a tab bar, the tab bar
    // controller's view decides. A popped screen has no parent left, so its own view decides.
    const platform::ui::ViewController* top = this;
    while (top->parentViewController()) top = top->parentViewController();
    // A presented container still counts as on screen, even if its view is in no window at the
    // moment, for instance under another presentation.
    if (top->presentingViewController()) return false;
    // viewIfLoaded does not create the view, so asking the question has no side effect; a view
    // that was never loaded counts as off screen.
    auto shown = top->viewIfLoaded();
    return !shown || !shown->window();
}

// ---- Navigation bar ----------------------------------------------------------------------

std::shared_ptr<NbButton> BaseViewController::navItemType(int64_t kind, bool isLeft,
                                                          const std::optional<std::string>& navText, Block action) {
    // Absent and empty text are treated alike. The caller's text survives only for kinds whose row
    // has no fixed text, which includes the icon kinds.
    std::string text = navText.value_or("");
    double width = 40, height = 20;
    std::shared_ptr<platform::ui::Image> image;
    // This range check guards the table access. A number outside it is not rejected: it gives a 40
    // x 20 button with the caller's text.
    if (kind >= 0 && kind < kNavItemKinds) {
        const NavItemKind& k = kNavItemTable[kind];
        width = k.width;
        height = k.height;
        // Measures within 80 x 20 in the 14 point font that the title gets further down. If one
        // font changes, the other must too, or the width no longer fits the text.
        if (kind == kTextItem) width = BaseHelperText::getSizeWithString(text, Font::system(14), 80, 20).width;
        if (k.icon) image = BaseHelperTheme::themeImageWithImageName(k.icon);
        if (k.text) text = k.text;
    }
    // Decided by the table and not by whether the image was found, so a missing theme picture does
    // not turn the button into a text one.
    const bool isIcon = kind >= 0 && kind < kNavItemKinds && kNavItemTable[kind].icon != nullptr;
    std::shared_ptr<platform::ui::Image> highlighted;
    if (image) highlighted = UIImageCategory::changeImageColor(image, Color::withWhite(0.702));

    auto button = std::make_shared<NbButton>(Rect(0, 0, width, height));
    if (kind == kBackItem) {
        button->setFrame(Rect(0, 0, 25, 40));
        // Equal and opposite side insets move the icon 10 points to the left without changing its
        // width, while the frame keeps the full 25 x 40 for touches.
        button->setImageEdgeInsets(EdgeInsets{5, -10, 5, 10});
    } else if (kind == 35) {
        button->setImageEdgeInsets(EdgeInsets{2, -2, 2, 4});
    } else if (kind == 20) {
        // Leaves an area of 17 x 21 at the right end of the 45 x 35 button (45 - 28 and 35 - 14),
        // so the icon sits at the edge while the touch area stays wide.
        button->setImageEdgeInsets(EdgeInsets{7, 28, 7, 0});
    } else if (kind == kAvatarItem) {
        loadAvatarInto(button);
        button->setFrame(Rect(0, 0, 28, 28));
        button->layer().setCornerRadius(15);
        // The corner radius alone does not cut the picture; clipping to the bounds makes it round.
        button->setClipsToBounds(true);
    }
    if (isIcon) {
        // Only the normal state turns white; the selected and highlighted states below keep the
        // grey copy, so a press remains visible.
        button->setImage(BarLook::current().whiteButtons && image
                             ? UIImageCategory::changeImageColor(image, Color::white())
                             : image);
        button->setImage(highlighted, platform::ui::StateSelected);
        button->setImage(highlighted, platform::ui::StateHighlighted);
    } else if (!isLeft) {
        if (BarLook::current().whiteButtons) button->setTitleColor(Color::white());
        button->setTitle(text);
        // The title moves up to 15 points toward the screen's edge, but never
        // past the button's right side (the bar's margin); a title wider than
        // the button reaches out to the left instead.
        const double room = width - std::ceil(BaseHelperText::sizeOfString(text, Font::system(14)).width);
        // With a width of 40 and a title of 28, room is 12 and the title moves 12 points to the
        // right. A width of 50 and a title of 30 give 20, capped at 15. A width of 55 and a title
        // of 60 give -5, so the left inset becomes -5 and the right one 0.
        button->setTitleEdgeInsets(EdgeInsets{0, std::min(room, 0.0), 0, -std::clamp(room, 0.0, 15.0)});
    }
    // Left titles are set only here, beside the icon if the kind has one. The button becomes 70
    // wide whatever the table or the measured text gave, and the insets chosen above for the kind
    // are overwritten.
    if (isLeft && !text.empty()) {
        UIViewCategory::setFrameWidth(*button, 70);
        button->setImageEdgeInsets(EdgeInsets{5, -30, 5, 10});
        button->setTitle(text);
        button->setTitleEdgeInsets(EdgeInsets{0, -30, 0, 0});
    }
    if (action) {
        button->addActionWithBlock(std::move(action));
    } else {
        // The button is held by the screen's navigation item, so a strong reference back would
        // keep both alive. popViewController is virtual, so a screen that overrides it also
        // changes its default back button.
        button->addActionWithBlock(weakly(&BaseViewController::popViewController));
    }
    button->titleLabel()->setFont(Font::system(14));

    std::shared_ptr<platform::ui::View> itemView = button;
    auto global = QuvGlobal::sharedQuvGlobal();
    if (kind == kAvatarItem && BarLook::current().avatarQuestionnaireDot && global->isTeacher() &&
        global->isRedDotForResearch()) {
        auto container = std::make_shared<platform::ui::View>(Rect(0, 0, 44, 44));
        container->addSubview(button);
        // The button is placed in the container before the dot is made, because the dot's position
        // is computed from the button's frame. With the 28 x 28 button centred in 44 x 44, the dot
        // starts at x 31, y 8 and overlaps the avatar's upper right corner.
        UIViewCategory::setUIViewMiddle(*button);
        auto dot =
            std::make_shared<platform::ui::ImageView>(Rect(button->frame().maxX() - 5, button->frame().y(), 8, 8));
        dot->setImage(BaseHelperImages::getRoundRedColorImg());
        dot->setTag(kAvatarRedDotTag);
        container->addSubview(dot);
        itemView = container;
    }
    auto item = platform::ui::BarButtonItem::withCustomView(itemView);
    if (isLeft) {
        navigationItem()->setLeftBarButtonItem(item);
    } else {
        navigationItem()->setRightBarButtonItem(item);
    }
    // This is the button itself even when the bar item wraps it in a container, so callers can go
    // on changing its title or image.
    return button;
}

std::shared_ptr<NbButton> BaseViewController::navItemType(int64_t kind, bool isLeft, Block action) {
    return navItemType(kind, isLeft, std::nullopt, std::move(action));
}

std::shared_ptr<NbButton> BaseViewController::navItemIsLeft(bool isLeft, const std::optional<std::string>& navText,
                                                            Block action) {
    return navItemType(kTextItem, isLeft, navText, std::move(action));
}

void BaseViewController::setLeftButtonDefaultStyle() {
    auto button = std::make_shared<NbButton>(Rect(0, 0, 13, 20));
    // Built without navItemType, so neither the white icons of BarLook nor the grey pressed copy
    // apply; the pressed look is a picture of its own.
    button->setImage(BaseHelperTheme::themeImageWithImageName("back_icon"));
    auto over = BaseHelperTheme::themeImageWithImageName("back_over");
    button->setImage(over, platform::ui::StateSelected);
    button->setImage(over, platform::ui::StateHighlighted);
    button->addActionWithBlock(weakly(&BaseViewController::popViewController));
    button->titleLabel()->setFont(Font::system(14));
    navigationItem()->setLeftBarButtonItem(platform::ui::BarButtonItem::withCustomView(button));
}

void BaseViewController::setCustomNavigationBarWith(
    const std::string& title,
    const std::function<void(platform::ui::Button& back, platform::ui::Label& title)>& callback) {
    const double screenWidth = platform::ui::Screen::main().bounds.width();
    // Below the status bar, which lies over the top of every window here
    // whatever the system version says.
    const double y = platform::ui::Application::shared()->statusBarHeight();
    auto bar = std::make_shared<platform::ui::View>(Rect(0, y, screenWidth, 44));
    view()->addSubview(bar);
    auto back = std::make_shared<platform::ui::Button>(Rect(0, 0, 41, 39), platform::ui::ButtonType::Custom);
    back->setBackgroundColor(Color::clear());
    back->setImage(BaseHelperTheme::themeImageWithImageName("back_button_icon"));
    // Leaves about 10.95 x 19.5 for the arrow inside a 41 x 39 button, which keeps the touch area
    // much larger than the picture.
    back->setImageEdgeInsets(EdgeInsets{9.75, 15.025, 9.75, 15.025});
    back->addAction(platform::ui::TouchUpInside, weakly(&BaseViewController::popViewController));
    bar->addSubview(back);
    // The same 80 points stay free on both sides, so the title is centred on the screen and clear
    // of the back button. A 375 wide screen leaves 215 for it.
    auto label = std::make_shared<platform::ui::Label>(Rect(80, 0, screenWidth - 160, 30));
    label->setBackgroundColor(Color::clear());
    label->setText(title);
    label->setTextColor(Color::white());
    label->setFont(Font::boldSystem(18));
    label->setTextAlignment(platform::ui::TextAlignment::Center);
    bar->addSubview(label);
    UIViewCategory::setSubViewsMiddle(*bar);
    // Runs last, so that the caller's changes to the two views are not overwritten by the set-up
    // above.
    if (callback) callback(*back, *label);
}

// ---- Keyboard ----------------------------------------------------------------------------

void BaseViewController::setupForDismissKeyboard() {
    // A second call would register both observers again and replace the recognizer while the old
    // one might still be attached to the view.
    if (keyboardObserved_) return;
    keyboardObserved_ = true;
    dismissTap_ =
        std::make_shared<platform::ui::TapGestureRecognizer>(weakly(&BaseViewController::tapAnywhereToDismissKeyboard));
    auto center = platform::NotificationCenter::defaultCenter();
    // The recognizer is on the view only while the keyboard is up, so at other times taps reach
    // the content without passing through it. Both handlers use the same dismissTap_, which is why
    // hiding removes exactly what showing added.
    center->addObserver(this, platform::ui::Keyboard::kWillShowNotification,
                        whileShown([this](const platform::Notification&) {
                            if (isViewLoaded()) view()->addGestureRecognizer(dismissTap_);
                        }),
                        nullptr, &platform::dispatch::main());
    center->addObserver(this, platform::ui::Keyboard::kWillHideNotification,
                        whileShown([this](const platform::Notification&) {
                            if (isViewLoaded()) view()->removeGestureRecognizer(dismissTap_.get());
                        }),
                        nullptr, &platform::dispatch::main());
}

void BaseViewController::tapAnywhereToDismissKeyboard(platform::ui::GestureRecognizer&) {
    dismissKeyboard();
}

void BaseViewController::dismissKeyboard() {
    // Asking for view() could load it just to end editing, so a screen without a loaded view is
    // left alone.
    if (isViewLoaded()) view()->endEditing(true);
}

// ---- Leaving and finding screens -----------------------------------------------------------

void BaseViewController::popViewController() {
    privatePopViewController();
}

void BaseViewController::privatePopViewController() {
    auto* nav = navigationController();
    // Pops whatever is on top of the stack, which need not be this screen. With a single screen
    // there is nothing to pop, so the last branch dismisses through the top screen instead.
    if (nav && nav->viewControllers().size() >= 2) {
        nav->popViewController(true);
    } else if (!nav) {
        dismissViewController(true);
    } else if (auto top = nav->topViewController()) {
        top->dismissViewController(true);
    }
}

void BaseViewController::popToViewControllerName(const std::string& className, const ScreenBlock& actionBlock) {
    auto* nav = navigationController();
    if (nav) {
        for (const auto& screen : nav->viewControllers()) {
            if (!isScreenOfKind(*screen, className)) continue;
            // Holds the target while the block runs, since the block may change the stack. The
            // search ends right after, so the list is not walked further. In a stack A, B, C with
            // B named, the block gets B and then C is popped.
            auto keep = screen;
            if (actionBlock) actionBlock(*keep);
            nav->popToViewController(keep.get(), true);
            return;
        }
    }
    // Reached without a navigation controller or without a match. The block has not run then, and
    // the screen simply goes back one step.
    privatePopViewController();
}

bool BaseViewController::findViewControlleName(const std::string& className, const ScreenBlock& actionBlock) {
    auto* nav = navigationController();
    if (!nav) return false;
    // Searches from the root and stops at the first match, so a second screen of the same class
    // higher up is not reported. The calling screen is in the stack too and can match itself.
    for (const auto& screen : nav->viewControllers()) {
        if (!isScreenOfKind(*screen, className)) continue;
        if (actionBlock) actionBlock(*screen);
        return true;
    }
    return false;
}

bool BaseViewController::findViewControlleName(const std::string& className) {
    return findViewControlleName(className, nullptr);
}

std::shared_ptr<ViewController> BaseViewController::getTopViewControllerInKeyWindow() {
    auto key = platform::ui::Window::keyWindow();
    if (!key) return nullptr;
    auto root = key->rootViewController();
    // Looks one presentation deep: a screen presented by the presented one is not followed.
    if (root && root->presentedViewController()) return root->presentedViewController();
    return root;
}

bool BaseViewController::isAppointedVCInCurrentVCWithVCName(const std::string& className) const {
    auto top = getTopViewControllerInKeyWindow();
    if (!top) return false;
    // Only a BaseNavigationViewController is opened up to its top screen; another container is
    // compared by its own class name. The names must be equal, so unlike the searches above a
    // subclass does not match.
    if (auto* nav = dynamic_cast<BaseNavigationViewController*>(top.get())) {
        auto shown = nav->topViewController();
        return shown && screenClassName(*shown) == className;
    }
    return screenClassName(*top) == className;
}

std::shared_ptr<ViewController> BaseViewController::getCurrentVC() {
    auto window = platform::ui::Window::keyWindow();
    // The key window can be one at another level, such as an alert's. In that case the first
    // window at the normal level is used, and nullptr comes back if there is none.
    if (!window || window->windowLevel() != platform::ui::Window::LevelNormal) {
        window = nullptr;
        for (const auto& w : platform::ui::Application::shared()->windows()) {
            if (w->windowLevel() == platform::ui::Window::LevelNormal) {
                window = w;
                break;
            }
        }
    }
    if (!window) return nullptr;
    if (!window->subviews().empty()) {
        // The next responder of a controller's root view is that controller, which leads from the
        // first subview to its screen. If the responder is something else, the window's root
        // controller is the answer.
        if (auto* owner = dynamic_cast<ViewController*>(window->subviews().front()->nextResponder()))
            return owner->sharedController();
    }
    return window->rootViewController();
}

ViewController* BaseViewController::getParentViewController(const std::string& className) const {
    // Starts at the parent, so the screen never finds itself. The result is a plain pointer that
    // does not keep the ancestor alive.
    for (ViewController* parent = parentViewController(); parent; parent = parent->parentViewController()) {
        if (isScreenOfKind(*parent, className)) return parent;
    }
    return nullptr;
}

// ---- Prompts ------------------------------------------------------------------------------

std::shared_ptr<TzAlertView> BaseViewController::showPromptWithTitle(const std::optional<std::string>& title,
                                                                     const std::optional<std::string>& msg) {
    auto alert =
        std::make_shared<TzAlertView>(title, msg, asDelegate<TzAlertViewDelegate>(),
                                      std::vector<ButtonDescription>{{"确定", BaseHelperTheme::currentThemeColor()}});
    // The alert is already showing when the caller gets it, so changes made through the returned
    // pointer come after it has appeared.
    alert->show();
    return alert;
}

std::shared_ptr<platform::ui::ActionSheet> BaseViewController::showActionSheet() {
    auto sheet = std::make_shared<platform::ui::ActionSheet>(
        std::nullopt, asDelegate<platform::ui::ActionSheetDelegate>(), std::string("取消"), std::string("确定"),
        std::vector<std::string>{});
    auto* nav = navigationController();
    // Inside a stack the sheet goes into the navigation controller's view, so that it covers the
    // bar as well as the content; otherwise this screen's view has to serve.
    sheet->showInView(nav ? *nav->view() : *view());
    return sheet;
}

}  // namespace quv
