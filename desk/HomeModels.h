#pragma once
// The models of the home commands: banner advertisements and activity
// banners, campus activities and a contribution to one, comments on campus
// news, campus gifts, questionnaires and their rewards, and the small
// service replies (growth assistant, sharing text, customer-service
// questions, the switch status with its tip and buttons). Campus news and
// education-aid items are in desk/DeskItemModels.h.
//
// A list element that lacks a key its model requires is not turned into a
// model. Dates read as "yyyy-MM-dd HH:mm:ss.SSS" text or as milliseconds.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "data/RootModel.h"
#include "platform/foundation/Date.h"

namespace platform::ui {
class Image;
}

namespace quv {

class MessageInfo;

// A banner advertisement ("id" is `adId`); every key is optional, so any
// object of a reply maps.
class ADModel : public BaseModel {
public:
    int64_t adId = 0;
    std::optional<std::string> adUrl;
    std::optional<std::string> adImage;
    std::optional<std::string> title;
    QUV_MODEL(ADModel, BaseModel)
};

// A promotion banner; "id", "type", "autoHide" and "needLogin" are required.
class ActivityBannerModel : public BaseModel {
public:
    int64_t bannerId = 0;
    std::optional<std::string> title;
    uint32_t type = 0;
    int64_t autoHide = 0;
    std::optional<std::string> image;
    std::optional<std::string> url;
    std::optional<platform::Date> start;
    std::optional<platform::Date> end;
    // 1: the page opens with the user's session.
    int64_t needLogin = 0;
    QUV_MODEL(ActivityBannerModel, BaseModel)
};

// A campus activity as stored; "id", "image", "url", "state" and
// "isPublish" are required.
class ActivityRow : public BaseModel {
public:
    int64_t activityId = 0;
    std::optional<std::string> title;
    std::optional<std::string> category;
    std::optional<std::string> desc;
    // A message line the activity list shows.
    std::optional<std::string> push;
    std::string image;
    std::string url;
    std::optional<platform::Date> start;
    std::optional<platform::Date> end;
    std::optional<platform::Date> updateTime;
    // 1 running, 2 expired, 3 not yet started.
    uint32_t state = 0;
    // Replies drop 2; local lists show only 1.
    uint32_t isPublish = 0;
    // 1: the page opens with the user's session; may be missing.
    int64_t needLogin = 0;
    QUV_MODEL(ActivityRow, BaseModel)
};

// An activity as the requests and reads return it, with the newest message
// and the unread count of its conversation (send type 7, chat id the
// activity id), which never travel in JSON.
class ActivityModel : public ActivityRow {
public:
    std::shared_ptr<MessageInfo> lastMessage;
    uint64_t unreadCount = 0;
    QUV_MODEL(ActivityModel, ActivityRow)
};

// A contribution to an activity; the pictures are uploaded first and are
// not part of the dictionary.
class IssueActivityParams : public BaseModel {
public:
    std::optional<std::string> content;
    int64_t activityId = 0;
    int64_t targetId = 0;
    std::vector<std::shared_ptr<platform::ui::Image>> images;
    QUV_MODEL(IssueActivityParams, BaseModel)
};

// A comment on a campus news item; "id", "userId", "userName", "userType"
// and "dt" are required.
class CampusNewsCmtModel : public BaseModel {
public:
    int64_t commentId = 0;
    int64_t userId = 0;
    std::string userName;
    int32_t userType = 0;
    std::optional<std::string> userThumb;
    std::optional<platform::Date> dt;
    std::optional<std::string> comment;
    QUV_MODEL(CampusNewsCmtModel, BaseModel)
};

// A campus gift; every key is required.
class CampusGiftModel : public BaseModel {
public:
    int64_t giftId = 0;
    std::optional<platform::Date> dt;
    std::string title;
    std::string image;
    std::string url;
    // 1 a new gift, anything else an opened one.
    uint32_t status = 0;
    QUV_MODEL(CampusGiftModel, BaseModel)
};

// A questionnaire; "id" and "status" are required, status 1 counts as new.
class QuestionnaireModel : public BaseModel {
public:
    int64_t questionnaireId = 0;
    std::optional<platform::Date> dt;
    std::optional<std::string> title;
    std::optional<std::string> url;
    uint32_t status = 0;
    QUV_MODEL(QuestionnaireModel, BaseModel)
};

// A questionnaire's reward: the same keys, its status a text.
class QuestionnaireRewardModel : public BaseModel {
public:
    int64_t questionnaireId = 0;
    std::optional<platform::Date> dt;
    std::optional<std::string> title;
    std::optional<std::string> url;
    std::string status;
    QUV_MODEL(QuestionnaireRewardModel, BaseModel)
};

// The growth assistant's notice: the whole reply, every key (the
// envelope's too) optional.
class GrowAssistDynamicModel : public RootModel {
public:
    std::optional<std::string> icon;
    std::optional<std::string> name;
    uint64_t status = 0;
    int64_t tab = 0;
    std::optional<std::string> url;
    QUV_MODEL(GrowAssistDynamicModel, RootModel)
};

// Who is invited when a sharing text is asked for.
class ShareInfoParams : public BaseModel {
public:
    int64_t inviteUserId = 0;
    int32_t inviteUserType = 0;
    QUV_MODEL(ShareInfoParams, BaseModel)
};

// The text and link to share: the whole reply.
class ShareInfoModel : public RootModel {
public:
    std::optional<std::string> content;
    std::optional<std::string> icon;
    std::optional<std::string> url;
    QUV_MODEL(ShareInfoModel, RootModel)
};

// One customer-service question; "question" and "dt" are required.
class ServiceQnAItemModel : public BaseModel {
public:
    std::string question;
    std::optional<platform::Date> dt;
    std::optional<std::string> anwser;
    QUV_MODEL(ServiceQnAItemModel, BaseModel)
};

// The customer-service questions and the hotline: the whole reply.
class ServiceQnAListModel : public RootModel {
public:
    std::vector<std::shared_ptr<ServiceQnAItemModel>> items;
    std::optional<std::string> servicePhone;
    QUV_MODEL(ServiceQnAListModel, RootModel)
};

// A message kind to hide; both keys required.
class ServiceForHideSendTypeModel : public BaseModel {
public:
    uint64_t sendType = 0;
    int64_t subSendType = 0;
    QUV_MODEL(ServiceForHideSendTypeModel, BaseModel)
};

// A button as a reply describes it; "text" is required.
class ButtonMode : public BaseModel {
public:
    std::string text;
    std::optional<std::string> textColor;
    std::optional<std::string> bgColor;
    QUV_MODEL(ButtonMode, BaseModel)
};

// A tip to show; "buttonCount", "type" and "msgState" are required.
class ServiceForTipMsgModel : public BaseModel {
public:
    int64_t buttonCount = 0;
    std::optional<std::string> content;
    std::optional<std::string> h5Url;
    std::optional<std::string> title;
    int64_t type = 0;
    int64_t msgState = 0;
    std::shared_ptr<ButtonMode> closeButton;
    std::shared_ptr<ButtonMode> confirmButton;
    std::optional<std::string> pic;
    std::optional<std::string> contentColor;
    QUV_MODEL(ServiceForTipMsgModel, BaseModel)
};

// Which message kinds to hide and which tip to show: the whole reply.
class ServiceForFunctionModel : public RootModel {
public:
    std::vector<std::shared_ptr<ServiceForHideSendTypeModel>> hideMsgSendTypeList;
    std::shared_ptr<ServiceForTipMsgModel> tipMsgObject;
    QUV_MODEL(ServiceForFunctionModel, RootModel)
};

// One picture of the start-up pop-ups: who may see it ("roleType": 1
// nobody signed in, 2 any signed-in user, 3 a teacher, 4 a parent, 5
// everybody), its address, and the page a tap opens when "isJump" is 1.
class PopupItemModel : public BaseModel {
public:
    int64_t roleType = 0;
    std::optional<std::string> pictureUrl;
    int64_t isJump = 0;
    std::optional<std::string> jumpUrl;
    QUV_MODEL(PopupItemModel, BaseModel)
};

// A pop-up activity of the advertisement screen ("id" is `activityId`,
// required; every other key optional).
class PopActivityModel : public BaseModel {
public:
    int64_t activityId = 0;
    std::optional<std::string> title;
    // The picture's and the page's addresses.
    std::optional<std::string> image;
    std::optional<std::string> url;
    // Seconds after which the screen closes itself; 0 or less: never.
    int64_t autoHide = 0;
    // The page gets the user's identity.
    bool needLogin = false;
    std::optional<platform::Date> start;
    std::optional<platform::Date> end;
    QUV_MODEL(PopActivityModel, BaseModel)
};

// The start-up pop-ups (command 100727): the whole reply, every key optional.
class PopupDataModel : public RootModel {
public:
    // Seconds per picture.
    double seconds = 0;
    std::vector<std::shared_ptr<PopupItemModel>> items;
    QUV_MODEL(PopupDataModel, RootModel)
};

}  // namespace quv
