#include "public-accounts/PublicAccountListViewController.h"

#include "contacts/ContactModuleData.h"
#include "helpers/BaseHelperPrompts.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "public-accounts/PublicAccountData.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(PublicAccountListViewController)

void PublicAccountListViewController::createViews() {
    setTitle(kTitle);
    table_ = ui::View::make<ui::TableView>(ui::Rect{{0, 0}, screenSize});
    view()->addSubview(table_);
}

void PublicAccountListViewController::createEvents() {
    table_->setDataSource(self<PublicAccountListViewController>());
    table_->setDelegate(self<PublicAccountListViewController>());
    auto show = whileShown([this](const std::vector<std::shared_ptr<PublicAccountCategoryRow>>& rows) {
        categories_ = rows;
        table_->reloadData();
    });
    ContactModuleData::requestPublicAccountCategory(
        nullptr, show, show,
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::showProgressHudInView(*view(), text, code);
        }));
}

std::shared_ptr<ui::TableViewCell> PublicAccountListViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                         const ui::IndexPath& ip) {
    auto cell = table.dequeueReusableCellWithIdentifier("PublicAccountCategoryCell");
    if (!cell) cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "PublicAccountCategoryCell");
    if (ip.row < static_cast<long>(categories_.size()) && categories_[ip.row])
        cell->textLabel()->setText(categories_[ip.row]->name);
    return cell;
}

}  // namespace quv
