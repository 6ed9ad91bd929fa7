/*
 * Builds a row of buttons from the public settings and keeps their selection in one of two modes.
 * The texts, colours, font and mode are read while building, so they are set before
 * initButtonWithBorderWidth is called. A tap goes to selectedButton, which updates the state and
 * colours and then tells the delegate. A button's index is its position among the subviews, so
 * another subview placed before the buttons would shift the indices.
 */
#include "views/input/TzSwitchButton.h"

#include <algorithm>

#include "platform/ui/Label.h"

using platform::ui::Rect;

namespace quv {

TzSwitchButton::TzSwitchButton(const Rect& frame) : View(frame) {
    layer().setCornerRadius(radius);
    // Clipping cuts the square outer buttons to the strip's rounded corners.
    setClipsToBounds(true);
}

std::vector<int32_t> TzSwitchButton::mutilSelectedIndex() const {
    std::vector<int32_t> out;
    // The map is sorted by its text keys, so indices 2 and 10 come out as 10, 2.
    for (const auto& [key, index] : multiSelected_) out.push_back(index);
    return out;
}

void TzSwitchButton::initButtonWithBorderWidth(double b, const platform::ui::Color& c) {
    layer().setBorderWidth(b);
    layer().setBorderColor(c);
    // Iterates over a copy, because removing a view changes the list being walked.
    for (const auto& sub : std::vector(subviews())) sub->removeFromSuperview();
    const double n = static_cast<double>(buttonTexts.size());
    // Leaves before the division by n; the old buttons are already gone, so an empty list clears
    // the strip.
    if (buttonTexts.empty()) return;
    const double W = frame().width(), H = frame().height();
    // Neighbours overlap by one border width, so two borders look like one, and the buttons are
    // widened to still fill the strip. With W 300, three texts and b 1.5, the width is 101 and the
    // step 99.5; the last button starts at 199 and ends at 300.
    const double width = W / n + (n - 1) * b / n;
    for (size_t i = 0; i < buttonTexts.size(); ++i) {
        auto button = View::make<platform::ui::Button>(Rect{static_cast<double>(i) * (width - b), 0, width, H});
        button->layer().setBorderWidth(b);
        button->layer().setBorderColor(c);
        button->titleLabel()->setFont(buttonTextFont);
        button->setTitle(buttonTexts[i]);
        // The buttons belong to this strip.
        button->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control& sender) {
            if (auto* pressed = dynamic_cast<platform::ui::Button*>(&sender)) selectedButton(*pressed);
        });
        addSubview(button);
        if (!isMutil && i == 0) {
            button->setSelected(true);
            selectedStatusButton(*button);
        } else {
            unSelectedStatusButton(*button);
        }
    }
}

void TzSwitchButton::selectedStatusButton(platform::ui::Button& button) {
    button.setBackgroundColor(selectedButtonBackgroundColor);
    button.setTitleColor(selectedButtonTextColor);
}

void TzSwitchButton::unSelectedStatusButton(platform::ui::Button& button) {
    button.setBackgroundColor(buttonBackgroundColor);
    button.setTitleColor(buttonTextColor);
}

void TzSwitchButton::selectedButton(platform::ui::Button& x) {
    auto keep = sharedView();
    const auto& buttons = subviews();
    auto it = std::find_if(buttons.begin(), buttons.end(), [&](const auto& v) { return v.get() == &x; });
    // A button that is not a direct subview has no index and is ignored.
    if (it == buttons.end()) return;
    selectedIndex_ = static_cast<int32_t>(it - buttons.begin());
    if (isMutil) {
        x.setSelected(!x.isSelected());
        if (x.isSelected()) {
            selectedStatusButton(x);
            multiSelected_[std::to_string(selectedIndex_)] = selectedIndex_;
        } else {
            unSelectedStatusButton(x);
            multiSelected_.erase(std::to_string(selectedIndex_));
        }
    } else {
        // Every button is restyled, so pressing the selected one leaves it selected, and the
        // delegate is still told.
        for (const auto& view : buttons) {
            auto* button = dynamic_cast<platform::ui::Button*>(view.get());
            if (!button) continue;
            button->setSelected(button == &x);
            if (button == &x) {
                selectedStatusButton(*button);
            } else {
                unSelectedStatusButton(*button);
            }
        }
    }
    // Called after the state is updated. In multi-select mode the index is that of the button
    // pressed, whether it went on or off; mutilSelectedIndex() tells which are on.
    if (auto d = delegate.lock()) d->switchButtonClick(selectedIndex_);
}

}  // namespace quv
