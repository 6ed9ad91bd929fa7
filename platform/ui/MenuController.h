#pragma once
// The edit menu: a dark bubble of text items with an arrow pointing at a
// target rectangle, shown over the key window (above the rectangle when
// there is room, else below it), fading in when animated. Each item names
// an action; the bubble shows only the items the key window's first
// responder can perform (a responder that offers actions derives from
// MenuActionTarget). A tap on an item hides the menu and asks the first
// responder to perform its action; a tap beside the bubble only hides it.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

class View;

struct MenuItem {
    std::string title;
    std::string action;
};

class MenuActionTarget {
public:
    virtual ~MenuActionTarget() = default;
    virtual bool canPerformAction(const std::string& action) const = 0;
    virtual void performMenuAction(const std::string& action) = 0;
};

class MenuController {
public:
    static constexpr double kArrowHeight = 10;
    static constexpr double kItemHeight = 36;
    static constexpr Duration kFadeDuration{150};
    // Posted (no object) on the default centre just before the bubble shows
    // and just before a shown bubble goes.
    static constexpr const char* kWillShowMenuNotification = "platform.menuWillShow";
    static constexpr const char* kWillHideMenuNotification = "platform.menuWillHide";

    static std::shared_ptr<MenuController> sharedMenuController();

    std::vector<MenuItem> menuItems;
    // The rectangle in the view's coordinates (kept in window coordinates).
    void setTargetRect(const Rect& rect, const View* inView);
    Rect targetRect() const { return target_; }

    bool isMenuVisible() const;
    void setMenuVisible(bool visible, bool animated);
    // The bubble while shown (its subviews are the item buttons).
    std::shared_ptr<View> menuView() const { return bubble_; }
    // True when the arrow points down at a rectangle below the bubble.
    bool arrowPointsDown() const { return arrowDown_; }

private:
    void hide();
    Rect target_;
    std::shared_ptr<View> cover_;
    std::shared_ptr<View> bubble_;
    bool arrowDown_ = true;
};

}  // namespace platform::ui
