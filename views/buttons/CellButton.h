#pragma once
// A button whose background is a rounded shape drawn by a shape layer under
// its title and image, so that cells can show rounded coloured buttons
// without clipping. The shape follows the button's size on every layout.
#include <memory>
#include <optional>

#include "platform/ui/Button.h"
#include "platform/ui/Path.h"

namespace platform::ui {
class ShapeLayer;
}

namespace quv {

class CellButton : public platform::ui::Button {
public:
    static constexpr double kDefaultCornerRadius = 4;

    CellButton();
    explicit CellButton(const platform::ui::Rect& frame);

    double maskCornerRadius() const { return maskCornerRadius_; }
    void setMaskCornerRadius(double radius) { addLayerWithCornerRadius(radius); }
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);
    std::optional<platform::ui::Color> borderColor() const { return borderColor_; }
    // The outline's colour; the fill stays.
    void setBorderColor(const platform::ui::Color& color);
    // Fills the shape; the button's own background stays transparent.
    void setBackgroundColor(std::optional<platform::ui::Color> color) override;

    // Keeps the radius and puts the shape under the title and image unless it is there.
    void addLayerWithCornerRadius(double radius);
    // The shape layer (made on first use), its path renewed from maskPath.
    std::shared_ptr<platform::ui::ShapeLayer> sublayer();
    // A rounded rectangle over the layer's bounds with maskCornerRadius.
    platform::ui::Path maskPath();

    void layoutSubviews() override;

private:
    double maskCornerRadius_ = kDefaultCornerRadius;
    double borderWidth_ = 0;
    std::optional<platform::ui::Color> borderColor_;
    std::shared_ptr<platform::ui::ShapeLayer> shape_;
    platform::ui::Path maskPath_;
};

}  // namespace quv
