/*
 * Shows one payment record as a heading, a records button and six lines of text. The constructor
 * creates the views without widths, layoutSubviews places them, and setDataItem fills in the text.
 * Taps on the button are passed to the host's callback.
 */
#include "services/BusinessOrderView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "services/BusinessRecords.h"
#include "session/BusinessModels.h"
#include "utilities/MoneyText.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

namespace {
const Color kOrderBlockText = Color::withRGB255(38, 38, 38);

std::shared_ptr<platform::ui::Label> orderBlockLabel() {
    auto label = View::make<platform::ui::Label>(Rect(0, 0, 0, 14));
    label->setFont(Font::boldSystem(12));
    label->setTextColor(kOrderBlockText);
    return label;
}
}  // namespace

// The tap is connected here and not in the constructor, so a block constructed directly would not
// answer its button.
std::shared_ptr<BusinessOrderView> BusinessOrderView::make(const Rect& frame) {
    auto block = View::make<BusinessOrderView>(frame);
    block->records_->addAction(platform::ui::TouchUpInside, block->weakly(&BusinessOrderView::recordsTapped));
    return block;
}

BusinessOrderView::BusinessOrderView(const Rect& frame) : View(frame) {
    title_ = orderBlockLabel();
    title_->setText(kTitle);
    title_->setTextColor(Color::withRGB255(83, 83, 83));
    records_ = View::make<platform::ui::Button>(Rect(0, 0, 0, 14), platform::ui::ButtonType::Custom);
    records_->setTitle(kRecordsTitle);
    records_->setTitleColor(Color::withRGB255(20, 132, 210));
    records_->titleLabel()->setFont(Font::boldSystem(12));
    records_->setContentHorizontalAlignment(platform::ui::ContentHorizontalAlignment::Right);
    line_ = View::make<View>(Rect(0, 0, 0, 1));
    line_->setBackgroundColor(Color::darkGray());
    number_ = orderBlockLabel();
    period_ = orderBlockLabel();
    opened_ = orderBlockLabel();
    expires_ = orderBlockLabel();
    price_ = orderBlockLabel();
    payment_ = orderBlockLabel();
    addSubview(title_);
    addSubview(records_);
    addSubview(line_);
    for (const auto& label : {number_, period_, opened_, expires_, price_, payment_}) addSubview(label);
}

void BusinessOrderView::layoutSubviews() {
    const double w = bounds().width();
    const double half = (w - 26) / 2;
    title_->setFrame(Rect(13, 8, half, 14));
    records_->setFrame(Rect(13 + half, 8, half, 14));
    line_->setFrame(Rect(13, title_->frame().maxY() + 8, w - 26, 1));
    double y = line_->frame().maxY();
    for (const auto& label : {number_, period_, opened_, expires_, price_, payment_}) {
        label->setFrame(Rect(13, y + 8, w - 26, 14));
        y = label->frame().maxY();
    }
}

void BusinessOrderView::setDataItem(std::shared_ptr<PayRecordModel> item) {
    // A null item leaves the previous record on display, and item_ never goes back to null, which
    // updateContros relies on when it dereferences it.
    if (!item) return;
    item_ = std::move(item);
    updateContros();
}

void BusinessOrderView::updateContros() {
    const PayRecordModel& record = *item_;
    number_->setText("支付订单号:" + record.orderID.value_or(""));
    // A missing period reads "0个月", while a missing order number leaves only its caption.
    period_->setText("订购周期:" + std::to_string(record.period.value_or(0)) + "个月");
    opened_->setText("开通日期:" + BusinessRecords::dayOf(record.openedDate));
    expires_->setText("到期日期:" + BusinessRecords::dayOf(record.expiredDate));
    // A record without a known amount shows none.
    const auto amount = MoneyText::yuan(record.price);
    price_->setText(amount ? "金额:" + *amount + "元" : std::string("金额:"));
    // Fixed text: it does not depend on the record.
    payment_->setText("支付方式:在线支付");
}

void BusinessOrderView::recordsTapped(platform::ui::Control&) {
    // The host may not have set a callback, and calling an empty std::function throws.
    if (businessOrderRecordLabelTapped) businessOrderRecordLabelTapped();
}

}  // namespace quv
