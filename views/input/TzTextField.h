#pragma once
// The product's text field: its text, typed or shown, sits 10 points from
// its left and right edges and 8 points from its top and bottom. Forms
// configure it through the platform text-field properties.
#include "platform/ui/TextField.h"

namespace quv {

class TzTextField : public platform::ui::TextField {
public:
    static constexpr double kInsetX = 10;
    static constexpr double kInsetY = 8;

    TzTextField() = default;
    explicit TzTextField(const platform::ui::Rect& frame) : platform::ui::TextField(frame) {}

    platform::ui::Rect textRectForBounds(const platform::ui::Rect& bounds) const override {
        return {bounds.x() + kInsetX, bounds.y() + kInsetY, bounds.width() - 2 * kInsetX,
                bounds.height() - 2 * kInsetY};
    }
    platform::ui::Rect editingRectForBounds(const platform::ui::Rect& bounds) const override {
        return textRectForBounds(bounds);
    }
};

}  // namespace quv
