#pragma once
// The data class of shared documents (module "document"), through one
// shared instance. Nothing in this version calls it.
//
// The requests ask no gate: each calls its start block and sends at once,
// its own keys before the common parameters (the viewers' request lays
// them over the common parameters instead), and ends in exactly one of the
// success and failure blocks on the main thread. What a reply changes in
// the "document" table lands before the success block runs, and only in
// the role the request was sent for; a reply that does not read as the
// expected model ends in "数据加载失败" with 5. Nothing here throws.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/BaseModuleData.h"
#include "notifications/DocumentModels.h"
#include "platform/foundation/Date.h"

namespace quv {

class PullParams;

class DocumentModuleData : public BaseModuleData {
public:
    static constexpr int64_t kListCmd = 100161;
    static constexpr int64_t kDetailsCmd = 100162;
    static constexpr int64_t kViewedDetailsCmd = 100163;
    static constexpr int64_t kDeleteCmd = 100164;
    static constexpr int64_t kInteractionCmd = 100165;
    // The action type that marks a document read.
    static constexpr uint64_t kReadAction = 1;

    static std::shared_ptr<DocumentModuleData> sharedDocumentModuleData();

    // A page of documents: current ones are stored (keeping their read
    // marks), deleted ones removed, others dropped.
    void requestList(const std::shared_ptr<const PullParams>& params, StartBlock start,
                     ModelBlock<DocumentPullResultModel> success, FailureBlock fail);
    // A document with its classes' counts.
    void requestDocumentDetailsId(int64_t documentId, StartBlock start, ModelBlock<DocumentDetailsModel> success,
                                  FailureBlock fail);
    // Who of a class viewed a document.
    void requestDocumentViewedDetailsById(int64_t documentId, int64_t classId, StartBlock start,
                                          ModelBlock<DocumentViewedDetailsModel> success, FailureBlock fail);
    // Deletes a document; a success deletes its row.
    void requestDeleteDocumentById(int64_t documentId, StartBlock start, ModelBlock<RootModel> success,
                                   FailureBlock fail);
    // Acts on a document; a success of action type 1 marks its row read.
    void requestDocumentInterationById(int64_t documentId, uint64_t actionType, StartBlock start,
                                       ModelBlock<RootModel> success, FailureBlock fail);

    // The stored documents older than the date (all without one), newest
    // first, at most `size` (all for 0); at once, without sending.
    std::vector<std::shared_ptr<DocumentItemModel>> localListFromDate(const std::optional<platform::Date>& date,
                                                                      int64_t size);
    void markReadedById(int64_t documentId);
};

}  // namespace quv
