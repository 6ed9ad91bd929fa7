/*
 * Paints the corners of an image view with a shape layer, leaving the picture visible in a rounded
 * area. The constructor and setters store values and make sure the layer is attached, while
 * `layoutSubviews` builds the path from the current bounds and radius, so a new radius shows only
 * after layout. A later resize doesn't change the radius.
 */
#include "views/shapes/CellImageView.h"

#include <algorithm>

#include "platform/ui/Layer.h"

using platform::ui::Color;
using platform::ui::Path;

namespace quv {

CellImageView::CellImageView(const platform::ui::Rect& frame) : ImageView(frame) {
    maskCornerRadius_ = frame.width() / 2;
    addShapeLayerWhenMissing();
}

void CellImageView::awakeFromNib() {
    maskCornerRadius_ = frame().width() / 2;
    addShapeLayerWhenMissing();
}

std::shared_ptr<platform::ui::ShapeLayer> CellImageView::sublayer() {
    if (!sublayer_) {
        sublayer_ = platform::ui::ShapeLayer::make();
        sublayer_->setStrokeColor(Color::white());
        sublayer_->setFillColor(Color::white());
        sublayer_->path.fillRule = platform::ui::FillRule::EvenOdd;
    }
    return sublayer_;
}

void CellImageView::addShapeLayerWhenMissing() {
    auto shape = sublayer();
    const auto& mine = layer().sublayers();
    // Searching first keeps the shape from being added twice and puts it back if it was taken out.
    if (std::find(mine.begin(), mine.end(), shape) == mine.end()) layer().addSublayer(shape);
}

void CellImageView::setFillColor(const Color& color) {
    fillColor_ = color;
    addShapeLayerWhenMissing();
    sublayer_->setFillColor(color);
    sublayer_->setStrokeColor(color);
}

void CellImageView::setMaskCornerRadius(double radius) {
    maskCornerRadius_ = radius;
    addShapeLayerWhenMissing();
    sublayer_->setCornerRadius(radius);
    setNeedsLayout();
}

void CellImageView::layoutSubviews() {
    ImageView::layoutSubviews();
    auto shape = sublayer();
    const platform::ui::Rect area = layer().bounds();
    shape->setFrame(area);
    // The rectangle and the rounded rectangle inside it: with the even-odd
    // rule only the four corners between them are painted.
    Path path = Path::rect(area);
    // In a 60 by 60 view with radius 30 the inner shape is a circle; with radius 0 the two shapes
    // match and leave nothing between them to fill.
    path.append(Path::roundedRect(area, maskCornerRadius_));
    path.fillRule = platform::ui::FillRule::EvenOdd;
    path.lineWidth = shape->path.lineWidth;
    shape->path = path;
    shape->setNeedsDisplay();
}

}  // namespace quv
