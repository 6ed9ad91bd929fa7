// The message pull against the message server: the polling round trip on
// the virtual clock, the rows and conversations a batch makes, command
// messages, the pull time, pulling twice, hostile ids and a role change
// while a pull is out.
#include <atomic>
#include <filesystem>

#include "contacts/ContactModels.h"
#include "data/Edition.h"
#include "data/KeyValueTable.h"
#include "messages/ApplicationDelegateHelper.h"
#include "messages/MessageItemModel.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "session/UserManager.h"
#include "tests/messages/MessageRoadFixture.h"
#include "tests/support/PollingSync.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
using std::chrono::seconds;

namespace {

// What one direct pull heard.
struct PullOutcome {
    std::atomic<int> successes{0};
    std::atomic<int> failures{0};
    std::string failure;
};

std::optional<int64_t> storedPullTime() {
    auto time = UpdateTimeTable::sharedUpdateTimeTable()->getUpdateTimeByType(UpdateTimeTable::kMessage);
    return time ? std::optional(time->millisSince1970()) : std::nullopt;
}

}  // namespace

class MessagePull : public MessageRoadTest {
protected:
    void TearDown() override {
        UserManager::sharedUserManager()->stopMessagePolling();
        MessageRoadTest::TearDown();
    }

    std::shared_ptr<PullOutcome> pull() {
        auto outcome = std::make_shared<PullOutcome>();
        MsgModuleData::requestMsg(
            nullptr, [outcome](const json&) { ++outcome->successes; },
            [outcome](const std::string& text, int64_t code) {
                outcome->failure = text + ":" + std::to_string(code);
                ++outcome->failures;
            });
        return outcome;
    }
    bool pullEnds(const std::shared_ptr<PullOutcome>& outcome) {
        return waitFor([&] { return outcome->successes + outcome->failures > 0; });
    }
    std::vector<std::shared_ptr<MessageInfo>> announced(size_t index) {
        size_t seen = 0;
        for (const auto& event : events) {
            if (event.name != MsgModuleData::kReceivedNewMsgNotification) continue;
            if (seen++ == index) return std::any_cast<MsgModuleData::MessageList>(event.object);
        }
        return {};
    }
    size_t announcements() {
        size_t n = 0;
        for (const auto& event : events) n += event.name == MsgModuleData::kReceivedNewMsgNotification;
        return n;
    }

    static bool pullReturned() {
        return platform::UserDefaults::standard()->boolForKey(UserManager::kPullReturnedKey, false);
    }
};

TEST_F(MessagePull, PollRoundTripStoresCountsAndAnnouncesOnce) {
    server.queueItems({MessageServer::item({.msgId = "m1", .dt = 1'700'000'001'000}),
                       MessageServer::item({.msgId = 4242, .dt = 1'700'000'002'000})});
    server.setServerTime(1'700'000'050'000);
    UserManager::sharedUserManager()->changeUserRole();
    ASSERT_TRUE(waitFor([] { return UserManager::sharedUserManager()->pollingTimer() != nullptr; }));

    clock.advance(seconds(UserManager::kPollingSeconds));
    ASSERT_TRUE(syncWithPollingThread());
    ASSERT_TRUE(waitFor([&] { return announcements() == 1 && pullReturned(); }));
    EXPECT_EQ(MsgModuleData::getMessageUnreadCountWithSendType(sendType::kPerson, subSendType::kAny, "5001"), 2);
    EXPECT_EQ(idsOf(announced(0)), (std::vector<std::string>{"m1", "4242"}));
    EXPECT_EQ(announced(0).at(0)->chatName, "王老师");
    EXPECT_EQ(storedPullTime(), 1'700'000'050'000);

    // The next tick asks from the stored time; one of the two again adds nothing.
    server.queueItems({MessageServer::item({.msgId = "m1", .dt = 1'700'000'001'000})});
    clock.advance(seconds(UserManager::kPollingSeconds));
    ASSERT_TRUE(syncWithPollingThread());
    ASSERT_TRUE(waitFor([&] { return backend.requestsFor(MessageServer::pullRoute()).size() == 2 && pullReturned(); }));
    EXPECT_EQ(server.bodies(MsgModuleData::kPullCommand).at(1)["dt"], 1'700'000'050'000);
    EXPECT_EQ(announcements(), 1u);
    EXPECT_EQ(count("message"), 2);
    EXPECT_EQ(MsgModuleData::getMessageUnreadCountWithSendType(sendType::kPerson, subSendType::kAny, "5001"), 2);
}

TEST_F(MessagePull, ItemsBecomeRowsOfTheirConversations) {
    contacts->addGroup("hw1", chatType::kClassGroup, "作业群");
    struct Case {
        PulledItem item;
        std::string chatId;
        std::string chatName;
        int32_t chatType;
    };
    const std::vector<Case> cases = {
        {.item = {.msgId = "p-in"}, .chatId = "5001", .chatName = "王老师", .chatType = chatType::kTeacher},
        {.item = {.msgId = "p-out", .senderId = kRoleA, .senderType = 2, .senderName = "我", .receiverId = "6001",
                  .receiverType = chatType::kParent},
         .chatId = "6001",
         .chatName = "李家长",
         .chatType = chatType::kParent},
        {.item = {.msgId = "g-known", .groupId = "31", .groupName = "旧名", .groupType = chatType::kClassGroup,
                  .sendType = 3},
         .chatId = "31",
         .chatName = "一班群",
         .chatType = chatType::kClassGroup},
        {.item = {.msgId = "g-new", .groupId = "99", .groupName = "新讨论组", .groupType = chatType::kDiscussionGroup,
                  .sendType = 3},
         .chatId = "99",
         .chatName = "新讨论组",
         .chatType = chatType::kDiscussionGroup},
        {.item = {.msgId = "pa", .senderId = 600, .senderType = senderType::kPublicAccount, .senderName = "公众号",
                  .sendType = 6, .url = "javascript:alert(1)"},
         .chatId = "600",
         .chatName = "公众号",
         .chatType = senderType::kPublicAccount},
        {.item = {.msgId = "act", .sendType = 7, .tid = 77}, .chatId = "77", .chatName = "王老师", .chatType = 1},
        {.item = {.msgId = "hw", .groupId = "hw1", .groupType = chatType::kClassGroup, .sendType = 5},
         .chatId = "hw1",
         .chatName = "作业群",
         .chatType = chatType::kClassGroup},
        {.item = {.msgId = "hw-solo", .sendType = 5}, .chatId = "5001", .chatName = "王老师", .chatType = 1},
    };
    std::vector<json> items;
    for (const auto& c : cases) items.push_back(MessageServer::item(c.item));
    // Not stored: a command, and items without an id, a send type or a time.
    items.push_back(MessageServer::item({.msgId = "cmd", .sendType = 22, .subSendType = 212}));
    for (const char* missing : {"msgId", "sendType", "dt"}) {
        json broken = MessageServer::item({.msgId = std::string("no-") + missing});
        broken.erase(missing);
        items.push_back(broken);
    }
    std::vector<std::shared_ptr<MessageItemModel>> commands;
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, ApplicationDelegateHelper::kFunctionCmdNotification, [&](const platform::Notification& n) {
            if (auto* model = std::any_cast<std::shared_ptr<MessageItemModel>>(&n.object)) commands.push_back(*model);
        });
    server.queueItems(items);
    auto outcome = pull();
    ASSERT_TRUE(pullEnds(outcome));
    EXPECT_EQ(outcome->successes, 1);

    EXPECT_EQ(count("message"), static_cast<int64_t>(cases.size()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.msgId.dump());
        auto stored = MsgModuleData::getMessagesWithSendType(c.item.sendType, subSendType::kAny, c.chatId, 0, 0, 0,
                                                             MsgModuleData::EarlierThan{}, false);
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0]->msgId, c.item.msgId.get<std::string>());
        EXPECT_EQ(stored[0]->chatName, c.chatName);
        EXPECT_EQ(stored[0]->chatType, c.chatType);
        EXPECT_EQ(stored[0]->sendState, sendState::kSent);
        EXPECT_FALSE(stored[0]->isReaded);
        EXPECT_EQ(stored[0]->url, c.item.url);  // kept as text
    }
    // The unknown group went to the address book.
    EXPECT_NE(contacts->groupById("99", chatType::kDiscussionGroup), nullptr);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0]->msgId, "cmd");
    EXPECT_TRUE(commands[0]->isFromOurServer);
    ASSERT_EQ(announcements(), 1u);
    EXPECT_EQ(announced(0).size(), cases.size());
    platform::NotificationCenter::defaultCenter()->removeObserver(this, ApplicationDelegateHelper::kFunctionCmdNotification);
}

TEST_F(MessagePull, PullTimeIsTheServersElseTheNewestItemsElseUnchanged) {
    struct Case {
        int64_t serverTime;
        std::vector<int64_t> itemTimes;
        std::optional<int64_t> stored;
    };
    const std::vector<Case> cases = {
        {.serverTime = 0, .itemTimes = {}, .stored = std::nullopt},
        {.serverTime = 0, .itemTimes = {1'700'000'003'000, 1'700'000'009'000, 1'700'000'001'000},
         .stored = 1'700'000'009'000},
        {.serverTime = 1'700'000'500'000, .itemTimes = {1'700'000'600'000}, .stored = 1'700'000'500'000},
        {.serverTime = 0, .itemTimes = {}, .stored = 1'700'000'500'000},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        server.setServerTime(c.serverTime);
        std::vector<json> items;
        for (int64_t time : c.itemTimes) {
            items.push_back(MessageServer::item({.msgId = "t" + std::to_string(n++), .dt = time}));
        }
        server.queueItems(items);
        auto outcome = pull();
        ASSERT_TRUE(pullEnds(outcome));
        EXPECT_EQ(storedPullTime(), c.stored);
    }
}

TEST_F(MessagePull, PulledAgainKeepsTheReadMarkAndAnOlderMessageNeverBecomesTheLast) {
    json picture = json::array({{{"thumb", "http://127.0.0.1:1/a-s.jpg"}, {"original", "http://127.0.0.1:1/a.jpg"}}});
    server.queueItems({MessageServer::item({.msgId = "new", .content = "新的", .dt = 1'700'000'009'000,
                                            .images = picture})});
    ASSERT_TRUE(pullEnds(pull()));
    MsgModuleData::setMessageReadedByChatId("5001", sendType::kPerson);

    // Again, with other pictures, beside an older message that arrives late.
    json other = json::array({{{"thumb", "http://127.0.0.1:1/b-s.jpg"}, {"original", "http://127.0.0.1:1/b.jpg"}}});
    server.queueItems({MessageServer::item({.msgId = "new", .content = "新的", .dt = 1'700'000'009'000,
                                            .images = other}),
                       MessageServer::item({.msgId = "old", .content = "旧的", .dt = 1'700'000'001'000})});
    ASSERT_TRUE(pullEnds(pull()));
    EXPECT_EQ(count("message"), 2);
    EXPECT_EQ(count("message", SqlStatement("isReaded = 0")), 1);
    EXPECT_EQ(MsgModuleData::getMessageUnreadCountWithSendType(sendType::kPerson, subSendType::kAny, "5001"), 1);
    auto chats = MsgModuleData::getRecentMessagesWithSendType(sendType::kPerson, subSendType::kAny);
    ASSERT_EQ(chats.size(), 1u);
    EXPECT_EQ(chats[0]->msgId, "new");
    ASSERT_TRUE(chats[0]->data);
    ASSERT_EQ(chats[0]->data->images.size(), 1u);
    EXPECT_EQ(chats[0]->data->images[0]->original, "http://127.0.0.1:1/b.jpg");
    ASSERT_EQ(announcements(), 2u);
    EXPECT_EQ(idsOf(announced(1)), std::vector<std::string>{"old"});
}

TEST_F(MessagePull, HostileIdsStayValuesAndWriteNoFiles) {
    const std::vector<std::string> hostile = {"x' or '1'='1", "../../etc/passwd", "a\"b;drop table message;--",
                                              "/abs/path", ".."};
    std::vector<json> items;
    for (const auto& id : hostile) {
        items.push_back(MessageServer::item({.msgId = id, .groupId = id, .groupName = id, .groupType = 21,
                                             .sendType = 3}));
    }
    items.push_back(MessageServer::item({.msgId = 9'223'372'036'854'775'807LL,
                                         .senderId = 9'223'372'036'854'775'807LL}));
    server.queueItems(items);
    ASSERT_TRUE(pullEnds(pull()));
    EXPECT_EQ(count("message"), static_cast<int64_t>(hostile.size()) + 1);
    EXPECT_EQ(count("recentChat"), static_cast<int64_t>(hostile.size()) + 1);
    for (const auto& id : hostile) {
        SCOPED_TRACE(id);
        EXPECT_EQ(count("message", SqlStatement("msgId = ? and chatId = ?", {id, id})), 1);
    }
    EXPECT_EQ(count("message", SqlStatement("msgId = ? and chatId = ?",
                                            {"9223372036854775807", "9223372036854775807"})),
              1);
    // Only the role databases and the preferences are files.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(platform::sandbox::root())) {
        if (!entry.is_regular_file()) continue;
        auto relative = std::filesystem::relative(entry.path(), platform::sandbox::root()).string();
        EXPECT_TRUE(relative.find("passwd") == std::string::npos && relative.find("abs") == std::string::npos)
            << relative;
    }
}

TEST_F(MessagePull, AReplyForAnEarlierRoleLandsNowhere) {
    server.queueItems({MessageServer::item({.msgId = "late", .dt = 1'700'000'001'000})});
    Hold hold = backend.hold(MessageServer::pullRoute());
    auto outcome = pull();
    ASSERT_TRUE(backend.waitForRequests(MessageServer::pullRoute(), 1));
    signInAs(kRoleB, chatType::kTeacher);
    hold.release();
    ASSERT_TRUE(pullEnds(outcome));
    EXPECT_EQ(outcome->failures, 1);
    settle();
    EXPECT_EQ(count("message"), 0);
    EXPECT_EQ(storedPullTime(), std::nullopt);
    signInAs(kRoleA, chatType::kParent);
    EXPECT_EQ(count("message"), 0);
    EXPECT_EQ(announcements(), 0u);
}

TEST_F(MessagePull, AFreeUserOfOneEditionNeverPulls) {
    platform::Bundle::main().overrideInfo("CFBundleName", edition::kKesmar);
    switchToRoleWithDatabase(kRoleA, chatType::kParent, true);
    auto outcome = pull();
    settle();
    EXPECT_EQ(outcome->successes + outcome->failures, 0);
    EXPECT_TRUE(backend.requestsFor(MessageServer::pullRoute()).empty());
}
