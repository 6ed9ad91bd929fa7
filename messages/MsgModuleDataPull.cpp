// The message pull: storing a batch of pulled messages in one transaction,
// fenced to the role that sent the pull, and announcing them.
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "contacts/ContactModels.h"
#include "data/AttachmentModels.h"
#include "data/AttachmentTables.h"
#include "data/DBHelper.h"
#include "data/DataConfig.h"
#include "data/Edition.h"
#include "data/KeyValueTable.h"
#include "data/ModuleRequest.h"
#include "messages/ApplicationDelegateHelper.h"
#include "messages/MessageConstants.h"
#include "messages/MessageItemModel.h"
#include "messages/MessageModels.h"
#include "messages/MessageTables.h"
#include "messages/MsgContactsLookup.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/NotificationCenter.h"
#include "session/QuvGlobal.h"
#include "session/RoleModel.h"

namespace quv {

namespace {

using nlohmann::json;

// The items of a reply that carry an id, a send type and a time, as models
// marked as pulled from our own server.
std::vector<std::shared_ptr<MessageItemModel>> pulledItemsOf(const json& reply) {
    std::vector<std::shared_ptr<MessageItemModel>> items;
    auto found = reply.find("items");
    if (found == reply.end() || !found->is_array()) return items;
    auto present = [](const json& item, const char* key) {
        auto value = item.find(key);
        return value != item.end() && !value->is_null() && !(value->is_string() && value->get_ref<const std::string&>().empty());
    };
    for (json item : *found) {
        if (!item.is_object() || !present(item, "msgId") || !present(item, "sendType") || !present(item, "dt")) continue;
        // "ext" may come as a JSON object: it is kept as its text.
        auto ext = item.find("ext");
        if (ext != item.end() && (ext->is_object() || ext->is_array())) *ext = ext->dump();
        auto model = modelFromDictionary<MessageItemModel>(item);
        if (!model || model->msgId.empty() || !model->dt) continue;
        model->isFromOurServer = true;
        items.push_back(std::move(model));
    }
    return items;
}

// The stored row of a pulled message, with its conversation's key, kind,
// name and thumb (the address book's first, else the message's own).
std::shared_ptr<MessageTableRow> pulledRowOf(const MessageItemModel& item, int64_t roleId,
                                             MsgContactsLookup& lookup) {
    auto row = std::make_shared<MessageTableRow>();
    row->msgId = item.msgId;
    row->senderId = item.senderId;
    row->senderType = item.senderType;
    row->senderName = item.senderName;
    row->senderThumb = item.senderThumb;
    row->receiverId = item.receiverId;
    row->receiverType = item.receiverType;
    row->messageType = item.messageType;
    row->sendType = static_cast<uint64_t>(item.sendType);
    row->subSendType = item.subSendType;
    row->groupId = item.groupId;
    row->groupName = item.groupName;
    row->groupType = item.groupType;
    row->groupThumb = item.groupThumb;
    row->title = item.title;
    row->url = item.url;
    row->content = item.content;
    row->tid = item.tid;
    row->dt = item.dt;
    row->ext = item.ext;
    row->sendState = sendState::kSent;
    row->isReaded = false;

    const std::string sender = std::to_string(item.senderId);
    bool groupChat = false;
    // The other party of a person-to-person conversation: id, role type, name, thumb.
    int64_t partyId = item.senderId;
    int32_t partyType = item.senderType;
    std::string partyName = item.senderName;
    std::string partyThumb = item.senderThumb;
    switch (row->sendType) {
    case sendType::kGroup:
        row->chatId = item.groupId;
        groupChat = true;
        break;
    case sendType::kPerson:
        if (item.senderId == roleId) {
            row->chatId = item.receiverId;
            partyId = 0;
            try {
                partyId = std::stoll(item.receiverId);
            } catch (...) {
            }
            partyType = item.receiverType;
            partyName.clear();
            partyThumb.clear();
        } else {
            row->chatId = sender;
        }
        break;
    case sendType::kPublicAccount:
        row->chatId = sender;
        break;
    case sendType::kActivity:
        row->chatId = std::to_string(item.tid);
        groupChat = !item.groupId.empty();
        break;
    default:
        groupChat = !item.groupId.empty();
        row->chatId = groupChat ? item.groupId : sender;
        break;
    }
    if (groupChat) {
        auto group = lookup.groupById(item.groupId, item.groupType);
        row->chatType = item.groupType;
        row->chatName = group && group->name && !group->name->empty() ? *group->name : item.groupName;
        row->chatThumb = group && group->thumb && !group->thumb->empty() ? *group->thumb : item.groupThumb;
    } else {
        auto person = lookup.personById(partyId, partyType);
        row->chatType = partyType;
        row->chatName = person && person->name && !person->name->empty() ? *person->name : partyName;
        std::string thumb = person ? person->avatarThumb.value_or(person->avatar.value_or("")) : std::string();
        row->chatThumb = thumb.empty() ? partyThumb : thumb;
    }
    return row;
}

// What one batch changed: the rows new to the store, in reply order.
struct PulledBatch {
    std::vector<std::shared_ptr<MessageTableRow>> rows;
    std::map<std::string, std::shared_ptr<MessageItemModel>> itemsByKey;  // msgId + chatId
    std::vector<std::shared_ptr<MessageTableRow>> added;
};

std::string pulledKeyOf(const MessageTableRow& row) {
    return row.msgId + '\n' + row.chatId;
}

// The conversation of the batch's newest row of one chat: its name and
// newest message move only when that row is not older than the stored
// one; the unread count grows by the rows new to the store.
void pulledSaveConversation(DBHelperImp& imp, const MessageTableRow& newest, int64_t added) {
    auto chat = RecentMessageInfo::fromMessage(newest);
    ColumnValues keys{{"chatId", chat->chatId}, {"sendType", chat->sendType}, {"subSendType", chat->subSendType}};
    auto stored = imp.fetchDataFromTable("recentChat", keys, "", 0, 1, modelsFromResultSet<RecentChatTableRow>);
    if (stored.empty()) {
        chat->unReadCount = added;
        ColumnValues values = columnValuesOf(*chat);
        imp.insertDataToTable("recentChat", values, {}, false);
        return;
    }
    if (!stored.front()->dt || (newest.dt && *newest.dt >= *stored.front()->dt)) {
        ColumnValues values = columnValuesOf(*chat);
        values.remove("unReadCount");
        values.remove("recentChatType");
        imp.updateDataToTable("recentChat", values, keys);
    }
    if (added > 0) {
        SqlStatement where = *DBHelperImp::whereStrByAttrAndValue(keys);
        SqlArguments arguments{added};
        for (auto& value : where.arguments) arguments.push_back(std::move(value));
        imp.excuteSql(SqlStatement("update recentChat set unReadCount = unReadCount + ? where" + where.sql, arguments));
    }
}

// Saves the batch as one transaction: messages (a stored one keeps its read
// mark), their attachments (replacing the old ones) and the conversations.
bool pulledSaveBatch(PulledBatch& batch) {
    auto imp = DBHelper::sharedDBHelper()->imp();
    if (!imp->isOpen()) return false;
    return imp->dbQueue()->inExclusiveTransaction([&](sql::Database* db, bool&) {
        if (!db) return;
        std::map<std::tuple<std::string, uint64_t, int64_t>, std::pair<std::shared_ptr<MessageTableRow>, int64_t>> chats;
        for (const auto& row : batch.rows) {
            ColumnValues keys{{"msgId", row->msgId}, {"chatId", row->chatId}};
            ColumnValues values = columnValuesOf(*row);
            bool isNew = !DBHelperImp::isExistsData(*db, "message", keys);
            if (isNew) {
                imp->insertDataToTable("message", values, {}, false);
                batch.added.push_back(row);
            } else {
                values.remove("isReaded");
                imp->updateDataToTable("message", values, keys);
            }
            const auto& item = batch.itemsByKey.at(pulledKeyOf(*row));
            auto images = ImageTable::sharedImageTable();
            auto audios = AudioTable::sharedAudioTable();
            images->removeImageWithMasterType(MasterType::kMessage, row->msgId);
            audios->removeAudioWithMasterType(MasterType::kMessage, row->msgId);
            for (const auto& image : item->images) {
                if (image) images->insertImage(*image, MasterType::kMessage, row->msgId, *imp);
            }
            for (const auto& audio : item->audios) {
                if (audio) audios->insertAudio(*audio, MasterType::kMessage, row->msgId, *imp);
            }
            auto& chat = chats[{row->chatId, row->sendType, row->subSendType}];
            if (!chat.first || (row->dt && chat.first->dt && *row->dt >= *chat.first->dt)) chat.first = row;
            if (isNew) ++chat.second;
        }
        for (const auto& [key, chat] : chats) pulledSaveConversation(*imp, *chat.first, chat.second);
    });
}

// The reply's handling on the road's background queue, inside the fence of
// the pull: nullopt when nothing could be stored.
std::optional<json> pulledStore(const json& reply) {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    const int64_t roleId = role ? role->roleId : 0;
    auto lookup = MsgContactsLookup::current();
    auto center = platform::NotificationCenter::defaultCenter();

    PulledBatch batch;
    std::optional<platform::Date> newest;
    for (const auto& item : pulledItemsOf(reply)) {
        if (!newest || *item->dt > *newest) newest = item->dt;
        if (static_cast<uint64_t>(item->sendType) == sendType::kCommand) {
            center->postOnMain(ApplicationDelegateHelper::kFunctionCmdNotification, item);
            continue;
        }
        if (static_cast<uint64_t>(item->sendType) == sendType::kGroup && !item->groupId.empty() &&
            !lookup->groupById(item->groupId, item->groupType)) {
            GroupModel group;
            group.groupId = item->groupId;
            group.name = item->groupName;
            group.type = item->groupType;
            group.thumb = item->groupThumb;
            lookup->storeGroupBelowTop(group);
        }
        auto row = pulledRowOf(*item, roleId, *lookup);
        // The same message twice in one reply is one row.
        if (batch.itemsByKey.emplace(pulledKeyOf(*row), item).second) batch.rows.push_back(row);
    }
    if (!batch.rows.empty() && !pulledSaveBatch(batch)) return std::nullopt;
    if (!batch.rows.empty()) MsgModuleData::markBlockGroupsMessageToReaded();

    auto replyTime = reply.find("dt");
    std::optional<platform::Date> pullTime;
    if (replyTime != reply.end() && replyTime->is_number() && replyTime->get<double>() > 0) {
        pullTime = platform::Date::fromMillis(static_cast<int64_t>(replyTime->get<double>()));
    } else {
        pullTime = newest;
    }
    if (pullTime) UpdateTimeTable::sharedUpdateTimeTable()->setUpdateTimeWithType(UpdateTimeTable::kMessage, pullTime);

    if (!batch.added.empty()) {
        MsgModuleData::MessageList added;
        auto imp = DBHelper::sharedDBHelper()->imp();
        for (const auto& row : batch.added) {
            auto stored = imp->fetchDataFromTable("message", ColumnValues{{"msgId", row->msgId}, {"chatId", row->chatId}},
                                                  "", 0, 1, modelsFromResultSet<MessageInfo>);
            if (stored.empty()) continue;
            MsgModuleData::fillMessageInfo(stored.front());
            added.push_back(stored.front());
        }
        center->postOnMain(MsgModuleData::kReceivedNewMsgNotification, added);
    }
    auto items = reply.find("items");
    return items != reply.end() && items->is_array() ? *items : json::array();
}

}  // namespace

void MsgModuleData::requestMsg(StartBlock start, ResultBlock<nlohmann::json> success, FailureBlock failure) {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (edition::is(edition::kKesmar) && role && role->isFreeUser) return;
    auto last = UpdateTimeTable::sharedUpdateTimeTable()->getUpdateTimeByType(UpdateTimeTable::kMessage);
    request::send<nlohmann::json>(
        {.module = DataConfig::GET_MSG_MODULE(),
         .cmd = kPullCommand,
         .allowed = shouldRequest(),
         .before = {{"dt", last ? last->millisSince1970() : 0}}},
        start, request::fenced(RoleFence::current(), pulledStore), std::move(success), std::move(failure));
}

}  // namespace quv
