/*
 * Plays generated sine clips through the two shared voice players and checks the simulated
 * speaker's record against what the caller was told. The clips are encoded on the way in, so
 * sample count and strongest frequency show which clip came out decoded. Time is virtual: a clip
 * ends when a test has advanced the clock far enough. Both the delegate and the finish and error
 * blocks write into string lists, so one comparison covers the order and number of calls. Expected
 * clip ids count from 1, which relies on the speaker's record being empty when a test starts.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "data/AttachmentModels.h"
#include "data/DataResCache.h"
#include "input/QuvAudioPlayer.h"
#include "input/VoiceConverter.h"
#include "input/VoiceDisplay.h"
#include "platform/devices/Speaker.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Button.h"
#include "tests/input/VoiceSignals.h"
#include "tests/support/TestBackend.h"
#include "tests/support/Waiting.h"

using namespace std::chrono_literals;
using platform::Speaker;
using quv::QuvAudioPlayer;
using quv::YqAudioPlayer;
namespace fs = std::filesystem;

namespace {

using Kind = Speaker::EventKind;

// The pitch serves as the clip's mark: two clips of equal length are told apart by playing one at
// 440 Hz and the other at 300.
std::string clipOf(double seconds, double hz = 440) {
    return quv::VoiceConverter::encodeSamples(quv::test::sineSamples(hz, seconds));
}

// Drops the time of each event, so a whole play history can be compared in one equality.
std::vector<std::pair<uint64_t, Kind>> heardOnSpeaker() {
    std::vector<std::pair<uint64_t, Kind>> out;
    for (const auto& e : Speaker::shared()->events()) out.emplace_back(e.clip, e.kind);
    return out;
}

// Keeps the order of calls but not the error text; no test here depends on its wording.
struct HeardPlayer : quv::QuvAudioPlayerDelegate {
    std::vector<std::string> calls;
    void finishPlayAudio() override { calls.push_back("finish"); }
    void playError(const std::string&) override { calls.push_back("error"); }
};

// A bubble showing its playing mark in place of its play button.
class TestBubble : public quv::QuvAudioBubble {
public:
    TestBubble() : QuvAudioBubble(platform::ui::Rect{0, 0, 100, 40}) {
        button_ = View::make<platform::ui::Button>(platform::ui::Rect{0, 0, 40, 40});
        addSubview(button_);
    }
    std::shared_ptr<platform::ui::View> audioBtn() const override { return button_; }
    // Puts the bubble into the state a player has to undo. Call it before handing the bubble over,
    // or the checks on its restoring have nothing to find.
    void showPlaying() {
        button_->setHidden(true);
        auto mark = View::make<View>(platform::ui::Rect{0, 0, 40, 40});
        mark->setTag(QuvAudioPlayer::kPlayingMarkTag);
        addSubview(mark);
    }
    // Looks for the literal tag rather than kPlayingMarkTag, so changing the constant's value
    // makes the checks fail. The const_cast lets this const method call viewWithTag.
    bool showsPlaying() const { return const_cast<TestBubble*>(this)->viewWithTag(555) != nullptr; }

private:
    std::shared_ptr<platform::ui::Button> button_;
};

// Sets no audio bytes, so the player has to find the clip by its address, in the cache or at the
// back end.
std::shared_ptr<quv::AudioModel> modelAt(const std::string& url, double duration = 1) {
    auto model = std::make_shared<quv::AudioModel>();
    model->url = url;
    model->duration = duration;
    return model;
}

// Every file of the sandbox, relative to its root.
std::vector<std::string> sandboxFiles() {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(platform::sandbox::root()))
        if (e.is_regular_file()) out.push_back(fs::relative(e.path(), platform::sandbox::root()).string());
    return out;
}

// The clock is declared first, so it is in place before the player is fetched and outlives the
// other members. The player is shared between tests; each test therefore installs its own recorder
// before it plays.
class Players : public ::testing::Test {
protected:
    void SetUp() override { player->setDelegate(heard); }
    platform::ScopedVirtualClock clock;
    std::shared_ptr<QuvAudioPlayer> player = QuvAudioPlayer::sharedQuvAudioPlayer();
    std::shared_ptr<HeardPlayer> heard = std::make_shared<HeardPlayer>();
};

}  // namespace

TEST(VoiceDisplay, SecondsRoundedUpWithLegacyMilliseconds) {
    // Values above 1000 read as milliseconds: 1000 shows as 1000 seconds, while 1000.5 becomes
    // 1.0005 seconds and rounds up to 2. Negative durations show as 0.
    struct Case {
        double duration;
        const char* shown;
    } cases[] = {{1.0, "1\""},    {1.001, "2\""}, {3000, "3\""}, {59.2, "60\""}, {1000, "1000\""},
                 {1000.5, "2\""}, {0, "0\""},     {-4, "0\""},   {0.2, "1\""},   {60000, "60\""}};
    for (const auto& c : cases) EXPECT_EQ(quv::voiceDisplaySeconds(c.duration), c.shown) << c.duration;
}

TEST_F(Players, AClipPlaysToItsEndAndTellsTheDelegateOnce) {
    const auto start = platform::Clock::nowTime();
    player->bubble(nullptr, clipOf(2.0));
    EXPECT_TRUE(player->isPlaying());
    platform::advanceClock(500ms);
    player->pausePlaying();
    EXPECT_FALSE(player->isPlaying());
    // Time spent paused uses up none of the clip: 0.5 s played, 5 s paused and 1.5 s played put
    // the end of the 2 s clip at 7 s.
    platform::advanceClock(5s);
    player->play();
    platform::advanceClock(1500ms);
    EXPECT_EQ(heard->calls, (std::vector<std::string>{"finish"}));
    EXPECT_FALSE(player->isPlaying());
    const auto events = Speaker::shared()->events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events.back().kind, Kind::Finish);
    EXPECT_EQ(events.back().at, start + 7000ms);
    // What the speaker played is the clip, decoded.
    const auto clips = Speaker::shared()->clips();
    ASSERT_EQ(clips.size(), 1u);
    // 2 s at 8000 samples a second.
    EXPECT_EQ(clips[0].samples.size(), 16000u);
    EXPECT_EQ(quv::test::dominantFrequency(clips[0].samples), 440);
}

TEST_F(Players, UndecodableBytesAreAnErrorAndStopTellsNothing) {
    // The length is passed because the last byte is zero; without it the string would end there
    // and lose that byte.
    player->bubble(nullptr, std::string("#!AMR\n\x4C\x00", 8));  // a frame of mode 9
    EXPECT_EQ(heard->calls, (std::vector<std::string>{"error"}));
    player->bubble(nullptr, std::string("RIFF"));
    EXPECT_EQ(heard->calls, (std::vector<std::string>{"error", "error"}));
    EXPECT_TRUE(Speaker::shared()->clips().empty());

    player->bubble(nullptr, clipOf(1.0));
    platform::advanceClock(300ms);
    player->stop();
    // Runs well past the clip's 1 s, so a finish call still pending after the stop would show. The
    // speaker's id 1 also shows that the two refused inputs took no clip number.
    platform::advanceClock(5s);
    EXPECT_EQ(heard->calls, (std::vector<std::string>{"error", "error"}));
    EXPECT_EQ(heardOnSpeaker(), (std::vector<std::pair<uint64_t, Kind>>{{1, Kind::Play}, {1, Kind::Stop}}));
}

TEST_F(Players, ASecondClipReplacesTheFirstAndRestoresItsBubble) {
    auto first = platform::ui::View::make<TestBubble>();
    auto second = platform::ui::View::make<TestBubble>();
    first->showPlaying();
    player->bubble(first, clipOf(2.0));
    platform::advanceClock(1s);
    second->showPlaying();
    player->bubble(second, clipOf(1.0, 300));
    EXPECT_FALSE(first->showsPlaying()) << "the first bubble's mark (tag 555) is gone";
    EXPECT_FALSE(first->audioBtn()->isHidden()) << "and its play button is back";
    EXPECT_TRUE(second->showsPlaying());
    EXPECT_TRUE(second->audioBtn()->isHidden());
    // Long enough for the first clip's remaining second too, so a late finish from the replaced
    // clip would be counted.
    platform::advanceClock(5s);
    EXPECT_EQ(heard->calls, (std::vector<std::string>{"finish"})) << "only the second clip ends with a call";
    EXPECT_EQ(heardOnSpeaker(), (std::vector<std::pair<uint64_t, Kind>>{
                                    {1, Kind::Play}, {1, Kind::Stop}, {2, Kind::Play}, {2, Kind::Finish}}));
}

TEST_F(Players, StoredClipsPlayFromTheCacheOrTheBackEndAndJoinTheCache) {
    quv::test::TestBackend backend;
    const std::string cachedUrl = backend.baseUrl() + "/voice/cached.amr";
    const std::string fetchedUrl = backend.baseUrl() + "/voice/fetched.amr";
    // The back end has no file for this address, so playing it depends on the cache entry.
    quv::QuvAudioCache::sharedQuvAudioCache()->setAudioData(clipOf(1.0), cachedUrl);
    backend.serveFile("/voice/fetched.amr", clipOf(1.0, 300));

    player->bubble(nullptr, modelAt(cachedUrl));
    EXPECT_TRUE(player->isPlaying()) << "from the cache, at once";
    platform::advanceClock(1s);
    player->bubble(nullptr, modelAt(fetchedUrl));
    // A download answers later, so this one is waited for, unlike the cached clip above.
    ASSERT_TRUE(WAIT_FOR(player->isPlaying()));
    platform::advanceClock(1s);
    EXPECT_EQ(heard->calls, (std::vector<std::string>{"finish", "finish"}));
    EXPECT_EQ(backend.requests().size(), 1u) << "only the clip not in the cache was fetched";
    EXPECT_EQ(quv::QuvAudioCache::sharedQuvAudioCache()->audioDataForUrl(fetchedUrl), clipOf(1.0, 300));
    const auto clips = Speaker::shared()->clips();
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(quv::test::dominantFrequency(clips[1].samples), 300);

    // A clip the back end does not have.
    player->bubble(nullptr, modelAt(backend.baseUrl() + "/voice/missing.amr"));
    ASSERT_TRUE(WAIT_FOR(heard->calls.size() == 3));
    EXPECT_EQ(heard->calls.back(), "error");
}

TEST_F(Players, HostileAndNonWebAddressesNeverLeaveTheCacheFoldersOrReachADownload) {
    quv::test::TestBackend backend;
    // The back end answers the path as it arrives, decoded.
    backend.serveFile("/v/../../\"q'/../escape.amr", clipOf(1.0));
    // Once %2F and %22 are decoded, the path equals the one served above. The query adds more
    // parent steps and quotes that must not reach a file name.
    const std::string hostile = backend.baseUrl() + "/v/..%2F..%2F%22q'%2F..%2Fescape.amr?x=/../../\"'";
    player->bubble(nullptr, modelAt(hostile));
    ASSERT_TRUE(WAIT_FOR(player->isPlaying()));
    platform::advanceClock(1s);
    EXPECT_EQ(heard->calls, (std::vector<std::string>{"finish"}));
    for (const auto& file : sandboxFiles()) {
        EXPECT_TRUE(file.starts_with("Library/Caches/audio/") || file.starts_with("Library/Caches/audiosCache/"))
            << file;
        EXPECT_EQ(file.find(".."), std::string::npos) << file;
        EXPECT_EQ(file.find('"'), std::string::npos) << file;
    }

    // Addresses of other schemes are refused before anything is read, even
    // when the cache holds bytes under them.
    const fs::path local = platform::sandbox::tmp() / "local.amr";
    ASSERT_TRUE(platform::sandbox::writeFileAtomically(local, clipOf(1.0)));
    // Starts all three records afresh, so the closing checks speak of the refused addresses alone.
    backend.clearRequests();
    heard->calls.clear();
    Speaker::shared()->clear();
    for (const std::string& address : {"file://" + local.string(), "FILE:" + local.string(), local.string(),
                                       std::string("ftp://127.0.0.1/x.amr"), std::string("")}) {
        SCOPED_TRACE(address);
        if (!address.empty()) quv::QuvAudioCache::sharedQuvAudioCache()->setAudioData(clipOf(1.0), address);
        player->bubble(nullptr, modelAt(address));
        // Lets queued work run, so a download or playback started by mistake would show in the
        // checks.
        platform::RunLoop::main().runUntilIdle();
        EXPECT_EQ(heard->calls.back(), "error");
        EXPECT_FALSE(player->isPlaying());
    }
    EXPECT_EQ(heard->calls.size(), 5u);
    EXPECT_TRUE(Speaker::shared()->clips().empty()) << "nothing was read and played";
    EXPECT_TRUE(backend.requests().empty());
}

TEST(YqPlayer, EachClipEndsInExactlyOneBlockUnlessStoppedOrReplaced) {
    platform::ScopedVirtualClock clock;
    auto player = YqAudioPlayer::sharedYqAudioPlayer();
    std::vector<std::string> heard;
    // The blocks hold the name by value because they outlive this call, and the list by reference,
    // so the list must outlive the player's use of them.
    auto blocksFor = [&](const std::string& name) {
        return std::make_pair([&heard, name] { heard.push_back(name + " finished"); },
                              [&heard, name](const std::string&) { heard.push_back(name + " failed"); });
    };
    auto [aFinish, aError] = blocksFor("a");
    player->playWithAudioData(clipOf(1.0), aFinish, aError);
    platform::advanceClock(2s);
    auto [bFinish, bError] = blocksFor("b");
    player->playWithAudioData("not a clip", bFinish, bError);
    auto [cFinish, cError] = blocksFor("c");
    player->playWithAudioData(clipOf(1.0), cFinish, cError);
    platform::advanceClock(500ms);
    auto [dFinish, dError] = blocksFor("d");
    // Clip c is cut off half a second in and gets neither block, although d, which came after it,
    // fails itself. Neither b nor d takes a speaker id, so e is clip 3.
    player->playWithAudioModel(modelAt("file:///etc/passwd"), dFinish, dError);
    auto [eFinish, eError] = blocksFor("e");
    player->playWithAudioData(clipOf(1.0), eFinish, eError);
    platform::advanceClock(100ms);
    player->stop();
    platform::advanceClock(5s);
    EXPECT_EQ(heard, (std::vector<std::string>{"a finished", "b failed", "d failed"}));
    EXPECT_EQ(
        heardOnSpeaker(),
        (std::vector<std::pair<uint64_t, Kind>>{
            {1, Kind::Play}, {1, Kind::Finish}, {2, Kind::Play}, {2, Kind::Stop}, {3, Kind::Play}, {3, Kind::Stop}}));
}
