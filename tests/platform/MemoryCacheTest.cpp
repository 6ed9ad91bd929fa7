// The in-memory cache: limits, least-recently-used eviction and purging.
#include <gtest/gtest.h>

#include <thread>

#include "platform/foundation/MemoryCache.h"

namespace {

using platform::MemoryCache;

// The result follows the order of the candidates, not the order of storing or use, so an expected
// list has to name its keys in that same order.
std::vector<std::string> keysIn(const MemoryCache& cache, std::initializer_list<const char*> candidates) {
    std::vector<std::string> present;
    for (const char* k : candidates)
        if (cache.contains(k)) present.push_back(k);
    return present;
}

// Values come back only under the type they were stored with; another type and an absent key both
// give null. Type constness counts too: the text is stored and read as const std::string.
TEST(MemoryCache, StoresTypedValues) {
    MemoryCache cache;
    cache.set("n", std::make_shared<int>(7));
    cache.set("s", std::make_shared<const std::string>("中文"));
    ASSERT_NE(cache.get<int>("n"), nullptr);
    EXPECT_EQ(*cache.get<int>("n"), 7);
    EXPECT_EQ(*cache.get<const std::string>("s"), "中文");
    EXPECT_EQ(cache.get<std::string>("n"), nullptr);  // stored as another type
    EXPECT_EQ(cache.get<int>("missing"), nullptr);
    // Storing under a key already present replaces the value, so the count stays at 2 rather than
    // rising to 3.
    cache.set("n", std::make_shared<int>(8));
    EXPECT_EQ(*cache.get<int>("n"), 8);
    EXPECT_EQ(cache.count(), 2u);
    // Storing null removes the key. That leaves only "s", and removing it brings the count to 0.
    cache.set<int>("n", nullptr);
    EXPECT_FALSE(cache.contains("n"));
    cache.remove("s");
    EXPECT_EQ(cache.count(), 0u);
}

TEST(MemoryCache, LimitsEvictLeastRecentlyUsed) {
    struct Step {
        const char* key;
        size_t cost;
        // A read makes the key the most recently used. In the first case "a" is read before "c"
        // arrives, so "b" is the oldest and goes.
        const char* touch;  // read before storing
    };
    struct Case {
        // A countLimit of 0 sets no limit: the cases with limits 0 and 10 still keep two entries.
        // The cost limit is inclusive, since a total of exactly 10 is allowed.
        size_t countLimit, costLimit;
        std::vector<Step> steps;
        std::vector<std::string> kept;
        size_t totalCost;
    } cases[] = {
        {2, 0, {{"a", 0, nullptr}, {"b", 0, nullptr}, {"c", 0, "a"}}, {"a", "c"}, 0},
        {3, 0, {{"a", 0, nullptr}, {"b", 0, nullptr}, {"c", 0, nullptr}, {"d", 0, nullptr}}, {"b", "c", "d"}, 0},
        {0, 10, {{"a", 4, nullptr}, {"b", 4, nullptr}, {"c", 4, nullptr}}, {"b", "c"}, 8},
        {0, 10, {{"a", 4, nullptr}, {"b", 4, nullptr}, {"c", 4, "a"}}, {"a", "c"}, 8},
        {0, 10, {{"a", 4, nullptr}, {"b", 11, nullptr}}, {"a"}, 4},  // too costly to keep at all
        {0, 10, {{"a", 4, nullptr}, {"a", 9, nullptr}}, {"a"}, 9},   // replacing frees the old cost
        {2, 10, {{"a", 1, nullptr}, {"b", 1, nullptr}, {"c", 9, nullptr}}, {"b", "c"}, 10},
        {2, 10, {{"a", 1, nullptr}, {"b", 1, nullptr}, {"c", 10, nullptr}}, {"c"}, 10},
    };
    // With limits 2 and 10, costs 1, 1 and 9 break the count limit, so "a" goes and 1 + 9 = 10
    // fits. With a last cost of 10, "b" has to go as well. A single entry of cost 11 is not kept
    // and pushes nothing else out.
    for (const auto& c : cases) {
        MemoryCache cache;
        cache.setCountLimit(c.countLimit);
        cache.setTotalCostLimit(c.costLimit);
        for (const auto& s : c.steps) {
            if (s.touch) {
                // The read must find its key, or the case would not be testing recency at all.
                EXPECT_NE(cache.get<int>(s.touch), nullptr);
            }
            cache.set(s.key, std::make_shared<int>(1), s.cost);
        }
        EXPECT_EQ(keysIn(cache, {"a", "b", "c", "d"}), c.kept);
        EXPECT_EQ(cache.totalCost(), c.totalCost);
    }
    MemoryCache shrinking;
    for (const char* k : {"a", "b", "c", "d"}) shrinking.set(k, std::make_shared<int>(0), 1);
    // Lowering the limit evicts at once, without waiting for the next store. The two oldest keys,
    // "a" and "b", go.
    shrinking.setCountLimit(2);
    EXPECT_EQ(keysIn(shrinking, {"a", "b", "c", "d"}), (std::vector<std::string>{"c", "d"}));
}

TEST(MemoryCache, PressureAndPurgeReleaseValues) {
    auto first = std::make_unique<MemoryCache>();
    auto second = std::make_unique<MemoryCache>();
    auto value = std::make_shared<std::string>("picture");
    std::weak_ptr<std::string> watch = value;
    // Moving the pointer in leaves the cache as the sole owner, so the weak pointer expires
    // exactly when the cache lets go.
    first->set("p", std::move(value), 100);
    second->set("q", std::make_shared<int>(1));
    // Pressure is simulated on one cache only, and the entry in the second one stays. purgeAll
    // below empties both.
    first->simulateMemoryPressure();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(first->count(), 0u);
    EXPECT_EQ(first->totalCost(), 0u);
    EXPECT_EQ(second->count(), 1u);

    first->set("p", std::make_shared<int>(2));
    {
        MemoryCache gone;  // a destroyed cache is no longer reached
        gone.set("x", std::make_shared<int>(3));
    }
    MemoryCache::purgeAll();
    EXPECT_EQ(first->count(), 0u);
    EXPECT_EQ(second->count(), 0u);
    // The caches still work after a purge.
    second->set("q", std::make_shared<int>(4));
    EXPECT_EQ(*second->get<int>("q"), 4);
}

// A value whose release empties another cache, as a cache of screens that
// own caches would.
TEST(MemoryCache, PurgeWhileValuesOwnCaches) {
    struct Owner {
        std::unique_ptr<MemoryCache> inner = std::make_unique<MemoryCache>();
    };
    MemoryCache outer;
    auto owner = std::make_shared<Owner>();
    owner->inner->set("i", std::make_shared<int>(1));
    // The outer cache now holds the last reference, so the purge destroys the Owner and with it
    // the inner cache. purgeAll therefore has to cope with a cache being destroyed while it is
    // still at work.
    outer.set("o", std::move(owner));
    MemoryCache::purgeAll();
    EXPECT_EQ(outer.count(), 0u);
}

TEST(MemoryCache, ConcurrentUseKeepsLimits) {
    MemoryCache cache;
    cache.setCountLimit(16);
    cache.setTotalCostLimit(64);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&cache, t] {
            for (int i = 0; i < 500; ++i) {
                // 7 and 40 share no factor, so each thread walks through all 40 keys, well over
                // the limit of 16. The threads start one key apart and keep meeting on the same
                // keys.
                const std::string key = std::to_string((i * 7 + t) % 40);
                cache.set(key, std::make_shared<int>(i), static_cast<size_t>(i % 9));
                // Another thread may evict or purge the key between the store and the read, so
                // null is a normal answer here.
                if (auto v = cache.get<int>(key)) (void)*v;
                if (i % 97 == 0) MemoryCache::purgeAll();
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_LE(cache.count(), 16u);
    EXPECT_LE(cache.totalCost(), 64u);
}

}  // namespace
