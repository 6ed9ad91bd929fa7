#pragma once
// Watches whether the server can be reached. The status is 0 (not
// reachable), 1 (reachable over mobile data) or 2 (reachable over Wi-Fi; a
// computer's network counts as Wi-Fi). The first status found, and every
// change after it, is posted on the main queue through the default
// notification centre as kStatusChangedNotification, with the status (int) as
// the object and the monitor as the sender.
//
// The real monitor tries a non-blocking TCP connection to the server's host
// and port on a thread of its own, at start and then every poll interval of
// the process clock. It never contacts any other host, nor one the outbound
// guard refuses (platform/foundation/OutboundGuard.h). Tests drive the status
// with setStatusForTesting instead.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/foundation/Clock.h"

namespace platform {

class RunLoop;

class NetworkMonitor {
public:
    enum Status : int { kNotReachable = 0, kReachableViaMobileData = 1, kReachableViaWiFi = 2 };
    static constexpr const char* kStatusChangedNotification = "NetworkStatusChangedNotification";
    static constexpr Duration kPollInterval = std::chrono::seconds(60);

    // The shared monitor (not started until start() is called).
    static std::shared_ptr<NetworkMonitor> shared();

    NetworkMonitor() = default;
    ~NetworkMonitor();  // stops the thread
    NetworkMonitor(const NetworkMonitor&) = delete;
    NetworkMonitor& operator=(const NetworkMonitor&) = delete;

    // The last status; 0 until one is known.
    int current() const;
    // Whether a status has been found (or set) yet.
    bool hasStatus() const;

    // Watches the server of `serverUrl` ("http://host:port/..."; the port
    // defaults to 80 for http and 443 for https). A running watch is stopped
    // first. False when the address names no host.
    bool start(const std::string& serverUrl, Duration pollInterval = kPollInterval);
    // Stops watching; the thread has ended when it returns.
    void stop();
    bool isRunning() const;

    // Sets the shared monitor's status as if it had been found, and posts it
    // when it differs from the last one. From then on the real probe no longer
    // changes the status (until the shared instances are reset).
    static void setStatusForTesting(int status);

    // The host and port of a server address; nullopt when there is no host.
    struct Endpoint {
        std::string host;
        std::string port;
    };
    static std::optional<Endpoint> endpointOf(const std::string& serverUrl);
    // Whether a TCP connection to the endpoint can be made within `timeout`.
    static bool canConnect(const Endpoint& endpoint, std::chrono::milliseconds timeout);

private:
    void report(int status, bool fromTest);

    mutable std::mutex mutex_;
    int status_ = kNotReachable;
    bool hasStatus_ = false;
    bool drivenByTest_ = false;

    mutable std::mutex threadMutex_;  // start and stop
    std::thread thread_;
    std::shared_ptr<RunLoop> loop_;
};

}  // namespace platform
