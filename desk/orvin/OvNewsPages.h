#pragma once
// The Orvin home's news rows, merged by the request each page answers. A
// first page (the first load, a pull-down, a sign-in) replaces the rows; a
// later page (a pull-up) is appended, without the items already shown
// (same id). Requests may overlap and answer in any order: a first page
// older than the one shown is dropped, and so is a later page asked for
// rows that a first page has replaced since, so no row shows twice.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "platform/foundation/Date.h"

namespace quv {

class EducationAidModel;

class OvNewsPages {
public:
    using Items = std::vector<std::shared_ptr<EducationAidModel>>;

    // What a request was sent for: a first page or the page older than the
    // rows of one first page.
    struct Ticket {
        uint64_t generation = 0;
        bool firstPage = true;
    };
    enum class Merged { Stale, Replaced, Appended };

    // A ticket for a new first page.
    Ticket beginFirstPage();
    // A ticket for the page older than the rows shown now.
    Ticket beginOlderPage() const;
    // Merges the answer of the ticket into `rows` (the rows shown, which
    // only this class changes): Stale leaves them as they are.
    Merged merge(const Ticket& ticket, const Items& page, Items& rows);

    // The date of the last row; nullopt when there is none.
    static std::optional<platform::Date> lastDate(const Items& rows);

private:
    uint64_t issued_ = 0;
    // The first page whose rows are shown (0: none yet).
    uint64_t shown_ = 0;
    std::unordered_set<int64_t> ids_;
};

}  // namespace quv
