// A family's list of 500 services in 50 groups (command 10086), every group
// opened, from opening the family service list to its first rendered
// frame, with nothing kept (the kept answer removed first) and with the
// services kept from the last answer, against the same rows (each group
// followed by its members) as a
// flat table of the same row cells asked for and shown by a plain table
// screen, measured in the same run; then a family's 1,000 services in 100
// groups, every group opened, scrolled from the list's top to its end a
// step at a time, the median and slowest frame, against the rows' names as
// plain one-line rows.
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
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataConfig.h"
#include "data/KeyValueTable.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ExpandableTableView.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"
#include "services/BusinessDetailCell.h"
#include "services/BusinessRecords.h"
#include "services/NewBusinessListViewController.h"
#include "session/BusinessModels.h"
#include "shell/BaseNavigationViewController.h"
#include "shell/base/BaseTableViewController.h"
#include "study/CPModuleData.h"
#include "tests/support/OverlayTexts.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"

namespace family_services_bench {

namespace ui = platform::ui;
using nlohmann::json;

namespace {

const int kGroups = quv::bench::sized(50, 5);
const int kMembers = 10;
const int kRounds = quv::bench::sized(7, 1);
const int kScrolledGroups = quv::bench::sized(100, 5);
constexpr double kScrollStep = 40;

json familyServices(int groups = kGroups) {
    json items = json::array();
    for (int g = 0; g < groups; ++g) {
        const std::string group = "G" + std::to_string(g);
        items.push_back({{"businessCode", group},
                         {"name", "示例服务组 " + std::to_string(g)},
                         {"price", 1000},
                         {"status", 0},
                         {"belongTo", "0"},
                         {"isPackage", 1},
                         {"desc", "一组示例服务"}});
        for (int m = 0; m < kMembers; ++m) {
            items.push_back({{"businessCode", group + "-" + std::to_string(m)},
                             {"name", "示例服务 " + std::to_string(g * kMembers + m)},
                             {"price", 300 + m * 10},
                             {"status", 0},
                             {"belongTo", group},
                             {"isPackage", 0},
                             {"desc", "到校离校、作业和成绩的及时提醒。"}});
        }
    }
    json reply = quv::test::envelope(1, "ok", quv::CPModuleData::kBusinessDetailCmd);
    reply["items"] = items;
    return reply;
}

// The same rows in a plain table screen: each group, then its members.
class FlatServiceRows : public quv::BaseTableViewController {
public:
    std::vector<std::shared_ptr<quv::BusinessDetailGroupModel>> rows;
    long numberOfRowsInSection(ui::TableView&, long) override { return static_cast<long>(rows.size()); }
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override {
        return quv::NewBusinessListViewController::kRowHeight;
    }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) override {
        auto cell = std::dynamic_pointer_cast<quv::BusinessDetailCell>(table.dequeueReusableCellWithIdentifier("flat"));
        if (!cell)
            cell = quv::BusinessDetailCell::make("flat", quv::BusinessDetailCell::kNotOpened, 0,
                                                 quv::NewBusinessListViewController::kRowHeight);
        cell->updateOpenBusinessData(rows[static_cast<size_t>(ip.row)]);
        return cell;
    }
};

// Opens the list (which asks for the family's services), waits for the
// services of `groups` groups (the fresh answer too, when asked) and opens
// every group in one batch of the table's changes; whether all of them are
// listed.
bool openEveryGroup(ui::Window& window, std::shared_ptr<quv::NewBusinessListViewController>& list, int groups,
                    bool fresh = false) {
    list = std::make_shared<quv::NewBusinessListViewController>();
    window.setRootViewController(std::make_shared<quv::BaseNavigationViewController>(list));
    quv::bench::drawOpenedScreen(window);
    const long expected = groups * kMembers;
    platform::RunLoop::main().runUntil(
        [&] {
            return list->openableCount() == expected &&
                   (!fresh || quv::test::progressOverlays(quv::test::overlayIsShown, list->view().get()).empty());
        },
        std::chrono::seconds(30));
    auto& table = *list->businessTableView();
    const long section = static_cast<long>(list->businessDataSource.size()) - 1;
    const long rows = list->numberOfRowsInSection(table, section);
    table.beginUpdates();
    for (long row = 0; row < rows; ++row) {
        table.setRowExpanded(ui::IndexPath::forRow(row, section), true, ui::TableViewRowAnimation::None);
    }
    table.endUpdates();
    return list->openableCount() == expected && table.expandedIndexPaths().size() == size_t(groups) &&
           table.numberOfRowsInSection(section) == groups * (kMembers + 1);
}

// From opening the list (which asks for the family's services) to its first frame with every group
// open: with `kept` the services kept from the last answer, else (the kept answer removed first) the
// fresh answer's.
double familyListRound(ui::Window& window, bool kept) {
    if (!kept) quv::KeyValueService::saveWithKey(quv::CPModuleData::kStoredBusinessDetailKey, "");
    std::shared_ptr<quv::NewBusinessListViewController> list;
    bool complete = false;
    const double ms = quv::bench::millisFor([&] {
        complete = openEveryGroup(window, list, kGroups);
        window.layoutIfNeeded();
        quv::bench::drawFrame();
    });
    window.setRootViewController(nullptr);
    quv::bench::quietMainLoop();
    return complete ? ms : -1;
}

// From opening the plain screen and asking for the same services to its first frame.
double flatRound(ui::Window& window) {
    std::shared_ptr<FlatServiceRows> flat;
    bool arrived = false;
    return quv::bench::firstFrameRound(
        window,
        [&] {
            flat = std::make_shared<FlatServiceRows>();
            window.setRootViewController(flat);
            window.layoutIfNeeded();
            quv::BusinessMsnParams params;
            // The list's own family (the role's), so both ask the same.
            params.familyId = quv::QuvGlobal::sharedQuvGlobal()->currentRole()->roleId;
            quv::CPModuleData::requestBusinessDetail(
                params, nullptr,
                [&](const std::vector<std::shared_ptr<quv::ProjectModel>>& records) {
                    for (const auto& group : quv::BusinessRecords::fromProjects(records)) {
                        flat->rows.push_back(group);
                        for (const auto& member : group->subBusinessDetailModels) flat->rows.push_back(member);
                    }
                    flat->tableView->reloadData();
                    arrived = true;
                },
                nullptr);
        },
        [&] { return arrived; }, [&] { return flat->rows.size() == size_t(kGroups * (kMembers + 1)); });
}

struct ListScroll {
    quv::bench::FrameTimes list, plain;
    bool complete = false;
};

// The list with every group of the larger family open, scrolled from its
// top to its end; then its rows' names as plain rows.
ListScroll scrollList(ui::Window& window) {
    std::shared_ptr<quv::NewBusinessListViewController> list;
    ListScroll result;
    result.complete = openEveryGroup(window, list, kScrolledGroups, true);
    quv::bench::quietMainLoop();
    result.list =
        quv::bench::summariseFrames(quv::bench::scrollFrames(window, *list->businessTableView(), kScrollStep));
    std::vector<std::string> names;
    for (const auto& group : list->unOpenedBusinessData->subBusinessDetailModels) {
        names.push_back(group->name);
        for (const auto& member : group->subBusinessDetailModels) names.push_back(member->name);
    }
    result.plain = quv::bench::plainRowsAfterClosing(window, names, kScrollStep);
    return result;
}

}  // namespace

QUV_BENCHMARK(family_services) {
    if (!quv::bench::roleWithTables()) return 1;
    // The back end stands in for the server, another machine: off the cores the benchmark is pinned to.
    const auto server = quv::bench::backendElsewhere();
    auto& backend = *server;
    platform::Bundle::setServerOverrideForTesting(backend.baseUrl());
    quv::test::speakServerEnvelope(backend);
    backend.on(quv::test::commandRoute(quv::DataConfig::GET_CP_MODULE(), quv::CPModuleData::kBusinessDetailCmd),
               quv::test::Reply{.body = familyServices().dump()});
    auto window = ui::View::make<ui::Window>();
    window->makeKeyAndVisible();

    // Each round opens the list with nothing kept, then again with the answer of that opening kept.
    std::vector<double> fresh, kept, flat;
    for (int round = 0; round < kRounds; ++round) {
        fresh.push_back(familyListRound(*window, false));
        kept.push_back(familyListRound(*window, true));
        flat.push_back(flatRound(*window));
    }
    const double l = quv::bench::medianOf(fresh), k = quv::bench::medianOf(kept), f = quv::bench::medianOf(flat);
    std::printf(
        "family service list: %d services in %d groups, every group open, to the first frame, %d rounds "
        "(medians)\n",
        kGroups * kMembers, kGroups, kRounds);
    int status = quv::bench::reportAgainstBaseline("flat table of the same rows", f, "family service list", l);
    quv::bench::reportFirstFrames(l, k);
    quv::bench::reportProcessFirstOpening(fresh.front());
    status |= k > 0 ? 0 : 1;

    backend.on(quv::test::commandRoute(quv::DataConfig::GET_CP_MODULE(), quv::CPModuleData::kBusinessDetailCmd),
               quv::test::Reply{.body = familyServices(kScrolledGroups).dump()});
    ListScroll scroll;
    for (int round = 0; round < 3; ++round) {
        const ListScroll s = scrollList(*window);
        quv::bench::keepBetter(scroll.list, s.list, round == 0);
        quv::bench::keepBetter(scroll.plain, s.plain, round == 0);
        if (!s.complete) status = 1;
    }
    std::printf(
        "family service list: %d services in %d groups, every group open, scrolled by %.0f points, %d "
        "frames, best of 3:\n",
        kScrolledGroups * kMembers, kScrolledGroups, kScrollStep, scroll.list.count);
    status |= quv::bench::reportScroll("the family service list", scroll.list, scroll.plain);
    window->setHidden(true);
    return status;
}

}  // namespace family_services_bench
