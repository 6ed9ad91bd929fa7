// The product's part of the per-test set-up: no test probes the network; the
// status of the network monitor is whatever the test sets. The session's
// hooks into the road, and the road's channel from the usage statistics, are
// installed as the client's launch installs them. After each test the
// session ends as the client's does: a message poll a sign-in started stops,
// so its thread never ticks into the next test's fresh instances or into the
// process's exit. A virtual clock takes no step while a request is in
// flight (tests/support/Waiting.h).
#include "data/NetworkHelper.h"
#include "platform/foundation/ClockStepGate.h"
#include "session/SessionLaunch.h"
#include "statistics/StatisticsService.h"
#include "tests/support/TestHooks.h"
#include "tests/support/Waiting.h"

namespace quv::test {

void installProductHooks() {
    addHook(HookPoint::BeforeEach, [] {
        NetworkHelper::setStartsNetworkMonitor(false);
        SessionLaunch::installRoadHooks();
        StatisticsService::installRoadChannel();
        platform::setClockStepGate(holdWhileRequestsInFlight);
    });
    addHook(HookPoint::AfterEach, [] { SessionLaunch::terminate(); });
}

}  // namespace quv::test
