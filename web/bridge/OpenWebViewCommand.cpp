// openwebview: the page opens another app by its address, or a further
// in-app browser on its address, pushed on the presenting screen's stack.
#include <nlohmann/json.hpp>

#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "web/BaseWebViewController.h"
#include "web/bridge/BridgeValues.h"
#include "web/bridge/QuvJSBridgeCommand.h"

namespace quv::QuvJSBridge {

namespace {

constexpr const char* kCannotOpenAppText = "抱歉，不能打开该第三方APP，请检查是否有安装该APP或者是地址错误";
constexpr const char* kNoUrlText = "请提供可访问的url地址";
// The page kind of a browser a page opens without naming one.
constexpr int64_t kOpenedPageType = 16;

void openWebViewCommand(const Invocation& call) {
    const nlohmann::json& payload = *call.json;
    const std::string scheme = textValue(payload, "schemeUrl");
    if (!platform::text::isBlank(scheme)) {
        auto application = platform::ui::Application::shared();
        if (!application->canOpenURL(scheme)) {
            prompt(*call.state, kCannotOpenAppText);
            return;
        }
        if (application->openURL(scheme)) return;
    }
    const std::string url = textValue(payload, "url");
    if (platform::text::isBlank(url)) {
        prompt(*call.state, kNoUrlText);
        return;
    }
    auto screen = call.presenter();
    auto* navigation = screen ? screen->navigationController() : nullptr;
    if (!navigation) return;
    auto browser = std::make_shared<BaseWebViewController>();
    browser->setTitle(textValue(payload, "title"));
    const int64_t type = integerValue(payload, "type");
    browser->webViewType = static_cast<uint64_t>(type == 0 ? kOpenedPageType : type);
    browser->setNotNeedEnCodeUrl(true);
    browser->setUrlString(url);
    navigation->pushViewController(browser, true);
}

}  // namespace

QUV_BRIDGE_COMMAND(kOpenWebView, openWebViewCommand)

}  // namespace quv::QuvJSBridge
