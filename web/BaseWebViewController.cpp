#include "web/BaseWebViewController.h"

#include "platform/devices/WebView.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(BaseWebViewController)

void BaseWebViewController::createViews() {
    if (forceTitle && !forceTitle->empty()) setTitle(*forceTitle);
    webView_ = platform::ui::View::make<platform::WebView>(view()->bounds());
    webView_->setAutoresizingMask(platform::ui::FlexibleWidth | platform::ui::FlexibleHeight);
    view()->addSubview(webView_);
    if (!urlString.empty()) webView_->loadRequest(urlString);
}

void BaseWebViewController::viewDidDisappear(bool animated) {
    BaseViewController::viewDidDisappear(animated);
    if (auto d = baseWebViewDelegate.lock()) d->BaseWebViewVCDidDisappear();
}

}  // namespace quv
