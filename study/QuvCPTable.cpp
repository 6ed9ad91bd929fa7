/*
 * Moves learning apps between their JSON form and the rows of one table. A single column list
 * serves both the table's definition and the filter on writing. Writing drops what has no column,
 * and reading fills the gaps before the model is built, so the two halves have to be changed
 * together.
 */
#include "study/QuvCPTable.h"

#include <nlohmann/json.hpp>

#include "data/DBHelper.h"
#include "platform/foundation/SharedInstances.h"
#include "study/CPModels.h"

namespace quv {

QUV_REGISTER_TABLE(QuvCPTable, sharedQuvCPTable)

namespace {

// The columns of the table, under the keys of the app's JSON form.
const ColumnTypes& cpColumns() {
    static const ColumnTypes columns = {{"id", "INTEGER"},
                                        {"appId", "TEXT"},
                                        {"name", "TEXT"},
                                        {"orderNum", "TEXT"},
                                        {"original", "TEXT"},
                                        {"thumb", "TEXT"},
                                        {"type", "INTEGER"},
                                        {"pakagename", "TEXT"},
                                        {"status", "INTEGER DEFAULT(0)"},
                                        {"version", "TEXT"},
                                        {"desc", "TEXT"},
                                        {"price", "REAL"},
                                        {"experienceType", "INTEGER"},
                                        {"ages", "TEXT"},
                                        {"users", "INTEGER"},
                                        {"isPay", "INTEGER"},
                                        {"feedback", "TEXT"}};
    return columns;
}

// An app from a row: the required keys without a column (or stored as NULL)
// read as unset; a price stored as NULL is no known price (not 0).
std::shared_ptr<CPModel> cpFromRow(const nlohmann::json& row) {
    nlohmann::json dict = nlohmann::json::object();
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (!it.value().is_null()) dict[it.key()] = it.value();
    }
    // "pageViewsCount" and "isExperience" have no column, so they come back as 0 from every row,
    // whatever the app held when it was written; the other five become 0 only where the row has no
    // value.
    for (const char* key : {"type", "status", "experienceType", "users", "pageViewsCount", "isPay", "isExperience"}) {
        if (!dict.contains(key)) dict[key] = 0;
    }
    if (!dict.contains("price")) dict["price"] = "";
    return modelFromDictionaryRow<CPModel>(dict);
}

}  // namespace

std::shared_ptr<QuvCPTable> QuvCPTable::sharedQuvCPTable() {
    static platform::SharedSlot<QuvCPTable> slot;
    return slot.get();
}

QuvCPTable::QuvCPTable() {
    setTableName("CP");
}

ColumnTypes QuvCPTable::columnTypes() const {
    return cpColumns();
}

bool QuvCPTable::insertCP(const CPModel& app) {
    const nlohmann::json dict = app.toDictionary();
    ColumnValues values;
    // The loop runs over the columns, not over the app's keys, so a key without a column is left
    // out of the values, and so is a null.
    for (const auto& [column, type] : cpColumns()) {
        auto found = dict.find(column);
        if (found != dict.end() && !found->is_null()) values.set(column, SqlValue::fromJson(*found));
    }
    return imp()->insertDataToTable(tableName(), values, {"id"}, true);
}

bool QuvCPTable::updateStatus(uint64_t status, int64_t cpId) {
    // Setting 1 or 3 takes the app out of list() while its row stays in the table.
    return imp()->updateDataToTable(tableName(), ColumnValues{{"status", static_cast<int64_t>(status)}},
                                    ColumnValues{{"id", cpId}});
}

std::vector<std::shared_ptr<CPModel>> QuvCPTable::list() {
    // In SQL a comparison with NULL is not true, so a row whose status is NULL is left out as
    // well. "orderNum" is text, so "10" comes before "9".
    const SqlStatement where(quoteIdentifier("status") + "<>? AND " + quoteIdentifier("status") + "<>?", {3, 1});
    return imp()->fetchDataFromTableStr(tableName(), where, "orderNum", 1, 0, [](sql::ResultSet* rs) {
        std::vector<std::shared_ptr<CPModel>> apps;
        // A null result set ends as an empty list; a row that yields no model is skipped and the
        // rest still load.
        while (rs && rs->next()) {
            if (auto app = cpFromRow(rs->resultDictionary())) apps.push_back(std::move(app));
        }
        return apps;
    });
}

}  // namespace quv
