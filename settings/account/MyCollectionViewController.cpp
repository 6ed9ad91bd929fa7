/*
 * Shows a plain list whose rows come from `dataSource`, and opens the collected topics when one is
 * touched. createViews makes the table and names this screen as both its data source and its
 * delegate, so the table then asks back for the row count, the cells and the touches.
 */
#include "settings/account/MyCollectionViewController.h"

#include "helpers/BaseHelperText.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

namespace ui = platform::ui;

QUV_REGISTER_SCREEN(MyCollectionViewController)

void MyCollectionViewController::createViews() {
    tableView_ = ui::View::make<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
    tableView_->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    tableView_->setDataSource(asDelegate<ui::TableViewDataSource>());
    tableView_->setDelegate(asDelegate<ui::TableViewDelegate>());
    BaseHelperText::setExtraCellLineHidden(*tableView_);
    view()->addSubview(tableView_);
}

long MyCollectionViewController::numberOfRowsInSection(ui::TableView&, long) {
    return static_cast<long>(dataSource.size());
}

std::shared_ptr<ui::TableViewCell> MyCollectionViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                     const ui::IndexPath& path) {
    // A cell that scrolled away is taken up again under the same identifier. Style, accessory and
    // text are set on new and reused cells alike, so nothing of an earlier row remains.
    auto cell = table.dequeueReusableCellWithIdentifier("CollectionCell");
    if (!cell) cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, "CollectionCell");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    cell->textLabel()->setText(dataSource.at(static_cast<size_t>(path.row)));
    return cell;
}

void MyCollectionViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    // The row is not looked at: a second entry in `dataSource` would open the same screen until
    // this tells rows apart.
    RouteHelper::navigationToVCWithSelf(sharedController(), "TopicCollectViewController", uint64_t{route::kPush});
}

}  // namespace quv
