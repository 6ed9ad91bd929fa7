/*
 * Loads one address and treats the page's later navigations as messages. createViews makes the web
 * view, createEvents starts the load and remembers the exact address, and shouldStartLoad compares
 * each navigation with it to tell the page itself from a callback. The title follows the load's
 * progress.
 */
#include "web/WebViewJsBridgeViewController.h"

#include "helpers/BaseHelperPrompts.h"
#include "logic-bases/BrowserBase.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Text.h"
#include "platform/ui/View.h"

namespace quv {

namespace {

// Runs during static initialization, so the screen can be created by its class name.
const bool registeredPathCallbackScreen = platform::ClassRegistry<platform::ui::ViewController>::add(
    WebViewJsBridgeViewController::kClassName, [] { return std::make_shared<WebViewJsBridgeViewController>(); });

// The decoded path of an absolute address; "" when it has none (a bare
// host, or an address without a scheme and host).
std::string pathForCallback(const std::string& url) {
    size_t start = url.find("://");
    if (start == std::string::npos) return {};
    start = url.find('/', start + 3);
    if (start == std::string::npos) return {};
    const size_t end = url.find_first_of("?#", start);
    const std::string raw = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // A path that cannot be decoded is passed on as it stands.
    return platform::text::percentDecoded(raw).value_or(raw);
}

}  // namespace

void WebViewJsBridgeViewController::createViews() {
    (void)registeredPathCallbackScreen;
    webView_ = std::make_shared<platform::WebView>(platform::ui::Rect{{0, 0}, screenSize});
    webView_->delegate = asDelegate<platform::WebViewDelegate>();
    view()->addSubview(webView_);
}

void WebViewJsBridgeViewController::createEvents() {
    if (webViewUrl.empty()) {
        setTitle(kFailedTitle);
        showProgressHudWithText(kNoAddressText);
        return;
    }
    // Stored before the request starts, and in its encoded form, since shouldStartLoad compares
    // whole strings; the plain webViewUrl might not match.
    loadedUrl_ = platform::text::percentEncodeAddress(webViewUrl);
    webView_->loadRequest(loadedUrl_);
}

bool WebViewJsBridgeViewController::shouldStartLoad(platform::WebView&, const platform::WebNavigationAction& action) {
    // Even the screen's own address must be a web page to load.
    if (action.url == loadedUrl_) return BrowserBase::isWebPage(action.url);
    const std::string path = pathForCallback(action.url);
    // An address without a path loads only as the browser screens' policy has it.
    if (path.empty())
        return action.mainFrame ? BrowserBase::isWebPage(action.url) : BrowserBase::frameMayLoad(action.url);
    // The delegate is held weakly; once it is gone the message is dropped, and the navigation is
    // still refused.
    if (auto listener = delegate.lock()) listener->getJsCallbackDelegate(path);
    return false;
}

void WebViewJsBridgeViewController::didStartLoad(platform::WebView&) {
    setTitle(kLoadingTitle);
}

void WebViewJsBridgeViewController::didFinishLoad(platform::WebView& webView) {
    // The title can only be read now that the document has loaded; an empty one falls back to
    // navigateTitle.
    const std::string pageTitle = webView.stringByEvaluatingJavaScriptFromString("document.title");
    setTitle(pageTitle.empty() ? navigateTitle : pageTitle);
}

void WebViewJsBridgeViewController::didFailLoad(platform::WebView&, const std::string&) {
    setTitle(kFailedTitle);
}

}  // namespace quv
