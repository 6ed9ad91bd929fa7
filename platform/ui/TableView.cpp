/*
 * Shows rows, section headers and footers as subviews of a scroll view, creating those near the
 * visible bounds and pooling the ones that leave by reuse identifier. Setters mark the data or the
 * geometry as stale and ask for layout; layoutSubviews then reloads, computes the geometry and
 * calls tile, which compares what is on screen with what is wanted. A change of offset lays out at
 * once, so scrolling drives the same path. Selection is kept by index path apart from the cells,
 * and styleCell puts it back on a cell that is made again. Touches lead to select, which consults
 * the delegate for user actions alone.
 */
#include "platform/ui/TableView.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/foundation/Console.h"
#include "platform/ui/Button.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Event.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListChanges.h"

namespace platform::ui {

namespace {

// These key the pools of built-in title views in makeSupplementary. A registered view with the
// same identifier would share that pool.
constexpr const char* kHeaderIdentifier = "platform.ui.tableHeader";
constexpr const char* kFooterIdentifier = "platform.ui.tableFooter";
const Color kGroupedBackground = Color::withRGB255(239, 239, 244);
const Color kPlainHeader = Color::withWhite(0.97);

}  // namespace

TableView::TableView(const Rect& frame, TableViewStyle style)
    : ScrollView(frame),
      style_(style),
      sectionHeaderHeight_(style == TableViewStyle::Plain ? 22 : 35),
      sectionFooterHeight_(style == TableViewStyle::Plain ? 22 : 17) {
    alwaysBounceVertical = true;
    setBackgroundColor(style == TableViewStyle::Grouped ? kGroupedBackground : Color::white());
    installSwipeToDelete();
}

TableView::~TableView() = default;

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> source) {
    dataSource_ = std::move(source);
    needsReload_ = true;
    setNeedsLayout();
}

// The delegate is kept twice, here and in the scroll view for scrolling events, both times weakly,
// so the caller must keep it alive. An expired pointer clears the scroll view's one too.
void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate.lock()));
    needsReload_ = true;
    setNeedsLayout();
}

void TableView::setRowHeight(double height) {
    rowHeight_ = height;
    geometryValid_ = false;
    setNeedsLayout();
}

// Negative estimates become 0. As with the other height setters, the geometry is computed again at
// the next layout without a reload of the data.
void TableView::setEstimatedRowHeight(double height) {
    estimatedRowHeight_ = std::max(0.0, height);
    geometryValid_ = false;
    setNeedsLayout();
}

void TableView::setSectionHeaderHeight(double height) {
    sectionHeaderHeight_ = height;
    geometryValid_ = false;
    setNeedsLayout();
}

void TableView::setSectionFooterHeight(double height) {
    sectionFooterHeight_ = height;
    geometryValid_ = false;
    setNeedsLayout();
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
    // The superview test leaves a view alone that has meanwhile been moved to another parent.
    // Removal comes before adding, so setting the same view again also works.
    if (tableHeaderView_ && tableHeaderView_->superview() == this) tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = std::move(view);
    if (tableHeaderView_) addSubview(tableHeaderView_);
    geometryValid_ = false;
    setNeedsLayout();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
    if (tableFooterView_ && tableFooterView_->superview() == this) tableFooterView_->removeFromSuperview();
    tableFooterView_ = std::move(view);
    if (tableFooterView_) addSubview(tableFooterView_);
    geometryValid_ = false;
    setNeedsLayout();
}

void TableView::setBackgroundView(std::shared_ptr<View> view) {
    replaceBackgroundView(backgroundView_, std::move(view));
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style) {
    separatorStyle_ = style;
    // Restyles the cells on screen now; later ones pick up the setting when makeCell styles them.
    for (auto& [ip, cell] : visible_) styleCell(*cell, ip);
}

void TableView::setSeparatorColor(const Color& color) {
    separatorColor_ = color;
    for (auto& [ip, cell] : visible_) styleCell(*cell, ip);
}

void TableView::setSeparatorInset(const EdgeInsets& insets) {
    separatorInset_ = insets;
    for (auto& [ip, cell] : visible_) styleCell(*cell, ip);
}

void TableView::setFrame(const Rect& frame) {
    double oldWidth = bounds().width();
    ScrollView::setFrame(frame);
    // A change of height alone keeps the row geometry.
    if (bounds().width() != oldWidth) geometryValid_ = false;
}

// --- reuse

void TableView::registerCell(const std::string& reuseIdentifier, CellFactory factory) {
    cellFactories_[reuseIdentifier] = std::move(factory);
}

void TableView::registerHeaderFooterView(const std::string& reuseIdentifier, HeaderFooterFactory factory) {
    headerFactories_[reuseIdentifier] = std::move(factory);
}

// Takes the cell pooled last and resets it, else asks the registered factory. With neither it
// returns null, and the data source has to create the cell itself.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& id) {
    auto& pool = reusableCells_[id];
    if (!pool.empty()) {
        auto cell = pool.back();
        pool.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    auto it = cellFactories_.find(id);
    if (it != cellFactories_.end() && it->second) return it->second(id);
    return nullptr;
}

std::shared_ptr<TableViewHeaderFooterView> TableView::dequeueReusableHeaderFooterViewWithIdentifier(
    const std::string& id) {
    auto& pool = reusableHeaders_[id];
    if (!pool.empty()) {
        auto v = pool.back();
        pool.pop_back();
        v->prepareForReuse();
        return v;
    }
    auto it = headerFactories_.find(id);
    if (it != headerFactories_.end() && it->second) return it->second(id);
    return nullptr;
}

// --- cells on screen

void TableView::styleCell(TableViewCell& cell, const IndexPath& ip) {
    EdgeInsets inset = separatorInset_;
    const auto* g = section(ip.section);
    // With 5 rows, row 4 is the last. In a grouped table it gets empty insets in place of the
    // configured ones.
    bool lastInSection = g && ip.row == g->rowCount() - 1;
    if (style_ == TableViewStyle::Grouped && lastInSection) inset = {};
    cell.tableSeparatorInset_ = inset;
    cell.separator_->setBackgroundColor(separatorColor_);
    cell.separator_->setHidden(separatorStyle_ == TableViewCellSeparatorStyle::None);
    cell.setEditing(editing_ && canSwipeDelete(ip));
    std::weak_ptr<View> weak = sharedView();
    if (auto control = std::dynamic_pointer_cast<Control>(cell.editingControl())) {
        // Without this, each restyling would add another action, and one tap would ask for the
        // confirmation several times.
        control->removeAllActions();
        control->addAction(TouchUpInside, [weak, &cell](Control&) {
            auto table = std::static_pointer_cast<TableView>(weak.lock());
            if (!table) return;
            // The row is looked up at the time of the tap, because the cell may have been moved to
            // another index path since it was styled. The table is held weakly, as it owns the
            // cells that hold these callbacks.
            if (auto at = table->indexPathForCell(cell)) table->showDeleteConfirmation(*at);
        });
    }
    cell.onAccessoryTapped_ = [weak](TableViewCell& c) {
        auto table = std::static_pointer_cast<TableView>(weak.lock());
        if (!table) return;
        auto at = table->indexPathForCell(c);
        auto d = table->tableDelegate_.lock();
        if (at && d) d->accessoryButtonTappedForRowWithIndexPath(*table, *at);
    };
    cell.setSelected(selected_.count(ip) > 0);
    cell.setNeedsLayout();
}

std::shared_ptr<TableViewCell> TableView::makeCell(const IndexPath& ip) {
    auto source = dataSource_.lock();
    std::shared_ptr<TableViewCell> cell = source ? source->cellForRowAtIndexPath(*this, ip) : nullptr;
    if (!cell) {
        console::log("ui: the table's data source gave no cell for row " + ip.description() + "; showing an empty one");
        cell = View::make<TableViewCell>();
    }
    styleCell(*cell, ip);
    // A reused cell still has the frame and alpha of its last use. With animations off, it does
    // not fly or fade in when layout runs inside an animation block.
    View::performWithoutAnimation([&] {
        cell->setAlpha(1);
        cell->setFrame(rectForRowAtIndexPath(ip));
    });
    // Inserting at the back keeps cells under headers, footers and scroll indicators. Index 1
    // leaves the lowest place to the background view.
    if (cell->superview() != this) insertSubview(cell, backgroundView_ ? 1 : 0);
    cell->setHidden(false);
    if (auto d = tableDelegate_.lock()) d->willDisplayCell(*this, *cell, ip);
    return cell;
}

void TableView::recycle(const IndexPath& ip, const std::shared_ptr<TableViewCell>& cell) {
    if (auto d = tableDelegate_.lock()) d->didEndDisplayingCell(*this, *cell, ip);
    cell->removeFromSuperview();
    // A cell without an identifier could not be requested again, so the table lets go of it.
    if (!cell->reuseIdentifier().empty()) reusableCells_[cell->reuseIdentifier()].push_back(cell);
}

// The delegate's own view wins; otherwise a title from the data source gives a built-in view. With
// neither, the result is null and tile shows nothing for that section.
std::shared_ptr<View> TableView::makeSupplementary(long section, bool footer) {
    auto delegate = tableDelegate_.lock();
    if (delegate) {
        auto v = footer ? delegate->viewForFooterInSection(*this, section)
                        : delegate->viewForHeaderInSection(*this, section);
        if (v) return v;
    }
    auto source = dataSource_.lock();
    std::optional<std::string> title;
    if (source) {
        title =
            footer ? source->titleForFooterInSection(*this, section) : source->titleForHeaderInSection(*this, section);
    }
    if (!title) return nullptr;
    const char* id = footer ? kFooterIdentifier : kHeaderIdentifier;
    auto& pool = reusableHeaders_[id];
    std::shared_ptr<TableViewHeaderFooterView> v;
    // Views taken from the pool here skip prepareForReuse, so each property that depends on the
    // section or style must be set below for new and reused views alike.
    if (!pool.empty()) {
        v = pool.back();
        pool.pop_back();
    } else {
        v = View::make<TableViewHeaderFooterView>(id);
    }
    v->grouped_ = style_ == TableViewStyle::Grouped;
    v->footer_ = footer;
    v->setBackgroundColor(style_ == TableViewStyle::Plain ? std::optional<Color>(kPlainHeader) : std::nullopt);
    v->textLabel()->setText(*title);
    v->setNeedsLayout();
    return v;
}

// Recycles before it creates, so cells that just left can serve the rows coming in. Headers and
// footers follow once the cells are in place.
void TableView::tile() {
    ensureGeometry();
    // Measuring can correct heights and move the offset, so the bounds must be read after it.
    measureRowsNearView();
    Rect visible = bounds();
    double width = visible.width();
    std::set<IndexPath> wanted;
    for (const auto& ip : indexPathsForRowsInRect(visible)) wanted.insert(ip);
    // The row with an open delete confirmation keeps its cell even when it is scrolled out of
    // view.
    if (confirming_) wanted.insert(*confirming_);
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (!wanted.count(it->first)) {
            // Cell and index path are copied and the entry is erased before recycle, which calls
            // the delegate: by then the map no longer lists the cell.
            auto cell = it->second;
            auto ip = it->first;
            it = visible_.erase(it);
            recycle(ip, cell);
        } else {
            ++it;
        }
    }
    for (const auto& ip : wanted) {
        auto it = visible_.find(ip);
        if (it == visible_.end()) {
            visible_[ip] = makeCell(ip);
        } else if (!it->second->layer().hasAnimations()) {
            Rect r = rectForRowAtIndexPath(ip);
            if (it->second->frame() != r) View::performWithoutAnimation([&] { it->second->setFrame(r); });
        }
    }

    // Section headers and footers.
    double top = contentOffset().y + contentInset().top;
    for (int kind = 0; kind < 2; ++kind) {
        bool footer = kind == 1;
        auto& shown = footer ? footers_ : headers_;
        std::set<long> need;
        long s = -1;
        for (const auto& g : sections_) {
            ++s;
            double h = footer ? g.footer : g.header;
            if (h <= 0) continue;
            Rect natural{0, footer ? g.footerTop : g.top, width, h};
            bool pinned = !footer && style_ == TableViewStyle::Plain;
            // A plain table's header is also needed when its natural place has scrolled away but
            // part of its section is still in view.
            bool in = natural.intersects(visible) || (pinned && g.top < visible.maxY() && g.bottom > top);
            if (in) need.insert(s);
        }
        for (auto it = shown.begin(); it != shown.end();) {
            if (!need.count(it->first)) {
                auto v = it->second;
                v->removeFromSuperview();
                if (auto hf = std::dynamic_pointer_cast<TableViewHeaderFooterView>(v);
                    hf && !hf->reuseIdentifier().empty())
                    reusableHeaders_[hf->reuseIdentifier()].push_back(hf);
                it = shown.erase(it);
            } else {
                ++it;
            }
        }
        for (long index : need) {
            const auto* g = section(index);
            if (!g) continue;
            auto it = shown.find(index);
            std::shared_ptr<View> v;
            if (it == shown.end()) {
                v = makeSupplementary(index, footer);
                if (!v) continue;
                shown[index] = v;
                addSubview(v);
            } else {
                v = it->second;
            }
            double h = footer ? g->footer : g->header;
            double y = footer ? g->footerTop : g->top;
            // The header sticks to the top edge until the end of its section pushes it out. For a
            // section from 100 to 500 with a header of 22, a top edge at 300 puts it at 300, and
            // one at 490 puts it at min(490, 478) = 478.
            if (!footer && style_ == TableViewStyle::Plain) y = std::min(std::max(y, top), g->bottom - h);
            View::performWithoutAnimation([&] { v->setFrame({0, y, width, h}); });
            // Headers and footers must cover the rows that scroll beneath them. The background is
            // then sent to the back and the indicators are raised last, so they end up over
            // everything placed here.
            bringSubviewToFront(v.get());
        }
    }
    if (backgroundView_) {
        View::performWithoutAnimation([&] { backgroundView_->setFrame(bounds()); });
        sendSubviewToBack(backgroundView_.get());
    }
    bringIndicatorsToFront();
}

// The order matters: the geometry depends on the reloaded data, and tile places views by that
// geometry.
void TableView::layoutSubviews() {
    if (needsReload_) reloadData();
    if (!geometryValid_) computeGeometry();
    tile();
    ScrollView::layoutSubviews();
}

void TableView::contentOffsetDidChange() {
    setNeedsLayout();
    // Measuring rows moved the offset; the layout under way places the cells.
    if (measuring_) return;
    layoutIfNeeded();
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() {
    layoutIfNeeded();
    std::vector<std::shared_ptr<TableViewCell>> out;
    Rect b = bounds();
    for (auto& [ip, cell] : visible_) {
        // The map can also hold the cell kept for a delete confirmation outside the bounds, so
        // each frame is checked.
        if (cell->frame().intersects(b)) out.push_back(cell);
    }
    return out;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
    layoutIfNeeded();
    std::vector<IndexPath> out;
    Rect b = bounds();
    for (auto& [ip, cell] : visible_) {
        if (cell->frame().intersects(b)) out.push_back(ip);
    }
    return out;
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& ip) {
    layoutIfNeeded();
    auto it = visible_.find(ip);
    return it == visible_.end() ? nullptr : it->second;
}

// Compares addresses among the cells in use, so a recycled cell has no index path. It starts no
// layout, unlike the lookups around it.
std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
    for (const auto& [ip, c] : visible_) {
        if (c.get() == &cell) return ip;
    }
    return std::nullopt;
}

std::shared_ptr<View> TableView::headerViewForSection(long section) {
    layoutIfNeeded();
    auto it = headers_.find(section);
    return it == headers_.end() ? nullptr : it->second;
}

std::shared_ptr<View> TableView::footerViewForSection(long section) {
    layoutIfNeeded();
    auto it = footers_.find(section);
    return it == footers_.end() ? nullptr : it->second;
}

// --- scrolling to rows

void TableView::scrollToRowAtIndexPath(const IndexPath& ip, TableViewScrollPosition position, bool animated) {
    // The rows a screen around the row are measured first, so that it lands where it is asked to.
    measureRowsIn(
        [&] {
            Rect row = rectForRowAtIndexPath(ip);
            double h = bounds().height();
            return Rect{0, row.minY() - h, bounds().width(), row.height() + 2 * h};
        },
        false);
    Rect r = rectForRowAtIndexPath(ip);
    if (r.height() <= 0 && r.width() <= 0) return;
    EdgeInsets in = contentInset();
    double h = bounds().height();
    double visibleHeight = h - in.top - in.bottom;
    const auto* g = section(ip.section);
    // A pinned header covers the top of a plain table, so a row has to stop below it. With a row
    // at 440, a top inset of 64 and a header of 22, the offset is 354, which shows the row 86
    // points down.
    double pinned = style_ == TableViewStyle::Plain && g ? g->header : 0;
    double y = contentOffset().y;
    auto top = [&] { return r.minY() - in.top - pinned; };
    // For a row ending at 1000, a height of 600 and a bottom inset of 49, the offset is 449, and
    // the row ends just above the inset.
    auto bottom = [&] { return r.maxY() - h + in.bottom; };
    switch (position) {
        case TableViewScrollPosition::Top:
            y = top();
            break;
        case TableViewScrollPosition::Middle:
            y = r.midY() - in.top - visibleHeight / 2;
            break;
        case TableViewScrollPosition::Bottom:
            y = bottom();
            break;
        case TableViewScrollPosition::None:
            // None scrolls no further than needed: a row hidden above goes to the top, one hidden
            // below to the bottom, and a row in full view leaves the offset alone.
            if (r.minY() < y + in.top + pinned) {
                y = top();
            } else if (r.maxY() > y + h - in.bottom) {
                y = bottom();
            }
            break;
    }
    y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
    // An earlier target is dropped before the offset changes, since that change can run a layout
    // at once. A new one is noted for animated scrolls while rows are still estimated, with the
    // row's top as it was aimed at.
    scrollTarget_.reset();
    setContentOffset({contentOffset().x, y}, animated);
    if (animated && estimatedRows_ > 0) scrollTarget_ = ScrollTarget{ip, r.minY()};
}

// --- selection

void TableView::selectRowAtIndexPath(const std::optional<IndexPath>& ip, bool animated,
                                     TableViewScrollPosition position) {
    if (!ip) {
        // Works on a copy, because deselect erases from selected_ during the loop.
        for (const auto& s : std::set<IndexPath>(selected_)) deselect(s, false);
        return;
    }
    ensureGeometry();
    select(*ip, false);
    if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(*ip, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& ip, bool) {
    deselect(ip, false);
}

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
    if (selected_.empty()) return std::nullopt;
    return *selected_.begin();
}

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const {
    return {selected_.begin(), selected_.end()};
}

// Calls in code pass false for byUser and so reach no delegate. The delegate may answer a tap with
// another row or with none, so the answer is checked against the sections before use.
void TableView::select(const IndexPath& wanted, bool byUser) {
    auto keep = sharedView();
    auto d = byUser ? tableDelegate_.lock() : nullptr;
    std::optional<IndexPath> ip = wanted;
    if (d) ip = d->willSelectRowAtIndexPath(*this, wanted);
    const auto* g = ip ? section(ip->section) : nullptr;
    if (!g || !g->row(ip->row)) return;
    // With multiple selection, a tap on a selected row takes it out again. With single selection
    // the row stays selected, and the delegate hears of the tap once more.
    if (allowsMultipleSelection && selected_.count(*ip) && byUser) {
        deselect(*ip, true);
        return;
    }
    if (!allowsMultipleSelection) {
        for (const auto& other : std::set<IndexPath>(selected_)) {
            if (other != *ip) deselect(other, byUser);
        }
    }
    selected_.insert(*ip);
    if (auto it = visible_.find(*ip); it != visible_.end()) it->second->setSelected(true);
    if (d) d->didSelectRowAtIndexPath(*this, *ip);
}

void TableView::deselect(const IndexPath& wanted, bool byUser) {
    auto d = byUser ? tableDelegate_.lock() : nullptr;
    std::optional<IndexPath> ip = wanted;
    if (d) ip = d->willDeselectRowAtIndexPath(*this, wanted);
    // The delegate can keep the row selected by returning nothing; a row that is not selected is
    // ignored.
    if (!ip || !selected_.count(*ip)) return;
    selected_.erase(*ip);
    if (auto it = visible_.find(*ip); it != visible_.end()) it->second->setSelected(false);
    if (d) d->didDeselectRowAtIndexPath(*this, *ip);
}

// --- touches

void TableView::touchesBegan(const TouchSet& touches, const Event& event) {
    touchedRow_.reset();
    if (touches.empty()) return;
    Point p = touches.front()->locationInView(this);
    touchStart_ = p;
    // With a confirmation open, no row is tracked, so the touch selects nothing and its end closes
    // the confirmation.
    if (confirming_) return;
    bool selectable = editing_ ? allowsSelectionDuringEditing : allowsSelection;
    auto ip = indexPathForRowAtPoint(p);
    if (!ip || !selectable) {
        ScrollView::touchesBegan(touches, event);
        return;
    }
    auto d = tableDelegate_.lock();
    // A row that may not highlight is not tracked either, so it cannot be selected by touch.
    if (d && !d->shouldHighlightRowAtIndexPath(*this, *ip)) return;
    touchedRow_ = ip;
    if (auto it = visible_.find(*ip); it != visible_.end()) it->second->setHighlighted(true);
}

void TableView::touchesMoved(const TouchSet& touches, const Event&) {
    if (!touchedRow_ || touches.empty()) return;
    Point p = touches.front()->locationInView(this);
    // More than 10 points of travel ends the tap: a move of 6 by 8 is exactly 10 and still counts,
    // while 8 by 8 is about 11.3 and does not.
    if (std::hypot(p.x - touchStart_.x, p.y - touchStart_.y) > 10) {
        if (auto it = visible_.find(*touchedRow_); it != visible_.end()) it->second->setHighlighted(false);
        touchedRow_.reset();
    }
}

void TableView::touchesEnded(const TouchSet&, const Event&) {
    if (confirming_) {
        hideDeleteConfirmation(true);
        return;
    }
    if (!touchedRow_) return;
    // The row is copied and the tracking cleared before select runs, since the delegate's code may
    // touch the table's state.
    IndexPath ip = *touchedRow_;
    touchedRow_.reset();
    if (auto it = visible_.find(ip); it != visible_.end()) it->second->setHighlighted(false);
    select(ip, true);
}

void TableView::touchesCancelled(const TouchSet&, const Event&) {
    if (!touchedRow_) return;
    if (auto it = visible_.find(*touchedRow_); it != visible_.end()) it->second->setHighlighted(false);
    touchedRow_.reset();
}

// --- editing

void TableView::setEditing(bool editing, bool animated) {
    if (editing_ == editing) return;
    hideDeleteConfirmation(animated);
    // Must be set before the loop, as styleCell reads it to decide which cells show editing.
    editing_ = editing;
    for (auto& [ip, cell] : visible_) styleCell(*cell, ip);
}

// --- drawing

void TableView::drawRect(cairo_t* cr, const Rect&) {
    // A plain table without a footer view lines the empty space under its rows.
    if (style_ != TableViewStyle::Plain || tableFooterView_ || separatorStyle_ == TableViewCellSeparatorStyle::None ||
        rowHeight_ <= 0) {
        return;
    }
    Rect b = bounds();
    // The lines continue below the content at the fixed row height. With content 132 high and rows
    // of 44, the first one ends at 176, half a point thick; those above the bounds are skipped.
    double y = contentSize().height;
    for (y += rowHeight_; y <= b.maxY(); y += rowHeight_) {
        if (y < b.minY()) continue;
        draw::fillRect(cr,
                       {separatorInset_.left, y - 0.5, b.width() - separatorInset_.left - separatorInset_.right, 0.5},
                       separatorColor_);
    }
}

}  // namespace platform::ui
