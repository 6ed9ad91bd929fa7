#pragma once
// One clock for the whole process. Production uses the system clock; tests
// install a VirtualClock and advance it, and every timer, delay, time-out and
// animation follows it.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

using Duration = std::chrono::milliseconds;
using TimePoint = std::chrono::time_point<std::chrono::system_clock, Duration>;

// A duration as fractional seconds, for animation and gesture arithmetic.
inline double inSeconds(Duration d) {
    return static_cast<double>(d.count()) / 1000.0;
}

class Clock {
public:
    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
    virtual bool isVirtual() const { return false; }

    // The process clock. Never null.
    static std::shared_ptr<Clock> current();
    // Replaces the process clock; nullptr restores the system clock.
    static void install(std::shared_ptr<Clock> clock);

    // Shorthand for current()->now().
    static TimePoint nowTime() { return current()->now(); }
    // Milliseconds since 1970 by the process clock.
    static int64_t nowMillis();

    // Called whenever the clock jumps (virtual clock advanced or replaced) so
    // that waiting run loops re-check their timers. Returns a token; pass it
    // to removeObserver to stop.
    using Observer = std::function<void()>;
    static uint64_t addObserver(Observer observer);
    static void removeObserver(uint64_t token);
    static void notifyObservers();
};

class SystemClock final : public Clock {
public:
    TimePoint now() const override;
};

// A clock that only moves when told to. Thread-safe.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(TimePoint start);
    VirtualClock();  // starts at 2026-01-01 08:00:00 Asia/Shanghai (00:00 UTC)
    TimePoint now() const override;
    bool isVirtual() const override { return true; }
    void advance(Duration by);
    void set(TimePoint to);

private:
    std::atomic<int64_t> millis_;
};

// Installs a VirtualClock for the lifetime of the guard.
class ScopedVirtualClock {
public:
    ScopedVirtualClock();
    explicit ScopedVirtualClock(TimePoint start);
    ~ScopedVirtualClock();
    ScopedVirtualClock(const ScopedVirtualClock&) = delete;
    ScopedVirtualClock& operator=(const ScopedVirtualClock&) = delete;
    VirtualClock& clock() { return *clock_; }
    void advance(Duration by) { clock_->advance(by); }

private:
    std::shared_ptr<VirtualClock> clock_;
    std::shared_ptr<Clock> previous_;
};

}  // namespace platform
