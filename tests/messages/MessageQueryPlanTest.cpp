// The query plans of the message store: every statement that runs per
// message or per conversation (a pull, a send, a conversation's pages, the
// conversation lists, counts, marks and deletions of one conversation)
// finds its rows through an index, never by a pass over all of "message",
// "image" or "audio". The statements are caught as the connection runs them
// and each is asked for its plan.
#include <algorithm>
#include <map>
#include <mutex>
#include <set>

#include "data/DBHelper.h"
#include "messages/MessageRequestModels.h"
#include "messages/MessageSql.h"
#include "tests/messages/MessageRoadFixture.h"
#include "tests/support/QueryPlans.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

class MessageQueryPlans : public MessageRoadTest {};

TEST_F(MessageQueryPlans, NoPathPerMessageOrConversationScansAWholeTable) {
    storeRoleA();
    json picture = json::array({{{"thumb", "http://127.0.0.1:1/a-s.jpg"}, {"original", "http://127.0.0.1:1/a.jpg"}}});
    json voice = json::array({{{"url", "http://127.0.0.1:1/a.amr"}, {"duration", 3}}});
    server.queueItems({MessageServer::item({.msgId = "n1", .dt = 1'700'000'001'000, .images = picture}),
                       MessageServer::item({.msgId = "p2", .dt = 1'700'000'002'000, .audios = voice}),
                       MessageServer::item({.msgId = "g9",
                                            .groupId = "31",
                                            .groupType = chatType::kClassGroup,
                                            .sendType = 3,
                                            .dt = 1'700'000'003'000})});
    const auto statements = statementsRunBy([&] {
        bool pulled = false;
        MsgModuleData::requestMsg(
            nullptr, [&](const json&) { pulled = true; }, [&](const std::string&, int64_t) { pulled = true; });
        ASSERT_TRUE(WAIT_FOR(pulled));
        SendMsgParams params;
        params.receiverId = "5001";
        params.receiverType = chatType::kTeacher;
        params.content = "好的";
        params.messageType = messageType::kText;
        params.sendType = sendType::kPerson;
        bool sent = false;
        MsgModuleData::requestSendMsg(
            params, nullptr, [&](const std::shared_ptr<MessageInfo>&) { sent = true; },
            [&](const std::string&, int64_t) { sent = true; });
        ASSERT_TRUE(WAIT_FOR(sent));

        MsgModuleData::getMessagesByChatId("5001", sendType::kPerson, MsgModuleData::EarlierThan{at(4)}, 10);
        MsgModuleData::getMessagesByChatId("5001", sendType::kPerson, MsgModuleData::LaterThan{at(1)}, 10);
        MsgModuleData::getSMSByChatId("8001", MsgModuleData::EarlierThan{}, 10);
        MsgModuleData::getMessagesWithSendType(sendType::kGroup, subSendType::kAny, "31", 10,
                                               MsgModuleData::LaterThan{}, true);
        MsgModuleData::getNewestMessageWithSendType(sendType::kPerson, subSendType::kAny, "5001");
        MsgModuleData::getRecentMessagesWithSendType(sendType::kPerson, subSendType::kAny);
        MsgModuleData::getRecentMessagesWithSendType(sendType::kGroup, subSendType::kAny);
        MsgModuleData::getRecentNotiNSMS();
        MsgModuleData::getRecentMultiSendMessageFromMe();
        MsgModuleData::getRecentMultiSendMessageToMe();
        MsgModuleData::getMessageUnreadCountWithSendType(sendType::kPerson, subSendType::kAny, "5001");
        MsgModuleData::getMessageUnreadCountWithSendType(sendType::kPerson, subSendType::kAny, "5001", 0, 0);
        MsgModuleData::setMessageReadedByChatId("5001", sendType::kPerson);
        MsgModuleData::markMessageAudioReadedByMsgId("p3");
        MsgModuleData::deleteMessageWithSendType(sendType::kHomework, subSendType::kAny, "hw1");
        WAIT_FOR(nothingUnderWay());
    });
    ASSERT_GT(statements.size(), 20u);
    int checked = 0;
    for (const auto& sql : statements) {
        const bool ours = sql.find("message") != std::string::npos || sql.find("image") != std::string::npos ||
                          sql.find("audio") != std::string::npos;
        if (!ours || sql.rfind("SAVEPOINT", 0) == 0 || sql.rfind("RELEASE", 0) == 0) continue;
        ++checked;
        for (const auto& step : planOf(sql)) {
            for (const char* table : {"message", "image", "audio"}) {
                const std::string scan = std::string("SCAN TABLE ") + table;
                const bool whole = step.rfind(scan, 0) == 0 && (step.size() == scan.size() || step[scan.size()] == ' ');
                EXPECT_FALSE(whole) << step << "\n  in: " << sql;
            }
        }
    }
    EXPECT_GT(checked, 15);
}

// Opening and leaving a chat (its pages, its unread count, the marking read
// and the sweep of messages still sending) costs what it changes: the
// marks and the counts find the conversation's unread rows and the sweep
// the sending rows through their own partial indexes, the pages walk the
// conversation's index in order, and nothing scans a table.
TEST_F(MessageQueryPlans, AChatsOpeningAndLeavingTouchOnlyTheRowsThatChange) {
    for (int i = 0; i < 200; ++i) {
        store({.msgId = "r" + std::to_string(i), .chatId = "5001", .minute = i, .read = i % 50 != 7});
    }
    store({.msgId = "tmp", .chatId = "5001", .minute = -5, .read = true, .state = sendState::kSending});
    struct Case {
        const char* operation;
        std::function<void()> run;
        const char* statement;  // the start of the statement whose plan is checked
        const char* index;
    };
    const std::vector<Case> cases = {
        {.operation = "the first page",
         .run = [] { MsgModuleData::getMessagesByChatId("5001", sendType::kPerson, MsgModuleData::EarlierThan{}, 10); },
         .statement = "select * from \"message\"",
         .index = "message_sendType_chatId_dt"},
        {.operation = "an older page",
         .run =
             [this] {
                 MsgModuleData::getMessagesByChatId("5001", sendType::kPerson, MsgModuleData::EarlierThan{at(150)}, 10);
             },
         .statement = "select * from \"message\"",
         .index = "message_sendType_chatId_dt"},
        {.operation = "the unread count",
         .run =
             [] {
                 MsgModuleData::getMessageUnreadCountWithSendType(sendType::kPerson, subSendType::kAny, "5001", 0, 0);
             },
         .statement = "select count(1) from \"message\"",
         .index = "message_unread"},
        {.operation = "marking read",
         .run = [] { MsgModuleData::setMessageReadedByChatId("5001", sendType::kPerson); },
         .statement = "update \"message\" set isReaded = 1",
         .index = "message_unread"},
        {.operation = "the sweep of sending messages",
         .run = [] { MsgModuleData::setSendingMessageToFailWithOverTime(); },
         .statement = "update \"message\" set sendState = -1",
         .index = "message_sending"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        const auto statements = statementsRunBy(c.run);
        bool found = false;
        for (const auto& sql : statements) {
            const auto plan = planOf(sql);
            for (const auto& step : plan) {
                for (const char* table : {"message", "recentChat", "image", "audio"}) {
                    EXPECT_FALSE(planScansTable(step, table)) << step << "\n  in: " << sql;
                }
                // A page is read in the index's order, never sorted whole.
                if (sql.rfind("select * from \"message\"", 0) == 0) {
                    EXPECT_EQ(step.find("TEMP B-TREE"), std::string::npos) << step << "\n  in: " << sql;
                }
            }
            if (sql.rfind(c.statement, 0) != 0) continue;
            found = true;
            EXPECT_TRUE(planNamesIndex(plan, c.index)) << sql << "\n  plan: " << ::testing::PrintToString(plan);
        }
        EXPECT_TRUE(found) << c.statement;
    }
    // What the statements did: every unread row of the conversation read, its
    // conversation without unread ones, the sending message failed.
    EXPECT_EQ(count("message", SqlStatement("chatId = '5001' and isReaded = 0")), 0);
    EXPECT_EQ(count("message", SqlStatement("msgId = 'tmp' and sendState = -1")), 1);
    EXPECT_EQ(MsgModuleData::getMessageUnreadCountWithSendType(sendType::kPerson, subSendType::kAny, "5001"), 0);
}

// Marking read clears a conversation's unknown unread count (NULL) as it
// clears a counted one, and leaves the other conversations' counts.
TEST_F(MessageQueryPlans, MarkingReadClearsCountedAndUnknownUnreadCounts) {
    store({.msgId = "u1", .chatId = "5001", .minute = 1});
    store({.msgId = "u2", .chatId = "6001", .minute = 2});
    auto imp = DBHelper::sharedDBHelper()->imp();
    ASSERT_TRUE(imp->excuteSql(SqlStatement("update recentChat set unReadCount = null where chatId = '5001'")));
    ASSERT_TRUE(imp->insertDataToTable(
        "recentChat",
        {{"chatId", "5002"}, {"sendType", sendType::kPerson}, {"subSendType", 0}, {"dt", "2020-01-01 00:00:00.000"}},
        {}, false));
    ASSERT_TRUE(imp->excuteSql(SqlStatement("update recentChat set unReadCount = null where chatId = '5002'")));
    MsgModuleData::setMessageReadedByChatId("5001", sendType::kPerson);
    EXPECT_EQ(count("recentChat", SqlStatement("chatId = '5001' and unReadCount = 0")), 1);
    EXPECT_EQ(count("recentChat", SqlStatement("chatId = '6001' and unReadCount = 1")), 1);
    EXPECT_EQ(count("recentChat", SqlStatement("chatId = '5002' and unReadCount is null")), 1);
    MsgModuleData::markMessageReadedWithSendType(sendType::kPerson, subSendType::kAny, std::nullopt);
    EXPECT_EQ(count("recentChat", SqlStatement("sendType = 1 and unReadCount = 0")), 3);
    EXPECT_EQ(count("message", SqlStatement("isReaded = 0")), 0);
}

// The messages tab's reads (the conversation lists of each send type with
// their newest messages, the unread totals, the newest message of a kind)
// find their rows through indexes: none passes over "message", "recentChat",
// "image" or "audio".
TEST_F(MessageQueryPlans, TheConversationListsAndUnreadTotalsScanNoTable) {
    storeRoleA();
    const auto statements = statementsRunBy([] {
        for (const uint64_t type :
             {sendType::kPerson, sendType::kGroup, sendType::kHomework, sendType::kSmsAndNotice}) {
            MsgModuleData::getRecentMessagesWithSendType(type, subSendType::kAny);
            MsgModuleData::getMessageUnreadCountWithSendType(type, subSendType::kAny, std::nullopt);
            MsgModuleData::getNewestMessageWithSendType(type, subSendType::kAny, std::nullopt);
        }
        MsgModuleData::getRecentNotiNSMS();
        MsgModuleData::getMessageUnreadCountWithSendType(sendType::kSmsAndNotice, subSendType::kSms, "8001");
    });
    ASSERT_FALSE(statements.empty());
    for (const auto& sql : statements) {
        for (const auto& step : planOf(sql)) {
            for (const char* table : {"message", "recentChat", "image", "audio"}) {
                EXPECT_FALSE(planScansTable(step, table)) << step << "\n  in: " << sql;
            }
        }
    }
}

TEST_F(MessageQueryPlans, ListsReadTheNewestMessageOfManyConversationsInAFewStatements) {
    // More conversations than one statement takes; some end in two messages
    // of the same minute, some have a newer message of another kind under
    // the same chat id, and one has no message left at all.
    constexpr int kChats = 420;
    std::map<std::string, std::string> expected;
    std::vector<ColumnValues> messages;
    std::vector<ColumnValues> chats;
    const auto storedMessage = [&](const std::string& id, const std::string& chat, uint64_t type, int minute) {
        messages.push_back({{"msgId", id},
                            {"chatId", chat},
                            {"chatType", int64_t{chatType::kTeacher}},
                            {"sendType", int64_t(type)},
                            {"subSendType", int64_t{0}},
                            {"messageType", int64_t{messageType::kText}},
                            {"content", "内容" + id},
                            {"dt", messagesql::dateText(at(minute))},
                            {"sendState", int64_t{sendState::kSent}},
                            {"isReaded", int64_t{1}}});
    };
    const auto conversation = [&](const std::string& chat, const std::string& newest, int minute) {
        chats.push_back({{"chatId", chat},
                         {"chatName", "chat " + chat},
                         {"chatType", int64_t{chatType::kTeacher}},
                         {"sendType", int64_t{sendType::kPerson}},
                         {"subSendType", int64_t{0}},
                         {"msgId", newest},
                         {"dt", messagesql::dateText(at(minute))},
                         {"unReadCount", int64_t{0}}});
    };
    for (int i = 0; i < kChats; ++i) {
        const std::string chat = "c" + std::to_string(i);
        storedMessage(chat + "-old", chat, sendType::kPerson, i);
        storedMessage(chat + "-new", chat, sendType::kPerson, 1000 + i);
        expected[chat] = chat + "-new";
        if (i % 3 == 0) {
            storedMessage(chat + "-same-minute", chat, sendType::kPerson, 1000 + i);
            expected[chat] = chat + "-same-minute";
        }
        if (i % 7 == 0) storedMessage(chat + "-homework", chat, sendType::kHomework, 3000);
        conversation(chat, expected[chat], 1000 + i);
    }
    conversation("empty", "gone", 5000);
    expected["empty"] = "nil";
    auto imp = DBHelper::sharedDBHelper()->imp();
    ASSERT_TRUE(imp->batchInserDataToTable("message", messages));
    ASSERT_TRUE(imp->batchInserDataToTable("recentChat", chats));

    MsgModuleData::RecentList list;
    const auto runs =
        statementRunsBy([&] { list = MsgModuleData::getRecentMessagesWithSendType(sendType::kPerson, -1); });
    std::map<std::string, std::string> newest;
    for (const auto& chat : list) newest[chat->chatId] = chat->data ? chat->data->msgId : "nil";
    for (const auto& [chat, message] : expected) EXPECT_EQ(newest[chat], message) << chat;

    const auto reads = [&](const std::string& table) {
        return std::count_if(runs.begin(), runs.end(), [&](const std::string& sql) {
            for (const std::string& named :
                 {"from " + table + " ", "join " + table + " ", "from \"" + table + "\"", "FROM \"" + table + "\""}) {
                if (sql.find(named) != std::string::npos) return true;
            }
            return false;
        });
    };
    // One statement per 200 conversations, not one per conversation; the
    // attachments of their newest messages in one read per kind and 400.
    EXPECT_LE(reads("message"), 3) << ::testing::PrintToString(runs);
    EXPECT_LE(reads("image") + reads("audio"), 4) << ::testing::PrintToString(runs);
    for (const auto& sql : std::set<std::string>(runs.begin(), runs.end())) {
        for (const auto& step : planOf(sql)) {
            if (sql.find("\"image\"") == std::string::npos && sql.find("\"audio\"") == std::string::npos) {
                EXPECT_EQ(step.find("TEMP B-TREE"), std::string::npos) << step << "\n  in: " << sql;
            }
            for (const char* table : {"message", "image", "audio"}) {
                EXPECT_FALSE(planScansTable(step, table)) << step << "\n  in: " << sql;
            }
        }
    }
}
