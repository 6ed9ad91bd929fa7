#include <memory>

#include "helpers/BaseHelper.h"
#include "helpers/TzDeviceHelper.h"
#include "helpers/UIViewCategory.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "views/DotIndicatorView.h"

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {
namespace {

// The badge's rise and fade: (key path, from, to, start, duration) in seconds.
struct Step {
    const char* keyPath;
    double from, to, start, duration;
};
constexpr Step kPointsSteps[] = {
    {"transform.translation.y", 0, -6, 0, 0.25},      {"opacity", 0, 1, 0, 0.25},
    {"transform.translation.y", -6, -24, 0.25, 0.75}, {"opacity", 1, 1, 0.25, 0.75},
    {"transform.translation.y", -24, -30, 1.0, 0.25}, {"opacity", 1, 0, 1.0, 0.25},
};

platform::Duration millis(double seconds) {
    return platform::Duration(static_cast<int64_t>(seconds * 1000 + 0.5));
}

void removeTagged(View& host, int64_t tag) {
    while (auto found = host.viewWithTag(tag)) {
        if (found.get() == &host) return;
        found->removeFromSuperview();
    }
}

void showDot(View& host, const std::string& title, const Color& color) {
    const Rect screen = platform::ui::Screen::main().bounds;
    auto dot = View::make<DotIndicatorView>(Rect{(screen.width() - 220) / 2, (screen.height() - 140) / 2, 220, 140},
                                            title, 2, color, platform::ui::Size{10, 10});
    dot->setTag(BaseHelper::kDotIndicatorTag);
    dot->layer().setCornerRadius(5);
    dot->setBackgroundColor(Color::withWhite(0.33, 0.9));
    host.addSubview(dot);
    dot->startAnimating();
}

}  // namespace

std::string BaseHelper::getStringDefault(const std::optional<std::string>& text, const std::string& backupString) {
    return text && !text->empty() ? *text : backupString;
}

std::string BaseHelper::getErrorDefault(const std::optional<std::string>& text) {
    return getStringDefault(text, kDefaultFailText);
}

void BaseHelper::showPointsAlert(const std::string& points) {
    auto window = platform::ui::Window::keyWindow();
    if (!window) return;
    removeTagged(*window, kPointsBadgeTag);

    auto badge = View::make<platform::ui::ImageView>(Rect{0, 0, 90, 36});
    badge->setImage(imageFromBundle(std::string("Points"), "TlAddJiFen"));
    badge->setCenter(window->bounds().center());
    badge->setTag(kPointsBadgeTag);
    window->addSubview(badge);

    auto coin = View::make<platform::ui::ImageView>(Rect{15, 10, 18, 17});
    coin->setImage(imageFromBundle(std::string("Points"), "TlJiFen"));
    badge->addSubview(coin);

    auto label = View::make<platform::ui::Label>(Rect{36, 10, 0, 0});
    label->setText("积分+" + points);
    label->setFont(platform::ui::Font::system(12));
    label->setTextColor(UIColorCategory::colorWithHexadecimal("f28c00").value_or(Color::orange()));
    label->setBackgroundColor(Color::clear());
    label->sizeToFit();
    badge->addSubview(label);

    badge->setAlpha(0);
    auto group = std::make_shared<platform::ui::AnimationGroup>();
    group->duration = millis(1.25);
    for (const Step& step : kPointsSteps) {
        auto part = std::make_shared<platform::ui::BasicAnimation>(step.keyPath);
        part->from = step.from;
        part->to = step.to;
        part->delay = millis(step.start);
        part->duration = millis(step.duration);
        group->animations.push_back(part);
    }
    badge->layer().addAnimation(group, "pointsBadge");
}

void BaseHelper::showDotIndicatorWithTitle(const std::string& title) {
    if (auto window = UIApplicationAppInfo::mainWindow()) showDot(*window, title, currentThemeColor());
}

void BaseHelper::showDotIndicatorView(View& view, const std::string& title) {
    showDot(view, title, orvinThemeColor());
}

std::shared_ptr<View> BaseHelper::DotForView(View& view) {
    return view.viewWithTag(kDotIndicatorTag);
}

void BaseHelper::hideDoctIndicatorView(View& view) {
    if (auto dot = DotForView(view)) dot->removeFromSuperview();
}

void BaseHelper::hideDoctIndicator() {
    if (auto window = UIApplicationAppInfo::mainWindow()) hideDoctIndicatorView(*window);
}

}  // namespace quv
