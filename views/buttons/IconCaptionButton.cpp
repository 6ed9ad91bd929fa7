/*
 * Builds a button with a picture on a plate at the top centre and one row of text below. The
 * constructor only stores the measures and adds the plate; layoutSubviews then works out the place
 * of plate, icon and text from the current bounds. frameAround goes the opposite way, from a
 * wanted plate position to the button's frame, and shareTarget combines the two with fixed
 * measures.
 */
#include "views/buttons/IconCaptionButton.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace quv {

namespace ui = platform::ui;
using ui::Rect;

IconCaptionButton::IconCaptionButton(const Rect& frame, const Layout& layout) : ui::Button(frame), layout_(layout) {
    // An icon size that is zero or negative in either direction is replaced by the plate's size,
    // so shareTarget, which gives only a plate, gets a 45 x 45 icon.
    if (layout_.icon.width <= 0 || layout_.icon.height <= 0) layout_.icon = layout_.plate;
    plate_ = ui::View::make<ui::View>();
    // The plate takes no touches, so it does not catch taps meant for the button.
    plate_->setUserInteractionEnabled(false);
    plate_->setBackgroundColor(ui::Color::clear());
    insertSubview(plate_, 0);
    imageView()->setContentMode(ui::ContentMode::ScaleToFill);
    titleLabel()->setTextAlignment(ui::TextAlignment::Center);
    setNeedsLayout();
}

Rect IconCaptionButton::frameAround(const Rect& plate, const Layout& layout, double captionWidth) {
    // The caption may widen the button but never makes it narrower than the plate. A plate 45 wide
    // at x 100 with a caption of 60 gives x 92.5 and width 60; layoutSubviews then insets the
    // plate by 7.5, back to 100.
    const double width = std::max(captionWidth, plate.width());
    return {plate.midX() - width / 2, plate.y(), width, plate.height() + layout.captionGap + layout.captionHeight};
}

std::shared_ptr<IconCaptionButton> IconCaptionButton::shareTarget(const Rect& icon, std::shared_ptr<ui::Image> normal,
                                                                  const std::shared_ptr<ui::Image>& pressed,
                                                                  const std::string& name, double fontSize) {
    const Layout layout{.plate = {45, 45}, .captionHeight = 25};
    auto button = ui::View::make<IconCaptionButton>(frameAround(icon, layout, 60), layout);
    button->setImage(std::move(normal));
    button->setImage(pressed, ui::StateHighlighted);
    button->setImage(pressed, ui::StateSelected);
    button->setTitle(name);
    button->setTitleColor(ui::Color::black());
    button->titleLabel()->setFont(ui::Font::system(fontSize));
    return button;
}

void IconCaptionButton::layoutSubviews() {
    // The base layout runs first, so the frames set below have the last word.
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
