#pragma once
// A spinning activity indicator: twelve spokes turning in steps. It spins
// with an endless animation, so on a virtual clock it is drawn at a fixed
// phase and never keeps the run loop busy.
#include "platform/ui/View.h"

namespace platform::ui {

enum class ActivityIndicatorStyle { WhiteLarge, White, Gray };

class ActivityIndicatorView : public View {
public:
    explicit ActivityIndicatorView(ActivityIndicatorStyle style = ActivityIndicatorStyle::White);
    explicit ActivityIndicatorView(const Rect& frame);

    ActivityIndicatorStyle style() const { return style_; }
    void setStyle(ActivityIndicatorStyle style);
    std::optional<Color> color;
    bool hidesWhenStopped = true;

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }

    Size sizeThatFits(Size) const override;
    void drawRect(cairo_t* cr, const Rect& rect) override;

private:
    ActivityIndicatorStyle style_;
    bool animating_ = false;
};

}  // namespace platform::ui
