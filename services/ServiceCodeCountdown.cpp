/*
 * Locks a button for about a minute by running the same step from the start call and from a
 * repeating one-second timer. The start, step and stop routines share seconds_, and a step that
 * finds the button gone or the count below zero goes through the stop routine.
 */
#include "services/ServiceCodeCountdown.h"

#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"

namespace quv {

std::shared_ptr<ServiceCodeCountdown> ServiceCodeCountdown::make(const std::shared_ptr<platform::ui::Button>& button) {
    return make(button, readyColor(), countingColor());
}

std::shared_ptr<ServiceCodeCountdown> ServiceCodeCountdown::make(const std::shared_ptr<platform::ui::Button>& button,
                                                                 platform::ui::Color ready,
                                                                 platform::ui::Color counting) {
    return std::shared_ptr<ServiceCodeCountdown>(new ServiceCodeCountdown(button, ready, counting));
}

ServiceCodeCountdown::ServiceCodeCountdown(const std::shared_ptr<platform::ui::Button>& button,
                                           platform::ui::Color ready, platform::ui::Color counting)
    : button_(button), ready_(ready), counting_(counting) {}

ServiceCodeCountdown::~ServiceCodeCountdown() {
    if (timer_) timer_->invalidate();
}

void ServiceCodeCountdown::startDurationTimer() {
    seconds_ = kSeconds;
    // A live timer is kept, so after this step the next one comes at the tick already pending,
    // possibly in under a second.
    if (isRunning()) {
        countBackwards();
        return;
    }
    if (timer_) timer_->invalidate();
    // A shared pointer in the block would form a cycle through timer_ and keep the countdown
    // alive.
    std::weak_ptr<ServiceCodeCountdown> weak = weak_from_this();
    timer_ = platform::Timer::scheduled(platform::Duration(1000), true, [weak](platform::Timer& timer) {
        auto self = weak.lock();
        if (!self) {
            timer.invalidate();
            return;
        }
        self->countBackwards();
    });
    countBackwards();
}

void ServiceCodeCountdown::countBackwards() {
    auto button = button_.lock();
    if (!button) {
        stopDurationTimer();
        return;
    }
    button->setEnabled(false);
    button->setBackgroundColor(counting_);
    --seconds_;
    button->setTitle(std::to_string(seconds_) + "秒", platform::ui::StateDisabled);
    // The first step shows 59, the sixtieth shows 0, and the sixty-first, about 60 seconds after
    // the start, reaches -1 and stops.
    if (seconds_ < 0) stopDurationTimer();
}

void ServiceCodeCountdown::stopDurationTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
    seconds_ = kSeconds;
    if (auto button = button_.lock()) {
        button->setEnabled(true);
        button->setBackgroundColor(ready_);
    }
    // Runs even if no timer was active or the button is gone.
    if (stopped_) stopped_();
}

bool ServiceCodeCountdown::isRunning() const {
    return timer_ && timer_->isValid();
}

}  // namespace quv
