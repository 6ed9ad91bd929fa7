#pragma once
// A waiting panel: a title across its upper middle and, below it, three
// round dots side by side, 12 points apart and centred, that pulse in turn
// once started. The panel stays until its owner removes it.
#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

namespace quv {

class DotIndicatorView : public platform::ui::View {
public:
    // Style 1 fades the dots in turn; any other style grows and shrinks them.
    DotIndicatorView(const platform::ui::Rect& frame, const std::string& dotTitle, int64_t dotStyle,
                     const platform::ui::Color& dotColor, platform::ui::Size dotSize);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }

    const std::string& dotTitle() const { return title_; }
    int64_t dotStyle() const { return style_; }
    const platform::ui::Color& dotColor() const { return color_; }
    std::shared_ptr<platform::ui::Label> titleLabel() const { return titleLabel_; }
    const std::vector<std::shared_ptr<platform::ui::View>>& dots() const { return dots_; }

    static constexpr double kDotSpacing = 12;

private:
    std::string title_;
    int64_t style_;
    platform::ui::Color color_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::vector<std::shared_ptr<platform::ui::View>> dots_;
    bool animating_ = false;
};

}  // namespace quv
