/*
 * Holds back blocks and threads until the frame under construction has been drawn, with a time
 * bound in case no frame comes. The main thread takes a ticket, the number of frames built so far;
 * drawing a frame raises that number, and a main-queue block later publishes it as drawn, which
 * opens the gate for lower tickets. One detached thread runs the held blocks when they fall due,
 * and a single mutex and condition variable cover the shared state.
 */
#include "platform/foundation/FrameGate.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"

namespace platform::frames {

namespace {

using Steady = std::chrono::steady_clock;

struct FrameGateWaiting {
    uint64_t ticket;
    Steady::time_point latest;
    std::function<void()> block;
};

// Never destroyed: its thread may still wait while the process exits.
struct FrameGateState {
    std::mutex mutex;
    std::condition_variable changed;
    bool drawing = false;  // a frame was drawn since the last reset
    uint64_t built = 0;    // frames drawn so far
    uint64_t drawn = 0;    // frames drawn whose main-loop turn has ended
    uint64_t resets = 0;
    size_t threadsWaiting = 0;
    std::optional<std::chrono::milliseconds> testingBound;
    std::vector<FrameGateWaiting> blocks;
    bool threadStarted = false;

    FrameGateState() {
        // A reset ends the current waits: the swapped-out blocks run on the resetting thread
        // without the mutex, and waiting threads notice that resets changed. built and drawn are
        // kept, so older tickets stay comparable.
        SharedInstances::registerReset([this] {
            std::vector<FrameGateWaiting> due;
            {
                std::lock_guard<std::mutex> lock(mutex);
                drawing = false;
                testingBound.reset();
                ++resets;
                due.swap(blocks);
            }
            changed.notify_all();
            for (auto& w : due) w.block();
        });
    }

    // A ticket taken after 5 built frames is 5, and the frame then being built becomes number 6,
    // so drawn must reach 6. Needs the mutex held.
    bool open(uint64_t ticket, Steady::time_point latest) const { return drawn > ticket || Steady::now() >= latest; }

    // When a wait that starts now and asks for `longest` ends at the latest.
    Steady::time_point latestFor(std::chrono::milliseconds longest) const {
        return Steady::now() + testingBound.value_or(longest);
    }

    // The gate's thread: runs the blocks whose frame came or whose bound passed.
    void run() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            if (blocks.empty()) {
                changed.wait(lock);
                continue;
            }
            std::vector<FrameGateWaiting> due;
            Steady::time_point next = Steady::time_point::max();
            for (auto it = blocks.begin(); it != blocks.end();) {
                if (open(it->ticket, it->latest)) {
                    due.push_back(std::move(*it));
                    it = blocks.erase(it);
                } else {
                    // The earliest bound decides how long to sleep: with blocks due in 16 and 40
                    // ms, the thread wakes after 16, runs the first and works out the next bound
                    // afresh.
                    next = std::min(next, it->latest);
                    ++it;
                }
            }
            if (due.empty()) {
                changed.wait_until(lock, next);
                continue;
            }
            lock.unlock();
            for (auto& w : due) w.block();
            // Frees what the blocks captured before the lock is taken again, so that their
            // destructors do not run under the mutex.
            due.clear();
            lock.lock();
        }
    }
};

FrameGateState& frameGate() {
    static auto* state = new FrameGateState();
    return *state;
}

}  // namespace

void frameDrawn() {
    auto& gate = frameGate();
    uint64_t frame = 0;
    {
        std::lock_guard<std::mutex> lock(gate.mutex);
        gate.drawing = true;
        frame = ++gate.built;
    }
    // What waited goes once the main thread is back in its loop: the frame
    // is on the screen then, and the main thread has nothing left of it.
    dispatch::main().async([&gate, frame] {
        {
            std::lock_guard<std::mutex> lock(gate.mutex);
            gate.drawn = std::max(gate.drawn, frame);
        }
        gate.changed.notify_all();
    });
}

std::optional<uint64_t> ticketForWork() {
    if (!RunLoop::isMainThread()) return std::nullopt;
    auto& gate = frameGate();
    std::lock_guard<std::mutex> lock(gate.mutex);
    if (!gate.drawing) return std::nullopt;
    return gate.built;
}

void waitForFrame(uint64_t ticket) {
    auto& gate = frameGate();
    std::unique_lock<std::mutex> lock(gate.mutex);
    // Fixed once, so that wake-ups meant for others do not extend the wait. On the main thread
    // this call would hold up the very loop that raises drawn, and would last until the bound.
    const auto latest = gate.latestFor(kBound);
    const uint64_t resets = gate.resets;
    ++gate.threadsWaiting;
    gate.changed.wait_until(lock, latest, [&] { return gate.open(ticket, latest) || gate.resets != resets; });
    --gate.threadsWaiting;
}

void afterFrame(std::function<void()> block, std::chrono::milliseconds longest) {
    const auto ticket = ticketForWork();
    if (!ticket) {
        block();
        return;
    }
    auto& gate = frameGate();
    {
        std::lock_guard<std::mutex> lock(gate.mutex);
        gate.blocks.push_back({*ticket, gate.latestFor(longest), std::move(block)});
        if (!gate.threadStarted) {
            gate.threadStarted = true;
            std::thread([&gate] { gate.run(); }).detach();
        }
    }
    // The gate's thread may be asleep until a later bound than the new block's, so it has to look
    // at the list again.
    gate.changed.notify_all();
}

void setBoundForTesting(std::chrono::milliseconds bound) {
    auto& gate = frameGate();
    {
        std::lock_guard<std::mutex> lock(gate.mutex);
        gate.testingBound = bound;
    }
    gate.changed.notify_all();
}

size_t waiting() {
    auto& gate = frameGate();
    std::lock_guard<std::mutex> lock(gate.mutex);
    // Blocks already taken out to run are no longer counted.
    return gate.blocks.size() + gate.threadsWaiting;
}

}  // namespace platform::frames
