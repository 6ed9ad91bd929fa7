// quv_bench NAME: runs one benchmark; quv_bench --list names them all.
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchHome.h"
#include "bench/BenchRegistry.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/SharedInstances.h"

namespace quv::bench {
namespace {

std::map<std::string, BenchmarkRun>& benchmarks() {
    static std::map<std::string, BenchmarkRun> all;
    return all;
}

// The homes newHome made (benchmarks run on the main thread).
std::vector<std::filesystem::path>& homes() {
    static std::vector<std::filesystem::path> made;
    return made;
}

}  // namespace

bool registerBenchmark(const char* name, BenchmarkRun run) {
    benchmarks()[name] = run;
    return true;
}

std::filesystem::path newHome() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "quv-bench-XXXXXX").string();
    if (ec || !::mkdtemp(pattern.data())) return {};
    homes().emplace_back(pattern);
    return homes().back();
}

void removeHomes() {
    std::vector<std::filesystem::path> made;
    made.swap(homes());
    if (made.empty()) return;
    // Nothing may write into a home once it went: the background work ends
    // first, then the shared instances save what they hold and go.
    platform::dispatch::drainGlobalQueues();
    platform::SharedInstances::resetAll();
    platform::dispatch::drainGlobalQueues();
    for (const auto& home : made) {
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
        if (ec) std::fprintf(stderr, "quv_bench: could not remove %s: %s\n", home.c_str(), ec.message().c_str());
    }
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
    const int status = found->second();
    quv::bench::removeHomes();
    return status;
}
