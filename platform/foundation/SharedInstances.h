#pragma once
// Shared instances (the system's singletons) live in slots registered here,
// so that tests can drop every one of them between cases.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace platform {

class SharedInstances {
public:
    // Registers an action that forgets one shared instance.
    static void registerReset(std::function<void()> reset);
    // Forgets every shared instance, newest first. Tests call it between cases.
    static void resetAll();
};

// A lazily created shared instance:
//   std::shared_ptr<Foo> Foo::sharedFoo() { static platform::SharedSlot<Foo> slot; return slot.get(); }
// The instance is created with `T()` (or the factory) on first use after a reset.
template <class T>
class SharedSlot {
public:
    SharedSlot() = default;
    explicit SharedSlot(std::function<std::shared_ptr<T>()> factory) : factory_(std::move(factory)) {}

    std::shared_ptr<T> get() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!instance_) {
            instance_ = factory_ ? factory_() : std::make_shared<T>();
            if (!registered_) {
                registered_ = true;
                SharedInstances::registerReset([this] { reset(); });
            }
        }
        return instance_;
    }

    // The instance there is now, without making one (null when none is).
    std::shared_ptr<T> peek() {
        std::lock_guard<std::mutex> lock(mutex_);
        return instance_;
    }

    void reset() {
        std::shared_ptr<T> old;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            old.swap(instance_);
        }
    }

private:
    std::mutex mutex_;
    std::shared_ptr<T> instance_;
    std::function<std::shared_ptr<T>()> factory_;
    bool registered_ = false;
};

// An installable instance: what was last installed, else a default made on
// first use by the fallback (none without one). Forgotten at every reset, so
// each test starts from the default.
//   static platform::InstalledSlot<Prompts> slot([] { return std::make_shared<ConsolePrompts>(); });
template <class T>
class InstalledSlot {
public:
    explicit InstalledSlot(std::function<std::shared_ptr<T>()> fallback = nullptr) : fallback_(std::move(fallback)) {}

    std::shared_ptr<T> get() {
        std::lock_guard<std::mutex> lock(mutex_);
        registerOnce();
        if (!instance_ && fallback_) instance_ = fallback_();
        return instance_;
    }

    void install(std::shared_ptr<T> instance) {
        std::shared_ptr<T> old;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            registerOnce();
            old = std::exchange(instance_, std::move(instance));
        }
    }

private:
    void registerOnce() {
        if (registered_) return;
        registered_ = true;
        SharedInstances::registerReset([this] { install(nullptr); });
    }

    std::mutex mutex_;
    std::shared_ptr<T> instance_;
    std::function<std::shared_ptr<T>()> fallback_;
    bool registered_ = false;
};

}  // namespace platform
