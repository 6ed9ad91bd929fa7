/*
 * Checks a grid of photo squares: where they stand, how deleting, appending and refilling change
 * them, and when the delete button and the viewer appear. The tests put grids on the root screen,
 * act on them through touches or direct calls, and then compare square origins, tags and the
 * delegate's log. Model values such as frames can be read at once after a change, while what the
 * screen shows follows only as the clock is moved on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "helpers/BaseHelperTheme.h"
#include "images/PhotosGridView.h"
#include "images/ScrollViewImageViewController.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"
#include "tests/images/RootScreenFixture.h"
#include "tests/support/TestImages.h"

using namespace platform::ui;

namespace quv::test {
namespace {

// Both callbacks write to one log, so a test can check their order as well as their number.
struct GridCalls : PhotosGridViewDelegate {
    void gridViewDidDeleteImageIndex(PhotosGridView&, uint64_t index) override {
        log.push_back("delete " + std::to_string(index));
    }
    void gridViewFrameDidChange(PhotosGridView& grid) override {
        log.push_back("frame " + std::to_string(int(grid.frame().width())) + "x" +
                      std::to_string(int(grid.frame().height())));
    }
    std::vector<std::string> log;
};

// Red grows by 20 per picture, so the pictures of a grid differ; the fourteenth would pass 255.
std::vector<PhotoItem> pictures(int count) {
    std::vector<PhotoItem> out;
    for (int i = 0; i < count; ++i) out.push_back(solidImage({30, 30}, Color::withRGB255(20 * i, 80, 160)));
    return out;
}

class PhotosGridTest : public RootScreenTest {
protected:
    void SetUp() override {
        RootScreenTest::SetUp();
        calls = std::make_shared<GridCalls>();
    }
    // The size of 300 x 80 is replaced by the one computed from count and row, unless the grid is
    // empty. The delegate is set after the grid is made, so it hears nothing of the layout done in
    // the constructor.
    std::shared_ptr<PhotosGridView> grid(int count, uint64_t row, bool edit = true, bool viewer = true) {
        auto made = View::make<PhotosGridView>(Rect{10, 100, 300, 80}, pictures(count), row, edit, viewer);
        made->setDelegate(calls);
        root->view()->addSubview(made);
        return made;
    }
    static std::vector<Point> origins(const PhotosGridView& g) {
        std::vector<Point> out;
        for (const auto& c : g.containerArray()) out.push_back(c->frame().origin);
        return out;
    }
    static std::vector<int64_t> tags(const PhotosGridView& g) {
        std::vector<int64_t> out;
        for (const auto& c : g.containerArray()) {
            EXPECT_EQ(c->tag(), c->delBtn->tag());
            out.push_back(c->tag());
        }
        return out;
    }
    std::shared_ptr<ScrollViewImageViewController> openViewer() {
        for (const auto& c : root->childViewControllers())
            if (auto v = std::dynamic_pointer_cast<ScrollViewImageViewController>(c)) return v;
        return nullptr;
    }

    std::shared_ptr<GridCalls> calls;
};

TEST_F(PhotosGridTest, SquaresAndSizesFollowTheCountAndTheRow) {
    struct Case {
        int count;
        uint64_t row;
        Size size;
        std::vector<Point> origins;
    };
    // Squares repeat every 65 points after a margin of 5. Five at three per row take 3 * 65 + 5 =
    // 200 by 2 * 65 + 5 = 135, while two at three per row narrow the grid to 135 by 70. A row of 0
    // counts as one per row, so two squares stand one below the other.
    const Case cases[] = {
        {.count = 5, .row = 3, .size = {200, 135}, .origins = {{5, 5}, {70, 5}, {135, 5}, {5, 70}, {70, 70}}},
        {.count = 2, .row = 3, .size = {135, 70}, .origins = {{5, 5}, {70, 5}}},
        {.count = 4, .row = 4, .size = {265, 70}, .origins = {{5, 5}, {70, 5}, {135, 5}, {200, 5}}},
        {.count = 2, .row = 0, .size = {70, 135}, .origins = {{5, 5}, {5, 70}}},
    };
    for (const auto& c : cases) {
        calls->log.clear();
        auto g = grid(c.count, c.row);
        EXPECT_EQ(PhotosGridView::getGridViewSizeForCount(c.count, c.row), c.size) << c.count << "/" << c.row;
        EXPECT_EQ(g->frame(), (Rect{{10, 100}, c.size}));
        EXPECT_EQ(origins(*g), c.origins);
        EXPECT_EQ(g->containerArray()[0]->delBtn->center(), (Point{58, 2}));
        EXPECT_TRUE(g->containerArray()[0]->delBtn->isHidden());
        g->removeFromSuperview();
    }
    EXPECT_EQ(PhotosGridView::getGridViewSizeForCount(0, 3), (Size{0, 0}));
    // No photos: the given frame stays and nobody is told.
    calls->log.clear();
    auto empty = grid(0, 3);
    EXPECT_EQ(empty->frame(), (Rect{10, 100, 300, 80}));
    EXPECT_TRUE(calls->log.empty());
}

TEST_F(PhotosGridTest, DeletingSlidesTheLaterSquaresBackAndTellsTheDelegate) {
    struct Case {
        int count;
        int64_t deleted;
        std::vector<Point> origins;
        Size size;
    };
    // From five to four the second row stays, so the size is unchanged, yet the frame is still
    // reported. From four to three that row empties and the height drops to 70. Deleting the last
    // photo gives 0 x 0, unlike a grid made empty, which keeps its given frame.
    const Case cases[] = {
        {.count = 5, .deleted = 2, .origins = {{5, 5}, {70, 5}, {135, 5}, {5, 70}}, .size = {200, 135}},
        {.count = 5, .deleted = 0, .origins = {{5, 5}, {70, 5}, {135, 5}, {5, 70}}, .size = {200, 135}},
        {.count = 4, .deleted = 3, .origins = {{5, 5}, {70, 5}, {135, 5}}, .size = {200, 70}},
        {.count = 1, .deleted = 0, .origins = {}, .size = {0, 0}},
    };
    for (const auto& c : cases) {
        auto g = grid(c.count, 3);
        calls->log.clear();
        auto target = g->containerArray()[static_cast<size_t>(c.deleted)];
        input.longPress(*target, platform::Duration(1100));
        EXPECT_FALSE(target->delBtn->isHidden());
        // The part of the button inside the square takes the tap.
        const Point corner = target->convertPoint({58, 2}, nullptr);
        input.tap({corner.x - 1, corner.y + 1});
        EXPECT_EQ(target->superview(), nullptr) << c.count << "/" << c.deleted;
        letTimePass(500);
        EXPECT_EQ(origins(*g), c.origins) << c.count << "/" << c.deleted;
        // After a deletion the tags must run from 0 without a gap again, so that they match the
        // positions of the photos that are left.
        std::vector<int64_t> expectedTags;
        for (size_t i = 0; i < c.origins.size(); ++i) expectedTags.push_back(static_cast<int64_t>(i));
        EXPECT_EQ(tags(*g), expectedTags);
        EXPECT_EQ(g->frame().size, c.size);
        EXPECT_EQ(g->photosArray().size(), c.origins.size());
        const std::string frame =
            "frame " + std::to_string(int(c.size.width)) + "x" + std::to_string(int(c.size.height));
        EXPECT_EQ(calls->log, (std::vector<std::string>{"delete " + std::to_string(c.deleted), frame}));
        g->removeFromSuperview();
    }
}

TEST_F(PhotosGridTest, TheSlideTakesAQuarterSecond) {
    auto g = grid(5, 3);
    // Taken before the deletion, because the square then moves from index 3 to 2. It slides from
    // (5, 70) to (135, 5).
    auto fourth = g->containerArray()[3];
    input.longPress(*g->containerArray()[2], platform::Duration(1100));
    const Point corner = g->containerArray()[2]->convertPoint({58, 2}, nullptr);
    input.tap({corner.x - 1, corner.y + 1});
    // The model value is in place at once; the screen follows over 0.25 s.
    EXPECT_EQ(fourth->frame().origin, (Point{135, 5}));
    // 120 ms falls inside the slide, so x lies strictly between 5 and 135; another 140 ms make 260
    // and pass the end at 250.
    letTimePass(120);
    const Point halfway = fourth->layer().presentation()->frame().origin;
    EXPECT_GT(halfway.x, 5);
    EXPECT_LT(halfway.x, 135);
    letTimePass(140);
    EXPECT_EQ(fourth->layer().presentation()->frame().origin, (Point{135, 5}));
}

TEST_F(PhotosGridTest, AppendingAndRefillingReuseTheSquares) {
    auto g = grid(3, 3);
    calls->log.clear();
    g->insertPhotosWithArray(pictures(2));
    EXPECT_EQ(origins(*g), (std::vector<Point>{{5, 5}, {70, 5}, {135, 5}, {5, 70}, {70, 70}}));
    // A square added later has its button centred at (55, 5), not at (58, 2) as in a grid just
    // made.
    EXPECT_EQ(g->containerArray()[4]->delBtn->center(), (Point{55, 5}));
    letTimePass(500);
    EXPECT_EQ(g->frame().size, (Size{200, 135}));
    EXPECT_EQ(calls->log, (std::vector<std::string>{"frame 200x135"}));

    // A reminder cell of four per row: 2 pictures, then 4, then 1.
    auto cell = View::make<PhotosGridView>(Rect{10, 300, 280, 90}, pictures(2), 4, false, true);
    root->view()->addSubview(cell);
    auto firstSquare = cell->containerArray()[0];
    cell->setArray(pictures(4));
    EXPECT_EQ(cell->containerArray()[0], firstSquare);
    EXPECT_EQ(origins(*cell), (std::vector<Point>{{5, 5}, {70, 5}, {135, 5}, {200, 5}}));
    EXPECT_EQ(cell->frame().size, (Size{265, 70}));
    ASSERT_TRUE(tap(*cell->containerArray()[3]));
    letTimePass(500);
    auto viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->photoDataSource.size(), 4u);
    EXPECT_EQ(viewer->currentPageIndex, 3);
    viewer->hide();
    // openViewer searches root's children, so this viewer must be gone before the last check can
    // expect null.
    letTimePass(1500);

    cell->setArray(pictures(1));
    // Refilling with fewer pictures removes no square: all four stay, the three spare image views
    // are hidden, and the frame shrinks to one square, 65 + 5 = 70.
    EXPECT_EQ(cell->containerArray().size(), 4u);
    EXPECT_EQ(cell->frame().size, (Size{70, 70}));
    std::vector<bool> hidden;
    for (const auto& v : cell->imageViewsArray()) hidden.push_back(v->isHidden());
    EXPECT_EQ(hidden, (std::vector<bool>{false, true, true, true}));
    // An emptied square opens nothing.
    input.tap(cell->containerArray()[2]->convertPoint({30, 30}, nullptr));
    letTimePass(500);
    EXPECT_EQ(openViewer(), nullptr);
}

TEST_F(PhotosGridTest, OnlyAFullSecondRevealsTheButtonAndATapOpensTheViewerThere) {
    auto editOnly = grid(3, 3, true, false);
    // 900 and 1100 ms lie on either side of the second that the press has to last.
    input.longPress(*editOnly->containerArray()[1], platform::Duration(900));
    EXPECT_TRUE(editOnly->containerArray()[1]->delBtn->isHidden());
    input.longPress(*editOnly->containerArray()[1], platform::Duration(1100));
    EXPECT_FALSE(editOnly->containerArray()[1]->delBtn->isHidden());
    editOnly->removeFromSuperview();

    auto g = grid(3, 3);
    input.longPress(*g->containerArray()[1], platform::Duration(1100));
    EXPECT_FALSE(g->containerArray()[1]->delBtn->isHidden());
    // Lifting the finger after a long press must not count as a tap, hence the wait before looking
    // for a viewer.
    letTimePass(500);
    EXPECT_EQ(openViewer(), nullptr);
    ASSERT_TRUE(tap(*g->containerArray()[1]));
    EXPECT_TRUE(g->containerArray()[1]->delBtn->isHidden());
    letTimePass(500);
    auto viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->currentPageIndex, 1);
    EXPECT_EQ(viewer->photoDataSource.size(), 3u);
    viewer->hide();
    letTimePass(1500);
    g->removeFromSuperview();

    // Without editing a long press reveals nothing; without viewing a tap opens nothing.
    auto still = grid(2, 3, false, false);
    input.longPress(*still->containerArray()[0], platform::Duration(1100));
    EXPECT_TRUE(still->containerArray()[0]->delBtn->isHidden());
    ASSERT_TRUE(tap(*still->containerArray()[0]));
    letTimePass(500);
    EXPECT_EQ(openViewer(), nullptr);
}

}  // namespace
}  // namespace quv::test

namespace quv::test {
namespace {

// The texts name a file inside the sandbox, one beside it by its full path, and that same one by a
// relative path that climbs out. Only the first may be shown, so the first square must be green
// and the other two must not be red.
TEST_F(PhotosGridTest, TextsThatAreNoWebAddressReadOnlyFilesOfTheSandbox) {
    const auto inside = platform::sandbox::documents() / "inside.png";
    ASSERT_TRUE(solidImage({10, 10}, Color::green())->writePNG(inside));
    const auto outside = platform::sandbox::root().parent_path() / "quv-grid-outside.png";
    ASSERT_TRUE(solidImage({10, 10}, Color::red())->writePNG(outside));
    const std::vector<PhotoItem> texts = {inside.string(), outside.string(), std::string("../quv-grid-outside.png")};
    auto g = View::make<PhotosGridView>(Rect{10, 100, 300, 80}, texts, 3, true, true);
    root->view()->addSubview(g);
    EXPECT_EQ(middleColour(*g->imageViewsArray()[0]), Color::green());
    EXPECT_NE(middleColour(*g->imageViewsArray()[1]), Color::red());
    EXPECT_NE(middleColour(*g->imageViewsArray()[2]), Color::red());

    // Appended texts go to the downloader, which fetches web addresses only.
    g->insertPhotosWithArray({outside.string()});
    auto placeholder = BaseHelperTheme::themeImageWithImageName(PhotosGridView::kPlaceholderName);
    ASSERT_NE(placeholder, nullptr);
    ASSERT_NE(g->imageViewsArray()[3]->image(), nullptr);
    // The PNG bytes are compared because the placeholder loaded here need not be the same object
    // as the one in the square.
    EXPECT_EQ(g->imageViewsArray()[3]->image()->pngData(), placeholder->pngData());
    std::filesystem::remove(outside);
}

}  // namespace
}  // namespace quv::test
