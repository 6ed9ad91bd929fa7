// Collection views: flow layouts (vertical, horizontal, pinned headers),
// a custom layout, reuse while scrolling, scrolling to items, selection by
// taps and batch changes.
#include <gtest/gtest.h>

#include <set>

#include "platform/foundation/Console.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "tests/screens/ScreenFixture.h"

using namespace platform::ui;
using platform::Duration;

namespace {

// Supplies the collection view with items and records what the view reports back, while the tests
// choose the layout and check frames, offsets and selection. A test sets the counts, lets make()
// build and lay out the view, then scrolls, taps or changes the data. The view reads the counts
// from here, so they have to change before a reload or a batch update announces the change. Each
// cell's label carries the index path it was last configured with, which shows whether a cell was
// configured again or merely moved.
class Items : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    // One entry per section, so the vector's length is the number of sections and {7, 2} means two
    // sections of seven and two items.
    std::vector<long> counts{10};
    std::vector<std::string> calls;
    // Counts the labels created, which equals the number of cells that came without one; a reused
    // cell does not raise it.
    int made = 0;

    long numberOfSectionsInCollectionView(CollectionView&) override { return static_cast<long>(counts.size()); }
    long numberOfItemsInSection(CollectionView&, long s) override { return counts[static_cast<size_t>(s)]; }
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& cv, const IndexPath& ip) override {
        auto cell = cv.dequeueReusableCellWithReuseIdentifier("item", ip);
        // The tag marks a cell that has been through here before: a reused cell still has its
        // label, a new one does not.
        auto label = std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(7));
        if (!label) {
            ++made;
            label = View::make<Label>(Rect{0, 0, 40, 20});
            label->setTag(7);
            cell->contentView()->addSubview(label);
        }
        // Set on every call, not just for new cells, because a reused cell still shows the path of
        // its former item.
        label->setText(ip.description());
        return cell;
    }
    std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(CollectionView& cv,
                                                                              const std::string& kind,
                                                                              const IndexPath& ip) override {
        // The identifier has to match the one make() registers, which it does for section headers
        // only.
        return cv.dequeueReusableSupplementaryViewOfKind(kind, "head", ip);
    }
    void didSelectItemAtIndexPath(CollectionView&, const IndexPath& ip) override {
        // Both callbacks write to one list, so a test can check the order of selecting and
        // deselecting as well as the paths.
        calls.push_back("select " + ip.description());
    }
    void didDeselectItemAtIndexPath(CollectionView&, const IndexPath& ip) override {
        calls.push_back("deselect " + ip.description());
    }
};

std::string textOf(const std::shared_ptr<CollectionViewCell>& cell) {
    auto label = std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(7));
    // A cell without the tagged label reads as empty text; the cell pointer itself must not be
    // null.
    return label ? label->text() : "";
}

// Items on a diagonal, one step per item.
class DiagonalLayout : public CollectionViewLayout {
public:
    Size collectionViewContentSize() const override {
        long n = collectionView()->numberOfItemsInSection(0);
        // The step is 40 and an item 30 wide, so ten points stay free after the last one: 20 items
        // give 800, with the last ending at 790.
        return {40.0 * static_cast<double>(n), 40.0 * static_cast<double>(n)};
    }
    std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const Rect& rect) const override {
        std::vector<CollectionViewLayoutAttributes> out;
        long n = collectionView()->numberOfItemsInSection(0);
        for (long i = 0; i < n; ++i) {
            // Dereferenced without a check because the method below returns a value for every
            // path.
            auto a = *layoutAttributesForItemAtIndexPath({0, i});
            if (a.frame.intersects(rect)) out.push_back(a);
        }
        return out;
    }
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        const IndexPath& ip) const override {
        CollectionViewLayoutAttributes a;
        a.indexPath = ip;
        // Item 3 gets {120, 120, 30, 30}. The row is not checked against the item count and the
        // section is ignored, so this layout suits a single section.
        a.frame = {40.0 * static_cast<double>(ip.row), 40.0 * static_cast<double>(ip.row), 30, 30};
        return a;
    }
};

class CollectionViewTest : public quv::test::ScreenTest {
protected:
    std::shared_ptr<CollectionView> make(std::shared_ptr<CollectionViewLayout> layout, Rect frame = {0, 0, 320, 568}) {
        auto cv = View::make<CollectionView>(frame, std::move(layout));
        // Cells and headers are registered before the layout pass at the end, which asks for them
        // by these identifiers. The counts must be set before this method is called, since that
        // same pass reads them.
        cv->registerCell("item", [] { return View::make<CollectionViewCell>(); });
        cv->registerSupplementaryView(kCollectionElementKindSectionHeader, "head",
                                      [] { return View::make<CollectionReusableView>(); });
        cv->setDataSource(items);
        cv->setDelegate(items);
        window->addSubview(cv);
        window->layoutIfNeeded();
        return cv;
    }
    // Each test gets a new fixture object, so the counts, the recorded calls and the number of
    // labels start afresh.
    std::shared_ptr<Items> items = std::make_shared<Items>();
};

}  // namespace

TEST_F(CollectionViewTest, FlowLayoutFillsLinesAndSpreadsFullOnes) {
    auto flow = std::make_shared<CollectionViewFlowLayout>();
    flow->itemSize = {90, 90};
    flow->minimumInteritemSpacing = 10;
    flow->minimumLineSpacing = 12;
    flow->sectionInset = {10, 10, 10, 10};
    flow->headerReferenceSize = {0, 30};
    // Seven items make two full lines and a last line of one; the second section has a single line
    // that is not full.
    items->counts = {7, 2};
    auto cv = make(flow);
    // 300 points across: three items a line, the gaps spread to (300 - 270) / 2.
    double gap = (300 - 3 * 90) / 2.0;
    // A line starts one item height and one line spacing after the line before it: 40, 142 and
    // 244.
    double line1 = 30 + 10, line2 = line1 + 90 + 12, line3 = line2 + 90 + 12;
    struct Case {
        IndexPath ip;
        Rect frame;
    } cases[] = {
        {{0, 0}, {10, line1, 90, 90}},
        {{0, 1}, {10 + 90 + gap, line1, 90, 90}},
        {{0, 2}, {10 + 2 * (90 + gap), line1, 90, 90}},
        {{0, 3}, {10, line2, 90, 90}},
        // The last line keeps the minimum spacing.
        {{0, 6}, {10, line3, 90, 90}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.ip.description());
        auto a = cv->layoutAttributesForItemAtIndexPath(k.ip);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->frame, k.frame);
        // The reverse lookup is checked as well: the centre of each frame must lead back to the
        // same item.
        EXPECT_EQ(cv->indexPathForItemAtPoint(k.frame.center()), k.ip);
    }
    // The second section starts at 344, after the last line and the bottom inset. Its items lie at
    // 344 + 30 + 10 = 384, and the content ends at 484.
    double section2 = line3 + 90 + 10;
    auto second = cv->layoutAttributesForItemAtIndexPath({1, 1});
    ASSERT_TRUE(second);
    EXPECT_EQ(second->frame, (Rect{10 + 90 + 10, section2 + 30 + 10, 90, 90}));
    EXPECT_EQ(cv->contentSize(), (Size{320, section2 + 30 + 10 + 90 + 10}));
    // This point lies in the first header, where there is no item.
    EXPECT_FALSE(cv->indexPathForItemAtPoint({5, 5}));

    // Sideways the lines become columns.
    flow->scrollDirection = CollectionViewScrollDirection::Horizontal;
    // Without header and insets, the positions below follow from item size and spacing alone.
    flow->headerReferenceSize = {};
    flow->sectionInset = {};
    items->counts = {12};
    // A height of 200 holds two items of 90 with the gap of 10, but not three. Twelve items
    // therefore make six columns, and item 2 starts the second one at x = 102.
    cv->setFrame({0, 0, 320, 200});
    cv->reloadData();
    auto a = cv->layoutAttributesForItemAtIndexPath({0, 2});
    ASSERT_TRUE(a);
    EXPECT_EQ(a->frame.origin, (Point{90 + 12, 0}));
    EXPECT_EQ(cv->contentSize().height, 200);
    EXPECT_EQ(cv->contentSize().width, 6 * 90 + 5 * 12);
}

TEST_F(CollectionViewTest, ScrollingReusesCellsAndScrollsToItems) {
    auto flow = std::make_shared<CollectionViewFlowLayout>();
    flow->itemSize = {100, 100};
    flow->minimumLineSpacing = 10;
    items->counts = {300};
    auto cv = make(flow);
    // The labels needed for the first screenful, the baseline for judging reuse.
    int first = items->made;
    std::set<std::string> shown;
    for (int i = 0; i < 8; ++i) {
        // The wait after each pan lets the scrolling come to rest before the next one begins.
        input.pan({160, 500}, {160, 100}, Duration(600), 12);
        input.wait(Duration(3000));
    }
    // However far the list has moved, at most one more line of three may have been created; the
    // rest must be reused cells.
    EXPECT_LE(items->made, first + 3);
    for (const auto& ip : cv->indexPathsForVisibleItems()) {
        auto cell = cv->cellForItemAtIndexPath(ip);
        ASSERT_TRUE(cell);
        EXPECT_EQ(textOf(cell), ip.description());
        EXPECT_EQ(cell->frame(), cv->layoutAttributesForItemAtIndexPath(ip)->frame);
        EXPECT_TRUE(cell->frame().intersects(cv->bounds()));
    }
    struct Case {
        long item;
        unsigned position;
        double y;
    } cases[] = {
        {150, ScrollPositionTop, 50 * 110},
        {150, ScrollPositionCenteredVertically, 50 * 110 + 50 - 284},
        {150, ScrollPositionBottom, 50 * 110 + 100 - 568},
        {299, ScrollPositionTop, 100 * 110 - 10 - 568},  // no further than the end
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.item);
        // Without animation the new offset can be read at once.
        cv->scrollToItemAtIndexPath({0, k.item}, k.position, false);
        EXPECT_EQ(cv->contentOffset().y, k.y);
        auto visible = cv->indexPathsForVisibleItems();
        EXPECT_NE(std::find(visible.begin(), visible.end(), IndexPath{0, k.item}), visible.end());
    }
}

TEST_F(CollectionViewTest, PinnedHeadersStayAtTheTopWhileTheirSectionScrolls) {
    auto flow = std::make_shared<CollectionViewFlowLayout>();
    flow->itemSize = {300, 100};
    flow->minimumLineSpacing = 0;
    flow->headerReferenceSize = {0, 40};
    flow->sectionHeadersPinToVisibleBounds = true;
    items->counts = {10, 10};
    auto cv = make(flow);
    double sectionHeight = 40 + 10 * 100;
    // The first header's own place is at 0, far above the visible part, so a frame at 300 can only
    // come from pinning.
    cv->setContentOffset({0, 300});
    auto header0 = cv->supplementaryViewForElementKind(kCollectionElementKindSectionHeader, {0, 0});
    ASSERT_TRUE(header0);
    EXPECT_EQ(header0->frame().y(), 300);
    // Near the section's end the next section pushes it up.
    cv->setContentOffset({0, sectionHeight - 20});
    header0 = cv->supplementaryViewForElementKind(kCollectionElementKindSectionHeader, {0, 0});
    ASSERT_TRUE(header0);
    // At offset 1020 a pinned header would reach to 1060, past its section's end at 1040, so it is
    // held at 1000 to 1040.
    EXPECT_EQ(header0->frame().maxY(), sectionHeight);
    auto header1 = cv->supplementaryViewForElementKind(kCollectionElementKindSectionHeader, {1, 0});
    ASSERT_TRUE(header1);
    EXPECT_EQ(header1->frame().y(), sectionHeight);
    // Headers draw over the cells.
    auto cell = cv->cellForItemAtIndexPath({0, 9});
    // The last item of the section covers 940 to 1040 and so lies under the pinned header, which
    // makes the drawing order matter here.
    ASSERT_TRUE(cell);
    const auto& subs = cv->subviews();
    auto at = [&](const View* v) {
        return std::find_if(subs.begin(), subs.end(), [&](auto& s) { return s.get() == v; });
    };
    // Later subviews draw on top, so the header must come after the cell in the list.
    EXPECT_GT(at(header0.get()), at(cell.get()));
}

TEST_F(CollectionViewTest, CustomLayoutPlacesTheCells) {
    items->counts = {20};
    auto cv = make(std::make_shared<DiagonalLayout>());
    EXPECT_EQ(cv->contentSize(), (Size{800, 800}));
    auto cell = cv->cellForItemAtIndexPath({0, 3});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->frame(), (Rect{120, 120, 30, 30}));
    EXPECT_EQ(cv->indexPathForItemAtPoint({135, 135}), (IndexPath{0, 3}));
    // Item 3 ends at x = 150 and item 4 starts at 160, so this point falls between them.
    EXPECT_FALSE(cv->indexPathForItemAtPoint({155, 135}));
    // Only the cells the layout puts in view exist.
    EXPECT_EQ(cv->indexPathsForVisibleItems().size(), 8u);  // 0..7 reach into 320 x 568
}

TEST_F(CollectionViewTest, TapsSelectAndBatchChangesMoveItems) {
    auto flow = std::make_shared<CollectionViewFlowLayout>();
    flow->itemSize = {100, 100};
    items->counts = {9};
    auto cv = make(flow);
    ASSERT_TRUE(tap(*cv->cellForItemAtIndexPath({0, 1})));
    ASSERT_TRUE(tap(*cv->cellForItemAtIndexPath({0, 4})));
    // One item is selected at a time: the second tap first reports the old one as deselected, then
    // the new one as selected.
    EXPECT_EQ(items->calls, (std::vector<std::string>{"select 0-1", "deselect 0-1", "select 0-4"}));
    EXPECT_TRUE(cv->cellForItemAtIndexPath({0, 4})->isSelected());
    EXPECT_FALSE(cv->cellForItemAtIndexPath({0, 1})->isSelected());

    int done = 0;
    // The data source changes first, so that the view finds the 9 - 1 = 8 items the deletion
    // announces.
    items->counts = {8};
    cv->performBatchUpdates([&] { cv->deleteItemsAtIndexPaths({{0, 0}}); }, [&](bool) { ++done; });
    // The completion does not run inside the call, only once time has passed.
    EXPECT_EQ(done, 0);
    letTimePass();
    EXPECT_EQ(done, 1);
    // The item that was fifth is fourth now, still selected, and shows its new place.
    EXPECT_EQ(cv->indexPathsForSelectedItems(), (std::vector<IndexPath>{{0, 3}}));
    // The label still reads "0-4" because the cell was moved along with its item and not
    // configured again.
    EXPECT_EQ(textOf(cv->cellForItemAtIndexPath({0, 3})), "0-4");
    EXPECT_EQ(cv->cellForItemAtIndexPath({0, 3})->frame(), cv->layoutAttributesForItemAtIndexPath({0, 3})->frame);

    // Must exist before the insertion, whose message it is to catch.
    platform::console::Capture capture;
    // The count goes from 8 to 10 while one insertion accounts for only 9. The view reports the
    // mismatch and takes the data source's count; the fourth cell then reads "0-3", so it has been
    // configured again.
    items->counts = {10};
    cv->insertItemsAtIndexPaths({{0, 0}});
    EXPECT_TRUE(capture.contains("do not match"));
    EXPECT_EQ(cv->numberOfItemsInSection(0), 10);
    EXPECT_EQ(textOf(cv->cellForItemAtIndexPath({0, 3})), "0-3");
}
