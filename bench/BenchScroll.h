#pragma once
// Scrolling a list down a step at a time, for the list benchmarks: after a
// first full draw, the time of each frame that moves the list, lays out the
// rows that come into view and draws the screen (milliseconds).
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchRounds.h"
#include "bench/BenchTiming.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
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

// The baseline of a list's scroll: the same texts as plain one-line rows of
// a table filling the window, scrolled by the same step.
class PlainScrollRows : public platform::ui::TableViewDataSource {
public:
    explicit PlainScrollRows(std::vector<std::string> texts) : texts_(std::move(texts)) {}
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return static_cast<long>(texts_.size()); }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override {
        auto cell = table.dequeueReusableCellWithIdentifier("plain");
        if (!cell)
            cell = platform::ui::View::make<platform::ui::TableViewCell>(platform::ui::TableViewCellStyle::Default,
                                                                         "plain");
        cell->textLabel()->setText(texts_[static_cast<size_t>(path.row)]);
        return cell;
    }

private:
    std::vector<std::string> texts_;
};

inline std::vector<double> plainScrollFrames(platform::ui::Window& window, std::vector<std::string> texts,
                                             double step) {
    auto source = std::make_shared<PlainScrollRows>(std::move(texts));
    auto table = platform::ui::View::make<platform::ui::TableView>(window.bounds());
    table->setDataSource(source);
    window.addSubview(table);
    auto frames = scrollFrames(window, *table, step);
    table->removeFromSuperview();
    return frames;
}

// The baseline of the list just scrolled: its screen closed and what it
// left behind finished, the texts it showed as plain rows.
inline FrameTimes plainRowsAfterClosing(platform::ui::Window& window, std::vector<std::string> texts, double step) {
    window.setRootViewController(nullptr);
    quietMainLoop();
    return summariseFrames(plainScrollFrames(window, std::move(texts), step));
}

// The goals of a list's scroll: the median frame within 2 ms and the
// slowest within 8 ms (half a 16.7 ms frame), whatever the baseline.
constexpr double kScrollMedianGoal = 2;
constexpr double kScrollSlowestGoal = 8;

// Keeps the better of two scrolls of the same list (by its slowest frame).
inline void keepBetter(FrameTimes& best, const FrameTimes& round, bool first) {
    if (first || round.slowest < best.slowest) best = round;
}

// Prints a list's scroll against the plain rows of its texts: the median
// and slowest frames, their ratios, and the goals. Returns 0 when both were
// measured.
inline int reportScroll(const char* list, const FrameTimes& scroll, const FrameTimes& plain) {
    std::printf("  plain one-line rows (baseline): median %.2f ms, slowest %.2f ms, 1.00 / 1.00\n", plain.median,
                plain.slowest);
    std::printf("  %s: median %.2f ms, slowest %.2f ms, %.2f / %.2f (goals at most %.0f ms / %.0f ms)\n", list,
                scroll.median, scroll.slowest, plain.median > 0 ? scroll.median / plain.median : 0,
                plain.slowest > 0 ? scroll.slowest / plain.slowest : 0, kScrollMedianGoal, kScrollSlowestGoal);
    return scroll.count > 0 && plain.count > 0 ? 0 : 1;
}

}  // namespace quv::bench
