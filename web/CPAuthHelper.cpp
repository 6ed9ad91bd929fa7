/*
 * Carries another app's sign-in request from an opened URL to a token handed back to that app.
 * application() stores the request in the user defaults and, unless it is store-only, posts a
 * notification; the observer set by registerNotify() then runs thirdAuth(). That either presents
 * the login screen and leaves the request stored, or takes it out and starts the chain of app
 * detail, consent alert, token request and reopening the app. The defaults are the only link
 * between the two halves.
 */
#include "web/CPAuthHelper.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "data/DataConfig.h"
#include "helpers/AlertHelperView.h"
#include "helpers/BaseHelperPrompts.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "shell/BaseNavigationViewController.h"
#include "study/CPModuleData.h"

namespace quv {

namespace {

constexpr const char* kLoadingText = "正在加载产品信息...";
constexpr const char* kLoadFailedText = "加载产品信息失败...";
constexpr const char* kHintTitle = "温馨提示";

// The observer's owner tag.
const char kAuthObserver = 0;

// The prompts of an authorisation another app asked for: it comes from
// outside the client, so they belong to no screen.
ProgressHudSlot& authPrompts() {
    // Allocated once and not deleted, so server callbacks that arrive late still find a valid slot
    // and no destructor runs for it at exit.
    static auto* prompts = new ProgressHudSlot();
    return *prompts;
}

// Keeps empty pieces so that positions stay fixed: "a&&b" gives "a", "" and "b", and empty text
// gives one empty piece. application() relies on this when it picks parts by index.
std::vector<std::string> splitAtAmpersands(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = text.find('&', start);
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return pieces;
        start = at + 1;
    }
}

std::shared_ptr<platform::ui::ViewController> rootScreen() {
    auto window = platform::ui::Application::shared()->keyWindow();
    return window ? window->rootViewController() : nullptr;
}

void showHint(const std::string& message) {
    platform::ui::AlertView::showWithActions(std::string(kHintTitle), message, {.title = "确定", .action = nullptr});
}

// Opens the app again through the scheme the server gave for it, with the token.
void returnToken(const CPModel& app, const std::shared_ptr<CPAppGrantModel>& grant) {
    if (!grant || grant->empty) {
        showHint("授权失败，请重试。");
        return;
    }
    // The token goes only to the scheme of the server's app detail, when it
    // is another installed app's.
    const auto answer = CPModuleData::tokenLaunchAddress(app.urlScheme, grant);
    auto application = platform::ui::Application::shared();
    if (!answer) {
        showHint("由于某种原因，无法返回到" + app.name);
        return;
    }
    if (!application->openURL(*answer)) {
        authPrompts().showProgressHudWithText("该『" + app.name + "』已安装应用还没有信任，请先打开他一次。");
    }
}

void requestToken(const std::shared_ptr<CPModel>& app) {
    authPrompts().showProgressHud(AlertHelperView::brandTitle() + "正在授权认证", true, false);
    CPModuleData::requestCPAppAuth(
        std::to_string(app->cpId), app->appId.value_or(""), [] {},
        [app](const std::shared_ptr<CPAppGrantModel>& grant) {
            // The loading prompt goes first, because returnToken() may put its own message into
            // the same slot and a later hide could remove it.
            authPrompts().hideProgressHud();
            returnToken(*app, grant);
        },
        [](const std::string& text, int64_t code) {
            authPrompts().hideProgressHud();
            authPrompts().showProgressHudWithFailText(text, code);
        });
}

// Nothing leaves before the user allowed the app by its name.
void askToAllow(const std::shared_ptr<CPModel>& app) {
    const std::string message =
        "「" + app->name + "」请求使用您的" + AlertHelperView::brandTitle() + "账号登录，是否允许？";
    // Cancel carries no action, so refusing ends the request here; its id has already left the
    // defaults, and the other app has to ask again.
    platform::ui::AlertView::showWithActions(std::string(kHintTitle), message, {.title = "取消", .action = nullptr},
                                             {{.title = "允许", .action = [app] { requestToken(app); }}});
}

// The stored app id, taken out of the defaults so that it is answered once.
std::optional<std::string> takeStoredAppId() {
    auto defaults = platform::UserDefaults::standard();
    auto appId = defaults->stringForKey(CPAuthHelper::kThirdAppIdKey);
    // Both keys are removed before the id is checked, so a blank id is cleared as well, and a
    // detail request that fails later does not bring the request back.
    defaults->removeObjectForKey(CPAuthHelper::kThirdAppIdKey);
    defaults->removeObjectForKey(CPAuthHelper::kThirdRequestTypeKey);
    defaults->synchronize();
    if (!appId || platform::text::isBlank(*appId)) return std::nullopt;
    return appId;
}

}  // namespace

void CPAuthHelper::registerNotify() {
    if (DataConfig::GetUrlScheme().empty()) return;
    auto center = platform::NotificationCenter::defaultCenter();
    // Removing the tag first keeps a repeated call from registering twice, which would run
    // thirdAuth() twice for one request.
    center->removeObserver(&kAuthObserver);
    center->addObserver(&kAuthObserver, kThirdPartyLoginSuccessNotifyKey,
                        [](const platform::Notification&) { thirdAuth(); });
}

int64_t CPAuthHelper::application(const std::string& url, const std::string& sourceApplication) {
    if (url.empty()) return -1;
    const std::string own = DataConfig::GetUrlScheme();
    const size_t separator = own.find("://");
    const std::string prefix = separator == std::string::npos ? std::string() : own.substr(0, separator + 3);
    if (prefix.empty() || !url.starts_with(prefix)) return 0;
    // A request must say which application sent it.
    if (platform::text::isBlank(sourceApplication)) return -1;
    const std::string decoded = platform::text::percentDecoded(url).value_or(url);
    const std::vector<std::string> pieces = splitAtAmpersands(decoded);
    if (pieces.size() < 3 || platform::text::isBlank(pieces[2])) return -1;
    const int64_t requestType = std::strtoll(pieces[1].c_str(), nullptr, 10);
    auto defaults = platform::UserDefaults::standard();
    defaults->setInteger(requestType, kThirdRequestTypeKey);
    defaults->setString(pieces[2], kThirdAppIdKey);
    // The request must be in the defaults before the notification goes out, because thirdAuth()
    // reads the id from there.
    defaults->synchronize();
    if (requestType != kStoreOnlyRequestType) {
        platform::NotificationCenter::defaultCenter()->post(kThirdPartyLoginSuccessNotifyKey);
    }
    return 1;
}

void CPAuthHelper::thirdAuth() {
    auto global = QuvGlobal::sharedQuvGlobal();
    if (!global->getIsLogin()) {
        // The request stays in the defaults here, since the run after the sign-in needs it;
        // without a stored id there is nothing to sign in for.
        if (!platform::UserDefaults::standard()->stringForKey(kThirdAppIdKey)) return;
        global->setIsThirdPartyNotLogin(true);
        auto login = platform::ClassRegistry<platform::ui::ViewController>::create(
            BaseNavigationViewController::kFirstLoginClassName);
        auto root = rootScreen();
        if (!login || !root) return;
        root->presentViewController(std::make_shared<BaseNavigationViewController>(login), true);
        return;
    }
    global->setIsThirdPartyNotLogin(false);
    const auto appId = takeStoredAppId();
    if (!appId) return;
    auto root = rootScreen();
    // Held weakly so that the pending request does not keep the view alive; if the view is gone
    // when the answer comes, there is nothing to hide.
    std::weak_ptr<platform::ui::View> shownIn = root ? root->view() : nullptr;
    if (auto view = shownIn.lock()) {
        BaseHelperPrompts::showProgressHudInView(*view, std::string(kLoadingText), std::nullopt, true, false);
    }
    auto hideLoading = [shownIn] {
        if (auto view = shownIn.lock()) BaseHelperPrompts::hideProgressHudInView(*view);
    };
    CPModuleData::requestCPAppDetailByAppId(
        *appId, nullptr,
        [hideLoading](const std::shared_ptr<CPModel>& app) {
            hideLoading();
            if (app) askToAllow(app);
        },
        [hideLoading](const std::string&, int64_t) {
            hideLoading();
            authPrompts().showProgressHudWithText(kLoadFailedText);
        });
}

}  // namespace quv
