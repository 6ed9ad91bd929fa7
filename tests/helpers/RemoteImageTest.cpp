/*
 * Drives two image helpers against a TestBackend that serves generated pictures: one learns a
 * remote picture's size from a few bytes, the other tiles several downloads into one picture.
 * Results come back through callbacks that write to locals of the test, so it waits on those
 * locals before comparing. The backend's recorded requests show what a size cost: one ranged GET
 * for a picture that has to be fetched, and nothing for a cached one or an address without an
 * extension.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include "helpers/ImageCombineHelper.h"
#include "helpers/TzImageHelper.h"
#include "platform/devices/ImageCache.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Image.h"
#include "tests/support/TestBackend.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"

using namespace platform::ui;
using quv::TzImageHelper;
using quv::test::TestBackend;

namespace {

TEST(RemoteImages, SizeComesFromTheFirstBytesWithARangeRequest) {
    TestBackend backend;
    auto picture = quv::test::solidImage({123, 45}, Color::red());
    std::string gif = "GIF89a";  // then 123 x 45, little-endian, and the rest of a header
    // Low byte first: 0x7b, 0x00 is 123 and 0x2d, 0x00 is 45. They land at offsets 6 to 9, right
    // behind the six signature characters, which is the range expected for the GIF below.
    for (int byte : {0x7b, 0x00, 0x2d, 0x00, 0xf7, 0x00, 0x00}) gif.push_back(static_cast<char>(byte));
    gif.resize(80, '\0');
    backend.serveFile("/pic/a.png", picture->pngData());
    backend.serveFile("/pic/b.jpg", picture->jpegData(0.8));
    backend.serveFile("/pic/c.gif", gif);
    // A server that ignores the range answers with the whole file.
    backend.on("/whole/d.png", {.contentType = "image/png", .body = picture->pngData()});

    struct Case {
        const char* path;
        // PNG keeps width and height as two four-byte numbers at offsets 16 to 23. JPEG has no
        // fixed place for them, so its request starts at byte 0 and takes 210 bytes to search.
        const char* range;
    } cases[] = {{"/pic/a.png", "bytes=16-23"},
                 {"/pic/b.jpg", "bytes=0-209"},
                 {"/pic/c.gif", "bytes=6-9"},
                 {"/whole/d.png", "bytes=16-23"}};
    for (const auto& c : cases) {
        // Forgets the previous case's request, so the count of one below belongs to this case
        // alone.
        backend.clearRequests();
        auto helper = std::make_shared<TzImageHelper>();
        int started = 0;
        std::optional<Size> size;
        helper->sizeForImageWithURLString(
            backend.baseUrl() + c.path, [&] { ++started; }, [&](Size s) { size = s; });
        // Checked before any wait: the start callback has to run inside the call itself.
        EXPECT_EQ(started, 1);
        // The assertion must stop the test here, because the next line dereferences the optional.
        ASSERT_TRUE(WAIT_FOR(size.has_value())) << c.path;
        EXPECT_EQ(*size, (Size{123, 45})) << c.path;
        ASSERT_EQ(backend.requests().size(), 1u);
        EXPECT_EQ(backend.requests()[0].method, "GET");
        EXPECT_EQ(backend.requests()[0].header("Range"), c.range) << c.path;
    }
}

TEST(RemoteImages, UnknownTypesAndCachedPicturesSendNothing) {
    TestBackend backend;
    // The picture exists and is valid, so the missing extension is the only reason left for
    // sending no request.
    backend.serveFile("/pic/a", quv::test::solidImage({5, 5}, Color::red())->pngData());
    auto helper = std::make_shared<TzImageHelper>();
    int started = 0, answered = 0;
    helper->sizeForImageWithURLString(
        backend.baseUrl() + "/pic/a", [&] { ++started; }, [&](Size) { ++answered; });
    // Lets queued work run first, so that the zero answers below are not just a matter of looking
    // too early.
    platform::RunLoop::main().runUntilIdle();
    // The start callback still fires, although no size follows it.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(answered, 0);
    EXPECT_TRUE(backend.requests().empty());

    std::string url = backend.baseUrl() + "/pic/cached.png";
    // The cache key is the full address. Nothing is served at that path, so 31 x 17 can come only
    // from the cache.
    platform::ImageCache::sharedImageCache()->storeImage(quv::test::solidImage({31, 17}, Color::blue()), url);
    std::optional<Size> size;
    // A null start callback is accepted, and a cached picture answers before the call returns,
    // hence no wait.
    helper->sizeForImageWithURLString(url, nullptr, [&](Size s) { size = s; });
    EXPECT_EQ(size, (Size{31, 17}));
    EXPECT_TRUE(backend.requests().empty());
}

TEST(RemoteImages, GroupPictureFromTheDownloadsThatArrived) {
    TestBackend backend;
    backend.serveFile("/a.png", quv::test::solidImage({40, 40}, Color::red())->pngData());
    backend.serveFile("/b.png", quv::test::solidImage({40, 40}, Color::red())->pngData());
    backend.serveFile("/c.png", quv::test::solidImage({40, 40}, Color::red())->pngData());
    backend.serveFile("/not-a-picture.png", "<html>nothing</html>");
    struct Case {
        std::vector<std::string> paths;
        // Quarters expected to be filled, or -1 when the answer should be a null image. Failed
        // downloads and undecodable bodies take no quarter. The five-address case fills four:
        // repeated addresses count separately, as only three are distinct, and the fifth is left
        // out.
        int tiles;
    } cases[] = {{{"/a.png", "/b.png", "/missing.png"}, 2},
                 {{"/a.png", "/b.png", "/c.png", "/not-a-picture.png"}, 3},
                 {{"/a.png", "/b.png", "/c.png", "/a.png", "/b.png"}, 4},
                 {{"/missing.png"}, -1}};
    for (const auto& c : cases) {
        std::vector<std::string> urls;
        for (const auto& p : c.paths) urls.push_back(backend.baseUrl() + p);
        bool done = false;
        std::shared_ptr<Image> group;
        quv::ImageCombineHelper::drawImageWithURLArray(urls, [&](std::shared_ptr<Image> image) {
            EXPECT_TRUE(platform::RunLoop::isMainThread());
            group = image;
            done = true;
        });
        // Waits on done and not on group, since null is a valid answer.
        ASSERT_TRUE(WAIT_FOR(done));
        if (c.tiles < 0) {
            EXPECT_EQ(group, nullptr);
            continue;
        }
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->size(), (Size{200, 200}));
        int tiles = 0;
        // The centres of the four 100 x 100 quarters. A filled quarter is opaque there, an empty
        // one is not, so counting the opaque points counts the tiles.
        for (Point p : {Point{50, 50}, Point{150, 50}, Point{50, 150}, Point{150, 150}}) {
            if (group->pixel(static_cast<int>(p.x), static_cast<int>(p.y)).a > 0.9) ++tiles;
        }
        EXPECT_EQ(tiles, c.tiles);
    }
    bool done = false;
    // An empty list still gets its callback, with a null image, so a caller can rely on being
    // answered.
    quv::ImageCombineHelper::drawImageWithURLArray({}, [&](std::shared_ptr<Image> image) {
        EXPECT_EQ(image, nullptr);
        done = true;
    });
    ASSERT_TRUE(WAIT_FOR(done));
}

}  // namespace
