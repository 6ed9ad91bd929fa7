// Leaves no work and no virtual clock behind a test case: background work
// finishes, what is still queued for the main loop (and its timers) is
// dropped, the system clock is back, and a case that ended the session as
// the client's last steps do (which tells long work to give up) leaves the
// next one running on.
#include "platform/foundation/Clock.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/ProcessEnding.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/TestHooks.h"

namespace quv::test {

void installPlatformHooks() {
    addHook(HookPoint::BeforeEach, [] {
        platform::ending::resetForTesting();
        platform::Clock::install(nullptr);
        platform::RunLoop::main().discardAll();
    });
    addHook(HookPoint::AfterEach, [] {
        if (!platform::dispatch::drainGlobalQueues(std::chrono::seconds(30))) {
            platform::console::log("test: background work still running after the test case");
        }
        platform::RunLoop::main().discardAll();
        platform::Clock::install(nullptr);
        platform::ending::resetForTesting();
    });
}

}  // namespace quv::test
