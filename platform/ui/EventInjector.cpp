/*
 * Plays finger, scroll and keyboard input into the windows and finds the views to aim it at.
 * Single-finger gestures are built from send, which ties a finger to the window it went down in
 * until it is lifted. Timed gestures call step between touches to let the clock move on, and
 * settle then runs the main run loop until it is idle, so the effects are there when a call
 * returns. The overloads that take a view aim at its visibleCenter and send nothing when it has
 * none.
 */
#include "platform/ui/EventInjector.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {
// Lets work queued by the input run before the caller looks at the result.
void settle() {
    RunLoop::main().runUntilIdle();
}
}  // namespace

// A virtual clock is moved forward at once; with a real one the run loop keeps running until the
// time has passed. Zero or negative durations do nothing.
void EventInjector::step(Duration dt) {
    if (dt.count() <= 0) return;
    if (Clock::current()->isVirtual()) {
        advanceClock(dt);  // fires what falls due, in order
        return;
    }
    TimePoint until = Clock::nowTime() + dt;
    RunLoop::main().runUntil([until] { return Clock::nowTime() >= until; }, dt + std::chrono::seconds(5));
}

void EventInjector::wait(Duration duration) {
    step(duration);
    settle();
}

// Sends one finger's event. A second down for a finger already down is dropped, and so is a move
// or an up without a down.
void EventInjector::send(int64_t finger, int phase, Point point) {
    auto tp = static_cast<TouchPhase>(phase);
    std::shared_ptr<Window> window;
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == finger; });
    if (tp == TouchPhase::Began) {
        if (it != fingers_.end()) return;
        window = Window::windowAtPoint(point);
        // A point outside the windows falls back to the key window.
        if (!window) window = Window::keyWindow();
        if (!window) return;
        fingers_.push_back({finger, window});
    } else {
        if (it == fingers_.end()) return;
        // Later events go to the window of the down, even when the point has left it.
        window = it->window.lock();
        // Erased only after the window was read through the iterator, and before the check below,
        // so the finger is free again even if its window is gone.
        if (tp == TouchPhase::Ended || tp == TouchPhase::Cancelled) fingers_.erase(it);
        if (!window) return;
    }
    Point local = window->convertPointFrom(point, nullptr);
    window->sendTouches({TouchInput{finger, tp, local}}, Clock::nowTime());
}

void EventInjector::touchDown(int64_t finger, Point p) {
    send(finger, static_cast<int>(TouchPhase::Began), p);
    settle();
}
void EventInjector::touchMove(int64_t finger, Point p) {
    send(finger, static_cast<int>(TouchPhase::Moved), p);
    settle();
}
void EventInjector::touchUp(int64_t finger, Point p) {
    send(finger, static_cast<int>(TouchPhase::Ended), p);
    settle();
}

// No time is stepped between the taps, so that they can count as quick taps in a row.
void EventInjector::tap(Point p, int taps) {
    for (int i = 0; i < taps; ++i) {
        send(1, static_cast<int>(TouchPhase::Began), p);
        send(1, static_cast<int>(TouchPhase::Ended), p);
    }
    settle();
}

// Taps even if something covers the view, and then returns false. The hit test comes first because
// the tap itself may change what lies at that point.
bool EventInjector::tap(const View& view, int taps) {
    auto p = visibleCenter(view);
    if (!p) return false;
    auto window = Window::windowAtPoint(*p);
    std::shared_ptr<View> hit;
    if (window) hit = window->hitTest(window->convertPointFrom(*p, nullptr), nullptr);
    tap(*p, taps);
    return hit && hit->isDescendantOf(&view);
}

void EventInjector::longPress(Point p, Duration hold) {
    send(1, static_cast<int>(TouchPhase::Began), p);
    // Work queued by the down must be in place before the hold time passes.
    settle();
    step(hold);
    send(1, static_cast<int>(TouchPhase::Ended), p);
    settle();
}

bool EventInjector::longPress(const View& view, Duration hold) {
    auto p = visibleCenter(view);
    if (!p) return false;
    longPress(*p, hold);
    return true;
}

// Sends six even moves without stepping the clock: a left swipe of 120 moves by -20, -40 and so on
// to -120. Under a virtual clock the touches can all carry the same time, so pan is the choice
// where speed matters.
void EventInjector::swipe(Point from, SwipeDirection direction, double distance) {
    Point d{direction == SwipeRight  ? distance
            : direction == SwipeLeft ? -distance
                                     : 0,
            direction == SwipeDown ? distance
            : direction == SwipeUp ? -distance
                                   : 0};
    const int steps = 6;
    send(1, static_cast<int>(TouchPhase::Began), from);
    for (int i = 1; i <= steps; ++i)
        send(1, static_cast<int>(TouchPhase::Moved), from + d * (static_cast<double>(i) / steps));
    send(1, static_cast<int>(TouchPhase::Ended), from + d);
    settle();
}

bool EventInjector::swipe(const View& view, SwipeDirection direction, double distance) {
    auto p = visibleCenter(view);
    if (!p) return false;
    swipe(*p, direction, distance);
    return true;
}

void EventInjector::pan(Point from, Point to, Duration duration, int steps) {
    // At least one step, as the duration is divided by the count.
    steps = std::max(1, steps);
    Duration dt = duration / steps;
    send(1, static_cast<int>(TouchPhase::Began), from);
    settle();
    for (int i = 1; i <= steps; ++i) {
        step(dt);
        send(1, static_cast<int>(TouchPhase::Moved), from + (to - from) * (static_cast<double>(i) / steps));
        settle();
    }
    // No time passes after the last move, so the finger is lifted while still in motion.
    send(1, static_cast<int>(TouchPhase::Ended), to);
    settle();
}

// Calls sendTouches directly rather than send, so both fingers arrive in one call. The window is
// chosen once, at the centre.
void EventInjector::pinch(Point c, double startSpread, double endSpread, Duration duration, int steps) {
    steps = std::max(1, steps);
    Duration dt = duration / steps;
    // Finger 1 is on the left: a spread of 100 around x 200 puts the fingers at 150 and 250.
    auto at = [&](double spread, int finger) { return Point{c.x + (finger == 1 ? -spread / 2 : spread / 2), c.y}; };
    // Both fingers go down together, in the same window.
    std::shared_ptr<Window> window = Window::windowAtPoint(c);
    if (!window) window = Window::keyWindow();
    if (!window) return;
    auto sendBoth = [&](TouchPhase phase, double spread) {
        window->sendTouches({{1, phase, window->convertPointFrom(at(spread, 1), nullptr)},
                             {2, phase, window->convertPointFrom(at(spread, 2), nullptr)}},
                            Clock::nowTime());
        settle();
    };
    sendBoth(TouchPhase::Began, startSpread);
    for (int i = 1; i <= steps; ++i) {
        step(dt);
        // From 100 to 200 in four steps the spreads are 125, 150, 175 and 200.
        sendBoth(TouchPhase::Moved, startSpread + (endSpread - startSpread) * i / steps);
    }
    sendBoth(TouchPhase::Ended, endSpread);
}

// Unlike send, has no fallback to the key window: a point outside the windows gives false.
bool EventInjector::scroll(Point p, Point delta) {
    auto window = Window::windowAtPoint(p);
    if (!window) return false;
    bool used = window->sendScroll(window->convertPointFrom(p, nullptr), delta);
    settle();
    return used;
}

bool EventInjector::type(const std::string& text) {
    auto key = Window::keyWindow();
    bool taken = key && key->sendText(text);
    settle();
    return taken;
}

bool EventInjector::typeEachCharacter(const std::string& value) {
    bool all = true;
    // Sends whole code points, never part of a UTF-8 sequence. type stands before && all so that
    // the rest is still typed after one is refused.
    text::forEachCodePoint(
        value, [&](char32_t, text::Range bytes) { all = type(value.substr(bytes.location, bytes.length)) && all; });
    return all;
}

bool EventInjector::pressReturn() {
    return type("\n");
}

bool EventInjector::compose(const std::string& marked) {
    auto key = Window::keyWindow();
    bool taken = key && key->sendMarkedText(marked);
    settle();
    return taken;
}

bool EventInjector::commitComposition(const std::string& chosen) {
    auto key = Window::keyWindow();
    // Replaces the marked text with the chosen one, then ends the marking; if the first is
    // refused, the second is not tried.
    bool taken = key && key->sendMarkedText(chosen) && key->sendUnmarkText();
    settle();
    return taken;
}

// The result is that of the last press alone, and false for zero presses. The presses go to the
// window that was key at the start.
bool EventInjector::pressBackspace(int times) {
    auto key = Window::keyWindow();
    bool taken = false;
    for (int i = 0; i < times && key; ++i) taken = key->sendBackspace();
    settle();
    return taken;
}

// --- finding

namespace {
// Lists a parent before its subviews, and searches below a matching view as well.
void collect(View& v, const std::function<bool(const View&)>& match, std::vector<std::shared_ptr<View>>& out) {
    if (match(v)) {
        if (auto s = v.sharedView()) out.push_back(s);
    }
    for (const auto& s : v.subviews()) collect(*s, match, out);
}

// Prefers a visible match but falls back to the first hidden one, so a found view may still be one
// that cannot be tapped.
std::shared_ptr<View> first(const std::function<bool(const View&)>& match, View* root) {
    auto all = EventInjector::findAll(match, root);
    for (const auto& v : all) {
        if (EventInjector::isVisible(*v)) return v;
    }
    return all.empty() ? nullptr : all.front();
}
}  // namespace

// With a root, only it and the views below it are searched.
std::vector<std::shared_ptr<View>> EventInjector::findAll(const std::function<bool(const View&)>& match, View* root) {
    std::vector<std::shared_ptr<View>> out;
    if (root) {
        collect(*root, match, out);
        return out;
    }
    // Every visible window, front to back.
    auto windows = Window::windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) collect(**it, match, out);
    return out;
}

std::shared_ptr<View> EventInjector::findByTag(int64_t tag, View* root) {
    return first([tag](const View& v) { return v.tag() == tag; }, root);
}

std::optional<std::string> EventInjector::textOf(const View& v) {
    if (auto* l = dynamic_cast<const Label*>(&v)) return l->text();
    if (auto* b = dynamic_cast<const Button*>(&v)) return b->currentTitle();
    // An empty field answers with its placeholder, otherwise with the text as displayed. A search
    // for a masked number must therefore include its separators.
    if (auto* f = dynamic_cast<const TextField*>(&v)) return f->text().empty() ? f->placeholder() : f->displayedText();
    if (auto* t = dynamic_cast<const TextView*>(&v)) return t->text();
    // No value, rather than an empty string, keeps plain views from matching a search for empty
    // text.
    return std::nullopt;
}

std::shared_ptr<View> EventInjector::findByText(const std::string& text, View* root) {
    // A button's title is its own; its inner label is not a separate match.
    return first(
        [&](const View& v) {
            auto t = textOf(v);
            if (!t || *t != text) return false;
            // Only a label directly inside a button is skipped; one nested deeper still matches by
            // itself.
            return !(dynamic_cast<const Label*>(&v) && v.superview() && dynamic_cast<const Button*>(v.superview()));
        },
        root);
}

std::shared_ptr<View> EventInjector::findByAccessibilityIdentifier(const std::string& identifier, View* root) {
    return first([&](const View& v) { return v.accessibilityIdentifier == identifier; }, root);
}

// Climbs to the topmost view, which must be a window still in the window list. Clipping and
// covering views are not considered here.
bool EventInjector::isVisible(const View& view) {
    const View* v = &view;
    for (; v; v = v->superview()) {
        if (v->isHidden() || v->alpha() <= 0.01) return false;
        if (!v->superview()) break;
    }
    auto* w = dynamic_cast<const Window*>(v);
    if (!w) return false;
    auto all = Window::windows();
    return std::any_of(all.begin(), all.end(), [&](const auto& x) { return x.get() == w; });
}

// Cuts the view's bounds down by its clipping ancestors, and gives no point if nothing remains.
std::optional<Point> EventInjector::visibleCenter(const View& view) {
    if (!isVisible(view)) return std::nullopt;
    Rect visible = view.convertRect(view.bounds(), nullptr);
    for (const View* up = view.superview(); up; up = up->superview()) {
        // The topmost view cuts even when it does not clip, since a point beyond the window would
        // miss it.
        if (up->clipsToBounds() || !up->superview())
            visible = visible.intersection(up->convertRect(up->bounds(), nullptr));
    }
    if (visible.isEmpty()) return std::nullopt;
    Point center = view.convertPoint(view.bounds().center(), nullptr);
    // The true centre is preferred. For a view 100 tall with only its top 30 showing, the centre
    // at 50 is cut off and the point at 15 is used.
    if (visible.contains(center)) return center;
    return visible.center();
}

}  // namespace platform::ui
