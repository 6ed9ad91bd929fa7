/*
 * Carries the shared steps of opening or cancelling a service: ask for a code, confirm it, then
 * sign in again and return to the list. The service model decides the direction through isOpen(),
 * which the button offer, both requests and the remembered outcome all follow. Each request runs
 * through its own ConfirmedCommand, created when first needed and kept for later taps.
 * makeCodeButton must come before requestOwnCode, and the open button must exist before the
 * confirmation is guarded.
 */
#include "services/BusinessCodeScreen.h"

#include "helpers/ConfirmedCommand.h"
#include "logic-bases/ServiceChangeLook.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "services/ServiceCodeCountdown.h"
#include "session/BusinessModels.h"
#include "session/UnknownOutcomes.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "study/CPModuleData.h"
#include "utilities/MoneyText.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzTextFieldScrollView.h"

namespace quv {

std::optional<std::string> BusinessCodeScreen::feeText() const {
    if (!businessDetailModel) return std::nullopt;
    return MoneyText::perMonth(businessDetailModel->price);
}

// Cancelling needs no price. With no model set, isOpen() is true and feeText() is empty, so
// nothing is offered.
bool BusinessCodeScreen::offersConfirmation() const {
    return !isOpen() || feeText().has_value();
}

// Names the action and not the state: a status that is set gives false, meaning cancel; no model
// or an unset status gives true, meaning open.
bool BusinessCodeScreen::isOpen() const {
    return !(businessDetailModel && businessDetailModel->status);
}

std::string BusinessCodeScreen::businessCode() const {
    return businessDetailModel ? businessDetailModel->businessCode : std::string();
}

std::string BusinessCodeScreen::unknownResultText() const {
    return ServiceChangeLook::current().unknownResultText(ServiceChangeLook::Who::Family, startedFrom);
}

// The countdown is missing until makeCodeButton has run, hence the check.
void BusinessCodeScreen::popViewController() {
    if (countdown_) countdown_->stopDurationTimer();
    BaseViewController::popViewController();
}

// Paired with viewWillDisappear, so the scroll view is registered for the keyboard only between
// the two calls.
void BusinessCodeScreen::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    if (scrollView_) scrollView_->RegisterKeyboardNotify();
}

void BusinessCodeScreen::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    if (scrollView_) scrollView_->RemoveKeyboardNotify();
}

bool BusinessCodeScreen::textFieldShouldReturn(platform::ui::TextField& field) {
    field.resignFirstResponder();
    return true;
}

bool BusinessCodeScreen::keepsWithin(const platform::ui::TextField& field, platform::ui::Range range,
                                     const std::string& replacement, size_t limit) {
    const size_t length = platform::text::utf16Length(field.text());
    // The start is tested first, so that length - range.location cannot fall below zero and wrap
    // to a huge unsigned value.
    if (range.location > length || range.length > length - range.location) return false;
    // Measures the text as it would be after the edit. With a limit of 10 and 9 units present,
    // replacing 2 by 3 gives 10 and is allowed; replacing 2 by 4 gives 11 and is refused.
    return length - range.length + platform::text::utf16Length(replacement) <= limit;
}

void BusinessCodeScreen::makeCodeButton(const platform::ui::Rect& frame) {
    getCodeButton_ = platform::ui::View::make<platform::ui::Button>(frame, platform::ui::ButtonType::Custom);
    getCodeButton_->setTitle(kCodeTitle);
    getCodeButton_->titleLabel()->setFont(platform::ui::Font::system(14));
    getCodeButton_->setTitleColor(platform::ui::Color::white());
    getCodeButton_->setBackgroundColor(ServiceCodeCountdown::readyColor());
    getCodeButton_->layer().setCornerRadius(4);
    countdown_ = ServiceCodeCountdown::make(getCodeButton_);
    // A code request whose answer never came began the change all the same,
    // so no second one goes out until the count has ended.
    countdown_->whenStopped(whileShown([this] {
        // The request is created only at the first tap, after this callback is set, so it is
        // looked up when the count stops.
        if (codeRequest_) codeRequest_->settle();
    }));
}

// Does nothing unless both the account and the password are remembered. The callbacks are empty,
// so a failed sign-in does not disturb the screen.
void BusinessCodeScreen::requestLogin() {
    auto account = UserModuleData::getAccountNo();
    auto password = UserModuleData::getPassword();
    if (!account || !password) return;
    UserModuleData::requestLogin(
        LoginParams::initWithAccount(*account, *password), true, [] {}, [](const std::shared_ptr<UserModel>&) {},
        [](const std::string&, int64_t) {});
}

void BusinessCodeScreen::requestOwnCode(const std::optional<std::string>& waitingTitle, std::function<void()> sent) {
    // The command is made once and reused, so the waiting title of the first call holds for later
    // ones too.
    if (!codeRequest_) {
        codeRequest_ = ConfirmedCommand::make(unknownResultText(), waitingTitle);
        codeRequest_->guard(getCodeButton_);
    }
    // Tested before the countdown starts, so a repeated call neither restarts the count nor sends
    // a second request.
    if (codeRequest_->isOut()) return;
    countdown_->startDurationTimer();
    codeRequest_->send(whileShown([sent = std::move(sent)](const std::string&) {
                           if (sent) sent();
                       }),
                       whileShown([this](const std::string& text, int64_t code) {
                           // After a refusal no code is on its way, so the count ends at once
                           // instead of holding the button back.
                           countdown_->stopDurationTimer();
                           showProgressHudWithFailText(text, code);
                       }),
                       [&](auto answered, auto failed, auto ended) {
                           CPModuleData::requestBusinessOpenOrCancelByMyself(businessCode(), isOpen(), nullptr,
                                                                             answered, failed, ended);
                       });
}

void BusinessCodeScreen::guardConfirmation() {
    // Repeated calls are harmless, but the service and direction are fixed by the first one, so
    // the model must be set before it.
    if (confirmation_) return;
    confirmation_ = ConfirmedCommand::make(unknownResultText());
    confirmation_->guard(openBusinessButton_);
    confirmation_->keepsUnavailableOnceDone();
    // The service's opening or cancelling, whichever screen confirmed it, is
    // not confirmed again while its outcome is not known.
    confirmation_->forItem(UnknownOutcomes::ownServiceKey(businessCode()), CPModuleData::kVerifyOpenByMyselfCmd,
                           isOpen() ? OutcomeEffect::TurnsOn : OutcomeEffect::TurnsOff);
}

void BusinessCodeScreen::sendConfirmation(const std::optional<std::string>& phone, const std::string& code) {
    // Ensures the command exists before it is used, even when no subclass has called this earlier.
    guardConfirmation();
    confirmation_->send(
        whileShown([this](const std::string& message) { confirmed(message); }),
        whileShown([this](const std::string& text, int64_t failure) { showProgressHudWithFailText(text, failure); }),
        [&](auto answered, auto failed, auto ended) {
            CPModuleData::requestVerifyOpenByMyself(businessCode(), isOpen(), phone, code, nullptr, answered, failed,
                                                    ended);
        });
}

void BusinessCodeScreen::confirmed(const std::string& message) {
    // The sign-in is only started here; the return to the list does not wait for it.
    requestLogin();
    // The family list, as every screen that shows the service, reads it
    // again on the data class's notice.
    popToViewControllerName(kFamilyListName, nullptr);
    showProgressHudWithText(message);
}

}  // namespace quv
