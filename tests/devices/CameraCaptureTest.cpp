// The camera stand-in: frames from queued picture files reach the running
// session's outputs in order, off the main thread; a stopped session takes
// none; the code output reports the kinds asked for within its area of
// interest; the reader view hands the symbols of a frame to its delegate
// on the main queue; the still reader scans a picture.
#include <gtest/gtest.h>

#include <mutex>

#include "platform/devices/CaptureSession.h"
#include "platform/devices/CodeReader.h"
#include "platform/devices/MediaSources.h"
#include "platform/devices/ZBarReader.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Image.h"
#include "tests/support/QrPictures.h"
#include "tests/support/Waiting.h"

using namespace platform;
using quv::test::PlacedCode;
using quv::test::writeQrPicture;
namespace fs = std::filesystem;

namespace {

constexpr ui::Size kCanvas{320, 480};

// Every picture has the canvas size, so code positions in the tests are pixels of a 320 by 480
// frame.
fs::path framePicture(const std::string& name, const std::vector<PlacedCode>& codes) {
    return writeQrPicture(sandbox::tmp() / "frames" / (name + ".png"), kCanvas, codes);
}

// What a frame output saw, in order.
struct SeenFrames {
    // Guards sizes and allOffMain: the handler writes them off the main thread while the test
    // reads them on its own.
    std::mutex mutex;
    std::vector<ui::Size> sizes;
    bool allOffMain = true;
    size_t count() {
        std::lock_guard<std::mutex> lock(mutex);
        return sizes.size();
    }
};

// The handler shares ownership of the record, so a frame that arrives late still writes to a
// living object even if the caller has let go of it.
std::shared_ptr<SeenFrames> watchFrames(CaptureSession& session) {
    auto seen = std::make_shared<SeenFrames>();
    auto output = std::make_shared<CaptureVideoDataOutput>();
    output->setHandler([seen](const std::shared_ptr<ui::Image>& frame) {
        std::lock_guard<std::mutex> lock(seen->mutex);
        seen->sizes.push_back(frame->pixelSize());
        if (RunLoop::isMainThread()) seen->allOffMain = false;
    });
    session.addOutput(output);
    return seen;
}

// Holds no lock, so it has to be registered with the main queue, the one the test itself waits on.
// Each delivery is kept apart to let the test count calls as well as codes.
class CodesHeard : public CaptureMetadataOutputObjectsDelegate {
public:
    void captureOutputDidOutputMetadataObjects(CaptureMetadataOutput&,
                                               const std::vector<MachineReadableCodeObject>& objects) override {
        deliveries.push_back(objects);
        if (!RunLoop::isMainThread()) onMain = false;
    }
    std::vector<std::vector<MachineReadableCodeObject>> deliveries;
    bool onMain = true;
};

class ReaderHeard : public ZBarReaderViewDelegate {
public:
    void readerViewDidReadSymbols(ZBarReaderView&, const std::vector<codes::Symbol>& symbols,
                                  const std::shared_ptr<ui::Image>&) override {
        for (const auto& s : symbols) texts.push_back(s.data);
    }
    std::vector<std::string> texts;
};

// Waits until the session delivered that many frames and what they started ran.
bool untilFramesDelivered(CaptureSession& session, size_t delivered) {
    // The count alone is not enough: a delegate call that a frame caused may still be queued for
    // the main thread. If the first wait times out, the second is skipped and the result is false.
    return WAIT_FOR(session.framesDelivered() >= delivered) && WAIT_FOR(quv::test::nothingUnderWay());
}

}  // namespace

TEST(CameraCapture, QueuedFilesReachTheRunningSessionInOrderOffTheMainThreadAndWaitWhileItIsStopped) {
    auto session = std::make_shared<CaptureSession>();
    session->addInput(CaptureDevice::defaultVideoDevice());
    auto seen = watchFrames(*session);
    // Two shapes, one wide and one tall, make the order of arrival visible in the recorded sizes
    // alone.
    const fs::path small = writeQrPicture(sandbox::tmp() / "a.png", {100, 50}, {});
    const fs::path large = writeQrPicture(sandbox::tmp() / "b.png", {60, 120}, {});
    cameraFrames::queueFile(small);
    EXPECT_EQ(cameraFrames::pendingCount(), 1u) << "nobody takes frames before a session runs";
    session->startRunning();
    ASSERT_TRUE(untilFramesDelivered(*session, 1));
    session->stopRunning();
    cameraFrames::queueFile(large);
    cameraFrames::queueFile(sandbox::tmp() / "missing.png");
    cameraFrames::queueFile(small);
    WAIT_FOR(quv::test::nothingUnderWay());
    EXPECT_EQ(cameraFrames::pendingCount(), 3u);
    session->startRunning();
    // One frame before the stop and the two readable files after it make 3, as the count goes on
    // when the same session starts again.
    ASSERT_TRUE(untilFramesDelivered(*session, 3));
    EXPECT_EQ(cameraFrames::pendingCount(), 0u);
    std::lock_guard<std::mutex> lock(seen->mutex);
    EXPECT_EQ(seen->sizes, (std::vector<ui::Size>{{100, 50}, {60, 120}, {100, 50}}))
        << "an unreadable file makes no frame";
    EXPECT_TRUE(seen->allOffMain);
}

TEST(CameraCapture, WithoutACameraThereIsNoDeviceAndASessionWithoutInputTakesNoFrame) {
    MediaSources::setCameraDeviceAvailable(CameraDevice::Rear, false);
    EXPECT_EQ(CaptureDevice::defaultVideoDevice(), nullptr);
    ZBarReaderView reader;
    EXPECT_FALSE(reader.hasCamera());
    reader.start();
    EXPECT_FALSE(reader.isRunning());
    // This session gets no input, so startRunning() leaves it stopped and the queued file stays
    // pending.
    auto session = std::make_shared<CaptureSession>();
    session->startRunning();
    EXPECT_FALSE(session->isRunning());
    cameraFrames::queueFile(writeQrPicture(sandbox::tmp() / "a.png", {40, 40}, {}));
    WAIT_FOR(quv::test::nothingUnderWay());
    EXPECT_EQ(cameraFrames::pendingCount(), 1u);
}

TEST(CameraCapture, TheCodeOutputReportsTheKindsAskedForInsideItsAreaOnItsQueue) {
    // Two codes side by side in the upper half; a third alone in the lower half.
    const fs::path frame = framePicture("three", {{.text = "left", .where = {10, 20, 140, 140}},
                                                  {.text = "right", .where = {170, 20, 140, 140}},
                                                  {.text = "below", .where = {90, 300, 140, 140}}});
    // Interest is given in fractions, with x going down and y going across. {0, 0, 0.5, 0.5} is
    // thus 0 to 240 down and 0 to 160 across, the upper left quarter: it holds "left" (10 to 150
    // across), but neither "right", which starts at 170 across, nor "below", which starts at 300
    // down.
    struct Case {
        const char* name;
        std::vector<std::string> types;  // empty: every kind offered
        ui::Rect interest;               // sensor axes: x runs down the picture
        std::vector<std::string> texts;
    } cases[] = {
        {.name = "whole frame", .interest = {0, 0, 1, 1}, .texts = {"below", "left", "right"}},
        {.name = "upper half", .interest = {0, 0, 0.5, 1}, .texts = {"left", "right"}},
        {.name = "lower half", .interest = {0.5, 0, 0.5, 1}, .texts = {"below"}},
        {.name = "left half", .interest = {0, 0, 0.5, 0.5}, .texts = {"left"}},
        {.name = "bar codes only", .types = {"EAN-13"}, .interest = {0, 0, 1, 1}, .texts = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto heard = std::make_shared<CodesHeard>();
        auto output = std::make_shared<CaptureMetadataOutput>();
        output->setMetadataObjectsDelegate(heard, &dispatch::main());
        output->setMetadataObjectTypes(c.types.empty() ? output->availableMetadataObjectTypes() : c.types);
        output->setRectOfInterest(c.interest);
        // A new session for each case starts its frame count at 0, so waiting for 1 means this
        // case's frame.
        auto session = std::make_shared<CaptureSession>();
        session->addInput(CaptureDevice::defaultVideoDevice());
        session->addOutput(output);
        session->startRunning();
        cameraFrames::queueFile(frame);
        ASSERT_TRUE(untilFramesDelivered(*session, 1));
        session->stopRunning();
        std::vector<std::string> texts;
        for (const auto& delivery : heard->deliveries)
            for (const auto& object : delivery) texts.push_back(object.stringValue);
        // The order in which the codes of one frame are reported is not under test, so the texts
        // are sorted to match the alphabetical lists above.
        std::sort(texts.begin(), texts.end());
        EXPECT_EQ(texts, c.texts);
        // Not exactly one: the bar code case finds nothing, and a frame without matches may bring
        // no call.
        EXPECT_LE(heard->deliveries.size(), 1u) << "one delivery per frame";
        EXPECT_TRUE(heard->onMain);
    }
}

// The axes are swapped and the result is clipped to the picture. {0.25, 0.5, 0.5, 0.25} on 200 by
// 400 starts 0.25 * 400 = 100 down and 0.5 * 200 = 100 across, and is 0.5 * 400 = 200 high and
// 0.25 * 200 = 50 wide. From 0.9 with length 0.5 only 0.1 is left, which is 10 of 100 pixels; a
// crop wholly outside gives an empty rectangle at the origin.
TEST(CameraCapture, SensorCropsMapAcrossTheUprightPicture) {
    struct Case {
        ui::Rect crop;
        ui::Size picture;
        ui::Rect expected;
    } cases[] = {
        {.crop = {0, 0, 1, 1}, .picture = {320, 480}, .expected = {0, 0, 320, 480}},
        {.crop = {0.25, 0.5, 0.5, 0.25}, .picture = {200, 400}, .expected = {100, 100, 50, 200}},
        {.crop = {0.9, 0.9, 0.5, 0.5}, .picture = {100, 100}, .expected = {90, 90, 10, 10}},
        {.crop = {2, 2, 1, 1}, .picture = {100, 100}, .expected = {0, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(codes::pictureRectOfSensorCrop(c.crop, c.picture), c.expected);
}

TEST(CameraCapture, TheReaderViewReadsFramesWhileItRunsAndTheStillReaderScansAPicture) {
    auto heard = std::make_shared<ReaderHeard>();
    auto reader = ui::View::make<ZBarReaderView>();
    reader->setFrame({0, 0, 320, 480});
    reader->setReaderDelegate(heard);
    ASSERT_TRUE(reader->hasCamera());
    reader->start();
    cameraFrames::queueFile(framePicture("link", {{.text = "http://example.test/链接", .where = {80, 160, 160, 160}}}));
    // The blank picture still counts as a frame, so the wait for 2 covers it and the texts show
    // that it added nothing.
    cameraFrames::queueFile(framePicture("blank", {}));
    ASSERT_TRUE(untilFramesDelivered(*reader->session(), 2));
    EXPECT_EQ(heard->texts, (std::vector<std::string>{"http://example.test/链接"}));
    reader->stop();
    cameraFrames::queueFile(framePicture("later", {{.text = "later", .where = {80, 160, 160, 160}}}));
    // Gives a read that should not happen time to finish; without it the check below could pass
    // too early.
    WAIT_FOR(quv::test::nothingUnderWay());
    EXPECT_EQ(heard->texts.size(), 1u) << "a stopped reader reads nothing";

    ZBarReaderController still;
    auto picture = quv::test::qrPicture({300, 300}, {{.text = "still", .where = {50, 50, 200, 200}}});
    auto symbols = still.scanImage(*picture);
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_EQ(symbols[0].type, "QR-Code");
    EXPECT_EQ(symbols[0].data, "still");
    // Only the centre is compared, so the test allows bounds that differ somewhat from the drawn
    // square.
    EXPECT_TRUE(ui::Rect(50, 50, 200, 200).contains(symbols[0].bounds.center()));
    EXPECT_TRUE(still.scanImage(*quv::test::qrPicture({300, 300}, {})).empty());
    EXPECT_TRUE(still.scanImage(*ui::Image::placeholder({30, 30})).empty());
}
