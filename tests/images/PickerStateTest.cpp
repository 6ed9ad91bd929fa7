/*
 * Checks the photo picker at two levels. The plain cases call the picker's static functions with
 * models built in memory and compare numbers, texts and groups. The fixture cases open the picker
 * on a screen, tick and tap, let time pass, and then read the grid, the buttons and the shared
 * selection. Photos written to the camera roll have to be there before the picker opens, and a
 * case that opens the picker twice closes the first one with 取消 in between.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "images/BrowseViewController.h"
#include "images/UIImageAsset.h"
#include "platform/devices/MediaSources.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/images/PickerFixture.h"
#include "tests/support/Waiting.h"

using namespace platform::ui;

namespace quv::test {
namespace {

// The asset is null, so such a model serves only code that reads its album name and date. A day
// that doesn't parse raises no error here: the model then gets a default Date, and a mistyped day
// shows up only in the groups or counts.
AssetModelPtr modelOn(const std::string& day, const std::string& album = "相机胶卷") {
    auto date = platform::DateFormatter("yyyy-MM-dd HH:mm").parse(day + " 12:00");
    return std::make_shared<ALAssetModel>(ALAssetModel{nullptr, album, date.value_or(platform::Date())});
}

// Each photo is first cut to whole kilobytes, then the sum picks the unit. Two photos of 512K and
// 1023 bytes count 512 + 512 = 1024K, which is "1.0M", while 1023K stays in K. The decimal depends
// on the sum before rounding: 10239K is 9.999M and prints as "10.0M", but 12.5M prints as "12M".
// No photos give "0K", not an empty text.
TEST(PickerState, SizeTextOfTheSelectedPhotos) {
    struct Case {
        std::vector<int64_t> bytes;
        std::string text;
    } cases[] = {
        {.bytes = {300 * 1024, 300 * 1024, 300 * 1024}, .text = "900K"},
        {.bytes = {512 * 1024 + 1023, 512 * 1024 + 1023}, .text = "1.0M"},  // remainders are dropped per photo
        {.bytes = {1023 * 1024}, .text = "1023K"},
        {.bytes = {12 * 1024 * 1024 + 512 * 1024}, .text = "12M"},
        {.bytes = {10 * 1024 * 1024 - 1024}, .text = "10.0M"},
        {.bytes = {}, .text = "0K"},
    };
    for (const auto& c : cases) EXPECT_EQ(NbImagePickerViewController::originalSizeText(c.bytes), c.text);
}

TEST(PickerState, GridEstimatesRowsOnA320PointScreen) {
    std::vector<AssetModelPtr> nine;
    for (int i = 0; i < 4; ++i) nine.push_back(modelOn("2014-05-01"));
    for (int i = 0; i < 5; ++i) nine.push_back(modelOn("2014-05-02"));
    EXPECT_DOUBLE_EQ(SelectImagesViewController::getContentOffsetY(nine), 3 * 83.75);
    auto days = DataManager::groupingSortingWithSourceArray(nine);
    ASSERT_TRUE(days);
    ASSERT_EQ(days->size(), 2u);
    EXPECT_DOUBLE_EQ(SelectImagesViewController::getContentOffsetY(*days), 2 * 50 + (1 + 2) * 83.75);
}

// Only neighbouring photos of the same day share a group; the photos are not sorted by date first.
// The days 1, 1, 2, 1 therefore give three groups of 2, 1 and 1, and the same dateStr can occur
// twice, so it can't serve as a unique key.
TEST(PickerState, DayGroupsFollowTheLibraryOrderAndADateThatReturnsFormsAnotherGroup) {
    const std::vector<std::string> dates = {"2014-05-01", "2014-05-01", "2014-05-02", "2014-05-01"};
    std::vector<AssetModelPtr> photos;
    for (const auto& d : dates) photos.push_back(modelOn(d));
    auto days = DataManager::groupingSortingWithSourceArray(photos);
    ASSERT_TRUE(days);
    std::vector<std::pair<std::string, size_t>> got;
    for (const auto& day : *days) got.emplace_back(day->dateStr, day->assetArray.size());
    EXPECT_EQ(got,
              (std::vector<std::pair<std::string, size_t>>{{"2014-05-01", 2}, {"2014-05-02", 1}, {"2014-05-01", 1}}));
    // Compares pointers: the groups hold the very models passed in, not copies, so a selection
    // made through a group refers to the same photo.
    EXPECT_EQ((*days)[0]->assetArray[1], photos[1]);
    // An empty library gives no result at all rather than an empty list, so callers have to test
    // the result before they dereference it.
    EXPECT_FALSE(DataManager::groupingSortingWithSourceArray({}));
}

// The width is always fitted to 320 points and the height follows the proportions, centred in 568:
// 3000 x 2000 becomes 213.33 high and starts at (568 - 213.33) / 2 = 177.33. A photo of 100 x 1000
// would be 3200 high, so its frame is capped at the screen and starts at 0, not at a negative
// offset.
TEST(PickerState, PhotoFrameOnTheScreen) {
    struct Case {
        Size image;
        Rect frame;
    } cases[] = {
        {.image = {3000, 2000}, .frame = {0, (568 - 320.0 * 2000 / 3000) / 2, 320, 320.0 * 2000 / 3000}},
        {.image = {100, 1000}, .frame = {0, 0, 320, 568}},
        {.image = {320, 568}, .frame = {0, 0, 320, 568}},
    };
    for (const auto& c : cases) EXPECT_RECT_NEAR(UIImageAsset::imageViewFrameWithSize(c.image), c.frame);
    EXPECT_NEAR(UIImageAsset::imageViewFrameWithSize({3000, 2000}).y(), 177.33, 0.01);
}

// Two photos from the grid leave one place of the three. Of the four models added next, the first
// takes that place and the other three are refused, yet only one alert may show. Both the shared
// selection and the album's own must hold just the accepted photo.
TEST_F(PickerTest, ALimitOf3KeepsTheFirst3OfADaysSelectAllWithOneAlert) {
    open(3);
    tick(0);
    tick(1);
    // A day of four photos in an album of its own.
    auto data = DataManager::sharedDataManager();
    auto album = std::make_shared<ImagePickerGroupModel>();
    album->name = "Day";
    for (int i = 0; i < 4; ++i) album->assetArray.push_back(modelOn("2014-06-01", "Day"));
    // The models go straight into the shared data without a tap on a tile. The change notification
    // is posted once, after all four, and the badge is read after it.
    for (const auto& m : album->assetArray) data->addToSelection(m, album.get());
    platform::NotificationCenter::defaultCenter()->post(DataManager::kSelectedAssetArrayChange);
    EXPECT_EQ(AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(dismissAlert(), std::optional<std::string>("最多选择3张"));
    ASSERT_EQ(data->selectedAssetArray.size(), 3u);
    EXPECT_EQ(data->selectedAssetArray[2], album->assetArray[0]);
    EXPECT_EQ(album->selectedAssetArray, std::vector<AssetModelPtr>{album->assetArray[0]});
    EXPECT_EQ(picker()->redDotBtn()->titleForState(StateNormal), "3");
}

TEST_F(PickerTest, RefusedLibraryLeavesEmptyScreensAndOnlyConsoleLines) {
    struct Case {
        platform::MediaAuthorization status;
        const char* line;
    } cases[] = {
        {.status = platform::MediaAuthorization::Denied, .line = "相册访问失败"},
        {.status = platform::MediaAuthorization::Restricted,
         .line = "无法访问相册，请在'设置->定位服务'设置为打开状态"},
    };
    for (const auto& c : cases) {
        // The status is set and the console captured before the picker opens, so that lines
        // printed while opening are caught as well.
        platform::MediaSources::setPhotoLibraryAuthorization(c.status);
        platform::console::Capture capture;
        open(0, false);
        WAIT_FOR(capture.contains(c.line));
        EXPECT_TRUE(capture.contains("访问相册失败 = "));
        EXPECT_TRUE(capture.contains(c.line));
        // The grid screen still exists without access to the library; it just has no group, no
        // title and no items. Code working on the grid has to cope with a null groupModel.
        ASSERT_NE(grid(), nullptr);
        EXPECT_EQ(grid()->groupModel(), nullptr);
        EXPECT_EQ(grid()->title(), "");
        EXPECT_EQ(grid()->collectionView()->numberOfItemsInSection(0), 0);
        EXPECT_FALSE(picker()->okBtn()->isEnabled());
        // Each round closes its picker, otherwise the next status would be tested with the
        // previous picker still open.
        tap(*byText("取消"));
        letTimePass();
        EXPECT_EQ(picker(), nullptr);
    }
}

TEST_F(PickerTest, RenderedGridShowsThreeNumberedTicksAndTheCountBadge) {
    open(9);
    for (long item : {2, 0, 4}) tick(item);
    auto p = picker();
    EXPECT_EQ(p->redDotBtn()->titleForState(StateNormal), "3");
    keepScreenshot("picker-grid-three-ticks");
    auto shot = screen();
    // The badge is red at its centre; the done button is the active blue.
    const Rect badge = p->redDotBtn()->convertRect(p->redDotBtn()->bounds(), nullptr);
    // The screenshot has two pixels to a point, hence the factor 2. The sample lies 6 pixels, 3
    // points, left of the middle: one taken on the digit would have the digit's colour instead of
    // the badge's.
    const Color badgeColor = shot->pixel(int(badge.midX() * 2 - 6), int(badge.midY() * 2));
    EXPECT_GT(badgeColor.r, 0.7);
    EXPECT_LT(badgeColor.g, 0.4);
    const Rect done = p->okBtn()->convertRect(p->okBtn()->bounds(), nullptr);
    EXPECT_TRUE(
        near(shot->pixel(int(done.x() * 2 + 4), int(done.y() * 2 + 8)), Color::withRGBA(0.169, 0.376, 0.694), 0.05));
}

}  // namespace
}  // namespace quv::test

namespace quv::test {
namespace {

// An album that fits on the screen rests at the top, at minus the top inset. With 25 photos at
// four a row, the seven rows take 586.25 points, and the grid opens at 586.25 - 568 + 64 + 44 =
// 126.25.
TEST_F(PickerTest, ALongAlbumOpensOnItsNewestPhotosAndAShortOneStaysAtTheTop) {
    open(0);
    const double topInset = grid()->collectionView()->contentInset().top;
    EXPECT_DOUBLE_EQ(grid()->collectionView()->contentOffset().y, -topInset);
    tap(*byText("取消"));
    letTimePass();

    // 25 photos: 7 rows of 83.75 points.
    const auto roll = platform::sandbox::root() / platform::PhotoLibrary::kDefaultFolderName / "Camera Roll";
    const std::string plain = halvesImage({8, 8})->jpegData(0.9);
    // Starting at 10 keeps the number at two digits, so it is also a valid minute in the EXIF
    // date, and the twenty photos get rising times.
    for (int i = 10; i < 30; ++i) {
        // The stream is a temporary that closes at the end of the statement, so each file is
        // complete on disk before the picker opens.
        std::ofstream(roll / ("MORE_" + std::to_string(i) + ".jpg"), std::ios::binary)
            << jpegWithExif(plain, 1, "2014:06:01 10:" + std::to_string(i) + ":00");
    }
    open(0);
    EXPECT_EQ(grid()->collectionView()->numberOfItemsInSection(0), 25);
    EXPECT_DOUBLE_EQ(grid()->collectionView()->contentOffset().y, 7 * 83.75 - 568 + 64 + 44);
    // The user's own ticking never moves the grid.
    tick(0);
    const double shown = grid()->collectionView()->contentOffset().y;
    tick(1);
    EXPECT_DOUBLE_EQ(grid()->collectionView()->contentOffset().y, shown);
}

TEST_F(PickerTest, ACorruptPhotoShowsNothingInTheGridAndThePager) {
    const auto roll = platform::sandbox::root() / platform::PhotoLibrary::kDefaultFolderName / "Camera Roll";
    const std::string good = halvesImage({40, 20})->jpegData(0.9);
    // Only the first bytes are written, half as many as the plain JPEG has, so the file is listed
    // as a photo but its picture can't be decoded.
    std::ofstream(roll / "BROKEN.jpg", std::ios::binary)
        << jpegWithExif(good, 1, "2014:05:03 09:00:00").substr(0, good.size() / 2);
    open(0);
    ASSERT_EQ(grid()->collectionView()->numberOfItemsInSection(0), 6);
    // The broken photo is the sixth item, index 5, after the five of the fixture. It keeps its
    // tile, with no image, so positions in the grid and in the pager still match.
    auto broken = tile(5);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->imgView->image(), nullptr);
    ASSERT_TRUE(tap(*broken));
    letTimePass();
    auto browse = std::dynamic_pointer_cast<BrowseViewController>(picker()->topViewController());
    ASSERT_NE(browse, nullptr);
    EXPECT_EQ(browse->currentIndex(), 5);
    platform::RunLoop::main().runUntilIdle();
    letTimePass();
    auto pages = browse->collectionView()->visibleCells();
    ASSERT_FALSE(pages.empty());
    auto page = std::dynamic_pointer_cast<BrowseViewCell>(pages.back());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->imgView->image(), nullptr);
    // Ticking it still works and the result holds it.
    tap(*page->selectedButton);
    letTimePass();
    ASSERT_TRUE(tap(*picker()->okBtn()));
    ASSERT_EQ(results->calls.size(), 1u);
    EXPECT_EQ(fileOf(results->calls[0].assets[0]), "BROKEN.jpg");
    // A result may hold an asset that yields no thumbnail, so whoever receives the picks has to
    // expect null here.
    EXPECT_EQ(UIImageAsset::thumbnailForAsset(results->calls[0].assets[0]->asset, 1024), nullptr);
}

}  // namespace
}  // namespace quv::test
