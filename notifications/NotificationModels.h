#pragma once
// The models of notifications and school notices: what the notice module's
// replies carry, what the screens fill before they send, and what the
// notification and notice tables store.
//
// A required field must be in the dictionary: without it no model is made,
// and the lists leave that item out. Numbers and truth values are always
// written; absent texts and dates are left out. Voice clips carry their
// durations in seconds.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "data/PagingParams.h"
#include "platform/foundation/Date.h"

namespace platform::ui {
class Image;
}

namespace quv {

class AudioModel;
class AudioParams;
class GroupInfo;
class ImageModel;
class PersonModel;

// Importance of a notification (`important`): receivers confirm an important one.
namespace notifyImportance {
constexpr uint64_t kOrdinary = 1;
constexpr uint64_t kImportant = 2;
}  // namespace notifyImportance

// One of the signed-in user's own replies to a notification.
class NotificationMyReplyModel : public BaseModel {
public:
    std::optional<platform::Date> dt;
    std::optional<std::string> content;
    QUV_MODEL(NotificationMyReplyModel, BaseModel)
};

// One notification; "msgId" and "dt" are required. The first eleven fields
// are the columns of the "notification" table; the replies, pictures and
// clips are stored in their own tables, the last three are not stored.
class NotificationModel : public BaseModel {
public:
    std::string msgId;
    std::optional<std::string> sender;
    int64_t notResponsed = 0;  // receivers who have not confirmed (sender's view)
    bool isResponsed = false;  // the signed-in receiver has confirmed it
    uint64_t important = 0;    // notifyImportance
    std::optional<platform::Date> dt;
    std::optional<std::string> title;
    std::optional<std::string> content;
    int64_t receiverCount = 0;
    uint64_t notiType = 0;                         // 1 to parents, 2 to teachers, otherwise to users in general
    std::optional<platform::Date> notifyTimeSpan;  // when a timed notification goes out

    std::vector<std::shared_ptr<NotificationMyReplyModel>> responsedItems;
    std::vector<std::shared_ptr<ImageModel>> images;
    std::vector<std::shared_ptr<AudioModel>> audios;
    bool canCancelSend = false;
    uint64_t notifyType = 0;
    std::optional<std::string> sign;
    QUV_MODEL(NotificationModel, BaseModel)
};

// One receiver's reply to a notification ("id", "userId", "userType" and "dt" required).
class NotificationReplyModel : public BaseModel {
public:
    int64_t notificationReplyId = 0;  // "id"
    std::optional<std::string> user;
    int64_t userId = 0;
    int32_t userType = 0;
    std::optional<std::string> content;
    std::optional<platform::Date> dt;
    std::optional<std::string> userThumb;
    QUV_MODEL(NotificationReplyModel, BaseModel)
};

// One receiver who has not replied or confirmed ("userId" and "userType" required).
class NotificationResponserModel : public BaseModel {
public:
    int64_t userId = 0;
    int32_t userType = 0;
    std::optional<std::string> user;
    std::optional<std::string> userThumb;
    std::optional<std::string> phone;
    QUV_MODEL(NotificationResponserModel, BaseModel)
};

// The file of a school notice; every field optional.
class NotificationFileModel : public BaseModel {
public:
    int64_t announcementId = 0;  // the notice it belongs to
    std::optional<std::string> name;
    std::optional<std::string> type;
    std::optional<std::string> uploader;
    int64_t uploaderId = 0;
    std::optional<std::string> url;
    int64_t size = 0;
    std::optional<platform::Date> uploadDateTime;
    QUV_MODEL(NotificationFileModel, BaseModel)
};

// One school notice ("id", "userId", "userType", "dt" and "classNames"
// required). A notice read from a dictionary gives its file its own id,
// whatever the file's dictionary said.
class AnnouncementModel : public BaseModel {
public:
    int64_t announcementId = 0;  // "id"
    int64_t userId = 0;
    int32_t userType = 0;
    std::optional<std::string> userName;
    std::optional<platform::Date> dt;
    std::optional<std::string> title;
    std::optional<std::string> content;
    std::string classNames;  // the classes it was published to, as one text
    std::vector<std::shared_ptr<ImageModel>> images;
    std::shared_ptr<NotificationFileModel> file;
    QUV_MODEL(AnnouncementModel, BaseModel)

protected:
    bool didFillFromDictionary(const nlohmann::json& dict, std::string* error) override;
};

// A page of the notice list: the notices to show and the ids of the notices
// the server deleted, each in the order of the reply.
struct AnnouncementListResult {
    std::vector<std::shared_ptr<AnnouncementModel>> normalData;  // "normalDataKey"
    std::vector<int64_t> deleteIds;                              // "deleteIdsKey"
};

// ---- Request parameters ----

// A notification to send. The receivers, the send time and the attachments
// are not part of the model's dictionary: the send builds their keys.
class SendNotifyParams : public BaseModel {
public:
    std::optional<std::string> content;
    std::optional<std::string> sign;
    uint64_t important = 0;  // notifyImportance
    uint64_t sendType = 0;   // 0 not set, 1 whole classes, 2 parents, 3 teachers
    uint64_t syncType = 0;
    bool withoutSchoolSign = false;
    int64_t msgSendType = 0;
    int64_t sendToSelf = 0;

    std::vector<std::shared_ptr<GroupInfo>> groups;
    std::vector<std::shared_ptr<PersonModel>> receivers;
    std::optional<platform::Date> dt;  // a timed notification's send time; none: now
    std::vector<std::shared_ptr<platform::ui::Image>> images;
    std::vector<std::shared_ptr<AudioParams>> audios;
    QUV_MODEL(SendNotifyParams, BaseModel)
};

// A page of notifications: `type` the list (0 received, 1 sent, 2 waiting,
// 3 drafts), `teacherId` the teacher whose notifications a parent lists.
class PullNotificationParams : public PullParams {
public:
    uint64_t type = 0;
    int64_t teacherId = 0;
    std::optional<platform::Date> notiDt;  // not a dictionary field
    QUV_MODEL(PullNotificationParams, PullParams)
};

// A page of the replies to a notification.
class PullNotiReplyParam : public PullParams {
public:
    std::optional<std::string> msgId;
    std::optional<platform::Date> notiDt;  // the notification's time; not a dictionary field
    QUV_MODEL(PullNotiReplyParam, PullParams)
};

// A page of a notification's receivers: `type` 1 all, 2 those who have not
// confirmed, 3 all of a notification still waiting to be sent.
class PullNotiResponderParams : public PagerParams {
public:
    std::optional<std::string> msgId;
    uint64_t type = 0;
    std::optional<platform::Date> notiDt;  // the notification's time; not a dictionary field
    QUV_MODEL(PullNotiResponderParams, PagerParams)
};

// A school notice to publish to the classes of `gids`; the pictures are
// uploaded first and are not part of the model's dictionary.
class ReqPublicAnnouncement : public Model {
public:
    std::optional<std::string> gids;
    std::optional<std::string> title;
    std::optional<std::string> content;
    std::vector<std::shared_ptr<platform::ui::Image>> images;
    QUV_MODEL(ReqPublicAnnouncement, Model)
};

}  // namespace quv
