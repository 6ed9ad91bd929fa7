// The message data's side of the address book's interface, installed by a
// static registration so every binary of the product has it.
#include <nlohmann/json.hpp>

#include "contacts/MessageDataForContacts.h"
#include "messages/MessageModels.h"
#include "messages/MessageTables.h"
#include "messages/MsgModuleData.h"

namespace quv {

namespace {

// Passes the address book's calls on to the message data: recent conversations, read marks and
// deletions go through RecentMessageInfo and MsgModuleData, while chat names and the multi-send
// lists go straight to the shared tables. The bridge keeps no state of its own, so the single
// object installed below can serve every caller.
class MessageDataBridge final : public MessageDataForContacts {
public:
    std::shared_ptr<BaseModel> recentMessageFromRow(const nlohmann::json& row) override {
        return RecentMessageInfo::fromMessageRow(row);
    }
    void fillMessageInfo(const std::shared_ptr<BaseModel>& recentMessage) override {
        MsgModuleData::fillMessageInfo(recentMessage);
    }
    void markBlockGroupsMessageToReaded() override { MsgModuleData::markBlockGroupsMessageToReaded(); }
    void deleteMessageWithSendType(uint64_t sendType, int64_t subSendType, const std::string& chatId) override {
        MsgModuleData::deleteMessageWithSendType(sendType, subSendType, chatId);
    }
    void deleteMessageWithSendType(uint64_t sendType, int64_t subSendType, const std::string& chatId,
                                   std::function<void()> completeBlock) override {
        MsgModuleData::deleteMessageWithSendType(sendType, subSendType, chatId, std::move(completeBlock));
    }
    void updateChatName(const std::string& name, uint64_t sendType, int64_t subSendType,
                        const std::string& chatId) override {
        RecentChatTable::sharedRecentChatTable()->updateChatName(name, sendType, subSendType, chatId);
    }
    // The rows go out as dictionaries in the order list() gives them, so the caller never meets
    // the table's row type. An empty list gives an empty vector.
    std::vector<nlohmann::json> multiSendGroupRows() override {
        std::vector<nlohmann::json> rows;
        for (const auto& row : MultiSendGroupTable::sharedMultiSendGroupTable()->list()) {
            rows.push_back(row->toDictionary());
        }
        return rows;
    }
    std::vector<std::shared_ptr<PersonModel>> getPersonsByMultiSendGroupId(
        const std::string& multiSendGroupId) override {
        return MultiSendGroupPersonTable::sharedMultiSendGroupPersonTable()->getPersonsByMultiSendGroupId(
            multiSendGroupId);
    }
    std::vector<std::shared_ptr<GroupInfo>> getContactGroupsByMultiSendGroupId(
        const std::string& multiSendGroupId) override {
        return MultiSendGroupGroupTable::sharedMultiSendGroupGroupTable()->getContactGroupsByMultiSendGroupId(
            multiSendGroupId);
    }
};

// The lambda runs during static initialisation and the constant exists to make that happen;
// nothing reads its value, hence maybe_unused. C++ does not fix the order of static initialisers
// across source files, so another file's static initialiser must not count on the bridge being
// installed yet.
[[maybe_unused]] const bool messageDataBridgeInstalled = [] {
    MessageDataForContacts::install(std::make_shared<MessageDataBridge>());
    return true;
}();

}  // namespace

}  // namespace quv
