#include "messages/MessageItemModel.h"

#include "data/AttachmentModels.h"
#include "data/ModelFields.h"

namespace quv {

QUV_MODEL_FIELDS(MessageItemModel) {
    m.allOptional();
    m.field("msgId", &MessageItemModel::msgId);
    m.field("senderId", &MessageItemModel::senderId);
    m.field("senderType", &MessageItemModel::senderType);
    m.field("senderName", &MessageItemModel::senderName);
    m.field("senderThumb", &MessageItemModel::senderThumb);
    m.field("receiverId", &MessageItemModel::receiverId);
    m.field("receiverType", &MessageItemModel::receiverType);
    m.field("messageType", &MessageItemModel::messageType);
    m.field("sendType", &MessageItemModel::sendType);
    m.field("subSendType", &MessageItemModel::subSendType);
    m.field("groupId", &MessageItemModel::groupId);
    m.field("groupName", &MessageItemModel::groupName);
    m.field("groupType", &MessageItemModel::groupType);
    m.field("groupThumb", &MessageItemModel::groupThumb);
    m.field("title", &MessageItemModel::title);
    m.field("url", &MessageItemModel::url);
    m.field("content", &MessageItemModel::content);
    m.field("tid", &MessageItemModel::tid);
    m.field("dt", &MessageItemModel::dt);
    m.field("ext", &MessageItemModel::ext);
    m.field("images", &MessageItemModel::images);
    m.field("audios", &MessageItemModel::audios);
}

}  // namespace quv
