#pragma once
// An on/off switch (51 x 31 points); a tap flips it and sends ValueChanged.
#include "platform/ui/Control.h"

namespace platform::ui {

class Switch : public Control {
public:
    static constexpr Size kSize{51, 31};
    Switch();
    explicit Switch(const Rect& frame);

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);
    std::optional<Color> onTintColor;
    std::optional<Color> thumbTintColor;

    Size sizeThatFits(Size) const override { return kSize; }
    void setFrame(const Rect& frame) override;
    void layoutSubviews() override;
    void endTracking(const Touch& touch, const Event& event) override;

private:
    void apply();
    bool on_ = false;
    std::shared_ptr<View> thumb_;
};

}  // namespace platform::ui
