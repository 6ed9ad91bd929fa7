#pragma once
// The right-hand panel of the class album: SideMenuPanel lays a screen's
// view over the right 0.4 of a host view (the navigation stack's view),
// slides it in and out in 0.3 seconds and closes on a tap on the part it
// leaves visible; SideViewControllerDelegate receives a screen the panel's
// menu wants pushed. Main thread only.
#include <functional>
#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class ViewController;
}

namespace quv {

class SideViewControllerDelegate {
public:
    virtual ~SideViewControllerDelegate() = default;
    virtual void sidePushViewController(const std::shared_ptr<platform::ui::ViewController>& screen, bool animated) = 0;
};

class SideMenuPanel : public platform::ui::View {
public:
    // The share of the width the open panel takes.
    static constexpr double kPanelShare = 0.4;

    SideMenuPanel(const platform::ui::Rect& frame, std::shared_ptr<platform::ui::ViewController> menu);
    // Runs once the panel has closed (by a tap beside it or by close()).
    std::function<void()> onClosed;

    bool isOpen() const { return open_; }
    void open(bool animated);
    void close(bool animated);
    void toggle(bool animated);
    std::shared_ptr<platform::ui::ViewController> menu() const { return menu_; }

private:
    platform::ui::Rect panelFrame(bool open) const;

    std::shared_ptr<platform::ui::ViewController> menu_;
    std::shared_ptr<platform::ui::View> shade_;
    bool open_ = false;
};

}  // namespace quv
