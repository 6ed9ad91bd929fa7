/*
 * Lays out one table and supplies its cells. The controller is the table's delegate and data
 * source at once, so the row count and the highlight answer come from the inline overrides in the
 * class declaration.
 */
#include "notifications/WaitSendingNotifyViewController.h"

#include "notifications/MsgNotifyListCell.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(WaitSendingNotifyViewController)

void WaitSendingNotifyViewController::createViews() {
    const auto screen = platform::ui::Screen::main().bounds.size;
    tableView = platform::ui::View::make<platform::ui::TableView>(
        platform::ui::Rect{0, 0, screen.width, screen.height - platform::ui::Application::kStatusBarHeight - 44},
        platform::ui::TableViewStyle::Plain);
    tableView->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    tableView->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    view()->addSubview(tableView);
}

std::shared_ptr<platform::ui::TableViewCell> WaitSendingNotifyViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath&) {
    auto cell = table.dequeueReusableCellWithIdentifier(MsgNotifyListCell::kReuseIdentifier);
    // The dequeue gives null when no spare cell is waiting, and only then is one made. The index
    // path goes unused because the cells differ in nothing.
    if (!cell) {
        cell = platform::ui::View::make<MsgNotifyListCell>();
        cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    }
    return cell;
}

}  // namespace quv
