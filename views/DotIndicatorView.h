#pragma once
// A waiting indicator: three dots in a row that pulse one after another,
// with an optional title above them. With W x H the frame's size and
// y0 = H / 2 - dot height / 2, the title sits at (10, y0 - 20, W - 20, 30)
// and the dots 20 points below y0, 12 points apart and centred across the
// width, also when there is no title. The dots are shape layers of
// createDotPath (style 2 round, style 1 corners of 2, else square) at
// opacities 0, 0.3 and 0.6 until they are started.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Path.h"
#include "platform/ui/View.h"

namespace platform::ui {
class BasicAnimation;
class Label;
class ShapeLayer;
}  // namespace platform::ui

namespace quv {

class DotIndicatorView : public platform::ui::View {
public:
    // No title (nullopt) makes no title label.
    DotIndicatorView(const platform::ui::Rect& frame, const std::optional<std::string>& dotTitle, int64_t dotStyle,
                     const platform::ui::Color& dotColor, platform::ui::Size dotSize);

    // The rounded rectangle (0, 0, dot width, dot height) of one dot: corner
    // radius half the width for style 2, 2 for style 1, else 0.
    platform::ui::Path createDotPath() const;
    // "opacity" from 0.3 to 1 over 0.9 s, reversing, without end, beginning
    // `beginTime` seconds after it is added.
    static std::shared_ptr<platform::ui::BasicAnimation> fadeInAnimation(double beginTime);
    // Adds the fade to dot i (begun i x 0.4 s later) under "fadeIn", unless
    // already animating.
    void startAnimating();
    // Only clears the flag: the dots keep pulsing until the view goes away.
    void stopAnimating();
    bool isAnimating() const { return animating_; }

    // The title label, made on first use (white bold 17, centred, clear).
    std::shared_ptr<platform::ui::Label> titleLabel();
    bool hasTitleLabel() const { return titleLabel_ != nullptr; }
    const std::optional<std::string>& dotTitle() const { return title_; }
    int64_t dotStyle() const { return style_; }
    platform::ui::Size dotSize() const { return dotSize_; }
    const platform::ui::Color& dotColor() const { return color_; }
    // The three dot layers, left to right.
    const std::vector<std::shared_ptr<platform::ui::ShapeLayer>>& dots() const { return dots_; }

    static constexpr double kDotSpacing = 12;
    static constexpr const char* kFadeInKey = "fadeIn";

private:
    std::optional<std::string> title_;
    int64_t style_;
    platform::ui::Size dotSize_;
    platform::ui::Color color_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::vector<std::shared_ptr<platform::ui::ShapeLayer>> dots_;
    bool animating_ = false;
};

}  // namespace quv
