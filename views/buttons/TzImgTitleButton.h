#pragma once
// A button whose picture sits at the top centre and whose title is centred
// over the whole button.
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace quv {

class TzImgTitleButton : public platform::ui::Button {
public:
    using Button::Button;
    void layoutSubviews() override {
        Button::layoutSubviews();
        const platform::ui::Rect b = bounds();
        imageView()->setCenter({b.width() / 2, imageView()->frame().height() / 2});
        titleLabel()->setFrame({0, 0, b.width(), b.height()});
        titleLabel()->setTextAlignment(platform::ui::TextAlignment::Center);
    }
};

}  // namespace quv
