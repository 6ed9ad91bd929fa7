#include "notifications/DocumentModels.h"

#include "data/DBHelper.h"
#include "data/ModelFields.h"
#include "platform/foundation/SharedInstances.h"

namespace quv {

// Declared in the column order of the "document" table.
QUV_MODEL_FIELDS(DocumentItemModel) {
    m.allOptional();
    m.field("dId", &DocumentItemModel::dId).json("id");
    m.field("downloadCount", &DocumentItemModel::downloadCount);
    m.field("notViewCount", &DocumentItemModel::notViewCount);
    m.field("size", &DocumentItemModel::size);
    m.field("dt", &DocumentItemModel::dt);
    m.field("title", &DocumentItemModel::title);
    m.field("type", &DocumentItemModel::type);
    m.field("uploader", &DocumentItemModel::uploader);
    m.field("uploaderId", &DocumentItemModel::uploaderId);
    m.field("url", &DocumentItemModel::url);
    m.field("viewCount", &DocumentItemModel::viewCount);
    m.field("isReaded", &DocumentItemModel::isReaded);
    m.field("status", &DocumentItemModel::status);
}

QUV_MODEL_FIELDS(DocumentsModel) {
    m.allOptional();
    m.field("count", &DocumentsModel::count);
    m.field("items", &DocumentsModel::items);
}

QUV_MODEL_FIELDS(DocViewedClassModel) {
    m.allOptional();
    m.field("classId", &DocViewedClassModel::classId);
    m.field("className", &DocViewedClassModel::className);
    m.field("downloadCount", &DocViewedClassModel::downloadCount);
    m.field("notViewCount", &DocViewedClassModel::notViewCount);
    m.field("viewCount", &DocViewedClassModel::viewCount);
}

QUV_MODEL_FIELDS(DocumentDetailsModel) {
    m.allOptional();
    m.field("items", &DocumentDetailsModel::items);
    m.field("title", &DocumentDetailsModel::title);
    m.field("size", &DocumentDetailsModel::size);
    m.field("type", &DocumentDetailsModel::type);
    m.field("uploader", &DocumentDetailsModel::uploader);
    m.field("uploaderId", &DocumentDetailsModel::uploaderId);
    m.field("url", &DocumentDetailsModel::url);
    m.field("status", &DocumentDetailsModel::status);
}

QUV_MODEL_FIELDS(DocViewedUserModel) {
    m.allOptional();
    m.field("userId", &DocViewedUserModel::userId);
    m.field("userThumb", &DocViewedUserModel::userThumb);
    m.field("userType", &DocViewedUserModel::userType);
    m.field("username", &DocViewedUserModel::username);
}

QUV_MODEL_FIELDS(DocumentViewedDetailsModel) {
    m.allOptional();
    m.field("notViewItems", &DocumentViewedDetailsModel::notViewItems);
    m.field("viewItems", &DocumentViewedDetailsModel::viewItems);
}

// ---- DocumentTable ----

std::shared_ptr<DocumentTable> DocumentTable::sharedDocumentTable() {
    static platform::SharedSlot<DocumentTable> slot;
    return slot.get();
}

DocumentTable::DocumentTable() {
    setTableName("document");
}

ColumnTypes DocumentTable::columnTypes() const {
    return columnsOfDictionary(DocumentItemModel(), {{"isReaded", " DEFAULT(0)"}});
}

void DocumentTable::insert(const std::vector<std::shared_ptr<DocumentItemModel>>& list) {
    std::vector<ColumnValues> rows;
    for (const auto& document : list) {
        if (document) rows.push_back(columnValuesOfDictionary(*document));
    }
    if (!rows.empty()) imp()->batchSaveWithTableName(tableName(), {"id"}, rows, {"isReaded"});
}

std::vector<std::shared_ptr<DocumentItemModel>> DocumentTable::getListFromDate(
    const std::optional<platform::Date>& date, int64_t limit) {
    SqlStatement where;
    if (date) where = SqlStatement(quoteIdentifier("dt") + " < ?", {*date});
    return imp()->fetchDataFromTableStr(tableName(), where, "dt", kSortDescending, limit,
                                        modelsFromDictionaryRows<DocumentItemModel>);
}

void DocumentTable::delById(int64_t documentId) {
    imp()->delectDataFromTable(tableName(), ColumnValues{{"id", documentId}});
}

void DocumentTable::delData(const std::vector<std::shared_ptr<DocumentItemModel>>& list) {
    SqlStatement where(quoteIdentifier("id") + " in (");
    for (const auto& document : list) {
        if (!document) continue;
        where.sql += where.arguments.empty() ? "?" : ",?";
        where.arguments.emplace_back(document->dId);
    }
    where.sql += ")";
    if (!where.arguments.empty()) imp()->delectDataFromTable(tableName(), where);
}

void DocumentTable::markReadedById(int64_t documentId) {
    imp()->updateDataToTable(tableName(), {{"isReaded", 1}}, {{"id", documentId}});
}

QUV_REGISTER_TABLE(DocumentTable, sharedDocumentTable)

}  // namespace quv
