#pragma once
// Touches and touch events, as the window delivers them to gesture
// recognizers and views.
#include <memory>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

class View;
class Window;
class GestureRecognizer;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

class Touch {
public:
    TouchPhase phase() const { return phase_; }
    // Number of quick taps in a row at about the same place (1 for the first).
    int tapCount() const { return tapCount_; }
    TimePoint timestamp() const { return timestamp_; }
    // The view the touch began in (found by hit testing), and its window.
    std::shared_ptr<View> view() const { return view_; }
    Window* window() const { return window_; }
    // Location in a view's coordinates (nullptr: the window's).
    Point locationInView(const View* view) const;
    Point previousLocationInView(const View* view) const;
    int64_t identifier() const { return id_; }
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

private:
    friend class Window;
    int64_t id_ = 0;
    TouchPhase phase_ = TouchPhase::Began;
    int tapCount_ = 1;
    TimePoint timestamp_{};
    Point location_;          // in the window
    Point previousLocation_;  // in the window
    std::shared_ptr<View> view_;
    Window* window_ = nullptr;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
    bool deliverToView_ = true;
    bool viewSawBegin_ = false;
};

using TouchSet = std::vector<std::shared_ptr<Touch>>;

class Event {
public:
    const TouchSet& allTouches() const { return touches_; }
    TouchSet touchesForView(const View* view) const;
    TouchSet touchesForGestureRecognizer(const GestureRecognizer* recognizer) const;
    TimePoint timestamp() const { return timestamp_; }

private:
    friend class Window;
    TouchSet touches_;
    TimePoint timestamp_{};
};

// One finger's input as a window takes it: an identifier that stays the same
// from down to up, the phase, and the location in the window.
struct TouchInput {
    int64_t id = 0;
    TouchPhase phase = TouchPhase::Began;
    Point location;
};

}  // namespace platform::ui
