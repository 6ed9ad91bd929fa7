// The chat screen over a conversation of 10,000 stored messages (quick
// mode: 500): opened in a window until its first page of ten is shown with
// its time rows and its first frame is drawn, and an older page of ten put
// above it; each against the bare reads of the same pages (the rows fetched
// as plain dictionaries), measured in the same run.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/BenchRegistry.h"
#include "bench/BenchRole.h"
#include "bench/BenchTiming.h"
#include "data/DBHelper.h"
#include "data/ModelDates.h"
#include "messages/YqChatViewController.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"
#include "shell/BaseNavigationViewController.h"

namespace {

namespace ui = platform::ui;
using quv::bench::millisFor;

const int kMessages = quv::bench::sized(10000, 500);
const int kRounds = quv::bench::sized(7, 1);
constexpr const char* kChat = "6001";

double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A message every two minutes from 2015-01-01 on, with a longer pause every
// seventh one (a time row), half of them the user's own, some with faces.
std::string dtOf(int i) {
    return quv::ModelDates::textFromDate(
        platform::Date::fromMillis(1420070400000LL + int64_t{i} * 120000 + int64_t{i / 7} * 600000));
}

void generate(int64_t roleId) {
    auto imp = quv::DBHelper::sharedDBHelper()->imp();
    std::vector<quv::ColumnValues> messages;
    messages.reserve(kMessages);
    for (int i = 0; i < kMessages; ++i) {
        const bool own = i % 2 == 1;
        messages.push_back({{"msgId", "c" + std::to_string(i)},
                            {"chatId", kChat},
                            {"chatType", 2},
                            {"senderId", own ? roleId : 6001},
                            {"senderType", own ? 1 : 2},
                            {"senderName", own ? "王老师" : "林海"},
                            {"messageType", 1},
                            {"sendType", 1},
                            {"subSendType", 0},
                            {"content", i % 3 == 0 ? "今天的作业写完了[微笑]，明天见" + std::to_string(i)
                                                   : "好的，谢谢老师，我们会注意的。第" + std::to_string(i) + "条"},
                            {"dt", dtOf(i)},
                            {"sendState", 1},
                            {"isReaded", 1}});
    }
    imp->batchInserDataToTable("message", messages);
    imp->batchInserDataToTable("recentChat", {{{"chatId", kChat},
                                               {"chatName", "林海"},
                                               {"chatType", 2},
                                               {"sendType", 1},
                                               {"subSendType", 0},
                                               {"msgId", "c" + std::to_string(kMessages - 1)},
                                               {"dt", dtOf(kMessages - 1)},
                                               {"unReadCount", 0}}});
}

// The same page read bare: the ten newest messages before a time, as dictionaries.
size_t barePage(const std::string& before) {
    auto imp = quv::DBHelper::sharedDBHelper()->imp();
    auto rows = imp->fetchDataWithSql(
        quv::SqlStatement(
            "select * from message where chatId = ? and sendType = 1 and dt < ? order by dt desc limit 10",
            {kChat, before}),
        [](quv::sql::ResultSet* rs) {
            std::vector<nlohmann::json> found;
            while (rs && rs->next()) found.push_back(rs->resultDictionary());
            return found;
        });
    return rows.size();
}

}  // namespace

QUV_BENCHMARK(chat_screen) {
    auto role = quv::bench::roleWithTables();
    if (!role) return 1;
    generate(role->roleId);
    auto window = ui::View::make<ui::Window>();
    window->makeKeyAndVisible();
    std::vector<double> open, openBare, older, olderBare;
    size_t checksum = 0;
    const std::string end = "9999-12-31 23:59:59.999";
    for (int round = 0; round < kRounds; ++round) {
        auto chat = std::make_shared<quv::YqChatViewController>();
        chat->chatId = kChat;
        chat->chatType = 2;
        chat->navTitle = "林海";
        open.push_back(millisFor([&] {
            window->setRootViewController(std::make_shared<quv::BaseNavigationViewController>(chat));
            window->layoutIfNeeded();
            platform::RunLoop::main().runUntil([&] { return !chat->dataSource().empty(); }, std::chrono::seconds(120));
            window->layoutIfNeeded();
            ui::render::screenshot(2);
        }));
        openBare.push_back(millisFor([&] { checksum += barePage(end); }));
        const size_t rows = chat->dataSource().size();
        older.push_back(millisFor([&] {
            chat->loadMoreOldData();
            platform::RunLoop::main().runUntil([&] { return chat->dataSource().size() > rows; },
                                               std::chrono::seconds(120));
            window->layoutIfNeeded();
            ui::render::screenshot(2);
        }));
        checksum += chat->dataSource().size();
        olderBare.push_back(millisFor([&] { checksum += barePage(dtOf(kMessages - 10)); }));
        window->setRootViewController(nullptr);
        platform::dispatch::drainGlobalQueues();
        platform::RunLoop::main().runUntilIdle();
    }
    const double o = medianOf(open), ob = medianOf(openBare), p = medianOf(older), pb = medianOf(olderBare);
    std::printf("%d messages in one conversation; %d rounds (medians; checksum %zu)\n", kMessages, kRounds, checksum);
    std::printf("chat to its first frame of ten:  %.2f ms, bare read %.3f ms, ratio %.1f\n", o, ob, o / ob);
    std::printf("an older page of ten, drawn:     %.2f ms, bare read %.3f ms, ratio %.1f\n", p, pb, p / pb);
    window->setHidden(true);
    platform::dispatch::drainGlobalQueues();
    std::error_code ec;
    std::filesystem::remove_all(platform::sandbox::root(), ec);
    return 0;
}
