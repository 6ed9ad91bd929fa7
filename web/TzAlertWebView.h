#pragma once
// A web page over a view without the browser's bar: a white sheet as large
// as the screen holding a web view and, at its lower left, a close button.
// It is shown in a view with one call and found again there by its tag, so
// showing it a second time only loads the new address. Every navigation of
// its page goes to the page bridge first; a bridge address is performed by
// the bridge and never loaded. Like the browser it loads only http, https
// and the bundled pages, and a frame inside the page only http, https and
// about:blank (the browser screens' policy, BrowserBase). While a page loads a spinner covers the web view;
// a failed load says "加载失败". The close button only runs closeBlock: the
// owner decides whether the sheet goes. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "helpers/BaseHelperPrompts.h"
#include "platform/devices/WebView.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class ViewController;
}  // namespace platform::ui

namespace quv {

class TzAlertWebView : public platform::ui::View, public ProgressHudOwner, public platform::WebViewDelegate {
public:
    // The tag of a shown web alert in its view.
    static constexpr int64_t kTag = -11112;
    static constexpr const char* kNoAddressText = "没有提供有效的访问地址";
    static constexpr const char* kLoadFailedText = "加载失败";

    // The close button is made at once.
    explicit TzAlertWebView(const platform::ui::Rect& frame);

    // The web alert already in the view loads the address; otherwise a new
    // one as large as the screen, white, its web view in `frame`, is added
    // to the view and loads it.
    static std::shared_ptr<TzAlertWebView> showWebViewInView(const std::shared_ptr<platform::ui::View>& view,
                                                             const platform::ui::Rect& frame, const std::string& url);
    // The same in the key window.
    static std::shared_ptr<TzAlertWebView> showWebViewWithFrame(const platform::ui::Rect& frame,
                                                                const std::string& url);
    // Loads the address, percent-encoded, in the alert's web view; an empty
    // address says "没有提供有效的访问地址" and loads nothing.
    static void loadWebviewWithSelf(TzAlertWebView& alert, const std::string& url);

    // Told about the page's start, end and failure.
    std::weak_ptr<platform::WebViewDelegate> delegate;
    // Run when the close button is tapped.
    std::function<void()> closeBlock;

    // The web view, made by the first load (in the frame given by
    // setWebviewFrame, else 100 x 100), behind the close button.
    std::shared_ptr<platform::WebView> webview();
    // Whether the web view was made yet.
    bool hasWebview() const { return webview_ != nullptr; }
    std::shared_ptr<platform::ui::Button> closeButton() const { return closeButton_; }
    // The web view takes the frame (now or when it is made); the close
    // button moves to the lower left corner, partly outside the sheet.
    void setWebviewFrame(const platform::ui::Rect& frame);
    // The screen that presents what the page's bridge commands show (held
    // weakly, handed to the web view when it is made).
    void setViewControllerDelegate(const std::shared_ptr<platform::ui::ViewController>& screen);
    std::shared_ptr<platform::ui::ViewController> viewControllerDelegate() const {
        return viewControllerDelegate_.lock();
    }
    void closeView();

    bool shouldStartLoad(platform::WebView& webView, const platform::WebNavigationAction& action) override;
    void didStartLoad(platform::WebView& webView) override;
    void didFinishLoad(platform::WebView& webView) override;
    void didFailLoad(platform::WebView& webView, const std::string& error) override;

private:
    void createCloseButton();
    std::shared_ptr<platform::WebView> webview_;
    std::optional<platform::ui::Rect> webviewFrame_;
    std::shared_ptr<platform::ui::Button> closeButton_;
    std::weak_ptr<platform::ui::ViewController> viewControllerDelegate_;
    // Expires with the sheet.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace quv
