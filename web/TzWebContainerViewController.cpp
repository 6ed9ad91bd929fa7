#include "web/TzWebContainerViewController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/base/ScreenClass.h"
#include "web/TzAlertWebView.h"

namespace quv {

QUV_REGISTER_SCREEN(TzWebContainerViewController)

void TzWebContainerViewController::viewDidLoad() {
    BaseWebViewController::viewDidLoad();
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(true);
    const platform::ui::Rect bounds = platform::ui::Screen::main().bounds;
    alert_ = TzAlertWebView::showWebViewInView(
        view(), platform::ui::Rect{0, 0, bounds.width(), bounds.height() - kBottomStrip}, urlString);
    if (!alert_) return;
    alert_->setViewControllerDelegate(sharedController());
    std::weak_ptr<platform::ui::ViewController> weak = sharedController();
    alert_->closeBlock = [weak] {
        if (auto screen = std::dynamic_pointer_cast<TzWebContainerViewController>(weak.lock())) {
            screen->popViewController();
        }
    };
}

void TzWebContainerViewController::viewWillAppear(bool animated) {
    BaseWebViewController::viewWillAppear(animated);
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(true);
}

}  // namespace quv
