// The Quv client. Until the interface lands it starts, prints where it keeps
// its files and exits.
#include <cstdio>
#include <cstring>

#include "platform/foundation/Sandbox.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: quv [--headless --screenshot FILE [--after SECONDS]]\n");
            return 0;
        }
    }
    std::printf("Quv: files under %s\n", platform::sandbox::root().c_str());
    std::printf("Quv: the interface is not there yet.\n");
    return 0;
}
