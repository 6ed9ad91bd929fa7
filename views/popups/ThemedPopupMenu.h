#pragma once
// The popup menu of a screen's bar button: the theme colour behind white
// titles, entries at least 22 high, over the whole window, its box 30 points
// below the button. Main thread only.
#include <vector>

#include "platform/ui/PopupMenu.h"

namespace platform::ui {
class View;
}  // namespace platform::ui

namespace quv::ThemedPopupMenu {

// Shows the entries over the window, below `anchorInWindow` (the button's
// place in the window's coordinates).
void showBelow(platform::ui::View& window, platform::ui::Rect anchorInWindow,
               std::vector<platform::ui::PopupMenuItem> items, const platform::ui::Font& titleFont);

}  // namespace quv::ThemedPopupMenu
