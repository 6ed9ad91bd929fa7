#pragma once
// A popup menu: a short list of entries in a coloured box just below a
// place on the screen. It covers the view it is shown in with a clear layer,
// so a tap beside the box closes it; a tap on an entry closes it and then
// runs the entry's action.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform::ui {

class Button;

struct PopupMenuItem {
    std::string title;
    std::shared_ptr<Image> image;  // none: title only
    std::function<void()> action;
};

struct PopupMenuStyle {
    Color background = Color::black();
    Color tint = Color::white();
    double minimumItemHeight = 22;
    Font titleFont = Font::system(13);
};

class PopupMenu : public Control {
public:
    static constexpr double kItemWidth = 120;

    // Shows the entries in `view` (which it covers), the box's top edge at
    // the bottom of `fromRect` (in the view's coordinates) and centred on it,
    // kept inside the view. A menu already shown in the view is closed first.
    static std::shared_ptr<PopupMenu> showInView(const std::shared_ptr<View>& view, const Rect& fromRect,
                                                 std::vector<PopupMenuItem> items, const PopupMenuStyle& style);
    // The menu shown in the view, if any.
    static std::shared_ptr<PopupMenu> shownIn(const View& view);

    PopupMenu(const Rect& frame, std::vector<PopupMenuItem> items, const PopupMenuStyle& style);

    const std::vector<PopupMenuItem>& items() const { return items_; }
    const PopupMenuStyle& style() const { return style_; }
    // The box and its entry buttons, in order.
    std::shared_ptr<View> box() const { return box_; }
    const std::vector<std::shared_ptr<Button>>& itemButtons() const { return buttons_; }
    void dismiss();

private:
    void layOut(const Rect& fromRect);
    std::vector<PopupMenuItem> items_;
    PopupMenuStyle style_;
    std::shared_ptr<View> box_;
    std::vector<std::shared_ptr<Button>> buttons_;
};

}  // namespace platform::ui
