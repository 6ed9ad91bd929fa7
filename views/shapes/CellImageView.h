#pragma once
// An image view whose corners are covered, above the picture, by a shape in
// a colour that matches what lies behind it, so the picture looks rounded
// (a circle for a square view by default) without clipping the view.
#include <memory>
#include <optional>

#include "platform/ui/ImageView.h"

namespace platform::ui {
class ShapeLayer;
}

namespace quv {

class CellImageView : public platform::ui::ImageView {
public:
    explicit CellImageView(const platform::ui::Rect& frame = {});

    // The radius of the uncovered area: half the width at creation.
    double maskCornerRadius() const { return maskCornerRadius_; }
    void setMaskCornerRadius(double radius);
    // The colour of the covering shape (white until set).
    std::optional<platform::ui::Color> fillColor() const { return fillColor_; }
    void setFillColor(const platform::ui::Color& color);
    // The covering shape layer (white stroke and fill, even-odd rule), made on
    // first use.
    std::shared_ptr<platform::ui::ShapeLayer> sublayer();

    // As a view loaded from a nib: the radius follows the width again.
    void awakeFromNib();
    void layoutSubviews() override;

private:
    void addShapeLayerWhenMissing();
    double maskCornerRadius_ = 0;
    std::optional<platform::ui::Color> fillColor_;
    std::shared_ptr<platform::ui::ShapeLayer> sublayer_;
};

}  // namespace quv
