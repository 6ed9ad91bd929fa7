// The query plans of the message store: every statement that runs per
// message or per conversation (a pull, a send, a conversation's pages, the
// conversation lists, counts, marks and deletions of one conversation)
// finds its rows through an index, never by a pass over all of "message",
// "image" or "audio". The statements are caught as the connection runs them
// and each is asked for its plan.
#include <mutex>
#include <set>

#include "data/DBHelper.h"
#include "messages/MessageRequestModels.h"
#include "tests/messages/MessageRoadFixture.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// Every statement the open connection runs while `operations` run.
std::set<std::string> statementsRunBy(const std::function<void()>& operations) {
    auto caught = std::make_shared<std::pair<std::mutex, std::set<std::string>>>();
    auto queue = DBHelper::sharedDBHelper()->imp()->dbQueue();
    queue->inDatabase([&](sql::Database* db) {
        db->setStatementObserver([caught](const std::string& sql) {
            std::lock_guard<std::mutex> lock(caught->first);
            caught->second.insert(sql);
        });
    });
    operations();
    queue->inDatabase([](sql::Database* db) { db->setStatementObserver(nullptr); });
    std::lock_guard<std::mutex> lock(caught->first);
    return caught->second;
}

// The steps of a statement's plan ("SCAN TABLE message", "SEARCH TABLE
// image USING INDEX ...").
std::vector<std::string> planOf(const std::string& sql) {
    SqlStatement explain("EXPLAIN QUERY PLAN " + sql);
    for (char c : sql) {
        if (c == '?') explain.arguments.emplace_back(nullptr);
    }
    return DBHelper::sharedDBHelper()->imp()->fetchDataWithSql(explain, [](sql::ResultSet* rs) {
        std::vector<std::string> steps;
        while (rs && rs->next()) steps.push_back(rs->stringForColumn("detail").value_or(""));
        return steps;
    });
}

}  // namespace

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
        ASSERT_TRUE(waitFor([&] { return pulled; }));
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
        ASSERT_TRUE(waitFor([&] { return sent; }));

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
        settle();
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
