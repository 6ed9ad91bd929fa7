// The message store's reads, counts, marks and deletions over a generated
// store in a real role database.
#include <atomic>
#include <functional>

#include "data/KeyValueTable.h"
#include "platform/foundation/Dispatch.h"
#include "tests/messages/MessageStoreFixture.h"
#include "tests/support/Waiting.h"
#include "views/rows/TzIconTextCell.h"

using namespace quv;
using namespace quv::test;
using Ids = std::vector<std::string>;
using E = MsgModuleData::EarlierThan;
using L = MsgModuleData::LaterThan;

// Runs each test signed in as role A, while role B holds a store with overlapping keys. SetUp
// fills both stores and ends back in role A, and the tests then read, mark or delete there. The
// exact id lists and row totals expected below would change if a row of role B slipped in or a
// deletion reached too far.
class MessageStore : public MessageStoreTest {
protected:
    // The base set-up runs first because signing in and storing need what it prepares. The last
    // sign-in decides which role's store the test body works on, so it has to stay the switch back
    // to role A.
    void SetUp() override {
        MessageStoreTest::SetUp();
        storeRoleA();
        // The other role has a conversation with the same keys and ids.
        signInAs(kRoleB, chatType::kTeacher);
        // p1 repeats both the id and the chat of a role A message, whereas w9 is a new id in the
        // shared chat hw1. A read that mixed the roles would therefore show a second p1 or an
        // unexpected w9.
        store({.msgId = "p1", .chatId = "5001", .minute = 30});
        store({.msgId = "w9", .chatId = "hw1", .sendType = sendType::kHomework, .minute = 31});
        signInAs(kRoleA, chatType::kParent);
    }

    // What role B's store holds, to show that it was not touched.
    std::vector<int64_t> roleBFigures() {
        // Switches the signed-in role for the three figures and back before returning, since
        // counts and reads follow the current role. The figures are the message rows, the unread
        // message rows and the unread sum over conversations of send type 1; callers take them
        // before and after a change and compare.
        signInAs(kRoleB, chatType::kTeacher);
        std::vector<int64_t> figures{count("message"), count("message", SqlStatement("isReaded = 0")),
                                     MsgModuleData::getMessageUnreadCountWithSendType(1, -1, std::nullopt)};
        signInAs(kRoleA, chatType::kParent);
        return figures;
    }
};

// Each case holds a deferred read and the exact ids it must give, in order. The lambdas run in the
// loop at the end, not while the table is built.
TEST_F(MessageStore, ReadsSelectOrderAndLimit) {
    struct Case {
        const char* name;
        std::function<MsgModuleData::MessageList()> read;
        Ids expected;
    };
    // The date picks the side and the size then cuts it. Before at(4) there are p1, p2 and p3, and
    // size 2 keeps the two nearest the date, p2 and p3. After at(1), the chat page again keeps the
    // two nearest, p2 and p3, but the filtered read keeps the two newest, tmp-5001 and p4. Size 0
    // or -1 lifts the limit but not the date: with at(3) and -1, just p1 and p2 come back.
    const std::vector<Case> cases = {
        {"page before a date, oldest first",
         [&] { return MsgModuleData::getMessagesByChatId("5001", 1, E{at(4)}, 2); },
         {"p2", "p3"}},
        {"page without a date",
         [&] { return MsgModuleData::getMessagesByChatId("5001", 1, E{}, 2); },
         {"p4", "tmp-5001"}},
        {"page of size 0 is all",
         [&] { return MsgModuleData::getMessagesByChatId("5001", 1, E{}, 0); },
         {"p1", "p2", "p3", "p4", "tmp-5001"}},
        {"page of size -1 is all",
         [&] { return MsgModuleData::getMessagesByChatId("5001", 1, E{at(3)}, -1); },
         {"p1", "p2"}},
        {"page after a date", [&] { return MsgModuleData::getMessagesByChatId("5001", 1, L{at(1)}, 2); }, {"p2", "p3"}},
        {"page after no date",
         [&] { return MsgModuleData::getMessagesByChatId("5001", 1, L{}, 10); },
         {"p1", "p2", "p3", "p4", "tmp-5001"}},
        {"wrong send type", [&] { return MsgModuleData::getMessagesByChatId("5001", 3, E{}, 10); }, {}},
        {"a person's page",
         [&] {
             // The numeric person id 5001 has to reach the same rows as the chat id "5001", so
             // this page matches the plain chat page before the same date.
             PersonModel person;
             person.personId = 5001;
             return MsgModuleData::getMessagesByPerson(person, E{at(3)}, 10);
         },
         {"p1", "p2"}},
        {"a group's page",
         [&] {
             // The group id serves as the chat id. The date at(6) leaves g1 out, so g2 alone
             // remains although the size allows ten.
             GroupInfo group;
             group.groupId = "31";
             return MsgModuleData::getMessagesByGroup(group, L{at(6)}, 10);
         },
         {"g2"}},
        {"filtered, newest first",
         [&] { return MsgModuleData::getMessagesWithSendType(5, -1, std::nullopt, 10, E{}, false); },
         {"w2", "w1"}},
        {"filtered, ascending",
         [&] { return MsgModuleData::getMessagesWithSendType(4, -1, std::string(), 10, E{}, true); },
         {"s1", "n1"}},
        {"filtered by sub type",
         [&] { return MsgModuleData::getMessagesWithSendType(4, 1, std::nullopt, 10, E{}, true); },
         {"n1"}},
        {"filtered, the size newest before the date",
         [&] { return MsgModuleData::getMessagesWithSendType(1, -1, std::string("5001"), 2, E{at(4)}, true); },
         {"p2", "p3"}},
        {"filtered, the size newest after the date",
         [&] { return MsgModuleData::getMessagesWithSendType(1, -1, std::string("5001"), 2, L{at(1)}, false); },
         {"tmp-5001", "p4"}},
        {"filtered by sender type",
         [&] {
             // This overload takes the sender type, the message type and the size after the chat.
             // Zero leaves the message type open and lifts the size limit, so the sender type
             // alone narrows send type 1 down to q1.
             return MsgModuleData::getMessagesWithSendType(1, -1, std::nullopt, chatType::kParent, 0, 0, E{}, true);
         },
         {"q1"}},
        {"filtered by message type",
         [&] {
             // Here the sender type is 0 and so left open, while the message type selects the
             // pictures. The unsent tmp-5001 counts as one and comes first, being newer than p4.
             return MsgModuleData::getMessagesWithSendType(1, 0, std::nullopt, 0, messageType::kPicture, 0, E{}, false);
         },
         {"tmp-5001", "p4"}},
        {"SMS before a date, newest first",
         [&] { return MsgModuleData::getSMSByChatId("8001", E{at(10)}, 5); },
         {"s1"}},
        {"SMS after a date", [&] { return MsgModuleData::getSMSByChatId("8002", L{at(9)}, 5); }, {"n1"}},
        {"a chat by time, descending",
         [&] { return MsgModuleData::getMessagesByChatId(std::optional<std::string>("hw1"), 5, false); },
         {"w2", "w1"}},
        {"no chat: the send type alone",
         [&] { return MsgModuleData::getMessagesByChatId(std::nullopt, 3, true); },
         {"g1", "g2", "h1"}},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, as the comparison below is one line shared by the
        // whole table.
        SCOPED_TRACE(c.name);
        // Compares the whole list, so a missing id, an extra one and a wrong order each fail.
        EXPECT_EQ(idsOf(c.read()), c.expected);
    }
}

// Filled messages carry their captions, stored attachments and, while
// unsent, their cached clips; the pages of a person and a group are not filled.
TEST_F(MessageStore, FilledMessagesCarryTheirAttachments) {
    // Size 0 brings the whole chat oldest first, which fixes the indexes used below: 0 is p1, 1 is
    // p2, 2 is p3, 3 is p4 and 4 is tmp-5001. The size is asserted before any of them is used.
    auto page = MsgModuleData::getMessagesByChatId("5001", 1, E{}, 0);
    ASSERT_EQ(page.size(), 5u);
    // A voice message shows a caption in place of its stored text, and its clip comes from the
    // audio rows kept under the message's id.
    EXPECT_EQ(page[2]->content, "[语音]");
    ASSERT_EQ(page[2]->audios.size(), 1u);
    EXPECT_EQ(page[2]->audios[0]->duration, 4);
    EXPECT_EQ(page[3]->content, "[图片]");
    ASSERT_EQ(page[3]->images.size(), 1u);
    EXPECT_EQ(page[3]->images[0]->original, "http://127.0.0.1:1/p4.png");
    EXPECT_EQ(page[4]->audiosCaching.size(), 1u);
    // The text for display puts the sending mark in front of the caption while the message is
    // unsent; the content itself does not carry that mark.
    EXPECT_EQ(page[4]->contentText(), "[发送中][图片]");
    EXPECT_TRUE(page[3]->audiosCaching.empty());  // sent: no cache lookup

    std::vector<std::pair<bool, bool>> heard;
    // Observers get the new value first and the old one second, and only when the value changes.
    // Three calls to set therefore give two entries: the repeated true is not reported.
    page[2]->audioIsPlaying.addObserver([&](bool now, bool before) { heard.emplace_back(now, before); });
    page[2]->audioIsPlaying.set(true);
    page[2]->audioIsPlaying.set(true);
    page[2]->audioIsPlaying.set(false);
    EXPECT_EQ(heard, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));
    // The playing flag belongs to one message, so p2 stays silent while p3 plays.
    EXPECT_FALSE(page[1]->audioIsPlaying.get());

    PersonModel person;
    person.personId = 5001;
    auto unfilled = MsgModuleData::getMessagesByPerson(person, E{}, 0);
    ASSERT_EQ(unfilled.size(), 5u);
    // The same p4 that showed a picture caption above still has its stored text here, and no
    // images, because this read skips the filling step.
    EXPECT_EQ(unfilled[3]->content, "内容p4");
    EXPECT_TRUE(unfilled[3]->images.empty());
}

TEST_F(MessageStore, ConversationListsAndNewestMessage) {
    // Each expected entry is a conversation's chat id and the id of its newest message. Chat 5001
    // holds five messages but gives one row, with tmp-5001.
    EXPECT_EQ(chatsOf(MsgModuleData::getRecentMessagesWithSendType(1, -1)), (Ids{"5001/tmp-5001", "6001/q1"}));
    // Group 41 is gone from the address book.
    EXPECT_EQ(chatsOf(MsgModuleData::getRecentMessagesWithSendType(3, -1)), (Ids{"31/g2"}));
    EXPECT_EQ(chatsOf(MsgModuleData::getRecentMessagesWithSendType(4, 1)), (Ids{"8002/n1"}));
    // The fixed row is never listed.
    EXPECT_EQ(chatsOf(MsgModuleData::getRecentNotiNSMS()), (Ids{"8002/n1", "8001/s1"}));
    // The same two SMS conversations split by direction: n1 was sent by this role and s1 was
    // received, so neither list may hold both.
    EXPECT_EQ(chatsOf(MsgModuleData::getRecentMultiSendMessageFromMe()), (Ids{"8002/n1"}));
    EXPECT_EQ(chatsOf(MsgModuleData::getRecentMultiSendMessageToMe()), (Ids{"8001/s1"}));
    EXPECT_EQ(chatsOf(MsgModuleData::getRecentMessagesWithSendType(9, -1)), Ids{});

    auto list = MsgModuleData::getRecentMessagesWithSendType(1, -1);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0]->data->content, "[图片]");  // filled

    struct Case {
        uint64_t type;
        int64_t sub;
        std::optional<std::string> chat;
        std::string expected;
    };
    // An absent chat and an empty one both mean any chat, as the case with send type 5 shows. Sub
    // type -1 matches any, but 0 is a value to match: for send type 4 it gives s1 although n1 is
    // newer. Chat 41 gives nothing, in line with the conversation list that leaves that group out.
    for (const Case& c : {Case{1, -1, std::nullopt, "tmp-5001"}, Case{1, -1, "6001", "q1"},
                          Case{3, -1, std::nullopt, "g2"}, Case{3, -1, "41", "nil"}, Case{5, 0, "", "w2"},
                          Case{4, 0, std::nullopt, "s1"}, Case{9, -1, std::nullopt, "nil"}}) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + c.chat.value_or("none"));
        auto newest = MsgModuleData::getNewestMessageWithSendType(c.type, c.sub, c.chat);
        // A null result is written as "nil", so found and not found go through the same
        // comparison.
        EXPECT_EQ(newest ? newest->msgId : "nil", c.expected);
    }
}

// The lists' requests read on the shared queue: nothing answers before the
// call returns, every answer comes on the main thread, in the order asked,
// with what the reads on the main thread give.
TEST_F(MessageStore, RequestedListsAnswerOnTheMainThreadInTheOrderAsked) {
    std::vector<Ids> heard;
    bool onMain = true;
    // Folds the thread check into one flag, which stays false once any answer has come on another
    // thread, and keeps the answers in order of arrival.
    auto hear = [&](const MsgModuleData::RecentList& rows) {
        onMain = onMain && platform::RunLoop::isMainThread();
        heard.push_back(chatsOf(rows));
    };
    // These rows are compared by title, in order, since they are cell models and not
    // conversations.
    auto titlesOf = [](const std::vector<std::shared_ptr<TzIconTextCellModel>>& rows) {
        Ids titles;
        for (const auto& row : rows) titles.push_back(row->titleText);
        return titles;
    };
    MsgModuleData::requestRecentMessagesWithSendTypes({1, 3}, hear);
    MsgModuleData::requestFunctionGroupDataList([&](const std::vector<std::shared_ptr<TzIconTextCellModel>>& rows) {
        onMain = onMain && platform::RunLoop::isMainThread();
        heard.push_back(titlesOf(rows));
    });
    MsgModuleData::requestRecentMessagesWithSendTypes({3, 1}, hear);
    // An empty request is still answered, with an empty list, and has to wait its turn like the
    // others; that makes it the fourth answer.
    MsgModuleData::requestRecentMessagesWithSendTypes({}, hear);
    EXPECT_TRUE(heard.empty());
    ASSERT_TRUE(WAIT_FOR(heard.size() == 4));
    EXPECT_TRUE(onMain);
    // Rows follow the order of the requested send types and are not merged by date: {1, 3} puts
    // the group last, and {3, 1} puts it first.
    EXPECT_EQ(heard[0], (Ids{"5001/tmp-5001", "6001/q1", "31/g2"}));
    EXPECT_EQ(heard[1], titlesOf(MsgModuleData::getFunctionGroupDataList()));
    EXPECT_EQ(heard[2], (Ids{"31/g2", "5001/tmp-5001", "6001/q1"}));
    EXPECT_EQ(heard[3], Ids{});
}

TEST_F(MessageStore, UnreadCounts) {
    struct Case {
        uint64_t type;
        int64_t sub;
        std::optional<std::string> chat;
        int64_t conversations;  // the sum over the conversation rows
        int64_t messages;       // unread message rows
    };
    // The two figures come from different rows, so they can differ. For send type 1 both are 4:
    // three unread in chat 5001 and one in 6001. For send type 3 the conversations give 2 and the
    // messages 3, as the gone group still has an unread message. The text "1 or 1=1" is compared
    // as a chat id and matches none.
    for (const Case& c : {
             Case{1, -1, std::nullopt, 4, 4},
             Case{1, 0, "5001", 3, 3},
             Case{1, 0, "", 4, 4},
             Case{3, -1, std::nullopt, 2, 3},  // the gone group's conversation is not counted
             Case{4, -1, std::nullopt, 1, 1},  // the fixed row's 3 are not counted
             Case{4, 1, std::nullopt, 0, 0},
             Case{5, -1, "hw1", 1, 1},
             Case{6, -1, std::nullopt, 1, 1},
             Case{7, -1, "act1", 1, 1},
             Case{1, -1, "1 or 1=1", 0, 0},
         }) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.sub) + "/" + c.chat.value_or("none"));
        EXPECT_EQ(MsgModuleData::getMessageUnreadCountWithSendType(c.type, c.sub, c.chat), c.conversations);
        // The two extra zeros choose the overload that counts message rows; as filters they leave
        // the sender type and the message type open.
        EXPECT_EQ(MsgModuleData::getMessageUnreadCountWithSendType(c.type, c.sub, c.chat, 0, 0), c.messages);
    }
    EXPECT_EQ(MsgModuleData::getMessageUnreadCountWithSendType(1, -1, std::nullopt, chatType::kParent, 0), 1);
    EXPECT_EQ(MsgModuleData::getMessageUnreadCountWithSendType(1, -1, std::nullopt, 0, messageType::kVoice), 1);
}

TEST_F(MessageStore, MarksReachMessagesAndConversations) {
    const auto before = roleBFigures();
    struct Case {
        const char* name;
        std::function<void()> mark;
        uint64_t type;
        int64_t unreadLeft;
    };
    // The cases run in this order on one store, and each figure builds on the case before. Send
    // type 1 starts at 4 unread; marking 6001 leaves 3, sub type 7 matches nothing and leaves 3,
    // and the empty chat then clears the rest. Reordering the cases changes the expected figures.
    const std::vector<Case> cases = {
        {"one chat, any sub type", [] { MsgModuleData::setMessageReadedByChatId(std::string("6001"), 1); }, 1, 3},
        {"sub type that matches none", [] { MsgModuleData::markMessageReadedWithSendType(1, 7, std::nullopt); }, 1, 3},
        {"every chat of the type", [] { MsgModuleData::markMessageReadedWithSendType(1, -1, std::string()); }, 1, 0},
        {"homework", [] { MsgModuleData::markMessageReadedWithSendType(5, 0, std::string("hw1")); }, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.mark();
        // Both counts are checked because a mark must change the message rows and the conversation
        // rows together. Otherwise a list's badge and its messages would disagree.
        EXPECT_EQ(MsgModuleData::getMessageUnreadCountWithSendType(c.type, -1, std::nullopt), c.unreadLeft);
        EXPECT_EQ(MsgModuleData::getMessageUnreadCountWithSendType(c.type, -1, std::nullopt, 0, 0), c.unreadLeft);
    }
    EXPECT_EQ(roleBFigures(), before);

    // Marks the clip of p3 as heard, which is kept on the audio row, apart from the message's own
    // read state.
    MsgModuleData::markMessageAudioReadedByMsgId("p3");
    auto clips = AudioTable::sharedAudioTable()->getAudiosWithMasterType(MasterType::kMessage, "p3");
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0]->isReaded, std::optional<bool>(true));

    // Class groups blocked: their group messages and conversations turn read.
    contacts->blockedTypes = {chatType::kClassGroup};
    // Works from the blocked types set just above. Of the three unread group messages it marks
    // two, and the conversation sum falls from 2 to 0.
    MsgModuleData::markBlockGroupsMessageToReaded();
    EXPECT_EQ(MsgModuleData::getMessageUnreadCountWithSendType(3, -1, std::nullopt), 0);
    EXPECT_EQ(MsgModuleData::getMessageUnreadCountWithSendType(3, -1, std::nullopt, 0, 0), 1);  // h1: a discussion
}

TEST_F(MessageStore, DeletionRemovesOnlyItsOwnRowsAndPostsBeforeTheBlock) {
    const auto before = roleBFigures();
    std::vector<std::string> order;
    // The event and the block write to the same list, so their order can be compared. The observer
    // holds that list by reference and is removed once the wait is over, before the list goes out
    // of scope.
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, notification::kDeleteGroupMsg, [&](const platform::Notification&) { order.push_back("posted"); });
    bool done = false;
    MsgModuleData::deleteMessageWithSendType(1, -1, std::string("5001"), [&] {
        EXPECT_TRUE(platform::RunLoop::isMainThread());
        order.push_back("block");
        done = true;
    });
    EXPECT_TRUE(order.empty());  // both wait for the main thread
    ASSERT_TRUE(WAIT_FOR(done));
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
    EXPECT_EQ(order, (Ids{"posted", "block"}));

    EXPECT_EQ(count("message", SqlStatement("chatId = ?", {"5001"})), 0);
    // The store starts with 15 messages, and chat 5001 held five of them.
    EXPECT_EQ(count("message"), 10);
    EXPECT_EQ(count("recentChat", SqlStatement("chatId = ?", {"5001"})), 0);
    EXPECT_EQ(count("recentChat", SqlStatement("recentChatType = 1")), 1);
    EXPECT_TRUE(ImageTable::sharedImageTable()->getImagesWithMasterType(MasterType::kMessage, "p4").empty());
    EXPECT_TRUE(AudioTable::sharedAudioTable()->getAudiosWithMasterType(MasterType::kMessage, "p3").empty());
    // Emptying the memory cache first makes the next lookup depend on the file. Without this step
    // the lookup could not tell a deleted file from a clip dropped or kept in memory.
    DataResCache::sharedDataResCache()->audiosCache().removeAll();
    EXPECT_TRUE(DataResCache::sharedDataResCache()->audiosForKey("tmp-5001").empty());
    EXPECT_EQ(roleBFigures(), before);

    // Without a chat: every conversation of the send type, but not the fixed row.
    MsgModuleData::deleteMessageWithSendType(4, -1, std::nullopt);
    EXPECT_EQ(count("message", SqlStatement("sendType = 4")), 0);
    EXPECT_EQ(count("recentChat", SqlStatement("sendType = 4")), 1);
}

TEST_F(MessageStore, RemoveAllKeepsFixedRowsAndOtherCacheEntries) {
    auto cache = DataResCache::sharedDataResCache();
    auto draftClip = std::make_shared<AudioParams>();
    draftClip->data = "draft";
    // The key belongs to a homework draft and not to a message, so clearing the messages must
    // leave its file alone.
    cache->setAudios(DataResCache::Audios{draftClip}, "homework_7");
    bool heard = false;
    platform::NotificationCenter::defaultCenter()->addObserver(this, notification::kDeletedMsg,
                                                               [&](const platform::Notification&) { heard = true; });

    MsgModuleData::removeAllMessage();

    EXPECT_EQ(count("message"), 0);
    EXPECT_EQ(count("recentChat"), 1);
    EXPECT_EQ(count("recentChat", SqlStatement("recentChatType = 1")), 1);
    // Counts cannot be negative, so a sum of 0 means that both tables have lost their message
    // attachments.
    EXPECT_EQ(count("image", SqlStatement("masterType = 0")) + count("audio", SqlStatement("masterType = 0")), 0);
    EXPECT_FALSE(cache->audiosCache().contains("homework_7"));  // the memory caches were emptied
    EXPECT_EQ(cache->audiosForKey("homework_7").size(), 1u);    // the draft's file stays
    EXPECT_TRUE(cache->audiosForKey("tmp-5001").empty());
    // The rows and caches are checked before this wait because they are cleared by the time the
    // call returns, while the event arrives later.
    ASSERT_TRUE(WAIT_FOR(heard));
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
}

TEST_F(MessageStore, ReceiverGroupsAndTheirRemoval) {
    MultiSendGroupTableRow group;
    group.uuid = 9007199254740993;  // beyond a double's exact integers
    group.createTime = at(1);
    group.title = "家长们";
    group.sendType = 4;
    ASSERT_TRUE(MultiSendGroupTable::sharedMultiSendGroupTable()->insert(group));
    // The decimal text of the uuid ties the group to its persons, contact groups, key-value entry
    // and messages. A rounded uuid would give another text and miss them all.
    const std::string key = std::to_string(group.uuid);
    auto persons = MultiSendGroupPersonTable::sharedMultiSendGroupPersonTable();
    persons->insertPerson(key, 6001, chatType::kParent);
    persons->insertPerson(key, 5001, chatType::kTeacher);
    persons->insertPerson(key, 4444, chatType::kTeacher);  // not in the address book
    MultiSendGroupGroupTable::sharedMultiSendGroupGroupTable()->insertGroup(key, "31");
    // The entry is keyed by the receivers' ids and holds the group's key as its value. The removal
    // below is given just the uuid and must still remove this entry.
    KeyValueTable::sharedKeyValueTable()->insert(KeyValueModel::createWithKey("5001,6001", key, "选择多人的群发消息"));
    store({.msgId = "m1", .chatId = key, .sendType = 4, .minute = 20});

    auto rows = MultiSendGroupTable::sharedMultiSendGroupTable()->list();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->uuid, group.uuid);
    std::vector<std::string> names;
    // Persons come back in the order of insertion here, with names from the address book. The
    // third row, 4444, has no entry there and is left out of the result, though its row is still
    // stored.
    for (const auto& p : persons->getPersonsByMultiSendGroupId(key)) names.push_back(p->name.value_or(""));
    EXPECT_EQ(names, (Ids{"李家长", "王老师"}));
    EXPECT_TRUE(persons->getPersonsByMultiSendGroupId("1").empty());
    auto groups = MultiSendGroupGroupTable::sharedMultiSendGroupGroupTable()->getContactGroupsByMultiSendGroupId(key);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->groupId, "31");

    MsgModuleData::removeMultiSendGroupAndMsgByUUID(group.uuid);
    EXPECT_TRUE(MultiSendGroupTable::sharedMultiSendGroupTable()->list().empty());
    // Includes the row of person 4444, so the removal must work on the stored rows and not on the
    // list of persons that can be resolved.
    EXPECT_EQ(count("multiSendGroupPerson") + count("multiSendGroupOfContactGroup"), 0);
    EXPECT_EQ(KeyValueTable::sharedKeyValueTable()->getKeyValueModel("5001,6001"), nullptr);
    EXPECT_EQ(count("message", SqlStatement("chatId = ?", {key})), 0);
    // Back to the starting total: m1 was the only message to go.
    EXPECT_EQ(count("message"), 15);
}

// Ids that look like SQL, paths or lists select only their own rows, and
// nothing is written outside the sandbox's caches.
TEST_F(MessageStore, HostileIdsStayInTheirRows) {
    // The values cover a quote that would end an SQL string, a bare condition, a comma list, a
    // relative and an absolute path, double quotes and the largest signed 64-bit number. Each
    // serves as message id, chat id and cache key at once.
    const Ids hostile = {"x' or '1'='1", "1 or 1=1", "a,b", "../../etc", "/tmp/x", "\"q\"", "9223372036854775807"};
    for (size_t i = 0; i < hostile.size(); ++i) {
        store({.msgId = hostile[i], .chatId = hostile[i], .sendType = 1, .minute = 40 + static_cast<int>(i)});
        DataResCache::sharedDataResCache()->setAudios(DataResCache::Audios{std::make_shared<AudioParams>()},
                                                      hostile[i]);
    }
    // Every pass reads its id through each route, marks it, renames its conversation and deletes
    // it. The ids still to come stay stored meanwhile, so a read that reached beyond its own chat
    // would return more than one id.
    for (const auto& id : hostile) {
        SCOPED_TRACE(id);
        EXPECT_EQ(idsOf(MsgModuleData::getMessagesByChatId(id, 1, E{}, 0)), Ids{id});
        EXPECT_EQ(idsOf(MsgModuleData::getMessagesByChatId(id, 1, L{}, 0)), Ids{id});
        EXPECT_EQ(idsOf(MsgModuleData::getMessagesWithSendType(1, -1, id, 0, E{}, true)), Ids{id});
        EXPECT_EQ(idsOf(MsgModuleData::getMessagesWithSendType(1, -1, id, 0, 0, 0, E{}, true)), Ids{id});
        EXPECT_EQ(idsOf(MsgModuleData::getMessagesByChatId(std::optional<std::string>(id), 1, true)), Ids{id});
        // The message has send type 1, so the SMS read must not find it even though the chat id
        // matches.
        EXPECT_TRUE(MsgModuleData::getSMSByChatId(id, E{}, 0).empty());
        auto newest = MsgModuleData::getNewestMessageWithSendType(1, -1, id);
        EXPECT_EQ(newest ? newest->msgId : "nil", id);
        EXPECT_EQ(MsgModuleData::getMessageUnreadCountWithSendType(1, -1, id, 0, 0), 1);
        EXPECT_EQ(MsgModuleData::getMessageUnreadCountWithSendType(1, -1, id), 1);
        const int64_t unread = MsgModuleData::getMessageUnreadCountWithSendType(1, -1, std::nullopt);
        MsgModuleData::markMessageReadedWithSendType(1, -1, id);
        // The total over the send type must fall by exactly one. A larger drop would mean that the
        // mark had reached other chats.
        EXPECT_EQ(MsgModuleData::getMessageUnreadCountWithSendType(1, -1, std::nullopt), unread - 1);
        RecentChatTable::sharedRecentChatTable()->updateChatName("新", 1, -1, id);
        // Exactly one conversation may take the new name. The deletion below removes it again, so
        // the next pass also starts with none of that name.
        EXPECT_EQ(count("recentChat", SqlStatement("chatName = ?", {"新"})), 1);
        const int64_t total = count("message");
        MsgModuleData::deleteMessageWithSendType(1, -1, id);
        EXPECT_EQ(count("message"), total - 1);
        EXPECT_EQ(count("recentChat", SqlStatement("chatName = ?", {"新"})), 0);
        // No group has the uuid 0, so this call must remove nothing; the five messages of chat
        // 5001 are counted after the loop.
        MsgModuleData::removeMultiSendGroupAndMsgByUUID(0);
    }
    EXPECT_EQ(idsOf(MsgModuleData::getMessagesByChatId("5001", 1, E{}, 0)).size(), 5u);
    // Every file written lies inside the sandbox root.
    const auto root = std::filesystem::path(std::getenv("QUV_HOME"));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        auto relative = std::filesystem::relative(entry.path(), root);
        EXPECT_NE(relative.string().rfind("..", 0), 0u) << entry.path();
    }
    EXPECT_FALSE(std::filesystem::exists("/tmp/xaudio"));
}

// A background queue deletes and reads; the event and the block still come
// on the main thread, in that order, and the other reads see the result.
TEST_F(MessageStore, DeletionFromABackgroundQueue) {
    std::vector<std::string> order;
    // Written on the background queue and read on the main thread, hence atomic. It starts at -1,
    // which no count can give, so the wait can tell an unfinished read from a count of 0. The list
    // above needs no such care because both callbacks run on the main thread.
    std::atomic<int64_t> unreadSeen{-1};
    platform::NotificationCenter::defaultCenter()->addObserver(this, notification::kDeleteGroupMsg,
                                                               [&](const platform::Notification&) {
                                                                   EXPECT_TRUE(platform::RunLoop::isMainThread());
                                                                   order.push_back("posted");
                                                               });
    platform::dispatch::global().async([&] {
        MsgModuleData::deleteMessageWithSendType(5, -1, std::string("hw1"), [&] {
            EXPECT_TRUE(platform::RunLoop::isMainThread());
            order.push_back("block");
        });
        // Reads on the same queue straight after the deletion, without waiting for the block, and
        // must already find the homework gone.
        unreadSeen = MsgModuleData::getMessageUnreadCountWithSendType(5, -1, std::nullopt);
    });
    // Waits for both sides, since the callbacks on the main thread and the count on the background
    // queue may finish in either order.
    ASSERT_TRUE(WAIT_FOR(order.size() == 2 && unreadSeen >= 0));
    platform::NotificationCenter::defaultCenter()->removeObserver(this);
    EXPECT_EQ(order, (Ids{"posted", "block"}));
    EXPECT_EQ(unreadSeen, 0);
    EXPECT_EQ(count("message", SqlStatement("sendType = 5")), 0);
}
