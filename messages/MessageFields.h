#pragma once
// The fields of one message wherever it travels: as the pull delivers it
// (MessageItemModel) and as "message" stores it (MessageTableRow), both of
// which list them through describeMessageFields in their own field
// descriptions, and as a send gives it (SendMsgParams, which lists the few
// it sends). A field is declared once and has one type everywhere, and one
// message's core goes to another in one assignment:
//
//   static_cast<MessageFields&>(row) = item;
#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"

namespace quv {

class MessageFields {
public:
    std::string msgId;  // the server's id (a numeric one as its decimal text)
    int64_t senderId = 0;
    int32_t senderType = 0;
    std::string senderName;
    std::string senderThumb;
    std::string receiverId;
    int32_t receiverType = 0;
    uint64_t messageType = 0;
    uint64_t sendType = 0;
    int64_t subSendType = 0;
    std::string groupId;
    std::string groupName;
    int32_t groupType = 0;
    std::string groupThumb;
    // A message may lack these (none, not empty).
    std::optional<std::string> title;
    std::optional<std::string> url;
    std::optional<std::string> content;
    int64_t tid = 0;
    std::optional<platform::Date> dt;
    std::optional<std::string> ext;

    // Whether both the send type and the sub type match.
    bool messageWithMessageSendType(uint64_t type, int64_t subType) const {
        return sendType == type && subSendType == subType;
    }
};

// Lists the fields above, in this order, to the field builder of a model
// deriving from MessageFields (call it inside QUV_MODEL_FIELDS; the builder
// comes from data/ModelFields.h, which only that .cpp includes).
template <class Builder>
void describeMessageFields(Builder& m) {
    m.field("msgId", &MessageFields::msgId);
    m.field("senderId", &MessageFields::senderId);
    m.field("senderType", &MessageFields::senderType);
    m.field("senderName", &MessageFields::senderName);
    m.field("senderThumb", &MessageFields::senderThumb);
    m.field("receiverId", &MessageFields::receiverId);
    m.field("receiverType", &MessageFields::receiverType);
    m.field("messageType", &MessageFields::messageType);
    m.field("sendType", &MessageFields::sendType);
    m.field("subSendType", &MessageFields::subSendType);
    m.field("groupId", &MessageFields::groupId);
    m.field("groupName", &MessageFields::groupName);
    m.field("groupType", &MessageFields::groupType);
    m.field("groupThumb", &MessageFields::groupThumb);
    m.field("title", &MessageFields::title);
    m.field("url", &MessageFields::url);
    m.field("content", &MessageFields::content);
    m.field("tid", &MessageFields::tid);
    m.field("dt", &MessageFields::dt);
    m.field("ext", &MessageFields::ext);
}

}  // namespace quv
