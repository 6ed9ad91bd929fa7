#include "desk/wendaro/TouchPropagatedScrollView.h"

namespace quv {

bool TouchPropagatedScrollView::touchesShouldCancelInContentView(const platform::ui::View&) const {
    // The scroll view's pan cancels the touches of the views it covers once
    // it recognises, controls included, so every drag scrolls.
    return true;
}

}  // namespace quv
