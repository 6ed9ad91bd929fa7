/*
 * Keeps the task requirements as rows and gives them back as models. Writes turn each model into
 * column values keyed by "id", reads turn rows into models, and both go through the database that
 * imp() gives. Replacing the whole list joins the cleaning and the insert in one transaction, so a
 * failed insert does not cost the old rows.
 */
#include "points/CentTaskRequirementTable.h"

#include "data/DBHelper.h"
#include "platform/foundation/SharedInstances.h"
#include "points/CentModels.h"

namespace quv {

std::shared_ptr<CentTaskRequirementTable> CentTaskRequirementTable::sharedCentTaskRequirementTable() {
    static platform::SharedSlot<CentTaskRequirementTable> slot;
    return slot.get();
}

CentTaskRequirementTable::CentTaskRequirementTable() {
    setTableName(kTableName);
}

ColumnTypes CentTaskRequirementTable::columnTypes() const {
    return {{"id", "INTEGER"}, {"name", "TEXT"}, {"taskDate", "TEXT"}, {"times", "INTEGER"}};
}

bool CentTaskRequirementTable::insert(const std::vector<std::shared_ptr<CentTaskRequirementModel>>& list) {
    std::vector<ColumnValues> rows;
    for (const auto& model : list) {
        if (model) rows.push_back(columnValuesOfDictionary(*model));
    }
    // Nothing to write counts as success. replaceAll relies on this: an empty list must commit the
    // emptied table, not roll it back.
    if (rows.empty()) return true;
    return imp()->batchSaveWithTableName(tableName(), {"id"}, rows, {});
}

bool CentTaskRequirementTable::replaceAll(const std::vector<std::shared_ptr<CentTaskRequirementModel>>& list) {
    auto db = imp();
    if (!db->isOpen()) return false;
    bool stored = false;
    db->dbQueue()->inExclusiveTransaction([&](sql::Database* connection, bool& rollback) {
        if (!connection) return;
        // The insert runs only after a successful cleaning, and a failure of either rolls back
        // both. Without a connection, stored stays false.
        stored = cleanTableImp(*db) && insert(list);
        rollback = !stored;
    });
    return stored;
}

std::vector<std::shared_ptr<CentTaskRequirementModel>> CentTaskRequirementTable::list() {
    return imp()->fetchDataFromTable(tableName(), {}, "", 0, 0, modelsFromDictionaryRows<CentTaskRequirementModel>);
}

std::shared_ptr<CentTaskRequirementModel> CentTaskRequirementTable::itemWithTaskType(uint64_t taskType) {
    auto rows = imp()->fetchDataFromTable(tableName(), ColumnValues{{"id", static_cast<int64_t>(taskType)}}, "", 0, 1,
                                          modelsFromDictionaryRows<CentTaskRequirementModel>);
    return rows.empty() ? nullptr : rows.front();
}

QUV_REGISTER_TABLE(CentTaskRequirementTable, sharedCentTaskRequirementTable)

}  // namespace quv
