#include "notifications/DocumentModuleData.h"

#include <nlohmann/json.hpp>

#include "core-session/RoleFence.h"
#include "data/DataConfig.h"
#include "data/ModuleRequest.h"
#include "data/PagingParams.h"
#include "notifications/NoticeReplies.h"
#include "platform/foundation/SharedInstances.h"

namespace quv {

using nlohmann::json;

namespace {

ModuleCommand documentCommand(int64_t cmd, json own, bool ownOverCommon = false) {
    ModuleCommand shape{.module = DataConfig::GET_DOCUMENT_MODULE(), .cmd = cmd};
    (ownOverCommon ? shape.after : shape.before) = std::move(own);
    return shape;
}

}  // namespace

std::shared_ptr<DocumentModuleData> DocumentModuleData::sharedDocumentModuleData() {
    static platform::SharedSlot<DocumentModuleData> slot;
    return slot.get();
}

void DocumentModuleData::requestList(const std::shared_ptr<const PullParams>& params, StartBlock start,
                                     ModelBlock<DocumentPullResultModel> success, FailureBlock fail) {
    const PullParams none;
    const PullParams& given = params ? *params : none;
    json own = request::fieldsOf(&given);
    own["dt"] = given.dt ? given.dt->millisSince1970() : 0;
    request::send(documentCommand(kListCmd, std::move(own)), start,
                  request::fenced(RoleFence::current(), noticereplies::documentList), std::move(success),
                  std::move(fail));
}

void DocumentModuleData::requestDocumentDetailsId(int64_t documentId, StartBlock start,
                                                  ModelBlock<DocumentDetailsModel> success, FailureBlock fail) {
    request::send(documentCommand(kDetailsCmd, {{"id", documentId}}), start, request::envelope<DocumentDetailsModel>(),
                  std::move(success), std::move(fail));
}

void DocumentModuleData::requestDocumentViewedDetailsById(int64_t documentId, int64_t classId, StartBlock start,
                                                          ModelBlock<DocumentViewedDetailsModel> success,
                                                          FailureBlock fail) {
    request::send(documentCommand(kViewedDetailsCmd, {{"id", documentId}, {"classId", classId}}, true), start,
                  request::envelope<DocumentViewedDetailsModel>(), std::move(success), std::move(fail));
}

void DocumentModuleData::requestDeleteDocumentById(int64_t documentId, StartBlock start, ModelBlock<RootModel> success,
                                                   FailureBlock fail) {
    request::send(
        documentCommand(kDeleteCmd, {{"id", documentId}}), start,
        request::fenced(RoleFence::current(),
                        [documentId](const json& reply) { return noticereplies::documentDeleted(reply, documentId); }),
        std::move(success), std::move(fail));
}

void DocumentModuleData::requestDocumentInterationById(int64_t documentId, uint64_t actionType, StartBlock start,
                                                       ModelBlock<RootModel> success, FailureBlock fail) {
    request::send(documentCommand(kInteractionCmd, {{"id", documentId}, {"type", actionType}}), start,
                  request::fenced(RoleFence::current(),
                                  [documentId, actionType](const json& reply) {
                                      return noticereplies::documentActed(reply, documentId, actionType);
                                  }),
                  std::move(success), std::move(fail));
}

std::vector<std::shared_ptr<DocumentItemModel>> DocumentModuleData::localListFromDate(
    const std::optional<platform::Date>& date, int64_t size) {
    return DocumentTable::sharedDocumentTable()->getListFromDate(date, size);
}

void DocumentModuleData::markReadedById(int64_t documentId) {
    DocumentTable::sharedDocumentTable()->markReadedById(documentId);
}

}  // namespace quv
