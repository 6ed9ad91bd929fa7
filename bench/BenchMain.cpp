// quv_bench NAME: runs one benchmark; quv_bench --list names them all.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "bench/BenchRegistry.h"

namespace quv::bench {
namespace {

std::map<std::string, BenchmarkRun>& benchmarks() {
    static std::map<std::string, BenchmarkRun> all;
    return all;
}

}  // namespace

bool registerBenchmark(const char* name, BenchmarkRun run) {
    benchmarks()[name] = run;
    return true;
}

}  // namespace quv::bench

int main(int argc, char** argv) {
    const auto& all = quv::bench::benchmarks();
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const auto& [name, run] : all) std::printf("%s\n", name.c_str());
        return 0;
    }
    auto found = argc == 2 ? all.find(argv[1]) : all.end();
    if (found == all.end()) {
        std::fprintf(stderr, "usage: quv_bench NAME (quv_bench --list names them)\n");
        return 2;
    }
    return found->second();
}
