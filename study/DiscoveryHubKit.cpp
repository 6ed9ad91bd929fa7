/*
 * Lays out a hub of tool rows, opens what a tapped row leads to and reports whether a mark is
 * left. Nothing is kept here: addTable makes the screen the table's delegate and data source, and
 * the screen answers with what cell returns. The flags lie in DataDefault under the row titles and
 * are only read here, by cell for one mark and by postUnread for the whole hub. A screen that
 * changes a flag must therefore store it before it calls postUnread.
 */
#include "study/DiscoveryHubKit.h"

#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataDefault.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "logic-bases/BaseLogicViewController.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "session/UserModuleData.h"
#include "shell/RouteHelper.h"
#include "study/CPMainViewController.h"
#include "study/DiscoveryMainViewController.h"
#include "views/rows/TzIconTextCell.h"

namespace quv {

namespace ui = platform::ui;
using ui::Color;
using ui::Rect;
using ui::View;

DiscoveryHubKit::Row DiscoveryHubKit::row(const std::string& title, const std::string& icon) {
    auto made = std::make_shared<TzIconTextCellModel>();
    made->titleText = title;
    made->iconUrl = icon;
    return made;
}

// On a screen 667 high the table gets 667 - 20 - 44 - 49 = 554. The casts cross from the
// controller to the two table interfaces and give null for a screen that does not implement them,
// so a hub screen must derive from both.
std::shared_ptr<ui::TableView> DiscoveryHubKit::addTable(BaseLogicViewController& screen) {
    const double applicationHeight = ui::Screen::main().bounds.height() - 20;
    auto table = View::make<ui::TableView>(Rect{0, 0, ui::Screen::main().bounds.width(), applicationHeight - 44 - 49},
                                           ui::TableViewStyle::Plain);
    auto shared = screen.sharedController();
    table->setDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(shared));
    table->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(shared));
    table->setSeparatorInset({0, 10, 0, 10});
    BaseHelperText::setExtraCellLineHidden(*table);
    screen.view()->addSubview(table);
    return table;
}

std::shared_ptr<ui::TableViewCell> DiscoveryHubKit::cell(ui::TableView& table, int64_t markTag, const Row& row) {
    auto cell = std::dynamic_pointer_cast<TzIconTextCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        const double width = ui::Screen::main().bounds.width();
        cell = View::make<TzIconTextCell>(ui::TableViewCellStyle::Default, kCellIdentifier, kRowHeight);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->titleLabel()->setFrame(Rect{60, 0, width - 120, kRowHeight});
        // On a screen 320 wide the title spans 60 to 260 and the mark 268 to 291. The 24.5 above
        // and below its height of 15 centre it in the row of 64.
        auto mark = View::make<ui::Label>(Rect{width - 52, 24.5, 23, 15});
        mark->setText("NEW");
        mark->setFont(ui::Font::system(9));
        mark->setTextColor(Color::white());
        mark->setBackgroundColor(Color::red());
        mark->layer().setCornerRadius(5);
        mark->setClipsToBounds(true);
        mark->setTextAlignment(ui::TextAlignment::Center);
        mark->setTag(markTag);
        cell->contentView()->addSubview(mark);
    }
    if (!row) return cell;
    cell->setModel(row);
    // A reused cell still has the mark of its former row, so the mark is set for shown and hidden
    // alike.
    if (auto mark = cell->contentView()->viewWithTag(markTag))
        mark->setHidden(!DataDefault::boolForKey(row->titleText, true));
    return cell;
}

// True means that the title was recognised, not that something opened: it is also returned without
// a navigation controller and after the missing-address text.
bool DiscoveryHubKit::openTool(BaseLogicViewController& screen, const std::string& title,
                               const std::string& marketTitle) {
    using Discovery = DiscoveryMainViewController;
    if (title == Discovery::attendanceTitle()) {
        RouteHelper::navigationToVCWithSelf(screen.sharedController(), QuvGlobal::sharedQuvGlobal()->isTeacher()
                                                                           ? "AttendanceMianViewController"
                                                                           : "CheckupAttendanceViewController");
        return true;
    }
    if (title == marketTitle) {
        if (auto* nav = screen.navigationController())
            nav->pushViewController(std::make_shared<CPMainViewController>(), true);
        return true;
    }
    uint64_t funcId = 0;
    if (title == Discovery::kCoursesTitle) {
        funcId = 2;
    } else if (title == Discovery::kScoresTitle) {
        funcId = 3;
    } else if (title == Discovery::kBureauTitle) {
        funcId = 5;
    } else {
        return false;
    }
    auto function = UserModuleData::getFunctionModelWithId(funcId);
    // The order matters: the model and its address must both be present before the address can be
    // read and tested for being empty.
    if (!function || !function->url || function->url->empty()) {
        screen.showProgressHudWithText(Discovery::kNoAddressText);
    } else {
        screen.goToWebviewWithCpIdOrAppId("", function->url, title);
    }
    return true;
}

void DiscoveryHubKit::postUnread(const Rows& rows) {
    // One set flag decides, so the search stops there. The post goes out without a set flag too,
    // as false is what takes an earlier true back. With 5 tabs stored the index is 4, the last one
    // counted from zero.
    bool isShow = false;
    for (const auto& row : rows) {
        if (row && DataDefault::boolForKey(row->titleText, true)) {
            isShow = true;
            break;
        }
    }
    const nlohmann::json state = {{"isShow", isShow}, {"index", DataDefault::getTabBarCount() - 1}};
    platform::NotificationCenter::defaultCenter()->post(MsgModuleData::kUnreadMessageNotification, state);
}

}  // namespace quv
