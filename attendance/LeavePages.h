#pragma once
// The rows of a leave list and how its pages come in. Each reply is merged
// by the request it answers: a first page replaces the rows, a next page
// appends those of its requests not shown yet (same id). A reply to a
// request that a newer first page has overtaken is dropped, so overlapping
// loads (a pull-down while a reload is out) never show a row twice or mix an
// old list into a new one. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Date.h"

namespace quv {

class AttandanceLeaveModel;

class LeavePages {
public:
    using List = std::vector<std::shared_ptr<AttandanceLeaveModel>>;
    // What a request was: a first page or a next one, and the first page it follows.
    struct Request {
        bool firstPage = true;
        uint64_t generation = 0;
    };

    // A first page overtakes every request sent before it.
    Request firstPage();
    Request nextPage() const { return {.firstPage = false, .generation = generation_}; }
    // The cursor of a next page: the `dt` of the last row (none without rows).
    std::optional<platform::Date> cursor() const;

    // Merges the reply; false when it was dropped as overtaken.
    bool apply(const Request& request, const List& page);

    const List& rows() const { return rows_; }
    List& rows() { return rows_; }
    // Removes the row of the request with that id; whether there was one.
    bool removeId(int64_t leaveId);

private:
    List rows_;
    uint64_t generation_ = 0;
};

}  // namespace quv
