#pragma once
// One payment record of a service under the heading "订购详情": its order
// number, months, opening and expiry dates, amount and the way it was
// paid, with the button "订购记录" that the host answers (the host holds
// every record; the block never talks to the server).
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Control;
class Label;
}  // namespace platform::ui

namespace quv {

class PayRecordModel;

class BusinessOrderView : public platform::ui::View {
public:
    static constexpr const char* kTitle = "订购详情";
    static constexpr const char* kRecordsTitle = "订购记录";
    // The height the block needs for its lines, 11 points below the last.
    static constexpr double kPreferredHeight = 174;

    static std::shared_ptr<BusinessOrderView> make(const platform::ui::Rect& frame);
    explicit BusinessOrderView(const platform::ui::Rect& frame);

    std::shared_ptr<platform::ui::Label> businessOrderTitleLabel() const { return title_; }
    std::shared_ptr<platform::ui::Button> businessOrderRecordLabel() const { return records_; }
    std::shared_ptr<platform::ui::View> lineView() const { return line_; }
    std::shared_ptr<platform::ui::Label> businessOrderNumberLabel() const { return number_; }
    std::shared_ptr<platform::ui::Label> businessOrderPeriodLabel() const { return period_; }
    std::shared_ptr<platform::ui::Label> businessOrderOpenDateLabel() const { return opened_; }
    std::shared_ptr<platform::ui::Label> businessOrderExpireDateLabel() const { return expires_; }
    std::shared_ptr<platform::ui::Label> businessOrderTotalPriceLabel() const { return price_; }
    std::shared_ptr<platform::ui::Label> businessOrderPaymentLabel() const { return payment_; }

    // Run on each tap of "订购记录".
    std::function<void()> businessOrderRecordLabelTapped;
    const std::shared_ptr<PayRecordModel>& dataItem() const { return item_; }
    // Shows the record; a missing one is ignored. Missing numbers and dates count as 0.
    void setDataItem(std::shared_ptr<PayRecordModel> item);
    void layoutSubviews() override;
    void recordsTapped(platform::ui::Control& sender);

private:
    void updateContros();
    std::shared_ptr<platform::ui::Label> title_, number_, period_, opened_, expires_, price_, payment_;
    std::shared_ptr<platform::ui::Button> records_;
    std::shared_ptr<platform::ui::View> line_;
    std::shared_ptr<PayRecordModel> item_;
};

}  // namespace quv
