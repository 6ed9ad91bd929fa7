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
#include <string>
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
    static std::shared_ptr<MessageTable> sharedMessageTable();
    MessageTable();

    // Insert, or update the row of the same "msgId" and "chatId".
    bool saveMessage(const MessageTableRow& message);
    bool saveMessage(const MessageTableRow& message, DBHelperImp& dbImp);

    bool createTableIfNotExist() override;

protected:
    ColumnTypes columnTypes() const override;
    // Adds the columns of later versions and the index; rows stay.
    bool upgradeFromVersion(int64_t storedVersion) override;

private:
    bool createIndex(DBHelperImp& imp);
};

class RecentChatTable : public BaseTable {
public:
    static constexpr int64_t kVersion = 18;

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
    // Renames the matching conversations (sub send type -1: any; "": any chat).
    bool updateChatName(const std::string& name, uint64_t sendType, int64_t subSendType, const std::string& chatId);
    // One conversation per chat of the stored public-account messages, with
    // its newest message; unread not counted.
    bool readPublicMsgToGenRecentChat();

protected:
    ColumnTypes columnTypes() const override;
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
