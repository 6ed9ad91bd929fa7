#pragma once
// One button of the product's alerts: its text and its background colour.
// An ordered list gives an alert's buttons from left to right; a button's
// place in the list is the index reported for it.
#include <string>

#include "platform/ui/Color.h"

namespace quv {

struct ButtonDescription {
    std::string keyTitle;
    platform::ui::Color keyColor;

    // The product's confirming and cancelling colours.
    static platform::ui::Color confirmColor() { return platform::ui::Color::withRGB255(24, 177, 130); }
    static platform::ui::Color cancelColor() { return platform::ui::Color::withRGB255(177, 181, 87); }
};

}  // namespace quv
