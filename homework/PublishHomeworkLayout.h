#pragma once
// What the parts of the homework form (PublishHomeworkViewController*.cpp)
// share of its layout: the rows' pitch and heights, the colours of the
// choice buttons, the separators between rows.
#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace quv::publishHomeworkLayout {

inline constexpr double kRowTop = 15;
inline constexpr double kRowPitch = 45;
inline constexpr double kFieldHeight = 30;
inline constexpr double kBarHeight = 44;

inline double formWidth() {
    return platform::ui::Screen::main().bounds.width();
}

inline double screenHeight() {
    return platform::ui::Screen::main().bounds.height();
}

inline platform::ui::Color chosenGreen() {
    return platform::ui::Color::withRGBA(0.263, 0.647, 0.439);
}

inline platform::ui::Color plainBorder() {
    return platform::ui::Color::withWhite(0.706);
}

// A hairline across the form at y.
inline std::shared_ptr<platform::ui::View> separator(double y) {
    auto line = platform::ui::View::make<platform::ui::View>(platform::ui::Rect(0, y, formWidth(), 0.5));
    line->setBackgroundColor(platform::ui::Color::withWhite(0.85));
    return line;
}

}  // namespace quv::publishHomeworkLayout
