#pragma once
// A small password form in two modes. Change (`modifyType` 2, and any value
// but 1): the old password, the new one and its confirmation, sent as a
// change (command 10004, type 1). Reset (`modifyType` 1): a verification
// code the caller asked for beforehand, the new password and its
// confirmation, sent as a reset of `userAccount` (command 10004, type 2);
// success then goes back to the root of the stack. The checks run in one
// plain function in a fixed order; nothing else is required of a password.
// The texts go to the session's requests as typed (they encrypt a copy
// where the edition does). Nothing opens the form but a caller that sets
// the mode and pushes it. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TextField.h"
#include "shell/base/BaseViewController.h"

namespace quv {

class NbButton;

class ModifyPSWViewController : public BaseViewController, public platform::ui::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "ModifyPSWViewController";
    static constexpr int64_t kResetType = 1;
    static constexpr int64_t kChangeType = 2;
    static constexpr int64_t kFirstFieldTag = 100;
    static constexpr int64_t kNewFieldTag = 101;
    static constexpr int64_t kConfirmFieldTag = 102;
    static constexpr const char* kHintTitle = "温馨提示";
    static constexpr const char* kResetDoneText = "重置密码成功，请重新登录!";
    static constexpr const char* kChangeDoneText = "修改密码成功";

    // The message of the first check the three texts fail, in order; nullopt
    // when they pass. Emptiness is judged on trimmed copies, the comparison
    // of the new password with its confirmation on the texts as typed.
    static std::optional<std::string> ruleMessage(int64_t modifyType, const std::string& first,
                                                  const std::string& newPassword, const std::string& confirmation);

    int64_t modifyType = 0;
    std::string userAccount;
    // Kept for the caller; the form reads nothing from it.
    std::string userPassWord;
    void setModifyType(int64_t type) { modifyType = type; }
    void setUserAccount(std::string account) { userAccount = std::move(account); }
    void setUserPassWord(std::string password) { userPassWord = std::move(password); }

    void createViews() override;
    void createEvents() override;

    void submitButtonClick();
    bool textFieldShouldReturn(platform::ui::TextField& field) override;

    std::shared_ptr<platform::ui::TextField> firstField() const { return fields_[0]; }
    std::shared_ptr<platform::ui::TextField> newPasswordField() const { return fields_[1]; }
    std::shared_ptr<platform::ui::TextField> confirmationField() const { return fields_[2]; }
    std::shared_ptr<NbButton> submitButton() const { return submit_; }

private:
    bool isReset() const { return modifyType == kResetType; }
    std::shared_ptr<platform::ui::TextField> fields_[3];
    std::shared_ptr<NbButton> submit_;
};

}  // namespace quv
