#include "desk/slider/MenuHrizontal.h"

#include <nlohmann/json.hpp>

#include "desk/slider/SliderHomeDelegates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace quv {

namespace ui = platform::ui;
using nlohmann::json;

MenuHrizontal::MenuHrizontal(const ui::Rect& frame, const std::vector<json>& items) : View(frame) {
    mScrollView = ui::View::make<ui::ScrollView>(ui::Rect{0, 0, frame.width(), frame.height()});
    mScrollView->showsHorizontalScrollIndicator = false;
    mItemInfoArray.clear();
    createMenuItems(items);
}

MenuHrizontal::~MenuHrizontal() = default;

void MenuHrizontal::createMenuItems(const std::vector<json>& items) {
    double total = 0;
    const double height = frame().height();
    for (size_t i = 0; i < items.size(); ++i) {
        const json& item = items[i];
        auto button = ui::View::make<ui::Button>(ui::ButtonType::Custom);
        button->setTitle(item.value(kTitleKey, std::string()), ui::StateNormal);
        button->setTitleColor(ui::Color::withRGB255(113, 112, 113), ui::StateNormal);
        button->setTitleColor(ui::Color::withRGB255(57, 176, 138), ui::StateSelected);
        button->titleLabel()->setFont(ui::Font::system(16));
        button->setTag(static_cast<int64_t>(i));
        // The button is the strip's own: its action goes with the strip.
        button->addAction(ui::TouchUpInside, [this](ui::Control& sender) {
            if (auto* tapped = dynamic_cast<ui::Button*>(&sender)) menuButtonClicked(*tapped);
        });
        const double width =
            item.contains(kTitleWidthKey) && item[kTitleWidthKey].is_number() ? item[kTitleWidthKey].get<double>() : 0;
        button->setFrame(ui::Rect{total, 0, width, height});
        mScrollView->addSubview(button);
        mButtonArray.push_back(button);
        total += width;
        json info = item;
        info[kTotalWidthKey] = total;
        mItemInfoArray.push_back(std::move(info));
    }
    mScrollView->setContentSize({total, height});
    addSubview(mScrollView);
    mTotalWidth = static_cast<float>(total);
}

void MenuHrizontal::menuButtonClicked(ui::Button& button) {
    changeButtonStateAtIndex(button.tag());
    if (auto target = delegate.lock()) target->didMenuHrizontalClickedButtonAtIndex(button.tag());
}

void MenuHrizontal::clickButtonAtIndex(int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(mButtonArray.size())) return;
    menuButtonClicked(*mButtonArray[static_cast<size_t>(index)]);
}

void MenuHrizontal::changeButtonStateAtIndex(int64_t index) {
    changeButtonsToNormalState();
    if (index >= 0 && index < static_cast<int64_t>(mButtonArray.size()))
        mButtonArray[static_cast<size_t>(index)]->setSelected(true);
    moveScrolViewWithIndex(index);
}

void MenuHrizontal::changeButtonsToNormalState() {
    for (const auto& button : mButtonArray) button->setSelected(false);
}

std::optional<double> MenuHrizontal::offsetForItem(double totalWidth, double rightEdge, double contentWidth) {
    if (totalWidth <= kScreenWidth) return std::nullopt;
    if (rightEdge < kScrollStart) return 0.0;
    if (rightEdge + kScrollMargin >= contentWidth) return contentWidth - kScreenWidth;
    if (rightEdge - kScrollMargin > 0) return rightEdge - kScrollMargin;
    return std::nullopt;
}

void MenuHrizontal::moveScrolViewWithIndex(int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(mItemInfoArray.size())) return;
    const json& info = mItemInfoArray[static_cast<size_t>(index)];
    const double right = info.value(kTotalWidthKey, 0.0);
    const auto x = offsetForItem(mTotalWidth, right, mScrollView->contentSize().width);
    if (!x) return;
    mScrollView->setContentOffset({*x, mScrollView->contentOffset().y}, true);
}

}  // namespace quv
