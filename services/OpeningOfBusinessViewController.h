#pragma once
// Opening one service for the signed-in account's own phone, or cancelling
// one that is open, with an SMS code: the service's account, name and
// price, the code row with "获取验证码" (command 10091 asks the server to
// send the code and begins the change, once per tap; the hint shows once
// it did) and "开通" or "取消", which confirms with the typed code (command
// 10092, "verifyCcode"), once per tap too, and then
// signs in again silently and returns to the family service list (which,
// as every screen that shows the service, reads it again on the data
// class's notice). The opener sets the title ("套餐开通" or "业务退订") and
// the service.
#include <memory>

#include "services/BusinessCodeScreen.h"

namespace quv {

class TzImageValueView;

class OpeningOfBusinessViewController : public BusinessCodeScreen {
public:
    static constexpr const char* kClassName = "OpeningOfBusinessViewController";
    static constexpr const char* kTipsText =
        "提示：我们已经发送了验证码到您的手机了上，输入短信验证码成功开通或取消业务";

    void createFields() override;
    void createViews() override;
    void createEvents() override;

    void getVerificationCode();
    void openBusinessButtonAction();
    bool shouldChangeCharactersInRange(platform::ui::TextField& field, platform::ui::Range range,
                                       const std::string& replacement) override;

    std::shared_ptr<TzImageValueView> verificationNV() const { return verificationNV_; }
    // The value labels of the box: account, name and price.
    std::vector<std::shared_ptr<platform::ui::Label>> infoValues() const { return values_; }

private:
    std::shared_ptr<TzImageValueView> verificationNV_;
    std::shared_ptr<platform::ui::View> box_;
    std::vector<std::shared_ptr<platform::ui::Label>> values_;
};

}  // namespace quv
