#include "services/PayRecordListViewController.h"

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "services/BusinessRecords.h"
#include "session/BusinessModels.h"
#include "shell/base/ScreenClass.h"
#include "utilities/MoneyText.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(PayRecordListViewController)

namespace {
std::shared_ptr<platform::ui::Label> recordCardLabel(double size) {
    auto label = View::make<platform::ui::Label>(Rect(0, 0, 0, 14));
    label->setFont(Font::system(size));
    label->setTextColor(Color::black());
    return label;
}
}  // namespace

PayRecordListCell::PayRecordListCell(const std::string& reuseIdentifier)
    : JZModelCell(platform::ui::TableViewCellStyle::Default, reuseIdentifier) {
    setBackgroundColor(Color::withRGB255(244, 244, 244));
    setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    card_ = View::make<View>(Rect(5, 9, 0, 0));
    card_->setBackgroundColor(Color::white());
    card_->layer().setBorderWidth(1);
    card_->layer().setBorderColor(Color::withRGB255(233, 233, 233));
    divider_ = View::make<View>(Rect(0, 32.5, 0, 1));
    divider_->setBackgroundColor(Color::withRGB255(233, 233, 233));
    orderId_ = recordCardLabel(14);
    cycle_ = recordCardLabel(12);
    opened_ = recordCardLabel(12);
    expires_ = recordCardLabel(12);
    money_ = recordCardLabel(12);
    selection_ = recordCardLabel(12);
    card_->addSubview(divider_);
    for (const auto& label : {orderId_, cycle_, opened_, expires_, money_, selection_}) card_->addSubview(label);
    contentView()->addSubview(card_);
}

void PayRecordListCell::layoutSubviews() {
    JZModelCell::layoutSubviews();
    const double w = contentView()->bounds().width() - 10;
    const double h = contentView()->bounds().height() - 9;
    card_->setFrame(Rect(5, 9, w, h));
    divider_->setFrame(Rect(0, 32.5, w, 1));
    orderId_->setFrame(Rect(10, 16.25 - 8, w, 16));
    double y = 42;
    for (const auto& label : {cycle_, opened_, expires_, money_, selection_}) {
        label->setFrame(Rect(10, y, w, 14));
        y += 14 + 7.5;
    }
}

void PayRecordListCell::setRecord(const std::shared_ptr<PayRecordModel>& record) {
    if (!record) return;
    orderId_->setText("支付订单号： " + record->orderID.value_or(""));
    cycle_->setText(record->period ? "订购周期： " + std::to_string(*record->period) + "个月" : "");
    opened_->setText("开通日期： " + BusinessRecords::dayOf(record->openedDate));
    expires_->setText("到期日期： " + BusinessRecords::dayOf(record->expiredDate));
    // A record without a known amount shows none.
    money_->setText("金       额： " + MoneyText::yuan(record->price).value_or(""));
    selection_->setText("支付方式： 在线支付");
}

void PayRecordListViewController::viewDidLoad() {
    BaseTableViewLogicViewController::viewDidLoad();
    setTitle(kTitle);
}

void PayRecordListViewController::createViews() {
    tableView = View::make<platform::ui::TableView>(view()->bounds());
    tableView->setBackgroundColor(Color::clear());
    tableView->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    tableView->setAutoresizingMask(platform::ui::FlexibleWidth | platform::ui::FlexibleHeight);
    tableView->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    view()->addSubview(tableView);
    initDownPullRefreshWithBlock(weakly(&PayRecordListViewController::requestNewHomeworkListData));
    headerBeginRefreshing();
}

void PayRecordListViewController::requestNewHomeworkListData() {
    headerEndRefreshing();
    models = payRecordList;
    tableView->reloadData();
}

std::shared_ptr<platform::ui::TableViewCell> PayRecordListViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<PayRecordListCell>(
        table.dequeueReusableCellWithIdentifier(PayRecordListCell::kIdentifier));
    if (!cell) cell = View::make<PayRecordListCell>();
    cell->setRecord(models.at(static_cast<size_t>(ip.row)));
    return cell;
}

void PayRecordListViewController::didSelectRowAtIndexPath(platform::ui::TableView& table,
                                                          const platform::ui::IndexPath& ip) {
    table.deselectRowAtIndexPath(ip, true);
}

}  // namespace quv
