#pragma once
// What the screen benchmarks share: the median of their rounds, a quiet main
// loop between rounds, a round from showing a screen to its first frame, and
// the report of a measured path against the baseline of the same run.
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/BenchTiming.h"
#include "data/TransportActivity.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FrameGate.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace quv::bench {

inline double medianOf(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Lets what a closed screen left behind (the requests it sent, such as the
// refresh of a list that showed its kept answer, the work waiting for its
// last frame, such as the write of a list's kept answer, its background work
// and the answers of that work) finish before the next round starts, so that
// no round measures beside another's work.
inline void quietMainLoop() {
    platform::RunLoop::main().runUntil(
        [] { return sharedTransfersUnderWay() == 0 && platform::frames::waiting() == 0; }, std::chrono::seconds(30));
    for (int i = 0; i < 3; ++i) {
        platform::dispatch::drainGlobalQueues();
        platform::RunLoop::main().runUntilIdle();
    }
}

// A frame of the screen as the client's window draws it: into the one
// surface the window keeps from frame to frame (a new screenshot would make
// and clear a surface of its own for every frame).
inline void drawFrame() {
    static cairo_surface_t* const kept = [] {
        const auto& screen = platform::ui::Screen::main();
        return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(screen.bounds.width() * screen.scale),
                                          static_cast<int>(screen.bounds.height() * screen.scale));
    }();
    cairo_t* cr = cairo_create(kept);
    cairo_scale(cr, platform::ui::Screen::main().scale, platform::ui::Screen::main().scale);
    platform::ui::render::drawWindows(cr);
    cairo_destroy(cr);
    cairo_surface_flush(kept);
}

// The frame the client draws of a screen just opened, before what it asked
// for comes: the requests the screen started go out once that frame is drawn
// (platform/foundation/FrameGate.h), as they do after a tap in the client.
inline void drawOpenedScreen(platform::ui::Window& window) {
    window.layoutIfNeeded();
    drawFrame();
}

// One round from showing a screen to the first frame drawn with what it
// lists: `show` puts the screen on the window (and asks for what it lists),
// the screen as opened is drawn (drawOpenedScreen), the main loop runs until
// `arrived` holds (30 seconds at the most), then the window is laid out and
// drawn. The round counts when `complete` holds afterwards; the window is
// cleared and what the screen left behind finishes before the next round.
// The time, or -1 for a round that did not complete.
template <class Show, class Arrived, class Complete>
double firstFrameRound(platform::ui::Window& window, Show&& show, Arrived&& arrived, Complete&& complete) {
    const double ms = millisFor([&] {
        show();
        drawOpenedScreen(window);
        platform::RunLoop::main().runUntil(arrived, std::chrono::seconds(30));
        window.layoutIfNeeded();
        drawFrame();
    });
    const bool completed = complete();
    window.setRootViewController(nullptr);
    quietMainLoop();
    return completed ? ms : -1;
}

// Prints the baseline's line and the path's line with its ratio; a round
// that failed is reported as a negative time. Returns the benchmark's exit
// status: 0 when both were measured.
inline int reportAgainstBaseline(const char* baselineName, double baseline, const char* pathName, double path,
                                 const char* target = "1.5") {
    std::printf("%s (baseline): %.2f ms, 1.00\n", baselineName, baseline);
    std::printf("%s: %.2f ms, ratio %.2f (target at most %s)\n", pathName, path, baseline > 0 ? path / baseline : 0,
                target);
    return baseline > 0 && path > 0 ? 0 : 1;
}

// The goal of a list's first frame: within two frames of the tap.
constexpr double kFirstFrameGoal = 33;

// Prints a list's first frame at an opening with nothing kept and at one
// with the last answer kept, against the goal.
inline void reportFirstFrames(double first, double kept) {
    std::printf(
        "  an opening with nothing kept: %.2f ms; an opening with the last answer kept: %.2f ms "
        "(goal at most %.0f ms)\n",
        first, kept, kFirstFrameGoal);
}

// Prints the first of the openings with nothing kept, the process's first
// text, picture and reply (the font system's set-up among them), for what
// it costs beside the median.
inline void reportProcessFirstOpening(double first) {
    std::printf("  the process's first opening (its first text, pictures and reply): %.2f ms\n", first);
}

}  // namespace quv::bench
