#pragma once
// The slider home's strip of title buttons: one button per item, as wide as
// the item says, side by side in a horizontal scroll view the strip's size.
// A tap selects the button and tells the delegate its index; following the
// pager selects without telling (changeButtonStateAtIndex). The selected
// title is kept in view by the rules of a 320-point screen
// (moveScrolViewWithIndex). No button is selected at first. Main thread only.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Control;
class ScrollView;
}  // namespace platform::ui

namespace quv {

class MenuHrizontalDelegate;

class MenuHrizontal : public platform::ui::View {
public:
    static constexpr const char* kTitleKey = "titleKey";
    static constexpr const char* kTitleWidthKey = "titleWidth";
    static constexpr const char* kTotalWidthKey = "totalWidth";
    // The widths the strip's scrolling rules are written for.
    static constexpr double kScreenWidth = 320;
    static constexpr double kScrollStart = 300;
    static constexpr double kScrollMargin = 180;

    // Items: {"titleKey": title, "titleWidth": points}.
    MenuHrizontal(const platform::ui::Rect& frame, const std::vector<nlohmann::json>& items);
    ~MenuHrizontal() override;

    std::vector<std::shared_ptr<platform::ui::Button>> mButtonArray;
    // A copy of each item with "totalWidth", the right edge of its button.
    std::vector<nlohmann::json> mItemInfoArray;
    std::shared_ptr<platform::ui::ScrollView> mScrollView;
    float mTotalWidth = 0;
    std::weak_ptr<MenuHrizontalDelegate> delegate;

    void createMenuItems(const std::vector<nlohmann::json>& items);
    void menuButtonClicked(platform::ui::Button& button);
    // As a tap on the button at the index (the delegate is told).
    void clickButtonAtIndex(int64_t index);
    // Selects the button at the index alone and keeps it in view; the delegate is not told.
    void changeButtonStateAtIndex(int64_t index);
    void changeButtonsToNormalState();
    void moveScrolViewWithIndex(int64_t index);
    // Where moveScrolViewWithIndex scrolls for an item's right edge, or
    // nullopt when the strip stays: the rules as a plain function.
    static std::optional<double> offsetForItem(double totalWidth, double rightEdge, double contentWidth);
};

}  // namespace quv
