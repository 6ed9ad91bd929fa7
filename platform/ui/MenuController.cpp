/*
 * Shows a row of text buttons in a bubble over the key window and sends the chosen action to the
 * first responder. setTargetRect() must come before setMenuVisible(true), which hides the old
 * menu, filters the items, works out where the bubble goes and builds a fresh view tree under one
 * transparent cover. Removing that cover takes the bubble, the arrow and the tap recogniser with
 * it, so taps, button presses and rebuilds all go through hide().
 */
#include "platform/ui/MenuController.h"

#include <cairo.h>

#include <algorithm>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {

const Color kMenuBubble = Color::withWhite(0.1, 0.9);
constexpr double kMenuItemPadding = 12;
constexpr double kMenuArrowWidth = 18;
constexpr double kMenuMargin = 4;

// The bubble's arrow: a triangle pointing down or up.
class MenuArrow : public View {
public:
    MenuArrow(const Rect& frame, bool down) : View(frame), down_(down) { setBackgroundColor(Color::clear()); }
    void drawRect(cairo_t* cr, const Rect&) override {
        const Size s = bounds().size;
        cairo_set_source_rgba(cr, kMenuBubble.r, kMenuBubble.g, kMenuBubble.b, kMenuBubble.a);
        if (down_) {
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, s.width, 0);
            cairo_line_to(cr, s.width / 2, s.height);
        } else {
            cairo_move_to(cr, 0, s.height);
            cairo_line_to(cr, s.width, s.height);
            cairo_line_to(cr, s.width / 2, 0);
        }
        cairo_close_path(cr);
        cairo_fill(cr);
    }

private:
    bool down_;
};

// The cast goes across from the responder to the interface, so it yields null both when there is
// no first responder and when that responder offers no menu actions.
std::shared_ptr<MenuActionTarget> menuTarget() {
    auto responder = Responder::currentFirstResponder();
    return std::dynamic_pointer_cast<MenuActionTarget>(responder);
}

}  // namespace

std::shared_ptr<MenuController> MenuController::sharedMenuController() {
    static SharedSlot<MenuController> slot;
    return slot.get();
}

// Converts at once, so a view that moves or scrolls later does not carry the target along. With a
// null view the rectangle is taken to be in window coordinates already.
void MenuController::setTargetRect(const Rect& rect, const View* inView) {
    target_ = inView ? inView->convertRect(rect, nullptr) : rect;
}

bool MenuController::isMenuVisible() const {
    return cover_ && cover_->superview();
}

// The notification goes out while the cover is still in place, and not at all when no menu was
// showing.
void MenuController::hide() {
    if (isMenuVisible()) NotificationCenter::defaultCenter()->post(kWillHideMenuNotification);
    if (cover_) cover_->removeFromSuperview();
    cover_.reset();
    bubble_.reset();
}

void MenuController::setMenuVisible(bool visible, bool animated) {
    hide();
    if (!visible) return;
    auto window = Window::keyWindow();
    auto target = menuTarget();
    if (!window || !target) return;
    std::vector<MenuItem> shown;
    for (const auto& item : menuItems) {
        if (target->canPerformAction(item.action)) shown.push_back(item);
    }
    if (shown.empty()) return;

    cover_ = View::make<View>(window->bounds());
    cover_->setBackgroundColor(Color::clear());
    // The closures below are held by views this controller owns; a strong pointer in them would
    // form a cycle.
    std::weak_ptr<MenuController> weakSelf = sharedMenuController();
    auto beside = std::make_shared<TapGestureRecognizer>([weakSelf](GestureRecognizer&) {
        if (auto me = weakSelf.lock()) me->hide();
    });
    cover_->addGestureRecognizer(beside);

    // The items side by side.
    double width = 0;
    std::vector<double> widths;
    for (const auto& item : shown) {
        widths.push_back(measureText(item.title, Font::system(14)).width + 2 * kMenuItemPadding);
        width += widths.back();
    }
    const Size screen = window->bounds().size;
    // Above the rectangle when there is room below the status bar, else
    // below it; a rectangle that leaves room on neither side (a whole
    // screen) gets the bubble over its middle, the arrow pointing down.
    constexpr double kTopLimit = 20;
    // With 36 point items and a 10 point arrow, a target at y 100 gives 54, so the bubble spans 54
    // to 90 and the arrow 90 to 100. A target from 40 to 60 gives -6, so the bubble goes below and
    // starts at 70.
    const double above = target_.y() - kItemHeight - kArrowHeight;
    const double below = target_.maxY() + kArrowHeight;
    double y = 0;
    if (above >= kTopLimit) {
        arrowDown_ = true;
        y = above;
    } else if (below + kItemHeight <= screen.height) {
        arrowDown_ = false;
        y = below;
    } else {
        arrowDown_ = true;
        y = std::clamp(target_.midY(), kTopLimit, screen.height) - kItemHeight - kArrowHeight;
        y = std::max(y, kTopLimit);
    }
    // The inner max keeps the upper bound from dropping under the lower one, which std::clamp
    // forbids; a bubble too wide for the screen then starts at the left margin.
    const double x =
        std::clamp(target_.midX() - width / 2, kMenuMargin, std::max(kMenuMargin, screen.width - width - kMenuMargin));
    bubble_ = View::make<View>(Rect{x, y, width, kItemHeight});
    bubble_->setBackgroundColor(kMenuBubble);
    bubble_->layer().setCornerRadius(6);
    double left = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        auto button = View::make<Button>(Rect{left, 0, widths[i], kItemHeight});
        button->setTitle(shown[i].title);
        button->setTitleColor(Color::white());
        button->titleLabel()->setFont(Font::system(14));
        const std::string action = shown[i].action;
        button->addAction(TouchUpInside, [weakSelf, action](Control&) {
            // The responder is fetched before hide(), and asked again because it may no longer be
            // the one the items were filtered for.
            auto responder = menuTarget();
            if (auto me = weakSelf.lock()) me->hide();
            if (responder && responder->canPerformAction(action)) responder->performMenuAction(action);
        });
        bubble_->addSubview(button);
        left += widths[i];
    }
    const double arrowX = std::clamp(target_.midX() - kMenuArrowWidth / 2, x, std::max(x, x + width - kMenuArrowWidth));
    auto arrow = View::make<MenuArrow>(
        Rect{arrowX, arrowDown_ ? y + kItemHeight : y - kArrowHeight, kMenuArrowWidth, kArrowHeight}, arrowDown_);
    cover_->addSubview(bubble_);
    cover_->addSubview(arrow);
    // For observers isMenuVisible() is still false here, though menuView() already returns the new
    // bubble.
    NotificationCenter::defaultCenter()->post(kWillShowMenuNotification);
    window->addSubview(cover_);
    if (animated) {
        cover_->setAlpha(0);
        auto shownCover = cover_;
        View::animate(kFadeDuration, [shownCover] { shownCover->setAlpha(1); });
    }
}

}  // namespace platform::ui
