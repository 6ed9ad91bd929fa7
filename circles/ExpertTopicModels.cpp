/*
 * Maps the members of three expert-topic models to their JSON keys and marks which may be absent;
 * the topic's and the comment's ids both travel as "id".
 */
#include "circles/ExpertTopicModels.h"

#include "data/ModelFields.h"

namespace quv {

QUV_MODEL_FIELDS(JXQPullProTopicParams) {
    m.field("type", &JXQPullProTopicParams::type);
}

QUV_MODEL_FIELDS(JXQProTopicCmtModel) {
    // Unlike the content below, the id is not marked optional.
    m.field("commentId", &JXQProTopicCmtModel::commentId).json("id");
    m.field("content", &JXQProTopicCmtModel::content).optional();
}

QUV_MODEL_FIELDS(JXQProTopicModel) {
    // Sets the rule for the whole model; required() on topicId then makes the single exception, so
    // a field added below is optional unless it says otherwise.
    m.allOptional();
    m.field("topicId", &JXQProTopicModel::topicId).json("id").required();
    m.field("title", &JXQProTopicModel::title);
    m.field("content", &JXQProTopicModel::content);
    m.field("htmlContent", &JXQProTopicModel::htmlContent);
    m.field("comments", &JXQProTopicModel::comments);
    m.field("dt", &JXQProTopicModel::dt);
    m.field("expertName", &JXQProTopicModel::expertName);
    m.field("expertThumb", &JXQProTopicModel::expertThumb);
    m.field("expertDescription", &JXQProTopicModel::expertDescription);
    m.field("state", &JXQProTopicModel::state);
    m.field("validTime", &JXQProTopicModel::validTime);
}

}  // namespace quv
