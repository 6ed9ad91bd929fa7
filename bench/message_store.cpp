// The message store on 100,000 messages in 1,000 conversations: building the
// messages tab's function rows and the conversation list of send type 1,
// against bare reads of the same rows (the conversations those operations
// read and each one's newest message, fetched as plain dictionaries),
// measured in the same run.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/BenchRole.h"
#include "bench/BenchTiming.h"
#include "data/DBHelper.h"
#include "data/ModelDates.h"
#include "data/NetworkHelper.h"
#include "messages/MessageModels.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/TestSession.h"
#include "views/rows/TzIconTextCell.h"

namespace {

using namespace quv;
using quv::bench::millisFor;

const int kMessages = quv::bench::sized(100000, 2000);
const int kChats = quv::bench::sized(1000, 20);
const int kRounds = quv::bench::sized(5, 1);

double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The send type of a conversation: mostly persons, then SMS, homework,
// class bulletins and groups.
uint64_t sendTypeOfChat(int chat) {
    static const uint64_t types[] = {1, 1, 1, 1, 1, 1, 4, 5, 11, 3};
    return types[chat % 10];
}

// One message a minute from 2015-01-01 on, so a later message is newer.
std::string dtOf(int i) {
    return ModelDates::textFromDate(platform::Date::fromMillis(1420070400000LL + int64_t{i} * 60000));
}

void generate() {
    auto imp = DBHelper::sharedDBHelper()->imp();
    std::vector<ColumnValues> messages;
    messages.reserve(kMessages);
    std::vector<int64_t> unread(kChats, 0);
    for (int i = 0; i < kMessages; ++i) {
        int chat = i % kChats;
        bool isUnread = i % 3 == 0;
        unread[chat] += isUnread;
        messages.push_back({{"msgId", "m" + std::to_string(i)},
                            {"chatId", std::to_string(10000 + chat)},
                            {"chatType", sendTypeOfChat(chat) == 3 ? 20 : 1},
                            {"senderId", 5000 + chat},
                            {"senderName", "老师" + std::to_string(chat)},
                            {"messageType", 1},
                            {"sendType", sendTypeOfChat(chat)},
                            {"subSendType", 0},
                            {"content", "今天的作业是课本第二十三页的练习题，请按时完成。" + std::to_string(i)},
                            {"dt", dtOf(i)},
                            {"sendState", 1},
                            {"isReaded", isUnread ? 0 : 1}});
    }
    imp->batchInserDataToTable("message", messages);
    // One conversation per chat with its newest message (the last one) and unread count.
    std::vector<ColumnValues> chats;
    for (int chat = 0; chat < kChats; ++chat) {
        int newest = kMessages - kChats + chat;
        chats.push_back({{"chatId", std::to_string(10000 + chat)},
                         {"chatName", "老师" + std::to_string(chat)},
                         {"chatType", sendTypeOfChat(chat) == 3 ? 20 : 1},
                         {"sendType", sendTypeOfChat(chat)},
                         {"subSendType", 0},
                         {"msgId", "m" + std::to_string(newest)},
                         {"dt", dtOf(newest)},
                         {"unReadCount", unread[chat]}});
    }
    imp->batchInserDataToTable("recentChat", chats);
}

// The same rows read bare, as dictionaries: the conversations of the send
// types (newest first) and each one's newest message.
size_t bareConversations(const std::vector<int>& sendTypes) {
    auto imp = DBHelper::sharedDBHelper()->imp();
    size_t rows = 0;
    for (int type : sendTypes) {
        auto chats =
            imp->fetchDataWithSql(SqlStatement("select * from recentChat where sendType = ? order by dt desc", {type}),
                                  [](sql::ResultSet* rs) {
                                      std::vector<nlohmann::json> found;
                                      while (rs && rs->next()) found.push_back(rs->resultDictionary());
                                      return found;
                                  });
        for (const auto& chat : chats) {
            rows += imp->fetchDataWithSql(
                SqlStatement("select * from message where sendType = ? and chatId = ? order by dt desc limit 1",
                             {type, chat.value("chatId", std::string())}),
                [](sql::ResultSet* rs) { return size_t(rs && rs->next() && !rs->resultDictionary().empty()); });
        }
    }
    return rows;
}

}  // namespace

int main() {
    auto role = quv::bench::roleWithTables();
    if (!role) return 1;
    const double generated = millisFor(generate);

    std::vector<double> rows, rowsBare, list, listBare;
    size_t checksum = 0;
    for (int round = 0; round < kRounds; ++round) {
        rows.push_back(millisFor([&] { checksum += MsgModuleData::getFunctionGroupDataList().size(); }));
        rowsBare.push_back(millisFor([&] { checksum += bareConversations({5, 1, 3, 4, 11}); }));
        list.push_back(millisFor([&] { checksum += MsgModuleData::getRecentMessagesWithSendType(1, -1).size(); }));
        listBare.push_back(millisFor([&] { checksum += bareConversations({1}); }));
    }
    const double r = medianOf(rows), rb = medianOf(rowsBare), l = medianOf(list), lb = medianOf(listBare);
    std::printf("%d messages in %d conversations, generated in %.0f ms; %d rounds (medians; checksum %zu)\n", kMessages,
                kChats, generated, kRounds, checksum);
    std::printf("function rows:     %.2f ms, bare reads %.2f ms, ratio %.2f\n", r, rb, r / rb);
    std::printf("conversation list: %.2f ms, bare reads %.2f ms, ratio %.2f\n", l, lb, l / lb);
    std::error_code ec;
    std::filesystem::remove_all(platform::sandbox::root(), ec);
    return 0;
}
