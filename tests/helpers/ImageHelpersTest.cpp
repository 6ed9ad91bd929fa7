/*
 * Checks the image helpers by running them on small pictures drawn in memory and reading back
 * sizes and single pixels. Flat colours and plain bands make cropping, tinting, rotating and
 * blurring visible at a few chosen points. Other tests cover sizes read from the first bytes of
 * image files, pictures from resource bundles, and the questions about camera and photo library.
 * Two kinds of state outlive a call: copies cached under a picture's resource path, and the static
 * media settings. The order of steps therefore matters in the tests that touch them.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>

#include "helpers/ImageCombineHelper.h"
#include "helpers/TzImageHelper.h"
#include "helpers/UIImageCategory.h"
#include "platform/devices/ImageCache.h"
#include "platform/devices/MediaSources.h"
#include "platform/foundation/Console.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"
#include "tests/platform_ui/UiFixture.h"
#include "tests/support/TestImages.h"

using namespace platform::ui;
using quv::TzImageHelper;
using quv::test::near;
namespace img = quv::UIImageCategory;

namespace {

using ImagePtr = std::shared_ptr<Image>;

// Vertical bands of colour, left to right, each `widths[i]` points wide.
ImagePtr bands(const std::vector<std::pair<double, Color>>& parts, double height, double scale = 1) {
    // The canvas is as wide as all the bands together; the drawing then moves x along by each
    // band's width, so they meet without gaps.
    double width = 0;
    for (const auto& p : parts) width += p.first;
    return Image::drawn({width, height}, scale, [&](cairo_t* cr) {
        double x = 0;
        for (const auto& [w, c] : parts) {
            draw::fillRect(cr, {x, 0, w, height}, c);
            x += w;
        }
    });
}

// Coordinates are pixels, not points, and fractions are cut off. In a picture of scale 2, the
// point (5, 5) is read at (10, 10).
Color colourAt(const ImagePtr& image, double x, double y) {
    return image->pixel(static_cast<int>(x), static_cast<int>(y));
}

TEST(ImageHelpers, ScalingForUploadKeepsNarrowPicturesAndCropsToTheTarget) {
    // Width alone decides here: at 639 wide the same object comes back, although the picture is
    // 3000 high.
    auto narrow = quv::test::solidImage({639, 3000}, Color::red());
    EXPECT_EQ(TzImageHelper::imageByScalingToMaxSize(narrow), narrow);

    // Wider sources are scaled until the shorter side is 640. For 1280 x 960 the factor is 640 /
    // 960, which gives 853.33 x 640; the checks allow one point for rounding.
    struct Case {
        Size source, expected;
    } cases[] = {{{1280, 960}, {853.33, 640}}, {{960, 1280}, {640, 853.33}}, {{640, 640}, {640, 640}}};
    for (const auto& c : cases) {
        auto scaled = TzImageHelper::imageByScalingToMaxSize(quv::test::solidImage(c.source, Color::blue()));
        ASSERT_NE(scaled, nullptr);
        EXPECT_NEAR(scaled->size().width, c.expected.width, 1) << c.source.width;
        EXPECT_NEAR(scaled->size().height, c.expected.height, 1) << c.source.width;
    }

    // 50 red | 100 green | 50 blue, filled into a 100 x 100 square: only the middle shows.
    auto source = bands({{50, Color::red()}, {100, Color::green()}, {50, Color::blue()}}, 100);
    // Filling takes the larger of the two factors, 100 / 200 and 100 / 100, so the picture keeps
    // its size and loses 50 points on the left and on the right, which are the red and blue bands.
    auto cropped = TzImageHelper::imageByScalingAndCroppingForSourceImage(source, {100, 100});
    ASSERT_NE(cropped, nullptr);
    EXPECT_EQ(cropped->size(), (Size{100, 100}));
    for (double x : {1.0, 50.0, 98.0}) EXPECT_TRUE(near(colourAt(cropped, x, 50), Color::green())) << x;
    // A wide target shows the whole height of a tall picture's middle band.
    auto tall = Image::drawn({10, 30}, 1, [](cairo_t* cr) {
        draw::fillRect(cr, {0, 0, 10, 10}, Color::red());
        draw::fillRect(cr, {0, 10, 10, 10}, Color::green());
        draw::fillRect(cr, {0, 20, 10, 10}, Color::blue());
    });
    // The factor is 30 / 10 = 3, so the picture becomes 30 x 90. Cutting 30 from the top and the
    // bottom leaves just the green band.
    auto band = TzImageHelper::imageByScalingAndCroppingForSourceImage(tall, {30, 30});
    EXPECT_TRUE(near(colourAt(band, 15, 1), Color::green()));
    EXPECT_TRUE(near(colourAt(band, 15, 28), Color::green()));

    // A missing source, a target side of zero or less, and a source without any area all give
    // null, so callers have to check the result.
    EXPECT_EQ(TzImageHelper::imageByScalingAndCroppingForSourceImage(nullptr, {10, 10}), nullptr);
    EXPECT_EQ(TzImageHelper::imageByScalingAndCroppingForSourceImage(source, {0, 10}), nullptr);
    EXPECT_EQ(TzImageHelper::imageByScalingAndCroppingForSourceImage(source, {-10, 10}), nullptr);
    EXPECT_EQ(TzImageHelper::imageByScalingAndCroppingForSourceImage(Image::placeholder({0, 0}), {10, 10}), nullptr);
}

TEST(ImageHelpers, AspectFitSizes) {
    // The size shrinks to fit the box but does not grow: 100 x 300 is scaled by 1/3, while 50 x 50
    // stays as it is. A zero or negative side in either size returns the original unchanged, which
    // also avoids a division by zero.
    struct Case {
        Size original, box, expected;
    } cases[] = {
        {{200, 100}, {100, 100}, {100, 50}},        {{50, 50}, {100, 100}, {50, 50}},
        {{100, 300}, {100, 100}, {100.0 / 3, 100}}, {{300, 50}, {100, 100}, {100, 50.0 / 3}},
        {{200, 400}, {100, 100}, {50, 100}},        {{400, 200}, {100, 100}, {100, 50}},
        {{300, 300}, {100, 100}, {100, 100}},       {{0, 100}, {50, 50}, {0, 100}},
        {{100, 100}, {-50, 50}, {100, 100}},        {{-100, 100}, {50, 50}, {-100, 100}},
    };
    for (const auto& c : cases) {
        Size got = img::getSizeWithOriSize(c.original, c.box);
        EXPECT_NEAR(got.width, c.expected.width, 1e-9) << c.original.width << "x" << c.original.height;
        EXPECT_NEAR(got.height, c.expected.height, 1e-9) << c.original.width << "x" << c.original.height;
    }
}

TEST(ImageHelpers, RemoteSizeIsReadFromTheFirstBytesOfRealFiles) {
    using Type = TzImageHelper::PictureType;
    // The widths 60 + 63 make the picture 123 x 45, the size that each readable chunk below has to
    // give.
    auto picture = bands({{60, Color::red()}, {63, Color::blue()}}, 45);
    std::string png = picture->pngData();
    std::string jpeg = picture->jpegData(0.9);
    // The length checks come first because the slices below need these bytes: substr throws if its
    // start lies past the end, and a short file would yield a short chunk.
    ASSERT_GT(png.size(), 24u);
    ASSERT_GT(jpeg.size(), 210u);
    // The explicit length 4 is needed because the bytes include zeros, and a string built from the
    // plain literal would stop at the first one. The value 0x7b is 123 and 0x2d is 45, each with
    // its low byte first.
    std::string gif = std::string("GIF89a") + std::string("\x7b\x00\x2d\x00", 4);  // 123 x 45, little-endian
    std::string notQuantised = jpeg.substr(0, 210);
    // Changing byte 21 breaks the marker expected at offset 20 while the chunk keeps its full
    // length, so this case is refused for its content and not for being short.
    notQuantised[21] = '\x00';

    struct Case {
        const char* name;
        Type type;
        std::string chunk;
        Size expected;
    } cases[] = {
        {"png header", Type::PNG, png.substr(16, 8), {123, 45}},
        {"jpeg start", Type::JPEG, jpeg.substr(0, 210), {123, 45}},
        {"gif screen", Type::GIF, gif.substr(6, 4), {123, 45}},
        {"jpeg without tables at 20", Type::JPEG, notQuantised, {0, 0}},
        {"short png", Type::PNG, png.substr(16, 7), {0, 0}},
        {"short jpeg", Type::JPEG, jpeg.substr(0, 120), {0, 0}},
        {"tiny jpeg", Type::JPEG, jpeg.substr(0, 21), {0, 0}},
        {"short gif", Type::GIF, gif.substr(6, 3), {0, 0}},
        {"empty", Type::PNG, "", {0, 0}},
        {"unknown type", Type::None, png, {0, 0}},
    };
    // Each chunk is the slice that a range request would return, not the whole file. A chunk that
    // is one byte short for PNG or GIF gives a zero size, not a guess.
    for (const auto& c : cases) EXPECT_EQ(TzImageHelper::sizeFromChunk(c.type, c.chunk), c.expected) << c.name;

    // The name's last ending does not settle the type: a.png.jpg counts as PNG, and .gif in a
    // query does not override .jpg. Matching is case-sensitive, so .PNG gives no type and an empty
    // range.
    struct UrlCase {
        const char* url;
        Type type;
        const char* range;
    } urls[] = {
        {"http://h/a.png", Type::PNG, "bytes=16-23"},
        {"http://h/a.jpg?x=.gif", Type::JPEG, "bytes=0-209"},
        {"http://h/a.jpeg", Type::JPEG, "bytes=0-209"},
        {"http://h/a.gif", Type::GIF, "bytes=6-9"},
        {"http://h/a.png.jpg", Type::PNG, "bytes=16-23"},
        {"http://h/a.PNG", Type::None, ""},
        {"http://h/a", Type::None, ""},
    };
    for (const auto& u : urls) {
        EXPECT_EQ(TzImageHelper::pictureTypeForUrl(u.url), u.type) << u.url;
        // Range ends are inclusive, so 16-23 is 8 bytes, 0-209 is 210 and 6-9 is 4. These are the
        // same slices as the chunks above; the ranges and sizeFromChunk have to change together.
        EXPECT_EQ(TzImageHelper::rangeForType(u.type), u.range) << u.url;
    }
}

TEST(ImageHelpers, GroupPictureTilesUpToFour) {
    const Color colours[] = {Color::red(), Color::green(), Color::blue(), Color::yellow(), Color::black()};
    std::vector<ImagePtr> pictures;
    for (const Color& c : colours) pictures.push_back(quv::test::solidImage({30, 30}, c));
    EXPECT_EQ(quv::ImageCombineHelper::drawImageWithImageArray({}), nullptr);
    // A single picture comes back as the same object, without being drawn into a tile.
    EXPECT_EQ(quv::ImageCombineHelper::drawImageWithImageArray({pictures[0]}), pictures[0]);

    auto three = quv::ImageCombineHelper::drawImageWithImageArray({pictures.begin(), pictures.begin() + 3});
    ASSERT_NE(three, nullptr);
    // The canvas is two cells of 100 by two, filled from left to right and then downwards.
    // Sampling at 50 and 150 hits the cell centres, and with three pictures the fourth cell stays
    // clear.
    EXPECT_EQ(three->size(), (Size{200, 200}));
    EXPECT_TRUE(near(colourAt(three, 50, 50), Color::red()));
    EXPECT_TRUE(near(colourAt(three, 150, 50), Color::green()));
    EXPECT_TRUE(near(colourAt(three, 50, 150), Color::blue()));
    EXPECT_EQ(colourAt(three, 150, 150).a, 0);

    auto four = quv::ImageCombineHelper::drawImageWithImageArray({pictures.begin(), pictures.begin() + 4});
    auto five = quv::ImageCombineHelper::drawImageWithImageArray(pictures);
    EXPECT_TRUE(near(colourAt(four, 150, 150), Color::yellow()));
    // Equal PNG data shows that the fifth picture changes nothing.
    EXPECT_EQ(four->pngData(), five->pngData());
}

TEST(ImageHelpers, RoundedAndBubbleCopiesAreCachedByResourcePath) {
    auto red = quv::test::solidImage({40, 40}, Color::red());
    // The picture has no resource path yet, so this copy and the 10 x 10 one below are each drawn
    // for their own size and radius.
    auto rounded = img::createRoundedRectImage(red, {80, 60}, 20);
    ASSERT_NE(rounded, nullptr);
    EXPECT_EQ(rounded->pixelSize(), (Size{80, 60}));
    EXPECT_EQ(rounded->scale(), 1);
    EXPECT_EQ(colourAt(rounded, 0, 0).a, 0);
    EXPECT_EQ(colourAt(rounded, 79, 59).a, 0);
    EXPECT_TRUE(near(colourAt(rounded, 40, 30), Color::red()));
    EXPECT_TRUE(near(colourAt(rounded, 40, 0), Color::red()));  // edges between the corners stay
    auto square = img::createRoundedRectImage(red, {10, 10}, 0);
    EXPECT_TRUE(near(colourAt(square, 0, 0), Color::red()));

    // With a resource path the copy is kept and found again, even on disk by a fresh cache.
    img::setPathForResource(red, "http://pictures/a.png");
    EXPECT_EQ(img::pathForResource(red), "http://pictures/a.png");
    auto first = img::createRoundedRectImage(red, {20, 20}, 4);
    // Blue is given the same path as red, so a red result below can only have come from the cache.
    auto blue = quv::test::solidImage({40, 40}, Color::blue());
    img::setPathForResource(blue, "http://pictures/a.png");
    auto again = img::createRoundedRectImage(blue, {20, 20}, 4);
    EXPECT_TRUE(near(colourAt(again, 10, 10), Color::red()));
    // The key is the path plus a suffix. Neither size nor radius is part of it, so one rounded
    // copy stands for a path.
    EXPECT_TRUE(
        platform::ImageCache::sharedImageCache()->diskImageExistsWithKey("http://pictures/a.png_RoundedRectImage"));
    platform::ImageCache fresh;
    auto onDisk = fresh.imageFromDiskCacheForKey("http://pictures/a.png_RoundedRectImage");
    ASSERT_NE(onDisk, nullptr);
    EXPECT_TRUE(near(colourAt(onDisk, 10, 10), Color::red()));

    // Left and right bubbles at the screen's scale: body and arrow opaque, beside the arrow clear.
    auto plain = quv::test::solidImage({40, 40}, Color::blue());
    for (bool left : {true, false}) {
        auto bubble = img::imageByBubbleWith(plain, {60, 80}, left);
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->pixelSize(), (Size{120, 160}));
        // The right bubble mirrors the left one across 120 pixels, where x becomes 119 - x: the
        // arrow sample 16 turns into 103, and the clear sample 4 into 115.
        double arrowX = left ? 16 : 120 - 17, besideX = left ? 4 : 120 - 5;
        EXPECT_GT(colourAt(bubble, arrowX, 44).a, 0.9) << left;      // inside the arrow, 22 points down
        EXPECT_EQ(colourAt(bubble, besideX, 100).a, 0) << left;      // next to the body, below the arrow
        EXPECT_GT(colourAt(bubble, 60, 80).a, 0.9) << left;          // the body
        // The left bubble's body begins beyond its arrow, so its corner is read at x 20; the right
        // bubble's body begins at 0.
        EXPECT_EQ(colourAt(bubble, left ? 20 : 0, 0).a, 0) << left;  // a rounded corner
    }
    // The cached bubble answers for its path whatever the side asked later.
    auto cachedLeft = img::imageByBubbleWith(blue, {60, 80}, true);
    EXPECT_TRUE(platform::ImageCache::sharedImageCache()->diskImageExistsWithKey("http://pictures/a.png_BubbleImage"));
    // The side is not in the key either, so the request for a right bubble gets the left one that
    // was stored first.
    EXPECT_EQ(img::imageByBubbleWith(blue, {60, 80}, false)->pngData(), cachedLeft->pngData());

    // Red already has a rounded copy and a bubble cached under its path, yet bad sizes must still
    // give null. The size check therefore has to come before the cache lookup. The width 1e9
    // stands for sizes too large for a cairo image surface.
    for (Size bad : {Size{0, 10}, Size{10, -1}, Size{1e9, 10}}) {
        EXPECT_EQ(img::createRoundedRectImage(red, bad, 3), nullptr);
        EXPECT_EQ(img::imageByBubbleWith(red, bad, true), nullptr);
    }
    EXPECT_EQ(img::createRoundedRectImage(nullptr, {10, 10}, 3), nullptr);
}

TEST(ImageHelpers, CircleWithRingAndCircularImage) {
    auto picture = quv::test::solidImage({40, 40}, Color::blue());
    auto ringed = img::imageWithImage(picture, 6, Color::red());
    ASSERT_NE(ringed, nullptr);
    // The ring adds its width on both sides: 40 + 2 * 6 = 52. Row 1 at the middle column is thus
    // inside the ring, and (26, 26) is the centre of the picture.
    EXPECT_EQ(ringed->size(), (Size{52, 52}));
    EXPECT_EQ(colourAt(ringed, 0, 0).a, 0);
    EXPECT_TRUE(near(colourAt(ringed, 26, 1), Color::red()));
    EXPECT_TRUE(near(colourAt(ringed, 26, 26), Color::blue()));
    EXPECT_EQ(img::imageWithImage(picture, -2, Color::red()), nullptr);

    auto circle = TzImageHelper::circularImageWithFrame({0, 0, 30, 30}, Color::green());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->size(), (Size{30, 30}));
    // At scale 2 the 30-point circle is 60 pixels across, so the samples at x 30 lie on its
    // vertical axis.
    EXPECT_EQ(circle->scale(), 2);
    EXPECT_EQ(colourAt(circle, 1, 1).a, 0);
    EXPECT_EQ(colourAt(circle, 30, 1).a, 0);  // the circle is 28 points across: the top row stays clear
    EXPECT_TRUE(near(colourAt(circle, 30, 30), Color::green()));
    EXPECT_EQ(TzImageHelper::circularImageWithFrame({0, 0, 0, 0}, Color::green()), nullptr);
}

TEST(ImageHelpers, ATintFollowsItsPictureAndColourWhenAskedAgain) {
    // Left half filled, or right half: a tint keeps the shape of its own picture.
    auto left = Image::drawn({10, 10}, 1, [](cairo_t* cr) { draw::fillRect(cr, {0, 0, 5, 10}, Color::red()); });
    auto right = Image::drawn({10, 10}, 1, [](cairo_t* cr) { draw::fillRect(cr, {5, 0, 5, 10}, Color::red()); });
    struct Ask {
        ImagePtr picture;
        Color color;
    };
    // The order mixes pictures and colours so that a remembered tint matched on one of them alone
    // would show. Right with blue follows left with green: matching by colour would return the
    // left shape, and matching by picture would find no tint yet.
    const Ask asks[] = {{left, Color::blue()},   {left, Color::green()}, {right, Color::blue()}, {left, Color::blue()},
                        {right, Color::green()}, {right, Color::blue()}, {left, Color::green()}};
    for (const auto& ask : asks) {
        auto tinted = img::changeImageColor(ask.picture, ask.color);
        ASSERT_NE(tinted, nullptr);
        const bool isLeft = ask.picture == left;
        // Pixels at the screen's scale of 2: the filled half shows the colour, the other is clear.
        EXPECT_TRUE(near(colourAt(tinted, isLeft ? 4 : 16, 10), ask.color));
        EXPECT_EQ(colourAt(tinted, isLeft ? 16 : 4, 10).a, 0);
    }
    // A picture made after another went never gets the tint of the one before.
    for (int round = 0; round < 20; ++round) {
        const bool isLeft = round % 2 == 0;
        auto picture = Image::drawn({10, 10}, 1, [&](cairo_t* cr) {
            draw::fillRect(cr, {isLeft ? 0.0 : 5.0, 0, 5, 10}, Color::red());
        });
        auto tinted = img::changeImageColor(picture, Color::blue());
        EXPECT_TRUE(near(colourAt(tinted, isLeft ? 4 : 16, 10), Color::blue())) << "round " << round;
        EXPECT_EQ(colourAt(tinted, isLeft ? 16 : 4, 10).a, 0) << "round " << round;
    }
}

TEST(ImageHelpers, ColourTintBlurAndBackgroundRemoval) {
    EXPECT_EQ(TzImageHelper::imageWithColor(Color::red())->size(), (Size{1, 1}));
    auto filled = img::imageWithColor(Color::green(), {0, 0, 8, 4});
    EXPECT_EQ(filled->size(), (Size{8, 4}));
    EXPECT_TRUE(near(colourAt(filled, 7, 3), Color::green()));
    EXPECT_EQ(img::imageWithColor(Color::green(), {0, 0, 0, 4}), nullptr);

    auto shape = Image::drawn({10, 10}, 1, [](cairo_t* cr) { draw::fillRect(cr, {0, 0, 5, 10}, Color::red()); });
    // Without a colour the very same picture comes back, so the result may be shared with the
    // caller's original.
    EXPECT_EQ(img::changeImageColor(shape, std::nullopt), shape);
    auto tinted = img::changeImageColor(shape, Color::blue());
    EXPECT_EQ(tinted->scale(), 2);
    EXPECT_TRUE(near(colourAt(tinted, 2, 10), Color::blue()));
    EXPECT_EQ(colourAt(tinted, 15, 10).a, 0);

    auto edge = bands({{10, Color::black()}, {10, Color::white()}}, 10);
    auto blurred = img::filterGaussianBlur(edge, 2);
    ASSERT_NE(blurred, nullptr);
    // A blur of 2 adds 6 pixels on each side to hold the soft edge. A blur of 0 adds none, as
    // checked below.
    EXPECT_EQ(blurred->pixelSize(), (Size{20 + 12, 10 + 12}));
    // The black and white bands meet at x 10, which the margin moves to 16; row 11 is the margin
    // plus half the height. The blur should leave a mid grey there.
    Color middle = colourAt(blurred, 6 + 10, 11);
    EXPECT_GT(middle.r, 0.3);
    EXPECT_LT(middle.r, 0.7);
    EXPECT_GT(colourAt(blurred, 1, 11).a, 0);  // the blur spills past the picture
    EXPECT_EQ(img::filterGaussianBlur(edge, 0)->pixelSize(), (Size{20, 10}));
    // A huge radius must give null, since the margin would grow with it beyond any usable canvas.
    EXPECT_EQ(img::filterGaussianBlur(edge, 1e12), nullptr);

    // The bands sit on both sides of the limit. A pixel of (250, 251, 255) is cleared, while (249,
    // 255, 255) stays, so a single channel below 250 is enough to keep it. Each band is two pixels
    // wide and read at its first column: 0, 2, 4 and 6.
    auto mixed = bands({{2, Color::white()},
                        {2, Color::withRGB255(250, 251, 255)},
                        {2, Color::withRGB255(249, 255, 255)},
                        {2, Color::red()}},
                       2);
    auto cleared = img::simpleRemoveBackgroundColor(mixed);
    EXPECT_EQ(colourAt(cleared, 0, 0).a, 0);
    EXPECT_EQ(colourAt(cleared, 2, 0).a, 0);
    EXPECT_GT(colourAt(cleared, 4, 0).a, 0.99);
    EXPECT_TRUE(near(colourAt(cleared, 6, 0), Color::red()));
}

TEST(ImageHelpers, RedrawsThumbnailsAndRotation) {
    auto picture = bands({{100, Color::red()}, {100, Color::blue()}}, 100);
    auto redrawn = img::transformWidth(picture, 20, 10);
    EXPECT_EQ(redrawn->pixelSize(), (Size{20, 10}));
    EXPECT_TRUE(near(colourAt(redrawn, 19, 5), Color::blue()));
    EXPECT_EQ(img::transformWidth(picture, 0, 10), nullptr);

    auto dot = quv::test::solidImage({1, 1}, Color::withRGBA(1, 0, 0, 1));
    std::string raw = img::imageToData(dot);
    // Asserted before the copy, which would otherwise read past the end of a shorter string.
    ASSERT_GE(raw.size(), 4u);
    uint32_t pixel;
    // Copying the bytes avoids a misaligned read through a cast pointer. Reading them as one
    // number makes the expected value the same on machines of either byte order.
    std::memcpy(&pixel, raw.data(), 4);
    EXPECT_EQ(pixel, 0xFFFF0000u);  // premultiplied ARGB, native order
    // A placeholder has no pixel data to hand out, and the result is an empty string.
    EXPECT_EQ(img::imageToData(Image::placeholder({3, 3})), "");

    // The source is 200 x 100. Fitting it into 50 x 20 takes the smaller factor, 0.2, and gives 40
    // x 20; a 20 x 50 box gives 20 x 10. Unlike getSizeWithOriSize, fitting here also enlarges, so
    // 400 x 400 gives 400 x 200. The in-box form returns the whole box, with the picture inside
    // it.
    struct Case {
        const char* name;
        std::function<ImagePtr(Size)> make;
        Size box, expected;
    } cases[] = {
        {"stretched", [&](Size s) { return TzImageHelper::thumbnailWithImage(picture, s); }, {50, 20}, {50, 20}},
        {"fitted",
         [&](Size s) { return TzImageHelper::thumbnailWithImageWithoutScale(picture, s); },
         {50, 20},
         {40, 20}},
        {"fitted tall",
         [&](Size s) { return TzImageHelper::thumbnailWithImageWithoutScale(picture, s); },
         {20, 50},
         {20, 10}},
        {"enlarged",
         [&](Size s) { return TzImageHelper::thumbnailWithImageWithoutScale(picture, s); },
         {400, 400},
         {400, 200}},
        {"in box",
         [&](Size s) { return TzImageHelper::thumbnailWithImageWithoutScaleWithWithBgColor(picture, s); },
         {50, 20},
         {50, 20}},
    };
    for (const auto& c : cases) {
        auto thumb = c.make(c.box);
        ASSERT_NE(thumb, nullptr) << c.name;
        EXPECT_EQ(thumb->size(), c.expected) << c.name;
        // Each way of making a thumbnail has to refuse an empty or negative box, so these two
        // checks run for every row.
        EXPECT_EQ(c.make({0, 20}), nullptr) << c.name;
        EXPECT_EQ(c.make({-5, -5}), nullptr) << c.name;
    }
    auto boxed = TzImageHelper::thumbnailWithImageWithoutScaleWithWithBgColor(picture, {50, 20});
    EXPECT_EQ(colourAt(boxed, 2, 10).a, 0);  // clear beside the centred 40 x 20 picture
    // The margins are (50 - 40) / 2 = 5 points, so red runs from 5 to 25 and blue from 25 to 45.
    // The samples at 16 and 34 lie well inside each half.
    EXPECT_TRUE(near(colourAt(boxed, 16, 10), Color::red()));
    EXPECT_TRUE(near(colourAt(boxed, 34, 10), Color::blue()));
    EXPECT_EQ(TzImageHelper::thumbnailWithImage(nullptr, {5, 5}), nullptr);

    // Turned by 180 degrees into a canvas twice the size.
    auto halves = Image::drawn({10, 10}, 1, [](cairo_t* cr) {
        draw::fillRect(cr, {0, 0, 10, 5}, Color::red());
        draw::fillRect(cr, {0, 5, 10, 5}, Color::blue());
    });
    // After half a turn the blue lower half is on top and the red one below.
    auto turned = img::imageRotatedByDegrees(halves, 180);
    EXPECT_EQ(turned->size(), (Size{20, 20}));
    EXPECT_TRUE(near(colourAt(turned, 10, 2), Color::blue()));
    EXPECT_TRUE(near(colourAt(turned, 10, 18), Color::red()));
}

// GoogleTest does not allow TEST and TEST_F in one suite, so the test that needs the fixture's
// window has a suite name of its own.
class ImageViewHelpers : public quv::test::UiTest {};

TEST_F(ImageViewHelpers, PlaceholderFittedToAViewAndSnapshots) {
    auto picture = quv::test::solidImage({40, 20}, Color::red());
    auto roomy = View::make<View>(Rect{0, 0, 100, 60});
    auto placeholder = img::scaleImg(picture, *roomy, {10, 10, 10, 10});
    ASSERT_NE(placeholder, picture);
    EXPECT_EQ(placeholder->size(), (Size{100, 60}));
    EXPECT_TRUE(near(colourAt(placeholder, 100, 60), Color::red()));  // centre, at scale 2
    // The fitted picture covers points 20 to 40 of the 60-point height, which are pixels 40 to 80.
    // Row 30 is therefore still above it.
    EXPECT_EQ(colourAt(placeholder, 100, 30).a, 0);                   // 40 x 20 fitted into a 40 square: 20 high
    // Each set of insets leaves just 20 points in one direction, 60 - 2 * 20 or 100 - 2 * 40. With
    // so little room the picture itself comes back and no placeholder is drawn.
    for (EdgeInsets tight : {EdgeInsets{20, 10, 20, 10}, EdgeInsets{10, 40, 10, 40}}) {
        EXPECT_EQ(img::scaleImg(picture, *roomy, tight), picture);
    }

    auto view = View::make<View>(Rect{5, 5, 30, 20});
    view->setBackgroundColor(Color::green());
    window->addSubview(view);
    // The snapshot starts at the view's own corner: the view sits at (5, 5) in the window, yet the
    // last pixel, (29, 19), is still green.
    auto snap = TzImageHelper::uisnapshot(*view);
    EXPECT_EQ(snap->pixelSize(), (Size{30, 20}));
    EXPECT_TRUE(near(colourAt(snap, 29, 19), Color::green()));
    EXPECT_EQ(TzImageHelper::getScreenImage()->size(), (Size{320, 568}));
}

TEST(ImageHelpers, PicturesFromResourceBundles) {
    // The name is given without extension or scale suffix, and the lookup has to find the file
    // from that.
    auto path = TzImageHelper::getPngImgPathWithBundle("ResourcesForCommon", "default.theme/TlJiFen");
    ASSERT_TRUE(path);
    auto coin = TzImageHelper::imageFromBundle("ResourcesForCommon", "default.theme/TlJiFen");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->scale(), 2);
    // The size is in points, so at scale 2 the file holds 36 x 34 pixels.
    EXPECT_EQ(coin->size(), (Size{18, 17}));
    EXPECT_FALSE(TzImageHelper::getPngImgPathWithBundle("ResourcesForCommon", "default.theme/none"));
    // A bundle name that climbs out of the resources gives null, like a picture that cannot be
    // found.
    EXPECT_EQ(TzImageHelper::imageFromBundle("../..", "etc/passwd"), nullptr);
}

TEST(PickerQuestions, AccessIsRefusedOnlyWhenDeniedOrRestricted) {
    using platform::MediaAuthorization;
    using platform::MediaSources;
    // NotDetermined counts as open, so code that relies on this answer must still expect the user
    // to be asked and to refuse.
    const std::pair<MediaAuthorization, bool> cases[] = {{MediaAuthorization::NotDetermined, true},
                                                         {MediaAuthorization::Authorized, true},
                                                         {MediaAuthorization::Denied, false},
                                                         {MediaAuthorization::Restricted, false}};
    for (auto [status, open] : cases) {
        // One source gets the status under test while the other is held at Authorized, and then
        // they swap, so a question that reads the wrong setting fails. The settings are static and
        // carry over, which is why both are set each time.
        MediaSources::setPhotoLibraryAuthorization(status);
        MediaSources::setCameraAuthorization(MediaAuthorization::Authorized);
        EXPECT_EQ(TzImageHelper::isOpenAlbumPermissions(), open);
        EXPECT_TRUE(TzImageHelper::isOpenCameraPermissions());
        MediaSources::setCameraAuthorization(status);
        MediaSources::setPhotoLibraryAuthorization(MediaAuthorization::Authorized);
        EXPECT_EQ(TzImageHelper::isOpenCameraPermissions(), open);
        EXPECT_TRUE(TzImageHelper::isOpenAlbumPermissions());
    }
}

TEST(PickerQuestions, SourcesCamerasAndTheirMedia) {
    using platform::MediaSources;
    using platform::MediaSourceType;
    using Types = std::vector<std::string>;
    const Types both{MediaSources::kImage, MediaSources::kMovie};
    struct Case {
        const char* what;
        Types camera, library;
        bool front, rear;
    } cases[] = {
        {"everything", both, both, true, true},
        {"photos only, rear camera", {MediaSources::kImage}, {MediaSources::kImage}, false, true},
        {"videos only, front camera", {MediaSources::kMovie}, {MediaSources::kMovie}, true, false},
        {"no camera, empty library", {}, {}, false, false},
    };
    // Comparing a std::string with a C string compares the text, so the type need not be the same
    // pointer.
    auto has = [](const Types& types, const char* type) {
        return std::find(types.begin(), types.end(), type) != types.end();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All four settings are written in each round because they are static, and a value left
        // from the round before would blur the result.
        MediaSources::setAvailableMediaTypes(MediaSourceType::Camera, c.camera);
        MediaSources::setAvailableMediaTypes(MediaSourceType::PhotoLibrary, c.library);
        MediaSources::setCameraDeviceAvailable(platform::CameraDevice::Front, c.front);
        MediaSources::setCameraDeviceAvailable(platform::CameraDevice::Rear, c.rear);
        // A source counts as available when its list of media types is not empty. The front and
        // rear answers follow their own settings and not that list.
        EXPECT_EQ(TzImageHelper::isCameraAvailable(), !c.camera.empty());
        EXPECT_EQ(TzImageHelper::isPhotoLibraryAvailable(), !c.library.empty());
        EXPECT_EQ(TzImageHelper::isFrontCameraAvailable(), c.front);
        EXPECT_EQ(TzImageHelper::isRearCameraAvailable(), c.rear);
        EXPECT_EQ(TzImageHelper::doesCameraSupportTakingPhotos(), has(c.camera, MediaSources::kImage));
        EXPECT_EQ(TzImageHelper::doesCameraSupportShootingVideos(), has(c.camera, MediaSources::kMovie));
        EXPECT_EQ(TzImageHelper::canUserPickPhotosFromPhotoLibrary(), has(c.library, MediaSources::kImage));
        EXPECT_EQ(TzImageHelper::canUserPickVideosFromPhotoLibrary(), has(c.library, MediaSources::kMovie));
    }
    // The capture must exist before the call, or the message would be printed without being
    // recorded. An empty media type is answered with false and a console line, not an exception.
    platform::console::Capture capture;
    EXPECT_FALSE(TzImageHelper::cameraSupportsMedia("", MediaSourceType::PhotoLibrary));
    EXPECT_NE(capture.text().find("Media type is empty."), std::string::npos);
}

}  // namespace
