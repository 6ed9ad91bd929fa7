#include "web/BaseWebViewController.h"

#include "platform/devices/WebView.h"
#include "shell/base/ScreenClass.h"
#include "web/bridge/QuvJSBridge.h"

namespace quv {

QUV_REGISTER_SCREEN(BaseWebViewController)

void BaseWebViewController::createViews() {
    if (forceTitle && !forceTitle->empty()) setTitle(*forceTitle);
    webView_ = platform::ui::View::make<platform::WebView>(view()->bounds());
    webView_->setAutoresizingMask(platform::ui::FlexibleWidth | platform::ui::FlexibleHeight);
    QuvJSBridge::setPersentViewController(*webView_, sharedController());
    webView_->delegate = std::shared_ptr<platform::WebViewDelegate>(sharedController(), this);
    view()->addSubview(webView_);
    if (!urlString.empty()) webView_->loadRequest(urlString);
}

bool BaseWebViewController::shouldStartLoad(platform::WebView& webView, const platform::WebNavigationAction& action) {
    return QuvJSBridge::webView(webView, action) == QuvJSBridge::kNoCommand;
}

void BaseWebViewController::viewDidDisappear(bool animated) {
    BaseViewController::viewDidDisappear(animated);
    if (auto d = baseWebViewDelegate.lock()) d->BaseWebViewVCDidDisappear();
}

}  // namespace quv
