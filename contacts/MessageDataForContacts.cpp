#include "contacts/MessageDataForContacts.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "contacts/ContactModels.h"
#include "data/ModelFields.h"

namespace quv {

QUV_MODEL_FIELDS(MultiSendGroupTableRow) {
    m.field("uuid", &MultiSendGroupTableRow::uuid);
    m.field("createTime", &MultiSendGroupTableRow::createTime).optional();
    m.field("title", &MultiSendGroupTableRow::title).optional();
    m.field("sendType", &MultiSendGroupTableRow::sendType);
}

QUV_MODEL_FIELDS(MultiSendGroupInfo) {}

namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<MessageDataForContacts> bridge;
};

Installed& installed() {
    static Installed slot;
    return slot;
}

}  // namespace

std::shared_ptr<MessageDataForContacts> MessageDataForContacts::current() {
    static const auto fallback = std::make_shared<MessageDataForContacts>();
    auto& slot = installed();
    std::lock_guard<std::mutex> lock(slot.mutex);
    return slot.bridge ? slot.bridge : fallback;
}

std::shared_ptr<MessageDataForContacts> MessageDataForContacts::install(
    std::shared_ptr<MessageDataForContacts> bridge) {
    auto& slot = installed();
    std::lock_guard<std::mutex> lock(slot.mutex);
    return std::exchange(slot.bridge, std::move(bridge));
}

std::shared_ptr<BaseModel> MessageDataForContacts::recentMessageFromRow(const nlohmann::json&) {
    return nullptr;
}

void MessageDataForContacts::fillMessageInfo(const std::shared_ptr<BaseModel>&) {}

void MessageDataForContacts::markBlockGroupsMessageToReaded() {}

void MessageDataForContacts::deleteMessageWithSendType(uint64_t, int64_t, const std::string&) {}

void MessageDataForContacts::deleteMessageWithSendType(uint64_t, int64_t, const std::string&, std::function<void()>) {}

void MessageDataForContacts::updateChatName(const std::string&, uint64_t, int64_t, const std::string&) {}

std::vector<nlohmann::json> MessageDataForContacts::multiSendGroupRows() {
    return {};
}

std::vector<std::shared_ptr<PersonModel>> MessageDataForContacts::getPersonsByMultiSendGroupId(const std::string&) {
    return {};
}

std::vector<std::shared_ptr<GroupInfo>> MessageDataForContacts::getContactGroupsByMultiSendGroupId(const std::string&) {
    return {};
}

}  // namespace quv
