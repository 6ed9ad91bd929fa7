#pragma once
// A strip of equal-width text buttons with shared borders: exactly one
// selected (switch mode) or any number (multi-select mode); selected buttons
// show the selected colours.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"

namespace quv {

class TzSwitchButton;

class TzSwitchButtonDelegate {
public:
    virtual ~TzSwitchButtonDelegate() = default;
    virtual void switchButtonClick(int32_t /*index*/) {}
};

class TzSwitchButton : public platform::ui::View {
public:
    explicit TzSwitchButton(const platform::ui::Rect& frame);

    std::vector<std::string> buttonTexts;
    bool isMutil = false;
    // Applied once, when made.
    double radius = 4;
    platform::ui::Color buttonBackgroundColor = platform::ui::Color::white();
    platform::ui::Color selectedButtonBackgroundColor = platform::ui::Color::withRGB255(0, 147, 221);
    platform::ui::Font buttonTextFont = platform::ui::Font::system(13);
    platform::ui::Color buttonTextColor = platform::ui::Color::withRGB255(227, 227, 227);
    platform::ui::Color selectedButtonTextColor = platform::ui::Color::white();
    std::weak_ptr<TzSwitchButtonDelegate> delegate;

    int32_t selectedIndex() const { return selectedIndex_; }
    // The selected indices in multi-select mode, in no particular order.
    std::vector<int32_t> mutilSelectedIndex() const;

    // (Re)builds the buttons from buttonTexts.
    void initButtonWithBorderWidth(double borderWidth, const platform::ui::Color& borderColor);
    void selectedButton(platform::ui::Button& button);
    void selectedStatusButton(platform::ui::Button& button);
    void unSelectedStatusButton(platform::ui::Button& button);

private:
    int32_t selectedIndex_ = 0;
    std::map<std::string, int32_t> multiSelected_;
};

}  // namespace quv
