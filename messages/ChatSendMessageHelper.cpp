#include "messages/ChatSendMessageHelper.h"

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/AttachmentModels.h"
#include "helpers/BaseHelperPrompts.h"
#include "messages/MessageConstants.h"
#include "messages/MessageManager.h"
#include "messages/MessageModels.h"
#include "messages/MessageRequestModels.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Image.h"
#include "utilities/NSStringCategory.h"

namespace quv {

namespace {

using ImagePtr = std::shared_ptr<platform::ui::Image>;

uint64_t messageTypeOf(const ChatMedia& media) {
    if (std::holds_alternative<std::string>(media)) return messageType::kText;
    if (std::holds_alternative<ImagePtr>(media)) return messageType::kPicture;
    if (std::holds_alternative<std::shared_ptr<AudioParams>>(media)) return messageType::kVoice;
    return 0;
}

// The text, the picture and the clip of a new message, each as the kind says.
struct MediaParts {
    std::string content;
    std::vector<ImagePtr> images;
    std::vector<std::shared_ptr<AudioParams>> audios;
};

MediaParts partsOf(const ChatMedia& media) {
    MediaParts parts;
    if (const auto* text = std::get_if<std::string>(&media)) parts.content = *text;
    if (const auto* image = std::get_if<ImagePtr>(&media); image && *image) parts.images.push_back(*image);
    if (const auto* clip = std::get_if<std::shared_ptr<AudioParams>>(&media); clip && *clip) {
        parts.audios.push_back(*clip);
    }
    return parts;
}

bool blank(const std::optional<std::string>& text) {
    return !text || NSStringCategory::trimWithSpace(*text).empty();
}

// What a send through the client says when it made no message: the
// sending's own prompt, as the chat may be gone by then.
ProgressHudSlot& sendingPrompts() {
    static auto* prompts = new ProgressHudSlot();
    return *prompts;
}

}  // namespace

std::shared_ptr<ChatSendMessageHelper> ChatSendMessageHelper::sharedChatSendMessageHelper() {
    static platform::SharedSlot<ChatSendMessageHelper> slot;
    return slot.get();
}

bool ChatSendMessageHelper::isGroupChatWithChatType(int32_t chatType) {
    return chatType == chatType::kClassGroup || chatType == chatType::kDiscussionGroup ||
           chatType == chatType::kCommitteeGroup;
}

void ChatSendMessageHelper::setContext(int32_t chatType, const std::string& chatId, std::shared_ptr<PersonModel> person,
                                       std::shared_ptr<GroupInfo> group) {
    chatType_ = chatType;
    chatId_ = chatId;
    personModel_ = std::move(person);
    groupInfo_ = std::move(group);
}

std::shared_ptr<MessageInfo> ChatSendMessageHelper::chatWithParma(const MessageParam& param, MessageBlock success,
                                                                  MessageBlock failure) {
    setContext(param.chatType, param.chatId, param.person, param.groupInfo);
    const bool mqtt = QuvGlobal::sharedQuvGlobal()->isNeedToUseMQTTIM();
    if (const auto* resent = std::get_if<std::shared_ptr<MessageInfo>>(&param.media)) {
        const auto& message = *resent;
        if (!message) return nullptr;
        if (mqtt) {
            mqttResend(message, std::move(success), std::move(failure));
        } else {
            httpResend(message, std::move(success), std::move(failure));
        }
        return message;
    }
    const uint64_t type = messageTypeOf(param.media);
    if (type == 0) return nullptr;
    if (mqtt) return mqttSend(param.media, type, param.chatName, param.chatThumb, false, success, failure);
    return httpSend(param.media, type, param.chatName, param.chatThumb, std::move(success), std::move(failure));
}

void ChatSendMessageHelper::httpResend(const std::shared_ptr<MessageInfo>& message, MessageBlock success,
                                       MessageBlock failure) {
    message->sendState = sendState::kSending;
    MsgModuleData::requestResendMsg(
        message, [] {},
        [message, success](const std::shared_ptr<MessageInfo>&) {
            message->sendState = sendState::kSent;
            if (success) success(message);
        },
        [message, failure](const std::string&, int64_t) {
            message->sendState = sendState::kFailed;
            if (failure) failure(message);
        });
}

void ChatSendMessageHelper::mqttResend(const std::shared_ptr<MessageInfo>& message, MessageBlock success,
                                       MessageBlock failure) {
    auto client = MessageManager::sharedMessageManager()->mqttMessageManage();
    if (!client) return;
    client->resendSendMessageOfMessageInfo(
        message, getReceiverJid(),
        [message, success](const std::shared_ptr<MessageInfo>& result) {
            message->sendState = sendState::kSent;
            if (result) {
                message->msgId = result->msgId;
                message->dt = result->dt;
            }
            if (success) success(message);
        },
        [message, failure](const std::string&, const std::shared_ptr<MessageInfo>& concerned) {
            message->sendState = sendState::kFailed;
            if (failure) failure(concerned);
        });
}

std::shared_ptr<MessageInfo> ChatSendMessageHelper::httpSend(const ChatMedia& media, uint64_t messageType,
                                                             const std::string& chatName, const std::string& chatThumb,
                                                             MessageBlock success, MessageBlock failure) {
    auto params = createSendMsgParasWithContent("", messageType, chatName, chatThumb);
    MediaParts parts = partsOf(media);
    params->content = parts.content;
    params->images = parts.images;
    params->audios = parts.audios;
    // The data layer hands the message back before it reports; a failure
    // that comes first (nothing stored) finds no message here.
    auto returned = std::make_shared<std::shared_ptr<MessageInfo>>();
    auto message = MsgModuleData::requestSendMsg(
        *params, nullptr,
        [returned, success](const std::shared_ptr<MessageInfo>& sent) {
            auto shown = *returned ? *returned : sent;
            if (shown) shown->sendState = sendState::kSent;
            if (success) success(shown);
        },
        [returned, failure](const std::string&, int64_t) {
            auto shown = *returned;
            if (shown) shown->sendState = sendState::kFailed;
            if (failure) failure(shown);
        });
    *returned = message;
    if (message) message->sendState = sendState::kSending;
    return message;
}

std::shared_ptr<MessageInfo> ChatSendMessageHelper::mqttSend(const ChatMedia& media, uint64_t messageType,
                                                             const std::string& chatName, const std::string& chatThumb,
                                                             bool promptFailure, MessageBlock success,
                                                             MessageBlock failure) {
    auto client = MessageManager::sharedMessageManager()->mqttMessageManage();
    if (!client) return nullptr;
    MediaParts parts = partsOf(media);
    auto params = createMqttSendMsgParamsWithContent("", messageType, chatName, chatThumb);
    params->content = parts.content;
    params->images = parts.images;
    params->audios = parts.audios;
    auto message = client->sendMessageOfMqttSendMsgParams(
        *params, getReceiverJid(),
        [success](const std::shared_ptr<MessageInfo>& sent) {
            if (success) success(sent);
        },
        [failure, promptFailure](const std::string& text, const std::shared_ptr<MessageInfo>& concerned) {
            if (promptFailure && !concerned && !blank(text)) sendingPrompts().showProgressHudWithText(text);
            if (failure) failure(concerned);
        });
    if (message && !parts.images.empty()) message->imagesCaching = parts.images;
    return message;
}

std::shared_ptr<MessageInfo> ChatSendMessageHelper::sendTextMessageWithString(
    const std::string& text, int32_t chatType, const std::string& chatId, const std::string& chatName,
    const std::string& chatThumb, const std::shared_ptr<PersonModel>& personModel,
    const std::shared_ptr<GroupInfo>& groupInfo, MessageBlock success, MessageBlock failure) {
    setContext(chatType, chatId, personModel, groupInfo);
    return mqttSend(text, messageType::kText, chatName, chatThumb, true, std::move(success), std::move(failure));
}

std::shared_ptr<MessageInfo> ChatSendMessageHelper::sendImageMessageWithImage(
    const std::shared_ptr<platform::ui::Image>& image, int32_t chatType, const std::string& chatId,
    const std::string& chatName, const std::string& chatThumb, const std::shared_ptr<PersonModel>& personModel,
    const std::shared_ptr<GroupInfo>& groupInfo, MessageBlock success, MessageBlock failure) {
    setContext(chatType, chatId, personModel, groupInfo);
    return mqttSend(image, messageType::kPicture, chatName, chatThumb, true, std::move(success), std::move(failure));
}

std::shared_ptr<MessageInfo> ChatSendMessageHelper::sendAudioMessageWithAudioData(
    const std::string& audioData, double audioTime, int32_t chatType, const std::string& chatId,
    const std::string& chatName, const std::string& chatThumb, const std::shared_ptr<PersonModel>& personModel,
    const std::shared_ptr<GroupInfo>& groupInfo, MessageBlock success, MessageBlock failure) {
    setContext(chatType, chatId, personModel, groupInfo);
    auto clip = std::make_shared<AudioParams>();
    clip->data = audioData;
    // Clips carry their length in seconds, as every player and bubble reads it.
    clip->duration = audioTime;
    clip->isMp3 = false;
    return mqttSend(clip, messageType::kVoice, chatName, chatThumb, true, std::move(success), std::move(failure));
}

void ChatSendMessageHelper::resendMessageInfo(const std::shared_ptr<MessageInfo>& message, int32_t chatType,
                                              const std::string& chatId,
                                              const std::shared_ptr<PersonModel>& personModel,
                                              const std::shared_ptr<GroupInfo>& groupInfo, MessageBlock success,
                                              MessageBlock failure) {
    setContext(chatType, chatId, personModel, groupInfo);
    if (message) mqttResend(message, std::move(success), std::move(failure));
}

std::shared_ptr<SendMsgParams> ChatSendMessageHelper::createSendMsgParasWithContent(
    const std::string& content, uint64_t messageType, const std::string& chatName, const std::string& chatThumb) const {
    auto params = std::make_shared<SendMsgParams>();
    if (!chatId_.empty()) {
        params->receiverId = chatId_;
        params->receiverType = chatType_;
    } else if (personModel_) {
        params->receiverId = std::to_string(personModel_->personId);
        params->receiverType = personModel_->type;
    } else if (groupInfo_) {
        params->receiverId = groupInfo_->groupId;
        params->receiverType = groupInfo_->type;
    } else {
        params->receiverType = chatType_;
    }
    params->content = content;
    params->messageType = messageType;
    params->sendType = isGroupChatWithChatType(chatType_) ? sendType::kGroup : sendType::kPerson;
    params->chatName = chatName;
    params->chatThumb = chatThumb;
    return params;
}

std::shared_ptr<MqttSendMsgParams> ChatSendMessageHelper::createMqttSendMsgParamsWithContent(
    const std::string& content, uint64_t messageType, const std::string& chatName, const std::string& chatThumb) const {
    auto params = std::make_shared<MqttSendMsgParams>();
    params->receiveName = chatName;
    params->receiveThumb = chatThumb;
    if (personModel_) {
        params->receiverId = std::to_string(personModel_->personId);
        params->receiverType = personModel_->type;
        params->receiveName = personModel_->name.value_or("");
        params->receiveThumb = personModel_->avatarThumb.value_or("");
    } else if (groupInfo_) {
        params->receiverId = groupInfo_->groupId;
        params->receiverType = groupInfo_->type;
        params->receiveName = groupInfo_->name.value_or("");
        params->receiveThumb = groupInfo_->thumb.value_or("");
        params->groupId = groupInfo_->groupId;
        params->groupType = groupInfo_->type;
        params->groupName = groupInfo_->name.value_or("");
        params->groupThumb = groupInfo_->thumb.value_or("");
    } else {
        params->receiverType = chatType_;
    }
    if (!chatId_.empty()) {
        params->receiverId = chatId_;
        params->receiverType = chatType_;
    }
    if (NSStringCategory::trimWithSpace(params->receiverId).empty()) {
        params->failMsg = kNoReceiverText;
        params->canCreateSuccess = false;
        return params;
    }
    if (auto role = QuvGlobal::sharedQuvGlobal()->currentRole()) {
        params->area = role->areaAbb;
        params->senderId = role->roleId;
        params->senderName = role->roleName;
        params->senderType = role->roleType;
        params->senderThumb = role->avatarThumb.value_or("");
        params->schoolId = role->schoolId;
    }
    params->content = content;
    params->messageType = messageType;
    const bool group = isGroupChatWithChatType(chatType_);
    params->sendType = group ? sendType::kGroup : sendType::kPerson;
    params->canCreateSuccess = true;
    if (group) {
        if (groupInfo_) {
            if (groupInfo_->type == chatType::kClassGroup) params->subSendType = subSendType::kClassGroup;
            if (groupInfo_->type == chatType::kDiscussionGroup) params->subSendType = subSendType::kDiscussionGroup;
            if (groupInfo_->type == chatType::kCommitteeGroup) params->subSendType = subSendType::kOtherGroup;
        } else if (auto found = ContactModuleData::getGroupInfoByGroupId(chatId_, chatType_, false)) {
            params->groupId = found->groupId;
            params->groupType = found->type;
            params->groupName = found->name.value_or("");
            params->groupThumb = found->thumb.value_or("");
            params->receiveName = found->name.value_or("");
        } else {
            params->failMsg = kNotInGroupText;
            params->canCreateSuccess = false;
        }
    }
    if (blank(params->receiveName)) {
        params->receiveName = params->receiverId;
        params->ext = R"({"remark":"通讯录里没有接受者","receiverIsEmpty":1})";
    }
    return params;
}

std::shared_ptr<MessageInfo> ChatSendMessageHelper::createLocalMessageInfoWithSendMsgParams(
    const SendMsgParams& params) const {
    auto message = std::make_shared<MessageInfo>();
    if (auto role = QuvGlobal::sharedQuvGlobal()->currentRole()) {
        message->senderId = role->roleId;
        message->senderName = role->roleName;
    }
    message->chatId = params.receiverId;
    message->chatType = params.receiverType;
    message->content = params.content;
    message->dt = platform::Date::now();
    message->messageType = params.messageType;
    message->sendState = sendState::kSending;
    message->imagesCaching = params.images;
    message->audiosCaching = params.audios;
    return message;
}

std::string ChatSendMessageHelper::getReceiverJid() const {
    std::optional<std::string> jid;
    if (personModel_) {
        jid = personModel_->jid;
    } else if (groupInfo_) {
        jid = groupInfo_->jid;
    } else if (!chatId_.empty()) {
        if (isGroupChatWithChatType(chatType_)) {
            if (auto group = ContactModuleData::getGroupInfoByGroupId(chatId_, chatType_, false)) jid = group->jid;
        } else if (auto person = ContactModuleData::getContactInfoByContactId(chatId_, chatType_)) {
            jid = person->jid;
        }
    }
    return jid.value_or("");
}

}  // namespace quv
