#include "tests/support/Waiting.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "data/HttpTransport.h"
#include "data/TransportActivity.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/ClockStepGate.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/TestBackend.h"

using namespace quv;
using namespace quv::test;
using namespace std::chrono_literals;

namespace {

// One request on the process's transport, with what it ended with.
struct SentRequest {
    std::shared_ptr<std::optional<HttpErrorKind>> ended = std::make_shared<std::optional<HttpErrorKind>>();

    SentRequest(const TestBackend& backend, const std::string& path, platform::Duration timeout) {
        HttpRequestSettings settings;
        settings.url = backend.baseUrl() + path;
        settings.body = "{}";
        settings.timeout = timeout;
        HttpTransport::shared()->start(settings, [ended = ended](const HttpResponse& response) {
            platform::dispatch::main().async([ended, error = response.error] { *ended = error; });
        });
    }
};

// A door a back end's answer waits behind until the test opens it.
struct Door {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    void pass() {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return open; });
    }
    void openIt() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            open = true;
        }
        changed.notify_all();
    }
};

// How a request to "/late" waits in the back end: held until the test lets
// it go, or answered only after a minute of the clock.
struct LateKind {
    const char* name;
    bool held;
};
constexpr LateKind kLateKinds[] = {{.name = "held", .held = true}, {.name = "delayed", .held = false}};

std::optional<Hold> keepLate(TestBackend& backend, const LateKind& kind) {
    if (kind.held) return backend.hold("/late");
    backend.on("/late", Reply{.body = "{}", .delay = 60s});
    return std::nullopt;
}

}  // namespace

TEST(Waiting, MovesAVirtualClockOnUntilWhatIsDueHasRun) {
    platform::ScopedVirtualClock clock;
    for (const platform::Duration delay :
         {platform::Duration(50), platform::Duration(3000), platform::Duration(4000)}) {
        SCOPED_TRACE(delay.count());
        const platform::TimePoint start = platform::Clock::nowTime();
        bool ran = false;
        platform::performAfterDelay(delay, [&] { ran = true; });
        ASSERT_TRUE(WAIT_FOR(ran));
        EXPECT_EQ(platform::Clock::nowTime() - start, delay) << "the clock stops where the call fell due";
        ASSERT_TRUE(WAIT_FOR(nothingUnderWay()));
    }
}

TEST(Waiting, FailsAtItsDeadlineNamingWhatItWaitedFor) {
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(waitFor(
                                "the door to open", [] { return false; }, 1ms)),
                            "waited 0.001 s for: the door to open");
}

// A request that a loaded machine answers late is not timed out by a clock
// that a test moves meanwhile: the clock's step waits for the answer.
TEST(Waiting, AVirtualClockTakesNoStepWhileARequestIsInFlight) {
    platform::ScopedVirtualClock clock;
    TestBackend backend;
    auto door = std::make_shared<Door>();
    backend.onRequest("/slow", [door](const RecordedRequest&) {
        door->pass();
        return Reply{.body = "{}"};
    });
    std::atomic<bool> stepAsked{false};
    platform::setClockStepGate([&] {
        stepAsked = true;
        holdWhileRequestsInFlight();
    });
    const platform::TimePoint start = platform::Clock::nowTime();
    SentRequest request(backend, "/slow", platform::Duration(1000));
    ASSERT_TRUE(backend.waitForRequests(1));
    std::optional<platform::TimePoint> clockWhenAnswered;
    std::thread answer([&] {
        const auto giveUp = std::chrono::steady_clock::now() + kWaitDeadline;
        while (!stepAsked && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
        clockWhenAnswered = platform::Clock::nowTime();
        door->openIt();
    });
    platform::advanceClock(platform::Duration(5000));
    answer.join();
    platform::setClockStepGate(holdWhileRequestsInFlight);
    ASSERT_TRUE(WAIT_FOR(request.ended->has_value()));
    EXPECT_EQ(**request.ended, HttpErrorKind::None) << "answered, not timed out";
    EXPECT_EQ(clockWhenAnswered, start) << "the clock waited for the answer";
    EXPECT_EQ(platform::Clock::nowTime() - start, platform::Duration(5000));
}

// A request a test holds at the back end (or delays on the clock) lets the
// clock move, so a time-out can be tested.
TEST(Waiting, ARequestWaitingInTheBackEndLetsTheClockMoveToItsTimeOut) {
    platform::ScopedVirtualClock clock;
    TestBackend backend;
    for (const LateKind& kind : kLateKinds) {
        SCOPED_TRACE(kind.name);
        backend.clearRequests();
        std::optional<Hold> hold = keepLate(backend, kind);
        SentRequest request(backend, "/late", platform::Duration(2000));
        ASSERT_TRUE(backend.waitForRequests(1));
        ASSERT_TRUE(WAIT_FOR(requestsInFlight() == 0));
        platform::advanceClock(platform::Duration(2500));
        ASSERT_TRUE(WAIT_FOR(request.ended->has_value()));
        EXPECT_EQ(**request.ended, HttpErrorKind::TimedOut);
        if (hold) hold->release();
        backend.remove("/late");
    }
}

// A request whose client gave up on it while it waited in the back end (its
// time-out passed) waits for nobody: it no longer counts as waiting there,
// so it never stands in for another request that is really in flight, and
// nothing is taken as quiet, nor the clock moved, while that one is out.
TEST(Waiting, ARequestItsClientGaveUpOnHidesNoOtherInFlight) {
    platform::ScopedVirtualClock clock;
    TestBackend backend;
    for (const LateKind& kind : kLateKinds) {
        SCOPED_TRACE(kind.name);
        std::optional<Hold> hold = keepLate(backend, kind);
        auto door = std::make_shared<Door>();
        backend.onRequest("/slow", [door](const RecordedRequest&) {
            door->pass();
            return Reply{.body = "{}"};
        });
        backend.clearRequests();
        SentRequest given(backend, "/late", platform::Duration(2000));
        ASSERT_TRUE(backend.waitForRequests("/late", 1));
        platform::advanceClock(platform::Duration(2500));
        ASSERT_TRUE(WAIT_FOR(given.ended->has_value()));
        EXPECT_EQ(**given.ended, HttpErrorKind::TimedOut);
        EXPECT_TRUE(WAIT_FOR(TestBackend::requestsWaitingHere() == 0)) << "it waits for nobody";

        SentRequest slow(backend, "/slow", platform::Duration(10000));
        ASSERT_TRUE(backend.waitForRequests("/slow", 1));
        ASSERT_TRUE(WAIT_FOR(sharedTransfersUnderWay() == 1));
        EXPECT_EQ(requestsInFlight(), 1u);
        EXPECT_FALSE(nothingUnderWay());
        door->openIt();
        ASSERT_TRUE(WAIT_FOR(slow.ended->has_value()));
        EXPECT_EQ(**slow.ended, HttpErrorKind::None);
        if (hold) hold->release();
        backend.remove("/late");
        backend.remove("/slow");
    }
}
