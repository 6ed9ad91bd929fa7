#pragma once
// Wall time of a piece of work, for the benchmarks (which print ratios
// against a baseline of the same run; tests never time anything).
#include <chrono>
#include <cstdlib>
#include <string_view>

namespace quv::bench {

template <class Body>
double millisFor(Body&& body) {
    const auto start = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The quickest mode (QUV_BENCH_QUICK=1, the smoke run of CI): the same work
// on a small share of the data and rounds, which shows that the benchmark
// still runs; its figures mean little.
inline bool quickMode() {
    const char* value = std::getenv("QUV_BENCH_QUICK");
    return value && *value && std::string_view(value) != "0";
}

// The full size, or the quick one in the quickest mode.
inline int sized(int full, int quick) { return quickMode() ? quick : full; }

}  // namespace quv::bench
