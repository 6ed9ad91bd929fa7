/*
 * Holds one process-wide clock and a table of observers, each in a function-local static with its
 * own mutex, built on first use. Time reads go through the current clock. Installing a clock or
 * moving a virtual one changes the reading first and then runs the observers, so they see the new
 * time.
 */
#include "platform/foundation/Clock.h"

#include <map>
#include <mutex>
#include <vector>

namespace platform {
namespace {

std::mutex& clockMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<Clock>& clockStorage() {
    static std::shared_ptr<Clock> c = std::make_shared<SystemClock>();
    return c;
}

std::mutex& observerMutex() {
    static std::mutex m;
    return m;
}

std::map<uint64_t, Clock::Observer>& observers() {
    static std::map<uint64_t, Clock::Observer> o;
    return o;
}

// Guarded by observerMutex. Tokens start at 1 and are not reused after a removal, so a stale token
// cannot remove a later observer.
uint64_t& nextToken() {
    static uint64_t t = 1;
    return t;
}

}  // namespace

std::shared_ptr<Clock> Clock::current() {
    std::lock_guard<std::mutex> lock(clockMutex());
    return clockStorage();
}

void Clock::install(std::shared_ptr<Clock> clock) {
    {
        std::lock_guard<std::mutex> lock(clockMutex());
        clockStorage() = clock ? std::move(clock) : std::make_shared<SystemClock>();
    }
    // Runs after clockMutex is released, because an observer that reads the time locks it again
    // through current().
    notifyObservers();
}

int64_t Clock::nowMillis() {
    return nowTime().time_since_epoch().count();
}

int64_t Clock::steadyMillis() {
    return steadyTime().time_since_epoch().count();
}

uint64_t Clock::addObserver(Observer observer) {
    std::lock_guard<std::mutex> lock(observerMutex());
    uint64_t token = nextToken()++;
    observers().emplace(token, std::move(observer));
    return token;
}

void Clock::removeObserver(uint64_t token) {
    std::lock_guard<std::mutex> lock(observerMutex());
    observers().erase(token);
}

void Clock::notifyObservers() {
    std::vector<Observer> copy;
    {
        std::lock_guard<std::mutex> lock(observerMutex());
        for (auto& [token, o] : observers()) copy.push_back(o);
    }
    // Copies are called without the lock, so an observer may add or remove observers; such a
    // change counts from the next notification.
    for (auto& o : copy) o();
}

TimePoint SystemClock::now() const {
    return std::chrono::time_point_cast<Duration>(std::chrono::system_clock::now());
}

SteadyPoint SystemClock::steadyNow() const {
    return std::chrono::time_point_cast<Duration>(std::chrono::steady_clock::now());
}

// The monotonic reading of a new virtual clock: a machine up for a day.
constexpr int64_t kVirtualSteadyStart = 86'400'000;

VirtualClock::VirtualClock(TimePoint start)
    : millis_(start.time_since_epoch().count()), steadyMillis_(kVirtualSteadyStart) {}

VirtualClock::VirtualClock() : VirtualClock(TimePoint(Duration(1767225600000LL))) {}

TimePoint VirtualClock::now() const {
    return TimePoint(Duration(millis_.load()));
}

SteadyPoint VirtualClock::steadyNow() const {
    return SteadyPoint(Duration(steadyMillis_.load()));
}

void VirtualClock::advance(Duration by) {
    steadyMillis_ += by.count();
    millis_ += by.count();
    Clock::notifyObservers();
}

void VirtualClock::set(TimePoint to) {
    // Must come before millis_ is overwritten, as the step is measured from the old wall time:
    // from 1000 to 4000 adds 3000 to the steady reading, and back to 1000 takes 3000 off.
    steadyMillis_ += to.time_since_epoch().count() - millis_.load();
    millis_ = to.time_since_epoch().count();
    Clock::notifyObservers();
}

void VirtualClock::shiftWallTime(Duration by) {
    millis_ += by.count();
    Clock::notifyObservers();
}

ScopedVirtualClock::ScopedVirtualClock() : ScopedVirtualClock(VirtualClock().now()) {}

// The previous clock is saved before the body installs the new one. Nested guards must end in
// reverse order for each to restore the right clock.
ScopedVirtualClock::ScopedVirtualClock(TimePoint start)
    : clock_(std::make_shared<VirtualClock>(start)), previous_(Clock::current()) {
    Clock::install(clock_);
}

ScopedVirtualClock::~ScopedVirtualClock() {
    Clock::install(previous_);
}

}  // namespace platform
