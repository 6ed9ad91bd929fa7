// Cold start to the launch screen's first frame, against a bare platform
// window with one empty screen, in the same run: nobody signed in, and
// signed in (restoring a role opens its encrypted database, whose key
// derivation runs on the main thread); and the signed-in start to the
// desk's first frame, the launch screen's three seconds passed on a virtual
// clock. Each start runs in a fresh sandbox with every shared instance
// forgotten; the back end answers nothing the first frames wait for.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "application/AppDelegate.h"
#include "bench/BenchRegistry.h"
#include "bench/BenchTiming.h"
#include "data/NetworkHelper.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Application.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "session/QuvGlobal.h"
#include "session/UserManager.h"
#include "session/UserModuleData.h"
#include "tests/support/TestBackend.h"
#include "tests/support/TestSession.h"

namespace {

using Clock = std::chrono::steady_clock;

// A fresh sandbox (with a stored user when asked) and fresh shared instances.
void freshStart(const std::filesystem::path& base, int round, bool signedIn) {
    auto root = base / ("start" + std::to_string(round));
    std::filesystem::create_directories(root);
    platform::sandbox::setRoot(root);
    platform::SharedInstances::resetAll();
    if (signedIn) {
        quv::test::signInTestRole(7001 + round);
        quv::UserModuleData::saveLoginUserToDisk(quv::QuvGlobal::sharedQuvGlobal()->userModel());
        platform::SharedInstances::resetAll();
    }
}

double millisToFirstFrame(const std::function<void()>& start) {
    auto began = Clock::now();
    start();
    auto frame = platform::ui::render::screenshot(2);
    auto ended = Clock::now();
    if (!frame) std::fprintf(stderr, "no frame\n");
    return std::chrono::duration<double, std::milli>(ended - began).count();
}

// Each kind of start numbers its rounds from its own first round, so that
// every round starts in a sandbox of its own.
double average(const std::filesystem::path& base, int rounds, bool signedIn, const std::function<void()>& start,
               int firstRound = 0) {
    double total = 0;
    for (int i = 0; i < rounds; ++i) {
        freshStart(base, firstRound + i + (signedIn ? 1000 : 0), signedIn);
        total += millisToFirstFrame(start);
        quv::UserManager::sharedUserManager()->stopMessagePolling();
        for (const auto& w : platform::ui::Window::windows()) w->setHidden(true);
    }
    return total / rounds;
}

}  // namespace

QUV_BENCHMARK(startup) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quv-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 1;
    const std::filesystem::path base = pattern;
    quv::test::TestBackend backend;
    platform::Bundle::setServerOverrideForTesting(backend.baseUrl());
    quv::NetworkHelper::setStartsNetworkMonitor(false);
    auto quiet = std::make_unique<platform::console::Capture>(true);

    std::shared_ptr<quv::AppDelegate> delegate;
    auto bare = [] {
        auto window = platform::ui::View::make<platform::ui::Window>();
        window->setRootViewController(std::make_shared<platform::ui::ViewController>());
        window->makeKeyAndVisible();
    };
    auto shell = [&] {
        delegate = quv::AppDelegate::install();
        platform::ui::Application::shared()->finishLaunching();
    };
    // The launch screen ends after its three seconds, on a virtual clock;
    // then the main interface shows the desk.
    std::unique_ptr<platform::ScopedVirtualClock> virtualTime;
    auto toDesk = [&] {
        shell();
        platform::advanceClock(platform::Duration(3100));
    };
    const int kRounds = quv::bench::sized(10, 1);
    average(base, 2, false, bare);
    average(base, 2, false, shell);
    const double bareMs = average(base, kRounds, false, bare);
    const double nobodyMs = average(base, kRounds, false, shell);
    const double signedInMs = average(base, kRounds, true, shell);
    virtualTime = std::make_unique<platform::ScopedVirtualClock>();
    average(base, 1, true, toDesk, 2000);
    const double deskMs = average(base, kRounds, true, toDesk, 3000);
    virtualTime.reset();
    const double bareAgainMs = average(base, kRounds, false, bare);
    quiet.reset();
    const double baseline = (bareMs + bareAgainMs) / 2;
    std::printf("cold start to the first frame (ms, average of %d):\n", kRounds);
    std::printf("  bare window with one empty screen   %8.2f\n", baseline);
    std::printf("  launch screen, nobody signed in     %8.2f  (%.1fx)\n", nobodyMs, nobodyMs / baseline);
    std::printf("  launch screen, signed in            %8.2f  (%.1fx)\n", signedInMs, signedInMs / baseline);
    std::printf("  the desk, signed in                 %8.2f  (%.1fx)\n", deskMs, deskMs / baseline);
    platform::SharedInstances::resetAll();
    std::error_code error;
    std::filesystem::remove_all(base, error);
    return 0;
}
