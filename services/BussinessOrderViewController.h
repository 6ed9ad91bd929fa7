#pragma once
// Ordering a learning app's service for the signed-in account's own phone
// ("手机验证"): the form of BussinessOrderForm with the line "短信验证码已发送至"
// and the account's phone masked "%@ **** %@" (shown once the server
// accepted a code request, not before), and the link "更改号码",
// which in the editions whose look orders for another number opens
// ChangeMobileNumberForBussinessOrderViewController with the same app and
// service code (elsewhere the tap does nothing). Without a service code the
// order says "提交失败" / "Sorry，该应用暂时无法订购" and sends nothing.
// The route takes "detailModel" (the app), "businessCode" and "title".
#include <memory>
#include <optional>
#include <string>

#include "services/BussinessOrderForm.h"

namespace quv {

class BussinessOrderViewController : public BussinessOrderForm {
public:
    static constexpr const char* kClassName = "BussinessOrderViewController";
    static constexpr const char* kSentToText = "短信验证码已发送至";
    static constexpr const char* kChangePhoneText = "更改号码";

    std::shared_ptr<platform::ui::Label> phoneTextLb() const { return phoneTextLb_; }
    std::shared_ptr<platform::ui::Label> changePhoneButton() const { return changePhoneButton_; }

    void changePhoneAction();

    void createFields() override;
    void createViews() override;
    void createEvents() override;

protected:
    Metrics metrics() const override;
    std::optional<std::string> codePhone() override;
    std::shared_ptr<ReqOpenCampusService> order() override;
    void codeSent(const std::string& phone) override;

private:
    std::string accountPhone() const;

    std::shared_ptr<platform::ui::Label> phoneLable_, phoneTextLb_, changePhoneButton_;
};

}  // namespace quv
