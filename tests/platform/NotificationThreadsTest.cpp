/*
 * Checks who hears a post, on which thread and in what order. Observers without a queue are called
 * on the posting thread during post, while those given the main queue, and everything sent by
 * postOnMain, wait for the main run loop. An observer is removed by its owner's address, by owner
 * and name, or by token, and the later cases do this in the middle of a post and against posts
 * from other threads. The center is shared by the whole process, so the cases are kept apart by
 * what they register and remove.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/Waiting.h"

using namespace platform;

namespace {

// One call of an observer: which one, on what thread and with which posted number.
struct Delivery {
    std::string observer;
    std::thread::id thread;
    int value;
};

}  // namespace

TEST(NotificationThreads, DeliveredInRegistrationOrderOnTheRightThread) {
    auto center = NotificationCenter::defaultCenter();
    std::mutex mutex;
    std::vector<Delivery> got;
    auto record = [&](std::string name) {
        // The name is captured by value because it is a parameter that ends when record returns.
        // The mutex and the list outlive the observers' calls and are captured by reference.
        return [&, name](const Notification& n) {
            std::lock_guard<std::mutex> lock(mutex);
            // The cast throws unless the posted object is exactly an int, which is what the posts
            // below send.
            got.push_back({name, std::this_thread::get_id(), std::any_cast<int>(n.object)});
        };
    };
    // Only the address of this variable matters, as the key that ties the observers together.
    int owner = 0;
    center->addObserver(&owner, "changed", record("first"));
    center->addObserver(&owner, "changed", record("on main"), nullptr, &dispatch::main());
    center->addObserver(&owner, "changed", record("second"));
    center->addObserver(&owner, "other", record("other name"));

    std::thread::id poster;
    std::thread t([&] {
        poster = std::this_thread::get_id();
        center->post("changed", 1);
        center->post("changed", 2);
    });
    t.join();
    {
        // The block gives the lock back before the main loop runs. The "on main" observer takes
        // the same mutex, so holding it across runUntilIdle would deadlock.
        std::lock_guard<std::mutex> lock(mutex);
        ASSERT_EQ(got.size(), 4u);  // the main-queue observer waits for the main loop
        std::vector<std::pair<std::string, int>> order;
        for (const auto& d : got) {
            EXPECT_EQ(d.thread, poster);
            order.emplace_back(d.observer, d.value);
        }
        // The first post reaches both direct observers before the second begins, so the order is
        // by post and then by registration.
        EXPECT_EQ(order,
                  (std::vector<std::pair<std::string, int>>{{"first", 1}, {"second", 1}, {"first", 2}, {"second", 2}}));
        got.clear();
    }
    RunLoop::main().runUntilIdle();
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(got.size(), 2u);
    // The main-queue observer hears the two posts in the order they were made, with the values 1
    // and 2.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(got[i].observer, "on main");
        EXPECT_EQ(got[i].thread, std::this_thread::get_id());
        EXPECT_EQ(got[i].value, i + 1);
    }
}

TEST(NotificationThreads, PostOnMainDeliversLaterOnTheMainThreadWithItsPayload) {
    auto center = NotificationCenter::defaultCenter();
    // This list has no lock: the observer fills it from the main loop, after the worker has been
    // joined.
    std::vector<nlohmann::json> infos;
    std::atomic<bool> onMain{true};
    int owner = 0;
    center->addObserver(&owner, "loaded", [&](const Notification& n) {
        onMain = onMain && RunLoop::isMainThread();
        infos.push_back(n.userInfo());
    });
    std::thread worker([&] {
        center->postOnMain("loaded", {}, nlohmann::json{{"count", 3}});
        center->postOnMain("loaded");
    });
    // Joining before the next post fixes the order of all three.
    worker.join();
    // Even a post made on the main thread is put off, which is why the list is still empty right
    // after it.
    center->postOnMain("loaded", std::string("x"), nlohmann::json{{"last", true}});
    EXPECT_TRUE(infos.empty());
    RunLoop::main().runUntilIdle();
    EXPECT_TRUE(onMain);
    // A post without user info arrives with an empty object, not with null.
    EXPECT_EQ(infos, (std::vector<nlohmann::json>{{{"count", 3}}, nlohmann::json::object(), {{"last", true}}}));
}

TEST(NotificationThreads, SenderFilter) {
    auto center = NotificationCenter::defaultCenter();
    int a = 0, b = 0;
    struct Case {
        // A null sender here accepts every post. An observer bound to &a hears only posts from &a,
        // and not one that names no sender.
        const void* observed;
        const void* posted;
        bool delivered;
    } cases[] = {
        {nullptr, nullptr, true}, {nullptr, &a, true}, {&a, &a, true}, {&a, &b, false}, {&a, nullptr, false},
    };
    for (const auto& c : cases) {
        int calls = 0;
        // Starts at an address that no case posts from, so a sender that was never recorded cannot
        // pass for a null one.
        const void* seen = &calls;
        auto token = center->addObserver(
            &calls, "n",
            [&](const Notification& n) {
                ++calls;
                seen = n.sender;
            },
            c.observed);
        center->post("n", {}, c.posted);
        EXPECT_EQ(calls, c.delivered ? 1 : 0);
        if (c.delivered) {
            EXPECT_EQ(seen, c.posted);
        }
        // The token removes this one registration. The post after it must leave the count where it
        // was.
        center->removeObserver(token);
        center->post("n", {}, c.posted);
        EXPECT_EQ(calls, c.delivered ? 1 : 0);
    }
}

// In the first post "screen" runs, removes both cell observers before their turn and adds "late",
// which is too new for a post already under way. "self" then runs and removes itself.
TEST(NotificationThreads, ObserversAddedOrRemovedDuringAPost) {
    auto center = NotificationCenter::defaultCenter();
    std::vector<std::string> calls;
    int screen = 0, cell = 0, late = 0;
    center->addObserver(&screen, "n", [&](const Notification&) {
        calls.push_back("screen");
        center->removeObserver(&cell);  // the cell goes away with the screen
        center->addObserver(&late, "n", [&](const Notification&) { calls.push_back("late"); });
    });
    center->addObserver(&cell, "n", [&](const Notification&) { calls.push_back("cell"); });
    center->addObserver(&cell, "n", [&](const Notification&) { calls.push_back("cell again"); });
    // Declared ahead of the registration so that the callback can refer to it. It is filled in
    // before the first post, and so before the callback needs it.
    ObserverToken self;
    self = center->addObserver(&screen, "n", [&](const Notification&) {
        calls.push_back("self");
        center->removeObserver(self);
    });
    center->post("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"screen", "self"}));
    calls.clear();
    // Removes what &screen still has under this name. Without it the second post would run the
    // screen callback again and add another "late".
    center->removeObserver(&screen, "n");
    center->post("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST(NotificationThreads, RemovalRacingWithPostsFromOtherThreads) {
    auto center = NotificationCenter::defaultCenter();
    std::atomic<bool> removed{false};
    std::atomic<int> afterRemoval{0}, delivered{0};
    int owner = 0;
    // All four share one owner, so the single removal below has to take every one of them.
    for (int i = 0; i < 4; ++i) {
        center->addObserver(&owner, "tick", [&](const Notification&) {
            ++delivered;
            if (removed) ++afterRemoval;  // only a call already under way may see it
        });
    }
    std::atomic<bool> stop{false};
    std::vector<std::thread> posters;
    for (int i = 0; i < 4; ++i) {
        posters.emplace_back([&] {
            while (!stop) center->post("tick");
        });
    }
    ASSERT_TRUE(WAIT_FOR(delivered > 100));
    center->removeObserver(&owner);
    // Raised only once removeObserver has returned, so any call that sees the flag outlived the
    // removal.
    removed = true;
    // Stopping after the flag is raised leaves the posting threads a chance to post once more with
    // the observers gone.
    stop = true;
    for (auto& t : posters) t.join();
    // Each of the four posting threads had at most one delivery under way.
    EXPECT_LE(afterRemoval, 4);
    int before = delivered;
    center->post("tick");
    // With all posters joined, one more post must add nothing at all.
    EXPECT_EQ(delivered, before);
}
