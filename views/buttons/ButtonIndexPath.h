#pragma once
// Any button can carry the index path of the row it acts for (the delete
// buttons of the swipe-delete tables do). The path is kept in one keyed slot
// of the button; a value of another kind in that slot reads back as none.
#include <optional>

#include "platform/ui/IndexPath.h"

namespace platform::ui {
class Button;
}

namespace quv::UIButtonNSIndexPath {

// The key of the slot (for code that needs to look at it directly).
constexpr const char* kIndexPathKey = "quv.button.indexPath";

// Stores the path; nullopt clears it.
void setIndexPath(platform::ui::Button& button, std::optional<platform::ui::IndexPath> indexPath);
std::optional<platform::ui::IndexPath> indexPath(const platform::ui::Button& button);

}  // namespace quv::UIButtonNSIndexPath
