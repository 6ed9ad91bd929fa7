/*
 * Fills in the themed style for a bar button's popup menu and hands it, with the entries, to the
 * platform's menu.
 */
#include "views/popups/ThemedPopupMenu.h"

#include "helpers/BaseHelperTheme.h"
#include "platform/ui/View.h"

namespace quv::ThemedPopupMenu {

void showBelow(platform::ui::View& window, platform::ui::Rect anchorInWindow,
               std::vector<platform::ui::PopupMenuItem> items, const platform::ui::Font& titleFont) {
    // Changes only the local copy, and only its origin: an anchor at y 20 is passed on at y 50
    // with its height unchanged.
    anchorInWindow.origin.y += 30;
    platform::ui::PopupMenuStyle style;
    style.background = BaseHelperTheme::currentThemeColor();
    style.tint = platform::ui::Color::white();
    style.minimumItemHeight = 22;
    style.titleFont = titleFont;
    platform::ui::PopupMenu::showInView(std::static_pointer_cast<platform::ui::View>(window.shared_from_this()),
                                        anchorInWindow, std::move(items), style);
}

}  // namespace quv::ThemedPopupMenu
