/*
 * Keeps two process-wide hook lists, before and after, under one mutex; runHooks calls the hooks
 * in the order they were added.
 */
#include "tests/support/TestHooks.h"

#include <mutex>
#include <vector>

namespace quv::test {
namespace {
std::mutex& hookMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& hooks(HookPoint point) {
    static std::vector<std::function<void()>> before, after;
    return point == HookPoint::BeforeEach ? before : after;
}
}  // namespace

void addHook(HookPoint point, std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(hookMutex());
    hooks(point).push_back(std::move(hook));
}

void runHooks(HookPoint point) {
    std::vector<std::function<void()>> copy;
    {
        std::lock_guard<std::mutex> lock(hookMutex());
        copy = hooks(point);
    }
    // Runs without the mutex, so a hook may call addHook; what it adds waits for the next run.
    for (auto& h : copy) h();
}

}  // namespace quv::test
