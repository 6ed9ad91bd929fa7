/*
 * Launches processes for tests and turns the way each one ends into a single int. The start
 * functions build an environment map and pass it to one spawn helper, which returns a process id;
 * that id must later go to one of the waiting functions, which reap the child. The run functions
 * do both in one call. A failed start gives -1, which the waiting functions accept and hand back,
 * so starting and waiting can be chained unchecked.
 */
#include "tests/support/ChildProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "platform/foundation/Sandbox.h"
#include "tests/support/OwnAddresses.h"

extern char** environ;

namespace quv::test {
namespace {

// A signal that interrupts the wait only repeats it; any other error gives -1. An exit with code 3
// gives 3, while a child killed by a signal gives -1.
int waitForExit(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts the program with the arguments (the first is its name) and the
// current environment with `env` set on top and the `dropped` names taken
// out; the process id, or -1.
int spawnWithEnvironment(const std::string& program, std::vector<std::string> args,
                         const std::map<std::string, std::string>& env, const std::set<std::string>& dropped = {}) {
    std::vector<std::string> entries;
    for (char** e = environ; *e; ++e) {
        std::string_view entry(*e);
        std::string name(entry.substr(0, entry.find('=')));
        // Names set in `env` are skipped here and appended below, so the child never sees two
        // entries for one of them.
        if (!env.count(name) && !dropped.count(name)) entries.emplace_back(entry);
    }
    for (const auto& [name, value] : env) {
        std::string entry = name;
        entry.append(1, '=').append(value);
        entries.push_back(std::move(entry));
    }
    // These arrays point into the strings of `args` and `entries`, so neither vector may change
    // from here until the spawn; both need the closing null.
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : entries) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

constexpr const char* kResourcesVariable = "QUV_RESOURCES";

// The resources folder of a program the test starts, with the test's own
// settings, unless the test gives one.
std::string resourcesForPrograms() {
    return resourcesWithOwnSettings(platform::sandbox::tmp() / "own-resources").string();
}

}  // namespace

int startTestInChildProcess(const std::string& testName, const std::map<std::string, std::string>& env) {
    std::error_code ec;
    std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec) return -1;
    std::map<std::string, std::string> merged = env;
    // Overwrites a caller's value, since isChildProcess() in the child compares it with "1".
    merged.insert_or_assign(std::string("QUV_TEST_CHILD"), std::string("1"));
    merged.insert_or_assign(std::string(kParentPortsVariable), reachablePortsText());
    // A sharded run's shard would filter the child's one test away. The
    // child runs the very binary of this process, even when a build has
    // replaced the file under its name meanwhile.
    return spawnWithEnvironment("/proc/self/exe", {self, "--gtest_filter=" + testName}, merged,
                                {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"});
}

int startProgram(const std::vector<std::string>& args, const std::map<std::string, std::string>& env) {
    if (args.empty()) return -1;
    std::map<std::string, std::string> merged = env;
    // Here the caller's value wins, and the folder is prepared only when it is needed.
    if (!merged.count(kResourcesVariable)) merged.emplace(kResourcesVariable, resourcesForPrograms());
    return spawnWithEnvironment(args.front(), args, merged);
}

// A program that lets SIGTERM kill it gives -1; one that handles the signal and exits with 0 gives
// 0. The guard matters because kill() takes 0 or a negative id as a process group.
int stopChildProcess(int pid) {
    if (pid <= 0) return -1;
    ::kill(pid, SIGTERM);
    return waitForExit(pid);
}

int waitForChildProcess(int pid) {
    return pid > 0 ? waitForExit(pid) : -1;
}

int runTestInChildProcess(const std::string& testName, const std::map<std::string, std::string>& env) {
    return waitForChildProcess(startTestInChildProcess(testName, env));
}

int runProgram(const std::vector<std::string>& args) {
    if (args.empty()) return -1;
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return waitForExit(pid);
}

CommandOutcome runShellCommand(const std::string& commandLine) {
    CommandOutcome outcome;
    std::string quoted = "'";
    // Inside single quotes the shell takes all but the quote itself literally, so each quote
    // closes the string, adds an escaped one and reopens it: a'b becomes 'a'\''b'.
    for (char c : resourcesForPrograms()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    // The export comes first, so an assignment in the command line itself overrides it.
    const std::string line = std::string("export ") + kResourcesVariable + "=" + quoted + "'; " + commandLine;
    FILE* pipe = ::popen(line.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) outcome.output += buffer;
    int raw = ::pclose(pipe);
    outcome.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return outcome;
}

bool isChildProcess() {
    const char* flag = std::getenv("QUV_TEST_CHILD");
    return flag && std::strcmp(flag, "1") == 0;
}

}  // namespace quv::test
