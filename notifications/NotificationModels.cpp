/*
 * Binds the members of the notification and school-notice models to the dictionary keys and table
 * columns they are read from and written to. Each block starts from a default for its fields and
 * then tightens or loosens single ones. The tables derive their columns from these same lists, so
 * a key renamed or a field added here changes storage as well as the server exchange. Only the
 * school notice adds a step of its own after filling, to pass its id on to its file.
 */
#include "notifications/NotificationModels.h"

#include "contacts/ContactModels.h"
#include "data/AttachmentModels.h"
#include "data/ModelFields.h"

namespace quv {

// The reply does not carry the id of its notification; NotificationMyReplyTable puts that in front
// of these two columns when it stores one.
QUV_MODEL_FIELDS(NotificationMyReplyModel) {
    m.allOptional();
    m.field("dt", &NotificationMyReplyModel::dt);
    m.field("content", &NotificationMyReplyModel::content);
}

// Declared in the column order of the "notification" table.
QUV_MODEL_FIELDS(NotificationModel) {
    // Sets the default for the whole block, so it comes before the fields; the required marks
    // below then make exceptions to it.
    m.allOptional();
    m.field("msgId", &NotificationModel::msgId).required();
    m.field("sender", &NotificationModel::sender);
    m.field("notResponsed", &NotificationModel::notResponsed);
    m.field("isResponsed", &NotificationModel::isResponsed);
    m.field("important", &NotificationModel::important);
    // The order and paging key of the stored list: a row without it would not read back.
    m.field("dt", &NotificationModel::dt).requiredValue();
    m.field("title", &NotificationModel::title);
    m.field("content", &NotificationModel::content);
    m.field("receiverCount", &NotificationModel::receiverCount);
    m.field("notiType", &NotificationModel::notiType);
    m.field("notifyTimeSpan", &NotificationModel::notifyTimeSpan);
    // From here on the fields travel in the dictionary but stay out of the table row.
    // NotificationTable stores the replies through their own table and attaches them again on
    // reading; canCancelSend, notifyType and sign come back from storage with their initial
    // values.
    m.field("responsedItems", &NotificationModel::responsedItems).notColumn();
    m.field("images", &NotificationModel::images).notColumn();
    m.field("audios", &NotificationModel::audios).notColumn();
    m.field("canCancelSend", &NotificationModel::canCancelSend).notColumn();
    m.field("notifyType", &NotificationModel::notifyType).notColumn();
    m.field("sign", &NotificationModel::sign).notColumn();
}

QUV_MODEL_FIELDS(NotificationReplyModel) {
    m.allOptional();
    // The member and its key differ here: the server's "id" fills notificationReplyId.
    m.field("notificationReplyId", &NotificationReplyModel::notificationReplyId).json("id").required();
    m.field("user", &NotificationReplyModel::user);
    m.field("userId", &NotificationReplyModel::userId).required();
    m.field("userType", &NotificationReplyModel::userType).required();
    m.field("content", &NotificationReplyModel::content);
    m.field("dt", &NotificationReplyModel::dt).required();
    m.field("userThumb", &NotificationReplyModel::userThumb);
}

QUV_MODEL_FIELDS(NotificationResponserModel) {
    m.allOptional();
    m.field("userId", &NotificationResponserModel::userId).required();
    m.field("userType", &NotificationResponserModel::userType).required();
    m.field("user", &NotificationResponserModel::user);
    m.field("userThumb", &NotificationResponserModel::userThumb);
    m.field("phone", &NotificationResponserModel::phone);
}

QUV_MODEL_FIELDS(NotificationFileModel) {
    m.allOptional();
    // Optional because the file's dictionary need not name its notice. The value still matters: it
    // is the key by which AnnouncementFileTable finds and deletes the file.
    m.field("announcementId", &NotificationFileModel::announcementId);
    m.field("name", &NotificationFileModel::name);
    m.field("type", &NotificationFileModel::type);
    m.field("uploader", &NotificationFileModel::uploader);
    m.field("uploaderId", &NotificationFileModel::uploaderId);
    m.field("url", &NotificationFileModel::url);
    m.field("size", &NotificationFileModel::size);
    m.field("uploadDateTime", &NotificationFileModel::uploadDateTime);
}

// Declared in the column order of the "announcement" table.
QUV_MODEL_FIELDS(AnnouncementModel) {
    m.allOptional();
    // AnnouncementTable works with dictionary keys, so its key column is "id" too; its save and
    // delete name that column literally and must change together with this key.
    m.field("announcementId", &AnnouncementModel::announcementId).json("id").required();
    m.field("userId", &AnnouncementModel::userId).required();
    m.field("userType", &AnnouncementModel::userType).required();
    m.field("userName", &AnnouncementModel::userName);
    // The order and paging key of the stored list: a row without it would not read back.
    m.field("dt", &AnnouncementModel::dt).requiredValue();
    m.field("title", &AnnouncementModel::title);
    m.field("content", &AnnouncementModel::content);
    m.field("classNames", &AnnouncementModel::classNames).required();
    m.field("images", &AnnouncementModel::images).notColumn();
    m.field("file", &AnnouncementModel::file).notColumn();
}

bool AnnouncementModel::didFillFromDictionary(const nlohmann::json& dict, std::string* error) {
    // The base step comes first because it fills announcementId and file; copying earlier would
    // hand on the initial 0. If it fails, the notice is rejected and its file is left alone.
    if (!BaseModel::didFillFromDictionary(dict, error)) return false;
    // A notice with id 12 gives its file 12 even when the file's dictionary held another number or
    // none. A notice without a file skips this.
    if (file) file->announcementId = announcementId;
    return true;
}

QUV_MODEL_FIELDS(SendNotifyParams) {
    m.allOptional();
    m.field("content", &SendNotifyParams::content);
    m.field("sign", &SendNotifyParams::sign);
    m.field("important", &SendNotifyParams::important);
    m.field("sendType", &SendNotifyParams::sendType);
    m.field("syncType", &SendNotifyParams::syncType);
    m.field("withoutSchoolSign", &SendNotifyParams::withoutSchoolSign);
    m.field("msgSendType", &SendNotifyParams::msgSendType);
    m.field("sendToSelf", &SendNotifyParams::sendToSelf);
}

QUV_MODEL_FIELDS(PullNotificationParams) {
    // This block has no allOptional, so neither field is marked optional, unlike the msgId of the
    // two request models that follow.
    m.field("type", &PullNotificationParams::type);
    m.field("teacherId", &PullNotificationParams::teacherId);
}

QUV_MODEL_FIELDS(PullNotiReplyParam) {
    m.field("msgId", &PullNotiReplyParam::msgId).optional();
}

QUV_MODEL_FIELDS(PullNotiResponderParams) {
    m.field("msgId", &PullNotiResponderParams::msgId).optional();
    m.field("type", &PullNotiResponderParams::type);
}

QUV_MODEL_FIELDS(ReqPublicAnnouncement) {
    m.allOptional();
    m.field("gids", &ReqPublicAnnouncement::gids);
    m.field("title", &ReqPublicAnnouncement::title);
    m.field("content", &ReqPublicAnnouncement::content);
}

}  // namespace quv
