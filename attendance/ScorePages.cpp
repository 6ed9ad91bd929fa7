/*
 * Merges reply pages into the shown rows, using a counter to refuse late replies.
 */
#include "attendance/ScorePages.h"

#include <set>

#include "attendance/ScoreModels.h"

namespace quv {

ScorePages::Request ScorePages::stamp(uint64_t pullType) {
    // A load-more stamped 3 is refused once a refresh has raised the counter to 4; a load-more
    // does not raise it.
    if (pullType != 2) ++generation_;
    return {.pullType = pullType, .generation = generation_};
}

bool ScorePages::apply(const Request& request, const List& page) {
    if (request.generation != generation_) return false;
    if (request.pullType != 2) {
        rows_.clear();
        for (const auto& score : page) {
            if (score) rows_.push_back(score);
        }
        return true;
    }
    std::set<int64_t> shown;
    for (const auto& row : rows_) shown.insert(row->scoreId);
    for (const auto& score : page) {
        // `second` is false for a known id, so repeats within the page are skipped too.
        if (score && shown.insert(score->scoreId).second) rows_.push_back(score);
    }
    return true;
}

}  // namespace quv
