/*
 * Follows reachability statuses from the monitor to the observers of its notification. Statuses
 * come either from setStatusForTesting or from a probe of a local listener, and a Recorder
 * collects what is posted and on which thread. Delivery goes through the main run loop, so nothing
 * is recorded until that loop runs. The probe case runs on a virtual clock, where moving the time
 * on brings the next poll.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <any>
#include <mutex>
#include <thread>

#include "platform/foundation/Clock.h"
#include "platform/foundation/NetworkMonitor.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "tests/support/SilentListener.h"
#include "tests/support/Waiting.h"

using platform::NetworkMonitor;

namespace {

// Every status notification: the status and whether it arrived on the main thread.
class Recorder {
public:
    // The callback captures this, and the same pointer is the key under which the destructor
    // removes it. A Recorder must therefore stay at one address while it is registered.
    Recorder() {
        platform::NotificationCenter::defaultCenter()->addObserver(
            this, NetworkMonitor::kStatusChangedNotification, [this](const platform::Notification& n) {
                // The lock lets a delivery on the wrong thread be recorded properly, so that it
                // fails the check on onMain_ instead of racing with the readers.
                std::lock_guard<std::mutex> lock(mutex_);
                statuses_.push_back(std::any_cast<int>(n.object));
                // Once false this stays false, so a single delivery off the main thread is enough
                // to fail allOnMain. With no deliveries the answer is true, so callers check the
                // statuses too.
                onMain_ = onMain_ && platform::RunLoop::isMainThread();
            });
    }
    ~Recorder() { platform::NotificationCenter::defaultCenter()->removeObserver(this); }
    std::vector<int> statuses() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return statuses_;
    }
    bool allOnMain() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return onMain_;
    }
    // Reads through statuses() so that each look at the list takes the lock.
    bool waitFor(size_t count) { return WAIT_FOR(statuses().size() >= count); }

private:
    mutable std::mutex mutex_;
    std::vector<int> statuses_;
    bool onMain_ = true;
};

}  // namespace

TEST(NetworkMonitor, TestStatusesArePostedOnTheMainQueueOnlyWhenTheyChange) {
    struct Row {
        std::vector<int> set;
        std::vector<int> posted;
    } rows[] = {
        {{0}, {0}},  // the first status is always posted
        {{1, 1, 2, 2, 0}, {1, 2, 0}},
        {{2, 1, 2}, {2, 1, 2}},
    };
    for (const Row& row : rows) {
        // Gives each row a monitor that has no status yet. Otherwise the last status of one row
        // could swallow the first post of the next.
        platform::SharedInstances::resetAll();
        Recorder recorder;
        EXPECT_FALSE(NetworkMonitor::shared()->hasStatus());
        // The statuses are set off the main thread, so a delivery on the main thread proves that
        // they were handed over.
        std::thread setter([&] {
            for (int status : row.set) NetworkMonitor::setStatusForTesting(status);
        });
        // Joining first means every status has been set before the main loop is allowed to run.
        // For 1, 1, 2, 2, 0 it then delivers 1, 2, 0.
        setter.join();
        EXPECT_TRUE(recorder.statuses().empty());  // nothing before the main loop runs
        platform::RunLoop::main().runUntilIdle();
        EXPECT_EQ(recorder.statuses(), row.posted);
        EXPECT_TRUE(recorder.allOnMain());
        EXPECT_EQ(NetworkMonitor::shared()->current(), row.set.back());
    }
}

// A missing port comes from the scheme, 80 for http and 443 for https, and a bare host with a port
// needs no scheme. The brackets of an IPv6 address are not part of the host. An empty host or a
// port that is not a number gives no endpoint.
TEST(NetworkMonitor, ServerAddressesGiveHostAndPort) {
    struct Row {
        const char* url;
        const char* host;  // nullptr: no endpoint
        const char* port;
    } rows[] = {
        {"http://127.0.0.1:8080", "127.0.0.1", "8080"},
        {"http://127.0.0.1:8080/mobile3/pull/combine/", "127.0.0.1", "8080"},
        {"http://localhost/", "localhost", "80"},
        {"https://example.invalid", "example.invalid", "443"},
        {"http://[::1]:81/x", "::1", "81"},
        {"127.0.0.1:9", "127.0.0.1", "9"},
        {"http://", nullptr, nullptr},
        {"http://host:port", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const Row& r : rows) {
        auto endpoint = NetworkMonitor::endpointOf(r.url);
        // This has to stop the test on a mismatch, because the comparisons below build on r.host
        // and r.port being set whenever there is an endpoint.
        ASSERT_EQ(endpoint.has_value(), r.host != nullptr) << r.url;
        if (endpoint) {
            EXPECT_EQ(endpoint->host, r.host) << r.url;
            EXPECT_EQ(endpoint->port, r.port) << r.url;
        }
    }
    // An address without an endpoint makes start return false and leaves nothing running.
    EXPECT_FALSE(NetworkMonitor::shared()->start("http://"));
    EXPECT_FALSE(NetworkMonitor::shared()->isRunning());
}

TEST(NetworkMonitor, ProbeThreadSeesTheServerGoAwayAtTheNextPoll) {
    platform::ScopedVirtualClock clock;
    quv::test::SilentListener server(quv::test::SilentListener::Guard::Told);
    Recorder recorder;
    auto monitor = NetworkMonitor::shared();
    ASSERT_TRUE(monitor->start(server.url("/mobile3/pull/combine/"), std::chrono::seconds(60)));
    EXPECT_TRUE(monitor->isRunning());
    // The first probe needs no move of the clock; only the later ones wait out the 60 seconds.
    ASSERT_TRUE(recorder.waitFor(1));
    EXPECT_EQ(recorder.statuses(), std::vector<int>{NetworkMonitor::kReachableViaWiFi});
    EXPECT_EQ(monitor->current(), 2);

    // The server has to close before the clock moves, or the poll might still reach it and find no
    // change to post.
    server.close();
    clock.advance(std::chrono::seconds(60));
    ASSERT_TRUE(recorder.waitFor(2));
    EXPECT_EQ(recorder.statuses(), (std::vector<int>{2, 0}));
    EXPECT_TRUE(recorder.allOnMain());

    monitor->stop();
    EXPECT_FALSE(monitor->isRunning());
}
