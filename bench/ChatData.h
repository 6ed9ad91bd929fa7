#pragma once
// One stored conversation of the chat benchmarks: a person's chat of `count`
// text messages and its row among the recent chats, written into the role
// database in one batch each; and the chat opened on a window.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/DBHelper.h"
#include "data/ModelDates.h"
#include "messages/YqChatViewController.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Window.h"
#include "shell/BaseNavigationViewController.h"

namespace quv::bench::chat {

// A message every two minutes from 2015-01-01 on, with a longer pause every
// seventh one (a time row), half of them the user's own, some with faces.
inline std::string dtOf(int i) {
    return ModelDates::textFromDate(
        platform::Date::fromMillis(1420070400000LL + int64_t{i} * 120000 + int64_t{i / 7} * 600000));
}

inline void generate(int64_t roleId, const std::string& chat, int count) {
    auto imp = DBHelper::sharedDBHelper()->imp();
    std::vector<ColumnValues> messages;
    messages.reserve(count);
    for (int i = 0; i < count; ++i) {
        const bool own = i % 2 == 1;
        messages.push_back({{"msgId", chat + "c" + std::to_string(i)},
                            {"chatId", chat},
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
    imp->batchInserDataToTable("recentChat", {{{"chatId", chat},
                                               {"chatName", "林海"},
                                               {"chatType", 2},
                                               {"sendType", 1},
                                               {"subSendType", 0},
                                               {"msgId", chat + "c" + std::to_string(count - 1)},
                                               {"dt", dtOf(count - 1)},
                                               {"unReadCount", 0}}});
}

// The chat with 林海 on the window, once its first page is shown (two
// minutes at the most).
inline std::shared_ptr<YqChatViewController> showChat(platform::ui::Window& window, const std::string& chatId) {
    auto chat = std::make_shared<YqChatViewController>();
    chat->chatId = chatId;
    chat->chatType = 2;
    chat->navTitle = "林海";
    window.setRootViewController(std::make_shared<BaseNavigationViewController>(chat));
    window.layoutIfNeeded();
    platform::RunLoop::main().runUntil([&] { return !chat->dataSource().empty(); }, std::chrono::seconds(120));
    return chat;
}

}  // namespace quv::bench::chat
