/*
 * Loads pictures into an ImageView from remote addresses, local files and kept copies, and checks
 * what the view shows at each moment. Most tests serve solid-colour PNGs from a local TestBackend,
 * call a loader and read back single pixels, so the colour tells which picture the view holds,
 * while the backend's request count tells a download from a kept copy. What must be there when the
 * call returns is checked before any wait; what comes over the network is awaited with WAIT_FOR.
 * One test runs a second one in a child process on the same sandbox root, to show that kept
 * pictures outlive the process.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>

#include "helpers/UIImageCategory.h"
#include "helpers/UIImageViewCategory.h"
#include "platform/devices/ImageCache.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestBackend.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"

namespace fs = std::filesystem;
namespace pic = quv::UIImageViewCategory;
using platform::ui::Color;
using platform::ui::EdgeInsets;
using platform::ui::Image;
using platform::ui::ImageView;
using platform::ui::Rect;
using platform::ui::Size;

namespace {

using quv::test::solidImage;

// Compared exactly with pixels read back from a view, so a placeholder drawn one shade off would
// fail.
const Color kGrey = Color::withRGB255(227, 227, 227);

// The colour in the middle of what the view shows.
Color middleOf(const ImageView& view) {
    auto image = view.image();
    // A view without a picture reads as clear, which equals none of the colours tested here, so a
    // wait can poll this before the first picture comes.
    if (!image) return Color::clear();
    const Size px = image->pixelSize();
    return image->pixel(int(px.width / 2), int(px.height / 2));
}

// At two pixels a point the 40 by 40 view covers 80 by 80 pixels, the same as the default size of
// a served picture.
class PictureLoading : public ::testing::Test {
protected:
    quv::test::TestBackend backend;
    std::shared_ptr<ImageView> view = std::make_shared<ImageView>(Rect{0, 0, 40, 40});
    // One solid colour keeps its middle pixel through scaling and cropping, so middleOf still
    // recognises the picture after a loader has reshaped it.
    std::string serve(const std::string& path, Color color, Size size = {80, 80}) {
        backend.serveFile(path, solidImage(size, color)->pngData());
        return backend.baseUrl() + path;
    }
    // Documents is one of the places from which local pictures may be shown. A failed write is
    // reported, but the path is returned all the same, because a fatal assertion cannot leave a
    // function that returns a value.
    std::string writeLocal(const std::string& name, Color color) {
        const fs::path file = platform::sandbox::documents() / name;
        EXPECT_TRUE(platform::sandbox::writeFileAtomically(file, solidImage({10, 10}, color)->pngData()));
        return file.string();
    }
};

}  // namespace

TEST_F(PictureLoading, RemotePicturesComeAfterTheGreyPlaceholder) {
    const std::string url = serve("/pic/a.png", Color::blue());
    pic::setImageWithURLStr(view, url);
    // Read without waiting: the placeholder has to be in place when the call returns.
    EXPECT_EQ(middleOf(*view), kGrey);
    ASSERT_TRUE(WAIT_FOR(middleOf(*view) == Color::blue()));

    // Upper-case "HTTP" counts as remote.
    const std::string upper = "HTTP" + serve("/pic/b.png", Color::green()).substr(4);
    // substr(4) took off the lower-case "http", so this address differs from the served one only
    // in the case of its scheme.
    pic::setImageWithLocalOrRemoteURLStr(view, upper);
    ASSERT_TRUE(WAIT_FOR(middleOf(*view) == Color::green()));
    EXPECT_EQ(backend.requests().size(), 2u);

    // No address: the placeholder, and nothing is asked.
    pic::setImageWithLocalOrRemoteURLStr(view, "");
    EXPECT_EQ(middleOf(*view), kGrey);
    // A missing address must behave like an empty one, also through the loader that was used
    // first.
    pic::setImageWithURLStr(view, std::nullopt);
    EXPECT_EQ(middleOf(*view), kGrey);
    EXPECT_EQ(backend.requests().size(), 2u);
}

TEST_F(PictureLoading, AFilePathLoadsTheLocalFileAndIgnoresThePlaceholder) {
    const std::string path = writeLocal("local.png", Color::red());
    bool completed = false;
    // The blue placeholder would show in the middle pixel if it were used. Red straight after the
    // call means that the file was read before the call returned.
    pic::setImageWithURLStr(view, path, {}, solidImage({5, 5}, Color::blue()), {},
                            [&](auto, const std::string&, auto, const std::string&) { completed = true; });
    EXPECT_EQ(middleOf(*view), Color::red());
    EXPECT_EQ(view->image()->scale(), 2) << "local pictures take the screen's scale";
    // Running the loop until it is idle gives a queued completion its chance, so the check below
    // shows that none was waiting there.
    platform::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(completed);
    pic::setLocalImageWithFullFile(view, "");
    EXPECT_EQ(middleOf(*view), kGrey);
}

TEST_F(PictureLoading, LocalPicturesComeOnlyFromTheResourcesOrTheSandbox) {
    const std::string inSandbox = writeLocal("mine.png", Color::red());
    const fs::path resources = platform::Bundle::main().resourcePath();
    const std::string face = "ResourcesForCommon.bundle/default.theme/emoji.pics/f000@2x.png";
    // The process id keeps test runs that share the temporary folder apart.
    const fs::path outsideDir = fs::temp_directory_path() / ("pictures-outside-" + std::to_string(::getpid()));
    fs::create_directories(outsideDir);
    // A real picture, so that the refusals below cannot be explained by a missing or unreadable
    // file.
    ASSERT_TRUE(
        platform::sandbox::writeFileAtomically(outsideDir / "x.png", solidImage({4, 4}, Color::red())->pngData()));
    struct Case {
        std::string path;
        bool shown;
    };
    // The long chain of ".." starts in Documents, climbs up to seven levels and comes down again
    // to the outside picture; at the filesystem's root a further ".." stays where it is. Such a
    // path begins with the sandbox's own folder and still has to be refused for where it ends.
    const Case cases[] = {
        {inSandbox, true},
        {(resources / face).string(), true},
        {face, true},                              // a name under the resources
        {"Documents/mine.png", true},              // a name under the sandbox
        {(outsideDir / "x.png").string(), false},  // an arbitrary path
        {"../" + outsideDir.filename().string() + "/x.png", false},
        {(platform::sandbox::documents() / ".." / ".." / ".." / ".." / ".." / ".." / ".." / outsideDir.relative_path() /
          "x.png")
             .string(),
         false},
        {"Documents/../../x.png", false},
        {"/etc/passwd", false},
    };
    for (const Case& c : cases) {
        // Cleared first, so that the picture of the case before cannot pass for this one's.
        view->setImage(nullptr);
        pic::setImageWithLocalOrRemoteURLStr(view, c.path);
        // A refused path leaves the view with no picture at all, unlike an empty address, which
        // gives the grey placeholder.
        EXPECT_EQ(view->image() != nullptr, c.shown) << c.path;
    }
    fs::remove_all(outsideDir);
}

TEST_F(PictureLoading, FittedPlaceholdersAreKeptAndZeroInsetsUseThePlaceholderItself) {
    auto placeholder = solidImage({20, 20}, Color::blue());
    // The resource name gives the fitted placeholder its cache key, checked further down.
    quv::UIImageCategory::setPathForResource(placeholder, "logo");
    // The held answer keeps the red picture away while the placeholder is examined.
    auto hold = backend.hold("/pic/slow.png");
    const std::string url = serve("/pic/slow.png", Color::red());
    pic::setImageWithURLStr(view, url, placeholder);
    // Pointers are compared: without a size or insets the view shows the very object passed in,
    // not a copy.
    EXPECT_EQ(view->image(), placeholder);

    const EdgeInsets insets{5, 5, 5, 5};
    pic::setImageWithURLStr(view, url, {100, 60}, placeholder, insets);
    auto fitted = view->image();
    ASSERT_TRUE(fitted);
    EXPECT_NE(fitted, placeholder);
    EXPECT_EQ(fitted->size(), (Size{100, 60}));
    auto cache = platform::ImageCache::sharedImageCache();
    // The key is built from the resource name, the size 100 by 60 and the four insets of 5. A
    // change to this form would orphan the placeholders already kept on disk.
    EXPECT_TRUE(cache->diskImageExistsWithKey("logo_100_60_5_5_5_5"));
    // With the memory emptied, the disk copy is the one left for the next call to find.
    cache->clearMemory();
    pic::setImageWithURLStr(view, url, {100, 60}, placeholder, insets);
    EXPECT_EQ(view->image()->pixelSize(), fitted->pixelSize()) << "the kept fitted placeholder";
    hold.release();
}

TEST_F(PictureLoading, CircularPicturesAreKeptRoundedAndShownAgainWithoutADownload) {
    const std::string url = serve("/pic/face.png", Color::blue());
    pic::setCornerImageWithURLStr(view, url);
    EXPECT_EQ(middleOf(*view), kGrey) << "the round grey placeholder first";
    ASSERT_TRUE(WAIT_FOR(middleOf(*view) == Color::blue()));
    auto round = view->image();
    EXPECT_EQ(round->pixelSize(), (Size{80, 80})) << "twice the view's size";
    EXPECT_EQ(round->pixel(0, 0).a, 0) << "a circle leaves the corners empty";
    // A circle of radius 40 around (40, 40) takes in this point, 38 pixels from the middle, but
    // not the corner (0, 0), which is about 57 away.
    EXPECT_EQ(round->pixel(40, 2), Color::blue());
    // The suffix keeps the round form apart from the plain picture, so that one address can have
    // both in the cache.
    EXPECT_TRUE(platform::ImageCache::sharedImageCache()->diskImageExistsWithKey(url + "_RoundedRectImage"));

    // A new view has no picture of its own, so blue without a wait can only come from the cache.
    auto other = std::make_shared<ImageView>(Rect{0, 0, 40, 40});
    pic::setCornerImageWithURLStr(other, url);
    EXPECT_EQ(middleOf(*other), Color::blue()) << "at once, from the cache";
    EXPECT_EQ(backend.requests().size(), 1u);

    // The plain picture is kept too.
    auto plain = std::make_shared<ImageView>(Rect{0, 0, 40, 40});
    pic::setImageWithURLStr(plain, url);
    ASSERT_TRUE(WAIT_FOR(middleOf(*plain) == Color::blue()));
    // Counted here instead of written as a number: whether the plain load asked the server again
    // is left open, and only requests after this point matter.
    const size_t asked = backend.requests().size();

    // The kept forms survive a restart: a new process shows them at once,
    // without asking the server.
    const fs::path home = platform::sandbox::root();
    // The child finds the parent's sandbox and the address in its environment, and its exit code
    // carries the result of its checks back.
    EXPECT_EQ(quv::test::runTestInChildProcess("PictureLoadingChild.RoundedPictureFromTheDiskCache",
                                               {{"QUV_PARENT_HOME", home.string()}, {"QUV_PICTURE_URL", url}}),
              0);
    // The backend lives in this process, so a request made by the child would be counted here.
    EXPECT_EQ(backend.requests().size(), asked);
}

// Uses no fixture, as it needs no backend: everything it shows must already lie on the disk.
TEST(PictureLoadingChild, RoundedPictureFromTheDiskCache) {
    if (!quv::test::isChildProcess()) GTEST_SKIP() << "runs in a child process";
    // The root has to move before the first load, or the cache would be looked for in the child's
    // own sandbox.
    platform::sandbox::setRoot(std::getenv("QUV_PARENT_HOME"));
    auto view = std::make_shared<ImageView>(Rect{0, 0, 40, 40});
    const std::string url = std::getenv("QUV_PICTURE_URL");
    pic::setCornerImageWithURLStr(view, url);
    // No wait here: a new process starts with nothing in memory, so the picture must be read from
    // disk during the call.
    EXPECT_EQ(middleOf(*view), Color::blue());
    EXPECT_EQ(view->image()->pixel(0, 0).a, 0) << "the rounded form";
    auto plain = std::make_shared<ImageView>(Rect{0, 0, 40, 40});
    pic::setImageWithURLStr(plain, url);
    EXPECT_EQ(middleOf(*plain), Color::blue());
    EXPECT_EQ(plain->image()->pixel(0, 0), Color::blue()) << "the plain form";
}

TEST_F(PictureLoading, RoundedCornersComeFromOneRequestOutsideTheCache) {
    const std::string url = serve("/pic/corner.png", Color::green());
    // The third argument, a radius, selects rounded corners instead of a full circle, and a loader
    // that does not use the cache.
    pic::setCornerImageWithURLStr(view, url, 10);
    ASSERT_TRUE(WAIT_FOR(middleOf(*view) == Color::green()));
    auto image = view->image();
    EXPECT_EQ(image->pixelSize(), (Size{80, 80}));
    EXPECT_EQ(image->pixel(0, 0).a, 0);
    // Twelve pixels along the top edge is past a radius of 10. If the radius were doubled to 20
    // for the screen's scale, this pixel would be empty.
    EXPECT_EQ(image->pixel(12, 0), Color::green()) << "past the corner's radius";
    pic::setCornerImageWithURLStr(view, url, 10);
    // Two requests in all, one for each call; an answer from a cache would leave the count at one.
    ASSERT_TRUE(backend.waitForRequests(2)) << "no cache on this road";

    // Empty and local addresses.
    pic::setCornerImageWithURLStr(view, std::nullopt, 10);
    EXPECT_EQ(middleOf(*view), kGrey);
    pic::setCornerImageWithURLStr(view, writeLocal("c.png", Color::red()), 10);
    EXPECT_EQ(middleOf(*view), Color::red());
    EXPECT_EQ(view->image()->pixel(0, 0).a, 0);
}

TEST_F(PictureLoading, AViewGoneBeforeItsPictureIsNotKeptAlive) {
    const std::string url = serve("/pic/gone.png", Color::red());
    using Load = std::function<void(const std::shared_ptr<ImageView>&)>;
    // One loader each for the circle, for rounded corners and for the plain picture, since each
    // could hold on to the view in its own way.
    const Load loads[] = {
        [&](const auto& v) { pic::setCornerImageWithURLStr(v, url); },
        [&](const auto& v) { pic::setCornerImageWithURLStr(v, url, 8); },
        [&](const auto& v) { pic::setImageWithURLStr(v, url); },
    };
    for (const Load& load : loads) {
        auto gone = std::make_shared<ImageView>(Rect{0, 0, 30, 30});
        load(gone);
        std::weak_ptr<ImageView> watch = gone;
        // This drops the test's only owning pointer while the download is still under way, so the
        // view lives on only if the load itself owns it.
        gone.reset();
        EXPECT_TRUE(watch.expired()) << "no load holds the view";
    }
    // Their answers find no view; a live view still gets its picture.
    pic::setCornerImageWithURLStr(view, url);
    ASSERT_TRUE(WAIT_FOR(middleOf(*view) == Color::red()));
}

TEST_F(PictureLoading, ALocalCopyIsWrittenOnceAndUsedAfterwards) {
    const std::string url = serve("/pic/copy.png", Color::red());
    const std::string savePath = (platform::sandbox::documents() / "copies" / "copy.jpg").string();
    std::shared_ptr<Image> got;
    pic::setImageWithDefaultImg(
        view, solidImage({4, 4}, Color::blue()), url, savePath, [&](auto image) { got = image; },
        [](const std::string& e) { ADD_FAILURE() << e; });
    EXPECT_EQ(middleOf(*view), Color::blue()) << "the default picture meanwhile";
    ASSERT_TRUE(WAIT_FOR(got != nullptr));
    EXPECT_EQ(view->image(), got);
    EXPECT_EQ(backend.requests().at(0).header("Accept"), "image/*");
    auto saved = platform::sandbox::readFile(savePath);
    ASSERT_TRUE(saved);
    // These two bytes open a JPEG file. The server sent a PNG, so the copy was encoded anew and is
    // not the downloaded bytes.
    EXPECT_EQ(saved->substr(0, 2), std::string("\xFF\xD8", 2)) << "kept as JPEG";

    // Emptied, so that a picture found here must come from the second call.
    got = nullptr;
    pic::setImageWithDefaultImg(view, nullptr, url, savePath, [&](auto image) { got = image; }, {});
    EXPECT_TRUE(got) << "answered from the copy at once";
    EXPECT_EQ(backend.requests().size(), 1u);

    // A copy is never written outside the sandbox; failures reach the caller.
    const fs::path outside = fs::temp_directory_path() / ("copy-outside-" + std::to_string(::getpid()) + ".jpg");
    got = nullptr;
    pic::setImageWithDefaultImg(view, nullptr, url, outside.string(), [&](auto image) { got = image; }, {});
    // The picture still arrives although its copy is refused. Waiting for it first keeps the file
    // check from running too early.
    ASSERT_TRUE(WAIT_FOR(got != nullptr));
    EXPECT_FALSE(fs::exists(outside));
    std::string failure;
    pic::setImageWithDefaultImg(view, nullptr, backend.baseUrl() + "/missing.png", "", {},
                                [&](const std::string& e) { failure = e; });
    ASSERT_TRUE(WAIT_FOR(!failure.empty()));
    const size_t before = backend.requests().size();
    // savePath still holds a copy from before, yet an empty address must not be answered with it.
    pic::setImageWithDefaultImg(view, nullptr, "", savePath, [](auto) { ADD_FAILURE(); }, {});
    EXPECT_EQ(backend.requests().size(), before);
}

TEST_F(PictureLoading, RoundLocalPicturesAndTheirPlaceholder) {
    pic::setCornerLocalImageWithFullFile(view, "");
    ASSERT_TRUE(view->image());
    EXPECT_EQ(view->image()->pixelSize(), (Size{80, 80})) << "the view's pixel size";
    EXPECT_EQ(middleOf(*view), kGrey);
    EXPECT_EQ(view->image()->pixel(0, 0).a, 0);
    // A size passed in is taken as pixels, 30 by 30, whereas the view's own 40 points become 80
    // pixels.
    pic::setCornerLocalImageWithFullFile(view, "/no/such/file.png", {30, 30});
    EXPECT_EQ(view->image()->pixelSize(), (Size{30, 30}));
    EXPECT_EQ(middleOf(*view), kGrey);
    // A view without size gets no picture and no failure.
    auto empty = std::make_shared<ImageView>();
    // Nothing is compared here; the calls pass by returning normally when there is no area to draw
    // in.
    pic::setCornerLocalImageWithFullFile(empty, "");
    pic::setCornerImageWithURLStr(empty, std::nullopt);
}
