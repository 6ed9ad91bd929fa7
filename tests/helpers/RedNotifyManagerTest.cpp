/*
 * Posts red-dot flags into the shared manager and reads each area's answer in two ways: the bool
 * handed to the area's registered block, and the one returned by isShowRedWithAreaKey. Blocks are
 * heard through the main thread, so the tests wait before they compare what a HeardBadges
 * collected, while the query is read straight after a post. An area's answer is the OR of the
 * flags posted under it.
 */
#include <gtest/gtest.h>

#include <thread>

#include "helpers/RedNotifyManager.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/Waiting.h"

using namespace quv;

namespace {

using RedNotify = RedNotifyManager;

// Every state a block heard, on the main thread, in order.
struct HeardBadges {
    std::vector<bool> states;
    bool offMain = false;
    // The returned block keeps a plain pointer to this object, so the object must stay where it is
    // for as long as the block can be called.
    RedNotify::AreaBlock block() {
        return [this](bool show) {
            if (!platform::RunLoop::isMainThread()) offMain = true;
            states.push_back(show);
        };
    }
};

}  // namespace

TEST(RedNotifyManager, AreaShowsItsDotWhileAnyFlagIsSet) {
    auto manager = RedNotify::sharedRedNotifyManager();
    HeardBadges heard;
    manager->registerCallbackWithAreaKey(RedNotify::kCampusNotifyKey, heard.block());

    struct Step {
        const char* notifyKey;
        bool isShow;
        // What the whole area should show after this step, which can differ from the flag just
        // posted.
        bool areaShows;
    };
    // The third step clears one flag while the other is still set, so the dot stays; the fourth
    // clears the last one and it goes out. The final pair shows that a key needs no prior
    // declaration.
    const Step steps[] = {
        {RedNotify::kCampusFunctionNotifyKey, true, true},
        {RedNotify::kCampusToolsNotifyKey, true, true},
        {RedNotify::kCampusFunctionNotifyKey, false, true},
        {RedNotify::kCampusToolsNotifyKey, false, false},
        {"a.key.never.seen", true, true},
        {"a.key.never.seen", false, false},
    };
    std::vector<bool> expected;
    // All six posts go out without a wait between them. Each call must therefore carry the state
    // at the time of its own post: blocks that read the state when they ran would report the final
    // false six times.
    for (const Step& step : steps) {
        manager->postNotifyWithAreaKey(RedNotify::kCampusNotifyKey, step.notifyKey, step.isShow);
        expected.push_back(step.areaShows);
    }
    ASSERT_TRUE(WAIT_FOR(heard.states.size() == expected.size()));
    EXPECT_EQ(heard.states, expected);
    EXPECT_FALSE(heard.offMain);
    EXPECT_FALSE(manager->isShowRedWithAreaKey(RedNotify::kCampusNotifyKey));
    EXPECT_FALSE(manager->isShowRedWithAreaKey(RedNotify::kFocusKey));
}

TEST(RedNotifyManager, UnknownAreasAndMissingBlocksAreIgnoredAndTheLastBlockWins) {
    auto manager = RedNotify::sharedRedNotifyManager();
    HeardBadges unknown, first, second, campus;
    manager->registerCallbackWithAreaKey("cn.nerbo.other.Area", unknown.block());
    manager->postNotifyWithAreaKey("cn.nerbo.other.Area", "cn.nerbo.other.Area.x", true);
    EXPECT_FALSE(manager->isShowRedWithAreaKey("cn.nerbo.other.Area"));

    // No block yet for the focus area: the flag is recorded silently.
    manager->postNotifyWithAreaKey(RedNotify::kFocusKey, RedNotify::kFocusNotifyKey, true);
    // Registering does not replay the flag recorded above: first stays empty to the end, and
    // second hears the later false but no true.
    manager->registerCallbackWithAreaKey(RedNotify::kFocusKey, first.block());
    manager->registerCallbackWithAreaKey(RedNotify::kFocusKey, nullptr);
    manager->registerCallbackWithAreaKey(RedNotify::kFocusKey, second.block());
    // The flag survived three registrations, the null one included.
    EXPECT_TRUE(manager->isShowRedWithAreaKey(RedNotify::kFocusKey));
    manager->postNotifyWithAreaKey(RedNotify::kFocusKey, RedNotify::kFocusNotifyKey, false);

    // A later post to another area: once its block ran, every earlier one did.
    manager->registerCallbackWithAreaKey(RedNotify::kCampusNotifyKey, campus.block());
    manager->postNotifyWithAreaKey(RedNotify::kCampusNotifyKey, RedNotify::kCampusToolsNotifyKey, true);
    ASSERT_TRUE(WAIT_FOR(!campus.states.empty()));

    // An absent call cannot be waited for, which is why these checks come only after the campus
    // block has run.
    EXPECT_TRUE(unknown.states.empty());
    EXPECT_TRUE(first.states.empty());
    EXPECT_EQ(second.states, std::vector<bool>{false});
}

TEST(RedNotifyManager, ConcurrentPostsAndRegistrationsKeepEveryFlag) {
    auto manager = RedNotify::sharedRedNotifyManager();
    constexpr int kThreads = 6;
    constexpr int kPosts = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([manager, t] {
            // The last round has i = 49, which is odd, so each thread's final post sets its flag.
            for (int i = 0; i < kPosts; ++i) {
                // Each thread ends with its own flag set in the campus area.
                manager->postNotifyWithAreaKey(RedNotify::kCampusNotifyKey, "flag." + std::to_string(t), i % 2 == 1);
                // Rounds 0, 10, 20, 30 and 40 swap the focus block while other threads are
                // posting.
                if (i % 10 == 0) manager->registerCallbackWithAreaKey(RedNotify::kFocusKey, [](bool) {});
                (void)manager->isShowRedWithAreaKey(RedNotify::kCampusNotifyKey);
            }
        });
    }
    // After the joins no post is still being made, so the block registered below hears just the
    // one for flag.0.
    for (auto& thread : threads) thread.join();
    HeardBadges heard;
    manager->registerCallbackWithAreaKey(RedNotify::kCampusNotifyKey, heard.block());
    manager->postNotifyWithAreaKey(RedNotify::kCampusNotifyKey, "flag.0", false);
    ASSERT_TRUE(WAIT_FOR(!heard.states.empty()));
    // flag.0 is cleared, flags 1..5 are still set.
    EXPECT_EQ(heard.states, std::vector<bool>{true});
}
