/*
 * Moves the selected state to one button of a row, by subview position.
 */
#include "views/pagers/PageDots.h"

#include "platform/ui/Button.h"

namespace quv {

void selectPageDot(platform::ui::View& row, long index) {
    long i = 0;
    for (const auto& sub : row.subviews()) {
        if (auto dot = std::dynamic_pointer_cast<platform::ui::Button>(sub)) dot->setSelected(i == index);
        // Subviews that are not buttons use up a position too.
        ++i;
    }
}

}  // namespace quv
