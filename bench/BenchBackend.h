#pragma once
// The loopback back end of a benchmark, kept off the cores the benchmark is
// measured on. In the field the server is another machine; here it answers
// from threads of the same process, and on a benchmark pinned to one core
// (`taskset -c N`) its work would be counted as the client's. When the
// process may run on only some of the machine's cores, the back end's
// threads are started on the others (threads keep the cores of the thread
// that starts them); on a process free to run anywhere nothing changes.
#include <sched.h>
#include <unistd.h>

#include <memory>

#include "tests/support/TestBackend.h"

namespace quv::bench {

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

// A test back end whose threads run on the cores this process is not
// pinned to.
inline std::unique_ptr<test::TestBackend> backendElsewhere() {
    cpu_set_t mine, others;
    CPU_ZERO(&mine);
    const bool moved = ::sched_getaffinity(0, sizeof mine, &mine) == 0 && coresElsewhere(others) &&
                       ::sched_setaffinity(0, sizeof others, &others) == 0;
    auto backend = std::make_unique<test::TestBackend>();
    if (moved) ::sched_setaffinity(0, sizeof mine, &mine);
    return backend;
}

}  // namespace quv::bench
