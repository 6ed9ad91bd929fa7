// Cold start to the first frame and to the desk drawn, against a bare
// platform window with one empty screen, in the same run. Each start runs in
// a sandbox of its own with every shared instance forgotten; the back end
// answers nothing the first frames wait for. The kinds of start:
// - nobody signed in, to the launch screen;
// - a returning signed-in start: the running version recorded, the guide
//   seen and the role database present, as a start after an earlier one
//   of the same version leaves them;
// - the first start after a sign-in: the user stored and the version
//   recorded, but no role database yet and the guide not yet offered;
// - a start of a newer version (no recorded version): it signs out.
// The desk is reached by passing the launch screen's three seconds on a
// virtual clock.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "application/AppDelegate.h"
#include "bench/BenchHome.h"
#include "bench/BenchRegistry.h"
#include "bench/BenchRounds.h"
#include "bench/BenchTiming.h"
#include "core-session/QuvGlobal.h"
#include "data/DataDefault.h"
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
#include "session/UserManager.h"
#include "session/UserModuleData.h"
#include "session/VersionController.h"
#include "tests/support/TestBackend.h"
#include "tests/support/TestSession.h"

namespace startup_bench {

namespace {

using Clock = std::chrono::steady_clock;

enum class StartKind { Nobody, Returning, FirstAfterSignIn, NewVersion };

std::shared_ptr<quv::AppDelegate>& startupDelegate() {
    static std::shared_ptr<quv::AppDelegate> delegate;
    return delegate;
}

void startupLaunch() {
    startupDelegate() = quv::AppDelegate::install();
    platform::ui::Application::shared()->finishLaunching();
}

// The launch screen ends after its three seconds; then the main interface
// shows the desk.
void startupLaunchToDesk() {
    startupLaunch();
    platform::advanceClock(platform::Duration(3100));
}

// Lets a start's background work end and its windows go, then forgets every
// shared instance.
void startupWindDown() {
    quv::UserManager::sharedUserManager()->stopMessagePolling();
    quv::bench::quietMainLoop();
    for (const auto& w : platform::ui::Window::windows()) w->setHidden(true);
    startupDelegate().reset();
    platform::SharedInstances::resetAll();
}

// A sandbox of its own, left as the kind of start finds it.
void startupSandbox(const std::filesystem::path& base, const std::string& name, StartKind kind) {
    auto root = base / name;
    std::filesystem::create_directories(root);
    platform::sandbox::setRoot(root);
    platform::SharedInstances::resetAll();
    if (kind == StartKind::Nobody) return;
    quv::test::signInTestRole(7001);
    quv::UserModuleData::saveLoginUserToDisk(quv::QuvGlobal::sharedQuvGlobal()->userModel());
    if (kind != StartKind::NewVersion) {
        quv::DataDefault::setString(platform::Bundle::main().shortVersion(), quv::VersionController::kPreVersionKey,
                                    false);
    }
    platform::SharedInstances::resetAll();
    if (kind != StartKind::Returning) return;
    // An earlier start of the same version: it made the role database and
    // its tables and offered the guide.
    platform::ScopedVirtualClock virtualTime;
    startupLaunchToDesk();
    startupWindDown();
}

double startupMillis(const std::function<void()>& start) {
    auto began = Clock::now();
    start();
    auto frame = platform::ui::render::screenshot(2);
    auto ended = Clock::now();
    if (!frame) std::fprintf(stderr, "no frame\n");
    return std::chrono::duration<double, std::milli>(ended - began).count();
}

struct StartupRounds {
    std::filesystem::path base;
    int next = 0;  // every round gets a sandbox of its own

    // The median of `rounds` starts of one kind.
    double median(int rounds, StartKind kind, bool toDesk) {
        std::vector<double> times;
        for (int i = 0; i < rounds; ++i) {
            startupSandbox(base, "start" + std::to_string(next++), kind);
            std::unique_ptr<platform::ScopedVirtualClock> virtualTime;
            if (toDesk) virtualTime = std::make_unique<platform::ScopedVirtualClock>();
            times.push_back(startupMillis(toDesk ? startupLaunchToDesk : startupLaunch));
            startupWindDown();
        }
        return quv::bench::medianOf(times);
    }
};

void startupBare() {
    auto window = platform::ui::View::make<platform::ui::Window>();
    window->setRootViewController(std::make_shared<platform::ui::ViewController>());
    window->makeKeyAndVisible();
}

double startupBareMedian(const std::filesystem::path& base, int rounds) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        platform::sandbox::setRoot(base / "bare");
        platform::SharedInstances::resetAll();
        times.push_back(startupMillis(startupBare));
        startupWindDown();
    }
    return quv::bench::medianOf(times);
}

}  // namespace

QUV_BENCHMARK(startup) {
    const std::filesystem::path base = quv::bench::newHome();
    if (base.empty()) return 1;
    std::filesystem::create_directories(base / "bare");
    quv::test::TestBackend backend;
    platform::Bundle::setServerOverrideForTesting(backend.baseUrl());
    quv::NetworkHelper::setStartsNetworkMonitor(false);
    auto quiet = std::make_unique<platform::console::Capture>(true);

    const int kRounds = quv::bench::sized(11, 1);
    StartupRounds rounds{.base = base};
    // Warm the process (fonts, code) before measuring.
    startupBareMedian(base, 2);
    rounds.median(1, StartKind::Returning, true);
    rounds.median(1, StartKind::FirstAfterSignIn, true);

    const double bareMs = startupBareMedian(base, kRounds);
    const double nobodyMs = rounds.median(kRounds, StartKind::Nobody, false);
    const double returningMs = rounds.median(kRounds, StartKind::Returning, false);
    const double returningDeskMs = rounds.median(kRounds, StartKind::Returning, true);
    const double firstMs = rounds.median(kRounds, StartKind::FirstAfterSignIn, false);
    const double firstDeskMs = rounds.median(kRounds, StartKind::FirstAfterSignIn, true);
    const double newVersionMs = rounds.median(kRounds, StartKind::NewVersion, false);
    const double bareAgainMs = startupBareMedian(base, kRounds);
    quiet.reset();

    const double baseline = (bareMs + bareAgainMs) / 2;
    auto line = [&](const char* what, double ms, const char* target) {
        std::printf("  %-44s %8.2f  (%.1fx)%s\n", what, ms, baseline > 0 ? ms / baseline : 0, target);
    };
    std::printf("cold start (ms, median of %d):\n", kRounds);
    std::printf("  %-44s %8.2f\n", "bare window with one empty screen", baseline);
    line("nobody signed in, first frame", nobodyMs, "");
    line("returning signed-in start, first frame", returningMs, "  target at most 40 ms");
    line("returning signed-in start, desk drawn", returningDeskMs, "  target at most 60 ms");
    line("first start after a sign-in, first frame", firstMs, "");
    line("first start after a sign-in, desk drawn", firstDeskMs, "");
    line("start of a newer version (signs out), first frame", newVersionMs, "");
    platform::SharedInstances::resetAll();
    return 0;
}

}  // namespace startup_bench
