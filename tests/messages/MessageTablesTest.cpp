// The message tables' creation and upgrades, the sending time-out, the
// messages tab's function rows and the message data's side of the address
// book's interface.
#include "application/AppDelegate.h"
#include "contacts/MessageDataForContacts.h"
#include "data/ModelDates.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Application.h"
#include "tests/messages/MessageStoreFixture.h"
#include "tests/support/Waiting.h"
#include "utilities/NSDateCategory.h"
#include "views/rows/TzIconTextCell.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// name -> "TYPE|default" of a table's columns.
std::map<std::string, std::string> declaredColumns(const std::string& table) {
    return DBHelper::sharedDBHelper()->imp()->fetchDataWithSql(
        SqlStatement("PRAGMA table_info(" + quoteIdentifier(table) + ")"), [](sql::ResultSet* rs) {
            std::map<std::string, std::string> columns;
            while (rs && rs->next()) {
                // Type and default are joined by a bar, as in "INTEGER|0". A column without a
                // default has a null there and ends in the bar, as in "TEXT|".
                columns[rs->stringForColumn("name").value_or("")] =
                    rs->stringForColumn("type").value_or("") + "|" + rs->stringForColumn("dflt_value").value_or("");
            }
            return columns;
        });
}

}  // namespace

class MessageTables : public MessageStoreTest {};

TEST_F(MessageTables, ANewRoleDatabaseHasTheSixTables) {
    struct Case {
        std::shared_ptr<BaseTable> table;
        const char* name;
        int64_t version;
    };
    for (const Case& c :
         {Case{MessageTable::sharedMessageTable(), "message", 27},
          Case{RecentChatTable::sharedRecentChatTable(), "recentChat", 20},
          Case{MultiSendGroupTable::sharedMultiSendGroupTable(), "multiSendGroup", 25},
          Case{MultiSendGroupPersonTable::sharedMultiSendGroupPersonTable(), "multiSendGroupPerson", 25},
          Case{MultiSendGroupGroupTable::sharedMultiSendGroupGroupTable(), "multiSendGroupOfContactGroup", 25},
          Case{QojMessageTable::sharedQojMessageTable(), "QojMessageTable", 25}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.table->tableName(), c.name);
        EXPECT_EQ(c.table->currentTableVersion(), c.version);
        EXPECT_FALSE(declaredColumns(c.name).empty());
    }
    auto message = declaredColumns("message");
    // The size is checked before the columns are read by name, because operator[] on a map adds an
    // entry for an unknown name and would change the count.
    EXPECT_EQ(message.size(), 26u);
    EXPECT_EQ(message["msgId"], "TEXT|");
    EXPECT_EQ(message["senderId"], "INTEGER|");
    EXPECT_EQ(message["subSendType"], "INTEGER|0");
    EXPECT_EQ(message["sendState"], "INTEGER|1");
    EXPECT_EQ(message["dt"], "TEXT|");
    auto chats = declaredColumns("recentChat");
    EXPECT_EQ(chats.size(), 10u);
    EXPECT_EQ(chats["unReadCount"], "INTEGER|0");
    EXPECT_EQ(chats["recentChatType"], "INTEGER|0");
    EXPECT_EQ(declaredColumns("multiSendGroup")["uuid"], "INTEGER|");
    EXPECT_EQ(declaredColumns("QojMessageTable").size(), 6u);
}

// Older tables gain the later columns and the indexes and keep their rows;
// the conversations of public-account messages are rebuilt (unread not
// counted) when the conversation table predates version 18. A database of
// one of the last versions (messages and attachments at 25, conversations
// at 18; messages at 26) gains only the indexes.
TEST_F(MessageTables, OlderTablesUpgradeAndKeepTheirRows) {
    struct Case {
        int64_t stored;       // messages and attachments
        int64_t storedChats;  // conversations
        bool rebuildsChats;
        int64_t storedAttachments = -1;  // -1: as the messages
    };
    // The last case stores version 1000, which is above any version the tables declare, and
    // expects the same result as version 0, conversations included: an unknown version is brought
    // up to date, not taken as newer.
    const std::vector<Case> cases = {
        {.stored = 0, .storedChats = 0, .rebuildsChats = true},
        {.stored = 17, .storedChats = 17, .rebuildsChats = true},
        {.stored = 24, .storedChats = 18, .rebuildsChats = false},
        {.stored = 25, .storedChats = 18, .rebuildsChats = false},
        {.stored = 26, .storedChats = 18, .rebuildsChats = false, .storedAttachments = 25},
        {.stored = 1000, .storedChats = 1000, .rebuildsChats = true},
    };
    const std::vector<std::string> indexes = {"message_msgId_chatId",
                                              "message_sendType_chatId_dt",
                                              "message_unread",
                                              "message_sending",
                                              "recentChat_chatId_sendType_subSendType",
                                              "recentChat_sendType_dt",
                                              "image_masterType_masterId",
                                              "audio_masterType_masterId"};
    auto imp = DBHelper::sharedDBHelper()->imp();
    // sqlite_master holds one row for each index, so a count of one means that the index exists.
    auto indexed = [&](const std::string& name) {
        return imp->countRowToTable("sqlite_master", SqlStatement("type = 'index' AND name = ?", {name})) == 1;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        imp->excuteSql(SqlStatement("drop table message"));
        imp->excuteSql(SqlStatement("drop table recentChat"));
        // SQLite drops the indexes of a table along with it, but the image and audio tables are
        // kept, so their indexes must be removed by name. "if exists" covers those that went with
        // the two dropped tables.
        for (const auto& name : indexes) imp->excuteSql(SqlStatement("drop index if exists " + quoteIdentifier(name)));
        // The early layout has 11 of today's 26 columns. Among those it lacks are subSendType,
        // receiverType, groupThumb, tid and ext, which the upgrade has to add.
        imp->createTable("message", {{"msgId", "TEXT"},
                                     {"chatId", "TEXT"},
                                     {"chatName", "TEXT"},
                                     {"chatType", "INTEGER"},
                                     {"senderId", "INTEGER"},
                                     {"messageType", "INTEGER"},
                                     {"sendType", "INTEGER"},
                                     {"content", "TEXT"},
                                     {"dt", "TEXT"},
                                     {"sendState", "INTEGER"},
                                     {"isReaded", "INTEGER"}});
        // Seven of today's ten columns; subSendType and recentChatType are among those not there
        // yet.
        imp->createTable("recentChat", {{"chatId", "TEXT"},
                                        {"chatName", "TEXT"},
                                        {"chatType", "INTEGER"},
                                        {"sendType", "INTEGER"},
                                        {"msgId", "TEXT"},
                                        {"dt", "TEXT"},
                                        {"unReadCount", "INTEGER"}});
        struct Old {
            const char* id;
            const char* chat;
            int type;
            const char* dt;
        };
        // Chats 600 and 601 hold messages of type 6, the public accounts. x1 is of type 1 and is
        // there to show that the rebuild makes no conversation for other kinds.
        for (const Old& m :
             {Old{"pa1", "600", 6, "2015-01-01 10:00:00.000"}, Old{"pa2", "600", 6, "2015-01-02 10:00:00.000"},
              Old{"pb1", "601", 6, "2015-01-01 09:00:00.000"}, Old{"x1", "5001", 1, "2015-01-03 10:00:00.000"}}) {
            // All four messages are stored as unread. A rebuild that counted them would report 3
            // for type 6, where the check below expects 0.
            imp->insertDataToTable("message",
                                   {{"msgId", m.id},
                                    {"chatId", m.chat},
                                    {"sendType", m.type},
                                    {"dt", m.dt},
                                    {"isReaded", 0},
                                    {"sendState", 1},
                                    {"content", "old"}},
                                   {}, false);
        }
        ImageModel picture;
        picture.original = "http://127.0.0.1:1/a.jpg";
        ImageTable::sharedImageTable()->insertImage(picture, MasterType::kMessage, "pa1");
        // The versions are set back after the old tables are in place, because createAllTable()
        // goes by the stored numbers when it decides what to upgrade.
        MessageTable::sharedMessageTable()->setCurrentTableVersion(c.stored);
        RecentChatTable::sharedRecentChatTable()->setCurrentTableVersion(c.storedChats);
        // A negative value means the same version as the messages. The third case thus uses 24 for
        // both, while the fifth has messages at 26 and attachments at 25.
        const int64_t attachments = c.storedAttachments < 0 ? c.stored : c.storedAttachments;
        ImageTable::sharedImageTable()->setCurrentTableVersion(attachments);
        AudioTable::sharedAudioTable()->setCurrentTableVersion(attachments);

        DBHelper::createAllTable();

        auto columns = declaredColumns("message");
        for (const char* added : {"subSendType", "receiverType", "groupThumb", "tid", "ext"}) {
            EXPECT_TRUE(columns.count(added)) << added;
        }
        for (const auto& name : indexes) EXPECT_TRUE(indexed(name)) << name;
        EXPECT_EQ(MessageTable::sharedMessageTable()->currentTableVersion(), MessageTable::kVersion);
        EXPECT_EQ(ImageTable::sharedImageTable()->currentTableVersion(), ImageTable::kVersion);
        EXPECT_EQ(count("message"), 4);
        // The messages come back with the oldest first: pages[0] is pa1, which owns the picture,
        // and pages[1] is pa2. The column added by the upgrade reads 0 for these old rows, and the
        // attachment is still found under its message.
        auto pages = MsgModuleData::getMessagesByChatId("600", 6, MsgModuleData::EarlierThan{}, 0);
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(pages[1]->subSendType, 0);
        EXPECT_EQ(pages[1]->content, "old");
        ASSERT_EQ(pages[0]->images.size(), 1u);
        EXPECT_EQ(pages[0]->images[0]->original, "http://127.0.0.1:1/a.jpg");
        EXPECT_EQ(RecentChatTable::sharedRecentChatTable()->currentTableVersion(), RecentChatTable::kVersion);
        // Each rebuilt conversation points to its newest message, so 600 has pa2 and not pa1, and
        // the one with the later message comes first. The total of 2 shows that x1 got none.
        // Without a rebuild the recreated table stays empty.
        if (c.rebuildsChats) {
            EXPECT_EQ(chatsOf(MsgModuleData::getRecentMessagesWithSendType(6, -1)),
                      (std::vector<std::string>{"600/pa2", "601/pb1"}));
            EXPECT_EQ(MsgModuleData::getMessageUnreadCountWithSendType(6, -1, std::nullopt), 0);
            EXPECT_EQ(count("recentChat"), 2);
        } else {
            EXPECT_EQ(count("recentChat"), 0);
        }
        // The image table is not dropped between the rounds, so the picture has to be removed
        // here. Otherwise pa1 would have two pictures in the next round and the check for one
        // would fail.
        ImageTable::sharedImageTable()->removeAllImageWithMasterType(MasterType::kMessage);
    }
}

TEST_F(MessageTables, SendingMessagesFailAfterSixtySeconds) {
    // Stores a message in the sending state with a time counted back from the test's clock. That
    // clock moves only when it is told to, which makes limits of a millisecond possible.
    auto saveSending = [&](const std::string& id, double secondsAgo) {
        MessageTableRow row;
        row.msgId = id;
        row.chatId = "5001";
        row.sendType = 1;
        row.sendState = sendState::kSending;
        row.dt = platform::Date::now().addingSeconds(-secondsAgo);
        MessageTable::sharedMessageTable()->saveMessage(row);
    };
    // Gives 99 when there is no such row. That is none of the states checked here (0 sending, -1
    // failed, 1 sent), so a lost row cannot pass for one of them.
    auto stateOf = [](const std::string& id) {
        return DBHelper::sharedDBHelper()->imp()->fetchDataWithSql(
            SqlStatement("select sendState from message where msgId = ?", {id}), [](sql::ResultSet* rs) -> int64_t {
                return rs && rs->next() ? rs->longLongIntForColumn("sendState") : 99;
            });
    };
    saveSending("young", 59.999);
    saveSending("due", 60);
    saveSending("old", 3600);
    // As old as the oldest sending message but left in its default state of sent. It shows that
    // age alone does not make a message fail.
    MessageTableRow sent;
    sent.msgId = "sent";
    sent.chatId = "5001";
    sent.dt = platform::Date::now().addingSeconds(-3600);
    MessageTable::sharedMessageTable()->saveMessage(sent);

    MsgModuleData::setSendingMessageToFailWithOverTime();
    // The limit is inclusive: at 59.999 seconds a message is still sending, at exactly 60 it has
    // failed.
    EXPECT_EQ(stateOf("young"), 0);
    EXPECT_EQ(stateOf("due"), -1);
    EXPECT_EQ(stateOf("old"), -1);
    EXPECT_EQ(stateOf("sent"), 1);

    // Takes the young message from 59.999 to exactly 60 seconds, so it is now due and nothing but
    // the signed-out user can keep it from failing.
    clock.advance(std::chrono::milliseconds(1));
    QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    MsgModuleData::setSendingMessageToFailWithOverTime();
    EXPECT_EQ(stateOf("young"), 0);  // signed out: nothing changes

    // Signed in again: the client's move to the background fails it.
    signInAs(kRoleA, chatType::kParent);
    // The delegate must be installed before the application enters the background, as it is the
    // one that reacts to that event.
    auto delegate = AppDelegate::install();
    platform::ui::Application::shared()->enterBackground();
    EXPECT_EQ(stateOf("young"), -1);
}

TEST_F(MessageTables, FunctionRowsByRoleEditionAndStore) {
    struct Row {
        std::string title;
        std::string subtitle;
        int minute;  // -1: no message
        int64_t count;
    };
    struct Case {
        const char* name;
        std::string edition;
        int64_t roleId;
        int32_t roleType;
        bool filled;
        std::vector<Row> rows;
        bool dot;
    };
    // The minutes decide the order: chat at 15, homework at 12 and the teacher's words at 10 give
    // chat, homework, says in the sorting editions. The bulletin row has no message and comes
    // last. The unsorted edition puts homework before chat in spite of the later chat.
    const Row homeworkA{"作业", "内容w2", 12, 1}, chatA{"聊天", "[图片]", 15, 6}, saysA{"老师说", "我: 内容n1", 10, 1},
        bulletin{"班级公告", "暂时没有班级公告", -1, 0};
    const std::vector<Case> cases = {
        {.name = "parent, newest first",
         .edition = "QuvTarsel",
         .roleId = kRoleA,
         .roleType = 2,
         .filled = true,
         .rows = {chatA, homeworkA, saysA, bulletin},
         .dot = true},
        {.name = "parent in the sister edition",
         .edition = "QuvPomra",
         .roleId = kRoleA,
         .roleType = 2,
         .filled = true,
         .rows = {chatA, homeworkA, saysA, bulletin},
         .dot = true},
        {.name = "unsorted edition keeps the key order",
         .edition = "QuvSorvik",
         .roleId = kRoleA,
         .roleType = 2,
         .filled = true,
         .rows = {homeworkA, chatA, saysA, bulletin},
         .dot = true},
        {.name = "another edition shows the same list",
         .edition = "QuvKesmar",
         .roleId = kRoleA,
         .roleType = 2,
         .filled = true,
         .rows = {chatA, homeworkA, saysA, bulletin},
         .dot = true},
        {.name = "teacher without messages",
         .edition = "QuvTarsel",
         .roleId = kRoleB,
         .roleType = 1,
         .filled = false,
         .rows = {{"作业", "还没有收到家长的反馈~", -1, 0},
                  {"聊天", "暂时没有新的聊天~", -1, 0},
                  {"通知", "暂时还没有通知", -1, 0},
                  bulletin},
         .dot = false},
        {.name = "student without messages",
         .edition = "QuvOrvin",
         .roleId = 7003,
         .roleType = 3,
         .filled = false,
         .rows = {{"作业", "老师还没有布置新的作业~", -1, 0},
                  {"聊天", "暂时没有新的聊天~", -1, 0},
                  {"老师说", "您还没收到新的短信~", -1, 0},
                  bulletin},
         .dot = false},
    };
    // The date a row carries when it has no message. It is older than any stored message, so such
    // a row belongs at the end of a list that starts with the newest.
    const auto noDate = ModelDates::dateFromText("1900-01-01 00:00:00.000");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Bundle::main().overrideInfo("CFBundleName", c.edition);
        signInAs(c.roleId, c.roleType);
        // Checked after the sign-in, so the count refers to the database of the role just signed
        // in. The four filled cases share one role, and its messages are stored just once; the
        // other cases use roles whose stores are empty.
        if (c.filled && count("message") == 0) storeRoleA();
        std::optional<bool> dot;
        // Registered before the rows are asked for, so the notification cannot be missed. The
        // callback writes to the local dot by reference and is therefore removed again before the
        // round ends and dot goes out of scope.
        platform::NotificationCenter::defaultCenter()->addObserver(this, MsgModuleData::kUnreadMessageNotification,
                                                                   [&](const platform::Notification& n) {
                                                                       // The pointer form of any_cast gives null for a
                                                                       // value of another type instead of throwing, so such
                                                                       // a notification would leave dot unset.
                                                                       if (auto value = std::any_cast<bool>(&n.object))
                                                                           dot = *value;
                                                                   });
        auto rows = MsgModuleData::getFunctionGroupDataList();
        EXPECT_FALSE(dot.has_value());  // posted asynchronously
        ASSERT_TRUE(WAIT_FOR(dot.has_value()));
        platform::NotificationCenter::defaultCenter()->removeObserver(this);
        EXPECT_EQ(*dot, c.dot);
        // Asserted because the loop uses the index into the result for the expected rows as well.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rows[i]->titleText, c.rows[i].title);
            EXPECT_EQ(rows[i]->subTitleText, c.rows[i].subtitle);
            EXPECT_EQ(rows[i]->count, c.rows[i].count);
            auto expectedDate = c.rows[i].minute < 0 ? noDate : std::optional(at(c.rows[i].minute));
            EXPECT_EQ(rows[i]->dateTime, expectedDate);
            // A row without a message shows no time at all; the placeholder date of 1900 must not
            // reach the screen.
            EXPECT_EQ(rows[i]->timeText, c.rows[i].minute < 0 ? "" : NSDateCategory::formatDate(expectedDate, 1));
        }
    }
}

// The address book reaches the message store through its interface.
TEST_F(MessageTables, TheAddressBookReachesTheStore) {
    storeRoleA();
    auto bridge = MessageDataForContacts::current();
    // Has the shape of a conversation row read from the database, for a message of type 2. Its
    // content is "x" on purpose: after fillMessageInfo the text is "[图片]", so what is displayed
    // does not come from this field.
    json row = {{"msgId", "g2"},    {"chatId", "31"},   {"sendType", 3},
                {"subSendType", 0}, {"messageType", 2}, {"dt", "2026-01-01 08:07:00.000"},
                {"unReadCount", 2}, {"content", "x"}};
    auto recent = std::dynamic_pointer_cast<RecentMessageInfo>(bridge->recentMessageFromRow(row));
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->unReadCount, 2);
    ASSERT_NE(recent->data, nullptr);
    bridge->fillMessageInfo(recent);
    EXPECT_EQ(recent->data->content, "[图片]");

    // The conversation has sub type 0 and is still found with -1, so -1 here does not limit the
    // change to one sub type. The same holds for the deletion below.
    bridge->updateChatName("新名字", 3, -1, "31");
    EXPECT_EQ(count("recentChat", SqlStatement("chatName = ?", {"新名字"})), 1);
    bool done = false;
    // The deletion reports back through the callback, so the store is checked only after done has
    // been set.
    bridge->deleteMessageWithSendType(3, -1, "31", [&] { done = true; });
    ASSERT_TRUE(WAIT_FOR(done));
    EXPECT_EQ(count("message", SqlStatement("chatId = '31'")), 0);
}

// Saving conversations: the unread counter moves only with the flag, a
// row's own count is never written, and a fixed row stays fixed.
TEST_F(MessageTables, ConversationSavesCountOnlyWithTheFlag) {
    auto chats = RecentChatTable::sharedRecentChatTable();
    // Builds a message row with just the fields that a conversation save needs. The sub type is a
    // parameter because messages of one chat with different sub types belong to different
    // conversations.
    auto message = [&](const std::string& id, const std::string& chat, int64_t sub, int minute) {
        auto row = std::make_shared<MessageTableRow>();
        row->msgId = id;
        row->chatId = chat;
        row->sendType = sendType::kSmsAndNotice;
        row->subSendType = sub;
        row->dt = at(minute);
        return row;
    };
    auto unreadOf = [](const std::string& chat, int64_t sub) {
        return DBHelper::sharedDBHelper()->imp()->sumRowToTable(
            "recentChat", "unReadCount", SqlStatement("chatId = ? and subSendType = ?", {chat, sub}));
    };
    struct Step {
        std::string msgId;
        int64_t sub;
        bool count;
        int64_t unread;  // the conversation's count afterwards
    };
    int minute = 0;
    // The total goes 0, 1, 2 and stays at 2 for d, which is saved without the flag. e has sub type
    // 1 and so starts a conversation of its own with 1, not 3. The minutes run from 1 for a to 5
    // for e.
    for (const Step& step : {Step{"a", 0, false, 0}, Step{"b", 0, true, 1}, Step{"c", 0, true, 2},
                             Step{"d", 0, false, 2}, Step{"e", 1, true, 1}}) {
        SCOPED_TRACE(step.msgId);
        ASSERT_TRUE(
            chats->inserOrUpdateChatByMessageRows({message(step.msgId, "8001", step.sub, ++minute)}, step.count));
        EXPECT_EQ(unreadOf("8001", step.sub), step.unread);
    }
    // The newest message and its time are the conversation's.
    auto list = MsgModuleData::getRecentMessagesWithSendType(sendType::kSmsAndNotice, 0);
    // e is newer but has another sub type, so the one conversation listed shows d, saved at minute
    // 4. That d was not counted as unread does not keep it from becoming the newest message.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->msgId, "d");
    EXPECT_EQ(list[0]->dt, std::optional(at(4)));

    // A conversation model's own count is not written either.
    auto model = std::make_shared<RecentMessageInfo>();
    model->chatId = "8003";
    model->sendType = sendType::kSmsAndNotice;
    // A value that could not come from counting, so if the model's own number were written it
    // would show up at once in place of the 0.
    model->unReadCount = 40;
    ASSERT_TRUE(chats->inserOrUpdateChatByMessageRows({model}, false));
    EXPECT_EQ(unreadOf("8003", 0), 0);

    storeFixedRow("fixed", sendType::kSmsAndNotice, 0);
    ASSERT_TRUE(chats->inserOrUpdateChatByMessageRows({message("f", "fixed", 0, 9)}, true));
    // The save must update the fixed row where it stands: exactly one row remains and it still has
    // the fixed type 1. The flag is set, so this one message is included in the unread total of 4.
    EXPECT_EQ(count("recentChat", SqlStatement("chatId = 'fixed' and recentChatType = 1")), 1);
    EXPECT_EQ(unreadOf("fixed", 0), 4);
}
