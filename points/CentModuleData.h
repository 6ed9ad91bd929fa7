#pragma once
// The data class of the points module, so far the report of a completed
// points task (command 100115), which sharing sends after a successful
// share in the edition that rewards it.
#include <cstdint>
#include <memory>

#include "data/BaseModel.h"
#include "data/BaseModuleData.h"

namespace quv {

class RootModel;

// A completed points task: 301 the daily sign-in, 901 a successful share.
class CentDailyTaskParams : public BaseModel {
public:
    static constexpr uint64_t kShareTaskId = 901;
    int64_t classId = 0;
    uint64_t taskId = 0;
    QUV_MODEL(CentDailyTaskParams, BaseModel)
};

class CentModuleData : public BaseModuleData {
public:
    static constexpr int64_t kSignInNGetCentCmd = 100115;

    static std::shared_ptr<CentModuleData> sharedCentModuleData();

    // Command 100115 to the points module: the task's "taskId" and
    // "classId", then the common parameters (the role's "classId" wins).
    // Every block may be absent; success gets the reply's envelope.
    void requestSignInNGetCent(const std::shared_ptr<const CentDailyTaskParams>& params, StartBlock start,
                               ModelBlock<RootModel> success, FailureBlock failure);
};

}  // namespace quv
