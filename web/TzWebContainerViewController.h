#pragma once
// A browser screen whose page fills the screen: the navigation bar is
// hidden and a web alert (TzAlertWebView) over the whole view shows
// urlString, leaving a 25-point strip at the bottom; the alert's close
// button leaves the screen. The page's bridge commands present from this
// screen. Configured like the browser. Main thread only.
#include <memory>

#include "web/BaseWebViewController.h"

namespace quv {

class TzAlertWebView;

class TzWebContainerViewController : public BaseWebViewController {
public:
    static constexpr const char* kClassName = "TzWebContainerViewController";
    // The strip left free at the bottom of the screen.
    static constexpr double kBottomStrip = 25;

    void viewDidLoad() override;
    // The bar stays hidden each time the screen comes up.
    void viewWillAppear(bool animated) override;

    std::shared_ptr<TzAlertWebView> alertWebView() const { return alert_; }

private:
    std::shared_ptr<TzAlertWebView> alert_;
};

}  // namespace quv
