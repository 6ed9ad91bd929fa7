// The table's section geometry: the heights read from the data source and
// the delegate, where each section, header, row and footer lies, and which
// rows a point or rectangle meets.
#include <algorithm>
#include <cmath>

#include "platform/ui/TableView.h"
#include "platform/ui/Text.h"

namespace platform::ui {

const TableView::RowGeometry* TableView::SectionGeometry::row(long index) const {
    if (index < 0 || index >= rowCount()) return nullptr;
    return &rows[static_cast<size_t>(index)];
}

const TableView::SectionGeometry* TableView::section(long index) const {
    if (index < 0 || index >= sectionCount()) return nullptr;
    return &sections_[static_cast<size_t>(index)];
}

std::vector<long> TableView::rowCounts() const {
    std::vector<long> counts;
    counts.reserve(sections_.size());
    for (const auto& g : sections_) counts.push_back(g.rowCount());
    return counts;
}

double TableView::automaticHeaderHeight(long section, bool footer) {
    auto source = dataSource_.lock();
    auto delegate = tableDelegate_.lock();
    double asked = TableViewDelegate::kAutomatic;
    if (delegate) {
        asked = footer ? delegate->heightForFooterInSection(*this, section)
                       : delegate->heightForHeaderInSection(*this, section);
    }
    if (asked >= 0) return asked;
    std::shared_ptr<View> view;
    if (delegate) {
        view = footer ? delegate->viewForFooterInSection(*this, section)
                      : delegate->viewForHeaderInSection(*this, section);
    }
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
        double text = std::ceil(measureText(*title, Font::system(14), {bounds().width() - 30, kUnlimited}).height);
        return footer ? text + 14 : std::max(sectionHeaderHeight_, text + 21);
    }
    if (footer) return sectionFooterHeight_;
    return section == 0 ? sectionHeaderHeight_ : sectionFooterHeight_ > 0 ? 17 : 0;
}

void TableView::computeGeometry() {
    geometryValid_ = true;
    auto source = dataSource_.lock();
    auto delegate = tableDelegate_.lock();
    long count = source ? std::max(0L, source->numberOfSectionsInTableView(*this)) : 0;
    sections_.clear();
    sections_.reserve(static_cast<size_t>(count));
    double width = bounds().width();
    double y = 0;
    if (tableHeaderView_) {
        double h = tableHeaderView_->frame().height();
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
            double h = delegate ? delegate->heightForRowAtIndexPath(*this, {s, r}) : TableViewDelegate::kAutomatic;
            if (h < 0) h = rowHeight_;
            g.rows.push_back({y, h});
            y += h;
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
}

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
    auto below = std::upper_bound(rows.begin(), rows.end(), y, [](double v, const auto& row) { return v < row.top; });
    return below == rows.begin() ? rows.end() : below - 1;
}

}  // namespace

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point p) {
    ensureGeometry();
    if (p.x < 0 || p.x >= bounds().width()) return std::nullopt;
    long s = 0;
    for (const auto& g : sections_) {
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
            if (row == g.rows.end()) row = g.rows.begin();
            for (; row != g.rows.end() && row->top < rect.maxY(); ++row) {
                if (row->top + row->height > rect.minY() && row->height > 0) out.push_back({s, row - g.rows.begin()});
            }
        }
        ++s;
    }
    return out;
}

}  // namespace platform::ui
