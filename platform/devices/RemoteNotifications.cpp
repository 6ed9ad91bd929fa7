/*
 * Keeps one registration flag in a shared slot, false until it is set; the flag is atomic, so
 * threads can read and write it without a lock.
 */
#include "platform/devices/RemoteNotifications.h"

#include <atomic>
#include <memory>

#include "platform/foundation/SharedInstances.h"

namespace platform {

namespace {
struct Registration {
    std::atomic<bool> registered{false};
};
std::shared_ptr<Registration> registration() {
    static SharedSlot<Registration> slot;
    return slot.get();
}
}  // namespace

bool RemoteNotifications::isRegistered() {
    return registration()->registered;
}

void RemoteNotifications::setRegistered(bool registered) {
    registration()->registered = registered;
}

}  // namespace platform
