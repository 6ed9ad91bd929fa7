/*
 * Checks the size arithmetic, orientation and caching of BaseHelper's picture helpers. Pictures
 * are drawn in memory in one or two plain colours, so expected sizes and pixels can be worked out
 * by hand, and comparing pointers tells a returned original from a copy. The download test fetches
 * from a local back end through the shared downloader, and the dot test looks into the same shared
 * image cache that the download test clears from memory.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>

#include "helpers/BaseHelper.h"
#include "helpers/UIImageCategory.h"
#include "platform/devices/ImageCache.h"
#include "platform/devices/ImageDownloader.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"
#include "tests/support/TestBackend.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"

using platform::ui::Color;
using platform::ui::Image;
using platform::ui::ImageOrientation;
using platform::ui::Size;
using quv::BaseHelper;

using quv::test::solidImage;

TEST(ToolboxImages, CompressKeepsWhatFitsAndScalesTheRestToTheTarget) {
    auto portrait = solidImage({300, 600}, Color::red());
    auto landscape = solidImage({600, 300}, Color::blue());
    EXPECT_EQ(BaseHelper::imageCompressForSize(portrait, {300, 600}), portrait) << "the very same image";
    EXPECT_EQ(BaseHelper::imageCompressForSize(portrait, {400, 700}), portrait);

    // The longer side is set from the target and the other follows: 600 becomes 200, a factor of
    // one third, so 300 becomes 100. The landscape picture does the same with its width.
    auto smaller = BaseHelper::imageCompressForSize(portrait, {200, 200});
    ASSERT_TRUE(smaller);
    EXPECT_EQ(smaller->size(), (Size{100, 200}));
    EXPECT_EQ(smaller->pixel(50, 100), Color::red());
    EXPECT_EQ(BaseHelper::imageCompressForSize(landscape, {200, 200})->size(), (Size{200, 100}));
    // A tall, narrow target: the side set from the target wins, the other may exceed it.
    EXPECT_EQ(BaseHelper::imageCompressForSize(solidImage({100, 100}, Color::red()), {10, 50})->size(), (Size{50, 50}));
    // Targets without area leave the image as it is.
    for (Size target : {Size{0, 0}, Size{-5, 100}, Size{100, 0}, Size{NAN, 10}}) {
        EXPECT_EQ(BaseHelper::imageCompressForSize(portrait, target), portrait);
    }
    EXPECT_EQ(BaseHelper::imageCompressForSize(nullptr, {10, 10}), nullptr);
}

// The value checked is the size at which a picture would be shown. One that already fits, even
// exactly, keeps its own size; a larger one is reduced in steps of a fixed factor, so the result
// usually ends somewhat inside the box and not at its edge.
TEST(ToolboxImages, DisplaySizeInABoxShrinksByTheRuleAndAlwaysEnds) {
    const Size box{165, 155};
    EXPECT_EQ(BaseHelper::setImage(solidImage({100, 100}, Color::red()), box), (Size{100, 100}));
    EXPECT_EQ(BaseHelper::setImage(solidImage({165, 155}, Color::red()), box), (Size{165, 155}));

    // A big square: 14 steps of 0.9 take 1000 below 232.5 (one and a half
    // times the box's 155), then two of 0.7 bring it into the box.
    const Size square = BaseHelper::setImage(solidImage({1000, 1000}, Color::red()), box);
    EXPECT_DOUBLE_EQ(square.width, square.height);
    // After 13 steps the side is about 254.2, and after 14 about 228.8, the first value below
    // 232.5. One step of 0.7 gives about 160.1, still over 155, and the second about 112.1.
    EXPECT_NEAR(square.width, 1000 * std::pow(0.9, 14) * 0.7 * 0.7, 1e-9);

    // Wide and tall pictures fit and keep their aspect.
    for (Size picture : {Size{2000, 500}, Size{500, 2000}, Size{400, 4000}, Size{30000, 3}, Size{3, 30000}}) {
        const Size shown = BaseHelper::setImage(solidImage(picture, Color::red()), box);
        EXPECT_LE(shown.width, box.width + 1e-9);
        EXPECT_LE(shown.height, box.height + 1e-9);
        EXPECT_GT(shown.width, 0);
        // The tolerance grows with the ratio itself, which runs from 0.0001 for 3 x 30000 to 10000
        // for 30000 x 3. A fixed one would be too loose at one end or too strict at the other.
        EXPECT_NEAR(shown.width / shown.height, picture.width / picture.height, picture.width / picture.height * 1e-9);
    }
    // Boxes without area never loop and hold nothing.
    for (Size empty : {Size{0, 0}, Size{0, 155}, Size{-1, -1}, Size{165, NAN}}) {
        EXPECT_EQ(BaseHelper::setImage(solidImage({300, 300}, Color::red()), empty), (Size{0, 0}));
    }
}

TEST(ToolboxImages, UprightCopiesAndBitmapSizes) {
    auto up = solidImage({4, 2}, Color::red());
    EXPECT_EQ(BaseHelper::fixOrientation(up), up);

    // Stored 2 x 1 pixels, red left and blue right, seen turned right.
    auto stored = Image::drawn({2, 1}, 1, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_rectangle(cr, 0, 0, 1, 1);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_rectangle(cr, 1, 0, 1, 1);
        cairo_fill(cr);
    });
    // Only the orientation mark changes here, not the stored pixels. Turned clockwise, the left
    // end of the row becomes the top, so the upright copy must be red above blue.
    auto turned = Image::withOrientation(stored, 1, ImageOrientation::Right);
    auto upright = BaseHelper::fixOrientation(turned);
    ASSERT_TRUE(upright);
    EXPECT_EQ(upright->orientation(), ImageOrientation::Up);
    EXPECT_EQ(upright->size(), turned->size());
    EXPECT_EQ(upright->pixel(0, 0), Color::red());
    EXPECT_EQ(upright->pixel(0, 1), Color::blue());

    // The result is in pixels: 320 x 240 points at scale 2 are 640 x 480.
    EXPECT_EQ(BaseHelper::getSizeOfImage(solidImage({320, 240}, Color::red(), 2)), (Size{640, 480}));
    EXPECT_EQ(BaseHelper::getSizeOfImage(nullptr), (Size{0, 0}));
}

TEST(ToolboxImages, DownloadedPicturesAreKnownInMemoryOrOnDisk) {
    quv::test::TestBackend backend;
    backend.serveFile("/p/a.png", solidImage({3, 3}, Color::green())->pngData());
    const std::string url = backend.baseUrl() + "/p/a.png";
    EXPECT_FALSE(BaseHelper::hasDownLoadImageWithUrl(url));
    EXPECT_FALSE(BaseHelper::hasDownLoadImageWithUrl(""));
    bool done = false;
    // The answer arrives later through the callback, so the test has to wait for done before it
    // asks again.
    platform::ImageDownloader::sharedDownloader()->downloadImageWithURL(url, [&](auto) { done = true; });
    ASSERT_TRUE(WAIT_FOR(done));
    EXPECT_TRUE(BaseHelper::hasDownLoadImageWithUrl(url));
    // With the memory copy gone, only the copy on disk can make the next answer true.
    platform::ImageCache::sharedImageCache()->clearMemory();
    EXPECT_TRUE(BaseHelper::hasDownLoadImageWithUrl(url)) << "still on disk";
}

TEST(ToolboxImages, ColourImagesAndDots) {
    auto square = BaseHelper::createImageWithColor(Color::blue(), false);
    auto circle = BaseHelper::createImageWithColor(Color::blue(), true);
    EXPECT_EQ(square->size(), (Size{1, 1}));
    EXPECT_EQ(square->pixel(0, 0), Color::blue());
    // An ellipse inscribed in a single pixel covers about 0.785 of it, so smoothed edges leave the
    // alpha between 0 and 1.
    EXPECT_LT(circle->pixel(0, 0).a, 1) << "the inscribed ellipse leaves the corners of the point";
    EXPECT_GT(circle->pixel(0, 0).a, 0);

    auto red = BaseHelper::getRoundRedColorImg();
    ASSERT_TRUE(red);
    EXPECT_EQ(red->pixelSize(), (Size{24, 24}));
    EXPECT_EQ(red->pixel(12, 12), Color::red());
    EXPECT_EQ(red->pixel(0, 0).a, 0) << "corners are cut";
    // The key is spelled out here, so it must stay in step with the one the helper stores under.
    EXPECT_TRUE(platform::ImageCache::sharedImageCache()->imageFromMemoryCacheForKey("redImg24x24_RoundedRectImage"));
    auto again = BaseHelper::getRoundRedColorImg();
    EXPECT_EQ(again,
              platform::ImageCache::sharedImageCache()->imageFromMemoryCacheForKey("redImg24x24_RoundedRectImage"))
        << "the second dot comes from the picture cache";
    EXPECT_EQ(again->pngData(), red->pngData());

    auto green = BaseHelper::getRoundColorImgWithColor(Color::withRGB255(0, 128, 0));
    ASSERT_TRUE(green);
    // A drawn dot has no file, so its colour is recorded where a path would be: 128 is 80 in
    // hexadecimal, which gives "#008000".
    EXPECT_EQ(quv::UIImageCategory::pathForResource(green), "#008000");
    EXPECT_EQ(green->pixel(12, 12), Color::withRGB255(0, 128, 0));
    EXPECT_EQ(green->pixel(23, 0).a, 0);
}
