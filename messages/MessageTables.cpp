/*
 * Defines the tables behind messages, recent chats, saved multi-send groups and the partner site's
 * messages. Column lists come from the row models, so a table and its model change together; the
 * two upgraded tables add missing columns before they build indexes. Messages are stored per
 * message and chat, while a recent chat is one row per chat id, send type and sub send type,
 * derived from its newest message and carrying an unread count that is kept apart from the
 * message's fields. Saved groups store ids only and look up the contacts when read.
 */
#include "messages/MessageTables.h"

#include <nlohmann/json.hpp>

#include "contacts/ContactModels.h"
#include "contacts/MessageDataForContacts.h"
#include "data/DBHelper.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "messages/MessageSql.h"
#include "messages/MsgContactsLookup.h"
#include "platform/foundation/SharedInstances.h"

namespace quv {

QUV_REGISTER_TABLE(MessageTable, sharedMessageTable)
QUV_REGISTER_TABLE(RecentChatTable, sharedRecentChatTable)
QUV_REGISTER_TABLE(MultiSendGroupTable, sharedMultiSendGroupTable)
QUV_REGISTER_TABLE(MultiSendGroupPersonTable, sharedMultiSendGroupPersonTable)
QUV_REGISTER_TABLE(MultiSendGroupGroupTable, sharedMultiSendGroupGroupTable)
QUV_REGISTER_TABLE(QojMessageTable, sharedQojMessageTable)

namespace {

// The index text holds a literal 0, so renumbering the states without changing that text stops the
// build here.
static_assert(sendState::kSending == 0, "the sending rows' index names the sending state as 0");

// The default send state is 1, not the 0 of a message being sent, so a row stored without a state
// is not taken for one still on its way.
const std::vector<std::pair<std::string, std::string>> kMessageDefaults = {
    {"subSendType", " DEFAULT(0)"}, {"tid", " DEFAULT(0)"}, {"sendState", " DEFAULT(1)"}, {"isReaded", " DEFAULT(0)"}};

}  // namespace

// ---- MessageTable ----

std::shared_ptr<MessageTable> MessageTable::sharedMessageTable() {
    static platform::SharedSlot<MessageTable> slot;
    return slot.get();
}

MessageTable::MessageTable() {
    setTableName("message");
}

ColumnTypes MessageTable::columnTypes() const {
    return columnsOfModel(MessageTableRow(), kMessageDefaults);
}

// Ignores the stored version and looks at what the table already has, so it can run again on a
// table that is up to date.
bool MessageTable::upgradeFromVersion(int64_t) {
    auto current = imp();
    const ColumnTypes columns = columnTypes();
    // The type and default come from columnTypes(), the same source a new table uses. A name in
    // this list that the model does not have matches nothing and is passed over.
    for (const char* added : {"subSendType", "receiverType", "groupThumb", "tid", "ext"}) {
        for (const auto& [name, type] : columns) {
            if (name == added) addColumnIfMissing(*current, name, type);
        }
    }
    // Indexes come after the columns, since an index cannot name a column that is not there yet.
    // The msgId and chatId index matches the key the saves use. The first failure stops the chain
    // and makes the upgrade return false.
    return createIndexIfMissing(*current, {"sendType", "chatId", "dt"}) &&
           createIndexIfMissing(*current, {"msgId", "chatId"}) &&
           createPartialIndexIfMissing(*current, "unread", {"sendType", "chatId"}, kUnreadRows) &&
           createPartialIndexIfMissing(*current, "sending", {"dt"}, kSendingRows);
}

bool MessageTable::saveMessage(const MessageTableRow& message) {
    return saveMessage(message, *imp());
}

bool MessageTable::saveMessage(const MessageTableRow& message, DBHelperImp& dbImp) {
    // The key is the pair of message id and chat id, so the same message id in two chats makes two
    // rows.
    return dbImp.insertDataToTable(tableName(), columnValuesOf(message), {"msgId", "chatId"}, true);
}

// Writes a batch through one writer on the caller's database and gives one flag per row, in the
// order of `rows`, true where the row was new. An empty batch gives an empty list, which differs
// from the nullopt of a failure.
std::optional<std::vector<bool>> MessageTable::saveMessages(sql::Database& db,
                                                            const std::vector<std::shared_ptr<MessageTableRow>>& rows) {
    std::vector<std::string> columns;
    // The names must stand in the order in which columnArgumentsOf gives the values; both come
    // from the row model.
    for (const auto& column : MessageTableRow().columns()) columns.push_back(column.name);
    BatchWriter writer(db, tableName(), columns, {"msgId", "chatId"}, {"isReaded"});
    std::vector<bool> added;
    added.reserve(rows.size());
    for (const auto& row : rows) {
        auto inserted = writer.save(columnArgumentsOf(*row));
        // Rows saved before the failure are not undone here; that takes a transaction of the
        // caller's.
        if (!inserted) return std::nullopt;
        added.push_back(*inserted);
    }
    return added;
}

// ---- RecentChatTable ----

std::shared_ptr<RecentChatTable> RecentChatTable::sharedRecentChatTable() {
    static platform::SharedSlot<RecentChatTable> slot;
    return slot.get();
}

RecentChatTable::RecentChatTable() {
    setTableName("recentChat");
}

ColumnTypes RecentChatTable::columnTypes() const {
    return columnsOfModel(RecentChatTableRow(), {{"unReadCount", " DEFAULT(0)"}, {"recentChatType", " DEFAULT(0)"}});
}

bool RecentChatTable::upgradeFromVersion(int64_t storedVersion) {
    // A table of an older version may lack later columns that every save and read names.
    auto current = imp();
    // Must come before the rebuild below, which already writes rows with the current columns.
    for (const auto& [name, type] : columnTypes()) addColumnIfMissing(*current, name, type);
    // Only stores older than version 18 get their public-account chats from the stored messages; a
    // failure there ends the upgrade before the indexes.
    if (storedBefore(storedVersion, 18) && !readPublicMsgToGenRecentChat()) return false;
    // By key for the saves, by send type newest first for the lists and counts.
    return createIndexIfMissing(*current, {"chatId", "sendType", "subSendType"}) &&
           createIndexIfMissing(*current, {"sendType", "dt"});
}

// Accepts chat rows and message rows mixed in one list. A message row is first turned into the
// chat row it stands for; a row of another type is skipped.
bool RecentChatTable::inserOrUpdateChatByMessageRows(const std::vector<std::shared_ptr<Model>>& rows,
                                                     bool autoAddUnreadCount, DBHelperImp& dbImp) {
    std::vector<ColumnValues> values;
    for (const auto& row : rows) {
        if (auto chat = std::dynamic_pointer_cast<RecentChatTableRow>(row)) {
            values.push_back(columnValuesOf(*chat));
        } else if (auto message = std::dynamic_pointer_cast<MessageTableRow>(row)) {
            values.push_back(columnValuesOf(*RecentMessageInfo::fromMessage(*message)));
        }
    }
    // Nothing to save counts as success, also when the rows given were of other types.
    if (values.empty()) return true;
    // The counter is never written from a row, and a row's kind never
    // turns a fixed row into an ordinary one (new rows are ordinary).
    std::vector<std::string> counters;
    if (autoAddUnreadCount) counters.push_back("unReadCount");
    return dbImp.batchSaveWithTableName(tableName(), {"chatId", "sendType", "subSendType"}, values, counters,
                                        {"unReadCount", "recentChatType"});
}

bool RecentChatTable::inserOrUpdateChatByMessageRows(const std::vector<std::shared_ptr<Model>>& rows,
                                                     bool autoAddUnreadCount) {
    return inserOrUpdateChatByMessageRows(rows, autoAddUnreadCount, *imp());
}

// Takes for each chat its newest message and the number of messages to add to the unread count.
// Chats are handled one after the other, and a failure returns at once without undoing the earlier
// ones, so the caller's transaction has to do that.
bool RecentChatTable::saveNewestMessages(
    sql::Database& db, const std::vector<std::pair<std::shared_ptr<MessageTableRow>, int64_t>>& chats) {
    const std::string table = quoteIdentifier(tableName());
    // These three columns identify a chat here, in the writer's key below and in the table's first
    // index; they have to stay the same in all three.
    const std::string key = " where \"chatId\" = ? and \"sendType\" = ? and \"subSendType\" = ?";
    auto storedTime = db.prepareStatement("select \"dt\" from " + table + key + " limit 1");
    // The sum is made in the database, on top of whatever count is stored. It needs a number
    // there, since null plus a number is null in SQL; the column's default is 0.
    auto count = db.prepareStatement("update " + table + " set \"unReadCount\" = \"unReadCount\" + ?" + key);
    if (!storedTime || !count) return false;
    std::vector<std::string> columns;
    for (const auto& column : RecentChatTableRow().columns()) columns.push_back(column.name);
    BatchWriter writer(db, tableName(), columns, {"chatId", "sendType", "subSendType"},
                       {"unReadCount", "recentChatType"});
    for (const auto& [newest, added] : chats) {
        auto chat = RecentMessageInfo::fromMessage(*newest);
        const SqlArguments keys{chat->chatId, chat->sendType, chat->subSendType};
        bool stored = false;
        std::optional<platform::Date> time;
        {
            // The result set ends with this block, before the chat's row is written and before the
            // same statement runs for the next chat.
            auto rs = storedTime->query(keys);
            if (!rs) return false;
            stored = rs->next();
            if (stored) time = rs->dateForColumnIndex(0);
        }
        if (!stored) {
            // A new chat starts with the added number as its count. The `continue` skips the
            // addition further down, which would count the messages twice.
            chat->unReadCount = added;
            if (!writer.insert(columnArgumentsOf(*chat))) return false;
            continue;
        }
        // The row is rewritten only by a message at least as new as the stored one, or when no
        // time is stored. With 10:00 stored, a message of 09:50 leaves the summary alone, and so
        // does one without a date; one of exactly 10:00 replaces it.
        if ((!time || (newest->dt && *newest->dt >= *time)) && writer.update(columnArgumentsOf(*chat)) < 0) {
            return false;
        }
        // Counted even when the row was not rewritten: an older message that arrives late is still
        // unread. With 2 stored and 3 added the count becomes 5.
        if (added > 0 && !count->execute({added, chat->chatId, chat->sendType, chat->subSendType})) return false;
    }
    return true;
}

bool RecentChatTable::updateChatName(const std::string& name, uint64_t sendType, int64_t subSendType,
                                     const std::string& chatId) {
    // A sub send type of -1 leaves that condition out, so the name then applies across the sub
    // types.
    messagesql::Conditions where;
    where.sendType(sendType).subSendType(subSendType).chatIdWhenGiven(chatId);
    SqlStatement condition = where.statement();
    // The new name goes first because its "?" stands in the set part, ahead of those of the
    // conditions.
    SqlArguments arguments{name};
    for (auto& value : condition.arguments) arguments.push_back(std::move(value));
    return imp()->excuteSql(SqlStatement("update " + quoteIdentifier(tableName()) + " set " +
                                             quoteIdentifier("chatName") + " = ? where " + condition.sql,
                                         arguments));
}

// Derives the public-account chats from the messages already stored. The alias "a" is needed
// because the inner select reads the same table as "b". Equal dates are settled by rowid: of rows
// 4 and 9 with the same date only 9 is left, so a chat yields one row.
bool RecentChatTable::readPublicMsgToGenRecentChat() {
    auto current = imp();
    // The newest public-account message of each chat: no later one in the same chat.
    messagesql::Conditions where("a");
    where.sendType(sendType::kPublicAccount)
        .raw(
            "not exists (select 1 from message b where b.sendType = a.sendType and b.chatId = a.chatId and "
            "(b.dt > a.dt or (b.dt = a.dt and b.rowid > a.rowid)))");
    auto newest = current->fetchDataWithSql(where.select("a.*", "message"), modelsFromResultSet<MessageTableRow>);
    std::vector<std::shared_ptr<Model>> rows(newest.begin(), newest.end());
    // No counting here: these messages were stored earlier and must not raise the unread counts.
    return inserOrUpdateChatByMessageRows(rows, false, *current);
}

// ---- MultiSendGroupTable ----

std::shared_ptr<MultiSendGroupTable> MultiSendGroupTable::sharedMultiSendGroupTable() {
    static platform::SharedSlot<MultiSendGroupTable> slot;
    return slot.get();
}

MultiSendGroupTable::MultiSendGroupTable() {
    setTableName("multiSendGroup");
}

ColumnTypes MultiSendGroupTable::columnTypes() const {
    return columnsOfModel(MultiSendGroupTableRow());
}

bool MultiSendGroupTable::insert(const MultiSendGroupTableRow& row) {
    return imp()->insertDataToTable(tableName(), columnValuesOf(row), {"uuid"}, true);
}

std::vector<std::shared_ptr<MultiSendGroupTableRow>> MultiSendGroupTable::list() {
    // The explicit order keeps the list the same from call to call; without it the database may
    // return rows in any order.
    return imp()->fetchDataWithSql(SqlStatement("select * from " + quoteIdentifier(tableName()) + " order by rowid"),
                                   modelsFromResultSet<MultiSendGroupTableRow>);
}

bool MultiSendGroupTable::removeByUUID(int64_t uuid) {
    // Removes the group's own row only. Its persons and contact groups lie in the two tables
    // below, each with its own removal.
    return imp()->delectDataFromTable(tableName(), ColumnValues{{"uuid", uuid}});
}

// ---- MultiSendGroupPersonTable ----

std::shared_ptr<MultiSendGroupPersonTable> MultiSendGroupPersonTable::sharedMultiSendGroupPersonTable() {
    static platform::SharedSlot<MultiSendGroupPersonTable> slot;
    return slot.get();
}

MultiSendGroupPersonTable::MultiSendGroupPersonTable() {
    setTableName("multiSendGroupPerson");
}

ColumnTypes MultiSendGroupPersonTable::columnTypes() const {
    return columnsOfModel(MultiSendGroupPersonTableRow());
}

// The type belongs to the key along with the id: person 5 of type 1 and person 5 of type 2 are two
// members of the same group.
bool MultiSendGroupPersonTable::insertPerson(const std::string& multiSendGroupId, int64_t personId,
                                             int32_t personType) {
    return imp()->insertDataToTable(
        tableName(), {{"multiSendGroupId", multiSendGroupId}, {"personId", personId}, {"personType", personType}},
        {"multiSendGroupId", "personId", "personType"}, true);
}

// Reads the ids and types in stored order, then asks the contacts lookup for the persons. Names
// and pictures are not stored with the group, so they come from the contacts at the time of the
// call.
std::vector<std::shared_ptr<PersonModel>> MultiSendGroupPersonTable::getPersonsByMultiSendGroupId(
    const std::string& multiSendGroupId) {
    auto rows = imp()->fetchDataWithSql(SqlStatement("select * from " + quoteIdentifier(tableName()) + " where " +
                                                         quoteIdentifier("multiSendGroupId") + " = ? order by rowid",
                                                     {multiSendGroupId}),
                                        modelsFromResultSet<MultiSendGroupPersonTableRow>);
    std::vector<std::pair<int64_t, int32_t>> ids;
    for (const auto& row : rows) ids.emplace_back(row->personId, row->personType);
    // A group without persons is answered without asking the contacts.
    if (ids.empty()) return {};
    return MsgContactsLookup::current()->personsByIds(ids);
}

bool MultiSendGroupPersonTable::removeByMultiSendGroupId(const std::string& multiSendGroupId) {
    return imp()->delectDataFromTable(tableName(), ColumnValues{{"multiSendGroupId", multiSendGroupId}});
}

// ---- MultiSendGroupGroupTable ----

std::shared_ptr<MultiSendGroupGroupTable> MultiSendGroupGroupTable::sharedMultiSendGroupGroupTable() {
    static platform::SharedSlot<MultiSendGroupGroupTable> slot;
    return slot.get();
}

MultiSendGroupGroupTable::MultiSendGroupGroupTable() {
    setTableName("multiSendGroupOfContactGroup");
}

ColumnTypes MultiSendGroupGroupTable::columnTypes() const {
    return columnsOfModel(MultiSendGroupGroupTableRow());
}

bool MultiSendGroupGroupTable::insertGroup(const std::string& multiSendGroupId, const std::string& groupId) {
    // Both columns form the key, so one contact group can belong to several saved groups.
    return imp()->insertDataToTable(tableName(), {{"multiSendGroupId", multiSendGroupId}, {"groupId", groupId}},
                                    {"multiSendGroupId", "groupId"}, true);
}

// Works as the persons' read does, with text ids and no type; an empty selection returns before
// the lookup.
std::vector<std::shared_ptr<GroupInfo>> MultiSendGroupGroupTable::getContactGroupsByMultiSendGroupId(
    const std::string& multiSendGroupId) {
    auto rows = imp()->fetchDataWithSql(SqlStatement("select * from " + quoteIdentifier(tableName()) + " where " +
                                                         quoteIdentifier("multiSendGroupId") + " = ? order by rowid",
                                                     {multiSendGroupId}),
                                        modelsFromResultSet<MultiSendGroupGroupTableRow>);
    std::vector<std::string> ids;
    for (const auto& row : rows) ids.push_back(row->groupId);
    if (ids.empty()) return {};
    return MsgContactsLookup::current()->groupsByIds(ids);
}

bool MultiSendGroupGroupTable::removeByMultiSendGroupId(const std::string& multiSendGroupId) {
    return imp()->delectDataFromTable(tableName(), ColumnValues{{"multiSendGroupId", multiSendGroupId}});
}

// ---- QojMessageTable ----

std::shared_ptr<QojMessageTable> QojMessageTable::sharedQojMessageTable() {
    static platform::SharedSlot<QojMessageTable> slot;
    return slot.get();
}

QojMessageTable::QojMessageTable() {
    setTableName("QojMessageTable");
}

ColumnTypes QojMessageTable::columnTypes() const {
    // The primary key allows one row per message id, so a message that the repeated polls bring
    // again cannot become a second row. Without a given value a message counts as unread.
    return columnsOfModel(QojMessageTableRow(), {{"msgId", " PRIMARY KEY"}, {"isReaded", " DEFAULT(0)"}});
}

}  // namespace quv
