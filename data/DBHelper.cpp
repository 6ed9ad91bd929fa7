/*
 * Runs the SQL of an open database and decides which database a calling thread works on. DBHelper
 * keeps the current DBHelperImp behind a mutex and hands it out through imp(), unless an opening
 * has set another one for its thread. DBHelperImp builds statements from quoted names and bound
 * values and runs them as blocks on its database queue, so that a check and the write depending on
 * it can share one block. BatchWriter writes rows of one fixed column list with statements it
 * prepares once and keeps. Replacing the current database leaves running operations the old one
 * until they let go of it.
 */
#include "data/DBHelper.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/BaseTable.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/UserDefaults.h"

namespace quv {

namespace {

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// "INSERT INTO t ("a","b") VALUES (?,?)" with the map's values.
SqlStatement insertStatement(const std::string& table, const ColumnValues& row) {
    // Names, marks and arguments grow in the same loop, so the argument at a position belongs to
    // the column at that position. Values are bound and do not become part of the SQL text.
    SqlStatement st;
    std::string columns;
    std::string marks;
    for (const auto& [name, value] : row) {
        if (!columns.empty()) {
            columns += ",";
            marks += ",";
        }
        columns += quoteIdentifier(name);
        marks += "?";
        st.arguments.push_back(value);
    }
    st.sql = "INSERT INTO " + quoteIdentifier(table) + " (" + columns + ") VALUES (" + marks + ")";
    return st;
}

// "UPDATE t SET a = ?, c = c + 1 WHERE ..."; nullopt when it would have no
// assignment or no condition.
std::optional<SqlStatement> updateStatement(const std::string& table, const ColumnValues& values,
                                            const ColumnValues& conditions, const std::vector<std::string>& counters) {
    auto where = DBHelperImp::whereStrByAttrAndValue(conditions);
    // Without a condition the update would reach the whole table, so no statement is built at all.
    if (!where) return std::nullopt;
    SqlStatement st;
    std::string assignments;
    for (const auto& [name, value] : values) {
        if (!assignments.empty()) assignments += ",";
        assignments += quoteIdentifier(name) + " = ?";
        st.arguments.push_back(value);
    }
    // Values {a: 5}, conditions {id: 7} and counter n give SET "a" = ?,"n" = "n" + 1 WHERE "id" =
    // ?, with the arguments 5 and 7. A counter takes no argument because the database computes it
    // from the stored value.
    for (const auto& counter : counters) {
        if (!assignments.empty()) assignments += ",";
        assignments += quoteIdentifier(counter) + " = " + quoteIdentifier(counter) + " + 1";
    }
    if (assignments.empty()) return std::nullopt;
    st.sql = "UPDATE " + quoteIdentifier(table) + " SET " + assignments + " WHERE" + where->sql;
    // The condition's arguments go last because their marks come after those of the assignments.
    st.arguments.insert(st.arguments.end(), where->arguments.begin(), where->arguments.end());
    return st;
}

// The values of the key columns that the row has.
ColumnValues keyMapOf(const ColumnValues& row, const std::vector<std::string>& keyFieldNames) {
    // A key column missing from the row is left out, so a row with one of two keys is matched by
    // that one alone. With none of them the map is empty, and the callers then insert without
    // looking for an existing row.
    ColumnValues keys;
    for (const auto& key : keyFieldNames) {
        if (const auto* value = row.find(key)) keys.set(key, *value);
    }
    return keys;
}

// Inserts rows 0..count-1 (`rowAt(i)` gives row i); rows with the columns of
// the row before them run the statement prepared for that one.
template <class RowAt>
void insertRowsOneByOne(sql::Database& db, const std::string& table, size_t count, RowAt rowAt) {
    std::vector<std::string> columns;
    std::unique_ptr<sql::Statement> prepared;
    SqlArguments values;
    for (size_t i = 0; i < count; ++i) {
        // This may refer to an object that the next rowAt() call fills again, so the column names
        // are copied below and the values are read before the loop moves on.
        const ColumnValues& row = rowAt(i);
        // The order of the names counts as well as the names: values are bound by position, so a
        // row (b, a) must not run the statement prepared for (a, b).
        const bool sameColumns =
            prepared && row.size() == columns.size() &&
            std::equal(row.begin(), row.end(), columns.begin(),
                       [](const auto& entry, const std::string& name) { return entry.first == name; });
        if (!sameColumns) {
            columns.clear();
            for (const auto& entry : row) columns.push_back(entry.first);
            prepared = row.empty() ? nullptr : db.prepareStatement(insertStatement(table, row).sql);
        }
        // Reached for an empty row or when preparing failed. The row is then tried as a statement
        // of its own, and the next row prepares afresh because `prepared` is null.
        if (!prepared) {
            db.executeUpdate(insertStatement(table, row));
            continue;
        }
        values.clear();
        for (const auto& entry : row) values.push_back(entry.second);
        prepared->execute(values);
    }
}

// An empty condition adds no keyword, so the statement covers the whole table. The condition's
// arguments replace the list, so `sql` must not contain marks of its own.
SqlStatement appendWhere(std::string sql, const SqlStatement& where, const char* keyword) {
    SqlStatement st(std::move(sql));
    if (!where.empty()) {
        st.sql += std::string(" ") + keyword + " " + where.sql;
        st.arguments = where.arguments;
    }
    return st;
}

}  // namespace

// ---- BatchWriter ----

struct BatchWriter::Statements {
    // Inserts by the columns present (true) in a row.
    std::map<std::vector<bool>, std::unique_ptr<sql::Statement>> inserts;
    // Both are prepared at first use and kept as long as the writer. Their text depends only on
    // the column positions fixed in the constructor, so one of each is enough.
    std::unique_ptr<sql::Statement> update;
    std::unique_ptr<sql::Statement> exists;
};

// Columns are kept as positions into `columns_`, the order in which callers pass values. With the
// columns (id, name, ctime), the key id and ctime excluded from updates, keys_ is {0} and updated_
// is {1}. A key name that is not among the columns is dropped. The writer only refers to the
// database, which must outlive it.
BatchWriter::BatchWriter(sql::Database& db, std::string table, std::vector<std::string> columns,
                         std::vector<std::string> keyColumns, std::vector<std::string> excludedFromUpdate)
    : db_(db), table_(std::move(table)), columns_(std::move(columns)), statements_(std::make_unique<Statements>()) {
    for (const auto& key : keyColumns) {
        auto found = std::find(columns_.begin(), columns_.end(), key);
        if (found != columns_.end()) keys_.push_back(static_cast<size_t>(found - columns_.begin()));
    }
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (!contains(keyColumns, columns_[i]) && !contains(excludedFromUpdate, columns_[i])) updated_.push_back(i);
    }
}

// Defined here because deleting `statements_` needs the complete Statements type, which only this
// file has.
BatchWriter::~BatchWriter() = default;

// A null value leaves its column out of the statement, so the table's default applies instead of
// an explicit NULL. For the columns (id, a, b), the values (7, null, 3) prepare an insert into
// "id" and "b" and bind 7 and 3. Another row with the same gaps uses the same statement.
bool BatchWriter::insert(const SqlArguments& values) {
    if (values.size() != columns_.size()) return false;
    std::vector<bool> present(values.size());
    SqlArguments bound;
    for (size_t i = 0; i < values.size(); ++i) {
        present[i] = !values[i].isNull();
        if (present[i]) bound.push_back(values[i]);
    }
    // This is a reference to the map's slot, so a prepared statement is stored by the assignment
    // below. If preparing fails, the slot stays null and the next such row tries again.
    auto& statement = statements_->inserts[present];
    if (!statement) {
        // Only the names of this row reach the SQL text; the values that are run come from
        // `bound`.
        ColumnValues row;
        for (size_t i = 0; i < values.size(); ++i) {
            if (present[i]) row.set(columns_[i], values[i]);
        }
        statement = db_.prepareStatement(insertStatement(table_, row).sql);
        if (!statement) return false;
    }
    return statement->execute(bound);
}

// Returns the number of rows changed, 0 when no row has these keys, and -1 when the values do not
// fit, there is nothing to set or match, or the statement failed.
int64_t BatchWriter::update(const SqlArguments& values) {
    if (values.size() != columns_.size() || keys_.empty() || updated_.empty()) return -1;
    auto& statement = statements_->update;
    if (!statement) {
        std::string sql = "UPDATE " + quoteIdentifier(table_) + " SET ";
        for (size_t i : updated_) {
            const std::string column = quoteIdentifier(columns_[i]);
            // A null value keeps what is stored: with "old" in the row, null leaves "old" and
            // "new" replaces it. This lets one statement serve rows with different gaps, but it
            // also means that update() cannot set a column to NULL.
            sql += (i == updated_.front() ? "" : ", ") + column + " = coalesce(?, " + column + ")";
        }
        sql += " WHERE";
        for (size_t i : keys_)
            sql += std::string(i == keys_.front() ? " " : " AND ") + quoteIdentifier(columns_[i]) + " = ?";
        statement = db_.prepareStatement(sql);
        if (!statement) return -1;
    }
    // The SET marks come first in the text and the key marks second, so the values are bound in
    // that order and not in column order.
    SqlArguments bound;
    for (size_t i : updated_) bound.push_back(values[i]);
    for (size_t i : keys_) bound.push_back(values[i]);
    if (!statement->execute(bound)) return -1;
    return statement->changes();
}

// Gives true for an inserted row, false for an updated one and nullopt on failure. The check and
// the write are separate statements, so the caller has to hold the database across the call to
// keep another writer out.
std::optional<bool> BatchWriter::save(const SqlArguments& values) {
    if (values.size() != columns_.size() || keys_.empty()) return std::nullopt;
    auto& exists = statements_->exists;
    if (!exists) {
        std::string sql = "SELECT 1 FROM " + quoteIdentifier(table_) + " WHERE";
        for (size_t i : keys_)
            sql += std::string(i == keys_.front() ? " " : " AND ") + quoteIdentifier(columns_[i]) + " = ?";
        exists = db_.prepareStatement(sql + " LIMIT 1");
        if (!exists) return std::nullopt;
    }
    // A null key equals nothing in SQL, so such a row is not found and goes to the insert.
    SqlArguments keys;
    for (size_t i : keys_) keys.push_back(values[i]);
    bool stored = false;
    {
        // The inner block ends the result set before the write below, so the read is no longer
        // open on the table and the statement is free for the next row.
        auto rs = exists->query(keys);
        if (!rs) return std::nullopt;
        stored = rs->next();
        // next() gives false for "no row" and for an error alike. Without this look at the
        // outcome, a failed read would be taken for a new row and inserted.
        if (!stored && db_.lastOutcome() != SqlOutcome::Ok) return std::nullopt;
    }
    if (stored) {
        if (update(values) < 0) return std::nullopt;
        return false;
    }
    if (!insert(values)) return std::nullopt;
    return true;
}

std::filesystem::path RoleDatabaseFiles::publicPath() {
    return platform::sandbox::caches() / "public.db";
}

// ---- DBHelperImp: life ----

DBHelperImp::DBHelperImp(std::shared_ptr<const RoleModel> role, std::shared_ptr<sql::DatabaseQueue> queue)
    : role_(std::move(role)), queue_(std::move(queue)) {}

DBHelperImp::~DBHelperImp() {
    // Waits for a statement still running on the queue, then closes.
    if (queue_) queue_->close();
}

// Without a queue, writes return false and reads hand their converter a null result, so callers
// need no check of their own for a closed database.
std::shared_ptr<DBHelperImp> DBHelperImp::closed() {
    return std::shared_ptr<DBHelperImp>(new DBHelperImp(nullptr, nullptr));
}

std::shared_ptr<DBHelperImp> DBHelperImp::initWithoutRole() {
    auto path = RoleDatabaseFiles::publicPath();
    auto queue = std::make_shared<sql::DatabaseQueue>(path);
    // The formatter is set before the helper is handed out, so no statement sent through the
    // helper runs without it. If the database did not open, the step is skipped and the helper is
    // returned all the same.
    queue->inDatabase([](sql::Database* db) {
        if (db) db->setDateFormatter(databaseDateFormatter());
    });
    return std::shared_ptr<DBHelperImp>(new DBHelperImp(nullptr, std::move(queue)));
}

// The queue is taken as it is; in particular, no date formatter is set on it here.
std::shared_ptr<DBHelperImp> DBHelperImp::initWithDataBase(std::shared_ptr<sql::DatabaseQueue> queue) {
    return std::shared_ptr<DBHelperImp>(new DBHelperImp(nullptr, std::move(queue)));
}

// ---- Schema ----

bool DBHelperImp::createTable(const std::string& table, const ColumnTypes& para) {
    // The columns (id, INTEGER PRIMARY KEY) and (n, TEXT) give ( "id" INTEGER PRIMARY KEY , "n"
    // TEXT ). Types go into the text unquoted, so they must be the program's own. A table that
    // exists already is left as it is, even when its columns differ, and that counts as success.
    std::string sql = "CREATE TABLE IF NOT EXISTS " + quoteIdentifier(table) + " (";
    bool first = true;
    for (const auto& [name, type] : para) {
        if (!first) sql += ",";
        first = false;
        sql += " " + quoteIdentifier(name) + " " + type + " ";
    }
    sql += ")";
    return excuteSql(sql);
}

// The outcome is not reported; a caller that needs it has to look at the table's columns
// afterwards.
void DBHelperImp::addRowTo(const std::string& table, const std::string& name, const std::string& attr) {
    excuteSql("ALTER TABLE " + quoteIdentifier(table) + " ADD " + quoteIdentifier(name) + " " + attr);
}

// ---- Writes ----

bool DBHelperImp::insertDataToTable(const std::string& table, const ColumnValues& attrAndValue,
                                    const std::vector<std::string>& restrictAttrArr, bool overwrite) {
    if (!queue_) return false;
    bool ok = false;
    // The existence check and the write run as one block, so a writer of the
    // same key cannot come in between.
    queue_->inDatabase([&](sql::Database* db) {
        if (!db) return;
        ColumnValues keys = keyMapOf(attrAndValue, restrictAttrArr);
        // A row that exists gives false unless `overwrite` is set. A row without a value for the
        // restricting columns goes straight to the insert.
        if (!keys.empty() && isExistsData(*db, table, keys)) {
            ok = overwrite && updateDataToTable(table, *db, attrAndValue, keys);
            return;
        }
        ok = db->executeUpdate(insertStatement(table, attrAndValue));
    });
    return ok;
}

bool DBHelperImp::batchInserDataToTable(const std::string& table, const std::vector<ColumnValues>& attrAndValues) {
    if (!queue_) return false;
    return queue_->inExclusiveTransaction([&](sql::Database* db, bool&) {
        if (db)
            insertRowsOneByOne(*db, table, attrAndValues.size(),
                               [&](size_t i) -> const ColumnValues& { return attrAndValues[i]; });
    });
}

bool DBHelperImp::batchInserDataToTable(const std::string& table, size_t count,
                                        const std::function<void(size_t, ColumnValues&)>& fill) {
    if (!queue_) return false;
    return queue_->inExclusiveTransaction([&](sql::Database* db, bool&) {
        if (!db) return;
        // One row object serves the whole batch. It is cleared before each fill, so a column that
        // row 1 sets and row 2 leaves out does not carry over.
        ColumnValues row;
        insertRowsOneByOne(*db, table, count, [&](size_t i) -> const ColumnValues& {
            row.clear();
            fill(i, row);
            return row;
        });
    });
}

bool DBHelperImp::batchSaveWithTableName(const std::string& table, const std::vector<std::string>& keyFieldNames,
                                         const std::vector<ColumnValues>& attrAndValues,
                                         const std::vector<std::string>& excludeUpdateFieldNames) {
    if (!queue_) return false;
    return queue_->inExclusiveTransaction([&](sql::Database* db, bool&) {
        if (!db) return;
        for (const auto& row : attrAndValues) {
            if (!keyFieldNames.empty()) {
                ColumnValues keys = keyMapOf(row, keyFieldNames);
                if (!keys.empty() && isExistsData(*db, table, keys)) {
                    ColumnValues update;
                    for (const auto& [name, value] : row) {
                        // The exclusion applies to updates only: a new row is inserted with its
                        // full set of columns, while a later save leaves the excluded ones as they
                        // were first stored.
                        if (!contains(excludeUpdateFieldNames, name)) update.set(name, value);
                    }
                    // If the exclusions leave nothing to set, no update is built and the stored
                    // row stays as it is.
                    updateDataToTable(table, *db, update, keys);
                    continue;
                }
            }
            db->executeUpdate(insertStatement(table, row));
        }
    });
}

bool DBHelperImp::batchSaveWithTableName(const std::string& table, const std::vector<std::string>& keyFieldNames,
                                         const std::vector<ColumnValues>& attrAndValues,
                                         const std::vector<std::string>& addCountRows,
                                         const std::vector<std::string>& excludeUpdateFieldNames) {
    if (!queue_) return false;
    return queue_->inExclusiveTransaction([&](sql::Database* db, bool&) {
        if (!db) return;
        for (const auto& row : attrAndValues) {
            ColumnValues columns;
            if (!keyFieldNames.empty()) {
                for (const auto& [name, value] : row) {
                    // Excluded columns are left out of the insert below too, unlike in the
                    // overload without counters.
                    if (!contains(excludeUpdateFieldNames, name)) columns.set(name, value);
                }
            }
            // Taken from the full row, not from `columns`, so a key column can be excluded from
            // the update and still find its row.
            ColumnValues keys = keyMapOf(row, keyFieldNames);
            if (!keys.empty() && isExistsData(*db, table, keys)) {
                updateDataToTable(table, *db, columns, keys, addCountRows);
                continue;
            }
            for (const auto& counter : addCountRows) {
                // A new row starts its counter at 1 unless it brings a value. Saving the same key
                // three times without one gives 1, then 2, then 3 through the update above.
                if (!columns.contains(counter)) columns.set(counter, int64_t{1});
            }
            db->executeUpdate(insertStatement(table, columns));
        }
    });
}

bool DBHelperImp::updateDataToTable(const std::string& table, const ColumnValues& attrAndValue,
                                    const ColumnValues& conditions) {
    return updateDataToTable(table, attrAndValue, conditions, {});
}

bool DBHelperImp::updateDataToTable(const std::string& table, const ColumnValues& attrAndValue,
                                    const ColumnValues& conditions, const std::vector<std::string>& addCountRows) {
    auto st = updateStatement(table, attrAndValue, conditions, addCountRows);
    if (!st) return false;
    return excuteSql(*st);
}

bool DBHelperImp::updateDataToTable(const std::string& table, sql::Database& db, const ColumnValues& attrAndValue,
                                    const ColumnValues& conditions) {
    return updateDataToTable(table, db, attrAndValue, conditions, {});
}

// Works on the database handed in, so a caller inside a queue block keeps its check and this write
// together.
bool DBHelperImp::updateDataToTable(const std::string& table, sql::Database& db, const ColumnValues& attrAndValue,
                                    const ColumnValues& conditions, const std::vector<std::string>& addCountRows) {
    auto st = updateStatement(table, attrAndValue, conditions, addCountRows);
    if (!st) return false;
    return db.executeUpdate(*st);
}

bool DBHelperImp::delectDataFromTable(const std::string& table, const ColumnValues& conditions) {
    auto where = whereStrByAttrAndValue(conditions);
    // An empty condition map deletes nothing; emptying a table has to be asked for with
    // deleteAllDataFromTable().
    if (!where) return false;
    return delectDataFromTable(table, *where);
}

bool DBHelperImp::delectDataFromTable(const std::string& table, const SqlStatement& whereStr) {
    // Refuses a condition that is empty or only spaces, since the statement would otherwise delete
    // the whole table or be malformed.
    if (whereStr.sql.find_first_not_of(' ') == std::string::npos) return false;
    return excuteSql(appendWhere("DELETE FROM " + quoteIdentifier(table), whereStr, "WHERE"));
}

bool DBHelperImp::deleteAllDataFromTable(const std::string& table) {
    return excuteSql("DELETE FROM " + quoteIdentifier(table));
}

// ---- Reads ----

void DBHelperImp::fetchDataFromTable(const std::string& table, const ColumnValues& conditions,
                                     const std::string& sortField, unsigned sortBy, int64_t limit,
                                     const Converter& convertDataBlock) {
    // Unlike in a delete, no conditions here means that the whole table is read.
    fetchDataFromTableStr(table, whereStrByAttrAndValue(conditions).value_or(SqlStatement()), sortField, sortBy, limit,
                          convertDataBlock);
}

void DBHelperImp::fetchDataFromTableStr(const std::string& table, const SqlStatement& whereSQL,
                                        const std::string& sortField, unsigned sortBy, int64_t limit,
                                        const Converter& converter) {
    SqlStatement st = appendWhere("SELECT * FROM " + quoteIdentifier(table), whereSQL, "WHERE");
    if (!sortField.empty()) {
        // Another value of `sortBy` adds no order, even when a sort field is named.
        if (sortBy == kSortAscending) st.sql += " order by " + quoteIdentifier(sortField) + " asc ";
        if (sortBy == kSortDescending) st.sql += " order by " + quoteIdentifier(sortField) + " desc ";
    }
    // A limit of 0 or less means no limit.
    if (limit > 0) {
        st.sql += " limit ? ";
        st.arguments.emplace_back(limit);
    }
    fetchDataWithSql(st, converter);
}

void DBHelperImp::fetchDataWithSql(const SqlStatement& sql, const Converter& converter) {
    if (!queue_) {
        // Converters must accept null: they get it here for a closed database, and below when the
        // database is not open or the query failed.
        converter(nullptr);
        return;
    }
    queue_->inDatabase([&](sql::Database* db) {
        // The result set lives only until the block ends, so a converter has to copy what it needs
        // and must not keep the pointer.
        std::unique_ptr<sql::ResultSet> rs = db ? db->executeQuery(sql) : nullptr;
        converter(rs.get());
    });
}

bool DBHelperImp::excuteSql(const SqlStatement& sql) {
    if (!queue_) return false;
    bool ok = false;
    queue_->inDatabase([&](sql::Database* db) { ok = db && db->executeUpdate(sql); });
    return ok;
}

namespace {
// A failed query gives 0 as well, so callers cannot tell it from a true count or sum of 0.
int64_t firstInteger(DBHelperImp& imp, const SqlStatement& st) {
    return imp.fetchDataWithSql(st, [](sql::ResultSet* rs) -> int64_t {
        if (rs && rs->next()) return rs->longLongIntForColumnIndex(0);
        return 0;
    });
}
}  // namespace

int64_t DBHelperImp::countRowToTable(const std::string& table, const SqlStatement& where) {
    return firstInteger(*this, appendWhere("select count(1) from " + quoteIdentifier(table), where, "where"));
}

int64_t DBHelperImp::sumRowToTable(const std::string& table, const std::string& row, const SqlStatement& where) {
    return firstInteger(
        *this, appendWhere("select sum(" + quoteIdentifier(row) + ") from " + quoteIdentifier(table), where, "where"));
}

std::optional<platform::Date> DBHelperImp::topUpdateTimeInTable(const std::string& table,
                                                                const std::string& dateAttrName,
                                                                const ColumnValues& whereAttrAndValue,
                                                                bool isAscending) {
    // With the times 10, 20 and 30, `isAscending` gives 30 and its opposite 10.
    SqlStatement st = appendWhere(std::string("SELECT ") + (isAscending ? "MAX" : "MIN") + "(" +
                                      quoteIdentifier(dateAttrName) + ") FROM " + quoteIdentifier(table),
                                  whereStrByAttrAndValue(whereAttrAndValue).value_or(SqlStatement()), "WHERE");
    return fetchDataWithSql(st, [](sql::ResultSet* rs) -> std::optional<platform::Date> {
        if (rs && rs->next()) return rs->dateForColumnIndex(0);
        return std::nullopt;
    });
}

bool DBHelperImp::isExistDataTableName(const std::string& table, const ColumnValues& whereColumnNameAndVal) {
    if (!queue_) return false;
    bool exists = false;
    queue_->inDatabase([&](sql::Database* db) { exists = db && isExistsData(*db, table, whereColumnNameAndVal); });
    return exists;
}

bool DBHelperImp::isExistsData(sql::Database& db, const std::string& tableName,
                               const ColumnValues& whereColumnNameAndVal) {
    auto where = whereStrByAttrAndValue(whereColumnNameAndVal);
    // No conditions counts as "does not exist", even when the table has rows.
    if (!where) return false;
    SqlStatement st("SELECT COUNT(*) as c FROM " + quoteIdentifier(tableName) + " where" + where->sql,
                    where->arguments);
    auto rs = db.executeQuery(st);
    return rs && rs->next() && rs->longLongIntForColumn("c") > 0;
}

// Conditions are joined with AND: {a: 1, b: 2} gives ` "a" = ? AND "b" = ?` with the arguments 1
// and 2. The leading space is part of the result, as callers put it directly after WHERE. A null
// value matches no row, because "= NULL" is not true in SQL.
std::optional<SqlStatement> DBHelperImp::whereStrByAttrAndValue(const ColumnValues& conditions) {
    if (conditions.empty()) return std::nullopt;
    SqlStatement st;
    for (const auto& [name, value] : conditions) {
        if (!st.sql.empty()) st.sql += " AND";
        st.sql += " " + quoteIdentifier(name) + " = ?";
        st.arguments.push_back(value);
    }
    return st;
}

// ---- DBHelper ----

std::shared_ptr<DBHelper> DBHelper::sharedDBHelper() {
    static std::mutex mutex;
    static std::shared_ptr<DBHelper> instance;
    std::lock_guard<std::mutex> lock(mutex);
    if (!instance) {
        // The hook is registered once for the process, although the instance may be made again
        // after a reset.
        static std::once_flag registered;
        std::call_once(registered, [] {
            platform::SharedInstances::registerReset([] {
                // Declared before the lock and so destroyed after it: the old helper goes away
                // with the mutex already released, and closing its database does not hold up
                // sharedDBHelper().
                std::shared_ptr<DBHelper> old;
                std::lock_guard<std::mutex> resetLock(mutex);
                old.swap(instance);
            });
        });
        instance.reset(new DBHelper());
    }
    return instance;
}

DBHelper::~DBHelper() = default;

void DBHelper::replace(std::shared_ptr<DBHelperImp> next) {
    // Lives outside the locked block on purpose. Letting go of the last reference runs
    // ~DBHelperImp(), which waits for a running statement; under the mutex, that would block
    // callers of imp() as well.
    std::shared_ptr<DBHelperImp> previous;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        previous = std::move(imp_);
        imp_ = std::move(next);
    }
    // `previous` closes its database when the last operation holding it ends.
}

DBHelper& DBHelper::initWithRole(const std::shared_ptr<const RoleModel>& role) {
    replace(DBHelperImp::initWithRole(role));
    return *this;
}

// One serial queue serves the whole process, so two openings do not run side by side even if the
// helper is made again in between.
std::shared_ptr<platform::dispatch::Queue> DBHelper::openingQueue() {
    static const std::shared_ptr<platform::dispatch::Queue> openings =
        platform::dispatch::serial("quv.database.opening");
    return openings;
}

DBHelper& DBHelper::openWithRole(const std::shared_ptr<const RoleModel>& role, sql::DatabaseQueue::OpeningGuard guard) {
    auto next = DBHelperImp::openingWithRole(role, std::move(guard));
    // Weak, so that an opening still waiting in the queue does not keep a replaced database alive.
    // It is taken before `next` is moved away.
    std::weak_ptr<sql::DatabaseQueue> queue = next->dbQueue();
    replace(std::move(next));
    if (queue.lock()) {
        // One opening at a time, in the order of the changes; a newer change
        // has closed an older database, whose opening then does nothing.
        openingQueue()->async([queue] {
            // The strong reference keeps the database alive while the opening runs. The
            // isOpening() test skips one that was closed while it waited but is still held
            // elsewhere.
            if (auto open = queue.lock(); open && open->isOpening()) open->finishOpening();
        });
    }
    return *this;
}

DBHelper& DBHelper::initWithoutRole() {
    replace(DBHelperImp::initWithoutRole());
    return *this;
}

DBHelper& DBHelper::initWithDataBase(std::shared_ptr<sql::DatabaseQueue> queue) {
    replace(DBHelperImp::initWithDataBase(std::move(queue)));
    return *this;
}

void DBHelper::close() {
    // With no current helper, imp() falls back to the closed one.
    replace(nullptr);
}

namespace {
// The database an opening works on, for the statements of its thread.
thread_local std::shared_ptr<DBHelperImp> openingImp;
}  // namespace

// The earlier value is moved aside before the new one is set, so scopes can be nested and the
// outer one comes back afterwards. The variable belongs to the thread, so a scope must end on the
// thread that made it, in reverse order of creation.
DBHelper::OpeningScope::OpeningScope(std::shared_ptr<DBHelperImp> imp) : previous_(std::move(openingImp)) {
    openingImp = std::move(imp);
}

DBHelper::OpeningScope::~OpeningScope() {
    openingImp = std::move(previous_);
}

std::shared_ptr<DBHelperImp> DBHelper::imp() const {
    // The thread's own opening comes first: a newer change may already have replaced `imp_`, and
    // the opening's statements would otherwise go to the wrong database.
    if (openingImp) return openingImp;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (imp_) return imp_;
    }
    // One shared closed helper stands in when there is no current one, so the result is not null.
    static const std::shared_ptr<DBHelperImp> none = DBHelperImp::closed();
    return none;
}

void DBHelper::createAllTable() {
    auto createEach = [] {
        for (const auto& name : TableRegistry::tableList()) {
            if (auto table = TableRegistry::sharedTableNamed(name)) table->createAndUpgradeTable();
        }
    };
    // One transaction for the whole schema: the file is synchronised once,
    // not once per statement, and no other thread's statement comes between
    // (the queue's lock is held). Without a transaction, the tables are made
    // one statement at a time. The tables' versions are saved once, after.
    platform::UserDefaults::SaveBatch versions(platform::UserDefaults::standard());
    // The tables find their database through this same imp(), so their statements go to the queue
    // whose transaction is opened here and become part of it.
    auto queue = sharedDBHelper()->imp()->dbQueue();
    bool ran = false;
    if (queue) {
        queue->inExclusiveTransaction([&](sql::Database* db, bool&) {
            if (!db) return;
            // Set before the tables are made, so a table that fails inside the transaction does
            // not start a second round. It stays false when there is no queue or the block got no
            // database.
            ran = true;
            createEach();
        });
    }
    // With no usable database, the creates of this round fail, and the tables keep their stored
    // versions for a later opening.
    if (!ran) createEach();
}

}  // namespace quv
