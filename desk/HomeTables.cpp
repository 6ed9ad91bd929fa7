#include "desk/HomeTables.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <unordered_map>
#include <variant>

#include "data/DBHelper.h"
#include "desk/DeskItemModels.h"
#include "desk/HomeModels.h"
#include "platform/foundation/SharedInstances.h"

namespace quv {

namespace {

// Runs the block as one transaction on the database (nothing without one).
void homeTableTransaction(DBHelperImp& imp, const std::function<void()>& block) {
    if (!imp.isOpen()) return;
    imp.dbQueue()->inExclusiveTransaction([&](sql::Database* db, bool&) {
        if (db) block();
    });
}

// The dictionary rows of the models (absent values left out).
template <class M>
std::vector<ColumnValues> homeTableRows(const std::vector<std::shared_ptr<M>>& list) {
    std::vector<ColumnValues> rows;
    for (const auto& model : list) {
        if (model) rows.push_back(columnValuesOfDictionary(*model));
    }
    return rows;
}

// The rows with one row per id, in the order of each id's first row: a
// later row of the same id overwrites the values it has, as saving the rows
// one by one by their ids would. Rows without an integer id stay as they are.
std::vector<ColumnValues> homeRowsMergedById(std::vector<ColumnValues> rows) {
    std::vector<ColumnValues> merged;
    merged.reserve(rows.size());
    std::unordered_map<int64_t, size_t> rowOfId;
    for (auto& row : rows) {
        const SqlValue* id = row.find("id");
        const int64_t* key = id ? std::get_if<int64_t>(&id->storage()) : nullptr;
        if (!key) {
            merged.push_back(std::move(row));
            continue;
        }
        auto [at, added] = rowOfId.emplace(*key, merged.size());
        if (added) {
            merged.push_back(std::move(row));
            continue;
        }
        for (const auto& [name, value] : row) merged[at->second].set(name, value);
    }
    return merged;
}

// "isPublish" = 1: the published activities.
SqlStatement publishedActivities() {
    return SqlStatement(quoteIdentifier("isPublish") + " = ?", {1});
}

}  // namespace

// ---- ADTable ----

std::shared_ptr<ADTable> ADTable::sharedADTable() {
    static platform::SharedSlot<ADTable> slot;
    return slot.get();
}

ADTable::ADTable() {
    setTableName("ad");
}

ColumnTypes ADTable::columnTypes() const {
    return columnsOfDictionary(ADModel());
}

bool ADTable::insertAd(const ADModel& ad) {
    return imp()->insertDataToTable(tableName(), columnValuesOfDictionary(ad), {"id"}, true);
}

bool ADTable::batchInserAdList(const std::vector<nlohmann::json>& rows) {
    std::vector<ColumnValues> values;
    for (const auto& row : rows) values.push_back(ColumnValues::fromJson(row));
    return imp()->batchInserDataToTable(tableName(), values);
}

bool ADTable::removeAdWithId(int64_t adId) {
    return imp()->delectDataFromTable(tableName(), ColumnValues{{"id", adId}});
}

std::vector<std::shared_ptr<ADModel>> ADTable::list() {
    return imp()->fetchDataFromTable(tableName(), {}, "", 0, 0, modelsFromDictionaryRows<ADModel>);
}

// ---- ActivityBannerTable ----

std::shared_ptr<ActivityBannerTable> ActivityBannerTable::sharedActivityBannerTable() {
    static platform::SharedSlot<ActivityBannerTable> slot;
    return slot.get();
}

ActivityBannerTable::ActivityBannerTable() {
    setTableName("activityBanner");
}

ColumnTypes ActivityBannerTable::columnTypes() const {
    return columnsOfDictionary(ActivityBannerModel());
}

void ActivityBannerTable::insert(const std::vector<std::shared_ptr<ActivityBannerModel>>& list) {
    auto rows = homeTableRows(list);
    if (!rows.empty()) imp()->batchSaveWithTableName(tableName(), {"id"}, rows, {});
}

void ActivityBannerTable::replaceAll(const std::vector<std::shared_ptr<ActivityBannerModel>>& list) {
    auto db = imp();
    homeTableTransaction(*db, [&] {
        db->deleteAllDataFromTable(tableName());
        insert(list);
    });
}

std::vector<std::shared_ptr<ActivityBannerModel>> ActivityBannerTable::list() {
    return imp()->fetchDataFromTable(tableName(), {}, "", 0, 0, modelsFromDictionaryRows<ActivityBannerModel>);
}

// ---- ActivitiyTable ----

std::shared_ptr<ActivitiyTable> ActivitiyTable::sharedActivitiyTable() {
    static platform::SharedSlot<ActivitiyTable> slot;
    return slot.get();
}

ActivitiyTable::ActivitiyTable() {
    setTableName("activitiy");
}

ColumnTypes ActivitiyTable::columnTypes() const {
    return columnsOfDictionary(ActivityRow());
}

void ActivitiyTable::insert(const std::vector<std::shared_ptr<ActivityModel>>& list) {
    auto rows = homeTableRows(list);
    if (!rows.empty()) imp()->batchSaveWithTableName(tableName(), {"id"}, rows, {});
}

std::vector<std::shared_ptr<ActivityModel>> ActivitiyTable::list() {
    return imp()->fetchDataFromTableStr(tableName(), publishedActivities(), "", 0, 0,
                                        modelsFromDictionaryRows<ActivityModel>);
}

std::vector<std::shared_ptr<ActivityModel>> ActivitiyTable::getListFromDate(const std::optional<platform::Date>& date,
                                                                            int64_t limit) {
    SqlStatement where = publishedActivities();
    if (date) {
        where = SqlStatement(quoteIdentifier("updateTime") + " < ? and " + where.sql,
                             SqlArguments{SqlValue(*date), SqlValue(1)});
    }
    return imp()->fetchDataFromTableStr(tableName(), where, "updateTime", kSortDescending, limit > 0 ? limit : 0,
                                        modelsFromDictionaryRows<ActivityModel>);
}

// ---- CampusNewsTable ----

std::shared_ptr<CampusNewsTable> CampusNewsTable::sharedCampusNewsTable() {
    static platform::SharedSlot<CampusNewsTable> slot;
    return slot.get();
}

CampusNewsTable::CampusNewsTable() {
    setTableName("campusNews");
}

ColumnTypes CampusNewsTable::columnTypes() const {
    return columnsOfDictionary(CampusNewsModel());
}

void CampusNewsTable::insert(const std::vector<std::shared_ptr<CampusNewsModel>>& list) {
    auto rows = homeTableRows(list);
    if (!rows.empty()) imp()->batchSaveWithTableName(tableName(), {"id"}, rows, {});
}

void CampusNewsTable::replaceAll(const std::vector<std::shared_ptr<CampusNewsModel>>& list) {
    auto db = imp();
    // The table is empty after the delete, so the rows need no look-up by id.
    const auto rows = homeRowsMergedById(homeTableRows(list));
    homeTableTransaction(*db, [&] {
        db->deleteAllDataFromTable(tableName());
        if (!rows.empty()) db->batchInserDataToTable(tableName(), rows);
    });
}

bool CampusNewsTable::createTableIfNotExist() {
    // Later pages are saved by their ids: the index spares a scan per item.
    return BaseTable::createTableIfNotExist() && createIndexIfMissing(*imp(), {"id"});
}

std::vector<std::shared_ptr<CampusNewsModel>> CampusNewsTable::list() {
    return imp()->fetchDataFromTable(tableName(), {}, "dt", kSortDescending, 0,
                                     modelsFromDictionaryRows<CampusNewsModel>);
}

// ---- CampusNewsCmtTable ----

std::shared_ptr<CampusNewsCmtTable> CampusNewsCmtTable::sharedCampusNewsCmtTable() {
    static platform::SharedSlot<CampusNewsCmtTable> slot;
    return slot.get();
}

CampusNewsCmtTable::CampusNewsCmtTable() {
    setTableName("campusNewsComment");
}

ColumnTypes CampusNewsCmtTable::columnTypes() const {
    ColumnTypes columns{{"newsId", "INTEGER"}};
    for (auto& column : columnsOfDictionary(CampusNewsCmtModel())) columns.push_back(column);
    // "id" first, as the table always had it.
    std::swap(columns[0], columns[1]);
    return columns;
}

void CampusNewsCmtTable::insert(const std::vector<std::shared_ptr<CampusNewsCmtModel>>& list, int64_t newsId) {
    std::vector<ColumnValues> rows;
    for (const auto& comment : list) {
        if (!comment) continue;
        ColumnValues row = columnValuesOfDictionary(*comment);
        row.set("newsId", newsId);
        rows.push_back(std::move(row));
    }
    if (!rows.empty()) imp()->batchSaveWithTableName(tableName(), {"id"}, rows, {});
}

std::vector<std::shared_ptr<CampusNewsCmtModel>> CampusNewsCmtTable::listById(int64_t newsId) {
    return imp()->fetchDataFromTable(tableName(), {{"newsId", newsId}}, "dt", kSortDescending, kListLimit,
                                     modelsFromDictionaryRows<CampusNewsCmtModel>);
}

QUV_REGISTER_TABLE(ADTable, sharedADTable)
QUV_REGISTER_TABLE(ActivityBannerTable, sharedActivityBannerTable)
QUV_REGISTER_TABLE(ActivitiyTable, sharedActivitiyTable)
QUV_REGISTER_TABLE(CampusNewsTable, sharedCampusNewsTable)
QUV_REGISTER_TABLE(CampusNewsCmtTable, sharedCampusNewsCmtTable)

}  // namespace quv
