#pragma once
// One observable value: observers hear every change with the new and the old
// value, in the order they started observing, on the thread that set it (after
// the value's lock is released, so an observer may read or set it again).
// Once removeObserver returns, that observer is not called again (a call
// already running may finish). Thread-safe.
//
//   platform::Observable<Rect> chatToolFrame;
//   auto token = chatToolFrame.addObserver([](const Rect& now, const Rect& before) { ... });
//   chatToolFrame.set(frame);
//   chatToolFrame.removeObserver(token);
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/foundation/Dispatch.h"

namespace platform {

template <class T>
class Observable {
public:
    using Observer = std::function<void(const T& newValue, const T& oldValue)>;

    Observable() = default;
    explicit Observable(T initial) : value_(std::move(initial)) {}
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    T get() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return value_;
    }

    // Stores the value; observers hear it when it differs from the old one.
    void set(T value) {
        T old;
        std::vector<std::shared_ptr<Entry>> heard;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (value_ == value) return;
            old = std::exchange(value_, value);
            heard = entries_;
        }
        for (const auto& entry : heard) {
            std::lock_guard<std::recursive_mutex> calling(entry->calling);
            if (entry->active) entry->observer(value, old);
        }
    }

    // Returns a token for removeObserver (never 0).
    uint64_t addObserver(Observer observer) {
        auto entry = std::make_shared<Entry>();
        entry->observer = std::move(observer);
        std::lock_guard<std::mutex> lock(mutex_);
        entry->token = ++lastToken_;
        entries_.push_back(entry);
        return entry->token;
    }

    // As addObserver, but the observer hears each change later on the main
    // queue, in order, whichever thread set the value; a change not yet
    // heard when the observer is removed (on the main thread) is dropped.
    uint64_t addMainQueueObserver(Observer observer) {
        auto entry = std::make_shared<Entry>();
        std::weak_ptr<Entry> weakEntry = entry;
        entry->observer = [weakEntry, observer = std::move(observer)](const T& now, const T& before) {
            dispatch::main().async([weakEntry, observer, now, before] {
                auto alive = weakEntry.lock();
                if (alive && alive->active) observer(now, before);
            });
        };
        std::lock_guard<std::mutex> lock(mutex_);
        entry->token = ++lastToken_;
        entries_.push_back(entry);
        return entry->token;
    }

    void removeObserver(uint64_t token) {
        std::shared_ptr<Entry> removed;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (auto it = entries_.begin(); it != entries_.end(); ++it) {
                if ((*it)->token == token) {
                    removed = *it;
                    entries_.erase(it);
                    break;
                }
            }
        }
        if (!removed) return;
        // Waits for a call running on another thread; the observer's own
        // thread may remove it from inside the call.
        std::lock_guard<std::recursive_mutex> calling(removed->calling);
        removed->active = false;
    }

    size_t observerCount() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return entries_.size();
    }

private:
    struct Entry {
        uint64_t token = 0;
        Observer observer;
        std::recursive_mutex calling;
        bool active = true;
    };
    mutable std::mutex mutex_;
    T value_{};
    std::vector<std::shared_ptr<Entry>> entries_;
    uint64_t lastToken_ = 0;
};

}  // namespace platform
