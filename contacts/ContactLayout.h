#pragma once
// Measures the contacts screens share.
#include <cstdint>

#include "platform/ui/Screen.h"

namespace quv::ContactLayout {

// The application frame: the screen less the status bar.
inline double applicationFrameHeight() {
    return platform::ui::Screen::main().bounds.height() - 20;
}

// The tag of the contact row a table cell holds.
constexpr int64_t kContactRowTag = 1001;

}  // namespace quv::ContactLayout
