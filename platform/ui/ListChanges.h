#pragma once
// Inside the framework: how rows (or items) move when a list applies
// insertions, deletions and reloads together, as table and collection views
// do. Deletions count by the old index paths, insertions by the new ones.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/ui/IndexPath.h"

namespace platform::ui {

struct ListChanges {
    std::set<long> deletedSections, insertedSections, reloadedSections;
    std::vector<IndexPath> deletedRows, insertedRows, reloadedRows;
    bool empty() const {
        return deletedSections.empty() && insertedSections.empty() && reloadedSections.empty() && deletedRows.empty() &&
               insertedRows.empty() && reloadedRows.empty();
    }
};

// Old index paths that survive, mapped to their new places. nullopt when the
// changes do not add up to the counts the data source answers now.
std::optional<std::map<IndexPath, IndexPath>> mapListChanges(const ListChanges& changes,
                                                             const std::vector<long>& oldCounts, long newSectionCount,
                                                             const std::function<long(long section)>& newCount);

}  // namespace platform::ui
