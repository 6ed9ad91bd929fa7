// Tables whose rows carry an estimated height: rows are measured when they
// come near the view, the rows in view do not jump as rows above them are
// measured, scrolling to a row lands where a table that measured every row
// up front would put it, and changes keep the heights already measured.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/screens/ScreenFixture.h"

using namespace platform::ui;
using platform::Duration;

namespace {

// Rows of one section whose heights differ from row to row (20 to 119
// points), asked for one at a time; with `estimate` above zero the rows
// say they are about that high until measured.
class EstimatedHeightRows : public TableViewDataSource, public TableViewDelegate {
public:
    long count = 1000;
    double estimate = 0;
    std::vector<long> inserted;  // rows added at the top, by their labels
    std::set<long> asked;        // rows whose height was asked
    int askedTimes = 0;

    static double heightOf(long label) { return 20 + static_cast<double>((label * 37) % 100); }
    long labelOf(long row) const {
        long added = static_cast<long>(inserted.size());
        return row < added ? inserted[static_cast<size_t>(row)] : row - added;
    }
    long numberOfRowsInSection(TableView&, long) override { return count + static_cast<long>(inserted.size()); }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& ip) override {
        auto cell = table.dequeueReusableCellWithIdentifier("row");
        if (!cell) cell = View::make<TableViewCell>(TableViewCellStyle::Default, "row");
        cell->textLabel()->setText("r" + std::to_string(labelOf(ip.row)));
        return cell;
    }
    double heightForRowAtIndexPath(TableView&, const IndexPath& ip) override {
        asked.insert(labelOf(ip.row));
        ++askedTimes;
        return heightOf(labelOf(ip.row));
    }
    double estimatedHeightForRowAtIndexPath(TableView&, const IndexPath&) override {
        return estimate > 0 ? estimate : kAutomatic;
    }
};

// What a person sees: each visible row's label and where it is on the screen.
using EstimatedHeightsView = std::vector<std::pair<std::string, double>>;

EstimatedHeightsView estimatedHeightsShown(TableView& table) {
    EstimatedHeightsView out;
    for (const auto& ip : table.indexPathsForVisibleRows()) {
        auto cell = table.cellForRowAtIndexPath(ip);
        if (!cell) continue;
        EXPECT_EQ(cell->frame(), table.rectForRowAtIndexPath(ip)) << ip.description();
        out.emplace_back(cell->textLabel()->text(), cell->frame().minY() - table.contentOffset().y);
    }
    return out;
}

class TableEstimatedHeightsTest : public quv::test::ScreenTest {
protected:
    std::shared_ptr<TableView> addTable(const std::shared_ptr<EstimatedHeightRows>& source, Rect frame) {
        auto table = View::make<TableView>(frame);
        table->setDataSource(source);
        table->setDelegate(source);
        window->addSubview(table);
        window->layoutIfNeeded();
        return table;
    }
    double exactHeight(long rows) {
        double sum = 0;
        for (long r = 0; r < rows; ++r) sum += EstimatedHeightRows::heightOf(r);
        return sum;
    }
};

}  // namespace

TEST_F(TableEstimatedHeightsTest, OnlyTheRowsNearTheViewAreMeasuredAndTheContentSizeFollows) {
    struct Case {
        const char* what;
        double tableEstimate;  // the table's own
        double rowEstimate;    // the delegate's
    } cases[] = {
        {.what = "table estimate", .tableEstimate = 60, .rowEstimate = 0},
        {.what = "delegate estimate", .tableEstimate = 0, .rowEstimate = 90},
        {.what = "delegate over table", .tableEstimate = 30, .rowEstimate = 70},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        auto source = std::make_shared<EstimatedHeightRows>();
        source->estimate = k.rowEstimate;
        auto table = View::make<TableView>(Rect{0, 0, 320, 568});
        table->setEstimatedRowHeight(k.tableEstimate);
        table->setDataSource(source);
        table->setDelegate(source);
        window->addSubview(table);
        window->layoutIfNeeded();

        const double used = k.rowEstimate > 0 ? k.rowEstimate : k.tableEstimate;
        // The rows in view and a margin of half a screen below them, no more.
        ASSERT_FALSE(source->asked.empty());
        EXPECT_EQ(*source->asked.begin(), 0);
        const long measured = *source->asked.rbegin() + 1;
        EXPECT_EQ(static_cast<long>(source->asked.size()), measured);
        EXPECT_GE(exactHeight(measured), 568.0);
        EXPECT_LT(exactHeight(measured - 1), 568.0 * 1.5 + 120);
        EXPECT_EQ(source->askedTimes, measured);
        EXPECT_DOUBLE_EQ(table->contentSize().height, exactHeight(measured) + used * double(1000 - measured));
        // Every row in view shows at its measured place.
        auto shown = estimatedHeightsShown(*table);
        ASSERT_FALSE(shown.empty());
        double y = 0;
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].first, "r" + std::to_string(i));
            EXPECT_DOUBLE_EQ(shown[i].second, y);
            y += EstimatedHeightRows::heightOf(static_cast<long>(i));
        }

        // Swept to the end, every row has been measured once and the content is exact.
        for (int i = 0; i < 400 && table->contentOffset().y + 568 < table->contentSize().height; ++i) {
            input.pan({160, 500}, {160, 100}, Duration(600), 12);
            input.wait(Duration(3000));
        }
        EXPECT_EQ(source->asked.size(), 1000u);
        EXPECT_EQ(source->askedTimes, 1000);
        EXPECT_DOUBLE_EQ(table->contentSize().height, exactHeight(1000));
        EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath({0, 999}).maxY(), exactHeight(1000));
        EXPECT_EQ(estimatedHeightsShown(*table).back().first, "r999");
        table->removeFromSuperview();
    }
}

TEST_F(TableEstimatedHeightsTest, RowsInViewFollowTheFingerWhileRowsAboveAreMeasured) {
    // Far down a table on estimates, then dragged back up slowly: rows above
    // the view are measured as they come near, and what is on the screen
    // moves exactly as far as the finger, every step.
    auto source = std::make_shared<EstimatedHeightRows>();
    source->estimate = 70;  // most rows are smaller, some larger
    auto table = addTable(source, {0, 0, 320, 568});
    table->scrollToRowAtIndexPath({0, 600}, TableViewScrollPosition::Top, false);
    window->layoutIfNeeded();
    auto start = estimatedHeightsShown(*table);
    ASSERT_FALSE(start.empty());
    EXPECT_EQ(start.front(), (std::pair<std::string, double>{"r600", 0}));
    const int measuredBefore = source->askedTimes;

    double finger = 100;
    input.touchDown(1, {160, finger});
    auto before = estimatedHeightsShown(*table);
    bool moving = false;
    for (int step = 0; step < 150; ++step) {
        finger += 25;
        if (finger > 540) {
            input.touchUp(1, {160, finger - 25});
            input.wait(Duration(3000));
            finger = 100;
            input.touchDown(1, {160, finger});
            moving = false;
            before = estimatedHeightsShown(*table);
            continue;
        }
        input.touchMove(1, {160, finger});
        input.wait(Duration(16));
        auto after = estimatedHeightsShown(*table);
        // Once the drag is recognised, the rows seen before and after moved by one distance.
        std::map<std::string, double> was(before.begin(), before.end());
        std::set<double> moves;
        for (const auto& [label, y] : after) {
            if (auto it = was.find(label); it != was.end()) moves.insert(y - it->second);
        }
        ASSERT_FALSE(moves.empty()) << "step " << step;
        EXPECT_EQ(moves.size(), 1u) << "step " << step;
        if (moving) {
            EXPECT_DOUBLE_EQ(*moves.begin(), 25) << "step " << step;
        }
        moving = moving || *moves.begin() > 0;
        before = after;
    }
    input.touchUp(1, {160, finger});
    input.wait(Duration(3000));
    // Rows above were measured on the way; what was measured stays measured.
    EXPECT_GT(source->askedTimes, measuredBefore);
    EXPECT_EQ(static_cast<size_t>(source->askedTimes), source->asked.size());
}

TEST_F(TableEstimatedHeightsTest, ScrollingToARowLandsWhereAFullyMeasuredTableWouldShowIt) {
    auto measuredSource = std::make_shared<EstimatedHeightRows>();
    auto estimatedSource = std::make_shared<EstimatedHeightRows>();
    estimatedSource->estimate = 44;
    auto measured = addTable(measuredSource, {0, 0, 320, 568});
    auto estimated = addTable(estimatedSource, {0, 0, 320, 568});
    EXPECT_EQ(measuredSource->askedTimes, 1000);
    struct Case {
        long row;
        TableViewScrollPosition position;
    } cases[] = {
        {.row = 500, .position = TableViewScrollPosition::Top},
        {.row = 999, .position = TableViewScrollPosition::Bottom},
        {.row = 250, .position = TableViewScrollPosition::Middle},
        {.row = 260, .position = TableViewScrollPosition::None},  // near: the least move
        {.row = 0, .position = TableViewScrollPosition::Top},
        {.row = 998, .position = TableViewScrollPosition::Top},  // no further than the end
        {.row = 700, .position = TableViewScrollPosition::None},
        {.row = 3, .position = TableViewScrollPosition::Bottom},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.row);
        measured->scrollToRowAtIndexPath({0, k.row}, k.position, false);
        estimated->scrollToRowAtIndexPath({0, k.row}, k.position, false);
        window->layoutIfNeeded();
        auto want = estimatedHeightsShown(*measured);
        auto got = estimatedHeightsShown(*estimated);
        EXPECT_EQ(got, want);
        EXPECT_NE(std::find_if(got.begin(), got.end(),
                               [&](const auto& shown) { return shown.first == "r" + std::to_string(k.row); }),
                  got.end());
    }
    EXPECT_LT(estimatedSource->askedTimes, 400);
    EXPECT_EQ(static_cast<size_t>(estimatedSource->askedTimes), estimatedSource->asked.size());
    // An animated scroll ends on the row too.
    measured->scrollToRowAtIndexPath({0, 400}, TableViewScrollPosition::Top, true);
    estimated->scrollToRowAtIndexPath({0, 400}, TableViewScrollPosition::Top, true);
    input.wait(Duration(1000));
    EXPECT_EQ(estimatedHeightsShown(*estimated), estimatedHeightsShown(*measured));
    EXPECT_EQ(estimatedHeightsShown(*estimated).front().first, "r400");
}

TEST_F(TableEstimatedHeightsTest, ChangesKeepMeasuredHeightsAndAskOnlyForNewAndReloadedRows) {
    auto source = std::make_shared<EstimatedHeightRows>();
    source->count = 300;
    source->estimate = 50;
    auto table = addTable(source, {0, 0, 320, 568});
    table->scrollToRowAtIndexPath({0, 150}, TableViewScrollPosition::Top, false);
    window->layoutIfNeeded();
    const auto before = estimatedHeightsShown(*table);
    ASSERT_EQ(before.front().first, "r150");

    // Two rows added at the top and one reloaded in view: only those three are asked again.
    source->asked.clear();
    source->askedTimes = 0;
    source->inserted = {1001, 1002};
    table->beginUpdates();
    table->insertRowsAtIndexPaths({{0, 0}, {0, 1}}, TableViewRowAnimation::None);
    table->reloadRowsAtIndexPaths({{0, 151}}, TableViewRowAnimation::None);
    table->endUpdates();
    window->layoutIfNeeded();
    EXPECT_EQ(source->asked, (std::set<long>{151}));
    const auto after = estimatedHeightsShown(*table);
    ASSERT_FALSE(after.empty());
    for (const auto& ip : table->indexPathsForVisibleRows()) {
        EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath(ip).height(),
                         EstimatedHeightRows::heightOf(source->labelOf(ip.row)));
    }
    // Scrolled to the top, the new rows are measured when they come into view.
    table->scrollToRowAtIndexPath({0, 0}, TableViewScrollPosition::Top, false);
    window->layoutIfNeeded();
    EXPECT_TRUE(source->asked.count(1001) && source->asked.count(1002));
    EXPECT_EQ(estimatedHeightsShown(*table).front(), (std::pair<std::string, double>{"r1001", 0}));
}
