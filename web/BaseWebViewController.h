#pragma once
// The in-app browser: it loads its address in a web view under a navigation
// bar titled with the fixed title, else the given one, and hands every
// navigation of its web view to the page bridge first. The sharing and the
// browser's own buttons come with the web pages feature.
#include <memory>
#include <optional>
#include <string>

#include "platform/devices/WebView.h"
#include "shell/base/BaseViewController.h"

namespace quv {

class CPModel;

class BaseWebViewControllerDelegate {
public:
    virtual ~BaseWebViewControllerDelegate() = default;
    virtual void closeWebview() {}
    virtual void BaseWebViewVCDidDisappear() {}
};

class BaseWebViewController : public BaseViewController, public platform::WebViewDelegate {
public:
    static constexpr const char* kClassName = "BaseWebViewController";

    std::string urlString;
    std::optional<std::string> forceTitle;
    std::shared_ptr<CPModel> cpModel;
    std::weak_ptr<BaseWebViewControllerDelegate> baseWebViewDelegate;

    void setUrlString(const std::string& url) { urlString = url; }
    // Whether the address is loaded as it stands (this browser never
    // re-encodes an address, so both values load the same).
    bool notNeedEnCodeUrl = false;
    void setNotNeedEnCodeUrl(bool value) { notNeedEnCodeUrl = value; }
    void createViews() override;
    void viewDidDisappear(bool animated) override;
    bool shouldStartLoad(platform::WebView& webView, const platform::WebNavigationAction& action) override;
    std::shared_ptr<platform::WebView> webView() const { return webView_; }

private:
    std::shared_ptr<platform::WebView> webView_;
};

}  // namespace quv
