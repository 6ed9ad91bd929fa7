#pragma once
// The message store of the benchmarks: 100,000 messages in 1,000
// conversations (quick mode: 2,000 in 20) of the send types of the
// messages tab, and bare reads of the rows its screens show (the
// conversations of some send types, newest first, and each one's newest
// message, fetched as plain dictionaries).
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/BenchRounds.h"
#include "bench/BenchTiming.h"
#include "contacts/ContactModels.h"
#include "data/DBHelper.h"
#include "data/ModelDates.h"
#include "messages/MsgContactsLookup.h"

namespace quv::bench::store {

inline const int kMessages = quv::bench::sized(100000, 2000);
inline const int kChats = quv::bench::sized(1000, 20);
inline const int kRounds = quv::bench::sized(5, 1);

using quv::bench::medianOf;

// The send type of a conversation: mostly persons, then SMS, homework,
// class bulletins and groups.
inline uint64_t sendTypeOfChat(int chat) {
    static const uint64_t types[] = {1, 1, 1, 1, 1, 1, 4, 5, 11, 3};
    return types[chat % 10];
}

// One message a minute from 2015-01-01 on, so a later message is newer.
inline std::string dtOf(int i) {
    return ModelDates::textFromDate(platform::Date::fromMillis(1420070400000LL + int64_t{i} * 60000));
}

inline void generate() {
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

// The address book's groups of the group conversations, so that the
// screens list every conversation the bare reads read.
inline void installAddressBook() {
    std::vector<GroupModel> groups;
    for (int chat = 0; chat < kChats; ++chat) {
        if (sendTypeOfChat(chat) != 3) continue;
        GroupModel group;
        group.groupId = std::to_string(10000 + chat);
        group.name = "三年级" + std::to_string(chat) + "班";
        group.type = 20;
        groups.push_back(std::move(group));
    }
    MsgContactsLookup::current()->storeGroupsBelowTop(groups);
}

// The same rows read bare, as dictionaries: the conversations of the send
// types (newest first) and each one's newest message.
inline size_t bareConversations(const std::vector<int>& sendTypes) {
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

}  // namespace quv::bench::store
