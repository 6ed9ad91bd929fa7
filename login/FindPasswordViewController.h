#pragma once
// Password recovery and account activation: the user proves a mobile number
// with an SMS code (command 10002, type 0) and sets a new password (command
// 10004, type 2), then goes back to the login screen to sign in with it.
// One edition shows a tab bar of two account kinds, another a picture code
// that must be copied before a code may be asked for (and sets no password).
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/TextField.h"
#include "shell/base/BaseViewController.h"
#include "views/bars/QuvPageSelectView.h"

namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

namespace quv {

class NbButton;
class SetPwdParams;
class SLCodePicView;
class SmsCodeCountdown;
class TzImageValueView;
class TzTextFieldScrollView;

class FindPasswordViewController : public BaseViewController,
                                   public QuvPageSelectViewDelegate,
                                   public platform::ui::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "FindPasswordViewController";
    static constexpr uint64_t kRecovery = 0;
    static constexpr uint64_t kActivation = 1;
    static constexpr int64_t kPictureCodeFieldTag = 888;

    static constexpr const char* kWrongPhoneText = "请填写正确的手机号";
    static constexpr const char* kNoCodeText = "请输入验证码";
    static constexpr const char* kNoNewPasswordText = "请输入新密码";
    static constexpr const char* kNoActivationPasswordText = "请输入设置密码";
    static constexpr const char* kNoConfirmationText = "请输入确认密码";
    static constexpr const char* kMismatchText = "两次密码不一致";
    static constexpr const char* kRecoveredText = "重置密码成功，请重新登录!";
    static constexpr const char* kActivatedText = "激活帐号成功，请重新登录!";
    static constexpr const char* kGetCodeTitle = "获得验证码";

    FindPasswordViewController() = default;

    // 0 recovery (the default), 1 activation.
    uint64_t vcType = kRecovery;
    // The number to prefill (the login screen's account text).
    std::string phoneNum;
    // Made on first use with account type 0.
    std::shared_ptr<SetPwdParams> changePwdParams();

    void createViews() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void getVerificationCode();
    void confirm();
    // The message confirm: shows for the fields as they are; "" when they pass.
    std::string confirmMessage() const;
    void cleanTextFidleValue();
    void pageSelectView(QuvPageSelectView& view, int64_t didChangeSelectIndex) override;

    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    bool shouldChangeCharactersInRange(platform::ui::TextField& field, platform::ui::Range range,
                                       const std::string& replacement) override;

    // ---- Views (nullptr where the edition has none) -------------------------------------
    std::shared_ptr<QuvPageSelectView> pageSelectView() const { return tabs_; }
    std::shared_ptr<TzTextFieldScrollView> scrollView() const { return scrollView_; }
    std::shared_ptr<TzImageValueView> phoneRow() const { return phoneRow_; }
    std::shared_ptr<TzImageValueView> pictureCodeRow() const { return pictureCodeRow_; }
    std::shared_ptr<SLCodePicView> codePicView() const { return codePic_; }
    std::shared_ptr<TzImageValueView> codeRow() const { return codeRow_; }
    std::shared_ptr<TzImageValueView> newPasswordRow() const { return newPasswordRow_; }
    std::shared_ptr<TzImageValueView> confirmationRow() const { return confirmationRow_; }
    std::shared_ptr<platform::ui::Button> getCodeButton() const { return getCodeButton_; }
    std::shared_ptr<NbButton> confirmButton() const { return confirmButton_; }
    std::shared_ptr<platform::ui::Label> descriptionLabel() const { return description_; }
    std::shared_ptr<SmsCodeCountdown> countdown() const { return countdown_; }

private:
    std::shared_ptr<platform::ui::TextFieldDelegate> fieldDelegate();
    void setGetCodeButtonReady(bool ready);

    std::shared_ptr<SetPwdParams> changePwdParams_;
    std::shared_ptr<QuvPageSelectView> tabs_;
    std::shared_ptr<TzTextFieldScrollView> scrollView_;
    std::shared_ptr<TzImageValueView> phoneRow_, pictureCodeRow_, codeRow_, newPasswordRow_, confirmationRow_;
    std::shared_ptr<SLCodePicView> codePic_;
    std::shared_ptr<platform::ui::Button> getCodeButton_;
    std::shared_ptr<NbButton> confirmButton_;
    std::shared_ptr<platform::ui::Label> description_;
    std::shared_ptr<SmsCodeCountdown> countdown_;
};

}  // namespace quv
