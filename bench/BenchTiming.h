#pragma once
// Wall time of a piece of work, for the benchmarks (which print ratios
// against a baseline of the same run; tests never time anything).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <vector>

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
inline int sized(int full, int quick) {
    return quickMode() ? quick : full;
}

// The slowest and the median of a scroll's frame times (milliseconds).
struct FrameTimes {
    double slowest = 0;
    double median = 0;
    int count = 0;
};

inline FrameTimes summariseFrames(std::vector<double> frames) {
    FrameTimes times;
    if (frames.empty()) return times;
    times.count = static_cast<int>(frames.size());
    std::sort(frames.begin(), frames.end());
    times.slowest = frames.back();
    times.median = frames[frames.size() / 2];
    return times;
}

}  // namespace quv::bench
