#pragma once
// The benchmarks' homes: each benchmark that writes files makes its sandbox
// (or the folder of its sandboxes) with newHome, and the benchmark binary
// removes every home made once the benchmark returns, whether it succeeded,
// failed or returned early (a benchmark never ends the process itself).
#include <filesystem>

namespace quv::bench {

// A new folder "quv-bench-XXXXXX" under the system's temporary folder,
// removed when the benchmark ends; an empty path when none could be made.
std::filesystem::path newHome();

// Lets the background work end and the shared instances go (they save what
// they hold, the defaults and the open database, into the home), then
// removes every home made so far. BenchMain runs it after the benchmark.
void removeHomes();

}  // namespace quv::bench
