// Group messages against the message server: a new receiver group announced
// and remembered, appending to a given group, sending to everybody, the
// group resend, the bodies and the outcomes' events.
#include "data/KeyValueTable.h"
#include "messages/MessageRequestModels.h"
#include "tests/messages/MessageRoadFixture.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// The address book's teacher and parent groups answer for sends to everybody.
class GroupsBook : public InMemoryContacts {
public:
    // Keeps types 1 and 2 only, so the type 20 group "31" that other tests name directly stays out
    // of a send to everybody. The result follows the iteration order of groups: the request body
    // is expected to list p1 before t1 although SetUp adds t1 first.
    GroupList teacherAndParentGroups() override {
        GroupList found;
        for (const auto& [key, group] : groups) {
            if (group->type == 1 || group->type == 2) found.push_back(group);
        }
        return found;
    }
};

// Collects the callbacks of one send as strings in the order they arrive, so a single vector
// comparison checks both which ones ran and their sequence.
struct GroupOutcome {
    std::vector<std::string> heard;
};

}  // namespace

class GroupMessage : public MessageRoadTest {
protected:
    // The base SetUp runs first because the book copies its groups and persons from the fixture's
    // contacts. The lookup that install hands back is kept so that TearDown can put it back.
    void SetUp() override {
        MessageRoadTest::SetUp();
        book = std::make_shared<GroupsBook>();
        book->groups = contacts->groups;
        book->persons = contacts->persons;
        book->addGroup("t1", 1, "全体老师");
        book->addGroup("p1", 2, "一班家长");
        previous_ = MsgContactsLookup::install(book);
    }
    // Restores the earlier lookup before the base class tears down, so the book doesn't stay
    // installed for the next test.
    void TearDown() override {
        MsgContactsLookup::install(previous_);
        MessageRoadTest::TearDown();
    }

    std::shared_ptr<PersonModel> person(int64_t id, int32_t type, const std::string& name) {
        auto p = std::make_shared<PersonModel>();
        p->personId = id;
        p->type = type;
        p->name = name;
        return p;
    }
    // Every send shares this content, send type and message type; the body checks below rely on
    // them, with both types going out as 4. Tests change the returned struct for anything else,
    // such as sign or isSendToAll.
    MultiSendMsgParams toReceivers(std::vector<std::shared_ptr<PersonModel>> persons,
                                   std::vector<std::shared_ptr<GroupInfo>> groups = {}) {
        MultiSendMsgParams params;
        params.receivers = std::move(persons);
        params.groups = std::move(groups);
        params.content = "明天放假";
        params.sendType = sendType::kSmsAndNotice;
        params.messageType = messageType::kGroupMessage;
        return params;
    }
    // Returns without waiting. Each callback holds its own shared_ptr to the outcome, so one that
    // runs late still has a live vector to write to.
    std::shared_ptr<GroupOutcome> send(const MultiSendMsgParams& params) {
        auto outcome = std::make_shared<GroupOutcome>();
        MsgModuleData::requestMultiSendMsg(
            params, [outcome] { outcome->heard.push_back("start"); },
            [outcome] { outcome->heard.push_back("sending"); },
            [outcome](const std::shared_ptr<MessageInfo>&) { outcome->heard.push_back("success"); },
            [outcome](const std::string& text, int64_t code) {
                // Joins text and code, so a refusal with state 7 reads "failure:群发受限:7".
                outcome->heard.push_back("failure:" + text + ":" + std::to_string(code));
            });
        return outcome;
    }
    // A finished send has three entries: start, sending, then success or failure. Failed uploads
    // also pass through "sending", which lets the failure test read the result at index 2.
    bool ends(const std::shared_ptr<GroupOutcome>& outcome) { return WAIT_FOR(outcome->heard.size() >= 3); }
    std::vector<std::shared_ptr<MessageInfo>> messagesOf(const std::string& chatId) {
        return MsgModuleData::getSMSByChatId(chatId, MsgModuleData::EarlierThan{}, 0);
    }

    std::shared_ptr<GroupsBook> book;

private:
    std::shared_ptr<MsgContactsLookup> previous_;
};

TEST_F(GroupMessage, ANewGroupIsAnnouncedRememberedAndAppendedTo) {
    auto persons = std::vector{person(6002, 2, "赵家长"), person(6001, 2, "李家长")};
    auto first = send(toReceivers(persons));
    // Checked before any waiting: start is reported during the call itself, the rest only later.
    EXPECT_EQ(first->heard, std::vector<std::string>{"start"});
    ASSERT_TRUE(ends(first));
    EXPECT_EQ(first->heard, (std::vector<std::string>{"start", "sending", "success"}));
    EXPECT_EQ(eventNames(), (std::vector<std::string>{MsgModuleData::kNewMultiSendingGroupNotification,
                                                      MsgModuleData::kSendedMsgNotification,
                                                      MsgModuleData::kGroupSendedMsgNotification}));
    for (const auto& event : events) EXPECT_TRUE(event.onMain) << event.name;
    auto groups = MultiSendGroupTable::sharedMultiSendGroupTable()->list();
    ASSERT_EQ(groups.size(), 1u);
    // The group's number in text form serves as chat id, receiver id and group id of the stored
    // message.
    const std::string uuid = std::to_string(groups[0]->uuid);
    EXPECT_EQ(groups[0]->title, "赵家长、李家长");
    // The key holds the ids in ascending order, though 6002 was passed first. That is how the same
    // people in another order find the same group; here nothing follows the bar, as no groups were
    // given.
    auto remembered = KeyValueTable::sharedKeyValueTable()->getKeyValueModel("6001,6002|");
    ASSERT_TRUE(remembered);
    EXPECT_EQ(remembered->val, uuid);
    EXPECT_EQ(remembered->remark, "选择多人的群发消息");
    EXPECT_EQ(count("multiSendGroupPerson", SqlStatement("multiSendGroupId = ?", {uuid})), 2);
    auto stored = messagesOf(uuid);
    ASSERT_EQ(stored.size(), 1u);
    // The stored message carries "s1", not the "local_" key that went out in the request.
    EXPECT_EQ(stored[0]->msgId, "s1");
    EXPECT_EQ(stored[0]->sendState, sendState::kSent);
    EXPECT_EQ(stored[0]->messageType, messageType::kGroupMessage);
    EXPECT_EQ(stored[0]->receiverId, uuid);
    EXPECT_EQ(stored[0]->groupId, uuid);
    EXPECT_TRUE(stored[0]->isReaded);
    auto body = server.bodies(MsgModuleData::kMultiSendCommand).at(0);
    // Unlike the remembered key, the body keeps the receivers in the order they were passed.
    EXPECT_EQ(body["receivers"], json::parse(R"([{"id":6002,"type":2},{"id":6001,"type":2}])"));
    EXPECT_EQ(body["groups"], json::array());
    EXPECT_EQ(body["content"], "明天放假");
    EXPECT_EQ(body["sendType"], 4);
    EXPECT_EQ(body["messageType"], 4);
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // rest of the key open.
    EXPECT_EQ(body["key"].get<std::string>().rfind("local_" + uuid + "_", 0), 0u);
    EXPECT_FALSE(body.contains("sign"));
    EXPECT_FALSE(body.contains("sendMyself"));

    // The same receivers in another order: the same group, not announced again.
    events.clear();
    auto again = send(toReceivers({persons[1], persons[0]}));
    ASSERT_TRUE(ends(again));
    EXPECT_EQ(eventNames(), (std::vector<std::string>{MsgModuleData::kSendedMsgNotification,
                                                      MsgModuleData::kGroupSendedMsgNotification}));
    EXPECT_EQ(MultiSendGroupTable::sharedMultiSendGroupTable()->list().size(), 1u);
    EXPECT_EQ(messagesOf(uuid).size(), 2u);

    // A given group is appended to, whoever the receivers are; sign and
    // send-to-self go out when set.
    MultiSendMsgParams appended = toReceivers({person(5001, 1, "王老师")}, {book->groupById("31", 20)});
    // The given id decides the group: person 5001 and group 31 match nothing remembered, yet no
    // second group appears.
    appended.localGroupId = groups[0]->uuid;
    appended.sign = "王老师";
    appended.sendMyself = 1;
    auto third = send(appended);
    ASSERT_TRUE(ends(third));
    EXPECT_EQ(messagesOf(uuid).size(), 3u);
    EXPECT_EQ(MultiSendGroupTable::sharedMultiSendGroupTable()->list().size(), 1u);
    // Requests aren't cleared in this test, so index 2 is the third send.
    auto thirdBody = server.bodies(MsgModuleData::kMultiSendCommand).at(2);
    EXPECT_EQ(thirdBody["groups"], json::parse(R"([{"id":"31","type":20}])"));
    EXPECT_EQ(thirdBody["sign"], "王老师");
    EXPECT_EQ(thirdBody["sendMyself"], 1);
}

TEST_F(GroupMessage, ToEverybodyGoesToEveryTeacherAndParentGroup) {
    MultiSendMsgParams params = toReceivers({person(6001, 2, "李家长")});
    params.isSendToAll = true;
    auto outcome = send(params);
    ASSERT_TRUE(ends(outcome));
    // No group is created for this send; its message is filed under the fixed chat id "ALL".
    EXPECT_TRUE(MultiSendGroupTable::sharedMultiSendGroupTable()->list().empty());
    auto stored = messagesOf("ALL");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->chatName, "全选");
    EXPECT_EQ(stored[0]->receiverId, "ALL");
    auto body = server.bodies(MsgModuleData::kMultiSendCommand).at(0);
    // The person passed in is dropped, as the groups replace the explicit receivers.
    EXPECT_EQ(body["receivers"], json::array());
    EXPECT_EQ(body["groups"], json::parse(R"([{"id":"p1","type":2},{"id":"t1","type":1}])"));
}

TEST_F(GroupMessage, FailuresPostBothNoticesAndAGroupResendOnlyTheFirst) {
    // arrange runs after the parameters are built and before the send, so it can change both them
    // and the server's behaviour.
    struct Case {
        const char* name;
        std::function<void(MultiSendMsgParams&)> arrange;
        std::string heard;
    };
    const std::vector<Case> cases = {
        {.name = "picture",
         .arrange =
             [&](MultiSendMsgParams& p) {
                 server.failPictures(true);
                 p.images = {solidImage({4, 4}, platform::ui::Color::withRGB255(0, 255, 0))};
             },
         .heard = "failure:上存图片失败:0"},
        {.name = "voice",
         .arrange =
             [&](MultiSendMsgParams& p) {
                 server.failVoices(true);
                 auto clip = std::make_shared<AudioParams>();
                 clip->data = "#!AMR\nclip";
                 clip->duration = 2;
                 p.audios = {clip};
             },
         .heard = "failure:上存语音失败:0"},
        {.name = "refused",
         .arrange =
             [&](MultiSendMsgParams&) {
                 // Applies to the next request only, so the resend is answered normally. The
                 // upload failures last until they are switched off.
                 server.replyNext(MsgModuleData::kMultiSendCommand, {{"state", 7}, {"msg", "群发受限"}});
             },
         .heard = "failure:群发受限:7"},
        {.name = "no id",
         .arrange = [&](MultiSendMsgParams&) { server.replyNext(MsgModuleData::kMultiSendCommand, json::object()); },
         .heard = "failure:数据加载失败:5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        backend.clearRequests();
        MultiSendMsgParams params = toReceivers({person(6001, 2, "李家长")}, {book->groupById("31", 20)});
        c.arrange(params);
        auto outcome = send(params);
        ASSERT_TRUE(ends(outcome));
        EXPECT_EQ(outcome->heard.at(2), c.heard);
        auto names = eventNames();
        // Guards the iterator arithmetic below. Only the last two names are compared, because the
        // announcement of a new group may come before them.
        ASSERT_GE(names.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(names.end() - 2, names.end()),
                  (std::vector<std::string>{MsgModuleData::kSendFailMsgNotification,
                                            MsgModuleData::kGroupSendFailMsgNotification}));
        auto failed = events.back().message;
        ASSERT_TRUE(failed);
        EXPECT_EQ(failed->sendState, sendState::kFailed);
        // Copied before the resend, which updates this same message object; the old id must go out
        // again as the request key.
        const std::string oldId = failed->msgId;

        server.failPictures(false);
        server.failVoices(false);
        events.clear();
        backend.clearRequests();
        std::vector<std::string> heard;
        // Only the failed message is handed over, so the receivers, groups, content and
        // attachments checked below must be recovered from what the first attempt kept.
        MsgModuleData::requestMultiResendMsg(
            failed, [&] { heard.push_back("start"); }, [&] { heard.push_back("sending"); },
            [&](const std::shared_ptr<MessageInfo>& m) { heard.push_back(m == failed ? "success" : "other"); },
            [&](const std::string& text, int64_t) { heard.push_back("failure:" + text); });
        ASSERT_TRUE(WAIT_FOR(heard.size() >= 3));
        EXPECT_EQ(heard, (std::vector<std::string>{"start", "sending", "success"}));
        // A resend posts the sending notice and the plain sent notice, without the group one that
        // follows a first send.
        EXPECT_EQ(eventNames(), (std::vector<std::string>{MsgModuleData::kSendingMsgNotification,
                                                          MsgModuleData::kSendedMsgNotification}));
        for (const auto& event : events) EXPECT_TRUE(event.onMain) << event.name;
        EXPECT_EQ(failed->sendState, sendState::kSent);
        auto body = server.bodies(MsgModuleData::kMultiSendCommand).at(0);
        EXPECT_EQ(body["key"], oldId);
        EXPECT_EQ(body["receivers"], json::parse(R"([{"id":6001,"type":2}])"));
        EXPECT_EQ(body["groups"], json::parse(R"([{"id":"31","type":20}])"));
        EXPECT_EQ(body["content"], "明天放假");
        // The name is wrapped in std::string to compare text rather than pointers. Each attachment
        // must reappear in its own case and in no other.
        EXPECT_EQ(body["images"].size(), std::string(c.name) == "picture" ? 1u : 0u);
        EXPECT_EQ(body["audios"].size(), std::string(c.name) == "voice" ? 1u : 0u);
    }
}
