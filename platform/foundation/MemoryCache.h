#pragma once
// A thread-safe in-memory cache: text keys to shared values, with an
// optional limit on the number of entries and on their total cost. When a
// limit is exceeded the least recently used entries go first. Every live
// cache can be emptied at once by MemoryCache::purgeAll() (a memory warning).
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

namespace platform {

class MemoryCache {
public:
    MemoryCache();
    ~MemoryCache();
    MemoryCache(const MemoryCache&) = delete;
    MemoryCache& operator=(const MemoryCache&) = delete;

    // 0 means no limit (the default).
    void setCountLimit(size_t limit);
    void setTotalCostLimit(size_t limit);
    size_t countLimit() const;
    size_t totalCostLimit() const;

    // Stores a value (replacing any under the key). A null value removes the key.
    // An entry whose cost alone exceeds the cost limit is not kept.
    template <class T>
    void set(const std::string& key, std::shared_ptr<T> value, size_t cost = 0) {
        setErased(key, std::static_pointer_cast<void>(std::const_pointer_cast<std::remove_const_t<T>>(value)),
                  typeid(std::remove_const_t<T>), cost);
    }
    // The value under the key; null when absent or stored with another type.
    template <class T>
    std::shared_ptr<T> get(const std::string& key) const {
        return std::static_pointer_cast<T>(getErased(key, typeid(std::remove_const_t<T>)));
    }

    bool contains(const std::string& key) const;
    void remove(const std::string& key);
    void removeAll();
    size_t count() const;
    size_t totalCost() const;

    // Drops every entry, as the system does under memory pressure.
    void simulateMemoryPressure() { removeAll(); }
    // Drops every entry of every live cache.
    static void purgeAll();

    struct State;

private:
    void setErased(const std::string& key, std::shared_ptr<void> value, std::type_index type, size_t cost);
    std::shared_ptr<void> getErased(const std::string& key, std::type_index type) const;

    std::unique_ptr<State> state_;
};

}  // namespace platform
