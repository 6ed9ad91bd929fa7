#pragma once
// The rows of the score list and how its pages come in. A reply is merged
// by the request it answers, as that request was sent: pull type 1
// replaces the rows, pull type 2 appends the scores not shown yet (same
// id). A first page overtakes every request sent before it, and a reply to
// an overtaken request is dropped, so a load-more that was out when the
// filter changed never mixes old rows into the new list. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

namespace quv {

class ScoreModel;

class ScorePages {
public:
    using List = std::vector<std::shared_ptr<ScoreModel>>;
    struct Request {
        uint64_t pullType = 1;
        uint64_t generation = 0;
    };

    // The stamp of a request of that pull type (1 the newest page, 2 an older one).
    Request stamp(uint64_t pullType);
    // Merges the reply; false when it was dropped as overtaken.
    bool apply(const Request& request, const List& page);

    const List& rows() const { return rows_; }

private:
    List rows_;
    uint64_t generation_ = 0;
};

}  // namespace quv
