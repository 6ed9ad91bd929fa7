#pragma once
// The countdown of the service screens' get-code buttons: one step at once
// and then one a second on the main run loop. A step disables the button,
// greys it, counts down and shows "%d秒" as its disabled title, so the
// titles run from 59 to 0; the step after 0 stops the countdown. Every stop
// (the end of the count, a failed code request, leaving the screen) makes
// the orange button usable again with its normal title and sets the count
// back to 60, so each countdown starts from 60. Starting while the timer
// runs begins the count again from 60 on the running timer. A screen may
// give the button's ready and counting backgrounds of its own, and hear
// every stop (`whenStopped`).
//
// The countdown holds its button weakly and its timer holds the countdown
// weakly: when the screen that owns it goes away the timer stops at its
// next tick and touches nothing. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ui/Color.h"

namespace platform {
class Timer;
}
namespace platform::ui {
class Button;
}

namespace quv {

class ServiceCodeCountdown : public std::enable_shared_from_this<ServiceCodeCountdown> {
public:
    static constexpr int32_t kSeconds = 60;
    static platform::ui::Color readyColor() { return platform::ui::Color::withRGB255(249, 142, 35); }
    static platform::ui::Color countingColor() { return platform::ui::Color::withRGB255(230, 230, 230); }

    static std::shared_ptr<ServiceCodeCountdown> make(const std::shared_ptr<platform::ui::Button>& button);
    static std::shared_ptr<ServiceCodeCountdown> make(const std::shared_ptr<platform::ui::Button>& button,
                                                      platform::ui::Color ready, platform::ui::Color counting);
    ~ServiceCodeCountdown();
    ServiceCodeCountdown(const ServiceCodeCountdown&) = delete;
    ServiceCodeCountdown& operator=(const ServiceCodeCountdown&) = delete;

    void startDurationTimer();
    void stopDurationTimer();
    // Runs after every stop, once the button is usable again.
    void whenStopped(std::function<void()> stopped) { stopped_ = std::move(stopped); }
    bool isRunning() const;
    int32_t timerMaxSeconds() const { return seconds_; }

private:
    ServiceCodeCountdown(const std::shared_ptr<platform::ui::Button>& button, platform::ui::Color ready,
                         platform::ui::Color counting);
    void countBackwards();

    std::weak_ptr<platform::ui::Button> button_;
    platform::ui::Color ready_, counting_;
    std::shared_ptr<platform::Timer> timer_;
    int32_t seconds_ = kSeconds;
    std::function<void()> stopped_;
};

}  // namespace quv
