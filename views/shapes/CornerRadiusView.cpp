/*
 * Draws a bordered rounded box as two filled views, one inside the other. The outer view paints
 * its whole rounded area in the border colour, and the inner one covers all but a rim as wide as
 * the border. Background colour and radius are passed on to the inner view, so it must exist
 * before those setters run. Layout fits the inner view, and the button and label if made, to the
 * box's size.
 */
#include "views/shapes/CornerRadiusView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Path.h"

using platform::ui::Color;
using platform::ui::Path;
using platform::ui::Rect;

namespace quv {

LayerView::LayerView(const Rect& frame) : View(frame) {
    View::setBackgroundColor(Color::clear());
}

void LayerView::setPersistentBackgroundColor(const std::optional<Color>& color) {
    if (color == persistent_) return;
    persistent_ = color;
    setNeedsDisplay();
}

void LayerView::drawRect(cairo_t* cr, const Rect&) {
    if (!persistent_) return;
    Path::roundedRect(bounds(), radius_).fill(cr, *persistent_);
}

CornerRadiusView::CornerRadiusView(const Rect& frame) : View(frame) {
    // The base version is named because this class's own setter would use `inner_`, which is still
    // null here.
    View::setBackgroundColor(Color::clear());
    inner_ = View::make<LayerView>(bounds());
    addSubview(inner_);
}

void CornerRadiusView::awakeFromNib() {
    View::setBackgroundColor(Color::clear());
    if (inner_) inner_->removeFromSuperview();
    inner_ = View::make<LayerView>(bounds());
    addSubview(inner_);
}

void CornerRadiusView::setBackgroundColor(std::optional<Color> color) {
    if (color == boxColor_) return;
    boxColor_ = color;
    inner_->setPersistentBackgroundColor(color);
}

void CornerRadiusView::setViewborderColor(const std::optional<Color>& color) {
    if (color == borderColor_) return;
    borderColor_ = color;
    setNeedsDisplay();
}

void CornerRadiusView::setViewBorderWidth(double width) {
    if (width == borderWidth_) return;
    borderWidth_ = width;
    placeInner();
}

void CornerRadiusView::setViewCornerRadius(double radius) {
    if (radius == cornerRadius_) return;
    cornerRadius_ = radius;
    inner_->setLayerViewCornerRadius(radius);
}

void CornerRadiusView::placeInner() {
    const Rect box = frame();
    // A box of 100 by 40 with a border of 2 puts the inner view at 2, 2 with a size of 96 by 36.
    inner_->setFrame({borderWidth_, borderWidth_, box.width() - 2 * borderWidth_, box.height() - 2 * borderWidth_});
}

std::shared_ptr<platform::ui::Button> CornerRadiusView::button() {
    if (!button_) {
        button_ = View::make<platform::ui::Button>(bounds());
        addSubview(button_);
    }
    return button_;
}

std::shared_ptr<platform::ui::Label> CornerRadiusView::label() {
    if (!label_) {
        label_ = View::make<platform::ui::Label>(bounds());
        addSubview(label_);
    }
    return label_;
}

void CornerRadiusView::layoutSubviews() {
    placeInner();
    // The fields are tested directly, as calling `button()` or `label()` here would create them.
    if (button_) button_->setFrame(bounds());
    if (label_) label_->setFrame(bounds());
}

void CornerRadiusView::drawRect(cairo_t* cr, const Rect&) {
    // With no border colour the rim is transparent, but the inner view stays inset.
    Path::roundedRect(bounds(), cornerRadius_).fill(cr, borderColor_.value_or(Color::clear()));
}

}  // namespace quv
