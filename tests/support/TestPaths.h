#pragma once
// Where the tests find what lies outside their sandbox: the fixtures folder of
// the source tree, and the client and sample back-end binaries of the build.
// They are fixed when the build is configured and compiled into one file
// only, so every other test file compiles the same in any clone of the tree.
#include <string>

namespace quv::test {

// The tests/fixtures folder.
std::string fixturesDir();
// The built `quv` executable (the tests that start it depend on it).
std::string appBinary();
// The built sample back end (tests that start it depend on it).
std::string sampleBackendBinary();
// A short name of the build folder, which the homes its test binary makes
// carry (TestHomes.h).
std::string testHomesBuild();
// The file name of the running test binary, as the frames of its stack
// traces name it.
std::string testBinaryName();

}  // namespace quv::test
