/*
 * Builds the table on top of the base screen's loading and sizes its rows from the cells
 * themselves, so a subclass usually supplies just its models and cells.
 */
#include "shell/base/BaseTableViewController.h"

#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(BaseTableViewController)

namespace ui = platform::ui;

void BaseTableViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // Uses screenSize, so it has to come after the base class's viewDidLoad.
    tableView = ui::View::make<ui::TableView>(ui::Rect{0, 0, screenSize.width, screenSize.height});
    tableView->setEstimatedRowHeight(ui::TableView::kDefaultRowHeight);
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    view()->addSubview(tableView);
}

std::shared_ptr<ui::TableViewCell> BaseTableViewController::cellForRowAtIndexPath(ui::TableView&,
                                                                                  const ui::IndexPath&) {
    return std::make_shared<ui::TableViewCell>();
}

double BaseTableViewController::heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    // A virtual call, so the subclass's cell is measured. Its frame height must be set before it
    // is returned: a frame 80 high gives a row of 80, and a null cell falls back to kAutomatic.
    auto cell = cellForRowAtIndexPath(table, indexPath);
    return cell ? cell->frame().size.height : kAutomatic;
}

}  // namespace quv
