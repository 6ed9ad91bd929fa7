/*
 * Asks the user to let another application use their account, then hands control back to that
 * application. setThirdId loads the application's record, and its arrival fills thirdCpModel_ and
 * builds the page through initView. Accepting requests a grant and opens the launch address made
 * from it; cancelling opens the bare scheme. Both buttons do nothing without the record. An alert
 * leaves the screen open, so the user can choose again, while a completed hand-over closes it.
 */
#include "settings/web/ThirdAuthViewController.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "helpers/AlertHelperView.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageViewCategory.h"
#include "logic-bases/BaseLogicViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModels.h"
#include "study/CPModuleData.h"
#include "views/buttons/NbButton.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;
using ui::View;

QUV_REGISTER_SCREEN(ThirdAuthViewController)

namespace {

// The base screen's text button "取消" on the right of the bar.
constexpr int64_t kConsentCancelItem = 4;

std::shared_ptr<NbButton> consentButton(const Rect& frame, const std::string& title, const Color& ground,
                                        const Color& titleColour) {
    auto button = View::make<NbButton>(frame);
    button->setBackgroundColor(ground);
    button->setTitle(title);
    button->setTitleColor(titleColour);
    button->titleLabel()->setFont(ui::Font::system(17));
    button->layer().setCornerRadius(5);
    button->setClipsToBounds(true);
    return button;
}

// The navigation stack of the key window's root screen, where the fixed
// introduction page goes when the way back cannot be opened.
ui::NavigationController* consentRootStack() {
    auto window = ui::Application::shared()->keyWindow();
    auto root = window ? window->rootViewController() : nullptr;
    if (!root) return nullptr;
    // The root may itself be the navigation controller or sit inside one. In the second case the
    // result can be null, so the caller has to check. The raw pointer keeps nothing alive and is
    // meant for use at once.
    if (auto* nav = dynamic_cast<ui::NavigationController*>(root.get())) return nav;
    return root->navigationController();
}

}  // namespace

ThirdAuthViewController::ThirdAuthViewController() {
    hideLeftNav = true;
}

void ThirdAuthViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(Color::white());
    setTitle(kTitle);
    // This bar button only closes the screen, even before the record has loaded; the panel's own
    // "取消" also tries to return to the application.
    barCancel_ = navItemType(kConsentCancelItem, false, whileShown([this] { dismissViewController(true); }));
}

void ThirdAuthViewController::setThirdId(const std::string& appId) {
    // Kept beyond this request: acceptBtnThirdAuthAction falls back on it when the record has no
    // appId.
    thirdId = appId;
    BaseHelperPrompts::showProgressHudInView(*view(), std::string(kLoadingText), std::nullopt, true, false);
    CPModuleData::requestCPAppDetailByAppId(
        thirdId, [] {}, whileShown([this](const std::shared_ptr<CPModel>& app) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            // Stored before initView, which returns at once while the model is null.
            thirdCpModel_ = app;
            setTitle(app->name);
            initView();
        }),
        whileShown([this](const std::string&, int64_t) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            BaseHelperPrompts::showProgressHudInView(*view(), std::string(kLoadFailedText), std::nullopt, false, true);
        }));
}

void ThirdAuthViewController::initView() {
    // scroll_ doubles as the mark that the page is built, so a second call adds no second set of
    // views.
    if (!thirdCpModel_ || scroll_) return;
    const double width = ui::Screen::main().bounds.width();
    scroll_ = View::make<ui::ScrollView>(view()->bounds());
    view()->addSubview(scroll_);
    auto icon = View::make<ui::ImageView>(Rect{10, 10, 70, 70});
    UIImageViewCategory::setImageWithURLStr(icon, thirdCpModel_->original,
                                            BaseHelperTheme::themeImageWithImageName("person_chat"));
    scroll_->addSubview(icon);
    scroll_->addSubview(BaseHelperText::labelWithFrame(Rect{90, 10, width - 100, 30}, thirdCpModel_->name, 18,
                                                       Color::black(), true, nullptr));
    auto line = View::make<View>(Rect{90, 40, width - 100, 1});
    line->setBackgroundColor(Color::withRGBA(0.85, 0.854, 0.854));
    scroll_->addSubview(line);
    auto desc = BaseHelperText::labelWithFrame(Rect{90, 50, width - 100, 0}, thirdCpModel_->desc.value_or(""), 14,
                                               Color::withRGBA(0.517, 0.513, 0.517), true, nullptr);
    scroll_->addSubview(desc);
    // The panel starts 10 below the description, rounded down, but not above 90, which is 10 below
    // the icon's lower edge at 80. A description ending at 72 gives 90; one ending at 130.6 gives
    // 140.
    const double top = std::max(90.0, std::floor(desc->frame().maxY() + 10));
    // The panel fills the rest of the view but is at least 224 high: four rows of 35, then 20, a
    // button of 44 and 20 again. In a view 504 high, a top of 90 gives 414; a top of 300 leaves
    // 204, so 224 is used and the page scrolls.
    panel_ = View::make<View>(Rect{0, top, width, std::max(view()->bounds().height() - top, 35.0 * 4 + 84)});
    panel_->setBackgroundColor(Color::withWhite(0.922));
    const char* rows[] = {"该应用将获取以下授权：", "获得你的公开信息（用户名，头像）", "寻找与你共同使用的好友",
                          "帮助你通过应用向好友发送消息"};
    for (int i = 0; i < 4; ++i) {
        // The first row is the heading and gets no tick; the other three are the permissions.
        auto row = authOption(rows[i], i != 0);
        row->setFrame(Rect{0, 35.0 * i, width, 35});
        panel_->addSubview(row);
    }
    const double buttonsTop = 35.0 * 4 + 20;
    cancel_ = consentButton(Rect{25, buttonsTop, 120, 44}, "取消", Color::withWhite(0.826), Color::withWhite(0.435));
    cancel_->addActionWithBlock(weakly(&ThirdAuthViewController::cancelButtonThirdAuthAction));
    panel_->addSubview(cancel_);
    // Starting at width - 145 with a width of 120, the button ends 25 from the right edge,
    // matching the left one. On a screen 320 wide they span 25 to 145 and 175 to 295.
    accept_ = consentButton(Rect{width - 145, buttonsTop, 120, 44}, "允许", Color::withRGBA(0.091, 0.675, 0.082),
                            Color::white());
    accept_->addActionWithBlock(weakly(&ThirdAuthViewController::acceptBtnThirdAuthAction));
    panel_->addSubview(accept_);
    scroll_->addSubview(panel_);
    scroll_->setContentSize({width, panel_->frame().maxY()});
}

std::shared_ptr<View> ThirdAuthViewController::authOption(const std::string& text, bool hasCheck) {
    const double width = ui::Screen::main().bounds.width();
    auto row = View::make<View>(Rect{0, 0, width, 35});
    double x = 10;
    if (hasCheck) {
        auto check = View::make<ui::ImageView>(Rect{15, 8, 18, 18});
        check->setImage(BaseHelperTheme::imageFromBundle(std::string("Settings"), "check_selected"));
        row->addSubview(check);
        // The tick ends at 33, so the text starts 4 after it; without a tick it starts at 10.
        x = 37;
    }
    row->addSubview(
        BaseHelperText::labelWithFrame(Rect{x, 0, width - x, 35}, text, 14, Color::withWhite(0.33), false, nullptr));
    // Drawn on the last point of the 35-high row, so rows stacked 35 apart are divided by single
    // lines.
    auto line = View::make<View>(Rect{5, 34, width - 10, 1});
    line->setBackgroundColor(Color::withWhite(0.793));
    row->addSubview(line);
    return row;
}

void ThirdAuthViewController::cannotReturn() {
    // Reads the name from thirdCpModel_, so callers must have the record; both button actions
    // return early without it.
    ui::AlertView::showWithActions(std::string(kHintTitle), kCannotReturnText + thirdCpModel_->name,
                                   {.title = "确定", .action = nullptr});
}

void ThirdAuthViewController::acceptBtnThirdAuthAction() {
    if (!thirdCpModel_) return;
    showProgressHud(AlertHelperView::brandTitle() + "正在授权认证", true, false);
    // The record read by app id carries no numeric id, so the request also
    // names the app by the id it was loaded for: otherwise it would ask for
    // the token of no app at all.
    CPModuleData::requestCPAppAuth(
        std::to_string(thirdCpModel_->cpId), thirdCpModel_->appId.value_or(thirdId), [] {},
        whileShown([this](const std::shared_ptr<CPAppGrantModel>& grant) {
            hideProgressHud();
            // The request can succeed and still bring no grant; this is told to the user and the
            // screen stays open.
            if (!grant) {
                ui::AlertView::showWithActions(std::string(kHintTitle), std::string(kAuthFailedText),
                                               {.title = "确定", .action = nullptr});
                return;
            }
            // Only another installed app's scheme, as the back end records
            // it for this app id, receives the grant.
            const auto address = CPModuleData::tokenLaunchAddress(thirdCpModel_->urlScheme, grant);
            // No launch address means there is nowhere to deliver the grant, so the user is told
            // and the screen stays.
            if (!address) {
                cannotReturn();
                return;
            }
            // If the address cannot be opened, the introduction page is pushed on the root
            // screen's stack rather than on this screen, which is dismissed just below. Without
            // such a stack or a top screen, only the dismissal happens.
            if (!ui::Application::shared()->openURL(*address)) {
                auto* stack = consentRootStack();
                if (auto top = stack ? stack->topViewController() : nullptr) {
                    RouteHelper::navigationToVCWithSelf(top, "BaseWebViewController", [](RouteParameters& p) {
                        p["urlString"] =
                            platform::Bundle::main().settingString(BaseLogicViewController::kIntroPageSetting);
                        p[route::kNavigationType] = uint64_t{route::kPush};
                    });
                }
            }
            dismissViewController(true);
        }),
        whileShown([this](const std::string&, int64_t) { hideProgressHud(); }));
}

void ThirdAuthViewController::cancelButtonThirdAuthAction() {
    if (!thirdCpModel_) return;
    // Going back carries nothing, but it too opens only another app's scheme.
    const std::string& scheme = thirdCpModel_->urlScheme;
    // The scheme is tested first, so openURL is never tried with one that isTokenReceiver turns
    // down. A refused scheme and a failed opening both end in the same alert, with the screen left
    // open.
    if (CPModuleData::isTokenReceiver(scheme) && ui::Application::shared()->openURL(scheme)) {
        dismissViewController(true);
        return;
    }
    cannotReturn();
}

}  // namespace quv
