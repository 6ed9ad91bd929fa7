/*
 * Keeps the stack of shown windows and turns raw input into calls on views, gesture recognizers
 * and the first responder. All windows share one stack, which setHidden fills and empties and
 * which decides both the key window and the hit order. Each touch is hit-tested once, when it
 * begins, and stays bound to that view and the recognizers found then. sendTouches first updates
 * the touch records, then runs the recognizers, then the views, and last drops finished touches
 * and settles the recognizers. That order lets a recognizer withhold a touch from its view.
 */
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Device.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"

namespace platform::ui {

namespace {

// Entries hold their windows strongly, so a shown window lives at least until it is hidden. The
// key window is held weakly and does not need to be in the list.
struct WindowStack {
    struct Entry {
        std::shared_ptr<Window> window;
        uint64_t order;
    };
    std::vector<Entry> visible;
    std::weak_ptr<Window> key;
    uint64_t counter = 0;

    // Back to front: lower levels first, then the earlier shown. Windows with level and order (0,
    // 1), (2000, 2), (0, 3) sort to orders 1, 3, 2. Must run again after a change of level or a
    // new entry.
    void sort() {
        std::stable_sort(visible.begin(), visible.end(), [](const Entry& a, const Entry& b) {
            if (a.window->windowLevel() != b.window->windowLevel()) {
                return a.window->windowLevel() < b.window->windowLevel();
            }
            return a.order < b.order;
        });
    }
};

std::shared_ptr<WindowStack> stack() {
    static SharedSlot<WindowStack> slot;
    return slot.get();
}

// Touches grouped by the view they began in, in order of first appearance.
using ViewTouches = std::vector<std::pair<std::shared_ptr<View>, TouchSet>>;
// A linear search rather than a map keeps the groups in order of first appearance: touches a, b, c
// on views X, Y, X give X{a, c}, then Y{b}.
void addToGroup(ViewTouches& groups, const std::shared_ptr<Touch>& t, const std::shared_ptr<View>& view) {
    auto g = std::find_if(groups.begin(), groups.end(), [&](const auto& e) { return e.first == view; });
    if (g == groups.end()) {
        groups.push_back({view, {t}});
    } else {
        g->second.push_back(t);
    }
}

}  // namespace

Screen Screen::main() {
    auto device = Device::current();
    ScreenSize size = device->screenSize();
    return {{0, 0, size.width, size.height}, device->screenScale()};
}

Window::Window() : Window(Screen::main().bounds) {}

Window::Window(const Rect& frame) : View(frame) {
    // No shared pointer owns the window yet, so setHidden only sets the view's flag and returns
    // before it touches the stack. A new window is therefore off the stack until it is shown.
    setHidden(true);
}

Window::~Window() = default;

// A hidden window has no entry to move; its level counts when setHidden(false) adds it and sorts.
void Window::setWindowLevel(double level) {
    level_ = level;
    stack()->sort();
}

void Window::setHidden(bool hidden) {
    View::setHidden(hidden);
    // This strong reference keeps the window alive after its entry, perhaps the last owner, is
    // erased below.
    auto self = std::dynamic_pointer_cast<Window>(weak_from_this().lock());
    if (!self) return;
    auto s = stack();
    auto it = std::find_if(s->visible.begin(), s->visible.end(), [&](const auto& e) { return e.window == self; });
    bool wasVisible = it != s->visible.end();
    if (hidden) {
        if (it != s->visible.end()) s->visible.erase(it);
        cancelAllTouches();
        if (s->key.lock() == self) {
            s->key.reset();
            // Key status passes to the frontmost remaining window of exactly LevelNormal, so an
            // alert or status bar window never inherits it. With none left there is no key window.
            for (auto r = s->visible.rbegin(); r != s->visible.rend(); ++r) {
                if (r->window->windowLevel() == LevelNormal) {
                    s->key = r->window;
                    break;
                }
            }
        }
    } else if (it == s->visible.end()) {
        // The counter only grows, so a window hidden and shown again comes in front of others on
        // its level. Showing one that is already visible leaves its place alone.
        s->visible.push_back({self, ++s->counter});
        s->sort();
    }
    // Equal flags mean a real change: visible and now hiding (true, true), or off the stack and
    // now showing (false, false). Repeated calls report nothing.
    if (wasVisible == hidden) visibilityChanged(!hidden);
}

void Window::makeKeyAndVisible() {
    setHidden(false);
    makeKeyWindow();
}

void Window::makeKeyWindow() {
    auto self = std::dynamic_pointer_cast<Window>(weak_from_this().lock());
    if (self) stack()->key = self;
}

bool Window::isKeyWindow() const {
    return stack()->key.lock().get() == this;
}

std::vector<std::shared_ptr<Window>> Window::windows() {
    std::vector<std::shared_ptr<Window>> out;
    for (const auto& e : stack()->visible) out.push_back(e.window);
    return out;
}

std::shared_ptr<Window> Window::keyWindow() {
    return stack()->key.lock();
}

// Walks from the front; a window whose hit test finds no view lets the point through to the one
// behind it.
std::shared_ptr<Window> Window::windowAtPoint(Point p) {
    auto list = windows();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Window& w = **it;
        Point local = w.convertPointFrom(p, nullptr);
        if (w.hitTest(local, nullptr)) return *it;
    }
    return nullptr;
}

// --- first responder

void Window::setFirstResponder(const std::shared_ptr<Responder>& responder) {
    firstResponder_ = responder;
    firstResponderChanged();
}

void Window::forceResign() {
    auto first = firstResponder_.lock();
    // Cleared before the callback, so firstResponder() already answers null inside
    // didResignFirstResponder.
    firstResponder_.reset();
    if (first) first->didResignFirstResponder();
    firstResponderChanged();
}

// True means a first responder existed, not that it used the text. The locked pointer keeps it
// alive through the call; the three methods below work the same way.
bool Window::sendText(const std::string& text) {
    auto first = firstResponder_.lock();
    if (!first) return false;
    first->insertText(text);
    return true;
}

bool Window::sendMarkedText(const std::string& text) {
    auto first = firstResponder_.lock();
    if (!first) return false;
    first->setMarkedText(text);
    return true;
}

bool Window::sendUnmarkText() {
    auto first = firstResponder_.lock();
    if (!first) return false;
    first->unmarkText();
    return true;
}

bool Window::sendBackspace() {
    auto first = firstResponder_.lock();
    if (!first) return false;
    first->deleteBackward();
    return true;
}

bool Window::sendScroll(Point location, Point delta) {
    // Hit testing needs current frames, so pending layout runs first.
    layoutIfNeeded();
    auto view = hitTest(location, nullptr);
    return view && view->scrollWheel(delta);
}

// --- touches

void Window::deliver(GestureRecognizer& r, const TouchSet& touches, TouchPhase phase, const Event& event) {
    if (touches.empty()) return;
    bool live =
        r.state_ == GestureState::Possible || r.state_ == GestureState::Began || r.state_ == GestureState::Changed;
    // Touches are recorded even when the recognizer is disabled or finished, since
    // settleRecognizers waits for this list to become empty.
    if (phase == TouchPhase::Began) {
        for (const auto& t : touches) r.touches_.push_back(t);
    }
    if (!touches.empty()) r.lastLocation_ = touches.back()->location_;
    if (live && r.enabled_) {
        switch (phase) {
            case TouchPhase::Began:
                r.touchesBegan(touches, event);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                r.touchesMoved(touches, event);
                break;
            case TouchPhase::Ended:
                r.touchesEnded(touches, event);
                break;
            case TouchPhase::Cancelled:
                r.touchesCancelled(touches, event);
                break;
        }
    }
    // Removed only after the callback, so the recognizer still finds the ending touches in its
    // list while it handles them.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        auto& mine = r.touches_;
        for (const auto& t : touches) mine.erase(std::remove(mine.begin(), mine.end(), t), mine.end());
    }
}

void Window::sendTouches(const std::vector<TouchInput>& inputs, TimePoint timestamp) {
    // Handlers may release the window; this reference holds it until the method returns.
    std::shared_ptr<View> keepSelf = sharedView();
    layoutIfNeeded();
    TouchSet changed;
    for (const auto& in : inputs) {
        auto it = live_.find(in.id);
        if (in.phase == TouchPhase::Began) {
            if (it != live_.end()) continue;  // already down
            auto t = std::make_shared<Touch>();
            t->id_ = in.id;
            t->phase_ = TouchPhase::Began;
            t->timestamp_ = timestamp;
            t->location_ = t->previousLocation_ = in.location;
            t->window_ = this;
            t->view_ = hitTest(in.location, nullptr);
            // A touch continues a tap series when it starts soon enough after the last lift and
            // less than 45 away. After a lift at (100, 100), one at (120, 120) is about 28 away
            // and counts 2; one at (140, 130) is 50 away and counts 1.
            bool again = timestamp - lastTapTime_ <= TapGestureRecognizer::kTapInterval &&
                         std::hypot(in.location.x - lastTapLocation_.x, in.location.y - lastTapLocation_.y) < 45;
            t->tapCount_ = again ? lastTapCount_ + 1 : 1;
            // Collects from the hit view up through its superviews, so inner recognizers come
            // first. Finished or pending ones are passed over, and one added to a view later does
            // not get this touch.
            for (View* v = t->view_.get(); v; v = v->superview()) {
                for (const auto& g : v->gestureRecognizers()) {
                    if (!g->enabled_ || g->pending_) continue;
                    if (g->state_ != GestureState::Possible && g->state_ != GestureState::Began &&
                        g->state_ != GestureState::Changed) {
                        continue;
                    }
                    if (auto d = g->delegate.lock(); d && !d->shouldReceiveTouch(*g, *t)) continue;
                    t->recognizers_.push_back(g);
                    if (std::find(active_.begin(), active_.end(), g) == active_.end()) {
                        active_.push_back(g);
                        g->active_ = true;
                    }
                }
            }
            live_[in.id] = t;
            changed.push_back(t);
        } else {
            // An id that is not down, for example one already cancelled, is ignored.
            if (it == live_.end()) continue;
            auto& t = it->second;
            t->previousLocation_ = t->location_;
            t->location_ = in.location;
            t->timestamp_ = timestamp;
            t->phase_ = in.phase;
            if (in.phase == TouchPhase::Ended) {
                lastTapTime_ = timestamp;
                lastTapLocation_ = in.location;
                lastTapCount_ = t->tapCount_;
            }
            changed.push_back(t);
        }
    }
    if (changed.empty()) return;

    Event event;
    event.timestamp_ = timestamp;
    // Includes touches that end in this batch, as they leave live_ only after delivery.
    for (const auto& [id, t] : live_) event.touches_.push_back(t);

    // Gesture recognizers first.
    for (const auto& r : std::vector<std::shared_ptr<GestureRecognizer>>(active_)) {
        // The fixed phase order puts new touches before lifted ones. If finger 1 lifts and finger
        // 2 lands in the same batch, a recognizer on both gets Began for 2 before Ended for 1, so
        // its touch list does not run empty between them.
        for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended, TouchPhase::Cancelled}) {
            TouchSet mine;
            for (const auto& t : changed) {
                bool has = std::find(t->recognizers_.begin(), t->recognizers_.end(), r) != t->recognizers_.end();
                TouchPhase p = t->phase_ == TouchPhase::Stationary ? TouchPhase::Moved : t->phase_;
                if (has && p == phase) mine.push_back(t);
            }
            deliver(*r, mine, phase, event);
        }
    }

    // Then the views, grouped by view and phase.
    for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended, TouchPhase::Cancelled}) {
        ViewTouches groups;
        for (const auto& t : changed) {
            TouchPhase p = t->phase_ == TouchPhase::Stationary ? TouchPhase::Moved : t->phase_;
            // deliverToView_ is read after the recognizers ran, so a touch claimed by then through
            // cancelViewTouches is skipped here.
            if (p == phase && t->deliverToView_ && t->view_) addToGroup(groups, t, t->view_);
        }
        for (auto& [view, set] : groups) {
            switch (phase) {
                case TouchPhase::Began:
                    // Set before the call, so a cancellation raised inside touchesBegan still
                    // reaches the view.
                    for (auto& t : set) t->viewSawBegin_ = true;
                    view->touchesBegan(set, event);
                    break;
                case TouchPhase::Moved:
                    view->touchesMoved(set, event);
                    break;
                case TouchPhase::Ended:
                    view->touchesEnded(set, event);
                    break;
                case TouchPhase::Cancelled:
                    view->touchesCancelled(set, event);
                    break;
                default:
                    break;
            }
        }
    }

    for (const auto& t : changed) {
        if (t->phase_ == TouchPhase::Ended || t->phase_ == TouchPhase::Cancelled) live_.erase(t->id_);
    }
    settleRecognizers();
}

// Cancels through the normal path at each touch's last location. The inputs are gathered first
// because sendTouches erases from live_.
void Window::cancelAllTouches() {
    std::vector<TouchInput> inputs;
    for (const auto& [id, t] : live_) inputs.push_back({id, TouchPhase::Cancelled, t->location_});
    if (!inputs.empty()) sendTouches(inputs);
}

// Takes the recognizer's touches away from their views for good. Clearing deliverToView_ first
// means a second recognizer cannot cancel the same touch twice, and a view that never saw the
// touch begin hears nothing.
void Window::cancelViewTouches(GestureRecognizer& r) {
    ViewTouches groups;
    for (const auto& t : r.touches_) {
        if (!t->deliverToView_) continue;
        t->deliverToView_ = false;
        if (t->viewSawBegin_ && t->view_) addToGroup(groups, t, t->view_);
    }
    for (auto& [view, set] : groups) {
        Event event;
        event.timestamp_ = Clock::nowTime();
        event.touches_ = set;
        view->touchesCancelled(set, event);
    }
}

void Window::settleRecognizers() {
    // Failing or resetting a recognizer can lead back here; the nested call leaves the work to the
    // outer one.
    if (settling_) return;
    settling_ = true;
    // With no finger down, a recognizer still undecided has nothing more to wait for, unless it is
    // pending or expects further touches, so it fails.
    if (live_.empty()) {
        for (const auto& r : std::vector<std::shared_ptr<GestureRecognizer>>(active_)) {
            if (r->state_ == GestureState::Possible && !r->pending_ && !r->waitingForMoreTouches() &&
                r->touches_.empty()) {
                GestureArena::fail(*r);
            }
        }
    }
    for (const auto& r : std::vector<std::shared_ptr<GestureRecognizer>>(active_)) {
        bool terminal = r->state_ == GestureState::Ended || r->state_ == GestureState::Cancelled ||
                        r->state_ == GestureState::Failed;
        bool idle = r->state_ == GestureState::Possible && !r->pending_ && !r->waitingForMoreTouches();
        // A finished recognizer stays in active_ until its own touches have lifted, which keeps it
        // from joining a new touch midway. Pending ones, and those waiting for more touches, stay
        // too.
        if ((terminal || idle) && r->touches_.empty()) {
            r->resetAll();
            active_.erase(std::remove(active_.begin(), active_.end(), r), active_.end());
        }
    }
    settling_ = false;
}

}  // namespace platform::ui
