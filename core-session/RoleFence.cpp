#include "core-session/RoleFence.h"

#include <atomic>
#include <mutex>
#include <shared_mutex>

namespace quv {

namespace {

std::shared_mutex& switchLock() {
    static std::shared_mutex lock;
    return lock;
}

std::atomic<uint64_t> currentEpoch{1};
// Changes waiting for fenced work to end.
std::atomic<int> waitingChanges{0};

// Depth of the change (exclusive) and of fenced work (shared) on this thread.
thread_local int changeDepth = 0;
thread_local int workDepth = 0;

struct DepthGuard {
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    int& depth_;
};

}  // namespace

RoleFence RoleFence::current() {
    return RoleFence(currentEpoch.load());
}

bool RoleFence::isCurrent() const {
    return currentEpoch.load() == epoch_;
}

bool RoleFence::changeIsWaiting() {
    return waitingChanges.load() > 0;
}

bool RoleFence::run(const std::function<void()>& work) const {
    if (changeDepth > 0 || workDepth > 0) {
        // This thread already holds the lock (as the changer or as fenced work).
        if (!isCurrent()) return false;
        DepthGuard depth(workDepth);
        if (work) work();
        return true;
    }
    std::shared_lock<std::shared_mutex> hold(switchLock());
    if (!isCurrent()) return false;
    DepthGuard depth(workDepth);
    if (work) work();
    return true;
}

void RoleFence::change(const std::function<void()>& changeBlock) {
    if (changeDepth > 0 || workDepth > 0) {
        // Already the changer, or fenced work that changes the role itself:
        // it cannot wait for its own hold.
        if (changeDepth == 0) currentEpoch.fetch_add(1);
        if (changeBlock) changeBlock();
        return;
    }
    waitingChanges.fetch_add(1);
    std::unique_lock<std::shared_mutex> hold(switchLock());
    waitingChanges.fetch_sub(1);
    DepthGuard depth(changeDepth);
    currentEpoch.fetch_add(1);
    if (changeBlock) changeBlock();
}

}  // namespace quv
