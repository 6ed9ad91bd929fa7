#pragma once
// Scrolling a list down a step at a time, for the list benchmarks: after a
// first full draw, the time of each frame that moves the list, lays out the
// rows that come into view and draws the screen (milliseconds).
#include <algorithm>
#include <vector>

#include "bench/BenchTiming.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

namespace quv::bench {

inline std::vector<double> scrollFrames(platform::ui::Window& window, platform::ui::TableView& table, double step) {
    window.layoutIfNeeded();
    platform::ui::render::screenshot(2);
    const double end = std::max(0.0, table.contentSize().height - table.bounds().height());
    std::vector<double> frames;
    for (double y = step; y <= end; y += step) {
        frames.push_back(millisFor([&] {
            table.setContentOffset({0, y});
            window.layoutIfNeeded();
            platform::ui::render::screenshot(2);
        }));
    }
    return frames;
}

}  // namespace quv::bench
