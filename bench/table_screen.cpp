// Reloading a list screen of 1,000 rows and drawing its first frame: the
// table screen base measures each row by building its cell once more,
// against the same screen whose rows have one fixed height (the cells are
// built only for the rows in view). The process's first drawn frame also
// pays for setting up fonts and the drawing surface, whichever screen draws
// it: one round of each screen goes first untimed (its times are printed),
// then each screen's median round is reported.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchRegistry.h"
#include "bench/BenchRounds.h"
#include "bench/BenchTiming.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "shell/base/BaseTableViewController.h"
#include "views/base/BaseTableViewCell.h"

namespace table_screen_bench {

namespace ui = platform::ui;

namespace {

class MeasuredRows : public quv::BaseTableViewController {
public:
    int built = 0;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& ip) override {
        ++built;
        auto cell = std::make_shared<quv::BaseTableViewCell>();
        cell->setFrame(ui::Rect{0, 0, 320, 60});
        auto label = ui::View::make<ui::Label>(ui::Rect{15, 10, 290, 40});
        label->setText("第" + std::to_string(ip.row) + "条 通知：明天下午三点家长会，请准时参加。");
        cell->contentView()->addSubview(label);
        return cell;
    }
};

class FixedRows : public MeasuredRows {
public:
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return 60; }
};

template <class Screen>
double reloadAndDraw(ui::Window& window, int& built) {
    auto screen = std::make_shared<Screen>();
    screen->dataSources.assign(1000, 0);
    window.setRootViewController(screen);
    window.layoutIfNeeded();
    screen->built = 0;
    double ms = quv::bench::millisFor([&] {
        screen->tableView->reloadData();
        window.layoutIfNeeded();
        ui::render::screenshot(2);
    });
    built = screen->built;
    return ms;
}

}  // namespace

QUV_BENCHMARK(table_screen) {
    auto window = ui::View::make<ui::Window>();
    window->makeKeyAndVisible();
    const int rounds = quv::bench::sized(7, 1);
    int measuredCells = 0, fixedCells = 0;
    const double firstMeasured = reloadAndDraw<MeasuredRows>(*window, measuredCells);
    const double firstFixed = reloadAndDraw<FixedRows>(*window, fixedCells);
    std::vector<double> measuredRounds, fixedRounds;
    for (int i = 0; i < rounds; ++i) {
        measuredRounds.push_back(reloadAndDraw<MeasuredRows>(*window, measuredCells));
        fixedRounds.push_back(reloadAndDraw<FixedRows>(*window, fixedCells));
    }
    const double measured = quv::bench::medianOf(measuredRounds);
    const double fixed = quv::bench::medianOf(fixedRounds);
    std::printf("table screen: the process's first frames, not counted: %.2f ms measured, then %.2f ms fixed\n",
                firstMeasured, firstFixed);
    std::printf(
        "table screen: 1000 rows measured by their cells, reload and first frame %.2f ms (median of %d rounds, %d "
        "cells built)\n",
        measured, rounds, measuredCells);
    std::printf("table screen: the same with a fixed row height %.2f ms (%d cells built)\n", fixed, fixedCells);
    std::printf("table screen: measured against fixed heights: %.2fx\n", measured / fixed);
    // The screens go while the shared instances they use are still there.
    window->setRootViewController(nullptr);
    window->setHidden(true);
    return 0;
}

}  // namespace table_screen_bench
