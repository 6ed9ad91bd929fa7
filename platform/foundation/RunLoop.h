#pragma once
// Run loops and timers. The main thread runs RunLoop::main(); any thread may
// run its own loop (the message polling thread does). Timers fire by the
// process Clock's monotonic reading, so a wall time set forward or back
// neither fires a timer early nor holds it back, and a virtual clock drives
// them in tests.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/foundation/Clock.h"

namespace platform {

class RunLoop;

// A timer scheduled on one run loop. Thread-safe: it may be invalidated or
// rescheduled from any thread; once invalidate() returns, the block never
// starts again (a tick already running on the loop's thread may finish).
//
// A repeating timer whose fire date was passed by more than one interval (a
// busy loop, a jump of the clock) fires once and is rescheduled to the first
// multiple of its interval after now. A repeating interval below 1 ms is
// raised to 1 ms.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Block = std::function<void(Timer&)>;

    // Creates a timer and adds it to the current thread's run loop.
    static std::shared_ptr<Timer> scheduled(Duration interval, bool repeats, Block block);
    // Creates a timer for a given loop (not yet added; see RunLoop::addTimer).
    // Its first fire date is now + interval.
    static std::shared_ptr<Timer> make(Duration interval, bool repeats, Block block);

    void invalidate();
    bool isValid() const;
    void fire();  // runs the block now; a one-shot timer is invalidated afterwards

    // Next fire date, in wall time: the monotonic moment the timer fires at,
    // told as the wall time it is as far from now. Setting it to the far
    // future pauses the timer; setting it back to now (or later) resumes it.
    TimePoint fireDate() const;
    void setFireDate(TimePoint when);
    static TimePoint distantFuture();

    Duration interval() const { return interval_; }
    bool repeats() const { return repeats_; }

private:
    friend class RunLoop;
    Timer(Duration interval, bool repeats, Block block);
    // The monotonic moment the timer fires at next.
    SteadyPoint fireMoment() const;
    // Fires the timer if it is due at `now`; called by its loop.
    bool tick(SteadyPoint now);
    void wakeLoop();

    mutable std::mutex mutex_;
    Duration interval_;
    bool repeats_;
    std::shared_ptr<const Block> block_;
    SteadyPoint fireAt_;
    bool valid_ = true;
    bool firing_ = false;
    std::weak_ptr<RunLoop> loop_;
};

class RunLoop : public std::enable_shared_from_this<RunLoop> {
public:
    // The main thread's loop. The main thread is the process's first thread.
    static RunLoop& main();
    // The loop of the calling thread, created on first use. On the main thread
    // it is main(). Use current().shared_from_this() to keep a background
    // loop alive from another thread (for example to stop it).
    static RunLoop& current();
    static bool isMainThread();

    virtual ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // Enqueue a block to run on this loop's thread. Thread-safe.
    void perform(std::function<void()> block);
    void addTimer(const std::shared_ptr<Timer>& timer);

    // Runs the loop until stop() is called from any thread.
    void run();
    // Runs until `condition` is true, checked after every event, or until the
    // deadline passes on the *real* clock (tests must not hang: the default is
    // a generous bound for a loaded machine, never an expected duration). Returns the
    // final value of the condition. With a virtual clock installed, a loop that
    // is otherwise idle does not advance the clock by itself. A condition that
    // another thread makes true without touching this loop is noticed within
    // a few milliseconds.
    bool runUntil(const std::function<bool()>& condition,
                  std::chrono::milliseconds realDeadline = std::chrono::seconds(30));
    // Runs every block and due timer that is ready now, repeatedly, until the
    // loop is idle. Endless animations and future timers do not keep it busy.
    void runUntilIdle();
    // Runs one pass: pending blocks and due timers. Returns whether anything ran.
    bool runOnce();
    // Makes run() return (the innermost one, or the next one to start if the
    // loop is not running yet). Thread-safe.
    void stop();
    // Wakes a waiting loop so that it re-checks its timers and conditions.
    void wake();

    // Drops every pending block and invalidates every timer of this loop.
    // For tests and shutdown.
    void discardAll();

    // Time of the earliest valid timer, if any: as its fire date (wall time)
    // and as its monotonic moment.
    std::optional<TimePoint> nextTimerDate() const;
    std::optional<SteadyPoint> nextTimerMoment() const;

    struct Impl;

private:
    RunLoop();
    std::shared_ptr<Impl> impl_;
    friend class Timer;
};

// Calls `block` on the main loop after `delay` (process clock). The returned
// handle cancels it; dropping the handle does not.
class DelayedCall {
public:
    DelayedCall() = default;
    explicit DelayedCall(std::shared_ptr<Timer> timer) : timer_(std::move(timer)) {}
    void cancel();
    bool pending() const;

private:
    std::shared_ptr<Timer> timer_;
};

DelayedCall performAfterDelay(Duration delay, std::function<void()> block);

// For tests, with a VirtualClock installed (on the main thread): moves the
// clock forward by `by` (both readings), stopping at the fire date of every
// main-loop timer on the way and running the main loop's due timers and blocks at each stop, then
// runs the main loop until idle. A 10 s repeating timer fires at 10, 20 and
// 30 s when advancing by 30 s. Without a virtual clock it only runs the main
// loop until idle.
void advanceClock(Duration by);

}  // namespace platform
