#pragma once
// Setting a new password for the remembered account once its SMS code was
// accepted (command 10004, type 2); success returns to the login screen,
// which then counts the account as signed in before. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "shell/base/BaseViewController.h"

namespace quv {

class NbButton;
class TzImageValueView;
class TzTextFieldScrollView;

class SettingPwdViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "SettingPwdViewController";
    static constexpr const char* kBadAccountText = "登录页的账号填写不正确";
    static constexpr const char* kDoneText = "重置密码成功，请重新登录!";

    // The accepted SMS code.
    std::optional<std::string> verificationCode;

    void createViews() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The remembered account; without one it says so and returns to the stack's root.
    std::optional<std::string> getAccount();
    void confirm();
    // Asks for a new SMS code for the remembered account (no control sends it).
    void getVerificationCode();

    std::shared_ptr<TzImageValueView> newPwdNV() const { return newRow_; }
    std::shared_ptr<TzImageValueView> confirmPwdNV() const { return confirmRow_; }
    std::shared_ptr<NbButton> confirmButton() const { return confirmButton_; }

private:
    std::shared_ptr<TzTextFieldScrollView> scrollView_;
    std::shared_ptr<TzImageValueView> newRow_, confirmRow_;
    std::shared_ptr<NbButton> confirmButton_;
};

}  // namespace quv
