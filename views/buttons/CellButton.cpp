/*
 * Draws the button's rounded background with one shape layer that is made on demand and kept. The
 * setters and each layout go through sublayer, which rebuilds the path from the current bounds and
 * radius, so the radius must be stored before it is called.
 */
#include "views/buttons/CellButton.h"

#include <algorithm>

#include "platform/ui/Layer.h"

using platform::ui::Color;
using platform::ui::Rect;

namespace quv {

CellButton::CellButton() : CellButton(Rect{}) {}

CellButton::CellButton(const Rect& frame) : Button(frame, platform::ui::ButtonType::Custom) {
    addLayerWithCornerRadius(kDefaultCornerRadius);
}

void CellButton::addLayerWithCornerRadius(double radius) {
    maskCornerRadius_ = radius;
    auto shape = sublayer();
    const auto& below = layer().sublayers();
    // Layout comes through here repeatedly, so the shape is inserted only when absent; index 0
    // puts it beneath the other sublayers.
    if (std::find(below.begin(), below.end(), shape) == below.end()) layer().insertSublayer(shape, 0);
}

std::shared_ptr<platform::ui::ShapeLayer> CellButton::sublayer() {
    if (!shape_) {
        shape_ = platform::ui::ShapeLayer::make();
        shape_->setFrame(bounds());
        shape_->setFillColor(Color::clear());
    }
    shape_->path = maskPath();
    shape_->setNeedsDisplay();
    return shape_;
}

platform::ui::Path CellButton::maskPath() {
    maskPath_ = platform::ui::Path::roundedRect(layer().bounds(), maskCornerRadius_);
    return maskPath_;
}

void CellButton::setBorderWidth(double width) {
    borderWidth_ = width;
    sublayer()->setBorderWidth(width);
}

void CellButton::setBorderColor(const Color& color) {
    borderColor_ = color;
    auto shape = sublayer();
    // A layer's own border would follow its frame and not the path, so it is cleared and the
    // path's stroke carries the colour.
    shape->setBorderColor(Color::clear());
    shape->setStrokeColor(color);
}

void CellButton::setBackgroundColor(std::optional<Color> color) {
    auto shape = sublayer();
    shape->setBorderColor(Color::clear());
    shape->setStrokeColor(borderColor_);
    shape->setFillColor(color);
}

void CellButton::layoutSubviews() {
    Button::layoutSubviews();
    addLayerWithCornerRadius(maskCornerRadius_);
}

}  // namespace quv
