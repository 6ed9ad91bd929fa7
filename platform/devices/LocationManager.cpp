/*
 * Plays the device's position to the managers that listen, from one scripted state behind a mutex.
 * Starting a manager puts it on the listening list and queues a first answer; move and fail reach
 * the listed managers through tellListeners. Delegates are called from blocks on the main queue,
 * without the mutex held, so they may start or stop managers themselves. Whether a manager is
 * still updating is checked at delivery, not when the block is queued.
 */
#include "platform/devices/LocationManager.h"

#include <algorithm>
#include <mutex>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/SharedInstances.h"

namespace platform {

namespace {

struct DeviceLocationState {
    std::mutex mutex;
    bool enabled = true;
    LocationAuthorization status = LocationAuthorization::NotDetermined;
    // Becomes the status when a client asks while the status is still NotDetermined.
    LocationAuthorization answer = LocationAuthorization::AuthorizedWhenInUse;
    std::optional<LocationCoordinate> position;
    // Weak, so listening does not keep a manager alive; expired entries are swept out by
    // tellListeners and stopUpdatingLocation.
    std::vector<std::weak_ptr<LocationManager>> listening;
};

// Callers keep the returned pointer in a local declared before their lock, so the mutex outlives
// the lock on it.
std::shared_ptr<DeviceLocationState> deviceLocation() {
    static SharedSlot<DeviceLocationState> slot;
    return slot.get();
}

bool allowed(LocationAuthorization status) {
    return status == LocationAuthorization::AuthorizedAlways || status == LocationAuthorization::AuthorizedWhenInUse;
}

// Every manager that listens, on the main queue.
void tellListeners(const std::function<void(LocationManager&)>& tell) {
    auto s = deviceLocation();
    std::vector<std::weak_ptr<LocationManager>> listening;
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        std::erase_if(s->listening, [](const auto& weak) { return weak.expired(); });
        // Copied so that the mutex is free while delegates run: one that stops its manager takes
        // the same mutex, which cannot be locked twice by one thread.
        listening = s->listening;
    }
    dispatch::main().async([listening, tell] {
        for (const auto& weak : listening) {
            if (auto manager = weak.lock()) tell(*manager);
        }
    });
}

}  // namespace

bool LocationManager::locationServicesEnabled() {
    auto s = deviceLocation();
    std::lock_guard<std::mutex> lock(s->mutex);
    return s->enabled;
}

LocationAuthorization LocationManager::authorizationStatus() {
    auto s = deviceLocation();
    std::lock_guard<std::mutex> lock(s->mutex);
    return s->status;
}

void LocationManager::requestWhenInUseAuthorization() {
    auto s = deviceLocation();
    std::lock_guard<std::mutex> lock(s->mutex);
    // Only the first answer counts: once Denied, asking again leaves it Denied, whatever the
    // scripted answer is by then.
    if (s->status == LocationAuthorization::NotDetermined) s->status = s->answer;
}

void LocationManager::startUpdatingLocation() {
    // A second start would list the manager twice, and its delegate would hear each move twice.
    if (updating_) return;
    updating_ = true;
    auto s = deviceLocation();
    bool enabled = false;
    LocationAuthorization status;
    std::optional<LocationCoordinate> position;
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        s->listening.push_back(weak_from_this());
        enabled = s->enabled;
        status = s->status;
        position = s->position;
    }
    if (!enabled || status == LocationAuthorization::NotDetermined) return;
    std::weak_ptr<LocationManager> weak = weak_from_this();
    // The first answer uses the status and position as they were at the start, not at delivery.
    dispatch::main().async([weak, status, position] {
        auto self = weak.lock();
        if (!self) return;
        // Permission is looked at before the position: Denied or Restricted gives code 1 even when
        // a position is set, while code 0 means allowed but without a position.
        if (!allowed(status)) {
            self->reportError(kLocationErrorDenied);
        } else if (position) {
            self->report({*position});
        } else {
            self->reportError(kLocationErrorUnknown);
        }
    });
}

void LocationManager::stopUpdatingLocation() {
    // Also silences reports already queued, since report and reportError check this flag.
    updating_ = false;
    auto s = deviceLocation();
    std::lock_guard<std::mutex> lock(s->mutex);
    std::erase_if(s->listening, [this](const auto& weak) {
        auto manager = weak.lock();
        return !manager || manager.get() == this;
    });
}

void LocationManager::report(const std::vector<LocationCoordinate>& locations) {
    if (!updating_) return;
    // The delegate may let go of the last other reference to this manager during the call; this
    // one keeps it alive until the call returns. It needs a manager owned by a shared_ptr, as
    // make() gives.
    auto keep = shared_from_this();
    if (auto d = delegate.lock()) d->didUpdateLocations(*this, locations);
}

void LocationManager::reportError(int code) {
    if (!updating_) return;
    auto keep = shared_from_this();
    if (auto d = delegate.lock()) d->didFailWithError(*this, code);
}

void DeviceLocation::setServicesEnabled(bool enabled) {
    auto s = deviceLocation();
    std::lock_guard<std::mutex> lock(s->mutex);
    s->enabled = enabled;
}

void DeviceLocation::setAuthorization(LocationAuthorization status) {
    auto s = deviceLocation();
    std::lock_guard<std::mutex> lock(s->mutex);
    s->status = status;
}

void DeviceLocation::setAnswerWhenAsked(LocationAuthorization status) {
    auto s = deviceLocation();
    std::lock_guard<std::mutex> lock(s->mutex);
    s->answer = status;
}

std::optional<LocationCoordinate> DeviceLocation::position() {
    auto s = deviceLocation();
    std::lock_guard<std::mutex> lock(s->mutex);
    return s->position;
}

// Only stores the position; managers already listening hear of a change through move.
void DeviceLocation::setPosition(std::optional<LocationCoordinate> position) {
    auto s = deviceLocation();
    std::lock_guard<std::mutex> lock(s->mutex);
    s->position = position;
}

void DeviceLocation::move(const LocationCoordinate& position) {
    // Stored before anyone is told, so position() already gives the new place when the delegates
    // hear of it.
    setPosition(position);
    tellListeners([position](LocationManager& manager) { manager.report({position}); });
}

// Leaves the stored position as it is, so a manager started afterwards can still be given it.
void DeviceLocation::fail(int code) {
    tellListeners([code](LocationManager& manager) { manager.reportError(code); });
}

}  // namespace platform
