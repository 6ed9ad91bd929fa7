#pragma once
// What the screen benchmarks share: the median of their rounds, a quiet main
// loop between rounds, and the report of a measured path against the baseline
// of the same run.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"

namespace quv::bench {

inline double medianOf(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Lets what a closed screen left behind (its background work and the answers
// of that work) finish before the next round starts.
inline void quietMainLoop() {
    for (int i = 0; i < 3; ++i) {
        platform::dispatch::drainGlobalQueues();
        platform::RunLoop::main().runUntilIdle();
    }
}

// Prints the baseline's line and the path's line with its ratio; a round
// that failed is reported as a negative time. Returns the benchmark's exit
// status: 0 when both were measured.
inline int reportAgainstBaseline(const char* baselineName, double baseline, const char* pathName, double path,
                                 const char* target = "1.5") {
    std::printf("%s (baseline): %.2f ms, 1.00\n", baselineName, baseline);
    std::printf("%s: %.2f ms, ratio %.2f (target at most %s)\n", pathName, path, baseline > 0 ? path / baseline : 0,
                target);
    return baseline > 0 && path > 0 ? 0 : 1;
}

}  // namespace quv::bench
