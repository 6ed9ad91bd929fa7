/*
 * Lays out grids of thumbnails served by a loopback back end and checks their sizes, loading, taps
 * and long presses. Each grid is put on the root screen's view and laid out at once, so that its
 * cells can be fetched and touched. A tap goes either to a delegate that claims it or to a
 * full-screen viewer over the same image views. Whether a long press offers a save card depends on
 * the edition, chosen by overriding the bundle's name before the grid is made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/AttachmentModels.h"
#include "images/BaseImageViewer.h"
#include "images/GridPhotoCollectionView.h"
#include "images/PictureSavingLook.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"
#include "tests/images/RootScreenFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/TestBackend.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"
#include "views/popups/TextCopyImgSaveView.h"

using namespace platform::ui;

namespace quv::test {
namespace {

// By answering true to handlesGridPhotoTaps this delegate takes the taps over, and the grid opens
// no viewer. It keeps the tapped items in order.
struct GridTaps : GridPhotoCollectionViewDelegate {
    bool handlesGridPhotoTaps() const override { return true; }
    void gridPhotoCollectionViewDidSelectItemAtIndexPath(GridPhotoCollectionView&, const IndexPath& ip) override {
        tapped.push_back(ip.item());
    }
    std::vector<long> tapped;
};

class ThumbnailGridTest : public RootScreenTest {
protected:
    std::vector<std::shared_ptr<ImageModel>> models(int count) {
        std::vector<std::shared_ptr<ImageModel>> out;
        for (int i = 0; i < count; ++i) {
            auto m = std::make_shared<ImageModel>();
            const std::string path = "/t/" + std::to_string(i) + ".png";
            // The red part tells the pictures apart: item 1 gets 30 * 1 = 30. It stays within a
            // byte up to item 8, with 240.
            backend.serveFile(path, solidImage({30, 30}, Color::withRGB255(30 * i, 200, 60))->pngData());
            m->thumb = backend.baseUrl() + path;
            m->original = m->thumb;
            out.push_back(m);
        }
        return out;
    }
    std::shared_ptr<GridPhotoCollectionView> grid(double width, int count, int64_t type = 1) {
        // Type 1 goes through the constructor without a type, so the tests of the fixed layout
        // also cover the default.
        auto made = type == 1 ? View::make<GridPhotoCollectionView>(Rect{5, 60, width, 85})
                              : View::make<GridPhotoCollectionView>(Rect{5, 60, width, 85}, type);
        root->view()->addSubview(made);
        made->setPhotoURLs(models(count));
        // The grid is laid out before its collection view, which takes its frame from it; without
        // both passes cell() could find no cell yet.
        made->layoutIfNeeded();
        made->collectionView()->layoutIfNeeded();
        return made;
    }
    // Gives null when the item has no cell or the cell is of another class, so callers check it
    // where that may happen.
    static std::shared_ptr<BasePhotoCollectionViewCell> cell(GridPhotoCollectionView& g, long item) {
        return std::dynamic_pointer_cast<BasePhotoCollectionViewCell>(
            g.collectionView()->cellForItemAtIndexPath(IndexPath::forItem(item, 0)));
    }

    TestBackend backend;
};

TEST_F(ThumbnailGridTest, TheFixedLayoutSizesItselfByItsColumns) {
    struct Case {
        double width;
        int count;
        int64_t cols;
        Size size;
        double reserved;
    };
    // Items are 75 wide with 10 between them, and each row takes 80. Five items in 300 points make
    // 3 columns and 2 rows: 3 * 75 + 2 * 10 = 245 by 160. Fewer pictures than columns use only as
    // many columns as pictures. The reserved height is 10 more than the grid's, here 170.
    const Case cases[] = {
        {.width = 300, .count = 5, .cols = 3, .size = {245, 160}, .reserved = 170},
        {.width = 300, .count = 2, .cols = 2, .size = {160, 80}, .reserved = 90},
        {.width = 300, .count = 1, .cols = 1, .size = {75, 80}, .reserved = 90},
        // No whole column: one column, and no room reserved.
        {.width = 60, .count = 3, .cols = 1, .size = {75, 240}, .reserved = 0},
    };
    for (const auto& c : cases) {
        auto g = grid(c.width, c.count);
        const auto label = std::to_string(c.count) + " in " + std::to_string(int(c.width));
        EXPECT_EQ(g->cols, c.cols) << label;
        EXPECT_EQ(g->frame(), (Rect{{5, 60}, c.size})) << label;
        EXPECT_EQ(g->collectionView()->frame().size, c.size) << label;
        EXPECT_DOUBLE_EQ(
            GridPhotoCollectionView::getGridPhotoCollectionViewHeightWithPhotoUrlsArray(g->photoURLs(), c.width),
            c.reserved)
            << label;
        // Every item is laid out at once, 80 points apart in rows.
        ASSERT_EQ(g->collectionView()->indexPathsForVisibleItems().size(), static_cast<size_t>(c.count)) << label;
        // The last item shows both the column step and the row step. Of five items in 3 columns it
        // is item 4, in column 1 and row 1, at {85, 80}.
        auto last = cell(*g, c.count - 1);
        ASSERT_NE(last, nullptr);
        const auto col = (c.count - 1) % c.cols;
        const auto row = (c.count - 1) / c.cols;
        EXPECT_EQ(last->frame(), (Rect{85.0 * double(col), 80.0 * double(row), 75, 75})) << label;
        g->removeFromSuperview();
    }
    EXPECT_DOUBLE_EQ(GridPhotoCollectionView::getGridPhotoCollectionViewHeightWithPhotoUrlsArray({}, 300), 0);
    // No pictures: the frame stays.
    auto empty = grid(300, 0);
    EXPECT_EQ(empty->frame(), (Rect{5, 60, 300, 85}));
}

TEST_F(ThumbnailGridTest, TheEvenLayoutSplitsTheWidth) {
    auto g = grid(300, 5, 2);
    EXPECT_EQ(g->cols, 3);
    // Three columns share what two gaps of 10 leave of the width: (300 - 20) / 3, about 93.3.
    // Unlike the fixed layout, the grid keeps all 300 points.
    EXPECT_NEAR(g->collectionViewRowSize.width, 280.0 / 3, 1e-9);
    EXPECT_EQ(g->frame().size, (Size{300, 160}));
    auto first = std::dynamic_pointer_cast<GridPhotoCollectionViewCell>(cell(*g, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->thumbImageView()->frame().width(), 280.0 / 3, 1e-9);
    EXPECT_EQ(first->thumbImageView()->frame().origin, (Point{0, 0}));
    EXPECT_NEAR(GridPhotoCollectionView::getPhotoHeightWithEquaDistributions(g->photoURLs(), 300), 67 * 2 + 10, 1e-9);
    EXPECT_DOUBLE_EQ(GridPhotoCollectionView::getPhotoHeightWithEquaDistributions({}, 300), 0);
}

TEST_F(ThumbnailGridTest, ThumbnailsLoadFromTheirAddresses) {
    auto g = grid(300, 2);
    auto second = cell(*g, 1);
    ASSERT_NE(second, nullptr);
    // The thumbnail sits in the middle of its 75-point cell, checked before the picture has to be
    // there.
    EXPECT_EQ(second->thumbImageView()->center(), (Point{37.5, 37.5}));
    // The served pictures are 30 x 30, so that size marks the download's end. The colour below
    // then proves that it is item 1's picture and not a neighbour's.
    ASSERT_TRUE(waitFor("the second thumbnail at 30 x 30", [&] {
        auto image = second->thumbImageView()->image();
        return image && image->size() == Size{30, 30};
    }));
    EXPECT_EQ(middleColour(*second->thumbImageView()), Color::withRGB255(30, 200, 60));
}

TEST_F(ThumbnailGridTest, ATapGoesToTheDelegateOrOpensTheViewerOverTheThumbnails) {
    auto g = grid(300, 4);
    auto taps = std::make_shared<GridTaps>();
    g->setGridPhotoDelegate(taps);
    ASSERT_TRUE(tap(*cell(*g, 1)));
    EXPECT_EQ(taps->tapped, (std::vector<long>{1}));
    // Time passes before looking, since a viewer opened late would otherwise go unseen.
    letTimePass(500);
    EXPECT_TRUE(inWindows([](const View& v) { return dynamic_cast<const BaseImageViewer*>(&v) != nullptr; }).empty());

    // With no delegate the grid itself answers the next tap.
    g->setGridPhotoDelegate({});
    // The image view is held on its own because the end of the test asks whether this very object
    // is back in its cell once the viewer has closed.
    auto second = cell(*g, 1)->thumbImageView();
    ASSERT_TRUE(tap(*cell(*g, 1)));
    auto viewers = inWindows([](const View& v) { return dynamic_cast<const BaseImageViewer*>(&v) != nullptr; });
    ASSERT_EQ(viewers.size(), 1u);
    auto viewer = std::static_pointer_cast<BaseImageViewer>(viewers[0]);
    ASSERT_EQ(viewer->imgViews().size(), 4u);
    // The viewer pages over the cells' own image views, in the order of the items, not over
    // copies.
    for (long i = 0; i < 4; ++i) EXPECT_EQ(viewer->imgViews()[size_t(i)], cell(*g, i)->thumbImageView());
    letTimePass(500);
    EXPECT_EQ(viewer->currentView(), second);
    // The handler is called directly with a fresh recognizer, so closing is tested without relying
    // on where a touch lands.
    viewer->tappedScrollView(*std::make_shared<TapGestureRecognizer>());
    letTimePass(500);
    EXPECT_EQ(second->superview(), cell(*g, 1)->contentView().get());
}

TEST_F(ThumbnailGridTest, OnlyTheSavingEditionOffersToSaveAThumbnail) {
    // The screens handle taps themselves, so a press that ends opens nothing here.
    auto taps = std::make_shared<GridTaps>();
    for (const char* edition : {"QuvTarsel", "QuvOrvin"}) {
        // The name is set before the grid is made and pressed, so the whole round runs under one
        // edition.
        platform::Bundle::main().overrideInfo("CFBundleName", edition);
        auto g = grid(300, 1);
        g->setGridPhotoDelegate(taps);
        // A placeholder is never offered: wait for the thumbnail.
        auto thumb = cell(*g, 0)->thumbImageView();
        ASSERT_TRUE(WAIT_FOR(thumb->image() && thumb->image()->size() == Size{30, 30}));
        // The press is made on the cell, as a user would, only after the real thumbnail is in
        // place.
        input.longPress(*cell(*g, 0));
        letTimePass(500);
        auto offers = inWindows([](const View& v) { return dynamic_cast<const TextCopyImgSaveView*>(&v) != nullptr; });
        EXPECT_EQ(offers.size(), std::string(edition) == "QuvOrvin" ? 1u : 0u) << edition;
        // The card is closed before the next round; one left in the windows would be counted there
        // too.
        for (const auto& o : offers) static_cast<TextCopyImgSaveView&>(*o).tapCover();
        letTimePass(500);
        g->removeFromSuperview();
    }
}

TEST_F(ThumbnailGridTest, EveryLookOffersTheSaveCardOnAThumbnailOrNot) {
    auto taps = std::make_shared<GridTaps>();
    for (const auto& [name, row] : editionRows(PictureSavingLook::table())) {
        SCOPED_TRACE(name);
        platform::Bundle::main().overrideInfo("CFBundleName", name);
        // Makes sure that the overridden name selects this very row. Otherwise the count below
        // would be compared with another edition's setting.
        ASSERT_EQ(&PictureSavingLook::current(), row);
        auto g = grid(300, 1);
        g->setGridPhotoDelegate(taps);
        auto thumb = cell(*g, 0)->thumbImageView();
        ASSERT_TRUE(WAIT_FOR(thumb->image() && thumb->image()->size() == Size{30, 30}));
        input.longPress(*cell(*g, 0));
        letTimePass(500);
        auto offers = inWindows([](const View& v) { return dynamic_cast<const TextCopyImgSaveView*>(&v) != nullptr; });
        // The expected number comes from the row itself, so an edition added to the table is
        // tested without a change here.
        EXPECT_EQ(offers.size(), row->saveCard ? 1u : 0u);
        for (const auto& o : offers) static_cast<TextCopyImgSaveView&>(*o).tapCover();
        letTimePass(500);
        g->removeFromSuperview();
    }
}

}  // namespace
}  // namespace quv::test
