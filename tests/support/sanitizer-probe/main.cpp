// Commits one fault of the kind its argument names, so that a test can read
// the sanitizer's report of it: "address" reads freed memory, "undefined"
// overflows a signed integer, "thread" lets two threads write one integer
// unguarded. Each fault sits on a line marked "fault:" below; the report's
// stack must name this file, that line and the function around it.
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

namespace {

// Kept out of the optimiser's sight, so that every fault happens as written.
volatile int sink = 0;
int shared = 0;

__attribute__((noinline)) int probeReadFreedMemory() {
    int* value = new int(7);
    delete value;
    return *value;  // fault: address
}

__attribute__((noinline)) int probeOverflow(int start) {
    int value = start;
    value += 1;  // fault: undefined
    return value;
}

__attribute__((noinline)) void probeRaceWrite() {
    shared += 1;  // fault: thread
}

}  // namespace

int main(int argc, char** argv) {
    const char* kind = argc > 1 ? argv[1] : "";
    if (std::strcmp(kind, "address") == 0) {
        sink = probeReadFreedMemory();
    } else if (std::strcmp(kind, "undefined") == 0) {
        sink = probeOverflow(sink + 2147483647);
    } else if (std::strcmp(kind, "thread") == 0) {
        std::thread first(probeRaceWrite);
        std::thread second(probeRaceWrite);
        first.join();
        second.join();
        sink = shared;
    } else {
        std::fprintf(stderr, "usage: %s address|undefined|thread\n", argv[0]);
        return 2;
    }
    return 0;
}
