// Both swipe-delete tables through the event layer: opening, closing, the
// delete button, selection after a deletion, the platform's own swipe kept
// out, and the list table's title delegate and refresh controls.
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "tests/views/ViewsFixture.h"
#include "views/buttons/ButtonIndexPath.h"
#include "views/progress/MJAnimationHeader.h"
#include "views/tables/BaseSwipeDeleteTableView.h"
#include "views/tables/QuvSwipeDeleteTableView.h"

using namespace platform::ui;
using quv::SwipeDeleteTable;

namespace {

using Rows = quv::test::TestRows;

// Drives two swipe-delete table classes with injected swipes, taps and pans, and compares the open
// row, the delete button's frame and the delegates' logs with expected values. Tests of the
// parameterised fixture run once for each table class through the shared SwipeDeleteTable
// interface; the smaller fixtures check what one class offers by itself. Gestures aim at window
// coordinates, so the table is laid out before the first of them. Slides run on virtual time,
// which has to pass before an end position is read.
enum class Kind { Base, List };

// Holds the table through the common base type, so one test body serves both classes. The window,
// the table's place and the row height are the same for each, which lets the tests use fixed
// points.
class SwipeTables : public quv::test::ViewsTest, public ::testing::WithParamInterface<Kind> {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        rows = std::make_shared<Rows>(6);
        // Fixed heights make the geometry easy to follow: row n covers y from 60n to 60n + 60, so
        // row 3 lies between 180 and 240.
        rows->height = 60;
        if (GetParam() == Kind::Base) {
            table = View::make<quv::BaseSwipeDeleteTableView>(Rect{0, 0, 320, 568});
        } else {
            table = View::make<quv::QuvSwipeDeleteTableView>(Rect{0, 0, 320, 568});
        }
        table->setDataSource(rows);
        table->setDelegate(rows);
        window->addSubview(table);
        // Rows must stand in their places before the first gesture, since a swipe finds its row by
        // position.
        window->layoutIfNeeded();
    }
    void TearDown() override {
        // The application object is shared by the tests, so a turned status bar would carry over
        // into the next one.
        Application::shared()->setStatusBarOrientation(InterfaceOrientation::Portrait);
        ViewsTest::TearDown();
    }
    // Looked up afresh at each call, so a check reads the cell that stands for the row at that
    // moment, also after a reload or a deletion.
    std::shared_ptr<TableViewCell> cell(long row) { return table->cellForRowAtIndexPath(IndexPath::forRow(row, 0)); }
    // Aims at the middle of a row: row 3 gives y = 3 * 60 + 30 = 210. This holds only for rows 60
    // high in an unscrolled table at the window's origin.
    void swipe(long row, SwipeDirection direction) { input.swipe(Point{200, row * 60.0 + 30}, direction); }
    // 0 for a closed row and -80 for an open one, once the slide has ended.
    double cellX(long row) { return cell(row)->frame().x(); }

    std::shared_ptr<Rows> rows;
    std::shared_ptr<SwipeDeleteTable> table;
};

TEST_P(SwipeTables, LeftSwipeOpensOneRowByEightyPointsOverAFifthOfASecond) {
    swipe(1, SwipeLeft);
    EXPECT_EQ(table->editingIndexPath(), IndexPath::forRow(1, 0));
    // Half way through the slide the row has moved part of the way.
    input.wait(platform::Duration(100));
    // The presentation layer gives the position shown during an animation; the row's own frame is
    // read only after the slide is over.
    double halfway = cell(1)->layer().presentation()->frame().x();
    // The two bounds leave a point at either end, so they hold for different easing curves but
    // fail when the row has not started or has jumped straight to its end.
    EXPECT_LT(halfway, -1);
    EXPECT_GT(halfway, -79);
    letTimePass();
    window->layoutIfNeeded();
    EXPECT_EQ(cellX(1), -80);
    auto button = table->deleteButton();
    // The button fills the gap the row leaves: x = 320 - 80 = 240, with the top and height of row
    // 1.
    EXPECT_EQ(button->frame(), (Rect{240, 60, 80, 60}));
    // The button carries the index path of the open row, which ties its tap to that row.
    EXPECT_EQ(quv::UIButtonNSIndexPath::indexPath(*button), IndexPath::forRow(1, 0));
    EXPECT_TRUE(*button->backgroundColor() == Color::red());
    // The platform's own swipe to delete never acts on these tables.
    EXPECT_EQ(table->indexPathForDeleteConfirmation(), std::nullopt);
    // A cell may have no confirmation button at all; only one that can be seen fails the check.
    EXPECT_FALSE(cell(1)->deleteConfirmationButton() && EventInjector::isVisible(*cell(1)->deleteConfirmationButton()));

    // Another row: the first slides back, the new one opens.
    swipe(3, SwipeLeft);
    letTimePass();
    EXPECT_EQ(table->editingIndexPath(), IndexPath::forRow(3, 0));
    // At most one row is open, so opening row 3 has to bring row 1 back to 0.
    EXPECT_EQ(cellX(1), 0);
    EXPECT_EQ(cellX(3), -80);
    // A left swipe on the open row keeps it open; a right swipe on a closed row does nothing.
    swipe(3, SwipeLeft);
    swipe(2, SwipeRight);
    letTimePass();
    EXPECT_EQ(table->editingIndexPath(), IndexPath::forRow(3, 0));
    swipe(3, SwipeRight);
    letTimePass();
    EXPECT_EQ(table->editingIndexPath(), std::nullopt);
    EXPECT_EQ(cellX(3), 0);
    // A closed button waits just past the right edge of the 320 point wide table.
    EXPECT_EQ(table->deleteButton()->frame().x(), 320);
    // None of this opening and closing may reach the data source as a deletion or the delegate as
    // a selection.
    EXPECT_TRUE(rows->log.empty());
}

TEST_P(SwipeTables, TapClosesTheOpenRowWithoutSelecting) {
    // First shows that a tap at this point selects row 0 while all rows are closed. Without that,
    // the empty log at the end would prove nothing.
    input.tap(Point{100, 30});
    EXPECT_EQ(rows->log, (std::vector<std::string>{"select 0-0"}));
    rows->log.clear();
    swipe(2, SwipeLeft);
    letTimePass();
    ASSERT_TRUE(table->editingIndexPath());
    // The same point again, on row 0 and not on the open row 2: a tap elsewhere in the table
    // closes the open row and is used up by that.
    input.tap(Point{100, 30});
    letTimePass();
    EXPECT_EQ(table->editingIndexPath(), std::nullopt);
    EXPECT_EQ(cellX(2), 0);
    EXPECT_TRUE(rows->log.empty());
}

TEST_P(SwipeTables, DeleteButtonHandsItsRowToTheDataSourceAndTheNextTapSelects) {
    swipe(2, SwipeLeft);
    letTimePass();
    ASSERT_TRUE(tap(*table->deleteButton()));
    // The log adds a question mark for any editing style other than Delete, so this text checks
    // the style as well as the row.
    EXPECT_EQ(rows->log, (std::vector<std::string>{"delete 0-2"}));
    // Read before time passes: the open row is forgotten with the tap itself and not when the
    // button has slid away.
    EXPECT_EQ(table->editingIndexPath(), std::nullopt);
    letTimePass();
    EXPECT_EQ(table->deleteButton()->frame().x(), 320);
    // The button had taken the row's height of 60 and goes back to 44.
    EXPECT_EQ(table->deleteButton()->frame().height(), 44);
    // The next tap on a row is a selection, not swallowed.
    input.tap(Point{100, 90});
    EXPECT_EQ(rows->log, (std::vector<std::string>{"delete 0-2", "select 0-1"}));
}

TEST_P(SwipeTables, SwipesBetweenRowsChangeNothing) {
    rows->count = 2;
    // The count was changed behind the table's back, so it has to reload and lay out before the
    // swipe.
    table->reloadData();
    window->layoutIfNeeded();
    // Aims at y = 330, while two rows of 60 end at 120.
    swipe(5, SwipeLeft);  // below the last row
    EXPECT_EQ(table->editingIndexPath(), std::nullopt);
}

TEST_P(SwipeTables, LandscapeUsesTheScreensHeight) {
    Application::shared()->setStatusBarOrientation(InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(SwipeDeleteTable::screenWidthForOrientation(), 568);
    swipe(0, SwipeLeft);
    letTimePass();
    // The button opens at 488. Its place follows the width for the orientation, not the table's
    // own 320 points.
    EXPECT_EQ(table->deleteButton()->frame().x(), 568 - 80);
}

TEST_P(SwipeTables, WithoutADelegateTheRowKeepsTheTablesHeight) {
    // An empty weak pointer takes the delegate away, and with it the answer for the row height;
    // the table's own 50 counts from here.
    table->setDelegate(std::weak_ptr<TableViewDelegate>());
    table->setRowHeight(50);
    table->reloadData();
    window->layoutIfNeeded();
    // The swipe helper reckons with rows of 60, so the point is given directly: y = 75 lies in row
    // 1, which covers 50 to 100.
    input.swipe(Point{200, 75}, SwipeLeft);
    letTimePass();
    EXPECT_EQ(table->editingIndexPath(), IndexPath::forRow(1, 0));
    EXPECT_EQ(table->deleteButton()->frame(), (Rect{240, 50, 80, 50}));
}

INSTANTIATE_TEST_SUITE_P(Both, SwipeTables, ::testing::Values(Kind::Base, Kind::List),
                         [](const ::testing::TestParamInfo<Kind>& p) {
                             // Makes the test names end in Base or List in place of a number.
                             return p.param == Kind::Base ? "Base" : "List";
                         });

// ---- The base table ----

class BaseTable : public quv::test::ViewsTest {};

TEST_F(BaseTable, OpensOnlyRowsTheDataSourceLetsEditAndMakesItsButton) {
    auto rows = std::make_shared<Rows>(4);
    rows->refused = 1;
    rows->height = 60;
    auto table = View::make<quv::BaseSwipeDeleteTableView>(Rect{0, 0, 320, 568});
    table->setDataSource(rows);
    table->setDelegate(rows);
    window->addSubview(table);
    window->layoutIfNeeded();
    // The button exists from the start, 80 wide at the right edge.
    auto button = table->deleteButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->superview(), table.get());
    EXPECT_EQ(button->frame(), (Rect{320, 0, 80, 44}));
    // One action only, since a second one would handle the same tap twice.
    EXPECT_EQ(button->actionCount(TouchUpInside), 1u);
    // y = 90 is row 1, which the data source refuses; y = 150 below is row 2, which it allows.
    input.swipe(Point{200, 90}, SwipeLeft);
    EXPECT_EQ(table->editingIndexPath(), std::nullopt);
    input.swipe(Point{200, 150}, SwipeLeft);
    EXPECT_EQ(table->editingIndexPath(), IndexPath::forRow(2, 0));
    ASSERT_NE(button->currentImage(), nullptr);
    EXPECT_FALSE(button->currentImage()->isPlaceholder());
}

// ---- The list table ----

class Titles : public quv::QuvSwipeDeleteTableViewTitleDelegate {
public:
    std::optional<std::string> swipeTableView(quv::QuvSwipeDeleteTableView&, const IndexPath& ip, Button&) override {
        if (!title) return std::nullopt;
        // The row number follows the prefix, so the test can tell for which row the title was
        // asked.
        return *title + std::to_string(ip.row);
    }
    std::optional<bool> canEditWithIndexPath(const IndexPath& ip) override { return ip.row != vetoed; }
    std::optional<bool> gestureRecognizer(GestureRecognizer&, const Touch&) override { return takesTouches; }
    std::optional<std::string> title;
    // No row has the number -1, so nothing is vetoed until a test sets a row.
    long vetoed = -1;
    bool takesTouches = true;
};

class Refreshes : public quv::QuvSwipeDeleteTableViewRefreshDelegate {
public:
    void beginHeaderAction() override { log.push_back("header"); }
    void beginFooterRefesh() override { log.push_back("footer"); }
    void nextPageVcAction() override { log.push_back("nextPage"); }
    std::vector<std::string> log;
};

class ListTable : public quv::test::ViewsTest {
protected:
    // Six rows end at 360 and leave the table unfilled; a test that needs scrolling asks for more.
    // The delegates are the fixture's own objects, so a test can change their answers after the
    // table is made.
    std::shared_ptr<quv::QuvSwipeDeleteTableView> make(bool isEdit, long count = 6) {
        rows = std::make_shared<Rows>(count);
        rows->height = 60;
        auto t = View::make<quv::QuvSwipeDeleteTableView>(Rect{0, 0, 320, 568}, TableViewStyle::Plain, isEdit);
        t->setDataSource(rows);
        t->setDelegate(rows);
        t->titleDelegate = titles;
        t->refreshDelegate = refreshes;
        window->addSubview(t);
        window->layoutIfNeeded();
        return t;
    }
    std::shared_ptr<Rows> rows;
    std::shared_ptr<Titles> titles = std::make_shared<Titles>();
    std::shared_ptr<Refreshes> refreshes = std::make_shared<Refreshes>();
};

TEST_F(ListTable, TitleDelegateNamesVetoesAndFilters) {
    auto table = make(true);
    titles->title = "删除第";
    titles->vetoed = 0;
    input.swipe(Point{200, 30}, SwipeLeft);
    EXPECT_EQ(table->editingIndexPath(), std::nullopt);
    input.swipe(Point{200, 90}, SwipeLeft);
    EXPECT_EQ(table->editingIndexPath(), IndexPath::forRow(1, 0));
    EXPECT_EQ(table->deleteButton()->titleForState(StateNormal), "删除第1");
    // Closes the open row, so the next swipe starts with all rows closed.
    input.tap(Point{100, 300});
    letTimePass();
    // Without a title the button shows the delete picture.
    titles->title.reset();
    input.swipe(Point{200, 150}, SwipeLeft);
    ASSERT_NE(table->deleteButton()->imageForState(StateNormal), nullptr);
    input.tap(Point{100, 300});
    letTimePass();
    // Touches the title delegate keeps from the table's recognizers do not swipe.
    titles->takesTouches = false;
    input.swipe(Point{200, 210}, SwipeLeft);
    EXPECT_EQ(table->editingIndexPath(), std::nullopt);
}

TEST_F(ListTable, ATableMadeNotEditableNeverOpensARowButRefreshes) {
    auto table = make(false);
    input.swipe(Point{200, 30}, SwipeLeft);
    EXPECT_EQ(table->editingIndexPath(), std::nullopt);
    EXPECT_EQ(table->indexPathForDeleteConfirmation(), std::nullopt);
    table->setHasHeader(true);
    input.pan({160, 100}, {160, 400});
    EXPECT_EQ(refreshes->log, (std::vector<std::string>{"header"}));
}

TEST_F(ListTable, PulledHeaderAndFooterCallTheRefreshDelegate) {
    // Thirty rows of 60 make 1800 points, far more than the 568 in view, so top and bottom pulls
    // are separate.
    auto table = make(true, 30);
    table->setHasHeader(true);
    table->setHasFooter(true);
    auto header = std::dynamic_pointer_cast<quv::MJAnimationHeader>(refresh::header(*table));
    ASSERT_NE(header, nullptr);
    // This edition's picture series: our own five frames.
    auto series = header->pictures().imagesForState(RefreshState::Refreshing);
    ASSERT_EQ(series.size(), 5u);
    EXPECT_FALSE(series.front()->isPlaceholder());

    input.pan({160, 100}, {160, 400});
    EXPECT_EQ(refreshes->log, (std::vector<std::string>{"header"}));
    EXPECT_TRUE(header->isRefreshing());
    EXPECT_TRUE(header->gifView()->isAnimating());
    table->endHeaderAction();
    letTimePass();
    EXPECT_FALSE(header->isRefreshing());

    // Starts at the bottom, so the upward drag pulls past the end and does not merely scroll
    // through rows.
    table->setContentOffset({0, table->maximumContentOffset().y});
    input.pan({160, 500}, {160, 150});
    EXPECT_EQ(refreshes->log, (std::vector<std::string>{"header", "footer"}));
    table->endFooterAction();
    letTimePass();

    // Hidden or removed controls take no pull.
    table->hiddenFooter();
    input.pan({160, 500}, {160, 150});
    letTimePass();
    // Back at the top, where the following pull would start a refresh if the header were still
    // there.
    table->setContentOffset({0, 0});
    table->setHasHeader(false);
    EXPECT_EQ(refresh::header(*table), nullptr);
    input.pan({160, 100}, {160, 400});
    letTimePass();
    EXPECT_EQ(refreshes->log, (std::vector<std::string>{"header", "footer"}));
}

TEST_F(ListTable, PlainTextHeaderReturnsToTheTopic) {
    auto table = make(true);
    table->initCustomRefreshStateHeaderUI();
    auto header = std::dynamic_pointer_cast<RefreshStateHeader>(refresh::header(*table));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->titleForState(RefreshState::Idle), "下拉，返回话题详情");
    EXPECT_EQ(header->titleForState(RefreshState::Pulling), "释放，返回话题详情");
    EXPECT_TRUE(header->lastUpdatedTimeLabel()->isHidden());
    input.pan({160, 100}, {160, 400});
    // This header reports through nextPageVcAction, and the usual header action stays out of the
    // log.
    EXPECT_EQ(refreshes->log, (std::vector<std::string>{"nextPage"}));
}

}  // namespace
