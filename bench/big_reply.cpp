// Replies as big as the road lets through (2 MB on the wire): a leave list,
// a class circle's feed and a score list, each opened against the loopback
// back end with one item whose text fills the reply, and with as many small
// items as fit. Reports the longest main-thread step from opening the screen
// to its first frame with the rows (each pass of the main loop, then the
// frame), against the same screen with a page of 20 ordinary items (the
// baseline, measured in the same run).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "attendance/AttandanceModuleData.h"
#include "attendance/LeaveManageListViewController.h"
#include "attendance/QueryScoreListViewController.h"
#include "attendance/ScoreModuleData.h"
#include "bench/BenchRegistry.h"
#include "bench/BenchRole.h"
#include "bench/BenchRounds.h"
#include "bench/BenchTiming.h"
#include "circles/CirclesListViewController.h"
#include "circles/JXQModels.h"
#include "circles/JXQModuleData.h"
#include "data/DataConfig.h"
#include "data/ReplyCipher.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/TextCut.h"
#include "platform/ui/Window.h"
#include "shell/BaseNavigationViewController.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"

namespace big_reply_bench {

namespace ui = platform::ui;
using nlohmann::json;

namespace {

// What a reply may carry in its text: the bound on the wire, less the third
// an encrypted reply adds, less room for the envelope.
size_t bigReplyBytes() {
    const size_t wire = quv::bench::quickMode() ? 200'000 : 2'000'000;
    return (quv::replyCipher::encryptsReplies() ? wire * 3 / 4 : wire) - 20'000;
}

std::string bigReplyText(size_t bytes) {
    const std::string unit = "孩子发烧需要在家休息，明天复诊后再定返校时间。Fever, resting at home. ";
    std::string text;
    while (text.size() < bytes) text += unit;
    return text;
}

// The items of one reply: `make(i, text)` gives the i-th item with its text.
using BigReplyItem = std::function<json(int, const std::string&)>;

json bigReplyItems(const std::string& kind, const BigReplyItem& make) {
    json items = json::array();
    if (kind == "big") {
        items.push_back(make(0, bigReplyText(bigReplyBytes())));
        for (int i = 1; i < 3; ++i) items.push_back(make(i, "第" + std::to_string(i) + "条"));
    } else if (kind == "many") {
        // Small items until the reply is full.
        size_t bytes = 0;
        for (int i = 0; bytes < bigReplyBytes(); ++i) {
            items.push_back(make(i, "短"));
            bytes += items.back().dump().size() + 1;
        }
    } else {
        for (int i = 0; i < 20; ++i)
            items.push_back(make(i, "孩子发烧需要在家休息，明天复诊。第" + std::to_string(i) + "条"));
    }
    return items;
}

struct BigReplyScreen {
    const char* name;
    std::string module;
    int64_t cmd;
    BigReplyItem item;
    std::function<std::shared_ptr<ui::ViewController>()> open;
    std::function<size_t(ui::ViewController&)> rows;
};

std::vector<BigReplyScreen> bigReplyScreens() {
    const int64_t now = platform::Clock::nowMillis();
    return {
        {"leave list", quv::DataConfig::GET_ATTANDANCE_MODULE(), quv::AttandanceModuleData::kLeaveListCmd,
         [now](int i, const std::string& text) {
             return json{{"id", i + 1}, {"content", text}, {"status", i % 2}, {"dt", now - i * 60'000}};
         },
         [] { return std::make_shared<quv::LeaveManageListViewController>(); },
         [](ui::ViewController& screen) {
             return static_cast<quv::LeaveManageListViewController&>(screen).modelArray().size();
         }},
        {"class circle feed", quv::DataConfig::GET_JXQ_MODULE(), quv::JXQModuleData::kPostsCmd,
         [now](int i, const std::string& text) {
             return json{{"id", "p" + std::to_string(i)}, {"circle", 1},     {"dt", now - i * 60'000},
                         {"userName", "王晓岚"},          {"content", text}, {"status", 1}};
         },
         [] {
             auto list = std::make_shared<quv::CirclesListViewController>();
             list->circleType = 1;
             return list;
         },
         [](ui::ViewController& screen) {
             return static_cast<quv::CirclesListViewController&>(screen).dataSource().size();
         }},
        {"score list", quv::DataConfig::GET_SCORE_MODULE(), quv::ScoreModuleData::kScoreListCmd,
         [now](int i, const std::string& text) {
             return json{{"id", i + 1}, {"subject", text}, {"type", 1}, {"score", 90}, {"dt", now - i * 60'000}};
         },
         [] { return std::make_shared<quv::QueryScoreListViewController>(); },
         [](ui::ViewController& screen) {
             return static_cast<quv::QueryScoreListViewController&>(screen).dataSource().size();
         }},
    };
}

struct BigReplySteps {
    double longest = -1;  // the longest pass of the main loop or the frame
    double frame = 0;     // the first frame with the rows
    size_t rows = 0;
};

// Opens the screen, runs the main loop pass by pass until its rows are in,
// then draws the first frame.
BigReplySteps bigReplyRound(ui::Window& window, const BigReplyScreen& screen, size_t expected) {
    auto& loop = platform::RunLoop::main();
    BigReplySteps steps;
    auto shown = screen.open();
    double longest = quv::bench::millisFor([&] {
        window.setRootViewController(std::make_shared<quv::BaseNavigationViewController>(shown));
        window.layoutIfNeeded();
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (screen.rows(*shown) < expected && std::chrono::steady_clock::now() < deadline) {
        bool ran = false;
        longest = std::max(longest, quv::bench::millisFor([&] { ran = loop.runOnce(); }));
        if (!ran) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    steps.rows = screen.rows(*shown);
    steps.frame = quv::bench::millisFor([&] {
        window.layoutIfNeeded();
        ui::render::screenshot(2);
    });
    steps.longest = steps.rows == expected ? std::max(longest, steps.frame) : -1;
    window.setRootViewController(nullptr);
    quv::bench::quietMainLoop();
    return steps;
}

}  // namespace

QUV_BENCHMARK(big_reply) {
    if (!quv::bench::roleWithTables()) return 1;
    quv::test::TestBackend backend;
    platform::Bundle::setServerOverrideForTesting(backend.baseUrl());
    quv::test::speakServerEnvelope(backend);
    auto window = ui::View::make<ui::Window>();
    window->makeKeyAndVisible();
    const int rounds = quv::bench::sized(3, 1);
    int status = 0;
    // QUV_BIG_REPLY_SCREEN=<name> measures only that screen (for a profile).
    const char* only = std::getenv("QUV_BIG_REPLY_SCREEN");
    for (const BigReplyScreen& screen : bigReplyScreens()) {
        if (only && *only && std::string(only) != screen.name) continue;
        std::printf("%s:\n", screen.name);
        double baseline = 0;
        for (const std::string kind : {"page", "big", "many"}) {
            json reply = quv::test::envelope(1, "ok", screen.cmd);
            reply["items"] = bigReplyItems(kind, screen.item);
            const size_t expected = reply["items"].size();
            const std::string body = reply.dump();
            backend.on(quv::test::commandRoute(screen.module, screen.cmd), quv::test::Reply{.body = body});
            std::vector<double> longest, frames;
            size_t rows = 0;
            ui::textcut::resetLargestLaidOutBytes();
            for (int round = 0; round < rounds; ++round) {
                const BigReplySteps steps = bigReplyRound(*window, screen, expected);
                longest.push_back(steps.longest);
                frames.push_back(steps.frame);
                rows = steps.rows;
            }
            const double l = quv::bench::medianOf(longest);
            if (kind == "page") baseline = l;
            std::printf(
                "  %-5s %6zu items, %8zu bytes of JSON: longest main-thread step %.2f ms (ratio %.2f), "
                "first frame %.2f ms, rows shown %zu, most one layout laid out %zu bytes\n",
                kind.c_str(), expected, body.size(), l, baseline > 0 ? l / baseline : 0, quv::bench::medianOf(frames),
                rows, ui::textcut::largestLaidOutBytes());
            if (l < 0) status = 1;
        }
    }
    window->setHidden(true);
    return status;
}

}  // namespace big_reply_bench
