#pragma once
// The homes of the test cases: each case runs in a new folder of the temp
// folder, "quv-test-<build>-<pid>-XXXXXX", named after the build folder of
// the binary (testHomesBuild) and the process that made it. Whatever way a
// test process ends its cases, no home outlives it: the listener of TestMain
// removes a case's home at the case's end, the process removes the one it
// still holds when it exits (a child test that ends with std::exit), and
// every test process removes, when it starts and when it exits, the homes of
// processes that have ended without removing theirs (a child it killed, a
// death test's child, a run that crashed). The suite's last test
// (Homes.NoneLeftAfterTheSuite) finds none of the build's homes left.
#include <filesystem>

namespace quv::test {

// A new home of this process, which it then holds; empty when none could be made.
std::filesystem::path makeTestHome();
// Removes the home this process holds, if it made one.
void removeHeldTestHome();
// Removes the homes in the temp folder whose process has ended.
void removeEndedTestHomes();

}  // namespace quv::test
