// The Orvin home's news list growing by 50 pages of 20 education-aid items
// (1,000 rows), each page merged by the request it answers and by id
// (OvNewsPages, as the list merges its answers) and the list's frame drawn
// after it, against appending the same pages to the rows as they come, in
// the same run. Reports the medians of the rounds and their ratio.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/BenchRegistry.h"
#include "bench/BenchRole.h"
#include "bench/BenchRounds.h"
#include "bench/BenchTiming.h"
#include "data/DataConfig.h"
#include "desk/DeskItemModels.h"
#include "desk/MainIndexModuleData.h"
#include "desk/orvin/OvMainViewController.h"
#include "desk/orvin/OvNewsPages.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"
#include "shell/BaseNavigationViewController.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"

namespace orvin_news_bench {

namespace {

namespace ui = platform::ui;
using nlohmann::json;
using quv::OvNewsPages;

const int kPages = quv::bench::sized(50, 5);
constexpr int kPageSize = 20;
const int kRounds = quv::bench::sized(5, 1);
constexpr int64_t kNewest = 1'772'416'800'000;  // ms

OvNewsPages::Items page(int number) {
    OvNewsPages::Items items;
    for (int i = 0; i < kPageSize; ++i) {
        const int n = number * kPageSize + i;
        auto item = std::make_shared<quv::EducationAidModel>();
        item->aidId = 10000 + n;
        item->title = "家庭教育小课堂 第" + std::to_string(n) + "讲";
        item->desc = "每天睡前十五分钟，和孩子一起读一本图画书，轮流讲故事。";
        item->dt = platform::Date::fromMillis(kNewest - int64_t{n} * 600'000);
        items.push_back(std::move(item));
    }
    return items;
}

using quv::bench::medianOf;

// The list on the window, its own first loads answered (empty).
std::shared_ptr<quv::OvMainViewController> openList(ui::Window& window) {
    auto list = std::make_shared<quv::OvMainViewController>();
    window.setRootViewController(std::make_shared<quv::BaseNavigationViewController>(list));
    window.layoutIfNeeded();
    platform::RunLoop::main().runUntil([&] { return list->requestsOut() == 0; }, std::chrono::seconds(10));
    for (int i = 0; i < 5; ++i) {
        platform::dispatch::drainGlobalQueues();
        platform::RunLoop::main().runUntilIdle();
    }
    return list;
}

// The time of growing the list page by page, each page followed by a drawn frame.
double grow(ui::Window& window, const std::vector<OvNewsPages::Items>& pages, bool merged) {
    auto list = openList(window);
    OvNewsPages merger;
    const double millis = quv::bench::millisFor([&] {
        for (size_t p = 0; p < pages.size(); ++p) {
            if (merged) {
                const auto ticket = p == 0 ? merger.beginFirstPage() : merger.beginOlderPage();
                merger.merge(ticket, pages[p], list->dataSource);
            } else {
                list->dataSource.insert(list->dataSource.end(), pages[p].begin(), pages[p].end());
            }
            list->tableView->reloadData();
            window.layoutIfNeeded();
            ui::render::screenshot(2);
        }
    });
    const size_t rows = list->dataSource.size();
    window.setRootViewController(nullptr);
    return rows == pages.size() * kPageSize ? millis : -1;
}

}  // namespace

QUV_BENCHMARK(orvin_news) {
    if (!quv::bench::roleWithTables()) return 1;
    // The list's own first requests (its banner and its newest page) are answered empty.
    quv::test::TestBackend backend;
    platform::Bundle::setServerOverrideForTesting(backend.baseUrl());
    quv::test::speakServerEnvelope(backend);
    for (int64_t cmd : {quv::MainIndexModuleData::kADCmd, quv::MainIndexModuleData::kEducationAidCmd}) {
        json empty = quv::test::envelope(1, "ok", cmd);
        empty["items"] = json::array();
        backend.on(quv::test::commandRoute(quv::DataConfig::GET_MAININDEX_MODULE(), cmd),
                   quv::test::Reply{.body = empty.dump()});
    }
    std::vector<OvNewsPages::Items> pages;
    for (int p = 0; p < kPages; ++p) pages.push_back(page(p));

    auto window = ui::View::make<ui::Window>();
    window->makeKeyAndVisible();
    std::vector<double> merged, plain;
    for (int round = 0; round < kRounds; ++round) {
        plain.push_back(grow(*window, pages, false));
        merged.push_back(grow(*window, pages, true));
    }
    window->setHidden(true);
    if (*std::min_element(plain.begin(), plain.end()) < 0 || *std::min_element(merged.begin(), merged.end()) < 0) {
        std::fprintf(stderr, "orvin_news: the list did not end with every row\n");
        return 1;
    }
    const double p = medianOf(plain), m = medianOf(merged);
    std::printf("the Orvin news list: %d pages of %d items, a frame after each; median of %d rounds\n", kPages,
                kPageSize, kRounds);
    std::printf("appended as they come (baseline): %.2f ms, 1.00\n", p);
    std::printf("merged by request and id: %.2f ms, %.2f (target at most 1.50)\n", m, p > 0 ? m / p : 0);
    return 0;
}

}  // namespace orvin_news_bench
