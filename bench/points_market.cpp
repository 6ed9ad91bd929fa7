// The points market over a list of 1,000 goods (command 1001120; every
// other one with a cached picture, the rest without one): from opening the
// market (which asks for its list) to its first rendered frame (after the
// first opening, with the goods kept from the last answer), against the
// same reply asked for and shown as the same goods rows by a plain table
// screen; then the market scrolled from its top to its end a step at a
// time, the median and slowest frame, against the goods' titles as plain
// one-line rows. Both measured in the same run.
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
#include "platform/devices/ImageCache.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Window.h"
#include "points/CentModels.h"
#include "points/MarketListCell.h"
#include "points/TlPointsHomeModuleData.h"
#include "points/TlPointsMarketViewController.h"
#include "shell/BaseNavigationViewController.h"
#include "shell/base/BaseTableViewController.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"
#include "tests/support/TestImages.h"

namespace points_market_bench {

namespace {

namespace ui = platform::ui;
using nlohmann::json;

const int kGoods = quv::bench::sized(1000, 40);
const int kRounds = quv::bench::sized(7, 1);
constexpr double kMarketStep = 40;

std::string goodsPicture(const std::string& base, int n) {
    return base + "/bench/goods-" + std::to_string(n) + ".png";
}

json marketList(const std::string& base) {
    json items = json::array();
    for (int n = 0; n < kGoods; ++n) {
        json goods = {{"goodsId", std::to_string(5000 + n)},
                      {"goodsTitle", "示例兑换商品 " + std::to_string(n)},
                      {"goodsBrief", n % 3 == 0 ? "精美文具一套，含笔记本、铅笔和橡皮，适合小学生使用。" : "书签一枚"},
                      {"goodsScore", std::to_string(100 + n % 9 * 50)},
                      {"goodsprice", "10"}};
        if (n % 2 == 0) goods["goodsImg"] = goodsPicture(base, n);
        items.push_back(goods);
    }
    json reply = quv::test::envelope(1, "ok", quv::TlPointsHomeModuleData::kMarketListCmd);
    reply["avaliableScore"] = "1250";
    reply["exchangeRecordUrl"] = "/records.html";
    reply["items"] = items;
    return reply;
}

// The same goods rows in a plain table screen.
class PlainGoodsRows : public quv::BaseTableViewController {
public:
    std::shared_ptr<quv::TlPointListModel> list;
    long numberOfRowsInSection(ui::TableView&, long) override {
        return list ? static_cast<long>(list->items.size()) : 0;
    }
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override {
        return quv::MarketListCell::kRowHeight;
    }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) override {
        auto cell = std::dynamic_pointer_cast<quv::MarketListCell>(
            table.dequeueReusableCellWithIdentifier(quv::MarketListCell::kReuseIdentifier));
        if (!cell)
            cell = ui::View::make<quv::MarketListCell>(ui::TableViewCellStyle::Default,
                                                       quv::MarketListCell::kReuseIdentifier);
        cell->setModel(list->items[static_cast<size_t>(ip.row)]);
        return cell;
    }
};

size_t goodsOf(const std::shared_ptr<quv::TlPointListModel>& list) {
    return list ? list->items.size() : 0;
}

// From opening the market (which asks for its list) to its first frame with the goods: with `kept`
// the goods kept from the last answer, else (the kept answer removed first) the fresh answer's.
double marketRound(ui::Window& window, bool kept) {
    if (!kept) quv::KeyValueService::saveWithKey(quv::TlPointsHomeModuleData::kStoredMarketListKey, "");
    std::shared_ptr<quv::TlPointsMarketViewController> market;
    const auto complete = [&] { return goodsOf(market->model) == size_t(kGoods); };
    return quv::bench::firstFrameRound(
        window,
        [&] {
            market = std::make_shared<quv::TlPointsMarketViewController>();
            window.setRootViewController(std::make_shared<quv::BaseNavigationViewController>(market));
            window.layoutIfNeeded();
        },
        complete, complete);
}

// From opening the plain screen and asking for the same list to its first frame.
double plainRound(ui::Window& window) {
    std::shared_ptr<PlainGoodsRows> plain;
    bool arrived = false;
    return quv::bench::firstFrameRound(
        window,
        [&] {
            plain = std::make_shared<PlainGoodsRows>();
            window.setRootViewController(plain);
            window.layoutIfNeeded();
            quv::TlPointsHomeModuleData::requestMarketList(
                nullptr,
                [&](const std::shared_ptr<quv::TlPointListModel>& list) {
                    plain->list = list;
                    plain->tableView->reloadData();
                    arrived = true;
                },
                nullptr);
        },
        [&] { return arrived; }, [&] { return goodsOf(plain->list) == size_t(kGoods); });
}

struct MarketScroll {
    quv::bench::FrameTimes market, plain;
};

// The market with every goods listed, scrolled from its top to its end;
// then its titles as plain rows.
MarketScroll scrollMarket(ui::Window& window) {
    auto market = std::make_shared<quv::TlPointsMarketViewController>();
    window.setRootViewController(std::make_shared<quv::BaseNavigationViewController>(market));
    window.layoutIfNeeded();
    platform::RunLoop::main().runUntil([&] { return goodsOf(market->model) == size_t(kGoods); },
                                       std::chrono::seconds(30));
    quv::bench::quietMainLoop();
    MarketScroll result;
    result.market = quv::bench::summariseFrames(quv::bench::scrollFrames(window, *market->tableView, kMarketStep));
    std::vector<std::string> titles;
    for (const auto& goods : market->model->items) titles.push_back(goods->goodsTitle.value_or(""));
    result.plain = quv::bench::plainRowsAfterClosing(window, titles, kMarketStep);
    return result;
}

}  // namespace

QUV_BENCHMARK(points_market) {
    if (!quv::bench::roleWithTables()) return 1;
    // The back end stands in for the server, another machine: off the cores the benchmark is pinned to.
    const auto server = quv::bench::backendElsewhere();
    auto& backend = *server;
    platform::Bundle::setServerOverrideForTesting(backend.baseUrl());
    quv::test::speakServerEnvelope(backend);
    auto cache = platform::ImageCache::sharedImageCache();
    for (int n = 0; n < kGoods; n += 2)
        cache->storeImage(quv::test::solidImage({70, 70}, ui::Color::withHSB((n % 12) / 12.0, 0.35, 0.9)),
                          goodsPicture(backend.baseUrl(), n), false);
    backend.on(
        quv::test::commandRoute(quv::DataConfig::GET_CENTS_MODULE(), quv::TlPointsHomeModuleData::kMarketListCmd),
        quv::test::Reply{.body = marketList(backend.baseUrl()).dump()});
    auto window = ui::View::make<ui::Window>();
    window->makeKeyAndVisible();

    // Each round opens the market with nothing kept, then again with the answer of that opening kept.
    std::vector<double> fresh, kept, plain;
    for (int round = 0; round < kRounds; ++round) {
        fresh.push_back(marketRound(*window, false));
        kept.push_back(marketRound(*window, true));
        plain.push_back(plainRound(*window));
    }
    const double f = quv::bench::medianOf(fresh), k = quv::bench::medianOf(kept), p = quv::bench::medianOf(plain);
    std::printf("points market: a list of %d goods to the first frame, %d rounds (medians)\n", kGoods, kRounds);
    int status = quv::bench::reportAgainstBaseline("plain table screen with the same rows", p, "points market", f);
    quv::bench::reportFirstFrames(f, k);
    status |= k > 0 ? 0 : 1;

    MarketScroll scroll;
    for (int round = 0; round < 3; ++round) {
        const MarketScroll s = scrollMarket(*window);
        quv::bench::keepBetter(scroll.market, s.market, round == 0);
        quv::bench::keepBetter(scroll.plain, s.plain, round == 0);
    }
    std::printf("points market: %d goods scrolled by %.0f points, %d frames, best of 3:\n", kGoods, kMarketStep,
                scroll.market.count);
    status |= quv::bench::reportScroll("the market", scroll.market, scroll.plain);
    window->setHidden(true);
    return status;
}

}  // namespace points_market_bench
