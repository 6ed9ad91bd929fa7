/*
 * Creates, empties and upgrades one SQL table, reaching the database through the shared helper. An
 * opening runs the create first, then compares the stored version with the schema version, runs
 * the upgrade hook if they call for it and writes the new version last. The version lives in the
 * defaults, apart from the table itself. The static column builders turn a model into the list of
 * names and types that the create step takes. The column and index steps leave alone what is
 * already there, so an upgrade can run them again.
 */
#include "data/BaseTable.h"

#include "data/DBHelper.h"
#include "data/DataDefault.h"
#include "data/Model.h"
#include "data/ModelInfo.h"

namespace quv {

namespace {
std::string versionKey(const std::string& tableName) {
    return tableName + "TableVersion";
}
}  // namespace

// Ask for it anew rather than keep it: the shared helper can be given another database, and during
// an opening this returns the one being opened on that thread.
std::shared_ptr<DBHelperImp> BaseTable::imp() {
    return DBHelper::sharedDBHelper()->imp();
}

int64_t BaseTable::currentTableVersion() const {
    return DataDefault::integerForKey(versionKey(tableName_), true);
}

void BaseTable::setCurrentTableVersion(int64_t version) {
    DataDefault::setInteger(version, versionKey(tableName_), true);
}

void BaseTable::createAndUpgradeTable() {
    // A table that could not be created keeps its old version, so the next
    // opening tries the create and the upgrade again.
    if (!createTableIfNotExist()) return;
    updateTableAccordingToDbVersion();
}

bool BaseTable::cleanTable() {
    return cleanTableImp(*imp());
}

bool BaseTable::cleanTableImp(DBHelperImp& imp) {
    imp.createTable(tableName_, columnTypes());
    return imp.deleteAllDataFromTable(tableName_);
}

bool BaseTable::createTableIfNotExist() {
    return imp()->createTable(tableName_, columnTypes());
}

void BaseTable::updateTableAccordingToDbVersion() {
    int64_t stored = currentTableVersion();
    // With schema version 25, a stored 25 or 30 ends here, while 0, 24 or 1000 goes on to the
    // upgrade.
    if (stored >= schemaVersion() && stored <= kMaxAcceptedVersion) return;
    if (upgradeFromVersion(stored)) setCurrentTableVersion(schemaVersion());
}

// There are no steps by default, so a subclass without an override just gets its new version
// stored.
bool BaseTable::upgradeFromVersion(int64_t) {
    return true;
}

ColumnTypes BaseTable::columnsOfModel(const Model& prototype,
                                      const std::vector<std::pair<std::string, std::string>>& suffixes) {
    ColumnTypes columns;
    for (const auto& column : prototype.columns()) {
        std::string type = column.sqlType;
        for (const auto& [name, suffix] : suffixes) {
            // The loop does not stop at a match, so two suffixes for one column are both appended,
            // in list order.
            if (name == column.name) type += suffix;
        }
        columns.emplace_back(column.name, type);
    }
    return columns;
}

ColumnTypes BaseTable::columnsOfDictionary(const Model& prototype,
                                           const std::vector<std::pair<std::string, std::string>>& suffixes) {
    ColumnTypes columns;
    const ModelInfo& info = prototype.modelInfo();
    for (const FieldInfo& field : info.fields()) {
        if (!field.column || field.ignored) continue;
        std::string name = info.jsonKeyFor(field);
        std::string type = field.ops->sqlType();
        for (const auto& [suffixed, suffix] : suffixes) {
            if (suffixed == name) type += suffix;
        }
        columns.emplace_back(std::move(name), std::move(type));
    }
    return columns;
}

bool BaseTable::addColumnIfMissing(DBHelperImp& imp, const std::string& name, const std::string& type) {
    auto hasColumn = [&] {
        // A pragma takes no bound values; the table name is the class's own, quoted.
        return imp.fetchDataWithSql("PRAGMA table_info(" + quoteIdentifier(tableName_) + ")", [&](sql::ResultSet* rs) {
            // A failed query gives a null result, which counts as a missing column.
            while (rs && rs->next()) {
                if (rs->stringForColumn("name") == name) return true;
            }
            return false;
        });
    };
    if (hasColumn()) return true;
    // Adding reports no result, so the columns are read a second time to learn whether it worked.
    imp.addRowTo(tableName_, name, type);
    return hasColumn();
}

bool BaseTable::createIndexIfMissing(DBHelperImp& imp, const std::vector<std::string>& columns) {
    std::string name = tableName_;
    std::string list;
    for (const auto& column : columns) {
        // Table "t" with the columns a and b gives the index "t_a_b" on ("a", "b").
        name += "_" + column;
        list += (list.empty() ? "" : ", ") + quoteIdentifier(column);
    }
    return imp.excuteSql("CREATE INDEX IF NOT EXISTS " + quoteIdentifier(name) + " ON " + quoteIdentifier(tableName_) +
                         " (" + list + ")");
}

bool BaseTable::createPartialIndexIfMissing(DBHelperImp& imp, const std::string& name,
                                            const std::vector<std::string>& columns, const char* predicate) {
    std::string list;
    for (const auto& column : columns) list += (list.empty() ? "" : ", ") + quoteIdentifier(column);
    return imp.excuteSql("CREATE INDEX IF NOT EXISTS " + quoteIdentifier(tableName_ + "_" + name) + " ON " +
                         quoteIdentifier(tableName_) + " (" + list + ") WHERE " + predicate);
}

}  // namespace quv
