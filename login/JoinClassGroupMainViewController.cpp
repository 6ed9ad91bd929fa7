/*
 * Shows a fixed table of three ways to join a class and pushes the screen for the one tapped.
 * viewDidLoad fills the row data and then adds the table, which asks this object for its cells and
 * reports taps to it. The rows are split into a section of two and a section of one, and both the
 * cell code and the tap code rely on that split and on the order of the data.
 */
#include "login/JoinClassGroupMainViewController.h"

#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/UIImageCategory.h"
#include "login/JoinClassGroupByApplyViewController.h"
#include "login/JoinClassGroupByNumCodeViewController.h"
#include "login/QRCodeViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "shell/base/ScreenClass.h"
#include "views/rows/TzNameValue.h"

using platform::ui::Color;

namespace quv {

QUV_REGISTER_SCREEN(JoinClassGroupMainViewController)

void JoinClassGroupMainViewController::viewDidLoad() {
    BaseLogicViewController::viewDidLoad();
    setTitle(kTitle);
    // Each model carries the icon name in its id, the title in its name and the subtitle in its
    // value. The order counts: cells are looked up by position, and didSelectRowAtIndexPath has
    // the same order written into its branches.
    dataSource_ = {
        TzNameValueModel::createModelWithModelId(std::string("icon_qr"), std::string("扫码加入"),
                                                 std::string("扫描老师提供的二维码")),
        TzNameValueModel::createModelWithModelId(std::string("icon_num123"), std::string("班级码加入"),
                                                 std::string("输入老师提供的班级码")),
        TzNameValueModel::createModelWithModelId(std::string("icon_addClass"), std::string("申请加入"),
                                                 std::string("输入孩子信息提交审核")),
    };
    // The table is added after the data is filled in, because cellForRowAtIndexPath reads the data
    // by index.
    view()->addSubview(mainTableView());
}

// Built on the first call and returned as it is from then on, so callers share one table. The
// first call also fixes its frame from the view's frame at that moment.
std::shared_ptr<platform::ui::TableView> JoinClassGroupMainViewController::mainTableView() {
    if (mainTableView_) return mainTableView_;
    mainTableView_ = platform::ui::View::make<platform::ui::TableView>(view()->frame());
    mainTableView_->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    mainTableView_->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    mainTableView_->setBackgroundColor(Color::clear());
    mainTableView_->setSeparatorInset({0, 0, 0, 0});
    BaseHelperText::setExtraCellLineHidden(*mainTableView_);
    return mainTableView_;
}

std::shared_ptr<platform::ui::TableViewCell> JoinClassGroupMainViewController::cellForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath& indexPath) {
    // Section 0 maps rows 0 and 1 to the same index, and the single row of section 1 maps to index
    // 2. The at() call below throws if the section layout ever outgrows the data.
    const size_t index = indexPath.section == 1 ? 2 : static_cast<size_t>(indexPath.row);
    const auto& model = dataSource_.at(index);
    // A new cell is made for each request instead of reusing one, so no state from another row has
    // to be reset.
    auto cell = std::make_shared<platform::ui::TableViewCell>(platform::ui::TableViewCellStyle::Subtitle, "");
    cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    // A missing id, name or value becomes empty text, so the optional fields are not dereferenced
    // while unset.
    cell->imageView()->setImage(UIImageCategory::changeImageColor(
        BaseHelperTheme::themeImageWithImageName(model->modelId.value_or("")), BaseHelperTheme::currentThemeColor()));
    cell->textLabel()->setText(model->name.value_or(""));
    cell->detailTextLabel()->setText(model->val.value_or(""));
    cell->detailTextLabel()->setTextColor(Color::gray());
    return cell;
}

void JoinClassGroupMainViewController::didSelectRowAtIndexPath(platform::ui::TableView& table,
                                                               const platform::ui::IndexPath& indexPath) {
    // Done ahead of the navigation check, so the row is deselected even when nothing can be
    // pushed.
    table.deselectRowAtIndexPath(indexPath, false);
    auto* nav = navigationController();
    if (!nav) return;
    // Row 0 of section 0 opens the scanner, the other row of that section the code form, and
    // section 1 the application form. Moving a row in the data needs the same move here.
    if (indexPath.section == 0 && indexPath.row == 0) {
        auto scanner = std::make_shared<QRCodeViewController>();
        scanner->setQrcodeType(QRCodeViewController::kJoinClass);
        scanner->setTitle(kScannerTitle);
        nav->pushViewController(scanner, true);
    } else if (indexPath.section == 0) {
        nav->pushViewController(std::make_shared<JoinClassGroupByNumCodeViewController>(), true);
    } else {
        nav->pushViewController(std::make_shared<JoinClassGroupByApplyViewController>(), true);
    }
}

}  // namespace quv
