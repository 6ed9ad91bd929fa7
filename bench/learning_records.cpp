// 10,000 stored learning records: reading them, grouping them by day and
// showing the learning path's first frame over them, against reading and
// sorting the same rows alone, measured in the same run.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/BenchRegistry.h"
#include "bench/BenchRole.h"
#include "bench/BenchRounds.h"
#include "bench/BenchTiming.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"
#include "shell/BaseNavigationViewController.h"
#include "study/CPModuleData.h"
#include "study/CPStudyTables.h"
#include "study/StudyPathViewController.h"

namespace learning_records_bench {

namespace ui = platform::ui;
using nlohmann::json;

namespace {

const int kRecords = quv::bench::sized(10000, 300);
const int kRounds = quv::bench::sized(7, 1);

// Records an hour and a half apart, back from now: about sixteen a day.
bool storeRecords() {
    // The clock is read once, so the spacing stays exact however long the loop runs.
    const int64_t now = platform::Clock::nowMillis();
    std::vector<std::shared_ptr<quv::CPScoreModel>> records;
    for (int n = 0; n < kRecords; ++n) {
        // The cast widens n before the product, which would overflow a 32-bit int from n = 398 on
        // (5,400,000 ms a step). With 10,000 records the oldest lies 14,998.5 hours back, about
        // 625 days.
        const int64_t at = now - static_cast<int64_t>(n) * 90 * 60'000;
        records.push_back(quv::modelFromDictionary<quv::CPScoreModel>(
            {{"id", n + 1},
             {"appId", std::to_string(n % 12)},
             {"thumb", ""},
             {"score", n % 100},
             {"description", "完成第" + std::to_string(n + 1) + "次练习，答对" + std::to_string(n % 10) + "题"},
             {"datetime", at},
             {"dt", at}}));
    }
    return quv::CPScoreTable::sharedCPScoreTable()->insert(records);
}

// Reading every record, grouping them by day and the path's first frame.
double pathRound(ui::Window& window, size_t* groups) {
    // Declared outside the timed block so that the screen outlives it: its data source can still
    // be checked, and its teardown stays out of the measurement.
    std::shared_ptr<quv::StudyPathViewController> path;
    const double ms = quv::bench::millisFor([&] {
        auto records = quv::CPScoreTable::sharedCPScoreTable()->getListFromDate(std::nullopt, 0);
        std::vector<quv::StudyRecordRow> rows;
        rows.reserve(records.size());
        for (const auto& record : records) rows.push_back(quv::StudyRecordRow::of(*record));
        *groups = quv::CPModuleData::studyListGroupBy(rows).value_or(std::vector<quv::StudyRecordGroup>{}).size();
        // The controller is not handed the rows grouped above; only their group count leaves the
        // block. The time therefore covers that reading and grouping plus the controller's own
        // work up to the first frame.
        path = std::make_shared<quv::StudyPathViewController>();
        window.setRootViewController(std::make_shared<quv::BaseNavigationViewController>(path));
        window.layoutIfNeeded();
        ui::render::screenshot(2);
    });
    // An empty data source turns the result into -1, which no real duration can be.
    const bool shown = !path->dataSource().empty();
    window.setRootViewController(nullptr);
    quv::bench::quietMainLoop();
    return shown ? ms : -1;
}

// Reading the same rows and sorting them by time, newest first.
double plainRound(size_t* count) {
    return quv::bench::millisFor([&] {
        auto records = quv::CPScoreTable::sharedCPScoreTable()->getListFromDate(std::nullopt, 0);
        // The comparison is strict, as std::stable_sort requires; records with equal dt would keep
        // the order they were read in.
        std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a->dt > b->dt; });
        *count = records.size();
    });
}

}  // namespace

QUV_BENCHMARK(learning_records) {
    // Short-circuiting keeps storeRecords from running when roleWithTables fails.
    if (!quv::bench::roleWithTables() || !storeRecords()) return 1;
    auto window = ui::View::make<ui::Window>();
    window->makeKeyAndVisible();
    std::vector<double> path, plain;
    size_t groups = 0, count = 0;
    for (int round = 0; round < kRounds; ++round) {
        // groups and count are overwritten each round, so the report shows the last round's
        // values, while the times are medians over all rounds.
        path.push_back(pathRound(*window, &groups));
        plain.push_back(plainRound(&count));
    }
    const double t = quv::bench::medianOf(path), p = quv::bench::medianOf(plain);
    std::printf("learning records: %zu stored records in %zu day groups, %d rounds (medians)\n", count, groups,
                kRounds);
    const int status = quv::bench::reportAgainstBaseline("reading and sorting the rows alone", p,
                                                         "grouped by day with the learning path's first frame", t);
    window->setHidden(true);
    // The last plain round must also have read back every stored record: 9,999 of 10,000 returns 1
    // even when the report's status is 0.
    return status == 0 && count == static_cast<size_t>(kRecords) ? 0 : 1;
}

}  // namespace learning_records_bench
