#pragma once
// Work cut into pieces of about the same size, run at once:
//
//   platform::dispatch::apply(pieces, pieces - 1, [&](size_t piece) { decrypt(piece); });
//
// body(0) ... body(count - 1) each run once: the calling thread takes pieces
// itself while workers of the default global queue, at most `helpers` of
// them, take others; the call returns once every piece has returned. The
// caller never waits for a worker that has not started, so a call from a
// block of any queue cannot deadlock on a busy pool. The body must not throw.
#include <cstddef>
#include <functional>

namespace platform::dispatch {

void apply(size_t count, size_t helpers, const std::function<void(size_t index)>& body);

}  // namespace platform::dispatch
