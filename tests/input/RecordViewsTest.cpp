/*
 * Drives the overlay shown while recording and the view that plays a recorded clip. Levels reach
 * the overlay either directly or from a recorder fed through the shared microphone, with
 * OverlayDriver passing each report on. Clip views are worked by taps and long presses, and what
 * they did is read from their state, from the shared speaker's events and from the delegate. Time
 * passes through input.wait, so the waits are chosen to fit the lengths of the samples.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "data/AttachmentModels.h"
#include "input/AudioRecorder.h"
#include "input/RecordCustomView.h"
#include "input/RecordView.h"
#include "input/VoiceConverter.h"
#include "platform/devices/Microphone.h"
#include "platform/devices/Speaker.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/input/VoiceSignals.h"
#include "tests/widgets/WidgetFixture.h"

using namespace std::chrono_literals;
using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;
using quv::RecordCustomView;
using quv::RecordView;

namespace {

class RecordViews : public quv::test::WidgetTest {};

// The overlay follows the recorder's levels, as the screens wire it.
struct OverlayDriver : quv::AudioRecorderDelegate {
    // Must be set before recording starts, as each report uses it without a check.
    std::shared_ptr<RecordView> overlay;
    std::vector<int> steps;
    void AudioRecorderRealTimeLowPass(quv::AudioRecorder&, double level) override {
        overlay->updateDisplayWithValue(level);
        // Read after the update, so each entry is the step that this very report produced.
        steps.push_back(overlay->levelStep());
    }
};

// Notes whether the view still had a superview when the call came, which shows if the delegate
// hears before or after the removal.
struct DeleteWatcher : quv::RecordCustomViewDelegate {
    std::vector<std::string> heard;
    void recordView(RecordCustomView& view, const std::shared_ptr<quv::Model>& clip) override {
        heard.push_back(std::string(view.superview() ? "attached" : "detached") + ", " +
                        (std::dynamic_pointer_cast<quv::AudioParams>(clip) ? "params" : "other"));
    }
};

// Encodes a real tone of the stated length, so playing it takes as long as duration says. The
// duration is in seconds here.
std::shared_ptr<quv::AudioParams> paramsOf(double seconds) {
    auto params = std::make_shared<quv::AudioParams>();
    params->data = quv::VoiceConverter::encodeSamples(quv::test::sineSamples(440, seconds));
    params->duration = seconds;
    return params;
}

}  // namespace

// The step is the value times 8, rounded down and held between 0 and 7: 0.874 gives 6.99 and so 6,
// 0.875 gives 7, and 1.0 would give 8 but stays at 7. Negative values and NaN count as 0.
TEST_F(RecordViews, TheOverlayShowsEightLevelStepsAndItsTwoHints) {
    auto overlay = View::make<RecordView>(Rect{110, 200, 100, 100});
    overlay->setBackgroundColor(Color::withRGBA(0.3, 0.3, 0.3, 0.8));
    window->addSubview(overlay);
    struct Case {
        double value;
        int step;
    } cases[] = {{0, 0},     {0.124, 0}, {0.125, 1}, {0.5, 4},  {0.874, 6},
                 {0.875, 7}, {1.0, 7},   {5.0, 7},   {-1.0, 0}, {std::nan(""), 0}};
    for (const auto& c : cases) {
        overlay->updateDisplayWithValue(c.value);
        EXPECT_EQ(overlay->levelStep(), c.step) << c.value;
    }
    // More of the level steps are lit at step 7 than at step 0.
    const Rect bars{160, 206, 40, 60};
    overlay->updateDisplayWithValue(0);
    const int quiet = ink(*shoot("record-view-step0"), bars, Color::white());
    overlay->updateDisplayWithValue(1);
    const int loud = ink(*shoot("record-view-step7"), bars, Color::white());
    // Asks for a clear ratio instead of exact pixel counts, which depend on how the bars are
    // drawn.
    EXPECT_GT(loud, quiet * 3) << quiet << " " << loud;

    EXPECT_EQ(overlay->hintLabel()->text(), "上滑取消发送");
    overlay->recordDragExit();
    EXPECT_EQ(overlay->hintLabel()->text(), "松手取消发送");
    EXPECT_TRUE(overlay->showsCancel());
    shoot("record-view-cancel");
    overlay->recordDragEnter();
    EXPECT_EQ(overlay->hintLabel()->text(), "上滑取消发送");
    // Brings the cancel hint back, so that reset() has something to undo; the level is still at
    // step 7 from above.
    overlay->recordDragExit();
    overlay->reset();
    EXPECT_EQ(overlay->levelStep(), 0);
    EXPECT_FALSE(overlay->showsCancel());
    EXPECT_EQ(overlay->hintLabel()->text(), "上滑取消发送");
}

TEST_F(RecordViews, RecorderLevelsDriveTheOverlay) {
    auto mic = platform::Microphone::shared();
    mic->setRecordPermission(platform::MediaAuthorization::Authorized);
    // Silence, then a loud tone from 100 ms on.
    auto samples = quv::test::sineSamples(440, 1.0, 30000);
    // 800 samples at 8000 a second are the first 100 ms.
    std::fill(samples.begin(), samples.begin() + 800, 0);
    mic->setInputSamples(samples);
    auto driver = std::make_shared<OverlayDriver>();
    driver->overlay = View::make<RecordView>();
    auto recorder = std::make_shared<quv::AudioRecorder>();
    recorder->setDelegate(driver);
    recorder->begin();
    // Eight reports in 400 ms, one every 50 ms. The first two fall in the silence and give 0; then
    // L goes 0.276, 0.469, 0.604, 0.699, 0.765, 0.812, which times 8 and rounded down is 2, 3, 4,
    // 5, 6, 6.
    input.wait(400ms);
    recorder->cancel();
    // L rises as 0.3 * 0.92 + 0.7 * L from the third report on.
    EXPECT_EQ(driver->steps, (std::vector<int>{0, 0, 2, 3, 4, 5, 6, 6}));
}

TEST_F(RecordViews, AClipViewPlaysStopsAndShowsItsLength) {
    auto params = paramsOf(2.0);
    auto view = View::make<RecordCustomView>(params, Rect{10, 100, 120, 30});
    window->addSubview(view);
    // The button's frame is relative to the clip view, so it starts at 0, 0 and fills it.
    EXPECT_EQ(view->audioBtn()->frame(), (Rect{0, 0, 120, 30}));
    EXPECT_EQ(std::static_pointer_cast<platform::ui::Button>(view->audioBtn())->currentTitle(), "2\"");
    auto model = std::make_shared<quv::AudioModel>();
    model->duration = 3000;  // stored in milliseconds by older clips
    EXPECT_EQ(
        std::static_pointer_cast<platform::ui::Button>(View::make<RecordCustomView>(model)->audioBtn())->currentTitle(),
        "3\"");

    ASSERT_TRUE(input.tap(*view));
    EXPECT_TRUE(view->showsPlaying());
    // While playing, a subview with tag 555 stands in for the hidden button.
    EXPECT_NE(view->viewWithTag(555), nullptr);
    EXPECT_TRUE(view->audioBtn()->isHidden());
    input.wait(500ms);
    // The mark stops it (and leaves the view, so the tap is not read back).
    input.tap(*view);
    EXPECT_FALSE(view->showsPlaying());
    EXPECT_FALSE(view->audioBtn()->isHidden());
    ASSERT_TRUE(input.tap(*view));
    // A little longer than the 2 second clip, so this time it ends by itself and not by a tap.
    input.wait(2100ms);
    EXPECT_FALSE(view->showsPlaying()) << "the clip played to its end";

    // A second clip view takes the shared player over.
    auto other = View::make<RecordCustomView>(paramsOf(1.0), Rect{10, 150, 120, 30});
    window->addSubview(other);
    ASSERT_TRUE(input.tap(*view));
    input.wait(100ms);
    ASSERT_TRUE(input.tap(*other));
    EXPECT_FALSE(view->showsPlaying());
    EXPECT_FALSE(view->audioBtn()->isHidden());
    EXPECT_TRUE(other->showsPlaying());
    using K = platform::Speaker::EventKind;
    std::vector<K> kinds;
    for (const auto& e : platform::Speaker::shared()->events()) kinds.push_back(e.kind);
    // The whole test in order: play and stop by tap, play to the end, then play again, stopped by
    // the tap on the other view, which starts its own clip. The Stop must come before the last
    // Play.
    EXPECT_EQ(kinds, (std::vector<K>{K::Play, K::Stop, K::Play, K::Finish, K::Play, K::Stop, K::Play}));
}

TEST_F(RecordViews, ALongPressOffersDeleteOnlyWhenEditableAndTheDelegateHearsFirst) {
    auto view = View::make<RecordCustomView>(paramsOf(1.0), Rect{10, 100, 120, 30});
    auto watcher = std::make_shared<DeleteWatcher>();
    view->setDelegate(watcher);
    window->addSubview(view);
    ASSERT_TRUE(input.longPress(*view));
    // The long press itself is delivered; it just offers nothing until editing is allowed.
    EXPECT_FALSE(view->showDel()) << "not editable";
    view->setCanEdit(true);
    ASSERT_TRUE(input.longPress(*view));
    EXPECT_TRUE(view->showDel());
    shoot("record-custom-view-delete");
    ASSERT_TRUE(input.tap(*view->deleteBtn()));
    // "attached" shows that the delegate was called while the view was still in the window; the
    // next line shows it gone afterwards.
    EXPECT_EQ(watcher->heard, (std::vector<std::string>{"attached, params"}));
    EXPECT_EQ(view->superview(), nullptr);
}
