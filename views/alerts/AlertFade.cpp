/*
 * Animates a box's scale and alpha together, and takes the views off the screen only once the
 * fade-out has ended.
 */
#include "views/alerts/AlertFade.h"

#include "platform/ui/View.h"

using platform::ui::AffineTransform;
using platform::ui::View;

namespace quv::AlertFade {

namespace {
constexpr double kGrown = 1.2;
}

void fadeIn(View& box, platform::Duration duration) {
    // The start state is set without animation, so only the way back to full size and opacity is
    // animated.
    View::performWithoutAnimation([&box] {
        box.setTransform(AffineTransform::makeScale(kGrown, kGrown));
        box.setAlpha(0);
    });
    View::animate(duration, [&box] {
        box.setAlpha(1);
        box.setTransform(AffineTransform::identity());
    });
}

void fadeOut(View& box, std::shared_ptr<View> dimming, platform::Duration duration) {
    // Held by the completion block, so the box outlives the fade even if its owner lets go of it.
    auto self = box.sharedView();
    View::animate(
        duration,
        [&box] {
            box.setTransform(AffineTransform::makeScale(kGrown, kGrown));
            box.setAlpha(0);
        },
        [self, dimming](bool) {
            if (dimming) dimming->removeFromSuperview();
            if (self) self->removeFromSuperview();
        });
}

}  // namespace quv::AlertFade
