#pragma once
// Waits for the session's message polling thread, for tests on the virtual
// clock.
#include <atomic>
#include <chrono>
#include <memory>

#include "platform/foundation/RunLoop.h"
#include "session/UserManager.h"
#include "tests/support/Waiting.h"

namespace quv::test {

// Runs the main loop until the polling thread has handled everything due on
// the clock as it is now: a block queued now runs before the loop's timer
// pass, and the block it queues runs after it. False when no polling thread
// runs or it did not get there in time. The virtual clock stands still
// meanwhile (a WAIT_FOR moves it on while only that thread works, and the
// tests count what falls due at one moment of it).
inline bool syncWithPollingThread() {
    auto loop = UserManager::sharedUserManager()->pollingRunLoop();
    if (!loop) return false;
    auto done = std::make_shared<std::atomic<bool>>(false);
    loop->perform([loop, done] { loop->perform([done] { *done = true; }); });
    return platform::RunLoop::main().runUntil([done] { return done->load(); }, std::chrono::seconds(20));
}

}  // namespace quv::test
