#pragma once
// The in-app browser: it loads its address in a web view under a navigation
// bar titled with the fixed title, else the given one. The page bridge, the
// sharing and the browser's own buttons come with the web pages feature.
#include <memory>
#include <optional>
#include <string>

#include "shell/base/BaseViewController.h"

namespace platform {
class WebView;
}

namespace quv {

class CPModel;

class BaseWebViewControllerDelegate {
public:
    virtual ~BaseWebViewControllerDelegate() = default;
    virtual void closeWebview() {}
    virtual void BaseWebViewVCDidDisappear() {}
};

class BaseWebViewController : public BaseViewController {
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
    std::shared_ptr<platform::WebView> webView() const { return webView_; }

private:
    std::shared_ptr<platform::WebView> webView_;
};

}  // namespace quv
