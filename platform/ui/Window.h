#pragma once
// Windows: the roots of the view trees on the screen. Visible windows stack
// by level (then by the order they were shown); the key window receives
// typed text through its first responder. Touches enter through
// sendTouches, go to the gesture recognizers of the views under them, then
// to the views themselves.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Event.h"
#include "platform/ui/View.h"

namespace platform::ui {

class ViewController;

class Window : public View {
public:
    static constexpr double LevelNormal = 0;
    static constexpr double LevelStatusBar = 1000;
    static constexpr double LevelAlert = 2000;

    // A window over the whole screen.
    Window();
    explicit Window(const Rect& frame);
    ~Window() override;

    double windowLevel() const { return level_; }
    void setWindowLevel(double level);

    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;
    // Showing a window puts it on the stack; hiding takes it off.
    void setHidden(bool hidden) override;

    // The screen that fills the window: its view becomes the window's first
    // subview, and it appears and disappears with the window.
    std::shared_ptr<ViewController> rootViewController() const { return rootViewController_; }
    void setRootViewController(std::shared_ptr<ViewController> controller);

    std::shared_ptr<Responder> firstResponder() const { return firstResponder_.lock(); }
    // Drops the first responder without asking it.
    void forceResign();

    // Input, in window coordinates. Touches move through their phases by id.
    void sendTouches(const std::vector<TouchInput>& touches, TimePoint timestamp);
    void sendTouches(const std::vector<TouchInput>& touches) { sendTouches(touches, Clock::nowTime()); }
    // Cancels every touch that is down.
    void cancelAllTouches();
    // A scroll step over the view at `location`; whether someone used it.
    bool sendScroll(Point location, Point delta);
    // Typed text for the first responder; false when there is none.
    bool sendText(const std::string& text);
    bool sendBackspace();
    // A composition for the first responder (see Responder::setMarkedText),
    // and its commit; false when there is no first responder.
    bool sendMarkedText(const std::string& text);
    bool sendUnmarkText();

    // Every visible window, back to front.
    static std::vector<std::shared_ptr<Window>> windows();
    static std::shared_ptr<Window> keyWindow();
    // The frontmost visible window that takes touches at a screen point.
    static std::shared_ptr<Window> windowAtPoint(Point screenPoint);

    Responder* nextResponder() const override { return nullptr; }

protected:
    Window* responderWindow() const override { return const_cast<Window*>(this); }

private:
    friend class Responder;
    friend class View;
    friend struct GestureArena;
    void setFirstResponder(const std::shared_ptr<Responder>& responder);
    void cancelViewTouches(GestureRecognizer& recognizer);
    void settleRecognizers();
    void deliver(GestureRecognizer& r, const TouchSet& touches, TouchPhase phase, const Event& event);
    void visibilityChanged(bool visible);
    void firstResponderChanged();

    double level_ = LevelNormal;
    std::shared_ptr<ViewController> rootViewController_;
    std::weak_ptr<Responder> firstResponder_;
    std::map<int64_t, std::shared_ptr<Touch>> live_;
    std::vector<std::shared_ptr<GestureRecognizer>> active_;
    bool settling_ = false;
    TimePoint lastTapTime_{};
    Point lastTapLocation_;
    int lastTapCount_ = 0;
};

}  // namespace platform::ui
