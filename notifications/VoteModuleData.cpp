#include "notifications/VoteModuleData.h"

#include <nlohmann/json.hpp>

#include "data/DataConfig.h"
#include "data/ModelFields.h"
#include "data/ModuleRequest.h"
#include "data/PagingParams.h"
#include "platform/foundation/SharedInstances.h"

namespace quv {

QUV_MODEL_FIELDS(VoteModel) {
    m.field("voteId", &VoteModel::voteId).json("id");
    m.field("count", &VoteModel::count);
    m.field("createdType", &VoteModel::createdType);
    m.field("status", &VoteModel::status);
    m.field("voted", &VoteModel::voted);
    m.field("created", &VoteModel::created);
    m.field("createdThumb", &VoteModel::createdThumb);
    m.field("dt", &VoteModel::dt);
    m.field("title", &VoteModel::title);
    m.field("url", &VoteModel::url);
}

std::shared_ptr<VoteModuleData> VoteModuleData::sharedVoteModuleData() {
    static platform::SharedSlot<VoteModuleData> slot;
    return slot.get();
}

void VoteModuleData::requestList(const std::shared_ptr<const PullParams>& params, uint64_t type, StartBlock start,
                                 ListBlock<VoteModel> success, FailureBlock fail) {
    const PullParams none;
    const PullParams& given = params ? *params : none;
    nlohmann::json own = request::fieldsOf(&given);
    own["dt"] = given.dt ? given.dt->millisSince1970() : 0;
    own["type"] = type;
    request::send({.module = DataConfig::GET_VOTE_MODULE(), .cmd = kListCmd, .before = std::move(own)}, start,
                  request::listOf<VoteModel>(), std::move(success), std::move(fail));
}

}  // namespace quv
