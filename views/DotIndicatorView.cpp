#include "views/DotIndicatorView.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::Size;

namespace quv {

DotIndicatorView::DotIndicatorView(const Rect& frame, const std::string& dotTitle, int64_t dotStyle,
                                   const Color& dotColor, Size dotSize)
    : View(frame), title_(dotTitle), style_(dotStyle), color_(dotColor) {
    double width = frame.width(), middle = frame.height() / 2;
    titleLabel_ = View::make<platform::ui::Label>(Rect{0, middle - 30, width, 22});
    titleLabel_->setText(dotTitle);
    titleLabel_->setFont(platform::ui::Font::system(15));
    titleLabel_->setTextColor(Color::white());
    titleLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
    titleLabel_->setBackgroundColor(Color::clear());
    addSubview(titleLabel_);

    double row = 3 * dotSize.width + 2 * kDotSpacing;
    double x = (width - row) / 2;
    for (int i = 0; i < 3; ++i) {
        auto dot = View::make<View>(Rect{x, middle + 8, dotSize.width, dotSize.height});
        dot->setBackgroundColor(dotColor);
        dot->layer().setCornerRadius(std::min(dotSize.width, dotSize.height) / 2);
        addSubview(dot);
        dots_.push_back(dot);
        x += dotSize.width + kDotSpacing;
    }
}

void DotIndicatorView::startAnimating() {
    if (animating_) return;
    animating_ = true;
    for (size_t i = 0; i < dots_.size(); ++i) {
        auto pulse = std::make_shared<platform::ui::BasicAnimation>(style_ == 1 ? "opacity" : "transform.scale");
        pulse->from = style_ == 1 ? 0.2 : 0.5;
        pulse->to = 1.0;
        pulse->duration = platform::Duration(400);
        pulse->delay = platform::Duration(static_cast<int64_t>(i) * 200);
        pulse->autoreverses = true;
        pulse->repeatCount = platform::ui::Animation::kForever;
        pulse->timing = platform::ui::TimingFunction::easeInEaseOut();
        dots_[i]->layer().addAnimation(pulse, "dotPulse");
    }
}

void DotIndicatorView::stopAnimating() {
    animating_ = false;
    for (const auto& dot : dots_) dot->layer().removeAnimation("dotPulse");
}

}  // namespace quv
