#include "messages/MsgModuleData.h"

#include <nlohmann/json.hpp>

#include "data/DataConfig.h"
#include "data/KeyValueTable.h"

namespace quv {

void MsgModuleData::requestMsg(StartBlock start, SuccessBlock success, FailureBlock failure) {
    auto last = UpdateTimeTable::sharedUpdateTimeTable()->getUpdateTimeByType(UpdateTimeTable::kMessage);
    nlohmann::json fields = {{"dt", last ? last->millisSince1970() : 0}};
    sendCommand(
        shouldRequest(), start, DataConfig::GET_MSG_MODULE(), kPullCommand, fields, nlohmann::json::object(),
        [](const nlohmann::json& reply) {
            auto items = reply.find("items");
            return handled(items != reply.end() && items->is_array() ? *items : nlohmann::json::array());
        },
        std::move(success), std::move(failure));
}

}  // namespace quv
