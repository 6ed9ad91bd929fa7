#pragma once
// Where the tests find what lies outside their sandbox: the fixtures folder of
// the source tree and the client binary of the build. Both are fixed when the
// build is configured and compiled into one file only, so every other test file
// compiles the same in any clone of the tree.
#include <string>

namespace quv::test {

// The tests/fixtures folder.
std::string fixturesDir();
// The built `quv` executable (the tests that start it depend on it).
std::string appBinary();

}  // namespace quv::test
