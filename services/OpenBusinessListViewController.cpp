#include "services/OpenBusinessListViewController.h"

#include "helpers/BaseHelperPrompts.h"
#include "login/AreaChainForm.h"
#include "login/LoginTexts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "session/BusinessModels.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "shell/base/ScreenClass.h"
#include "utilities/MoneyText.h"
#include "utilities/NSStringCategory.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(OpenBusinessListViewController)

OpenBusinessListCell::OpenBusinessListCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    const double w = platform::ui::Screen::main().bounds.width();
    setBackgroundColor(Color::white());
    name_ = View::make<platform::ui::Label>(Rect(15, 0, w - 155, 44));
    name_->setFont(Font::boldSystem(14));
    price_ = View::make<platform::ui::Label>(Rect(w - 130, 0, 60, 44));
    price_->setFont(Font::system(12));
    price_->setTextAlignment(platform::ui::TextAlignment::Right);
    price_->setTextColor(Color::withRGBA(0.906, 0.306, 0.145));
    desc_ = View::make<platform::ui::Button>(Rect(w - 53, 11, 40, 22), platform::ui::ButtonType::Custom);
    desc_->setTitle("详情");
    desc_->titleLabel()->setFont(Font::system(12));
    desc_->setTitleColor(Color::withRGBA(0.169, 0.522, 0.827));
    desc_->setBackgroundColor(Color::withRGBA(0.871, 0.957, 0.996));
    desc_->layer().setCornerRadius(4);
    for (const auto& view : std::vector<std::shared_ptr<View>>{name_, price_, desc_}) contentView()->addSubview(view);
}

void OpenBusinessListViewController::createFields() {
    tableView = View::make<platform::ui::TableView>(Rect(0, 0, screenSize.width, screenSize.height));
}

void OpenBusinessListViewController::createViews() {
    setTitle(kTitle);
    tableView->setBackgroundColor(Color::withRGB255(239, 239, 244));
    view()->addSubview(tableView);
}

void OpenBusinessListViewController::createEvents() {
    tableView->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    requestData();
}

void OpenBusinessListViewController::requestData() {
    if (!cityObj || NSStringCategory::isNullOrEmpty(cityObj->modelId)) {
        showProgressHudWithText("请选择一个城市");
        return;
    }
    BaseHelperPrompts::showProgressLoadingInView(*view());
    UserModuleData::requestNameValue(
        NameValueParams::initWithName("", 5, "-1", cityObj->modelId), nullptr,
        whileShown([this](const std::vector<std::shared_ptr<OpenBusinessViewModel>>& items) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            modelArray = items;
            tableView->reloadData();
        }),
        whileShown([this](const std::string&, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(LoginTexts::textOrKey(kFailTextKey), code);
        }));
}

long OpenBusinessListViewController::numberOfRowsInSection(platform::ui::TableView&, long) {
    return static_cast<long>(modelArray.size());
}

std::shared_ptr<platform::ui::TableViewCell> OpenBusinessListViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<OpenBusinessListCell>(
        table.dequeueReusableCellWithIdentifier(OpenBusinessListCell::kIdentifier));
    if (!cell) {
        cell = View::make<OpenBusinessListCell>(platform::ui::TableViewCellStyle::Default,
                                                OpenBusinessListCell::kIdentifier);
        cell->descBtn()->addAction(platform::ui::TouchUpInside,
                                   weakly(&OpenBusinessListViewController::descBtnClicked));
    }
    const auto& item = modelArray.at(static_cast<size_t>(ip.row));
    cell->nameLabel()->setText(item->name);
    cell->priceLabel()->setText(MoneyText::perMonth(item->price).value_or(""));
    cell->descBtn()->setTag(ip.row);
    return cell;
}

void OpenBusinessListViewController::didSelectRowAtIndexPath(platform::ui::TableView&,
                                                             const platform::ui::IndexPath& ip) {
    if (ip.row < 0 || static_cast<size_t>(ip.row) >= modelArray.size()) return;
    auto chosen = modelArray[static_cast<size_t>(ip.row)];
    popToViewControllerName("RegisterGuideViewController", [chosen](platform::ui::ViewController& found) {
        if (auto* form = dynamic_cast<AreaChainForm*>(&found)) form->setBussinessObj(chosen);
    });
}

void OpenBusinessListViewController::descBtnClicked(platform::ui::Control& button) {
    const auto row = button.tag();
    if (row < 0 || static_cast<size_t>(row) >= modelArray.size()) return;
    goToWebviewWithUrlString(modelArray[static_cast<size_t>(row)]->introUrl.value_or(""), "");
}

}  // namespace quv
