#pragma once
// The comments of a circle post: a comment as the server sends it
// (JXQCommentModel, inside the page reply JXQCommentListModel), a comment
// as the screens hold it (JXQCommentRow, whose dictionary keys are its field
// names), a user who liked a post (JXQPraiseModel), and the parameters of
// the comment requests.
//
// The list rule holds for comments as for posts: a comment marked deleted
// (status 2) never reaches a list, and one that does not read is dropped.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "circles/JXQModels.h"
#include "data/BaseModel.h"
#include "data/PagingParams.h"
#include "data/RootModel.h"
#include "platform/foundation/Date.h"

namespace quv {

// One comment of a page ("id" is its id, the only required key).
class JXQCommentModel : public BaseModel {
public:
    int64_t commentId = 0;
    int64_t userId = 0;
    int32_t userType = 0;
    std::optional<std::string> userName;
    std::optional<std::string> userThumb;
    std::optional<platform::Date> dt;
    std::optional<std::string> content;
    // The name, id and role type of the user the comment answers; empty and 0
    // for a plain comment.
    std::optional<std::string> responder;
    int64_t responderId = 0;
    int32_t responderType = 0;
    uint64_t status = 0;
    // The reply counts of parents and of teachers (expert topics).
    int64_t parentComments = 0;
    int64_t teacherComments = 0;
    QUV_MODEL(JXQCommentModel, BaseModel)
};

// The comment page reply: the envelope and "items", which must be a list;
// an element that does not read as a comment is left out.
class JXQCommentListModel : public RootModel {
public:
    std::vector<std::shared_ptr<JXQCommentModel>> items;
    QUV_MODEL(JXQCommentListModel, RootModel)

protected:
    bool didFillFromDictionary(const nlohmann::json& dict, std::string* error) override;
};

// One comment as a screen shows it. A copy is a new row with every field.
class JXQCommentRow : public TableRow {
public:
    std::string jxqId;
    int64_t commentId = 0;
    int64_t userId = 0;
    int32_t userType = 0;
    std::optional<std::string> userName;
    std::optional<std::string> userThumb;
    std::optional<platform::Date> dt;
    std::optional<std::string> content;
    std::optional<std::string> responder;
    int64_t responderId = 0;
    int32_t responderType = 0;
    int64_t parentComments = 0;
    int64_t teacherComments = 0;
    QUV_MODEL(JXQCommentRow, TableRow)
};

// The displayable comments of a page reply, in reply order, each of the
// post `jxqId`: deleted (status 2) and unconvertible comments left out.
std::vector<std::shared_ptr<JXQCommentRow>> commentsOfReply(const JXQCommentListModel& reply, const std::string& jxqId);

// One user who liked a post; every field optional.
class JXQPraiseModel : public BaseModel {
public:
    std::optional<platform::Date> dt;
    int64_t userId = 0;
    std::optional<std::string> userName;
    std::optional<std::string> userThumb;
    int32_t userType = 0;
    QUV_MODEL(JXQPraiseModel, BaseModel)
};

// ---- Parameters --------------------------------------------------------------------

// A page of comments of the post `jxqId` (sent as "id"). The requests send
// "dt" (milliseconds) and "pullType" themselves.
class PullShareCommentParams : public PullParams {
public:
    int64_t circleId = 0;
    int64_t commentId = 0;
    std::string jxqId;
    uint64_t type = 0;
    int64_t nextPageCommentId = 0;
    QUV_MODEL(PullShareCommentParams, PullParams)
};

// A comment on the post ("id", "circleId", "content").
class CommentShareParams : public BaseShareParams {
public:
    std::string content;
    QUV_MODEL(CommentShareParams, BaseShareParams)
};

// A reply to the comment `commentId` of the post `shareId` (sent as "id").
class ReplyShareCommentParams : public BaseModel {
public:
    int64_t circleId = 0;
    int64_t shareId = 0;
    std::string content;
    int64_t commentId = 0;
    QUV_MODEL(ReplyShareCommentParams, BaseModel)
};

// The comment to delete (sent as "id") and the circle of the screen.
class RemoveShareParams : public BaseModel {
public:
    int64_t commentId = 0;
    int64_t circleId = 0;
    QUV_MODEL(RemoveShareParams, BaseModel)
};

// One comment of the post `shareId` (sent as "id").
class JXQCommentDetailsParams : public BaseModel {
public:
    int64_t circleId = 0;
    int64_t commentId = 0;
    int64_t shareId = 0;
    QUV_MODEL(JXQCommentDetailsParams, BaseModel)
};

// A page of the users who liked the post `shareId` (sent as "id").
class JXQPullPariseParams : public PullParams {
public:
    int64_t circleId = 0;
    int64_t shareId = 0;
    QUV_MODEL(JXQPullPariseParams, PullParams)
};

}  // namespace quv
