#pragma once
// Runs one test of the current test binary again in a new process, for
// behaviour that must survive a restart (values saved by one run and read by
// the next). The child test checks `isChildProcess()` and skips itself in a
// normal run.
#include <map>
#include <string>
#include <vector>

namespace quv::test {

// Starts this binary with only `testName` ("Suite.Name") selected, the extra
// environment `env` and QUV_TEST_CHILD=1, and waits for it. The child test
// may reach the ports this test opened. Returns the exit
// status (0 when the child test passed), or -1 when it could not be started
// or did not exit normally.
int runTestInChildProcess(const std::string& testName, const std::map<std::string, std::string>& env = {});

// The same without waiting: the child's process id, or -1 when it could not
// be started. Pair with waitForChildProcess (after a kill too).
int startTestInChildProcess(const std::string& testName, const std::map<std::string, std::string>& env = {});
// Waits for a started child; its exit status, or -1 when it did not exit normally.
int waitForChildProcess(int pid);

// Starts a program (a path; the first argument is its name) with the current
// environment and `env` set on top, without waiting: its process id, or -1.
// Unless `env` names QUV_RESOURCES, the program reads the test's own
// settings (tests/support/OwnAddresses.h).
int startProgram(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {});
// Asks a started child to end (SIGTERM) and waits for it; its exit status,
// or -1 when it did not exit normally.
int stopChildProcess(int pid);

// True inside a process started by runTestInChildProcess.
bool isChildProcess();

// Runs a program (looked up on PATH) with the arguments and the current
// environment, and waits for it. Returns its exit status, or -1 when it
// could not be started or did not exit normally. For tests that check our
// output against a system tool.
int runProgram(const std::vector<std::string>& args);

// What a shell command printed (standard output) and its exit status (-1
// when it could not be run or did not exit normally).
struct CommandOutcome {
    int status = -1;
    std::string output;
};
// Runs a command line through the shell and waits for it; add " 2>&1" to
// the line to capture the error output too. The programs it starts read the
// test's own settings unless the line sets QUV_RESOURCES.
CommandOutcome runShellCommand(const std::string& commandLine);

}  // namespace quv::test
