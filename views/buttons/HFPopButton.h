#pragma once
// A button that shrinks to 95 % while pressed and springs back to its size
// when released inside; dragged out it returns to its size without the
// spring. Each look is an animation of the layer's scale under its own key,
// so a new one replaces the running one of the same key.
#include <memory>

#include "platform/ui/Button.h"

namespace quv {

class HFPopButton : public platform::ui::Button {
public:
    static constexpr const char* kSmallKey = "LayerScaleSmallAnimation";
    static constexpr const char* kSpringKey = "LayerScaleSpringAnimation";
    static constexpr const char* kDefaultKey = "LayerScaleDefaultAnimation";
    // The pressed scale, in single precision as the animation engine takes it.
    static constexpr double kPressedScale = static_cast<double>(0.95f);

    HFPopButton();
    explicit HFPopButton(const platform::ui::Rect& frame);
    static std::shared_ptr<HFPopButton> popButton();

    // Springiness of the release (0 to 20; 20 is the bounciest) and its
    // initial velocity per axis (in units of the whole distance per second).
    double springBounce = 20;
    platform::ui::Size largenSizeValue{3, 3};

    void scaleToSmall();
    void scaleSpringAnimation();
    void scaleToDefault();

private:
    void setup();
    void scaleTo(double scale, const char* key, bool spring);
};

}  // namespace quv
