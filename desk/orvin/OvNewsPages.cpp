/*
 * Merges pages into the rows by generation number, so that late answers neither bring back old
 * rows nor repeat one.
 */
#include "desk/orvin/OvNewsPages.h"

#include "desk/DeskItemModels.h"

namespace quv {

OvNewsPages::Ticket OvNewsPages::beginFirstPage() {
    return {.generation = ++issued_, .firstPage = true};
}

OvNewsPages::Ticket OvNewsPages::beginOlderPage() const {
    return {.generation = shown_, .firstPage = false};
}

OvNewsPages::Merged OvNewsPages::merge(const Ticket& ticket, const Items& page, Items& rows) {
    if (ticket.firstPage) {
        // With first pages 1 and 2 asked for and 2 already shown, the answer to 1 is stale.
        if (ticket.generation < shown_) return Merged::Stale;
        shown_ = ticket.generation;
        rows.clear();
        ids_.clear();
    } else if (ticket.generation != shown_) {
        return Merged::Stale;
    }
    rows.reserve(rows.size() + page.size());
    for (const auto& item : page) {
        // insert reports false for an id already present, so repeats are dropped, as are null
        // items.
        if (item && ids_.insert(item->aidId).second) rows.push_back(item);
    }
    return ticket.firstPage ? Merged::Replaced : Merged::Appended;
}

std::optional<platform::Date> OvNewsPages::lastDate(const Items& rows) {
    if (rows.empty() || !rows.back()) return std::nullopt;
    return rows.back()->dt;
}

}  // namespace quv
