#pragma once
// Actions that run around every test case (restore the system clock, drain
// queues, ...). Parts of the platform and of the support library register them.
#include <functional>

namespace quv::test {

enum class HookPoint { BeforeEach, AfterEach };

// Registers a hook; call from a static initialiser or from a test fixture.
void addHook(HookPoint point, std::function<void()> hook);
void runHooks(HookPoint point);

// Registers the platform's own hooks (clock, run loop, queues); TestMain calls it.
void installPlatformHooks();
// Registers the product's hooks (the request road never starts the real
// network monitor: tests set the status; the session's hooks into the road
// are installed before each test); TestMain calls it.
void installProductHooks();

}  // namespace quv::test
