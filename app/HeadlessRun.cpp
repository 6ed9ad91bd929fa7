// The headless run of the client: the steps of the command line, one after
// another, on the real clock. The main run loop runs in frames of 16 ms, and
// the windows are laid out once a frame as the display does (a table makes
// the rows that come into view, which then load their pictures, only when it
// is laid out). A wait checks its state after every frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/HeadlessSteps.h"
#include "application/AppDelegate.h"
#include "application/WalkState.h"
#include "platform/devices/HeadlessWebEngine.h"
#include "platform/devices/WebView.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/EventInjector.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv::app {
namespace {

using namespace platform::ui;
using RealClock = std::chrono::steady_clock;
using Kind = WalkStep::Kind;

constexpr std::chrono::milliseconds kFrame(16);
// Idle is nothing under way at the ends of this many frames in a row (a
// reply handed from the transport to a queue and on to the main loop is
// seen at one end or the other).
constexpr int kQuietFrames = 3;
// How long the end of a walk lets the animations under way run out.
constexpr double kSettleSeconds = 10;

void layOut() {
    for (const auto& window : Window::windows()) window->layoutIfNeeded();
}

// Runs the main loop for one frame (or up to `until`, if sooner), then lays
// the windows out.
void runFrame(RealClock::time_point until) {
    const auto frameEnd = std::min(until, RealClock::now() + kFrame);
    platform::RunLoop::main().runUntil([&] { return RealClock::now() >= frameEnd; }, kFrame + kFrame);
    layOut();
}

void runFor(double seconds) {
    const auto until = RealClock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    while (RealClock::now() < until) runFrame(until);
    platform::RunLoop::main().runUntilIdle();
}

// Runs frames until the state holds (checked first, then after each frame)
// or `seconds` of real time have passed. Whether it held.
bool frameUntil(const std::function<bool()>& holds, double seconds) {
    layOut();
    const auto deadline = RealClock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    for (;;) {
        if (holds()) return true;
        if (RealClock::now() >= deadline) return false;
        runFrame(deadline);
    }
}

std::string inQuotes(const std::string& text) {
    return "\"" + text + "\"";
}

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", seconds);
    return text;
}

// The headless engine of a visible web view whose page has an element of
// the id; nullptr for none.
platform::HeadlessWebEngine* pageWithElement(const std::string& id) {
    const auto pages = EventInjector::findAll([](const View& view) {
        return dynamic_cast<const platform::WebView*>(&view) != nullptr && EventInjector::isVisible(view);
    });
    for (const auto& view : pages) {
        auto* engine = platform::HeadlessWebEngine::of(static_cast<const platform::WebView&>(*view));
        if (engine && engine->html().find("id=\"" + id + "\"") != std::string::npos) return engine;
    }
    return nullptr;
}

class Walk {
public:
    // Runs one step; the failure in words, or nullopt when it did what it says.
    std::optional<std::string> perform(const WalkStep& step) {
        if (step.kind == Kind::PassGuides) {
            passingGuides_ = true;
            return passGuides(step.seconds);
        }
        // Once asked to, every step first passes the guides over the screen.
        if (passingGuides_) {
            if (auto failure = passGuides(step.seconds > 0 ? step.seconds : kDefaultDeadlineSeconds)) return failure;
        }
        switch (step.kind) {
            case Kind::After:
                runFor(step.seconds);
                return std::nullopt;
            case Kind::TapPoint:
                input_.tap(step.point);
                return std::nullopt;
            case Kind::TapText:
                return tapText(step);
            case Kind::Type:
                if (input_.type(step.text)) return std::nullopt;
                return "no field takes the typed text";
            case Kind::Key:
                return pressKey(step.text);
            case Kind::Swipe:
                swipe(step);
                return std::nullopt;
            case Kind::Open:
                if (!ScreenRegistry::has(step.text)) return "no screen is named " + inQuotes(step.text);
                RouteHelper::navigationToVCWithSelf(walk::frontScreen(), step.text);
                return std::nullopt;
            case Kind::UntilText:
                if (frameUntil([&] { return walk::shownWithText(step.text) != nullptr; }, step.seconds))
                    return std::nullopt;
                return "nothing showed " + inQuotes(step.text) + " within " + secondsText(step.seconds);
            case Kind::UntilScreen:
                return untilScreen(step);
            case Kind::UntilIdle:
                return untilIdle(step);
            case Kind::PassGuides:
                break;
        }
        return std::nullopt;
    }

private:
    // Lets the launch end and the screen settle (a screen sliding in puts
    // its guide up once it is in place), then passes every guide over the
    // screen as a person does, one move at a time.
    std::optional<std::string> passGuides(double seconds) {
        auto settled = [] { return walk::launchHasEnded() && !animation::anyFinitePending(); };
        if (!frameUntil(settled, seconds)) return "the screen did not settle within " + secondsText(seconds);
        constexpr int kMostMoves = 40;
        for (int moves = 0; moves < kMostMoves; ++moves) {
            const walk::GuideMove move = walk::nextGuideMove();
            switch (move.kind) {
                case walk::GuideMove::Kind::None:
                    return std::nullopt;
                case walk::GuideMove::Kind::TapEnter:
                case walk::GuideMove::Kind::TapAway:
                    input_.tap(move.point);
                    break;
                case walk::GuideMove::Kind::NextPage:
                    swipe(WalkStep{.kind = Kind::Swipe, .direction = SwipeLeft});
                    break;
            }
            frameUntil(settled, seconds);
        }
        return "a guide stayed over the screen after " + std::to_string(kMostMoves) + " taps and swipes";
    }

    // A tap on the view showing the text, once one shows it (up to the
    // deadline the waits have).
    std::optional<std::string> tapText(const WalkStep& step) {
        if (step.text.size() > 1 && step.text[0] == '#') return tapPageElement(step);
        std::shared_ptr<View> view;
        if (!frameUntil([&] { return (view = walk::shownWithText(step.text)) != nullptr; }, step.seconds))
            return "nothing on the screen shows " + inQuotes(step.text) + " to tap (waited " +
                   secondsText(step.seconds) + ")";
        input_.tap(*view);
        return std::nullopt;
    }

    // A tap on the element of the id on a visible page, once a page has it
    // (the headless engine follows the element's address).
    std::optional<std::string> tapPageElement(const WalkStep& step) {
        const std::string id = step.text.substr(1);
        platform::HeadlessWebEngine* engine = nullptr;
        if (!frameUntil([&] { return (engine = pageWithElement(id)) != nullptr; }, step.seconds))
            return "no page on the screen has an element " + inQuotes(step.text) + " to tap (waited " +
                   secondsText(step.seconds) + ")";
        engine->tapElement(id);
        return std::nullopt;
    }

    std::optional<std::string> pressKey(const std::string& key) {
        const bool taken = key == "Return" ? input_.pressReturn() : input_.pressBackspace();
        if (taken) return std::nullopt;
        return "nothing takes the " + key + " key (no field is focused)";
    }

    // A person's swipe: a quick stroke of 200 points across the screen or
    // 300 along it in 150 ms, through the middle of the screen unless it
    // starts at a point.
    void swipe(const WalkStep& step) {
        Point by{0, 0};
        if (step.direction == SwipeLeft) by.x = -200;
        if (step.direction == SwipeRight) by.x = 200;
        if (step.direction == SwipeUp) by.y = -300;
        if (step.direction == SwipeDown) by.y = 300;
        const Rect screen = Screen::main().bounds;
        const Point middle{screen.width() / 2, screen.height() / 2};
        const Point from = step.from.value_or(middle - by * 0.5);
        input_.pan(from, from + by, std::chrono::milliseconds(150), 10);
    }

    std::optional<std::string> untilScreen(const WalkStep& step) {
        if (!ScreenRegistry::has(step.text)) return "no screen class is named " + inQuotes(step.text);
        auto inFront = [&] {
            auto front = walk::frontScreen();
            return front && isScreenOfKind(*front, step.text);
        };
        if (frameUntil(inFront, step.seconds)) return std::nullopt;
        return "no " + step.text + " came in front within " + secondsText(step.seconds);
    }

    std::optional<std::string> untilIdle(const WalkStep& step) {
        int quiet = 0;
        auto idle = [&] {
            // Whatever is due on the main loop runs first: then it is not idle yet.
            const bool ran = platform::RunLoop::main().runOnce();
            quiet = !ran && walk::underWay().empty() ? quiet + 1 : 0;
            return quiet >= kQuietFrames;
        };
        if (frameUntil(idle, step.seconds)) return std::nullopt;
        return "the client was not idle within " + secondsText(step.seconds);
    }

    EventInjector input_;
    bool passingGuides_ = false;
};

}  // namespace

int runHeadless(const CommandLine& line) {
    // Spinners and other endless animations hold still for a repeatable picture.
    animation::setEndlessFrozen(true);
    auto delegate = AppDelegate::install();
    walk::setLaunchIsOver([delegate] { return delegate->drawer() != nullptr; });
    auto app = Application::shared();
    app->finishLaunching();
    platform::RunLoop::main().runUntilIdle();
    Walk walker;
    int status = 0;
    for (size_t i = 0; i < line.steps.size(); ++i) {
        const WalkStep& step = line.steps[i];
        if (auto failure = walker.perform(step)) {
            std::fprintf(stderr, "quv: step %zu of %zu (%s) failed: %s\n%s", i + 1, line.steps.size(),
                         step.words.c_str(), failure->c_str(), walk::whatTheScreenShows().c_str());
            status = 1;
            break;
        }
    }
    // The picture shows the screen at rest: a screen still sliding in when
    // the last step ended (a text can show on it half way) finishes first.
    frameUntil([] { return !animation::anyFinitePending(); }, kSettleSeconds);
    if (status == 0) {
        auto front = walk::frontScreen();
        std::fprintf(stderr, "quv: %zu step%s done; in front: %s\n", line.steps.size(),
                     line.steps.size() == 1 ? "" : "s", front ? walk::screenName(*front).c_str() : "no screen");
    }
    if (!line.screenshot.empty()) {
        if (!render::writeScreenshot(line.screenshot, Screen::main().scale)) {
            std::fprintf(stderr, "quv: could not write the screenshot to %s\n", line.screenshot.c_str());
            status = 1;
        } else if (status != 0) {
            std::fprintf(stderr, "quv: the screenshot %s shows where the walk stopped\n", line.screenshot.c_str());
        }
    }
    app->terminate();
    walk::setLaunchIsOver({});
    return status;
}

}  // namespace quv::app
