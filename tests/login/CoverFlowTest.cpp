// The cover flow: its geometry, the covers it tiles for an offset, the index
// of an offset, where a drag settles (projected fling, whole slots, never
// past the last cover), and geometry changes that keep the centred cover.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "login/SLCoverFlowView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Renderer.h"
#include "tests/platform_ui/UiFixture.h"

using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;
using quv::SLCoverFlowView;
using quv::SLCoverView;

namespace {

// Covers numbered by their index (as accessibility identifiers), with a log
// of what the cover flow asked and announced.
class NumberedCovers : public quv::SLCoverFlowViewDataSource {
public:
    // The count is fixed when the object is made, and the flow reads it through numberOfCovers.
    // Passing 0 gives the empty flow, which the tiling test expects to ask for no cover at all.
    explicit NumberedCovers(int64_t count) : count(count) {}
    int64_t numberOfCovers(SLCoverFlowView&) override { return count; }
    // Logs the index before making the cover, so the order of requests can be checked as well as
    // their number. The cover starts with an empty frame because its place and size come from the
    // flow. Each request makes a new object, so a cover that was dropped and asked for again shows
    // up twice in the log.
    std::shared_ptr<SLCoverView> coverFlowView(SLCoverFlowView&, int64_t index) override {
        asked.push_back(index);
        auto cover = platform::ui::View::make<SLCoverView>(Rect());
        cover->accessibilityIdentifier = std::to_string(index);
        return cover;
    }
    // The flow calls this when a drag has been given its stopping place. A test that ends one drag
    // can therefore expect exactly one entry here.
    void showCoverAtIndex(int64_t index) override { shown.push_back(index); }
    int64_t count;
    std::vector<int64_t> asked;
    std::vector<int64_t> shown;
};

// Covers lie one slot apart, a slot being cover width plus space. The content is all the covers,
// the gaps between them and a margin at both ends that centres the first and last cover. Ten
// covers of 100 with space 20 in a 320 wide view: 1000 + 180 + 2 x 110 = 1400.
struct FlowSetup {
    int64_t count;
    Size cover;
    double space;
};

// The tests build their flow through flow(), move its scroll view and then compare two things:
// what the flow has tiled and what it asked of the data source in covers.
class CoverFlow : public quv::test::UiTest {
protected:
    // A 320 x 568 cover flow on the window, loaded.
    std::shared_ptr<SLCoverFlowView> flow(const FlowSetup& setup) {
        // A new data source for each flow, so its logs start empty in each row of a table. Size
        // and space are set before reloadData, and layoutIfNeeded comes last because reloading
        // leaves the container empty until the next layout tiles it.
        covers = std::make_shared<NumberedCovers>(setup.count);
        auto view = platform::ui::View::make<SLCoverFlowView>(Rect(0, 0, 320, 568));
        view->setDelegate(covers);
        view->setCoverSize(setup.cover);
        view->setCoverSpace(setup.space);
        window->addSubview(view);
        view->reloadData();
        view->layoutIfNeeded();
        return view;
    }
    // The indexes of the covers in the container, left to right.
    static std::vector<int64_t> tiled(const SLCoverFlowView& view) {
        // Reads the flow's own record of its tiles in stored order, without sorting. A flow that
        // appended a cover on the wrong side would therefore be noticed.
        std::vector<int64_t> indexes;
        for (const auto& wrapper : view.scrollView()->tiledCovers()) indexes.push_back(wrapper.index);
        return indexes;
    }
    // Counts the real subviews, which is a different source from tiledCovers. A cover taken off
    // the record but left in the container makes the two disagree.
    static size_t coversInContainer(const SLCoverFlowView& view) {
        return view.scrollView()->containerView()->subviews().size();
    }
    std::shared_ptr<NumberedCovers> covers;
};

}  // namespace

// The view is made directly, without a window, a data source or a reload, so these are the
// constructor's own values. With nothing loaded there is no leftmost cover, and the accessor gives
// null.
TEST_F(CoverFlow, StartsWithItsDefaultsAndTheDecelerationRate) {
    SLCoverFlowView view(Rect(0, 0, 200, 100));
    EXPECT_EQ(view.coverSize(), (Size{100, 100}));
    EXPECT_EQ(view.coverSpace(), 0);
    EXPECT_DOUBLE_EQ(view.coverAngle(), 0.7853981633974483);
    EXPECT_DOUBLE_EQ(view.coverScale(), 1.1);
    EXPECT_EQ(view.numberOfCoverViews(), 0);
    EXPECT_FALSE(view.scrollView()->bounces);
    EXPECT_DOUBLE_EQ(view.scrollView()->decelerationRate, 0.98);
    EXPECT_FALSE(view.scrollView()->showsHorizontalScrollIndicator);
    EXPECT_EQ(view.scrollView()->frame(), Rect(0, 0, 200, 100));
    EXPECT_FALSE(view.leftMostVisibleCoverView());
}

// Cover i begins at margin + i x slot and is tiled when it overlaps the range from the offset to
// offset + 320. At offset 600 with slots of 120, covers 4, 5 and 6 begin at 590, 710 and 830 and
// overlap 600 to 920, while cover 3 ends at 570 and is left out.
TEST_F(CoverFlow, TilesExactlyTheCoversThatOverlapTheVisibleRange) {
    struct Case {
        const char* name;
        FlowSetup setup;
        double offset;
        Size content;
        double horzMargin, vertMargin;
        std::vector<int64_t> covers;  // tiled, left to right
        double firstX;                // x of the leftmost cover in the container
    } cases[] = {
        {.name = "no covers: the frame's size, nothing tiled",
         .setup = {.count = 0, .cover = {100, 100}, .space = 20},
         .offset = 0,
         .content = {320, 568},
         .horzMargin = 110,
         .vertMargin = 234,
         .covers = {},
         .firstX = 0},
        {.name = "one cover as wide as the view",
         .setup = {.count = 1, .cover = {320, 568}, .space = 0},
         .offset = 0,
         .content = {320, 568},
         .horzMargin = 0,
         .vertMargin = 0,
         .covers = {0},
         .firstX = 0},
        {.name = "small covers at the start",
         .setup = {.count = 10, .cover = {100, 100}, .space = 20},
         .offset = 0,
         .content = {1400, 568},
         .horzMargin = 110,
         .vertMargin = 234,
         .covers = {0, 1},
         .firstX = 110},
        {.name = "small covers further on",
         .setup = {.count = 10, .cover = {100, 100}, .space = 20},
         .offset = 600,
         .content = {1400, 568},
         .horzMargin = 110,
         .vertMargin = 234,
         .covers = {4, 5, 6},
         .firstX = 590},
        {.name = "small covers at the end",
         .setup = {.count = 10, .cover = {100, 100}, .space = 20},
         .offset = 1080,
         .content = {1400, 568},
         .horzMargin = 110,
         .vertMargin = 234,
         .covers = {8, 9},
         .firstX = 1070},
        {.name = "pages: the cover that only touches the left edge stays",
         .setup = {.count = 4, .cover = {320, 568}, .space = 0},
         .offset = 640,
         .content = {1280, 568},
         .horzMargin = 0,
         .vertMargin = 0,
         .covers = {1, 2},
         .firstX = 320},
        {.name = "pages, between two",
         .setup = {.count = 4, .cover = {320, 568}, .space = 0},
         .offset = 500,
         .content = {1280, 568},
         .horzMargin = 0,
         .vertMargin = 0,
         .covers = {1, 2},
         .firstX = 320},
    };
    // The two edges are treated differently, as the page rows show. At offset 640, cover 1 spans
    // 320 to 640, just touches the left edge and is kept, while cover 3 begins at 960, exactly on
    // the right edge, and is not tiled.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = flow(c.setup);
        auto scroll = view->scrollView();
        EXPECT_EQ(scroll->contentSize(), c.content);
        EXPECT_EQ(scroll->containerView()->frame(), Rect(0, 0, c.content.width, c.content.height));
        // The margins centre one cover in the view: (320 - 100) / 2 = 110 across and (568 - 100) /
        // 2 = 234 down. A cover as large as the view leaves no margin.
        EXPECT_DOUBLE_EQ(scroll->horzMargin(), c.horzMargin);
        EXPECT_DOUBLE_EQ(scroll->vertMargin(), c.vertMargin);
        // Moving the offset is followed by a layout pass, since tiling is done there. Checking
        // straight after setContentOffset could still see the tiles of the old offset.
        scroll->setContentOffset({c.offset, 0});
        view->layoutIfNeeded();
        EXPECT_EQ(tiled(*view), c.covers);
        EXPECT_EQ(coversInContainer(*view), c.covers.size()) << "covers out of view are dropped";
        if (!c.covers.empty()) {
            auto left = view->leftMostVisibleCoverView();
            ASSERT_TRUE(left);
            EXPECT_EQ(left->accessibilityIdentifier, std::to_string(c.covers.front()));
            // Frames are in the container's coordinates, not the screen's, so the leftmost cover
            // can begin before the offset, as with 590 at offset 600.
            EXPECT_EQ(left->frame(), Rect(c.firstX, c.vertMargin, c.setup.cover.width, c.setup.cover.height));
            EXPECT_EQ(view->rightMostVisibleCoverView()->accessibilityIdentifier, std::to_string(c.covers.back()));
        } else {
            EXPECT_TRUE(covers->asked.empty());
        }
        // The next row adds its own flow to the same window, so this one has to leave first.
        view->removeFromSuperview();
    }
}

// Slots are 120 apart, so steps of 40 can't jump over a cover. A tiled cover's left edge lies
// within a range of 420 (its own 100 plus the view's 320), and 420 / 120 allows three or four
// covers at a time, hence the limit of 4.
TEST_F(CoverFlow, ScrollingAcrossAsksForCoversOnlyAsTheyComeIntoView) {
    auto view = flow({.count = 10, .cover = {100, 100}, .space = 20});
    EXPECT_EQ(covers->asked, (std::vector<int64_t>{0, 1}));
    // 1080 is the last offset, 1400 of content less the 320 of the view, and 27 steps of 40 land
    // on it exactly.
    for (double x = 0; x <= 1080; x += 40) {
        view->scrollView()->setContentOffset({x, 0});
        view->layoutIfNeeded();
        EXPECT_LE(coversInContainer(*view), 4u) << x;
    }
    EXPECT_EQ(covers->asked, (std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << "each once, in order";
    EXPECT_EQ(tiled(*view), (std::vector<int64_t>{8, 9}));
    // Reloading drops every cover and starts again at 0.
    view->reloadData();
    // Reloading empties the container and returns to offset 0 at once, but tiles nothing by
    // itself. Covers 0 and 1 come back only with the layout below.
    EXPECT_EQ(coversInContainer(*view), 0u);
    EXPECT_EQ(view->scrollView()->contentOffset(), (Point{0, 0}));
    view->layoutIfNeeded();
    EXPECT_EQ(tiled(*view), (std::vector<int64_t>{0, 1}));
}

// The index is x divided by the slot, rounded, then held between 0 and the last cover. Exact
// halves go to the even neighbour: 160 / 320 = 0.5 gives 0, 480 / 320 = 1.5 gives 2 and 800 / 320
// = 2.5 gives 2 again. Without covers the index is -1, and its slot lies at -1 x 320.
TEST_F(CoverFlow, TheIndexOfAnOffsetIsTheNearestCoverHalvesToEven) {
    struct Case {
        FlowSetup setup;
        double x;
        int64_t index;
        double slotX;
    } cases[] = {
        {.setup = {.count = 0, .cover = {320, 568}, .space = 0}, .x = 700, .index = -1, .slotX = -320},
        {.setup = {.count = 0, .cover = {320, 568}, .space = 0}, .x = -50, .index = -1, .slotX = -320},
        {.setup = {.count = 5, .cover = {320, 568}, .space = 0}, .x = 0, .index = 0, .slotX = 0},
        {.setup = {.count = 5, .cover = {320, 568}, .space = 0}, .x = 159, .index = 0, .slotX = 0},
        {.setup = {.count = 5, .cover = {320, 568}, .space = 0}, .x = 160, .index = 0, .slotX = 0},
        {.setup = {.count = 5, .cover = {320, 568}, .space = 0}, .x = 161, .index = 1, .slotX = 320},
        {.setup = {.count = 5, .cover = {320, 568}, .space = 0}, .x = 480, .index = 2, .slotX = 640},
        {.setup = {.count = 5, .cover = {320, 568}, .space = 0}, .x = 800, .index = 2, .slotX = 640},
        {.setup = {.count = 5, .cover = {320, 568}, .space = 0}, .x = 1120, .index = 4, .slotX = 1280},
        {.setup = {.count = 5, .cover = {320, 568}, .space = 0}, .x = -500, .index = 0, .slotX = 0},
        {.setup = {.count = 5, .cover = {320, 568}, .space = 0}, .x = 9000, .index = 4, .slotX = 1280},
        {.setup = {.count = 8, .cover = {100, 100}, .space = 20}, .x = 60, .index = 0, .slotX = 0},
        {.setup = {.count = 8, .cover = {100, 100}, .space = 20}, .x = 61, .index = 1, .slotX = 120},
        {.setup = {.count = 8, .cover = {100, 100}, .space = 20}, .x = 180, .index = 2, .slotX = 240},
        {.setup = {.count = 8, .cover = {100, 100}, .space = 20}, .x = 300, .index = 2, .slotX = 240},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.setup.count) + " covers, x " + std::to_string(c.x));
        auto view = flow(c.setup);
        // The y of 7 plays no part in the index, and the offset function hands it back unchanged.
        EXPECT_EQ(view->nearByIndexOfScrollViewContentOffset({c.x, 7}), c.index);
        EXPECT_EQ(view->nearByOffsetOfScrollViewContentOffset({c.x, 7}), (Point{c.slotX, 7}));
        view->removeFromSuperview();
    }
}

// The resting place is the offset plus the coasting distance, taken in the direction of the
// velocity, then rounded to a slot and held within the covers. From 100 at velocity 2 it is 100 +
// 100 = 200, which is 0.625 of a page and so page 1. From 700 at -2 it is 600, or 1.875 pages, so
// page 2.
TEST_F(CoverFlow, ADragSettlesOnTheSlotNearestWhereItWouldCoast) {
    // Four pages of 320: the coasting distance at the rate 0.98 is 25 v².
    struct Case {
        const char* name;
        double x;
        double velocity;  // points per millisecond
        double target;
        int64_t shown;
    } cases[] = {
        {.name = "released still, nearer the first", .x = 100, .velocity = 0, .target = 0, .shown = 0},
        {.name = "released still, nearer the second", .x = 170, .velocity = 0, .target = 320, .shown = 1},
        {.name = "exactly half way goes to the even page", .x = 480, .velocity = 0, .target = 640, .shown = 2},
        {.name = "a slow push stays", .x = 100, .velocity = 0.5, .target = 0, .shown = 0},
        {.name = "a push coasts 100 points on", .x = 100, .velocity = 2, .target = 320, .shown = 1},
        {.name = "a push back", .x = 700, .velocity = -2, .target = 640, .shown = 2},
        {.name = "a fast fling stops at the last cover", .x = 100, .velocity = 10, .target = 960, .shown = 3},
        {.name = "a fast fling back stops at the first", .x = 700, .velocity = -10, .target = 0, .shown = 0},
        {.name = "a fling from the last page onwards", .x = 960, .velocity = 4, .target = 960, .shown = 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = flow({.count = 4, .cover = {320, 568}, .space = 0});
        auto scroll = view->scrollView();
        scroll->setContentOffset({c.x, 0});
        // The target goes in as the proposed stopping place and is overwritten by the call. It
        // starts at the current offset, so a call that left it alone would fail the rows that
        // should move.
        Point target{c.x, 0};
        view->scrollViewWillEndDragging(*scroll, {c.velocity, 0}, target);
        EXPECT_EQ(target, (Point{c.target, 0}));
        EXPECT_EQ(covers->shown, (std::vector<int64_t>{c.shown}));
        EXPECT_EQ(view->endDraggingVelocity(), (Point{c.velocity, 0}));
        const double page = target.x / 320;
        EXPECT_EQ(page, std::floor(page)) << "never between covers";
        view->removeFromSuperview();
    }
}

// The settling rule again, this time with touches going through the event layer, which shows that
// the scroll view really consults the flow when a finger lifts. The waits give the deceleration
// time to finish before the offset is read.
TEST_F(CoverFlow, RealDragsThroughTheEventLayerComeToRestOnWholeCovers) {
    auto view = flow({.count = 4, .cover = {320, 568}, .space = 0});
    auto scroll = view->scrollView();
    // A slow drag two thirds of a page to the left: the next page.
    input.pan({260, 300}, {60, 300}, platform::Duration(600), 20);
    input.wait(platform::Duration(3000));
    EXPECT_EQ(scroll->contentOffset(), (Point{320, 0}));
    EXPECT_EQ(covers->shown.back(), 1);
    // A short drag back, released slowly: stays on the page.
    input.pan({100, 300}, {160, 300}, platform::Duration(900), 30);
    input.wait(platform::Duration(3000));
    EXPECT_EQ(scroll->contentOffset(), (Point{320, 0}));
    // A quick fling far to the left: to the last cover, not beyond.
    input.pan({300, 300}, {20, 300}, platform::Duration(40), 4);
    input.wait(platform::Duration(5000));
    EXPECT_EQ(scroll->contentOffset(), (Point{960, 0}));
    EXPECT_EQ(covers->shown.back(), 3);
}

// A cover is centred when the offset is its index times the slot, so keeping cover 3 means moving
// the offset with the slot: 3 x 200 = 600, 3 x 240 = 720 and 3 x 300 = 900. The steps build on
// each other, each starting from the state the last one left.
TEST_F(CoverFlow, ChangingTheCoverSizeOrSpaceKeepsTheCentredCover) {
    auto view = flow({.count = 6, .cover = {320, 568}, .space = 0});
    auto scroll = view->scrollView();
    scroll->setContentOffset({960, 0});
    view->layoutIfNeeded();
    ASSERT_EQ(view->nearByIndexOfScrollViewContentOffset(scroll->contentOffset()), 3);
    struct Step {
        const char* name;
        Size cover;
        double space;
        double offset;  // cover 3 centred
        double contentWidth;
    } steps[] = {
        {.name = "smaller covers", .cover = {200, 300}, .space = 0, .offset = 600, .contentWidth = 120 + 1200},
        {.name = "space between them",
         .cover = {200, 300},
         .space = 40,
         .offset = 720,
         .contentWidth = 120 + 1200 + 200},
        {.name = "wider covers", .cover = {260, 300}, .space = 40, .offset = 900, .contentWidth = 60 + 1560 + 200},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        view->setCoverSize(s.cover);
        view->setCoverSpace(s.space);
        // Checked before any layout, because the setters themselves must correct the offset. If
        // this waited for the layout, the view could first tile around the wrong cover.
        EXPECT_EQ(scroll->contentOffset(), (Point{s.offset, 0}));
        EXPECT_DOUBLE_EQ(scroll->contentSize().width, s.contentWidth);
        EXPECT_EQ(view->nearByIndexOfScrollViewContentOffset(scroll->contentOffset()), 3);
        view->layoutIfNeeded();
        auto centred = std::find_if(scroll->tiledCovers().begin(), scroll->tiledCovers().end(),
                                    [](const quv::SLCoverViewWrapper& w) { return w.index == 3; });
        ASSERT_NE(centred, scroll->tiledCovers().end());
        // Converting into the flow's coordinates takes the scroll offset into account. In the
        // first step cover 3 lies at 60 + 3 x 200 = 660 in the container, so at 60 on the view,
        // and its middle is 60 + 100 = 160.
        const Rect onScreen = centred->coverView->convertRect(centred->coverView->bounds(), view.get());
        EXPECT_DOUBLE_EQ(onScreen.midX(), 160) << "cover 3 sits in the middle of the view";
    }
    // The same size again changes nothing: the tiled covers stay as they are.
    const auto before = scroll->tiledCovers().front().coverView;
    view->setCoverSize({260, 300});
    view->setCoverSpace(40);
    EXPECT_EQ(scroll->tiledCovers().front().coverView, before);
}

// The two values are stored and can be read back, but neither the cover frames nor the drawn
// picture depends on them. Both are compared, since a transform could change the drawing and leave
// the frames alone.
TEST_F(CoverFlow, AngleAndScaleChangeNothingVisible) {
    auto view = flow({.count = 3, .cover = {200, 300}, .space = 10});
    for (const auto& wrapper : view->scrollView()->tiledCovers()) {
        // Gives each cover a solid picture to draw. Without it the two snapshots might agree
        // simply because the covers had nothing to show.
        auto image = platform::ui::Image::drawn({200, 300}, 1, [](cairo_t* cr) {
            cairo_set_source_rgb(cr, 0.2, 0.5, 0.8);
            cairo_paint(cr);
        });
        wrapper.coverView->imageView()->setImage(image);
    }
    auto before = platform::ui::render::snapshot(*view, 1)->pngData();
    std::vector<Rect> frames;
    for (const auto& wrapper : view->scrollView()->tiledCovers()) frames.push_back(wrapper.coverView->frame());
    view->setCoverAngle(1.2);
    view->setCoverScale(0.5);
    EXPECT_DOUBLE_EQ(view->coverAngle(), 1.2);
    EXPECT_DOUBLE_EQ(view->coverScale(), 0.5);
    view->layoutIfNeeded();
    std::vector<Rect> after;
    for (const auto& wrapper : view->scrollView()->tiledCovers()) after.push_back(wrapper.coverView->frame());
    EXPECT_EQ(after, frames);
    EXPECT_EQ(platform::ui::render::snapshot(*view, 1)->pngData(), before);
}

// The cover has an image view from the start. Setting another one must take the old one out, put
// the new one in and replace its frame with the cover's bounds, so the 5, 5, 300, 400 given here
// does not survive.
TEST_F(CoverFlow, ACoverTakesOverAnImageViewAndSizesItToItself) {
    SLCoverView cover(Rect(0, 0, 80, 60));
    ASSERT_TRUE(cover.imageView());
    EXPECT_EQ(cover.imageView()->frame(), Rect(0, 0, 80, 60));
    auto first = cover.imageView();
    auto picture = platform::ui::View::make<platform::ui::ImageView>(Rect(5, 5, 300, 400));
    cover.setImageView(picture);
    EXPECT_EQ(cover.imageView(), picture);
    EXPECT_EQ(picture->superview(), &cover);
    EXPECT_EQ(first->superview(), nullptr) << "the old image view left the cover";
    EXPECT_EQ(picture->frame(), Rect(0, 0, 80, 60));
    // Set after the exchange, so this shows that the size is followed by the image view now in
    // place and not only by the one the cover was made with.
    cover.setFrame(Rect(0, 0, 160, 90));
    EXPECT_EQ(picture->frame(), Rect(0, 0, 160, 90)) << "it follows the cover's size";
}
