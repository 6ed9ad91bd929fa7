// The expandable table driven through the event layer: a tap opens or
// closes an expandable row before the delegate hears of it, sub-rows count
// from 1 under their row, rows without the flag only report the tap, and a
// full reload forgets what was open.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/ui/ExpandableTableView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/screens/ScreenFixture.h"

using namespace platform::ui;

namespace {

// Sections of rows, each row with its sub-rows; a row is expandable when it has any.
class ExpandableGroups : public ExpandableTableViewDelegate {
public:
    // Indexed by section, then row, then text. Entry 0 of the innermost list is the row's own text
    // and its sub-rows follow from 1, so {"甲", "甲1", "甲2"} is a row with two sub-rows. The
    // innermost list must not be empty, because entry 0 is read without a check.
    std::vector<std::vector<std::vector<std::string>>> sections;
    std::set<IndexPath> startOpen;
    // What the delegate heard, with the table's row count and the row's state at that moment.
    std::vector<std::string> heard;

    // Neither index is checked, so the path has to name an existing row. The reference points into
    // `sections` and is good only until that is replaced.
    const std::vector<std::string>& subRows(const IndexPath& row) const {
        return sections[static_cast<size_t>(row.section)][static_cast<size_t>(row.row)];
    }
    long numberOfSectionsInTableView(ExpandableTableView&) override { return static_cast<long>(sections.size()); }
    long numberOfRowsInSection(ExpandableTableView&, long s) override {
        return static_cast<long>(sections[static_cast<size_t>(s)].size());
    }
    long numberOfSubRowsAtIndexPath(ExpandableTableView&, const IndexPath& row) override {
        // The row's own text takes one entry: {"甲", "甲1", "甲2"} gives 3 - 1 = 2 and {"乙"} gives 0.
        return static_cast<long>(subRows(row).size()) - 1;
    }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(ExpandableTableView& table, const IndexPath& row) override {
        // The cast gives null both for an empty reuse queue and for a cell of another type; either
        // way the next line makes a new cell.
        auto cell = std::dynamic_pointer_cast<ExpandableTableViewCell>(table.dequeueReusableCellWithIdentifier("row"));
        if (!cell) cell = View::make<ExpandableTableViewCell>(TableViewCellStyle::Default, "row");
        // Text and flag are set on a reused cell as well, since it may have served another row.
        // The flag comes from the same list as the sub-row count, so the two agree.
        cell->textLabel()->setText(subRows(row)[0]);
        cell->setExpandable(subRows(row).size() > 1);
        return cell;
    }
    std::shared_ptr<TableViewCell> cellForSubRowAtIndexPath(ExpandableTableView& table,
                                                            const ExpandableIndexPath& path) override {
        // Sub-rows reuse cells under their own identifier, which keeps plain cells out of the
        // queue that rows draw their expandable cells from.
        auto cell = table.dequeueReusableCellWithIdentifier("sub");
        if (!cell) cell = View::make<TableViewCell>(TableViewCellStyle::Default, "sub");
        // The sub-row number is the index as it stands, because entry 0 is the row's text. A
        // number past the end throws instead of reading beyond the list.
        cell->textLabel()->setText(subRows(path.rowPath()).at(static_cast<size_t>(path.subRow)));
        return cell;
    }
    bool shouldExpandSubRowsOfCellAtIndexPath(ExpandableTableView&, const IndexPath& row) override {
        return startOpen.count(row) > 0;
    }
    void didSelectRowAtIndexPath(ExpandableTableView& table, const IndexPath& row) override {
        // State and count are read during the call, and that is what proves the order: a tap on
        // closed 甲 among three rows can give "row 0-0 open 5" only if its two sub-rows are already
        // counted.
        heard.push_back("row " + row.description() + (table.isExpanded(row) ? " open " : " closed ") +
                        std::to_string(table.numberOfRowsInSection(row.section)));
    }
    void didSelectSubRowAtIndexPath(ExpandableTableView&, const ExpandableIndexPath& path) override {
        heard.push_back("sub " + path.rowPath().description() + "." + std::to_string(path.subRow));
    }
};

class ExpandableTableTest : public quv::test::ScreenTest {
protected:
    std::shared_ptr<ExpandableTableView> tableOf(std::vector<std::vector<std::vector<std::string>>> sections) {
        // The data goes in before the delegate is set, so questions the table asks from then on
        // find the rows in place.
        groups->sections = std::move(sections);
        auto table = View::make<ExpandableTableView>(Rect{0, 0, 320, 568});
        table->setExpandableDelegate(groups);
        window->addSubview(table);
        window->layoutIfNeeded();
        return table;
    }
    // The texts the table shows from the top, in order.
    static std::vector<std::string> shown(ExpandableTableView& table) {
        // Only visible rows are listed, so a test's rows have to fit into the table's height. A
        // row without a cell is left out, which shows up as a missing text.
        std::vector<std::string> out;
        for (const auto& ip : table.indexPathsForVisibleRows()) {
            if (auto cell = table.cellForRowAtIndexPath(ip)) out.push_back(cell->textLabel()->text());
        }
        return out;
    }
    bool tapText(ExpandableTableView& table, const std::string& text) {
        // Cells that an earlier tap brought in need their places before they can be searched and
        // tapped. The first cell with the text wins, so a test's texts should differ from each
        // other.
        window->layoutIfNeeded();
        for (const auto& cell : table.visibleCells()) {
            if (cell->textLabel()->text() == text) return tap(*cell);
        }
        return false;
    }
    // Shared with the table as its delegate, so a test can change `startOpen` or clear `heard`
    // while the table is in use.
    std::shared_ptr<ExpandableGroups> groups = std::make_shared<ExpandableGroups>();
};

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(ExpandableTableTest, ATapOpensAndClosesARowBeforeTheDelegateHearsOfIt) {
    auto table = tableOf({{{"甲", "甲1", "甲2"}, {"乙"}, {"丙", "丙1"}}});
    EXPECT_EQ(shown(*table), (Strings{"甲", "乙", "丙"}));
    struct Step {
        std::string tap;
        Strings shown;
        std::string heard;
    };
    // The steps build on each other. Three rows become 5 when 甲 opens with two sub-rows, 6 when 丙
    // opens with one, and 4 when 甲 closes. 丙1 then moves from table row 5 to 3, yet is still
    // reported as 0-2.1.
    const Step steps[] = {
        {.tap = "甲", .shown = {"甲", "甲1", "甲2", "乙", "丙"}, .heard = "row 0-0 open 5"},
        {.tap = "甲2", .shown = {"甲", "甲1", "甲2", "乙", "丙"}, .heard = "sub 0-0.2"},
        {.tap = "丙", .shown = {"甲", "甲1", "甲2", "乙", "丙", "丙1"}, .heard = "row 0-2 open 6"},
        {.tap = "丙1", .shown = {"甲", "甲1", "甲2", "乙", "丙", "丙1"}, .heard = "sub 0-2.1"},
        // A row without sub-rows is only reported.
        {.tap = "乙", .shown = {"甲", "甲1", "甲2", "乙", "丙", "丙1"}, .heard = "row 0-1 closed 6"},
        {.tap = "甲", .shown = {"甲", "乙", "丙", "丙1"}, .heard = "row 0-0 closed 4"},
        {.tap = "丙1", .shown = {"甲", "乙", "丙", "丙1"}, .heard = "sub 0-2.1"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.tap);
        // Cleared for each step, so the comparison below covers the whole list and a second,
        // unwanted report fails too.
        groups->heard.clear();
        ASSERT_TRUE(tapText(*table, step.tap));
        letTimePass();
        EXPECT_EQ(shown(*table), step.shown);
        EXPECT_EQ(groups->heard, Strings{step.heard});
    }
    // The open row's cell carries the expanded state and its indicator shows open.
    auto open = std::dynamic_pointer_cast<ExpandableTableViewCell>(
        table->cellForExpandableIndexPath(ExpandableIndexPath::forSubRow(0, 2, 0)));
    // Sub-row 0 stands for the row itself. 丙 is the row the steps leave open, as 甲 was closed
    // again.
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->isExpandable());
    EXPECT_TRUE(open->isExpanded());
    EXPECT_FALSE(open->expandIndicator()->isHidden());
    EXPECT_TRUE(open->expandIndicator()->isHighlighted());
    auto plain = std::dynamic_pointer_cast<ExpandableTableViewCell>(
        table->cellForExpandableIndexPath(ExpandableIndexPath::forSubRow(0, 1, 0)));
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->expandIndicator()->isHidden());
}

TEST_F(ExpandableTableTest, RowsAndSubRowsMapToTheTablesRowsAcrossSections) {
    auto table = tableOf({{{"a", "a1", "a2"}, {"b", "b1"}}, {{"c"}, {"d", "d1", "d2", "d3"}}});
    // With a open, section 0 holds a, a1, a2, b as table rows 0 to 3; with d open, section 1 holds
    // c, d, d1, d2, d3 as rows 0 to 4.
    table->setRowExpanded(IndexPath::forRow(0, 0), true, TableViewRowAnimation::None);
    table->setRowExpanded(IndexPath::forRow(1, 1), true, TableViewRowAnimation::None);
    EXPECT_EQ(table->expandedIndexPaths(), (std::vector<IndexPath>{{0, 0}, {1, 1}}));
    struct Case {
        ExpandableIndexPath path;
        std::optional<IndexPath> table;
    };
    // Open sub-rows push later rows down: b is row 1 of its section but table row 1 + 2 = 3, and
    // d3 sits at 1 + 3 = 4. Sub-row 4 of d and section 2 do not exist, so they map to nothing.
    const Case cases[] = {
        {.path = {.section = 0, .row = 0, .subRow = 0}, .table = IndexPath{0, 0}},
        {.path = {.section = 0, .row = 0, .subRow = 2}, .table = IndexPath{0, 2}},
        {.path = {.section = 0, .row = 1, .subRow = 0}, .table = IndexPath{0, 3}},
        // A closed row's sub-rows are not in the table.
        {.path = {.section = 0, .row = 1, .subRow = 1}, .table = std::nullopt},
        {.path = {.section = 1, .row = 0, .subRow = 0}, .table = IndexPath{1, 0}},
        {.path = {.section = 1, .row = 1, .subRow = 3}, .table = IndexPath{1, 4}},
        {.path = {.section = 1, .row = 1, .subRow = 4}, .table = std::nullopt},
        {.path = {.section = 2, .row = 0, .subRow = 0}, .table = std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.path.section) + "-" + std::to_string(c.path.row) + "." +
                     std::to_string(c.path.subRow));
        EXPECT_EQ(table->tableIndexPathFor(c.path), c.table);
        if (c.table) {
            // The way back is checked only where a table row exists, and the cell's text then ties
            // the mapping to what is really shown.
            EXPECT_EQ(table->expandableIndexPathFor(*c.table), c.path);
            auto cell = table->cellForRowAtIndexPath(*c.table);
            ASSERT_TRUE(cell);
            const auto& texts = groups->subRows(c.path.rowPath());
            EXPECT_EQ(cell->textLabel()->text(), texts.at(static_cast<size_t>(c.path.subRow)));
        }
    }
    EXPECT_EQ(table->numberOfRowsInSection(0), 4);
    EXPECT_EQ(table->numberOfRowsInSection(1), 5);
    // Section 1 ends at row 4, so 5 is the first row past it.
    EXPECT_EQ(table->expandableIndexPathFor(IndexPath{1, 5}), std::nullopt);
}

TEST_F(ExpandableTableTest, AFullReloadForgetsWhatWasOpen) {
    auto table = tableOf({{{"甲", "甲1"}, {"乙", "乙1", "乙2"}, {"丙", "丙1"}}});
    ASSERT_TRUE(tapText(*table, "甲"));
    ASSERT_TRUE(tapText(*table, "乙"));
    letTimePass();
    // Three rows, plus one sub-row of 甲 and two of 乙.
    EXPECT_EQ(table->numberOfRowsInSection(0), 6);
    // Changes of rows keep the states; a full reload does not.
    table->reloadRowsAtIndexPaths({IndexPath{0, 0}}, TableViewRowAnimation::None);
    EXPECT_EQ(table->expandedIndexPaths().size(), 2u);
    table->reloadData();
    window->layoutIfNeeded();
    // `startOpen` is still empty, so the delegate asks for no open row and nothing remains of the
    // two taps.
    EXPECT_TRUE(table->expandedIndexPaths().empty());
    EXPECT_EQ(shown(*table), (Strings{"甲", "乙", "丙"}));
    auto first = std::dynamic_pointer_cast<ExpandableTableViewCell>(table->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(first);
    // The cell is asked as well as the table, since a reused cell could still carry the open state
    // of its earlier use.
    EXPECT_FALSE(first->isExpanded());
    // A row the delegate asks for open starts open after the reload.
    groups->startOpen = {IndexPath{0, 2}};
    // Filling `startOpen` takes effect through this reload. 甲 and 乙 are not in the set and stay
    // closed.
    table->reloadData();
    window->layoutIfNeeded();
    EXPECT_EQ(shown(*table), (Strings{"甲", "乙", "丙", "丙1"}));
    EXPECT_EQ(table->expandedIndexPaths(), (std::vector<IndexPath>{{0, 2}}));
}
