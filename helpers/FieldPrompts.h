#pragma once
// A window prompt about one field (a text that says what is wrong with what
// was typed there): the prompt of showProgressHud(text, false, true) of the
// screen's prompts, its panel placed so that it never covers the field it
// is about nor hides under the keyboard: where it shows by itself when that
// is clear, else just below the field, else just above it. Main thread only.
#include <string>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class View;
}

namespace quv {
class ProgressHudSlot;
}

namespace quv::FieldPrompts {

// What a panel keeps free around the field and off the edges of the free area.
constexpr double kGap = 8;

void show(ProgressHudSlot& prompts, const std::string& text, const platform::ui::View& field);

// Where a panel goes: as it is when it leaves the field clear and lies
// within the free area (between `top` and `bottom`), else just below the
// field, else just above it, else as it is.
platform::ui::Rect placeClearOf(const platform::ui::Rect& panel, const platform::ui::Rect& field, double top,
                                double bottom);

}  // namespace quv::FieldPrompts
