// Sending and resending against the message server: the text send with its
// events in order, the failure table and the resend that ends it, the body,
// hostile ids and a role change while a send is out.
#include <filesystem>

#include "data/DataResCache.h"
#include "messages/MessageRequestModels.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Image.h"
#include "tests/messages/MessageRoadFixture.h"
#include "tests/support/TestImages.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
using std::chrono::seconds;

namespace {

// What the blocks of one send heard, in order.
struct SendOutcome {
    // Holds "start" first and then "success" or "failure:text:code", which is why the tests read
    // the ending at index 1.
    std::vector<std::string> heard;
    std::shared_ptr<MessageInfo> result;
};

// The bytes are the six-byte AMR file header and 200 filler bytes, 206 in all. The duration is
// whatever the caller passes and is not derived from the bytes.
std::shared_ptr<AudioParams> voiceClip(double seconds) {
    auto clip = std::make_shared<AudioParams>();
    clip->data = std::string("#!AMR\n") + std::string(200, '\x3c');
    clip->duration = seconds;
    return clip;
}

}  // namespace

class MessageSend : public MessageRoadTest {
protected:
    // Id 5001 as a teacher is in the address book that the base SetUp fills. Another receiver id
    // passed here has no entry there, unless the test adds one.
    SendMsgParams textTo(const std::string& receiver, const std::string& content = "在吗") {
        SendMsgParams params;
        params.receiverId = receiver;
        params.receiverType = chatType::kTeacher;
        params.content = content;
        params.messageType = messageType::kText;
        params.sendType = sendType::kPerson;
        return params;
    }
    // The three blocks of a send, noting what they heard.
    struct Blocks {
        StartBlock start;
        ModelBlock<MessageInfo> success;
        FailureBlock failure;
    };
    // Each block keeps its own shared pointer to the outcome, so a block that runs late still
    // writes to a living object.
    static Blocks blocksOf(const std::shared_ptr<SendOutcome>& outcome) {
        return {[outcome] { outcome->heard.push_back("start"); },
                [outcome](const std::shared_ptr<MessageInfo>& m) {
                    outcome->heard.push_back("success");
                    outcome->result = m;
                },
                [outcome](const std::string& text, int64_t code) {
                    outcome->heard.push_back("failure:" + text + ":" + std::to_string(code));
                }};
    }
    // The message comes back while the request may still be out, so callers can look at its
    // sending state and temporary id before the ending arrives.
    std::shared_ptr<MessageInfo> send(const SendMsgParams& params, const std::shared_ptr<SendOutcome>& outcome) {
        auto blocks = blocksOf(outcome);
        return MsgModuleData::requestSendMsg(params, blocks.start, blocks.success, blocks.failure);
    }
    void resend(const std::shared_ptr<MessageInfo>& message, const std::shared_ptr<SendOutcome>& outcome) {
        auto blocks = blocksOf(outcome);
        MsgModuleData::requestResendMsg(message, blocks.start, blocks.success, blocks.failure);
    }
    // Two entries mean the start and one ending. It yields false when the second does not arrive
    // in time, so callers wrap it in an assertion.
    bool ends(const std::shared_ptr<SendOutcome>& outcome) { return WAIT_FOR(outcome->heard.size() >= 2); }
    // Reads the database of the role signed in at the time of the call, and gives null when no row
    // has this id.
    std::shared_ptr<MessageInfo> storedRow(const std::string& msgId) {
        auto rows = DBHelper::sharedDBHelper()->imp()->fetchDataFromTable("message", ColumnValues{{"msgId", msgId}}, "",
                                                                          0, 1, modelsFromResultSet<MessageInfo>);
        return rows.empty() ? nullptr : rows.front();
    }
};

TEST_F(MessageSend, TextSendEndsSentOnTheSameObjectWithItsEventsInOrder) {
    // The server holds the send until the sending row has been read: the
    // send goes on on a global queue, and its answer renames the row.
    Hold hold = backend.hold(MessageServer::sendRoute());
    auto outcome = std::make_shared<SendOutcome>();
    auto message = send(textTo("5001"), outcome);
    ASSERT_TRUE(message);
    // Before the call returns: stored as sending, announced.
    EXPECT_EQ(message->sendState, sendState::kSending);
    // Copied by value because the answer changes msgId on this very object, and the old id is
    // needed later to look for the old row.
    const std::string temporary = message->msgId;
    // A reverse search that starts at position 0 can match nowhere but at the front, so the result
    // 0 means that the id begins with the prefix.
    EXPECT_EQ(temporary.rfind("local_5001_", 0), 0u) << temporary;
    EXPECT_EQ(eventNames(), std::vector<std::string>{MsgModuleData::kSendingMsgNotification});
    EXPECT_EQ(events[0].message, message);
    EXPECT_TRUE(events[0].onMain);
    auto sending = storedRow(temporary);
    ASSERT_TRUE(sending);
    // The parameters carry no name, so this one can only come from the address book entry for
    // 5001.
    EXPECT_EQ(sending->chatName, "王老师");
    EXPECT_EQ(sending->sendState, sendState::kSending);

    hold.release();
    ASSERT_TRUE(ends(outcome));
    EXPECT_EQ(outcome->heard, (std::vector<std::string>{"start", "success"}));
    EXPECT_EQ(outcome->result, message);
    EXPECT_EQ(message->sendState, sendState::kSent);
    EXPECT_EQ(message->msgId, "s1");
    EXPECT_EQ(eventNames(), (std::vector<std::string>{MsgModuleData::kSendingMsgNotification,
                                                      MsgModuleData::kSendedMsgNotification}));
    EXPECT_EQ(events[1].message, message);
    EXPECT_FALSE(events[1].resend);
    // Together with the lookup of "s1" below, this shows the row was renamed and that no second
    // copy stayed under the temporary id.
    EXPECT_EQ(storedRow(temporary), nullptr);
    ASSERT_TRUE(storedRow("s1"));
    EXPECT_EQ(storedRow("s1")->sendState, sendState::kSent);
    // The conversation row must follow the rename too, and a message the user sent adds nothing to
    // its unread count.
    EXPECT_EQ(count("recentChat", SqlStatement("msgId = 's1' and unReadCount = 0")), 1);

    auto bodies = server.bodies(MsgModuleData::kSendCommand);
    ASSERT_EQ(bodies.size(), 1u);
    const json& body = bodies[0];
    for (const char* key : {"receiverId", "receiverType", "content", "messageType", "sendType", "images", "audios",
                            "key", "cmd", "userId"}) {
        EXPECT_TRUE(body.contains(key)) << key;
    }
    EXPECT_EQ(body["receiverId"], "5001");
    EXPECT_EQ(body["content"], "在吗");
    // The request carries the temporary id as its key, the same value the local row had when the
    // request was made.
    EXPECT_EQ(body["key"], temporary);
    EXPECT_EQ(body["images"], json::array());
    EXPECT_FALSE(body.contains("chatName"));
    // A message without content leaves the key out.
    SendMsgParams empty = textTo("5001");
    empty.content.reset();
    auto second = std::make_shared<SendOutcome>();
    send(empty, second);
    ASSERT_TRUE(ends(second));
    // Index 1 is the second send, because the first request was not cleared from the server's
    // record.
    EXPECT_FALSE(server.bodies(MsgModuleData::kSendCommand).at(1).contains("content"));
}

// Each round makes one send fail, checks what is left behind, then removes the fault and resends
// the same message object. The rounds share one store and one server, so each has to clear the
// records it indexes into.
TEST_F(MessageSend, FailuresEndFailedAndAResendEndsThem) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool picture = false;
        bool voice = false;
        // Compared as a prefix of the ending. The time-out case gives just "failure:", so any text
        // and code pass there, while the others fix both.
        std::string heard;
    };
    const std::vector<Case> cases = {
        {.name = "picture upload",
         .arrange = [&] { server.failPictures(true); },
         .picture = true,
         .heard = "failure:上存图片失败:0"},
        {.name = "voice upload",
         .arrange = [&] { server.failVoices(true); },
         .voice = true,
         .heard = "failure:上存语音失败:0"},
        {.name = "refused",
         .arrange =
             [&] {
                 server.replyNext(MsgModuleData::kSendCommand, {{"state", 0}, {"msg", "对方拒收"}});
             },
         .heard = "failure:对方拒收:0"},
        {.name = "no id",
         .arrange =
             [&] {
                 // A reply with a time but no msgId leaves the row without a server id, so it must
                 // end as a failure even though the reply itself arrived.
                 server.replyNext(MsgModuleData::kSendCommand, {{"dt", 1}});
             },
         .heard = "failure:数据加载失败:5"},
        {.name = "time-out",
         .arrange = [&] { server.setDelay(MsgModuleData::kSendCommand, std::chrono::minutes(5)); },
         .heard = "failure:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The checks below use fixed positions such as events[1] and bodies[0], which would point
        // at an earlier round if these lists were not emptied.
        events.clear();
        backend.clearRequests();
        c.arrange();
        SendMsgParams params = textTo("5001", c.name);
        if (c.picture) params.images = {solidImage({8, 8}, platform::ui::Color::withRGB255(255, 0, 0))};
        if (c.voice) params.audios = {voiceClip(3)};
        auto outcome = std::make_shared<SendOutcome>();
        auto message = send(params, outcome);
        ASSERT_TRUE(message);
        const std::string temporary = message->msgId;
        if (std::string(c.name) == "time-out") {
            // The clock moves only after the request has reached the server, so the time limit is
            // already running. The 31 virtual seconds pass that limit but stay far below the
            // five-minute delay, so the time-out ends the send and not a late reply.
            ASSERT_TRUE(backend.waitForRequests(MessageServer::sendRoute(), 1));
            clock.advance(seconds(31));
        }
        ASSERT_TRUE(ends(outcome));
        EXPECT_EQ(outcome->heard.at(1).rfind(c.heard, 0), 0u) << outcome->heard.at(1);
        EXPECT_EQ(message->sendState, sendState::kFailed);
        EXPECT_EQ(eventNames(), (std::vector<std::string>{MsgModuleData::kSendingMsgNotification,
                                                          MsgModuleData::kSendFailMsgNotification}));
        EXPECT_EQ(events[1].message, message);
        ASSERT_TRUE(storedRow(temporary));
        EXPECT_EQ(storedRow(temporary)->sendState, sendState::kFailed);
        // The attachments wait for the resend.
        EXPECT_EQ(DataResCache::sharedDataResCache()->imagesForKey(temporary).size(), c.picture ? 1u : 0u);

        // All lasting faults are switched off whichever case set them. The replies given through
        // replyNext covered one answer and need no undoing.
        server.failPictures(false);
        server.failVoices(false);
        server.setDelay(MsgModuleData::kSendCommand, std::chrono::milliseconds(0));
        backend.clearRequests();
        events.clear();
        auto again = std::make_shared<SendOutcome>();
        resend(message, again);
        // Checked before waiting: the resend has already moved the failed message back to sending
        // by the time the call returns.
        EXPECT_EQ(message->sendState, sendState::kSending);
        ASSERT_TRUE(ends(again));
        EXPECT_EQ(again->heard, (std::vector<std::string>{"start", "success"}));
        EXPECT_EQ(message->sendState, sendState::kSent);
        EXPECT_EQ(eventNames(), (std::vector<std::string>{MsgModuleData::kSendingMsgNotification,
                                                          MsgModuleData::kSendedMsgNotification}));
        // Both the sending and the sent event must carry the resend mark, unlike the sent event of
        // a first send.
        for (const auto& event : events) EXPECT_TRUE(event.resend) << event.name;
        auto bodies = server.bodies(MsgModuleData::kSendCommand);
        ASSERT_EQ(bodies.size(), 1u);
        // The failed send got no id from the server, so the resend goes out under the same
        // temporary key as before.
        EXPECT_EQ(bodies[0]["key"], temporary);
        ASSERT_TRUE(storedRow(message->msgId));
        EXPECT_EQ(storedRow(message->msgId)->sendState, sendState::kSent);
        EXPECT_EQ(storedRow(temporary), nullptr);
        // The picture was kept in the cache under the temporary id. After success it is in the
        // request and on the message, and the cache entry is gone.
        if (c.picture) {
            EXPECT_EQ(bodies[0]["images"].size(), 1u);
            EXPECT_EQ(message->images.size(), 1u);
            EXPECT_TRUE(DataResCache::sharedDataResCache()->imagesForKey(temporary).empty());
        }
        if (c.voice) {
            ASSERT_EQ(bodies[0]["audios"].size(), 1u);
            EXPECT_EQ(bodies[0]["audios"][0]["duration"], 3);
            // The audio row is looked up by the new server id, so the attachment has to move along
            // with the message.
            auto stored = AudioTable::sharedAudioTable()->getAudiosWithMasterType(MasterType::kMessage, message->msgId);
            ASSERT_EQ(stored.size(), 1u);
            EXPECT_DOUBLE_EQ(stored[0]->duration, 3);
        }
    }
}

TEST_F(MessageSend, TheSentTimeIsTheRepliesOnlyWhereADateCanHoldIt) {
    // A time no date can hold is the moment of the answer, as no time is.
    struct Case {
        const char* name;
        // Kept as JSON so that one table can hold integers, a floating-point number, an unsigned
        // value and text, just as a reply could.
        json dt;
        bool fromReply;
    };
    // The limit is tested on both sides: 64092211200000 is taken from the reply, and one
    // millisecond more is not. The largest unsigned value and 1e19 both exceed what int64_t holds,
    // so they must be turned down before a conversion.
    const std::vector<Case> cases = {
        {.name = "milliseconds", .dt = 1'700'000'000'123LL, .fromReply = true},
        {.name = "far future", .dt = 64'092'211'200'000LL, .fromReply = true},
        {.name = "beyond every date", .dt = 1e19, .fromReply = false},
        {.name = "largest unsigned", .dt = json(18446744073709551615ULL), .fromReply = false},
        {.name = "just past the far future", .dt = 64'092'211'200'001LL, .fromReply = false},
        {.name = "zero", .dt = 0, .fromReply = false},
        {.name = "text", .dt = "soon", .fromReply = false},
    };
    int sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts up before use, giving t1, t2 and so on, so each lookup below finds the row of its
        // own case.
        const std::string id = "t" + std::to_string(++sent);
        server.replyNext(MsgModuleData::kSendCommand, {{"msgId", id}, {"dt", c.dt}});
        auto outcome = std::make_shared<SendOutcome>();
        auto message = send(textTo("5001", c.name), outcome);
        ASSERT_TRUE(message);
        ASSERT_TRUE(ends(outcome));
        ASSERT_EQ(outcome->heard.at(1), "success");
        ASSERT_TRUE(message->dt);
        // The conversion to int64_t runs just for cases marked fromReply, so "soon" and 1e19 are
        // not converted here. Comparing with now() to the millisecond works because the fixture's
        // clock is virtual and this test does not advance it.
        const auto expected = c.fromReply ? platform::Date::fromMillis(c.dt.get<int64_t>()) : platform::Date::now();
        EXPECT_EQ(message->dt->millisSince1970(), expected.millisSince1970());
        auto stored = storedRow(id);
        ASSERT_TRUE(stored);
        ASSERT_TRUE(stored->dt);
        EXPECT_EQ(stored->dt->millisSince1970(), expected.millisSince1970());
    }
}

TEST_F(MessageSend, AnUnknownReceiverIsNamedByItsIdAndHostileIdsSteerNoPath) {
    // A climbing path, both kinds of quotes, an absolute path and the largest int64_t value. None
    // is in the address book, so the id itself has to serve as the chat name.
    const std::vector<std::string> receivers = {"../../x", "a'b\"c", "/etc", "9223372036854775807"};
    for (const auto& receiver : receivers) {
        SCOPED_TRACE(receiver);
        SendMsgParams params = textTo(receiver);
        params.images = {solidImage({4, 4}, platform::ui::Color::withRGB255(0, 0, 255))};
        // With the upload failing, the attachments stay in the cache, which leaves files on disk
        // to check below.
        server.failPictures(true);
        auto outcome = std::make_shared<SendOutcome>();
        auto message = send(params, outcome);
        ASSERT_TRUE(message);
        EXPECT_EQ(message->chatId, receiver);
        EXPECT_EQ(message->chatName, receiver);
        // A message without ext is read as an empty object and yields 0, so the expectation fails
        // instead of the parser throwing.
        EXPECT_EQ(json::parse(message->ext.value_or("{}")).value("receiverIsEmpty", 0), 1);
        ASSERT_TRUE(ends(outcome));
    }
    // One message and one conversation per receiver: no id was lost, merged with another or broke
    // a statement through its quotes.
    EXPECT_EQ(count("message"), static_cast<int64_t>(receivers.size()));
    EXPECT_EQ(count("recentChat"), static_cast<int64_t>(receivers.size()));
    // The waiting attachments are files directly in the two cache folders;
    // nothing else appeared beside them.
    const auto root = platform::sandbox::root();
    size_t cached = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        // Taken relative to the sandbox root, so the comparison does not depend on where the
        // sandbox lies.
        auto folder = std::filesystem::relative(entry.path().parent_path(), root).string();
        if (folder == "Documents/imagesCache" || folder == "Documents/audiosCache") {
            ++cached;
            continue;
        }
        // Other files may lie directly in Documents or somewhere below Library. A new subfolder of
        // Documents would fail here.
        EXPECT_TRUE(folder == "Documents" || folder.rfind("Library/", 0) == 0) << entry.path();
    }
    // Two files per message over both folders together, so eight for the four receivers.
    EXPECT_EQ(cached, 2 * receivers.size());
    // From Documents/imagesCache, "../../x" would climb two levels and land at x in the root. The
    // next line covers a climb that ends one level lower.
    EXPECT_FALSE(std::filesystem::exists(root / "x"));
    EXPECT_FALSE(std::filesystem::exists(root / "Documents" / "x"));
}

TEST_F(MessageSend, AResultAfterARoleChangeLandsNowhere) {
    Hold hold = backend.hold(MessageServer::sendRoute());
    auto outcome = std::make_shared<SendOutcome>();
    auto message = send(textTo("5001"), outcome);
    ASSERT_TRUE(message);
    const std::string temporary = message->msgId;
    // Makes sure the request is really out under the first role before the role changes. Without
    // this wait the send could start after the switch.
    ASSERT_TRUE(backend.waitForRequests(MessageServer::sendRoute(), 1));
    signInAs(kRoleB, chatType::kTeacher);
    hold.release();
    ASSERT_TRUE(ends(outcome));
    // The server did answer, yet the caller hears a failure, so a waiting screen still gets its
    // ending.
    EXPECT_EQ(outcome->heard.at(1), "failure:数据加载失败:5");
    // A late write needs time to land before the count, or the zero below would prove nothing.
    WAIT_FOR(nothingUnderWay());
    // This counts in the second role's database. The first role is signed in again below to look
    // at its own row.
    EXPECT_EQ(count("message"), 0);
    signInAs(kRoleA, chatType::kParent);
    ASSERT_TRUE(storedRow(temporary));
    EXPECT_EQ(storedRow(temporary)->sendState, sendState::kSending);  // not touched after the change
    EXPECT_EQ(storedRow("s1"), nullptr);
}
