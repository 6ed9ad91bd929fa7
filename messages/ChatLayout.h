#pragma once
// The measures the chat screens and their rows are laid out against.
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"

namespace quv::ChatLayout {

inline double screenWidth() {
    return platform::ui::Screen::main().bounds.width();
}

// The application frame: the screen less the status bar.
inline double applicationFrameHeight() {
    return platform::ui::Screen::main().bounds.height() - platform::ui::Application::kStatusBarHeight;
}

}  // namespace quv::ChatLayout
