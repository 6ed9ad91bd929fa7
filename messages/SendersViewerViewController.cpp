/*
 * Turns a list of persons into grid items and shows the grid inside the single row of a table
 * whose height follows the grid's content. The items are built when the persons are set and wait
 * in a shared list until the grid exists to take them. The grid must be made before its events are
 * wired, since the wiring uses it unchecked. Once the view has loaded, the grid is measured and
 * resized, and the table is reloaded to ask for the row's height again.
 */
#include "messages/SendersViewerViewController.h"

#include "contacts/ContactModels.h"
#include "helpers/BaseHelperText.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;
using ui::Rect;

QUV_REGISTER_SCREEN(SendersViewerViewController)

void SendersViewerViewController::setPersons(const PersonList& persons) {
    persons_ = persons;
    setTitle("发给（" + std::to_string(persons.size()) + "）个人");
    // A fresh list replaces the old one, so a second call does not add to the items of the first.
    items_ = std::make_shared<TzIconCollectionView::ItemList>();
    for (const auto& person : persons) {
        if (!person) continue;
        auto item = std::make_shared<TzCollectionCellModel>();
        if (person->avatarThumb && !person->avatarThumb->empty()) item->iconName = *person->avatarThumb;
        item->titleName = person->name;
        items_->push_back(item);
    }
    // Before the screen is built there is no grid yet; createEvents then hands the items over.
    if (grid_) grid_->setDataSource(items_);
}

void SendersViewerViewController::createFields() {
    // The width is final, but the height is only a start value until viewDidLoad has measured the
    // content.
    grid_ = ui::View::make<TzIconCollectionView>(Rect(0, 0, screenSize.width, kGridStartHeight));
}

void SendersViewerViewController::createEvents() {
    grid_->delegate = asDelegate<TzIconCollectionViewDelegate>();
    grid_->setDataSource(items_);
}

// The table the base makes after the hooks, in the viewer's grey; the grid's
// row takes the height of the laid-out items.
void SendersViewerViewController::viewDidLoad() {
    BaseTableViewController::viewDidLoad();
    tableView->setBackgroundColor(ui::Color::withRGB255(241, 241, 241));
    BaseHelperText::setExtraCellLineHidden(*tableView);
    Rect frame = grid_->frame();
    frame.size.height = gridContentHeight();
    grid_->setFrame(frame);
    // The inner collection view has a frame of its own and must grow with the grid, or it would
    // keep its starting height.
    Rect inner = grid_->iconCollectionView()->frame();
    inner.size.height = frame.size.height;
    grid_->iconCollectionView()->setFrame(inner);
    tableView->reloadData();
}

double SendersViewerViewController::gridContentHeight() const {
    auto inner = grid_ ? grid_->iconCollectionView() : nullptr;
    if (!inner) return 0;
    // The content size is only right after a layout pass, so one is forced before reading it.
    inner->layoutIfNeeded();
    return inner->contentSize().height;
}

std::shared_ptr<ui::TableViewCell> SendersViewerViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                      const ui::IndexPath&) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // There is one grid for whichever cell is shown; it is moved only when this cell does not hold
    // it already.
    if (grid_ && grid_->superview() != cell->contentView().get()) cell->contentView()->addSubview(grid_);
    return cell;
}

double SendersViewerViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    return gridContentHeight();
}

}  // namespace quv
