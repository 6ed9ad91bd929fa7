#include "desk/MainIndexModuleData.h"

#include <nlohmann/json.hpp>

#include "data/DataConfig.h"
#include "data/ModelFields.h"
#include "data/ModuleRequest.h"
#include "session/UserInfoQuery.h"

namespace quv {

QUV_MODEL_FIELDS(ADLunchModel) {
    m.field("isShow", &ADLunchModel::isShow);
    m.field("isJump", &ADLunchModel::isJump);
    m.field("pictureUrl", &ADLunchModel::pictureUrl).optional();
    m.field("jumpUrl", &ADLunchModel::jumpUrl).optional();
}

void MainIndexModuleData::requestLunchAD(StartBlock start, ModelBlock<ADLunchModel> success, FailureBlock failure) {
    request::send({.module = DataConfig::GET_MAININDEX_MODULE(), .cmd = kLunchADCmd}, start,
                  request::envelope<ADLunchModel>(), std::move(success), std::move(failure));
}

std::string MainIndexModuleData::getUserInfoForParameters() {
    return UserInfoQuery::query();
}

}  // namespace quv
