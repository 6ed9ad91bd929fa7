// userinfo: the role's data for the page, answered as getAppUserInfo({...}),
// behind the bridge's login gate.
#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "shell/base/BaseViewController.h"
#include "web/bridge/BridgeLook.h"
#include "web/bridge/BridgeValues.h"
#include "web/bridge/QuvJSBridgeCommand.h"

namespace quv::QuvJSBridge {

namespace {

// Tells the login screen to leave the screens under it in place after a
// sign-in.
constexpr const char* kNoPopToRootNotification = "noPopToRootVCAction";

// Where the look asks for it only a signed-in user gets the action; for
// anyone else the login window slides in and the action is dropped. Other
// editions run it at once.
void needLoginFunctionWithAction(const std::function<void()>& action) {
    if (!BridgeLook::current().userInfoNeedsSignIn || QuvGlobal::sharedQuvGlobal()->getIsLogin()) {
        action();
        return;
    }
    BaseViewController::showLoginVCrWithCompletion(
        [] { platform::NotificationCenter::defaultCenter()->post(kNoPopToRootNotification); });
}

// Whether an app of the page's package name is installed.
bool isInstalled(const std::string& packageName) {
    if (platform::text::isBlank(packageName)) return false;
    const std::string address = packageName.find(':') == std::string::npos ? packageName + "://" : packageName;
    return platform::ui::Application::shared()->canOpenURL(address);
}

void userInfoCommand(const Invocation& call) {
    const bool installed = isInstalled(textValue(*call.json, "packageName"));
    std::weak_ptr<platform::WebView> weak = call.webView;
    needLoginFunctionWithAction([weak, installed] {
        if (auto web = weak.lock()) evaluatingJavaScriptForGetUserInfo(*web, installed);
    });
}

}  // namespace

QUV_BRIDGE_COMMAND(kUserInfo, userInfoCommand)

}  // namespace quv::QuvJSBridge
