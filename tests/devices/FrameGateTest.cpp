// Transfers the main thread starts while it builds a frame wait for the
// frame: a block handed to the gate, and a picture download against the
// loopback back end. Nothing waits before the first frame or off the main
// thread, and without a frame the wait ends by itself, after a frame's time
// or the longer time the work asked for.
#include <gtest/gtest.h>

#include <cairo.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/devices/ImageDownloader.h"
#include "platform/foundation/FrameGate.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"
#include "tests/support/TestBackend.h"
#include "tests/support/Waiting.h"

using namespace platform;

namespace {

// A frame drawn, and the main loop's turn after it ended.
void frameGateDrawAFrame() {
    frames::frameDrawn();
    RunLoop::main().runUntilIdle();
}

std::string frameGatePicture() {
    return ui::Image::drawn({6, 4}, 1,
                            [](cairo_t* cr) {
                                cairo_set_source_rgb(cr, 0, 0.5, 1);
                                cairo_paint(cr);
                            })
        ->pngData();
}

}  // namespace

TEST(FrameGate, WorkStartedWhileAFrameIsBuiltGoesOnceItIsDrawnOrByItself) {
    std::atomic<int> ran{0};
    // Before the first frame nothing waits.
    frames::afterFrame([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(frames::ticketForWork());

    frameGateDrawAFrame();
    ASSERT_TRUE(frames::ticketForWork());
    // A wait as long as a test could take: only the frame ends it.
    frames::setBoundForTesting(std::chrono::hours(1));
    frames::afterFrame([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(frames::waiting(), 1u);
    // Drawn, but the main thread has not yet finished its turn.
    frames::frameDrawn();
    EXPECT_EQ(ran, 1);
    ASSERT_TRUE(WAIT_FOR(ran == 2));
    EXPECT_EQ(frames::waiting(), 0u);

    // Another thread's work never waits.
    std::thread([&] {
        EXPECT_FALSE(frames::ticketForWork());
        frames::afterFrame([&] { ++ran; });
    }).join();
    EXPECT_EQ(ran, 3);

    // With no frame coming, the wait ends after a frame's time.
    frames::setBoundForTesting(frames::kBound);
    frames::afterFrame([&] { ++ran; });
    ASSERT_TRUE(WAIT_FOR(ran == 4));
}

TEST(FrameGate, WorkThatAsksToWaitLongerOutlastsAFramesTime) {
    frameGateDrawAFrame();
    std::atomic<bool> patient{false}, plain{false};
    frames::afterFrame([&] { patient = true; }, std::chrono::hours(1));
    frames::afterFrame([&] { plain = true; });
    ASSERT_TRUE(WAIT_FOR(plain));
    EXPECT_FALSE(patient) << "a frame's time passed, the frame did not come";
    frameGateDrawAFrame();
    EXPECT_TRUE(WAIT_FOR(patient));
}

TEST(FrameGate, APictureAskedForWhileAFrameIsBuiltIsFetchedAfterItAndArrives) {
    quv::test::TestBackend backend;
    backend.serveFile("/frame/a.png", frameGatePicture());
    backend.serveFile("/frame/b.png", frameGatePicture());
    auto downloader = ImageDownloader::sharedDownloader();
    frameGateDrawAFrame();
    frames::setBoundForTesting(std::chrono::hours(1));

    std::shared_ptr<ui::Image> first;
    downloader->downloadImageWithURL(backend.baseUrl() + "/frame/a.png",
                                     [&](std::shared_ptr<ui::Image> image) { first = image; });
    // The transfer is handed to a worker, which waits for the frame: the
    // back end has not been asked.
    ASSERT_TRUE(WAIT_FOR(frames::waiting() == 1));
    EXPECT_TRUE(backend.requests().empty());
    frameGateDrawAFrame();
    ASSERT_TRUE(WAIT_FOR(first != nullptr));
    EXPECT_EQ(first->pixelSize(), (ui::Size{6, 4}));
    EXPECT_EQ(backend.requests().size(), 1u);

    // No further frame: the picture still comes.
    frames::setBoundForTesting(frames::kBound);
    std::shared_ptr<ui::Image> second;
    downloader->downloadImageWithURL(backend.baseUrl() + "/frame/b.png",
                                     [&](std::shared_ptr<ui::Image> image) { second = image; });
    ASSERT_TRUE(WAIT_FOR(second != nullptr));
    EXPECT_EQ(backend.requests().size(), 2u);
}
