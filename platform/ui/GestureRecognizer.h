#pragma once
// Gesture recognizers: tap (with a tap count), long press, swipe, pan and
// pinch. A recognizer is attached to a view and sees the touches that begin
// in that view or its subviews before the views do. When it recognizes its
// gesture it calls its actions, and (by default) the touches it took are
// cancelled for the views.
//
// Recognizers compete: when one begins, the others on the same touches fail
// unless a delegate lets them work together. A recognizer may wait for
// another to fail (a single tap waiting for a double tap).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Event.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

class View;
class GestureRecognizer;

enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed };
// Discrete gestures (tap, swipe) go from Possible straight to Recognized.
constexpr GestureState GestureRecognized = GestureState::Ended;

class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }
    virtual bool shouldRecognizeSimultaneouslyWith(GestureRecognizer&, GestureRecognizer& /*other*/) { return false; }
    virtual bool shouldReceiveTouch(GestureRecognizer&, const Touch&) { return true; }
};

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    using Action = std::function<void(GestureRecognizer&)>;

    GestureRecognizer() = default;
    explicit GestureRecognizer(Action action);
    virtual ~GestureRecognizer();
    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;

    // Actions run on Began, Changed, Ended (recognized) and Cancelled.
    uint64_t addTarget(Action action);
    // Calls target->method while the target lives.
    template <class T>
    uint64_t addTarget(const std::shared_ptr<T>& target, void (T::*method)(GestureRecognizer&)) {
        std::weak_ptr<T> weak = target;
        return addTarget([weak, method](GestureRecognizer& g) {
            if (auto t = weak.lock()) ((*t).*method)(g);
        });
    }
    void removeTarget(uint64_t token);

    GestureState state() const { return state_; }
    View* view() const { return view_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool cancelsTouchesInView = true;
    std::weak_ptr<GestureRecognizerDelegate> delegate;

    // This recognizer recognizes only after `other` has failed.
    void requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other);

    // The centre of the touches (the last one known once they have ended).
    Point locationInView(const View* view) const;
    size_t numberOfTouches() const { return touches_.size(); }
    Point locationOfTouch(size_t index, const View* view) const;

protected:
    virtual void touchesBegan(const TouchSet& touches, const Event& event);
    virtual void touchesMoved(const TouchSet& touches, const Event& event);
    virtual void touchesEnded(const TouchSet& touches, const Event& event);
    virtual void touchesCancelled(const TouchSet& touches, const Event& event);
    // Back to Possible, ready for the next gesture.
    virtual void reset() {}
    // True while the recognizer waits for more touches (between the taps of a multi-tap).
    virtual bool waitingForMoreTouches() const { return false; }
    // Asks for a new state; the window decides (competition, failure requirements).
    void setState(GestureState state);
    const TouchSet& touches() const { return touches_; }
    // Runs `block` on the main run loop after `delay` unless reset first.
    void startTimer(Duration delay, std::function<void()> block);
    void cancelTimer();

private:
    friend class View;
    friend class Window;
    friend struct GestureArena;
    void attach(View* view);
    void fire();
    void resetAll();

    View* view_ = nullptr;
    bool enabled_ = true;
    GestureState state_ = GestureState::Possible;
    std::optional<GestureState> pending_;
    std::vector<std::pair<uint64_t, Action>> actions_;
    uint64_t nextToken_ = 0;
    std::vector<std::weak_ptr<GestureRecognizer>> mustFail_;
    TouchSet touches_;
    Point lastLocation_;  // in the window
    DelayedCall timer_;
    bool active_ = false;
};

class TapGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    int numberOfTapsRequired = 1;
    int numberOfTouchesRequired = 1;
    // Longest wait between the taps of a multi-tap.
    static constexpr Duration kTapInterval{350};
    static constexpr double kAllowableMovement = 10;

protected:
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void reset() override;
    bool waitingForMoreTouches() const override { return taps_ > 0 && taps_ < numberOfTapsRequired; }

private:
    int taps_ = 0;
    int maxTouches_ = 0;
    Point start_;
};

class LongPressGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    Duration minimumPressDuration{500};
    double allowableMovement = 10;
    int numberOfTouchesRequired = 1;

protected:
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void reset() override;

private:
    Point start_;
};

enum SwipeDirection : unsigned {
    SwipeRight = 1,
    SwipeLeft = 2,
    SwipeUp = 4,
    SwipeDown = 8,
};

class SwipeGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    unsigned direction = SwipeRight;
    int numberOfTouchesRequired = 1;
    static constexpr double kMinimumDistance = 50;
    static constexpr Duration kMaximumDuration{700};

protected:
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void reset() override;

private:
    Point start_;
    TimePoint startTime_{};
};

class PanGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    size_t minimumNumberOfTouches = 1;
    size_t maximumNumberOfTouches = 10;
    static constexpr double kHysteresis = 10;

    // Movement since the touch went down (or since setTranslation), in the view's coordinates.
    Point translationInView(const View* view) const;
    void setTranslation(Point translation, const View* view);
    // Points per second.
    Point velocityInView(const View* view) const;

protected:
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void reset() override;

private:
    void sample(TimePoint when);
    Point origin_;    // window coordinates
    Point current_;   // window coordinates
    Point velocity_;  // window coordinates per second
    Point lastSample_;
    TimePoint lastTime_{};
};

class PinchGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    double scale = 1;
    double velocity = 0;  // scale per second

protected:
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void reset() override;

private:
    double spread() const;
    double startSpread_ = 0;
    double lastScale_ = 1;
    TimePoint lastTime_{};
};

}  // namespace platform::ui
