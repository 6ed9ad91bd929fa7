/*
 * Keeps one process-wide, mutex-guarded list of reset actions in order of registration and runs
 * them backwards on demand.
 */
#include "platform/foundation/SharedInstances.h"

#include <vector>

namespace platform {
namespace {
std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& resetRegistry() {
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

void SharedInstances::registerReset(std::function<void()> reset) {
    std::lock_guard<std::mutex> lock(registryMutex());
    resetRegistry().push_back(std::move(reset));
}

void SharedInstances::resetAll() {
    std::vector<std::function<void()>> resets;
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        // The actions run on a copy, outside the lock, so one may register another without
        // deadlock. The list is kept, since slots register only once.
        resets = resetRegistry();
    }
    // Newest first: later instances may hold on to earlier ones.
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}

}  // namespace platform
