// How a leave list merges its pages: by the request each reply answers,
// whatever order the replies come in.
#include "attendance/LeavePages.h"
#include "tests/attendance/AttendanceFixture.h"

using namespace quv;
using namespace quv::test;

namespace {

// Builds one reply's rows, 10 minutes apart: page({1, 2}) passes 10 for id 1 and 20 for id 2. The
// count restarts with each call, so the same id can carry another time in another page.
LeavePages::List page(std::initializer_list<int64_t> ids) {
    LeavePages::List list;
    int64_t minutes = 0;
    for (int64_t id : ids) list.push_back(modelFromDictionary<AttandanceLeaveModel>(leaveJson(id, 0, minutes += 10)));
    return list;
}

TEST(LeavePages, RepliesMergeByTheRequestTheyAnswer) {
    struct Case {
        const char* name;
        std::function<void(LeavePages&)> run;
        std::vector<int64_t> rows;
    };
    const Case cases[] = {
        {.name = "a first page replaces",
         .run =
             [](LeavePages& p) {
                 p.apply(p.firstPage(), page({1, 2}));
                 p.apply(p.firstPage(), page({3}));
             },
         .rows = {3}},
        {.name = "a next page appends and skips what is shown",
         .run =
             [](LeavePages& p) {
                 // Id 2 is built with 20 minutes here and with 10 in the next page, yet it is
                 // skipped, so a row counts as shown by its id and not by its time. The second 3
                 // is dropped too, which means repeats inside one reply are also caught.
                 p.apply(p.firstPage(), page({1, 2}));
                 p.apply(p.nextPage(), page({2, 3, 3}));
             },
         .rows = {1, 2, 3}},
        {.name = "two first pages out at once, answered in order",
         .run =
             [](LeavePages& p) {
                 auto a = p.firstPage();
                 auto b = p.firstPage();
                 p.apply(a, page({1, 2}));
                 p.apply(b, page({1, 2}));
             },
         .rows = {1, 2}},
        {.name = "two first pages out at once, the older answered last",
         .run =
             [](LeavePages& p) {
                 auto a = p.firstPage();
                 auto b = p.firstPage();
                 p.apply(b, page({5, 6}));
                 p.apply(a, page({1, 2}));
             },
         .rows = {5, 6}},
        {.name = "a next page overtaken by a first page",
         .run =
             [](LeavePages& p) {
                 // The next page is asked for while 1 and 2 are shown. Once the newer first page
                 // has replaced them with 7, the rows 3 and 4 continue a list that is gone, so
                 // their reply changes nothing.
                 p.apply(p.firstPage(), page({1, 2}));
                 auto next = p.nextPage();
                 auto first = p.firstPage();
                 p.apply(first, page({7}));
                 p.apply(next, page({3, 4}));
             },
         .rows = {7}},
        {.name = "an empty first page empties the list",
         .run =
             [](LeavePages& p) {
                 p.apply(p.firstPage(), page({1}));
                 p.apply(p.firstPage(), page({}));
             },
         .rows = {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LeavePages pages;
        c.run(pages);
        EXPECT_EQ(leaveIds(pages.rows()), c.rows);
    }
    // The cursor is the time of the last row held, and an empty list has none. Removing an id
    // reports whether a row went, so the second removal of 1 returns false.
    LeavePages pages;
    EXPECT_FALSE(pages.cursor());
    pages.apply(pages.firstPage(), page({1, 2}));
    EXPECT_EQ(pages.cursor(), pages.rows().back()->dt);
    EXPECT_TRUE(pages.removeId(1));
    EXPECT_FALSE(pages.removeId(1));
    EXPECT_EQ(leaveIds(pages.rows()), (std::vector<int64_t>{2}));
}

}  // namespace
