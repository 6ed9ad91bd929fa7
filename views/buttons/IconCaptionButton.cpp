#include "views/buttons/IconCaptionButton.h"

#include <algorithm>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace quv {

namespace ui = platform::ui;
using ui::Rect;

IconCaptionButton::IconCaptionButton(const Rect& frame, const Layout& layout) : ui::Button(frame), layout_(layout) {
    if (layout_.icon.width <= 0 || layout_.icon.height <= 0) layout_.icon = layout_.plate;
    plate_ = ui::View::make<ui::View>();
    plate_->setUserInteractionEnabled(false);
    plate_->setBackgroundColor(ui::Color::clear());
    insertSubview(plate_, 0);
    imageView()->setContentMode(ui::ContentMode::ScaleToFill);
    titleLabel()->setTextAlignment(ui::TextAlignment::Center);
    setNeedsLayout();
}

Rect IconCaptionButton::frameAround(const Rect& plate, const Layout& layout, double captionWidth) {
    const double width = std::max(captionWidth, plate.width());
    return {plate.midX() - width / 2, plate.y(), width, plate.height() + layout.captionGap + layout.captionHeight};
}

void IconCaptionButton::layoutSubviews() {
    ui::Button::layoutSubviews();
    // The button puts its icon first once it has one: the plate goes back under it.
    if (subviews().front() != plate_) insertSubview(plate_, 0);
    const Rect b = bounds();
    const Rect plate{(b.width() - layout_.plate.width) / 2, 0, layout_.plate.width, layout_.plate.height};
    plate_->setFrame(plate);
    imageView()->setFrame({plate.midX() - layout_.icon.width / 2, plate.midY() - layout_.icon.height / 2,
                           layout_.icon.width, layout_.icon.height});
    titleLabel()->setTextAlignment(ui::TextAlignment::Center);
    titleLabel()->setFrame({0, plate.maxY() + layout_.captionGap, b.width(), layout_.captionHeight});
}

}  // namespace quv
