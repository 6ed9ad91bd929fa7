// The request road's spinner watch on the screen (data/RoadPrompts.h,
// spinnerWatch): the progress overlays with a spinner and the dot
// indicators that a request's start block puts into any window are taken
// off again when the request ends without an answer; those hidden or
// removed by then are left alone, and nothing else is touched. Installed
// when the program starts.
#include <algorithm>
#include <memory>
#include <vector>

#include "data/RoadPrompts.h"
#include "platform/ui/Application.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/Window.h"
#include "views/DotIndicatorView.h"

namespace quv {
namespace {

using platform::ui::ProgressOverlay;
using platform::ui::View;

bool isSpinner(const View& view) {
    if (auto* overlay = dynamic_cast<const ProgressOverlay*>(&view))
        return overlay->isShowing() && overlay->mode() == platform::ui::ProgressOverlayMode::Indeterminate;
    return dynamic_cast<const DotIndicatorView*>(&view) != nullptr;
}

void collectSpinners(const std::shared_ptr<View>& view, std::vector<std::shared_ptr<View>>& found) {
    if (isSpinner(*view)) found.push_back(view);
    for (const auto& subview : view->subviews()) collectSpinners(subview, found);
}

std::vector<std::shared_ptr<View>> shownSpinners() {
    std::vector<std::shared_ptr<View>> found;
    for (const auto& window : platform::ui::Application::shared()->windows()) collectSpinners(window, found);
    return found;
}

void takeOff(View& spinner) {
    if (!spinner.superview()) return;
    if (auto* overlay = dynamic_cast<ProgressOverlay*>(&spinner)) {
        if (overlay->isShowing()) overlay->hide(true);
        return;
    }
    spinner.removeFromSuperview();
}

spinnerWatch::Ender watchStart(const std::function<void()>& start) {
    const auto before = shownSpinners();
    if (start) start();
    std::vector<std::weak_ptr<View>> shown;
    for (const auto& spinner : shownSpinners()) {
        if (std::find(before.begin(), before.end(), spinner) == before.end()) shown.push_back(spinner);
    }
    if (shown.empty()) return nullptr;
    return [shown = std::move(shown)] {
        for (const auto& weak : shown) {
            if (auto spinner = weak.lock()) takeOff(*spinner);
        }
    };
}

[[maybe_unused]] const bool kSpinnerWatchInstalled = (spinnerWatch::install(watchStart), true);

}  // namespace
}  // namespace quv
