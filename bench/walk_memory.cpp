// The peak memory of the client (its largest resident size, as the kernel
// counts it for a child that has ended) after a headless walk through every
// tab of every role of the sample school: the built client started from a
// fresh home against the sample back end, once for each role (the account
// with two roles twice, choosing one of them each time), signed in, and each
// of the four tabs tapped in turn until the client is idle. Against the
// client started the same way that goes no further than the sign-in screen,
// in the same run.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchRegistry.h"
#include "bench/BenchTiming.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/TestPaths.h"

extern char** environ;

namespace walk_memory_bench {

namespace {

namespace fs = std::filesystem;
using Steps = std::vector<std::string>;

Steps operator+(Steps a, const Steps& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The four tabs of the main interface, tapped at the middle of each.
Steps everyTab() {
    Steps steps;
    for (const char* tab : {"40,545", "120,545", "200,545", "280,545"})
        steps = steps + Steps{"--tap", tab, "--until-idle"};
    return steps;
}

Steps signIn(const std::string& account, const std::string& password) {
    return {"--until-idle", "--tap",  "作业",  "--tap", "请输入手机号/账号", "--type", account, "--tap", "请输入密码",
            "--type",       password, "--tap", "登 录"};
}

struct Walk {
    const char* name;
    Steps steps;
};

std::vector<Walk> walks() {
    const Steps start = {"--headless", "--pass-guides"};
    return {
        {.name = "the sign-in screen only (baseline)",
         .steps = start +
                  Steps{"--until-idle", "--tap", "作业", "--until-screen", "FirstLoginViewController", "--until-idle"}},
        {.name = "teacher 13800000001, every tab",
         .steps = start + signIn("13800000001", "teach2026") + Steps{"--until-idle"} + everyTab()},
        {.name = "parent 13800000002, every tab",
         .steps = start + signIn("13800000002", "parent2026") + Steps{"--until-idle"} + everyTab()},
        {.name = "13800000012 as the teacher of 三年级二班, every tab",
         .steps = start + signIn("13800000012", "both2026") +
                  Steps{"--until", "切换角色", "--until-idle", "--tap", "三年级二班", "--until-idle"} + everyTab()},
        {.name = "13800000012 as the parent in 三年级一班, every tab",
         .steps = start + signIn("13800000012", "both2026") +
                  Steps{"--until", "切换角色", "--until-idle", "--tap", "三年级一班", "--until-idle"} + everyTab()},
    };
}

// Runs the client with the steps (its output into the log), waits for it
// and gives its exit status and its largest resident size in MB; status -1
// when it could not be started or did not end normally.
int runClient(const Steps& steps, const std::map<std::string, std::string>& env, const fs::path& log,
              double& peakMegabytes) {
    std::vector<std::string> args = {quv::test::appBinary()};
    args.insert(args.end(), steps.begin(), steps.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> entries;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (!env.count(name)) entries.push_back(entry);
    }
    for (const auto& [name, value] : env) entries.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (auto& e : entries) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    ::posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    struct rusage usage {};
    if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status)) return -1;
    peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes
    return WEXITSTATUS(status);
}

}  // namespace

QUV_BENCHMARK(walk_memory) {
    const fs::path root = fs::temp_directory_path() / ("quv-walk-" + std::to_string(::getpid()));
    fs::create_directories(root);
    const fs::path portFile = root / "port";
    // The back end and the client read settings that name only the back end
    // and an address that refuses at once.
    const std::string resources = quv::test::resourcesWithOwnSettings(root / "resources").string();
    const int backend = quv::test::startProgram({quv::test::sampleBackendBinary(), "--port-file", portFile.string(),
                                                 "--sessions", (root / "sessions.json").string()},
                                                {{"QUV_RESOURCES", resources}});
    if (backend <= 0) return 1;
    const bool listening = platform::RunLoop::main().runUntil(
        [&] { return fs::exists(portFile) && fs::file_size(portFile) > 0; }, std::chrono::seconds(30));
    int port = 0;
    std::ifstream(portFile) >> port;
    int status = listening && port > 0 ? 0 : 1;

    std::printf("the client's peak resident size, each walk from a fresh home (log: %s)\n",
                (root / "client.log").c_str());
    double baseline = 0, largest = 0;
    int index = 0;
    for (const auto& walk : walks()) {
        if (status != 0) break;
        double peak = 0;
        const fs::path home = root / ("home" + std::to_string(index++));
        const int exit = runClient(walk.steps,
                                   {{"QUV_HOME", home.string()},
                                    {"QUV_RESOURCES", resources},
                                    {"QUV_EDITION", "QuvTarsel"},
                                    {"QUV_SERVER_URL", "http://127.0.0.1:" + std::to_string(port)}},
                                   root / "client.log", peak);
        if (exit != 0) {
            std::fprintf(stderr, "walk_memory: the walk \"%s\" ended with %d (see the log)\n", walk.name, exit);
            status = 1;
            break;
        }
        if (baseline == 0) baseline = peak;
        largest = std::max(largest, index > 1 ? peak : 0);
        std::printf("  %s: %.1f MB, %.2f\n", walk.name, peak, baseline > 0 ? peak / baseline : 0);
    }
    quv::test::stopChildProcess(backend);
    if (status == 0) std::printf("  the largest after a walk: %.1f MB, %.2f\n", largest, largest / baseline);
    if (status == 0) {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    return status;
}

}  // namespace walk_memory_bench
