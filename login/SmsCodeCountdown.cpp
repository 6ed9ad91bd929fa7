#include "login/SmsCodeCountdown.h"

#include <string>

#include "helpers/BaseHelperPrompts.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"

namespace quv {

std::shared_ptr<SmsCodeCountdown> SmsCodeCountdown::make(const std::shared_ptr<platform::ui::Button>& button) {
    return std::shared_ptr<SmsCodeCountdown>(new SmsCodeCountdown(button));
}

SmsCodeCountdown::SmsCodeCountdown(const std::shared_ptr<platform::ui::Button>& button) : button_(button) {}

SmsCodeCountdown::~SmsCodeCountdown() {
    if (timer_) timer_->invalidate();
}

void SmsCodeCountdown::requestCode(const std::string& number, platform::ui::View& view, std::function<void()> sent) {
    requestCode(number, 0, view, [sent = std::move(sent)](const std::shared_ptr<GetCaptchaModel>&) {
        if (sent) sent();
    });
}

void SmsCodeCountdown::requestCode(const std::string& number, uint64_t type, platform::ui::View& view,
                                   std::function<void(const std::shared_ptr<GetCaptchaModel>&)> sent) {
    startDurationTimer();
    BaseHelperPrompts::showProgressLoadingInView(view);
    std::weak_ptr<SmsCodeCountdown> weak = weak_from_this();
    std::weak_ptr<platform::ui::View> weakView = view.sharedView();
    UserModuleData::requestAuthCode(
        number, type, [] {},
        [weakView, sent = std::move(sent)](const std::shared_ptr<GetCaptchaModel>& reply) {
            if (auto shown = weakView.lock()) BaseHelperPrompts::hideProgressHudInView(*shown);
            if (sent) sent(reply);
        },
        [weak, weakView](const std::string& text, int64_t code) {
            if (auto shown = weakView.lock()) BaseHelperPrompts::hideProgressHudInView(*shown);
            if (auto self = weak.lock()) {
                self->prompts_.showProgressHudWithFailText(text, code);
                self->stopDurationTimer();
            }
        });
}

void SmsCodeCountdown::startDurationTimer() {
    if (timer_) timer_->invalidate();
    std::weak_ptr<SmsCodeCountdown> weak = weak_from_this();
    timer_ = platform::Timer::scheduled(platform::Duration(1000), true, [weak](platform::Timer& timer) {
        auto self = weak.lock();
        if (!self) {
            timer.invalidate();
            return;
        }
        self->countBackwards();
    });
    // The first tick at once; it may already run the count out and stop the timer.
    countBackwards();
}

void SmsCodeCountdown::countBackwards() {
    updateCodeButtonForCountBackwards();
    --seconds_;
    if (auto button = button_.lock()) button->setTitle(std::to_string(seconds_) + "秒", platform::ui::StateDisabled);
    if (seconds_ < 0) {
        stopDurationTimer();
        seconds_ = kSeconds;
    }
}

void SmsCodeCountdown::stopDurationTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
    updateCodeButtonForNormal();
}

bool SmsCodeCountdown::isRunning() const {
    return timer_ && timer_->isValid();
}

void SmsCodeCountdown::updateCodeButtonForCountBackwards() {
    auto button = button_.lock();
    if (!button) return;
    button->setEnabled(false);
    button->setBackgroundColor(countingColor());
}

void SmsCodeCountdown::updateCodeButtonForNormal() {
    auto button = button_.lock();
    if (!button) return;
    button->setEnabled(true);
    button->setBackgroundColor(readyColor());
}

}  // namespace quv
