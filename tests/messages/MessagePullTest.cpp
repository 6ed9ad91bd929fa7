// The message pull against the message server: the polling round trip on
// the virtual clock, the rows and conversations a batch makes, command
// messages, the pull time, pulling twice, hostile ids, replies that are not
// understood, a role change while a pull is out or being stored, and the
// client ending while a pull is stored.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "contacts/ContactModels.h"
#include "core-session/RoleFence.h"
#include "data/Edition.h"
#include "data/KeyValueTable.h"
#include "messages/ApplicationDelegateHelper.h"
#include "messages/MessageItemModel.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/UserDefaults.h"
#include "session/SessionLaunch.h"
#include "session/UserManager.h"
#include "tests/messages/MessageRoadFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PollingSync.h"
#include "tests/support/Waiting.h"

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

// The address book of a pull that must be caught while it is stored: the
// first question of the chosen kind waits (inside the store's fence) until a
// change of role is waiting for the store.
class PausingContacts : public InMemoryContacts {
public:
    enum class At {
        Rows,           // while the rows are made, before the transaction
        BlockedGroups,  // inside the transaction, after every batch was written
    };
    explicit PausingContacts(At at) : at_(at) {}

    std::shared_ptr<PersonModel> personById(int64_t id, int32_t type) override {
        if (at_ == At::Rows) pause();
        return InMemoryContacts::personById(id, type);
    }
    bool isGroupTypeBlocked(int32_t type) override {
        if (at_ == At::BlockedGroups) pause();
        return InMemoryContacts::isGroupTypeBlocked(type);
    }
    bool reached() const { return reached_; }

private:
    void pause() {
        std::call_once(once_, [this] {
            reached_ = true;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!RoleFence::changeIsWaiting() && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::yield();
            }
        });
    }

    const At at_;
    std::once_flag once_;
    std::atomic<bool> reached_{false};
};

// Items enough for several batches of the store, from a few senders.
std::vector<json> manyItems(int count) {
    std::vector<json> items;
    for (int i = 0; i < count; ++i) {
        items.push_back(MessageServer::item(
            {.msgId = "many" + std::to_string(i), .senderId = 5001 + i % 3, .dt = 1'700'000'000'000 + i}));
    }
    return items;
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
        return WAIT_FOR(outcome->successes + outcome->failures > 0);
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
    ASSERT_TRUE(WAIT_FOR(UserManager::sharedUserManager()->pollingTimer() != nullptr));

    clock.advance(seconds(UserManager::kPollingSeconds));
    ASSERT_TRUE(syncWithPollingThread());
    ASSERT_TRUE(WAIT_FOR(announcements() == 1 && pullReturned()));
    EXPECT_EQ(MsgModuleData::getMessageUnreadCountWithSendType(sendType::kPerson, subSendType::kAny, "5001"), 2);
    EXPECT_EQ(idsOf(announced(0)), (std::vector<std::string>{"m1", "4242"}));
    EXPECT_EQ(announced(0).at(0)->chatName, "王老师");
    EXPECT_EQ(storedPullTime(), 1'700'000'050'000);

    // The next tick asks from the stored time; one of the two again adds nothing.
    server.queueItems({MessageServer::item({.msgId = "m1", .dt = 1'700'000'001'000})});
    clock.advance(seconds(UserManager::kPollingSeconds));
    ASSERT_TRUE(syncWithPollingThread());
    ASSERT_TRUE(WAIT_FOR(backend.requestsFor(MessageServer::pullRoute()).size() == 2 && pullReturned()));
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
        {.item = {.msgId = "p-out",
                  .senderId = kRoleA,
                  .senderType = 2,
                  .senderName = "我",
                  .receiverId = "6001",
                  .receiverType = chatType::kParent},
         .chatId = "6001",
         .chatName = "李家长",
         .chatType = chatType::kParent},
        {.item = {.msgId = "g-known",
                  .groupId = "31",
                  .groupName = "旧名",
                  .groupType = chatType::kClassGroup,
                  .sendType = 3},
         .chatId = "31",
         .chatName = "一班群",
         .chatType = chatType::kClassGroup},
        {.item = {.msgId = "g-new",
                  .groupId = "99",
                  .groupName = "新讨论组",
                  .groupType = chatType::kDiscussionGroup,
                  .sendType = 3},
         .chatId = "99",
         .chatName = "新讨论组",
         .chatType = chatType::kDiscussionGroup},
        {.item = {.msgId = "pa",
                  .senderId = 600,
                  .senderType = senderType::kPublicAccount,
                  .senderName = "公众号",
                  .sendType = 6,
                  .url = "javascript:alert(1)"},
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
    platform::NotificationCenter::defaultCenter()->removeObserver(this,
                                                                  ApplicationDelegateHelper::kFunctionCmdNotification);
}

TEST_F(MessagePull, PullTimeIsTheServersElseTheNewestItemsElseUnchanged) {
    struct Case {
        int64_t serverTime;
        std::vector<int64_t> itemTimes;
        std::optional<int64_t> stored;
    };
    const std::vector<Case> cases = {
        {.serverTime = 0, .itemTimes = {}, .stored = std::nullopt},
        {.serverTime = 0,
         .itemTimes = {1'700'000'003'000, 1'700'000'009'000, 1'700'000'001'000},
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
    server.queueItems(
        {MessageServer::item({.msgId = "new", .content = "新的", .dt = 1'700'000'009'000, .images = picture})});
    ASSERT_TRUE(pullEnds(pull()));
    MsgModuleData::setMessageReadedByChatId("5001", sendType::kPerson);

    // Again, with other pictures, beside an older message that arrives late.
    json other = json::array({{{"thumb", "http://127.0.0.1:1/b-s.jpg"}, {"original", "http://127.0.0.1:1/b.jpg"}}});
    server.queueItems(
        {MessageServer::item({.msgId = "new", .content = "新的", .dt = 1'700'000'009'000, .images = other}),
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
        items.push_back(
            MessageServer::item({.msgId = id, .groupId = id, .groupName = id, .groupType = 21, .sendType = 3}));
    }
    items.push_back(
        MessageServer::item({.msgId = 9'223'372'036'854'775'807LL, .senderId = 9'223'372'036'854'775'807LL}));
    server.queueItems(items);
    ASSERT_TRUE(pullEnds(pull()));
    EXPECT_EQ(count("message"), static_cast<int64_t>(hostile.size()) + 1);
    EXPECT_EQ(count("recentChat"), static_cast<int64_t>(hostile.size()) + 1);
    for (const auto& id : hostile) {
        SCOPED_TRACE(id);
        EXPECT_EQ(count("message", SqlStatement("msgId = ? and chatId = ?", {id, id})), 1);
    }
    EXPECT_EQ(
        count("message", SqlStatement("msgId = ? and chatId = ?", {"9223372036854775807", "9223372036854775807"})), 1);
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
    WAIT_FOR(nothingUnderWay());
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
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(outcome->successes + outcome->failures, 0);
    EXPECT_TRUE(backend.requestsFor(MessageServer::pullRoute()).empty());
}

// "items" that is present but no list is a reply not understood, in every
// edition: the failure block with "数据加载失败" and 5, nothing stored and the
// pull time as it was. Absent or null it is a pull without messages.
TEST_F(MessagePull, ItemsThatAreNoListFailAndLeaveTheTime) {
    struct Case {
        const char* name;
        std::optional<json> items;
        bool fails;
    };
    const std::vector<Case> cases = {
        {.name = "object", .items = json{{"msgId", "o1"}}, .fails = true},
        {.name = "text", .items = json("[]"), .fails = true},
        {.name = "number", .items = json(3), .fails = true},
        {.name = "null", .items = json(nullptr), .fails = false},
        {.name = "missing", .items = std::nullopt, .fails = false},
        {.name = "empty list", .items = json::array(), .fails = false},
    };
    constexpr int64_t kBefore = 1'600'000'000'000;
    constexpr int64_t kReplyTime = 1'700'000'000'000;
    for (const char* edition :
         {edition::kTarsel, edition::kKesmar, edition::kPennarollForKm, edition::kOrvin, edition::kLunvar,
          edition::kPomra, edition::kSorvik, edition::kWendaro, edition::kWendaroProvince}) {
        platform::Bundle::main().overrideInfo("CFBundleName", edition);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(edition) + " " + c.name);
            UpdateTimeTable::sharedUpdateTimeTable()->setUpdateTimeWithType(UpdateTimeTable::kMessage,
                                                                            platform::Date::fromMillis(kBefore));
            json reply = envelope(1, "", MsgModuleData::kPullCommand);
            reply["dt"] = kReplyTime;
            if (c.items) reply["items"] = *c.items;
            backend.on(MessageServer::pullRoute(), {.body = reply.dump()});
            auto outcome = pull();
            ASSERT_TRUE(pullEnds(outcome));
            EXPECT_EQ(outcome->failures, c.fails ? 1 : 0);
            EXPECT_EQ(outcome->failure, c.fails ? "数据加载失败:5" : "");
            EXPECT_EQ(count("message"), 0);
            // One edition's envelope carries the server time under a name of its own.
            const bool timeReadable = std::string(edition) != edition::kPennarollForKm;
            EXPECT_EQ(storedPullTime(), c.fails || !timeReadable ? kBefore : kReplyTime);
        }
    }
}

// A time a date cannot hold (negative, past the far future) is no time:
// the reply's then gives way to the newest message's, and an item with one
// is skipped like an item without a time. (A number too large for a double
// makes the whole reply unreadable JSON.)
TEST_F(MessagePull, TimesADateCannotHoldAreNoTimes) {
    const std::string items =
        R"([{"msgId":"ok","sendType":1,"senderId":5001,"senderType":1,"dt":1700000001000},)"
        R"({"msgId":"huge","sendType":1,"senderId":5001,"senderType":1,"dt":1e19},)"
        R"({"msgId":"edge","sendType":1,"senderId":5001,"senderType":1,"dt":9223372036854775808},)"
        R"({"msgId":"past","sendType":1,"senderId":5001,"senderType":1,"dt":-1},)"
        R"({"msgId":"max","sendType":1,"senderId":5001,"senderType":1,"dt":1.7976931348623157e308}])";
    for (const char* replyTime :
         {"1e19", "9223372036854775808", "18446744073709551615", "1.7976931348623157e308", "-5", "0"}) {
        SCOPED_TRACE(replyTime);
        UpdateTimeTable::sharedUpdateTimeTable()->setUpdateTimeWithType(UpdateTimeTable::kMessage, std::nullopt);
        backend.on(MessageServer::pullRoute(),
                   {.body = std::string(R"({"state":1,"cmd":10011,"dt":)") + replyTime + R"(,"items":)" + items + "}"});
        auto outcome = pull();
        ASSERT_TRUE(pullEnds(outcome));
        EXPECT_EQ(outcome->successes, 1) << outcome->failure;
        EXPECT_EQ(storedPullTime(), 1'700'000'001'000);
        EXPECT_EQ(count("message"), 1);
        EXPECT_EQ(count("message", SqlStatement("msgId = 'ok'")), 1);
    }
}

// A role change that comes while a large pull is being stored does not wait
// for the whole store: the store gives up at its next batch and rolls back,
// so nothing of the reply lands in either role and the time stays.
TEST_F(MessagePull, ARoleChangeDuringALongStoreStopsItAtTheNextBatch) {
    auto pausing = std::make_shared<PausingContacts>(PausingContacts::At::Rows);
    pausing->addPerson(5001, chatType::kTeacher, "王老师");
    MsgContactsLookup::install(pausing);
    server.queueItems(manyItems(2000));
    auto outcome = pull();
    ASSERT_TRUE(WAIT_FOR(pausing->reached()));

    signInAs(kRoleB, chatType::kTeacher);
    ASSERT_TRUE(pullEnds(outcome));
    EXPECT_EQ(outcome->failures, 1);
    EXPECT_EQ(count("message"), 0);
    signInAs(kRoleA, chatType::kParent);
    EXPECT_EQ(count("message"), 0);
    EXPECT_EQ(count("recentChat"), 0);
    EXPECT_EQ(storedPullTime(), std::nullopt);
    EXPECT_EQ(announcements(), 0u);
}

// Runs only as the child process of the next test: a large pull is caught
// while it is stored, and the client ends as it does when it quits.
TEST_F(MessagePull, ChildQuitsWhileAPullIsStored) {
    if (!isChildProcess()) GTEST_SKIP() << "runs as a child of MessagePull.QuittingWhileAPullIsStoredEndsCleanly";
    const char* home = std::getenv("QUV_PARENT_HOME");
    const char* at = std::getenv("QUV_PAUSE_AT");
    ASSERT_TRUE(home && at);
    platform::sandbox::setRoot(home);
    signInAs(kRoleA, chatType::kParent);
    auto pausing = std::make_shared<PausingContacts>(std::string(at) == "rows" ? PausingContacts::At::Rows
                                                                               : PausingContacts::At::BlockedGroups);
    pausing->addPerson(5001, chatType::kTeacher, "王老师");
    MsgContactsLookup::install(pausing);
    server.setServerTime(1'700'000'500'000);
    server.queueItems(manyItems(2000));
    pull();
    ASSERT_TRUE(WAIT_FOR(pausing->reached()));
    // What the client's main does once its window closed.
    SessionLaunch::terminate();
    platform::SharedInstances::resetAll();
    std::exit(0);
}

// Ending the client while a pull is stored: the store finishes or rolls
// back, the process exits with status 0, and the next opening finds all
// rows of the pull (with its time) or none, in a sound file.
TEST_F(MessagePull, QuittingWhileAPullIsStoredEndsCleanly) {
    struct Case {
        const char* pauseAt;
        int64_t rows;  // of the pull, kept
    };
    for (const Case& c : {Case{.pauseAt = "rows", .rows = 0}, Case{.pauseAt = "groups", .rows = 2000}}) {
        SCOPED_TRACE(c.pauseAt);
        const auto home = platform::sandbox::root() / c.pauseAt;
        std::filesystem::create_directories(home);
        EXPECT_EQ(runTestInChildProcess("MessagePull.ChildQuitsWhileAPullIsStored",
                                        {{"QUV_PARENT_HOME", home.string()}, {"QUV_PAUSE_AT", c.pauseAt}}),
                  0);
        // The child's database, opened as the next start of the client opens it.
        platform::sandbox::setRoot(home);
        signInAs(kRoleA, chatType::kParent);
        EXPECT_EQ(count("message"), c.rows);
        EXPECT_EQ(storedPullTime(), c.rows ? std::optional<int64_t>(1'700'000'500'000) : std::nullopt);
        auto check = DBHelper::sharedDBHelper()->imp()->fetchDataWithSql(
            "PRAGMA integrity_check",
            [](sql::ResultSet* rs) { return rs && rs->next() ? rs->stringForColumnIndex(0) : std::nullopt; });
        EXPECT_EQ(check, "ok");
    }
}
