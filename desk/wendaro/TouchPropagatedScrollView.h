#pragma once
// A scroll view in which a drag that starts on a control of its content
// scrolls the view (the control's touch is cancelled) instead of staying
// with the control. Main thread only.
#include "platform/ui/ScrollView.h"

namespace quv {

class TouchPropagatedScrollView : public platform::ui::ScrollView {
public:
    using ScrollView::ScrollView;

    // Whether a drag that starts on the view cancels its touch: always.
    bool touchesShouldCancelInContentView(const platform::ui::View& view) const;
};

}  // namespace quv
