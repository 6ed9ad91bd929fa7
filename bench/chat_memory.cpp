// The memory a chat leaves behind: a person's chat of 10,000 stored
// messages (quick mode: 500) opened in a window to its first drawn frame,
// an older page put above it, and closed again, 20 times. The heap in use
// (the allocator's count of bytes handed out and not given back) and the
// resident size are read after the first close and after the last; the
// growth between them should stay under 1 MB, whatever the first opening
// kept (fonts, faces, the statements of the store).
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/BenchRegistry.h"
#include "bench/BenchRole.h"
#include "bench/BenchRounds.h"
#include "bench/BenchTiming.h"
#include "bench/ChatData.h"
#include "messages/YqChatViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"
#include "shell/BaseNavigationViewController.h"

namespace chat_memory_bench {

namespace {

namespace ui = platform::ui;

constexpr double kMegabyte = 1024.0 * 1024.0;
constexpr double kGrowthGoal = 1;  // MB
const int kOpenings = quv::bench::sized(20, 3);

// The bytes the allocator has handed out and not been given back (its
// arenas' and its mapped blocks').
double heapInUse() {
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// The resident size of the process, from its status file; 0 when unread.
double residentBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

// Opens the chat to its first frame, puts an older page above it, closes it
// and lets what it left behind finish; false when a page did not come.
bool openAndClose(ui::Window& window, const std::string& chatId) {
    auto& loop = platform::RunLoop::main();
    auto chat = quv::bench::chat::showChat(window, chatId);
    bool shown = !chat->dataSource().empty();
    window.layoutIfNeeded();
    ui::render::screenshot(2);
    const size_t rows = chat->dataSource().size();
    chat->loadMoreOldData();
    shown = shown && loop.runUntil([&] { return chat->dataSource().size() > rows; }, std::chrono::seconds(120));
    window.layoutIfNeeded();
    ui::render::screenshot(2);
    window.setRootViewController(nullptr);
    chat.reset();
    quv::bench::quietMainLoop();
    ::malloc_trim(0);
    return shown;
}

}  // namespace

QUV_BENCHMARK(chat_memory) {
    auto role = quv::bench::roleWithTables();
    if (!role) return 1;
    const int messages = quv::bench::sized(10000, 500);
    const std::string chatId = "7001";
    quv::bench::chat::generate(role->roleId, chatId, messages);
    auto window = ui::View::make<ui::Window>();
    window->makeKeyAndVisible();

    bool complete = openAndClose(*window, chatId);
    const double heapAfterFirst = heapInUse(), residentAfterFirst = residentBytes();
    for (int opening = 1; opening < kOpenings; ++opening) complete = openAndClose(*window, chatId) && complete;
    const double heapAfterLast = heapInUse(), residentAfterLast = residentBytes();
    window->setHidden(true);

    const double growth = (heapAfterLast - heapAfterFirst) / kMegabyte;
    std::printf("a chat of %d messages opened (first frame, an older page) and closed %d times\n", messages, kOpenings);
    std::printf("  after the first close (baseline): heap %.3f MB, resident %.1f MB\n", heapAfterFirst / kMegabyte,
                residentAfterFirst / kMegabyte);
    std::printf("  after the last close:             heap %.3f MB, resident %.1f MB\n", heapAfterLast / kMegabyte,
                residentAfterLast / kMegabyte);
    std::printf("  heap growth after the first: %+.3f MB, %.4f of the first (goal under %.0f MB); resident %+.1f MB\n",
                growth, heapAfterFirst > 0 ? (heapAfterLast - heapAfterFirst) / heapAfterFirst : 0, kGrowthGoal,
                (residentAfterLast - residentAfterFirst) / kMegabyte);
    return complete ? 0 : 1;
}

}  // namespace chat_memory_bench
