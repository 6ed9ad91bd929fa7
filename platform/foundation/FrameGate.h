#pragma once
// Transfers the main thread starts while it builds a frame go out once that
// frame is drawn. A frame is a person's wait: the screen a tap opened shows
// first, and the requests and picture downloads it started (background work
// that would share the processor with it) follow as soon as the main thread
// is back in its loop after drawing it, or at the latest one frame's time
// (kBound, real time, whatever the process clock) later when no frame comes.
// Nothing waits until the application has drawn its first frame, nor for
// work started on other threads. Thread-safe.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace platform::frames {

constexpr std::chrono::milliseconds kBound{16};

// The renderer calls this after each frame it drew.
void frameDrawn();

// The frame being built when the calling thread starts work now: a ticket
// on the main thread once frames are drawn, none otherwise.
std::optional<uint64_t> ticketForWork();

// Blocks the calling thread until the ticket's frame was drawn, or for the
// bound at the most.
void waitForFrame(uint64_t ticket);

// Runs `block` once the frame being built is drawn (or `longest` passed), on
// the gate's own thread; at once on the calling thread when work started now
// needs no wait. Work that nobody waits for (a list's kept copy) may wait
// longer than a frame's time, so that a frame that takes longer still has
// the processor to itself. The block must be short and thread-safe.
void afterFrame(std::function<void()> block, std::chrono::milliseconds longest = kBound);

// How many blocks and threads wait for a frame now.
size_t waiting();

// Tests: the longest wait of every block and thread from now on, whatever
// it asked for (what each asks again after a reset of the shared instances).
void setBoundForTesting(std::chrono::milliseconds bound);

}  // namespace platform::frames
