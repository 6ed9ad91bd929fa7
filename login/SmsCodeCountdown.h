#pragma once
// The countdown of a get-code button: one tick at once and then one a second
// on the main run loop. Each tick disables the button, greys it, counts down
// and shows "%d秒" as its disabled title; once the count drops below 0 the
// countdown stops and the count is 60 again. Stopping re-enables the orange
// button with its normal title and keeps the count where it was.
//
// The countdown holds the button weakly and its timer holds the countdown
// weakly: a screen that goes away takes the countdown with it, and its
// destructor stops the timer, so no tick ever reaches a screen that is gone.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "helpers/BaseHelperPrompts.h"
#include "platform/ui/Color.h"

namespace platform {
class Timer;
}
namespace platform::ui {
class Button;
class View;
}  // namespace platform::ui

namespace quv {

class GetCaptchaModel;

class SmsCodeCountdown : public std::enable_shared_from_this<SmsCodeCountdown> {
public:
    static constexpr int64_t kSeconds = 60;
    // The button's ready and counting backgrounds.
    static platform::ui::Color readyColor() { return platform::ui::Color::withRGB255(249, 142, 35); }
    static platform::ui::Color countingColor() { return platform::ui::Color::withRGB255(230, 230, 230); }

    static std::shared_ptr<SmsCodeCountdown> make(const std::shared_ptr<platform::ui::Button>& button);
    ~SmsCodeCountdown();
    SmsCodeCountdown(const SmsCodeCountdown&) = delete;
    SmsCodeCountdown& operator=(const SmsCodeCountdown&) = delete;

    // Starts the countdown, shows the spinner in the view and asks for an SMS
    // code for the number (command 10002, type 0). Sent: the spinner goes and
    // `sent` runs (the countdown goes on). Failed: the spinner goes, the
    // failure text shows (a window prompt of the countdown's own) and the
    // countdown stops, ready at once.
    void requestCode(const std::string& number, platform::ui::View& view, std::function<void()> sent);
    // The same for a code of another type (1: registration); `sent` gets the reply.
    void requestCode(const std::string& number, uint64_t type, platform::ui::View& view,
                     std::function<void(const std::shared_ptr<GetCaptchaModel>&)> sent);

    void startDurationTimer();
    void countBackwards();
    void stopDurationTimer();
    bool isRunning() const;
    int64_t timerMaxSeconds() const { return seconds_; }

    // Puts the button into its counting or its ready look.
    void updateCodeButtonForCountBackwards();
    void updateCodeButtonForNormal();

private:
    explicit SmsCodeCountdown(const std::shared_ptr<platform::ui::Button>& button);

    std::weak_ptr<platform::ui::Button> button_;
    std::shared_ptr<platform::Timer> timer_;
    int64_t seconds_ = kSeconds;
    ProgressHudSlot prompts_;
};

}  // namespace quv
