/*
 * Builds and runs the SQL behind the photo cache and the read marks, each a shared table object
 * that names its table and columns and sends its work through imp(). Photo writes pass through
 * photoColumnValues, which turns a row into column values, and insertPhoto, which writes them
 * under the photo's id. Like and comment counts take another path: updateCounts changes them
 * inside the database with one update statement, so no row has to be read first. The read marks
 * are separate rows that setReaded writes and isReaded looks up.
 */
#include "albums/AlbumTables.h"

#include <nlohmann/json.hpp>
#include <string>

#include "albums/AlbumModels.h"
#include "data/DBHelper.h"
#include "platform/foundation/SharedInstances.h"

namespace quv {

namespace {

constexpr const char* kPhotoTable = "albumPhoto";
constexpr const char* kReadStateTable = "photoInterationReadState";

// The row's values under the table's columns (the screen flag is no column).
ColumnValues photoColumnValues(const AlbumPhotoRow& row) {
    // Written from the row's own fields: a photo model hands in its row part only.
    AlbumPhotoRow plain;
    plain.photoId = row.photoId;
    plain.desc = row.desc;
    plain.original = row.original;
    plain.thumb = row.thumb;
    plain.userThumb = row.userThumb;
    plain.dt = row.dt;
    plain.userId = row.userId;
    plain.username = row.username;
    plain.userType = row.userType;
    plain.isLike = row.isLike;
    plain.commentCount = row.commentCount;
    plain.likeCount = row.likeCount;
    // A field added to AlbumPhotoRow has to be copied above as well, or its value from the row is
    // missing here.
    ColumnValues values = columnValuesOfDictionary(plain);
    values.remove("firstShow");
    return values;
}

// "update albumPhoto set <assignments> where id = ?" for one photo.
bool updateCounts(DBHelperImp& imp, const std::string& assignments, int64_t photoId) {
    return imp.excuteSql(
        "update " + quoteIdentifier(kPhotoTable) + " set " + assignments + " where " + quoteIdentifier("id") + " = ?",
        {SqlValue(photoId)});
}

}  // namespace

// ---- AlbumPhotoTable ----

std::shared_ptr<AlbumPhotoTable> AlbumPhotoTable::sharedAlbumPhotoTable() {
    static platform::SharedSlot<AlbumPhotoTable> slot;
    return slot.get();
}

AlbumPhotoTable::AlbumPhotoTable() {
    setTableName(kPhotoTable);
}

ColumnTypes AlbumPhotoTable::columnTypes() const {
    return columnsOfDictionary(AlbumPhotoRow());
}

bool AlbumPhotoTable::insertPhoto(const AlbumPhotoRow& row) {
    return imp()->insertDataToTable(tableName(), photoColumnValues(row), {"id"}, true);
}

// Builds one bound mark per id: three ids give "?, ?, ?" and three arguments in the same order. An
// empty list returns true before any SQL is built, as there is nothing to delete.
bool AlbumPhotoTable::deletePhoto(const std::vector<int64_t>& photoIds) {
    if (photoIds.empty()) return true;
    std::string marks;
    for (size_t i = 0; i < photoIds.size(); ++i) marks += i == 0 ? "?" : ", ?";
    const SqlArguments ids(photoIds.begin(), photoIds.end());
    return imp()->delectDataFromTable(tableName(), SqlStatement(quoteIdentifier("id") + " in (" + marks + ")", ids));
}

std::shared_ptr<AlbumPhotoRow> AlbumPhotoTable::getPhotoById(int64_t photoId) {
    auto rows = imp()->fetchDataFromTable(tableName(), ColumnValues{{"id", photoId}}, "", 0, 1,
                                          modelsFromDictionaryRows<AlbumPhotoRow>);
    return rows.empty() ? nullptr : rows.front();
}

// Changes the caller's cached object first and writes it afterwards, so the object holds the fresh
// values even when the result reports a failed write.
bool AlbumPhotoTable::updatePhoto(AlbumPhotoRow& cached, const AlbumPhotoRow& fresh) {
    cached.dt = fresh.dt;
    cached.username = fresh.username;
    cached.userThumb = fresh.userThumb;
    cached.userType = fresh.userType;
    cached.desc = fresh.desc;
    cached.isLike = fresh.isLike;
    cached.commentCount = fresh.commentCount;
    cached.likeCount = fresh.likeCount;
    return insertPhoto(cached);
}

// Both columns change in one statement, so count and flag can't drift apart halfway. Taking a like
// back at likeCount 0 gives max(0, 0 - 1) = 0. The stored isLike isn't compared: a second call
// with true adds one more, so call this once per change.
bool AlbumPhotoTable::setPhotoLike(int64_t photoId, bool isLike) {
    const std::string likes = quoteIdentifier("likeCount");
    return updateCounts(*imp(),
                        likes + " = " + (isLike ? likes + " + 1, " : "max(0, " + likes + " - 1), ") +
                            quoteIdentifier("isLike") + (isLike ? " = 1" : " = 0"),
                        photoId);
}

bool AlbumPhotoTable::addCommentCount(int64_t photoId) {
    const std::string comments = quoteIdentifier("commentCount");
    return updateCounts(*imp(), comments + " = " + comments + " + 1", photoId);
}

// The floor works on the stored value: 3 becomes 2, and 0 stays 0.
bool AlbumPhotoTable::subCommentCount(int64_t photoId) {
    const std::string comments = quoteIdentifier("commentCount");
    return updateCounts(*imp(), comments + " = max(0, " + comments + " - 1)", photoId);
}

QUV_REGISTER_TABLE(AlbumPhotoTable, sharedAlbumPhotoTable)

// ---- PhotoCmtStateTable ----

std::shared_ptr<PhotoCmtStateTable> PhotoCmtStateTable::sharedPhotoCmtStateTable() {
    static platform::SharedSlot<PhotoCmtStateTable> slot;
    return slot.get();
}

PhotoCmtStateTable::PhotoCmtStateTable() {
    setTableName(kReadStateTable);
}

ColumnTypes PhotoCmtStateTable::columnTypes() const {
    return {{"id", "INTEGER"}, {"dt", "TEXT"}, {"isReaded", "INTEGER"}};
}

bool PhotoCmtStateTable::setReaded(int64_t photoId, const platform::Date& date) {
    return imp()->insertDataToTable(tableName(),
                                    ColumnValues{{"id", photoId}, {"dt", SqlValue(date)}, {"isReaded", int64_t{1}}},
                                    {"id", "dt"}, true);
}

bool PhotoCmtStateTable::isReaded(int64_t photoId, const platform::Date& /*date*/) {
    // One row is enough for the answer, since setReaded writes isReaded as 1 in each row. A null
    // result set or no row for the photo counts as unread.
    return imp()->fetchDataFromTable(tableName(), ColumnValues{{"id", photoId}}, "", 0, 1, [](sql::ResultSet* rs) {
        return rs && rs->next() && rs->resultDictionary().value("isReaded", int64_t{0}) != 0;
    });
}

QUV_REGISTER_TABLE(PhotoCmtStateTable, sharedPhotoCmtStateTable)

}  // namespace quv
