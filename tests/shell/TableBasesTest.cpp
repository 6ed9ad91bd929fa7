// The bases of views, cells and list screens: hooks in their fixed order,
// the table made after the hooks with its heights from its cells, and the
// pull-down header and pull-up footer driven through the event layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "shell/base/BaseTabBarViewController.h"
#include "shell/base/BaseTableViewController.h"
#include "tests/support/ShellFixture.h"
#include "views/base/BaseTableViewCell.h"
#include "views/base/BaseTextView.h"
#include "views/base/BaseView.h"

using namespace quv;
using namespace quv::test;
namespace ui = platform::ui;

namespace {

// The hooks write their names down as they run. They must be called after construction is
// complete: from a base constructor the overrides would not be reached and `order` would not exist
// yet.
class HookView : public BaseView {
public:
    using BaseView::BaseView;
    std::vector<std::string> order;
    void createFields() override { order.push_back("fields"); }
    void createViews() override {
        order.push_back("views");
        addSubview(ui::View::make(ui::Rect{0, 0, 10, 10}));
    }
    void createEvents() override { order.push_back("events"); }
    void loadDatas() override { order.push_back("datas"); }
};

// A table of `rows` plain rows in a view of the whole screen.
class ListView : public BaseTableView, public ui::TableViewDataSource {
public:
    using BaseTableView::BaseTableView;
    // Read by the table through the data source, so a test sets it before the first layout.
    long rows = 30;
    void createViews() override {
        // The table is sized from viewSize(), which is already known when this hook runs. It is
        // stored in the base's `tableView`, where the refresh calls look for it.
        tableView = ui::View::make<ui::TableView>(ui::Rect{0, 0, viewSize().width, viewSize().height});
        addSubview(tableView);
    }
    long numberOfRowsInSection(ui::TableView&, long) override { return rows; }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override {
        return std::make_shared<ui::TableViewCell>();
    }
};

class TableBases : public ShellTest {
protected:
    std::shared_ptr<ListView> listOnScreen(long rows = 30) {
        // create() has run the hooks by the time it returns, so the table exists and can be given
        // its data source. The pull blocks come after that, since without a table setting them has
        // no effect.
        auto view = BaseView::create<ListView>(ui::Rect{0, 0, 320, 568});
        view->rows = rows;
        view->tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(view));
        view->initDownPullRefreshWithBlock([this] { log.push_back("header"); });
        view->initUpPullRefreshWithBlock([this] { log.push_back("footer"); });
        window->addSubview(view);
        // Layout gives the rows their place, so the content has a height before the first pull.
        window->layoutIfNeeded();
        return view;
    }
    void pullDown(ListView& view) {
        // The list is put at its top first, because the header reacts to a pull beyond the upper
        // edge. The drag then goes 300 points down.
        view.tableView->setContentOffset({0, 0});
        input.pan({160, 100}, {160, 400});
    }
    void pullUp(ListView& view) {
        // The lowest offset depends on the laid-out content, so layout comes before it is read.
        // The upward drag of 350 points then starts at the end of the list, where the footer is.
        view.tableView->layoutIfNeeded();
        view.tableView->setContentOffset({0, view.tableView->maximumContentOffset().y});
        input.pan({160, 500}, {160, 150});
    }
    // Collects the blocks in the order they ran, so the tests can check both how often and in
    // which order the header and footer fired.
    std::vector<std::string> log;
};

TEST_F(TableBases, ViewsBuildThemselvesInTheHooksOrderAndKeepTheirFirstSize) {
    auto view = BaseView::create<HookView>(ui::Rect{5, 6, 200, 100});
    EXPECT_EQ(view->order, (std::vector<std::string>{"fields", "views", "events", "datas"}));
    EXPECT_EQ(view->subviews().size(), 1u);
    // Resizing the frame leaves viewSize() at the 200 by 100 given on creation. Code that lays out
    // from viewSize() does not follow a later frame; setViewSize() has to be called for that.
    view->setFrame(ui::Rect{0, 0, 50, 50});
    EXPECT_EQ(view->viewSize().width, 200);
    EXPECT_EQ(view->viewSize().height, 100);
    view->setViewSize({7, 8});
    EXPECT_EQ(view->viewSize().width, 7);
}

TEST_F(TableBases, CellsHighlightOnlyWhenMadeWithAStyle) {
    // Made without a style, the cell does not highlight when selected. Giving a style, as below,
    // keeps the usual highlight.
    BaseTableViewCell plain;
    EXPECT_EQ(plain.selectionStyle(), ui::TableViewCellSelectionStyle::None);
    EXPECT_EQ(plain.viewSize().width, plain.frame().size.width);
    BaseTableViewCell styled(ui::TableViewCellStyle::Subtitle, "row");
    EXPECT_EQ(styled.selectionStyle(), ui::TableViewCellSelectionStyle::Default);
    EXPECT_EQ(BaseTabBarViewController().preferredStatusBarStyle(), ui::StatusBarStyle::LightContent);
    BaseTextView text(ui::Rect{0, 0, 100, 40});
    EXPECT_EQ(text.frame().size.width, 100);
}

TEST_F(TableBases, PullsRunTheHeaderAndFooterBlocksAndTheFooterFollowsItsStates) {
    auto view = listOnScreen();
    auto footer = view->refreshFooter();
    ASSERT_TRUE(view->refreshHeader());
    ASSERT_TRUE(footer);

    pullDown(*view);
    EXPECT_EQ(log, (std::vector<std::string>{"header"}));
    // Running the block does not end the refresh: the header stays in its refreshing state until
    // headerEndRefreshing() is called, as a screen does when its data has come.
    EXPECT_TRUE(view->refreshHeader()->isRefreshing());
    view->headerEndRefreshing();
    letTimePass();

    pullUp(*view);
    EXPECT_EQ(log, (std::vector<std::string>{"header", "footer"}));
    view->footerEndRefreshing();
    letTimePass();
    EXPECT_EQ(footer->state(), ui::RefreshState::Idle);

    // The end of the list: pulling up shows it and loads nothing.
    view->noticeNoMoreData();
    pullUp(*view);
    letTimePass();
    EXPECT_EQ(footer->state(), ui::RefreshState::NoMoreData);
    EXPECT_EQ(log.size(), 2u);

    // A new first page makes the footer able to load again.
    view->headerEndRefreshing();
    // Ending the header's refresh takes the footer from NoMoreData back to Idle, even though no
    // header pull was under way here. The pull that follows therefore adds a third entry to the
    // log.
    EXPECT_EQ(footer->state(), ui::RefreshState::Idle);
    pullUp(*view);
    EXPECT_EQ(log, (std::vector<std::string>{"header", "footer", "footer"}));

    // Hiding a loading footer ends its loading first; hidden, it takes no pull.
    view->hiddenTableViewFooter();
    // The third pull was not followed by footerEndRefreshing(), so the footer was still loading
    // when it was hidden. Idle here shows that hiding ended the load.
    EXPECT_EQ(footer->state(), ui::RefreshState::Idle);
    EXPECT_TRUE(footer->isHidden());
    letTimePass();
    pullUp(*view);
    letTimePass();
    EXPECT_EQ(log.size(), 3u);
    view->showTableViewFooter();
    EXPECT_FALSE(footer->isHidden());

    view->hiddenTableViewHeader();
    pullDown(*view);
    letTimePass();
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TableBases, OperationsBeforeTheTableOrTheControlsDoNothing) {
    // Adds no createViews of its own, so there is no table and each call below has to cope with
    // that.
    struct Bare : BaseTableView {
        using BaseTableView::BaseTableView;
    };
    auto bare = BaseView::create<Bare>(ui::Rect{0, 0, 320, 200});
    // The block is not kept for later either: beginning a refresh right afterwards leaves the log
    // empty.
    bare->initDownPullRefreshWithBlock([this] { log.push_back("never"); });
    bare->headerBeginRefreshing();
    bare->footerBeginRefreshing();
    bare->headerEndRefreshing();
    bare->hiddenTableViewFooter();
    bare->noticeNoMoreData();
    EXPECT_TRUE(log.empty());

    auto screen = std::make_shared<BaseTableViewLogicViewController>();
    host(screen);
    screen->headerBeginRefreshing();
    screen->heaherNoticeNoMoreData();
    // The table is supplied by hand, which separates two stages: a table without refresh controls
    // first, then one with a header.
    screen->tableView = ui::View::make<ui::TableView>(ui::Rect{0, 0, 320, 400});
    screen->footerBeginRefreshing();  // no footer yet
    EXPECT_EQ(screen->refreshFooter(), nullptr);
    screen->initDownPullRefreshWithBlock([this] { log.push_back("screen header"); });
    screen->heaherNoticeNoMoreData();
    EXPECT_EQ(screen->refreshHeader()->state(), ui::RefreshState::NoMoreData);
    // The header is in the NoMoreData state at this point, and beginning a refresh still runs its
    // block, exactly once and at once.
    screen->headerBeginRefreshing();
    EXPECT_EQ(log, (std::vector<std::string>{"screen header"}));
}

// Cells of 30 + 10 * row points; the hooks see no table yet.
class MeasuredList : public BaseTableViewController {
public:
    // Starts as true so that the test also fails if the hook does not run at all.
    bool tableInHooks = true;
    int cellsBuilt = 0;
    void createViews() override { tableInHooks = tableView != nullptr; }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& ip) override {
        ++cellsBuilt;
        auto cell = std::make_shared<BaseTableViewCell>();
        // The frame's height is what the table takes as the row's height: 30, 40 and 50 for rows
        // 0, 1 and 2.
        cell->setFrame(ui::Rect{0, 0, 320, 30.0 + 10.0 * static_cast<double>(ip.row)});
        return cell;
    }
};

TEST_F(TableBases, TheTableComesAfterTheHooksAndTakesItsHeightsFromItsCells) {
    auto screen = std::make_shared<MeasuredList>();
    // The number of entries gives the number of rows; their values are not looked at.
    screen->dataSources = {1, 2, 3};
    host(screen);
    EXPECT_FALSE(screen->tableInHooks);
    ASSERT_TRUE(screen->tableView);
    EXPECT_EQ(screen->tableView->frame(), (ui::Rect{0, 0, screen->screenSize.width, screen->screenSize.height}));
    EXPECT_EQ(screen->tableView->superview(), screen->view().get());
    EXPECT_EQ(screen->tableView->numberOfSections(), 1);
    ASSERT_EQ(screen->tableView->numberOfRowsInSection(0), 3);
    for (long row = 0; row < 3; ++row)
        EXPECT_EQ(screen->tableView->rectForRowAtIndexPath(ui::IndexPath::forRow(row, 0)).size.height, 30 + 10 * row);
    // Each row's cell is built once more only to be measured.
    screen->tableView->layoutIfNeeded();
    EXPECT_EQ(screen->tableView->visibleCells().size(), 3u);
    // Three cells for measuring and three for display make six. The bound is a minimum, as a row
    // may be measured more than once.
    EXPECT_GE(screen->cellsBuilt, 6);
}

}  // namespace
