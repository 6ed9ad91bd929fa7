/*
 * Works as a small state machine behind the PIN pad, driven by the mode and a countdown of
 * entries. start() has to run first, isPinValid() judges each entry, and succeeded() stores the
 * result. While switching on, the countdown goes 2, 1, 0: the first entry is remembered and the
 * second must equal it.
 */
#include "settings/setup/AppLockFlow.h"

#include <nlohmann/json.hpp>

#include "helpers/BaseHelperAppLock.h"
#include "helpers/BaseHelperPrompts.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/PinViewController.h"

namespace quv {

int64_t AppLockFlow::storedMode() {
    return BaseHelperAppLock::loadScreenLockKey();
}

std::string AppLockFlow::start() {
    correctPin.clear();
    if (mode_() == 1) return kEnterPrompt;
    remainingPinEntries = 2;
    return kNewPrompt;
}

bool AppLockFlow::isPinValid(platform::ui::PinViewController& pad, const std::string& pin) {
    const int64_t mode = mode_();
    if (mode == 1) return BaseHelperAppLock::verifyScreenPSWAction(pin);
    if (mode != 0) return false;
    if (remainingPinEntries == 2) {
        correctPin = pin;
        remainingPinEntries = 1;
        pad.promptTitle = kConfirmPrompt;
        pad.shouldShake = false;
        // Not valid yet: the pad clears the entry and waits for the confirmation.
        return false;
    }
    if (!correctPin.empty() && pin == correctPin) {
        remainingPinEntries = 0;
        return true;
    }
    // The countdown stays at 1 and the first entry is kept, so only the confirmation is repeated:
    // after 1234 and then 1243, typing 1234 is still accepted.
    pad.shouldShake = true;
    BaseHelperPrompts::showAlertViewWithTitle(std::string(kMismatchTitle), std::string(kMismatchMessage))->show();
    return false;
}

bool AppLockFlow::userCanRetry() const {
    const int64_t mode = mode_();
    return mode == 1 || (mode == 0 && remainingPinEntries > 0);
}

// Silent while switching on, because isPinValid() also returns false for a good first entry and
// shows its own alert on a mismatch.
void AppLockFlow::incorrectPinEntered() {
    if (mode_() == 1)
        BaseHelperPrompts::showAlertViewWithTitle(std::string(kWrongTitle), std::string(kWrongMessage))->show();
}

void AppLockFlow::succeeded() {
    const int64_t mode = mode_();
    if (mode == 1) {
        // Off: the PIN's hash stays stored but is no longer asked for.
        BaseHelperAppLock::saveLockedDateTimes(false);
        BaseHelperAppLock::saveScreenLockKey("0");
    } else if (mode == 0 && remainingPinEntries != 1 && !correctPin.empty()) {
        BaseHelperAppLock::saveScreenLockKey("1");
        BaseHelperAppLock::saveScreenPSWAction(correctPin);
    }
    correctPin.clear();
}

}  // namespace quv
