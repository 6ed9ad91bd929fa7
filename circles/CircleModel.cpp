/*
 * Lists which dictionary keys fill which members of the circle types, and turns a stored cover
 * into the form the partner-circle screens use. A member is read from the key of its own name
 * unless json() gives another. The QojCircle table serves both directions in the request code,
 * which turns circles into dictionaries and reads them back, so a member left out of it is lost on
 * the way.
 */
#include "circles/CircleModel.h"

#include "circles/JXQModels.h"
#include "data/ModelFields.h"

namespace quv {

QUV_MODEL_FIELDS(CircleModel) {
    m.allOptional();
    m.field("circleId", &CircleModel::circleId).json("id");
    m.field("name", &CircleModel::name);
    m.field("thumb", &CircleModel::thumb);
    m.field("following", &CircleModel::following);
    m.field("status", &CircleModel::status);
    m.field("desc", &CircleModel::desc);
    m.field("likeCount", &CircleModel::likeCount);
    m.field("users", &CircleModel::users);
    m.field("commentCount", &CircleModel::commentCount);
    m.field("topicId", &CircleModel::topicId);
    m.field("content", &CircleModel::content);
    m.field("dt", &CircleModel::dt);
    m.field("contents", &CircleModel::contents);
}

QUV_MODEL_FIELDS(CircleRow) {
    m.allOptional();
    m.field("type", &CircleRow::type);
}

// There is no allOptional() here: the five fields without optional() must be present, so an item
// with no title gives no cover, while one with no url still does.
QUV_MODEL_FIELDS(CircleCoverModel) {
    m.field("circleId", &CircleCoverModel::circleId);
    m.field("title", &CircleCoverModel::title);
    m.field("content", &CircleCoverModel::content);
    m.field("userCount", &CircleCoverModel::userCount);
    m.field("commentCount", &CircleCoverModel::commentCount);
    m.field("url", &CircleCoverModel::url).optional();
    m.field("cpId", &CircleCoverModel::cpId).optional();
    m.field("circleImageUrl", &CircleCoverModel::circleImageUrl).optional();
    m.field("dt", &CircleCoverModel::dt).optional();
    m.field("users", &CircleCoverModel::users).optional();
    m.field("circleType", &CircleCoverModel::circleType).optional();
}

QUV_MODEL_FIELDS(QojCircle) {
    m.allOptional();
    m.field("circleId", &QojCircle::circleId);
    m.field("circleName", &QojCircle::circleName);
    m.field("circleDesc", &QojCircle::circleDesc).json("desc");
    m.field("circleImageUrl", &QojCircle::circleImageUrl).json("imageUrl");
    m.field("userCount", &QojCircle::userCount);
    m.field("replyCount", &QojCircle::replyCount).json("replayCount");
    m.field("postCount", &QojCircle::postCount);
    m.field("todayPostCount", &QojCircle::todayPostCount);
    m.field("todayReplayCount", &QojCircle::todayReplayCount);
    m.field("minisite", &QojCircle::minisite);
    m.field("replyTitle", &QojCircle::replyTitle).json("newReplayTitle");
    m.field("users", &QojCircle::users);
    m.field("circleType", &QojCircle::circleType);
    m.field("url", &QojCircle::url);
    m.field("cpId", &QojCircle::cpId);
}

std::shared_ptr<QojCircle> QojCircle::initWithCircleCoverModel(const CircleCoverModel& cover) {
    auto circle = std::make_shared<QojCircle>();
    circle->circleId = std::to_string(cover.circleId);
    circle->circleName = cover.title;
    circle->replyTitle = cover.content;
    // The cover counts in 64 bits and the circle in 32, hence the casts; a count up to 2147483647
    // passes unchanged.
    circle->userCount = static_cast<int32_t>(cover.userCount);
    circle->replyCount = static_cast<int32_t>(cover.commentCount);
    circle->url = cover.url;
    circle->cpId = cover.cpId;
    circle->circleImageUrl = cover.circleImageUrl;
    circle->circleType = cover.circleType;
    // A cover knows its members only as picture addresses, so id and name are passed empty; three
    // addresses give three users in the same order.
    for (const auto& picture : cover.users) circle->users.push_back(QuvCircleUser::createWithUserId("", "", picture));
    return circle;
}

}  // namespace quv
