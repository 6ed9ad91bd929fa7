// The market library's crash catcher in children that really die: it shares
// the one uncaught-exception slot with the client's crash capture (the last
// installed is in force), and an uncaught exception during a session leaves
// an error log file for the next upload.
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "statistics/CatchCrash.h"
#include "statistics/market/CrashCatch.h"
#include "statistics/market/MobileAgent.h"
#include "statistics/market/MobileUtils.h"
#include "tests/statistics_libs/LibraryFixture.h"

namespace quv::test {
namespace {

namespace fs = std::filesystem;

const char* const kCatchHomesVariable = "QUV_MARKET_CRASH_HOMES";

class MarketCrashCatch : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // A child runs the test again from its start and finds the parent's
        // folder in the environment it inherited.
        if (const char* inherited = std::getenv(kCatchHomesVariable)) {
            homes_ = inherited;
        } else {
            homes_ = platform::sandbox::root() / "children";
            ::setenv(kCatchHomesVariable, homes_.c_str(), 1);
            ownsHomes_ = true;
        }
    }
    void TearDown() override {
        if (ownsHomes_) ::unsetenv(kCatchHomesVariable);
        LibraryTest::TearDown();
    }
    // In the child: the sandbox the parent reads afterwards.
    void moveChildTo(const std::string& child) {
        platform::sandbox::setRoot(homes_ / child);
        restartProcess();
    }
    fs::path childLogFolder(const std::string& child) const { return homes_ / child / "Library" / "vantrel" / "logs"; }

    fs::path homes_;
    bool ownsHomes_ = false;
    hosting::HostDelegate host;
};

void throwFromAWorker() {
    std::thread worker([] { throw std::runtime_error("market library saw this"); });
    worker.join();
}

TEST_F(MarketCrashCatch, TheLastHandlerInstalledInTheOneSlotIsInForce) {
    EXPECT_EXIT(
        {
            CatchCrash::installExceptionHandler();
            const std::terminate_handler capture = std::get_terminate();
            MobileAgent::listenCrash();
            const bool libraryAfterCapture = std::get_terminate() == CrashCatch::libraryHandler();
            CatchCrash::installExceptionHandler();
            const bool captureAfterLibrary = std::get_terminate() == capture;
            MobileAgent::onResume(host);  // a launch listens again
            const bool libraryAtLaunch = std::get_terminate() == CrashCatch::libraryHandler();
            CrashCatch::setAutoListenCrash(false);
            const bool neitherWhenOff =
                std::get_terminate() != CrashCatch::libraryHandler() && std::get_terminate() != capture;
            std::_Exit(libraryAfterCapture && captureAfterLibrary && libraryAtLaunch && neitherWhenOff ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(MarketCrashCatch, AnUncaughtExceptionInASessionLeavesAnErrorFile) {
    struct Case {
        const char* child;
        bool session;
    };
    const Case cases[] = {{.child = "in-session", .session = true}, {.child = "no-session", .session = false}};
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                moveChildTo(c.child);
                if (c.session) MobileAgent::onResume(host);
                MobileAgent::listenCrash();
                throwFromAWorker();
                std::_Exit(0);
            },
            ::testing::KilledBySignal(SIGABRT), "Gx_log:Crash");
    }
    EXPECT_FALSE(fs::exists(childLogFolder("no-session") / "err0"));
    const fs::path errorFile = childLogFolder("in-session") / "err1";
    ASSERT_TRUE(fs::exists(errorFile)) << "the launch's system file is sys0";
    auto saved = nlohmann::ordered_json::parse(platform::sandbox::readFile(errorFile).value_or(""), nullptr, false);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["sid"].get<std::string>().size(), 16u);
    const std::string message = saved["errjsonary"][0]["errmsg"];
    const std::string expected =
        urlEncode("name:\nstd::runtime_error\nreason:\nmarket library saw this\ncallStackSymbols:\n");
    EXPECT_EQ(message.substr(0, expected.size()), expected);
}

}  // namespace
}  // namespace quv::test
