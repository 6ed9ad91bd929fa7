#pragma once
// Quick registration: a new user creates an account with a mobile number,
// an SMS code (command 10002, type 1, with its 60-second countdown) and a
// password (command 10004, type 4). Then, by mode and edition: in joining
// mode the joining form for the class handed over (again on every later
// tap of the next button, without a second registration); in "QuvSorvik",
// "QuvTarsel" and "QuvPomra" a sign-in with the remembered account; in
// "QuvKesmar" a sign-in with what was typed; elsewhere the registration
// details form, opened by its class name. A sign-in on the login screen
// meanwhile ("joinClassWayLogin") returns the stack to its root. What the
// editions change is data, in QuickRegisterLook. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "login/QuickRegisterLook.h"
#include "platform/ui/TextField.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

namespace quv {

class AccountIdModel;
class NbButton;
class SLCodePicView;
class SmsCodeCountdown;
class TzImageValueView;
class TzTextFieldScrollView;

class QuickRegisterViewController : public BaseViewController, public platform::ui::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "QuickRegisterViewController";
    static constexpr const char* kTitle = "新用户注册";
    static constexpr const char* kGetCodeTitle = "获得验证码";
    static constexpr int64_t kPictureCodeFieldTag = 80;
    static constexpr int64_t kParentRole = 2;
    static constexpr int64_t kTeacherRole = 1;
    static constexpr const char* kWrongPhoneText = "请填写正确的手机号";
    static constexpr const char* kNoCodeText = "请输入验证码";
    static constexpr const char* kNoPasswordText = "请输入新密码";
    static constexpr const char* kNoConfirmationText = "请输入确认密码";
    static constexpr const char* kMismatchText = "两次密码不一致";
    static constexpr const char* kNoRoleText = "请选择一个角色";
    static constexpr const char* kRegisteredFormat = "恭喜您，注册成功！您的账号为：";
    // The class name of the registration details form.
    static constexpr const char* kDetailsFormName = "SupplementInfoViewController";
    // The next button's check runs this long after a change.
    static constexpr double kNextButtonCheckDelay = 0.1;

    // Set by the opener before the screen is shown (joining mode).
    bool isJoinClass = false;
    int64_t classId = 0;
    int64_t classCode = 0;
    int64_t type = 0;

    void viewDidLoad() override;
    void createViews() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void getVerificationCode();
    void confirm();
    // The text the first failing check shows; "" when the form passes.
    std::string validationMessage() const;
    // "QuvKesmar": signs in with the typed number and password.
    void requestLogin();
    void pushJoinClassViewController();
    void pushViewControllerVC(const AccountIdModel& model);
    void showLoginViewController();
    void joinClassWayLoginAction();
    // Schedules the check that enables the next button.
    void updateNextButtonStatus();
    void selectRole(int64_t role);

    bool textFieldShouldBeginEditing(platform::ui::TextField& field) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    bool shouldChangeCharactersInRange(platform::ui::TextField& field, platform::ui::Range range,
                                       const std::string& replacement) override;

    int64_t selectedRole() const { return selectedRole_; }
    bool isRegisterSuccess() const { return isRegisterSuccess_; }
    std::shared_ptr<AccountIdModel> accountIdModel() const { return accountIdModel_; }
    // The running edition's look, read where the screen asks.
    const QuickRegisterLook& look() const { return QuickRegisterLook::current(); }

    // ---- Views (nullptr where the edition has none) -----------------------------------
    std::shared_ptr<TzTextFieldScrollView> scrollView() const { return scrollView_; }
    std::shared_ptr<TzImageValueView> phoneNV() const { return phoneNV_; }
    std::shared_ptr<TzImageValueView> codePicNV() const { return codePicNV_; }
    std::shared_ptr<SLCodePicView> codeImageView() const { return codeImageView_; }
    std::shared_ptr<TzImageValueView> verificationNV() const { return verificationNV_; }
    std::shared_ptr<TzImageValueView> newPwdNV() const { return newPwdNV_; }
    std::shared_ptr<TzImageValueView> confirmPwdNV() const { return confirmPwdNV_; }
    std::shared_ptr<platform::ui::Button> getCodeButton() const { return getCodeButton_; }
    std::shared_ptr<NbButton> confirmButton() const { return confirmButton_; }
    std::shared_ptr<platform::ui::Label> roleLabel() const { return roleLabel_; }
    std::shared_ptr<platform::ui::View> parentsView() const { return parentsView_; }
    std::shared_ptr<platform::ui::View> teacherView() const { return teacherView_; }
    std::shared_ptr<NbButton> hadAccountButton() const { return hadAccountButton_; }
    std::shared_ptr<SmsCodeCountdown> countdown() const { return countdown_; }

private:
    std::shared_ptr<platform::ui::View> createRoleViewWithY(double y);
    std::shared_ptr<platform::ui::View> creatRoleViewRadioButtonWithRole(int64_t role, double x);
    void setGetCodeButtonReady(bool ready);
    void registered(const std::shared_ptr<AccountIdModel>& model);
    void signInWithRememberedAccount();

    int64_t selectedRole_ = 0;
    bool isRegisterSuccess_ = false;
    bool observingSignIn_ = false;
    std::shared_ptr<AccountIdModel> accountIdModel_;
    std::shared_ptr<TzTextFieldScrollView> scrollView_;
    std::shared_ptr<TzImageValueView> phoneNV_, codePicNV_, verificationNV_, newPwdNV_, confirmPwdNV_;
    std::shared_ptr<SLCodePicView> codeImageView_;
    std::shared_ptr<platform::ui::Button> getCodeButton_;
    std::shared_ptr<NbButton> confirmButton_;
    std::shared_ptr<platform::ui::Label> roleLabel_;
    std::shared_ptr<platform::ui::View> roleRow_, parentsView_, teacherView_;
    std::shared_ptr<NbButton> hadAccountButton_;
    std::shared_ptr<SmsCodeCountdown> countdown_;
};

}  // namespace quv
