// The HTTP transport's loop (data/HttpTransportImpl.h), on the thread that
// holds it, a pass at a time: it takes new requests up, lets libcurl go on
// with the sockets that are ready and its times that are due, checks
// cancellations and time-outs by the process clock, hands outcomes on and
// sleeps until the next of these.
#include <curl/curl.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "data/CurlTransfer.h"
#include "data/HttpTransportImpl.h"
#include "data/RoadTypes.h"

namespace quv {

// Ends when the transport stops, or when this thread gave the loop up to run
// a completion and another thread took it up meanwhile.
void HttpTransport::Impl::drive() {
    // Swapped with the incoming requests, so that both keep their room.
    std::vector<Pending> taken;
    std::vector<Outcome> outcomes;
    std::vector<epoll_event> events(16);
    int ready = 0;
    for (;;) {
        uint64_t passTarget = 0;
        if (!beginPass(taken, passTarget)) break;
        const std::shared_ptr<platform::Clock> clock = platform::Clock::current();
        const PassEnd end = pass(taken, events, ready, *clock, outcomes);
        if (!handOn(outcomes, end.alone, passTarget)) return;
        const SteadyTime nowSteady = std::chrono::steady_clock::now();
        const platform::TimePoint nowOnClock = clock->now();
        const int waitMs = waitMsAfter(end, *clock, nowSteady, nowOnClock);
        const Next next = sleepOrPass(passTarget, nowSteady, nowOnClock, waitMs);
        if (next == Next::Stop) break;
        if (next == Next::Pass) {
            ready = 0;
            continue;
        }
        ready = ::epoll_wait(epollFd, events.data(), static_cast<int>(events.size()), waitMs);
        if (ready < 0) ready = 0;
    }
    leave();
}

// A pass begins: the requests that came in are taken. False when the
// transport stops.
bool HttpTransport::Impl::beginPass(std::vector<Pending>& taken, uint64_t& passTarget) {
    std::lock_guard<std::mutex> lock(mutex);
    if (stopping) return false;
    taken.swap(incoming);
    passTarget = passesRequested;
    passAsked = false;
    sleeping = false;
    return true;
}

// The pass over the transfers, under `curlMutex`: the requests taken go out,
// the sockets that woke the wait and libcurl's time that is due go on, and
// the transfers that ended, were cancelled or ran out of time end.
HttpTransport::Impl::PassEnd HttpTransport::Impl::pass(std::vector<Pending>& taken,
                                                       const std::vector<epoll_event>& events, int ready,
                                                       const platform::Clock& clock, std::vector<Outcome>& outcomes) {
    PassEnd end;
    std::lock_guard<std::mutex> curl(curlMutex);
    for (auto& pending : taken) takeUp(std::move(pending), outcomes);
    taken.clear();
    takeEvents(events, ready);
    if (curlTimer && *curlTimer <= std::chrono::steady_clock::now()) {
        curlTimer.reset();
        act(CURL_SOCKET_TIMEOUT, 0);
    }
    collectDone(outcomes);
    end.nextDeadline = endOverdue(clock.now(), outcomes);
    end.due = curlTimer;
    end.alone = outcomes.size() == 1 && active.empty();
    return end;
}

// Under `curlMutex`: what woke the wait. The wake-up is drained, a resting
// socket leaves the set, and libcurl goes on with the others.
void HttpTransport::Impl::takeEvents(const std::vector<epoll_event>& events, int ready) {
    for (int i = 0; i < ready; ++i) {
        if (events[i].data.fd == wakeFd) {
            uint64_t count = 0;
            [[maybe_unused]] ssize_t drained = ::read(wakeFd, &count, sizeof count);
            continue;
        }
        if (resting.erase(events[i].data.fd) > 0) {
            ::epoll_ctl(epollFd, EPOLL_CTL_DEL, events[i].data.fd, nullptr);
            continue;
        }
        int mask = 0;
        if (events[i].events & EPOLLIN) mask |= CURL_CSELECT_IN;
        if (events[i].events & EPOLLOUT) mask |= CURL_CSELECT_OUT;
        if (events[i].events & (EPOLLERR | EPOLLHUP)) mask |= CURL_CSELECT_ERR;
        act(events[i].data.fd, mask);
    }
}

// Under `curlMutex`: cancellations and time-outs, by the process clock. The
// next deadline of the transfers that go on (none: none does).
std::optional<platform::TimePoint> HttpTransport::Impl::endOverdue(platform::TimePoint now,
                                                                   std::vector<Outcome>& outcomes) {
    std::optional<platform::TimePoint> nextDeadline;
    std::vector<std::pair<CURL*, HttpResponse>> ended;
    for (auto& [easy, transfer] : active) {
        if (transfer.pending.operation->isCancelled()) {
            ended.emplace_back(easy, curlTransfer::failure(HttpErrorKind::Cancelled, response::kCancelledText));
        } else if (now >= transfer.pending.deadline) {
            ended.emplace_back(easy, curlTransfer::failure(HttpErrorKind::TimedOut, response::kTimedOutText));
        } else if (!nextDeadline || transfer.pending.deadline < *nextDeadline) {
            nextDeadline = transfer.pending.deadline;
        }
    }
    for (auto& [easy, response] : ended) finish(easy, std::move(response), outcomes);
    return nextDeadline;
}

// The pass's outcomes go on. A transfer that ends with nothing else under
// way or asked for has its completion run here instead of waking a worker
// for it. False when this thread then no longer holds the loop.
bool HttpTransport::Impl::handOn(std::vector<Outcome>& outcomes, bool alone, uint64_t passTarget) {
    if (alone) {
        bool here = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            here = !stopping && !passAsked && incoming.empty() && passesRequested <= passTarget;
            if (here) {
                driving = false;
                driverLeft.notify_all();
            }
        }
        if (here) {
            Outcome outcome = std::move(outcomes.front());
            outcomes.clear();
            // Holding the loop again, it sleeps at once: nothing was
            // started or asked for meanwhile, or another thread would
            // have taken the loop up, and nothing is under way.
            if (!completeHere(std::move(outcome), passTarget)) return false;
        }
    }
    for (auto& outcome : outcomes) post(std::move(outcome));
    outcomes.clear();
    return true;
}

// How long the loop sleeps: until a socket is ready, a pass is asked for (a
// request arrives, one is cancelled, the clock jumps), libcurl's time is due
// or the next deadline (real clock only) is.
int HttpTransport::Impl::waitMsAfter(const PassEnd& end, const platform::Clock& clock, SteadyTime nowSteady,
                                     platform::TimePoint nowOnClock) {
    int waitMs = kLongestSleepMs;
    if (end.nextDeadline && !clock.isVirtual()) {
        auto untilDeadline =
            std::chrono::duration_cast<std::chrono::milliseconds>(*end.nextDeadline - nowOnClock).count();
        waitMs = static_cast<int>(std::clamp<long long>(untilDeadline, 1, waitMs));
    }
    if (end.due) {
        auto untilDue = std::chrono::ceil<std::chrono::milliseconds>(*end.due - nowSteady).count();
        waitMs = static_cast<int>(std::clamp<long long>(untilDue, 0, waitMs));
    }
    return waitMs;
}

// The pass is made; the loop stops, makes another pass at once (one was
// asked for meanwhile) or sleeps.
HttpTransport::Impl::Next HttpTransport::Impl::sleepOrPass(uint64_t passTarget, SteadyTime nowSteady,
                                                           platform::TimePoint nowOnClock, int waitMs) {
    std::lock_guard<std::mutex> lock(mutex);
    publishPassLocked(passTarget);
    if (stopping) return Next::Stop;
    if (passAsked || !incoming.empty() || passesRequested > passesDone) return Next::Pass;
    sleeping = true;
    sleepsUntil = nowSteady + std::chrono::milliseconds(waitMs);
    sleepsUntilOnClock = nowOnClock + std::chrono::milliseconds(waitMs);
    return Next::Sleep;
}

// The transport stops: this thread leaves the loop.
void HttpTransport::Impl::leave() {
    std::lock_guard<std::mutex> lock(mutex);
    driving = false;
    sleeping = false;
    driverLeft.notify_all();
    passDone.notify_all();
}

}  // namespace quv
