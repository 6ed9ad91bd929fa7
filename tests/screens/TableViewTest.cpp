// Table views driven through the event layer: a cell that pushes a screen,
// reuse while scrolling, heights and pinned headers, swipe to delete,
// changes of rows, scrolling to rows and selection.
#include <gtest/gtest.h>

#include <set>

#include "platform/foundation/Console.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "tests/screens/ScreenFixture.h"

using namespace platform::ui;
using platform::Duration;

namespace {

// Rows of text in sections; deletes rows when asked.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    // Outer index is the section, inner index the row. Tests change this directly and then tell
    // the table, so both must agree by the time the table counts its rows again.
    std::vector<std::vector<std::string>> sections;
    // May be shorter than sections; a section past its end simply has no header title.
    std::vector<std::string> headers;
    // Rows missing from this set can neither be swiped open nor enter editing mode.
    std::set<IndexPath> editable;
    // Only rows that differ need an entry; the others answer kAutomatic, which comes out as 44
    // points in these tests.
    std::map<IndexPath, double> heights;
    // Delegate and commit calls in the order they arrive, so tests can check order as well as
    // content. Several tests clear it midway to look at one step alone.
    std::vector<std::string> calls;
    std::function<void(const IndexPath&)> onSelect;
    // Counts only cells built because the reuse queue had none to give, so it stays nearly flat
    // while scrolling if reuse works.
    int cellsMade = 0;
    bool deleteOnCommit = true;

    long numberOfSectionsInTableView(TableView&) override { return static_cast<long>(sections.size()); }
    long numberOfRowsInSection(TableView&, long s) override {
        return static_cast<long>(sections[static_cast<size_t>(s)].size());
    }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& ip) override {
        auto cell = table.dequeueReusableCellWithIdentifier("row");
        if (!cell) {
            cell = View::make<TableViewCell>(TableViewCellStyle::Subtitle, "row");
            ++cellsMade;
        }
        // A dequeued cell still carries the text of its former row, so the labels are set on every
        // call and not just when the cell is made.
        cell->textLabel()->setText(sections[static_cast<size_t>(ip.section)][static_cast<size_t>(ip.row)]);
        cell->detailTextLabel()->setText("详情");
        cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
    std::optional<std::string> titleForHeaderInSection(TableView&, long s) override {
        if (static_cast<size_t>(s) < headers.size()) return headers[static_cast<size_t>(s)];
        return std::nullopt;
    }
    bool canEditRowAtIndexPath(TableView&, const IndexPath& ip) override { return editable.count(ip) > 0; }
    void commitEditingStyle(TableView& table, TableViewCellEditingStyle style, const IndexPath& ip) override {
        calls.push_back("commit " + ip.description());
        // The call is logged before this check, so a commit shows up in calls even when no row is
        // removed.
        if (style != TableViewCellEditingStyle::Delete || !deleteOnCommit) return;
        auto& rows = sections[static_cast<size_t>(ip.section)];
        // The data must shrink before the table is told: the table compares its announced changes
        // with the new row count, and on a mismatch it reloads everything instead of removing one
        // row.
        rows.erase(rows.begin() + ip.row);
        table.deleteRowsAtIndexPaths({ip}, TableViewRowAnimation::Fade);
    }
    double heightForRowAtIndexPath(TableView&, const IndexPath& ip) override {
        auto it = heights.find(ip);
        return it == heights.end() ? kAutomatic : it->second;
    }
    std::optional<IndexPath> willSelectRowAtIndexPath(TableView&, const IndexPath& ip) override {
        calls.push_back("willSelect " + ip.description());
        // Handing back the same path lets the selection go ahead on the tapped row.
        return ip;
    }
    void didSelectRowAtIndexPath(TableView&, const IndexPath& ip) override {
        calls.push_back("didSelect " + ip.description());
        // Runs after the call is logged, so whatever the handler does comes later in the record
        // than didSelect.
        if (onSelect) onSelect(ip);
    }
    void didDeselectRowAtIndexPath(TableView&, const IndexPath& ip) override {
        calls.push_back("didDeselect " + ip.description());
    }
    std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(TableView&,
                                                                                 const IndexPath& ip) override {
        // Applies to the first row of any section; for the others the missing title leaves the
        // table its own 删除.
        if (ip.row == 0) return "退出";
        return std::nullopt;
    }
};

// Gives the prefix followed by 0 to n - 1, so numbered("r", 3) is r0, r1, r2; the number in a
// label is therefore the row's original index, which later checks rely on.
std::vector<std::string> numbered(const std::string& prefix, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

// A screen whose view is a table of rows.
class ListScreen : public quv::test::LoggingScreen {
public:
    ListScreen(std::string name, quv::test::Log log, std::shared_ptr<Rows> rows)
        : LoggingScreen(std::move(name), std::move(log)), rows_(std::move(rows)) {}
    void loadView() override {
        auto table = View::make<TableView>(Rect{0, 0, 320, 568});
        table->setDataSource(rows_);
        table->setDelegate(rows_);
        // The table is the screen's whole view, not a subview of it; table() depends on this for
        // its unchecked cast.
        setView(table);
    }
    void viewWillAppear(bool animated) override {
        LoggingScreen::viewWillAppear(animated);
        auto t = table();
        // Clears the selection when the screen comes back after a pop, animated along with the
        // transition. On the first appearance nothing is selected and this does nothing.
        if (auto sel = t->indexPathForSelectedRow()) t->deselectRowAtIndexPath(*sel, animated);
    }
    std::shared_ptr<TableView> table() { return std::static_pointer_cast<TableView>(view()); }

private:
    std::shared_ptr<Rows> rows_;
};

// Every test gets a fresh fixture, so rows starts empty with its log and cell count at zero. Tests
// fill in headers, heights and editable rows on it before building a table.
class TableViewTest : public quv::test::ScreenTest {
protected:
    // Replaces the sections, then lays the window out at once so that cells exist on return.
    // Headers, heights and editable rows have to be set before the call, since this first layout
    // already reads them.
    std::shared_ptr<TableView> plainTable(std::vector<std::vector<std::string>> sections) {
        rows->sections = std::move(sections);
        auto t = View::make<TableView>(Rect{0, 0, 320, 568});
        t->setDataSource(rows);
        t->setDelegate(rows);
        window->addSubview(t);
        window->layoutIfNeeded();
        return t;
    }
    static std::vector<std::string> texts(TableView& t) {
        std::vector<std::string> out;
        for (const auto& ip : t.indexPathsForVisibleRows()) {
            // A visible path without a cell is skipped, so the result can be shorter than the list
            // of visible rows.
            if (auto cell = t.cellForRowAtIndexPath(ip)) out.push_back(cell->textLabel()->text());
        }
        return out;
    }
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
};

}  // namespace

TEST_F(TableViewTest, CellInATabbedNavigationStackPushesAScreen) {
    rows->sections = {numbered("行", 30)};
    auto list = std::make_shared<ListScreen>("List", log, rows);
    auto nav = std::make_shared<NavigationController>(list);
    auto tabs = std::make_shared<TabBarController>();
    tabs->setViewControllers({nav, screen("Other")});
    window->setRootViewController(tabs);
    window->layoutIfNeeded();
    auto table = list->table();
    // The table starts below the bar and ends above the tab bar.
    EXPECT_EQ(table->contentInset().top, 44);
    EXPECT_EQ(table->contentInset().bottom, 49);
    // With a top inset of 44, an offset of -44 puts the first row directly under the bar instead
    // of behind it.
    EXPECT_EQ(table->contentOffset().y, -44);
    // Drops the events of the first appearance, so the next take() holds just what the push
    // causes.
    take();

    rows->onSelect = [&](const IndexPath& ip) {
        auto detail = screen("Detail " + std::to_string(ip.row));
        nav->pushViewController(detail, true);
    };
    auto cell = table->cellForRowAtIndexPath({0, 3});
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tap(*cell));
    EXPECT_EQ(rows->calls, (std::vector<std::string>{"willSelect 0-3", "didSelect 0-3"}));
    EXPECT_TRUE(cell->isSelected());
    // Read before any time passes: the animated push has begun but not finished, so only the will
    // events are there. The did events follow once letTimePass has run the transition out.
    EXPECT_EQ(take(), (std::vector<std::string>{"Detail 3.didLoad", "List.willDisappear", "Detail 3.willAppear"}));
    letTimePass();
    EXPECT_EQ(take(), (std::vector<std::string>{"List.didDisappear", "Detail 3.didAppear"}));
    auto top = nav->topViewController();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->title(), "Detail 3");

    nav->popViewController(true);
    letTimePass();
    EXPECT_EQ(take(), (std::vector<std::string>{"Detail 3.willDisappear", "List.willAppear", "Detail 3.didDisappear",
                                                "List.didAppear"}));
    // The row was still selected when the detail screen was pushed; it is the list's
    // viewWillAppear during the pop that cleared it.
    EXPECT_FALSE(table->indexPathForSelectedRow());
    EXPECT_FALSE(cell->isSelected());
}

TEST_F(TableViewTest, ScrollingReusesCellsAndShowsTheRowsInView) {
    auto table = plainTable({numbered("r", 200)});
    auto first = texts(*table);
    // Rows 0 to 12: row 12 starts at 528 and would end at 572, four points below the view.
    ASSERT_EQ(first.size(), 13u);  // 568 / 44, the last one cut
    EXPECT_EQ(first.front(), "r0");
    int made = rows->cellsMade;
    std::set<TableViewCell*> seen;
    for (int page = 0; page < 10; ++page) {
        input.pan({160, 500}, {160, 100}, Duration(800), 20);
        // Lets the fling slow down and stop, so each page is looked at while at rest.
        input.wait(Duration(3000));
        for (const auto& c : table->visibleCells()) seen.insert(c.get());
    }
    // At most 14 rows can show at once, with one cut at each end: at offset 10 the view covers 10
    // to 578, which touches rows 0 to 13. That is one more than the 13 at the start, and the limit
    // leaves room for one spare.
    EXPECT_LE(rows->cellsMade, made + 2);
    EXPECT_LE(seen.size(), static_cast<size_t>(made + 2));
    // The rows shown are the ones under the visible part.
    auto visible = table->indexPathsForVisibleRows();
    ASSERT_FALSE(visible.empty());
    double top = table->contentOffset().y;
    // Holds because all rows are 44 high and there is no header: at offset 100 the division gives
    // 2, and row 2 spans 88 to 132.
    EXPECT_EQ(visible.front().row, static_cast<long>(top / 44));
    for (const auto& ip : visible) {
        auto cell = table->cellForRowAtIndexPath(ip);
        EXPECT_EQ(cell->textLabel()->text(), "r" + std::to_string(ip.row));
        // Cell frames are in content coordinates, so they equal the row's rect whatever the scroll
        // offset is.
        EXPECT_EQ(cell->frame(), table->rectForRowAtIndexPath(ip));
    }
}

TEST_F(TableViewTest, HeightsHeadersAndRowsAtPoints) {
    rows->headers = {"甲", "乙"};
    // One taller row in each section, so that the places of later rows depend on adding up real
    // heights and not on multiplying by 44.
    rows->heights = {{{0, 1}, 100}, {{1, 0}, 60}};
    auto table = plainTable({numbered("a", 3), numbered("b", 20)});
    // 22 header, 44, 100, 44, then 22 header, 60, 44...
    struct Case {
        IndexPath ip;
        Rect rect;
    } cases[] = {
        {{0, 0}, {0, 22, 320, 44}},  {{0, 1}, {0, 66, 320, 100}}, {{0, 2}, {0, 166, 320, 44}},
        {{1, 0}, {0, 232, 320, 60}}, {{1, 1}, {0, 292, 320, 44}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.ip.description());
        EXPECT_EQ(table->rectForRowAtIndexPath(k.ip), k.rect);
        EXPECT_EQ(table->indexPathForRowAtPoint(k.rect.center()), k.ip);
        // A quarter point above the bottom edge still belongs to this row, not the next: for row
        // 0-0, which ends at 66, the point is 65.75.
        EXPECT_EQ(table->indexPathForRowAtPoint({5, k.rect.maxY() - 0.25}), k.ip);
    }
    EXPECT_FALSE(table->indexPathForRowAtPoint({10, 10}));  // on a header
    // The content ends at 1128, so this point lies below the last row.
    EXPECT_FALSE(table->indexPathForRowAtPoint({10, 5000}));
    EXPECT_EQ(table->rectForHeaderInSection(1), (Rect{0, 210, 320, 22}));
    // Section 0 has 188 points of rows (44 + 100 + 44) and section 1 has one row of 60 and 19 of
    // 44, each under a header of 22: 1128 in all.
    EXPECT_EQ(table->contentSize().height, 22 + 188 + 22 + 60 + 19 * 44);

    // Places outside the table have no geometry, no rows and no selection.
    for (const IndexPath& outside : std::vector<IndexPath>{{-1, 0}, {0, -1}, {0, 3}, {2, 0}, {1, 20}}) {
        SCOPED_TRACE(outside.description());
        EXPECT_EQ(table->rectForRowAtIndexPath(outside), Rect{});
        table->selectRowAtIndexPath(outside, false, TableViewScrollPosition::None);
        // Nothing has been selected before in this test, so an empty answer means the request was
        // ignored and not moved to a nearby row.
        EXPECT_FALSE(table->indexPathForSelectedRow());
    }
    // One step outside either end of the valid sections 0 and 1.
    for (long section : {-1L, 2L}) {
        EXPECT_EQ(table->numberOfRowsInSection(section), 0);
        EXPECT_EQ(table->rectForSection(section), Rect{});
        EXPECT_EQ(table->rectForHeaderInSection(section), Rect{});
        EXPECT_EQ(table->rectForFooterInSection(section), Rect{});
    }
    EXPECT_EQ(table->numberOfRowsInSection(1), 20);
    EXPECT_EQ(table->rectForSection(0), (Rect{0, 0, 320, 210}));

    // A plain table keeps the header of the section in view pinned at the top.
    auto header = std::dynamic_pointer_cast<TableViewHeaderFooterView>(table->headerViewForSection(1));
    // The cast succeeds because a header given only as a title is shown in a view of this type.
    ASSERT_TRUE(header);
    EXPECT_EQ(header->textLabel()->text(), "乙");
    table->setContentOffset({0, 400});
    EXPECT_EQ(table->headerViewForSection(1)->frame().y(), 400);
    // Section 0 ends at 210, well above the offset of 400, so its header has no view any more.
    EXPECT_FALSE(table->headerViewForSection(0));
    // Scrolling back, the first section's header pushes up against the second.
    table->setContentOffset({0, 200});
    // Pinned at the offset, the header would cover 200 to 222 and run past its section's end at
    // 210, so it is held at 188 with its bottom edge on the next header.
    EXPECT_EQ(table->headerViewForSection(0)->frame().y(), 210 - 22);
    EXPECT_EQ(table->headerViewForSection(1)->frame().y(), 210);
}

TEST_F(TableViewTest, SwipedRowCommitsItsDeleteThroughTheDataSource) {
    rows->editable = {{0, 0}, {0, 1}, {0, 2}};
    auto table = plainTable({numbered("r", 6)});
    // A row the data source does not let edit shows nothing.
    ASSERT_TRUE(input.swipe(*table->cellForRowAtIndexPath({0, 4}), SwipeLeft, 150));
    EXPECT_FALSE(table->indexPathForDeleteConfirmation());

    // Kept for the rest of the test: the same cell is swiped, closed, swiped again and finally
    // deleted.
    auto cell = table->cellForRowAtIndexPath({0, 1});
    ASSERT_TRUE(input.swipe(*cell, SwipeLeft, 150));
    letTimePass();
    ASSERT_EQ(table->indexPathForDeleteConfirmation(), (IndexPath{0, 1}));
    auto button = cell->deleteConfirmationButton();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->currentTitle(), "删除");
    // The content slides left to uncover the button, which gives it a negative x; closing brings
    // it back to 0.
    EXPECT_LT(cell->contentView()->frame().x(), 0);
    // A tap elsewhere hides it without selecting anything.
    ASSERT_TRUE(tap(*table->cellForRowAtIndexPath({0, 3})));
    letTimePass();
    EXPECT_FALSE(table->indexPathForDeleteConfirmation());
    // Not even willSelect is logged, so the tap was used up by closing the button.
    EXPECT_TRUE(rows->calls.empty());
    EXPECT_EQ(cell->contentView()->frame().x(), 0);

    // The delegate names the button of the first row.
    ASSERT_TRUE(input.swipe(*table->cellForRowAtIndexPath({0, 0}), SwipeLeft, 150));
    letTimePass();
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0})->deleteConfirmationButton()->currentTitle(), "退出");
    // A right swipe closes it.
    ASSERT_TRUE(input.swipe(*table->cellForRowAtIndexPath({0, 0}), SwipeRight, 150));
    letTimePass();
    EXPECT_FALSE(table->indexPathForDeleteConfirmation());

    ASSERT_TRUE(input.swipe(*cell, SwipeLeft, 150));
    letTimePass();
    ASSERT_TRUE(tap(*cell->deleteConfirmationButton()));
    // The commit happens on the tap itself, before time passes; only the animation needs the wait
    // that follows.
    EXPECT_EQ(rows->calls, (std::vector<std::string>{"commit 0-1"}));
    letTimePass();
    EXPECT_EQ(table->numberOfRowsInSection(0), 5);
    EXPECT_EQ(texts(*table), (std::vector<std::string>{"r0", "r2", "r3", "r4", "r5"}));
    EXPECT_FALSE(table->indexPathForDeleteConfirmation());
    // The row that took its place is where the deleted one was.
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->frame().y(), 44);
}

TEST_F(TableViewTest, ChangesMoveRowsAndMismatchesReloadEverything) {
    auto table = plainTable({numbered("r", 5)});
    table->selectRowAtIndexPath(IndexPath{0, 3}, false, TableViewScrollPosition::None);
    // Refers into the sections vector, so it must not be used once a section is inserted or erased
    // further down.
    auto& data = rows->sections[0];
    table->beginUpdates();
    data.erase(data.begin());  // r0
    data.insert(data.begin() + 1, "new1");
    data.insert(data.begin() + 3, "new3");
    // Deleted rows are numbered as before the update and inserted rows as after it, in whatever
    // order they are announced. Here old row 0 goes, and rows 1 and 3 of the final list are new,
    // which matches the edits made to data above.
    table->deleteRowsAtIndexPaths({{0, 0}}, TableViewRowAnimation::Fade);
    table->insertRowsAtIndexPaths({{0, 1}, {0, 3}}, TableViewRowAnimation::Fade);
    table->endUpdates();
    letTimePass();
    EXPECT_EQ(texts(*table), (std::vector<std::string>{"r1", "new1", "r2", "new3", "r3", "r4"}));
    // The selection follows its row.
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 4}));
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 4})->isSelected());

    data[2] = "changed";
    table->reloadRowsAtIndexPaths({{0, 2}}, TableViewRowAnimation::None);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 2})->textLabel()->text(), "changed");

    // A change that does not match the data is not trusted.
    platform::console::Capture capture;
    data.push_back("x");
    data.push_back("y");
    // The data went from 6 rows to 8 but only one insertion is announced, which would make 7. The
    // table reports it and reads everything again, so it ends up with the 8 real rows.
    table->insertRowsAtIndexPaths({{0, 6}}, TableViewRowAnimation::Fade);
    EXPECT_TRUE(capture.contains("do not match"));
    EXPECT_EQ(table->numberOfRowsInSection(0), 8);
    EXPECT_EQ(texts(*table).back(), "y");

    // Sections come and go.
    rows->sections.insert(rows->sections.begin(), {"s0"});
    // As with rows, the data changes first. The old section moves from index 0 to 1 and returns to
    // 0 after the deletion below.
    table->insertSections({0}, TableViewRowAnimation::None);
    EXPECT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0})->textLabel()->text(), "s0");
    rows->sections.erase(rows->sections.begin());
    table->deleteSections({0}, TableViewRowAnimation::None);
    EXPECT_EQ(texts(*table).front(), "r1");
}

TEST_F(TableViewTest, ScrollToRowPlacesItWhereAsked) {
    auto table = plainTable({numbered("r", 100)});
    // The inset hides the top 64 points, so a row counts as in view between offset + 64 and offset
    // + 568, a height of 504.
    table->setContentInset({64, 0, 0, 0});
    // Offsets follow from that area. Top of row 20 is 880 - 64 = 816; middle puts its centre, 902,
    // at offset + 64 + 252, which gives 586; bottom puts its end, 924, on the lower edge, which
    // gives 356.
    struct Case {
        TableViewScrollPosition position;
        long row;
        double offset;
    } cases[] = {
        {TableViewScrollPosition::Top, 20, 20 * 44 - 64},
        {TableViewScrollPosition::Middle, 20, 20 * 44 + 22 - 64 - (568 - 64) / 2.0},
        {TableViewScrollPosition::Bottom, 20, 21 * 44 - 568},
        {TableViewScrollPosition::Top, 99, 100 * 44 - 568},  // no further than the end
        {TableViewScrollPosition::Top, 0, -64},
        {TableViewScrollPosition::None, 5, -64},  // already in view: stays
        {TableViewScrollPosition::None, 50, 51 * 44 - 568},
    };
    // The order of the cases matters: None moves only as far as needed from where the case before
    // it stopped. Row 5 is in view at -64 and nothing moves; row 50 is below, so it comes in at
    // the bottom edge, at 2244 - 568 = 1676.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.row);
        table->scrollToRowAtIndexPath({0, k.row}, k.position, false);
        EXPECT_EQ(table->contentOffset().y, k.offset);
        auto visible = table->indexPathsForVisibleRows();
        EXPECT_NE(std::find(visible.begin(), visible.end(), IndexPath{0, k.row}), visible.end());
    }
    table->scrollToRowAtIndexPath({0, 30}, TableViewScrollPosition::Top, true);
    input.wait(Duration(1000));
    EXPECT_EQ(table->contentOffset().y, 30 * 44 - 64);
}

TEST_F(TableViewTest, SelectionByTapsSingleAndMultiple) {
    auto table = plainTable({numbered("r", 10)});
    ASSERT_TRUE(tap(*table->cellForRowAtIndexPath({0, 1})));
    ASSERT_TRUE(tap(*table->cellForRowAtIndexPath({0, 2})));
    // The old row is deselected only after the new one has passed willSelect, and before the new
    // row's didSelect.
    EXPECT_EQ(rows->calls, (std::vector<std::string>{"willSelect 0-1", "didSelect 0-1", "willSelect 0-2",
                                                     "didDeselect 0-1", "didSelect 0-2"}));
    EXPECT_EQ(table->indexPathsForSelectedRows(), (std::vector<IndexPath>{{0, 2}}));
    rows->calls.clear();

    // Row 2 stays selected from the part above, so tapping row 4 adds to it and the next tap on
    // row 2 takes it away, leaving row 4 alone.
    table->allowsMultipleSelection = true;
    ASSERT_TRUE(tap(*table->cellForRowAtIndexPath({0, 4})));
    ASSERT_TRUE(tap(*table->cellForRowAtIndexPath({0, 2})));  // a second tap deselects
    EXPECT_EQ(table->indexPathsForSelectedRows(), (std::vector<IndexPath>{{0, 4}}));
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 2})->isSelected());

    table->allowsSelection = false;
    rows->calls.clear();
    ASSERT_TRUE(tap(*table->cellForRowAtIndexPath({0, 6})));
    // With selection off the delegate is not even asked through willSelect.
    EXPECT_TRUE(rows->calls.empty());

    // A drag is not a tap.
    table->allowsSelection = true;
    // The touch starts on a row and moves 100 points. Selection is on again and the log is still
    // empty, so any call recorded would come from the drag.
    input.pan({160, 300}, {160, 200}, Duration(300), 10);
    EXPECT_TRUE(rows->calls.empty());
}

TEST_F(TableViewTest, EditingModeDeletesThroughTheRedControl) {
    rows->editable = {{0, 0}, {0, 1}};
    auto table = plainTable({numbered("r", 4)});
    table->setEditing(true, false);
    window->layoutIfNeeded();
    auto cell = table->cellForRowAtIndexPath({0, 1});
    ASSERT_TRUE(cell->isEditing());
    // The data source does not let row 3 be edited, so its cell stays as it was while the table is
    // editing.
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 3})->isEditing());
    // The content moves right to make room for the red control, the opposite direction to the
    // delete button.
    EXPECT_EQ(cell->contentView()->frame().x(), 38);
    // The control deletes nothing by itself: it opens the same confirmation as a swipe, and only
    // the tap on that button reaches commitEditingStyle.
    ASSERT_TRUE(tap(*cell->editingControl()));
    letTimePass();
    ASSERT_EQ(table->indexPathForDeleteConfirmation(), (IndexPath{0, 1}));
    ASSERT_TRUE(tap(*cell->deleteConfirmationButton()));
    letTimePass();
    EXPECT_EQ(rows->calls, (std::vector<std::string>{"commit 0-1"}));
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
}

TEST_F(TableViewTest, GroupedTableShowsItsHeadersFootersSeparatorsAndCellStyles) {
    // Sections of different cell styles, titled or with views of their own.
    class Styles : public TableViewDataSource, public TableViewDelegate {
    public:
        // The index is the section and the size is the number of sections, so the checks below
        // look up here which layout to expect for a section.
        std::vector<TableViewCellStyle> styles{TableViewCellStyle::Default, TableViewCellStyle::Value1,
                                               TableViewCellStyle::Subtitle, TableViewCellStyle::Value2};
        std::string detail = "详情";
        // Made 10 points high on purpose to differ from the 40 the delegate gives, so the frame
        // check shows that the table sizes it.
        std::shared_ptr<View> ownHeader = View::make<View>(Rect{0, 0, 320, 10});
        long numberOfSectionsInTableView(TableView&) override { return static_cast<long>(styles.size()); }
        long numberOfRowsInSection(TableView&, long) override { return 2; }
        std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& ip) override {
            auto style = styles[static_cast<size_t>(ip.section)];
            // A cell's style is set when it is made, so each style needs a reuse identifier of its
            // own; with a shared one, a section could be handed a cell of another style.
            std::string id = "style" + std::to_string(static_cast<int>(style));
            auto cell = table.dequeueReusableCellWithIdentifier(id);
            if (!cell) cell = View::make<TableViewCell>(style, id);
            cell->textLabel()->setText("标题" + std::to_string(ip.row));
            if (cell->detailTextLabel()) cell->detailTextLabel()->setText(detail);
            // Row 0 sets no image explicitly, to clear one left in a reused cell by a row 1.
            cell->imageView()->setImage(ip.row == 1 ? Image::placeholder({30, 30}) : nullptr);
            if (ip.row == 1) cell->separatorInset = EdgeInsets{0, 60, 0, 0};
            return cell;
        }
        std::optional<std::string> titleForHeaderInSection(TableView&, long s) override {
            return "第" + std::to_string(s) + "组";
        }
        std::optional<std::string> titleForFooterInSection(TableView&, long s) override {
            if (s == 1) return "这一组的说明";
            return std::nullopt;
        }
        std::shared_ptr<View> viewForHeaderInSection(TableView&, long s) override {
            // Section 3 has a title as well, but its own view is what the table shows; a null view
            // makes the other sections use their title.
            return s == 3 ? ownHeader : nullptr;
        }
        double heightForHeaderInSection(TableView&, long s) override { return s == 3 ? 40 : kAutomatic; }
    };
    auto styles = std::make_shared<Styles>();
    auto table = View::make<TableView>(Rect{0, 0, 320, 568}, TableViewStyle::Grouped);
    auto banner = View::make<View>(Rect{0, 0, 320, 80});
    table->setTableHeaderView(banner);
    table->setDataSource(styles);
    table->setDelegate(styles);
    window->addSubview(table);
    window->layoutIfNeeded();

    // The table header comes first, then each section's header, rows and footer.
    EXPECT_EQ(banner->frame().y(), 0);
    double y = banner->frame().maxY();
    for (long s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        Rect header = table->rectForHeaderInSection(s), section = table->rectForSection(s);
        // At or below the end of the previous section, not exactly there, so a gap between
        // sections is allowed.
        EXPECT_GE(header.y(), y);
        EXPECT_EQ(table->rectForRowAtIndexPath({s, 0}).y(), header.maxY());
        EXPECT_EQ(table->rectForFooterInSection(s).y(), table->rectForRowAtIndexPath({s, 1}).maxY());
        EXPECT_EQ(section.maxY(), table->rectForFooterInSection(s).maxY());
        y = section.maxY();
    }
    EXPECT_EQ(table->rectForHeaderInSection(3).height(), 40);
    EXPECT_EQ(styles->ownHeader->superview(), table.get());
    EXPECT_EQ(styles->ownHeader->frame(), table->rectForHeaderInSection(3));
    auto footer = std::dynamic_pointer_cast<TableViewHeaderFooterView>(table->footerViewForSection(1));
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->textLabel()->text(), "这一组的说明");
    EXPECT_GT(table->rectForFooterInSection(1).height(), table->rectForFooterInSection(0).height());

    // Labels by style: the detail on the right (value 1), under the title
    // (subtitle) or none (default); an image pushes the title right.
    table->setContentOffset({0, 0});
    window->layoutIfNeeded();
    for (long s = 0; s < 4; ++s) {
        // Only rows near the view have cells. Centring row 1 also keeps row 0, just above it, in
        // view, so both can be checked.
        table->scrollToRowAtIndexPath({s, 1}, TableViewScrollPosition::Middle, false);
        window->layoutIfNeeded();
        for (long row = 0; row < 2; ++row) {
            SCOPED_TRACE(std::to_string(s) + "-" + std::to_string(row));
            auto cell = table->cellForRowAtIndexPath({s, row});
            ASSERT_TRUE(cell);
            // Frames of the labels and the image are only read after the cell has laid itself out.
            cell->layoutIfNeeded();
            Rect text = cell->textLabel()->frame(), content = cell->contentView()->bounds();
            auto detail = cell->detailTextLabel();
            switch (styles->styles[static_cast<size_t>(s)]) {
                case TableViewCellStyle::Default:
                    EXPECT_FALSE(detail);
                    break;
                case TableViewCellStyle::Value1:
                    EXPECT_NEAR(detail->frame().midY(), text.midY(), 1);
                    // The detail must lie in the right half and end about 15 points from the
                    // content's right edge.
                    EXPECT_GT(detail->frame().x(), content.midX());
                    EXPECT_NEAR(content.maxX() - detail->frame().maxX(), 15, 1);
                    break;
                case TableViewCellStyle::Subtitle:
                    // Half a point of slack allows for frames rounded to pixels.
                    EXPECT_GE(detail->frame().y(), text.maxY() - 0.5);
                    EXPECT_EQ(detail->frame().x(), text.x());
                    break;
                case TableViewCellStyle::Value2:
                    EXPECT_NEAR(detail->frame().midY(), text.midY(), 1);
                    EXPECT_GT(detail->frame().x(), text.maxX());
                    break;
            }
            if (detail) {
                EXPECT_EQ(detail->text(), "详情");
            }
            auto image = cell->imageView();
            if (row == 1 && styles->styles[static_cast<size_t>(s)] == TableViewCellStyle::Value2) {
                // No image beside a title and value: it would cover the title.
                EXPECT_TRUE(image->isHidden());
                EXPECT_EQ(text.x(), 15);
            } else if (row == 1) {
                EXPECT_FALSE(image->isHidden());
                EXPECT_GT(text.x(), image->frame().maxX());
                // Row 1 gave its cell a left separator inset of 60, which wins over the table's
                // own inset that row 0 shows.
                EXPECT_EQ(cell->separatorView()->frame().x(), 60);
            } else {
                // Without an image the view may be hidden or merely empty; either way the title
                // starts at 15.
                EXPECT_TRUE(image->isHidden() || image->frame().isEmpty());
                EXPECT_EQ(text.x(), 15);
                EXPECT_EQ(cell->separatorView()->frame().x(), table->separatorInset().left);
            }
        }
    }

    // Grouped headers scroll with their rows; a reloaded section shows the new data.
    table->setContentOffset({0, table->rectForHeaderInSection(1).y() + 30});
    window->layoutIfNeeded();
    // The header may already be out of view and have no view at all; if it has one, it must sit at
    // its natural place.
    if (auto h = table->headerViewForSection(1)) {
        EXPECT_EQ(h->frame(), table->rectForHeaderInSection(1));
    }
    styles->detail = "新的详情";
    // Cells keep the text they were given until asked for again, so the new detail appears only
    // through this reload.
    table->reloadSections({1}, TableViewRowAnimation::None);
    window->layoutIfNeeded();
    EXPECT_EQ(table->cellForRowAtIndexPath({1, 1})->detailTextLabel()->text(), "新的详情");
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    window->layoutIfNeeded();
    EXPECT_TRUE(table->cellForRowAtIndexPath({1, 1})->separatorView()->isHidden());
}
