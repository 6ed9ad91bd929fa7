/*
 * Decides whether a web view may load an address. shouldStartLoad passes the screen's settings to
 * verdictOn, which tries the bridge first and then the rule for the main frame or for an inner
 * frame. Only an allowed navigation reaches shouldLoad, which has the last word.
 */
#include "logic-bases/BrowserBase.h"

#include "platform/devices/WebAddress.h"
#include "platform/foundation/Text.h"
#include "web/QuvJSBridgeAddress.h"
#include "web/bridge/QuvJSBridge.h"

namespace quv {

BrowserBase::Verdict BrowserBase::verdictOn(platform::WebView& webView, const platform::WebNavigationAction& action,
                                            Pages pages, bool bridge) {
    if (bridge && QuvJSBridge::webView(webView, action) != QuvJSBridge::kNoCommand) return Verdict::Bridged;
    const bool allowed = action.mainFrame ? mainFrameMayLoad(action.url, pages) : frameMayLoad(action.url);
    return allowed ? Verdict::Allowed : Verdict::Refused;
}

bool BrowserBase::isWebPage(const std::string& url) {
    auto address = platform::web::parse(url);
    return address && (address->scheme == "http" || address->scheme == "https") && !address->host.empty();
}

bool BrowserBase::frameMayLoad(const std::string& url) {
    return isWebPage(url) || platform::text::toLower(url) == "about:blank";
}

bool BrowserBase::mainFrameMayLoad(const std::string& url, Pages pages) {
    if (isWebPage(url)) return true;
    if (pages != Pages::WebAndBundled) return false;
    return platform::text::toLower(url.substr(0, 5)) == "file:" && QuvJSBridge::isBundledPage(url);
}

bool BrowserBase::shouldStartLoad(platform::WebView& webView, const platform::WebNavigationAction& action) {
    switch (verdictOn(webView, action, pages_, bridge_)) {
        case Verdict::Bridged:
            return false;
        case Verdict::Refused:
            // A refused inner frame is dropped silently; the screen hears only of the main frame.
            if (action.mainFrame) mainFrameRefused(webView, action);
            return false;
        case Verdict::Allowed:
            break;
    }
    return shouldLoad(webView, action);
}

}  // namespace quv
