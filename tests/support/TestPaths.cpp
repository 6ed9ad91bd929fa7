#include "tests/support/TestPaths.h"

namespace quv::test {

std::string fixturesDir() { return QUV_FIXTURES_DIR; }

std::string appBinary() { return QUV_APP_BINARY; }

}  // namespace quv::test
