/*
 * Builds the title and the row of dots once, in the constructor; later calls only add animations
 * to the finished layers. The layers are kept in dots_, which startAnimating walks to give each
 * one its own delayed fade. createDotPath reads the style and dot size from the members, which the
 * initialiser list has set before the constructor's body calls it.
 */
#include "views/DotIndicatorView.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::Size;

namespace quv {

DotIndicatorView::DotIndicatorView(const Rect& frame, const std::optional<std::string>& dotTitle, int64_t dotStyle,
                                   const Color& dotColor, Size dotSize)
    : View(frame), title_(dotTitle), style_(dotStyle), dotSize_(dotSize), color_(dotColor) {
    const double width = frame.width();
    const double y0 = frame.height() / 2 - dotSize.height / 2;
    if (dotTitle) {
        auto label = titleLabel();
        label->setText(*dotTitle);
        label->setFrame({10, y0 - 20, width - 20, 30});
        addSubview(label);
    }
    // The row is three dots and two gaps wide, and x starts half of that to the left of the
    // middle. In a frame 100 wide with dots 10 wide, x is 50 - 15 - 12 = 23 and the last dot ends
    // at 77.
    double x = width / 2 - 1.5 * dotSize.width - kDotSpacing;
    for (int i = 0; i < 3; ++i) {
        auto dot = platform::ui::ShapeLayer::make();
        dot->path = createDotPath();
        dot->setFrame({x, y0 + 20, dotSize.width, dotSize.height});
        dot->setOpacity(static_cast<float>(i * 0.3f));
        dot->setFillColor(dotColor);
        layer().addSublayer(dot);
        dots_.push_back(dot);
        x += dotSize.width + kDotSpacing;
    }
}

std::shared_ptr<platform::ui::Label> DotIndicatorView::titleLabel() {
    if (!titleLabel_) {
        titleLabel_ = View::make<platform::ui::Label>(Rect{10, 15, frame().width() - 20, 30});
        titleLabel_->setBackgroundColor(Color::clear());
        titleLabel_->setFont(platform::ui::Font::boldSystem(17));
        titleLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
        titleLabel_->setTextColor(Color::white());
    }
    return titleLabel_;
}

platform::ui::Path DotIndicatorView::createDotPath() const {
    double radius = 0;
    if (style_ == 2) {
        radius = dotSize_.width / 2;
    } else if (style_ == 1) {
        radius = 2;
    }
    return platform::ui::Path::roundedRect({0, 0, dotSize_.width, dotSize_.height}, radius);
}

std::shared_ptr<platform::ui::BasicAnimation> DotIndicatorView::fadeInAnimation(double beginTime) {
    auto fade = std::make_shared<platform::ui::BasicAnimation>("opacity");
    fade->from = static_cast<double>(0.3f);
    fade->to = 1.0;
    fade->duration = platform::Duration(900);
    // Adding 0.5 rounds to the nearest millisecond; the cast alone would cut a product just under
    // a whole number down by one.
    fade->delay = platform::Duration(static_cast<int64_t>(beginTime * 1000 + 0.5));
    fade->autoreverses = true;
    fade->repeatCount = platform::ui::Animation::kForever;
    return fade;
}

void DotIndicatorView::startAnimating() {
    if (animating_) return;
    for (size_t i = 0; i < dots_.size(); ++i) dots_[i]->addAnimation(fadeInAnimation(i * 0.4), kFadeInKey);
    animating_ = true;
}

// A later startAnimating passes its check again and adds the fades anew under the same key.
void DotIndicatorView::stopAnimating() {
    animating_ = false;
}

}  // namespace quv
