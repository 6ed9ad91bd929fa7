/*
 * Maps the members of the request and reply models to the keys of their dictionaries, one field
 * list per class. The lists are the only link between a member and its key, so a member without a
 * line stays local: pictures and audio clips have none. Lists of the parameter classes built on
 * Model name their fields plainly, while those of classes built on BaseModel first declare their
 * fields optional. One request, PublicMsgParams, adds a value of its own after the listed ones.
 */
#include "messages/MessageRequestModels.h"

#include <nlohmann/json.hpp>

#include "contacts/ContactModels.h"
#include "data/AttachmentModels.h"
#include "data/ModelFields.h"

namespace quv {

// The first five members come from MessageFields; any other member of that base has no line here
// and so does not go out with the request.
QUV_MODEL_FIELDS(SendMsgParams) {
    m.field("receiverId", &SendMsgParams::receiverId);
    m.field("receiverType", &SendMsgParams::receiverType);
    m.field("content", &SendMsgParams::content);
    m.field("messageType", &SendMsgParams::messageType);
    m.field("sendType", &SendMsgParams::sendType);
    // The chat's name and thumb are named but ignored: they serve the locally stored chat, not the
    // server.
    m.field("chatName", &SendMsgParams::chatName).ignored();
    m.field("chatThumb", &SendMsgParams::chatThumb).ignored();
}

// `groups` and `receivers` have no line, so the dictionary built from this list does not say who
// gets the message; they have to be turned into request values separately.
QUV_MODEL_FIELDS(MultiSendMsgParams) {
    m.field("isSendToAll", &MultiSendMsgParams::isSendToAll).ignored();
    m.field("content", &MultiSendMsgParams::content);
    m.field("sendType", &MultiSendMsgParams::sendType);
    m.field("messageType", &MultiSendMsgParams::messageType);
    m.field("localGroupId", &MultiSendMsgParams::localGroupId).ignored();
    m.field("sign", &MultiSendMsgParams::sign);
    m.field("sendMyself", &MultiSendMsgParams::sendMyself);
}

// Unlike SendMsgParams, this list carries the sender and the group along with the message, so a
// new member that the other side needs must get a line here too.
QUV_MODEL_FIELDS(MqttSendMsgParams) {
    m.allOptional();
    m.field("area", &MqttSendMsgParams::area);
    m.field("senderId", &MqttSendMsgParams::senderId);
    m.field("senderType", &MqttSendMsgParams::senderType);
    m.field("senderName", &MqttSendMsgParams::senderName);
    m.field("senderThumb", &MqttSendMsgParams::senderThumb);
    m.field("messageType", &MqttSendMsgParams::messageType);
    m.field("content", &MqttSendMsgParams::content);
    m.field("schoolId", &MqttSendMsgParams::schoolId);
    m.field("groupId", &MqttSendMsgParams::groupId);
    m.field("groupName", &MqttSendMsgParams::groupName);
    m.field("groupType", &MqttSendMsgParams::groupType);
    m.field("groupThumb", &MqttSendMsgParams::groupThumb);
    m.field("sendType", &MqttSendMsgParams::sendType);
    m.field("subSendType", &MqttSendMsgParams::subSendType);
    m.field("receiverId", &MqttSendMsgParams::receiverId);
    m.field("receiveName", &MqttSendMsgParams::receiveName);
    m.field("receiveThumb", &MqttSendMsgParams::receiveThumb);
    m.field("receiverType", &MqttSendMsgParams::receiverType);
    m.field("canCreateSuccess", &MqttSendMsgParams::canCreateSuccess);
    m.field("ext", &MqttSendMsgParams::ext);
    m.field("msgId", &MqttSendMsgParams::msgId);
    m.field("title", &MqttSendMsgParams::title);
    m.field("url", &MqttSendMsgParams::url);
    m.field("dt", &MqttSendMsgParams::dt);
    m.field("tid", &MqttSendMsgParams::tid);
    // The failure text describes the local attempt, so it stays out of what is sent.
    m.field("failMsg", &MqttSendMsgParams::failMsg).ignored();
}

QUV_MODEL_FIELDS(PublicMsgParams) {
    m.field("publicAccountId", &PublicMsgParams::publicAccountId);
    m.field("size", &PublicMsgParams::size);
    // Ignored here because toDictionary() below writes "dt" itself, as a number.
    m.field("dt", &PublicMsgParams::dt).ignored();
}

// Takes the listed fields from the base first, then sets "dt" in milliseconds. The key is present
// even without a date: one second after the epoch gives 1000, no date gives 0.
nlohmann::json PublicMsgParams::toDictionary() const {
    nlohmann::json dict = Model::toDictionary();
    dict["dt"] = dt ? dt->millisSince1970() : 0;
    return dict;
}

QUV_MODEL_FIELDS(PublicMsgModel) {
    m.allOptional();
    // The server names this id "id", and it is a number here; RecentPublicMsgModel below reads a
    // text id from "msgId". The two are not interchangeable.
    m.field("msgId", &PublicMsgModel::msgId).json("id");
    m.field("title", &PublicMsgModel::title);
    m.field("content", &PublicMsgModel::content);
    m.field("dt", &PublicMsgModel::dt);
    m.field("image", &PublicMsgModel::image);
    m.field("url", &PublicMsgModel::url);
}

QUV_MODEL_FIELDS(RecentPublicAccountParams) {
    m.field("publicAccountId", &RecentPublicAccountParams::publicAccountId);
    m.field("pageIndex", &RecentPublicAccountParams::pageIndex);
    m.field("size", &RecentPublicAccountParams::size);
}

QUV_MODEL_FIELDS(RecentPublicMsgModel) {
    m.allOptional();
    m.field("content", &RecentPublicMsgModel::content);
    m.field("dt", &RecentPublicMsgModel::dt);
    m.field("messageType", &RecentPublicMsgModel::messageType);
    m.field("msgId", &RecentPublicMsgModel::msgId);
    m.field("receiverId", &RecentPublicMsgModel::receiverId);
    m.field("receiverType", &RecentPublicMsgModel::receiverType);
    m.field("sendType", &RecentPublicMsgModel::sendType);
    m.field("subSendType", &RecentPublicMsgModel::subSendType);
}

QUV_MODEL_FIELDS(RecentPublicAccountModel) {
    m.allOptional();
    m.field("accountId", &RecentPublicAccountModel::accountId);
    m.field("name", &RecentPublicAccountModel::name);
    m.field("thumb", &RecentPublicAccountModel::thumb);
    m.field("remarks", &RecentPublicAccountModel::remarks);
    m.field("unReadCount", &RecentPublicAccountModel::unReadCount);
    // A nested model held by pointer: it is nullptr until a message is set, so check it before
    // reading the latest message.
    m.field("latestMsg", &RecentPublicAccountModel::latestMsg);
}

QUV_MODEL_FIELDS(PushApsModel) {
    m.allOptional();
    m.field("alert", &PushApsModel::alert);
    m.field("badge", &PushApsModel::badge);
    m.field("sound", &PushApsModel::sound);
}

QUV_MODEL_FIELDS(PushPayloadModel) {
    m.allOptional();
    // The payload's key is "id", and the id is kept as text.
    m.field("pushId", &PushPayloadModel::pushId).json("id");
    m.field("content", &PushPayloadModel::content);
    m.field("type", &PushPayloadModel::type);
    m.field("subtype", &PushPayloadModel::subtype);
    m.field("userId", &PushPayloadModel::userId);
    m.field("userType", &PushPayloadModel::userType);
    // The system part is a model of its own behind a pointer, nullptr by default.
    m.field("aps", &PushPayloadModel::aps);
}

}  // namespace quv
