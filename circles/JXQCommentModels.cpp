/*
 * Maps the comment models and request parameters to their JSON keys and turns a comment page into
 * rows for the screens. A page reply fills JXQCommentListModel, which reads its items one by one;
 * commentsOfReply then drops deleted comments and rebuilds the rest as JXQCommentRow by way of a
 * dictionary. The two steps depend on matching keys, so a field renamed in one mapping must be
 * renamed in the other.
 */
#include "circles/JXQCommentModels.h"

#include <nlohmann/json.hpp>

#include "data/ModelFields.h"

namespace quv {

QUV_MODEL_FIELDS(JXQCommentModel) {
    m.allOptional();
    // The server's key is "id", so the dictionary written from this model carries "id" and not
    // "commentId". It is the one field required again after allOptional().
    m.field("commentId", &JXQCommentModel::commentId).json("id").required();
    m.field("userId", &JXQCommentModel::userId);
    m.field("userType", &JXQCommentModel::userType);
    m.field("userName", &JXQCommentModel::userName);
    m.field("userThumb", &JXQCommentModel::userThumb);
    m.field("dt", &JXQCommentModel::dt);
    m.field("content", &JXQCommentModel::content);
    m.field("responder", &JXQCommentModel::responder);
    m.field("responderId", &JXQCommentModel::responderId);
    m.field("responderType", &JXQCommentModel::responderType);
    m.field("status", &JXQCommentModel::status);
    m.field("parentComments", &JXQCommentModel::parentComments);
    m.field("teacherComments", &JXQCommentModel::teacherComments);
}

// Nothing is registered for items, because didFillFromDictionary reads them itself and can skip a
// single bad element.
QUV_MODEL_FIELDS(JXQCommentListModel) {}

// Runs the base fill first and gives up if that fails, before items is touched.
bool JXQCommentListModel::didFillFromDictionary(const nlohmann::json& dict, std::string* error) {
    if (!RootModel::didFillFromDictionary(dict, error)) return false;
    items.clear();
    auto found = dict.find("items");
    // A reply without a list is an error here, while JXQModel takes missing or null items as an
    // empty page.
    if (found == dict.end() || !found->is_array()) {
        if (error) *error = "items is missing or not a list";
        return false;
    }
    for (const auto& element : *found) {
        // Of three elements, one of them without "id", two end up in items and the fill still
        // succeeds.
        if (auto item = modelFromDictionary<JXQCommentModel>(element)) items.push_back(std::move(item));
    }
    return true;
}

QUV_MODEL_FIELDS(JXQCommentRow) {
    m.field("jxqId", &JXQCommentRow::jxqId);
    m.field("commentId", &JXQCommentRow::commentId);
    m.field("userId", &JXQCommentRow::userId);
    m.field("userType", &JXQCommentRow::userType);
    m.field("userName", &JXQCommentRow::userName).optional();
    m.field("userThumb", &JXQCommentRow::userThumb).optional();
    m.field("dt", &JXQCommentRow::dt);
    m.field("content", &JXQCommentRow::content).optional();
    m.field("responder", &JXQCommentRow::responder).optional();
    m.field("responderId", &JXQCommentRow::responderId).optional();
    m.field("responderType", &JXQCommentRow::responderType).optional();
    m.field("parentComments", &JXQCommentRow::parentComments);
    m.field("teacherComments", &JXQCommentRow::teacherComments);
}

std::vector<std::shared_ptr<JXQCommentRow>> commentsOfReply(const JXQCommentListModel& reply,
                                                            const std::string& jxqId) {
    std::vector<std::shared_ptr<JXQCommentRow>> rows;
    for (const auto& comment : reply.items) {
        // The filter has to run here, because a row has no status to check later.
        if (!comment || comment->status == kDeletedPostStatus) continue;
        nlohmann::json dictionary = comment->toDictionary();
        dictionary["jxqId"] = jxqId;
        // The row reads its id under "commentId". For comment 7 of post "15" the dictionary holds
        // "id" 7 and gains "jxqId" "15" and "commentId" 7.
        dictionary["commentId"] = comment->commentId;
        if (auto row = modelFromDictionary<JXQCommentRow>(dictionary)) rows.push_back(std::move(row));
    }
    return rows;
}

QUV_MODEL_FIELDS(JXQPraiseModel) {
    m.allOptional();
    m.field("dt", &JXQPraiseModel::dt);
    m.field("userId", &JXQPraiseModel::userId);
    m.field("userName", &JXQPraiseModel::userName);
    m.field("userThumb", &JXQPraiseModel::userThumb);
    m.field("userType", &JXQPraiseModel::userType);
}

QUV_MODEL_FIELDS(PullShareCommentParams) {
    m.field("circleId", &PullShareCommentParams::circleId);
    m.field("commentId", &PullShareCommentParams::commentId);
    m.field("jxqId", &PullShareCommentParams::jxqId).json("id");
    m.field("type", &PullShareCommentParams::type);
    m.field("nextPageCommentId", &PullShareCommentParams::nextPageCommentId);
}

QUV_MODEL_FIELDS(CommentShareParams) {
    m.field("content", &CommentShareParams::content);
}

QUV_MODEL_FIELDS(ReplyShareCommentParams) {
    m.field("circleId", &ReplyShareCommentParams::circleId);
    // "id" is the post here and the comment goes under its own key; in RemoveShareParams below,
    // "id" is the comment.
    m.field("shareId", &ReplyShareCommentParams::shareId).json("id");
    m.field("content", &ReplyShareCommentParams::content);
    m.field("commentId", &ReplyShareCommentParams::commentId);
}

QUV_MODEL_FIELDS(RemoveShareParams) {
    m.field("commentId", &RemoveShareParams::commentId).json("id");
    m.field("circleId", &RemoveShareParams::circleId);
}

QUV_MODEL_FIELDS(JXQCommentDetailsParams) {
    m.field("circleId", &JXQCommentDetailsParams::circleId);
    m.field("commentId", &JXQCommentDetailsParams::commentId);
    m.field("shareId", &JXQCommentDetailsParams::shareId).json("id");
}

QUV_MODEL_FIELDS(JXQPullPariseParams) {
    m.field("circleId", &JXQPullPariseParams::circleId);
    m.field("shareId", &JXQPullPariseParams::shareId).json("id");
}

}  // namespace quv
