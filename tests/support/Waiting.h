#pragma once
// The one way a test waits for a state of the screens or the data:
//
//   ASSERT_TRUE(WAIT_FOR(list->dataSource().size() == 3));
//   WAIT_FOR(nothingUnderWay());
//
// A wait runs the main loop and the global queues until the condition holds;
// replies come on real threads, so it waits in real time while a request is
// in flight. With a virtual clock installed it moves the clock on, a small
// step at a time, whenever nothing else is under way: animations, delays and
// time-outs run on that clock. At the deadline (generous, for a loaded
// machine) it records a failure that names what it waited for and answers
// false.
//
// A virtual clock never moves while a request is in flight: the clock step
// gate installed for every test holds each step of advanceClock (and so of
// every wait and every time a test lets pass) until the requests out have
// ended or wait in a test back end (at a hold, or for their delay on the
// clock), so no request times out for the clock's moving on while a loaded
// machine is still answering it.
#include <chrono>
#include <cstddef>
#include <functional>
#include <source_location>
#include <string_view>

namespace quv::test {

inline constexpr std::chrono::seconds kWaitDeadline{60};

// Waits until `condition` holds (see above); false, with a failure naming
// `what`, when it did not by the deadline.
bool waitFor(std::string_view what, const std::function<bool()>& condition,
             std::chrono::milliseconds deadline = kWaitDeadline,
             std::source_location where = std::source_location::current());

// Nothing is under way: no request in flight (one waiting in a test back end
// does not count), no work on the background queues or ready on the main
// loop, no finite animation and no list moving.
bool nothingUnderWay();

// Requests of the client under way on its transport that do not wait in a
// test back end: on their way there, being answered or on their way back.
std::size_t requestsInFlight();

// Waits until no download is queued or running on the road's stream queue
// and nothing else is under way; false, with a failure, when they did not
// end by the deadline.
bool untilDownloadsEnded(std::source_location where = std::source_location::current());

// Holds the caller until no request is in flight (a failure after the
// deadline); what the clock step gate does before each step.
void holdWhileRequestsInFlight();

}  // namespace quv::test

// Waits until the expression holds; the failure at the deadline quotes it.
#define WAIT_FOR(...) ::quv::test::waitFor(#__VA_ARGS__, [&]() -> bool { return static_cast<bool>(__VA_ARGS__); })
