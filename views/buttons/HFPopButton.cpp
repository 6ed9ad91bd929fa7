#include "views/buttons/HFPopButton.h"

#include <cmath>

#include "platform/ui/Animation.h"
#include "platform/ui/Layer.h"

using platform::ui::AffineTransform;
using platform::ui::Rect;

namespace quv {

namespace {
// The spring's stiffness; the bounce sets how little of the critical damping is left.
constexpr double kPopStiffness = 300;
}  // namespace

HFPopButton::HFPopButton() : HFPopButton(Rect{}) {}

HFPopButton::HFPopButton(const Rect& frame) : Button(frame, platform::ui::ButtonType::Custom) {
    setup();
}

std::shared_ptr<HFPopButton> HFPopButton::popButton() {
    return View::make<HFPopButton>();
}

void HFPopButton::setup() {
    springBounce = 20;
    largenSizeValue = {3, 3};
    // The actions live as long as the button itself, which they belong to.
    addAction(platform::ui::TouchDown | platform::ui::TouchDragEnter,
              [this](platform::ui::Control&) { scaleToSmall(); });
    addAction(platform::ui::TouchUpInside, [this](platform::ui::Control&) { scaleSpringAnimation(); });
    addAction(platform::ui::TouchDragExit, [this](platform::ui::Control&) { scaleToDefault(); });
}

void HFPopButton::scaleTo(double scale, const char* key, bool spring) {
    auto& l = layer();
    double from = std::get<double>(*l.presentation()->valueForKeyPath("transform.scale"));
    std::shared_ptr<platform::ui::BasicAnimation> animation;
    if (spring) {
        auto s = std::make_shared<platform::ui::SpringAnimation>("transform.scale");
        double ratio = std::clamp(1.0 - springBounce / 25.0, 0.05, 1.0);
        s->stiffness = kPopStiffness;
        s->damping = 2 * ratio * std::sqrt(kPopStiffness * s->mass);
        s->initialVelocity = largenSizeValue.width;
        s->settle();
        animation = s;
    } else {
        animation = std::make_shared<platform::ui::BasicAnimation>("transform.scale");
    }
    animation->from = from;
    animation->to = scale;
    // The layer takes the new scale as its own value; the animation shows the way there.
    platform::ui::View::performWithoutAnimation([&] { l.setTransform(AffineTransform::makeScale(scale, scale)); });
    for (const char* other : {kSmallKey, kSpringKey, kDefaultKey}) {
        if (std::string(other) != key) l.removeAnimation(other);
    }
    l.addAnimation(animation, key);
}

void HFPopButton::scaleToSmall() {
    scaleTo(kPressedScale, kSmallKey, false);
}

void HFPopButton::scaleSpringAnimation() {
    scaleTo(1, kSpringKey, true);
}

void HFPopButton::scaleToDefault() {
    scaleTo(1, kDefaultKey, false);
}

}  // namespace quv
