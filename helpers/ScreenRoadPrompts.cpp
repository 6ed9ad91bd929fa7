/*
 * Sends the road's overlays to its own slot, passes the points badge and icon overlay to
 * BaseHelperPrompts, and builds alerts backed by an AlertView. An alert's present creates and
 * shows the view, and a tap returns through the handler into dismissWithClickedButtonIndex. The
 * tapped_ flag tells remove whether the view is already closing or still has to be dismissed.
 */
#include "helpers/ScreenRoadPrompts.h"

#include "helpers/BaseHelperPrompts.h"
#include "platform/foundation/WeakBlocks.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"

namespace quv {

void ScreenRoadAlert::present() {
    const auto& buttons = buttonTitles();
    std::optional<std::string> first;
    std::vector<std::string> others;
    // The first title travels apart from the rest, with the order kept: "No", "Yes", "Later" gives
    // first = "No" and others = "Yes", "Later". An empty list leaves first unset.
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (i == 0) {
            first = buttons[0];
        } else {
            others.push_back(buttons[i]);
        }
    }
    view_ = platform::ui::View::make<platform::ui::AlertView>(
        title(), message(), std::weak_ptr<platform::ui::AlertViewDelegate>(), first, std::move(others));
    // The handler holds the alert weakly: nothing keeps the two alive in a cycle.
    view_->handler = platform::weak::block(weak_from_this(), [this](platform::ui::AlertView&, long buttonIndex) {
        // Set before the dismissal, so that a remove running inside it already sees the tap.
        tapped_ = true;  // the alert view goes away by itself after the tap
        dismissWithClickedButtonIndex(buttonIndex);
    });
    tapped_ = false;
    view_->show();
}

void ScreenRoadAlert::remove() {
    // The member is emptied before the view is dismissed, so a nested remove finds nothing to take
    // away, while the local pointer keeps the view alive through the call.
    auto view = std::move(view_);
    view_.reset();
    const bool tapped = tapped_;
    tapped_ = false;
    // Dismissed by the road rather than by a tap: take the view away too.
    if (view && !tapped) view->dismissWithClickedButtonIndex(view->cancelButtonIndex(), true);
}

void ScreenRoadPrompts::showProgressHud(const std::string& title, bool showLoading, bool canHide) {
    overlays_.showProgressHud(title, showLoading, canHide);
}

void ScreenRoadPrompts::showProgressHudWithText(const std::string& text) {
    overlays_.showProgressHudWithText(text);
}

void ScreenRoadPrompts::showMultiLineProgressHub(const std::string& text) {
    overlays_.showMultiLineProgressHub(text);
}

void ScreenRoadPrompts::showPointsAlert(const std::string& points) {
    BaseHelperPrompts::showPointsAlert(points);
}

void ScreenRoadPrompts::showProgressHudInKeyWindow(int64_t alignment, const std::string& imageName,
                                                   const std::string& text) {
    // With no key window the prompt is dropped, not kept for later.
    if (auto window = platform::ui::Window::keyWindow())
        BaseHelperPrompts::showProgressHudInView(*window, alignment, imageName, text, nullptr);
}

std::shared_ptr<RoadAlert> ScreenRoadPrompts::makeAlert(const std::optional<std::string>& title,
                                                        const std::string& message,
                                                        std::weak_ptr<RoadAlertDelegate> delegate,
                                                        const std::vector<std::string>& buttonTitles, int64_t tag) {
    // The alert has to be owned by a shared_ptr: present ties its handler to weak_from_this, which
    // is empty for an object without such an owner.
    return std::make_shared<ScreenRoadAlert>(title, message, std::move(delegate), buttonTitles, tag);
}

}  // namespace quv
