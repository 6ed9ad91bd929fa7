/*
 * Runs a web alert as a whole screen. On loading, it hides the navigation bar and lets the alert
 * load urlString, then makes itself the alert's presenter and leaving the screen its close action.
 */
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
    // The load above has usually made the web view already, so the screen reaches it at once; with
    // an empty urlString it is only remembered.
    alert_->setViewControllerDelegate(sharedController());
    // Bound weakly because this screen holds the alert and the alert holds the block; a strong
    // capture would form a cycle.
    alert_->closeBlock = weakly(&TzWebContainerViewController::popViewController);
}

void TzWebContainerViewController::viewWillAppear(bool animated) {
    BaseWebViewController::viewWillAppear(animated);
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(true);
}

}  // namespace quv
