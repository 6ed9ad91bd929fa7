/*
 * Checks the microphone, the clip player and the speech recognizer with scripted input: a WAV file
 * stands in for the voice, and a list of strings for the recognized words. Recording and playback
 * run on a virtual clock moved by hand, so sample counts and event times can be compared exactly.
 * The recognizer delivers its callbacks through the main run loop, which the test drains before it
 * reads its listener. The speaker's log is shared by all players, so the playback test needs it
 * empty at the start.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>

#include "platform/devices/Microphone.h"
#include "platform/devices/Speaker.h"
#include "platform/devices/SpeechRecognizer.h"
#include "platform/devices/Wav.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

// A sawtooth that repeats after 200 samples, from -10000 up to 9900 in steps of 100, so it fits in
// 16 bits. Its largest magnitude, 10000, is the very first sample, which the peak check in the
// recording test relies on.
std::vector<int16_t> ramp(size_t count) {
    std::vector<int16_t> out(count);
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<int16_t>((i % 200) * 100 - 10000);
    return out;
}

}  // namespace

// Where permission is already settled, the prompt's answer is set to the opposite of the expected
// result. A prompt shown by mistake would then change the outcome as well as the count.
TEST(Microphone, PermissionIsAskedOnceAndTheAnswerKept) {
    struct Case {
        const char* name;
        MediaAuthorization before;
        bool answer;
        bool allowed;
        int prompts;
        MediaAuthorization after;
    } cases[] = {
        {.name = "not asked, granted",
         .before = MediaAuthorization::NotDetermined,
         .answer = true,
         .allowed = true,
         .prompts = 1,
         .after = MediaAuthorization::Authorized},
        {.name = "not asked, refused",
         .before = MediaAuthorization::NotDetermined,
         .answer = false,
         .allowed = false,
         .prompts = 1,
         .after = MediaAuthorization::Denied},
        {.name = "granted before",
         .before = MediaAuthorization::Authorized,
         .answer = false,
         .allowed = true,
         .prompts = 0,
         .after = MediaAuthorization::Authorized},
        {.name = "refused before",
         .before = MediaAuthorization::Denied,
         .answer = true,
         .allowed = false,
         .prompts = 0,
         .after = MediaAuthorization::Denied},
        {.name = "restricted",
         .before = MediaAuthorization::Restricted,
         .answer = true,
         .allowed = false,
         .prompts = 0,
         .after = MediaAuthorization::Restricted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new microphone for each case, so the prompt count starts at zero and no earlier answer
        // is kept.
        Microphone mic;
        mic.setRecordPermission(c.before);
        mic.setPromptAnswer(c.answer);
        EXPECT_EQ(mic.requestRecordPermission(), c.allowed);
        // The second request must give the same result without asking again: the prompt count
        // below stays at 1 for the undecided cases and at 0 for the settled ones.
        EXPECT_EQ(mic.requestRecordPermission(), c.allowed);
        EXPECT_EQ(mic.promptCount(), c.prompts);
        EXPECT_EQ(mic.recordPermission(), c.after);
        // Without permission, record gives null instead of a recording that hears nothing.
        EXPECT_EQ(mic.record(sandbox::tmp() / "x.wav") != nullptr, c.allowed);
    }
}

TEST(Microphone, RecordsTwentyMillisecondBuffersAsTheClockAdvancesThenSilence) {
    ScopedVirtualClock clock;
    auto mic = Microphone::shared();
    mic->setRecordPermission(MediaAuthorization::Authorized);
    const auto input = ramp(1000);  // 125 ms
    const auto inputFile = sandbox::tmp() / "in.wav";
    ASSERT_TRUE(sandbox::writeFileAtomically(inputFile, wav::write(input, 8000)));
    ASSERT_TRUE(mic->setInputFile(inputFile));
    // Files of another format are refused and the input stays.
    ASSERT_TRUE(sandbox::writeFileAtomically(sandbox::tmp() / "stereo.wav", wav::write(input, 8000, 2)));
    EXPECT_FALSE(mic->setInputFile(sandbox::tmp() / "stereo.wav"));
    EXPECT_FALSE(mic->setInputFile(sandbox::tmp() / "missing.wav"));

    const auto file = sandbox::tmp() / "rec.wav";
    auto recording = mic->record(file);
    ASSERT_TRUE(recording);
    // At 8000 samples a second a 20 ms buffer holds 160 samples. 50 ms covers two of them, 320
    // samples, and the 10 ms left over do not count until their buffer is full.
    advanceClock(50ms);
    EXPECT_EQ(recording->sampleCount(), 320u) << "two whole buffers in 50 ms";
    // The peak is a magnitude scaled to full range: the ramp's first sample, -10000, gives 10000 /
    // 32768. Reading it also resets it, as the next line shows.
    EXPECT_NEAR(recording->takePeak(), 10000.0 / 32768, 1e-9);
    EXPECT_EQ(recording->takePeak(), 0) << "nothing new since the last reading";
    // One jump of the clock still delivers every buffer it passed.
    clock.advance(950ms);
    EXPECT_EQ(recording->stop(), true);
    EXPECT_FALSE(recording->isRecording());
    // 50 ms and 950 ms add up to one second: 50 buffers of 160 samples.
    EXPECT_EQ(recording->sampleCount(), 8000u);
    EXPECT_DOUBLE_EQ(recording->currentTime(), 1.0);

    const auto written = wav::read(*sandbox::readFile(file));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->format, (wav::Format{1, 1, 8000, 16}));
    const auto samples = written->samples16();
    ASSERT_EQ(samples.size(), 8000u);
    // The input ends after 1000 of the 8000 samples, inside the seventh buffer (samples 960 to
    // 1119). That buffer carries 40 samples of input and 120 of silence, so the switch to zeros
    // must happen per sample and not per buffer.
    EXPECT_TRUE(std::equal(input.begin(), input.end(), samples.begin()));
    EXPECT_TRUE(std::all_of(samples.begin() + 1000, samples.end(), [](int16_t s) { return s == 0; }));
    advanceClock(1s);
    EXPECT_EQ(recording->sampleCount(), 8000u) << "a stopped recording hears nothing more";
}

TEST(Speaker, PlaysForItsDurationPausesResumesAndStopsOnTheRecord) {
    ScopedVirtualClock clock;
    // Read once before playing; the event times expected below are offsets from this moment.
    const TimePoint start = Clock::nowTime();
    auto player = AudioPlayer::withData(wav::write(ramp(16000), 8000));  // 2 s
    ASSERT_TRUE(player);
    EXPECT_DOUBLE_EQ(player->duration(), 2.0);
    int finished = 0;
    player->onFinish = [&](bool ok) {
        EXPECT_TRUE(ok);
        EXPECT_TRUE(RunLoop::isMainThread());
        ++finished;
    };
    player->play();
    advanceClock(500ms);
    player->pause();
    advanceClock(10s);
    EXPECT_EQ(finished, 0) << "a paused clip does not end";
    player->play();
    // Half a second was played before the pause, so 1500 ms remain. Stopping 1 ms short shows that
    // the paused time was not counted and that the clip does not end early.
    advanceClock(1499ms);
    EXPECT_TRUE(player->isPlaying());
    advanceClock(1ms);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(finished, 1);

    auto second = AudioPlayer::withData(wav::write(ramp(8000), 8000));
    second->onFinish = [&](bool) { ++finished; };
    second->play();
    advanceClock(250ms);
    second->stop();
    // Well past the clip's one second, so a finish left scheduled by stop would have fired by now.
    advanceClock(5s);
    EXPECT_EQ(finished, 1) << "a stopped clip never calls its finish";

    using K = Speaker::EventKind;
    // An event holds the clip's number, its kind, the clock time and the position in the clip in
    // seconds. The 10 s pause moves the time of Resume to 10500 ms but leaves the position at 0.5;
    // the remaining 1.5 s put Finish at 12000 ms. The second clip starts at that same instant
    // because the clock has not moved. Clip numbers begin at 1, while clips() is indexed from 0.
    const std::vector<Speaker::Event> expected = {
        {1, K::Play, start, 0},
        {1, K::Pause, start + 500ms, 0.5},
        {1, K::Resume, start + 10500ms, 0.5},
        {1, K::Finish, start + 12000ms, 2.0},
        {2, K::Play, start + 12000ms, 0},
        {2, K::Stop, start + 12250ms, 0.25},
    };
    EXPECT_EQ(Speaker::shared()->events(), expected);
    const auto clips = Speaker::shared()->clips();
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0].samples, ramp(16000));
    EXPECT_EQ(clips[1].sampleRate, 8000);

    std::string why;
    // Data that is not WAV gives a null player, and the reason comes back through the optional
    // second argument.
    EXPECT_EQ(AudioPlayer::withData("#!AMR\n", &why), nullptr);
    EXPECT_FALSE(why.empty());
}

namespace {

// Flattens the callbacks into one list of strings, so a single comparison covers their content and
// their order. The error's message is dropped and only its code kept.
struct SpeechListener : SpeechRecognizerDelegate {
    std::vector<std::string> heard;
    void onBeginOfSpeech() override { heard.push_back("begin"); }
    void onEndOfSpeech() override { heard.push_back("end"); }
    void onResults(const std::string& text, bool isLast) override { heard.push_back(text + (isLast ? " (last)" : "")); }
    void onError(int code, const std::string&) override { heard.push_back("error " + std::to_string(code)); }
};

}  // namespace

TEST(SpeechRecognizer, AnswersEachSessionWithTheScriptedTranscript) {
    auto local = std::dynamic_pointer_cast<LocalSpeechRecognizer>(SpeechRecognizer::shared());
    ASSERT_TRUE(local);
    auto listener = std::make_shared<SpeechListener>();

    // A start without an id fails twice over: it returns false at once, and the delegate gets an
    // error when the loop runs.
    EXPECT_FALSE(local->startListening(listener)) << "no application id";
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"error 10111"}));

    listener->heard.clear();
    local->setAppId("app-id");
    local->setTranscript({"今天", "下雨"});
    EXPECT_TRUE(local->startListening(listener));
    EXPECT_TRUE(local->isListening());
    // Unlike the missing id, this refusal is silent towards the delegate: the list checked below
    // contains no error.
    EXPECT_FALSE(local->startListening(listener)) << "one session at a time";
    // The session ends at once, but its callbacks wait for the run loop.
    local->stopListening();
    EXPECT_FALSE(local->isListening());
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"begin", "end", "今天", "下雨 (last)"}));

    listener->heard.clear();
    local->startListening(listener);
    // Cancelled before the loop has turned, the session still reports its beginning. The stop that
    // follows must not bring back the end or the results.
    local->cancel();
    local->stopListening();
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"begin"})) << "a cancelled session tells nothing more";

    listener->heard.clear();
    // With nothing to recognize, the session ends in an error and not in an empty result.
    local->setTranscript({});
    local->startListening(listener);
    local->stopListening();
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"begin", "end", "error 10118"}));
    const auto sessions = local->sessions();
    // Only sessions that really started are kept: the start without an id and the one refused as
    // busy are not among the three.
    ASSERT_EQ(sessions.size(), 3u);
    EXPECT_EQ(sessions[0].appId, "app-id");
    EXPECT_TRUE(sessions[1].cancelled);
    EXPECT_TRUE(sessions[2].stopped);
}
