#pragma once
// What the product adds to the platform's progress overlay: an overlay made
// ready on a host view but not yet shown, and a show that slides it in from
// below and hides it again by itself. Main thread only.
#include <memory>

namespace platform::ui {
class ProgressOverlay;
class View;
}  // namespace platform::ui

namespace quv::ProgressOverlayAdditions {

// How long the slide-in takes, and how long the overlay stays after it.
constexpr int64_t kSlideInMillis = 1300;
constexpr int64_t kStayAfterSlideInMillis = 1500;

// An overlay for the host that leaves the host when hidden, added to it but
// not shown. `animated` is not used.
std::shared_ptr<platform::ui::ProgressOverlay> showNewHUDAddedTo(platform::ui::View& view, bool animated);

// Drops the overlay's pending delayed calls, puts it one own height lower,
// fades it in while it moves to the centre of the host, then hides it,
// animated, after a further 1.5 s. The overlay must be a subview of `view`.
void showWithCustomAnimationToView(platform::ui::ProgressOverlay& overlay, platform::ui::View& view);

}  // namespace quv::ProgressOverlayAdditions
