/*
 * Implements the cache as a recency list plus a map from key to list position, both guarded by the
 * cache's own mutex. Storing and reading move an entry to the front, and trimming removes from the
 * back. A process-wide registry of live caches, with its own mutex, serves purgeAll, which locks
 * the registry first and then each cache in turn. Removed values are handed out of the locked
 * region before release, since their destructors may call back into a cache.
 */
#include "platform/foundation/MemoryCache.h"

#include <list>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

namespace platform {

struct MemoryCache::State {
    struct Entry {
        std::string key;
        std::shared_ptr<void> value;
        // The exact type the value was stored under; the value itself is held as void, so this is
        // what makes the cast back in get valid.
        std::type_index type;
        size_t cost;
    };
    using Order = std::list<Entry>;  // most recently used first

    mutable std::mutex mutex;
    mutable Order order;
    // List iterators stay valid while other entries come, go or move, so they can be kept here.
    // The two containers must always hold the same keys.
    std::unordered_map<std::string, Order::iterator> index;
    size_t countLimit = 0;
    size_t costLimit = 0;
    size_t totalCost = 0;

    // Removes least recently used entries until the limits hold; the removed
    // values go to `dropped` so they are released outside the lock.
    void trim(std::vector<std::shared_ptr<void>>& dropped) {
        // A limit of 0 switches its test off. With a cost limit of 100, a total of 130 and a last
        // entry costing 40, one removal brings the total to 90 and the loop ends.
        while (!order.empty() && ((countLimit && order.size() > countLimit) || (costLimit && totalCost > costLimit))) {
            erase(std::prev(order.end()), dropped);
        }
    }
    // Takes the lock itself, unlike trim and erase, which expect the caller to hold it. The
    // entries are returned so that they die in the caller, after the unlock.
    Order takeAll() {
        Order old;
        std::lock_guard<std::mutex> lock(mutex);
        old.swap(order);
        index.clear();
        totalCost = 0;
        return old;
    }
    void erase(Order::iterator it, std::vector<std::shared_ptr<void>>& dropped) {
        totalCost -= it->cost;
        dropped.push_back(std::move(it->value));
        // The key lives in the list node, so the map entry has to go before the node does.
        index.erase(it->key);
        order.erase(it);
    }
};

namespace {

struct Registry {
    std::mutex mutex;
    std::set<MemoryCache*> caches;
};

Registry& registry() {
    static Registry* r = new Registry;  // outlives every static cache
    return *r;
}

}  // namespace

MemoryCache::MemoryCache() : state_(std::make_unique<State>()) {
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.caches.insert(this);
}

// Leaves the registry before state_ is destroyed. If a purge is running, this waits for it, so
// purgeAll never meets a cache whose state is gone.
MemoryCache::~MemoryCache() {
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.caches.erase(this);
}

void MemoryCache::purgeAll() {
    // Values are released after the registry is unlocked: releasing one may
    // destroy another cache.
    std::vector<State::Order> dropped;
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (MemoryCache* cache : r.caches) dropped.push_back(cache->state_->takeAll());
}

void MemoryCache::setCountLimit(size_t limit) {
    // Declared before the lock and therefore destroyed after it. In the other order, a value whose
    // destructor used this cache would lock the mutex a second time on the same thread.
    std::vector<std::shared_ptr<void>> dropped;
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->countLimit = limit;
    state_->trim(dropped);
}

void MemoryCache::setTotalCostLimit(size_t limit) {
    std::vector<std::shared_ptr<void>> dropped;
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->costLimit = limit;
    state_->trim(dropped);
}

size_t MemoryCache::countLimit() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->countLimit;
}

size_t MemoryCache::totalCostLimit() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->costLimit;
}

void MemoryCache::setErased(const std::string& key, std::shared_ptr<void> value, std::type_index type, size_t cost) {
    std::vector<std::shared_ptr<void>> dropped;
    std::lock_guard<std::mutex> lock(state_->mutex);
    // The old entry goes first, even when the new value is then not kept: with a cost limit of
    // 100, storing a value of cost 150 leaves the key absent.
    if (auto it = state_->index.find(key); it != state_->index.end()) state_->erase(it->second, dropped);
    if (!value || (state_->costLimit && cost > state_->costLimit)) return;
    state_->order.push_front(State::Entry{key, std::move(value), type, cost});
    state_->index.emplace(key, state_->order.begin());
    state_->totalCost += cost;
    state_->trim(dropped);
}

std::shared_ptr<void> MemoryCache::getErased(const std::string& key, std::type_index type) const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    auto it = state_->index.find(key);
    // Types must match exactly: a value stored as a derived class is not found when asked for as
    // its base.
    if (it == state_->index.end() || it->second->type != type) return nullptr;
    // Splicing relinks the node without copying it, so the iterator in the index still holds. A
    // read thus changes the eviction order, whereas contains does not.
    state_->order.splice(state_->order.begin(), state_->order, it->second);
    return it->second->value;
}

bool MemoryCache::contains(const std::string& key) const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->index.count(key) != 0;
}

void MemoryCache::remove(const std::string& key) {
    std::vector<std::shared_ptr<void>> dropped;
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (auto it = state_->index.find(key); it != state_->index.end()) state_->erase(it->second, dropped);
}

void MemoryCache::removeAll() {
    state_->takeAll();
}

size_t MemoryCache::count() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->order.size();
}

size_t MemoryCache::totalCost() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->totalCost;
}

}  // namespace platform
