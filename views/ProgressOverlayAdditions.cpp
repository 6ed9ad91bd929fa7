#include "views/ProgressOverlayAdditions.h"

#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/View.h"

namespace quv::ProgressOverlayAdditions {

using platform::ui::ProgressOverlay;
using platform::ui::View;

std::shared_ptr<ProgressOverlay> showNewHUDAddedTo(View& view, bool) {
    auto overlay = View::make<ProgressOverlay>(view);
    overlay->removeFromSuperViewOnHide = true;
    view.addSubview(overlay);
    return overlay;
}

void showWithCustomAnimationToView(ProgressOverlay& overlay, View& view) {
    overlay.cancelPendingCalls();
    // Shown at once, then set back out of sight and below for the slide.
    overlay.show(false);
    // The overlay lives in the host's own coordinates, so the host's centre
    // there is the middle of its bounds.
    const platform::ui::Point target = view.bounds().center();
    View::performWithoutAnimation([&overlay, target] {
        overlay.setAlpha(0);
        overlay.setCenter({target.x, target.y + overlay.frame().height()});
    });
    View::animate(
        platform::Duration(kSlideInMillis),
        [&overlay, target] {
            overlay.setAlpha(1);
            overlay.setCenter(target);
        },
        platform::weak::block(overlay.weak_from_this(), [&overlay](bool) {
            if (overlay.isShowing()) overlay.hide(true, platform::Duration(kStayAfterSlideInMillis));
        }));
}

}  // namespace quv::ProgressOverlayAdditions
