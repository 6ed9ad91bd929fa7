#include "settings/account/AddRoleViewController.h"

#include "helpers/BaseHelperShortTexts.h"
#include "helpers/BaseHelperText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "session/UserModuleData.h"
#include "settings/account/AddRoleLook.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;

QUV_REGISTER_SCREEN(AddRoleViewController)

void AddRoleViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(kTitle);
}

void AddRoleViewController::createViews() {
    const Rect bounds = view()->bounds();
    table_ = ui::View::make<ui::TableView>(Rect(0, 0, ui::Screen::main().bounds.width(), bounds.height()),
                                           ui::TableViewStyle::Plain);
    table_->setDataSource(asDelegate<ui::TableViewDataSource>());
    table_->setDelegate(asDelegate<ui::TableViewDelegate>());
    BaseHelperText::setExtraCellLineHidden(*table_);
    view()->addSubview(table_);
}

long AddRoleViewController::numberOfRowsInSection(ui::TableView&, long) {
    return static_cast<long>(dataSource_.size());
}

std::shared_ptr<ui::TableViewCell> AddRoleViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                const ui::IndexPath& indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier("AddRoleCell");
    if (!cell) cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, "AddRoleCell");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->textLabel()->setText(dataSource_.at(static_cast<size_t>(indexPath.row)));
    cell->setAccessoryType(selectedPath_ == indexPath.row ? ui::TableViewCellAccessoryType::Checkmark
                                                          : ui::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

std::shared_ptr<ui::View> AddRoleViewController::viewForHeaderInSection(ui::TableView&, long) {
    auto header = ui::View::make<ui::View>(Rect(0, 0, view()->bounds().width(), 30));
    header->setBackgroundColor(Color::withWhite(222.0 / 255));
    auto label = ui::View::make<ui::Label>(Rect(20, 5, 240, 20));
    label->setFont(ui::Font::system(13));
    label->setText("请选择需要添加的角色");
    label->setBackgroundColor(Color::clear());
    header->addSubview(label);
    return header;
}

void AddRoleViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    selectedPath_ = indexPath.row;
    table.reloadData();
    if (indexPath.row == 0 && AddRoleLook::current().parentNeedsMobileAccount &&
        !BaseHelperShortTexts::isValidateMobile(UserModuleData::getAccountNo().value_or(""))) {
        ui::AlertView::show(std::string("提示"), std::string(kMobileOnlyText), std::string("取消"), {"重新登录"},
                            whileShown([this](ui::AlertView&, long button) {
                                if (button == 1) loginOutAndDisMissVCAndShowLoignView();
                            }));
        return;
    }
    navigationToSupplementVC(indexPath.row);
}

void AddRoleViewController::navigationToSupplementVC(long row) {
    const int64_t roleType = roleTypeOfRow(row);
    RouteHelper::navigationToVCWithSelf(sharedController(), "SupplementInfoViewController",
                                        [roleType](RouteParameters& p) {
                                            p["selectedRole"] = roleType;
                                            p["supplementInfoFromType"] = int64_t{1};
                                            p["title"] = std::string(kFormTitle);
                                        });
}

}  // namespace quv
