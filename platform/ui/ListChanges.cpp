/*
 * Works out where old rows land by building, for each new section, a list of what fills each
 * place, then checking it against the new counts. Sections are settled first, because inserted
 * rows name new sections while deleted and reloaded rows name old ones.
 */
#include "platform/ui/ListChanges.h"

#include <algorithm>

namespace platform::ui {

std::optional<std::map<IndexPath, IndexPath>> mapListChanges(const ListChanges& u, const std::vector<long>& oldCounts,
                                                             long newSectionCount,
                                                             const std::function<long(long)>& newCount) {
    long oldSections = static_cast<long>(oldCounts.size());
    // Old sections to new ones: deleted ones go, inserted ones come in between.
    std::vector<long> sectionList;  // old index, or -1 for a new section
    for (long s = 0; s < oldSections; ++s) {
        if (!u.deletedSections.count(s)) sectionList.push_back(s);
    }
    // The set runs in ascending order, so each index is already a final place. Deleting 1 of three
    // sections and inserting 0 and 2 gives [0, 2], [-1, 0, 2], then [-1, 0, -1, 2].
    for (long s : u.insertedSections) {
        if (s < 0 || s > static_cast<long>(sectionList.size())) return std::nullopt;
        sectionList.insert(sectionList.begin() + s, -1);
    }
    if (newSectionCount != static_cast<long>(sectionList.size())) return std::nullopt;

    std::map<IndexPath, IndexPath> moved;
    for (size_t ns = 0; ns < sectionList.size(); ++ns) {
        long s = sectionList[ns];
        long section = static_cast<long>(ns);
        if (s < 0 || u.reloadedSections.count(s)) continue;  // all new rows
        std::vector<long> list;                              // old row; -1 new; -2 reloaded in place
        for (long r = 0; r < oldCounts[static_cast<size_t>(s)]; ++r) {
            IndexPath ip{s, r};
            if (std::find(u.deletedRows.begin(), u.deletedRows.end(), ip) != u.deletedRows.end()) continue;
            bool reloaded = std::find(u.reloadedRows.begin(), u.reloadedRows.end(), ip) != u.reloadedRows.end();
            // A reloaded row holds its place but gets no entry in the result.
            list.push_back(reloaded ? -2 : r);
        }
        std::vector<long> inserts;
        for (const auto& ip : u.insertedRows) {
            if (ip.section == section) inserts.push_back(ip.row);
        }
        // Ascending order makes each index final, as with sections. Rows [1, 2] with inserts 0 and
        // 3 become [-1, 1, 2, -1].
        std::sort(inserts.begin(), inserts.end());
        for (long r : inserts) {
            if (r < 0 || r > static_cast<long>(list.size())) return std::nullopt;
            list.insert(list.begin() + r, -1);
        }
        if (static_cast<long>(list.size()) != std::max(0L, newCount(section))) return std::nullopt;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] >= 0) moved[{s, list[i]}] = {section, static_cast<long>(i)};
        }
    }
    return moved;
}

}  // namespace platform::ui
