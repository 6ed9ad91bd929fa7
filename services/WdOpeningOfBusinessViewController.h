#pragma once
// Opening or cancelling a service with an SMS code in the editions that
// charge the service to a phone of the operator: an account whose number
// is the operator's works as the own-phone code screen does (command
// 10091, then 10092, each once per tap, the code asked for under the
// spinner "正在获取验证码，请稍后"); any other account types a payer number, the code is
// asked for that number (command 10002, type 2 to open, 3 to cancel) and
// the confirmation carries it. The shape is fixed when the views are built.
#include <memory>
#include <vector>

#include "services/BusinessCodeScreen.h"

namespace quv {

class WdOpeningOfBusinessViewController : public BusinessCodeScreen {
public:
    static constexpr const char* kClassName = "WdOpeningOfBusinessViewController";
    static constexpr const char* kNoPayerText = "请输入付费号码";
    static constexpr const char* kSentText = "短信发送成功";
    static constexpr const char* kAskingText = "正在获取验证码，请稍后";
    static constexpr size_t kFieldLimit = 11;
    static constexpr const char* kPayerHint =
        "温馨提示：您当前帐号非WendaroHaldorn号码，请输入WendaroHaldorn号码作为付费号码，用于Selvane业务扣费";

    void createFields() override;
    void createViews() override;
    void createEvents() override;

    void getVerificationCode();
    void openBusinessButtonAction();
    bool shouldChangeCharactersInRange(platform::ui::TextField& field, platform::ui::Range range,
                                       const std::string& replacement) override;

    // Whether the current role's own number is the operator's.
    static bool isMobileNumber();
    std::shared_ptr<platform::ui::View> box() const { return box_; }
    std::shared_ptr<platform::ui::TextField> payNumberTextField() const { return payNumberTextField_; }
    std::shared_ptr<platform::ui::TextField> verificationNumberTextField() const { return codeField_; }

private:
    std::shared_ptr<platform::ui::View> addRow(size_t index, const std::string& caption);

    std::shared_ptr<platform::ui::View> box_;
    std::shared_ptr<platform::ui::TextField> payNumberTextField_, codeField_;
};

}  // namespace quv
