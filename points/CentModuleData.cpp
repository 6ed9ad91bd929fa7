#include "points/CentModuleData.h"

#include "data/DataConfig.h"
#include "data/ModelFields.h"
#include "data/ModuleRequest.h"
#include "data/RootModel.h"
#include "platform/foundation/SharedInstances.h"

namespace quv {

QUV_MODEL_FIELDS(CentDailyTaskParams) {
    m.field("classId", &CentDailyTaskParams::classId);
    m.field("taskId", &CentDailyTaskParams::taskId);
}

std::shared_ptr<CentModuleData> CentModuleData::sharedCentModuleData() {
    static platform::SharedSlot<CentModuleData> slot;
    return slot.get();
}

void CentModuleData::requestSignInNGetCent(const std::shared_ptr<const CentDailyTaskParams>& params, StartBlock start,
                                           ModelBlock<RootModel> success, FailureBlock failure) {
    request::send({.module = DataConfig::GET_CENTS_MODULE(),
                   .cmd = kSignInNGetCentCmd,
                   .before = request::fieldsOf(params.get())},
                  start, request::envelope<RootModel>(), std::move(success), std::move(failure));
}

}  // namespace quv
