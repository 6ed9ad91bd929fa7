#pragma once
// The six message tables of the role database: the messages ("message"),
// the conversations ("recentChat"), the saved receiver groups of group
// messages with their persons and contact groups, and the partner site's
// messages ("QojMessageTable").
//
// Every operation acts on the database open at the time of the call; values
// travel bound, so an id holding quotes or commas selects only its own rows.
// Failures answer NO or an empty list and never throw.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/BaseTable.h"

namespace quv {

class GroupInfo;
class Model;
class MessageTableRow;
class MultiSendGroupTableRow;
class PersonModel;

class MessageTable : public BaseTable {
public:
    static constexpr int64_t kVersion = 27;
    // The rows of the table's two partial indexes, the unread messages by
    // conversation and the messages still sending by date. A statement uses
    // an index only when its conditions repeat these literal terms.
    static constexpr const char* kUnreadRows = "isReaded = 0";
    static constexpr const char* kSendingRows = "sendState = 0";

    static std::shared_ptr<MessageTable> sharedMessageTable();
    MessageTable();

    int64_t schemaVersion() const override { return kVersion; }

    // Insert, or update the row of the same "msgId" and "chatId".
    bool saveMessage(const MessageTableRow& message);
    bool saveMessage(const MessageTableRow& message, DBHelperImp& dbImp);
    // Saves many messages on a connection, inside the caller's transaction,
    // through prepared statements: a message already stored (the same
    // "msgId" and "chatId") is updated but keeps its read mark, a new one is
    // inserted. Answers per row whether it was new; nullopt when a statement
    // failed (the caller then rolls back).
    std::optional<std::vector<bool>> saveMessages(sql::Database& db,
                                                  const std::vector<std::shared_ptr<MessageTableRow>>& rows);

protected:
    ColumnTypes columnTypes() const override;
    // Adds the columns of later versions and the indexes: the save key
    // ("msgId", "chatId") and a conversation's messages by time ("sendType",
    // "chatId", "dt"). Rows stay.
    bool upgradeFromVersion(int64_t storedVersion) override;
};

class RecentChatTable : public BaseTable {
public:
    static constexpr int64_t kVersion = 20;

    static std::shared_ptr<RecentChatTable> sharedRecentChatTable();
    RecentChatTable();

    int64_t schemaVersion() const override { return kVersion; }

    // Saves the conversations of message rows (MessageTableRow) or
    // conversation models (RecentChatTableRow), keyed by "chatId",
    // "sendType" and "subSendType". With `autoAddUnreadCount` a new
    // conversation starts at 1 unread and a known one counts one more;
    // without it the count stays (0 for a new one). Other models are skipped.
    bool inserOrUpdateChatByMessageRows(const std::vector<std::shared_ptr<Model>>& rows, bool autoAddUnreadCount,
                                        DBHelperImp& dbImp);
    bool inserOrUpdateChatByMessageRows(const std::vector<std::shared_ptr<Model>>& rows, bool autoAddUnreadCount);
    // Saves the conversations of a stored batch on a connection, inside the
    // caller's transaction: per conversation the batch's newest message and
    // how many of its messages were new to the store. The conversation's
    // name and newest message move only when that message is not older than
    // the stored one; its unread count grows by the new messages (a new
    // conversation starts at that count). False when a statement failed.
    bool saveNewestMessages(sql::Database& db,
                            const std::vector<std::pair<std::shared_ptr<MessageTableRow>, int64_t>>& chats);
    // Renames the matching conversations (sub send type -1: any; "": any chat).
    bool updateChatName(const std::string& name, uint64_t sendType, int64_t subSendType, const std::string& chatId);
    // One conversation per chat of the stored public-account messages, with
    // its newest message; unread not counted.
    bool readPublicMsgToGenRecentChat();

protected:
    ColumnTypes columnTypes() const override;
    // Adds the columns an older table lacks; before version 18 rebuilds the
    // public-account conversations; indexes the conversation key.
    bool upgradeFromVersion(int64_t storedVersion) override;
};

class MultiSendGroupTable : public BaseTable {
public:
    static std::shared_ptr<MultiSendGroupTable> sharedMultiSendGroupTable();
    MultiSendGroupTable();

    bool insert(const MultiSendGroupTableRow& row);
    // Every row in stored order.
    std::vector<std::shared_ptr<MultiSendGroupTableRow>> list();
    bool removeByUUID(int64_t uuid);

protected:
    ColumnTypes columnTypes() const override;
};

class MultiSendGroupPersonTable : public BaseTable {
public:
    static std::shared_ptr<MultiSendGroupPersonTable> sharedMultiSendGroupPersonTable();
    MultiSendGroupPersonTable();

    bool insertPerson(const std::string& multiSendGroupId, int64_t personId, int32_t personType);
    // The stored persons chosen for the group, in pinyin order of name; empty when none.
    std::vector<std::shared_ptr<PersonModel>> getPersonsByMultiSendGroupId(const std::string& multiSendGroupId);
    bool removeByMultiSendGroupId(const std::string& multiSendGroupId);

protected:
    ColumnTypes columnTypes() const override;
};

class MultiSendGroupGroupTable : public BaseTable {
public:
    static std::shared_ptr<MultiSendGroupGroupTable> sharedMultiSendGroupGroupTable();
    MultiSendGroupGroupTable();

    bool insertGroup(const std::string& multiSendGroupId, const std::string& groupId);
    // The stored contact groups chosen for the group, without members, in stored order.
    std::vector<std::shared_ptr<GroupInfo>> getContactGroupsByMultiSendGroupId(const std::string& multiSendGroupId);
    bool removeByMultiSendGroupId(const std::string& multiSendGroupId);

protected:
    ColumnTypes columnTypes() const override;
};

class QojMessageTable : public BaseTable {
public:
    static std::shared_ptr<QojMessageTable> sharedQojMessageTable();
    QojMessageTable();

protected:
    ColumnTypes columnTypes() const override;
};

}  // namespace quv
