#pragma once
// A web screen for a page that talks to the client by navigating: it loads
// one web address, and every later navigation of the page to another address
// is not loaded; its path goes to the delegate instead. An address without a
// path loads only where the browser screens' policy lets it (BrowserBase).
// It does not consult the page bridge. Set webViewUrl, navigateTitle and delegate before the view
// loads. Main thread only.
#include <memory>
#include <string>

#include "platform/devices/WebView.h"
#include "shell/base/BaseViewController.h"

namespace quv {

class WebViewJsBridgeDelegate {
public:
    virtual ~WebViewJsBridgeDelegate() = default;
    // The path of a navigation the page started.
    virtual void getJsCallbackDelegate(const std::string& /*path*/) {}
};

class WebViewJsBridgeViewController : public BaseViewController, public platform::WebViewDelegate {
public:
    static constexpr const char* kClassName = "WebViewJsBridgeViewController";
    static constexpr const char* kLoadingTitle = "加载中...";
    static constexpr const char* kFailedTitle = "加载失败";
    static constexpr const char* kNoAddressText = "请提供相关连接地址";

    std::weak_ptr<WebViewJsBridgeDelegate> delegate;
    // Shown when the page has no title of its own.
    std::string navigateTitle;
    std::string webViewUrl;

    void createViews() override;
    void createEvents() override;

    bool shouldStartLoad(platform::WebView& webView, const platform::WebNavigationAction& action) override;
    void didStartLoad(platform::WebView& webView) override;
    void didFinishLoad(platform::WebView& webView) override;
    void didFailLoad(platform::WebView& webView, const std::string& error) override;

    std::shared_ptr<platform::WebView> webView() const { return webView_; }

private:
    std::shared_ptr<platform::WebView> webView_;
    // The page's own address as loaded (escaped).
    std::string loadedUrl_;
};

}  // namespace quv
