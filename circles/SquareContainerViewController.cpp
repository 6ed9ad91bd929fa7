#include "circles/SquareContainerViewController.h"

#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(SquareContainerViewController)

namespace ui = platform::ui;

void SquareContainerViewController::createFields() {
    onlineLabel_ = ui::View::make<ui::Label>(ui::Rect{10, 0, screenSize.width - 20, 30});
}

void SquareContainerViewController::createViews() {
    onlineLabel_->setFont(ui::Font::system(13));
    onlineLabel_->setTextColor(ui::Color::withWhite(0.4));
    view()->addSubview(onlineLabel_);
    setOnlineUserCount(onlineUserCount_);
}

void SquareContainerViewController::setOnlineUserCount(int64_t count) {
    onlineUserCount_ = count;
    if (!onlineLabel_) return;
    const std::string number = std::to_string(count);
    std::string text = kOnlineFormat;
    text.replace(text.find("%ld"), 3, number);
    // The number follows the three characters of "今天有" (one UTF-16 unit each).
    ui::AttributedString shown(text, {.font = ui::Font::system(13), .color = ui::Color::withWhite(0.4)});
    shown.addColor(BaseHelperTheme::currentThemeColor(), {3, number.size()});
    onlineLabel_->setAttributedText(shown);
}

}  // namespace quv
