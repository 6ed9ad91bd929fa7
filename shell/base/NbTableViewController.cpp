/*
 * Puts the screen class into the registry and wires the table to it, with the screen made first
 * and the table added afterwards.
 */
#include "shell/base/NbTableViewController.h"

#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(NbTableViewController)

namespace ui = platform::ui;

std::shared_ptr<NbTableViewController> NbTableViewController::create(const ui::Rect& frame, ui::TableViewStyle style) {
    // Names the type, which picks the template overload; subclasses are made the same way.
    return create<NbTableViewController>(frame, style);
}

void NbTableViewController::makeTable(const ui::Rect& frame, ui::TableViewStyle tableStyle) {
    tableView = ui::View::make<ui::TableView>(frame, tableStyle);
    tableView->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<ui::TableViewDelegate>());
    view()->addSubview(tableView);
}

// Reached when a subclass reports rows without supplying cells of its own.
std::shared_ptr<ui::TableViewCell> NbTableViewController::cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return std::make_shared<ui::TableViewCell>();
}

}  // namespace quv
