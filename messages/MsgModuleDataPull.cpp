// The message pull: a reply's messages stored in one transaction on the
// road's background queue, fenced to the role that sent the pull, in
// batches between which a change of role may stop it, and announced from
// the rows in hand.
#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>

#include "contacts/ContactModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleFence.h"
#include "core-session/RoleModel.h"
#include "data/AttachmentModels.h"
#include "data/AttachmentTables.h"
#include "data/DBHelper.h"
#include "data/DataConfig.h"
#include "data/Edition.h"
#include "data/KeyValueTable.h"
#include "data/ModelDates.h"
#include "data/ModuleRequest.h"
#include "messages/ApplicationDelegateHelper.h"
#include "messages/MessageConstants.h"
#include "messages/MessageItemModel.h"
#include "messages/MessageModels.h"
#include "messages/MessagePull.h"
#include "messages/MessageTables.h"
#include "messages/MsgContactsLookup.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/NotificationCenter.h"

namespace quv {

namespace {

using nlohmann::json;

// Rows written per batch: between two batches a waiting change of role
// stops the store.
constexpr size_t kBatchRows = 500;

// The address book's answers, asked once per person and group in a pull.
class PulledContacts {
public:
    explicit PulledContacts(MsgContactsLookup& lookup) : lookup_(lookup) {}

    std::shared_ptr<PersonModel> person(int64_t id, int32_t type) {
        auto [found, added] = persons_.try_emplace({id, type});
        if (added) found->second = lookup_.personById(id, type);
        return found->second;
    }
    std::shared_ptr<GroupInfo> group(const std::string& id, int32_t type) {
        auto [found, added] = groups_.try_emplace({id, type});
        if (added) found->second = lookup_.groupById(id, type);
        return found->second;
    }
    // Group conversations' groups that the address book lacks are stored
    // below the top group, all in one go.
    void keepGroups(const std::vector<GroupModel>& groups) {
        if (groups.empty()) return;
        lookup_.storeGroupsBelowTop(groups);
        for (const auto& group : groups) groups_.erase({group.groupId, group.type});
    }

private:
    MsgContactsLookup& lookup_;
    std::map<std::pair<int64_t, int32_t>, std::shared_ptr<PersonModel>> persons_;
    std::map<std::pair<std::string, int32_t>, std::shared_ptr<GroupInfo>> groups_;
};

// The stored row of a pulled message, with its conversation's key, kind,
// name and thumb (the address book's first, else the message's own); once
// stored, the same object is announced.
std::shared_ptr<MessageInfo> pulledRowOf(const MessageItemModel& item, int64_t roleId, PulledContacts& contacts) {
    auto row = std::make_shared<MessageInfo>();
    static_cast<MessageFields&>(*row) = item;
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
        auto group = contacts.group(item.groupId, item.groupType);
        row->chatType = item.groupType;
        row->chatName = group && group->name && !group->name->empty() ? *group->name : item.groupName;
        row->chatThumb = group && group->thumb && !group->thumb->empty() ? *group->thumb : item.groupThumb;
    } else {
        auto person = contacts.person(partyId, partyType);
        row->chatType = partyType;
        row->chatName = person && person->name && !person->name->empty() ? *person->name : partyName;
        std::string thumb = person ? person->avatarThumb.value_or(person->avatar.value_or("")) : std::string();
        row->chatThumb = thumb.empty() ? partyThumb : thumb;
    }
    return row;
}

// One pulled message on its way to the store.
struct PulledRow {
    std::shared_ptr<MessageInfo> row;
    std::shared_ptr<MessageItemModel> item;
    bool added = false;  // new to the store
};

// The rows of one pull: one per message and conversation (the same message
// twice in one reply is one row), in reply order; command messages are no
// rows. Nullopt when a change of role came meanwhile.
std::optional<std::vector<PulledRow>> pulledRowsOf(const messagepull::Items& items, int64_t roleId,
                                                   PulledContacts& contacts) {
    std::vector<GroupModel> unknown;
    std::set<std::pair<std::string, int32_t>> asked;
    for (const auto& item : items) {
        if (item->sendType == sendType::kCommand) continue;
        if (item->sendType != sendType::kGroup || item->groupId.empty()) continue;
        if (!asked.emplace(item->groupId, item->groupType).second || contacts.group(item->groupId, item->groupType)) {
            continue;
        }
        GroupModel group;
        group.groupId = item->groupId;
        group.name = item->groupName;
        group.type = item->groupType;
        group.thumb = item->groupThumb;
        unknown.push_back(std::move(group));
    }
    if (RoleFence::changeIsWaiting()) return std::nullopt;
    contacts.keepGroups(unknown);

    std::vector<PulledRow> rows;
    std::set<std::pair<std::string, std::string>> seen;  // msgId, chatId
    for (const auto& item : items) {
        if (item->sendType == sendType::kCommand) continue;
        if (rows.size() % kBatchRows == 0 && RoleFence::changeIsWaiting()) return std::nullopt;
        auto row = pulledRowOf(*item, roleId, contacts);
        if (seen.emplace(row->msgId, row->chatId).second) rows.push_back({row, item});
    }
    return rows;
}

// Writes the rows in batches inside the open transaction: messages (a
// stored one keeps its read mark), their attachments (replacing the old
// ones) and the conversations. False when a statement failed or a change
// of role is waiting: the caller rolls back.
bool pulledWrite(sql::Database& db, std::vector<PulledRow>& rows) {
    auto messages = MessageTable::sharedMessageTable();
    auto images = ImageTable::sharedImageTable();
    auto audios = AudioTable::sharedAudioTable();
    // Per conversation: the batch's newest row (the later one of equal
    // times) and the number of rows new to the store.
    std::map<std::tuple<std::string, uint64_t, int64_t>, std::pair<std::shared_ptr<MessageTableRow>, int64_t>> chats;
    for (size_t start = 0; start < rows.size(); start += kBatchRows) {
        if (RoleFence::changeIsWaiting()) return false;
        const size_t end = std::min(rows.size(), start + kBatchRows);
        std::vector<std::shared_ptr<MessageTableRow>> batch;
        AttachmentsByOwner<ImageModel> pictures;
        AttachmentsByOwner<AudioModel> voices;
        std::map<std::string, size_t> owners;  // attachments go by message id: the later row's win
        for (size_t i = start; i < end; ++i) {
            batch.push_back(rows[i].row);
            const std::string& id = rows[i].row->msgId;
            auto [owner, isNew] = owners.try_emplace(id, pictures.size());
            if (isNew) {
                pictures.emplace_back(id, rows[i].item->images);
                voices.emplace_back(id, rows[i].item->audios);
            } else {
                pictures[owner->second].second = rows[i].item->images;
                voices[owner->second].second = rows[i].item->audios;
            }
        }
        auto added = messages->saveMessages(db, batch);
        if (!added || !images->replaceImages(db, MasterType::kMessage, pictures) ||
            !audios->replaceAudios(db, MasterType::kMessage, voices)) {
            return false;
        }
        for (size_t i = start; i < end; ++i) {
            const auto& row = rows[i].row;
            rows[i].added = (*added)[i - start];
            auto& chat = chats[{row->chatId, row->sendType, row->subSendType}];
            if (!chat.first || (row->dt && chat.first->dt && *row->dt >= *chat.first->dt)) chat.first = row;
            chat.second += rows[i].added;
        }
    }
    if (RoleFence::changeIsWaiting()) return false;
    std::vector<std::pair<std::shared_ptr<MessageTableRow>, int64_t>> newest;
    for (const auto& [key, chat] : chats) newest.push_back(chat);
    return RecentChatTable::sharedRecentChatTable()->saveNewestMessages(db, newest);
}

// The pull time (decision): the reply's "dt" when a date can hold it and
// it is above 0, else the newest message's; none leaves the stored one.
std::optional<platform::Date> pulledTimeOf(const json& reply, const messagepull::Items& items) {
    auto replyTime = reply.find("dt");
    if (replyTime != reply.end()) {
        auto time = ModelDates::dateFromMillis(*replyTime);
        if (time && time->millisSince1970() > 0) return time;
    }
    std::optional<platform::Date> newest;
    for (const auto& item : items) {
        if (!newest || *item->dt > *newest) newest = item->dt;
    }
    return newest;
}

// The new messages as the screens get them: the stored rows in hand,
// completed as fillMessageInfo completes a message read back.
MsgModuleData::MessageList pulledAnnouncement(const std::vector<PulledRow>& rows) {
    MsgModuleData::MessageList added;
    for (const auto& pulled : rows) {
        if (!pulled.added) continue;
        auto& message = pulled.row;
        message->images = pulled.item->images;
        message->audios = pulled.item->audios;
        message->fillContentOfKind();
        added.push_back(message);
    }
    return added;
}

// The reply's handling inside the fence: the number of new messages, or
// nullopt when nothing was stored.
std::optional<int64_t> pulledStore(const json& reply, const messagepull::Items& items) {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    PulledContacts contacts(*MsgContactsLookup::current());
    auto pulled = pulledRowsOf(items, role ? role->roleId : 0, contacts);
    if (!pulled) return std::nullopt;
    auto& rows = *pulled;
    auto time = pulledTimeOf(reply, items);
    auto updateTimes = UpdateTimeTable::sharedUpdateTimeTable();
    if (rows.empty()) {
        if (time) updateTimes->setUpdateTimeWithType(UpdateTimeTable::kMessage, time);
    } else {
        auto imp = DBHelper::sharedDBHelper()->imp();
        if (!imp->isOpen()) return std::nullopt;
        // The time moves with the rows: all of it is kept, or none.
        bool stored = imp->dbQueue()->inExclusiveTransaction([&](sql::Database* db, bool& rollback) {
            if (!db) return;
            if (!pulledWrite(*db, rows)) {
                rollback = true;
                return;
            }
            MsgModuleData::markBlockGroupsMessageToReaded();
            if (time) updateTimes->setUpdateTimeWithType(UpdateTimeTable::kMessage, time);
        });
        if (!stored) return std::nullopt;
    }
    // Only a pull that was kept acts: its commands, then its new messages.
    auto center = platform::NotificationCenter::defaultCenter();
    for (const auto& item : items) {
        if (item->sendType != sendType::kCommand) continue;
        center->postOnMain(ApplicationDelegateHelper::kFunctionCmdNotification, item);
    }
    auto added = pulledAnnouncement(rows);
    if (!added.empty()) center->postOnMain(MsgModuleData::kReceivedNewMsgNotification, added);
    return static_cast<int64_t>(added.size());
}

}  // namespace

namespace messagepull {

std::optional<Items> itemsOf(const json& reply) {
    Items items;
    auto found = reply.find("items");
    if (found == reply.end() || found->is_null()) return items;
    if (!found->is_array()) return std::nullopt;
    auto present = [](const json& item, const char* key) {
        auto value = item.find(key);
        return value != item.end() && !value->is_null() &&
               !(value->is_string() && value->get_ref<const std::string&>().empty());
    };
    for (const json& element : *found) {
        if (!element.is_object() || !present(element, "msgId") || !present(element, "sendType") ||
            !present(element, "dt")) {
            continue;
        }
        // A time a date cannot hold is no time; "ext" may come as a JSON object: it is kept as its text.
        auto dt = element.find("dt");
        if (dt->is_number() && !ModelDates::dateFromMillis(*dt)) continue;
        auto ext = element.find("ext");
        std::shared_ptr<MessageItemModel> model;
        if (ext != element.end() && (ext->is_object() || ext->is_array())) {
            json copy = element;
            copy["ext"] = ext->dump();
            model = modelFromDictionary<MessageItemModel>(copy);
        } else {
            model = modelFromDictionary<MessageItemModel>(element);
        }
        if (!model || model->msgId.empty() || !model->dt) continue;
        model->isFromOurServer = true;
        items.push_back(std::move(model));
    }
    return items;
}

std::optional<int64_t> storeReply(const json& reply, const RoleFence& fence) {
    // Read before the fence is taken: a change of role waits only for the store.
    auto items = itemsOf(reply);
    if (!items) return std::nullopt;
    std::optional<int64_t> stored;
    fence.run([&] { stored = pulledStore(reply, *items); });
    return stored;
}

}  // namespace messagepull

void MsgModuleData::requestMsg(StartBlock start, ResultBlock<nlohmann::json> success, FailureBlock failure) {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (edition::is(edition::kKesmar) && role && role->isFreeUser) return;
    auto last = UpdateTimeTable::sharedUpdateTimeTable()->getUpdateTimeByType(UpdateTimeTable::kMessage);
    request::send<nlohmann::json>(
        {.module = DataConfig::GET_MSG_MODULE(),
         .cmd = kPullCommand,
         .allowed = shouldRequest(),
         .before = {{"dt", last ? last->millisSince1970() : 0}}},
        start,
        [fence = RoleFence::current()](const json& reply) -> std::optional<json> {
            if (!messagepull::storeReply(reply, fence)) return std::nullopt;
            // The success block's copy, made after the fence was let go.
            auto items = reply.find("items");
            return items != reply.end() && items->is_array() ? *items : json::array();
        },
        std::move(success), std::move(failure));
}

}  // namespace quv
