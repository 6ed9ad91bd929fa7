// The crash capture in children that really die: each case runs in a new
// process (GoogleTest's threadsafe death tests) with a sandbox of its own,
// installs the capture, crashes, and the parent reads the crash log the
// child left behind.
#include <gtest/gtest.h>

#include <latch>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "data/QuvException.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "statistics/CatchCrash.h"
#include "tests/support/TestPaths.h"

namespace quv::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One report of the crash log, taken apart.
struct CrashReport {
    std::string targetName, version, time, phoneVersion, phoneModel, reason, name, details;
    std::vector<std::string> frames;  // the call stack of the details
    std::optional<int> signal;
};

// Consumes `literal` at the front of `rest`.
bool take(std::string_view& rest, std::string_view literal) {
    if (rest.substr(0, literal.size()) != literal) return false;
    rest.remove_prefix(literal.size());
    return true;
}

// The text before `literal`, consuming both; nullopt without the literal.
std::optional<std::string> until(std::string_view& rest, std::string_view literal) {
    size_t at = rest.find(literal);
    if (at == std::string_view::npos) return std::nullopt;
    std::string text(rest.substr(0, at));
    rest.remove_prefix(at + literal.size());
    return text;
}

// The quoted frames listed under `key` in a details text.
std::vector<std::string> framesUnder(const std::string& details, const std::string& key) {
    std::vector<std::string> frames;
    size_t at = details.find("\n    " + key + " = (\n");
    if (at == std::string::npos) return frames;
    std::string_view rest(details);
    rest.remove_prefix(at + key.size() + 10);
    while (take(rest, "        \"")) {
        std::string frame;
        while (!rest.empty() && rest.front() != '"') {
            if (rest.front() == '\\') rest.remove_prefix(1);
            frame += rest.front();
            rest.remove_prefix(1);
        }
        frames.push_back(frame);
        take(rest, "\"");
        if (!take(rest, ",\n")) break;
    }
    return frames;
}

// Takes the log apart into its reports; a report not of the form fails.
std::vector<CrashReport> parseCrashLog(const std::string& log) {
    std::vector<CrashReport> reports;
    const std::string start = "versionInfo:\n targetName: ";
    size_t at = log.find(start);
    EXPECT_EQ(at, 0u) << "the log begins with a report";
    while (at != std::string::npos) {
        size_t next = log.find(start, at + 1);
        std::string_view rest(log.data() + at, (next == std::string::npos ? log.size() : next) - at);
        CrashReport report;
        auto field = [&](std::string& target, std::string_view literal) {
            auto text = until(rest, literal);
            EXPECT_TRUE(text) << "no \"" << literal << "\" in " << log.substr(at, 400);
            target = text.value_or("");
        };
        take(rest, start);
        field(report.targetName, "\nversion: ");
        field(report.version, "\ntime: ");
        field(report.time, "\nphoneVersion: ");
        field(report.phoneVersion, "\nphoneModel: ");
        field(report.phoneModel, "\n\nExceptionreason：");
        field(report.reason, "\nExceptionname：");
        field(report.name, "\nExceptionstack：");
        report.details = std::string(rest);
        EXPECT_TRUE(std::regex_match(report.time, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"))) << report.time;
        EXPECT_EQ(report.details.substr(0, 2), "{\n");
        EXPECT_EQ(report.details.substr(report.details.size() - 2), "\n}") << "no line feed after a report";
        std::smatch signal;
        if (std::regex_search(report.details, signal,
                              std::regex("\n    " + std::string(CatchCrash::kSignalKey) + R"( = (\d+);\n)"))) {
            report.signal = std::stoi(signal[1]);
            report.frames = framesUnder(report.details, CatchCrash::kSignalAddressesKey);
        } else {
            report.frames = framesUnder(report.details, CatchCrash::kExceptionAddressesKey);
        }
        reports.push_back(std::move(report));
        at = next;
    }
    return reports;
}

// Whether the stack holds frames of this test binary (a sanitizer's
// interceptor may stand innermost).
bool framesInThisBinary(const std::vector<std::string>& frames) {
    return std::any_of(frames.begin(), frames.end(), [](const std::string& frame) {
        return frame.find(test::testBinaryName()) != std::string::npos;
    });
}

const char* const kHomesVariable = "QUV_CRASH_CHILD_HOMES";

class CrashCapture : public ::testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // The parent makes the children's folder; a child finds it in the
        // environment it inherited.
        if (const char* inherited = std::getenv(kHomesVariable)) {
            homes_ = inherited;
        } else {
            homes_ = platform::sandbox::root() / "children";
            ::setenv(kHomesVariable, homes_.c_str(), 1);
            ownsHomes_ = true;
        }
    }
    void TearDown() override {
        if (ownsHomes_) ::unsetenv(kHomesVariable);
    }

    // The sandbox of the child of that name.
    fs::path home(const std::string& child) const { return homes_ / child; }

    // In the child (which runs in the parent's sandbox until here): a
    // sandbox of its own that the parent reads afterwards, a known device, a
    // crash log of `oldLogSize` bytes when asked for, and the capture on.
    static void startChild(const fs::path& home, size_t oldLogSize = 0) {
        platform::sandbox::setRoot(home);
        if (oldLogSize > 0)
            platform::sandbox::writeFileAtomically(home / "Documents" / CatchCrash::kCrashLogName, oldLog(oldLogSize));
        platform::SharedInstances::resetAll();
        platform::Device::setProviderForTesting(std::make_shared<platform::FixedDevice>(
            platform::DeviceFacts{.systemVersion = "9.3.5", .machineIdentifier = "iPhone7,1"}));
        platform::Bundle::main().overrideInfo("CFBundleVersion", "104");
        CatchCrash::installExceptionHandler();
    }

    // Runs `crash` in a child of its own after startChild; the child must
    // end as `ends` says, writing `output` to its error stream. Tests start
    // every child before they check any log: a child runs its test again up
    // to its own death test.
    template <class Ending>
    void crashInChild(const std::string& child, void (*crash)(), Ending ends, const char* output = "",
                      size_t oldLogSize = 0) {
        const fs::path childHome = home(child);
        EXPECT_EXIT(
            {
                startChild(childHome, oldLogSize);
                crash();
                // Still running: the handler let the process go on.
                std::_Exit(0);
            },
            ends, output);
    }

    // A log of that size: a report's beginning, then filler.
    static std::string oldLog(size_t size) {
        std::string old = "versionInfo:\n targetName: old";
        old.resize(size, 'x');
        return old;
    }

    std::string crashLog(const std::string& child) const {
        return platform::sandbox::readFile(home(child) / "Documents" / CatchCrash::kCrashLogName).value_or("");
    }

    // The header every report of a child carries.
    static void expectHeader(const CrashReport& report) {
        EXPECT_EQ(report.targetName, platform::Bundle::main().infoValue("CFBundleName").get<std::string>());
        EXPECT_EQ(report.version, "104");
        EXPECT_EQ(report.phoneVersion, "9.3.5");
        EXPECT_EQ(report.phoneModel, "iPhone7,1");
    }

    // A call stack of the form the symbolising routine gives, with the
    // handler's own frames in this binary.
    static void expectCallStack(const CrashReport& report) {
        ASSERT_FALSE(report.frames.empty()) << report.details;
        EXPECT_LE(report.frames.size(), static_cast<size_t>(CatchCrash::kMaxFrames));
        for (const auto& frame : report.frames) EXPECT_NE(frame.find("[0x"), std::string::npos) << frame;
        EXPECT_TRUE(framesInThisBinary(report.frames)) << report.details;
    }

private:
    fs::path homes_;
    bool ownsHomes_ = false;
};

// Crashes the sanitizers would otherwise report before the signal.
__attribute__((noinline, no_sanitize("address", "undefined"))) void writeToInvalidAddress() {
    // An address nothing is mapped at, unknown to the compiler.
    volatile uintptr_t unmapped = 16;
    *reinterpret_cast<volatile int*>(unmapped) = 1;
}

__attribute__((noinline, no_sanitize("undefined"))) int divideByZero() {
    volatile int zero = 0;
    volatile int result = 7 / zero;
    return result;
}

TEST_F(CrashCapture, EachFatalSignalLeavesOneReportAndEndsTheProcessByIt) {
    struct Case {
        const char* name;
        int signal;
        void (*crash)();
    };
    const Case cases[] = {
        {"invalid-write", SIGSEGV, [] { writeToInvalidAddress(); }},
        {"division-by-zero", SIGFPE, [] { divideByZero(); }},
        {"abort", SIGABRT, [] { std::abort(); }},
        {"hang-up", SIGHUP, [] { std::raise(SIGHUP); }},
        {"interrupt", SIGINT, [] { std::raise(SIGINT); }},
        {"quit", SIGQUIT, [] { std::raise(SIGQUIT); }},
        {"illegal-instruction", SIGILL, [] { std::raise(SIGILL); }},
        {"bus-error", SIGBUS, [] { std::raise(SIGBUS); }},
    };
    for (const auto& c : cases) crashInChild(c.name, c.crash, ::testing::KilledBySignal(c.signal));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto reports = parseCrashLog(crashLog(c.name));
        ASSERT_EQ(reports.size(), 1u) << crashLog(c.name);
        EXPECT_EQ(reports[0].signal, c.signal);
        EXPECT_EQ(reports[0].reason, "");
        EXPECT_EQ(reports[0].name, "");
        expectHeader(reports[0]);
        expectCallStack(reports[0]);
    }
}

void throwProductException() {
    throw QuvException("RoleDatabaseMissing", "no database for the role", json{{"roleId", 7001}, {"area", "tz north"}});
}

void throwStandardException() {
    throw std::runtime_error("disk is gone");
}

// An exception escaping here ends the process through the runtime.
__attribute__((noinline)) void callWithoutThrowing(void (*function)()) noexcept {
    function();
}

TEST_F(CrashCapture, UncaughtExceptionIsReportedOnceByNameReasonAndUserInformation) {
    struct Case {
        const char* name;
        void (*crash)();
        const char* exceptionName;
        const char* reason;
        std::vector<std::string> entries;  // lines of the details besides the call stack
    };
    const Case cases[] = {
        {"product-exception",
         [] { callWithoutThrowing(throwProductException); },
         "RoleDatabaseMissing",
         "no database for the role",
         {"    area = \"tz north\";", "    roleId = 7001;"}},
        {"standard-exception",
         [] {
             std::thread worker(throwStandardException);
             worker.join();
         },
         "std::runtime_error",
         "disk is gone",
         {}},
    };
    for (const auto& c : cases) crashInChild(c.name, c.crash, ::testing::KilledBySignal(SIGABRT), "Exception Invoked");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto reports = parseCrashLog(crashLog(c.name));
        ASSERT_EQ(reports.size(), 1u) << "the abort that follows adds no report\n" << crashLog(c.name);
        EXPECT_EQ(reports[0].name, c.exceptionName);
        EXPECT_EQ(reports[0].reason, c.reason);
        EXPECT_FALSE(reports[0].signal);
        for (const auto& entry : c.entries) {
            EXPECT_NE(reports[0].details.find("\n" + entry + "\n"), std::string::npos) << entry;
        }
        expectHeader(reports[0]);
        expectCallStack(reports[0]);
    }
}

void raiseBrokenPipesFromEightWorkers() {
    constexpr int kWorkers = 8;
    std::latch start(kWorkers);
    std::vector<std::thread> workers;
    for (int i = 0; i < kWorkers; ++i) {
        workers.emplace_back([&start] {
            start.arrive_and_wait();
            for (int n = 0; n < 3; ++n) std::raise(SIGPIPE);
        });
    }
    for (auto& worker : workers) worker.join();
}

TEST_F(CrashCapture, BrokenPipesFromEightWorkersAtOnceLeaveTwentyReportsAndALivingProcess) {
    crashInChild("pipes", raiseBrokenPipesFromEightWorkers, ::testing::ExitedWithCode(0));
    const std::string log = crashLog("pipes");
    auto reports = parseCrashLog(log);
    ASSERT_EQ(reports.size(), 20u);
    for (const auto& report : reports) {
        EXPECT_EQ(report.signal, SIGPIPE);
        expectHeader(report);
        expectCallStack(report);
    }
    EXPECT_EQ(log.find("}\nversionInfo:"), std::string::npos) << "reports follow each other directly";
}

TEST_F(CrashCapture, ALogOverTheLimitIsReplacedByTheNewReport) {
    struct Case {
        const char* name;
        size_t size;
        bool kept;
    };
    const Case cases[] = {
        {"at-the-limit", static_cast<size_t>(CatchCrash::kCrashLogLimit), true},
        {"over-the-limit", static_cast<size_t>(CatchCrash::kCrashLogLimit) + 1, false},
    };
    for (const auto& c : cases) {
        crashInChild(
            c.name, [] { std::raise(SIGPIPE); }, ::testing::ExitedWithCode(0), "", c.size);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string log = crashLog(c.name);
        const size_t kept = c.kept ? c.size : 0;
        ASSERT_GT(log.size(), kept);
        EXPECT_EQ(log.substr(0, kept), c.kept ? oldLog(c.size) : "");
        auto reports = parseCrashLog(log.substr(kept));
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].signal, SIGPIPE);
    }
}

// Without a child: the call stack and the details text.
__attribute__((noinline)) size_t depthOfStack(int depth, std::vector<std::string>& frames) {
    if (depth == 0) {
        frames = CatchCrash::backtrace();
        return frames.size();
    }
    size_t size = depthOfStack(depth - 1, frames);
    asm volatile("" ::: "memory");
    return size;
}

TEST(CrashDetails, CallStackIsCutToItsInnermostFramesAndDetailsReadAsAPropertyList) {
    std::vector<std::string> frames;
    EXPECT_EQ(depthOfStack(200, frames), static_cast<size_t>(CatchCrash::kMaxFrames));
    EXPECT_TRUE(framesInThisBinary(frames));

    const json details = {{"count", 3},
                          {"flag", true},
                          {"plain", "word_1.2"},
                          {"spaced text", "a \"quoted\" one"},
                          {"empty", ""},
                          {CatchCrash::kExceptionAddressesKey, {"0 frame", "1 frame"}},
                          {"nested", {{"inner", json::array()}}}};
    EXPECT_EQ(CatchCrash::detailsDescription(details),
              "{\n"
              "    ExceptionHandlerAddressesKey = (\n"
              "        \"0 frame\",\n"
              "        \"1 frame\"\n"
              "    );\n"
              "    count = 3;\n"
              "    empty = \"\";\n"
              "    flag = 1;\n"
              "    nested = {\n"
              "        inner = (\n"
              "        );\n"
              "    };\n"
              "    plain = word_1.2;\n"
              "    \"spaced text\" = \"a \\\"quoted\\\" one\";\n"
              "}");
}

}  // namespace
}  // namespace quv::test
