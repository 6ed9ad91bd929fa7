// Opening an interest circle's square on its newest list of 1,000 topics
// (texts with faces, none, one or four pictures) to its first rendered
// frame: the square built on the window, its newest list given the topics
// (each measured once from the topic alone, as a page is), its square cards
// laid out and the screen drawn; against the same topics as plain one-line
// rows of a table on the same window, in the same run. Reports the medians
// of the rounds and their ratio. Then the square showing the same topics,
// scrolled from the list's top to its end a step at a time: the median and
// slowest frame, against the topics' texts as plain one-line rows.
//
// The lists ask the loopback back end for their first page as they appear.
// The back end stands in for the server, another machine in the field: its
// threads run off the cores the benchmark is pinned to, and its answer to
// that request waits until the square's first frame is drawn.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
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
#include "circles/CircleModel.h"
#include "circles/CirclesListViewController.h"
#include "circles/JXQModels.h"
#include "circles/JXQModuleData.h"
#include "circles/SquareContainerViewController.h"
#include "data/DataConfig.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"
#include "shell/BaseNavigationViewController.h"
#include "shell/base/BaseViewController.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"

namespace circle_square_bench {

namespace {

namespace ui = platform::ui;
using nlohmann::json;

const int kTopics = quv::bench::sized(1000, 50);
const int kRounds = quv::bench::sized(15, 1);
constexpr int64_t kNewest = 1'772'416'800'000;  // ms
constexpr double kScrollStep = 40;

std::vector<std::shared_ptr<quv::JXQItemInfo>> squareTopics() {
    const char* texts[] = {
        "#亲子阅读# 今晚和孩子读完了一本书[微笑]", "推荐三本适合三年级的科普绘本", "",
        "每天睡前二十分钟，坚持一个月了，孩子自己会拿书来找我。大家家里是怎么坚持下来的呢？欢迎分享经验。",
        "周末去图书馆[鼓掌]"};
    const size_t pictures[] = {0, 1, 0, 4, 0, 1};
    std::vector<std::shared_ptr<quv::JXQItemInfo>> topics;
    for (int i = 0; i < kTopics; ++i) {
        auto topic = std::make_shared<quv::JXQItemInfo>();
        topic->jxqId = std::to_string(980000 + i);
        topic->userName = "周敏";
        topic->content = std::string(texts[i % 5]) + (i % 3 == 0 ? std::to_string(i) : "");
        topic->dt = platform::Date::fromMillis(kNewest - int64_t{i} * 60'000);
        topic->likeCount = i % 7;
        topic->commentCount = i % 5;
        for (size_t p = 0; p < pictures[i % 6]; ++p) {
            auto image = std::make_shared<quv::ImageModel>();
            image->thumb = "http://127.0.0.1:1/square/" + std::to_string(i) + "-" + std::to_string(p) + ".png";
            image->original = image->thumb;
            topic->images.push_back(image);
        }
        topics.push_back(std::move(topic));
    }
    return topics;
}

// Lets the screens' own first requests come back (answered empty) before the next round.
void settleRequests() {
    for (int i = 0; i < 5; ++i) {
        platform::dispatch::drainGlobalQueues();
        platform::RunLoop::main().runUntilIdle();
    }
}

quv::test::Route squarePageRoute() {
    return quv::test::commandRoute(quv::DataConfig::GET_JXQ_MODULE(), quv::JXQModuleData::kPostsCmd);
}

// The square on the window showing the topics on its newest list: `shown`
// gets the step that shows it and the square it makes; the back end holds
// the list's own page request until `shown` has run.
template <class Shown>
void showSquare(ui::Window& window, quv::test::TestBackend& backend,
                const std::vector<std::shared_ptr<quv::JXQItemInfo>>& topics, Shown&& shown) {
    quv::test::Hold page = backend.hold(squarePageRoute());
    auto circle = std::make_shared<quv::CircleModel>();
    circle->circleId = 801;
    circle->name = "亲子阅读";
    std::shared_ptr<quv::SquareContainerViewController> square;
    const auto show = [&] {
        square = std::make_shared<quv::SquareContainerViewController>();
        square->setCircleModel(circle);
        window.setRootViewController(std::make_shared<quv::BaseNavigationViewController>(square));
        window.layoutIfNeeded();
        auto& list = *square->newestVC;
        list.formatInfosArray(topics);
        list.dataSource() = topics;
        list.tableView->reloadData();
        window.layoutIfNeeded();
        ui::render::screenshot(2);
    };
    shown(show, square);
    // The list's own (empty) page comes back before the next round.
    page.release();
    platform::RunLoop::main().runUntil([&] { return square->newestVC->dataSource().empty(); },
                                       std::chrono::seconds(30));
    settleRequests();
    window.setRootViewController(nullptr);
}

// The square showing the topics, to its first frame.
double openSquare(ui::Window& window, quv::test::TestBackend& backend,
                  const std::vector<std::shared_ptr<quv::JXQItemInfo>>& topics, size_t& rows) {
    double millis = 0;
    showSquare(window, backend, topics, [&](auto& show, auto& square) {
        millis = quv::bench::millisFor(show);
        rows = static_cast<size_t>(square->newestVC->tableView->numberOfRowsInSection(0));
    });
    return millis;
}

// The square showing the topics, scrolled from the list's top to its end;
// then the topics' texts as plain rows.
std::pair<quv::bench::FrameTimes, quv::bench::FrameTimes> scrollSquare(
    ui::Window& window, quv::test::TestBackend& backend, const std::vector<std::shared_ptr<quv::JXQItemInfo>>& topics) {
    quv::bench::FrameTimes square, plain;
    showSquare(window, backend, topics, [&](auto& show, auto& shown) {
        show();
        square =
            quv::bench::summariseFrames(quv::bench::scrollFrames(window, *shown->newestVC->tableView, kScrollStep));
    });
    std::vector<std::string> texts;
    for (const auto& topic : topics) texts.push_back(topic->content);
    plain = quv::bench::summariseFrames(quv::bench::plainScrollFrames(window, texts, kScrollStep));
    return {square, plain};
}

// The same topics as one-line rows of a plain table on a plain screen.
class PlainTopicRows : public ui::TableViewDataSource {
public:
    explicit PlainTopicRows(const std::vector<std::shared_ptr<quv::JXQItemInfo>>& topics) : topics_(topics) {}
    long numberOfRowsInSection(ui::TableView&, long) override { return static_cast<long>(topics_.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override {
        auto cell = table.dequeueReusableCellWithIdentifier("plain");
        if (!cell) cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "plain");
        cell->textLabel()->setText(topics_[static_cast<size_t>(path.row)]->content);
        return cell;
    }

private:
    const std::vector<std::shared_ptr<quv::JXQItemInfo>>& topics_;
};

double openPlainRows(ui::Window& window, const std::vector<std::shared_ptr<quv::JXQItemInfo>>& topics, size_t& rows) {
    auto source = std::make_shared<PlainTopicRows>(topics);
    std::shared_ptr<ui::TableView> table;
    const double millis = quv::bench::millisFor([&] {
        auto screen = std::make_shared<quv::BaseViewController>();
        window.setRootViewController(std::make_shared<quv::BaseNavigationViewController>(screen));
        window.layoutIfNeeded();
        table = ui::View::make<ui::TableView>(screen->view()->bounds(), ui::TableViewStyle::Plain);
        table->setDataSource(source);
        screen->view()->addSubview(table);
        table->reloadData();
        window.layoutIfNeeded();
        ui::render::screenshot(2);
    });
    rows = static_cast<size_t>(table->numberOfRowsInSection(0));
    settleRequests();
    window.setRootViewController(nullptr);
    return millis;
}

}  // namespace

QUV_BENCHMARK(circle_square) {
    if (!quv::bench::roleWithTables()) return 1;
    // The lists' own first pages are answered empty, so only the given topics show.
    const auto backend = quv::bench::backendElsewhere();
    platform::Bundle::setServerOverrideForTesting(backend->baseUrl());
    quv::test::speakServerEnvelope(*backend);
    json empty = quv::test::envelope(1, "ok", quv::JXQModuleData::kPostsCmd);
    empty["items"] = json::array();
    backend->on(squarePageRoute(), quv::test::Reply{.body = empty.dump()});

    auto window = ui::View::make<ui::Window>();
    window->makeKeyAndVisible();
    // Warm fonts, faces and the screens once.
    size_t rows = 0;
    openSquare(*window, *backend, squareTopics(), rows);
    openPlainRows(*window, squareTopics(), rows);

    std::vector<double> square, plain;
    bool complete = true;
    for (int round = 0; round < kRounds; ++round) {
        const auto forPlain = squareTopics();
        plain.push_back(openPlainRows(*window, forPlain, rows));
        complete = complete && rows == forPlain.size();
        const auto forSquare = squareTopics();
        square.push_back(openSquare(*window, *backend, forSquare, rows));
        complete = complete && rows == forSquare.size();
    }
    if (!complete) {
        std::fprintf(stderr, "circle_square: a list did not show every topic\n");
        return 1;
    }
    const double p = quv::bench::medianOf(plain), s = quv::bench::medianOf(square);
    std::printf("the square's newest list of %d topics to its first frame; median of %d rounds\n", kTopics, kRounds);
    std::printf("plain one-line rows (baseline): %.2f ms, 1.00\n", p);
    std::printf("the square with its cards:      %.2f ms, %.2f (target at most 1.50)\n", s, p > 0 ? s / p : 0);

    quv::bench::FrameTimes scroll, plainScroll;
    for (int round = 0; round < 3; ++round) {
        const auto [sq, pl] = scrollSquare(*window, *backend, squareTopics());
        quv::bench::keepBetter(scroll, sq, round == 0);
        quv::bench::keepBetter(plainScroll, pl, round == 0);
    }
    std::printf("the square's newest list of %d topics scrolled by %.0f points, %d frames, best of 3:\n", kTopics,
                kScrollStep, scroll.count);
    const int status = quv::bench::reportScroll("the square", scroll, plainScroll);
    window->setHidden(true);
    return status;
}

}  // namespace circle_square_bench
