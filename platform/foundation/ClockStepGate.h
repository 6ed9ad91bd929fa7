#pragma once
// Work off the main loop that a virtual clock must not overtake, such as a
// request in flight whose time-out runs on that clock: before each step it
// takes, advanceClock (RunLoop.h) calls the gate, which returns once that
// work is over. None by default; the test support installs one.
#include <functional>

namespace platform {

// Null removes the gate.
void setClockStepGate(std::function<void()> gate);

}  // namespace platform
