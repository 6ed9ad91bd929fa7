/*
 * Shows one web page under a full-screen loading indicator, and lets the load callbacks set the
 * title and take the indicator away. The address is settled in requestForUrl, from the opener's
 * value or the school-information default, and is kept for a retry. createViews places what
 * createFields made and sets the delegate, so both must have run before createEvents starts the
 * first load.
 */
#include "settings/web/QuvWebViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ScrollView.h"
#include "settings/web/QuvWebLook.h"
#include "shell/base/ScreenClass.h"
#include "views/progress/LoadingIndicatorView.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(QuvWebViewController)

std::string QuvWebViewController::defaultAddress() {
    // The setting and the path are joined as they stand; since the path begins with a slash, a
    // setting that ends in one gives two in a row.
    std::string url = platform::Bundle::main().settingString("SchoolInfoServerURL") + kSchoolInfoPath;
    if (QuvWebLook::current().flagQuery) url += "?flag=1";
    return url;
}

QuvWebViewController::QuvWebViewController() : BrowserBase(Pages::Web, false) {}

void QuvWebViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
}

void QuvWebViewController::createFields() {
    webView_ = std::make_shared<platform::WebView>(ui::Rect{{0, 0}, screenSize});
    indicator_ = std::make_shared<LoadingIndicatorView>();
    indicator_->setFrame(ui::Rect{{0, 0}, screenSize});
    indicator_->setCenter(view()->center());
}

void QuvWebViewController::createViews() {
    webView_->delegate = asDelegate<platform::WebViewDelegate>();
    auto scroll = webView_->scrollView();
    scroll->bounces = false;
    scroll->alwaysBounceVertical = false;
    scroll->alwaysBounceHorizontal = true;
    view()->addSubview(webView_);
    view()->addSubview(indicator_);
}

void QuvWebViewController::createEvents() {
    // The opener has set the address before the view loads.
    requestForUrl();
}

void QuvWebViewController::requestForUrl() {
    // Storing the default lets the retry in didFailLoad load the same address again. An empty
    // string counts as an address and is not replaced.
    if (!urlString_) urlString_ = defaultAddress();
    webView_->loadRequest(*urlString_);
}

void QuvWebViewController::didStartLoad(platform::WebView&) {
    setTitle(kLoadingTitle);
}

void QuvWebViewController::mainFrameRefused(platform::WebView& webView, const platform::WebNavigationAction&) {
    // A later address leaves the page as it is; the first one leaves nothing to show.
    if (!webView.url().empty()) return;
    setTitle(kFailedTitle);
    if (indicator_) indicator_->removeFromSuperview();
}

void QuvWebViewController::didFinishLoad(platform::WebView& webView) {
    setTitle(webView.stringByEvaluatingJavaScriptFromString("document.title"));
    // The indicator is added once, in createViews, so later loads show their progress in the title
    // alone.
    if (indicator_) indicator_->removeFromSuperview();
}

void QuvWebViewController::didFailLoad(platform::WebView&, const std::string&) {
    setTitle(kFailedTitle);
    if (indicator_) indicator_->removeFromSuperview();
    ui::AlertView::showWithActions(std::string("温馨提示"), std::string("抱歉，请求处理失败"),
                                   {.title = "取消", .action = nullptr},
                                   {{.title = "重试", .action = whileShown([this] {
                                                          // After a failed first load the web view may have no
                                                          // address of its own for reload to repeat, so the
                                                          // kept one is loaded again. Otherwise reload repeats
                                                          // the web view's address, which can differ from
                                                          // urlString_ once a link was followed.
                                                          if (webView_->url().empty() && urlString_) {
                                                              webView_->loadRequest(*urlString_);
                                                          } else {
                                                              webView_->reload();
                                                          }
                                                      })}});
}

}  // namespace quv
