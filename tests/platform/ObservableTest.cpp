/*
 * Sets an Observable and checks what its observers are told. Plain observers are called during
 * set, in the order they were added, while main-queue observers hear the change later from the
 * main run loop. Setting an equal value tells nobody. Removal by token is tested between changes,
 * from inside a callback, against setters on other threads and with a delivery still waiting.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/foundation/Observable.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/Waiting.h"

using platform::Observable;

TEST(Observable, ObserversHearEachChangeWithNewAndOldInOrder) {
    Observable<int> value(1);
    std::vector<std::string> heard;
    const uint64_t first = value.addObserver([&](const int& now, const int& before) {
        heard.push_back("a " + std::to_string(before) + "->" + std::to_string(now));
    });
    value.addObserver([&](const int& now, const int& before) {
        heard.push_back("b " + std::to_string(before) + "->" + std::to_string(now));
    });
    value.set(2);
    value.set(2);  // no change, nothing heard
    // Only the "a" observer goes, so the step from 2 to 3 is heard by "b" alone.
    value.removeObserver(first);
    value.set(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"a 1->2", "b 1->2", "b 2->3"}));
    EXPECT_EQ(value.get(), 3);
    EXPECT_EQ(value.observerCount(), 1u);
}

TEST(Observable, AnObserverMaySetAndRemoveItselfWhileCalled) {
    Observable<int> value;
    std::vector<std::pair<int, int>> heard;
    uint64_t token = 0;
    // The token is assigned after the callback is made, so it is captured by reference and read
    // only once a change arrives.
    token = value.addObserver([&](const int& now, const int& before) {
        heard.emplace_back(before, now);
        // set(1) is heard as 0 to 1, and the nested set(5) as 1 to 5, where the observer removes
        // itself. set(7) still changes the value, but nobody hears it.
        if (now == 1) value.set(5);  // a nested change is heard in turn
        if (now == 5) value.removeObserver(token);
    });
    value.set(1);
    value.set(7);
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{0, 1}, {1, 5}}));
    EXPECT_EQ(value.get(), 7);
}

TEST(Observable, ThreadsSettingWhileAnObserverIsRemovedNeverCallItAfterwards) {
    Observable<int> value;
    std::atomic<bool> removed{false};
    std::atomic<int> lateCalls{0}, calls{0};
    const uint64_t token = value.addObserver([&](const int&, const int&) {
        if (removed) ++lateCalls;
        ++calls;
    });
    std::vector<std::thread> setters;
    for (int t = 0; t < 4; ++t) {
        setters.emplace_back([&value, t] {
            // The ranges of the threads do not overlap and none contains 0, so every one of the
            // 8000 sets is a real change.
            for (int i = 1; i <= 2000; ++i) value.set(t * 10000 + i);
        });
    }
    while (calls < 100) std::this_thread::yield();
    value.removeObserver(token);
    // Raised after the removal returns. A call still running at that point could count itself
    // late, so expecting 0 means that removal must wait for calls under way.
    removed = true;
    for (auto& setter : setters) setter.join();
    EXPECT_EQ(lateCalls, 0);
    EXPECT_EQ(value.observerCount(), 0u);
}

TEST(Observable, AMainQueueObserverHearsChangesOfAnyThreadOnTheMainThreadInOrder) {
    Observable<int> value;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::pair<int, int>> heard;
    // Neither this flag nor the list has a lock, because the callback is expected on the main
    // thread alone.
    bool offMain = false;
    const uint64_t token = value.addMainQueueObserver([&](const int& now, const int& before) {
        offMain = offMain || std::this_thread::get_id() != mainThread;
        heard.emplace_back(before, now);
    });
    std::thread([&value] {
        value.set(1);
        value.set(2);
    }).join();
    value.set(3);
    EXPECT_TRUE(heard.empty()) << "heard later, on the main queue";
    ASSERT_TRUE(WAIT_FOR(heard.size() == 3));
    // Each pair belongs to its own change. The value was already 3 when the first was heard, yet
    // it still reads 0 to 1.
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}}));
    EXPECT_FALSE(offMain);

    // A change not yet heard when the observer goes is dropped.
    value.set(4);
    // The change to 4 is queued by now but not delivered; the removal has to come before the loop
    // runs for the drop to be tested.
    value.removeObserver(token);
    platform::RunLoop::main().runUntilIdle();
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(value.observerCount(), 0u);
}
