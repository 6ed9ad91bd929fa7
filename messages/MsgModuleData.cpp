/*
 * Sends the two public-account list requests and hands the call-back functions on to the contacts
 * module. Both list requests fill in a request description (module, command, gate, parameter
 * fields) and give it to request::send with a parser for their model type. The four call-back
 * functions keep no state and add no check of their own, so their results and failures are those
 * of ContactModuleData.
 */
#include "messages/MsgModuleData.h"

#include <nlohmann/json.hpp>

#include "contacts/CTDRecordTable.h"
#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "core-session/QuvGlobal.h"
#include "data/DataConfig.h"
#include "data/KeyValueTable.h"
#include "data/ModuleRequest.h"
#include "messages/MessageRequestModels.h"
#include "platform/foundation/NotificationCenter.h"

namespace quv {

// shouldRequest() is evaluated while the description is being built, so the gate's answer is the
// one at the moment of the call.
void MsgModuleData::requestPublicMsgList(const PublicMsgParams& params, StartBlock start,
                                         ListBlock<PublicMsgModel> success, FailureBlock failure) {
    request::send<std::vector<std::shared_ptr<PublicMsgModel>>>({.module = DataConfig::GET_PUBLIC_MODULE(),
                                                                 .cmd = kPublicMsgListCommand,
                                                                 .allowed = shouldRequest(),
                                                                 .after = request::fieldsOf(&params)},
                                                                start, request::listOf<PublicMsgModel>(),
                                                                std::move(success), std::move(failure));
}

void MsgModuleData::requestRecentPublicList(const RecentPublicAccountParams& params, StartBlock start,
                                            ListBlock<RecentPublicAccountModel> success, FailureBlock failure) {
    // The model type stands in the template argument, in listOf and in the success block; the
    // three have to change together.
    request::send<std::vector<std::shared_ptr<RecentPublicAccountModel>>>(
        {.module = DataConfig::GET_PUBLIC_MODULE(),
         .cmd = kRecentPublicListCommand,
         .allowed = shouldRequest(),
         .after = request::fieldsOf(&params)},
        start, request::listOf<RecentPublicAccountModel>(), std::move(success), std::move(failure));
}

// The blocks are taken by value and moved on, so they must not be used here after the call.
void MsgModuleData::requestKmCTD(const std::string& phone, const std::vector<std::shared_ptr<PersonModel>>& targets,
                                 StartBlock start, ResultBlock<bool> success, FailureBlock failure) {
    ContactModuleData::requestKmCTD(phone, targets, std::move(start), std::move(success), std::move(failure));
}

void MsgModuleData::requestCtdOddTimeWithSuccess(ModelBlock<CTDObbTimeModel> success, FailureBlock failure) {
    ContactModuleData::requestCtdOddTimeWithSuccess(std::move(success), std::move(failure));
}

void MsgModuleData::requestCtdRecordList(StartBlock start, ListBlock<CTDRecordModel> success, FailureBlock failure) {
    ContactModuleData::requestCtdRecordList(std::move(start), std::move(success), std::move(failure));
}

// Unlike its neighbours this takes no blocks: the list is returned directly on the calling thread.
std::vector<std::shared_ptr<CTDRecordModel>> MsgModuleData::localCtdRecordList() {
    return ContactModuleData::localCtdRecordList();
}

}  // namespace quv
