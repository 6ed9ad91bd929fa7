// Blocks run later on the calling thread's run loop.
#include <mutex>
#include <optional>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "utilities/NSDictionaryCategory.h"

namespace quv::NSObjectTzPerformBlockAfterDelay {
namespace {

// One time for the whole program: callers of performBlockBetweenDelay share it whatever block they
// pass.
struct LastRun {
    std::mutex mutex;
    std::optional<platform::TimePoint> at;
};

// The object is never deleted, because the registered reset keeps a pointer to it; a reset empties
// the time instead.
LastRun& lastRun() {
    static LastRun* last = [] {
        auto* made = new LastRun();
        platform::SharedInstances::registerReset([made] {
            std::lock_guard<std::mutex> lock(made->mutex);
            made->at.reset();
        });
        return made;
    }();
    return *last;
}

}  // namespace

void performBlock(std::function<void()> block, double afterDelay) {
    if (!block) return;
    // Negative delays count as 0, and the fraction is cut: 1.2345 becomes 1234.
    auto delay = platform::Duration(static_cast<int64_t>(std::max(0.0, afterDelay) * 1000));
    platform::Timer::scheduled(delay, false, [block = std::move(block)](platform::Timer&) { block(); });
}

void performBlockBetweenDelay(const std::function<void()>& block, double seconds) {
    LastRun& last = lastRun();
    bool due = false;
    {
        std::lock_guard<std::mutex> lock(last.mutex);
        const platform::TimePoint now = platform::Clock::nowTime();
        // The first call only starts the clock. With seconds = 2, calls at 0, 1 and 3 run just the
        // last block, and the time moves to 3.
        if (!last.at) last.at = now;
        double elapsed = std::chrono::duration<double>(now - *last.at).count();
        if (elapsed > seconds) {
            due = true;
            last.at = now;
        }
    }
    // Runs after the lock is released, so the block may itself call this function without
    // deadlocking.
    if (due && block) block();
}

}  // namespace quv::NSObjectTzPerformBlockAfterDelay
