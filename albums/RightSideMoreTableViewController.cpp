/*
 * Shows a short menu in a side panel and opens a list screen for the row that is touched.
 * viewDidLoad builds the table and names the controller as its data source and delegate; the row
 * count, the cells and the selection then all read rows_. The menu doesn't push the list itself:
 * it closes its panel through closePanel and hands the finished screen to its own delegate.
 */
#include "albums/RightSideMoreTableViewController.h"

#include "albums/CommentMyselfListViewController.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "shell/base/ScreenClass.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

QUV_REGISTER_SCREEN(RightSideMoreTableViewController)

namespace {
// Registration and dequeuing must use the same identifier, otherwise the table can't find the cell
// factory.
constexpr const char* kCellIdentifier = "CellIdentifier";
// The factory marks the two subviews with these tags and cellForRowAtIndexPath finds them again by
// tag, so they must differ from each other within a cell.
constexpr int64_t kIconTag = 31;
constexpr int64_t kTitleTag = 32;
// The menu's rows: the picture and the title.
const RightSideMoreTableViewController::Row kMenuRows[] = {{"comment_icon", "评论我的"}, {"like_icon", "赞我的"}};
}  // namespace

RightSideMoreTableViewController::RightSideMoreTableViewController()
    : rows_(std::begin(kMenuRows), std::end(kMenuRows)) {}

// Creates the table on the first call and returns the same one afterwards. The mask lets it follow
// the view when the panel changes size.
std::shared_ptr<platform::ui::TableView> RightSideMoreTableViewController::rightTableView() {
    if (!table_) {
        table_ = View::make<platform::ui::TableView>(view()->bounds());
        table_->setAutoresizingMask(platform::ui::FlexibleWidth | platform::ui::FlexibleHeight);
    }
    return table_;
}

void RightSideMoreTableViewController::viewDidLoad() {
    platform::ui::ViewController::viewDidLoad();
    // Laid out within the width the panel gives the menu.
    const Color menuGrey = Color::withWhite(0.235);
    view()->setBackgroundColor(menuGrey);
    auto table = rightTableView();
    table->setBackgroundColor(menuGrey);
    table->setSeparatorColor(Color::withWhite(0.408));
    table->setSeparatorInset({});
    // An empty block in the menu's own grey that moves the first row 64 points down.
    auto header = View::make<View>(Rect{0, 0, 240, 64});
    header->setBackgroundColor(menuGrey);
    table->setTableHeaderView(header);
    auto footer = View::make<View>(Rect{0, 0, 1, 1});
    footer->setBackgroundColor(Color::clear());
    table->setTableFooterView(footer);
    // Builds only what all rows have in common; picture and text are filled in per row later, so a
    // reused cell needs no new subviews. Icon and title are 20 high at y 12, which centres them in
    // a row of 44.
    table->registerCell(kCellIdentifier, [](const std::string& identifier) {
        auto cell = View::make<platform::ui::TableViewCell>(platform::ui::TableViewCellStyle::Default, identifier);
        cell->setBackgroundColor(Color::clear());
        auto selected = View::make<View>();
        selected->setBackgroundColor(Color::withWhite(0.186));
        cell->setSelectedBackgroundView(selected);
        auto icon = View::make<platform::ui::ImageView>(Rect{15, 12, 20, 20});
        icon->setTag(kIconTag);
        cell->contentView()->addSubview(icon);
        auto title = View::make<platform::ui::Label>(Rect{45, 12, 100, 20});
        title->setTag(kTitleTag);
        title->setTextColor(Color::white());
        title->setFont(platform::ui::Font::system(14));
        cell->contentView()->addSubview(title);
        return cell;
    });
    // The table gets weak pointers because the controller owns it. Getting one takes a shared
    // pointer to the controller, so it must already be owned by one when its view loads.
    auto me = std::dynamic_pointer_cast<RightSideMoreTableViewController>(sharedController());
    table->setDataSource(std::weak_ptr<platform::ui::TableViewDataSource>(me));
    table->setDelegate(std::weak_ptr<platform::ui::TableViewDelegate>(me));
    view()->addSubview(table);
}

long RightSideMoreTableViewController::numberOfRowsInSection(platform::ui::TableView&, long) {
    return static_cast<long>(rows_.size());
}

std::shared_ptr<platform::ui::TableViewCell> RightSideMoreTableViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& ip) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    // A row past the list gets the cell as it is, and a null cell is passed on; the test comes
    // before rows_ is indexed.
    if (!cell || ip.row >= static_cast<long>(rows_.size())) return cell;
    const Row& row = rows_[static_cast<size_t>(ip.row)];
    // Image and text are set on every call, so a reused cell doesn't keep those of its former row.
    // A subview that is missing or of another type is skipped.
    if (auto icon = std::dynamic_pointer_cast<platform::ui::ImageView>(cell->contentView()->viewWithTag(kIconTag))) {
        icon->setImage(BaseHelperTheme::imageFromBundle(std::string("Albums"), row.image));
    }
    if (auto title = std::dynamic_pointer_cast<platform::ui::Label>(cell->contentView()->viewWithTag(kTitleTag))) {
        title->setText(row.title);
    }
    return cell;
}

std::shared_ptr<View> RightSideMoreTableViewController::viewForHeaderInSection(platform::ui::TableView&, long) {
    auto line = View::make<View>(Rect{0, 0, view()->bounds().width(), 0.5});
    // The same grey as the separators, so the line above the rows matches those between them.
    line->setBackgroundColor(Color::withWhite(0.408));
    return line;
}

void RightSideMoreTableViewController::didSelectRowAtIndexPath(platform::ui::TableView& table,
                                                               const platform::ui::IndexPath& ip) {
    // Closing comes before the range check, so the panel closes and the highlight goes even for a
    // row that opens nothing.
    if (closePanel) closePanel();
    table.deselectRowAtIndexPath(ip, true);
    if (ip.row >= static_cast<long>(rows_.size())) return;
    // The constructor's argument follows the row: row 0 (comments) gives 1, row 1 (likes) gives 2.
    // A third menu row would also get 2 unless this line is extended.
    auto list = std::make_shared<CommentMyselfListViewController>(ip.row == 0 ? 1 : 2);
    // Title and class id are set before the hand-over, so the list has both by the time it is
    // pushed. If the delegate has gone, the new screen is simply released.
    list->commentTitleString = rows_[static_cast<size_t>(ip.row)].title;
    list->requestClassId = requestClassId;
    if (auto target = delegate.lock()) target->sidePushViewController(list, true);
}

}  // namespace quv
