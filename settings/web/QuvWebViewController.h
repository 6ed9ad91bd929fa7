#pragma once
// A plain web page: it loads one address, reads "加载中..." while the page
// loads and then the page's own title, and offers "重试" when loading
// fails. Without an address it loads the school-information page of the
// school-information server (a deployment setting, "SchoolInfoServerURL").
// Only http and https pages load, first or later, and a frame inside the page
// loads those and about:blank only (BrowserBase); an address refused before
// anything loaded reads "加载失败". No bridge, no buttons of its own, no
// sharing. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "logic-bases/BrowserBase.h"
#include "platform/devices/WebView.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class AlertView;
}

namespace quv {

class LoadingIndicatorView;

class QuvWebViewController : public BaseViewController, public BrowserBase {
public:
    static constexpr const char* kClassName = "QuvWebViewController";
    static constexpr const char* kLoadingTitle = "加载中...";
    static constexpr const char* kFailedTitle = "加载失败";
    static constexpr const char* kSchoolInfoPath = "/mobile/pull/web/school/info";

    QuvWebViewController();

    // The school-information page of the running edition.
    static std::string defaultAddress();

    const std::optional<std::string>& urlString() const { return urlString_; }
    void setUrlString(std::optional<std::string> url) { urlString_ = std::move(url); }

    void viewDidLoad() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void requestForUrl();

    std::shared_ptr<platform::WebView> webViewController() const { return webView_; }
    std::shared_ptr<LoadingIndicatorView> indicator() const { return indicator_; }

    void didStartLoad(platform::WebView&) override;
    void didFinishLoad(platform::WebView& webView) override;
    void didFailLoad(platform::WebView& webView, const std::string& error) override;

protected:
    void mainFrameRefused(platform::WebView& webView, const platform::WebNavigationAction& action) override;

private:
    std::optional<std::string> urlString_;
    std::shared_ptr<platform::WebView> webView_;
    std::shared_ptr<LoadingIndicatorView> indicator_;
};

}  // namespace quv
