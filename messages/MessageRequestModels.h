#pragma once
// The request parameters and reply models of the message data: sending a
// message (SendMsgParams) and a group message (MultiSendMsgParams), the
// instant-messaging road's parameters, the two public-account requests and
// the payload of a remote notification.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "messages/MessageFields.h"
#include "platform/foundation/Date.h"

namespace platform::ui {
class Image;
}

namespace quv {

class AudioParams;
class GroupInfo;
class ImageModel;
class PersonModel;

// One message to a person (send type 1) or a group (send type 3). Of the
// message's fields it sends `receiverId`, `receiverType`, `content`,
// `messageType` and `sendType`; the others go to the stored message as they
// are set. The pictures, clips, name and thumb are local: they are not sent
// as such.
class SendMsgParams : public Model, public MessageFields {
public:
    std::vector<std::shared_ptr<platform::ui::Image>> images;
    std::vector<std::shared_ptr<AudioParams>> audios;
    std::optional<std::string> chatName;
    std::optional<std::string> chatThumb;
    QUV_MODEL(SendMsgParams, Model)
};

// One group message to persons and contact groups (or to everybody).
class MultiSendMsgParams : public Model {
public:
    bool isSendToAll = false;
    std::vector<std::shared_ptr<GroupInfo>> groups;
    std::vector<std::shared_ptr<PersonModel>> receivers;
    std::optional<std::string> content;
    uint64_t sendType = 0;
    uint64_t messageType = 0;
    std::vector<std::shared_ptr<platform::ui::Image>> images;
    std::vector<std::shared_ptr<AudioParams>> audios;
    int64_t localGroupId = 0;  // the saved group to append to; 0 for none
    std::optional<std::string> sign;
    std::optional<int64_t> sendMyself;  // 0 or 1
    QUV_MODEL(MultiSendMsgParams, Model)
};

// The send parameters of the instant-messaging road.
class MqttSendMsgParams : public BaseModel {
public:
    std::string area;
    int64_t senderId = 0;
    int32_t senderType = 0;
    std::string senderName;
    std::string senderThumb;
    uint64_t messageType = 0;
    std::string content;
    int64_t schoolId = 0;
    std::string groupId;
    std::string groupName;
    int32_t groupType = 0;
    std::string groupThumb;
    uint64_t sendType = 0;
    int64_t subSendType = 0;  // 31 class group, 32 discussion group, 33 other group
    std::string receiverId;
    std::string receiveName;
    std::string receiveThumb;
    int32_t receiverType = 0;
    bool canCreateSuccess = false;
    std::optional<std::string> ext;
    std::string msgId;
    std::optional<std::string> title;
    std::optional<std::string> url;
    std::optional<platform::Date> dt;
    int64_t tid = 0;

    // Not sent.
    std::string failMsg;
    std::vector<std::shared_ptr<platform::ui::Image>> images;
    std::vector<std::shared_ptr<AudioParams>> audios;
    QUV_MODEL(MqttSendMsgParams, BaseModel)
};

// A page of one public account's messages before a date ("dt" in
// milliseconds, 0 without a date).
class PublicMsgParams : public Model {
public:
    int64_t publicAccountId = 0;
    int64_t size = 0;
    std::optional<platform::Date> dt;  // not a dictionary field

    nlohmann::json toDictionary() const override;
    QUV_MODEL(PublicMsgParams, Model)
};

// One public-account message of the server ("id" is its id).
class PublicMsgModel : public BaseModel {
public:
    int64_t msgId = 0;
    std::optional<std::string> title;
    std::optional<std::string> content;
    std::optional<platform::Date> dt;
    std::shared_ptr<ImageModel> image;
    std::optional<std::string> url;  // kept as text; opened only by a screen
    QUV_MODEL(PublicMsgModel, BaseModel)
};

class RecentPublicAccountParams : public Model {
public:
    int64_t publicAccountId = 0;
    int64_t pageIndex = 0;
    int64_t size = 0;
    QUV_MODEL(RecentPublicAccountParams, Model)
};

class RecentPublicMsgModel : public BaseModel {
public:
    std::optional<std::string> content;
    std::optional<platform::Date> dt;
    uint64_t messageType = 0;
    std::string msgId;
    std::string receiverId;
    int32_t receiverType = 0;
    uint64_t sendType = 0;
    int64_t subSendType = 0;
    QUV_MODEL(RecentPublicMsgModel, BaseModel)
};

// A followed public account with its latest message.
class RecentPublicAccountModel : public BaseModel {
public:
    int64_t accountId = 0;
    std::optional<std::string> name;
    std::optional<std::string> thumb;
    std::optional<std::string> remarks;
    int64_t unReadCount = 0;
    std::shared_ptr<RecentPublicMsgModel> latestMsg;
    QUV_MODEL(RecentPublicAccountModel, BaseModel)
};

// The system part of a remote notification.
class PushApsModel : public BaseModel {
public:
    std::optional<std::string> alert;
    int64_t badge = 0;
    std::optional<std::string> sound;
    QUV_MODEL(PushApsModel, BaseModel)
};

// The payload of a remote notification. Nothing registers for them; a
// payload is a model and nothing more (it never reaches the command
// messages: it carries no pulled flag).
class PushPayloadModel : public BaseModel {
public:
    std::string pushId;  // "id"
    std::optional<std::string> content;
    int64_t type = 0;
    int64_t subtype = 0;
    int64_t userId = 0;
    int32_t userType = 0;
    std::shared_ptr<PushApsModel> aps;
    QUV_MODEL(PushPayloadModel, BaseModel)
};

}  // namespace quv
