#pragma once
// The notification centre: observers register for a name (optionally only
// from one sender) and are called in registration order, either on the
// posting thread or on a queue of their choice.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace platform {

namespace dispatch {
class Queue;
}

struct Notification {
    Notification();
    Notification(std::string name, std::any object, const nlohmann::json& userInfo, const void* sender);
    Notification(std::string name, std::any object = {}, const void* sender = nullptr);

    std::string name;
    std::any object;
    // The user-info dictionary; an empty object when none was given.
    const nlohmann::json& userInfo() const;
    const void* sender = nullptr;

private:
    std::shared_ptr<const nlohmann::json> userInfo_;
};

// Identifies one observation; pass it to NotificationCenter::removeObserver.
struct ObserverToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class NotificationCenter : public std::enable_shared_from_this<NotificationCenter> {
public:
    using Observer = std::function<void(const Notification&)>;

    static std::shared_ptr<NotificationCenter> defaultCenter();

    // Observes `name`. `owner` groups observations for removeObserver(owner);
    // a non-null `sender` only lets notifications from that sender through;
    // `queue` (which must outlive the observation) delivers asynchronously on
    // that queue, nullptr delivers synchronously on the posting thread. Once a
    // removal returns, the observer is not called again (a call already
    // running may finish).
    ObserverToken addObserver(const void* owner, std::string name, Observer observer, const void* sender = nullptr,
                              dispatch::Queue* queue = nullptr);
    void removeObserver(ObserverToken token);
    // Removes every observation of `owner`.
    void removeObserver(const void* owner);
    // Removes the observations of `owner` for `name` (and, when given, `sender`).
    void removeObserver(const void* owner, const std::string& name, const void* sender = nullptr);

    // Delivers now, on this thread, to the synchronous observers; queued
    // observers get it on their queue.
    void post(const Notification& notification);
    void post(const std::string& name, std::any object = {}, const void* sender = nullptr);
    void post(const std::string& name, std::any object, const nlohmann::json& userInfo, const void* sender = nullptr);
    // Posts from the main queue, later.
    void postOnMain(Notification notification);
    void postOnMain(const std::string& name, std::any object = {}, const void* sender = nullptr);
    void postOnMain(const std::string& name, std::any object, const nlohmann::json& userInfo,
                    const void* sender = nullptr);

    struct Observation;

private:
    std::mutex mutex_;
    std::vector<std::shared_ptr<Observation>> observations_;
    uint64_t nextId_ = 1;
};

}  // namespace platform
