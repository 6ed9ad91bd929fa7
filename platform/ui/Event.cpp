/*
 * Converts a touch's stored window location into a view's coordinates and picks out an event's
 * touches by view or by recognizer.
 */
#include "platform/ui/Event.h"

#include <algorithm>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Window.h"

namespace platform::ui {

// Without a window there is nothing to convert from, so the stored point comes back even when a
// view is given.
Point Touch::locationInView(const View* view) const {
    if (!view || !window_) return location_;
    return view->convertPointFrom(location_, window_);
}

Point Touch::previousLocationInView(const View* view) const {
    if (!view || !window_) return previousLocation_;
    return view->convertPointFrom(previousLocation_, window_);
}

TouchSet Event::touchesForView(const View* view) const {
    TouchSet out;
    for (const auto& t : touches_) {
        // A touch that began in a subview counts for the views above it too.
        if (t->view() && t->view()->isDescendantOf(view)) out.push_back(t);
    }
    return out;
}

TouchSet Event::touchesForGestureRecognizer(const GestureRecognizer* recognizer) const {
    TouchSet out;
    for (const auto& t : touches_) {
        const auto& list = t->gestureRecognizers();
        if (std::any_of(list.begin(), list.end(), [&](const auto& g) { return g.get() == recognizer; })) {
            out.push_back(t);
        }
    }
    return out;
}

}  // namespace platform::ui
