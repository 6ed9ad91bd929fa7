#pragma once
// The on-screen keyboard, simulated: it slides up (in its own window above
// every other) while a text field or an editable text view of the key
// window is first responder, and down when none is. Each move is announced
// on the default notification centre, with the keyboard's frames in screen
// points and the animation's duration in the user info:
//   {"frameBegin": [x, y, w, h], "frameEnd": [x, y, w, h], "duration": 0.25, "curve": 7}
// Typing goes through the window (EventInjector::type), not through keys.
// A responder with an input view has that view shown in place of the keys,
// and its accessory view as a bar above; the frames then cover both.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/ui/Geometry.h"

namespace platform {
struct Notification;
}

namespace platform::ui {

class Window;

struct KeyboardInfo {
    Rect frameBegin;
    Rect frameEnd;
    Duration duration{0};
    int curve = 7;
    // Reads the user info of a keyboard notification; nullopt for another one.
    static std::optional<KeyboardInfo> from(const Notification& notification);
};

class Keyboard {
public:
    static constexpr const char* kWillShowNotification = "KeyboardWillShow";
    static constexpr const char* kDidShowNotification = "KeyboardDidShow";
    static constexpr const char* kWillHideNotification = "KeyboardWillHide";
    static constexpr const char* kDidHideNotification = "KeyboardDidHide";
    // Height of the keys (an input view brings its own).
    static constexpr double kHeight = 216;
    static constexpr Duration kAnimationDuration{250};
    // Above alert windows and the windows screens lay over them.
    static constexpr double kWindowLevel = 5000;

    Keyboard();
    ~Keyboard();
    static std::shared_ptr<Keyboard> shared();

    // Shown (or sliding up).
    bool isVisible() const { return visible_; }
    // Where it is when shown, in screen points.
    Rect shownFrame() const;
    // Where it is now (off the bottom of the screen while hidden).
    Rect frame() const;
    std::shared_ptr<Window> window() const { return window_; }

    // Re-reads the key window's first responder (windows call this when it changes).
    void firstResponderChanged();

    // The primary languages of the active input modes, the current one
    // first ("en-US" unless set; "zh-Hans" for a Chinese input method).
    const std::vector<std::string>& activeInputLanguages() const { return inputLanguages_; }
    void setActiveInputLanguages(std::vector<std::string> languages) { inputLanguages_ = std::move(languages); }

private:
    void show();
    void hide();
    void post(const char* name, const Rect& from, const Rect& to);
    // Takes the input and accessory views of the key window's first responder.
    void takeContent();

    bool visible_ = false;
    double height_ = kHeight;
    bool hidePending_ = false;
    std::vector<std::string> inputLanguages_{"en-US"};
    std::shared_ptr<Window> window_;
};

}  // namespace platform::ui
