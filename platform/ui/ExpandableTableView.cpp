/*
 * Shows rows and their sub-rows through an ordinary TableView by numbering them in one flat run
 * per section. Adapter sits underneath as the base table's data source and delegate: it turns each
 * flat index path into a row or sub-row and forwards the question to the weakly held expandable
 * delegate. That translation rests on the per-section counts in sections_, which are read on first
 * need after a reload and dropped by the next one. A tap runs from Adapter through toggle to
 * applyExpansion, which changes the counts before it inserts or removes table rows.
 */
#include "platform/ui/ExpandableTableView.h"

#include <algorithm>

#include "platform/ui/ImageView.h"

namespace platform::ui {

// --- the cell

ExpandableTableViewCell::ExpandableTableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    indicator_ = View::make<ImageView>(Rect(0, 0, kIndicatorSize, kIndicatorSize));
    indicator_->setHidden(true);
    // Touches on the indicator are left to the cell, so tapping it counts as tapping the row.
    indicator_->setUserInteractionEnabled(false);
    addSubview(indicator_);
}

void ExpandableTableViewCell::setExpandable(bool expandable) {
    expandable_ = expandable;
    indicator_->setHidden(!expandable);
    setNeedsLayout();
}

// The state is kept even while the cell is not expandable, because only setExpandable decides
// whether the indicator is visible.
void ExpandableTableViewCell::setExpanded(bool expanded) {
    expanded_ = expanded;
    indicator_->setHighlighted(expanded);
    indicator_->setNeedsDisplay();
}

// In a cell 320 wide and 44 high the indicator lands at x = 320 - 10 - 12 = 298 and y = (44 - 12)
// / 2 = 16.
Rect ExpandableTableViewCell::indicatorFrame(const Rect& b) const {
    return Rect(b.width() - kIndicatorRightMargin - kIndicatorSize, (b.height() - kIndicatorSize) / 2, kIndicatorSize,
                kIndicatorSize);
}

void ExpandableTableViewCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    indicator_->setFrame(indicatorFrame(bounds()));
    // Done after the base layout, so that the cell's other subviews do not cover the indicator.
    bringSubviewToFront(indicator_.get());
}

// --- the table's own data source and delegate

class ExpandableTableView::Adapter : public TableViewDataSource, public TableViewDelegate {
public:
    explicit Adapter(ExpandableTableView& owner) : owner_(owner) {}

    long numberOfSectionsInTableView(TableView&) override {
        owner_.ensureStates();
        return static_cast<long>(owner_.sections_.size());
    }
    long numberOfRowsInSection(TableView&, long section) override {
        owner_.ensureStates();
        const Section* s = owner_.sectionAt(section);
        // The total counts rows and the sub-rows showing under them; a section outside the table
        // has none.
        return s ? s->total : 0;
    }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath& ip) override {
        auto d = owner_.delegate_.lock();
        auto path = owner_.expandableIndexPathFor(ip);
        // A plain cell stands in when the delegate is gone, the path lies outside the table or the
        // delegate returns null, so the base table gets a cell in all these cases.
        if (!d || !path) return std::make_shared<TableViewCell>();
        std::shared_ptr<TableViewCell> cell = path->isSubRow() ? d->cellForSubRowAtIndexPath(owner_, *path)
                                                               : d->cellForRowAtIndexPath(owner_, path->rowPath());
        if (!cell) return std::make_shared<TableViewCell>();
        // The open state is written at each handout, since a reused cell may still carry that of
        // another row. Sub-row cells are left as the delegate made them.
        if (auto expandable = std::dynamic_pointer_cast<ExpandableTableViewCell>(cell); expandable && !path->isSubRow())
            expandable->setExpanded(owner_.isExpanded(path->rowPath()));
        return cell;
    }
    double heightForRowAtIndexPath(TableView&, const IndexPath& ip) override {
        auto d = owner_.delegate_.lock();
        auto path = owner_.expandableIndexPathFor(ip);
        if (!d || !path) return kAutomatic;
        return path->isSubRow() ? d->heightForSubRowAtIndexPath(owner_, *path)
                                : d->heightForRowAtIndexPath(owner_, path->rowPath());
    }
    double heightForHeaderInSection(TableView&, long section) override {
        auto d = owner_.delegate_.lock();
        return d ? d->heightForHeaderInSection(owner_, section) : kAutomatic;
    }
    double heightForFooterInSection(TableView&, long section) override {
        auto d = owner_.delegate_.lock();
        return d ? d->heightForFooterInSection(owner_, section) : kAutomatic;
    }
    std::shared_ptr<View> viewForHeaderInSection(TableView&, long section) override {
        auto d = owner_.delegate_.lock();
        return d ? d->viewForHeaderInSection(owner_, section) : nullptr;
    }
    std::shared_ptr<View> viewForFooterInSection(TableView&, long section) override {
        auto d = owner_.delegate_.lock();
        return d ? d->viewForFooterInSection(owner_, section) : nullptr;
    }
    void didSelectRowAtIndexPath(TableView&, const IndexPath& ip) override {
        auto path = owner_.expandableIndexPathFor(ip);
        if (!path) return;
        // The delegate may reload or go away while it hears of the tap.
        auto keep = owner_.sharedView();
        // The path was worked out before this call and names the row itself, so it still holds
        // after sub-rows are inserted or removed. The delegate is locked only afterwards, because
        // it may have gone away in the meantime.
        if (!path->isSubRow()) owner_.toggle(ip, *path);
        auto d = owner_.delegate_.lock();
        if (!d) return;
        if (path->isSubRow()) {
            d->didSelectSubRowAtIndexPath(owner_, *path);
        } else {
            d->didSelectRowAtIndexPath(owner_, path->rowPath());
        }
    }

private:
    // A plain reference that does not keep the table alive; the table creates the adapter for
    // itself, and the adapter must not be called once the table is gone.
    ExpandableTableView& owner_;
};

// --- the table

ExpandableTableView::ExpandableTableView(const Rect& frame, TableViewStyle style)
    : TableView(frame, style), adapter_(std::make_shared<Adapter>(*this)) {
    // adapter_ keeps the adapter alive for as long as the table exists, whatever kind of reference
    // the base class holds.
    TableView::setDataSource(adapter_);
    TableView::setDelegate(adapter_);
}

ExpandableTableView::~ExpandableTableView() = default;

void ExpandableTableView::setExpandableDelegate(std::weak_ptr<ExpandableTableViewDelegate> delegate) {
    delegate_ = std::move(delegate);
    // The counts and open states came from the former delegate and mean nothing for the new one.
    reloadData();
}

// Only forgets; the next question that needs the counts makes ensureStates read them again.
void ExpandableTableView::willReloadData() {
    statesValid_ = false;
    sections_.clear();
}

// Recomputes the table row of each row and the section's total. With shown = {0, 2, 0} the starts
// become {0, 1, 4} and the total 5. It must run after every change to shown, or both index path
// translations go wrong.
void ExpandableTableView::restart(Section& section) {
    section.starts.resize(section.shown.size());
    long at = 0;
    for (size_t row = 0; row < section.shown.size(); ++row) {
        section.starts[row] = at;
        at += 1 + section.shown[row];
    }
    section.total = at;
}

void ExpandableTableView::ensureStates() {
    if (statesValid_) return;
    // Set before the delegate is asked, so a delegate that calls back into the table while being
    // counted does not start a second read; it sees the states filled in so far. Without a
    // delegate the table stays empty until the next reload.
    statesValid_ = true;
    sections_.clear();
    auto d = delegate_.lock();
    if (!d) return;
    // A negative count is taken as zero; cast to size_t it would become enormous.
    const long count = std::max(0L, d->numberOfSectionsInTableView(*this));
    sections_.resize(static_cast<size_t>(count));
    for (long s = 0; s < count; ++s) {
        Section& section = sections_[static_cast<size_t>(s)];
        const long rows = std::max(0L, d->numberOfRowsInSection(*this, s));
        section.shown.assign(static_cast<size_t>(rows), 0);
        section.open.assign(static_cast<size_t>(rows), false);
        for (long r = 0; r < rows; ++r) {
            const IndexPath row = IndexPath::forRow(r, s);
            // A row that starts closed is not asked for its sub-rows here; applyExpansion asks
            // when it opens.
            if (!d->shouldExpandSubRowsOfCellAtIndexPath(*this, row)) continue;
            section.open[static_cast<size_t>(r)] = true;
            section.shown[static_cast<size_t>(r)] = std::max(0L, d->numberOfSubRowsAtIndexPath(*this, row));
        }
        restart(section);
    }
}

// Callers run ensureStates first. The pointer goes into sections_ and is void once that vector is
// cleared or refilled.
ExpandableTableView::Section* ExpandableTableView::sectionAt(long section) {
    if (section < 0 || section >= static_cast<long>(sections_.size())) return nullptr;
    return &sections_[static_cast<size_t>(section)];
}

std::optional<IndexPath> ExpandableTableView::tableIndexPathFor(const ExpandableIndexPath& path) {
    ensureStates();
    const Section* s = sectionAt(path.section);
    if (!s || path.row < 0 || path.row >= static_cast<long>(s->shown.size())) return std::nullopt;
    // Sub-row 0 is the row itself and passes even while closed; sub-rows of a closed row have no
    // place in the table.
    if (path.subRow < 0 || path.subRow > s->shown[static_cast<size_t>(path.row)]) return std::nullopt;
    return IndexPath::forRow(s->starts[static_cast<size_t>(path.row)] + path.subRow, path.section);
}

std::optional<ExpandableIndexPath> ExpandableTableView::expandableIndexPathFor(const IndexPath& ip) {
    ensureStates();
    const Section* s = sectionAt(ip.section);
    if (!s || ip.row < 0 || ip.row >= s->total) return std::nullopt;
    // Finds the first row starting after ip.row; the one before it owns the table row. Starts rise
    // strictly from 0, so there is always one before. With starts {0, 1, 4}, table row 3 gives row
    // 1 and sub-row 3 - 1 = 2.
    auto after = std::upper_bound(s->starts.begin(), s->starts.end(), ip.row);
    const long row = static_cast<long>(after - s->starts.begin()) - 1;
    return ExpandableIndexPath::forSubRow(ip.row - s->starts[static_cast<size_t>(row)], row, ip.section);
}

std::shared_ptr<TableViewCell> ExpandableTableView::cellForExpandableIndexPath(const ExpandableIndexPath& path) {
    auto ip = tableIndexPathFor(path);
    return ip ? cellForRowAtIndexPath(*ip) : nullptr;
}

bool ExpandableTableView::isExpanded(const IndexPath& row) {
    ensureStates();
    const Section* s = sectionAt(row.section);
    return s && row.row >= 0 && row.row < static_cast<long>(s->open.size()) && s->open[static_cast<size_t>(row.row)];
}

std::vector<IndexPath> ExpandableTableView::expandedIndexPaths() {
    ensureStates();
    std::vector<IndexPath> open;
    for (size_t s = 0; s < sections_.size(); ++s) {
        for (size_t r = 0; r < sections_[s].open.size(); ++r) {
            if (sections_[s].open[r]) open.push_back(IndexPath::forRow(static_cast<long>(r), static_cast<long>(s)));
        }
    }
    return open;
}

void ExpandableTableView::setRowExpanded(const IndexPath& row, bool expanded, TableViewRowAnimation animation) {
    // Opening an open row again would insert its sub-rows twice. A row outside the table reads as
    // closed: closing it ends here, and opening it is refused in applyExpansion.
    if (isExpanded(row) == expanded) return;
    applyExpansion(row, expanded, animation);
}

// Whether a tap may open a row is decided by its cell, so without an on-screen cell flagged
// expandable nothing changes. setRowExpanded makes no such check.
void ExpandableTableView::toggle(const IndexPath& tableIndexPath, const ExpandableIndexPath& row) {
    auto expandable = std::dynamic_pointer_cast<ExpandableTableViewCell>(cellForRowAtIndexPath(tableIndexPath));
    if (!expandable || !expandable->isExpandable()) return;
    applyExpansion(row.rowPath(), !isExpanded(row.rowPath()), TableViewRowAnimation::Top);
}

void ExpandableTableView::applyExpansion(const IndexPath& row, bool expanded, TableViewRowAnimation animation) {
    ensureStates();
    Section* s = sectionAt(row.section);
    auto d = delegate_.lock();
    if (!s || !d || row.row < 0 || row.row >= static_cast<long>(s->open.size())) return;
    const auto r = static_cast<size_t>(row.row);
    const long first = s->starts[r] + 1;
    // Opening asks the delegate afresh; closing uses the number shown, since exactly that many
    // table rows must go. For a row at table row 1 with two sub-rows, first is 2 and the changed
    // rows are 2 and 3.
    const long count = expanded ? std::max(0L, d->numberOfSubRowsAtIndexPath(*this, row)) : s->shown[r];
    // The counts change before the table is told, so that it finds the new totals when it asks for
    // them during the insertion or removal.
    s->open[r] = expanded;
    s->shown[r] = expanded ? count : 0;
    restart(*s);
    std::vector<IndexPath> changed;
    for (long k = 0; k < count; ++k) changed.push_back(IndexPath::forRow(first + k, row.section));
    // A row without sub-rows changes nothing in the table but still becomes open or closed, and
    // its indicator follows.
    if (!changed.empty()) {
        if (expanded) {
            insertRowsAtIndexPaths(changed, animation);
        } else {
            deleteRowsAtIndexPaths(changed, animation);
        }
    }
    // Only the rows below were inserted or removed, so the row's own cell, at first - 1, is
    // updated by hand. A cell not on screen gets its state when Adapter next hands it out.
    if (auto cell = std::dynamic_pointer_cast<ExpandableTableViewCell>(
            cellForRowAtIndexPath(IndexPath::forRow(first - 1, row.section))))
        cell->setExpanded(expanded);
}

}  // namespace platform::ui
