/*
 * Probes one server over TCP from a dedicated thread and turns the outcome into a status that is
 * announced when it changes. start() parses the address, spawns the thread and waits for its run
 * loop; a repeating timer on that loop then runs the probe, and report() compares each result with
 * the stored one under mutex_. threadMutex_ guards the thread and its loop separately, so reading
 * the status does not wait for a stop() that is joining.
 */
#include "platform/foundation/NetworkMonitor.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <future>

#include "platform/foundation/Console.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/OutboundGuard.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"

namespace platform {
namespace {

constexpr std::chrono::milliseconds kConnectTimeout(3000);

// The socket is non-blocking, so connect returns at once with EINPROGRESS and poll sets the bound
// on the wait.
bool connectWithin(const addrinfo& address, std::chrono::milliseconds timeout) {
    int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
    if (fd < 0) return false;
    bool connected = false;
    if (::connect(fd, address.ai_addr, address.ai_addrlen) == 0) {
        connected = true;
    } else if (errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int ready;
        do {
            ready = ::poll(&p, 1, static_cast<int>(timeout.count()));
        } while (ready < 0 && errno == EINTR);
        // A socket also turns writable when the connection is refused, so SO_ERROR has to tell
        // success from failure. A ready count of 0 is a timeout.
        if (ready == 1) {
            int error = 0;
            socklen_t length = sizeof error;
            connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
    }
    ::close(fd);
    return connected;
}

}  // namespace

std::shared_ptr<NetworkMonitor> NetworkMonitor::shared() {
    static SharedSlot<NetworkMonitor> slot;
    return slot.get();
}

NetworkMonitor::~NetworkMonitor() {
    stop();
}

int NetworkMonitor::current() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return status_;
}

bool NetworkMonitor::hasStatus() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return hasStatus_;
}

std::optional<NetworkMonitor::Endpoint> NetworkMonitor::endpointOf(const std::string& serverUrl) {
    std::string rest = serverUrl;
    std::string port = "80";
    if (auto scheme = rest.find("://"); scheme != std::string::npos) {
        if (rest.compare(0, scheme, "https") == 0) port = "443";
        rest.erase(0, scheme + 3);
    }
    // The path is cut off before the '@' is looked for, so an '@' inside a path is not taken for
    // user info. "me@host:8080/a" becomes "me@host:8080", then "host:8080", and ends as host
    // "host" and port "8080".
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = rest.rfind('@'); at != std::string::npos) rest.erase(0, at + 1);
    std::string host = rest;
    if (!rest.empty() && rest.front() == '[') {  // [IPv6]:port
        auto close = rest.find(']');
        if (close == std::string::npos) return std::nullopt;
        host = rest.substr(1, close - 1);
        // "[::1]" keeps the default port, "[::1]:81" gives "81", and "[::1]:" leaves the port
        // empty, which the check below refuses.
        if (close + 1 < rest.size() && rest[close + 1] == ':') port = rest.substr(close + 2);
    } else if (auto colon = rest.rfind(':'); colon != std::string::npos) {
        host = rest.substr(0, colon);
        port = rest.substr(colon + 1);
    }
    if (host.empty() || port.empty() || port.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return Endpoint{host, port};
}

bool NetworkMonitor::canConnect(const Endpoint& endpoint, std::chrono::milliseconds timeout) {
    const bool literalV6 = endpoint.host.find(':') != std::string::npos;
    // endpointOf took the brackets off; the guard's address form needs them back, while
    // getaddrinfo takes the host without them.
    const std::string host = literalV6 ? "[" + endpoint.host + "]" : endpoint.host;
    // Asked before getaddrinfo, so a refused host is not even looked up.
    if (!outbound::mayReach("tcp://" + host + ":" + endpoint.port)) return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(endpoint.host.c_str(), endpoint.port.c_str(), &hints, &found) != 0) return false;
    bool connected = false;
    // The timeout applies to each address in turn: two silent addresses at 3000 ms take about 6
    // seconds. The first success ends the loop.
    for (addrinfo* a = found; a && !connected; a = a->ai_next) connected = connectWithin(*a, timeout);
    ::freeaddrinfo(found);
    return connected;
}

bool NetworkMonitor::start(const std::string& serverUrl, Duration pollInterval) {
    auto endpoint = endpointOf(serverUrl);
    if (!endpoint) {
        console::log("NetworkMonitor: no host in the server address");
        return false;
    }
    // stop() locks threadMutex_ itself, and the mutex is not recursive, so this call has to come
    // before the lock below.
    stop();
    std::lock_guard<std::mutex> lock(threadMutex_);
    std::promise<std::shared_ptr<RunLoop>> started;
    auto loopReady = started.get_future();
    thread_ = std::thread([this, target = *endpoint, pollInterval, &started] {
        RunLoop& loop = RunLoop::current();
        started.set_value(loop.shared_from_this());
        auto probe = [this, target] {
            bool reachable = canConnect(target, kConnectTimeout);
            report(reachable ? kReachableViaWiFi : kNotReachable, false);
        };
        // The poll timer exists before the first result is posted, so that a
        // clock moved on after that result always reaches the next poll.
        auto timer = Timer::scheduled(pollInterval, true, [probe](Timer&) { probe(); });
        probe();
        loop.run();
        timer->invalidate();
    });
    // Blocks until the new thread has handed over its run loop, so stop() finds a loop_ whenever
    // thread_ is joinable.
    loop_ = loopReady.get();
    return true;
}

// The join waits for a probe in progress, and after it the thread no longer uses this object,
// which the destructor relies on. Calling it from the monitor's own thread would make the thread
// join itself.
void NetworkMonitor::stop() {
    std::lock_guard<std::mutex> lock(threadMutex_);
    if (!thread_.joinable()) return;
    loop_->stop();
    thread_.join();
    loop_.reset();
}

bool NetworkMonitor::isRunning() const {
    std::lock_guard<std::mutex> lock(threadMutex_);
    return thread_.joinable();
}

void NetworkMonitor::setStatusForTesting(int status) {
    shared()->report(status, true);
}

void NetworkMonitor::report(int status, bool fromTest) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (fromTest) drivenByTest_ = true;
        if (drivenByTest_ && !fromTest) return;
        // Without hasStatus_, a first result of 0 would equal the initial status_ and go
        // unannounced.
        if (hasStatus_ && status_ == status) return;
        status_ = status;
        hasStatus_ = true;
    }
    NotificationCenter::defaultCenter()->postOnMain(kStatusChangedNotification, status, this);
}

}  // namespace platform
