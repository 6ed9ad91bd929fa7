/*
 * Runs the image downloader against a local test backend and checks three things: what callers
 * hear, how many requests reach the server, and what stays in the caches. Loads started through
 * the fixture write their result into a shared PictureOutcome, which the tests poll. The backend's
 * request list tells a cached answer from a fetched one, so several tests clear it before they
 * count. Where timing matters, a test holds a path on the backend, arranges its callers while the
 * transfer is stuck, and only then releases it. The later tests go through image views, and the
 * last one checks that finished transfers and their pictures are freed.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/devices/ImageCache.h"
#include "platform/devices/ImageDownloader.h"
#include "platform/devices/ImageViewLoading.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "tests/support/TestBackend.h"
#include "tests/support/Waiting.h"

using namespace platform;
using quv::test::Reply;
using quv::test::TestBackend;

namespace {

// PNG bytes of a picture of one colour.
std::string pngOf(int width, int height, ui::Color color) {
    // The scale of 1 makes points equal pixels, so pngOf(30, 20, ...) decodes to a picture whose
    // pixelSize() is 30 x 20.
    return ui::Image::drawn({double(width), double(height)}, 1,
                            [&](cairo_t* cr) {
                                cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
                                cairo_paint(cr);
                            })
        ->pngData();
}

// Held by shared_ptr from both the test and the completion block, so a block that runs late still
// has somewhere to write after the test has dropped its own pointer.
struct PictureOutcome {
    bool called = false;
    std::shared_ptr<ui::Image> image;
    std::string error;
    // None is the starting value and also what a picture from the network reports, so the type
    // tells something only once called is true.
    ImageCacheType type = ImageCacheType::None;
    // Counts the calls as well as noting that one came, because a flag alone could not show a
    // caller being answered twice.
    int calls = 0;
};

// The block captures the pointer by value and so shares ownership of the outcome. Its last
// argument is left unnamed because no test here needs it.
ImageCompletedBlock recordInto(std::shared_ptr<PictureOutcome> out) {
    return [out](std::shared_ptr<ui::Image> image, const std::string& error, ImageCacheType type, const std::string&) {
        out->called = true;
        ++out->calls;
        out->image = image;
        out->error = error;
        out->type = type;
    };
}

class ImageDownloadQueueTest : public ::testing::Test {
protected:
    TestBackend backend;
    std::shared_ptr<ImageDownloader> downloader = ImageDownloader::sharedDownloader();
    std::string url(const std::string& path) const { return backend.baseUrl() + path; }

    // Returns without waiting. The outcome may already be filled in, since a cached picture is
    // delivered before downloadImage returns. The handle is dropped here, so tests that cancel a
    // single load call downloadImage themselves.
    std::shared_ptr<PictureOutcome> load(const std::string& address, unsigned options = 0,
                                         ImageProgressBlock progress = {}) {
        auto out = std::make_shared<PictureOutcome>();
        downloader->downloadImage(address, options, std::move(progress), recordInto(out));
        return out;
    }
    // A timeout is a non-fatal failure, so the outcome still comes back with called false and a
    // null image. Callers must test the image before using it.
    std::shared_ptr<PictureOutcome> loadAndWait(const std::string& address, unsigned options = 0) {
        auto out = load(address, options);
        EXPECT_TRUE(WAIT_FOR(out->called)) << address;
        return out;
    }
    // Needed after a cancel: a cancelled load calls no block, so there is no outcome flag to wait
    // for.
    void waitIdle() { EXPECT_TRUE(WAIT_FOR(!downloader->isRunning())); }
};

}  // namespace

TEST_F(ImageDownloadQueueTest, DownloadsOnceThenAnswersFromMemoryAndFromDisk) {
    const std::string bytes = pngOf(30, 20, ui::Color::red());
    backend.serveFile("/pic/a.png", bytes);
    // The query holds slashes and dots that would lead out of the cache folder if the address
    // itself were used as the file name.
    const std::string address = url("/pic/a.png?size=large&x=../../etc");

    auto first = loadAndWait(address);
    ASSERT_TRUE(first->image) << first->error;
    // None here means that no cache answered and the picture came from the server.
    EXPECT_EQ(first->type, ImageCacheType::None);
    EXPECT_EQ(first->image->pixelSize(), (ui::Size{30, 20}));
    EXPECT_EQ(first->image->pixel(5, 5), ui::Color::red());
    EXPECT_EQ(backend.requests().size(), 1u);

    // On disk the file is named by the digest of the address, inside the cache folder.
    ImageCache& cache = downloader->imageCache();
    const auto path = cache.defaultCachePathForKey(address);
    EXPECT_EQ(path.parent_path(), sandbox::caches() / ImageCache::kFolderName);
    EXPECT_EQ(path.filename().string(), digest::md5Hex(address, false));
    // The file holds the bytes as the server sent them, not a picture encoded again.
    EXPECT_EQ(sandbox::readFile(path).value_or(""), bytes);
    EXPECT_EQ(cache.getDiskCount(), 1u);
    EXPECT_TRUE(downloader->cachedImageExistsForURL(address));

    // Memory: answered before the call returns, on the main thread.
    auto second = load(address);
    EXPECT_TRUE(second->called);
    EXPECT_EQ(second->type, ImageCacheType::Memory);
    // The same pointer, not just an equal picture: a memory hit hands out the object that the
    // first caller got.
    EXPECT_EQ(second->image, first->image);

    // Disk, also through a new cache over the same folder (a new run).
    cache.clearMemory();
    // Clearing memory leaves the file in place, so the next answer has to come from disk. The type
    // is read without waiting, which means that a disk hit is also delivered before load returns.
    auto third = load(address);
    EXPECT_EQ(third->type, ImageCacheType::Disk);
    ASSERT_TRUE(third->image);
    EXPECT_EQ(third->image->pixelSize(), (ui::Size{30, 20}));
    // This cache has its own, still empty memory, so only the file in the folder can supply the
    // picture.
    ImageCache fresh(sandbox::caches() / ImageCache::kFolderName);
    EXPECT_TRUE(fresh.diskImageExistsWithKey(address));
    EXPECT_EQ(fresh.imageFromDiskCacheForKey(address)->pixel(1, 1), ui::Color::red());
    EXPECT_EQ(backend.requests().size(), 1u);

    // Asked to refresh, it goes to the server again.
    loadAndWait(address, ImageRefreshCached);
    // The picture is in the cache at this point, so the count going from 1 to 2 shows that the
    // refresh option passed over it.
    EXPECT_EQ(backend.requests().size(), 2u);
}

TEST_F(ImageDownloadQueueTest, ReportsProgressUpToTheWholeSize) {
    // One flat colour compresses to very little, so the zero tail is what gives the body a size
    // worth reporting progress on.
    const std::string bytes = pngOf(300, 300, ui::Color::blue()) + std::string(200000, '\0');
    backend.serveFile("/pic/big.png", bytes);
    auto seen = std::make_shared<std::vector<std::pair<int64_t, int64_t>>>();
    auto out = load(url("/pic/big.png"), 0, [seen](int64_t received, int64_t expected) {
        EXPECT_TRUE(RunLoop::isMainThread());
        seen->emplace_back(received, expected);
    });
    ASSERT_TRUE(WAIT_FOR(out->called));
    ASSERT_TRUE(out->image) << out->error;  // trailing bytes after the PNG's end do not matter
    // Must hold before seen->back() is read below, which is undefined on an empty vector.
    ASSERT_FALSE(seen->empty());
    // Equal neighbours are allowed: progress may repeat a value but must not go back.
    for (size_t i = 1; i < seen->size(); ++i) EXPECT_GE((*seen)[i].first, (*seen)[i - 1].first);
    // The last report has received equal to expected, and both count the whole body, including the
    // tail that the decoder ignores.
    EXPECT_EQ(seen->back(), (std::pair<int64_t, int64_t>{int64_t(bytes.size()), int64_t(bytes.size())}));
}

TEST_F(ImageDownloadQueueTest, CallersOfOneAddressShareOneRequest) {
    backend.serveFile("/pic/shared.png", pngOf(4, 4, ui::Color::green()));
    // Set before the first load, so the transfer cannot finish until b and c have joined it.
    auto hold = backend.hold("/pic/shared.png");
    auto a = load(url("/pic/shared.png"));
    auto b = load(url("/pic/shared.png"));
    auto c = load(url("/pic/shared.png"));
    ASSERT_TRUE(backend.waitForRequests(1));
    // One caller leaves; the others still get the picture.
    downloader->downloadImage(url("/pic/shared.png"), 0, {}, {})->cancel();
    hold.release();
    ASSERT_TRUE(WAIT_FOR(a->called && b->called && c->called));
    // Comparing pointers shows that the callers share one decoded image.
    EXPECT_TRUE(a->image && a->image == b->image && b->image == c->image);
    EXPECT_EQ(backend.requests().size(), 1u);
}

TEST_F(ImageDownloadQueueTest, CallersWhoJoinATransferAsItEndsHearThePictureToo) {
    // Callers keep asking for an address while its transfer ends: each one
    // hears the picture, from the transfer it joined or from the cache.
    const std::string bytes = pngOf(16, 16, ui::Color::blue());
    std::vector<std::shared_ptr<PictureOutcome>> outcomes;
    // A new path in each round means that the round starts with nothing cached and has to open its
    // own transfer.
    for (int round = 0; round < 20; ++round) {
        const std::string path = "/ending/" + std::to_string(round) + ".png";
        backend.serveFile(path, bytes);
        const std::string address = url(path);
        outcomes.push_back(load(address));
        // Adds callers until the picture is in memory. The isRunning() test ends the loop if the
        // downloader goes idle without storing a picture, which would otherwise keep it going for
        // ever.
        while (!downloader->imageCache().imageFromMemoryCacheForKey(address) && downloader->isRunning())
            outcomes.push_back(load(address));
    }
    // Callers from all the rounds are awaited together. On a timeout the message says how many
    // were left without an answer.
    ASSERT_TRUE(quv::test::waitFor(
        "every caller answered",
        [&] { return std::all_of(outcomes.begin(), outcomes.end(), [](const auto& o) { return o->called; }); }))
        << std::count_if(outcomes.begin(), outcomes.end(), [](const auto& o) { return !o->called; }) << " of "
        << outcomes.size() << " callers heard nothing";
    for (const auto& o : outcomes) {
        ASSERT_TRUE(o->image) << o->error;
        // A caller who was answered both by the transfer and by the cache would show 2 here.
        EXPECT_EQ(o->calls, 1);
    }
    // One request for each of the 20 rounds, however many callers joined in each.
    EXPECT_EQ(backend.requests().size(), 20u);
}

TEST_F(ImageDownloadQueueTest, FailedAddressesAreRememberedUntilRetried) {
    struct Case {
        const char* name;
        Reply reply;
        // True where the server gave a complete answer that was no use, false where the transfer
        // broke off partway, since another attempt may then succeed.
        bool remembered;
    };
    const Case cases[] = {
        {"not found", {.status = 404, .body = "{}"}, true},
        {"server error", {.status = 500, .body = "oops"}, true},
        {"no picture", {.status = 200, .contentType = "image/png", .body = "this is text"}, true},
        {"cut off",
         {.status = 200, .contentType = "image/png", .body = pngOf(8, 8, ui::Color::red()), .dropAfter = 20},
         false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = "/fail/" + std::to_string(n++) + ".png";
        backend.on(path, c.reply);
        // Starts the count afresh, so the figure checked below belongs to this case alone.
        backend.clearRequests();
        auto out = loadAndWait(url(path));
        EXPECT_FALSE(out->image);
        EXPECT_FALSE(out->error.empty());
        EXPECT_EQ(downloader->isFailedURL(url(path)), c.remembered);

        // Asked again without retrying: a remembered address fails at once.
        auto again = loadAndWait(url(path));
        EXPECT_FALSE(again->image);
        // With "not found" the second load is refused from memory of the failure and the count
        // stays at 1. With "cut off" the address was not remembered, so the second load makes it
        // 2.
        EXPECT_EQ(backend.requests().size(), c.remembered ? 1u : 2u);

        // Retrying reaches the server, which now has the picture.
        backend.remove(path);
        backend.serveFile(path, pngOf(6, 6, ui::Color::green()));
        auto retried = loadAndWait(url(path), ImageRetryFailed);
        EXPECT_TRUE(retried->image) << retried->error;
        // A successful retry also takes the address off the failed list, so later loads need no
        // special option.
        EXPECT_FALSE(downloader->isFailedURL(url(path)));
    }
}

TEST_F(ImageDownloadQueueTest, OnlyWebAddressesAreFetched) {
    // A real picture is written at this path, so a refusal below is due to the kind of address and
    // not to a missing file.
    const std::string secret = (sandbox::documents() / "secret.png").string();
    ASSERT_TRUE(sandbox::writeFileAtomically(secret, pngOf(2, 2, ui::Color::red())));
    backend.on("/redirect", {.status = 302, .headers = {{"Location", "file://" + secret}}});
    // Covers an empty address, a bare path, the file and ftp schemes, a relative path and a web
    // address that redirects to a file. Each of them must still reach the completion block with an
    // error, as loadAndWait waits for that call.
    for (const std::string& address : {std::string(), secret, "file://" + secret, std::string("ftp://127.0.0.1/a.png"),
                                       std::string("../Documents/secret.png"), url("/redirect")}) {
        auto out = loadAndWait(address);
        EXPECT_FALSE(out->image) << address;
        EXPECT_FALSE(out->error.empty()) << address;
    }
    // Only the redirect reached the server, and its target was not followed.
    EXPECT_EQ(backend.requests().size(), 1u);
    EXPECT_EQ(downloader->imageCache().getDiskCount(), 0u);
    // The scheme is matched without regard to case, and it must match in full: "httpx" begins with
    // "http" but is refused.
    EXPECT_TRUE(isWebAddress("HTTP://x/a.png"));
    EXPECT_TRUE(isWebAddress("https://x/a.png"));
    EXPECT_FALSE(isWebAddress("httpx://x"));
}

TEST_F(ImageDownloadQueueTest, CancelledLoadsHearNothing) {
    backend.serveFile("/pic/slow.png", pngOf(4, 4, ui::Color::red()));
    auto hold = backend.hold("/pic/slow.png");
    auto out = std::make_shared<PictureOutcome>();
    // Called directly, not through load(), because the returned handle is needed for the cancel.
    auto handle = downloader->downloadImage(url("/pic/slow.png"), 0, {}, recordInto(out));
    // Waits until the server has the request, so that the cancel meets a transfer under way and
    // not one still queued.
    ASSERT_TRUE(backend.waitForRequests(1));
    handle->cancel();
    EXPECT_TRUE(handle->isCancelled());
    hold.release();
    waitIdle();
    // Runs whatever is still queued on the main loop, so a completion that was wrongly posted
    // would show up before the check below.
    RunLoop::main().runUntilIdle();
    EXPECT_FALSE(out->called);

    // cancelAll stops queued and running loads alike.
    backend.clearRequests();
    auto hold2 = backend.hold("/pic/other.png");
    auto hold3 = backend.hold("/pic/slow.png");
    backend.serveFile("/pic/other.png", pngOf(4, 4, ui::Color::red()));
    auto x = load(url("/pic/other.png"));
    // The query makes this an address not used before, while the backend still answers it with the
    // file at /pic/slow.png.
    auto y = load(url("/pic/slow.png?again"));
    ASSERT_TRUE(backend.waitForRequests(2));
    downloader->cancelAll();
    hold2.release();
    hold3.release();
    waitIdle();
    RunLoop::main().runUntilIdle();
    EXPECT_FALSE(x->called);
    EXPECT_FALSE(y->called);
}

TEST_F(ImageDownloadQueueTest, ImageViewsShowThePlaceholderThenTheLatestPicture) {
    backend.serveFile("/pic/first.png", pngOf(4, 4, ui::Color::red()));
    backend.serveFile("/pic/second.png", pngOf(5, 5, ui::Color::blue()));
    auto placeholder = ui::Image::placeholder({10, 10});
    auto view = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 10, 10});
    auto hold = backend.hold("/pic/first.png");
    auto first = std::make_shared<PictureOutcome>();
    webimage::setImageWithURL(view, url("/pic/first.png"), placeholder, 0, recordInto(first));
    // Checked with no turn of the run loop in between: the placeholder is in place when the call
    // returns.
    EXPECT_EQ(view->image(), placeholder);
    ASSERT_TRUE(backend.waitForRequests(1));

    // A second load replaces the first, whose picture never shows.
    auto second = std::make_shared<PictureOutcome>();
    // The first load is still held, so starting another one on the same view has to cancel it.
    // That is why first->called stays false even after the release.
    webimage::setImageWithURL(view, url("/pic/second.png"), placeholder, 0, recordInto(second));
    ASSERT_TRUE(WAIT_FOR(second->called));
    hold.release();
    waitIdle();
    RunLoop::main().runUntilIdle();
    EXPECT_FALSE(first->called);
    ASSERT_TRUE(view->image());
    // The first picture is red and the second blue, so one pixel tells which of them the view
    // ended up with.
    EXPECT_EQ(view->image()->pixel(0, 0), ui::Color::blue());

    // No address: the placeholder stays and the caller hears why.
    auto none = std::make_shared<PictureOutcome>();
    webimage::setImageWithURL(view, std::nullopt, placeholder, 0, recordInto(none));
    // The view was showing the blue picture, so a missing address puts the placeholder back
    // instead of leaving the old picture up.
    EXPECT_EQ(view->image(), placeholder);
    ASSERT_TRUE(WAIT_FOR(none->called));
    EXPECT_FALSE(none->error.empty());

    // A view that is gone when the picture comes is left alone.
    auto hold3 = backend.hold("/pic/third.png");
    backend.serveFile("/pic/third.png", pngOf(4, 4, ui::Color::green()));
    auto gone = std::make_shared<PictureOutcome>();
    // The test holds the only pointer of its own to this view. If the pending load kept the view
    // alive, reset() would not destroy it and the completion would be heard.
    auto shortLived = std::make_shared<ui::ImageView>();
    webimage::setImageWithURL(shortLived, url("/pic/third.png"), placeholder, 0, recordInto(gone));
    // The first and second pictures account for two requests, and the load without an address sent
    // none, so the third picture makes three.
    ASSERT_TRUE(backend.waitForRequests(2 + 1));
    shortLived.reset();
    hold3.release();
    waitIdle();
    RunLoop::main().runUntilIdle();
    EXPECT_FALSE(gone->called);
}

TEST_F(ImageDownloadQueueTest, RequestFormSendsItsHeadersAndKeepsNothing) {
    backend.serveFile("/pic/req.png", pngOf(3, 3, ui::Color::green()));
    auto view = std::make_shared<ui::ImageView>();
    std::shared_ptr<ui::Image> got;
    // The blocks capture locals by reference, which works because the test waits for the answer
    // before those locals go out of scope.
    webimage::setImageWithURLRequest(
        view, url("/pic/req.png"), {{"Accept", "image/*"}}, nullptr, [&](auto image) { got = image; },
        [](const std::string& error) { ADD_FAILURE() << error; });
    ASSERT_TRUE(WAIT_FOR(got != nullptr));
    EXPECT_EQ(view->image(), nullptr) << "with a success block the caller shows the picture";
    EXPECT_EQ(backend.requests().at(0).header("Accept"), "image/*");
    // This form leaves no file behind, unlike downloadImage, which stores the body under the
    // digest of its address.
    EXPECT_EQ(downloader->imageCache().getDiskCount(), 0u);

    // Without a success block the view shows it; failures reach the failure block.
    webimage::setImageWithURLRequest(view, url("/pic/req.png"), {}, nullptr, {}, {});
    ASSERT_TRUE(WAIT_FOR(view->image() != nullptr));
    std::string failure;
    webimage::setImageWithURLRequest(view, url("/missing.png"), {}, nullptr, {},
                                     [&](const std::string& error) { failure = error; });
    ASSERT_TRUE(WAIT_FOR(!failure.empty()));
}

// Every transfer lets go of its task, its operation and its bytes when it
// ends, whether it completed, failed or was cancelled: after 200 pictures
// the downloader holds none of them, and the pictures themselves live only
// as long as the memory cache and the callers keep them.
TEST_F(ImageDownloadQueueTest, TwoHundredPicturesLeaveNothingBehind) {
    // A small picture with a large tail, so a kept body would show.
    backend.serveFile("/pic/many.png", pngOf(16, 16, ui::Color::red()) + std::string(256 << 10, '\0'));
    // Both paths are held so that no transfer can end before transferReferences() has been read
    // for all 200.
    auto holdGood = backend.hold("/pic/many.png");
    auto holdMissing = backend.hold("/pic/missing.png");
    std::vector<std::shared_ptr<PictureOutcome>> outcomes;
    std::vector<std::shared_ptr<ImageLoad>> cancelled;
    for (int i = 0; i < 200; ++i) {
        // A different query for each load keeps them from sharing one transfer.
        const std::string n = "?n=" + std::to_string(i);
        // Of every 20 loads, one asks for a path that is never served, one is cancelled and 18
        // succeed: over 200 that is 10, 10 and 180.
        if (i % 20 == 0) {
            outcomes.push_back(load(url("/pic/missing.png" + n)));
        } else if (i % 20 == 1) {
            cancelled.push_back(downloader->downloadImage(url("/pic/many.png" + n), 0, {}, {}));
        } else {
            outcomes.push_back(load(url("/pic/many.png" + n)));
        }
    }
    auto transfers = downloader->transferReferences();
    EXPECT_EQ(transfers.size(), 400u);  // a task and an operation for each
    // Cancelled while the server still holds the answers, so none of these can complete first.
    for (const auto& load : cancelled) load->cancel();
    holdGood.release();
    holdMissing.release();
    // 200 transfers of a quarter megabyte each: under ThreadSanitizer, with
    // three test processes to a core, they took more than the default ten
    // seconds. What counts here is what is left behind, not how fast.
    ASSERT_TRUE(quv::test::waitFor("every caller answered", [&] {
        return std::all_of(outcomes.begin(), outcomes.end(), [](const auto& out) { return out->called; });
    }));
    waitIdle();
    ASSERT_TRUE(WAIT_FOR(quv::test::nothingUnderWay()));
    RunLoop::main().runUntilIdle();

    size_t pictures = 0;
    for (const auto& out : outcomes) pictures += out->image != nullptr;
    // There are 190 outcomes, and the 10 for the missing path carry no image.
    EXPECT_EQ(pictures, 180u);
    // The references are weak, so an expired one proves that its task or operation was destroyed,
    // not merely finished.
    for (const auto& transfer : transfers) EXPECT_TRUE(transfer.expired());
    std::vector<std::weak_ptr<ui::Image>> images;
    // exchange() empties the outcome and yields a temporary strong pointer that dies with the
    // statement, leaving only the weak one. After this the memory cache is the last expected
    // owner, and clearing it must free the pictures.
    for (const auto& out : outcomes) images.push_back(std::exchange(out->image, nullptr));
    downloader->imageCache().clearMemory();
    for (const auto& image : images) EXPECT_TRUE(image.expired());
}
