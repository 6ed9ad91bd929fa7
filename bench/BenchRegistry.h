#pragma once
// The benchmarks of the one benchmark binary, quv_bench. A benchmark's file
// defines its run, named after the file, with
//
//   QUV_BENCHMARK(chat_screen) {
//       ...
//       return 0;
//   }
//
// and `quv_bench chat_screen` runs it; `quv_bench --list` names them all
// (scripts/smoke runs each in a process of its own).

namespace quv::bench {

using BenchmarkRun = int (*)();
// Registers a run under its name; true, so it can initialise a static.
bool registerBenchmark(const char* name, BenchmarkRun run);

}  // namespace quv::bench

#define QUV_BENCHMARK(name)                                            \
    static int quvBenchmark_##name();                                  \
    [[maybe_unused]] static const bool quvBenchmarkRegistered_##name = \
        ::quv::bench::registerBenchmark(#name, quvBenchmark_##name);   \
    static int quvBenchmark_##name()
