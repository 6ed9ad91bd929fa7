/*
 * Turns touches into gesture states. The touch handlers of the concrete recognizers measure
 * distance, time and finger count, then call setState(), which hands the wish to
 * GestureArena::request(). The arena grants it, refuses it, or parks it in pending_ while a
 * recognizer listed in mustFail_ is still undecided. Granting one recognizer fails or cancels its
 * rivals, and a failure releases those that waited for it. Once ended, failed or cancelled, a
 * recognizer has further requests ignored until resetAll() makes it Possible again.
 */
#include "platform/ui/GestureRecognizer.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GestureArena.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {

// Mean position in window coordinates: touches at (100,100) and (200,140) give (150,120). The
// early return keeps an empty set from dividing by zero.
Point centroid(const TouchSet& touches) {
    Point sum;
    if (touches.empty()) return sum;
    for (const auto& t : touches) sum = sum + t->locationInView(nullptr);
    return sum * (1.0 / static_cast<double>(touches.size()));
}

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A vector in window coordinates expressed in a view's coordinates.
Point vectorInView(Point v, const View* view, const Window* window) {
    // Without a view or a window there is nothing to convert to, so the vector stays in window
    // coordinates. Otherwise both of its ends are converted and subtracted, which cancels the
    // view's offset.
    if (!view || !window) return v;
    Point o = view->convertPointFrom({0, 0}, window);
    Point p = view->convertPointFrom(v, window);
    return p - o;
}
}  // namespace

GestureRecognizer::GestureRecognizer(Action action) {
    addTarget(std::move(action));
}

GestureRecognizer::~GestureRecognizer() {
    timer_.cancel();
}

// Tokens are counted up before use, so the first one is 1.
uint64_t GestureRecognizer::addTarget(Action action) {
    uint64_t token = ++nextToken_;
    actions_.emplace_back(token, std::move(action));
    return token;
}

void GestureRecognizer::removeTarget(uint64_t token) {
    actions_.erase(std::remove_if(actions_.begin(), actions_.end(), [&](const auto& a) { return a.first == token; }),
                   actions_.end());
}

void GestureRecognizer::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled) {
        if (state_ == GestureState::Began || state_ == GestureState::Changed) {
            state_ = GestureState::Cancelled;
            fire();
        } else if (state_ == GestureState::Possible && active_) {
            // Out of the touch sequence under way; the end of the sequence
            // makes it possible again. An idle recognizer stays possible, so
            // switching it on again is all it needs.
            state_ = GestureState::Failed;
        }
        cancelTimer();
    }
}

// The other recognizer is held weakly, and blocked() skips it once it is gone. Waiting for itself
// would never end, so that is ignored, as is null.
void GestureRecognizer::requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other) {
    if (other && other.get() != this) mustFail_.push_back(other);
}

Point GestureRecognizer::locationInView(const View* view) const {
    Point p = touches_.empty() ? lastLocation_ : centroid(touches_);
    Window* w = view_ ? view_->window() : nullptr;
    if (!view || !w) return p;
    return view->convertPointFrom(p, w);
}

// An index past the last touch falls back to the centre of all touches.
Point GestureRecognizer::locationOfTouch(size_t index, const View* view) const {
    if (index >= touches_.size()) return locationInView(view);
    return touches_[index]->locationInView(view);
}

void GestureRecognizer::touchesBegan(const TouchSet&, const Event&) {}
void GestureRecognizer::touchesMoved(const TouchSet&, const Event&) {}
void GestureRecognizer::touchesEnded(const TouchSet&, const Event&) {}
// Failed is enough for a gesture already under way too, since the arena turns it into Cancelled
// there.
void GestureRecognizer::touchesCancelled(const TouchSet&, const Event&) {
    setState(GestureState::Failed);
}

// The request may be refused or put off, so callers must not assume that state() equals the
// requested state afterwards.
void GestureRecognizer::setState(GestureState state) {
    GestureArena::request(*this, state);
}

// There is one timer per recognizer, and starting it replaces the earlier one. The block runs only
// if the weak pointer still locks, so the recognizer must be owned by a shared_ptr, and blocks may
// then capture a bare this.
void GestureRecognizer::startTimer(Duration delay, std::function<void()> block) {
    timer_.cancel();
    std::weak_ptr<GestureRecognizer> weak = weak_from_this();
    timer_ = performAfterDelay(delay, [weak, block = std::move(block)] {
        if (auto self = weak.lock()) block();
    });
}

void GestureRecognizer::cancelTimer() {
    timer_.cancel();
}

// A move to another view, or to none, drops the gesture in progress before view_ changes.
void GestureRecognizer::attach(View* view) {
    if (view_ && view != view_) resetAll();
    view_ = view;
}

void GestureRecognizer::fire() {
    // An action may let go of the last owner of this recognizer, so it is kept alive until the
    // loop is done.
    auto keep = weak_from_this().lock();
    // Actions may add or remove targets while they run. Looping over a copy keeps the iteration
    // valid, and such changes take effect at the next fire().
    auto actions = actions_;
    for (auto& [token, action] : actions) {
        if (action) action(*this);
    }
}

void GestureRecognizer::resetAll() {
    cancelTimer();
    state_ = GestureState::Possible;
    pending_.reset();
    touches_.clear();
    active_ = false;
    reset();
}

// --- arena

bool GestureArena::shouldBegin(GestureRecognizer& g) {
    if (!g.enabled_ || !g.view_) return false;
    // A tap meant for a control in this view's subtree goes to the control.
    if (auto* tap = dynamic_cast<TapGestureRecognizer*>(&g); tap && tap->numberOfTapsRequired == 1) {
        for (const auto& t : g.touches_) {
            View* v = t->view().get();
            if (v && v != g.view_ && v->blocksAncestorTaps()) return false;
        }
    }
    // The delegate is asked last, so it hears nothing of a recognizer already ruled out above.
    if (auto d = g.delegate.lock(); d && !d->gestureRecognizerShouldBegin(g)) return false;
    return true;
}

// Tells whether a recognizer this one waits for is still undecided or has succeeded. Those that
// are gone, disabled or not part of the current touch sequence do not count; any state other than
// Failed blocks.
bool GestureArena::blocked(GestureRecognizer& g) {
    for (const auto& w : g.mustFail_) {
        auto other = w.lock();
        if (!other || !other->enabled_ || !other->active_) continue;
        if (other->state_ != GestureState::Failed) return true;
    }
    return false;
}

namespace {
// Consent of either delegate is enough. Each is asked with its own recognizer as the first
// argument.
bool simultaneous(GestureRecognizer& a, GestureRecognizer& b) {
    if (auto d = a.delegate.lock(); d && d->shouldRecognizeSimultaneouslyWith(a, b)) return true;
    if (auto d = b.delegate.lock(); d && d->shouldRecognizeSimultaneouslyWith(b, a)) return true;
    return false;
}

bool requiresToFail(const std::vector<std::weak_ptr<GestureRecognizer>>& list, const GestureRecognizer* g) {
    return std::any_of(list.begin(), list.end(), [&](const auto& w) { return w.lock().get() == g; });
}
}  // namespace

// Handles state changes wished for by a recognizer. From Possible it may begin, end at once or
// fail; from Began or Changed it may go on or finish. Other combinations, such as Changed while
// still Possible, are dropped without notice.
void GestureArena::request(GestureRecognizer& g, GestureState s) {
    auto keep = g.weak_from_this().lock();
    switch (g.state_) {
        case GestureState::Possible:
            if (s == GestureState::Failed || s == GestureState::Cancelled) {
                fail(g);
            } else if (s == GestureState::Began || s == GestureState::Ended) {
                // Already waiting for another recognizer: keep the wish and let Ended replace
                // Began, so that the later release reports the state reached last.
                if (g.pending_) {
                    if (s == GestureState::Ended) g.pending_ = s;
                    return;
                }
                // This check comes before blocked(), and fail() repeats it when the wait is over,
                // so a delegate can be asked twice for one gesture.
                if (!shouldBegin(g)) {
                    fail(g);
                } else if (blocked(g)) {
                    g.pending_ = s;
                } else {
                    accept(g, s);
                }
            }
            return;
        case GestureState::Began:
        case GestureState::Changed:
            if (s == GestureState::Changed || s == GestureState::Ended || s == GestureState::Cancelled ||
                s == GestureState::Failed) {
                // Actions have already seen this gesture begin, so a failure reaches them as
                // Cancelled.
                g.state_ = s == GestureState::Failed ? GestureState::Cancelled : s;
                g.fire();
                // The view is read again after fire(), because an action may have detached the
                // recognizer.
                if (Window* w = g.view_ ? g.view_->window() : nullptr) w->settleRecognizers();
            }
            return;
        default:
            return;
    }
}

// Makes g the winner: rivals are dropped first, then the views lose their touches if wanted, and
// only then do g's own actions run.
void GestureArena::accept(GestureRecognizer& g, GestureState s) {
    auto keep = g.weak_from_this().lock();
    g.pending_.reset();
    // The state is set before the rivals are touched, since failing them can run other
    // recognizers' code that should find g already decided.
    g.state_ = s;
    Window* w = g.view_ ? g.view_->window() : nullptr;
    if (w) {
        // Nested calls and actions can change the window's list, so the loop walks a copy that
        // also keeps each entry alive.
        for (const auto& other : std::vector<std::shared_ptr<GestureRecognizer>>(w->active_)) {
            if (other.get() == &g) continue;
            // A recognizer that waits for g to fail loses even if a delegate allows both. With a
            // single tap waiting for a double tap, a recognized double tap therefore fails the
            // single one.
            bool dependent = requiresToFail(other->mustFail_, &g);
            if (!dependent && simultaneous(g, *other)) continue;
            // A rival still in Possible fails without its actions being called; one that had begun
            // is cancelled and told so.
            if (other->state_ == GestureState::Possible) {
                fail(*other);
            } else if (other->state_ == GestureState::Began || other->state_ == GestureState::Changed) {
                other->state_ = GestureState::Cancelled;
                other->fire();
            }
        }
        if (g.cancelsTouchesInView) w->cancelViewTouches(g);
    }
    g.fire();
    if (w) w->settleRecognizers();
}

// Marks g as failed without calling its actions, then goes through the recognizers that waited for
// it. The early return stops repeated failures from releasing them twice.
void GestureArena::fail(GestureRecognizer& g) {
    if (g.state_ == GestureState::Failed) return;
    auto keep = g.weak_from_this().lock();
    g.state_ = GestureState::Failed;
    g.pending_.reset();
    g.cancelTimer();
    Window* w = g.view_ ? g.view_->window() : nullptr;
    if (!w) return;
    for (const auto& other : std::vector<std::shared_ptr<GestureRecognizer>>(w->active_)) {
        if (!other->pending_ || other->state_ != GestureState::Possible) continue;
        // Another entry in mustFail_ may still be undecided, so this failure alone does not always
        // end the wait.
        if (!requiresToFail(other->mustFail_, &g) || blocked(*other)) continue;
        // The parked state is copied out before pending_ is cleared, because accept() needs it.
        GestureState s = *other->pending_;
        other->pending_.reset();
        if (shouldBegin(*other)) {
            accept(*other, s);
        } else {
            fail(*other);
        }
    }
    w->settleRecognizers();
}

// --- tap

void TapGestureRecognizer::touchesBegan(const TouchSet& touches, const Event&) {
    // A new touch arrived in time, so the timeout between taps must not fail the gesture.
    cancelTimer();
    if (this->touches().size() > static_cast<size_t>(numberOfTouchesRequired)) {
        setState(GestureState::Failed);
        return;
    }
    maxTouches_ = std::max(maxTouches_, static_cast<int>(this->touches().size()));
    if (taps_ == 0) {
        start_ = centroid(touches);
    } else if (distance(centroid(touches), start_) > 45) {
        setState(GestureState::Failed);
    }
}

void TapGestureRecognizer::touchesMoved(const TouchSet&, const Event&) {
    // Drift is checked only during the first tap.
    if (distance(centroid(touches()), start_) > kAllowableMovement && taps_ == 0) setState(GestureState::Failed);
}

void TapGestureRecognizer::touchesEnded(const TouchSet& ended, const Event&) {
    // The ended touches are still in touches() during this call, so equal sizes mean the last
    // finger has lifted.
    if (touches().size() > ended.size()) return;  // other fingers still down
    if (maxTouches_ != numberOfTouchesRequired) {
        setState(GestureState::Failed);
        return;
    }
    // Each tap of a multi-tap counts its fingers afresh.
    maxTouches_ = 0;
    ++taps_;
    if (taps_ >= numberOfTapsRequired) {
        setState(GestureRecognized);
        return;
    }
    startTimer(kTapInterval, [this] {
        if (state() == GestureState::Possible) setState(GestureState::Failed);
    });
}

void TapGestureRecognizer::touchesCancelled(const TouchSet&, const Event&) {
    setState(GestureState::Failed);
}

void TapGestureRecognizer::reset() {
    taps_ = 0;
    maxTouches_ = 0;
}

// --- long press

void LongPressGestureRecognizer::touchesBegan(const TouchSet&, const Event&) {
    if (touches().size() > static_cast<size_t>(numberOfTouchesRequired)) {
        if (state() == GestureState::Possible) setState(GestureState::Failed);
        return;
    }
    start_ = centroid(touches());
    // The clock starts when the last required finger comes down. A failure before it runs out
    // cancels it in fail().
    if (touches().size() == static_cast<size_t>(numberOfTouchesRequired)) {
        startTimer(minimumPressDuration, [this] {
            if (state() == GestureState::Possible) setState(GestureState::Began);
        });
    }
}

// Movement matters only until the press is recognized; after that each move is reported as
// Changed.
void LongPressGestureRecognizer::touchesMoved(const TouchSet&, const Event&) {
    if (state() == GestureState::Possible) {
        if (distance(centroid(touches()), start_) > allowableMovement) setState(GestureState::Failed);
    } else {
        setState(GestureState::Changed);
    }
}

void LongPressGestureRecognizer::touchesEnded(const TouchSet&, const Event&) {
    setState(state() == GestureState::Possible ? GestureState::Failed : GestureState::Ended);
}

void LongPressGestureRecognizer::touchesCancelled(const TouchSet&, const Event&) {
    setState(state() == GestureState::Possible ? GestureState::Failed : GestureState::Cancelled);
}

void LongPressGestureRecognizer::reset() {
    start_ = {};
}

// --- swipe

void SwipeGestureRecognizer::touchesBegan(const TouchSet& touches, const Event&) {
    if (this->touches().size() > static_cast<size_t>(numberOfTouchesRequired)) {
        setState(GestureState::Failed);
        return;
    }
    // Each added finger restarts both the distance and the time.
    start_ = centroid(this->touches());
    startTime_ = touches.front()->timestamp();
}

void SwipeGestureRecognizer::touchesMoved(const TouchSet& moved, const Event&) {
    if (touches().size() != static_cast<size_t>(numberOfTouchesRequired)) return;
    Point d = centroid(touches()) - start_;
    if (moved.front()->timestamp() - startTime_ > kMaximumDuration) {
        setState(GestureState::Failed);
        return;
    }
    double ax = std::fabs(d.x), ay = std::fabs(d.y);
    double along = std::max(ax, ay);
    if (along < kMinimumDistance) return;
    // The longer axis decides, a tie counts as horizontal, and y grows downwards.
    unsigned dir = ax >= ay ? (d.x > 0 ? SwipeRight : SwipeLeft) : (d.y > 0 ? SwipeDown : SwipeUp);
    double across = ax >= ay ? ay : ax;
    // Direction is a bit mask, so several directions may be allowed at once. A move of (60,20) is
    // a right swipe, since 20 is at most half of 60; (60,40) strays too far sideways and fails.
    if ((direction & dir) && across <= along / 2) {
        setState(GestureRecognized);
    } else {
        setState(GestureState::Failed);
    }
}

void SwipeGestureRecognizer::touchesEnded(const TouchSet&, const Event&) {
    if (state() == GestureState::Possible) setState(GestureState::Failed);
}

void SwipeGestureRecognizer::touchesCancelled(const TouchSet&, const Event&) {
    setState(GestureState::Failed);
}

void SwipeGestureRecognizer::reset() {
    start_ = {};
    startTime_ = {};
}

// --- pan

Point PanGestureRecognizer::translationInView(const View* view) const {
    return vectorInView(current_ - origin_, view, this->view() ? this->view()->window() : nullptr);
}

void PanGestureRecognizer::setTranslation(Point translation, const View* view) {
    Window* w = this->view() ? this->view()->window() : nullptr;
    // Bring the wanted translation into window coordinates.
    Point inWindow = translation;
    if (view && w) inWindow = view->convertPoint(translation, w) - view->convertPoint({0, 0}, w);
    // Chosen so that current_ - origin_ equals the wanted translation: with current_ at (150,80)
    // and (20,0) wanted, origin_ becomes (130,80).
    origin_ = current_ - inWindow;
    velocity_ = {};
}

Point PanGestureRecognizer::velocityInView(const View* view) const {
    return vectorInView(velocity_, view, this->view() ? this->view()->window() : nullptr);
}

void PanGestureRecognizer::sample(TimePoint when) {
    Point now = current_;
    double dt = inSeconds(when - lastTime_);
    // Speed between the last two samples, without smoothing: 5 points in 0.01 s give 500 per
    // second. Samples with the same timestamp keep the old speed instead of dividing by zero.
    if (dt > 0) velocity_ = (now - lastSample_) * (1.0 / dt);
    lastSample_ = now;
    lastTime_ = when;
}

void PanGestureRecognizer::touchesBegan(const TouchSet& touches, const Event&) {
    if (this->touches().size() > maximumNumberOfTouches) {
        if (state() == GestureState::Possible) setState(GestureState::Failed);
        return;
    }
    // Keep the translation continuous when fingers are added.
    Point before = current_ - origin_;
    current_ = centroid(this->touches());
    // If the translation was (30,0) and a new finger moves the centre to (180,150), origin_
    // becomes (150,150) and the translation stays (30,0). Before the pan begins, the start point
    // simply moves along.
    origin_ = state() == GestureState::Possible ? current_ : current_ - before;
    // Otherwise the jump of the centre would count as speed at the next move.
    lastSample_ = current_;
    lastTime_ = touches.front()->timestamp();
}

void PanGestureRecognizer::touchesMoved(const TouchSet& moved, const Event&) {
    current_ = centroid(touches());
    // sample() reads current_, so it must follow the line above, and both come before setState()
    // so that actions see fresh values.
    sample(moved.front()->timestamp());
    if (state() == GestureState::Possible) {
        if (touches().size() >= minimumNumberOfTouches && distance(current_, origin_) >= kHysteresis) {
            setState(GestureState::Began);
        }
    } else {
        setState(GestureState::Changed);
    }
}

void PanGestureRecognizer::touchesEnded(const TouchSet& ended, const Event&) {
    if (touches().size() > ended.size()) {
        // A finger lifted while others stay: keep the translation continuous.
        Point before = current_ - origin_;
        // The lifted fingers are still in touches(), so the new centre has to be worked out from
        // the others.
        TouchSet rest;
        for (const auto& t : touches()) {
            if (std::find(ended.begin(), ended.end(), t) == ended.end()) rest.push_back(t);
        }
        current_ = centroid(rest);
        origin_ = current_ - before;
        lastSample_ = current_;
        return;
    }
    setState(state() == GestureState::Possible ? GestureState::Failed : GestureState::Ended);
}

void PanGestureRecognizer::touchesCancelled(const TouchSet&, const Event&) {
    setState(state() == GestureState::Possible ? GestureState::Failed : GestureState::Cancelled);
}

void PanGestureRecognizer::reset() {
    origin_ = current_ = velocity_ = lastSample_ = {};
    lastTime_ = {};
}

// --- pinch

double PinchGestureRecognizer::spread() const {
    // Only the first two touches are measured; with fewer the spread is 0.
    const auto& t = touches();
    if (t.size() < 2) return 0;
    return distance(t[0]->locationInView(nullptr), t[1]->locationInView(nullptr));
}

void PinchGestureRecognizer::touchesBegan(const TouchSet& touches, const Event&) {
    if (this->touches().size() == 2) {
        // Dividing by the present scale makes the gesture continue from it: a spread of 200 at
        // scale 2 gives a start of 100, so the next move computes 2 again.
        startSpread_ = spread() / scale;
        lastScale_ = scale;
        lastTime_ = touches.front()->timestamp();
    } else if (this->touches().size() > 2 && state() == GestureState::Possible) {
        setState(GestureState::Failed);
    }
}

void PinchGestureRecognizer::touchesMoved(const TouchSet& moved, const Event&) {
    // Two fingers on the same point give a start spread of 0, which cannot be divided by.
    if (touches().size() < 2 || startSpread_ <= 0) return;
    scale = spread() / startSpread_;
    double dt = inSeconds(moved.front()->timestamp() - lastTime_);
    if (dt > 0) velocity = (scale - lastScale_) / dt;
    lastScale_ = scale;
    lastTime_ = moved.front()->timestamp();
    if (state() == GestureState::Possible) {
        // Small changes do not begin the pinch: from a spread of 100, 104 is ignored and 106
        // begins it.
        if (std::fabs(scale - 1) > 0.05) setState(GestureState::Began);
    } else {
        setState(GestureState::Changed);
    }
}

void PinchGestureRecognizer::touchesEnded(const TouchSet& ended, const Event&) {
    // touches() still includes the lifted fingers, so this asks whether at least two remain.
    if (touches().size() - ended.size() >= 2) return;
    setState(state() == GestureState::Possible ? GestureState::Failed : GestureState::Ended);
}

void PinchGestureRecognizer::touchesCancelled(const TouchSet&, const Event&) {
    setState(state() == GestureState::Possible ? GestureState::Failed : GestureState::Cancelled);
}

void PinchGestureRecognizer::reset() {
    scale = 1;
    velocity = 0;
    startSpread_ = 0;
    lastScale_ = 1;
}

}  // namespace platform::ui
