#pragma once
// The screen of a local HTML5 page: it reads the page ("index.html", or
// `index` + ".html") from its folder among the application's resources,
// puts the signed-in role's data into it in place of "<ios_initUserInfo/>"
// and shows it in a web view whose base address is the resources folder.
// Its web view follows the browser screens' one navigation policy
// (BrowserBase): every navigation goes to the page bridge first, the main
// frame loads web pages and the bundled pages, a frame inside the page web
// pages and about:blank; nothing else loads ("javascript:", "data:", "file:"
// outside the bundle, other schemes). Made by name
// ("BaseH5TempViewController") through the screen registry.
//
// The page shows its own second level by navigating to "/common/gotoSecondView"
// or "/homework/gotoSecondView" (nothing loads) or by loading another ".html"
// page; the back item then asks the page for "goBackToFirstView();" and keeps
// the screen. "/Main/return" closes the screen from inside the page. Main
// thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "helpers/H5TempPage.h"
#include "platform/devices/WebView.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Button;
class View;
}  // namespace platform::ui

namespace quv {

class BaseH5TempViewController : public BaseViewController, public platform::WebViewDelegate, public H5TempPage {
public:
    static constexpr const char* kClassName = "BaseH5TempViewController";
    static constexpr const char* kUserInfoPlaceholder = "<ios_initUserInfo/>";
    static constexpr const char* kReturnPath = "/Main/return";
    static constexpr const char* kHomeworkSecondViewPath = "/homework/gotoSecondView";
    static constexpr const char* kCommonSecondViewPath = "/common/gotoSecondView";
    static constexpr const char* kBackToFirstViewScript = "goBackToFirstView();";
    static constexpr const char* kLoadingTitle = "加载中...";
    static constexpr const char* kFailedTitle = "加载失败";

    // h5TempPageType and directory come from H5TempPage. The page's file name without ".html"; none means "index".
    std::optional<std::string> index;

    // The script that hands the role's data to the page. Texts are written
    // as script string literals, so no value can end the script or the string.
    static std::string getUserInfo();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void createFields() override;
    void createViews() override;
    // Loads the page.
    void createEvents() override;

    // The right button of the page type: "添加" for a teacher's class notices,
    // "留言" for the customer-service page when its address is known.
    void createNavRightButton();
    void removeNavRightButton();
    // Opens the address of the right button in the browser.
    void gotoWebview();
    // In the page's second level, back returns the page to its first level;
    // otherwise the screen leaves.
    void popViewController() override;
    // The no-network view with its retry button, shown over the page.
    void checkNetwork();
    void tryAgain();
    // Back and close items like the browser's, for callers that want them.
    void initBackNavitionItem();
    void initBackAndCloseNavitionItem();
    std::shared_ptr<platform::ui::Button> createBackButton();
    void webViewBackAction();
    void webViewCloseAction();

    bool shouldStartLoad(platform::WebView& webView, const platform::WebNavigationAction& action) override;
    void didStartLoad(platform::WebView& webView) override;
    void didFinishLoad(platform::WebView& webView) override;
    void didFailLoad(platform::WebView& webView, const std::string& error) override;

    std::shared_ptr<platform::WebView> webView() const { return webView_; }
    bool isSubView() const { return isSubView_; }
    // The address the right button opens.
    const std::string& rightButtonUrl() const { return url_; }
    std::shared_ptr<platform::ui::View> noNetworkView() const { return noNetworkView_; }

private:
    std::shared_ptr<platform::WebView> webView_;
    std::shared_ptr<platform::ui::View> noNetworkView_;
    std::string tempTitle_;
    std::string url_;
    bool isSubView_ = false;
    bool isClassNoticeFirstLoad_ = false;
};

}  // namespace quv
