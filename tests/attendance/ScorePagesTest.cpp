// How the score list merges its pages: by the pull type of the request a
// reply answers (whatever the list asks next), skipping scores shown
// already on an older page, and dropping a reply that a newer first page
// has overtaken.
#include <gtest/gtest.h>

#include "attendance/ScoreModels.h"
#include "attendance/ScorePages.h"

using namespace quv;

namespace {

// Builds a page of scores from bare ids, so that the table of cases can write replies and merged
// rows as plain numbers; scoreIdsShown() does the reverse for the rows that come out. The scores
// carry nothing but scoreId, which is enough to tell new ones from repeats. A case stamps requests
// and applies replies in any order it likes, and the rows are compared once at its end.
ScorePages::List scorePageOf(const std::vector<int64_t>& ids) {
    ScorePages::List list;
    for (int64_t id : ids) {
        auto score = std::make_shared<ScoreModel>();
        score->scoreId = id;
        list.push_back(score);
    }
    return list;
}

std::vector<int64_t> scoreIdsShown(const ScorePages& pages) {
    std::vector<int64_t> ids;
    for (const auto& score : pages.rows()) ids.push_back(score->scoreId);
    return ids;
}

TEST(ScorePages, RepliesMergeByTheRequestTheyAnswer) {
    // An 's' step uses pullType; an 'a' step uses index, page and applied. The index counts stamps
    // and not steps, so index 1 is the second request stamped, wherever it stands in the case.
    struct Step {
        char action;  // 's' stamps a request of the pull type, 'a' applies the reply to stamp `index`
        uint64_t pullType = 0;
        size_t index = 0;
        std::vector<int64_t> page = {};
        bool applied = true;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<int64_t> rows;
    };
    // Pull type 1 asks for a first page and 2 for an older one. In the third case the reply to
    // stamp 2 leaves {9}; the reply to stamp 1, stamped before that first page, is then refused,
    // so 3 never shows.
    const std::vector<Case> cases = {
        {.name = "a first page replaces, an older one appends what is new",
         .steps = {{.action = 's', .pullType = 1},
                   {.action = 'a', .index = 0, .page = {1, 2, 3}},
                   {.action = 's', .pullType = 2},
                   {.action = 'a', .index = 1, .page = {3, 4}}},
         .rows = {1, 2, 3, 4}},
        {.name = "a first page answered after a load-more was sent still replaces",
         .steps = {{.action = 's', .pullType = 1},
                   {.action = 'a', .index = 0, .page = {1, 2}},
                   {.action = 's', .pullType = 1},
                   {.action = 's', .pullType = 2},
                   {.action = 'a', .index = 1, .page = {5, 6}},
                   {.action = 'a', .index = 2, .page = {7}}},
         .rows = {5, 6, 7}},
        {.name = "a load-more overtaken by a new first page is dropped",
         .steps = {{.action = 's', .pullType = 1},
                   {.action = 'a', .index = 0, .page = {1, 2}},
                   {.action = 's', .pullType = 2},
                   {.action = 's', .pullType = 1},
                   {.action = 'a', .index = 2, .page = {9}},
                   {.action = 'a', .index = 1, .page = {3}, .applied = false}},
         .rows = {9}},
        {.name = "an empty first page empties the list",
         .steps = {{.action = 's', .pullType = 1},
                   {.action = 'a', .index = 0, .page = {1}},
                   {.action = 's', .pullType = 1},
                   {.action = 'a', .index = 1, .page = {}}},
         .rows = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScorePages pages;
        std::vector<ScorePages::Request> sent;
        for (const auto& step : c.steps) {
            if (step.action == 's') {
                sent.push_back(pages.stamp(step.pullType));
            } else {
                // The return value says whether the reply was merged. at() throws for an index
                // that no earlier 's' step has stamped, so a slip in the table fails the test.
                EXPECT_EQ(pages.apply(sent.at(step.index), scorePageOf(step.page)), step.applied);
            }
        }
        EXPECT_EQ(scoreIdsShown(pages), c.rows);
    }
}

}  // namespace
