#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/NetworkOperationQueue.h"
#include "data/TransportActivity.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/EventInjector.h"
#include "platform/ui/ScrollView.h"
#include "tests/support/TestBackend.h"

namespace quv::test {

namespace {

// Real time a wait gives the other threads before it moves a virtual clock on.
constexpr std::chrono::milliseconds kRealSlice{10};
// The longest step a wait moves a virtual clock by at once.
constexpr platform::Duration kLongestStep{100};

bool backgroundQueuesIdle() {
    return platform::dispatch::drainGlobalQueues(std::chrono::milliseconds(0));
}

bool aListMoves() {
    return !platform::ui::EventInjector::findAll([](const platform::ui::View& v) {
                auto* scroll = dynamic_cast<const platform::ui::ScrollView*>(&v);
                return scroll && scroll->isInMotion();
            }).empty();
}

// What keeps the client from being quiet now, in words.
std::string underWayNow() {
    std::string out;
    auto add = [&out](const std::string& what) { out += (out.empty() ? "" : ", ") + what; };
    if (const std::size_t n = requestsInFlight()) add(std::to_string(n) + " request(s) in flight");
    if (!backgroundQueuesIdle()) add("work on the background queues");
    if (platform::ui::animation::anyFinitePending()) add("an animation");
    if (aListMoves()) add("a list moving");
    return out.empty() ? "nothing" : out;
}

}  // namespace

std::size_t requestsInFlight() {
    const std::size_t underWay = sharedTransfersUnderWay();
    const std::size_t waiting = TestBackend::requestsWaitingHere();
    return underWay > waiting ? underWay - waiting : 0;
}

bool nothingUnderWay() {
    if (requestsInFlight() > 0 || !backgroundQueuesIdle() || platform::ui::animation::anyFinitePending() ||
        aListMoves())
        return false;
    // What the queues handed to the main loop has run too.
    return !platform::RunLoop::main().runOnce();
}

bool untilDownloadsEnded(std::source_location where) {
    return waitFor(
        "no download queued or running and nothing under way",
        [] {
            auto* queue = NetworkOperationQueue::sharedNetworkOperationQueue()->operationQueueForNetWork();
            return (!queue || queue->operationCount() == 0) && nothingUnderWay();
        },
        kWaitDeadline, where);
}

void holdWhileRequestsInFlight() {
    if (requestsInFlight() == 0) return;
    const bool ended = platform::RunLoop::main().runUntil([] { return requestsInFlight() == 0; },
                                                          std::chrono::milliseconds(kWaitDeadline));
    if (!ended) {
        ADD_FAILURE() << "the virtual clock waited " << kWaitDeadline.count() << " s for " << requestsInFlight()
                      << " request(s) in flight to end, and moves on";
    }
}

bool waitFor(std::string_view what, const std::function<bool()>& condition, std::chrono::milliseconds deadline,
             std::source_location where) {
    auto& loop = platform::RunLoop::main();
    const auto until = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        loop.runUntilIdle();
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= until) break;
        // Replies and background work come on real threads.
        if (loop.runUntil(condition, kRealSlice)) return true;
        const auto clock = platform::Clock::current();
        if (!clock->isVirtual() || requestsInFlight() > 0 || !backgroundQueuesIdle()) continue;
        // What the queues handed to the main loop meanwhile runs before time passes.
        loop.runUntilIdle();
        if (condition()) return true;
        // Nothing else is under way: time passes, up to the next timer of the main loop.
        platform::Duration step = kLongestStep;
        if (auto next = loop.nextTimerMoment()) {
            step = std::clamp(std::chrono::duration_cast<platform::Duration>(*next - clock->steadyNow()),
                              platform::Duration(1), kLongestStep);
        }
        platform::advanceClock(step);
    }
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
        << "waited " << std::chrono::duration<double>(deadline).count() << " s for: " << what
        << " (under way then: " << underWayNow() << ")";
    return false;
}

}  // namespace quv::test
