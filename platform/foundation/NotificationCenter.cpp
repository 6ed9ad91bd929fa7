/*
 * Keeps the observations in one list under a mutex and delivers each notification to those that
 * match its name and sender. post() copies the matches out under the lock and calls them after
 * releasing it, so an observer may add, remove or post from inside its call. Removal takes an
 * entry off the list and sets its flag, which delivery checks again because a copied entry may
 * still be waiting. postOnMain() defers the whole post, so observers are matched when the main
 * queue runs it, not when it is called.
 */
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <atomic>
#include <nlohmann/json.hpp>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/SharedInstances.h"

namespace platform {

namespace {
// One empty object serves each notification without user info. It is allocated and not deleted, so
// it stays usable while other statics are destroyed at exit.
const std::shared_ptr<const nlohmann::json>& emptyUserInfo() {
    static const auto* empty =
        new std::shared_ptr<const nlohmann::json>(std::make_shared<const nlohmann::json>(nlohmann::json::object()));
    return *empty;
}
}  // namespace

Notification::Notification() : userInfo_(emptyUserInfo()) {}

Notification::Notification(std::string notificationName, std::any notificationObject, const void* notificationSender)
    : name(std::move(notificationName)),
      object(std::move(notificationObject)),
      sender(notificationSender),
      userInfo_(emptyUserInfo()) {}

// A null `info` counts as none given, so userInfo() yields an empty object for it. Otherwise the
// JSON is copied once, and copies of the notification share that copy.
Notification::Notification(std::string notificationName, std::any notificationObject, const nlohmann::json& info,
                           const void* notificationSender)
    : name(std::move(notificationName)),
      object(std::move(notificationObject)),
      sender(notificationSender),
      userInfo_(info.is_null() ? emptyUserInfo() : std::make_shared<const nlohmann::json>(info)) {}

const nlohmann::json& Notification::userInfo() const {
    return *userInfo_;
}

struct NotificationCenter::Observation {
    uint64_t id;
    const void* owner;
    std::string name;
    const void* sender;
    dispatch::Queue* queue;
    Observer observer;
    // Atomic because removal writes it under the centre's mutex while delivery reads it without
    // that lock.
    std::atomic<bool> removed{false};
};

std::shared_ptr<NotificationCenter> NotificationCenter::defaultCenter() {
    static SharedSlot<NotificationCenter> slot;
    return slot.get();
}

ObserverToken NotificationCenter::addObserver(const void* owner, std::string name, Observer observer,
                                              const void* sender, dispatch::Queue* queue) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Ids start at 1, so a default ObserverToken, whose id is 0, matches no observation.
    uint64_t id = nextId_++;
    observations_.push_back(
        std::shared_ptr<Observation>(new Observation{id, owner, std::move(name), sender, queue, std::move(observer)}));
    return ObserverToken{id};
}

namespace {
// Takes the matching observations off the list in one locked step. The partition is stable because
// the entries that stay must keep their registration order, which is the order of delivery.
// Destroying a capture may run code that calls the centre again, which would deadlock if the mutex
// were still held.
template <class Vector, class Match>
void removeMatching(std::mutex& mutex, Vector& observations, Match match) {
    std::vector<std::shared_ptr<NotificationCenter::Observation>> removed;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it =
            std::stable_partition(observations.begin(), observations.end(), [&](const auto& o) { return !match(*o); });
        for (auto r = it; r != observations.end(); ++r) {
            (*r)->removed = true;
            removed.push_back(std::move(*r));
        }
        observations.erase(it, observations.end());
    }
    // `removed` lets the observers' captures go outside the lock.
}
}  // namespace

void NotificationCenter::removeObserver(ObserverToken token) {
    removeMatching(mutex_, observations_, [&](const Observation& o) { return o.id == token.id; });
}

void NotificationCenter::removeObserver(const void* owner) {
    // Observations added without an owner hold a null pointer; without this check a null argument
    // would remove all of them.
    if (!owner) return;
    removeMatching(mutex_, observations_, [&](const Observation& o) { return o.owner == owner; });
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name, const void* sender) {
    if (!owner) return;
    removeMatching(mutex_, observations_, [&](const Observation& o) {
        // A null `sender` removes the owner's observations of this name whatever their sender. A
        // given one leaves in place an observation that was registered for any sender.
        return o.owner == owner && o.name == name && (!sender || o.sender == sender);
    });
}

void NotificationCenter::post(const Notification& notification) {
    std::vector<std::shared_ptr<Observation>> targets;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& o : observations_) {
            if (o->name == notification.name && (!o->sender || o->sender == notification.sender)) {
                targets.push_back(o);
            }
        }
    }
    for (const auto& o : targets) {
        if (o->removed) continue;  // removed by an earlier observer of this post
        if (o->queue) {
            // The block holds the observation and its own copy of the notification, as both may be
            // gone elsewhere by the time the queue runs it. The flag is read again there, since
            // the removal may come while the block waits.
            o->queue->async([o, notification] {
                if (!o->removed) o->observer(notification);
            });
        } else {
            o->observer(notification);
        }
    }
}

void NotificationCenter::post(const std::string& name, std::any object, const void* sender) {
    post(Notification(name, std::move(object), sender));
}

void NotificationCenter::post(const std::string& name, std::any object, const nlohmann::json& userInfo,
                              const void* sender) {
    post(Notification(name, std::move(object), userInfo, sender));
}

// Capturing `self` keeps the centre alive until the block has run. shared_from_this() needs a
// centre owned by a shared_ptr and throws otherwise.
void NotificationCenter::postOnMain(Notification notification) {
    dispatch::main().async(
        [self = shared_from_this(), notification = std::move(notification)] { self->post(notification); });
}

void NotificationCenter::postOnMain(const std::string& name, std::any object, const void* sender) {
    postOnMain(Notification(name, std::move(object), sender));
}

void NotificationCenter::postOnMain(const std::string& name, std::any object, const nlohmann::json& userInfo,
                                    const void* sender) {
    postOnMain(Notification(name, std::move(object), userInfo, sender));
}

}  // namespace platform
