/*
 * Records from a simulated microphone on a virtual clock and checks the levels, the clip and the
 * calls that reach the delegate. Advancing the clock plays the input into the recorder; finishing,
 * or reaching the sixty-second limit, starts a conversion to AMR whose result arrives later. Tests
 * therefore wait for the clip, or for all work to end when nothing should arrive. The WAV files
 * under tmp are counted as well, as none may outlive its recording.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "input/AudioRecorder.h"
#include "input/VoiceConverter.h"
#include "platform/devices/Microphone.h"
#include "platform/devices/Wav.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "tests/input/VoiceSignals.h"
#include "tests/support/TestPaths.h"
#include "tests/support/Waiting.h"

using namespace std::chrono_literals;
using quv::AudioRecorder;
using quv::VoiceConverter;

namespace {

struct HeardRecorder : quv::AudioRecorderDelegate {
    std::vector<std::string> calls;
    std::vector<double> levels;
    // The negative value means that no clip has come yet; waitForClip relies on it.
    double seconds = -1;
    std::string amr;
    // Once a call comes on another thread this stays false, however many good calls follow.
    bool onMain = true;
    void AudioRecorderRecordFinished(AudioRecorder&, double audioTime, const std::string& audioData) override {
        onMain = onMain && platform::RunLoop::isMainThread();
        calls.push_back("finished");
        seconds = audioTime;
        amr = audioData;
    }
    void AudioRecorderRealTimeLowPass(AudioRecorder&, double level) override {
        onMain = onMain && platform::RunLoop::isMainThread();
        levels.push_back(level);
    }
    void recordTimeout(AudioRecorder&) override {
        onMain = onMain && platform::RunLoop::isMainThread();
        calls.push_back("timeout at " + std::to_string(platform::Clock::nowTime().time_since_epoch().count()));
    }
};

class Recorder : public ::testing::Test {
protected:
    void SetUp() override {
        mic->setRecordPermission(platform::MediaAuthorization::Authorized);
        recorder->setDelegate(heard);
    }
    // The recordings left under tmp.
    static size_t leftOver() {
        size_t n = 0;
        // With an error code instead of an exception, a tmp directory that cannot be opened counts
        // as empty.
        std::error_code ec;
        for (auto it = std::filesystem::directory_iterator(platform::sandbox::tmp(), ec);
             !ec && it != std::filesystem::directory_iterator(); ++it)
            n += it->path().extension() == ".wav";
        return n;
    }
    bool waitForClip() { return WAIT_FOR(heard->seconds >= 0); }

    // Declared first, so the virtual clock is in place before the recorder is made and goes only
    // after it.
    platform::ScopedVirtualClock clock;
    std::shared_ptr<platform::Microphone> mic = platform::Microphone::shared();
    std::shared_ptr<AudioRecorder> recorder = std::make_shared<AudioRecorder>();
    std::shared_ptr<HeardRecorder> heard = std::make_shared<HeardRecorder>();
};

}  // namespace

TEST_F(Recorder, ASineRecordingArrivesAsSecondsAndAmrOnTheMainThread) {
    mic->setInputSamples(quv::test::sineSamples(440, 3.0));
    recorder->begin();
    ASSERT_TRUE(recorder->isRecording());
    EXPECT_EQ(leftOver(), 1u);
    // Three seconds pass only on the virtual clock, which is why the length can be compared
    // exactly below.
    platform::advanceClock(3s);
    recorder->finish();
    EXPECT_FALSE(recorder->isRecording());
    ASSERT_TRUE(waitForClip());
    EXPECT_EQ(heard->seconds, 3.0);
    // AMR frames last 20 ms, so 3 s are 150 frames of 32 bytes, after a header of 6 bytes: 4806 in
    // all.
    ASSERT_EQ(heard->amr.size(), 6 + 150 * 32u);
    EXPECT_EQ(heard->amr.substr(0, 6), "#!AMR\n");
    EXPECT_EQ(VoiceConverter::amrFrameCount(heard->amr), 150u);
    // The clip is decoded again, and the tone must still be the 440 Hz that went in; the size
    // alone would not show that the sound survived.
    const auto decoded = platform::wav::read(*VoiceConverter::amrToWav(heard->amr))->samples16();
    EXPECT_EQ(quv::test::dominantFrequency(decoded), 440);
    EXPECT_EQ(heard->levels.size(), 60u) << "a level every 0.05 s";
    EXPECT_TRUE(heard->onMain);
    EXPECT_EQ(heard->calls, (std::vector<std::string>{"finished"}));
    EXPECT_EQ(leftOver(), 0u) << "the temporary WAV is removed";
}

TEST_F(Recorder, SixtySecondsEndInATimeoutAndTheClip) {
    const auto start = platform::Clock::nowTime().time_since_epoch().count();
    // There are ten seconds more input than the limit allows, and finish() is never called, so the
    // recorder has to stop by itself.
    mic->setInputSamples(quv::test::sineSamples(300, 70.0, 4000));
    recorder->begin();
    platform::advanceClock(70s);
    ASSERT_TRUE(waitForClip());
    // The clock counts milliseconds, so the timeout must come exactly 60000 after the start, and
    // before the clip.
    EXPECT_EQ(heard->calls, (std::vector<std::string>{"timeout at " + std::to_string(start + 60000), "finished"}));
    EXPECT_EQ(heard->seconds, 60.0);
    EXPECT_EQ(VoiceConverter::amrFrameCount(heard->amr), 3000u);
    EXPECT_EQ(heard->levels.size(), 1200u) << "no level after the limit";
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_EQ(leftOver(), 0u);
}

TEST_F(Recorder, LevelsArePeaksSmoothedEveryFiftyMilliseconds) {
    // Half-scale peaks for 100 ms, then silence.
    std::vector<int16_t> input(800);
    // At 8000 samples a second, 800 are 100 ms, or two levels. The loudest sample, 16384, is half
    // of full scale, so the peak is 0.5; the small negative ones must not change it.
    for (size_t i = 0; i < input.size(); ++i) input[i] = i % 2 ? 16384 : -100;
    mic->setInputSamples(input);
    recorder->begin();
    platform::advanceClock(200ms);
    ASSERT_EQ(heard->levels.size(), 4u);
    // Each level is 0.3 of the new peak plus 0.7 of the level before: 0.3 * 0.5 = 0.15, then 0.15
    // + 0.7 * 0.15 = 0.255. In silence only the second part is left: 0.1785, then 0.12495.
    const double expected[] = {0.15, 0.255, 0.1785, 0.12495};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(heard->levels[i], expected[i], 1e-9) << i;
    recorder->cancel();
}

TEST_F(Recorder, CancelTellsNothingAndABeginWhileRecordingIsIgnored) {
    ASSERT_TRUE(mic->setInputFile(std::filesystem::path(quv::test::fixturesDir()) / "voice-1s.wav"));
    recorder->begin();
    const auto file = recorder->recordingFile();
    platform::advanceClock(500ms);
    recorder->begin();
    EXPECT_EQ(recorder->recordingFile(), file) << "the recording under way goes on";
    recorder->cancel();
    platform::advanceClock(1s);
    // A call made by mistake could still be under way, so the test waits for all work to end
    // before it says that none came.
    WAIT_FOR(quv::test::nothingUnderWay());
    EXPECT_TRUE(heard->calls.empty());
    EXPECT_EQ(leftOver(), 0u);
    const size_t levels = heard->levels.size();

    // A new recording hears the fixture from its start.
    recorder->begin();
    platform::advanceClock(1s);
    // One second gives 20 levels. Those heard before the cancel are taken off, as the delegate
    // keeps them all.
    EXPECT_EQ(heard->levels.size(), levels + 20);
    recorder->finish();
    recorder->finish();  // once only
    ASSERT_TRUE(waitForClip());
    EXPECT_EQ(heard->seconds, 1.0);
    EXPECT_EQ(VoiceConverter::amrFrameCount(heard->amr), 50u);
    WAIT_FOR(quv::test::nothingUnderWay());
    EXPECT_EQ(heard->calls, (std::vector<std::string>{"finished"}));
}

TEST_F(Recorder, ARefusedMicrophoneRecordsNothing) {
    mic->setRecordPermission(platform::MediaAuthorization::NotDetermined);
    // The answer is set beforehand because canRecord() asks while the permission is undecided, and
    // here it is refused.
    mic->setPromptAnswer(false);
    EXPECT_FALSE(recorder->canRecord());
    EXPECT_EQ(mic->promptCount(), 1);
    recorder->begin();
    EXPECT_FALSE(recorder->isRecording());
    // Finishing with no recording under way must do nothing: no clip, no call and no file.
    recorder->finish();
    platform::advanceClock(1s);
    WAIT_FOR(quv::test::nothingUnderWay());
    EXPECT_TRUE(heard->calls.empty());
    EXPECT_TRUE(heard->levels.empty());
    EXPECT_EQ(leftOver(), 0u);
}

// Stands outside the fixture, which would hold its recorder until the test ends. Here the last
// known pointer goes with the inner block, right after finish().
TEST(AudioRecorderThreads, ARecorderGoneBeforeItsConversionEndsTellsNobody) {
    platform::ScopedVirtualClock clock;
    platform::Microphone::shared()->setRecordPermission(platform::MediaAuthorization::Authorized);
    platform::Microphone::shared()->setInputSamples(quv::test::sineSamples(440, 2.0));
    auto heard = std::make_shared<HeardRecorder>();
    {
        auto recorder = std::make_shared<AudioRecorder>();
        recorder->setDelegate(heard);
        recorder->begin();
        platform::advanceClock(2s);
        recorder->finish();
    }
    ASSERT_TRUE(WAIT_FOR(quv::test::nothingUnderWay()));
    // With the background work done, a call to the delegate could still be queued on the main
    // loop. Running it until idle would let such a call show.
    platform::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(heard->calls.empty());
    std::error_code ec;
    EXPECT_TRUE(std::filesystem::is_empty(platform::sandbox::tmp(), ec));
}
