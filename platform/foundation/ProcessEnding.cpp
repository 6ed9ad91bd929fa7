/*
 * Holds one process-wide flag; the release store paired with the acquire load lets a thread that
 * sees true also see what was written before begin().
 */
#include "platform/foundation/ProcessEnding.h"

#include <atomic>

namespace platform::ending {

namespace {

std::atomic<bool>& underway() {
    static std::atomic<bool> flag{false};
    return flag;
}

}  // namespace

void begin() {
    underway().store(true, std::memory_order_release);
}

bool isUnderway() {
    return underway().load(std::memory_order_acquire);
}

void resetForTesting() {
    underway().store(false, std::memory_order_release);
}

}  // namespace platform::ending
