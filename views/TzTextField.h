#pragma once
// The product's text field. Forms configure it through the platform
// text-field properties (placeholder, colour, font, alignment).
#include "platform/ui/TextField.h"

namespace quv {

class TzTextField : public platform::ui::TextField {
public:
    TzTextField() = default;
    explicit TzTextField(const platform::ui::Rect& frame) : platform::ui::TextField(frame) {}
};

}  // namespace quv
