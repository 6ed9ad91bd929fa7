#pragma once
// Rounded boxes with a border drawn, not clipped: `CornerRadiusView` fills
// an outer rounded rectangle in the border colour and keeps, inset by the
// border width, an inner `LayerView` that fills a rounded rectangle in the
// box's background colour; it can carry a full-size label or button.
#include <memory>
#include <optional>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

namespace quv {

class LayerView : public platform::ui::View {
public:
    explicit LayerView(const platform::ui::Rect& frame = {});

    std::optional<platform::ui::Color> persistentBackgroundColor() const { return persistent_; }
    // Redraws only when the colour changes.
    void setPersistentBackgroundColor(const std::optional<platform::ui::Color>& color);
    double layerViewCornerRadius() const { return radius_; }
    // Takes effect at the next redraw.
    void setLayerViewCornerRadius(double radius) { radius_ = radius; }

    void drawRect(cairo_t* cr, const platform::ui::Rect& rect) override;

private:
    std::optional<platform::ui::Color> persistent_;
    double radius_ = 0;
};

class CornerRadiusView : public platform::ui::View {
public:
    explicit CornerRadiusView(const platform::ui::Rect& frame = {});

    // The inner view's colour; the box's own background stays transparent.
    void setBackgroundColor(std::optional<platform::ui::Color> color) override;
    std::optional<platform::ui::Color> boxBackgroundColor() const { return boxColor_; }

    std::optional<platform::ui::Color> viewborderColor() const { return borderColor_; }
    void setViewborderColor(const std::optional<platform::ui::Color>& color);
    double viewBorderWidth() const { return borderWidth_; }
    void setViewBorderWidth(double width);
    double viewCornerRadius() const { return cornerRadius_; }
    void setViewCornerRadius(double radius);

    std::shared_ptr<LayerView> innerView() const { return inner_; }
    // A button and a label the size of the box, made and added on first use.
    std::shared_ptr<platform::ui::Button> button();
    std::shared_ptr<platform::ui::Label> label();

    // As a view loaded from a nib.
    void awakeFromNib();
    void layoutSubviews() override;
    void drawRect(cairo_t* cr, const platform::ui::Rect& rect) override;

private:
    void placeInner();
    std::shared_ptr<LayerView> inner_;
    std::optional<platform::ui::Color> boxColor_;
    std::optional<platform::ui::Color> borderColor_;
    double borderWidth_ = 0;
    double cornerRadius_ = 0;
    std::shared_ptr<platform::ui::Button> button_;
    std::shared_ptr<platform::ui::Label> label_;
};

}  // namespace quv
