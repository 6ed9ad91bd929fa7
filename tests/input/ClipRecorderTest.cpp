// The clip kit every composer and chat records through: a real hold-to-talk
// button, the microphone on the virtual clock, the overlay, and what the kit
// says and hands over by its rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/AttachmentModels.h"
#include "input/ClipRecorder.h"
#include "input/HoldToTalkButton.h"
#include "input/RecordView.h"
#include "platform/devices/Microphone.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "tests/input/VoiceSignals.h"
#include "tests/support/OverlayTexts.h"
#include "tests/support/Waiting.h"
#include "tests/widgets/WidgetFixture.h"
#include "views/alerts/TzAlertView.h"

using namespace std::chrono_literals;

namespace {

namespace ui = platform::ui;
using quv::ClipRecorder;

// What the kit tells its composer, one line a call.
struct HeardClips : quv::ClipRecorderDelegate {
    std::vector<std::string> calls;
    bool holding = false;
    std::shared_ptr<quv::AudioParams> clip;

    void clipButtonPressed() override { calls.push_back("pressed"); }
    void clipRecordingBegan() override { calls.push_back("began"); }
    void clipRecordingTimedOut() override { calls.push_back("timed out"); }
    void clipRecordingFinished() override { calls.push_back("finished"); }
    bool holdsClip() const override { return holding; }
    void clipRecorded(const std::shared_ptr<quv::AudioParams>& recorded) override {
        calls.push_back("clip");
        clip = recorded;
    }
};

class ClipKit : public quv::test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        mic->setRecordPermission(platform::MediaAuthorization::Authorized);
        mic->setInputSamples(quv::test::sineSamples(440, 80.0));
    }
    void make(ClipRecorder::Rules rules) {
        if (button) button->removeFromSuperview();
        if (overlay) overlay->removeFromSuperview();
        heard = std::make_shared<HeardClips>();
        kit = ClipRecorder::make(heard, std::move(rules));
        button = quv::makeHoldToTalkButton(std::weak_ptr<quv::RecordStatusListener>(kit));
        button->setFrame({49, 500, 222, 30});
        window->addSubview(button);
        overlay = ui::View::make<quv::RecordView>(ui::Rect{110, 234, 100, 100});
        overlay->setHidden(true);
        window->addSubview(overlay);
        kit->setOverlay(overlay);
    }
    // The finger's moves: "down", "out" (well outside), "in", "up", or a hold of so many milliseconds.
    void play(const std::vector<std::string>& moves) {
        const ui::Point inside = button->convertPoint(button->bounds().center(), nullptr);
        ui::Point at = inside;
        for (const std::string& move : moves) {
            if (move == "down") {
                input.touchDown(1, at = inside);
                shownWhileHeld = !overlay->isHidden();
            } else if (move == "out") {
                input.touchMove(1, at = {inside.x, inside.y - 200});
                cancelLookWhileOut = overlay->showsCancel();
            } else if (move == "in") {
                input.touchMove(1, at = inside);
            } else if (move == "up") {
                input.touchUp(1, at);
            } else {
                platform::advanceClock(std::chrono::milliseconds(std::stoi(move)));
            }
        }
        WAIT_FOR(quv::test::nothingUnderWay());
        WAIT_FOR(!kit->recorder()->isRecording());
    }
    bool waitForFinish() {
        return WAIT_FOR(std::find(heard->calls.begin(), heard->calls.end(), "finished") != heard->calls.end());
    }
    // Every prompt shown now, each answered or left to go: "alert ...", "tz ...", "passing ...".
    std::vector<std::string> takePrompts() {
        std::vector<std::string> prompts;
        for (const auto& alert : ui::AlertView::visibleAlerts()) {
            std::string text = "alert " + alert->title().value_or("") + " | " + alert->message().value_or("") + " |";
            for (long i = 0; i < alert->numberOfButtons(); ++i)
                text += " " + alert->buttonTitleAtIndex(i).value_or("") + (i == alert->cancelButtonIndex() ? "*" : "");
            prompts.push_back(text);
            alert->dismissWithClickedButtonIndex(0, false);
        }
        for (const auto& view : ui::EventInjector::findAll(
                 [](const ui::View& v) { return dynamic_cast<const quv::TzAlertView*>(&v) && !v.isHidden(); })) {
            auto alert = std::dynamic_pointer_cast<quv::TzAlertView>(view);
            std::string text = "tz " + alert->message.value_or("") + " |";
            for (const auto& each : alert->buttons()) text += " " + each->currentTitle();
            prompts.push_back(text);
            for (const auto& each : alert->buttons()) input.tap(*each);
        }
        for (const auto& text : quv::test::progressOverlayTexts(quv::test::overlayIsShown)) {
            prompts.push_back("passing " + text);
        }
        letTimePass();
        letTimePass();
        return prompts;
    }

    std::shared_ptr<platform::Microphone> mic = platform::Microphone::shared();
    std::shared_ptr<HeardClips> heard;
    std::shared_ptr<ClipRecorder> kit;
    std::shared_ptr<ui::Button> button;
    std::shared_ptr<quv::RecordView> overlay;
    bool shownWhileHeld = false;
    bool cancelLookWhileOut = false;
};

const std::string kMicrophone = "tz 应用需要访问您的麦克风。\n请启用麦克风-设置/隐私/麦克风 | 知道了";
const std::string kOneClip = "tz 暂时只支持发一段语音,长按删除后再重新录音 | 知道了";

}  // namespace

TEST_F(ClipKit, TheFingerMakesAClipOfOneToSixtySecondsOrSaysWhyNot) {
    using TooShort = ClipRecorder::TooShort;
    struct Case {
        const char* name;
        ClipRecorder::Rules rules;
        bool microphone = true;
        bool holding = false;
        std::vector<std::string> moves;
        bool records = true;
        std::vector<std::string> calls;
        std::optional<double> seconds;
        std::vector<std::string> prompts;
    } cases[] = {
        {.name = "two and a half seconds released inside",
         .rules = {},
         .moves = {"down", "2500", "up"},
         .calls = {"pressed", "began", "finished", "clip"},
         .seconds = 2.5},
        {.name = "exactly one second is long enough",
         .rules = {.tooShort = TooShort::AlertOkAsCancel},
         .moves = {"down", "1000", "up"},
         .calls = {"pressed", "began", "finished", "clip"},
         .seconds = 1.0},
        {.name = "too short, said in passing",
         .rules = {},
         .moves = {"down", "800", "up"},
         .calls = {"pressed", "began", "finished"},
         .prompts = {"passing 录音时间不能太短"}},
        {.name = "too short, 确定 as the alert's cancel button",
         .rules = {.tooShort = TooShort::AlertOkAsCancel},
         .moves = {"down", "800", "up"},
         .calls = {"pressed", "began", "finished"},
         .prompts = {"alert 警告 | 录音时间不能太短 | 确定*"}},
        {.name = "too short, 确定 as the alert's other button",
         .rules = {.tooShort = TooShort::AlertOkAsOther},
         .moves = {"down", "800", "up"},
         .calls = {"pressed", "began", "finished"},
         .prompts = {"alert 警告 | 录音时间不能太短 | 确定"}},
        {.name = "seventy seconds held stop at sixty",
         .rules = {},
         .moves = {"down", "70000", "up"},
         .calls = {"pressed", "began", "timed out", "finished", "clip"},
         .seconds = 60.0},
        {.name = "released outside drops the recording",
         .rules = {},
         .moves = {"down", "2000", "out", "up"},
         .calls = {"pressed", "began"}},
        {.name = "out and back in still sends",
         .rules = {},
         .moves = {"down", "1500", "out", "in", "500", "up"},
         .calls = {"pressed", "began", "finished", "clip"},
         .seconds = 2.0},
        {.name = "the microphone refused",
         .rules = {.oneClip = true},
         .microphone = false,
         .holding = true,
         .moves = {"down", "2000", "up"},
         .records = false,
         .calls = {"pressed"},
         .prompts = {kMicrophone}},
        {.name = "one clip held already, said in an alert",
         .rules = {.oneClip = true},
         .holding = true,
         .moves = {"down", "2000", "up"},
         .records = false,
         .calls = {"pressed"},
         .prompts = {kOneClip}},
        {.name = "one clip held already, said in passing with the form's text",
         .rules = {.oneClip = true, .oneClipText = "只能一段", .oneClipPrompt = ClipRecorder::Prompt::Passing},
         .holding = true,
         .moves = {"down", "2000", "up"},
         .records = false,
         .calls = {"pressed"},
         .prompts = {"passing 只能一段"}},
        {.name = "a chat keeps no clip, so holding one changes nothing",
         .rules = {},
         .holding = true,
         .moves = {"down", "3000", "up"},
         .calls = {"pressed", "began", "finished", "clip"},
         .seconds = 3.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mic->setRecordPermission(c.microphone ? platform::MediaAuthorization::Authorized
                                              : platform::MediaAuthorization::Denied);
        make(c.rules);
        heard->holding = c.holding;
        shownWhileHeld = cancelLookWhileOut = false;
        play(c.moves);
        if (c.seconds || c.calls.size() > 2) {
            ASSERT_TRUE(waitForFinish());
        }
        EXPECT_EQ(heard->calls, c.calls);
        EXPECT_EQ(shownWhileHeld, c.records) << "the overlay shows while the finger records";
        EXPECT_TRUE(overlay->isHidden()) << "and goes when it ends";
        EXPECT_EQ(overlay->levelStep(), 0);
        if (std::find(c.moves.begin(), c.moves.end(), "out") != c.moves.end()) {
            EXPECT_TRUE(cancelLookWhileOut) << "outside, the overlay says a release drops it";
        }
        ASSERT_EQ(heard->clip != nullptr, c.seconds.has_value());
        if (c.seconds) {
            EXPECT_DOUBLE_EQ(heard->clip->duration, *c.seconds) << "in seconds";
            EXPECT_FALSE(heard->clip->isMp3);
            EXPECT_EQ(heard->clip->data.substr(0, 6), "#!AMR\n");
        }
        EXPECT_EQ(takePrompts(), c.prompts);
        EXPECT_FALSE(kit->recorder()->isRecording());
    }
}

TEST_F(ClipKit, TheOverlayFollowsTheLevelAndComesToTheFront) {
    make({});
    auto cover = ui::View::make<ui::View>(ui::Rect{0, 200, 320, 200});
    window->addSubview(cover);
    ASSERT_NE(window->subviews().back().get(), overlay.get());
    const ui::Point inside = button->convertPoint(button->bounds().center(), nullptr);
    input.touchDown(1, inside);
    EXPECT_EQ(window->subviews().back().get(), overlay.get()) << "in front of what was added later";
    platform::advanceClock(500ms);
    EXPECT_GT(overlay->levelStep(), 0) << "a sine at 8000 of 32767 shows a level";
    input.touchUp(1, inside);
    ASSERT_TRUE(waitForFinish());
    EXPECT_EQ(overlay->levelStep(), 0);
}
