// The product's part of the per-test set-up: no test probes the network; the
// status of the network monitor is whatever the test sets.
#include "data/NetworkHelper.h"
#include "tests/support/TestHooks.h"

namespace quv::test {

void installProductHooks() {
    addHook(HookPoint::BeforeEach, [] { NetworkHelper::setStartsNetworkMonitor(false); });
}

}  // namespace quv::test
