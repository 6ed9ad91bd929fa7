// The chat screen over conversations of 10,000 and 100,000 stored messages
// (quick mode: 500 and 2,000): opened in a window until its first page of
// ten is shown with its time rows and its first frame is drawn, and an
// older page of ten put above it; each against the bare reads of the same
// pages (the rows fetched as plain dictionaries), measured in the same run.
// A conversation's opening should not grow with its length. Then the chat
// of 10,000 with its newest 200 messages paged in, scrolled from its top to
// its end a step at a time: the median and slowest frame, against the same
// texts as plain one-line rows.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "bench/BenchRegistry.h"
#include "bench/BenchRole.h"
#include "bench/BenchRounds.h"
#include "bench/BenchScroll.h"
#include "bench/BenchTiming.h"
#include "bench/ChatData.h"
#include "data/DBHelper.h"
#include "data/ModelDates.h"
#include "messages/MessageModels.h"
#include "messages/YqChatViewController.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"
#include "shell/BaseNavigationViewController.h"

namespace chat_screen_bench {

namespace {

namespace ui = platform::ui;
using quv::bench::millisFor;

const int kRounds = quv::bench::sized(7, 1);

using quv::bench::medianOf;

// The same page read bare: the ten newest messages before a time, as dictionaries.
size_t barePage(const std::string& chat, const std::string& before) {
    auto imp = quv::DBHelper::sharedDBHelper()->imp();
    auto rows = imp->fetchDataWithSql(
        quv::SqlStatement(
            "select * from message where chatId = ? and sendType = 1 and dt < ? order by dt desc limit 10",
            {chat, before}),
        [](quv::sql::ResultSet* rs) {
            std::vector<nlohmann::json> found;
            while (rs && rs->next()) found.push_back(rs->resultDictionary());
            return found;
        });
    return rows.size();
}

// One conversation's rounds: its opening and an older page, each drawn,
// against their bare reads (medians).
struct ChatTimes {
    double open, openBare, older, olderBare;
};

ChatTimes measureChat(ui::Window& window, const std::string& chatId, int count, size_t& checksum) {
    std::vector<double> open, openBare, older, olderBare;
    const std::string end = "9999-12-31 23:59:59.999";
    for (int round = 0; round < kRounds; ++round) {
        auto chat = std::make_shared<quv::YqChatViewController>();
        chat->chatId = chatId;
        chat->chatType = 2;
        chat->navTitle = "林海";
        open.push_back(millisFor([&] {
            window.setRootViewController(std::make_shared<quv::BaseNavigationViewController>(chat));
            window.layoutIfNeeded();
            platform::RunLoop::main().runUntil([&] { return !chat->dataSource().empty(); }, std::chrono::seconds(120));
            window.layoutIfNeeded();
            ui::render::screenshot(2);
        }));
        openBare.push_back(millisFor([&] { checksum += barePage(chatId, end); }));
        const size_t rows = chat->dataSource().size();
        older.push_back(millisFor([&] {
            chat->loadMoreOldData();
            platform::RunLoop::main().runUntil([&] { return chat->dataSource().size() > rows; },
                                               std::chrono::seconds(120));
            window.layoutIfNeeded();
            ui::render::screenshot(2);
        }));
        checksum += chat->dataSource().size();
        olderBare.push_back(millisFor([&] { checksum += barePage(chatId, quv::bench::chat::dtOf(count - 10)); }));
        window.setRootViewController(nullptr);
        platform::dispatch::drainGlobalQueues();
        platform::RunLoop::main().runUntilIdle();
    }
    return {medianOf(open), medianOf(openBare), medianOf(older), medianOf(olderBare)};
}

// The text each row shows: the time text or the message's content.
template <class Rows>
std::vector<std::string> rowTexts(const Rows& rows) {
    std::vector<std::string> texts;
    for (const auto& row : rows) {
        if (const auto* time = std::get_if<std::string>(&row)) {
            texts.push_back(*time);
        } else if (const auto* message = std::get_if<std::shared_ptr<quv::MessageInfo>>(&row)) {
            texts.push_back(*message && (*message)->content ? *(*message)->content : std::string());
        }
    }
    return texts;
}

constexpr double kScrollStep = 40;

struct ChatScroll {
    quv::bench::FrameTimes chat, plain;
    size_t rows = 0;
};

ChatScroll scrollChat(ui::Window& window, const std::string& chatId, size_t messages) {
    auto chat = quv::bench::chat::showChat(window, chatId);
    auto& loop = platform::RunLoop::main();
    auto shownMessages = [&] {
        size_t n = 0;
        for (const auto& row : chat->dataSource()) n += std::holds_alternative<std::string>(row) ? 0 : 1;
        return n;
    };
    while (shownMessages() < messages) {
        const size_t before = chat->dataSource().size();
        chat->loadMoreOldData();
        if (!loop.runUntil([&] { return chat->dataSource().size() > before; }, std::chrono::seconds(120))) break;
        window.layoutIfNeeded();
    }
    platform::dispatch::drainGlobalQueues();
    loop.runUntilIdle();
    ChatScroll result;
    result.rows = shownMessages();
    chat->tableView->setContentOffset({0, 0});
    result.chat = quv::bench::summariseFrames(quv::bench::scrollFrames(window, *chat->tableView, kScrollStep));
    const auto texts = rowTexts(chat->dataSource());
    window.setRootViewController(nullptr);
    platform::dispatch::drainGlobalQueues();
    loop.runUntilIdle();
    result.plain = quv::bench::summariseFrames(quv::bench::plainScrollFrames(window, texts, kScrollStep));
    return result;
}

}  // namespace

QUV_BENCHMARK(chat_screen) {
    auto role = quv::bench::roleWithTables();
    if (!role) return 1;
    auto window = ui::View::make<ui::Window>();
    window->makeKeyAndVisible();
    size_t checksum = 0;
    std::vector<std::pair<int, ChatTimes>> results;
    ChatScroll scroll;
    const size_t scrolled = static_cast<size_t>(quv::bench::sized(200, 40));
    for (const int count : {quv::bench::sized(10000, 500), quv::bench::sized(100000, 2000)}) {
        const std::string chatId = std::to_string(6000 + results.size() + 1);
        quv::bench::chat::generate(role->roleId, chatId, count);
        results.emplace_back(count, measureChat(*window, chatId, count, checksum));
        if (results.size() == 1) {
            for (int round = 0; round < 3; ++round) {
                ChatScroll s = scrollChat(*window, chatId, scrolled);
                if (round == 0 || s.chat.slowest < scroll.chat.slowest) scroll = s;
            }
        }
    }
    std::printf("%d rounds per conversation (medians; checksum %zu)\n", kRounds, checksum);
    for (const auto& [count, t] : results) {
        std::printf("%6d messages, chat to its first frame of ten: %.2f ms, bare read %.3f ms, ratio %.1f\n", count,
                    t.open, t.openBare, t.open / t.openBare);
        std::printf("%6d messages, an older page of ten, drawn:    %.2f ms, bare read %.3f ms, ratio %.1f\n", count,
                    t.older, t.olderBare, t.older / t.olderBare);
    }
    std::printf("first frame, the longer conversation against the shorter: ratio %.2f\n",
                results.back().second.open / results.front().second.open);
    std::printf("%6d messages, %zu paged in, scrolled by %.0f points, %d frames, best of 3:\n", results.front().first,
                scroll.rows, kScrollStep, scroll.chat.count);
    std::printf("  plain one-line rows (baseline): median %.2f ms, slowest %.2f ms, 1.00\n", scroll.plain.median,
                scroll.plain.slowest);
    std::printf("  the chat:                       median %.2f ms, slowest %.2f ms, %.2f / %.2f\n", scroll.chat.median,
                scroll.chat.slowest, scroll.plain.median > 0 ? scroll.chat.median / scroll.plain.median : 0,
                scroll.plain.slowest > 0 ? scroll.chat.slowest / scroll.plain.slowest : 0);
    window->setHidden(true);
    platform::dispatch::drainGlobalQueues();
    return 0;
}

}  // namespace chat_screen_bench
