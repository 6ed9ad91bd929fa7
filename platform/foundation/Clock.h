#pragma once
// One clock for the whole process, with two readings: the wall time (the
// date and time of day, which a person or the network may set forward or
// back) and a monotonic reading, which only moves on, at the pace of real
// time, whatever the wall time is set to (its origin means nothing; only
// differences of it do). Dates, time-outs and animations read the wall time;
// the run loop's timers, and every wait that must neither end early nor last
// longer when the wall time is set, count on the monotonic reading.
// Production uses the system's clocks; tests install a VirtualClock and
// advance it, and every timer, delay, time-out and animation follows it.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

using Duration = std::chrono::milliseconds;
using TimePoint = std::chrono::time_point<std::chrono::system_clock, Duration>;
// A moment of the monotonic reading.
using SteadyPoint = std::chrono::time_point<std::chrono::steady_clock, Duration>;

// A duration as fractional seconds, for animation and gesture arithmetic.
inline double inSeconds(Duration d) {
    return static_cast<double>(d.count()) / 1000.0;
}

class Clock {
public:
    virtual ~Clock() = default;
    // The wall time.
    virtual TimePoint now() const = 0;
    // The monotonic reading.
    virtual SteadyPoint steadyNow() const = 0;
    virtual bool isVirtual() const { return false; }

    // The process clock. Never null.
    static std::shared_ptr<Clock> current();
    // Replaces the process clock; nullptr restores the system clock.
    static void install(std::shared_ptr<Clock> clock);

    // Shorthand for current()->now().
    static TimePoint nowTime() { return current()->now(); }
    // Milliseconds since 1970 by the process clock's wall time.
    static int64_t nowMillis();
    // Shorthand for current()->steadyNow(), and the same in milliseconds.
    static SteadyPoint steadyTime() { return current()->steadyNow(); }
    static int64_t steadyMillis();

    // Called whenever the clock jumps (virtual clock advanced, set or replaced) so
    // that waiting run loops re-check their timers. Returns a token; pass it
    // to removeObserver to stop.
    using Observer = std::function<void()>;
    static uint64_t addObserver(Observer observer);
    static void removeObserver(uint64_t token);
    static void notifyObservers();
};

// The system's clock (wall time) and its steady clock (monotonic reading).
class SystemClock final : public Clock {
public:
    TimePoint now() const override;
    SteadyPoint steadyNow() const override;
};

// A clock that only moves when told to. Thread-safe.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(TimePoint start);
    VirtualClock();  // starts at 2026-01-01 08:00:00 Asia/Shanghai (00:00 UTC)
    TimePoint now() const override;
    SteadyPoint steadyNow() const override;
    bool isVirtual() const override { return true; }
    // Time passes: both readings move on by `by`.
    void advance(Duration by);
    // The clock is put at `to`, a test's chosen moment: both readings move by
    // as much, as though that time had passed (or, put back, never had).
    void set(TimePoint to);
    // The system's clock is set forward (or back, `by` below zero): only the
    // wall time moves; the monotonic reading, and so the run loop's timers,
    // do not.
    void shiftWallTime(Duration by);

private:
    std::atomic<int64_t> millis_;
    std::atomic<int64_t> steadyMillis_;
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
