// The role's store of commands whose outcome is not known: which read ends
// an item (one that says the command took effect, whenever it was sent, or
// one sent at least the command's time-out after the unknown end that says
// it did not), and the notice at the end of that wait on which the screens
// read again; the wait on a clock that does not jump within a run, and by
// the stored wall times across a restart, whatever the system clock was set
// to; the entries no client wrote, dropped as unreadable.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/DataDefault.h"
#include "data/NetworkHelper.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "session/ServiceStateNotice.h"
#include "session/UnknownOutcomes.h"
#include "study/CPModuleData.h"

using namespace quv;

namespace {

constexpr int64_t kCmd = CPModuleData::kBusinessOpenCmd;

struct ReadCase {
    const char* name;
    OutcomeEffect effect;
    // What the read says: the item on, off, or nothing that tells.
    enum class Says { On, Off, Nothing } says;
    // When it was sent, after the unknown end, in milliseconds; the
    // command's time-out is 30 000.
    int64_t sentAfter;
    bool ends;
};

using Says = ReadCase::Says;

const ReadCase kReads[] = {
    {.name = "opened, read at once", .effect = OutcomeEffect::TurnsOn, .says = Says::On, .sentAfter = 0, .ends = true},
    {.name = "not opened, read at once",
     .effect = OutcomeEffect::TurnsOn,
     .says = Says::Off,
     .sentAfter = 0,
     .ends = false},
    {.name = "not opened, sent just before the wait ends",
     .effect = OutcomeEffect::TurnsOn,
     .says = Says::Off,
     .sentAfter = 29'999,
     .ends = false},
    {.name = "not opened, sent as the wait ends",
     .effect = OutcomeEffect::TurnsOn,
     .says = Says::Off,
     .sentAfter = 30'000,
     .ends = true},
    {.name = "cancelled, read at once",
     .effect = OutcomeEffect::TurnsOff,
     .says = Says::Off,
     .sentAfter = 0,
     .ends = true},
    {.name = "still opened, read at once",
     .effect = OutcomeEffect::TurnsOff,
     .says = Says::On,
     .sentAfter = 0,
     .ends = false},
    {.name = "still opened, sent late",
     .effect = OutcomeEffect::TurnsOff,
     .says = Says::On,
     .sentAfter = 45'000,
     .ends = true},
    {.name = "a renewal, read at once",
     .effect = OutcomeEffect::Unseen,
     .says = Says::On,
     .sentAfter = 0,
     .ends = false},
    {.name = "a renewal, shown at once",
     .effect = OutcomeEffect::Unseen,
     .says = Says::Nothing,
     .sentAfter = 10'000,
     .ends = false},
    {.name = "a renewal, shown late",
     .effect = OutcomeEffect::Unseen,
     .says = Says::Nothing,
     .sentAfter = 30'000,
     .ends = true},
};

}  // namespace

TEST(UnknownOutcomes, AReadEndsAnItemWhenItSaysItTookEffectOrWasSentOnceTheTimeOutHadPassed) {
    ASSERT_EQ(NetworkHelper::timeoutForCommand(kCmd), std::chrono::milliseconds(30'000));
    for (const ReadCase& c : kReads) {
        SCOPED_TRACE(c.name);
        platform::ScopedVirtualClock clock;
        const std::string key = UnknownOutcomes::serviceKey(6006, "RD");
        const std::string other = UnknownOutcomes::serviceKey(6007, "RD");
        UnknownOutcomes::remember(key, kCmd, c.effect, "请稍后在“业务详情”中查看");
        UnknownOutcomes::remember(other, kCmd, c.effect, "");
        const int64_t endedAt = UnknownOutcomes::readStart();
        ASSERT_TRUE(UnknownOutcomes::isRemembered(key));
        EXPECT_EQ(UnknownOutcomes::find(key)->text, "请稍后在“业务详情”中查看");
        // Answers come later than they were asked: the time they were sent decides.
        clock.advance(std::chrono::milliseconds(c.sentAfter + 20'000));
        if (c.says == Says::Nothing) {
            UnknownOutcomes::itemRead(endedAt + c.sentAfter, key);
        } else {
            UnknownOutcomes::stateRead(endedAt + c.sentAfter, key, c.says == Says::On);
        }
        EXPECT_EQ(UnknownOutcomes::isRemembered(key), !c.ends);
        EXPECT_TRUE(UnknownOutcomes::isRemembered(other)) << "another item stays";
        UnknownOutcomes::stateRead(endedAt + 30'000, key, c.effect != OutcomeEffect::TurnsOn);
        UnknownOutcomes::stateRead(endedAt + 30'000, other, c.effect != OutcomeEffect::TurnsOn);
        EXPECT_TRUE(UnknownOutcomes::all().empty());
    }
}

TEST(UnknownOutcomes, AtTheEndOfTheWaitTheScreensAreToldToReadAgain) {
    platform::ScopedVirtualClock clock;
    int notices = 0;
    std::vector<nlohmann::json> changes;
    auto center = platform::NotificationCenter::defaultCenter();
    center->addObserver(&notices, serviceState::kChangedNotification,
                        [&notices](const platform::Notification&) { ++notices; });
    center->addObserver(&changes, UnknownOutcomes::kChangedNotification,
                        [&changes](const platform::Notification& n) { changes.push_back(n.userInfo()); });
    const std::string key = UnknownOutcomes::ownServiceKey("HZ");
    UnknownOutcomes::remember(key, kCmd, OutcomeEffect::TurnsOn, "");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes.back().value("waitEnded", true), false);
    platform::advanceClock(std::chrono::milliseconds(29'999));
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(changes.size(), 1u);
    platform::advanceClock(std::chrono::milliseconds(1));
    EXPECT_EQ(notices, 1);
    // The item's own notice, for a screen whose reads the services notice does not start.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes.back().value("key", ""), key);
    EXPECT_EQ(changes.back().value("waitEnded", false), true);
    EXPECT_TRUE(UnknownOutcomes::isRemembered(key)) << "until a read says so";
    platform::advanceClock(std::chrono::milliseconds(60'000));
    EXPECT_EQ(notices, 1) << "once";
    EXPECT_EQ(changes.size(), 2u);
    UnknownOutcomes::stateRead(UnknownOutcomes::readStart(), key, false);
    EXPECT_FALSE(UnknownOutcomes::isRemembered(key));
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes.back().value("waitEnded", true), false);
    center->removeObserver(&notices);
    center->removeObserver(&changes);
}

namespace {

using namespace std::chrono_literals;

// Counts the notices that an item's wait is over.
struct WaitEnds {
    int count = 0;
    WaitEnds() {
        platform::NotificationCenter::defaultCenter()->addObserver(this, UnknownOutcomes::kChangedNotification,
                                                                   [this](const platform::Notification& n) {
                                                                       if (n.userInfo().value("waitEnded", false))
                                                                           ++count;
                                                                   });
    }
    ~WaitEnds() { platform::NotificationCenter::defaultCenter()->removeObserver(this); }
    WaitEnds(const WaitEnds&) = delete;
    WaitEnds& operator=(const WaitEnds&) = delete;
};

// Whether a read sent now that says "not on" leaves the item remembered.
bool aReadNowLeavesIt(const std::string& key) {
    UnknownOutcomes::stateRead(UnknownOutcomes::readStart(), key, false);
    return UnknownOutcomes::isRemembered(key);
}

}  // namespace

// Within a run the wait counts on the clock's monotonic reading: the system
// clock set forward neither ends it, nor does one set back make it longer.
TEST(UnknownOutcomes, ASystemClockSetForwardOrBackWithinARunNeitherEndsNorLengthensTheWait) {
    const struct {
        const char* name;
        std::chrono::milliseconds shift;
    } cases[] = {
        {.name = "set forward an hour", .shift = 1h},
        {.name = "set forward just past the wait", .shift = 21s},
        {.name = "set back an hour", .shift = -1h},
        {.name = "set back a day", .shift = -24h},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScopedVirtualClock clock;
        WaitEnds ends;
        const std::string key = UnknownOutcomes::serviceKey(6006, "A7");
        UnknownOutcomes::remember(key, kCmd, OutcomeEffect::TurnsOn, "在应用详情中查看");
        platform::advanceClock(10s);
        clock.clock().shiftWallTime(c.shift);
        platform::RunLoop::main().runUntilIdle();
        EXPECT_TRUE(aReadNowLeavesIt(key)) << "not ended early";
        platform::advanceClock(19'999ms);
        EXPECT_EQ(ends.count, 0);
        EXPECT_TRUE(aReadNowLeavesIt(key));
        platform::advanceClock(1ms);
        EXPECT_EQ(ends.count, 1) << "the wait ends on time";
        EXPECT_FALSE(aReadNowLeavesIt(key));
    }
}

// Across a restart the stored wall times say how much of the wait is left;
// a stored time later than now (a clock set back meanwhile) is read as now.
// An item found under way (the client ended while its command was out)
// ended, at the latest, its time-out after its sending, and waits from
// there; the end of that sending, should it come after the restart, changes
// nothing.
TEST(UnknownOutcomes, AcrossARestartTheStoredTimesSayWhatIsLeftOfTheWait) {
    const struct {
        const char* name;
        bool underWay;
        // The wall time between the end (or the sending) and the restart.
        std::chrono::milliseconds shift;
        std::chrono::milliseconds left;
    } cases[] = {
        {.name = "ended, started again 10 s later", .underWay = false, .shift = 10s, .left = 20s},
        {.name = "ended, the clock set back an hour", .underWay = false, .shift = -1h, .left = 30s},
        {.name = "ended, the clock set forward an hour", .underWay = false, .shift = 1h, .left = 0s},
        {.name = "under way, started again 5 s later", .underWay = true, .shift = 5s, .left = 55s},
        {.name = "under way, the clock set back an hour", .underWay = true, .shift = -1h, .left = 60s},
        {.name = "under way, the clock set forward an hour", .underWay = true, .shift = 1h, .left = 0s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScopedVirtualClock clock;
        const std::string key = UnknownOutcomes::exchangeKey("105");
        OutcomeSending sending;
        if (c.underWay) {
            sending = UnknownOutcomes::sending(key, kCmd, OutcomeEffect::Unseen, "在兑换记录中查看");
            ASSERT_TRUE(UnknownOutcomes::find(key) && UnknownOutcomes::find(key)->underWay);
        } else {
            UnknownOutcomes::remember(key, kCmd, OutcomeEffect::Unseen, "在兑换记录中查看");
        }
        // The client ends; the clock moves while it is away.
        clock.clock().shiftWallTime(c.shift);
        platform::SharedInstances::resetAll();
        platform::RunLoop::main().discardAll();
        WaitEnds ends;
        const auto found = UnknownOutcomes::find(key);
        ASSERT_TRUE(found);
        EXPECT_FALSE(found->underWay) << "its command is out in no run now";
        EXPECT_EQ(found->text, "在兑换记录中查看");
        if (c.underWay) {
            UnknownOutcomes::answered(sending, false);
            EXPECT_TRUE(UnknownOutcomes::isRemembered(key)) << "the earlier run's answer changes nothing";
        }
        if (c.left > 0ms) {
            EXPECT_TRUE(aReadNowLeavesIt(key));
            platform::advanceClock(c.left - 1ms);
            EXPECT_EQ(ends.count, 0);
            EXPECT_TRUE(aReadNowLeavesIt(key));
            platform::advanceClock(1ms);
            EXPECT_EQ(ends.count, 1);
        }
        EXPECT_FALSE(aReadNowLeavesIt(key)) << "a read sent now ends it";
    }
}

// An entry the store did not write (another program's, a damaged file's) is
// dropped as unreadable, whatever it holds: nothing of it is taken for an
// item, narrowed into one or summed past the range of its numbers.
TEST(UnknownOutcomes, AnEntryNoClientWroteIsDroppedAsUnreadable) {
    using nlohmann::json;
    platform::ScopedVirtualClock clock;
    const int64_t now = platform::Clock::nowMillis();
    const json written = {{"key", UnknownOutcomes::serviceKey(6006, "A9")},
                          {"cmd", kCmd},
                          {"effect", 0},
                          {"endedAt", now},
                          {"text", "在应用详情中查看"}};
    const auto with = [&written](const char* field, json value) {
        json entry = written;
        entry[field] = std::move(value);
        return entry;
    };
    const auto without = [&written](const char* field) {
        json entry = written;
        entry.erase(field);
        return entry;
    };
    const auto sentInstead = [&without](json value) {
        json entry = without("endedAt");
        entry["sentAt"] = std::move(value);
        return entry;
    };
    const struct {
        const char* name;
        json entry;
    } cases[] = {
        {.name = "endedAt 2^63-1", .entry = with("endedAt", std::numeric_limits<int64_t>::max())},
        {.name = "endedAt 2^64-1", .entry = with("endedAt", std::numeric_limits<uint64_t>::max())},
        {.name = "endedAt after the year 4000", .entry = with("endedAt", int64_t{64092211200001})},
        {.name = "endedAt negative", .entry = with("endedAt", -1)},
        {.name = "endedAt the least number", .entry = with("endedAt", std::numeric_limits<int64_t>::min())},
        {.name = "endedAt a fraction", .entry = with("endedAt", 1.5)},
        {.name = "endedAt a text", .entry = with("endedAt", std::to_string(now))},
        {.name = "sentAt 2^63-1", .entry = sentInstead(std::numeric_limits<int64_t>::max())},
        {.name = "sentAt negative", .entry = sentInstead(-30'000)},
        {.name = "both times", .entry = with("sentAt", now)},
        {.name = "no time", .entry = without("endedAt")},
        {.name = "effect 2^32", .entry = with("effect", int64_t{1} << 32)},
        {.name = "effect -1", .entry = with("effect", -1)},
        {.name = "effect 3", .entry = with("effect", 3)},
        {.name = "effect a flag", .entry = with("effect", false)},
        {.name = "no effect", .entry = without("effect")},
        {.name = "cmd 2^64-1", .entry = with("cmd", std::numeric_limits<uint64_t>::max())},
        {.name = "cmd a text", .entry = with("cmd", std::to_string(kCmd))},
        {.name = "no cmd", .entry = without("cmd")},
        {.name = "key a number", .entry = with("key", 9)},
        {.name = "key empty", .entry = with("key", "")},
        {.name = "no key", .entry = without("key")},
        {.name = "text a number", .entry = with("text", 5)},
        {.name = "no object", .entry = json::array({written})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(
            DataDefault::setObject(json::array({c.entry, with("key", UnknownOutcomes::serviceKey(6006, "A10"))}),
                                   UnknownOutcomes::kDefaultsKey, true));
        // A client starts with them.
        platform::SharedInstances::resetAll();
        platform::RunLoop::main().discardAll();
        const auto items = UnknownOutcomes::all();
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items.front().key, UnknownOutcomes::serviceKey(6006, "A10")) << "the entry a client wrote stays";
        EXPECT_FALSE(UnknownOutcomes::isRemembered(UnknownOutcomes::serviceKey(6006, "A9")));
        // Its wait ends, and the next write keeps only what was readable.
        platform::advanceClock(NetworkHelper::timeoutForCommand(kCmd));
        UnknownOutcomes::remember(UnknownOutcomes::serviceKey(6006, "A11"), kCmd, OutcomeEffect::TurnsOn, "");
        const auto stored = DataDefault::objectForKey(UnknownOutcomes::kDefaultsKey, true);
        ASSERT_TRUE(stored && stored->is_array());
        EXPECT_EQ(stored->size(), 2u) << stored->dump();
        DataDefault::removeWithKey(UnknownOutcomes::kDefaultsKey, true);
    }
}
