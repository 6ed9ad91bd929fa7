// The base screen's gates and prompts: the login gate and the login window,
// the app-lock PIN gate, and the service, class-joining, sensitive-word and
// text-message prompts.
#include <cstdio>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/AlertHelperView.h"
#include "helpers/BaseHelperAppLock.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/TzDeviceHelper.h"
#include "helpers/UserLevelHelper.h"
#include "platform/devices/MessageComposer.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "session/UserModuleData.h"
#include "shell/BaseNavigationViewController.h"
#include "shell/PromptViews.h"
#include "shell/RouteHelper.h"
#include "shell/base/BaseViewController.h"
#include "shell/base/GateLook.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::Window;

namespace {

constexpr platform::Duration kLoginSlide{300};

// The login window of the process and the window it covers.
struct LoginWindows {
    // Stays here after a dismissal, hidden and without a root controller, and is used again by the
    // next login.
    std::shared_ptr<Window> login;
    // Weak, so that a login does not keep the covered window alive. If it is gone by the time of
    // the dismissal, no window is made key in its place.
    std::weak_ptr<Window> application;
};

// The first call also registers the reset. The reset assigns an empty value to the same static
// object, so references handed out earlier stay valid while the stored login window is let go.
LoginWindows& loginWindows() {
    static LoginWindows windows;
    static const bool registered = [] {
        platform::SharedInstances::registerReset([] { loginWindows() = LoginWindows{}; });
        return true;
    }();
    (void)registered;
    return windows;
}

// The application delegate's own window comes first; the main window is the fallback when the
// delegate is gone or has no window.
std::shared_ptr<Window> applicationWindow() {
    if (auto d = platform::ui::Application::shared()->delegate.lock())
        if (auto window = d->window()) return window;
    return UIApplicationAppInfo::mainWindow();
}

// Replaces the first "%@" and leaves any later one as it is. With a brand title of "X", "开通%@"
// becomes "开通X"; a text without the mark comes back unchanged.
std::string withBrand(const char* format) {
    std::string text = format;
    const auto at = text.find("%@");
    if (at != std::string::npos) text.replace(at, 2, AlertHelperView::brandTitle());
    return text;
}

std::shared_ptr<platform::ui::ViewController> mainRootViewController() {
    auto window = UIApplicationAppInfo::mainWindow();
    return window ? window->rootViewController() : nullptr;
}

// The route's target is presented at the root of a navigation stack of its own.
void presentedInStack(RouteParameters& parameters) {
    parameters[route::kNavigationType] = uint64_t{route::kPresent};
    parameters[route::kInStack] = true;
}

void noticeAlert(const std::string& message, const std::string& button) {
    platform::ui::AlertView::showWithActions(std::string("提示"), message, {.title = button, .action = nullptr});
}

}  // namespace

// ---- Login gate ---------------------------------------------------------------------------

bool BaseViewController::needLoginFunctionWithAction(Block action, Block completion, bool isNeedOpen,
                                                     std::shared_ptr<platform::ui::ViewController> target) {
    // The gate has three outcomes: signed out, the login window opens; signed in and not stopped,
    // the action runs at once; stopped for want of the service, a prompt explains why. The action
    // is not kept for later, so after a login the caller has to come through the gate again.
    auto global = QuvGlobal::sharedQuvGlobal();
    if (!global->getIsLogin()) {
        // The completion is handed on to the login window, where it runs once the window has slid
        // in, not once the user has signed in. On the other paths of the gate it is dropped
        // unused.
        showLoginViewControllerWithCompletion(std::move(completion));
        return false;
    }
    // A user is stopped when all three hold: the caller asks for the service, the edition stops
    // free users, and this user is one. If any of them fails, the action goes ahead.
    if (!isNeedOpen || !GateLook::current().stopsFreeUsers || !global->getIsFreeUser()) {
        if (action) action();
        // The login state is read again because the action has just run and may have changed it.
        return global->getIsLogin();
    }
    auto role = global->currentRole();
    // Without a current role, join id 0 is asked about and level 0 is passed on below.
    const int64_t joinId = role ? role->joinId : 0;
    if (global->isTeacher()) {
        noticeAlert("抱歉!暂时不能提供此服务", "确定");
    } else if (UserModuleData::getBusinessCheckStatusWithJoinId(joinId) == 1) {
        // Status 1 is tested before class membership, so a user with an application under way is
        // told to wait whether or not a class has been joined. After that, a user outside a class
        // with a status other than 0 sees nothing, and the rest get the prompt for their level.
        noticeAlert("您已提交过业务开通申请，请耐心等待审核!", "我知道了");
    } else if (!global->getIsJoinClassUser() && UserModuleData::getBusinessCheckStatusWithJoinId(joinId) != 0) {
        // Nothing to say.
    } else {
        alertOpenBusinessWithLevel(role ? role->level : 0, std::move(target));
    }
    return false;
}

void BaseViewController::showLoginViewControllerWithCompletion(Block completion) {
    showLoginVCrWithCompletion(std::move(completion));
}

void BaseViewController::showLoginVCrWithCompletion(Block completion) {
    // The login screen is made by its registered name. If that name is not registered, nothing
    // opens and the completion does not run.
    auto login = ScreenRegistry::create(BaseNavigationViewController::kFirstLoginClassName);
    if (!login) return;
    auto stack = std::make_shared<BaseNavigationViewController>(login);
    auto& windows = loginWindows();
    windows.application = applicationWindow();
    const Rect bounds = platform::ui::Screen::main().bounds;
    if (!windows.login) {
        windows.login = platform::ui::View::make<Window>(bounds);
        windows.login->setTag(UIApplicationAppInfo::kLoginWindowTag);
    }
    auto window = windows.login;
    // A second call while the login window is already key changes nothing on screen, and its
    // completion is dropped.
    if (window->isKeyWindow()) return;
    // Puts the window one screen height down without animation, so that the slide has a starting
    // point. On a screen 667 high it goes from y 667 to y 0.
    platform::ui::View::performWithoutAnimation([&] { window->setFrame(bounds.offsetBy(0, bounds.height())); });
    window->setRootViewController(stack);
    window->makeKeyAndVisible();
    platform::ui::View::animate(
        kLoginSlide, [&] { window->setFrame(bounds); },
        [completion](bool) {
            if (completion) completion();
        });
}

void BaseViewController::dismissLoginVCrWithCompletion(Block completion) {
    auto window = loginWindows().login;
    if (!window) return;
    const Rect bounds = platform::ui::Screen::main().bounds;
    platform::ui::View::animate(
        kLoginSlide, [&] { window->setFrame(bounds.offsetBy(0, bounds.height())); },
        [window, completion](bool finished) {
            // An interrupted slide leaves the window, its root controller and the key window as
            // they are, and the completion does not run.
            if (!finished) return;
            // Clearing the root lets go of the login stack, though the window itself is kept for
            // the next login. The window is hidden before the application window becomes key
            // again, and the completion comes last so that it finds the application window in
            // front.
            window->setRootViewController(nullptr);
            window->setHidden(true);
            if (auto app = loginWindows().application.lock()) app->makeKeyAndVisible();
            if (completion) completion();
        });
}

bool BaseViewController::showLoginPromptViewWithText(const std::string& text) {
    // An empty rectangle asks for the default area, worked out in the function below.
    return showLoginPromptViewWithFrame(Rect(), text);
}

// The result tells whether the user is signed in, not whether a prompt is shown: a signed-in user
// without the needed level gets a prompt and still the answer true.
bool BaseViewController::showLoginPromptViewWithFrame(Rect frame, const std::string& text) {
    const bool signedIn = QuvGlobal::sharedQuvGlobal()->getIsLogin();
    if (signedIn) {
        // The prompt left from before is taken away first. Otherwise the tag test below would find
        // it, and a user who has signed in since would keep the login button instead of the one
        // for opening the service.
        if (loginPromptionView) loginPromptionView->removeFromSuperview();
        if (UserLevelHelper::haveLevelToDoWithFunctionName("LevelFor_DeskMainViewController", nullptr)) return true;
    }
    // One prompt per view: a repeated call leaves the first in place, with its own text and frame.
    if (view()->viewWithTag(kLoginPromptTag)) return signedIn;
    const Rect screen = platform::ui::Screen::main().bounds;
    if (frame.width() <= 0 || frame.height() <= 0) {
        // True when the parent's parent is a tab bar controller, as for a screen directly in a
        // navigation stack that is itself a tab.
        const bool tabRoot =
            parentViewController() && parentViewController()->parentViewController() &&
            dynamic_cast<platform::ui::TabBarController*>(parentViewController()->parentViewController());
        const double applicationHeight = screen.height() - platform::ui::Application::kStatusBarHeight;
        // In a tab the height is worked out from the screen instead of taken from the view. With a
        // screen of 667 and a status bar of 20 it is 667 - 20 - 44 - 49 = 554.
        const double h = tabRoot ? applicationHeight - 44 - 49 : view()->frame().height();
        frame = Rect(0, 0, screen.width(), h);
    }
    auto prompt = platform::ui::View::make<platform::ui::View>(frame);
    prompt->setBackgroundColor(Color::white());
    prompt->setTag(kLoginPromptTag);
    loginPromptionView = prompt;
    view()->addSubview(prompt);
    // Centred across the frame: a frame 375 wide puts the picture at x (375 - 199) / 2 = 88.
    auto picture = platform::ui::View::make<platform::ui::ImageView>(Rect((frame.width() - 199) / 2, 0, 199, 160));
    picture->setImage(BaseHelperTheme::themeImageWithImageName("unlogined_bg"));
    prompt->addSubview(picture);
    // Without a text the button sits at the top of the prompt; with one it goes 30 below the
    // label's lower edge.
    double buttonY = 0;
    if (!text.empty()) {
        auto label = TzUIViewHelper::addCentredTextLabel(*prompt, text, screen.width() - 40, 15);
        buttonY = label->frame().maxY() + 30;
    }
    auto button = platform::ui::View::make<platform::ui::Button>(Rect((frame.width() - 100) / 2, buttonY, 100, 30));
    button->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    button->setTitle(signedIn ? kOpenNowTitle : kLoginTitle);
    button->setTitleColor(Color::white());
    button->layer().setBorderWidth(1);
    button->layer().setBorderColor(Color::withRGB255(226, 226, 226));
    button->layer().setCornerRadius(5);
    button->addAction(platform::ui::TouchUpInside, weakly(&BaseViewController::loginClick));
    prompt->addSubview(button);
    return signedIn;
}

// The one button serves both kinds of prompt. The login state is read at the tap, not when the
// button was made, so a user who has signed in meanwhile goes on to the service.
void BaseViewController::loginClick() {
    if (QuvGlobal::sharedQuvGlobal()->getIsLogin()) {
        showOpenBusinessViewController();
    } else {
        showLoginViewControllerWithCompletion(nullptr);
    }
}

void BaseViewController::loginSuccess(const platform::Notification&) {
    // A screen whose view is not loaded has no prompt to remove, so it returns before asking for
    // the view.
    if (!isViewLoaded()) return;
    if (auto prompt = view()->viewWithTag(kLoginPromptTag)) prompt->removeFromSuperview();
}

void BaseViewController::loginOutAndDisMissVCAndShowLoignView() {
    // The three empty callbacks mean that the outcome of the request is ignored: the login window
    // comes up even if the logout fails.
    UserModuleData::requestLogout([] {}, [](const std::shared_ptr<RootModel>&) {}, [](const std::string&, int64_t) {});
    // The login window waits for the end of the dismissal. The block captures nothing of this
    // screen, so it does not matter whether the screen still exists by then.
    dismissViewController(false, [] { showLoginVCrWithCompletion(nullptr); });
}

// ---- App-lock PIN gate ----------------------------------------------------------------------

bool BaseViewController::needEnterPINWithSuccessBlock(Block successBlock, Block cancelBlock) {
    // False means that no PIN is asked for. Neither block has then been kept or run, and the
    // caller has to go on by itself. After true, one of the blocks runs when the pad closes.
    if (BaseHelperAppLock::loadScreenLockKey() != 1) return false;
    // Both blocks are stored before the pad is shown, because the pad's delegate calls below read
    // them. A later request replaces them.
    pinBlock = std::move(successBlock);
    cancelBlcok = std::move(cancelBlock);
    showPINView();
    return true;
}

std::shared_ptr<platform::ui::PinViewController> BaseViewController::showPINView() {
    auto pad = std::make_shared<platform::ui::PinViewController>(asDelegate<platform::ui::PinViewControllerDelegate>());
    pad->promptTitle = kPinPromptTitle;
    pad->promptColor = Color::withRGBA(0.118, 0.642, 0.911);
    pad->shouldShake = true;
    pad->backgroundColor = Color::white();
    // strtol stops at the first character that is not a digit, so a version of "10.2" counts as 10
    // and the tint is set. A text without a leading number counts as 0.
    if (std::strtol(TzDeviceHelper::sysVersion().c_str(), nullptr, 10) > 6) pad->view()->setTintColor(pad->promptColor);
    view()->setTag(kPinBackgroundTag);
    pad->modalPresentationStyle = platform::ui::ModalPresentationStyle::CurrentContext;
    pad->translucentBackground = true;
    presentViewController(pad, true);
    return pad;
}

bool BaseViewController::pinViewControllerIsPinValid(platform::ui::PinViewController& pad, const std::string& pin) {
    // The stored PIN is a salted hash: the entry is checked against it, never read back.
    correctPin = BaseHelperAppLock::verifyScreenPSWAction(pin);
    if (correctPin) return true;
    // A wrong entry leaves the pad open for another try; neither stored block runs here.
    pad.shouldShake = true;
    BaseHelperPrompts::showAlertViewWithTitle(std::string("您输入的密码错误！"), std::string("请重新输入"))->show();
    return false;
}

void BaseViewController::pinViewControllerWillDismissAfterPinEntryWasSuccessful(platform::ui::PinViewController&) {
    if (pinBlock) pinBlock();
}

void BaseViewController::pinViewControllerWillDismissAfterPinEntryWasCancelled(platform::ui::PinViewController&) {
    if (cancelBlcok) cancelBlcok();
}

// ---- Service, class-joining and sensitive-word prompts -------------------------------------------

void BaseViewController::alertOpenBusinessWithLevel(int64_t level,
                                                    std::shared_ptr<platform::ui::ViewController> target) {
    auto serviceAlert = [openNow = weakly(&BaseViewController::showOpenBusinessViewController)] {
        platform::ui::AlertView::showWithActions(std::string("提示"), withBrand("需要开通“%@”，才能使用此功能"),
                                                 {.title = "以后再说", .action = nullptr},
                                                 {{.title = "立即开通", .action = openNow}});
    };
    // The block holds a shared pointer to the target, so the target stays alive for as long as the
    // alert keeps its button action.
    auto joinAlert = [joinNow = whileShown([this, target] { showJoinClassMainViewController(target); })] {
        platform::ui::AlertView::showWithActions(std::string("提示"), std::string("你需要加入班级才能使用该功能"),
                                                 {.title = "以后再说", .action = nullptr},
                                                 {{.title = "马上加入", .action = joinNow}});
    };
    // The edition's look decides first. Role and level matter for ByLevel alone; the other two
    // show one fixed prompt whatever level was passed.
    switch (GateLook::current().servicePrompt) {
        case GateLook::ServicePrompt::AskClassTeacher:
            noticeAlert(withBrand("当前账号尚未开通“%@”,请联系班主任开通"), "确 定");
            return;
        case GateLook::ServicePrompt::Offer:
            serviceAlert();
            return;
        case GateLook::ServicePrompt::ByLevel:
            break;
    }
    auto global = QuvGlobal::sharedQuvGlobal();
    // Students are sorted out before the level is looked at, so the levels below apply to the
    // other roles.
    if (global->isStudent()) {
        auto alert = std::make_shared<platform::ui::AlertView>(
            std::string("提示"), withBrand("仅限开通了“%@”业务的用户使用此功能"),
            std::weak_ptr<platform::ui::AlertViewDelegate>(), std::string("确定"), std::vector<std::string>{});
        alert->show();
    } else if (level == 5) {
        showProgressHudWithText("您当前为毕业账号，只可查看不可操作!");
    } else if (level == 4) {
        serviceAlert();
    } else if (level == 1) {
        // State 15 is told that the school is still deciding and 16 that it refused. State 17 gets
        // no message, and any other state, including 0 for a missing role, is asked to join a
        // class. Levels 2 and 3 match no branch and also stay silent.
        auto role = global->currentRole();
        const int64_t state = role ? role->joinClassState : 0;
        if (state == 15) {
            noticeAlert("你的加入申请学校正在审核，请耐心等待", "好");
        } else if (state == 16) {
            noticeAlert("你的加入申请被学校拒绝，有疑问请联系班主任", "好");
        } else if (state != 17) {
            joinAlert();
        }
    } else if (level <= 0) {
        if (global->getIsDelSchoolInfoUser()) {
            joinAlert();
        } else {
            showProgressHudWithText("抱歉，权限不足。");
        }
    }
}

void BaseViewController::showOpenBusinessViewController() {
    switch (GateLook::current().openService) {
        case GateLook::OpenService::ServiceHall: {
            const auto& bundle = platform::Bundle::main();
            // Address and title both come from the bundle's settings, so a deployment can change
            // them without a change here.
            navigationToWebView(bundle.settingString("SorvikServiceHallURL"),
                                bundle.settingString("SorvikServiceHallTitle"));
            break;
        }
        case GateLook::OpenService::RegisterGuide:
            RouteHelper::navigationToVCWithSelf(mainRootViewController(), "RegisterGuideViewController",
                                                [](RouteParameters& p) {
                                                    p["registerType"] = int64_t{2};
                                                    presentedInStack(p);
                                                });
            break;
        case GateLook::OpenService::Prompt:
            // In the edition table Prompt goes together with AskClassTeacher, which shows its
            // notice and returns before the level is used. Paired with Offer instead, the button
            // "立即开通" would lead back to the same alert again and again.
            alertOpenBusinessWithLevel(1);
            break;
        case GateLook::OpenService::BusinessList: {
            const std::string title = "开通" + AlertHelperView::brandTitle();
            // The title is captured by value, so the block does not depend on this function's
            // locals.
            RouteHelper::navigationToVCWithSelf(sharedController(), "NewBusinessListViewController",
                                                [title](RouteParameters& p) { p["title"] = title; });
            break;
        }
        case GateLook::OpenService::SupplementInfo: {
            const std::string title = withBrand("开通%@");
            RouteHelper::navigationToVCWithSelf(mainRootViewController(), "SupplementInfoViewController",
                                                [title](RouteParameters& p) {
                                                    p["supplementInfoFromType"] = int64_t{2};
                                                    p["title"] = title;
                                                    presentedInStack(p);
                                                });
            break;
        }
    }
}

void BaseViewController::showJoinClassMainViewController(std::shared_ptr<platform::ui::ViewController> target) {
    // This screen is dismissed first, so the route starts from the target or, without one, from
    // the main window's root, and not from a screen that is going away.
    dismissViewController(true);
    RouteHelper::navigationToVCWithSelf(target ? target : mainRootViewController(), "JoinClassGroupMainViewController",
                                        presentedInStack);
}

void BaseViewController::navigationToWebView(const std::string& url, const std::string& title) {
    RouteHelper::navigationToVCWithSelf(sharedController(), "BaseWebViewController", [&](RouteParameters& p) {
        p["title"] = title;
        p["urlString"] = url;
    });
}

// True means that the text was refused and the caller should stop. The block gets the alert to
// adjust it, for instance to add a reaction, and is skipped when no alert was made.
bool BaseViewController::haveSensitivePrompt(const std::string& text,
                                             const std::function<void(TzAlertView& alert)>& alertViewBlock) {
    if (!NSStringCategory::isHaveSensitiveWordWithContent(text, nullptr)) return false;
    auto alert = showPromptWithTitle(std::nullopt, std::string("您填写的文字包含了不合适的内容，请修改后再提交"));
    if (alertViewBlock && alert) alertViewBlock(*alert);
    return true;
}

// Unlike the overload with a block, this one names the word that was found and uses the passing
// hud instead of an alert.
bool BaseViewController::haveSensitivePrompt(const std::string& text) {
    std::string word;
    if (!NSStringCategory::isHaveSensitiveWordWithContent(text, &word)) return false;
    showProgressHudWithText("您填写的文字包含不合适的内容【" + word + "】，请修改后提交");
    return true;
}

void BaseViewController::sendSMSWithPhone(const std::string& phone, const std::string& body) {
    // Only an empty number is refused here; its form is not checked.
    if (phone.empty()) {
        showProgressHudWithText("该电话号码不正确");
        return;
    }
    if (!platform::MessageComposeViewController::canSendText()) {
        showProgressHudWithText("本机不支持短信发送");
        return;
    }
    auto composer = std::make_shared<platform::MessageComposeViewController>();
    composer->recipients = {phone};
    composer->body = body;
    // The composer gets a delegate only if this screen also implements the compose delegate;
    // otherwise the field keeps its default.
    if (auto delegate = std::dynamic_pointer_cast<platform::MessageComposeDelegate>(sharedController()))
        composer->messageComposeDelegate = delegate;
    presentViewController(composer, true);
}

}  // namespace quv
