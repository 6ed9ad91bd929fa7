/*
 * Tests three ways of showing pages side by side: a grid layout that fills one page after another,
 * an endless pager that turns by timer or finger, and a plain paged scroll view with a row of
 * dots. The layout and the dots are measured directly from tables of cases. The two pagers are put
 * on a window, swiped and given time to settle, then checked for page index, scroll offset and
 * callbacks. Page views carry tags made from their page index, which lets the cycle tests read
 * back which page stands in which place.
 */
#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "tests/widgets/WidgetFixture.h"
#include "views/pagers/HorizontalFlowLayout.h"
#include "views/pagers/TzCycleScrollView.h"
#include "views/pagers/TzPageScrollView.h"

using platform::Duration;
using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::View;
using quv::HorizontalFlowLayout;
using quv::TzCycleScrollView;

namespace {

// ---- Paged grid layout ----

struct CountSource : platform::ui::CollectionViewDataSource {
    // The same number is given for whichever section is asked for.
    long count = 0;
    long numberOfItemsInSection(platform::ui::CollectionView&, long) override { return count; }
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItemAtIndexPath(
        platform::ui::CollectionView& cv, const platform::ui::IndexPath& ip) override {
        // Works only after a cell has been registered under this identifier, which the test does
        // before it sets the source.
        return cv.dequeueReusableCellWithReuseIdentifier("cell", ip);
    }
};

// The numbers follow from how many whole 75-point items fit the bounds: 320 x 160 holds four
// across and two down, so eight a page. A ninth item starts a second page at x 320 and widens the
// content to 640. Neighbours are 81 apart: the 320 - 300 = 20 points left over, shared by three
// gaps, give 6 whole points each. Rows follow without a gap, at 0 and 75.
TEST(PagedGridLayout, PlacesItemsPageByPage) {
    struct Case {
        const char* what;
        Size bounds;
        long items;
        // Moves the items down but takes no room from the rows. With 12.5 at height 160, the 147.5
        // left would fit one row and nine items would need three pages; the expected 640 means two
        // rows and two pages.
        double paddingTop;
        double contentWidth;
        std::vector<std::pair<long, Point>> places;  // item and its origin
    } cases[] = {
        {.what = "one page of 2 x 4",
         .bounds = {320, 160},
         .items = 8,
         .paddingTop = 0,
         .contentWidth = 320,
         .places = {{0, {0, 0}}, {1, {81, 0}}, {2, {162, 0}}, {3, {243, 0}}, {4, {0, 75}}, {7, {243, 75}}}},
        {.what = "ninth item on the second page",
         .bounds = {320, 160},
         .items = 9,
         .paddingTop = 12.5,
         .contentWidth = 640,
         .places = {{0, {0, 12.5}}, {8, {320, 12.5}}}},
        {.what = "one row per page",
         .bounds = {320, 100},
         .items = 9,
         .paddingTop = 0,
         .contentWidth = 960,
         .places = {{3, {243, 0}}, {4, {320, 0}}, {8, {640, 0}}}},
        {.what = "one column",
         .bounds = {100, 160},
         .items = 3,
         .paddingTop = 0,
         .contentWidth = 200,
         .places = {{0, {0, 0}}, {1, {0, 75}}, {2, {100, 0}}}},
        {.what = "empty section", .bounds = {320, 160}, .items = 0, .paddingTop = 0, .contentWidth = 0, .places = {}},
        // Bounds smaller than one item: no page and no item, never a division by zero.
        {.what = "narrower than an item",
         .bounds = {50, 160},
         .items = 5,
         .paddingTop = 0,
         .contentWidth = 0,
         .places = {}},
        {.what = "lower than an item",
         .bounds = {320, 40},
         .items = 5,
         .paddingTop = 0,
         .contentWidth = 0,
         .places = {}},
        {.what = "no room at all", .bounds = {0, 0}, .items = 5, .paddingTop = 0, .contentWidth = 0, .places = {}},
    };
    for (const auto& c : cases) {
        auto layout = std::make_shared<HorizontalFlowLayout>();
        layout->setItemSize({75, 75});
        layout->setPaddingTop(c.paddingTop);
        auto source = std::make_shared<CountSource>();
        source->count = c.items;
        auto cv = View::make<platform::ui::CollectionView>(Rect{{0, 0}, c.bounds}, layout);
        cv->registerCell("cell", [] { return View::make<platform::ui::CollectionViewCell>(); });
        cv->setDataSource(source);
        // Makes the collection view run its layout now; the size and the attributes read below
        // come from that pass.
        cv->layoutIfNeeded();
        // Pages lie side by side, so the width grows by one page at a time while the height stays
        // that of the bounds.
        EXPECT_EQ(layout->collectionViewContentSize(), (Size{c.contentWidth, c.bounds.height})) << c.what;
        // The rectangle covers a single point of the first item, yet attributes for the whole
        // section are expected: the layout does not filter by rectangle.
        auto all = layout->layoutAttributesForElementsInRect({0, 0, 1, 1});
        EXPECT_EQ(all.size(), c.places.empty() ? 0u : static_cast<size_t>(c.items)) << c.what;
        for (const auto& [item, origin] : c.places) {
            auto attributes = layout->layoutAttributesForItemAtIndexPath(platform::ui::IndexPath::forItem(item, 0));
            ASSERT_TRUE(attributes.has_value()) << c.what << " item " << item;
            EXPECT_EQ(attributes->frame, (Rect{origin, {75, 75}})) << c.what << " item " << item;
        }
        if (c.places.empty()) {
            EXPECT_FALSE(layout->layoutAttributesForItemAtIndexPath(platform::ui::IndexPath::forItem(0, 0)).has_value())
                << c.what;
        }
        EXPECT_TRUE(layout->shouldInvalidateLayoutForBoundsChange({}));
    }
}

// ---- Cycle pager ----

class CyclePager : public quv::test::WidgetTest {
protected:
    // Sets both callbacks before the page count, because setting the count is what makes the pager
    // fetch its pages. The duration is the time between automatic turns, in seconds.
    std::shared_ptr<TzCycleScrollView> make(long pages, double duration = 3) {
        auto pager = View::make<TzCycleScrollView>(Rect{0, 100, 320, 150}, duration);
        pager->fetchContentViewAtIndex = [this](long index) {
            fetched.push_back(index);
            auto page = View::make<platform::ui::Label>(Rect{0, 0, 320, 150});
            page->setText("page " + std::to_string(index));
            // The base of 1000 marks a view as a page, so the index can be read back and other
            // subviews can be told apart.
            page->setTag(1000 + index);
            return page;
        };
        pager->TapActionBlock = [this](long index) { taps.push_back(index); };
        window->addSubview(pager);
        pager->setTotalPagesCount([pages] { return pages; });
        return pager;
    }
    // The page index each of the three views shows.
    static std::vector<long> shown(const TzCycleScrollView& pager) {
        std::vector<long> out;
        for (const auto& view : pager.contentViews()) out.push_back(view->tag() - 1000);
        return out;
    }
    // Goes to the next page. The 240-point drag runs inside the pager, which spans y 100 to 250,
    // and the wait lets the page settle before the caller checks it.
    void swipeLeft() {
        input.pan({280, 175}, {40, 175}, Duration(200));
        letTimePass();
    }
    void swipeRight() {
        input.pan({40, 175}, {280, 175}, Duration(200));
        letTimePass();
    }

    std::vector<long> fetched;
    std::vector<long> taps;
};

// The pager holds three views, for the previous, current and next page, and rests on the middle
// one at offset 320. After a turn it fills them anew around the new page and returns to 320, which
// is how it can go on without end. With three pages, page 0 stands between 2 and 1.
TEST_F(CyclePager, WrapsBothWaysWithThreePageViews) {
    auto pager = make(3);
    EXPECT_EQ(pager->currentPageIndex(), 0);
    EXPECT_EQ(shown(*pager), (std::vector<long>{2, 0, 1}));
    EXPECT_EQ(fetched, (std::vector<long>{2, 0, 1}));
    EXPECT_EQ(pager->scrollView()->contentOffset(), (Point{320, 0}));
    EXPECT_EQ(pager->scrollView()->contentSize(), (Size{960, 150}));
    ASSERT_NE(pager->dotView(), nullptr);
    // The dots sit 20 points from the right edge and 16 up from the bottom: x is 320 - 33 - 20 =
    // 267 and y is 134.
    EXPECT_EQ(pager->dotView()->frame(), (Rect{320 - 33 - 20, 150 - 16, 33, 6}));

    swipeRight();  // back from page 0 to the last
    EXPECT_EQ(pager->currentPageIndex(), 2);
    EXPECT_EQ(shown(*pager), (std::vector<long>{1, 2, 0}));
    EXPECT_EQ(pager->scrollView()->contentOffset(), (Point{320, 0}));
    swipeLeft();
    swipeLeft();  // forward past the last page to the first
    // Two swipes from page 2: the first wraps to page 0, the second reaches page 1.
    EXPECT_EQ(pager->currentPageIndex(), 1);
    EXPECT_EQ(shown(*pager), (std::vector<long>{0, 1, 2}));
    // Three views on the scroll view at any time, one page wide each.
    long pages = 0;
    // Adds one for each subview whose tag marks it as a page. Views left behind by earlier turns
    // would push the sum above three.
    for (const auto& sub : pager->scrollView()->subviews()) pages += sub->tag() >= 1000;
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(pager->contentViews()[2]->frame().x(), 640);
    // The dot of the page on screen is selected.
    auto dot = std::dynamic_pointer_cast<platform::ui::Button>(pager->dotView()->subviews()[1]);
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(dot->isSelected());

    input.tap(Point{160, 175});
    input.tap(*pager->dotView());  // the dots count as the page
    EXPECT_EQ(taps, (std::vector<long>{1, 1}));
}

// With two pages, the one before and the one after the current page are the same, so page 1 stands
// on both sides of page 0.
TEST_F(CyclePager, TwoPagesAlternate) {
    auto pager = make(2);
    EXPECT_EQ(shown(*pager), (std::vector<long>{1, 0, 1}));
    swipeLeft();
    swipeLeft();  // forward from page 1 shows page 0
    EXPECT_EQ(pager->currentPageIndex(), 0);
    swipeRight();  // back from page 0 shows page 1
    EXPECT_EQ(pager->currentPageIndex(), 1);
}

TEST_F(CyclePager, TheTimerTurnsPagesPausesWhileDraggedAndHoldsThePagerWeakly) {
    auto pager = make(3, 3);
    // Held separately so that its state can still be asked for once the pager is gone.
    auto timer = pager->animationTimer();
    ASSERT_NE(timer, nullptr);
    // Just short of the first turn at 3 s. The next step reaches 3.4 s, past the 0.3 s scroll, and
    // the one after it 6.4 s, past the second turn at 6 s.
    platform::advanceClock(Duration(2900));
    EXPECT_EQ(pager->currentPageIndex(), 0);
    platform::advanceClock(Duration(500));  // fired at 3 s, the scroll takes 0.3 s
    EXPECT_EQ(pager->currentPageIndex(), 1);
    platform::advanceClock(Duration(3000));
    EXPECT_EQ(pager->currentPageIndex(), 2);

    // A finger down and dragging: no turn while held.
    input.touchDown(1, {250, 175});
    input.touchMove(1, {240, 175});
    input.touchMove(1, {230, 175});
    // Long enough for two turns of 3 s each, so a timer still running would show.
    platform::advanceClock(Duration(7000));
    EXPECT_EQ(pager->currentPageIndex(), 2);
    // The finger has moved only 20 of 320 points, so the pager falls back to page 2. The next
    // automatic turn then wraps to 0.
    input.touchUp(1, {230, 175});
    letTimePass();
    platform::advanceClock(Duration(3500));  // resumes 3 s after the drag
    EXPECT_EQ(pager->currentPageIndex(), 0);

    // The timer does not keep the pager, and releasing the pager stops it.
    std::weak_ptr<TzCycleScrollView> weak = pager;
    // The window and the local pointer both hold the pager, so both must let go before the weak
    // pointer can expire.
    pager->removeFromSuperview();
    pager.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(timer->isValid());
    platform::advanceClock(Duration(10000));  // nothing fires into a pager that is gone
}

// The edge counts. One page gets no neighbours, no dots and no turning, though the timer interval
// is set, but still reports taps. With zero pages nothing is fetched, and asking for a valid index
// gives -1 since there is no page to wrap to.
TEST_F(CyclePager, OnePageStandsStillAndNoPagesShowNothing) {
    auto one = make(1);
    EXPECT_EQ(one->scrollView()->contentSize(), (Size{320, 150}));
    EXPECT_EQ(one->scrollView()->contentOffset(), (Point{0, 0}));
    EXPECT_EQ(one->dotView(), nullptr);
    platform::advanceClock(Duration(10000));
    EXPECT_EQ(one->currentPageIndex(), 0);
    EXPECT_EQ(one->scrollView()->contentOffset(), (Point{0, 0}));
    input.tap(Point{160, 175});
    EXPECT_EQ(taps, (std::vector<long>{0}));
    one->removeFromSuperview();

    // Drops the fetches of the first pager, so an empty list speaks for the second one alone.
    fetched.clear();
    auto none = make(0);
    EXPECT_TRUE(fetched.empty());
    EXPECT_TRUE(none->contentViews().empty());
    EXPECT_EQ(none->dotView(), nullptr);
    EXPECT_EQ(none->getValidNextPageIndexWithPageIndex(-1), -1);

    // Without a duration there is no timer.
    auto still = View::make<TzCycleScrollView>(Rect{0, 0, 320, 100}, 0);
    EXPECT_EQ(still->animationTimer(), nullptr);
}

// ---- Page scroll view and its dots ----

struct PageLog : quv::TzPageScrollViewDelegate {
    std::vector<unsigned> filled;
    std::vector<int32_t> changes;
    void pageViewForSelfView(quv::TzPageScrollView&, View& page, unsigned index) override {
        // Records the order in which pages are handed over for filling.
        filled.push_back(index);
        page.setTag(500 + index);
    }
    void scrollViewDidEndDecelerating(quv::TzPageScrollView&, int32_t index) override { changes.push_back(index); }
};

class PageScroll : public quv::test::WidgetTest {};

// Setting the first delegate is what fills the pages, once and in order. A later delegate is
// ignored: it neither replaces the first nor is asked for pages.
TEST_F(PageScroll, FillsItsPagesForTheFirstDelegateAndStepsToTheNextPage) {
    auto pager = View::make<quv::TzPageScrollView>(Rect{0, 100, 300, 200}, 3, true);
    window->addSubview(pager);
    auto first = std::make_shared<PageLog>();
    auto second = std::make_shared<PageLog>();
    pager->setSelfDelegate(first);
    pager->setSelfDelegate(second);
    EXPECT_EQ(pager->selfDelegate(), first);
    EXPECT_EQ(first->filled, (std::vector<unsigned>{0, 1, 2}));
    EXPECT_TRUE(second->filled.empty());
    EXPECT_EQ(pager->pages()[2]->frame(), (Rect{600, 0, 300, 200}));
    // The frame passed in is the page area. With dots switched on, the view grows by 20 points to
    // hold their row, which sits at y 200 and is centred at (300 - 80) / 2 = 110.
    EXPECT_EQ(pager->frame(), (Rect{0, 100, 300, 220}));
    ASSERT_NE(pager->dotView(), nullptr);
    EXPECT_EQ(pager->dotView()->frame(), (Rect{110, 200, 80, 20}));
    EXPECT_EQ(pager->scrollView()->contentSize(), (Size{900, 200}));

    input.pan({250, 200}, {50, 200}, Duration(200));
    letTimePass();
    EXPECT_EQ(first->changes, (std::vector<int32_t>{1}));
    EXPECT_TRUE(pager->dotView()->dots()[1]->isHighlighted());
    pager->nextPage();
    letTimePass();
    EXPECT_EQ(pager->scrollView()->contentOffset(), (Point{600, 0}));
    pager->nextPage();  // the last page: nothing
    // A step by nextPage is reported like a swipe, hence the 2. The call on the last page adds no
    // third entry.
    EXPECT_EQ(first->changes, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(pager->currentPage(), 2);
}

// Dots are 5 points wide, and their distance agrees with the width divided by the count, less 1:
// 80 / 4 - 1 = 19 for four, 80 / 2 - 1 = 39 for two. In the 20-point row they start at (20 - 5) /
// 2 = 7.5. The first dot is lit from the start.
TEST(DotRow, SpreadsItsDotsAndHighlightsOnlyIndexesInRange) {
    struct Case {
        unsigned count;
        double width;
        std::vector<double> xs;
    } cases[] = {
        {.count = 1, .width = 80, .xs = {0}},
        {.count = 2, .width = 80, .xs = {0, 39}},
        {.count = 4, .width = 80, .xs = {0, 19, 38, 57}},
        {.count = 0, .width = 80, .xs = {}},
    };
    for (const auto& c : cases) {
        quv::TzDotView dots({0, 0, c.width, 20});
        dots.setDotCount(c.count);
        ASSERT_EQ(dots.dots().size(), c.xs.size());
        for (size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_EQ(dots.dots()[i]->frame(), (Rect{c.xs[i], 7.5, 5, 5})) << c.count << " dot " << i;
            EXPECT_EQ(dots.dots()[i]->isHighlighted(), i == 0);
            EXPECT_NE(dots.dots()[i]->highlightedImage(), nullptr);
        }
        // The rest selects index 1, which needs at least two dots.
        if (c.count < 2) continue;
        dots.setSelectedIndex(1);
        EXPECT_TRUE(dots.dots()[1]->isHighlighted());
        EXPECT_FALSE(dots.dots()[0]->isHighlighted());
        // The count itself is the first index past the end. Dot 1 stays lit here and after -1, so
        // there is always the last valid page to see.
        dots.setSelectedIndex(static_cast<int32_t>(c.count));  // outside: stored, dots unchanged
        EXPECT_EQ(dots.selectedIndex(), static_cast<int32_t>(c.count));
        EXPECT_TRUE(dots.dots()[1]->isHighlighted());
        dots.setSelectedIndex(-1);
        EXPECT_TRUE(dots.dots()[1]->isHighlighted());
    }
}

}  // namespace
