#pragma once
// The rows of page dots of the pagers and the paged icon grid: buttons side
// by side, the one of the page on screen selected.
namespace platform::ui {
class View;
}

namespace quv {

// Selects the dot button at `index` in the row and deselects every other.
void selectPageDot(platform::ui::View& row, long index);

}  // namespace quv
