#pragma once
// A label that draws its text inside padding insets.
#include "platform/ui/Label.h"

namespace quv {

class TzUILabel : public platform::ui::Label {
public:
    TzUILabel(const platform::ui::Rect& frame, const platform::ui::EdgeInsets& padding)
        : Label(frame), padding_(padding) {}

    const platform::ui::EdgeInsets& padding() const { return padding_; }
    void drawTextInRect(cairo_t* cr, const platform::ui::Rect& rect) override {
        Label::drawTextInRect(cr, rect.inset(padding_));
    }

private:
    platform::ui::EdgeInsets padding_;
};

}  // namespace quv
