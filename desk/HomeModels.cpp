/*
 * Describes, for each model, which members are mapped, under which names, and which of them may be
 * absent. Fields are required unless marked optional, either one by one or for a whole model
 * through allOptional. Where the outside key differs from the member's name, json gives that key,
 * as with the various ids that all arrive as "id". A new member takes part in the mapping only
 * once it has a line here.
 */
#include "desk/HomeModels.h"

#include "data/ModelFields.h"

namespace quv {

QUV_MODEL_FIELDS(ADModel) {
    // Covers all four fields, the id included, so an ad with any of them absent is still accepted.
    m.allOptional();
    m.field("adId", &ADModel::adId).json("id");
    m.field("adUrl", &ADModel::adUrl);
    m.field("adImage", &ADModel::adImage);
    m.field("title", &ADModel::title);
}

// In the order of the columns of "activityBanner".
QUV_MODEL_FIELDS(ActivityBannerModel) {
    m.field("bannerId", &ActivityBannerModel::bannerId).json("id");
    m.field("title", &ActivityBannerModel::title).optional();
    // The type and the two flags have no optional mark, so they must be present even where the
    // title, picture, address and dates are not.
    m.field("type", &ActivityBannerModel::type);
    m.field("autoHide", &ActivityBannerModel::autoHide);
    m.field("image", &ActivityBannerModel::image).optional();
    m.field("url", &ActivityBannerModel::url).optional();
    m.field("start", &ActivityBannerModel::start).optional();
    m.field("end", &ActivityBannerModel::end).optional();
    m.field("needLogin", &ActivityBannerModel::needLogin);
}

// In the order of the columns of "activitiy".
QUV_MODEL_FIELDS(ActivityRow) {
    m.field("activityId", &ActivityRow::activityId).json("id");
    m.field("title", &ActivityRow::title).optional();
    m.field("category", &ActivityRow::category).optional();
    m.field("desc", &ActivityRow::desc).optional();
    m.field("push", &ActivityRow::push).optional();
    // Picture and address are required here but optional in ActivityBannerModel, while needLogin
    // is the other way round; do not copy the marks from one block to the other.
    m.field("image", &ActivityRow::image);
    m.field("url", &ActivityRow::url);
    m.field("start", &ActivityRow::start).optional();
    m.field("end", &ActivityRow::end).optional();
    m.field("updateTime", &ActivityRow::updateTime).optional();
    m.field("state", &ActivityRow::state);
    m.field("isPublish", &ActivityRow::isPublish);
    m.field("needLogin", &ActivityRow::needLogin).optional();
}

// Lists no fields of its own, so a member added to this class needs a line here to be mapped.
QUV_MODEL_FIELDS(ActivityModel) {}

QUV_MODEL_FIELDS(IssueActivityParams) {
    // Only the text may be left out; both ids must be set.
    m.field("content", &IssueActivityParams::content).optional();
    m.field("activityId", &IssueActivityParams::activityId);
    m.field("targetId", &IssueActivityParams::targetId);
}

// In the order of the columns of "campusNewsComment" (after "newsId").
QUV_MODEL_FIELDS(CampusNewsCmtModel) {
    m.field("commentId", &CampusNewsCmtModel::commentId).json("id");
    m.field("userId", &CampusNewsCmtModel::userId);
    m.field("userType", &CampusNewsCmtModel::userType);
    m.field("dt", &CampusNewsCmtModel::dt);
    m.field("userName", &CampusNewsCmtModel::userName);
    // Only the picture and the text of a comment may be absent; who wrote it and when are
    // required.
    m.field("userThumb", &CampusNewsCmtModel::userThumb).optional();
    m.field("comment", &CampusNewsCmtModel::comment).optional();
}

// No field is optional: a gift that lacks even its picture or address does not meet this
// description.
QUV_MODEL_FIELDS(CampusGiftModel) {
    m.field("giftId", &CampusGiftModel::giftId).json("id");
    m.field("dt", &CampusGiftModel::dt);
    m.field("title", &CampusGiftModel::title);
    m.field("image", &CampusGiftModel::image);
    m.field("url", &CampusGiftModel::url);
    m.field("status", &CampusGiftModel::status);
}

QUV_MODEL_FIELDS(QuestionnaireModel) {
    // Only the id and the status are required, so code that shows an entry must be ready for an
    // absent date, title or address.
    m.field("questionnaireId", &QuestionnaireModel::questionnaireId).json("id");
    m.field("dt", &QuestionnaireModel::dt).optional();
    m.field("title", &QuestionnaireModel::title).optional();
    m.field("url", &QuestionnaireModel::url).optional();
    m.field("status", &QuestionnaireModel::status);
}

// Has the same names, key and optional marks as QuestionnaireModel, but the member pointers belong
// to another class, so a change to one block does not reach the other.
QUV_MODEL_FIELDS(QuestionnaireRewardModel) {
    m.field("questionnaireId", &QuestionnaireRewardModel::questionnaireId).json("id");
    m.field("dt", &QuestionnaireRewardModel::dt).optional();
    m.field("title", &QuestionnaireRewardModel::title).optional();
    m.field("url", &QuestionnaireRewardModel::url).optional();
    m.field("status", &QuestionnaireRewardModel::status);
}

QUV_MODEL_FIELDS(GrowAssistDynamicModel) {
    // With every field optional, a reader must allow for any of them being absent, the status
    // included.
    m.allOptional();
    m.field("icon", &GrowAssistDynamicModel::icon);
    m.field("name", &GrowAssistDynamicModel::name);
    m.field("status", &GrowAssistDynamicModel::status);
    m.field("tab", &GrowAssistDynamicModel::tab);
    m.field("url", &GrowAssistDynamicModel::url);
}

QUV_MODEL_FIELDS(ShareInfoParams) {
    m.field("inviteUserId", &ShareInfoParams::inviteUserId);
    m.field("inviteUserType", &ShareInfoParams::inviteUserType);
}

QUV_MODEL_FIELDS(ShareInfoModel) {
    // Each part is optional on its own, so having the address does not mean that the text or the
    // icon is there too.
    m.field("content", &ShareInfoModel::content).optional();
    m.field("icon", &ShareInfoModel::icon).optional();
    m.field("url", &ShareInfoModel::url).optional();
}

QUV_MODEL_FIELDS(ServiceQnAItemModel) {
    m.field("question", &ServiceQnAItemModel::question);
    m.field("dt", &ServiceQnAItemModel::dt);
    // A question may stand without an answer yet, so this field alone is optional. The spelling is
    // part of the mapped name and must be kept.
    m.field("anwser", &ServiceQnAItemModel::anwser).optional();
}

QUV_MODEL_FIELDS(ServiceQnAListModel) {
    // The list and the phone number are independent: either may come without the other.
    m.field("items", &ServiceQnAListModel::items).optional();
    m.field("servicePhone", &ServiceQnAListModel::servicePhone).optional();
}

QUV_MODEL_FIELDS(ServiceForHideSendTypeModel) {
    // Both values are required, so an entry describes a pair and not a sendType alone.
    m.field("sendType", &ServiceForHideSendTypeModel::sendType);
    m.field("subSendType", &ServiceForHideSendTypeModel::subSendType);
}

QUV_MODEL_FIELDS(ButtonMode) {
    // The caption is required, while each colour may be absent separately, which leaves the choice
    // of a default to the code that draws the button.
    m.field("text", &ButtonMode::text);
    m.field("textColor", &ButtonMode::textColor).optional();
    m.field("bgColor", &ButtonMode::bgColor).optional();
}

QUV_MODEL_FIELDS(ServiceForTipMsgModel) {
    // Required along with type and msgState, whereas both button descriptions are optional; the
    // count can therefore be present when the buttons are not, and they must be tested before use.
    m.field("buttonCount", &ServiceForTipMsgModel::buttonCount);
    m.field("content", &ServiceForTipMsgModel::content).optional();
    m.field("h5Url", &ServiceForTipMsgModel::h5Url).optional();
    m.field("title", &ServiceForTipMsgModel::title).optional();
    m.field("type", &ServiceForTipMsgModel::type);
    m.field("msgState", &ServiceForTipMsgModel::msgState);
    m.field("closeButton", &ServiceForTipMsgModel::closeButton).optional();
    m.field("confirmButton", &ServiceForTipMsgModel::confirmButton).optional();
    m.field("pic", &ServiceForTipMsgModel::pic).optional();
    m.field("contentColor", &ServiceForTipMsgModel::contentColor).optional();
}

QUV_MODEL_FIELDS(ServiceForFunctionModel) {
    // Neither part is required, so an answer that carries only the hidden types, only the tip, or
    // nothing at all still fits.
    m.field("hideMsgSendTypeList", &ServiceForFunctionModel::hideMsgSendTypeList).optional();
    m.field("tipMsgObject", &ServiceForFunctionModel::tipMsgObject).optional();
}

QUV_MODEL_FIELDS(PopupItemModel) {
    m.allOptional();
    m.field("roleType", &PopupItemModel::roleType);
    m.field("pictureUrl", &PopupItemModel::pictureUrl);
    // Optional separately from jumpUrl, so a set flag does not prove that there is an address to
    // go to.
    m.field("isJump", &PopupItemModel::isJump);
    m.field("jumpUrl", &PopupItemModel::jumpUrl);
}

QUV_MODEL_FIELDS(PopActivityModel) {
    m.allOptional();
    // The required call takes this one field out of the allOptional above: an activity with only
    // an id is accepted, one with everything but the id is not.
    m.field("activityId", &PopActivityModel::activityId).json("id").required();
    m.field("title", &PopActivityModel::title);
    m.field("image", &PopActivityModel::image);
    m.field("url", &PopActivityModel::url);
    m.field("autoHide", &PopActivityModel::autoHide);
    m.field("needLogin", &PopActivityModel::needLogin);
    m.field("start", &PopActivityModel::start);
    m.field("end", &PopActivityModel::end);
}

QUV_MODEL_FIELDS(PopupDataModel) {
    m.allOptional();
    // Either the time or the items may be absent, so both need a test before a popup is built from
    // them.
    m.field("seconds", &PopupDataModel::seconds);
    m.field("items", &PopupDataModel::items);
}

}  // namespace quv
