#include "desk/slider/AppsPaneView.h"

#include <random>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace quv {

namespace ui = platform::ui;

namespace {

// A hue of 256 steps, from a generator seeded once per process.
double randomAppHue() {
    static std::mt19937 generator{std::random_device{}()};
    return static_cast<double>(generator() % 256) / 256.0;
}

}  // namespace

AppView::AppView(const ui::Rect& frame, const AppsPaneItem& item) : View(frame) {
    iconButton = ui::View::make<ui::Button>(ui::ButtonType::Custom);
    iconButton->setClipsToBounds(true);
    iconButton->layer().setCornerRadius(frame.width() / 2);
    iconButton->setBackgroundColor(ui::Color::withHSB(randomAppHue(), 1, 1, 1));
    addSubview(iconButton);
    nameLabel = ui::View::make<ui::Label>(ui::Rect{0, 50, 50, 50});
    nameLabel->setText(item.appName);
    nameLabel->setFont(ui::Font::system(11));
    nameLabel->setTextAlignment(ui::TextAlignment::Center);
    addSubview(nameLabel);
}

std::shared_ptr<AppsPaneView> AppsPaneView::make(const ui::Rect& frame,
                                                 const std::optional<std::vector<AppsPaneItem>>& apps) {
    if (!apps) return nullptr;
    auto pane = ui::View::make<AppsPaneView>(frame);
    pane->setBackgroundColor(ui::Color::withRGBA(0, 1, 1));
    pane->appsArray = *apps;
    pane->configContentWithArray(pane->appsArray);
    return pane;
}

void AppsPaneView::configContentWithArray(const std::vector<AppsPaneItem>& apps) {
    for (const auto& app : apps) addSubview(ui::View::make<AppView>(appFrame(), app));
}

}  // namespace quv
