/*
 * Checks decoding, encoding, orientation, scaling, stretching, tinting and late decoding of
 * images, mostly by drawing small pictures of flat colours and reading single pixels back. Sizes
 * are in points and pixel positions in stored pixels, so the scale decides how the two relate.
 * Probed pixels lie away from colour borders, and lossy formats get wider margins. The
 * late-decoding tests compare against the same data decoded at once, which serves as the
 * reference. No window fixture is used here, so the test that needs a window makes its own and
 * hides it.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "platform/foundation/Sandbox.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "tests/platform_ui/UiFixture.h"
#include "tests/support/TestImages.h"

using namespace platform::ui;
using quv::test::near;

namespace {

// A GIF whose LZW stream restarts before every pixel, so no table is built.
std::string gif(int screenW, int screenH, int left, int top, int w, int h, const std::vector<int>& pixels,
                int transparent) {
    // Two bytes, the low one first, as GIF stores its numbers.
    auto u16 = [](int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
    // Strings with zero bytes are given their length, since a plain literal would end at the first
    // zero.
    std::string out = "GIF89a" + u16(screenW) + u16(screenH) + "\xF1" + std::string("\0\0", 2);
    const unsigned char palette[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (const auto& c : palette) out.append(reinterpret_cast<const char*>(c), 3);
    out += std::string("\x21\xF9\x04\x01\0\0", 6) + static_cast<char>(transparent) + std::string(1, '\0');
    out += "," + u16(left) + u16(top) + u16(w) + u16(h) + std::string(1, '\0');
    out += '\x02';  // minimum code size: codes are 3 bits
    std::vector<int> codes;
    for (int p : pixels) {
        // With the table cleared before every pixel it never grows, so codes stay 3 bits wide and
        // a pixel's code is its palette index, 0 to 3.
        codes.push_back(4);  // clear
        codes.push_back(p);
    }
    codes.push_back(5);  // end
    std::string data;
    unsigned bits = 0, count = 0;
    for (int c : codes) {
        // Codes are packed from the lowest bit up. For 4, 0, 4 the bits become 4 + (4 << 6) = 260:
        // the byte 4 goes out, and one bit, 1, stays for the next byte.
        bits |= static_cast<unsigned>(c) << count;
        count += 3;
        while (count >= 8) {
            data += static_cast<char>(bits & 0xFF);
            bits >>= 8;
            count -= 8;
        }
    }
    // Flushes the last, partly filled byte. Six pixels make 13 codes or 39 bits, which is four
    // full bytes and 7 bits over.
    if (count) data += static_cast<char>(bits & 0xFF);
    // The data goes into one block whose length is a single byte, so it may be at most 255 bytes
    // long. That is enough for 339 pixels.
    out += static_cast<char>(data.size()) + data + std::string(1, '\0') + ";";
    return out;
}

}  // namespace

TEST(Images, PngKeepsColourAndAlphaThroughEncodeAndDecode) {
    auto source = Image::drawn({4, 2}, 1, [](cairo_t* cr) {
        draw::fillRect(cr, {0, 0, 2, 2}, Color::withRGBA(0.2, 0.4, 0.6, 0.5));
        draw::fillRect(cr, {2, 0, 2, 2}, Color::green());
    });
    auto back = Image::fromData(source->pngData());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->pixelSize(), (Size{4, 2}));
    // At scale 1 pixels and points agree, so (0, 0) is in the half-transparent left half and (3,
    // 1) in the green right half.
    EXPECT_TRUE(near(back->pixel(0, 0), Color::withRGBA(0.2, 0.4, 0.6, 0.5), 0.02));
    EXPECT_TRUE(near(back->pixel(3, 1), Color::green()));
    EXPECT_EQ(Image::fromData("not a picture"), nullptr);
    // Forty bytes still include the signature and the whole header, so the size is readable. The
    // picture must be refused all the same, and not come back half filled.
    EXPECT_EQ(Image::fromData(source->pngData().substr(0, 40)), nullptr);  // cut short
}

TEST(Images, JpegQualityTradesSizeForFidelity) {
    auto source = Image::drawn({64, 64}, 1, [](cairo_t* cr) {
        // Sixteen narrow bars of changing hue: the many hard edges are costly to encode, which
        // makes the quality setting show in the size.
        for (int i = 0; i < 64; i += 4) draw::fillRect(cr, {double(i), 0, 2, 64}, Color::withHSB(i / 64.0, 1, 1));
    });
    std::string high = source->jpegData(0.95), low = source->jpegData(0.1);
    EXPECT_GT(high.size(), low.size());
    auto decoded = Image::fromData(high);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->orientation(), ImageOrientation::Up);
    // JPEG changes colours slightly even at high quality, hence the wide margin.
    EXPECT_TRUE(near(decoded->pixel(0, 32), source->pixel(0, 32), 0.1));
}

TEST(Images, ExifOrientationTurnsThePictureUpright) {
    std::string plain = quv::test::halvesImage({40, 20})->jpegData(0.9);
    // The stored picture is always 40 x 20, red on the left and blue on the right. For 6 it is
    // turned a quarter to the right, so the size becomes 20 x 40 and red comes out on top.
    struct Case {
        int exif;
        ImageOrientation orientation;
        Size size;
        Point redAt, blueAt;  // in the upright picture
    } cases[] = {
        {1, ImageOrientation::Up, {40, 20}, {5, 10}, {35, 10}},
        {2, ImageOrientation::UpMirrored, {40, 20}, {35, 10}, {5, 10}},
        {3, ImageOrientation::Down, {40, 20}, {35, 10}, {5, 10}},
        {6, ImageOrientation::Right, {20, 40}, {10, 5}, {10, 35}},
        {8, ImageOrientation::Left, {20, 40}, {10, 35}, {10, 5}},
    };
    for (const auto& c : cases) {
        auto image = Image::fromData(quv::test::jpegWithExif(plain, c.exif));
        ASSERT_NE(image, nullptr) << c.exif;
        EXPECT_EQ(image->orientation(), c.orientation) << c.exif;
        EXPECT_EQ(image->size(), c.size) << c.exif;
        // Orientation affects the size in points only; the stored pixels stay as they were until
        // normalized() redraws them.
        EXPECT_EQ(image->pixelSize(), (Size{40, 20})) << c.exif;
        auto upright = image->normalized();
        EXPECT_TRUE(near(upright->pixel(int(c.redAt.x), int(c.redAt.y)), Color::red(), 0.1)) << c.exif;
        EXPECT_TRUE(near(upright->pixel(int(c.blueAt.x), int(c.blueAt.y)), Color::blue(), 0.1)) << c.exif;
        // Encoding writes the upright picture.
        EXPECT_EQ(Image::fromData(image->pngData())->size(), c.size) << c.exif;
    }
}

TEST(Images, GifGivesItsFirstFrameOnItsLogicalScreen) {
    // 4 x 3 screen, a 3 x 2 frame at (1, 1): red green blue / white(transparent) red blue.
    auto image = Image::fromData(gif(4, 3, 1, 1, 3, 2, {0, 1, 2, 3, 0, 2}, 3));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixelSize(), (Size{4, 3}));
    // A frame pixel's place in the list is (y - 1) * 3 + (x - 1): (2, 2) is number 4, red, and (1,
    // 2) is number 3, the transparent index. (0, 0) is on the screen but outside the frame, and so
    // is clear.
    struct Probe {
        int x, y;
        Color expected;
    } probes[] = {{0, 0, Color::clear()}, {1, 1, Color::red()},   {2, 1, Color::green()},
                  {3, 1, Color::blue()},  {1, 2, Color::clear()}, {2, 2, Color::red()}};
    for (const auto& p : probes) {
        Color c = image->pixel(p.x, p.y);
        EXPECT_TRUE(near(c, p.expected)) << p.x << "," << p.y << " " << quv::test::describe(c);
    }
}

TEST(Images, ScaleComesFromTheFileNameAndSizesAreInPoints) {
    auto file = platform::sandbox::documents() / "icon@2x.png";
    ASSERT_TRUE(quv::test::halvesImage({40, 20})->writePNG(file));
    auto twice = Image::fromFile(file);
    ASSERT_NE(twice, nullptr);
    // The "@2x" in the name sets the scale, and the 40 x 20 pixels make 20 x 10 points.
    EXPECT_EQ(twice->scale(), 2);
    EXPECT_EQ(twice->size(), (Size{20, 10}));
    EXPECT_EQ(twice->pixelSize(), (Size{40, 20}));
    auto turned = Image::withOrientation(twice, 2, ImageOrientation::Right);
    EXPECT_EQ(turned->size(), (Size{10, 20}));
    EXPECT_EQ(Image::fromFile(platform::sandbox::documents() / "missing.png"), nullptr);
}

TEST(Images, NamedImagesWithoutArtworkArePlaceholdersOfTheAskedSize) {
    auto a = Image::named("no-such-icon");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isPlaceholder());
    // Pointer equality: the second call returns the same object and not a new placeholder.
    EXPECT_EQ(a, Image::named("no-such-icon"));  // kept by name
    EXPECT_EQ(a->name(), "no-such-icon");
    auto sized = Image::named("no-such-icon", {44, 30});
    EXPECT_EQ(sized->size(), (Size{44, 30}));
    auto view = View::make<ImageView>(sized);
    EXPECT_EQ(view->frame().size, (Size{44, 30}));
}

TEST(Images, CapsKeepTheirSizeWhileTheMiddleStretches) {
    // 30 x 30 points: red 10-point corners, blue edges, green middle.
    auto tile = Image::drawn({30, 30}, 2, [](cairo_t* cr) {
        draw::fillRect(cr, {0, 0, 30, 30}, Color::blue());
        draw::fillRect(cr, {10, 10, 10, 10}, Color::green());
        for (Point p : {Point{0, 0}, Point{20, 0}, Point{0, 20}, Point{20, 20}}) {
            draw::fillRect(cr, {p, {10, 10}}, Color::red());
        }
    });
    auto stretched = tile->resizable({10, 10, 10, 10});
    auto out = Image::drawn({100, 40}, 1, [&](cairo_t* cr) { stretched->draw(cr, {0, 0, 100, 40}); });
    // The 10-point caps leave a middle of 80 x 20 to stretch. (12, 12) tells this from plain
    // scaling, which would map it to (3.6, 9) in the tile, a red corner, where the caps give
    // green.
    struct Probe {
        int x, y;
        Color expected;
    } probes[] = {{5, 5, Color::red()},   {94, 34, Color::red()}, {50, 20, Color::green()},
                  {50, 5, Color::blue()}, {5, 20, Color::blue()}, {12, 12, Color::green()}};
    for (const auto& p : probes) EXPECT_TRUE(near(out->pixel(p.x, p.y), p.expected, 0.05)) << p.x << "," << p.y;
}

TEST(Images, TemplatesAndTintingPaintTheShapeInOneColour) {
    auto shape = Image::drawn({10, 10}, 1, [](cairo_t* cr) { draw::fillRect(cr, {0, 0, 5, 10}, Color::black()); });
    // The shape's own black is dropped and only its coverage counts: the painted left half turns
    // red, the empty right half stays clear.
    auto tinted = shape->tinted(Color::red());
    EXPECT_TRUE(near(tinted->pixel(2, 5), Color::red()));
    EXPECT_TRUE(near(tinted->pixel(7, 5), Color::clear()));

    auto window = View::make<Window>();
    // A known colour behind the image lets its clear half be checked as white.
    window->setBackgroundColor(Color::white());
    window->makeKeyAndVisible();
    auto view = View::make<ImageView>(Rect{0, 0, 10, 10});
    view->setImage(shape->withRenderingMode(RenderingMode::AlwaysTemplate));
    view->setTintColor(Color::green());
    window->addSubview(view);
    auto shot = render::screenshot(2);
    // Two pixels a point: (4, 10) is the point (2, 5) in the painted half, and (16, 10) is (8, 5)
    // in the clear one.
    EXPECT_TRUE(near(shot->pixel(4, 10), Color::green()));
    EXPECT_TRUE(near(shot->pixel(16, 10), Color::white()));
    // A pattern colour repeats its image.
    auto pattern = View::make<View>(Rect{0, 20, 40, 10});
    pattern->setBackgroundColor(Color::withPatternImage(quv::test::halvesImage({10, 10})));
    window->addSubview(pattern);
    shot = render::screenshot(2);
    // Row 50 is the point y = 25, inside the pattern view. Steps of 20 pixels are one 10-point
    // tile, so the same place is read in four tiles: red at 1 point in, blue at 6.
    for (int x : {2, 22, 42, 62}) EXPECT_TRUE(near(shot->pixel(x, 50), Color::red(), 0.05)) << x;
    for (int x : {12, 32, 52, 72}) EXPECT_TRUE(near(shot->pixel(x, 50), Color::blue(), 0.05)) << x;
    // A window left visible could show up in screenshots taken by later tests.
    window->setHidden(true);
}

namespace {

// Four quadrants of four colours, one half-transparent, at two pixels a point.
std::shared_ptr<Image> whenUsedQuadrants() {
    // Four different quadrants make a turned, mirrored or shifted result differ from the expected
    // one; 6 x 4 points are 12 x 8 pixels.
    return Image::drawn({6, 4}, 2, [](cairo_t* cr) {
        draw::fillRect(cr, {0, 0, 3, 2}, Color::red());
        draw::fillRect(cr, {3, 0, 3, 2}, Color::withRGBA(0.2, 0.4, 0.6, 0.5));
        draw::fillRect(cr, {0, 2, 3, 2}, Color::green());
        draw::fillRect(cr, {3, 2, 3, 2}, Color::blue());
    });
}

// Every stored pixel of two images, side by side.
bool whenUsedSamePixels(const Image& a, const Image& b) {
    // Has to come first, as the loops take their limits from a and read b at the same positions.
    if (a.pixelSize() != b.pixelSize()) return false;
    for (int y = 0; y < static_cast<int>(a.pixelSize().height); ++y)
        for (int x = 0; x < static_cast<int>(a.pixelSize().width); ++x)
            if (!near(a.pixel(x, y), b.pixel(x, y), 0.01)) return false;
    return true;
}

}  // namespace

TEST(Images, APictureDecodedWhenUsedIsThePictureFromDataOnceUsed) {
    const std::string png = whenUsedQuadrants()->pngData();
    const auto eager = Image::fromData(png, 2);
    ASSERT_TRUE(eager);
    // Each way of using the pixels gives what the decoded picture gives.
    struct Use {
        const char* name;
        std::function<std::shared_ptr<Image>(const std::shared_ptr<Image>&)> use;
    } uses[] = {
        {"drawn",
         [](const std::shared_ptr<Image>& i) {
             return Image::drawn({6, 4}, 2, [&](cairo_t* cr) { i->draw(cr, {0, 0, 6, 4}); });
         }},
        {"drawn stretched",
         [](const std::shared_ptr<Image>& i) {
             auto caps = i->resizable({1, 1, 1, 1});
             return Image::drawn({12, 10}, 2, [&](cairo_t* cr) { caps->draw(cr, {0, 0, 12, 10}); });
         }},
        {"tinted", [](const std::shared_ptr<Image>& i) { return i->tinted(Color::red()); }},
        {"encoded", [](const std::shared_ptr<Image>& i) { return Image::fromData(i->pngData(), 2); }},
        {"turned",
         [](const std::shared_ptr<Image>& i) {
             return Image::withOrientation(i, 2, ImageOrientation::Left)->normalized();
         }},
    };
    for (const auto& u : uses) {
        SCOPED_TRACE(u.name);
        // Decoding happens once for a picture, so each use needs a fresh one to start from
        // undecoded.
        auto lazy = Image::fromDataDecodedWhenUsed(png, 2);
        ASSERT_TRUE(lazy);
        EXPECT_FALSE(lazy->isPlaceholder());
        EXPECT_EQ(lazy->size(), eager->size());
        EXPECT_EQ(lazy->pixelSize(), eager->pixelSize());
        EXPECT_EQ(lazy->decodedBytes(), eager->decodedBytes());
        // Placed after the size and byte checks on purpose: it shows that none of those questions
        // caused the picture to be decoded.
        EXPECT_FALSE(lazy->isDecoded()) << "its size and bytes come from the header";
        auto fromLazy = u.use(lazy);
        auto fromEager = u.use(eager);
        // Checked after the use and before the pixels are compared, so only the use itself can
        // have caused the decoding. Even encoding to PNG counts.
        EXPECT_TRUE(lazy->isDecoded());
        ASSERT_TRUE(fromLazy && fromEager);
        EXPECT_TRUE(whenUsedSamePixels(*fromLazy, *fromEager));
    }
    // What is no PNG is decoded at once, or refused as fromData refuses it.
    auto jpeg = Image::fromDataDecodedWhenUsed(whenUsedQuadrants()->jpegData(0.9), 2);
    ASSERT_TRUE(jpeg);
    EXPECT_TRUE(jpeg->isDecoded());
    EXPECT_EQ(Image::fromDataDecodedWhenUsed("not a picture"), nullptr);
    // Twelve bytes end before the PNG header is complete, so there is no size to read, and the
    // data is refused at once and not on first use.
    EXPECT_EQ(Image::fromDataDecodedWhenUsed(png.substr(0, 12)), nullptr);
}

TEST(Images, ThreadsFirstUsingAPictureDecodedWhenUsedTogetherAllSeeItsPixels) {
    const std::string png = whenUsedQuadrants()->pngData();
    const auto eager = Image::fromData(png, 2);
    // A picture has only one first use, so each round makes a new one to give the threads another
    // chance to meet there.
    for (int round = 0; round < 20; ++round) {
        auto lazy = Image::fromDataDecodedWhenUsed(png, 2);
        auto copy = lazy->withRenderingMode(RenderingMode::AlwaysOriginal);  // shares the decoding
        std::vector<std::thread> threads;
        std::atomic<int> same{0};
        for (int t = 0; t < 8; ++t) {
            // t is captured by value because the loop goes on changing it. The other captures are
            // references, which stay valid because all threads are joined before the round ends.
            threads.emplace_back([&, t] {
                // Four threads start from the picture and four from its copy, so first uses meet
                // across the two objects as well as within one.
                const Image& seen = t % 2 ? *copy : *lazy;
                // The comparison reads pixels, and that is what sets off the decoding. Matches go
                // into an atomic counter, and the expectations are checked on the main thread
                // after the joins.
                if (whenUsedSamePixels(seen, *eager)) ++same;
            });
        }
        for (auto& thread : threads) thread.join();
        EXPECT_EQ(same.load(), 8) << round;
        EXPECT_TRUE(lazy->isDecoded() && copy->isDecoded());
    }
}
