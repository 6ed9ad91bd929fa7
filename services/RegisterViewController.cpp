/*
 * Offers three pictured rows in a table and turns a tap on each into one action: opening the
 * scanner route, pushing the guide form, or asking before a call. createFields makes the table,
 * createViews styles it and adds it to the view, and createEvents connects it to this object, so
 * the table must exist before the other two run. Row heights, picture frames and image names come
 * from kRows, which the cell and height callbacks index by row.
 */
#include "services/RegisterViewController.h"

#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/Device.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "services/BusinessRecords.h"
#include "services/RegisterGuideViewController.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(RegisterViewController)

const RegisterViewController::Row RegisterViewController::kRows[3] = {
    {.height = 157, .picture = Rect(14, 10, 291, 136), .image = "register.pics/register_func_01"},
    {.height = 147, .picture = Rect(14, 0, 291, 136), .image = "register.pics/register_func_02"},
    {.height = 124, .picture = Rect(14, 0, 291, 114), .image = "register.pics/register_func_03"},
};

void RegisterViewController::createFields() {
    table_ = View::make<platform::ui::TableView>(Rect(0, 0, 320, screenSize.height));
}

void RegisterViewController::createViews() {
    view()->setBackgroundColor(Color::withRGB255(249, 248, 247));
    setTitle(BusinessRecords::withBrand("开通%@"));
    table_->setBackgroundColor(Color::withWhite(0.9));
    table_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    view()->addSubview(table_);
}

void RegisterViewController::createEvents() {
    table_->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    table_->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
}

std::shared_ptr<platform::ui::TableViewCell> RegisterViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& ip) {
    auto cell = table.dequeueReusableCellWithIdentifier("Cell");
    std::shared_ptr<platform::ui::ImageView> picture;
    if (!cell) {
        cell = View::make<platform::ui::TableViewCell>(platform::ui::TableViewCellStyle::Default, "Cell");
        cell->setBackgroundColor(Color::clear());
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
        picture = View::make<platform::ui::ImageView>(Rect());
        picture->setTag(1);
        cell->contentView()->addSubview(picture);
    } else {
        // A reused cell already holds its picture, found again by the tag given when the cell was
        // built. If the lookup or cast yields nothing, the cell is returned without a picture
        // update.
        picture = std::dynamic_pointer_cast<platform::ui::ImageView>(cell->contentView()->viewWithTag(1));
    }
    // Keeps the index inside kRows: row -1 would read entry 0 and row 5 entry 2.
    const auto index = static_cast<size_t>(std::clamp(ip.row, 0L, 2L));
    if (picture) {
        // The frame is set on reuse too, because a cell built for row 0 has its picture 10 points
        // down while rows 1 and 2 start at 0.
        picture->setFrame(kRows[index].picture);
        const auto& row = kRows[index];
        picture->setImage(BaseHelperTheme::themeImageWithImageName(row.image));
    }
    return cell;
}

double RegisterViewController::heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& ip) {
    // Row 0 is 157 high: 10 above the picture, 136 of picture and 11 below.
    return kRows[static_cast<size_t>(std::clamp(ip.row, 0L, 2L))].height;
}

void RegisterViewController::didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& ip) {
    if (ip.row == 0) {
        const std::string title = BusinessRecords::withBrand("扫一扫开通%@");
        RouteHelper::navigationToVCWithSelf(sharedController(), "QRCodeViewController", [title](RouteParameters& p) {
            p["qrcodeType"] = kServiceCodeScan;
            p["title"] = title;
        });
    } else if (ip.row == 1) {
        // Without a navigation controller the tap does nothing.
        if (auto* nav = navigationController())
            nav->pushViewController(std::make_shared<RegisterGuideViewController>(), true);
    } else if (ip.row == 2) {
        dialPhone();
    }
}

bool RegisterViewController::checkDevice(const std::string& text) {
    // A case-sensitive substring search, so "iPhone" matches anywhere in the model name and an
    // empty text matches every model.
    return platform::Device::current()->model().find(text) != std::string::npos;
}

void RegisterViewController::dialPhone() {
    if (!checkDevice("iPhone")) {
        showProgressHudWithText(kCannotCallText);
        return;
    }
    // Nothing is dialled here; the tel address is opened only from the confirm button's action,
    // and the cancel button carries none.
    platform::ui::AlertView::showWithActions(
        std::string(kCallTitle), std::string(kHotline), {.title = "取消", .action = nullptr},
        {{.title = "确定",
          .action = [] { platform::ui::Application::shared()->openURL(std::string("tel://") + kHotline); }}});
}

}  // namespace quv
