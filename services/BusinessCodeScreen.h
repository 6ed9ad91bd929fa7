#pragma once
// What the two screens that open or cancel a service with an SMS code share
// (OpeningOfBusinessViewController, WdOpeningOfBusinessViewController): the
// service they act on, the direction (the negation of the service's
// opened state), the code button's countdown, leaving by the back button
// with the countdown stopped, the code request of the account's own number
// and the confirmation, each sent once per tap, and the end of a confirmed
// code: a silent
// sign-in with the remembered account and password, the way back to the
// family service list and the server's message. Every list and detail that
// shows the service reads it again on the data class's notice
// (session/ServiceStateNotice.h), the family list among them. A service
// whose price is not known shows no fee and is not opened.
//
// A code request whose result is not known leaves its button unavailable
// until the code's count has ended; a confirmation whose result is not
// known is remembered for the service (session/UnknownOutcomes.h): "开通"
// or "取消" shows "结果确认中", drawn disabled, here and on every screen
// that offers the service, across a reopening, until a read of the family's
// services (the lists' beneath it, which read again once the command's
// time-out has passed again) says it took effect or, sent from then on,
// that it did not.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TextField.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

namespace quv {

class BusinessDetailModel;
class ConfirmedCommand;
class NbButton;
class ServiceCodeCountdown;
class TzTextFieldScrollView;

class BusinessCodeScreen : public BaseViewController, public platform::ui::TextFieldDelegate {
public:
    static constexpr const char* kFamilyListName = "NewBusinessListViewController";
    static constexpr const char* kNoCodeText = "请输入验证码";
    static constexpr const char* kCodeTitle = "获取验证码";
    static constexpr size_t kCodeFieldLimit = 10;

    // The service, set by the opener before the view loads.
    std::shared_ptr<BusinessDetailModel> businessDetailModel;
    // The screen the change is started from, named when its result is not
    // known, where that screen lists the family's services (set by the
    // opener); empty: the edition's own place (ServiceChangeLook).
    std::string startedFrom;

    // YES when the service is not open (the screen opens it), NO when it is (it cancels it).
    bool isOpen() const;
    // The service's monthly price as "业务费用：" shows it; nullopt where no
    // price is known. A service is opened only at a known price (the open
    // button is not offered otherwise); cancelling is always offered.
    std::optional<std::string> feeText() const;
    bool offersConfirmation() const;
    // The back button: stops the countdown first.
    void popViewController() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;

    std::shared_ptr<ServiceCodeCountdown> countdown() const { return countdown_; }
    std::shared_ptr<platform::ui::Button> getCodeButton() const { return getCodeButton_; }
    std::shared_ptr<platform::ui::Label> tipsInfo() const { return tipsInfo_; }
    std::shared_ptr<NbButton> openBusinessButton() const { return openBusinessButton_; }
    std::shared_ptr<TzTextFieldScrollView> scrollView() const { return scrollView_; }

    // Signs in again with the remembered account and password; the outcome is not waited for.
    static void requestLogin();

protected:
    // An edit that reaches past the end of the text, or makes it longer than the limit, is refused.
    static bool keepsWithin(const platform::ui::TextField& field, platform::ui::Range range,
                            const std::string& replacement, size_t limit);
    // The code button of the screens: orange, rounded, "获取验证码", with its countdown.
    void makeCodeButton(const platform::ui::Rect& frame);
    // Asks for the code of the account's own number (command 10091, with
    // which the server begins the opening or cancelling), once per tap: the
    // countdown starts and the code button takes no tap until the answer,
    // which goes to `sent`; a refusal stops the countdown and says why; a
    // time-out says where to see the outcome and leaves the countdown
    // running, so that the code is not asked for again at once. The
    // spinner has `waitingTitle` when given.
    void requestOwnCode(const std::optional<std::string>& waitingTitle, std::function<void()> sent);
    // Confirms the code (command 10092, with the payer number when given),
    // once per tap: the open button takes no tap until the answer, which
    // goes to confirmed(); a time-out says where to see the outcome, and
    // the button stays unavailable for as long as the screen stays.
    void sendConfirmation(const std::optional<std::string>& phone, const std::string& code);
    // Makes the confirmation's command for the service, guarding its button
    // (the subclasses call it once the button exists).
    void guardConfirmation();
    // After a confirmed code: the silent sign-in, the way back to the family
    // list, and the message.
    void confirmed(const std::string& message);
    std::string businessCode() const;
    // What "结果未知" says after the code request or the confirmation.
    std::string unknownResultText() const;

    std::shared_ptr<TzTextFieldScrollView> scrollView_;
    std::shared_ptr<platform::ui::Button> getCodeButton_;
    std::shared_ptr<platform::ui::Label> tipsInfo_;
    std::shared_ptr<NbButton> openBusinessButton_;
    std::shared_ptr<ServiceCodeCountdown> countdown_;
    std::shared_ptr<ConfirmedCommand> codeRequest_;
    std::shared_ptr<ConfirmedCommand> confirmation_;
};

}  // namespace quv
