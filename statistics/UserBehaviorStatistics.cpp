#include "statistics/UserBehaviorStatistics.h"

#include <nlohmann/json.hpp>

#include "data/DataConfig.h"
#include "data/ModuleRequest.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/UserDefaults.h"
#include "session/QuvGlobal.h"
#include "session/RoleModel.h"

namespace quv {

std::shared_ptr<UserBehaviorStatistics> UserBehaviorStatistics::sharedUserBehaviorStatistics() {
    static platform::SharedSlot<UserBehaviorStatistics> slot;
    return slot.get();
}

std::string UserBehaviorStatistics::statisticKey(int64_t roleId) {
    return "kStatisticUser" + std::to_string(roleId);
}

void UserBehaviorStatistics::requestCommitUserBehaviorStart(const StartBlock&, ResultBlock<Upload> success,
                                                            FailureBlock failure) {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (!role) return;
    auto stored = platform::UserDefaults::standard()->objectForKey(statisticKey(role->roleId));
    if (!stored || stored->is_null() || stored->empty()) return;
    Upload upload{role->roleId, stored->dump()};
    request::send(
        {.module = DataConfig::GET_BASIC_MODULE(), .cmd = kCommitCmd, .before = {{"statisticalDatas", *stored}}},
        nullptr, [upload](const nlohmann::json&) -> std::optional<Upload> { return upload; }, std::move(success),
        std::move(failure));
}

void UserBehaviorStatistics::removeStatisticalDatas(const Upload& upload) {
    auto defaults = platform::UserDefaults::standard();
    const std::string key = statisticKey(upload.roleId);
    auto stored = defaults->objectForKey(key);
    if (!stored || stored->dump() != upload.statisticalDatas) return;
    defaults->removeObjectForKey(key);
    defaults->synchronize();
}

}  // namespace quv
