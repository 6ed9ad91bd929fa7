/*
 * Keeps an optional index path in a button's keyed slot, where an absent path means no slot at
 * all.
 */
#include "views/buttons/ButtonIndexPath.h"

#include "platform/ui/Button.h"

namespace quv::UIButtonNSIndexPath {

void setIndexPath(platform::ui::Button& button, std::optional<platform::ui::IndexPath> indexPath) {
    if (indexPath) {
        button.setSlot(kIndexPathKey, *indexPath);
    } else {
        button.removeSlot(kIndexPathKey);
    }
}

std::optional<platform::ui::IndexPath> indexPath(const platform::ui::Button& button) {
    const std::any* value = button.slot(kIndexPathKey);
    if (!value) return std::nullopt;
    // The pointer form of any_cast gives null for another type, where the reference form would
    // throw.
    if (const auto* path = std::any_cast<platform::ui::IndexPath>(value)) return *path;
    return std::nullopt;
}

}  // namespace quv::UIButtonNSIndexPath
