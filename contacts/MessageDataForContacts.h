#pragma once
// What the address book needs of the message data, as one narrow interface.
//
// The message data calls the address book directly (it includes the
// contact models and ContactModuleData); the address book never includes a
// header of messages/. The message data fills this interface in itself,
// with a static registration in one of its .cpp files (kept in every binary
// by the whole-archive link of the product library):
//
//   namespace { const bool registered = MessageDataForContacts::install(std::make_shared<MyBridge>()); }
//
// Until something is installed the default answers: every operation does
// nothing and every read answers empty. Tests install a recording double
// and put the previous one back afterwards.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "platform/foundation/Date.h"

namespace quv {

class GroupInfo;
class PersonModel;

// One saved group-SMS receiver group, as the message data's "multiSendGroup"
// table stores it.
class MultiSendGroupTableRow : public TableRow {
public:
    int64_t uuid = 0;
    std::optional<platform::Date> createTime;
    std::optional<std::string> title;
    uint64_t sendType = 0;
    QUV_MODEL(MultiSendGroupTableRow, TableRow)
};

// A saved receiver group with its chosen persons and groups (not mapped).
class MultiSendGroupInfo : public MultiSendGroupTableRow {
public:
    std::optional<std::vector<std::shared_ptr<PersonModel>>> persons;
    std::optional<std::vector<std::shared_ptr<GroupInfo>>> groups;
    QUV_MODEL(MultiSendGroupInfo, MultiSendGroupTableRow)
};

class MessageDataForContacts {
public:
    virtual ~MessageDataForContacts() = default;

    // The installed message data, or the default that does nothing.
    static std::shared_ptr<MessageDataForContacts> current();
    // Installs the message data's implementation (nullptr puts the default
    // back); returns the one installed before. Thread-safe.
    static std::shared_ptr<MessageDataForContacts> install(std::shared_ptr<MessageDataForContacts> bridge);

    // The conversation-row model made from a row of the message table with
    // "unReadCount"; nullptr when the row makes none.
    virtual std::shared_ptr<BaseModel> recentMessageFromRow(const nlohmann::json& row);
    // Completes a conversation row's message (captions of voice and picture
    // messages, attachments, cached files).
    virtual void fillMessageInfo(const std::shared_ptr<BaseModel>& recentMessage);
    // Marks read the group-chat messages of every blocked group type.
    virtual void markBlockGroupsMessageToReaded();
    // Deletes a conversation's messages, their attachments and its
    // conversation row; sub send type -1 means any.
    virtual void deleteMessageWithSendType(uint64_t sendType, int64_t subSendType, const std::string& chatId);
    // The same, then on the main thread announces it and runs the block.
    virtual void deleteMessageWithSendType(uint64_t sendType, int64_t subSendType, const std::string& chatId,
                                           std::function<void()> completeBlock);
    // Renames the matching conversation rows (-1: any sub type; "": any chat).
    virtual void updateChatName(const std::string& name, uint64_t sendType, int64_t subSendType,
                                const std::string& chatId);

    // The saved receiver groups, in stored order, as row dictionaries.
    virtual std::vector<nlohmann::json> multiSendGroupRows();
    // The persons chosen for a receiver group (joined with the persons table
    // on id and type), in pinyin order of name.
    virtual std::vector<std::shared_ptr<PersonModel>> getPersonsByMultiSendGroupId(const std::string& multiSendGroupId);
    // The contact groups chosen for a receiver group, without members, in stored order.
    virtual std::vector<std::shared_ptr<GroupInfo>> getContactGroupsByMultiSendGroupId(
        const std::string& multiSendGroupId);
};

}  // namespace quv
