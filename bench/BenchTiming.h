#pragma once
// Wall time of a piece of work, for the benchmarks (which print ratios
// against a baseline of the same run; tests never time anything).
#include <chrono>

namespace quv::bench {

template <class Body>
double millisFor(Body&& body) {
    const auto start = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace quv::bench
