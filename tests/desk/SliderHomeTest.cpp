// The slider home: the title strip's scrolling rules and taps, the pager's
// page reports and edge pans, every page kind's rows, heights, headers and
// sample cells, the tile collections, the screen shell's picture and the
// app pane, driven through the event layer on the main window.
#include <set>

#include "desk/slider/AppsPaneView.h"
#include "desk/slider/HomeTableViewController.h"
#include "desk/slider/MainAppViewController.h"
#include "desk/slider/MenuHrizontal.h"
#include "desk/slider/ScrollPageView.h"
#include "desk/slider/SliderHomeCells.h"
#include "desk/slider/SliderHomeDelegates.h"
#include "desk/slider/SliderHomeTiles.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/foundation/Console.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "tests/desk/OtherHomesFixture.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;
using nlohmann::json;

// Gives all titles the same width, so a title's right edge is simply its place plus one times the
// width. Ten titles of 80 points make a strip of 800, and the title at index 3 ends at 320.
std::vector<json> sliderItems(int count, double width) {
    std::vector<json> items;
    for (int i = 0; i < count; ++i) items.push_back({{"titleKey", "栏目" + std::to_string(i)}, {"titleWidth", width}});
    return items;
}

// One listener for both the strip and the pager, with separate lists, so a test can tell which of
// the two spoke, how often and in what order.
class SliderHeard : public MenuHrizontalDelegate, public ScrollPageViewDelegate {
public:
    void didMenuHrizontalClickedButtonAtIndex(int64_t index) override { taps.push_back(index); }
    void didScrollPageViewChangedPage(int64_t page) override { pages.push_back(page); }
    // The lists only grow; a test that wants the reports of a single step clears them before that
    // step.
    std::vector<int64_t> taps, pages;
};

class SliderHome : public OtherHomesTest {
protected:
    void TearDown() override {
        // These views were added straight to the window or to a host view, so dropping the root
        // controller in the base teardown would not remove those in the window. They go first,
        // while the window is still in use.
        for (const auto& view : added_) view->removeFromSuperview();
        OtherHomesTest::TearDown();
    }
    template <class V>
    std::shared_ptr<V> show(std::shared_ptr<V> view, ui::View* host = nullptr) {
        (host ? host : window.get())->addSubview(view);
        // Remembered for TearDown, which removes views in the order they were shown.
        added_.push_back(view);
        // Laid out at once, so that frames can be read and taps land right after this returns.
        window->layoutIfNeeded();
        return view;
    }
    // Builds one page for each kind, in order, and shows the pager under a 64-point bar by
    // default. Give a host when the pager must lie inside a controller's view, as the drawer test
    // does; otherwise it goes directly on the window, over the root controller.
    std::shared_ptr<ScrollPageView> pagerOf(const std::vector<long>& kinds, ui::Rect frame = {0, 64, 320, 455},
                                            ui::View* host = nullptr) {
        auto pager = ui::View::make<ScrollPageView>(frame);
        std::vector<json> pages;
        for (long kind : kinds) pages.push_back({{"viewStyle", kind}});
        pager->setContentOfTables(static_cast<long>(pages.size()), pages);
        // Set after the pages are built, so that a report made while building would not be in the
        // lists a test compares.
        pager->delegate = heard;
        return show(pager, host);
    }

    // Made anew for each test and shared by all strips and pagers in it, so reports of two pagers
    // would end up in one list.
    std::shared_ptr<SliderHeard> heard = std::make_shared<SliderHeard>();

private:
    std::vector<std::shared_ptr<ui::View>> added_;
};

// The rule works on the right edge of the title. Index 2 ends at 240 and the strip goes to 0.
// Index 3 ends at 320 and gives 140, index 5 ends at 480 and gives 300, each 180 less than the
// edge. Index 7 ends at 640, where 460 would come close to the end, and gets 480, the last offset
// an 800-point strip has on a 320-point screen.
TEST(SliderMenu, TheChosenTitleStaysInViewByTheRulesOfA320PointScreen) {
    struct Case {
        int items;
        double width;
        int64_t index;
        std::optional<double> offset;  // nullopt: the strip stays
    } cases[] = {
        {.items = 10, .width = 80, .index = 2, .offset = 0},
        {.items = 10, .width = 80, .index = 3, .offset = 140},
        {.items = 10, .width = 80, .index = 5, .offset = 300},
        {.items = 10, .width = 80, .index = 9, .offset = 480},
        {.items = 10, .width = 80, .index = 7, .offset = 480},
        {.items = 4, .width = 80, .index = 3, .offset = std::nullopt},
        {.items = 2, .width = 160, .index = 1, .offset = std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.items) + " x " + std::to_string(c.width) + " at " + std::to_string(c.index));
        // Built without a window, since only the widths it works out are used; the rule itself is
        // a static function.
        MenuHrizontal strip({0, 0, 320, 40}, sliderItems(c.items, c.width));
        const auto& info = strip.mItemInfoArray.at(static_cast<size_t>(c.index));
        // The comparison keeps "go to 0" and "do not move" apart: an offset of 0 is a value, while
        // a strip that fits the screen answers nullopt.
        EXPECT_EQ(MenuHrizontal::offsetForItem(strip.mTotalWidth, info["totalWidth"].get<double>(),
                                               strip.mScrollView->contentSize().width),
                  c.offset);
    }
}

// A tap and clickButtonAtIndex both tell the delegate, while changeButtonStateAtIndex only marks
// the title and scrolls. Keeping them apart matters when an owner moves the pager on a tap and
// moves the strip on a page change: a report from the second call would start the first again.
TEST_F(SliderHome, TheStripsTapsTellTheDelegateAndFollowingThePagerDoesNot) {
    auto strip = show(ui::View::make<MenuHrizontal>(ui::Rect{0, 64, 320, 40}, sliderItems(10, 80)));
    strip->delegate = heard;
    ASSERT_EQ(strip->mButtonArray.size(), 10u);
    EXPECT_EQ(strip->mTotalWidth, 800);
    EXPECT_EQ(strip->mScrollView->contentSize(), (ui::Size{800, 40}));
    // The running width includes the title itself: four titles of 80 points make 320 at index 3.
    // That is also where the button at index 4 begins.
    EXPECT_EQ(strip->mItemInfoArray.at(3)["totalWidth"], 320);
    EXPECT_EQ(strip->mButtonArray.at(4)->frame(), (ui::Rect{320, 0, 80, 40}));
    for (const auto& button : strip->mButtonArray) EXPECT_FALSE(button->isSelected()) << "none at first";

    ASSERT_TRUE(tap(*strip->mButtonArray.at(3)));
    letTimePass();
    EXPECT_EQ(heard->taps, (std::vector<int64_t>{3}));
    EXPECT_TRUE(strip->mButtonArray.at(3)->isSelected());
    // The title ends at 320, and 320 less 180 is 140.
    EXPECT_EQ(strip->mScrollView->contentOffset().x, 140);
    strip->clickButtonAtIndex(9);
    letTimePass();
    EXPECT_EQ(heard->taps, (std::vector<int64_t>{3, 9}));
    EXPECT_EQ(strip->mScrollView->contentOffset().x, 480);

    strip->changeButtonStateAtIndex(2);
    letTimePass();
    EXPECT_EQ(heard->taps.size(), 2u) << "following the pager tells nobody";
    // Title 2 ends at 240, near enough to the start for the strip to go all the way back from 480.
    EXPECT_EQ(strip->mScrollView->contentOffset().x, 0);
    // All ten buttons are looked at, so the earlier choices 3 and 9 must have been cleared as well
    // as 2 being set.
    for (size_t i = 0; i < strip->mButtonArray.size(); ++i)
        EXPECT_EQ(strip->mButtonArray[i]->isSelected(), i == 2) << i;

    // A strip of 320 points never scrolls.
    auto narrow = show(ui::View::make<MenuHrizontal>(ui::Rect{0, 120, 320, 40}, sliderItems(4, 80)));
    // Put at 0 by hand, so the check after the tap speaks of the tap alone.
    narrow->mScrollView->setContentOffset({0, 0});
    ASSERT_TRUE(tap(*narrow->mButtonArray.at(3)));
    letTimePass();
    EXPECT_EQ(narrow->mScrollView->contentOffset().x, 0);
}

// A drag reports on its steps, so the same page can be heard many times, while a move in code is
// heard once although it scrolls too. The tests therefore compare the last report of a drag and
// the whole list of a move.
TEST_F(SliderHome, ThePagerReportsEveryStepOfADragAndAMoveInCodeOnce) {
    auto pager = pagerOf({2, 4, 6});
    EXPECT_EQ(pager->homeScrollView->contentSize(), (ui::Size{960, 455}));
    ASSERT_EQ(pager->contentItems.size(), 3u);
    EXPECT_EQ(pager->contentItems[1]->frame(), (ui::Rect{320, 0, 320, 455}));
    EXPECT_EQ(pager->contentItems[1]->tag(), 4);

    // The finger goes 260 points to the left in 12 steps. That is more than half of a 320-point
    // page, so the pager comes to rest on page 1.
    input.pan({300, 300}, {40, 300}, platform::Duration(400), 12);
    letTimePass();
    ASSERT_GT(heard->pages.size(), 2u) << "a report on every step";
    EXPECT_EQ(heard->pages.back(), 1);
    EXPECT_EQ(pager->mCurrentPage, 1);

    // Emptied so that the exact comparison below sees nothing of the drag.
    heard->pages.clear();
    pager->moveScrollowViewAthIndex(2);
    letTimePass();
    EXPECT_EQ(heard->pages, (std::vector<int64_t>{2})) << "once, by the move";
    EXPECT_EQ(pager->homeScrollView->contentOffset().x, 640);

    heard->pages.clear();
    // Starts from page 2 after a move in code. It shows that the single report of that move does
    // not leave the pager silent for the drags that follow.
    input.pan({40, 300}, {300, 300}, platform::Duration(400), 12);
    letTimePass();
    ASSERT_GT(heard->pages.size(), 1u) << "a drag reports again";
    EXPECT_EQ(heard->pages.back(), 1);

    // Pages are counted in 320 points, whatever the pager's width.
    struct Case {
        double offset, width;
        int64_t page;
    } cases[] = {{0, 320, 0}, {159, 320, 0}, {160, 320, 1}, {480, 320, 2}, {0, 640, 1}, {-170, 320, 0}};
    // The cases fit the offset plus half the pager's width, divided by 320 with the fraction cut
    // off: 159 + 160 = 319 gives 0, and 160 + 160 = 320 gives 1. A pager of 640 points is already
    // at page 1 at offset 0, because the half width alone is 320. At -170 the sum is -10, which is
    // cut to 0 and not rounded down to -1.
    for (const auto& c : cases) EXPECT_EQ(ScrollPageView::pageForOffset(c.offset, c.width), c.page) << c.offset;

    auto empty = pagerOf({});
    EXPECT_EQ(empty->homeScrollView->contentSize().width, 0);
    EXPECT_TRUE(empty->contentItems.empty());
    // There is no page 4 here, and nothing is compared; the step passes when the call returns.
    empty->freshContentTableAtIndex(4);
}

TEST_F(SliderHome, PullingTheFirstPageRightMovesTheSideDrawerAndTheMiddlePagesDoNot) {
    auto centre = std::make_shared<BaseViewController>();
    openHome(centre);
    // The pager lies inside the home's view, and so inside the drawer. Only there can the pager
    // and the drawer compete for the same drag.
    auto pager = pagerOf({2, 6, 4}, {0, 64, 320, 455}, centre->view().get());
    pager->moveScrollowViewAthIndex(1);
    letTimePass();
    // A drag of 220 points from page 1 is taken by the pager, which lands on page 0. The drawer
    // has to stay shut although the finger moves in its opening direction.
    input.pan({60, 300}, {280, 300}, platform::Duration(500), 12);
    letTimePass();
    EXPECT_FALSE(drawer->isLeftOpen()) << "between the ends the pages move";
    EXPECT_EQ(pager->mCurrentPage, 0);

    // The same direction again, now with no page left to the left, so the drag goes to the drawer.
    input.pan({40, 300}, {300, 300}, platform::Duration(500), 12);
    letTimePass();
    EXPECT_TRUE(drawer->isLeftOpen()) << "past the first page the drawer follows";
    // Closed without animation, so the test does not end with an open drawer.
    drawer->closeLeft(false);
    letTimePass();
}

// What a page of each kind answers.
struct PageCase {
    // Handed to the pager as the page's viewStyle; it is the only thing that decides what the
    // table shows.
    long kind;
    std::vector<long> rows;                             // per section
    std::vector<double> heights;                        // of row 0 of each section (0: the cell's own height)
    double header = 0;                                  // header height of every section
    // Empty for kinds whose headers are not looked at, in which case the title loop does not run.
    std::vector<std::string> titles;                    // header titles
    bool picture = false;                               // the 120-point picture above the table
    // Gets the real cell taken from the table, so it can look at its class as well as at the views
    // inside it.
    std::function<bool(ui::TableViewCell&)> firstCell;  // row 0 of section 0
};

// Passed by name as a case's firstCell. The cast also accepts a class derived from C, so it tells
// what a cell can be used as, not its exact class.
template <class C>
bool sliderCellIs(ui::TableViewCell& cell) {
    return dynamic_cast<C*>(&cell) != nullptr;
}

// Looks only at the direct subviews of the content view and returns the first match, or null when
// there is none. A view nested deeper is not found.
template <class V>
std::shared_ptr<V> sliderHeld(ui::TableViewCell& cell) {
    for (const auto& view : cell.contentView()->subviews()) {
        if (auto held = std::dynamic_pointer_cast<V>(view)) return held;
    }
    return nullptr;
}

// The class is tested first and all three conditions must hold, so another cell that happens to
// show the same text does not pass. The home page's first row reads "0--0" and that of kind 9
// reads "0".
bool sliderPlaceholder(ui::TableViewCell& cell, const std::string& text) {
    return sliderCellIs<HomeLoadDataCell>(cell) && cell.reuseIdentifier().empty() && cell.textLabel()->text() == text;
}

// Every kind gets a pager with a single page, so its table is item 0. Heights are checked for the
// first row of each section only; other rows may differ, as the next test shows for section 3.
TEST_F(SliderHome, EveryPageKindShowsItsRowsHeightsHeadersAndSampleCells) {
    const std::vector<PageCase> cases = {
        {.kind = 1,
         .rows = {5, 2, 4, 4, 2, 2},
         .heights = {44, 120, 75, 100, 130, 100},
         .header = 28,
         .titles = {"热门话题", "教学资源", "教育资讯", "家教指导", "校园门户", "热门应用"},
         .picture = true,
         .firstCell = [](ui::TableViewCell& c) { return sliderPlaceholder(c, "0--0"); }},
        {.kind = 2, .rows = {5}, .heights = {65}, .firstCell = sliderCellIs<HotTopicTableViewCell>},
        {.kind = 3,
         .rows = {4},
         .heights = {160},
         .header = 28,
         .titles = {"教育资讯"},
         .firstCell =
             [](ui::TableViewCell& c) {
                 auto tiles = sliderHeld<TeachingResourceCollectionView>(c);
                 return tiles && tiles->collectType == 2;
             }},
        {.kind = 4,
         .rows = {5},
         .heights = {75},
         .picture = true,
         .firstCell = sliderCellIs<EducationInfoTableViewCell>},
        {.kind = 5,
         .rows = {1},
         .heights = {455},
         .firstCell = [](ui::TableViewCell& c) { return sliderHeld<TutorGuidanceCollectionView>(c) != nullptr; }},
        {.kind = 6, .rows = {5}, .heights = {75}, .firstCell = sliderCellIs<CampusPortalTableViewCell>},
        {.kind = 7, .rows = {5}, .heights = {0}, .firstCell = sliderCellIs<ApplicationTableViewCell>},
        {.kind = 9,
         .rows = {5},
         .heights = {44},
         .firstCell = [](ui::TableViewCell& c) { return sliderPlaceholder(c, "0"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        auto pager = pagerOf({c.kind});
        auto& page = *pager->contentItems.at(0);
        auto& table = *page.homeCustomTableView;
        // The table is 40 points shorter than the 455-point pager it lies in.
        EXPECT_EQ(table.frame(), (ui::Rect{0, 0, 320, 415}));
        // Fatal on a mismatch, because the loop below uses the section number as an index into the
        // case's rows and heights.
        ASSERT_EQ(table.numberOfSections(), static_cast<long>(c.rows.size()));
        for (long section = 0; section < table.numberOfSections(); ++section) {
            EXPECT_EQ(table.numberOfRowsInSection(section), c.rows[static_cast<size_t>(section)]) << section;
            const double height = c.heights[static_cast<size_t>(section)];
            const ui::IndexPath first = ui::IndexPath::forRow(0, section);
            // A height of 0 in the case means that the row is as high as the cell makes itself.
            // The expected value then comes from a cell built here, so it follows the cell's own
            // layout.
            if (height > 0) {
                EXPECT_EQ(table.rectForRowAtIndexPath(first).height(), height) << section;
            } else {
                EXPECT_EQ(table.rectForRowAtIndexPath(first).height(),
                          ApplicationTableViewCell("sample").frame().height());
            }
            EXPECT_EQ(table.rectForHeaderInSection(section).height(), c.header) << section;
        }
        for (size_t section = 0; section < c.titles.size(); ++section) {
            // The header is asked from the pager directly, so sections that are below the visible
            // part of the table can be checked too.
            auto header = pager->headerView(c.kind, static_cast<long>(section));
            ASSERT_FALSE(header->subviews().empty());
            // The title has to be the first subview of a header; the next test finds the "更多"
            // button as the last one, so the order in which they are added counts.
            auto title = std::dynamic_pointer_cast<ui::Label>(header->subviews().front());
            ASSERT_TRUE(title);
            EXPECT_EQ(title->text(), c.titles[section]);
        }
        auto picture = std::dynamic_pointer_cast<ui::ImageView>(table.tableHeaderView());
        // Checks both ways: a kind with a picture must have it, and the others must have no image
        // view above the table.
        EXPECT_EQ(static_cast<bool>(picture), c.picture);
        if (picture) {
            EXPECT_EQ(picture->frame().height(), 120);
            ASSERT_TRUE(picture->image());
            EXPECT_EQ(picture->image()->size(), BaseHelperTheme::themeImageWithImageName("user_detail_back")->size());
        }
        // Only cells on screen can be fetched this way, and row 0 of section 0 is, as the table
        // has not been scrolled.
        auto cell = table.cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
        ASSERT_TRUE(cell);
        EXPECT_TRUE(c.firstCell(*cell));
    }
}

TEST_F(SliderHome, TheHomePagesSectionsHoldTheirTilesTopicsAndMoreButtons) {
    auto pager = pagerOf({1});
    auto& table = *pager->contentItems.at(0)->homeCustomTableView;
    // Brings the row on screen before asking for it, since the table hands out no cell for a row
    // that is out of view. The scroll is not animated and the layout follows at once, so the cell
    // exists when it is fetched.
    auto cellAt = [&](long row, long section) {
        const auto path = ui::IndexPath::forRow(row, section);
        table.scrollToRowAtIndexPath(path, ui::TableViewScrollPosition::Top, false);
        window->layoutIfNeeded();
        return table.cellForRowAtIndexPath(path);
    };
    // The teaching videos: two tiles of type 1; a tap writes the tile's row.
    auto videos = sliderHeld<TeachingResourceCollectionView>(*cellAt(0, 1));
    ASSERT_TRUE(videos);
    EXPECT_EQ(videos->collectType, 1);
    // The collection keeps its height of 411 points although the row that holds it is 120 high.
    EXPECT_EQ(videos->frame(), (ui::Rect{0, 0, 320, 411}));
    EXPECT_EQ(videos->teachingContectionView->numberOfItemsInSection(0), 2);
    auto tile = videos->teachingContectionView->cellForItemAtIndexPath(ui::IndexPath::forItem(1, 0));
    ASSERT_TRUE(std::dynamic_pointer_cast<TeachingCollectionViewCell>(tile));
    {
        // The capture lives in its own block, so it has ended before the one at the end of this
        // test begins.
        platform::console::Capture console;
        ASSERT_TRUE(tap(*tile));
        EXPECT_TRUE(console.contains("row = 1"));
    }
    // In this section the first row is 100 points high and holds the topic, while the rows after
    // it are checked here by the second, a plain line of 44.
    EXPECT_EQ(table.rectForRowAtIndexPath(ui::IndexPath::forRow(1, 3)).height(), 44);
    auto topic = std::dynamic_pointer_cast<TuroGuidanceTableViewCell>(cellAt(0, 3));
    auto line = std::dynamic_pointer_cast<TuroGuidanceTableViewCell>(cellAt(1, 3));
    ASSERT_TRUE(topic && line);
    EXPECT_EQ(topic->parts(), TuroGuidanceTableViewCell::Parts::Topic);
    EXPECT_EQ(line->parts(), TuroGuidanceTableViewCell::Parts::Line);
    // The cell has already built its parts, so calling initTopicsView once more must leave the
    // count as it is. Without that rule a cell used again would pile up views.
    const size_t partsBefore = topic->contentView()->subviews().size();
    topic->initTopicsView();
    EXPECT_EQ(topic->contentView()->subviews().size(), partsBefore) << "asked again, the parts are not doubled";
    // The type given to the same collection class follows the place it is used in: 1 in section 1,
    // 3 in section 4 and 4 in section 5 of this page, and 2 on the page of kind 3.
    EXPECT_EQ(sliderHeld<TeachingResourceCollectionView>(*cellAt(0, 4))->collectType, 3);
    EXPECT_EQ(sliderHeld<TeachingResourceCollectionView>(*cellAt(0, 5))->collectType, 4);

    // Each section's "更多" carries the section number plus one and only writes it.
    for (long section = 0; section < 6; ++section) {
        auto header = pager->headerView(1, section);
        auto more = std::dynamic_pointer_cast<ui::Button>(header->subviews().back());
        ASSERT_TRUE(more);
        EXPECT_EQ(more->titleForState(ui::StateNormal), "更多");
        // The tag runs from 1 to 6 for sections 0 to 5. Code that reads it has to take one off to
        // get back to the section.
        EXPECT_EQ(more->tag(), section + 1);
        EXPECT_EQ(more->frame(), (ui::Rect{265, 2, 50, 25}));
    }
    table.setContentOffset({0, 0});
    window->layoutIfNeeded();
    platform::console::Capture console;
    // Called directly instead of through a tap; the number handed in is written unchanged, so 5
    // appears as "flag = 5".
    pager->evenMoreButtonAction(5);
    EXPECT_TRUE(console.contains("flag = 5"));
}

TEST_F(SliderHome, TheTutoringTilesAndTheRefreshOfAPage) {
    auto tutoring = show(ui::View::make<TutorGuidanceCollectionView>(ui::Rect{0, 64, 320, 455}));
    auto& grid = *tutoring->tutorGuidanceContectionView;
    ASSERT_EQ(grid.numberOfItemsInSection(0), 5);
    auto first = std::dynamic_pointer_cast<TurorGuidanceCollectionViewCell>(
        grid.cellForItemAtIndexPath(ui::IndexPath::forItem(0, 0)));
    auto second = std::dynamic_pointer_cast<TurorGuidanceCollectionViewCell>(
        grid.cellForItemAtIndexPath(ui::IndexPath::forItem(1, 0)));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->listView->frame().height(), 200);
    // The caption begins 30 points above the lower edge of its tile, at 170 in a tile of 200 and
    // at 70 in a tile of 100.
    EXPECT_EQ(first->caption->frame().minY(), 170);
    EXPECT_EQ(second->listView->frame().height(), 100);
    EXPECT_EQ(second->caption->frame().minY(), 70);
    // A reused cell keeps the parts of its first use.
    second->setCellIndexPath(ui::IndexPath::forItem(0, 0));
    // The index path now names a tall tile, yet the cell stays at 100. The parts are built once,
    // so a later call does not resize them.
    second->creatGuidanceCollectionListCell();
    EXPECT_EQ(second->listView->frame().height(), 100);

    auto pager = pagerOf({2});
    auto& page = *pager->contentItems.at(0);
    // Two entries that serve only as a mark: the delayed reload empties the array, which makes its
    // moment visible.
    page.tableInfoArray = {1, 2};
    page.reloadTableViewDataSource();
    letTimePass(900);
    EXPECT_EQ(page.tableInfoArray.size(), 2u) << "not before a second";
    // Together with the 900 before it this makes 1100 milliseconds, just past the one-second
    // delay.
    letTimePass(200);
    EXPECT_TRUE(page.tableInfoArray.empty());

    // The section headers scroll away instead of staying pinned.
    struct Case {
        double offset;
        std::optional<double> top;
    } cases[] = {{-20, std::nullopt}, {0, -0.0}, {12, -12}, {28, -28}, {300, -28}};
    // The inset follows the offset with the sign turned until the 28-point header is gone: 12
    // gives -12, and 28 and 300 both give -28. A pull below 0 answers nullopt, so the inset is
    // left alone there. The -0.0 of the second case equals 0.0 in the comparison.
    for (const auto& c : cases) EXPECT_EQ(HomeTableViewController::topInsetForOffset(c.offset), c.top) << c.offset;
}

TEST_F(SliderHome, TheScreenShellShowsItsPictureAndTheAppPanePlacesEveryIconAtOnePlace) {
    // Made through the registry by its class name, so the test also covers the screen's
    // registration.
    auto shell = ScreenRegistry::create(MainAppViewController::kClassName);
    ASSERT_TRUE(shell);
    host(shell);
    auto* screen = dynamic_cast<MainAppViewController*>(shell.get());
    ASSERT_TRUE(screen);
    auto picture = std::dynamic_pointer_cast<ui::ImageView>(screen->pictureView());
    ASSERT_TRUE(picture && picture->image());
    EXPECT_FALSE(picture->image()->isPlaceholder());
    EXPECT_EQ(picture->image()->size(), (ui::Size{320, 504})) << "the drawn cover";
    EXPECT_EQ(screen->mainScrollView->frame(), (ui::Rect{0, 0, 320, 504}));
    EXPECT_EQ(picture->frame(), screen->mainScrollView->frame());

    // No list and an empty list are two cases: the first gives no pane at all, the second a pane
    // with its background and nothing on it.
    EXPECT_FALSE(AppsPaneView::make({0, 0, 320, 200}, std::nullopt));
    auto empty = AppsPaneView::make({0, 0, 320, 200}, std::vector<AppsPaneItem>{});
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->subviews().empty());
    EXPECT_EQ(empty->backgroundColor(), ui::Color::withRGBA(0, 1, 1));
    auto pane =
        AppsPaneView::make({0, 0, 320, 200}, std::vector<AppsPaneItem>{{"同步课堂"}, {"口算练习"}, {"英语绘本"}});
    ASSERT_EQ(pane->subviews().size(), 3u);
    // Every icon gets the same frame, so they lie on top of each other and the last one added
    // covers the rest.
    for (const auto& view : pane->subviews()) EXPECT_EQ(view->frame(), AppsPaneView::appFrame());
    auto last = std::dynamic_pointer_cast<AppView>(pane->subviews().back());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->nameLabel->text(), "英语绘本") << "the last on top";
    EXPECT_EQ(last->nameLabel->frame(), (ui::Rect{0, 50, 50, 50}));
    EXPECT_EQ(last->iconButton->layer().cornerRadius(), 25);
    std::set<long> hues;
    for (int i = 0; i < 40; ++i) {
        AppView app(AppsPaneView::appFrame(), {"应用"});
        double hue = 0, saturation = 0, brightness = 0;
        app.iconButton->backgroundColor().value_or(ui::Color::clear()).getHSB(hue, saturation, brightness);
        // The hue, a number from 0 to 1, is rounded to one of about 256 steps before it is
        // counted, so tiny differences do not pass for different colours. Two distinct steps among
        // 40 views are enough, as single views may well agree.
        hues.insert(std::lround(hue * 256));
    }
    EXPECT_GT(hues.size(), 1u) << "each app view draws its own hue";
}

TEST_F(SliderHome, TheHomePageAsItIsDrawn) {
    // The five titles are 64 and four times 88 points wide, 416 together, so the strip runs past
    // the right edge of the 320-point screen in the picture.
    auto strip = show(ui::View::make<MenuHrizontal>(ui::Rect{0, 20, 320, 44},
                                                    std::vector<json>{{{"titleKey", "首页"}, {"titleWidth", 64}},
                                                                      {{"titleKey", "热门话题"}, {"titleWidth", 88}},
                                                                      {{"titleKey", "教学资源"}, {"titleWidth", 88}},
                                                                      {{"titleKey", "教育资讯"}, {"titleWidth", 88}},
                                                                      {{"titleKey", "家教指导"}, {"titleWidth", 88}}}));
    strip->setBackgroundColor(ui::Color::white());
    strip->changeButtonStateAtIndex(0);
    // The pager starts at 64, where the strip of 44 points from 20 ends, so the two meet without a
    // gap.
    pagerOf({1, 2, 3}, {0, 64, 320, 504});
    letTimePass();
    keepScreenshot("slider-home");
}

}  // namespace
}  // namespace quv::test
