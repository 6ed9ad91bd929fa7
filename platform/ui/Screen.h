#pragma once
// The phone's screen as the device reports it (320 x 568 points drawn at 2
// pixels per point on this machine; tests may play another device).
#include "platform/ui/Geometry.h"

namespace platform::ui {

struct Screen {
    Rect bounds{0, 0, 320, 568};
    double scale = 2;
    static Screen main();
};

}  // namespace platform::ui
