#include "tests/support/TestPaths.h"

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

}  // namespace quv::test
