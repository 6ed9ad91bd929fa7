// The fixed thumbnail grid and its full-screen pager, with pictures from the
// loopback back end, on the virtual clock.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/AttachmentModels.h"
#include "helpers/BaseHelperTheme.h"
#include "images/NbPhotoCollectionView.h"
#include "platform/devices/ImageCache.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "tests/support/TestBackend.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"
#include "tests/views/ViewsFixture.h"

namespace quv::test {
namespace {

namespace ui = platform::ui;
using Photos = NbPhotoCollectionView::Photos;

// Either address may be empty or a local path; the test of local files passes no thumbnail at all.
std::shared_ptr<ImageModel> pagerPhoto(const std::string& thumb, const std::string& original) {
    auto m = std::make_shared<ImageModel>();
    m->thumb = thumb;
    m->original = original;
    return m;
}

class ThumbnailPagerTest : public ViewsTest {
protected:
    // Pictures are of one colour, so a single pixel is enough to tell later which one is shown.
    std::string serve(const std::string& path, ui::Size size, ui::Color colour) {
        backend.serveFile(path, solidImage(size, colour)->pngData(), "image/png");
        return backend.baseUrl() + path;
    }
    // Photo i has a red thumbnail at /p/<i>t.png and a blue original at /p/<i>o.png. Tests use
    // these paths to hold back an answer, replace it or count requests, and since every call
    // serves them afresh, a replacement has to come after this.
    Photos photos(size_t n) {
        Photos out;
        for (size_t i = 0; i < n; ++i) {
            const std::string name = "/p/" + std::to_string(i);
            out.push_back(pagerPhoto(serve(name + "t.png", {20, 20}, ui::Color::red()),
                                     serve(name + "o.png", {64, 40}, ui::Color::blue())));
        }
        return out;
    }
    // Gives null when no browser is in the windows, so the caller must check before using it.
    std::shared_ptr<NbPhotoBrowser> openBrowser() {
        auto found = inWindows([](const ui::View& v) { return dynamic_cast<const NbPhotoBrowser*>(&v) != nullptr; });
        return found.empty() ? nullptr : std::static_pointer_cast<NbPhotoBrowser>(found.front());
    }
    TestBackend backend;
};

TEST_F(ThumbnailPagerTest, GridTakesTheSizeOfItsRows) {
    // The side of a square item: 300 points less two gaps of 2.5, shared by three columns, about
    // 98.3.
    const double s = 295.0 / 3;
    struct Case {
        size_t count;
        ui::Size size;
        ui::Point lastItem;
    };
    // Up to three items the grid is only as wide as they are; from then on it takes the full 300
    // and grows by rows. Eight items make three rows, 3 * s + 5 high, and the last, item 7, stands
    // in row 2 and column 1.
    const Case cases[] = {
        {.count = 0, .size = {0, 0}, .lastItem = {}},
        {.count = 2, .size = {2 * s + 2.5, s}, .lastItem = {s + 2.5, 0}},
        {.count = 3, .size = {300, s}, .lastItem = {2 * (s + 2.5), 0}},
        {.count = 4, .size = {300, 2 * s + 2.5}, .lastItem = {0, s + 2.5}},
        {.count = 8, .size = {300, 3 * s + 5}, .lastItem = {s + 2.5, 2 * (s + 2.5)}},
    };
    for (const Case& c : cases) {
        auto grid = NbPhotoCollectionView::initWithFrame({10, 20, 300, 50});
        window->addSubview(grid);
        grid->setPhotos(photos(c.count));
        EXPECT_RECT_NEAR(grid->frame(), (ui::Rect{{10, 20}, c.size}));
        EXPECT_RECT_NEAR(grid->collectionView()->frame(), (ui::Rect{{0, 0}, c.size}));
        grid->collectionView()->layoutIfNeeded();
        // With no photos there is no last cell to look at; the zero size was already checked.
        if (c.count == 0) continue;
        auto last = grid->collectionView()->cellForItemAtIndexPath(ui::IndexPath::forItem(long(c.count) - 1, 0));
        ASSERT_TRUE(last) << c.count;
        EXPECT_RECT_NEAR(last->frame(), (ui::Rect{c.lastItem, {s, s}}));
        auto thumb = last->contentView()->viewWithTag(NbPhotoCollectionView::kThumbnailTag);
        ASSERT_TRUE(thumb);
        EXPECT_RECT_NEAR(thumb->frame(), (ui::Rect{0, 0, s, s}));
        grid->removeFromSuperview();
    }
}

TEST_F(ThumbnailPagerTest, OnePhotoWaitsForItsThumbnailsProportions) {
    const std::string thumb = serve("/one/t.png", {310, 155}, ui::Color::green());
    // The hold is set before the grid can ask for the thumbnail. Without it the answer might come
    // before the unchanged frame is looked at.
    auto hold = backend.hold("/one/t.png");
    auto grid = NbPhotoCollectionView::initWithFrame({0, 0, 300, 50});
    // Two photos give the grid a size that needs no picture, and that is the size it must keep
    // while the single thumbnail is on its way.
    grid->setPhotos(photos(2));
    const ui::Rect before = grid->frame();
    grid->setPhotos({pagerPhoto(thumb, thumb)});
    EXPECT_RECT_NEAR(grid->frame(), before) << "the grid keeps its size until the picture's size comes";
    hold.release();
    // The width is the signal that the size came. The thumbnail's 310 x 155 are shown at half
    // that, 155 x 77.5, so the 2 to 1 proportions stay.
    ASSERT_TRUE(WAIT_FOR(grid->frame().width() == 155));
    EXPECT_RECT_NEAR(grid->frame(), (ui::Rect{0, 0, 155, 77.5}));
    grid->collectionView()->layoutIfNeeded();
    auto cell = grid->collectionView()->cellForItemAtIndexPath(ui::IndexPath::forItem(0, 0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->contentView()->viewWithTag(NbPhotoCollectionView::kThumbnailTag)->frame().size,
              (ui::Size{155, 77.5}));

    struct Case {
        size_t count;
        double width, height;
    };
    const double s = 295.0 / 3;
    const Case cases[] = {{.count = 2, .width = 2 * s + 2.5, .height = s},
                          {.count = 4, .width = 300, .height = 2 * s + 2.5},
                          {.count = 1, .width = 155, .height = 77.5}};
    for (const Case& c : cases) {
        // The start is reported once for every list, even where the size follows from the count
        // alone, and before sizeForViewWithPhotos returns. The size itself may come later, so it
        // is waited for.
        int started = 0;
        std::optional<std::pair<double, double>> size;
        Photos list = c.count == 1 ? Photos{pagerPhoto(thumb, thumb)} : photos(c.count);
        NbPhotoCollectionView::sizeForViewWithPhotos(
            list, 300, [&] { ++started; },
            [&](double w, double h) {
                size = {w, h};
            });
        EXPECT_EQ(started, 1);
        ASSERT_TRUE(WAIT_FOR(size.has_value())) << c.count;
        EXPECT_NEAR(size->first, c.width, 1e-9) << c.count;
        EXPECT_NEAR(size->second, c.height, 1e-9) << c.count;
    }
}

TEST_F(ThumbnailPagerTest, PagerShowsEveryPictureOnlyOnceAllCameAndClosesOnATap) {
    auto list = photos(3);
    // The second photo's picture is already cached; the third one's bytes are broken.
    platform::ImageCache::sharedImageCache()->storeImage(solidImage({64, 40}, ui::Color::green()), list[1]->original);
    // This replaces the blue original that photos(3) served at the same path, so it must come
    // after that call.
    backend.serveFile("/p/2o.png", "\x89PNG but broken", "image/png");
    // The first photo's answer is held back, which keeps the browser waiting with the two others
    // settled.
    auto hold = backend.hold("/p/0o.png");

    auto grid = NbPhotoCollectionView::initWithFrame({10, 100, 300, 50});
    window->addSubview(grid);
    grid->setPhotos(list);
    letTimePass(100);
    grid->collectionView()->layoutIfNeeded();
    auto tapped = grid->collectionView()->cellForItemAtIndexPath(ui::IndexPath::forItem(1, 0));
    ASSERT_TRUE(tapped);
    ASSERT_TRUE(tap(*tapped));
    auto browser = openBrowser();
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->currentIndex(), 1);
    // Converting to a null view gives window coordinates, so the browser's rect must be that of
    // the tapped cell on the screen.
    EXPECT_RECT_NEAR(browser->rectForCurrentImageToWindow(), tapped->convertRect(tapped->bounds(), nullptr));
    letTimePass(2500);
    // Half of the five seconds have passed, so the opacity on its way from 0 to 1 is 0.5. It is
    // read from the presentation layer, which holds the value of the running animation.
    EXPECT_NEAR(browser->layer().presentation()->opacity(), 0.5, 0.01) << "fades in over five seconds";

    // The count takes in the cached picture and the broken one; the held one is still open, so its
    // place in the data source is null.
    ASSERT_TRUE(WAIT_FOR(browser->times() == 2));
    EXPECT_EQ(browser->photosDataSource()[0], nullptr);
    // The placeholder: the theme's picture (a neutral one without it).
    auto placeholder = BaseHelperTheme::themeImageWithImageName("lod_def_big");
    if (!placeholder) placeholder = ui::Image::named("lod_def_big");
    EXPECT_EQ(browser->photosDataSource()[2]->size(), placeholder->size())
        << "a picture that cannot be had counts with its placeholder";
    browser->collectionView()->layoutIfNeeded();
    auto early = browser->collectionView()->cellForItemAtIndexPath({1, 0});
    ASSERT_TRUE(early);
    auto earlyView = std::dynamic_pointer_cast<ui::ImageView>(early->contentView()->viewWithTag(100));
    // Both are accepted: a page without an image view, or one whose image view has no image.
    EXPECT_TRUE(!earlyView || !earlyView->image()) << "pages stay empty until every picture came";

    hold.release();
    ASSERT_TRUE(WAIT_FOR(browser->times() == 3));
    letTimePass(3000);
    // Pages are 320 wide, so the second one, index 1, starts at 320: the browser opens at the
    // tapped photo.
    EXPECT_DOUBLE_EQ(browser->collectionView()->contentOffset().x, 320);
    browser->collectionView()->layoutIfNeeded();
    auto shown = browser->collectionView()->cellForItemAtIndexPath({1, 0});
    ASSERT_TRUE(shown);
    auto picture = std::dynamic_pointer_cast<ui::ImageView>(shown->contentView()->viewWithTag(100));
    ASSERT_TRUE(picture && picture->image());
    // Green is the cached picture. The back end serves blue at this address, so blue would mean a
    // download.
    EXPECT_EQ(picture->image()->pixel(1, 1), ui::Color::green());
    // The 64 x 40 picture is widened to 320 and so is 200 high; 184 above and below centre it on a
    // page 568 high.
    EXPECT_RECT_NEAR(picture->frame(), (ui::Rect{0, 184, 320, 200}));
    EXPECT_TRUE(backend.requestsFor("/p/1o.png").empty()) << "a cached picture is not downloaded again";

    input.swipe({280, 300}, ui::SwipeLeft, 200);
    letTimePass(2000);
    EXPECT_EQ(browser->currentIndex(), 2);
    // The rect follows the current page: empty on the third photo, and the tapped cell's again
    // after swiping back to the second.
    EXPECT_EQ(browser->rectForCurrentImageToWindow(), ui::Rect{});
    input.swipe({40, 300}, ui::SwipeRight, 200);
    letTimePass(2000);
    EXPECT_EQ(browser->currentIndex(), 1);
    EXPECT_RECT_NEAR(browser->rectForCurrentImageToWindow(), tapped->convertRect(tapped->bounds(), nullptr));

    input.tap({160, 300});
    letTimePass(200);
    // Closing takes its time: the browser is still there 200 ms after the tap and gone after 600.
    EXPECT_NE(browser->superview(), nullptr);
    letTimePass(400);
    EXPECT_EQ(browser->superview(), nullptr);
}

TEST_F(ThumbnailPagerTest, LocalOriginalsAreReadOnlyInsideTheSandbox) {
    const auto inside = platform::sandbox::documents() / "mine.png";
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(inside, solidImage({64, 40}, ui::Color::green())->pngData()));
    // The process number keeps test runs at the same time from sharing, and removing, each other's
    // directory.
    const auto outsideDir = std::filesystem::temp_directory_path() / ("pager-outside-" + std::to_string(::getpid()));
    std::filesystem::create_directories(outsideDir);
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(outsideDir / "x.png",
                                                       solidImage({64, 40}, ui::Color::green())->pngData()));
    struct Case {
        std::string path;
        bool read;
    };
    // The first two name one file, as a full path and as a path from the sandbox's root. The other
    // three lead outside, by a full path, by climbing with dots and by a file address, and must
    // not be read.
    const Case cases[] = {
        {.path = inside.string(), .read = true},
        {.path = "Documents/mine.png", .read = true},
        {.path = (outsideDir / "x.png").string(), .read = false},
        {.path = "Documents/../../" + outsideDir.filename().string() + "/x.png", .read = false},
        {.path = "file://" + (outsideDir / "x.png").string(), .read = false},
    };
    for (const Case& c : cases) {
        auto browser = NbPhotoBrowser::init();
        browser->setPhotos({pagerPhoto("", c.path)});
        // The count reaches 1 for a refused path too, since a picture that cannot be had counts
        // with its placeholder. It only says that the browser is done, not that the file was read.
        ASSERT_TRUE(WAIT_FOR(browser->times() == 1)) << c.path;
        const auto& picture = browser->photosDataSource()[0];
        // Both files hold the same green picture, so green means that the file was read, wherever
        // it lies.
        EXPECT_EQ(picture->pixel(1, 1) == ui::Color::green(), c.read) << c.path;
    }
    std::filesystem::remove_all(outsideDir);
}

}  // namespace
}  // namespace quv::test
