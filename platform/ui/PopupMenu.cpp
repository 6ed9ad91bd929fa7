/*
 * Puts a clear control over the whole view, with a box of buttons inside it, and removes it again
 * on a tap. showInView closes an earlier menu, adds the new one, and only then has layOut place
 * the box and make one button per item. Button i stands for items_[i], and both kinds of tap end
 * in dismiss.
 */
#include "platform/ui/PopupMenu.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace platform::ui {

PopupMenu::PopupMenu(const Rect& frame, std::vector<PopupMenuItem> items, const PopupMenuStyle& style)
    : Control(frame), items_(std::move(items)), style_(style) {
    setBackgroundColor(Color::clear());
    setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    // Left empty here, because the box's place depends on the rectangle that layOut gets later.
    box_ = View::make<View>(Rect{});
    box_->setBackgroundColor(style_.background);
    box_->layer().setCornerRadius(4);
    box_->setClipsToBounds(true);
    addSubview(box_);
}

std::shared_ptr<PopupMenu> PopupMenu::showInView(const std::shared_ptr<View>& view, const Rect& fromRect,
                                                 std::vector<PopupMenuItem> items, const PopupMenuStyle& style) {
    if (!view) return nullptr;
    if (auto shown = shownIn(*view)) shown->dismiss();
    auto menu = View::make<PopupMenu>(view->bounds(), std::move(items), style);
    view->addSubview(menu);
    menu->layOut(fromRect);
    // The menu stores this action itself, so a strong pointer would make it own itself.
    std::weak_ptr<PopupMenu> weak = menu;
    menu->addAction(TouchUpInside, [weak](Control&) {
        if (auto self = weak.lock()) self->dismiss();
    });
    return menu;
}

// Looks at the direct subviews only and returns the first menu among them.
std::shared_ptr<PopupMenu> PopupMenu::shownIn(const View& view) {
    for (const auto& sub : view.subviews()) {
        if (auto menu = std::dynamic_pointer_cast<PopupMenu>(sub)) return menu;
    }
    return nullptr;
}

void PopupMenu::layOut(const Rect& fromRect) {
    const double itemHeight = std::max(style_.minimumItemHeight, style_.titleFont.lineHeight() + 10);
    const double height = itemHeight * static_cast<double>(items_.size());
    const Rect area = bounds();
    double x = fromRect.origin.x + fromRect.size.width / 2 - kItemWidth / 2;
    // In a view 320 wide, a source centred at 300 gives x = 240, which is pulled back to 200. The
    // inner max covers a view narrower than the box: std::clamp needs an upper bound not below the
    // lower one, and the box then starts at the left edge.
    x = std::clamp(x, area.origin.x, std::max(area.origin.x, area.origin.x + area.size.width - kItemWidth));
    double y = fromRect.origin.y + fromRect.size.height;
    // Near the bottom the box moves up and may cover fromRect. A list taller than the view starts
    // at its top edge.
    y = std::clamp(y, area.origin.y, std::max(area.origin.y, area.origin.y + area.size.height - height));
    box_->setFrame(Rect{{x, y}, {kItemWidth, height}});
    std::weak_ptr<PopupMenu> weak = std::static_pointer_cast<PopupMenu>(sharedView());
    for (size_t i = 0; i < items_.size(); ++i) {
        auto button = View::make<Button>(Rect{{0, itemHeight * static_cast<double>(i)}, {kItemWidth, itemHeight}});
        button->setTitle(items_[i].title);
        button->setTitleColor(style_.tint);
        button->titleLabel()->setFont(style_.titleFont);
        if (items_[i].image) button->setImage(items_[i].image);
        button->addAction(TouchUpInside, [weak, i](Control&) {
            auto self = weak.lock();
            if (!self) return;
            // The menu is out of the view before the action runs, so the action can show another
            // menu in the same place. An entry with no action just closes the menu.
            auto action = self->items_[i].action;
            self->dismiss();
            if (action) action();
        });
        box_->addSubview(button);
        buttons_.push_back(button);
    }
}

void PopupMenu::dismiss() {
    removeFromSuperview();
}

}  // namespace platform::ui
