#pragma once
// Screens on a key window over a virtual clock, driven through the event
// layer, with a shared log of the appearance calls they receive.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventInjector.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/platform_ui/UiFixture.h"

namespace quv::test {

using Log = std::shared_ptr<std::vector<std::string>>;

// A screen that writes "<name>.<call>" for each appearance call.
class LoggingScreen : public platform::ui::ViewController {
public:
    LoggingScreen(std::string name, Log log) : name_(std::move(name)), log_(std::move(log)) { setTitle(name_); }
    const std::string& name() const { return name_; }

    void viewDidLoad() override {
        view()->setBackgroundColor(platform::ui::Color::white());
        add("didLoad");
    }
    void viewWillAppear(bool) override { add("willAppear"); }
    void viewDidAppear(bool) override { add("didAppear"); }
    void viewWillDisappear(bool) override { add("willDisappear"); }
    void viewDidDisappear(bool) override { add("didDisappear"); }

    // A button in the screen that runs `action` when tapped.
    std::shared_ptr<platform::ui::Button> addButton(const std::string& title, platform::ui::Rect frame,
                                                    std::function<void()> action) {
        auto b = platform::ui::View::make<platform::ui::Button>(frame, platform::ui::ButtonType::System);
        b->setTitle(title);
        b->addAction(platform::ui::TouchUpInside, [action](platform::ui::Control&) { action(); });
        view()->addSubview(b);
        return b;
    }

protected:
    void add(const std::string& call) { log_->push_back(name_ + "." + call); }

private:
    std::string name_;
    Log log_;
};

// The colour the screen shows at a point (2 pixels per point).
inline platform::ui::Color colorAt(const platform::ui::Image& shot, platform::ui::Point at) {
    return shot.pixel(static_cast<int>(at.x * 2), static_cast<int>(at.y * 2));
}

// How many pixels of `area` (in points) show `color`, within `tolerance`.
inline int inkOf(const platform::ui::Image& shot, const platform::ui::Rect& area, const platform::ui::Color& color,
                 double tolerance = 0.08) {
    int count = 0;
    int x0 = std::max(0, static_cast<int>(area.x() * 2)), y0 = std::max(0, static_cast<int>(area.y() * 2));
    int x1 = std::min(static_cast<int>(shot.pixelSize().width), static_cast<int>(area.maxX() * 2));
    int y1 = std::min(static_cast<int>(shot.pixelSize().height), static_cast<int>(area.maxY() * 2));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (near(shot.pixel(x, y), color, tolerance)) ++count;
        }
    }
    return count;
}

// The key window, the virtual clock and the event injector of the view
// tests, plus screens that log their appearance.
class ScreenTest : public UiTest {
protected:
    // Taps a view as laid out on the screen now.
    bool tap(const platform::ui::View& view) {
        for (const auto& w : platform::ui::Window::windows()) w->layoutIfNeeded();
        return input.tap(view);
    }
    // Lets every running animation finish (virtual time).
    void letTimePass() { input.wait(platform::Duration(1000)); }
    // Takes the log and starts a new one.
    std::vector<std::string> take() {
        auto out = *log;
        log->clear();
        return out;
    }
    std::shared_ptr<LoggingScreen> screen(const std::string& name) {
        return std::make_shared<LoggingScreen>(name, log);
    }

    Log log = std::make_shared<std::vector<std::string>>();
};

}  // namespace quv::test
