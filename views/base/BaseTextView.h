#pragma once
// The base of the product's text views: the bare platform text view.
#include "platform/ui/TextView.h"

namespace quv {

class BaseTextView : public platform::ui::TextView {
public:
    BaseTextView() = default;
    explicit BaseTextView(const platform::ui::Rect& frame) : platform::ui::TextView(frame) {}
};

}  // namespace quv
