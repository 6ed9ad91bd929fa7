// The table's section geometry: the heights read from the data source and
// the delegate, where each section, header, row and footer lies, and which
// rows a point or rectangle meets.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/Text.h"

namespace platform::ui {

// Returns null for any index outside the section, negatives included, so callers can look up a row
// that may have gone without checking the range first.
const TableView::RowGeometry* TableView::SectionGeometry::row(long index) const {
    if (index < 0 || index >= rowCount()) return nullptr;
    return &rows[static_cast<size_t>(index)];
}

// Doesn't check the range: the path must come from the current sections_, as those from
// indexPathsForRowsInRect do. Use section() and row() for a path that may be stale.
TableView::RowGeometry& TableView::rowAt(const IndexPath& ip) {
    return sections_[static_cast<size_t>(ip.section)].rows[static_cast<size_t>(ip.row)];
}

const TableView::SectionGeometry* TableView::section(long index) const {
    if (index < 0 || index >= sectionCount()) return nullptr;
    return &sections_[static_cast<size_t>(index)];
}

// Counts the rows of the stored geometry without asking the data source. applyUpdates relies on
// this to get the counts from before a change.
std::vector<long> TableView::rowCounts() const {
    std::vector<long> counts;
    counts.reserve(sections_.size());
    for (const auto& g : sections_) counts.push_back(g.rowCount());
    return counts;
}

// Settles a height in order: the delegate's number, the height of the delegate's view, then the
// title and the table style. The same steps serve headers and footers.
double TableView::automaticHeaderHeight(long section, bool footer) {
    auto source = dataSource_.lock();
    auto delegate = tableDelegate_.lock();
    double asked = TableViewDelegate::kAutomatic;
    if (delegate) {
        asked = footer ? delegate->heightForFooterInSection(*this, section)
                       : delegate->heightForHeaderInSection(*this, section);
    }
    // Zero is a real answer and hides the header; only a negative one falls through to the view
    // and the title.
    if (asked >= 0) return asked;
    std::shared_ptr<View> view;
    if (delegate) {
        view = footer ? delegate->viewForFooterInSection(*this, section)
                      : delegate->viewForHeaderInSection(*this, section);
    }
    // A view that has no height yet gets the table's default instead of collapsing to nothing.
    if (view)
        return view->frame().height() > 0 ? view->frame().height()
                                          : (footer ? sectionFooterHeight_ : sectionHeaderHeight_);
    std::optional<std::string> title;
    if (source) {
        title =
            footer ? source->titleForFooterInSection(*this, section) : source->titleForHeaderInSection(*this, section);
    }
    if (style_ == TableViewStyle::Plain) {
        if (!title) return 0;
        return footer ? sectionFooterHeight_ : sectionHeaderHeight_;
    }
    if (title) {
        // The title wraps within the table's width less 30. A measured height of 16.2 rounds up to
        // 17, giving a footer of 31 and a header of 38, or sectionHeaderHeight_ if that is larger.
        double text = std::ceil(measureText(*title, Font::system(14), {bounds().width() - 30, kUnlimited}).height);
        return footer ? text + 14 : std::max(sectionHeaderHeight_, text + 21);
    }
    if (footer) return sectionFooterHeight_;
    // Without a title, the first header keeps its full height, while later ones shrink to 17, or
    // to 0 when sectionFooterHeight_ isn't positive.
    return section == 0 ? sectionHeaderHeight_ : sectionFooterHeight_ > 0 ? 17 : 0;
}

// Stacks everything from the top with a running y: with a header of 30 and two rows of 44, the
// rows start at 30 and 74 and the footer at 118. The optional map gives heights already known,
// keyed by the rows' present paths.
void TableView::computeGeometry(const std::map<IndexPath, double>* measured) {
    // Set before the data source and the delegate are asked, since a callback that asks the table
    // for a rectangle passes through ensureGeometry and would otherwise start this computation
    // again.
    geometryValid_ = true;
    scrollTarget_.reset();
    estimatedRows_ = 0;
    auto source = dataSource_.lock();
    auto delegate = tableDelegate_.lock();
    long count = source ? std::max(0L, source->numberOfSectionsInTableView(*this)) : 0;
    sections_.clear();
    sections_.reserve(static_cast<size_t>(count));
    double width = bounds().width();
    double y = 0;
    if (tableHeaderView_) {
        double h = tableHeaderView_->frame().height();
        // Only the width follows the table; the view keeps its own height. Animation is off so
        // that a surrounding animation block doesn't animate this resize.
        View::performWithoutAnimation([&] { tableHeaderView_->setFrame({0, 0, width, h}); });
        y = h;
    }
    for (long s = 0; s < count; ++s) {
        SectionGeometry g;
        long rows = std::max(0L, source->numberOfRowsInSection(*this, s));
        g.top = y;
        g.header = automaticHeaderHeight(s, false);
        y += g.header;
        g.rows.reserve(static_cast<size_t>(rows));
        for (long r = 0; r < rows; ++r) {
            RowGeometry row{.top = y};
            if (measured) {
                // A known height skips both the estimate and the delegate, and the row isn't
                // counted in estimatedRows_.
                if (auto known = measured->find({s, r}); known != measured->end()) {
                    row.height = known->second;
                    g.rows.push_back(row);
                    y += row.height;
                    continue;
                }
            }
            double estimate =
                delegate ? delegate->estimatedHeightForRowAtIndexPath(*this, {s, r}) : TableViewDelegate::kAutomatic;
            // The delegate's estimate comes first, then the table's. If neither is positive, the
            // real height is asked for right here, for each such row, however far from view it
            // lies.
            if (estimate <= 0) estimate = estimatedRowHeight_;
            if (estimate > 0) {
                row.height = estimate;
                row.measured = false;
                ++estimatedRows_;
            } else {
                double h = delegate ? delegate->heightForRowAtIndexPath(*this, {s, r}) : TableViewDelegate::kAutomatic;
                // Negative means the table's rowHeight_. Zero is kept, and such a row is left out
                // by indexPathsForRowsInRect.
                row.height = h < 0 ? rowHeight_ : h;
            }
            g.rows.push_back(row);
            y += row.height;
        }
        g.footerTop = y;
        g.footer = automaticHeaderHeight(s, true);
        y += g.footer;
        g.bottom = y;
        sections_.push_back(std::move(g));
    }
    if (tableFooterView_) {
        double h = tableFooterView_->frame().height();
        View::performWithoutAnimation([&] { tableFooterView_->setFrame({0, y, width, h}); });
        y += h;
    }
    setContentSize({width, y});
    // Stays true when heights were carried over, even with no estimate left, so that the next
    // applyUpdates collects them again instead of asking for them anew.
    estimates_ = estimatedRows_ > 0 || (measured && !measured->empty());
    // Has to come last: it looks rows up in the finished sections_ and may shift the content
    // offset.
    measureRowsNearView();
}

// Moves everything from the given row downwards after heights have changed; what lies above keeps
// its place. Heights are only read here, so they must be set before the call.
void TableView::placeRowsFrom(long first, long firstRow) {
    double y = 0;
    if (tableHeaderView_) y = tableHeaderView_->frame().height();
    // For the first section there is none before it, so y stays at the table header's height.
    if (const auto* before = section(first - 1)) y = before->bottom;
    for (long s = std::max(0L, first); s < sectionCount(); ++s) {
        auto& g = sections_[static_cast<size_t>(s)];
        long r = 0;
        // Continues below the previous row: if that row starts at 100 and is 60 high, placing
        // resumes at 160. The section's own top and header are above the change and stay.
        if (s == first && firstRow > 0 && firstRow <= g.rowCount()) {
            const auto& previous = g.rows[static_cast<size_t>(firstRow - 1)];
            y = previous.top + previous.height;
            r = firstRow;
        } else {
            g.top = y;
            y += g.header;
        }
        for (; r < g.rowCount(); ++r) {
            auto& row = g.rows[static_cast<size_t>(r)];
            row.top = y;
            y += row.height;
        }
        g.footerTop = y;
        y += g.footer;
        g.bottom = y;
    }
    double width = bounds().width();
    if (tableFooterView_) {
        double h = tableFooterView_->frame().height();
        View::performWithoutAnimation([&] { tableFooterView_->setFrame({0, y, width, h}); });
        y += h;
    }
    setContentSize({width, y});
}

// Replaces estimates by real heights for the rows in and around the area. The area is a function
// because shifting the offset between passes can move it. measuring_ turns away nested calls,
// which the delegate's height callback could cause through the table.
void TableView::measureRowsIn(const std::function<Rect()>& area, bool keepView) {
    if (estimatedRows_ == 0 || measuring_) return;
    auto delegate = tableDelegate_.lock();
    measuring_ = true;
    // Each pass measures what meets the area now; rows that came out smaller
    // than their estimate pull more rows in, so a few passes may be needed.
    for (int pass = 0; pass < 16 && estimatedRows_ > 0; ++pass) {
        Rect wanted = area();
        // Half the area's height is added above and below, at least one default row: an area of
        // 600 starting at 1000 is measured from 700 to 1900.
        double margin = std::max(wanted.height() / 2, kDefaultRowHeight);
        Rect near{wanted.minX(), wanted.minY() - margin, std::max(wanted.width(), 1.0), wanted.height() + 2 * margin};
        std::vector<IndexPath> rows;
        for (const auto& ip : indexPathsForRowsInRect(near)) {
            if (!rowAt(ip).measured) rows.push_back(ip);
        }
        if (rows.empty()) break;
        // The first row in view, whose place on the screen is kept.
        std::optional<IndexPath> anchor;
        double anchorTop = 0;
        if (keepView) {
            auto shown = indexPathsForRowsInRect(bounds());
            if (!shown.empty()) {
                anchor = shown.front();
                anchorTop = rowAt(*anchor).top;
            }
        }
        for (const auto& ip : rows) {
            auto& row = rowAt(ip);
            double h = delegate ? delegate->heightForRowAtIndexPath(*this, ip) : TableViewDelegate::kAutomatic;
            row.height = h < 0 ? rowHeight_ : h;
            row.measured = true;
            // estimatedRows_ has to fall together with each flag set, as it ends the passes and
            // lets later calls return early.
            --estimatedRows_;
        }
        // The paths are in table order, so the first one is the topmost row whose height may have
        // changed.
        placeRowsFrom(rows.front().section, rows.front().row);
        double moved = 0;
        if (anchor) {
            // If two rows above the anchor grew from 44 to 60, the anchor moved by 32, and
            // shifting the offset by 32 leaves it where the user saw it.
            moved = rowAt(*anchor).top - anchorTop;
            if (moved != 0) shiftContentOffset({0, moved});
        }
        if (scrollTarget_) {
            const auto* g = section(scrollTarget_->row.section);
            const auto* target = g ? g->row(scrollTarget_->row.row) : nullptr;
            // An animated scroll toward a row must follow that row. If it moved by 50 and the
            // offset was shifted by 32, the remaining 18 goes to the animation's target; when the
            // row is gone or the target can't be moved, tracking stops.
            double followed = target ? target->top - scrollTarget_->top - moved : 0;
            if (!target || (followed != 0 && !moveScrollAnimationTarget({0, followed}))) {
                scrollTarget_.reset();
            } else {
                scrollTarget_->top = target->top;
            }
        }
    }
    measuring_ = false;
}

void TableView::measureRowsNearView() {
    // Without a height nothing is in view, so the estimates stay until a later call.
    if (estimatedRows_ == 0 || bounds().height() <= 0) return;
    measureRowsIn([this] { return bounds(); }, true);
}

// One branch is enough, since reloadData computes the geometry itself.
void TableView::ensureGeometry() {
    if (needsReload_) {
        reloadData();
    } else if (!geometryValid_) {
        computeGeometry();
    }
}

long TableView::numberOfSections() {
    ensureGeometry();
    return sectionCount();
}

long TableView::numberOfRowsInSection(long index) {
    ensureGeometry();
    const auto* g = section(index);
    return g ? g->rowCount() : 0;
}

// An index without a section gives an empty rectangle, as do the row, header and footer lookups
// below.
Rect TableView::rectForSection(long index) {
    ensureGeometry();
    const auto* g = section(index);
    return g ? Rect{0, g->top, bounds().width(), g->bottom - g->top} : Rect{};
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& ip) {
    ensureGeometry();
    const auto* g = section(ip.section);
    const auto* r = g ? g->row(ip.row) : nullptr;
    return r ? Rect{0, r->top, bounds().width(), r->height} : Rect{};
}

Rect TableView::rectForHeaderInSection(long index) {
    ensureGeometry();
    const auto* g = section(index);
    return g ? Rect{0, g->top, bounds().width(), g->header} : Rect{};
}

Rect TableView::rectForFooterInSection(long index) {
    ensureGeometry();
    const auto* g = section(index);
    return g ? Rect{0, g->footerTop, bounds().width(), g->footer} : Rect{};
}

namespace {

// The last row of a section whose top is at or above y, or the end when
// every row lies below it (rows are in order).
template <class Rows>
auto lastRowFrom(const Rows& rows, double y) {
    // For tops 0, 44 and 88 and a y of 50, the search stops at 88 and steps back to 44. Among rows
    // sharing a top, the last one is found, which passes over rows of zero height before it.
    auto below = std::upper_bound(rows.begin(), rows.end(), y, [](double v, const auto& row) { return v < row.top; });
    return below == rows.begin() ? rows.end() : below - 1;
}

}  // namespace

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point p) {
    ensureGeometry();
    if (p.x < 0 || p.x >= bounds().width()) return std::nullopt;
    long s = 0;
    for (const auto& g : sections_) {
        // The upper edge belongs to a row and the lower one doesn't, so a point on the border of
        // two rows picks the lower row. Points on headers and footers match no section's rows.
        if (p.y >= g.top + g.header && p.y < g.footerTop) {
            auto row = lastRowFrom(g.rows, p.y);
            if (row == g.rows.end()) return std::nullopt;
            if (p.y < row->top + row->height) return IndexPath{s, row - g.rows.begin()};
        }
        ++s;
    }
    return std::nullopt;
}

std::vector<IndexPath> TableView::indexPathsForRowsInRect(const Rect& rect) {
    ensureGeometry();
    std::vector<IndexPath> out;
    long s = 0;
    for (const auto& g : sections_) {
        if (g.footerTop > rect.minY() && g.top + g.header < rect.maxY()) {
            auto row = lastRowFrom(g.rows, rect.minY());
            // The rectangle starts above this section's first row, so the walk begins with that
            // row.
            if (row == g.rows.end()) row = g.rows.begin();
            for (; row != g.rows.end() && row->top < rect.maxY(); ++row) {
                // Rows that only touch the rectangle's edge or have no height are left out.
                if (row->top + row->height > rect.minY() && row->height > 0) out.push_back({s, row - g.rows.begin()});
            }
        }
        ++s;
    }
    return out;
}

}  // namespace platform::ui
