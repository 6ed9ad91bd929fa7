/*
 * Stores posts, comments, circles and circle covers through the database helper and reads them
 * back as model objects. A write turns the model into column values and passes the names of the
 * key columns that decide whether a stored row is updated or a new one inserted. A read passes a
 * condition with its bound arguments and a converter that builds the models from the result. Posts
 * and circles deleted by id are only flagged, so their reads filter on that flag, while comments
 * and whole circle types are removed outright.
 */
#include "circles/CircleTables.h"

#include <nlohmann/json.hpp>

#include "circles/CircleModel.h"
#include "circles/JXQCommentModels.h"
#include "circles/JXQModels.h"
#include "data/DBHelper.h"
#include "platform/foundation/SharedInstances.h"

namespace quv {

QUV_REGISTER_TABLE(JXQTable, sharedJXQTable)
QUV_REGISTER_TABLE(JXQCommentTable, sharedJXQCommentTable)
QUV_REGISTER_TABLE(CircleTable, sharedCircleTable)
QUV_REGISTER_TABLE(CircleCoverTable, sharedCircleCoverTable)

namespace {

// Quotes a column name for SQL text put together by hand; values go in as "?" arguments instead.
std::string circleColumn(const char* name) {
    return quoteIdentifier(name);
}

// The values of a dictionary that are columns of the table, in column order.
ColumnValues circleTableValuesOf(const nlohmann::json& dictionary, const ColumnTypes& columns) {
    ColumnValues values;
    for (const auto& [name, type] : columns) {
        auto found = dictionary.find(name);
        // A missing or null entry is left out and not written as NULL, and keys without a column
        // are dropped: {"id": 7, "name": null, "other": 1} gives id alone.
        if (found != dictionary.end() && !found->is_null()) values.set(name, SqlValue::fromJson(*found));
    }
    return values;
}

}  // namespace

// ---- JXQTable ----

std::shared_ptr<JXQTable> JXQTable::sharedJXQTable() {
    static platform::SharedSlot<JXQTable> slot;
    return slot.get();
}

JXQTable::JXQTable() {
    setTableName("jxq");
}

ColumnTypes JXQTable::columnTypes() const {
    // The default of isDelete matters: the page query asks for isDelete = 0, which a NULL would
    // not match, so a row inserted without the flag would stay hidden. dt is both compared and
    // sorted, so its stored form has to sort in time order.
    return {{"jxqId", "VARCHAR(16)"},
            {"circleId", "INTEGER"},
            {"content", "VARCHAR(512)"},
            {"dt", "VARCHAR(25)"},
            {"isLike", "BYTE"},
            {"type", "INTEGER"},
            {"link", "VARCHAR(256)"},
            {"userId", "INTEGER"},
            {"userType", "INTEGER"},
            {"userName", "VARCHAR(32)"},
            {"userThumb", "VARCHAR(256)"},
            {"likeCount", "INTEGER"},
            {"commentCount", "INTEGER"},
            {"isFavorite", "BYTE"},
            {"isDelete", "BYTE DEFAULT(0)"}};
}

bool JXQTable::insertJXQItem(const JXQItemRow& row) {
    return imp()->insertDataToTable(tableName(), columnValuesOf(row), {"jxqId"}, true);
}

std::vector<std::shared_ptr<JXQItemRow>> JXQTable::getJXQItemFromDate(const std::optional<platform::Date>& date,
                                                                      bool isUp, int64_t limit, int64_t circleId) {
    // The arguments must follow the order of the question marks: the circle first, then the date
    // when there is one. Both date comparisons are strict, so the row whose own date is passed
    // does not come back.
    SqlStatement where(circleColumn("circleId") + " = ? AND " + circleColumn("isDelete") + " = 0", {circleId});
    if (date) {
        where.sql += " AND " + circleColumn("dt") + (isUp ? " > ?" : " < ?");
        where.arguments.push_back(*date);
    }
    // The order is newest first in both directions. With isUp, a limit of 10 and 30 later rows,
    // the result is the 10 newest, not the 10 closest to the date.
    return imp()->fetchDataFromTableStr(tableName(), where, "dt", kSortDescending, limit > 0 ? limit : 0,
                                        modelsFromResultSet<JXQItemRow>);
}

// Serves the changes that depend on the stored value, which the database computes within one
// UPDATE, so no read is needed first. The assignments become part of the SQL text, so pass only
// quoted columns and constants; the id is bound. An id without a row changes nothing.
bool JXQTable::updatePost(const std::string& assignments, const std::string& jxqId) {
    return imp()->excuteSql(
        "UPDATE " + quoteIdentifier(tableName()) + " SET " + assignments + " WHERE " + circleColumn("jxqId") + " = ?",
        {jxqId});
}

// Each call adds one, even when the post is already marked as liked.
bool JXQTable::setLike(const std::string& jxqId) {
    return updatePost(
        circleColumn("likeCount") + " = " + circleColumn("likeCount") + " + 1, " + circleColumn("isLike") + " = 1",
        jxqId);
}

bool JXQTable::cancelLike(const std::string& jxqId) {
    // The two-argument max keeps the count from going below zero: 3 becomes 2, and 0 stays 0.
    return updatePost(circleColumn("likeCount") + " = max(0, " + circleColumn("likeCount") + " - 1), " +
                          circleColumn("isLike") + " = 0",
                      jxqId);
}

bool JXQTable::addComment(const std::string& jxqId) {
    return updatePost(circleColumn("commentCount") + " = " + circleColumn("commentCount") + " + 1", jxqId);
}

bool JXQTable::setCommentCount(const std::string& jxqId, int64_t count) {
    // Overwrites the count with the given number, where addComment counts up from the stored one.
    return imp()->updateDataToTable(tableName(), {{"commentCount", count}}, {{"jxqId", jxqId}});
}

bool JXQTable::deleteJXQItem(const std::string& jxqId) {
    return imp()->updateDataToTable(tableName(), {{"isDelete", 1}}, {{"jxqId", jxqId}});
}

bool JXQTable::setFavorite(bool isFavorite, const std::string& jxqId) {
    return imp()->updateDataToTable(tableName(), {{"isFavorite", isFavorite}}, {{"jxqId", jxqId}});
}

// ---- JXQCommentTable ----

std::shared_ptr<JXQCommentTable> JXQCommentTable::sharedJXQCommentTable() {
    static platform::SharedSlot<JXQCommentTable> slot;
    return slot.get();
}

JXQCommentTable::JXQCommentTable() {
    setTableName("jxqComment");
}

ColumnTypes JXQCommentTable::columnTypes() const {
    return {{"jxqId", "VARCHAR(16)"},      {"commentId", "VARCHAR(16)"}, {"dt", "VARCHAR(25)"},
            {"userId", "INTEGER"},         {"userType", "INTEGER"},      {"userName", "VARCHAR(16)"},
            {"userThumb", "VARCHAR(256)"}, {"content", "VARCHAR(512)"},  {"responder", "VARCHAR(16)"},
            {"responderId", "INTEGER"},    {"responderType", "INTEGER"}, {"isDelete", "BYTE DEFAULT(0)"}};
}

bool JXQCommentTable::inserComment(const JXQCommentRow& row) {
    ColumnValues values = columnValuesOf(row);
    ColumnValues stored;
    // Going through the table's own columns drops the fields that have none. The id's text form is
    // set after this loop, because the copy would otherwise put the row's own form back.
    for (const auto& [name, type] : columnTypes()) {
        if (const SqlValue* value = values.find(name)) stored.set(name, *value);
    }
    // Ids are kept as their decimal text, so lookups by text find them.
    stored.set("commentId", std::to_string(row.commentId));
    // The table declares no key, so keeping one row per comment rests on matching these two
    // columns here.
    return imp()->insertDataToTable(tableName(), stored, {"jxqId", "commentId"}, true);
}

std::vector<std::shared_ptr<JXQCommentRow>> JXQCommentTable::getCommentByJxqId(
    const std::string& jxqId, const std::optional<platform::Date>& date, bool isUp, int64_t limit) {
    SqlStatement where(circleColumn("jxqId") + " = ? AND " + circleColumn("isDelete") + " = 0", {jxqId});
    if (date) {
        where.sql += " AND " + circleColumn("dt") + (isUp ? " > ?" : " < ?");
        where.arguments.push_back(*date);
    }
    return imp()->fetchDataFromTableStr(tableName(), where, "dt", kSortDescending, limit > 0 ? limit : 0,
                                        modelsFromResultSet<JXQCommentRow>);
}

bool JXQCommentTable::deleteCommentByCommentId(const std::string& commentId) {
    // The post is not part of the condition, so rows with this comment id go under every post.
    return imp()->delectDataFromTable(tableName(), ColumnValues{{"commentId", commentId}});
}

// ---- CircleTable ----

std::shared_ptr<CircleTable> CircleTable::sharedCircleTable() {
    static platform::SharedSlot<CircleTable> slot;
    return slot.get();
}

CircleTable::CircleTable() {
    setTableName("circle");
}

ColumnTypes CircleTable::columnTypes() const {
    return {{"id", "INTEGER"},
            {"name", "TEXT"},
            {"thumb", "TEXT"},
            {"following", "INTEGER"},
            {"isDeleted", "INTEGER DEFAULT(0)"},
            {"contents", "INTEGER"},
            {"dest", "TEXT"},
            {"users", "INTEGER"},
            {"type", "INTEGER"},
            {"dt", "TEXT"}};
}

// The stored version is ignored: the columns themselves are checked, so running this again on an
// upgraded table does no harm. The types come from columnTypes, and a name missing there would be
// passed over silently.
bool CircleTable::upgradeFromVersion(int64_t) {
    auto imp = this->imp();
    bool added = true;
    for (const char* name : {"contents", "dest", "users", "type", "dt"}) {
        for (const auto& [columnName, type] : columnTypes()) {
            // The call stands left of && so that it runs even after a failure: if "dest" cannot be
            // added, "users", "type" and "dt" are still tried and the result is false.
            if (columnName == name) added = addColumnIfMissing(*imp, columnName, type) && added;
        }
    }
    return added;
}

bool CircleTable::insertRows(const std::vector<std::shared_ptr<CircleRow>>& rows) {
    const ColumnTypes columns = columnTypes();
    std::vector<ColumnValues> values;
    for (const auto& row : rows) {
        if (row) values.push_back(circleTableValuesOf(row->toDictionary(), columns));
    }
    // An empty list, or one of null rows only, counts as success without touching the database.
    if (values.empty()) return true;
    // The type belongs to the key, so a circle listed under types 1 and 2 has two rows.
    return imp()->batchSaveWithTableName(tableName(), {"id", "type"}, values, {});
}

bool CircleTable::deleteRowsWithType(uint64_t type) {
    return imp()->delectDataFromTable(tableName(), ColumnValues{{"type", type}});
}

std::vector<std::shared_ptr<CircleRow>> CircleTable::listByType(uint64_t type) {
    return imp()->fetchDataFromTable(tableName(), {{"type", type}, {"isDeleted", 0}}, "", 0, 0,
                                     modelsFromDictionaryRows<CircleRow>);
}

std::vector<std::shared_ptr<CircleRow>> CircleTable::list() {
    // A circle stored under several types comes back once for each of them.
    return imp()->fetchDataFromTable(tableName(), {{"isDeleted", 0}}, "", 0, 0, modelsFromDictionaryRows<CircleRow>);
}

bool CircleTable::deleteRowWithId(int64_t circleId) {
    // The condition names the id alone, so the circle's rows of every type are flagged; setFollow
    // works the same way.
    return imp()->updateDataToTable(tableName(), {{"isDeleted", 1}}, {{"id", circleId}});
}

bool CircleTable::setFollow(bool isFollow, int64_t circleId) {
    return imp()->updateDataToTable(tableName(), {{"following", isFollow}}, {{"id", circleId}});
}

// ---- CircleCoverTable ----

std::shared_ptr<CircleCoverTable> CircleCoverTable::sharedCircleCoverTable() {
    static platform::SharedSlot<CircleCoverTable> slot;
    return slot.get();
}

CircleCoverTable::CircleCoverTable() {
    setTableName("circleCover");
}

ColumnTypes CircleCoverTable::columnTypes() const {
    return {{"circleId", "INTEGER"},
            {"title", "TEXT"},
            {"content", "TEXT"},
            {"userCount", "INTEGER"},
            {"commentCount", "INTEGER"},
            {"circleType", "INTEGER"},
            {"users", "TEXT"},
            {"url", "TEXT"},
            {"cpId", "TEXT"},
            {"circleImageUrl", "TEXT"},
            {"dt", "VARCHAR(25)"}};
}

bool CircleCoverTable::insert(const CircleCoverModel& cover) {
    nlohmann::json dictionary = cover.toDictionary();
    std::string users;
    for (const auto& picture : cover.users) users += (users.empty() ? "" : ",") + picture;
    // Replaces the dictionary's entry with the joined text before the columns are picked: "a.png"
    // and "b.png" become "a.png,b.png", and no members give an empty text.
    dictionary["users"] = users;
    return imp()->insertDataToTable(tableName(), circleTableValuesOf(dictionary, columnTypes()), {"circleId"}, true);
}

bool CircleCoverTable::deleteModelWithCircleType(uint64_t circleType) {
    return imp()->delectDataFromTable(tableName(), ColumnValues{{"circleType", circleType}});
}

std::vector<std::shared_ptr<CircleCoverModel>> CircleCoverTable::getListFromDate(
    const std::optional<platform::Date>& date, uint64_t circleType, int64_t limit) {
    SqlStatement where(circleColumn("circleType") + " = ?", {circleType});
    if (date) {
        where.sql += " AND " + circleColumn("dt") + " > ?";
        where.arguments.push_back(*date);
    }
    // The rows are read by hand here because the joined pictures must be an array again before the
    // model is built.
    return imp()->fetchDataFromTableStr(
        tableName(), where, "dt", kSortDescending, limit > 0 ? limit : 0, [](sql::ResultSet* rs) {
            std::vector<std::shared_ptr<CircleCoverModel>> covers;
            while (rs && rs->next()) {
                nlohmann::json row = rs->resultDictionary();
                nlohmann::json users = nlohmann::json::array();
                // A NULL column is not a string and reads as no pictures.
                const std::string joined =
                    row.value("users", nlohmann::json()).is_string() ? row["users"].get<std::string>() : std::string();
                // For "a,b" the first pass takes "a" and moves start to 2, the second finds no
                // comma and takes "b", and start = 4 ends the loop. An empty text gives no
                // entries. The <= keeps an empty last picture, so "a," gives "a" and "".
                for (size_t start = 0; !joined.empty() && start <= joined.size();) {
                    size_t comma = joined.find(',', start);
                    if (comma == std::string::npos) comma = joined.size();
                    users.push_back(joined.substr(start, comma - start));
                    start = comma + 1;
                }
                row["users"] = users;
                if (auto cover = modelFromDictionaryRow<CircleCoverModel>(row)) covers.push_back(std::move(cover));
            }
            return covers;
        });
}

}  // namespace quv
