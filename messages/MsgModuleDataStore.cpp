// The message store's reads, counts, marks and deletions.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "contacts/ContactModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/AttachmentTables.h"
#include "data/DBHelper.h"
#include "data/DataResCache.h"
#include "data/ModelDates.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "messages/MessageSql.h"
#include "messages/MessageTables.h"
#include "messages/MsgContactsLookup.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"

namespace quv {

using messagesql::Conditions;
using messagesql::limitClause;

namespace {

// Turns method arguments into SQL conditions, runs them through the shared database helper and
// maps the rows to models. Most public methods are thin and hand their conditions to the
// file-local store functions, which page, fill, mark or delete. Messages come from SQL bare and
// get their pictures and voice in a second step, which the reads by person or group leave out.
// Conversation lists read recentChat first, drop groups the address book has lost, then attach the
// newest message. Marking and deleting use one set of conditions for message and then recentChat,
// so the columns named must exist in both tables.
constexpr const char* kMessageTableName = "message";
constexpr const char* kRecentChatTableName = "recentChat";

// Asked for on each call instead of being kept, so a read uses the implementation the helper holds
// at that moment.
std::shared_ptr<DBHelperImp> storeImp() {
    return DBHelper::sharedDBHelper()->imp();
}

// The tail follows the conditions and carries the order and limit. The result has column values
// but no attachments, so callers that need those run storeFillAll on it.
MsgModuleData::MessageList storeMessagesWhere(const Conditions& where, const std::string& tail) {
    return storeImp()->fetchDataWithSql(where.select("*", kMessageTableName, tail), modelsFromResultSet<MessageInfo>);
}

// A message completed with its stored pictures and voice and, while it is
// not sent, the ones it still has in memory.
void storeFillWith(MessageInfo& message, std::vector<std::shared_ptr<ImageModel>> images,
                   std::shared_ptr<AudioModel> audio) {
    message.fillContentOfKind();
    message.images = std::move(images);
    // Emptied first so that filling the same message twice does not pile up voices. A message ends
    // up with one stored voice at most.
    message.audios.clear();
    if (audio) message.audios.push_back(std::move(audio));
    if (message.sendState != sendState::kSent) {
        auto cache = DataResCache::sharedDataResCache();
        message.imagesCaching = cache->imagesForKey(message.msgId);
        message.audiosCaching = cache->audiosForKey(message.msgId);
    }
}

// Messages completed as fillMessageInfo completes one, their attachments
// read in two queries per set of ids rather than two per message.
void storeFillAll(const MsgModuleData::MessageList& messages) {
    // Bounds the id list handed to one query: 900 messages are read as 400, 400 and 100.
    constexpr size_t kIdsPerRead = 400;
    for (size_t first = 0; first < messages.size(); first += kIdsPerRead) {
        const size_t end = std::min(messages.size(), first + kIdsPerRead);
        std::vector<std::string> ids;
        for (size_t i = first; i < end; ++i) {
            // The list may hold nullptr, because storeRecentList passes on the empty slots of
            // conversations without messages. Both loops skip them, so positions stay aligned.
            if (messages[i]) ids.push_back(messages[i]->msgId);
        }
        auto images = ImageTable::sharedImageTable()->getImagesOfOwners({MasterType::kMessage}, ids);
        auto audios = AudioTable::sharedAudioTable()->getFirstAudioOfOwners(MasterType::kMessage, ids);
        for (size_t i = first; i < end; ++i) {
            if (!messages[i]) continue;
            // Pictures are keyed by owner type and id, voices by id alone. Entries are copied out
            // of the maps, not moved, so two rows with the same msgId both get their attachments
            // and share the model objects.
            auto pictures = images.find({MasterType::kMessage, messages[i]->msgId});
            auto voice = audios.find(messages[i]->msgId);
            storeFillWith(*messages[i],
                          pictures == images.end() ? std::vector<std::shared_ptr<ImageModel>>{} : pictures->second,
                          voice == audios.end() ? nullptr : voice->second);
        }
    }
}

// A page on one side of a date: the `size` nearest the date (newest first
// before it, oldest first after it), returned in the asked order.
MsgModuleData::MessageList storePage(Conditions where, const MsgModuleData::OptionalDate& date, bool earlier,
                                     int64_t size, bool oldestFirst) {
    // The conditions were taken by value, so the date added here does not reach the caller's copy.
    if (earlier) {
        where.earlierThan(date);
    } else {
        where.laterThan(date);
    }
    // The order must start at the date, since the limit cuts off the far end. The rowid settles
    // messages with equal dates, which keeps their order stable between reads.
    std::string order = earlier ? " order by dt desc, rowid desc" : " order by dt asc, rowid asc";
    auto messages = storeMessagesWhere(where, order + limitClause(size));
    // Rows arrive newest first before the date and oldest first after it, so they are turned round
    // just when that differs from the order asked. With messages dated 1 to 5, date 10 and size 2,
    // the earlier side reads 5, 4 and returns 4, 5 when oldestFirst is true.
    if (earlier == oldestFirst) std::reverse(messages.begin(), messages.end());
    return messages;
}

// Whether a conversation is left out because it is a group conversation
// whose group the address book no longer has.
bool storeGroupIsGone(const RecentChatTableRow& chat) {
    // Other send types have no group to look up and are kept.
    if (chat.sendType != sendType::kGroup) return false;
    return MsgContactsLookup::current()->groupById(chat.chatId, chat.chatType) == nullptr;
}

// The newest message of each conversation (nullptr for one without
// messages), in one statement per set of conversations: each conversation's
// send type, sub send type (-1: any) and chat id travel bound, and each
// newest message is found through the index of its conversation, as one
// read per conversation would find it.
template <class Chat>
std::vector<std::shared_ptr<MessageInfo>> storeNewestOfChats(const std::vector<std::shared_ptr<Chat>>& chats) {
    constexpr size_t kChatsPerRead = 200;  // four values each, well below the bound-value limit
    // One slot per conversation, in the order given. Callers rely on newest[i] belonging to
    // chats[i], and a slot no row reaches stays nullptr.
    std::vector<std::shared_ptr<MessageInfo>> newest(chats.size());
    for (size_t first = 0; first < chats.size(); first += kChatsPerRead) {
        const size_t end = std::min(chats.size(), first + kChatsPerRead);
        std::string wanted;
        SqlArguments values;
        for (size_t i = first; i < end; ++i) {
            wanted += i == first ? "(?, ?, ?, ?)" : ", (?, ?, ?, ?)";
            // The position in the whole list travels with the conversation and comes back as
            // newestOfChat, so the rows may arrive in whatever order the database picks. The
            // second set starts at 200, not at 0.
            values.insert(values.end(), {SqlValue(static_cast<int64_t>(i)), SqlValue(chats[i]->chatId),
                                         SqlValue(chats[i]->sendType), SqlValue(chats[i]->subSendType)});
        }
        // For a conversation without messages the inner select gives NULL, the join finds no
        // partner and no row comes back. Equal dates are settled by the higher rowid, matching the
        // order of the paged reads.
        const SqlStatement select(
            "with wanted(newestOfChat, chatId, sendType, subSendType) as (values " + wanted +
                ") select wanted.newestOfChat, newest.* from wanted join message newest on newest.rowid = "
                "(select rowid from message where chatId = wanted.chatId and sendType = wanted.sendType and "
                "(wanted.subSendType = -1 or subSendType = wanted.subSendType) order by dt desc, rowid desc limit 1)",
            std::move(values));
        storeImp()->fetchDataWithSql(select, [&](sql::ResultSet* rs) {
            while (rs && rs->next()) {
                const int64_t at = rs->longLongIntForColumn("newestOfChat");
                auto message = std::make_shared<MessageInfo>();
                // The position is checked against the current set before it is used as an index,
                // and a row that cannot fill the model leaves its slot empty.
                if (at >= static_cast<int64_t>(first) && at < static_cast<int64_t>(end) &&
                    fillModelFromRow(*message, *rs)) {
                    newest[static_cast<size_t>(at)] = std::move(message);
                }
            }
        });
    }
    return newest;
}

// The statement must yield the columns of recentChat, because its rows are mapped straight to
// RecentMessageInfo. Its order is kept in the result.
MsgModuleData::RecentList storeRecentList(const SqlStatement& select) {
    auto chats = storeImp()->fetchDataWithSql(select, modelsFromResultSet<RecentMessageInfo>);
    MsgModuleData::RecentList result;
    for (auto& chat : chats) {
        // Lost groups go before the newest messages are read, so no lookup is spent on them and
        // the two lists below line up by index.
        if (!storeGroupIsGone(*chat)) result.push_back(std::move(chat));
    }
    const auto newest = storeNewestOfChats(result);
    for (size_t i = 0; i < result.size(); ++i) result[i]->data = newest[i];
    // The list shares its message objects with result[i]->data, so filling them here also
    // completes the conversations already linked above.
    storeFillAll(newest);
    return result;
}

std::string storeRoleIdText() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return role ? std::to_string(role->roleId) : std::string();
}

// The numeric form is for comparing with senderId, the text form above for receiverId. Without a
// current role this one gives 0.
int64_t storeRoleId() {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return role ? role->roleId : 0;
}

// "update <table> set <assignment> where <conditions>".
bool storeUpdate(const std::string& table, const std::string& assignment, const Conditions& where) {
    // The assignment goes into the statement as plain text and just the values of the conditions
    // are bound, so callers pass fixed text such as "isReaded = 1".
    SqlStatement condition = where.statement();
    return storeImp()->excuteSql(SqlStatement(
        "update " + quoteIdentifier(table) + " set " + assignment + " where " + condition.sql, condition.arguments));
}

// Marks the matching messages read and their conversations without unread
// ones, touching only the rows that change (an unknown count, NULL, is
// cleared as well).
void storeMarkRead(const Conditions& where) {
    // Works on a copy, as the unread condition fits the message table alone and must not leak into
    // the recentChat update below.
    Conditions unread = where;
    unread.raw(MessageTable::kUnreadRows);
    storeUpdate(kMessageTableName, "isReaded = 1", unread);
    Conditions counted = where;
    counted.raw(counted.column("unReadCount") + " is null or " + counted.column("unReadCount") + " <> 0");
    storeUpdate(kRecentChatTableName, "unReadCount = 0", counted);
}

// Deletes the messages that match with their attachment rows and cache
// entries, and the matching conversations other than fixed ones.
void storeDeleteMessages(const Conditions& messages, const Conditions& chats) {
    auto imp = storeImp();
    // The ids have to be collected before the rows go, since afterwards nothing would tell which
    // attachments belonged to them. Rows sharing an id yield it once.
    auto ids = imp->fetchDataWithSql(messages.select("distinct msgId", kMessageTableName), [](sql::ResultSet* rs) {
        std::vector<std::string> found;
        while (rs && rs->next()) found.push_back(rs->stringForColumn("msgId").value_or(std::string()));
        return found;
    });
    imp->delectDataFromTable(kMessageTableName, messages.statement());
    // With no matching message there are no attachments to remove, but the conversations below are
    // still deleted.
    if (!ids.empty()) {
        ImageTable::sharedImageTable()->removeImageWithMasterType(MasterType::kMessage, ids);
        AudioTable::sharedAudioTable()->removeAudioWithMasterType(MasterType::kMessage, ids);
        auto cache = DataResCache::sharedDataResCache();
        for (const auto& id : ids) {
            cache->clearImagesForKey(id);
            cache->clearAudiosForKey(id);
        }
    }
    // The exclusion applies to the conversation rows alone: a fixed conversation keeps its row
    // while its matching messages are deleted.
    Conditions notFixed = chats;
    notFixed.notFixed();
    imp->delectDataFromTable(kRecentChatTableName, notFixed.statement());
}

}  // namespace

// ---- Pages ----

MsgModuleData::MessageList MsgModuleData::getMessagesByChatId(const std::string& chatId, uint64_t sendType,
                                                              EarlierThan date, int64_t size) {
    Conditions where;
    where.where("chatId", "=", chatId).sendType(sendType);
    // The page before the date is picked from its newest end but returned oldest first.
    auto messages = storePage(where, date.date, true, size, true);
    storeFillAll(messages);
    return messages;
}

MsgModuleData::MessageList MsgModuleData::getMessagesByChatId(const std::string& chatId, uint64_t sendType,
                                                              LaterThan date, int64_t size) {
    Conditions where;
    where.where("chatId", "=", chatId).sendType(sendType);
    // Takes the messages that directly follow the date, so repeated calls with the last date seen
    // walk forward through the conversation.
    auto messages = storePage(where, date.date, false, size, true);
    storeFillAll(messages);
    return messages;
}

// Returns messages without attachments, unlike the reads by chat id; a caller that shows pictures
// or voice has to run fillMessageInfo on them. The numeric person id is turned into text to match
// chatId.
MsgModuleData::MessageList MsgModuleData::getMessagesByPerson(const PersonModel& person, EarlierThan date,
                                                              int64_t size) {
    Conditions where;
    where.where("chatId", "=", std::to_string(person.personId)).sendType(sendType::kPerson);
    return storePage(where, date.date, true, size, true);
}

MsgModuleData::MessageList MsgModuleData::getMessagesByPerson(const PersonModel& person, LaterThan date, int64_t size) {
    Conditions where;
    where.where("chatId", "=", std::to_string(person.personId)).sendType(sendType::kPerson);
    return storePage(where, date.date, false, size, true);
}

// Unfilled like the reads by person. The group is matched by id and send type, without its chat
// type.
MsgModuleData::MessageList MsgModuleData::getMessagesByGroup(const GroupInfo& group, EarlierThan date, int64_t size) {
    Conditions where;
    where.where("chatId", "=", group.groupId).sendType(sendType::kGroup);
    return storePage(where, date.date, true, size, true);
}

MsgModuleData::MessageList MsgModuleData::getMessagesByGroup(const GroupInfo& group, LaterThan date, int64_t size) {
    Conditions where;
    where.where("chatId", "=", group.groupId).sendType(sendType::kGroup);
    return storePage(where, date.date, false, size, true);
}

// ---- Filtered reads ----

MsgModuleData::MessageList MsgModuleData::getMessagesWithSendType(uint64_t sendType, int64_t subSendType,
                                                                  const OptionalChatId& chatId, int64_t size,
                                                                  EarlierThan date, bool isAsc) {
    // The two zeros stand for any sender type and any message type.
    return getMessagesWithSendType(sendType, subSendType, chatId, 0, 0, size, date, isAsc);
}

MsgModuleData::MessageList MsgModuleData::getMessagesWithSendType(uint64_t sendType, int64_t subSendType,
                                                                  const OptionalChatId& chatId, int64_t size,
                                                                  LaterThan date, bool isAsc) {
    Conditions where;
    where.sendType(sendType).subSendType(subSendType).chatIdWhenGiven(chatId).laterThan(date.date);
    // Picks the newest messages after the date, not those nearest to it as storePage would. With
    // messages dated 11 to 15, date 10 and size 2, it reads 15 and 14, where storePage would read
    // 11 and 12.
    auto messages = storeMessagesWhere(where, " order by dt desc, rowid desc" + limitClause(size));
    if (isAsc) std::reverse(messages.begin(), messages.end());
    storeFillAll(messages);
    return messages;
}

MsgModuleData::MessageList MsgModuleData::getMessagesWithSendType(uint64_t sendType, int64_t subSendType,
                                                                  const OptionalChatId& chatId, int32_t userType,
                                                                  uint64_t msgType, int64_t size, EarlierThan date,
                                                                  bool isAsc) {
    Conditions where;
    where.sendType(sendType).subSendType(subSendType).chatIdWhenGiven(chatId);
    // Zero means no filter for both values, so rows that hold 0 cannot be asked for separately.
    if (userType != 0) where.where("senderType", "=", userType);
    if (msgType != 0) where.where("messageType", "=", msgType);
    auto messages = storePage(where, date.date, true, size, isAsc);
    storeFillAll(messages);
    return messages;
}

MsgModuleData::MessageList MsgModuleData::getSMSByChatId(const std::string& chatId, EarlierThan date, int64_t size) {
    Conditions where;
    where.where("chatId", "=", chatId).sendType(sendType::kSmsAndNotice);
    // Returned newest first, the reverse of what getMessagesByChatId gives for the same side of a
    // date.
    auto messages = storePage(where, date.date, true, size, false);
    storeFillAll(messages);
    return messages;
}

MsgModuleData::MessageList MsgModuleData::getSMSByChatId(const std::string& chatId, LaterThan date, int64_t size) {
    Conditions where;
    where.where("chatId", "=", chatId).sendType(sendType::kSmsAndNotice).laterThan(date.date);
    // Here too the limit keeps the newest messages after the date, newest first.
    auto messages = storeMessagesWhere(where, " order by dt desc, rowid desc" + limitClause(size));
    storeFillAll(messages);
    return messages;
}

// There is no limit, so the whole conversation is loaded and filled. Without a chat id that
// becomes every message of the send type.
MsgModuleData::MessageList MsgModuleData::getMessagesByChatId(const OptionalChatId& chatId, uint64_t sendType,
                                                              bool timeAsc) {
    Conditions where;
    where.sendType(sendType);
    if (chatId) where.where("chatId", "=", *chatId);
    auto messages =
        storeMessagesWhere(where, timeAsc ? " order by dt asc, rowid asc" : " order by dt desc, rowid desc");
    storeFillAll(messages);
    return messages;
}

std::shared_ptr<MessageInfo> MsgModuleData::getNewestMessageWithSendType(uint64_t sendType, int64_t subSendType,
                                                                         const OptionalChatId& chatId) {
    // Starts from the conversations, not from the messages, so a message counts only if its
    // conversation has a row that is not fixed and, for a group, the address book still has that
    // group.
    Conditions chats;
    chats.sendType(sendType).subSendType(subSendType).chatIdOrAny(chatId).notFixed();
    auto rows =
        storeImp()->fetchDataWithSql(chats.select("*", kRecentChatTableName), modelsFromResultSet<RecentChatTableRow>);
    std::erase_if(rows, [](const auto& chat) { return storeGroupIsGone(*chat); });
    std::shared_ptr<MessageInfo> newest;
    for (const auto& candidate : storeNewestOfChats(rows)) {
        // On equal dates the candidate met first stays, and the conversations were read without a
        // set order, so such a tie has no defined winner.
        if (candidate && (!newest || candidate->dt > newest->dt)) newest = candidate;
    }
    // The winner alone is filled, which spares the attachment reads for the others. With no winner
    // the call returns without doing anything.
    fillMessageInfo(newest);
    return newest;
}

// ---- Conversation lists ----

MsgModuleData::RecentList MsgModuleData::getRecentMessagesWithSendType(uint64_t sendType, int64_t subSendType) {
    Conditions where;
    where.sendType(sendType).subSendType(subSendType).notFixed();
    return storeRecentList(where.select("*", kRecentChatTableName, " order by dt desc, rowid desc"));
}

MsgModuleData::RecentList MsgModuleData::getRecentNotiNSMS() {
    // Limited to the two sub types, so conversations of other sub types under the same send type
    // do not show up here.
    Conditions where;
    where.sendType(sendType::kSmsAndNotice)
        .raw(where.column("subSendType") + " in (?, ?)", {subSendType::kSms, subSendType::kNotice})
        .notFixed();
    return storeRecentList(where.select("*", kRecentChatTableName, " order by dt desc, rowid desc"));
}

MsgModuleData::RecentList MsgModuleData::getRecentMultiSendMessageFromMe() {
    // The alias keeps the conversation columns apart from those of the joined message, as both
    // tables have chatId and sendType. The join tests the message the conversation row names by
    // msgId, so a row whose message is gone drops out. A NULL receiver is read as empty text,
    // because a comparison with NULL would discard the row.
    Conditions where("r");
    where.sendType(sendType::kSmsAndNotice)
        .notFixed()
        .raw("m.senderId = ? and ifnull(m.receiverId, '') <> ?", {storeRoleId(), storeRoleIdText()});
    return storeRecentList(
        SqlStatement("select r.* from recentChat r join message m on m.msgId = r.msgId and m.chatId = r.chatId where " +
                         where.statement().sql + " order by r.dt desc, r.rowid desc",
                     where.statement().arguments));
}

MsgModuleData::RecentList MsgModuleData::getRecentMultiSendMessageToMe() {
    // A message the current role sent to itself lands here and not in the list above, which
    // demands a different receiver.
    Conditions where("r");
    where.sendType(sendType::kSmsAndNotice).notFixed().raw("m.receiverId = ?", {storeRoleIdText()});
    return storeRecentList(
        SqlStatement("select r.* from recentChat r join message m on m.msgId = r.msgId and m.chatId = r.chatId where " +
                         where.statement().sql + " order by r.dt desc, r.rowid desc",
                     where.statement().arguments));
}

// ---- Counts ----

int64_t MsgModuleData::getMessageUnreadCountWithSendType(uint64_t sendType, int64_t subSendType,
                                                         const OptionalChatId& chatId) {
    Conditions where;
    where.sendType(sendType).subSendType(subSendType).chatIdOrAny(chatId).notFixed();
    // Other send types need no address book check, so the database can add up the counts by
    // itself.
    if (sendType != sendType::kGroup)
        return storeImp()->sumRowToTable(kRecentChatTableName, "unReadCount", where.statement());
    // A group conversation counts while the address book has its group: only
    // the conversations with unread messages are looked up.
    where.raw(where.column("unReadCount") + " <> 0");
    auto chats = storeImp()->fetchDataWithSql(
        where.select("chatId, chatType, unReadCount", kRecentChatTableName), [](sql::ResultSet* rs) {
            std::vector<RecentChatTableRow> found;
            while (rs && rs->next()) {
                RecentChatTableRow chat;
                // Set by hand because the column is not selected. Left unset, storeGroupIsGone
                // might not take the row for a group and would then count lost groups too.
                chat.sendType = sendType::kGroup;
                chat.chatId = rs->stringForColumn("chatId").value_or("");
                chat.chatType = static_cast<int32_t>(rs->longLongIntForColumn("chatType"));
                chat.unReadCount = rs->longLongIntForColumn("unReadCount");
                found.push_back(std::move(chat));
            }
            return found;
        });
    int64_t sum = 0;
    for (const auto& chat : chats) {
        // With counts 3, 4 and 2, where the group holding 4 is gone, the sum is 5.
        if (!storeGroupIsGone(chat)) sum += chat.unReadCount;
    }
    return sum;
}

// Counts unread rows in the message table instead of adding up the conversation counters. It
// therefore includes messages of fixed conversations and of groups the address book has lost, and
// can differ from the overload above.
int64_t MsgModuleData::getMessageUnreadCountWithSendType(uint64_t sendType, int64_t subSendType,
                                                         const OptionalChatId& chatId, int32_t userType,
                                                         uint64_t msgType) {
    Conditions where;
    where.sendType(sendType).subSendType(subSendType).chatIdWhenGiven(chatId).raw(MessageTable::kUnreadRows);
    if (userType != 0) where.where("senderType", "=", userType);
    if (msgType != 0) where.where("messageType", "=", msgType);
    return storeImp()->countRowToTable(kMessageTableName, where.statement());
}

// ---- Marks ----

void MsgModuleData::setMessageReadedByChatId(const OptionalChatId& chatId, uint64_t sendType) {
    markMessageReadedWithSendType(sendType, subSendType::kAny, chatId);
}

void MsgModuleData::markMessageReadedWithSendType(uint64_t sendType, int64_t subSendType,
                                                  const OptionalChatId& chatId) {
    Conditions where;
    where.sendType(sendType).subSendType(subSendType).chatIdWhenGiven(chatId);
    // Updates the messages and the conversation counters together, which keeps the two unread
    // counts in step.
    storeMarkRead(where);
}

// Marks the voice attachment as played in its own table; the read mark of the message itself is
// not changed here.
void MsgModuleData::markMessageAudioReadedByMsgId(const std::string& msgId) {
    AudioTable::sharedAudioTable()->markReadedByType(MasterType::kMessage, msgId);
}

void MsgModuleData::markBlockGroupsMessageToReaded() {
    auto lookup = MsgContactsLookup::current();
    for (int32_t type : {chatType::kClassGroup, chatType::kDiscussionGroup, chatType::kCommitteeGroup}) {
        if (!lookup->isGroupTypeBlocked(type)) continue;
        // Covers the groups of the blocked type as a whole, whichever group it is. Messages stored
        // later stay unread until this runs again.
        Conditions where;
        where.sendType(sendType::kGroup).where("chatType", "=", type);
        storeMarkRead(where);
    }
}

// ---- Filling ----

void MsgModuleData::fillMessageInfo(const std::shared_ptr<Model>& model) {
    // A conversation is completed through the message it carries. If that is null, or the model is
    // of neither type, the cast below yields null and nothing happens.
    if (auto recent = std::dynamic_pointer_cast<RecentMessageInfo>(model)) {
        fillMessageInfo(recent->data);
        return;
    }
    auto message = std::dynamic_pointer_cast<MessageInfo>(model);
    if (!message) return;
    auto audios = AudioTable::sharedAudioTable()->getAudiosWithMasterType(MasterType::kMessage, message->msgId);
    // Takes the first stored voice, as storeFillAll does, so a message looks the same whichever
    // way it was filled.
    storeFillWith(*message,
                  ImageTable::sharedImageTable()->getImagesWithMasterType(MasterType::kMessage, message->msgId),
                  audios.empty() ? nullptr : audios.front());
}

bool MsgModuleData::isResendMessage(const platform::Notification& notification) {
    const auto& info = notification.userInfo();
    auto found = info.find("IS_RE_SEND_MESSAGE_KEY");
    // A missing key means an ordinary message. Info that is not a JSON object ends here as well,
    // since find then returns end().
    if (found == info.end()) return false;
    // The type is tested first because get<bool> throws on a number. So true and 1 give true, 0
    // gives false, and a string such as "true" gives false.
    if (found->is_boolean()) return found->get<bool>();
    if (found->is_number()) return found->get<double>() != 0;
    return false;
}

// ---- Deletion ----

void MsgModuleData::deleteMessageWithSendType(uint64_t sendType, int64_t subSendType, const OptionalChatId& chatId) {
    deleteMessageWithSendType(sendType, subSendType, chatId, nullptr);
}

void MsgModuleData::deleteMessageWithSendType(uint64_t sendType, int64_t subSendType, const OptionalChatId& chatId,
                                              std::function<void()> completeBlock) {
    Conditions where;
    where.sendType(sendType).subSendType(subSendType).chatIdWhenGiven(chatId);
    storeDeleteMessages(where, where);
    // The deletion has finished on the calling thread by now. Listeners are told on the main queue
    // first and the completion runs after them, so it can count on their having been notified. The
    // notification is the same for every send type.
    platform::dispatch::main().async([completeBlock = std::move(completeBlock)] {
        platform::NotificationCenter::defaultCenter()->post(notification::kDeleteGroupMsg);
        if (completeBlock) completeBlock();
    });
}

void MsgModuleData::removeMultiSendGroupAndMsgByUUID(int64_t uuid) {
    // The text form of the uuid links the pieces: it is the group id of the person and group rows,
    // the stored value in KeyValue and the chatId of the messages.
    const std::string key = std::to_string(uuid);
    MultiSendGroupTable::sharedMultiSendGroupTable()->removeByUUID(uuid);
    MultiSendGroupPersonTable::sharedMultiSendGroupPersonTable()->removeByMultiSendGroupId(key);
    MultiSendGroupGroupTable::sharedMultiSendGroupGroupTable()->removeByMultiSendGroupId(key);
    // The remembered receivers that led to this group, so a later send to them starts a new one.
    storeImp()->delectDataFromTable(
        "KeyValue", SqlStatement(quoteIdentifier("val") + " = ? and " + quoteIdentifier("remark") + " in (?, ?)",
                                 {key, "选择多人的群发消息", "选择多组的群发消息"}));
    Conditions where;
    where.where("chatId", "=", key);
    // Comes after the group's own tables are cleared, and the notification after both, so
    // listeners that read again find neither.
    storeDeleteMessages(where, where);
    platform::NotificationCenter::defaultCenter()->postOnMain(notification::kDeletedMsg);
}

void MsgModuleData::removeAllMessage() {
    Conditions all;
    // A condition that holds for every row, which lets the full deletion take the same path as the
    // others. Fixed conversations keep their rows even here.
    all.raw("1 = 1");
    storeDeleteMessages(all, all);
    // Sweeps up attachment rows whose message had already gone; the deletion above reaches just
    // those whose ids it found in the message table.
    ImageTable::sharedImageTable()->removeAllImageWithMasterType(MasterType::kMessage);
    AudioTable::sharedAudioTable()->removeAllAudioWithMasterType(MasterType::kMessage);
    // Only the message keys were cleared from the files; the memory caches go whole.
    auto cache = DataResCache::sharedDataResCache();
    cache->imagesCache().removeAll();
    cache->audiosCache().removeAll();
    platform::NotificationCenter::defaultCenter()->postOnMain(notification::kDeletedMsg);
}

// ---- Time-out ----

void MsgModuleData::setSendingMessageToFailWithOverTime() {
    if (!QuvGlobal::sharedQuvGlobal()->getIsLogin()) return;
    // Messages still being sent after a minute count as failed. At 12:00:00 one dated 11:59:00 is
    // marked, while one dated 11:59:30 gets more time.
    platform::Date cutoff = platform::Date::now().addingSeconds(-60);
    Conditions where;
    where.raw(MessageTable::kSendingRows).where("dt", "<=", messagesql::dateText(cutoff));
    // Changes the stored rows alone: message objects already loaded keep their old state, and no
    // notification is posted.
    storeUpdate(kMessageTableName, "sendState = -1", where);
}

}  // namespace quv
