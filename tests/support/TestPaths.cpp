/*
 * Hands out paths and names fixed by build macros; testBinaryName alone asks the running system.
 */
#include "tests/support/TestPaths.h"

#include <filesystem>

namespace quv::test {

std::string fixturesDir() {
    return QUV_FIXTURES_DIR;
}

std::string appBinary() {
    return QUV_APP_BINARY;
}

std::string sampleBackendBinary() {
    return QUV_SAMPLE_BACKEND_BINARY;
}

std::string testHomesBuild() {
    return QUV_TEST_HOMES_BUILD;
}

std::string testBinaryName() {
    std::error_code ec;
    // An unreadable link gives an empty name, not an exception.
    return std::filesystem::read_symlink("/proc/self/exe", ec).filename().string();
}

}  // namespace quv::test
