// The chat's send helper against the message server: a text, a picture and a
// voice clip return their message at once and end on that very object; an
// upload or a request that fails ends it failed, and its resend returns it
// again; the receiver and the send type follow the conversation; the
// instant-messaging road reaches a client only when one is installed.
#include "contacts/ContactModels.h"
#include "core-session/QuvGlobal.h"
#include "data/AttachmentModels.h"
#include "data/Edition.h"
#include "input/VoiceConverter.h"
#include "messages/ChatSendMessageHelper.h"
#include "messages/MessageManager.h"
#include "messages/MessageRequestModels.h"
#include "platform/ui/Image.h"
#include "tests/messages/MessageRoadFixture.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// What the helper's two blocks heard.
struct HeardSends {
    // The three vectors grow together, one entry per block call, so index i in each describes the
    // same call.
    std::vector<std::string> calls;
    std::vector<std::shared_ptr<MessageInfo>> messages;
    // The state is copied at the moment of the call, because the message itself is shared and may
    // change afterwards. A call that brings no message is noted as 99.
    std::vector<int64_t> states;
};

// Only the id and the type are filled in. The name and the jid stay at their defaults, and the
// instant-messaging test depends on the missing name to get its "no receiver" ext.
std::shared_ptr<PersonModel> personOf(int64_t id, int32_t type) {
    auto person = std::make_shared<PersonModel>();
    person->personId = id;
    person->type = type;
    return person;
}

std::shared_ptr<GroupInfo> groupOf(const std::string& id, int32_t type, const std::string& name = "") {
    auto group = std::make_shared<GroupInfo>();
    group->groupId = id;
    group->type = type;
    if (!name.empty()) group->name = name;
    return group;
}

// Builds the clip from 8000 equal samples per second: 2.5 seconds give 20000 samples. The cast
// drops any fraction of a sample.
std::string amrOfSeconds(double seconds) {
    return VoiceConverter::encodeSamples(std::vector<int16_t>(static_cast<size_t>(seconds * 8000), 1200));
}

// A client of the instant-messaging road that records what reaches it.
class RecordingClient : public MqttMessageClient {
public:
    // Filled by new sends only, while `jids` also takes an entry from each resend. After a resend
    // the two no longer match index by index, so the tests read them with `back()` or right after
    // the first send.
    std::vector<MqttSendMsgParams> sent;
    std::vector<std::string> jids;
    // One object serves each send, so a test can compare pointers and see that the helper hands
    // back the client's own message and not a copy.
    std::shared_ptr<MessageInfo> made = std::make_shared<MessageInfo>();
    // The blocks are kept and not called. The test plays the server by calling them itself, and
    // each send or resend replaces the pair before it.
    SendSuccess lastSuccess;
    SendFailure lastFailure;

    bool mqttSDKConnectSevertStatus() const override { return true; }
    void disconnectToServer() override {}
    void getMqttLoginInfo() override {}
    // The parameters are recorded before `canCreateSuccess` is looked at, so a refused send still
    // leaves its `failMsg` to be read. Such a send returns null instead of `made`.
    std::shared_ptr<MessageInfo> sendMessageOfMqttSendMsgParams(const MqttSendMsgParams& params,
                                                                const std::string& receiverJid, SendSuccess success,
                                                                SendFailure failure) override {
        sent.push_back(params);
        jids.push_back(receiverJid);
        lastSuccess = std::move(success);
        lastFailure = std::move(failure);
        return params.canCreateSuccess ? made : nullptr;
    }
    // The message is ignored and nothing is returned, so what the caller gets back from a resend,
    // and any change to it, is the work of the code under test.
    void resendSendMessageOfMessageInfo(const std::shared_ptr<MessageInfo>&, const std::string& receiverJid,
                                        SendSuccess success, SendFailure failure) override {
        jids.push_back(receiverJid);
        lastSuccess = std::move(success);
        lastFailure = std::move(failure);
    }
    // Gives back blank parameters whatever it is asked. Values that the test finds in `sent`
    // therefore cannot come from here.
    std::shared_ptr<MqttSendMsgParams> structureMqttSendMsgParamsOfSenderType(int32_t, const std::string&,
                                                                              const std::shared_ptr<PersonModel>&,
                                                                              const std::shared_ptr<GroupInfo>&,
                                                                              uint64_t) override {
        return std::make_shared<MqttSendMsgParams>();
    }
};

}  // namespace

class ChatSendHelper : public MessageRoadTest {
protected:
    std::shared_ptr<ChatSendMessageHelper> helper = ChatSendMessageHelper::sharedChatSendMessageHelper();

    // Neither a person nor a group is given, so the receiver has to be found from `chatId` alone.
    // The kind of media decides the road: a string, an image or a clip is a new send, a
    // `MessageInfo` is a resend.
    MessageParam toTeacher(ChatMedia media) {
        return {.chatType = chatType::kTeacher, .chatId = "5001", .media = std::move(media), .chatName = "王老师"};
    }
    // Both blocks share ownership of `heard`, so one that arrives late still writes to living
    // storage. `note` may capture its bare `const char*` because it is only given string literals.
    std::shared_ptr<MessageInfo> send(const MessageParam& param, const std::shared_ptr<HeardSends>& heard) {
        auto note = [heard](const char* call) {
            return [heard, call](const std::shared_ptr<MessageInfo>& m) {
                heard->calls.push_back(call);
                heard->messages.push_back(m);
                heard->states.push_back(m ? m->sendState : 99);
            };
        };
        return helper->chatWithParma(param, note("success"), note("failure"));
    }
    // Waits for at least this many calls, so a surplus call ends the wait as well. The callers
    // then compare the whole `calls` vector, which is what shows a block called twice or both
    // blocks called.
    bool ends(const std::shared_ptr<HeardSends>& heard, size_t calls = 1) {
        return WAIT_FOR(heard->calls.size() >= calls);
    }
};

TEST_F(ChatSendHelper, TextPictureAndVoiceEndSentOnTheMessageReturnedAtOnce) {
    struct Case {
        const char* name;
        ChatMedia media;
        uint64_t type;
    };
    auto clip = std::make_shared<AudioParams>();
    clip->data = amrOfSeconds(2.5);
    clip->duration = 2.5;
    const std::vector<Case> cases = {
        {.name = "text", .media = std::string("明天见[微笑]"), .type = messageType::kText},
        {.name = "picture", .media = solidImage({40, 30}, platform::ui::Color::blue()), .type = messageType::kPicture},
        {.name = "voice", .media = clip, .type = messageType::kVoice},
    };
    // The server keeps the bodies of all cases in one list, so the expected count rises by one
    // each round and the newest body is the last.
    size_t sends = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto heard = std::make_shared<HeardSends>();
        auto message = send(toTeacher(c.media), heard);
        ASSERT_TRUE(message);
        // These checks stand before any waiting: the message must come back still sending, and
        // neither block may have run inside the call itself.
        EXPECT_EQ(message->sendState, sendState::kSending);
        EXPECT_EQ(message->messageType, c.type);
        EXPECT_TRUE(heard->calls.empty());
        ASSERT_TRUE(ends(heard));
        EXPECT_EQ(heard->calls, std::vector<std::string>{"success"});
        // Comparing two `shared_ptr` compares addresses, so an equal copy of the message would not
        // pass. The next line reads the state through the pointer returned at the start.
        EXPECT_EQ(heard->messages.front(), message);
        EXPECT_EQ(message->sendState, sendState::kSent);
        auto bodies = server.bodies(MsgModuleData::kSendCommand);
        ASSERT_EQ(bodies.size(), ++sends);
        const json& body = bodies.back();
        EXPECT_EQ(body["receiverId"], "5001");
        EXPECT_EQ(body["receiverType"], chatType::kTeacher);
        EXPECT_EQ(body["sendType"], sendType::kPerson);
        EXPECT_EQ(body["messageType"], c.type);
        // `body` is const, so looking up a key does not create it. Both lists therefore have to be
        // in the body for each type, and the one that does not belong to the type has size 0.
        EXPECT_EQ(body["images"].size(), c.type == messageType::kPicture ? 1u : 0u);
        EXPECT_EQ(body["audios"].size(), c.type == messageType::kVoice ? 1u : 0u);
        if (c.type == messageType::kText) {
            EXPECT_EQ(body["content"], "明天见[微笑]");
        }
        // The clip's length goes out in seconds, as it was recorded.
        if (c.type == messageType::kVoice) {
            EXPECT_EQ(body["audios"][0]["duration"], 2.5);
        }
    }
    // Of the three cases only the picture and the clip have a file to upload, hence two. The text
    // goes straight to the send command.
    auto uploads = backend.requestsFor(Route(MessageServer::uploadPath("tz", kRoleA, chatType::kParent)));
    EXPECT_EQ(uploads.size(), 2u);
}

TEST_F(ChatSendHelper, AFailedUploadOrRequestEndsFailedAndTheResendReturnsTheSameMessage) {
    // The picture's upload fails, and the send command must then never be reached, which the empty
    // list of bodies shows below. The setting stays on for the rest of the test, but the texts
    // that follow upload nothing.
    server.failPictures(true);
    auto heard = std::make_shared<HeardSends>();
    auto picture = send(toTeacher(solidImage({20, 20}, platform::ui::Color::red())), heard);
    ASSERT_TRUE(picture);
    ASSERT_TRUE(ends(heard));
    EXPECT_EQ(heard->calls, std::vector<std::string>{"failure"});
    EXPECT_EQ(heard->messages.front(), picture);
    EXPECT_EQ(picture->sendState, sendState::kFailed);
    EXPECT_TRUE(server.bodies(MsgModuleData::kSendCommand).empty());

    // The refusal is queued for one request. The resend further down meets the server's normal
    // answer and succeeds without any change to the setup.
    server.replyNext(MsgModuleData::kSendCommand, {{"state", 0}, {"msg", "发送失败"}});
    auto second = std::make_shared<HeardSends>();
    auto text = send(toTeacher(std::string("在吗")), second);
    ASSERT_TRUE(ends(second));
    EXPECT_EQ(second->calls, std::vector<std::string>{"failure"});
    EXPECT_EQ(second->messages.front(), text);
    EXPECT_EQ(text->sendState, sendState::kFailed);

    // The resend is the same object, sending before its request goes out.
    auto again = std::make_shared<HeardSends>();
    // Handing over the failed message as the media is what makes this a resend. The result must be
    // the same pointer, and its state has to leave failed before the wait begins.
    auto returned = send(toTeacher(text), again);
    EXPECT_EQ(returned, text);
    EXPECT_EQ(text->sendState, sendState::kSending);
    ASSERT_TRUE(ends(again));
    EXPECT_EQ(again->calls, std::vector<std::string>{"success"});
    EXPECT_EQ(again->messages.front(), text);
    EXPECT_EQ(text->sendState, sendState::kSent);
    // Asserted first because `back()` on an empty list is undefined.
    ASSERT_FALSE(events.empty());
    EXPECT_TRUE(events.back().resend);
    // The refused text and its resend make two. The picture adds none, since it stopped at its
    // upload.
    EXPECT_EQ(server.bodies(MsgModuleData::kSendCommand).size(), 2u);
}

TEST_F(ChatSendHelper, TheReceiverAndTheSendTypeFollowTheConversation) {
    struct Case {
        int32_t chatType;
        std::string chatId;
        std::shared_ptr<PersonModel> person;
        std::shared_ptr<GroupInfo> group;
        std::string receiverId;
        int32_t receiverType;
        uint64_t sendType;
    };
    // Types 1 to 3 go out with send type 1, and 20, 21 and 24 with 3. A given `chatId` is used as
    // it is. In the row with both a person and a group the person wins, so 6002 is the receiver
    // and not 31. With nothing given the id is empty, yet the receiver type still follows the chat
    // type.
    const std::vector<Case> cases = {
        {.chatType = 1, .chatId = "5001", .receiverId = "5001", .receiverType = 1, .sendType = 1},
        {.chatType = 2, .chatId = "6001", .receiverId = "6001", .receiverType = 2, .sendType = 1},
        {.chatType = 3, .chatId = "7003", .receiverId = "7003", .receiverType = 3, .sendType = 1},
        {.chatType = 20, .chatId = "31", .receiverId = "31", .receiverType = 20, .sendType = 3},
        {.chatType = 21, .chatId = "41", .receiverId = "41", .receiverType = 21, .sendType = 3},
        {.chatType = 24, .chatId = "51", .receiverId = "51", .receiverType = 24, .sendType = 3},
        // Without a key: the contact, then the group, then nobody.
        {.chatType = 2,
         .person = personOf(6002, 2),
         .group = groupOf("31", 20),
         .receiverId = "6002",
         .receiverType = 2,
         .sendType = 1},
        {.chatType = 21, .group = groupOf("41", 21), .receiverId = "41", .receiverType = 21, .sendType = 3},
        {.chatType = 1, .receiverId = "", .receiverType = 1, .sendType = 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.chatType) + "/" + c.chatId);
        MessageParam param{.chatType = c.chatType, .chatId = c.chatId, .person = c.person, .groupInfo = c.group};
        // A resend of nothing stores the context and sends nothing.
        helper->chatWithParma(param, nullptr, nullptr);
        // No receiver is passed here. The parameters take it from the context that the call above
        // stored, so that call has to come first in each round.
        auto params = helper->createSendMsgParasWithContent("hi", messageType::kText, "名", "头像");
        EXPECT_EQ(params->receiverId, c.receiverId);
        EXPECT_EQ(params->receiverType, c.receiverType);
        EXPECT_EQ(params->sendType, c.sendType);
        EXPECT_EQ(params->chatName, "名");
        // The group question must give the same answer as the send type: true for exactly the rows
        // that expect 3.
        EXPECT_EQ(ChatSendMessageHelper::isGroupChatWithChatType(c.chatType), c.sendType == 3);
    }
}

TEST_F(ChatSendHelper, TheInstantMessagingRoadReachesOnlyAnInstalledClient) {
    platform::Bundle::main().overrideInfo("CFBundleName", edition::kKesmar);
    // Everything below depends on the edition having switched to this road, so the test stops here
    // if the override did not take.
    ASSERT_TRUE(QuvGlobal::sharedQuvGlobal()->isNeedToUseMQTTIM());
    auto heard = std::make_shared<HeardSends>();
    // No client: no message, no block, nothing on the road.
    EXPECT_EQ(send(toTeacher(std::string("在吗")), heard), nullptr);
    // An empty list proves something only once no work is left, so the test first waits for that
    // and then looks.
    WAIT_FOR(nothingUnderWay());
    EXPECT_TRUE(heard->calls.empty());
    EXPECT_TRUE(server.bodies(MsgModuleData::kSendCommand).empty());

    auto client = std::make_shared<RecordingClient>();
    MessageManager::sharedMessageManager()->installClient(client);
    auto person = personOf(5001, 1);
    person->jid = "5001@im";
    MessageParam param = toTeacher(solidImage({10, 10}, platform::ui::Color::red()));
    param.person = person;
    auto message = send(param, heard);
    // The client's own message travels back through the manager and the helper. `RecordingClient`
    // never touches `made`, so the picture found in its cache was put there on the sending side.
    ASSERT_EQ(message, client->made);
    EXPECT_EQ(message->imagesCaching.size(), 1u);
    ASSERT_EQ(client->sent.size(), 1u);
    EXPECT_EQ(client->jids.back(), "5001@im");
    EXPECT_EQ(client->sent[0].receiverId, "5001");
    EXPECT_EQ(client->sent[0].senderId, kRoleA);
    EXPECT_EQ(client->sent[0].images.size(), 1u);
    // The receiver has no name: its id stands in and the ext says so.
    EXPECT_EQ(client->sent[0].receiveName, "5001");
    EXPECT_EQ(client->sent[0].ext, R"({"remark":"通讯录里没有接受者","receiverIsEmpty":1})");
    // Stands in for a connection that breaks after the send was accepted. It is the first entry in
    // `heard`, because the send without a client called no block.
    client->lastFailure("断开了", message);
    EXPECT_EQ(heard->calls, std::vector<std::string>{"failure"});

    // No receiver, or a group that is neither given nor stored: the parameters say why.
    send({.chatType = chatType::kTeacher, .media = std::string("x")}, heard);
    EXPECT_EQ(client->sent.back().failMsg, ChatSendMessageHelper::kNoReceiverText);
    EXPECT_FALSE(client->sent.back().canCreateSuccess);
    send({.chatType = chatType::kDiscussionGroup, .chatId = "404", .media = std::string("x")}, heard);
    EXPECT_EQ(client->sent.back().failMsg, ChatSendMessageHelper::kNotInGroupText);

    // A direct send goes to the client whatever the edition; its voice clip carries seconds.
    platform::Bundle::main().overrideInfo("CFBundleName", edition::kTarsel);
    helper->sendAudioMessageWithAudioData(amrOfSeconds(2), 2, chatType::kTeacher, "5001", "", "", nullptr, nullptr,
                                          nullptr, nullptr);
    ASSERT_EQ(client->sent.back().audios.size(), 1u);
    EXPECT_EQ(client->sent.back().audios[0]->duration, 2);
    platform::Bundle::main().overrideInfo("CFBundleName", edition::kKesmar);

    // A resend takes the client's new id and time.
    auto stored = std::make_shared<MessageInfo>();
    stored->msgId = "old";
    stored->sendState = sendState::kFailed;
    auto resent = std::make_shared<HeardSends>();
    EXPECT_EQ(send(toTeacher(stored), resent), stored);
    // A separate object brings the client's answer. The message the caller already holds must take
    // over its values and stay the same object, so "old" becomes "new" in place.
    auto result = std::make_shared<MessageInfo>();
    result->msgId = "new";
    result->dt = platform::Date::fromMillis(1'700'000'000'000);
    client->lastSuccess(result);
    EXPECT_EQ(resent->calls, std::vector<std::string>{"success"});
    EXPECT_EQ(stored->msgId, "new");
    EXPECT_EQ(stored->sendState, sendState::kSent);
    // The manager is shared beyond this test, and the first part of this one expects that no
    // client is installed, so the client must not be left behind.
    MessageManager::sharedMessageManager()->installClient(nullptr);
}
