// token: an authorisation token of a learning app for the signed-in role,
// answered as getAppToken("<token>").
#include <nlohmann/json.hpp>

#include "helpers/AlertHelperView.h"
#include "helpers/BaseHelperPrompts.h"
#include "platform/devices/WebView.h"
#include "platform/foundation/Text.h"
#include "platform/ui/ViewController.h"
#include "study/CPModuleData.h"
#include "web/bridge/BridgeValues.h"
#include "web/bridge/QuvJSBridgeCommand.h"

namespace quv::QuvJSBridge {

namespace {

constexpr const char* kNoAppIdText = "请提供应用APPID以便验证";

void tokenCommand(const Invocation& call) {
    const std::string appId = call.text;
    if (platform::text::isBlank(appId)) {
        prompt(*call.state, kNoAppIdText);
        return;
    }
    std::weak_ptr<platform::ui::ViewController> weakScreen = call.presenter();
    std::weak_ptr<platform::WebView> weakWeb = call.webView;
    auto hide = [weakScreen] {
        if (auto screen = weakScreen.lock()) BaseHelperPrompts::hideProgressHudInView(*screen->view());
    };
    CPModuleData::requestCPAppAuth(
        appId, appId,
        [weakScreen] {
            auto screen = weakScreen.lock();
            if (!screen) return;
            BaseHelperPrompts::showProgressHudInView(*screen->view(), std::nullopt,
                                                     AlertHelperView::brandTitle() + "正在授权认证...", true, false);
        },
        [hide, weakWeb](const std::shared_ptr<CPAppGrantModel>& grant) {
            hide();
            auto web = weakWeb.lock();
            if (!web) return;
            answer(*web, callScript("getAppToken", {stringArgument(grant ? grant->token : std::string())}));
        },
        [hide, weakState = std::weak_ptr<BridgeState>(call.state)](const std::string& text, int64_t code) {
            hide();
            if (auto state = weakState.lock()) state->prompts.showProgressHudWithFailText(text, code);
        });
}

}  // namespace

QUV_BRIDGE_COMMAND(kToken, tokenCommand)

}  // namespace quv::QuvJSBridge
