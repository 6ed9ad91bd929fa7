// The collections list with 1,000 collected posts (avatar, name, one line of
// text with faces, a thumbnail on every other post): once the page has
// arrived from the loopback back end and the list shows it, the reload of
// its rows to the first frame drawn after it, against the same rows as plain
// subtitle cells in a plain table, in the same run. Reports the median of
// the rounds of each and their ratio (the target is at most 1.5); the median
// keeps a round slowed by a busy machine out.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/BenchRegistry.h"
#include "bench/BenchRole.h"
#include "bench/BenchTiming.h"
#include "circles/JXQModels.h"
#include "circles/JXQModuleData.h"
#include "data/DataConfig.h"
#include "platform/devices/ImageCache.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"
#include "settings/account/TopicCollectViewController.h"
#include "shell/BaseNavigationViewController.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"
#include "tests/support/TestImages.h"

namespace topic_collections_bench {

namespace {

namespace ui = platform::ui;
using nlohmann::json;

constexpr int64_t kCollectedNewest = 1772416800000LL;

std::string collectedThumb(const std::string& base, int i) {
    return base + "/bench/collected-" + std::to_string(i % 20) + ".png";
}

json collectedPosts(int count, const std::string& base) {
    const char* texts[] = {"研学照片来啦！孩子们在植物园玩得很开心[微笑]", "周末亲子阅读，推荐大家读《小王子》[可爱]",
                           "校运动会精彩瞬间，接力赛太激烈了[鼓掌]，每个孩子都拼尽了全力，为班级争光"};
    json items = json::array();
    for (int i = 0; i < count; ++i) {
        json images = json::array();
        if (i % 2 == 0) images.push_back({{"thumb", collectedThumb(base, i)}, {"original", collectedThumb(base, i)}});
        items.push_back({{"id", 800000 + i},
                         {"userName", "家长" + std::to_string(i % 37)},
                         {"userThumb", ""},
                         {"content", texts[i % 3]},
                         {"images", images},
                         {"isFavorite", true},
                         {"status", 1},
                         {"dt", kCollectedNewest - int64_t{i} * 60000}});
    }
    return items;
}

// The same rows as plain cells: the author as the title, the text as the subtitle.
class PlainCollectedRows : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    explicit PlainCollectedRows(std::vector<std::shared_ptr<quv::JXQItemInfo>> posts) : posts_(std::move(posts)) {}
    long numberOfRowsInSection(ui::TableView&, long) override { return static_cast<long>(posts_.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) override {
        auto cell = table.dequeueReusableCellWithIdentifier("plain");
        if (!cell) cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, "plain");
        const auto& post = *posts_[static_cast<size_t>(ip.row)];
        cell->textLabel()->setText(post.userName);
        cell->detailTextLabel()->setText(post.content);
        return cell;
    }
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return 60; }

private:
    std::vector<std::shared_ptr<quv::JXQItemInfo>> posts_;
};

// Each measured reload starts from a screen that has just been drawn. The
// plain table's reload always came right after the list's measured frame,
// with the frame buffer just freed and the drawing's data still in the
// caches, while the list's came after the page's decoding: the same
// full-screen fill took twice as long in the list's frame as in the plain
// one's. Drawing the shown rows once before each reload gives both the same
// start.
void drawnBeforeReload() {
    ui::render::screenshot(2);
}

void settleCollections() {
    for (int i = 0; i < 5; ++i) {
        platform::dispatch::drainGlobalQueues();
        platform::RunLoop::main().runUntilIdle();
    }
}

}  // namespace

QUV_BENCHMARK(topic_collections) {
    if (!quv::bench::roleWithTables()) return 1;
    quv::test::TestBackend backend;
    platform::Bundle::setServerOverrideForTesting(backend.baseUrl());
    quv::test::speakServerEnvelope(backend);
    const int count = quv::bench::sized(1000, 50);
    const int rounds = quv::bench::sized(9, 1);
    auto cache = platform::ImageCache::sharedImageCache();
    for (int i = 0; i < 20; ++i)
        cache->storeImage(quv::test::solidImage({80, 80}, ui::Color::withHSB(i / 20.0, 0.35, 0.9)),
                          collectedThumb(backend.baseUrl(), i), false);
    json page = quv::test::envelope(1, "ok", quv::JXQModuleData::kPostsCmd);
    page["items"] = collectedPosts(count, backend.baseUrl());
    page["circleUsers"] = 0;
    backend.on(quv::test::commandRoute(quv::DataConfig::GET_JXQ_MODULE(), quv::JXQModuleData::kPostsCmd),
               quv::test::Reply{.body = page.dump()});

    auto window = ui::View::make<ui::Window>();
    window->makeKeyAndVisible();
    auto& loop = platform::RunLoop::main();
    std::vector<double> listTimes, plainTimes;
    size_t shown = 0;
    for (int round = 0; round < rounds; ++round) {
        auto list = std::make_shared<quv::TopicCollectViewController>();
        window->setRootViewController(std::make_shared<quv::BaseNavigationViewController>(list));
        window->layoutIfNeeded();
        loop.runUntil([&] { return list->dataSource.size() == static_cast<size_t>(count); }, std::chrono::seconds(30));
        // The loading prompt fades out after the page came; the reload
        // measured is the rows', with the prompt gone as in the plain table.
        loop.runUntil([&] { return ui::ProgressOverlay::allForView(*list->view()).empty(); }, std::chrono::seconds(30));
        // Laid out with its rows and drawn, as the plain table is before its reload.
        window->layoutIfNeeded();
        settleCollections();
        drawnBeforeReload();
        shown = list->dataSource.size();
        listTimes.push_back(quv::bench::millisFor([&] {
            list->handleFinishLoadData();
            window->layoutIfNeeded();
            ui::render::screenshot(2);
        }));

        auto rows = std::make_shared<PlainCollectedRows>(list->dataSource);
        auto plainScreen = std::make_shared<ui::ViewController>();
        window->setRootViewController(std::make_shared<quv::BaseNavigationViewController>(plainScreen));
        auto table = ui::View::make<ui::TableView>(plainScreen->view()->bounds(), ui::TableViewStyle::Plain);
        table->setDataSource(rows);
        table->setDelegate(rows);
        plainScreen->view()->addSubview(table);
        window->layoutIfNeeded();
        settleCollections();
        drawnBeforeReload();
        plainTimes.push_back(quv::bench::millisFor([&] {
            table->reloadData();
            window->layoutIfNeeded();
            ui::render::screenshot(2);
        }));
        window->setRootViewController(nullptr);
        settleCollections();
    }
    const double listMs = quv::bench::summariseFrames(listTimes).median;
    const double plainMs = quv::bench::summariseFrames(plainTimes).median;
    std::printf("topic collections: %zu of %d collected posts, reload to the first frame, median of %d rounds\n", shown,
                count, rounds);
    std::printf("plain table of the same rows (baseline): %.2f ms, 1.00\n", plainMs);
    std::printf("collections list: %.2f ms, %.2fx\n", listMs, plainMs > 0 ? listMs / plainMs : 0);
    window->setHidden(true);
    return shown == static_cast<size_t>(count) ? 0 : 1;
}

}  // namespace topic_collections_bench
