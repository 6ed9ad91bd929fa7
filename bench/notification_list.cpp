// Scrolling the sent-notification list over 500 notifications of every
// content type (text only, a cached picture, a voice clip; ordinary and
// important, all or some confirmed), loaded as fifty pages of ten from the
// loopback back end, a screen's height at a time divided into steps of 40
// points: each frame moves the list, lays out the rows that come into view
// and draws the screen. Reports the slowest and the median frame as a share
// of one 16.7 ms frame, against the baseline of the same list whose
// notifications are all text only, in the same run.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/BenchRegistry.h"
#include "bench/BenchRole.h"
#include "bench/BenchScroll.h"
#include "bench/BenchTiming.h"
#include "data/DataConfig.h"
#include "notifications/AnnouncementModuleData.h"
#include "notifications/MsgNotifyListViewController.h"
#include "platform/devices/ImageCache.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Window.h"
#include "shell/BaseNavigationViewController.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"
#include "tests/support/TestImages.h"

namespace notification_list_bench {

namespace {

namespace ui = platform::ui;
using nlohmann::json;

constexpr double kFrameMillis = 1000.0 / 60;
constexpr double kStep = 40;
constexpr int64_t kNewest = 1772416800000LL;

std::string pictureUrl(const std::string& base, int i) {
    return base + "/bench/notify-" + std::to_string(i) + ".png";
}

// The server's notifications, newest first, an hour apart; with media, every
// third one has a picture and every third a clip.
json notifications(int count, bool withMedia, const std::string& base) {
    const char* texts[] = {"请家长周五前为孩子报名春季运动会，并准备好运动服。", "本周四下午家长会，请准时到校。",
                           "明天上午体检，请孩子早上不要吃早饭。体检结束后学校统一安排早餐，家长无需另外准备。"};
    json list = json::array();
    for (int i = 0; i < count; ++i) {
        json item = {{"msgId", "b" + std::to_string(i)},
                     {"dt", kNewest - int64_t{i} * 3'600'000},
                     {"sender", "王晓岚"},
                     {"title", "通知" + std::to_string(i) + (i % 4 == 0 ? "：关于本学期体检安排的说明" : "")},
                     {"content", texts[i % 3]},
                     {"important", i % 2 == 0 ? 2 : 1},
                     {"notiType", 1},
                     {"receiverCount", 40},
                     {"notResponsed", i % 4 == 0 ? 0 : i % 7}};
        if (withMedia && i % 3 == 1) {
            item["images"] = json::array({{{"thumb", pictureUrl(base, i)}, {"original", pictureUrl(base, i)}}});
        }
        if (withMedia && i % 3 == 2) {
            item["audios"] =
                json::array({{{"url", base + "/bench/notify-" + std::to_string(i) + ".amr"}, {"duration", 5}}});
        }
        list.push_back(item);
    }
    return list;
}

// Answers the list command ten at a time, older than "dt" when it is given.
void serve(quv::test::TestBackend& backend, std::shared_ptr<const json> all) {
    using Notices = quv::AnnouncementModuleData;
    backend.onRequest(quv::test::commandRoute(quv::DataConfig::GET_ANNOUNCEMENT_MODULE(), Notices::kListCmd),
                      [all](const quv::test::RecordedRequest& r) {
                          const json body = r.json ? *r.json : json::object();
                          const int64_t dt = body.value("dt", int64_t{0});
                          const int64_t size = body.value("size", int64_t{10});
                          json page = json::array();
                          for (const auto& item : *all) {
                              if (dt > 0 && item["dt"].get<int64_t>() >= dt) continue;
                              if (static_cast<int64_t>(page.size()) >= size) break;
                              page.push_back(item);
                          }
                          json reply = quv::test::envelope(1, "ok", Notices::kListCmd);
                          reply["items"] = page;
                          return quv::test::Reply{.body = reply.dump()};
                      });
}

void settle() {
    for (int i = 0; i < 5; ++i) {
        platform::dispatch::drainGlobalQueues();
        platform::RunLoop::main().runUntilIdle();
    }
}

struct Frames : quv::bench::FrameTimes {
    size_t rows = 0;
};

// Opens the sent list, loads its pages until every notification is listed,
// and scrolls it from top to bottom, drawing every frame.
Frames scroll(ui::Window& window, size_t total) {
    auto list = std::make_shared<quv::MsgNotifyListViewController>();
    list->notifyType = 1;
    window.setRootViewController(std::make_shared<quv::BaseNavigationViewController>(list));
    window.layoutIfNeeded();
    auto& loop = platform::RunLoop::main();
    loop.runUntil([&] { return !list->listArray.empty(); }, std::chrono::seconds(20));
    while (list->listArray.size() < total) {
        const size_t before = list->listArray.size();
        settle();
        list->footerBeginRefreshing();
        if (!loop.runUntil([&] { return list->listArray.size() > before; }, std::chrono::seconds(20))) break;
    }
    settle();
    std::vector<double> frames = quv::bench::scrollFrames(window, *list->tableView, kStep);
    const size_t rows = list->listArray.size();
    window.setRootViewController(nullptr);
    settle();
    return {quv::bench::summariseFrames(std::move(frames)), rows};
}

}  // namespace

QUV_BENCHMARK(notification_list) {
    if (!quv::bench::roleWithTables()) return 1;
    quv::test::TestBackend backend;
    platform::Bundle::setServerOverrideForTesting(backend.baseUrl());
    quv::test::speakServerEnvelope(backend);

    const int count = quv::bench::sized(500, 40);
    const int rounds = quv::bench::sized(3, 1);
    auto cache = platform::ImageCache::sharedImageCache();
    for (int i = 1; i < count; i += 3)
        cache->storeImage(quv::test::solidImage({120, 90}, ui::Color::withHSB((i % 12) / 12.0, 0.35, 0.9)),
                          pictureUrl(backend.baseUrl(), i), false);
    const auto mixed = std::make_shared<const json>(notifications(count, true, backend.baseUrl()));
    const auto plainList = std::make_shared<const json>(notifications(count, false, backend.baseUrl()));
    auto window = ui::View::make<ui::Window>();
    window->makeKeyAndVisible();

    Frames media, plain;
    for (int round = 0; round < rounds; ++round) {
        serve(backend, mixed);
        Frames m = scroll(*window, static_cast<size_t>(count));
        serve(backend, plainList);
        Frames t = scroll(*window, static_cast<size_t>(count));
        if (round == 0 || m.slowest < media.slowest) media = m;
        if (round == 0 || t.slowest < plain.slowest) plain = t;
    }
    std::printf(
        "notification list: %zu of %d notifications in pages of 10, %d frames of %.0f points, best of %d rounds\n",
        media.rows, count, media.count, kStep, rounds);
    std::printf("text only (baseline): slowest %.2f ms (%.2f of a frame), median %.2f ms, 1.00\n", plain.slowest,
                plain.slowest / kFrameMillis, plain.median);
    std::printf("every content type: slowest %.2f ms (%.2f of a frame), median %.2f ms, %.2f\n", media.slowest,
                media.slowest / kFrameMillis, media.median, plain.slowest > 0 ? media.slowest / plain.slowest : 0);
    window->setHidden(true);
    return media.rows == static_cast<size_t>(count) && plain.rows == static_cast<size_t>(count) ? 0 : 1;
}

}  // namespace notification_list_bench
