// Scrolling the school-notice list over 500 notices with one to three
// pictures each (all in the picture cache), a screen's height at a time
// divided into steps of 40 points: each frame moves the list, lays out the
// rows that come into view and draws the screen. Reports the slowest and
// the median frame as a share of one 16.7 ms frame, against the baseline of
// the same list whose notices carry no pictures, in the same run.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/BenchRegistry.h"
#include "bench/BenchRole.h"
#include "bench/BenchScroll.h"
#include "bench/BenchTiming.h"
#include "data/AttachmentModels.h"
#include "data/DataConfig.h"
#include "data/Model.h"
#include "notifications/AnnouncementModuleData.h"
#include "notifications/NotificationModels.h"
#include "notifications/SchoolNoticeViewController.h"
#include "platform/devices/ImageCache.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Window.h"
#include "shell/BaseNavigationViewController.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"
#include "tests/support/TestImages.h"

namespace school_notices_bench {

namespace {

namespace ui = platform::ui;
using nlohmann::json;
using quv::bench::FrameTimes;

constexpr double kFrameMillis = 1000.0 / 60;
constexpr double kStep = 40;

std::vector<std::shared_ptr<quv::AnnouncementModel>> notices(int count, bool withPictures, const std::string& base) {
    const char* texts[] = {"请各位家长在周五前为孩子报名参加春季运动会，并准备好运动服。", "",
                           "本月二十日上午为校园开放日，欢迎家长来校参观课堂。校门口有志愿者引导，请按时到达。"};
    std::vector<std::shared_ptr<quv::AnnouncementModel>> list;
    for (int i = 0; i < count; ++i) {
        json pictures = json::array();
        for (int p = 0; withPictures && p <= i % 3; ++p) {
            const std::string url = base + "/bench/" + std::to_string(i) + "-" + std::to_string(p) + ".png";
            pictures.push_back({{"thumb", url}, {"original", url}});
        }
        json item = {
            {"id", 1000 + i},
            {"userId", i % 4 == 0 ? 7001 : 5003},
            {"userType", 1},
            {"userName", "赵敏"},
            {"dt", 1772416800000LL - int64_t{i} * 3'600'000},
            {"title", "通知" + std::to_string(i) + (i % 5 == 0 ? "：关于本学期体检安排以及校服征订的说明" : "")},
            {"content", texts[i % 3]},
            {"classNames", "三年级一班,三年级二班"},
            {"images", pictures}};
        list.push_back(quv::modelFromDictionary<quv::AnnouncementModel>(item));
    }
    return list;
}

// Opens the list on the notices and scrolls it from top to bottom, drawing every frame.
FrameTimes scroll(ui::Window& window, std::vector<std::shared_ptr<quv::AnnouncementModel>> shown) {
    auto list = std::make_shared<quv::SchoolNoticeViewController>();
    window.setRootViewController(std::make_shared<quv::BaseNavigationViewController>(list));
    window.layoutIfNeeded();
    // The first page's empty answer, then the notices.
    platform::RunLoop::main().runUntil([&] { return list->refreshHeader() != nullptr; }, std::chrono::seconds(5));
    for (int i = 0; i < 20; ++i) {
        platform::dispatch::drainGlobalQueues();
        platform::RunLoop::main().runUntilIdle();
    }
    list->dataSource = std::move(shown);
    list->tableView->reloadData();
    std::vector<double> frames = quv::bench::scrollFrames(window, *list->tableView, kStep);
    window.setRootViewController(nullptr);
    return quv::bench::summariseFrames(std::move(frames));
}

}  // namespace

QUV_BENCHMARK(school_notices) {
    if (!quv::bench::roleWithTables()) return 1;
    // The list asks for its first page: the loopback back end answers it empty.
    quv::test::TestBackend backend;
    platform::Bundle::setServerOverrideForTesting(backend.baseUrl());
    quv::test::speakServerEnvelope(backend);
    json empty = quv::test::envelope(1, "ok", quv::AnnouncementModuleData::kNoticeListCmd);
    empty["items"] = json::array();
    backend.on(quv::test::commandRoute(quv::DataConfig::GET_ANNOUNCEMENT_MODULE(),
                                       quv::AnnouncementModuleData::kNoticeListCmd),
               quv::test::Reply{.body = empty.dump()});

    const int count = quv::bench::sized(500, 40);
    const int rounds = quv::bench::sized(3, 1);
    auto cache = platform::ImageCache::sharedImageCache();
    for (const auto& notice : notices(count, true, backend.baseUrl())) {
        for (const auto& picture : notice->images)
            cache->storeImage(
                quv::test::solidImage({120, 90}, ui::Color::withHSB((notice->announcementId % 12) / 12.0, 0.35, 0.9)),
                picture->original, false);
    }
    auto window = ui::View::make<ui::Window>();
    window->makeKeyAndVisible();

    FrameTimes pictures, plain;
    for (int round = 0; round < rounds; ++round) {
        FrameTimes p = scroll(*window, notices(count, true, backend.baseUrl()));
        FrameTimes t = scroll(*window, notices(count, false, backend.baseUrl()));
        if (round == 0 || p.slowest < pictures.slowest) pictures = p;
        if (round == 0 || t.slowest < plain.slowest) plain = t;
    }
    std::printf("school notices: %d notices, %d frames of %.0f points, best of %d rounds\n", count, pictures.count,
                kStep, rounds);
    std::printf("without pictures (baseline): slowest %.2f ms (%.2f of a frame), median %.2f ms, 1.00\n", plain.slowest,
                plain.slowest / kFrameMillis, plain.median);
    std::printf("one to three cached pictures: slowest %.2f ms (%.2f of a frame), median %.2f ms, %.2f\n",
                pictures.slowest, pictures.slowest / kFrameMillis, pictures.median,
                plain.slowest > 0 ? pictures.slowest / plain.slowest : 0);
    window->setHidden(true);
    return 0;
}

}  // namespace school_notices_bench
