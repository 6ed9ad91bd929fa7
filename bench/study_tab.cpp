// A list reply of 1,000 learning apps (command 10081) in the study tab, from
// opening the tab to its first rendered frame with the apps, with nothing
// kept (the kept answer removed first) and with the apps kept from the last
// answer, against the same reply asked for and shown as the same app cards
// by a plain table screen, measured in the same run; then the tab with every
// app listed, scrolled from its top to its end a step at a time, the median
// and slowest frame, against the apps' names as plain one-line rows. The back
// end's own time to put the reply in its wire form is reported beside the
// openings, which wait for it.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/BenchBackend.h"
#include "bench/BenchRegistry.h"
#include "bench/BenchRole.h"
#include "bench/BenchRounds.h"
#include "bench/BenchScroll.h"
#include "bench/BenchTiming.h"
#include "data/DataConfig.h"
#include "data/KeyValueTable.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"
#include "shell/BaseNavigationViewController.h"
#include "shell/base/BaseTableViewController.h"
#include "study/CPModuleData.h"
#include "study/StudyCells.h"
#include "study/StudyForSorvikViewController.h"
#include "tests/support/OverlayTexts.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"

namespace study_tab_bench {

namespace ui = platform::ui;
using nlohmann::json;

namespace {

const int kApps = quv::bench::sized(1000, 40);
const int kRounds = quv::bench::sized(7, 1);
constexpr double kScrollStep = 40;

json appList() {
    json items = json::array();
    for (int n = 0; n < kApps; ++n) {
        items.push_back({{"id", 1000 + n},
                         {"name", "示例学习应用 " + std::to_string(n)},
                         {"type", 1},
                         {"status", n % 5 == 1 ? 1 : 0},
                         {"experienceType", 3},
                         {"price", 5},
                         {"ages", "6-12岁"},
                         {"users", 100 + n},
                         {"pageViewsCount", 1000 + n * 7},
                         {"isPay", n % 3 == 0 ? 1 : 0},
                         {"isExperience", true},
                         {"desc", "每天一篇适合三年级的短文，读完回答三个小问题，家长可以看到孩子的阅读记录。"}});
    }
    json reply = quv::test::envelope(1, "ok", quv::CPModuleData::kCPListCmd);
    reply["items"] = items;
    reply["advertisements"] = json::array();
    return reply;
}

// The same cards in a plain table screen.
class PlainAppRows : public quv::BaseTableViewController {
public:
    std::vector<std::shared_ptr<quv::CPModel>> apps;
    long numberOfRowsInSection(ui::TableView&, long) override { return static_cast<long>(apps.size()); }
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return 120; }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) override {
        auto cell = std::dynamic_pointer_cast<quv::StudyCPTableViewCell>(
            table.dequeueReusableCellWithIdentifier(quv::StudyCPTableViewCell::kReuseIdentifier));
        if (!cell) cell = ui::View::make<quv::StudyCPTableViewCell>();
        cell->setupModel(apps[static_cast<size_t>(ip.row)]);
        return cell;
    }
};

// From opening the tab (which asks for its list) to its first frame with the apps: with `kept`
// the apps kept from the last answer, else (the kept answer removed first) the fresh answer's.
double studyTabRound(ui::Window& window, size_t expected, bool kept) {
    if (!kept) quv::KeyValueService::saveWithKey(quv::CPModuleData::kStoredCPListKey, "");
    std::shared_ptr<quv::StudyForSorvikViewController> tab;
    return quv::bench::firstFrameRound(
        window,
        [&] {
            tab = std::make_shared<quv::StudyForSorvikViewController>();
            window.setRootViewController(std::make_shared<quv::BaseNavigationViewController>(tab));
            window.layoutIfNeeded();
        },
        [&] { return tab->cpListDataSource().size() == expected; },
        [&] { return tab->cpListDataSource().size() == expected; });
}

// From opening the plain screen and asking for the same list to its first frame.
double plainRound(ui::Window& window, size_t expected) {
    std::shared_ptr<PlainAppRows> plain;
    bool arrived = false;
    return quv::bench::firstFrameRound(
        window,
        [&] {
            plain = std::make_shared<PlainAppRows>();
            window.setRootViewController(plain);
            window.layoutIfNeeded();
            // The tab's own filters (none chosen), so both ask the same.
            quv::CPModuleData::requestCPList(
                std::make_shared<quv::CPListParams>(), nullptr, nullptr,
                [&](const quv::CPListResult& result) {
                    plain->apps = result.cpList;
                    plain->tableView->reloadData();
                    arrived = true;
                },
                nullptr);
        },
        [&] { return arrived; }, [&] { return plain->apps.size() == expected; });
}

struct TabScroll {
    quv::bench::FrameTimes tab, plain;
};

// The tab with every app listed, scrolled from its top to its end; then its
// apps' names as plain rows.
TabScroll scrollTab(ui::Window& window, size_t expected) {
    auto tab = std::make_shared<quv::StudyForSorvikViewController>();
    window.setRootViewController(std::make_shared<quv::BaseNavigationViewController>(tab));
    window.layoutIfNeeded();
    // The fresh answer in: its spinner has begun to go.
    platform::RunLoop::main().runUntil(
        [&] {
            return tab->cpListDataSource().size() == expected &&
                   quv::test::progressOverlays(quv::test::overlayIsShown, tab->view().get()).empty();
        },
        std::chrono::seconds(30));
    quv::bench::quietMainLoop();
    TabScroll result;
    result.tab = quv::bench::summariseFrames(quv::bench::scrollFrames(window, *tab->tableView, kScrollStep));
    std::vector<std::string> names;
    for (const auto& app : tab->cpListDataSource()) names.push_back(app->name);
    result.plain = quv::bench::plainRowsAfterClosing(window, names, kScrollStep);
    return result;
}

// The median time the back end takes to put the reply in the running
// edition's wire form (encrypted in some), which an opening with nothing
// kept waits for: the server's share of it. The back end sends a long reply
// a piece at a time as it encrypts it, and the client reads each piece as
// it comes, so the opening waits for little more than this.
void reportServerShare(const std::string& body) {
    std::vector<double> times;
    size_t wire = 0;
    for (int round = 0; round < kRounds; ++round)
        times.push_back(quv::bench::millisFor([&] { wire = quv::test::serverEnvelope(body).size(); }));
    std::printf(
        "  the back end's wire form of the reply (%zu bytes, %zu on the wire), waited for by each fresh "
        "answer: %.2f ms\n",
        body.size(), wire, quv::bench::medianOf(times));
}

}  // namespace

QUV_BENCHMARK(study_tab) {
    if (!quv::bench::roleWithTables()) return 1;
    // The back end stands in for the server, another machine: off the cores the benchmark is pinned to.
    const auto server = quv::bench::backendElsewhere();
    auto& backend = *server;
    platform::Bundle::setServerOverrideForTesting(backend.baseUrl());
    quv::test::speakServerEnvelope(backend);
    const json list = appList();
    size_t visible = 0;
    for (const auto& app : list["items"]) visible += app["status"] == 1 ? 0 : 1;
    backend.on(quv::test::commandRoute(quv::DataConfig::GET_CP_MODULE(), quv::CPModuleData::kCPListCmd),
               quv::test::Reply{.body = list.dump()});
    for (int64_t cmd : {quv::CPModuleData::kRecentCmd, quv::CPModuleData::kCategoryCmd}) {
        backend.on(quv::test::commandRoute(quv::DataConfig::GET_CP_MODULE(), cmd),
                   quv::test::Reply{.body = quv::test::envelope(1, "ok", cmd).dump()});
    }
    auto window = ui::View::make<ui::Window>();
    window->makeKeyAndVisible();

    // Each round opens the tab with nothing kept, then again with the answer of that opening kept.
    std::vector<double> fresh, kept, plain;
    for (int round = 0; round < kRounds; ++round) {
        fresh.push_back(studyTabRound(*window, visible, false));
        kept.push_back(studyTabRound(*window, visible, true));
        plain.push_back(plainRound(*window, visible));
    }
    const double f = quv::bench::medianOf(fresh), k = quv::bench::medianOf(kept), p = quv::bench::medianOf(plain);
    std::printf("study tab: a reply of %d learning apps (%zu shown) to the first frame, %d rounds (medians)\n", kApps,
                visible, kRounds);
    int status = quv::bench::reportAgainstBaseline("plain table screen with the same cards", p, "study tab", f);
    quv::bench::reportFirstFrames(f, k);
    quv::bench::reportProcessFirstOpening(fresh.front());
    reportServerShare(list.dump());
    status |= k > 0 ? 0 : 1;

    TabScroll scroll;
    for (int round = 0; round < 3; ++round) {
        const TabScroll s = scrollTab(*window, visible);
        quv::bench::keepBetter(scroll.tab, s.tab, round == 0);
        quv::bench::keepBetter(scroll.plain, s.plain, round == 0);
    }
    std::printf("study tab: %zu apps scrolled by %.0f points, %d frames, best of 3:\n", visible, kScrollStep,
                scroll.tab.count);
    status |= quv::bench::reportScroll("the study tab", scroll.tab, scroll.plain);
    window->setHidden(true);
    return status;
}

}  // namespace study_tab_bench
