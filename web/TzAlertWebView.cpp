/*
 * Puts a web page over a view as a full-screen sheet with its own close button. The static show
 * calls find the sheet by its tag or build one, then pass the address through encoding and the
 * browser policy before the web view loads it. The web view is made lazily, so the frame and the
 * presenting screen are stored until then and applied directly once it exists. Load events come
 * back to the sheet, which drives the spinner and the failure text and passes them on to its own
 * delegate.
 */
#include "web/TzAlertWebView.h"

#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "logic-bases/BrowserBase.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "web/bridge/QuvJSBridge.h"

namespace quv {

namespace ui = platform::ui;

namespace {

constexpr double kCloseButtonSide = 60;
// Leaves 50 x 50 points of the 60-point button for the picture.
constexpr double kCloseButtonInset = 5;
// How far the close button reaches below the sheet's lower edge.
constexpr double kCloseButtonOverhang = 17;
// Negative, so the button's first 10 points lie left of the sheet and 50 remain inside.
constexpr double kCloseButtonX = -10;

}  // namespace

TzAlertWebView::TzAlertWebView(const ui::Rect& frame) : ui::View(frame) {
    createCloseButton();
}

void TzAlertWebView::createCloseButton() {
    closeButton_ = ui::View::make<ui::Button>(ui::Rect{0, 0, kCloseButtonSide, kCloseButtonSide});
    closeButton_->setImageEdgeInsets({kCloseButtonInset, kCloseButtonInset, kCloseButtonInset, kCloseButtonInset});
    closeButton_->setImage(BaseHelperTheme::themeImageWithImageName("close"));
    // A button kept beyond its sheet no longer reaches it.
    closeButton_->addAction(ui::TouchUpInside, [this, alive = std::weak_ptr<const bool>(alive_)](ui::Control&) {
        // Checked before anything else, because this may dangle once the sheet is gone.
        if (alive.expired()) return;
        // The close block may drop the last other pointer to the sheet, so this one keeps it alive
        // until closeView returns.
        auto keep = sharedView();
        closeView();
    });
    addSubview(closeButton_);
}

std::shared_ptr<TzAlertWebView> TzAlertWebView::showWebViewInView(const std::shared_ptr<ui::View>& view,
                                                                  const ui::Rect& frame, const std::string& url) {
    if (!view) return nullptr;
    // The cast guards against some other view that carries the same tag. For a sheet already
    // shown, the frame argument is ignored.
    if (auto shown = std::dynamic_pointer_cast<TzAlertWebView>(view->viewWithTag(kTag))) {
        loadWebviewWithSelf(*shown, url);
        return shown;
    }
    auto alert = ui::View::make<TzAlertWebView>(ui::Screen::main().bounds);
    alert->setBackgroundColor(ui::Color::white());
    // Must come before the load: the load makes the web view, which would otherwise start at 100 x
    // 100.
    alert->setWebviewFrame(frame);
    alert->setTag(kTag);
    loadWebviewWithSelf(*alert, url);
    view->addSubview(alert);
    return alert;
}

std::shared_ptr<TzAlertWebView> TzAlertWebView::showWebViewWithFrame(const ui::Rect& frame, const std::string& url) {
    // Without a key window the null view makes this return null.
    return showWebViewInView(ui::Window::keyWindow(), frame, url);
}

void TzAlertWebView::loadWebviewWithSelf(TzAlertWebView& alert, const std::string& url) {
    // Returns before webview() is called, so an empty address does not create the web view.
    if (url.empty()) {
        alert.showProgressHudWithText(kNoAddressText);

        return;
    }
    const std::string address = platform::text::percentEncodeAddress(url);
    auto web = alert.webview();
    // A refused address takes the path of a failed load, so the person sees the failure text and
    // the delegate hears of it. The web view is made beforehand because didFailLoad needs one to
    // pass on.
    if (!BrowserBase::mainFrameMayLoad(address, BrowserBase::Pages::WebAndBundled)) {
        alert.didFailLoad(*web, "not a web address");
        return;
    }
    web->loadRequest(address);
}

std::shared_ptr<platform::WebView> TzAlertWebView::webview() {
    if (webview_) return webview_;
    webview_ = ui::View::make<platform::WebView>(webviewFrame_.value_or(ui::Rect{0, 0, 100, 100}));
    webview_->setScalesPageToFit(true);
    // A view not yet owned by a pointer cannot be the delegate; it is once shown.
    if (auto self = sharedView()) {
        webview_->delegate = std::dynamic_pointer_cast<platform::WebViewDelegate>(self);
    }
    // Covers a screen set before the web view existed; a later one is handed over by
    // setViewControllerDelegate.
    if (auto screen = viewControllerDelegate_.lock()) QuvJSBridge::setPersentViewController(*webview_, screen);
    addSubview(webview_);
    // The web view was added after the button and would otherwise cover it.
    bringSubviewToFront(closeButton_.get());
    return webview_;
}

void TzAlertWebView::setWebviewFrame(const ui::Rect& frame) {
    webviewFrame_ = frame;
    if (webview_) webview_->setFrame(frame);
    ui::Rect button = closeButton_->frame();
    button.origin.x = kCloseButtonX;
    // On a sheet 800 points high this gives 800 - 60 + 17 = 757, so the button ends at 817, 17
    // points below the edge.
    button.origin.y = this->frame().height() - button.height() + kCloseButtonOverhang;
    closeButton_->setFrame(button);
}

void TzAlertWebView::setViewControllerDelegate(const std::shared_ptr<ui::ViewController>& screen) {
    viewControllerDelegate_ = screen;
    if (webview_) QuvJSBridge::setPersentViewController(*webview_, screen);
}

void TzAlertWebView::closeView() {
    if (closeBlock) closeBlock();
}

bool TzAlertWebView::shouldStartLoad(platform::WebView& webView, const platform::WebNavigationAction& action) {
    // Any verdict other than Allowed stops the load, including that for an address the bridge has
    // performed.
    return BrowserBase::verdictOn(webView, action, BrowserBase::Pages::WebAndBundled, true) ==
           BrowserBase::Verdict::Allowed;
}

void TzAlertWebView::didStartLoad(platform::WebView& webView) {
    BaseHelperPrompts::showProgressHudInView(webView, true, false);
    if (auto d = delegate.lock()) d->didStartLoad(webView);
}

void TzAlertWebView::didFinishLoad(platform::WebView& webView) {
    BaseHelperPrompts::hideProgressHudInView(webView);
    if (auto d = delegate.lock()) d->didFinishLoad(webView);
}

void TzAlertWebView::didFailLoad(platform::WebView& webView, const std::string& error) {
    // The spinner belongs to the web view and the failure text to the sheet, so each is handled on
    // its own view.
    BaseHelperPrompts::hideProgressHudInView(webView);
    showProgressHudWithText(kLoadFailedText);
    if (auto d = delegate.lock()) d->didFailLoad(webView, error);
}

}  // namespace quv
