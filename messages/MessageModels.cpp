/*
 * Binds column keys to the members of the message, conversation, partner-site and multi-send rows,
 * and builds the models that screens read from them. A stored row enters through fillFromRow, and
 * a factory that takes one returns nullptr when it does not read. The text helpers work on the
 * filled object, so fillContentOfKind has to run before contentText for a voice or picture word to
 * appear.
 */
#include "messages/MessageModels.h"

#include <nlohmann/json.hpp>

#include "data/AttachmentModels.h"
#include "data/ModelFields.h"
#include "messages/MessageConstants.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"

namespace quv {

QUV_MODEL_FIELDS(MessageTableRow) {
    m.allOptional();
    describeMessageFields(m);
    m.field("chatId", &MessageTableRow::chatId);
    m.field("chatName", &MessageTableRow::chatName);
    m.field("chatThumb", &MessageTableRow::chatThumb);
    m.field("chatType", &MessageTableRow::chatType);
    m.field("sendState", &MessageTableRow::sendState);
    m.field("isReaded", &MessageTableRow::isReaded);
}

// Adds no keys: attachments, height and the playing flag live only in the object and are not read
// from a row.
QUV_MODEL_FIELDS(MessageInfo) {}

QUV_MODEL_FIELDS(RecentChatTableRow) {
    m.allOptional();
    m.field("chatId", &RecentChatTableRow::chatId);
    m.field("chatName", &RecentChatTableRow::chatName);
    m.field("chatThumb", &RecentChatTableRow::chatThumb);
    m.field("chatType", &RecentChatTableRow::chatType);
    m.field("sendType", &RecentChatTableRow::sendType);
    m.field("subSendType", &RecentChatTableRow::subSendType);
    m.field("msgId", &RecentChatTableRow::msgId);
    m.field("dt", &RecentChatTableRow::dt);
    m.field("unReadCount", &RecentChatTableRow::unReadCount);
    m.field("recentChatType", &RecentChatTableRow::recentChatType);
}

QUV_MODEL_FIELDS(RecentMessageInfo) {}

QUV_MODEL_FIELDS(QojMessageTableRow) {
    m.allOptional();
    m.field("msgId", &QojMessageTableRow::msgId);
    m.field("title", &QojMessageTableRow::title);
    m.field("content", &QojMessageTableRow::content);
    m.field("url", &QojMessageTableRow::url);
    m.field("dt", &QojMessageTableRow::dt);
    m.field("isReaded", &QojMessageTableRow::isReaded);
}

QUV_MODEL_FIELDS(MultiSendGroupPersonTableRow) {
    m.field("multiSendGroupId", &MultiSendGroupPersonTableRow::multiSendGroupId);
    m.field("personId", &MultiSendGroupPersonTableRow::personId);
    m.field("personType", &MultiSendGroupPersonTableRow::personType);
}

QUV_MODEL_FIELDS(MultiSendGroupGroupTableRow) {
    m.field("multiSendGroupId", &MultiSendGroupGroupTableRow::multiSendGroupId);
    m.field("groupId", &MultiSendGroupGroupTableRow::groupId);
}

void MessageInfo::fillContentOfKind() {
    if (messageType == messageType::kVoice) content = "[语音]";
    if (messageType == messageType::kPicture) content = "[图片]";
}

// Absent content counts as empty. A failed voice message reads "[发送失败][语音]" once fillContentOfKind
// has run.
std::string MessageInfo::contentText() const {
    std::string text = content.value_or(std::string());
    if (sendState == sendState::kSending) return "[发送中]" + text;
    if (sendState == sendState::kFailed) return "[发送失败]" + text;
    return text;
}

std::string MessageInfo::senderNameAndRoleName() const {
    // The sender's type uses the same constants as the kind of a conversation.
    switch (senderType) {
        case chatType::kTeacher:
            return senderName + "(老师)";
        case chatType::kParent:
            return senderName + "(家长)";
        case chatType::kStudent:
            return senderName + "(学生)";
        default:
            return senderName;
    }
}

std::shared_ptr<MessageInfo> MessageInfo::fromRow(const nlohmann::json& row) {
    auto message = std::make_shared<MessageInfo>();
    if (!message->fillFromRow(row)) return nullptr;
    return message;
}

// Reads the same row twice, first as the conversation and then as its message; if either fails
// there is no result, so a returned object has `data` set. recentChatType is assigned after the
// reading, so it overrides a value from the row.
std::shared_ptr<RecentMessageInfo> RecentMessageInfo::fromMessageRow(const nlohmann::json& row) {
    auto recent = std::make_shared<RecentMessageInfo>();
    if (!recent->fillFromRow(row)) return nullptr;
    recent->data = MessageInfo::fromRow(row);
    if (!recent->data) return nullptr;
    recent->recentChatType = recentChatType::kConversation;
    return recent;
}

// `data` and recentChatType keep their defaults, so a caller must not count on `data` here.
std::shared_ptr<RecentMessageInfo> RecentMessageInfo::fromMessage(const MessageTableRow& message) {
    auto recent = std::make_shared<RecentMessageInfo>();
    recent->msgId = message.msgId;
    recent->chatId = message.chatId;
    recent->chatName = message.chatName;
    recent->chatThumb = message.chatThumb;
    recent->chatType = message.chatType;
    recent->sendType = message.sendType;
    recent->subSendType = message.subSendType;
    recent->dt = message.dt;
    return recent;
}

uint64_t MessageInfo::observePlayingOnMain(const std::shared_ptr<MessageInfo>& message,
                                           std::function<void(const std::shared_ptr<MessageInfo>&)> heard) {
    // The message owns the flag and the flag holds this observer, so a shared pointer captured
    // here would keep the message alive. `message` itself must not be null.
    std::weak_ptr<MessageInfo> weakMessage = message;
    auto tell = [weakMessage, heard = std::move(heard)] {
        if (auto changed = weakMessage.lock()) heard(changed);
    };
    return message->audioIsPlaying.addObserver([tell](const bool&, const bool&) {
        // The screens' rows change on the main thread only.
        if (platform::RunLoop::isMainThread()) {
            tell();
        } else {
            // A call queued here can still arrive after the observer is removed, and two quick
            // changes may both find the later value, so a screen should read the flag when it is
            // told.
            platform::dispatch::main().async(tell);
        }
    });
}

}  // namespace quv
