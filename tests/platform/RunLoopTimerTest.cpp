/*
 * Drives timers, delayed calls and run loops, for the most part on a virtual clock so that no real
 * seconds pass. advanceClock walks the time from one fire date to the next and lets the main loop
 * fire each, while a plain advance moves the time in one jump and leaves the firing to whoever
 * runs the loop. Timers belong to the loop of the thread that schedules them, so the threaded
 * cases hand loop and timer over through a promise before using them. Main-loop timers are
 * invalidated at the end of a case if they could still fire, because that loop outlives it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

// Turns points in time into distances from the start, so that a case can list plain durations.
std::vector<Duration> sinceStart(const std::vector<TimePoint>& times, TimePoint start) {
    std::vector<Duration> out;
    for (auto t : times) out.push_back(t - start);
    return out;
}

}  // namespace

TEST(RunLoopTimer, FiresByTheVirtualClock) {
    struct Case {
        const char* name;
        bool repeats;
        bool stepped;  // advanceClock (stepping to each fire date) or one jump of the clock
        Duration by;
        // A jump past several dates fires once, at the time the loop wakes. After 35 s the one
        // tick is at 35 s, and the next stays on the ten-second steps at 40 s instead of moving to
        // 45 s.
        std::vector<Duration> fired;
        std::optional<Duration> next;  // next fire date, or invalid
    } cases[] = {
        {"repeating, stepped", true, true, 30s, {10s, 20s, 30s}, 40s},
        {"repeating, jump past three dates", true, false, 35s, {35s}, 40s},
        {"repeating, jump onto a date", true, false, 20s, {20s}, 30s},
        {"repeating, not yet due", true, true, 9999ms, {}, 10s},
        {"one-shot, stepped", false, true, 30s, {10s}, std::nullopt},
        {"one-shot, jump", false, false, 45s, {45s}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own clock, and start is read after it is in place so that both use
        // the same time.
        ScopedVirtualClock clock;
        TimePoint start = Clock::nowTime();
        std::vector<TimePoint> fired;
        auto timer = Timer::scheduled(10s, c.repeats, [&](Timer&) { fired.push_back(Clock::nowTime()); });
        if (c.stepped) {
            advanceClock(c.by);
        } else {
            // The loop does not run during the jump, so it sees only the time at the end.
            clock.advance(c.by);
            RunLoop::main().runUntilIdle();
        }
        EXPECT_EQ(sinceStart(fired, start), c.fired);
        EXPECT_EQ(timer->isValid(), c.next.has_value());
        if (c.next) {
            EXPECT_EQ(timer->fireDate() - start, *c.next);
        }
        // The callback refers to the list of this pass, so a timer left on the main loop must not
        // outlive it.
        timer->invalidate();
    }
}

// The system's clock set forward or back (the wall time alone moves) neither
// fires a timer early nor holds it back, and its fire date still says how
// far off it is.
TEST(RunLoopTimer, AWallTimeSetForwardOrBackNeitherFiresNorHoldsBackATimer) {
    struct Case {
        const char* name;
        Duration shift;
        bool repeats;
    } cases[] = {
        {.name = "set forward an hour", .shift = 1h, .repeats = false},
        {.name = "set back an hour", .shift = -1h, .repeats = false},
        {.name = "set back a day, repeating", .shift = -24h, .repeats = true},
        {.name = "set forward a year, repeating", .shift = 24h * 365, .repeats = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedVirtualClock clock;
        // Measured on the steady clock, which the shift does not touch. Offsets taken from the
        // wall time would include the shift itself.
        const SteadyPoint start = Clock::steadyTime();
        std::vector<Duration> fired;
        auto timer = Timer::scheduled(10s, c.repeats, [&](Timer&) { fired.push_back(Clock::steadyTime() - start); });
        advanceClock(4s);
        clock.clock().shiftWallTime(c.shift);
        RunLoop::main().runUntilIdle();
        EXPECT_TRUE(fired.empty());
        // Four of the ten seconds are gone, so the fire date must read six seconds from the new
        // wall time, whichever way that was moved.
        EXPECT_EQ(timer->fireDate(), Clock::nowTime() + 6s);
        EXPECT_EQ(RunLoop::main().nextTimerDate(), Clock::nowTime() + 6s);
        // This reaches 9.999 s, just short of the date. The next step ends at 20 s exactly, so a
        // repeating timer ticks at 10 s and 20 s and a one-shot only at 10 s.
        advanceClock(5999ms);
        EXPECT_TRUE(fired.empty());
        advanceClock(10001ms);
        const std::vector<Duration> due = c.repeats ? std::vector<Duration>{10s, 20s} : std::vector<Duration>{10s};
        EXPECT_EQ(fired, due);
        timer->invalidate();
    }
}

TEST(RunLoopTimer, PausesAndResumesThroughTheFireDate) {
    ScopedVirtualClock clock;
    TimePoint start = Clock::nowTime();
    std::vector<TimePoint> fired;
    auto timer = Timer::scheduled(10s, true, [&](Timer&) { fired.push_back(Clock::nowTime()); });

    advanceClock(10s);
    // Pausing only moves the date away. The timer stays valid and on the loop, so a new fire date
    // is enough to resume it.
    timer->setFireDate(Timer::distantFuture());
    advanceClock(60s);
    EXPECT_EQ(sinceStart(fired, start), (std::vector<Duration>{10s}));
    EXPECT_EQ(RunLoop::main().nextTimerDate(), Timer::distantFuture());

    // The clock stands at 70 s, so the timer resumes at 75 s and repeats from there: 85 s falls
    // within the 15 s step and 95 s is next.
    timer->setFireDate(Clock::nowTime() + 5s);
    advanceClock(15s);
    EXPECT_EQ(sinceStart(fired, start), (std::vector<Duration>{10s, 75s, 85s}));

    // Paused from another timer's tick, before its 95 s date.
    auto pause = Timer::scheduled(1s, false, [&](Timer&) { timer->setFireDate(Timer::distantFuture()); });
    advanceClock(100s);
    EXPECT_EQ(sinceStart(fired, start), (std::vector<Duration>{10s, 75s, 85s}));
    EXPECT_FALSE(pause->isValid());
    timer->invalidate();
}

TEST(RunLoopTimer, TimerInvalidatedFromTheMainThreadNeverTicksAgainAndItsThreadJoins) {
    ScopedVirtualClock clock;
    std::atomic<int> ticks{0};
    std::atomic<bool> stopped{false};
    std::atomic<int> ticksAfterStop{0};
    // Hands the loop and its timer to the main thread. The shared pointer keeps the loop object
    // usable from here whatever the polling thread does.
    std::promise<std::pair<std::shared_ptr<RunLoop>, std::shared_ptr<Timer>>> ready;

    std::thread poller([&] {
        // current() gives this thread its own loop, and the timer scheduled next attaches to that
        // one, not to the main loop.
        RunLoop& loop = RunLoop::current();
        EXPECT_FALSE(RunLoop::isMainThread());
        auto timer = Timer::scheduled(1s, true, [&](Timer&) {
            if (stopped) ++ticksAfterStop;
            ++ticks;
        });
        ready.set_value({loop.shared_from_this(), timer});
        loop.run();
    });
    auto [loop, timer] = ready.get_future().get();
    ASSERT_NE(loop.get(), &RunLoop::main());

    // The loop waits for its timer and wakes when the clock moves.
    for (int i = 1; i <= 3; ++i) {
        clock.advance(1s);
        // Waits for each tick before moving the clock again. Two steps taken at once could merge
        // into a single tick and the count would never match.
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return ticks == i; }));
    }

    timer->invalidate();
    // Set only after invalidate has returned, so a tick that sees it came too late.
    stopped = true;
    EXPECT_FALSE(timer->isValid());
    std::atomic<int> barriers{0};
    for (int i = 1; i <= 5; ++i) {
        clock.advance(1s);
        // A block run on the timer's loop shows that the loop has turned since the clock moved, so
        // a tick that was due had its chance before the count is checked.
        loop->perform([&] { ++barriers; });
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return barriers == i; }));
    }
    loop->stop();
    poller.join();
    // The three ticks from before the stop are all there are, although the clock moved on by five
    // more seconds.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(ticksAfterStop, 0);
}

TEST(RunLoopThread, StopBeforeTheLoopRunsStillEndsIt) {
    // Whether stop lands before or after run() depends on the threads, so the race is repeated. If
    // an early stop were forgotten, run() would not return and the join would hang.
    for (int i = 0; i < 20; ++i) {
        std::promise<std::shared_ptr<RunLoop>> ready;
        std::atomic<bool> ran{false};
        std::thread t([&] {
            RunLoop& loop = RunLoop::current();
            ready.set_value(loop.shared_from_this());
            loop.perform([&] { ran = true; });
            loop.run();
        });
        ready.get_future().get()->stop();
        t.join();
        EXPECT_TRUE(ran);  // a block queued before run() still runs
    }
}

TEST(RunLoopTimer, PerformAfterDelayRunsOnMainUnlessCancelled) {
    ScopedVirtualClock clock;
    struct Case {
        // The 31 s call lies beyond the 30 s the clock moves, so it neither runs nor is cancelled
        // and is the one left pending.
        Duration delay;
        bool cancel;
        bool runs;
    } cases[] = {{5s, false, true}, {5s, true, false}, {0s, false, true}, {31s, false, false}};
    std::vector<int> ran(std::size(cases), 0);
    std::vector<DelayedCall> calls;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The index is captured by value because it changes with each pass. The counters can be
        // plain ints, since the calls run on the main thread.
        calls.push_back(performAfterDelay(cases[i].delay, [&ran, i] {
            EXPECT_TRUE(RunLoop::isMainThread());
            ++ran[i];
        }));
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Cancelled before the clock moves, so even the call that is due at 5 s must not run.
        if (cases[i].cancel) calls[i].cancel();
    }
    advanceClock(30s);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ran[i], cases[i].runs ? 1 : 0);
        EXPECT_EQ(calls[i].pending(), !cases[i].runs && !cases[i].cancel);
    }
}

TEST(RunLoopTimer, QueueAfterWaitsForTheVirtualClockThenRunsOnItsQueue) {
    ScopedVirtualClock clock;
    auto serial = dispatch::serial("after");
    struct Case {
        dispatch::Queue* queue;
        bool onMain;
    } cases[] = {{&dispatch::main(), true}, {&dispatch::global(), false}, {serial.get(), false}};
    std::atomic<int> done{0};
    for (auto& c : cases) {
        // The blocks keep references to the row and the counter, so the test must not return
        // before all three have run. The last wait sees to that.
        c.queue->after(10s, [&done, &c] {
            EXPECT_EQ(RunLoop::isMainThread(), c.onMain);
            EXPECT_TRUE(c.queue->isCurrent());
            ++done;
        });
    }
    advanceClock(9s);
    // Lets blocks already handed to the global queues finish, so that one released a second too
    // early would be counted here.
    dispatch::drainGlobalQueues();
    EXPECT_EQ(done, 0);
    advanceClock(1s);
    // Two of the three run on other threads and may finish after the clock has moved, so this
    // waits for the count instead of checking it at once.
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return done == 3; }));
}

TEST(RunLoopTimer, RunUntilGivesUpAtTheRealDeadlineWithoutMovingTheVirtualClock) {
    ScopedVirtualClock clock;
    TimePoint start = Clock::nowTime();
    bool fired = false;
    auto timer = Timer::scheduled(1s, false, [&](Timer&) { fired = true; });
    // The 20 ms limit is real time. The timer's second is virtual and nobody moves it, so the wait
    // has to end by its own limit with the clock still at the start.
    EXPECT_FALSE(RunLoop::main().runUntil([&] { return fired; }, 20ms));
    EXPECT_EQ(Clock::nowTime(), start);
    clock.advance(1s);
    // Now that the clock has moved, the same wait lets the main loop fire the timer and succeeds.
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return fired; }));
}

// No virtual clock here, so the loop really waits. Its one timer is paused, and it has to be the
// block from the other thread that wakes it.
TEST(RunLoopTimer, PausedTimerOnTheSystemClockLeavesTheLoopWaitingForWork) {
    bool fired = false;
    auto timer = Timer::scheduled(1s, true, [&](Timer&) { fired = true; });
    timer->setFireDate(Timer::distantFuture());
    std::atomic<bool> ran{false};
    std::thread poster([&] { RunLoop::main().perform([&] { ran = true; }); });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return ran.load(); }));
    poster.join();
    EXPECT_FALSE(fired);
    // The paused timer still counts as the loop's next one; it was neither dropped nor fired.
    EXPECT_EQ(RunLoop::main().nextTimerDate(), Timer::distantFuture());
    timer->invalidate();
}
