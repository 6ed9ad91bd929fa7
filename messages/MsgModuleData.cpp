#include "messages/MsgModuleData.h"

#include <nlohmann/json.hpp>

#include "data/DataConfig.h"
#include "data/KeyValueTable.h"
#include "data/ModuleRequest.h"

namespace quv {

void MsgModuleData::requestMsg(StartBlock start, ResultBlock<nlohmann::json> success, FailureBlock failure) {
    auto last = UpdateTimeTable::sharedUpdateTimeTable()->getUpdateTimeByType(UpdateTimeTable::kMessage);
    request::send(
        {.module = DataConfig::GET_MSG_MODULE(),
         .cmd = kPullCommand,
         .allowed = shouldRequest(),
         .before = {{"dt", last ? last->millisSince1970() : 0}}},
        start,
        [](const nlohmann::json& reply) -> std::optional<nlohmann::json> {
            auto items = reply.find("items");
            return items != reply.end() && items->is_array() ? *items : nlohmann::json::array();
        },
        std::move(success), std::move(failure));
}

}  // namespace quv
