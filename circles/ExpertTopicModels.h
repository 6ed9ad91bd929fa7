#pragma once
// Expert topics of the circles: the paging parameters of a topic request
// and one topic as the server sends it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "data/PagingParams.h"
#include "platform/foundation/Date.h"

namespace quv {

// Paging parameters with the kind of expert topics; sent as "pullType",
// "size", "type" and "dt".
class JXQPullProTopicParams : public PullParams {
public:
    uint64_t type = 0;
    QUV_MODEL(JXQPullProTopicParams, PullParams)
};

// A comment sent with an expert topic ("id" is its id).
class JXQProTopicCmtModel : public BaseModel {
public:
    int64_t commentId = 0;
    std::optional<std::string> content;
    QUV_MODEL(JXQProTopicCmtModel, BaseModel)
};

// One expert topic; only its id ("id") is required.
class JXQProTopicModel : public BaseModel {
public:
    int64_t topicId = 0;
    std::optional<std::string> title;
    std::optional<std::string> content;
    std::optional<std::string> htmlContent;
    std::vector<std::shared_ptr<JXQProTopicCmtModel>> comments;
    std::optional<platform::Date> dt;
    std::optional<std::string> expertName;
    std::optional<std::string> expertThumb;
    std::optional<std::string> expertDescription;
    uint64_t state = 0;
    std::optional<std::string> validTime;
    QUV_MODEL(JXQProTopicModel, BaseModel)
};

}  // namespace quv
