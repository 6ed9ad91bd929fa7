#pragma once
// Ordering a learning app's service for a typed number ("手机验证"): the form
// of BussinessOrderForm with a phone field above the code. The code is asked
// for the typed number with its spaces removed, and only when that is
// eleven digits starting with 1 (else "请填写正确的手机号" and nothing is
// sent); the order carries the number exactly as typed, and no service
// code when the form has none. The route takes
// "detailModel" (the app), "businessCode" and "title".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/BussinessOrderForm.h"

namespace quv {

class ChangeMobileNumberForBussinessOrderViewController : public BussinessOrderForm {
public:
    static constexpr const char* kClassName = "ChangeMobileNumberForBussinessOrderViewController";
    static constexpr const char* kPhonePlaceholder = "请输入手机号码";
    static constexpr const char* kWrongPhoneText = "请填写正确的手机号";

    std::shared_ptr<platform::ui::TextField> mobileNumertextField() const { return mobileNumertextField_; }

    void createFields() override;
    void createViews() override;

protected:
    Metrics metrics() const override;
    std::optional<std::string> codePhone() override;
    std::shared_ptr<ReqOpenCampusService> order() override;
    std::vector<std::shared_ptr<platform::ui::TextField>> typedFields() override;

private:
    std::shared_ptr<platform::ui::TextField> mobileNumertextField_;
};

}  // namespace quv
