/*
 * Serves two tables from one object: its own table shows dataSource_, and the search display's
 * results table shows searchDataList_. Row counts, cells and taps all pick their array through
 * itemsFor(), so a row index is only meaningful together with the table it came from. Typing
 * refilters dataSource_ into searchDataList_, and a tap is passed to the weakly held delegate. A
 * list is made with initWithFrame(), and its search bar appears once setViewControllerDelegate()
 * has been called.
 */
#include "login/AreaView.h"

#include "helpers/UIViewCategory.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"
#include "session/UserModuleModels.h"
#include "views/bars/QuvSearchBar.h"

using platform::ui::Color;
using platform::ui::Rect;

namespace quv {

namespace {

// Runs the list's end-of-search action without keeping the list alive: the
// search bar holds its end target strongly, and the list holds the bar.
struct AreaViewSearchEnd {
    std::weak_ptr<AreaView> list;
    void ended() {
        // Once the list is gone the lock fails and the action does nothing.
        if (auto alive = list.lock()) alive->searchWillEnd();
    }
};

}  // namespace

std::shared_ptr<AreaView> AreaView::initWithFrame(const Rect& frame, int64_t areaViewStyle) {
    auto list = View::make<AreaView>(frame, areaViewStyle);
    list->build();
    return list;
}

AreaView::AreaView(const Rect& frame, int64_t areaViewStyle) : View(frame), style_(areaViewStyle) {}

AreaView::~AreaView() = default;

// Kept out of the constructor because it needs shared pointers to the list itself, which exist
// only once a shared_ptr owns the object.
void AreaView::build() {
    auto self = std::static_pointer_cast<AreaView>(sharedView());
    table_ = View::make<platform::ui::TableView>(frame());
    table_->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(self));
    table_->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(self));
    addSubview(table_);
    // Leaves searchBar_ null in the plain style, which is why the later methods test the style
    // before using the bar.
    if (style_ == kPlainStyle) return;

    searchBar_ = View::make<QuvSearchBar>(Rect(0, 0, frame().width(), platform::ui::SearchBar::kHeight));
    searchBar_->textDelegate = std::static_pointer_cast<platform::ui::SearchBarDelegate>(self);
    searchBar_->setSearchTableViewDelegate(self);
    searchBar_->sizeToFit();
    searchBar_->tsearchBarStyle = 1;
    searchBar_->setPlaceholder(kDefaultPlaceholder);
    auto end = std::make_shared<AreaViewSearchEnd>();
    end->list = self;
    searchBar_->addEndSearchTarget(end, &AreaViewSearchEnd::ended);
}

void AreaView::setViewControllerDelegate(const std::shared_ptr<platform::ui::ViewController>& screen) {
    if (style_ == kPlainStyle) return;
    screen_ = screen;
    searchBar_->searchDisplayContentViewController = screen;
    searchBar_->searchDisplay();
    // build() creates the bar without adding it to a view; here it becomes the table's header and
    // so scrolls with the rows.
    table_->setTableHeaderView(searchBar_);
}

bool AreaView::isSearching(const platform::ui::TableView& table) const {
    // The list's own table is ruled out by address before the search display is asked for.
    if (style_ == kPlainStyle || !searchBar_ || &table == table_.get()) return false;
    auto display = searchBar_->searchDisplay();
    return display && display->searchResultsTableView().get() == &table;
}

const AreaView::Items& AreaView::itemsFor(const platform::ui::TableView& table) const {
    // Returns a reference to a member, so it is good only until that array is next replaced.
    return isSearching(table) ? searchDataList_ : dataSource_;
}

void AreaView::textDidChange(platform::ui::SearchBar&, const std::string& text) {
    Items matches;
    for (const auto& item : dataSource_)
        if (item && item->name.find(text) != std::string::npos) matches.push_back(item);
    searchDataList_ = std::move(matches);
}

long AreaView::numberOfRowsInSection(platform::ui::TableView& table, long) {
    return static_cast<long>(itemsFor(table).size());
}

std::shared_ptr<platform::ui::TableViewCell> AreaView::cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                             const platform::ui::IndexPath& indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell)
        cell = std::make_shared<platform::ui::TableViewCell>(platform::ui::TableViewCellStyle::Value1, kCellIdentifier);
    const auto& items = itemsFor(table);
    const auto row = static_cast<size_t>(indexPath.row);
    // The text is set in every case, because a reused cell still carries the name of its earlier
    // row. A null item or a row past the end shows as blank.
    cell->textLabel()->setText(row < items.size() && items[row] ? items[row]->name : std::string());
    return cell;
}

double AreaView::heightForHeaderInSection(platform::ui::TableView&, long) {
    return style_ == kHeadedStyle ? kHeadingHeight : 0;
}

std::shared_ptr<platform::ui::View> AreaView::viewForHeaderInSection(platform::ui::TableView&, long) {
    if (style_ != kHeadedStyle) return nullptr;
    const double width = frame().width();
    auto header = View::make<View>(Rect(0, 0, width, kHeadingHeight));
    header->setBackgroundColor(Color::withRGB255(249, 248, 247));
    auto label = View::make<platform::ui::Label>(Rect(12, 0, width, 20));
    label->setFont(platform::ui::Font::system(14));
    label->setText(sectionName);
    header->addSubview(label);
    // Font and text come first because the fitted size depends on them; the label is then centred
    // at that size.
    label->sizeToFit();
    UIViewCategory::setUIViewMiddle(*label);
    // Called last, so the delegate gets a finished label. A delegate that changes the text or font
    // has to fit the label again itself.
    if (auto listener = delegate.lock()) listener->sectionWithHeaderView(*header, *label);
    return header;
}

void AreaView::didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, false);
    const auto& items = itemsFor(table);
    const auto row = static_cast<size_t>(indexPath.row);
    // Guards against a row that no longer exists, for instance after the array became shorter. A
    // negative row turns into a huge size_t and is rejected as well.
    if (row >= items.size()) return;
    // Copies the pointer, since the delegate may replace the list during the call and leave
    // `items[row]` dangling. The item can be null when the row was blank.
    auto item = items[row];
    if (auto listener = delegate.lock()) listener->didSelectNameValModel(table, indexPath, item);
}

}  // namespace quv
