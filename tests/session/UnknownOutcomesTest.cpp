// The role's store of commands whose outcome is not known: which read ends
// an item (one that says the command took effect, whenever it was sent, or
// one sent at least the command's time-out after the unknown end that says
// it did not), and the notice at the end of that wait on which the screens
// read again.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/NetworkHelper.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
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
        const int64_t endedAt = platform::Clock::nowMillis();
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
    UnknownOutcomes::stateRead(platform::Clock::nowMillis(), key, false);
    EXPECT_FALSE(UnknownOutcomes::isRemembered(key));
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes.back().value("waitEnded", true), false);
    center->removeObserver(&notices);
    center->removeObserver(&changes);
}
