// Reloading the table and applying row and section changes: cells on screen
// follow their rows, measured heights stay with rows that stay, and rows
// that go fade out.
#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/foundation/Console.h"
#include "platform/ui/ListChanges.h"
#include "platform/ui/TableView.h"

namespace platform::ui {

namespace {

// Shared by the fades and the moves, so that all parts of one update run for the same time.
constexpr Duration kTableUpdateDuration{300};

}  // namespace

void TableView::reloadData() {
    // Cleared first: a callback below that asks for geometry would otherwise find it set in
    // ensureGeometry and start another reload.
    needsReload_ = false;
    willReloadData();
    // Walks a copy, so that the loop doesn't depend on what recycle does to visible_.
    for (auto& [ip, cell] : std::map<IndexPath, std::shared_ptr<TableViewCell>>(visible_)) recycle(ip, cell);
    visible_.clear();
    for (auto* shown : {&headers_, &footers_}) {
        for (auto& [s, v] : *shown) {
            v->removeFromSuperview();
            // Only a header-footer view with an identifier can be handed out again; other views
            // are just removed.
            if (auto hf = std::dynamic_pointer_cast<TableViewHeaderFooterView>(v); hf && !hf->reuseIdentifier().empty())
                reusableHeaders_[hf->reuseIdentifier()].push_back(hf);
        }
        shown->clear();
    }
    selected_.clear();
    // Selection and delete confirmation are kept by path, and after a reload the same path may
    // mean another row, so both are dropped.
    confirming_.reset();
    computeGeometry();
    setNeedsLayout();
}

void TableView::beginUpdates() {
    // Only the outermost call makes a new set, so nested blocks add to the same one.
    if (updateDepth_++ == 0) pending_ = std::make_unique<ListChanges>();
}

void TableView::endUpdates() {
    // An end without a matching begin is ignored, which keeps the depth from going below zero.
    if (updateDepth_ == 0) return;
    if (--updateDepth_ > 0) return;
    // Taken out before it is applied: a callback that begins a new block would otherwise replace
    // the set still being read.
    auto update = std::move(pending_);
    // The whole block is applied as Automatic; animations passed to single calls inside it aren't
    // used.
    if (update && !update->empty()) applyUpdates(*update, TableViewRowAnimation::Automatic);
}

// The common path of the insert, delete and reload methods. Inside a block the change is only
// collected; outside it is applied at once, so the data source must already report the new counts.
void TableView::change(const std::function<void(ListChanges&)>& add, TableViewRowAnimation animation) {
    if (updateDepth_ > 0 && pending_) {
        add(*pending_);
        return;
    }
    ListChanges changes;
    add(changes);
    applyUpdates(changes, animation);
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& ips, TableViewRowAnimation animation) {
    change([&](ListChanges& c) { c.reloadedRows.insert(c.reloadedRows.end(), ips.begin(), ips.end()); }, animation);
}

void TableView::reloadSections(const std::set<long>& sections, TableViewRowAnimation animation) {
    change([&](ListChanges& c) { c.reloadedSections.insert(sections.begin(), sections.end()); }, animation);
}

void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& ips, TableViewRowAnimation animation) {
    change([&](ListChanges& c) { c.insertedRows.insert(c.insertedRows.end(), ips.begin(), ips.end()); }, animation);
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& ips, TableViewRowAnimation animation) {
    change([&](ListChanges& c) { c.deletedRows.insert(c.deletedRows.end(), ips.begin(), ips.end()); }, animation);
}

void TableView::insertSections(const std::set<long>& sections, TableViewRowAnimation animation) {
    change([&](ListChanges& c) { c.insertedSections.insert(sections.begin(), sections.end()); }, animation);
}

void TableView::deleteSections(const std::set<long>& sections, TableViewRowAnimation animation) {
    change([&](ListChanges& c) { c.deletedSections.insert(sections.begin(), sections.end()); }, animation);
}

// Compares the stored row counts, which are from before the change, with what the data source
// reports now, then carries cells, selection, confirmation and measured heights from old paths to
// new ones.
void TableView::applyUpdates(const ListChanges& u, TableViewRowAnimation animation) {
    // A pending reload reads everything afresh, which covers these changes too.
    if (needsReload_) {
        reloadData();
        return;
    }
    auto source = dataSource_.lock();
    if (!source) return;
    long newSections = std::max(0L, source->numberOfSectionsInTableView(*this));
    auto mapped =
        mapListChanges(u, rowCounts(), newSections, [&](long s) { return source->numberOfRowsInSection(*this, s); });
    // The counts must add up: a section of 5 rows with one deleted has to report 4. If they don't,
    // a full reload replaces the animated update.
    if (!mapped) {
        console::log("ui: table changes do not match the data source; reloading the table");
        reloadData();
        return;
    }
    const auto& moved = *mapped;

    // Cells on screen follow their rows; cells of rows that went fade out.
    bool animate = animation != TableViewRowAnimation::None;
    // moved leads from old path to new path: with row 1 deleted, row 2 leads to row 1. A cell
    // whose row isn't in it is leaving.
    std::map<IndexPath, std::shared_ptr<TableViewCell>> kept;
    std::map<std::shared_ptr<TableViewCell>, Rect> before;
    std::vector<std::pair<IndexPath, std::shared_ptr<TableViewCell>>> leaving;
    for (auto& [ip, cell] : visible_) {
        auto it = moved.find(ip);
        if (it != moved.end()) {
            kept[it->second] = cell;
            // Remembered now because tile() puts the cells at their new frames; the move animation
            // starts from here.
            before[cell] = cell->frame();
        } else {
            leaving.emplace_back(ip, cell);
        }
    }
    std::set<IndexPath> newSelection;
    for (const auto& ip : selected_) {
        if (auto it = moved.find(ip); it != moved.end()) newSelection.insert(it->second);
    }
    selected_ = newSelection;
    if (confirming_) {
        auto it = moved.find(*confirming_);
        if (it == moved.end()) {
            confirming_.reset();
        } else {
            confirming_ = it->second;
        }
    }
    // Leaving cells must be out of visible_ before tile() runs; from here on only the leaving list
    // tracks them.
    visible_ = kept;
    // These are kept by section number, which may have changed, so they are taken down before
    // tile().
    for (auto* shown : {&headers_, &footers_}) {
        for (auto& [s, v] : *shown) v->removeFromSuperview();
        shown->clear();
    }
    // Rows that stay and were measured keep their heights; reloaded rows are asked again.
    std::map<IndexPath, double> measured;
    // Must be read before computeGeometry, which clears sections_. The heights are stored under
    // the new paths, while the reload sets hold old ones.
    if (estimates_) {
        std::set<IndexPath> reloaded(u.reloadedRows.begin(), u.reloadedRows.end());
        for (const auto& [from, to] : moved) {
            const auto* g = section(from.section);
            const auto* row = g ? g->row(from.row) : nullptr;
            if (row && row->measured && !reloaded.count(from) && !u.reloadedSections.count(from.section))
                measured[to] = row->height;
        }
    }
    computeGeometry(&measured);
    tile();
    for (auto& [ip, cell] : visible_) styleCell(*cell, ip);

    std::weak_ptr<View> weak = sharedView();
    for (auto& [ip, cell] : leaving) {
        if (!animate) {
            recycle(ip, cell);
            continue;
        }
        IndexPath oldIp = ip;
        std::shared_ptr<TableViewCell> c = cell;
        // The cell is captured strongly to live until its fade ends, the table weakly so that the
        // animation doesn't keep it alive.
        View::animate(
            kTableUpdateDuration, [c] { c->setAlpha(0); },
            [weak, c, oldIp](bool) {
                auto table = std::static_pointer_cast<TableView>(weak.lock());
                // Back to opaque before recycling, or the cell would come back invisible when it
                // is used again.
                View::performWithoutAnimation([&] { c->setAlpha(1); });
                if (table) {
                    table->recycle(oldIp, c);
                } else {
                    c->removeFromSuperview();
                }
            });
    }
    if (!animate) return;
    for (auto& [ip, cell] : visible_) {
        auto old = before.find(cell);
        if (old != before.end()) {
            // tile() has already set the final frame. A cell that moved from 132 to 88 is put back
            // at 132 without animation, then animated to 88; cells without an old frame fade in
            // instead.
            Rect target = cell->frame();
            if (target == old->second) continue;
            View::performWithoutAnimation([&] { cell->setFrame(old->second); });
            std::shared_ptr<TableViewCell> c = cell;
            View::animate(kTableUpdateDuration, [c, target] { c->setFrame(target); });
        } else {
            std::shared_ptr<TableViewCell> c = cell;
            View::performWithoutAnimation([&] { c->setAlpha(0); });
            View::animate(kTableUpdateDuration, [c] { c->setAlpha(1); });
        }
    }
}

}  // namespace platform::ui
