#include <gtest/gtest.h>

#include <thread>

#include "helpers/RedNotifyManager.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/Waiting.h"

using namespace quv;

namespace {

using M = RedNotifyManager;

// Every state a block heard, on the main thread, in order.
struct Heard {
    std::vector<bool> states;
    bool offMain = false;
    M::AreaBlock block() {
        return [this](bool show) {
            if (!platform::RunLoop::isMainThread()) offMain = true;
            states.push_back(show);
        };
    }
};

}  // namespace

TEST(RedNotifyManager, AreaShowsItsDotWhileAnyFlagIsSet) {
    auto manager = M::sharedRedNotifyManager();
    Heard heard;
    manager->registerCallbackWithAreaKey(M::kCampusNotifyKey, heard.block());

    struct Step {
        const char* notifyKey;
        bool isShow;
        bool areaShows;
    };
    const Step steps[] = {
        {M::kCampusFunctionNotifyKey, true, true},  {M::kCampusToolsNotifyKey, true, true},
        {M::kCampusFunctionNotifyKey, false, true}, {M::kCampusToolsNotifyKey, false, false},
        {"a.key.never.seen", true, true},           {"a.key.never.seen", false, false},
    };
    std::vector<bool> expected;
    for (const Step& step : steps) {
        manager->postNotifyWithAreaKey(M::kCampusNotifyKey, step.notifyKey, step.isShow);
        expected.push_back(step.areaShows);
    }
    ASSERT_TRUE(WAIT_FOR(heard.states.size() == expected.size()));
    EXPECT_EQ(heard.states, expected);
    EXPECT_FALSE(heard.offMain);
    EXPECT_FALSE(manager->isShowRedWithAreaKey(M::kCampusNotifyKey));
    EXPECT_FALSE(manager->isShowRedWithAreaKey(M::kFocusKey));
}

TEST(RedNotifyManager, UnknownAreasAndMissingBlocksAreIgnoredAndTheLastBlockWins) {
    auto manager = M::sharedRedNotifyManager();
    Heard unknown, first, second, campus;
    manager->registerCallbackWithAreaKey("cn.nerbo.other.Area", unknown.block());
    manager->postNotifyWithAreaKey("cn.nerbo.other.Area", "cn.nerbo.other.Area.x", true);
    EXPECT_FALSE(manager->isShowRedWithAreaKey("cn.nerbo.other.Area"));

    // No block yet for the focus area: the flag is recorded silently.
    manager->postNotifyWithAreaKey(M::kFocusKey, M::kFocusNotifyKey, true);
    manager->registerCallbackWithAreaKey(M::kFocusKey, first.block());
    manager->registerCallbackWithAreaKey(M::kFocusKey, nullptr);
    manager->registerCallbackWithAreaKey(M::kFocusKey, second.block());
    EXPECT_TRUE(manager->isShowRedWithAreaKey(M::kFocusKey));
    manager->postNotifyWithAreaKey(M::kFocusKey, M::kFocusNotifyKey, false);

    // A later post to another area: once its block ran, every earlier one did.
    manager->registerCallbackWithAreaKey(M::kCampusNotifyKey, campus.block());
    manager->postNotifyWithAreaKey(M::kCampusNotifyKey, M::kCampusToolsNotifyKey, true);
    ASSERT_TRUE(WAIT_FOR(!campus.states.empty()));

    EXPECT_TRUE(unknown.states.empty());
    EXPECT_TRUE(first.states.empty());
    EXPECT_EQ(second.states, std::vector<bool>{false});
}

TEST(RedNotifyManager, ConcurrentPostsAndRegistrationsKeepEveryFlag) {
    auto manager = M::sharedRedNotifyManager();
    constexpr int kThreads = 6;
    constexpr int kPosts = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([manager, t] {
            for (int i = 0; i < kPosts; ++i) {
                // Each thread ends with its own flag set in the campus area.
                manager->postNotifyWithAreaKey(M::kCampusNotifyKey, "flag." + std::to_string(t), i % 2 == 1);
                if (i % 10 == 0) manager->registerCallbackWithAreaKey(M::kFocusKey, [](bool) {});
                (void)manager->isShowRedWithAreaKey(M::kCampusNotifyKey);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    Heard heard;
    manager->registerCallbackWithAreaKey(M::kCampusNotifyKey, heard.block());
    manager->postNotifyWithAreaKey(M::kCampusNotifyKey, "flag.0", false);
    ASSERT_TRUE(WAIT_FOR(!heard.states.empty()));
    // flag.0 is cleared, flags 1..5 are still set.
    EXPECT_EQ(heard.states, std::vector<bool>{true});
}
