#include "services/PaySelectionListViewController.h"

#include "helpers/BaseHelperTheme.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "services/OnlinePayViewController.h"
#include "services/PaymentModels.h"
#include "shell/base/ScreenClass.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(PaySelectionListViewController)

PaySelectionListCell::PaySelectionListCell(const std::string& reuseIdentifier)
    : JZModelCell(platform::ui::TableViewCellStyle::Default, reuseIdentifier) {
    icon_ = View::make<platform::ui::ImageView>(Rect(13, 10, 35, 35));
    icon_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
    icon_->layer().setCornerRadius(5);
    icon_->layer().setMasksToBounds(true);
    name_ = View::make<platform::ui::Label>(Rect(57, 10, 0, 15));
    name_->setFont(Font::system(13));
    name_->setTextColor(Color::black());
    description_ = View::make<platform::ui::Label>(Rect(57, 31, 0, 14));
    description_->setFont(Font::system(12));
    description_->setTextColor(Color::withRGB255(154, 154, 154));
    contentView()->addSubview(icon_);
    contentView()->addSubview(name_);
    contentView()->addSubview(description_);
}

void PaySelectionListCell::layoutSubviews() {
    JZModelCell::layoutSubviews();
    const double width = bounds().width() - 35 - 20;
    name_->setFrame(Rect(icon_->frame().maxX() + 9, icon_->frame().y(), width, 15));
    description_->setFrame(Rect(name_->frame().x(), icon_->frame().maxY() - 14, width, 14));
}

void PaySelectionListCell::setModel(std::shared_ptr<JZBaseModle> model) {
    JZModelCell::setModel(model);
    auto way = std::dynamic_pointer_cast<PaySelectionListModel>(model);
    if (!way) return;
    icon_->setImage(BaseHelperTheme::themeImageWithImageName(way->icon.value_or("")));
    name_->setText(way->paySelectionName.value_or(""));
    description_->setText(way->paySelectionDescription.value_or(""));
}

void PaySelectionListViewController::viewDidLoad() {
    BaseTableViewLogicViewController::viewDidLoad();
    setTitle(kTitle);
}

void PaySelectionListViewController::createViews() {
    tableView = View::make<platform::ui::TableView>(view()->bounds());
    tableView->setBackgroundColor(Color::clear());
    tableView->setAutoresizingMask(platform::ui::FlexibleWidth | platform::ui::FlexibleHeight);
    tableView->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    auto footer = View::make<View>(Rect(0, 0, 0, 0));
    footer->setBackgroundColor(Color::clear());
    tableView->setTableFooterView(footer);
    view()->addSubview(tableView);
    fetchPaySelectionData();
}

namespace {
// The ways to pay: only online payment.
struct PaySelectionWay {
    const char* icon;
    const char* name;
    const char* description;
};
constexpr PaySelectionWay kPaySelectionWays[] = {
    {.icon = "online_pay", .name = "在线支付", .description = "安全快捷支付"},
};
}  // namespace

void PaySelectionListViewController::fetchPaySelectionData() {
    models.clear();
    for (const auto& way : kPaySelectionWays) {
        auto model = std::make_shared<PaySelectionListModel>();
        model->icon = way.icon;
        model->paySelectionName = way.name;
        model->paySelectionDescription = way.description;
        models.push_back(model);
    }
    tableView->reloadData();
}

std::shared_ptr<platform::ui::TableViewCell> PaySelectionListViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<PaySelectionListCell>(
        table.dequeueReusableCellWithIdentifier(PaySelectionListCell::kIdentifier));
    if (!cell) {
        cell = View::make<PaySelectionListCell>();
        cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
    }
    cell->setModel(models.at(static_cast<size_t>(ip.row)));
    return cell;
}

void PaySelectionListViewController::didSelectRowAtIndexPath(platform::ui::TableView& table,
                                                             const platform::ui::IndexPath& ip) {
    table.deselectRowAtIndexPath(ip, true);
    if (ip.row < 0 || static_cast<size_t>(ip.row) >= models.size()) return;
    auto form = std::make_shared<OnlinePayViewController>();
    form->paySelectionModel = models[static_cast<size_t>(ip.row)];
    form->businessData = businessData;
    if (auto* nav = navigationController()) nav->pushViewController(form, true);
}

}  // namespace quv
