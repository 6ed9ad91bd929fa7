// The messages tab and the conversation list of kind 1 over the message
// store of bench/message_store.cpp (100,000 messages in 1,000
// conversations): each screen opened in a window until its rows are shown
// and its first frame is drawn, against the bare reads of the same rows,
// measured in the same run, with the groups of the group conversations in
// the address book.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BenchRegistry.h"
#include "bench/BenchRole.h"
#include "bench/BenchTiming.h"
#include "bench/MessageStoreData.h"
#include "messages/MessageListViewController.h"
#include "messages/MessageMainViewController.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"
#include "shell/BaseNavigationViewController.h"

namespace message_centre_bench {

namespace {

namespace ui = platform::ui;
using namespace quv::bench::store;
using quv::bench::millisFor;

// Opens the screen at the root of a navigation stack, runs the main loop
// until its rows are shown, and draws the first frame.
template <class Screen, class Shown>
double openAndDraw(ui::Window& window, const std::shared_ptr<Screen>& screen, Shown shown) {
    return millisFor([&] {
        window.setRootViewController(std::make_shared<quv::BaseNavigationViewController>(screen));
        window.layoutIfNeeded();
        platform::RunLoop::main().runUntil([&] { return shown(*screen); }, std::chrono::seconds(120));
        window.layoutIfNeeded();
        ui::render::screenshot(2);
    });
}

}  // namespace

QUV_BENCHMARK(message_centre) {
    if (!quv::bench::roleWithTables()) return 1;
    generate();
    installAddressBook();
    auto window = ui::View::make<ui::Window>();
    window->makeKeyAndVisible();
    std::vector<double> tab, tabBare, list, listBare;
    size_t checksum = 0;
    for (int round = 0; round < kRounds; ++round) {
        tab.push_back(
            openAndDraw(*window, std::make_shared<quv::MessageMainViewController>(),
                        [](quv::MessageMainViewController& s) { return !s.functionCollectionArray().empty(); }));
        tabBare.push_back(millisFor([&] { checksum += bareConversations({5, 1, 3, 4, 11}); }));
        auto chats = std::make_shared<quv::MessageListViewController>();
        chats->messageListVCType = 1;
        list.push_back(openAndDraw(
            *window, chats, [](quv::MessageListViewController& s) { return !s.recentMessageInfoList().empty(); }));
        checksum += chats->recentMessageInfoList().size();
        listBare.push_back(millisFor([&] { checksum += bareConversations({1, 3}); }));
    }
    const double t = medianOf(tab), tb = medianOf(tabBare), l = medianOf(list), lb = medianOf(listBare);
    std::printf("%d messages in %d conversations; %d rounds (medians; checksum %zu)\n", kMessages, kChats, kRounds,
                checksum);
    std::printf("messages tab to its first frame:      %.2f ms, bare reads %.2f ms, ratio %.2f\n", t, tb, t / tb);
    std::printf("conversation list to its first frame: %.2f ms, bare reads %.2f ms, ratio %.2f\n", l, lb, l / lb);
    window->setRootViewController(nullptr);
    window->setHidden(true);
    platform::dispatch::drainGlobalQueues();
    return 0;
}

}  // namespace message_centre_bench
