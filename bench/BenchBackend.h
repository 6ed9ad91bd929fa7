#pragma once
// The loopback back end of a benchmark, kept off the cores the benchmark is
// measured on. In the field the server is another machine; here it answers
// from threads of the same process, and on a benchmark pinned to one core
// (`taskset -c N`) its work would be counted as the client's. Its threads
// run on the cores that QUV_BENCH_BACKEND_CORES names (a list such as "3" or
// "2,5-6"), so that they stay off cores another job has reserved; without
// it, when the process may run on only some of the machine's cores, on the
// others (threads keep the cores of the thread that starts them); on a
// process free to run anywhere nothing changes.
#include <sched.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "tests/support/TestBackend.h"

namespace quv::bench {

// The cores of a list such as "3" or "2,5-6"; false when it names none or
// is not such a list.
inline bool coresNamed(const char* list, cpu_set_t& cores) {
    CPU_ZERO(&cores);
    if (!list) return false;
    const std::string text(list);
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(',', at);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(at, end - at);
        const size_t dash = item.find('-');
        char* rest = nullptr;
        const long first = std::strtol(item.c_str(), &rest, 10);
        long last = first;
        if (dash != std::string::npos) last = std::strtol(item.c_str() + dash + 1, &rest, 10);
        if (item.empty() || *rest != '\0' || first < 0 || last < first || last >= CPU_SETSIZE) return false;
        for (long cpu = first; cpu <= last; ++cpu) CPU_SET(static_cast<int>(cpu), &cores);
        at = end + 1;
    }
    return CPU_COUNT(&cores) > 0;
}

// The cores of the machine this process is not pinned to; empty when it may
// run on all of them (or none are left).
inline bool coresElsewhere(cpu_set_t& others) {
    cpu_set_t mine;
    CPU_ZERO(&mine);
    CPU_ZERO(&others);
    if (::sched_getaffinity(0, sizeof mine, &mine) != 0) return false;
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    for (int cpu = 0; cpu < online && cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &mine)) CPU_SET(cpu, &others);
    }
    return CPU_COUNT(&others) > 0;
}

// The cores the back end runs on: the named ones, or those this process is
// not pinned to.
inline bool backendCores(cpu_set_t& cores) {
    if (const char* named = std::getenv("QUV_BENCH_BACKEND_CORES"); named && *named) return coresNamed(named, cores);
    return coresElsewhere(cores);
}

// A test back end whose threads run on the back end's cores.
inline std::unique_ptr<test::TestBackend> backendElsewhere(
    test::Connections connections = test::Connections::OnePerRequest) {
    cpu_set_t mine, cores;
    CPU_ZERO(&mine);
    const bool moved = ::sched_getaffinity(0, sizeof mine, &mine) == 0 && backendCores(cores) &&
                       ::sched_setaffinity(0, sizeof cores, &cores) == 0;
    auto backend = std::make_unique<test::TestBackend>(0, connections);
    if (moved) ::sched_setaffinity(0, sizeof mine, &mine);
    return backend;
}

}  // namespace quv::bench
