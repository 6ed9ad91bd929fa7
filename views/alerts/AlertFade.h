#pragma once
// The fade of the product's alerts: in from 1.2 times its size and
// transparent, out to 1.2 times its size and transparent, after which the box
// and its dimming layer leave the window.
#include <memory>

#include "platform/foundation/Clock.h"

namespace platform::ui {
class View;
}

namespace quv::AlertFade {

void fadeIn(platform::ui::View& box, platform::Duration duration);
void fadeOut(platform::ui::View& box, std::shared_ptr<platform::ui::View> dimming, platform::Duration duration);

}  // namespace quv::AlertFade
