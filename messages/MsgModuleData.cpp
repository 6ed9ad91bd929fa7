#include "messages/MsgModuleData.h"

#include <nlohmann/json.hpp>

#include "contacts/CTDRecordTable.h"
#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "data/DataConfig.h"
#include "data/KeyValueTable.h"
#include "data/ModuleRequest.h"
#include "platform/foundation/NotificationCenter.h"
#include "session/QuvGlobal.h"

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

void MsgModuleData::requestKmCTD(const std::string& phone, const std::vector<std::shared_ptr<PersonModel>>& targets,
                                 StartBlock start, ResultBlock<nlohmann::json> success, FailureBlock failure) {
    ContactModuleData::requestKmCTD(phone, targets, std::move(start), std::move(success), std::move(failure));
}

void MsgModuleData::requestCtdOddTimeWithSuccess(ModelBlock<CTDObbTimeModel> success, FailureBlock failure) {
    ContactModuleData::requestCtdOddTimeWithSuccess(std::move(success), std::move(failure));
}

void MsgModuleData::requestCtdRecordList(StartBlock start, ListBlock<CTDRecordModel> success, FailureBlock failure) {
    ContactModuleData::requestCtdRecordList(std::move(start), std::move(success), std::move(failure));
}

std::vector<std::shared_ptr<CTDRecordModel>> MsgModuleData::localCtdRecordList() {
    return ContactModuleData::localCtdRecordList();
}

}  // namespace quv
