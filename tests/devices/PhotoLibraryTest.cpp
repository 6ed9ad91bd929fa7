/*
 * Checks the photo library against a folder of albums that the fixture writes into the sandbox
 * before each test. A helper turns the library's callback enumeration into a Walk that can be
 * inspected once the groups have ended or an error has come. The tests then go from groups to
 * assets to thumbnails, and back from an asset's URL to the asset. They also cover files that
 * cannot be decoded, links and URLs that lead out of the folder, and refused authorisation.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/devices/MediaSources.h"
#include "platform/devices/PhotoLibrary.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Image.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Shared with the enumeration blocks, which fill it in as they are called.
struct Walk {
    std::vector<std::shared_ptr<AssetsGroup>> groups;
    std::optional<std::string> error;
    // Set by the closing call with a null group, which is what tells an empty library from one
    // still being read.
    bool ended = false;
};

std::shared_ptr<Walk> walk(PhotoLibrary& library, unsigned types = AssetsGroupAll) {
    auto out = std::make_shared<Walk>();
    library.enumerateGroups(
        types,
        [out](std::shared_ptr<AssetsGroup> group) {
            if (group) {
                out->groups.push_back(group);
            } else {
                out->ended = true;
            }
        },
        [out](const std::string& error) { out->error = error; });
    // Waits for either signal, because a refused enumeration reports an error and may never send
    // the closing null group.
    WAIT_FOR(out->ended || out->error.has_value());
    return out;
}

// JPEG is lossy, so colours are compared with a margin of 0.15 on a scale of 0 to 1. Alpha is not
// compared.
bool nearColor(const ui::Color& a, const ui::Color& b) {
    return std::abs(a.r - b.r) < 0.15 && std::abs(a.g - b.g) < 0.15 && std::abs(a.b - b.b) < 0.15;
}

class PhotoLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = sandbox::root() / PhotoLibrary::kDefaultFolderName;
        // The files are written before the library is asked for, so a walk finds the albums in
        // place.
        quv::test::LibraryFixture::write(folder);
        library = PhotoLibrary::sharedPhotoLibrary();
    }
    // Gives nullptr when no group has the name, so a caller that uses the result directly relies
    // on the album being there.
    std::shared_ptr<AssetsGroup> group(const Walk& w, const std::string& name) {
        for (const auto& g : w.groups) {
            if (g->name() == name) return g;
        }
        return nullptr;
    }
    fs::path folder;
    std::shared_ptr<PhotoLibrary> library;
};

TEST_F(PhotoLibraryTest, AlbumsComeInKindOrderWithTheirAssetsOldestFirst) {
    auto w = walk(*library);
    ASSERT_FALSE(w->error);
    std::vector<std::string> names;
    for (const auto& g : w->groups) names.push_back(g->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Camera Roll", "Empty", "Holiday"}));
    EXPECT_EQ(w->groups[0]->type(), AssetsGroupSavedPhotos);
    EXPECT_EQ(w->groups[2]->type(), AssetsGroupAlbum);

    auto roll = w->groups[0];
    struct FilterCase {
        AssetsFilter filter;
        long count;
    } filters[] = {{.filter = AssetsFilter::All, .count = 6},
                   {.filter = AssetsFilter::Photos, .count = 5},
                   {.filter = AssetsFilter::Videos, .count = 1}};
    // The filter stays set on the group and changes what it counts: 5 photos and 1 video make the
    // 6 for All. It is put back to All afterwards, or assets() would be read under the last
    // filter, Videos.
    for (const auto& c : filters) {
        roll->setAssetsFilter(c.filter);
        EXPECT_EQ(roll->numberOfAssets(), c.count);
    }
    roll->setAssetsFilter(AssetsFilter::All);
    const auto assets = roll->assets();
    std::vector<std::string> files;
    // Keeps what follows the last slash. Without a slash, rfind gives npos, adding 1 wraps to 0,
    // and the whole URL is kept.
    for (const auto& a : assets) files.push_back(a->url().substr(a->url().rfind('/') + 1));
    EXPECT_EQ(files, (std::vector<std::string>{"IMG_0001.jpg", "IMG_0002.jpg", "IMG_0003.jpg", "IMG_0004.jpg",
                                               "IMG_0005.png", "MOV_0006.mov"}));
    EXPECT_EQ(assets[5]->type(), AssetType::Video);
    EXPECT_DOUBLE_EQ(assets[5]->duration, 60);
    EXPECT_EQ(assets[4]->defaultRepresentation()->UTI(), "public.png");
    EXPECT_EQ(assets[2]->defaultRepresentation()->dimensions(), (ui::Size{40, 20}));
    EXPECT_EQ(group(*w, "Empty")->numberOfAssets(), 0);
    // An album without assets has no poster, so callers must expect a null image here.
    EXPECT_EQ(group(*w, "Empty")->posterImage(), nullptr);
    ASSERT_NE(roll->posterImage(), nullptr);

    // Only the kinds asked for.
    auto albumsOnly = walk(*library, AssetsGroupAlbum);
    // The two are "Empty" and "Holiday". The camera roll is of another type and is left out.
    EXPECT_EQ(albumsOnly->groups.size(), 2u);
    // An asset URL leads back to its file.
    auto again = library->assetForURL(assets[1]->url());
    ASSERT_NE(again, nullptr);
    // Compared by creation date and not by pointer, so the lookup is free to build a new asset
    // object.
    EXPECT_EQ(again->creationDate, assets[1]->creationDate);
}

TEST_F(PhotoLibraryTest, ThumbnailIsUprightAndBoundedForEveryOrientation) {
    // Copies the shared_ptr out of the temporary Walk, so the group lives on after the Walk is
    // gone.
    auto roll = walk(*library)->groups[0];
    const auto assets = roll->assets();
    struct Case {
        size_t index;  // IMG_0001..4: EXIF 1, 3, 6, 8
        // Bounds the longer side and never enlarges: 40 x 20 with a bound of 10 is scaled by 10/40
        // to 10 x 5, while a bound of 1024 leaves it at 40 x 20.
        double maxPixelSize;
        ui::Size size;
        // False for EXIF 3 and 8, where turning the picture upright puts the blue half first.
        bool redLeftOrTop;  // red on the left (landscape) or top (portrait)
    } cases[] = {
        {.index = 0, .maxPixelSize = 1024, .size = {40, 20}, .redLeftOrTop = true},
        {.index = 1, .maxPixelSize = 1024, .size = {40, 20}, .redLeftOrTop = false},
        {.index = 2, .maxPixelSize = 1024, .size = {20, 40}, .redLeftOrTop = true},
        {.index = 3, .maxPixelSize = 1024, .size = {20, 40}, .redLeftOrTop = false},
        {.index = 0, .maxPixelSize = 10, .size = {10, 5}, .redLeftOrTop = true},
        {.index = 2, .maxPixelSize = 10, .size = {5, 10}, .redLeftOrTop = true},
        {.index = 3, .maxPixelSize = 30, .size = {15, 30}, .redLeftOrTop = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " at " << c.maxPixelSize);
        auto image = PhotoLibrary::thumbnail(*assets[c.index], c.maxPixelSize);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->orientation(), ui::ImageOrientation::Up);
        EXPECT_EQ(image->pixelSize(), c.size);
        const bool landscape = c.size.width > c.size.height;
        const int w = int(c.size.width), h = int(c.size.height);
        // Samples one pixel in from each end of the longer side, halfway across the shorter one.
        // For 10 x 5 that is (1, 2) and (8, 2), and for 5 x 10 it is (2, 1) and (2, 8).
        const ui::Color first = landscape ? image->pixel(1, h / 2) : image->pixel(w / 2, 1);
        const ui::Color last = landscape ? image->pixel(w - 2, h / 2) : image->pixel(w / 2, h - 2);
        EXPECT_TRUE(nearColor(first, c.redLeftOrTop ? ui::Color::red() : ui::Color::blue()));
        EXPECT_TRUE(nearColor(last, c.redLeftOrTop ? ui::Color::blue() : ui::Color::red()));
    }
    // A video has no picture to make one from.
    EXPECT_EQ(PhotoLibrary::thumbnail(*assets[5], 1024), nullptr);
}

TEST_F(PhotoLibraryTest, UnreadablePicturesGiveNoImageAndNoCrash) {
    const std::string good = quv::test::halvesImage({40, 20})->jpegData(0.9);
    // A PNG header that claims 20000 x 20000 pixels.
    std::string huge = ui::Image::drawn({2, 2}, 1, [](cairo_t*) {})->pngData();
    // A PNG keeps its width in bytes 16 to 19 and its height in bytes 20 to 23, highest byte
    // first. 0x4E20 is 20000.
    huge[16] = 0, huge[17] = 0, huge[18] = 0x4E, huge[19] = 0x20;
    huge[20] = 0, huge[21] = 0, huge[22] = 0x4E, huge[23] = 0x20;
    struct Case {
        const char* name;
        std::string bytes;
        // The default of -1 leaves the file as written. "long.jpg" holds a good JPEG stretched to
        // one byte over chunk times limit, so its length alone must be what gets it refused.
        int64_t sizeAfter = -1;  // grows the file (sparse) past the thumbnail reader's bound
    } cases[] = {
        {.name = "truncated.jpg", .bytes = good.substr(0, good.size() / 3)},
        {.name = "garbage.jpg", .bytes = std::string(4000, '\x5A')},
        {.name = "empty.png", .bytes = ""},
        {.name = "huge.png", .bytes = huge},
        {.name = "long.jpg",
         .bytes = good,
         .sizeAfter = PhotoLibrary::kThumbnailReadChunk * PhotoLibrary::kThumbnailReadLimit + 1},
    };
    const fs::path album = folder / "Broken";
    fs::create_directories(album);
    for (const auto& c : cases) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before resize_file changes the length.
        std::ofstream(album / c.name, std::ios::binary) << c.bytes;
        if (c.sizeAfter > 0) fs::resize_file(album / c.name, static_cast<uintmax_t>(c.sizeAfter));
    }
    auto broken = walk(*library);
    std::shared_ptr<AssetsGroup> g;
    for (const auto& x : broken->groups) {
        if (x->name() == "Broken") g = x;
    }
    ASSERT_NE(g, nullptr);
    // All five files are still listed as assets. Only making a picture from them fails.
    ASSERT_EQ(g->numberOfAssets(), 5);
    for (const auto& asset : g->assets()) {
        SCOPED_TRACE(asset->url());
        EXPECT_EQ(PhotoLibrary::thumbnail(*asset, 1024), nullptr);
        EXPECT_EQ(asset->thumbnail(), nullptr);
        EXPECT_EQ(asset->aspectRatioThumbnail(), nullptr);
        EXPECT_EQ(asset->defaultRepresentation()->fullScreenImage(), nullptr);
        EXPECT_EQ(asset->defaultRepresentation()->fullResolutionImage(), nullptr);
    }
}

TEST_F(PhotoLibraryTest, NothingOutsideTheFolderIsRead) {
    const fs::path outside = sandbox::caches() / "private";
    fs::create_directories(outside);
    std::ofstream(outside / "secret.jpg", std::ios::binary) << quv::test::halvesImage({8, 8})->jpegData(0.9);
    // Two ways out are planted: an album that is itself a link, and a linked file inside an
    // ordinary album.
    fs::create_directory_symlink(outside, folder / "Linked");
    fs::create_symlink(outside / "secret.jpg", folder / "Holiday" / "leak.jpg");

    auto w = walk(*library);
    for (const auto& g : w->groups) {
        EXPECT_NE(g->name(), "Linked");
        // The linked file must not be listed even though the album around it is.
        for (const auto& a : g->assets()) EXPECT_EQ(a->url().find("leak"), std::string::npos) << a->url();
    }
    const std::string prefix = PhotoLibrary::kURLPrefix;
    // Tries parent steps both plain and percent-encoded, both links, an encoded absolute path, a
    // percent sign with no digits after it, addresses without the library's prefix and an empty
    // string.
    const std::string hostile[] = {
        prefix + "..%2Fcaches%2Fprivate/secret.jpg",
        prefix + "../caches/private/secret.jpg",
        prefix + "Holiday/..%2F..%2Fcaches%2Fprivate%2Fsecret.jpg",
        prefix + "Linked/secret.jpg",
        prefix + "Holiday/leak.jpg",
        prefix + "%2Ftmp/secret.jpg",
        prefix + "Holiday/%",
        "file://" + (outside / "secret.jpg").string(),
        (outside / "secret.jpg").string(),
        "",
    };
    for (const auto& url : hostile) EXPECT_EQ(library->assetForURL(url), nullptr) << url;
    // Shows that the prefix and an ordinary album path do resolve, so the nulls above are refusals
    // and not the result of a lookup that finds nothing.
    EXPECT_NE(library->assetForURL(prefix + "Holiday/beach.jpg"), nullptr);
}

TEST_F(PhotoLibraryTest, RefusedAuthorisationReportsAndDeliversNoAlbum) {
    struct Case {
        MediaAuthorization status;
        const char* error;
    } cases[] = {{.status = MediaAuthorization::Denied, .error = "User denied access"},
                 {.status = MediaAuthorization::Restricted, .error = "Global denied access"}};
    for (const auto& c : cases) {
        MediaSources::setPhotoLibraryAuthorization(c.status);
        auto w = walk(*library);
        // The two refusals carry different texts, so a caller can tell a user's choice from a
        // restriction on the device.
        EXPECT_EQ(w->error, std::optional<std::string>(c.error));
        EXPECT_TRUE(w->groups.empty());
    }
}

}  // namespace
