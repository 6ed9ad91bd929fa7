#pragma once
// The request road's prompts on the screen: its overlays, points badge and
// icon overlay through BaseHelperPrompts, and its alerts as real alert views.
// The road's window overlays are its own (a ProgressHudSlot): a road prompt
// replaces the road's previous one and leaves every screen's spinner up.
// Installed when the client starts (RoadPrompts::install). Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/RoadPrompts.h"
#include "helpers/BaseHelperPrompts.h"

namespace platform::ui {
class AlertView;
}

namespace quv {

// A road alert shown as an alert view in a window of its own; pressing
// button i dismisses it with index i.
class ScreenRoadAlert : public RoadAlert {
public:
    using RoadAlert::RoadAlert;
    // The alert view while the alert is on the screen.
    std::shared_ptr<platform::ui::AlertView> alertView() const { return view_; }

protected:
    void present() override;
    void remove() override;

private:
    std::shared_ptr<platform::ui::AlertView> view_;
    bool tapped_ = false;
};

class ScreenRoadPrompts : public RoadPrompts {
public:
    void showProgressHud(const std::string& title, bool showLoading, bool canHide) override;
    void showProgressHudWithText(const std::string& text) override;
    void showMultiLineProgressHub(const std::string& text) override;
    void showPointsAlert(const std::string& points) override;
    void showProgressHudInKeyWindow(int64_t alignment, const std::string& imageName, const std::string& text) override;
    std::shared_ptr<RoadAlert> makeAlert(const std::optional<std::string>& title, const std::string& message,
                                         std::weak_ptr<RoadAlertDelegate> delegate,
                                         const std::vector<std::string>& buttonTitles, int64_t tag) override;

private:
    ProgressHudSlot overlays_;
};

}  // namespace quv
