/*
 * Keeps a leave list's rows in step with replies that may come late or overlap, by a generation
 * number and by request id.
 */
#include "attendance/LeavePages.h"

#include <algorithm>
#include <set>

#include "attendance/AttendanceModels.h"

namespace quv {

LeavePages::Request LeavePages::firstPage() {
    return {.firstPage = true, .generation = ++generation_};
}

std::optional<platform::Date> LeavePages::cursor() const {
    if (rows_.empty() || !rows_.back()) return std::nullopt;
    return rows_.back()->dt;
}

bool LeavePages::apply(const Request& request, const List& page) {
    if (request.generation != generation_) return false;
    if (request.firstPage) rows_.clear();
    // Ids already listed and ids met earlier in the same page both count as shown: rows 7, 6, 5
    // and a page of 5, 4, 4 gain just 4.
    std::set<int64_t> shown;
    for (const auto& row : rows_) shown.insert(row->attanLeaveId);
    for (const auto& leave : page) {
        if (leave && shown.insert(leave->attanLeaveId).second) rows_.push_back(leave);
    }
    return true;
}

bool LeavePages::removeId(int64_t leaveId) {
    auto found = std::find_if(rows_.begin(), rows_.end(),
                              [leaveId](const auto& row) { return row && row->attanLeaveId == leaveId; });
    if (found == rows_.end()) return false;
    rows_.erase(found);
    return true;
}

}  // namespace quv
