#pragma once
// The phone's screen: 320 x 568 points drawn at 2 pixels per point.
#include "platform/ui/Geometry.h"

namespace platform::ui {

struct Screen {
    Rect bounds{0, 0, 320, 568};
    double scale = 2;
    static const Screen& main();
};

}  // namespace platform::ui
