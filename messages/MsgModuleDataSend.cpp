// Sending, resending and group messages: the message is stored at once as
// sending, its pictures and clips upload on a global queue, the command goes
// out, and the same MessageInfo ends sent or failed with its events. Every
// write after the first one is fenced to the role that sent the message.
#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>

#include "contacts/ContactModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/AttachmentModels.h"
#include "data/AttachmentTables.h"
#include "data/DBHelper.h"
#include "data/DataConfig.h"
#include "data/DataResCache.h"
#include "data/KeyValueTable.h"
#include "data/ModelDates.h"
#include "data/ModuleRequest.h"
#include "data/NetworkHelper.h"
#include "messages/MessageConstants.h"
#include "messages/MessageModels.h"
#include "messages/MessageRequestModels.h"
#include "messages/MessageSql.h"
#include "messages/MessageTables.h"
#include "messages/MsgContactsLookup.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"

namespace quv {

namespace {

using nlohmann::json;
using Images = std::vector<std::shared_ptr<platform::ui::Image>>;
using Audios = std::vector<std::shared_ptr<AudioParams>>;

constexpr const char* kUploadImageFailText = "上存图片失败";
constexpr const char* kUploadAudioFailText = "上存语音失败";
constexpr const char* kBuildFailText = "消息发送失败";
constexpr const char* kGroupBuildFailText = "处理失败";
// Takes the place of a receiver group's number as the conversation key of a message to everybody.
// requestMultiResendMsg recognises such a message by this key, so stored rows depend on its value.
constexpr const char* kAllReceivers = "ALL";
constexpr const char* kAllReceiversName = "全选";
// The two remarks are stored beside the remembered receiver key; sendReceiverGroup picks the
// second as soon as one group is among the receivers.
constexpr const char* kPersonsGroupRemark = "选择多人的群发消息";
constexpr const char* kGroupsGroupRemark = "选择多组的群发消息";
// Counted in characters, not bytes; see sendPrefixOfCharacters.
constexpr size_t kGroupTitleLength = 64;

std::shared_ptr<DBHelperImp> sendImp() {
    return DBHelper::sharedDBHelper()->imp();
}

// Temporary ids and group ids are made and taken under one lock.
std::mutex& sendIdMutex() {
    static std::mutex mutex;
    return mutex;
}

// Stores a new sending message under a fresh temporary id: "local_", the
// conversation key, "_", the creation time in ms, then "_2", "_3" while taken.
bool sendStoreNewRow(MessageTableRow& row) {
    auto imp = sendImp();
    // Covers the search for a free id and the insert together. Otherwise two sends to one
    // conversation in the same millisecond could both find the same id free.
    std::lock_guard<std::mutex> lock(sendIdMutex());
    const std::string base = "local_" + row.chatId + "_" + std::to_string(row.dt->millisSince1970());
    row.msgId = base;
    // For conversation 17 at 1700000000000 the first try is "local_17_1700000000000"; if that is
    // taken, "local_17_1700000000000_2" follows, then "_3".
    for (int n = 2; imp->isExistDataTableName("message", {{"msgId", row.msgId}}); ++n) {
        row.msgId = base + "_" + std::to_string(n);
    }
    // A failed insert returns before the conversation list is touched, so no conversation points
    // at a message that was not stored.
    if (!imp->insertDataToTable("message", columnValuesOf(row), {}, false)) return false;
    auto stored = std::make_shared<MessageTableRow>(row);
    RecentChatTable::sharedRecentChatTable()->inserOrUpdateChatByMessageRows({stored}, false);
    return true;
}

// The message that a stored row is, as the screens get it.
std::shared_ptr<MessageInfo> sendMessageOf(const MessageTableRow& row) {
    auto message = std::make_shared<MessageInfo>();
    static_cast<MessageTableRow&>(*message) = row;
    return message;
}

// Matches on both id and conversation. Once sendRekey has given the row the server's id, a call
// with the temporary id no longer finds it.
void sendSetState(const std::string& msgId, const std::string& chatId, int64_t state) {
    sendImp()->updateDataToTable("message", {{"sendState", state}}, {{"msgId", msgId}, {"chatId", chatId}});
}

// The sender of a new message: the current role.
void sendFillSender(MessageTableRow& row) {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // Without a current role the sender fields keep what the row already had.
    if (!role) return;
    row.senderId = role->roleId;
    row.senderType = role->roleType;
    row.senderName = role->roleName;
    // Falls back by presence, not by content: an avatarThumb that is set but empty is used as it
    // is, and avatar is not tried.
    row.senderThumb = role->avatarThumb.value_or(role->avatar.value_or(""));
}

// Posts a message event on the main thread: at once on it, else queued.
void sendPost(const std::string& name, const std::shared_ptr<MessageInfo>& message, const json& userInfo) {
    auto center = platform::NotificationCenter::defaultCenter();
    // The object always holds a shared_ptr to MessageInfo, even for a null message, so observers
    // must cast to that type and then test the pointer.
    std::any object = message;
    if (platform::RunLoop::isMainThread()) {
        center->post(name, object, userInfo);
    } else {
        center->postOnMain(name, object, userInfo);
    }
}

// What the server answered a send: its id and time.
struct SentReply {
    std::string msgId;
    platform::Date dt;
    std::vector<std::shared_ptr<ImageModel>> images;
    std::vector<std::shared_ptr<AudioModel>> audios;
};

// One send in progress.
struct SendJob {
    std::shared_ptr<MessageInfo> message;  // the object of every notice
    // The id the row had when this send began. It finds the row and the cached attachments and
    // goes to the server as "key"; it stays unchanged when the message takes the server's id.
    std::string oldId;
    std::string chatId;
    Images images;
    Audios audios;
    int64_t cmd = 0;
    json fields = json::object();  // after the common parameters, before "images"
    // Goes with the closing notices; a resend of a single message marks itself here with
    // kResendKey.
    json userInfo = json::object();
    bool groupNotices = false;  // the new group message's second notice
    // Taken when the job is constructed. A job must therefore be made in the call that requests
    // the send, not in the queued work, or a role chosen in between would be taken for the sender.
    RoleFence fence = RoleFence::current();
    ModelBlock<MessageInfo> success;
    FailureBlock failure;
};

// The failed end of a send: the row is failed (for its own role only), then
// on the main thread the message, the notices and the block.
void sendFailed(const std::shared_ptr<SendJob>& job, const std::string& text, int64_t code) {
    job->fence.run([&] { sendSetState(job->oldId, job->chatId, sendState::kFailed); });
    platform::dispatch::main().async([job, text, code] {
        if (job->message) job->message->sendState = sendState::kFailed;
        sendPost(MsgModuleData::kSendFailMsgNotification, job->message, job->userInfo);
        if (job->groupNotices) sendPost(MsgModuleData::kGroupSendFailMsgNotification, job->message, job->userInfo);
        if (job->failure) job->failure(text, code);
    });
}

// The server's id replaces the temporary one on the row, its conversation
// and its attachments; the uploaded attachments are stored; the temporary
// cache entries go.
void sendRekey(const SendJob& job, const SentReply& sent) {
    auto imp = sendImp();
    imp->dbQueue()->inExclusiveTransaction([&](sql::Database* db, bool&) {
        if (!db) return;
        ColumnValues oldKeys{{"msgId", job.oldId}, {"chatId", job.chatId}};
        // A pull may have brought the message under its id already.
        if (sent.msgId != job.oldId &&
            DBHelperImp::isExistsData(*db, "message", {{"msgId", sent.msgId}, {"chatId", job.chatId}})) {
            // The pulled row is kept and the temporary one goes; renaming it instead would leave
            // two rows for one message.
            imp->delectDataFromTable("message", oldKeys);
        } else {
            imp->updateDataToTable(
                "message",
                {{"msgId", sent.msgId}, {"dt", messagesql::dateText(sent.dt)}, {"sendState", sendState::kSent}},
                oldKeys);
        }
        // The old keys match only while the conversation still shows this message. If a newer one
        // has replaced it there, nothing is changed.
        imp->updateDataToTable("recentChat", {{"msgId", sent.msgId}, {"dt", messagesql::dateText(sent.dt)}}, oldKeys);
        auto images = ImageTable::sharedImageTable();
        auto audios = AudioTable::sharedAudioTable();
        // Attachments under the server's id are removed too, since a pull may have stored them
        // already and the inserts below would then double them.
        for (const auto& id : {job.oldId, sent.msgId}) {
            images->removeImageWithMasterType(MasterType::kMessage, id);
            audios->removeAudioWithMasterType(MasterType::kMessage, id);
        }
        for (const auto& image : sent.images) images->insertImage(*image, MasterType::kMessage, sent.msgId, *imp);
        for (const auto& audio : sent.audios) audios->insertAudio(*audio, MasterType::kMessage, sent.msgId, *imp);
    });
    // Only a successful send clears the cache; until then it is the source for a resend whose
    // message object carries no attachments.
    auto cache = DataResCache::sharedDataResCache();
    cache->clearImagesForKey(job.oldId);
    cache->clearAudiosForKey(job.oldId);
}

// Uploads the attachments in turn and sends the command (on a global queue).
void sendRun(const std::shared_ptr<SendJob>& job) {
    std::vector<std::shared_ptr<ImageModel>> images;
    for (const auto& image : job->images) {
        // A null entry counts as a failed upload, so a message is not sent with a picture silently
        // missing.
        auto uploaded = image ? NetworkHelper::requestForUploadImageSync(*image, 1) : nullptr;
        if (!uploaded) return sendFailed(job, kUploadImageFailText, 0);
        images.push_back(uploaded);
    }
    std::vector<std::shared_ptr<AudioModel>> audios;
    for (const auto& audio : job->audios) {
        auto uploaded = audio ? NetworkHelper::requestForUploadAudioSync(*audio, 1) : nullptr;
        if (!uploaded) return sendFailed(job, kUploadAudioFailText, 0);
        audios.push_back(uploaded);
    }
    // Works on a copy, so the job's own fields stay without attachments. "images" and "audios" are
    // set even when there are none, as empty arrays.
    json body = job->fields;
    body["images"] = json::array();
    for (const auto& image : images) body["images"].push_back({{"thumb", image->thumb}, {"original", image->original}});
    body["audios"] = json::array();
    for (const auto& audio : audios) {
        body["audios"].push_back({{"url", audio->url.value_or("")}, {"duration", audio->duration}});
    }
    // Hands the server the id under which the message is stored here.
    body["key"] = job->oldId;

    // Reads the answer and also stores it, both inside the fence, so the tables already hold the
    // server's id when the success step runs.
    auto parse = [job, images, audios](const json& reply) -> std::optional<SentReply> {
        auto id = reply.find("msgId");
        SentReply sent;
        // The id may come as text or as a number: "123" and 123 both give "123". A missing, null
        // or empty id gives no result, and the row is not renamed.
        if (id != reply.end() && id->is_string()) sent.msgId = id->get<std::string>();
        if (id != reply.end() && id->is_number()) sent.msgId = id->dump();
        if (sent.msgId.empty()) return std::nullopt;
        auto dt = reply.find("dt");
        std::optional<platform::Date> sentAt;
        // Only a number above 0 that a date can hold is taken; a "dt" of 0, for example, gives the
        // present time instead.
        if (dt != reply.end() && dt->is_number() && dt->get<double>() > 0) sentAt = ModelDates::dateFromMillis(*dt);
        sent.dt = sentAt.value_or(platform::Date::now());
        sent.images = images;
        sent.audios = audios;
        sendRekey(*job, sent);
        return sent;
    };
    // The start block is passed as null because the public methods have already run it, before the
    // uploads.
    request::send<SentReply>(
        {.module = DataConfig::GET_MSG_MODULE(), .cmd = job->cmd, .after = body}, nullptr,
        request::fenced(job->fence, parse),
        [job](const SentReply& sent) {
            // Updates the object the screens already hold instead of making a new one. The waiting
            // attachments are cleared because the uploaded ones take their place.
            if (auto& message = job->message) {
                message->msgId = sent.msgId;
                message->dt = sent.dt;
                message->sendState = sendState::kSent;
                message->images = sent.images;
                message->audios = sent.audios;
                message->imagesCaching.clear();
                message->audiosCaching.clear();
            }
            // The notices go out after the object is complete, and the caller's block comes last.
            sendPost(MsgModuleData::kSendedMsgNotification, job->message, job->userInfo);
            if (job->groupNotices) sendPost(MsgModuleData::kGroupSendedMsgNotification, job->message, job->userInfo);
            if (job->success) job->success(job->message);
        },
        [job](const std::string& text, int64_t code) { sendFailed(job, text, code); });
}

// The dictionary of a message's own fields ("content" left out when none).
json sendFieldsOf(const SendMsgParams& params) {
    json fields = request::fieldsOf(&params);
    for (auto it = fields.begin(); it != fields.end();) {
        // Erasing returns the next position; advancing after an erase would use an invalid
        // iterator or skip a field.
        it = it->is_null() ? fields.erase(it) : std::next(it);
    }
    return fields;
}

// ---- Group messages ----

std::string sendJoinIds(std::vector<std::string> ids) {
    std::string joined;
    for (const auto& id : ids) joined += (joined.empty() ? "" : ",") + id;
    return joined;
}

// At most `count` characters of a UTF-8 text.
std::string sendPrefixOfCharacters(const std::string& text, size_t count) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == count) return text.substr(0, i);
    }
    return text;
}

// The saved receiver group of a group message: the given one, the one
// remembered for the same receivers, or a new one (announced).
int64_t sendReceiverGroup(const MultiSendMsgParams& params, bool& created) {
    created = false;
    if (params.localGroupId > 0) return params.localGroupId;
    std::vector<int64_t> personIds;
    std::vector<std::string> groupIds;
    std::string title;
    for (const auto& person : params.receivers) {
        if (!person) continue;
        personIds.push_back(person->personId);
        // Names join in the order given, before the ids are sorted, so the title follows the
        // user's selection while the key does not.
        title += (title.empty() ? "" : "、") + person->name.value_or("");
    }
    for (const auto& group : params.groups) {
        if (!group) continue;
        groupIds.push_back(group->groupId);
        title += (title.empty() ? "" : "、") + group->name.value_or("");
    }
    // Sorting makes the key independent of the order of selection: persons 9, 3 and groups b, a
    // give "3,9|a,b", the same as 3, 9 and a, b. The bar is kept when one side is empty, as in
    // "3,9|", so persons and groups cannot be confused.
    std::sort(personIds.begin(), personIds.end());
    std::sort(groupIds.begin(), groupIds.end());
    std::vector<std::string> personTexts;
    for (int64_t id : personIds) personTexts.push_back(std::to_string(id));
    const std::string key = sendJoinIds(personTexts) + "|" + sendJoinIds(groupIds);

    auto keyValues = KeyValueTable::sharedKeyValueTable();
    if (auto remembered = keyValues->getKeyValueModel(key)) {
        // A remembered value that is not a number is passed over, and a new group is made as if
        // nothing had been remembered.
        try {
            return std::stoll(remembered->val);
        } catch (...) {
        }
    }
    auto imp = sendImp();
    // Held until the return, so the number found free below is still free when the group is
    // inserted.
    std::lock_guard<std::mutex> lock(sendIdMutex());
    // The number is the present time in milliseconds, raised by one while a stored group has it.
    int64_t uuid = platform::Date::now().millisSince1970();
    while (imp->isExistDataTableName("multiSendGroup", {{"uuid", uuid}})) ++uuid;
    MultiSendGroupTableRow row;
    row.uuid = uuid;
    row.createTime = platform::Date::now();
    row.title = sendPrefixOfCharacters(title, kGroupTitleLength);
    row.sendType = params.sendType;
    MultiSendGroupTable::sharedMultiSendGroupTable()->insert(row);
    const std::string uuidText = std::to_string(uuid);
    for (const auto& person : params.receivers) {
        if (person) {
            MultiSendGroupPersonTable::sharedMultiSendGroupPersonTable()->insertPerson(uuidText, person->personId,
                                                                                       person->type);
        }
    }
    for (const auto& group : params.groups) {
        if (group) MultiSendGroupGroupTable::sharedMultiSendGroupGroupTable()->insertGroup(uuidText, group->groupId);
    }
    // Remembers the group after its members are written, so that the next message to the same
    // receivers finds it by key and reuses it.
    keyValues->insert(
        KeyValueModel::createWithKey(key, uuidText, groupIds.empty() ? kPersonsGroupRemark : kGroupsGroupRemark));
    created = true;
    return uuid;
}

// Reads the stored title, which also serves a group that was given or remembered, where no title
// was built from this message's receivers. An unknown number gives an empty title.
std::string sendGroupTitle(int64_t uuid) {
    for (const auto& row : MultiSendGroupTable::sharedMultiSendGroupTable()->list()) {
        if (row->uuid == uuid) return row->title.value_or("");
    }
    return {};
}

// Starts from an empty array, so no receivers means [] and not null in the request. Null entries
// are left out.
json sendReceiversOf(const std::vector<std::shared_ptr<PersonModel>>& persons) {
    json list = json::array();
    for (const auto& person : persons) {
        if (person) list.push_back({{"id", person->personId}, {"type", person->type}});
    }
    return list;
}

// The counterpart of sendReceiversOf for groups, with the same shape of entry and the same
// handling of null and empty.
json sendGroupsOf(const std::vector<std::shared_ptr<GroupInfo>>& groups) {
    json list = json::array();
    for (const auto& group : groups) {
        if (group) list.push_back({{"id", group->groupId}, {"type", group->type}});
    }
    return list;
}

// The start of a resend: refused (nullptr) when the gate says no; else the
// message is sending again (object and row), the start block ran, and the
// job carries the message under its old id with its waiting attachments.
std::shared_ptr<SendJob> sendResendJob(const std::shared_ptr<MessageInfo>& message, int64_t cmd,
                                       const StartBlock& start, ModelBlock<MessageInfo> success, FailureBlock failure) {
    if (!message) return nullptr;
    // Checked before anything is changed, so a refused resend leaves the message and its row in
    // their former state.
    if (!BaseModuleData::shouldRequest()) {
        if (failure) failure(response::kNotSignedInText, response::kNotSignedIn);
        return nullptr;
    }
    message->sendState = sendState::kSending;
    sendSetState(message->msgId, message->chatId, sendState::kSending);
    if (start) start();
    auto job = std::make_shared<SendJob>();
    job->message = message;
    job->oldId = message->msgId;
    job->chatId = message->chatId;
    job->cmd = cmd;
    job->success = std::move(success);
    job->failure = std::move(failure);
    auto cache = DataResCache::sharedDataResCache();
    // The message's own waiting attachments come first. A message read back from the store has
    // none, and the cache filled at the first send is asked by id.
    job->images = message->imagesCaching.empty() ? cache->imagesForKey(message->msgId) : message->imagesCaching;
    job->audios = message->audiosCaching.empty() ? cache->audiosForKey(message->msgId) : message->audiosCaching;
    return job;
}

}  // namespace

// ---- Sending ----

std::shared_ptr<MessageInfo> MsgModuleData::requestSendMsg(const SendMsgParams& params, StartBlock start,
                                                           ModelBlock<MessageInfo> success, FailureBlock failure) {
    if (!shouldRequest()) {
        if (failure) failure(response::kNotSignedInText, response::kNotSignedIn);
        return nullptr;
    }
    if (start) start();
    auto job = std::make_shared<SendJob>();
    auto lookup = MsgContactsLookup::current();
    MessageTableRow row;
    static_cast<MessageFields&>(row) = params;
    sendFillSender(row);
    // The receiver, person or group, is the key of the conversation the message is filed under.
    row.chatId = params.receiverId;
    row.chatType = params.receiverType;
    row.dt = platform::Date::now();
    row.sendState = sendState::kSending;
    row.isReaded = true;
    // The caller's name and thumb are only the fallback; a non-empty value from the address book
    // replaces each of them separately.
    std::optional<std::string> name = params.chatName;
    std::optional<std::string> thumb = params.chatThumb;
    if (params.sendType == sendType::kGroup) {
        if (auto group = lookup->groupById(params.receiverId, params.receiverType)) {
            if (group->name && !group->name->empty()) name = group->name;
            if (group->thumb && !group->thumb->empty()) thumb = group->thumb;
        }
        row.groupId = params.receiverId;
        row.groupType = params.receiverType;
    } else {
        int64_t personId = 0;
        try {
            // A receiver id that is not a number leaves personId at 0, and the lookup is made with
            // that.
            personId = std::stoll(params.receiverId);
        } catch (...) {
        }
        if (auto person = lookup->personById(personId, params.receiverType)) {
            if (person->name && !person->name->empty()) name = person->name;
            std::string personThumb = person->avatarThumb.value_or(person->avatar.value_or(""));
            if (!personThumb.empty()) thumb = personThumb;
        }
    }
    row.chatName = name.value_or("");
    row.chatThumb = thumb.value_or("");
    // With no name from either source, the receiver's id stands in for it and the row's ext
    // records that the address book lacks the receiver. The message is still sent.
    if (row.chatName.empty()) {
        row.chatName = params.receiverId;
        row.ext = json{{"remark", "通讯录里没有接受者"}, {"receiverIsEmpty", 1}}.dump();
    }
    // Must come after the fallback above, so that the group's name is the same as the
    // conversation's.
    if (params.sendType == sendType::kGroup) {
        row.groupName = row.chatName;
        row.groupThumb = row.chatThumb;
    }
    bool stored = sendStoreNewRow(row);
    auto cache = DataResCache::sharedDataResCache();
    // Cached under the temporary id, which sendStoreNewRow has set by now; caching earlier would
    // file the attachments under a wrong key.
    cache->setImages(params.images, row.msgId);
    cache->setAudios(params.audios, row.msgId);
    job->oldId = row.msgId;
    job->chatId = row.chatId;
    job->success = std::move(success);
    job->failure = std::move(failure);
    job->message = stored ? sendMessageOf(row) : nullptr;
    // The failure is reported within the call itself: the notice carries a null message, and the
    // failure block runs before null is returned.
    if (!job->message) {
        sendSetState(row.msgId, row.chatId, sendState::kFailed);
        sendPost(kSendFailMsgNotification, nullptr, json::object());
        if (job->failure) job->failure(kBuildFailText, 0);
        return nullptr;
    }
    // Lets a resend of this same object find its attachments without the cache.
    job->message->imagesCaching = params.images;
    job->message->audiosCaching = params.audios;
    job->images = params.images;
    job->audios = params.audios;
    job->cmd = kSendCommand;
    job->fields = sendFieldsOf(params);
    // Posted before the upload is queued, so that observers hear of the sending before they hear
    // how it ended.
    sendPost(kSendingMsgNotification, job->message, json::object());
    platform::dispatch::global().async([job] { sendRun(job); });
    return job->message;
}

// Sends the message again under the id it has; no new row is made. A null message or a refusal by
// the gate ends it here, with the state unchanged.
void MsgModuleData::requestResendMsg(const std::shared_ptr<MessageInfo>& message, StartBlock start,
                                     ModelBlock<MessageInfo> success, FailureBlock failure) {
    auto job = sendResendJob(message, kSendCommand, start, std::move(success), std::move(failure));
    if (!job) return;
    job->userInfo = {{kResendKey, true}};
    SendMsgParams params;
    // Rebuilds the request from the fields that message and request share; the attachments travel
    // in the job instead.
    static_cast<MessageFields&>(params) = *message;
    job->fields = sendFieldsOf(params);
    sendPost(kSendingMsgNotification, message, job->userInfo);
    platform::dispatch::global().async([job] { sendRun(job); });
}

// ---- Group messages ----

void MsgModuleData::requestMultiSendMsg(const MultiSendMsgParams& params, StartBlock start, StartBlock sending,
                                        ModelBlock<MessageInfo> success, FailureBlock failure) {
    if (!shouldRequest()) {
        if (failure) failure(response::kNotSignedInText, response::kNotSignedIn);
        return;
    }
    if (start) start();
    auto job = std::make_shared<SendJob>();
    job->cmd = kMultiSendCommand;
    job->groupNotices = true;
    job->success = std::move(success);
    job->failure = std::move(failure);
    job->images = params.images;
    job->audios = params.audios;
    // The queued work outlives the call, so it needs its own copy of the parameters.
    auto request = std::make_shared<MultiSendMsgParams>(params);
    platform::dispatch::global().async([job, request, sending = std::move(sending)] {
        bool createdGroup = false;
        auto persons = request->receivers;
        auto groups = request->groups;
        // Finding the receivers and storing the row form one fenced step. The job's message is set
        // as its last act, so a null message afterwards means that the step did not complete.
        job->fence.run([&] {
            MessageTableRow row;
            // A message to everybody replaces the receivers given by the address book's teacher
            // and parent groups and makes no saved receiver group.
            if (request->isSendToAll) {
                persons.clear();
                groups = MsgContactsLookup::current()->teacherAndParentGroups();
                row.chatId = kAllReceivers;
                row.chatName = kAllReceiversName;
            } else {
                int64_t uuid = sendReceiverGroup(*request, createdGroup);
                row.chatId = std::to_string(uuid);
                row.chatName = sendGroupTitle(uuid);
            }
            sendFillSender(row);
            // Conversation, group and receiver share one key, either the receiver group's number
            // or "ALL". requestMultiResendMsg finds the receivers again from it.
            row.groupId = row.chatId;
            row.receiverId = row.chatId;
            row.groupName = row.chatName;
            row.sendType = sendType::kSmsAndNotice;
            // A clip sent alone is kept as a voice message, so that the
            // history draws and plays it; the request itself is of kind 4.
            const bool clipAlone =
                request->content.value_or("").empty() && request->images.empty() && !request->audios.empty();
            row.messageType = clipAlone ? messageType::kVoice : messageType::kGroupMessage;
            row.content = request->content;
            row.dt = platform::Date::now();
            row.sendState = sendState::kSending;
            row.isReaded = true;
            // Leaves only the fenced step; the check for a null message below reports the failure.
            if (!sendStoreNewRow(row)) return;
            auto cache = DataResCache::sharedDataResCache();
            cache->setImages(request->images, row.msgId);
            cache->setAudios(request->audios, row.msgId);
            job->oldId = row.msgId;
            job->chatId = row.chatId;
            job->message = sendMessageOf(row);
        });
        if (!job->message) {
            if (!job->oldId.empty()) {
                job->fence.run([&] { sendSetState(job->oldId, job->chatId, sendState::kFailed); });
            }
            // The failure path posts both notices with a null message, then calls the block, all
            // in one main-thread turn.
            platform::dispatch::main().async([job] {
                sendPost(MsgModuleData::kSendFailMsgNotification, nullptr, json::object());
                sendPost(MsgModuleData::kGroupSendFailMsgNotification, nullptr, json::object());
                if (job->failure) job->failure(kGroupBuildFailText, 0);
            });
            return;
        }
        job->message->imagesCaching = request->images;
        job->message->audiosCaching = request->audios;
        // Only a newly made group is announced; one that was given or remembered is already known.
        if (createdGroup) {
            platform::NotificationCenter::defaultCenter()->postOnMain(MsgModuleData::kNewMultiSendingGroupNotification);
        }
        // Queued before sendRun starts, so the sending block comes ahead of the closing notices,
        // which are queued on the main thread later.
        if (sending) platform::dispatch::main().async(sending);
        json fields = json::object();
        fields["receivers"] = sendReceiversOf(persons);
        fields["groups"] = sendGroupsOf(groups);
        // The content is sent even when there is none, as an empty text; "sign" and "sendMyself"
        // below are sent only when set.
        fields["content"] = request->content.value_or("");
        fields["sendType"] = request->sendType;
        fields["messageType"] = request->messageType;
        if (request->sign) fields["sign"] = *request->sign;
        if (request->sendMyself) fields["sendMyself"] = *request->sendMyself;
        job->fields = std::move(fields);
        // Called directly, as this already runs on a global queue where the uploads may block.
        sendRun(job);
    });
}

// Restores the receivers from the saved group instead of asking the caller for them. The job
// leaves groupNotices off, so a resend ends with the general sent or failed notice alone.
void MsgModuleData::requestMultiResendMsg(const std::shared_ptr<MessageInfo>& message, StartBlock start,
                                          StartBlock sending, ModelBlock<MessageInfo> success, FailureBlock failure) {
    auto job = sendResendJob(message, kMultiSendCommand, start, std::move(success), std::move(failure));
    if (!job) return;
    json fields = json::object();
    fields["content"] = message->content.value_or("");
    fields["sendType"] = message->sendType;
    // Every group message goes out as kind 4, whatever its stored kind.
    fields["messageType"] = messageType::kGroupMessage;
    job->fields = std::move(fields);
    platform::dispatch::global().async([job, sending = std::move(sending)] {
        std::vector<std::shared_ptr<PersonModel>> persons;
        std::vector<std::shared_ptr<GroupInfo>> groups;
        job->fence.run([&] {
            // For "ALL" the groups are read from the address book afresh, so the resend goes to
            // the groups of today and not to those of the first attempt.
            if (job->chatId == kAllReceivers) {
                groups = MsgContactsLookup::current()->teacherAndParentGroups();
                return;
            }
            // Here the conversation key is the number of the saved receiver group, under which
            // sendReceiverGroup stored the persons and groups.
            persons =
                MultiSendGroupPersonTable::sharedMultiSendGroupPersonTable()->getPersonsByMultiSendGroupId(job->chatId);
            groups = MultiSendGroupGroupTable::sharedMultiSendGroupGroupTable()->getContactGroupsByMultiSendGroupId(
                job->chatId);
        });
        job->fields["receivers"] = sendReceiversOf(persons);
        job->fields["groups"] = sendGroupsOf(groups);
        // Queued before the upload starts, so the notice and the sending block precede the closing
        // notice.
        platform::dispatch::main().async([job, sending] {
            sendPost(MsgModuleData::kSendingMsgNotification, job->message, json::object());
            if (sending) sending();
        });
        sendRun(job);
    });
}

}  // namespace quv
