#pragma once
// Changing the password of the signed-in account: old password, new
// password and its confirmation, checked by six rules in order before the
// change is sent (command 10004, type 1). A successful change empties the
// remembered password, signs out (10005) and shows the login screen. The
// personal centre presents the screen in a stack of its own. Main thread only.
#include <memory>
#include <string>

#include "login/ChangePasswordDelegate.h"
#include "shell/base/BaseViewController.h"

namespace quv {

class NbButton;
class TzImageValueView;
class TzTextFieldScrollView;

class ChangePasswordViewController : public BaseViewController {
public:
    static constexpr const char* kClassName = "ChangePasswordViewController";
    static constexpr const char* kTitle = "修改密码";
    static constexpr const char* kChangedText = "修改密码成功";
    static constexpr const char* kWrongOldTitle = "温馨提醒";
    static constexpr const char* kWrongOldMessage = "您输入的旧密码有误,请重新输入";
    static constexpr const char* kBadAccountText = "登录页的账号填写不正确";

    // The first rule the texts break, as its message; nullopt when all hold.
    // The remembered password is nullopt when none is stored.
    static std::optional<std::string> ruleMessage(const std::string& oldPassword, const std::string& newPassword,
                                                  const std::string& confirmation,
                                                  const std::optional<std::string>& rememberedPassword);

    std::weak_ptr<ChangePasswordDelegate> delegate;
    std::string verificationCode;

    void createEvents() override;
    void createViews() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void popViewController() override;

    void confirm();
    void modifyPSWWithLogout();
    // The remembered account; shows "登录页的账号填写不正确" when it is blank.
    std::string getAccount();

    std::shared_ptr<TzImageValueView> oldPasswordRow() const { return oldRow_; }
    std::shared_ptr<TzImageValueView> newPasswordRow() const { return newRow_; }
    std::shared_ptr<TzImageValueView> confirmationRow() const { return confirmRow_; }
    std::shared_ptr<NbButton> confirmButton() const { return confirmButton_; }
    std::shared_ptr<TzTextFieldScrollView> scrollView() const { return scrollView_; }

private:
    std::shared_ptr<TzTextFieldScrollView> scrollView_;
    std::shared_ptr<TzImageValueView> oldRow_, newRow_, confirmRow_;
    std::shared_ptr<NbButton> confirmButton_;
};

}  // namespace quv
