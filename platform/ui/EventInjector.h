#pragma once
// Drives the screen the way a person does: taps, long presses, swipes, pans,
// pinches, scroll steps and typed text go in through the window under the
// finger and hit testing, exactly like real input. Also finds views by tag,
// text or accessibility identifier.
//
// Points are screen points. Taps and swipes take no time; long presses, pans
// and pinches let their duration pass: a virtual clock is advanced (running
// what falls due), a real one is waited for on the run loop. After each
// gesture the main run loop runs until idle.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/GestureRecognizer.h"

namespace platform::ui {

class View;
class Window;

class EventInjector {
public:
    void tap(Point point, int taps = 1);
    // Taps the middle of the view's visible part. Returns whether the tap
    // landed on the view or one of its subviews (false also when nothing of
    // it is visible; then nothing is tapped).
    bool tap(const View& view, int taps = 1);
    void longPress(Point point, Duration hold = Duration(800));
    bool longPress(const View& view, Duration hold = Duration(800));
    void swipe(Point from, SwipeDirection direction, double distance = 150);
    bool swipe(const View& view, SwipeDirection direction, double distance = 150);
    void pan(Point from, Point to, Duration duration = Duration(300), int steps = 10);
    // Two fingers around `center`, horizontally apart from startSpread to endSpread.
    void pinch(Point center, double startSpread, double endSpread, Duration duration = Duration(300), int steps = 10);
    // A scroll step (positive y reveals what lies further down). Whether it was used.
    bool scroll(Point point, Point delta);

    // Text for the key window's first responder, committed at once as an
    // input method does; false when nothing takes typed text.
    bool type(const std::string& text);
    // The same, one character at a time.
    bool typeEachCharacter(const std::string& text);
    bool pressReturn();
    bool pressBackspace(int times = 1);
    // An input method's composition in progress for the key window's first
    // responder (the marked text as it stands now, replacing the one before),
    // and its commit with the text chosen; false when nothing takes text.
    bool compose(const std::string& marked);
    bool commitComposition(const std::string& chosen);

    // Single fingers, for gestures of one's own.
    void touchDown(int64_t finger, Point point);
    void touchMove(int64_t finger, Point point);
    void touchUp(int64_t finger, Point point);

    // Lets time pass (see above).
    void wait(Duration duration);

    // Finding views in a tree (by default the key window's). Visible views are
    // preferred; nullptr when there is none.
    static std::shared_ptr<View> findByTag(int64_t tag, View* root = nullptr);
    // Label text, button title, text field text (a secure field's mask) or
    // placeholder, text view text.
    static std::shared_ptr<View> findByText(const std::string& text, View* root = nullptr);
    static std::shared_ptr<View> findByAccessibilityIdentifier(const std::string& identifier, View* root = nullptr);
    static std::vector<std::shared_ptr<View>> findAll(const std::function<bool(const View&)>& match,
                                                      View* root = nullptr);
    // The text a view shows, as findByText reads it: a secure field's is its
    // mask, never what was typed into it, so no diagnostics or record of the
    // screen holds the secret.
    static std::optional<std::string> textOf(const View& view);
    // In a visible window, not hidden or transparent itself or above.
    static bool isVisible(const View& view);
    // The middle of the view's visible part, in screen points.
    static std::optional<Point> visibleCenter(const View& view);

private:
    void send(int64_t finger, int phase, Point point);
    void step(Duration dt);
    struct Finger {
        int64_t id;
        std::weak_ptr<Window> window;
    };
    std::vector<Finger> fingers_;
};

}  // namespace platform::ui
