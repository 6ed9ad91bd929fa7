#pragma once
// Shared documents: files a school or teacher uploads for classes, with
// per-class counts of who viewed and downloaded them; their models and the
// "document" table of the role database. Every field of every model here
// is optional.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "data/BaseTable.h"
#include "data/RootModel.h"
#include "platform/foundation/Date.h"

namespace quv {

// Status of a document in the list: 1 current, 2 deleted.
namespace documentStatus {
constexpr uint64_t kCurrent = 1;
constexpr uint64_t kDeleted = 2;
}  // namespace documentStatus

// One document; its dictionary is the row of the "document" table.
class DocumentItemModel : public BaseModel {
public:
    int64_t dId = 0;  // "id"
    int64_t downloadCount = 0;
    int64_t notViewCount = 0;  // receivers who have not viewed it
    int64_t size = 0;
    std::optional<platform::Date> dt;  // upload time
    std::optional<std::string> title;
    std::optional<std::string> type;  // file type
    std::optional<std::string> uploader;
    int64_t uploaderId = 0;
    std::optional<std::string> url;
    int64_t viewCount = 0;
    bool isReaded = false;
    uint64_t status = 0;  // documentStatus

    QUV_MODEL(DocumentItemModel, BaseModel)
};

// The list reply: the total and the documents.
class DocumentsModel : public RootModel {
public:
    int64_t count = 0;
    std::vector<std::shared_ptr<DocumentItemModel>> items;
    QUV_MODEL(DocumentsModel, RootModel)
};

// What a page of the list brought: the total, the current documents and
// the deleted ones, each in the order of the reply.
class DocumentPullResultModel {
public:
    int64_t total = 0;
    std::vector<std::shared_ptr<DocumentItemModel>> normalItems;
    std::vector<std::shared_ptr<DocumentItemModel>> deletedItems;
};

// One class's view and download counts of a document.
class DocViewedClassModel : public BaseModel {
public:
    int64_t classId = 0;
    std::optional<std::string> className;
    int64_t downloadCount = 0;
    int64_t notViewCount = 0;
    int64_t viewCount = 0;
    QUV_MODEL(DocViewedClassModel, BaseModel)
};

// A document with its classes' counts.
class DocumentDetailsModel : public BaseModel {
public:
    std::vector<std::shared_ptr<DocViewedClassModel>> items;
    std::optional<std::string> title;
    int64_t size = 0;
    std::optional<std::string> type;
    std::optional<std::string> uploader;
    int64_t uploaderId = 0;
    std::optional<std::string> url;
    uint64_t status = 0;
    QUV_MODEL(DocumentDetailsModel, BaseModel)
};

// One user of a class who viewed a document, or did not.
class DocViewedUserModel : public BaseModel {
public:
    int64_t userId = 0;
    std::optional<std::string> userThumb;
    int32_t userType = 0;
    std::optional<std::string> username;
    QUV_MODEL(DocViewedUserModel, BaseModel)
};

// Who of a class viewed a document and who did not.
class DocumentViewedDetailsModel : public RootModel {
public:
    std::vector<std::shared_ptr<DocViewedUserModel>> notViewItems;
    std::vector<std::shared_ptr<DocViewedUserModel>> viewItems;
    QUV_MODEL(DocumentViewedDetailsModel, RootModel)
};

// The "document" table, keyed by id. A document saved again keeps the read
// mark this device stored for it. Values reach SQL bound; no operation
// reports a failure.
class DocumentTable : public BaseTable {
public:
    static std::shared_ptr<DocumentTable> sharedDocumentTable();
    DocumentTable();

    // Saves the documents in one transaction: a stored id is updated (all
    // but its read mark), any other inserted with the model's read mark.
    void insert(const std::vector<std::shared_ptr<DocumentItemModel>>& list);
    // The documents older than the date (all without one), newest first, at
    // most `limit` (all for 0).
    std::vector<std::shared_ptr<DocumentItemModel>> getListFromDate(const std::optional<platform::Date>& date,
                                                                    int64_t limit);
    void delById(int64_t documentId);
    // Deletes the documents of the list's ids (nothing for an empty list).
    void delData(const std::vector<std::shared_ptr<DocumentItemModel>>& list);
    void markReadedById(int64_t documentId);

protected:
    ColumnTypes columnTypes() const override;
};

}  // namespace quv
