#pragma once
// The SMS verification step before a (new) password is set: an SMS code is
// sent to the account (command 10002, type 0), the typed code is checked
// against the remembered account (command 100010), and the password screen
// follows. It has the login screen's look: a drawn bar over the background
// picture. No screen opens it yet. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TextField.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Button;
}

namespace quv {

class NbButton;
class SmsCodeCountdown;
class TzImageValueView;
class TzTextFieldScrollView;

class VerificationCodeViewController : public BaseViewController, public platform::ui::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "VerificationCodeViewController";
    static constexpr size_t kMaxCodeLength = 10;
    static constexpr const char* kBadAccountText = "登录页的账号填写不正确";
    static constexpr const char* kNoCodeText = "请输入验证码";

    // The account the code is sent to.
    std::optional<std::string> accountNo;

    void viewDidLoad() override;
    void createViews() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void getVerificationCode();
    void navigationToSettingPwdVC();

    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    bool shouldChangeCharactersInRange(platform::ui::TextField& field, platform::ui::Range range,
                                       const std::string& replacement) override;

    std::shared_ptr<TzImageValueView> verificationNV() const { return codeRow_; }
    std::shared_ptr<platform::ui::Button> getCodeButton() const { return getCodeButton_; }
    std::shared_ptr<NbButton> nextButton() const { return nextButton_; }
    std::shared_ptr<SmsCodeCountdown> countdown() const { return countdown_; }

private:
    std::shared_ptr<TzTextFieldScrollView> scrollView_;
    std::shared_ptr<TzImageValueView> codeRow_;
    std::shared_ptr<platform::ui::Button> getCodeButton_;
    std::shared_ptr<NbButton> nextButton_;
    std::shared_ptr<SmsCodeCountdown> countdown_;
};

}  // namespace quv
