/*
 * Maps the free minutes and the past call-back calls to their fields, and stores the calls in one
 * table. Records pass through the field map on their way to rows and back, so the field names and
 * the columns have to stay in step.
 */
#include "contacts/CTDRecordTable.h"

#include <nlohmann/json.hpp>

#include "data/DBHelper.h"
#include "data/ModelFields.h"
#include "platform/foundation/SharedInstances.h"

namespace quv {

QUV_MODEL_FIELDS(CTDObbTimeModel) {
    m.field("minutes", &CTDObbTimeModel::minutes);
    m.field("used", &CTDObbTimeModel::used).optional();
}

QUV_MODEL_FIELDS(CTDRecordModel) {
    // The member is called ctdRecordId but travels as "id", the name that the column list and the
    // save key use.
    m.field("ctdRecordId", &CTDRecordModel::ctdRecordId).json("id");
    m.field("name", &CTDRecordModel::name).optional();
    m.field("phone", &CTDRecordModel::phone).optional();
    m.field("dt", &CTDRecordModel::dt).optional();
    m.field("duration", &CTDRecordModel::duration);
}

std::shared_ptr<CTDRecordTable> CTDRecordTable::sharedCTDRecordTable() {
    static platform::SharedSlot<CTDRecordTable> slot;
    return slot.get();
}

CTDRecordTable::CTDRecordTable() {
    setTableName("ctdRecord");
}

ColumnTypes CTDRecordTable::columnTypes() const {
    // A field added to CTDRecordModel needs its column here too, under its JSON name.
    return {{"id", "INTEGER"}, {"name", "TEXT"}, {"phone", "TEXT"}, {"dt", "TEXT"}, {"duration", "INTEGER"}};
}

bool CTDRecordTable::insert(const std::vector<std::shared_ptr<CTDRecordModel>>& records) {
    std::vector<ColumnValues> rows;
    for (const auto& record : records) {
        // Null entries are skipped; the rest are still saved.
        if (!record) continue;
        rows.push_back(columnValuesOfDictionary(*record));
    }
    return imp()->batchSaveWithTableName(tableName(), {"id"}, rows, {});
}

std::vector<std::shared_ptr<CTDRecordModel>> CTDRecordTable::list() {
    return imp()->fetchDataFromTableStr(tableName(), SqlStatement(), "", 0, 0,
                                        modelsFromDictionaryRows<CTDRecordModel>);
}

QUV_REGISTER_TABLE(CTDRecordTable, sharedCTDRecordTable)

}  // namespace quv
