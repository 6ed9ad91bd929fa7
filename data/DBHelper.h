#pragma once
// The role database: one SQLCipher file per role in the documents folder
// (keyed with a text derived from the role), the plain "public" database in
// the caches folder while nobody is signed in, and the SQL operations every
// table uses. Exactly one database is open at a time; `DBHelper` holds it.
//
// Every statement runs on the database's serial queue and the caller waits.
// Values always travel as bound parameters; table and column names are
// quoted identifiers. Operations report failure by NO, nullopt, 0 or an
// empty result and never throw.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "data/SqlDatabase.h"
#include "utilities/Snapshot.h"

namespace platform::dispatch {
class Queue;
}

namespace quv {

class Model;
class RoleModel;

// The column values of a model (its table form; absent values left out, so
// the columns' defaults apply).
ColumnValues columnValuesOf(const Model& model);
// The column values of a model in the order of its columns
// (Model::columns), an absent value as NULL: the values of one row for a
// prepared statement over those columns.
SqlArguments columnArgumentsOf(const Model& model);
// Fills a model from the current row of a cursor; false when the row does not read as one.
bool fillModelFromRow(Model& model, const sql::ResultSet& row);
// Every row of a cursor as a model of class T (rows that do not read as one are skipped).
template <class T>
std::vector<std::shared_ptr<T>> modelsFromResultSet(sql::ResultSet* rs) {
    std::vector<std::shared_ptr<T>> out;
    while (rs && rs->next()) {
        auto model = std::make_shared<T>();
        if (fillModelFromRow(*model, *rs)) out.push_back(std::move(model));
    }
    return out;
}

// The same by the model's JSON keys, for tables whose columns carry the
// reply's key names (an id field under "id"): the dictionary's values
// (absent ones left out), and rows read back through the JSON mapper, so a
// row without a required field is skipped. For a class that writes no
// dictionary of its own and maps no keys, the values come straight from the
// fields, without the dictionary in between (the same names, values and order).
ColumnValues columnValuesOfDictionary(const Model& model);
// The same into a map, which is emptied first (its room is kept for the next row).
void columnValuesOfDictionary(const Model& model, ColumnValues& into);
bool fillModelFromDictionaryRow(Model& model, const sql::ResultSet& row);
// The same from a row's dictionary (ResultSet::resultDictionary).
bool fillModelFromDictionaryRow(Model& model, const nlohmann::json& row);
template <class T>
std::shared_ptr<T> modelFromDictionaryRow(const nlohmann::json& row) {
    auto model = std::make_shared<T>();
    if (!fillModelFromDictionaryRow(*model, row)) return nullptr;
    return model;
}
template <class T>
std::vector<std::shared_ptr<T>> modelsFromDictionaryRows(sql::ResultSet* rs) {
    std::vector<std::shared_ptr<T>> out;
    while (rs && rs->next()) {
        auto model = std::make_shared<T>();
        if (fillModelFromDictionaryRow(*model, *rs)) out.push_back(std::move(model));
    }
    return out;
}

// Writes many rows of one table on a connection, inside the caller's
// transaction, with each statement prepared once and run for every row.
// Values come in the order of the writer's columns (columnArgumentsOf of a
// model gives them); a NULL stands for an absent value, which an insert
// leaves out (the column's default applies) and an update leaves as stored,
// as insertDataToTable and updateDataToTable do with a model's column
// values. Ends before the connection; not thread-safe.
class BatchWriter {
public:
    BatchWriter(sql::Database& db, std::string table, std::vector<std::string> columns,
                std::vector<std::string> keyColumns = {}, std::vector<std::string> excludedFromUpdate = {});
    ~BatchWriter();
    BatchWriter(const BatchWriter&) = delete;
    BatchWriter& operator=(const BatchWriter&) = delete;

    bool insert(const SqlArguments& values);
    // Updates the rows whose key columns equal the row's values for them,
    // with every column but the key and excluded ones; the number of rows
    // changed, or -1 on failure.
    int64_t update(const SqlArguments& values);
    // Updates the rows of the row's key when there are any, else inserts it:
    // true when it was inserted, false when updated, nullopt on failure.
    std::optional<bool> save(const SqlArguments& values);

private:
    struct Statements;
    sql::Database& db_;
    std::string table_;
    std::vector<std::string> columns_;
    std::vector<size_t> keys_;     // indexes of the key columns
    std::vector<size_t> updated_;  // indexes of the columns an update sets
    std::unique_ptr<Statements> statements_;
};

// Sort direction of the fetch operations: 1 ascending, 2 descending, any
// other value leaves the order to the database.
enum : unsigned { kSortAscending = 1, kSortDescending = 2 };

class DBHelperImp {
public:
    // Opens (creating when needed), migrates and keys the database of a role.
    static std::shared_ptr<DBHelperImp> initWithRole(const std::shared_ptr<const RoleModel>& role);
    // The same with the opening (the migration, the keying with its key
    // derivation, and every table of the table list made or upgraded) left
    // to the queue: it runs through `guard` on whichever thread first calls
    // the queue's finishOpening or needs the database (see DatabaseQueue).
    static std::shared_ptr<DBHelperImp> openingWithRole(const std::shared_ptr<const RoleModel>& role,
                                                        sql::DatabaseQueue::OpeningGuard guard);
    // Opens the plain public database of the caches folder.
    static std::shared_ptr<DBHelperImp> initWithoutRole();
    // Adopts a queue the caller already has.
    static std::shared_ptr<DBHelperImp> initWithDataBase(std::shared_ptr<sql::DatabaseQueue> queue);
    // An implementation without a database: every operation does nothing.
    static std::shared_ptr<DBHelperImp> closed();

    // The one-time migration of an older plain file into the encrypted one,
    // run only when the plain file exists and the encrypted one does not.
    // The plain file is deleted only after the encrypted copy was read back
    // with the key and holds every table with the same number of rows.
    // Returns whether a migration was completed.
    static bool encryptDBIfNeedByDBPath(const std::filesystem::path& oldPath, const std::filesystem::path& newPath,
                                        const std::string& key);

    ~DBHelperImp();  // closes the connection once running statements finish
    DBHelperImp(const DBHelperImp&) = delete;
    DBHelperImp& operator=(const DBHelperImp&) = delete;

    Snapshot<RoleModel> role() const { return Snapshot<RoleModel>(role_); }
    std::shared_ptr<sql::DatabaseQueue> dbQueue() const { return queue_; }
    bool isOpen() const { return queue_ != nullptr; }

    // ---- Schema ----
    // CREATE TABLE IF NOT EXISTS with the columns in the given order.
    bool createTable(const std::string& table, const ColumnTypes& para);
    // ALTER TABLE ... ADD; a failure (such as an existing column) is ignored.
    void addRowTo(const std::string& table, const std::string& name, const std::string& attr);

    // ---- Writes ----
    // Insert, or update by the key columns: with key columns whose values
    // match a row, NO without writing unless `overwrite`, which updates every
    // matching row with all the values. No key columns (or none with a value)
    // always inserts.
    bool insertDataToTable(const std::string& table, const ColumnValues& attrAndValue,
                           const std::vector<std::string>& restrictAttrArr, bool overwrite);
    // The batches run as one exclusive transaction, or as a savepoint inside
    // a transaction already open on the connection (see
    // DatabaseQueue::inExclusiveTransaction). They answer NO when the batch
    // could not run or was not kept; a failing row neither stops nor undoes
    // the others.
    bool batchInserDataToTable(const std::string& table, const std::vector<ColumnValues>& attrAndValues);
    // The same for `count` rows made one at a time: `fill(i, row)` puts the
    // values of row i into `row`, which is handed over empty and reused
    // between rows.
    bool batchInserDataToTable(const std::string& table, size_t count,
                               const std::function<void(size_t, ColumnValues&)>& fill);
    // Per row: update by the key columns (all columns but the excluded
    // ones) when a row matches, else insert every column.
    bool batchSaveWithTableName(const std::string& table, const std::vector<std::string>& keyFieldNames,
                                const std::vector<ColumnValues>& attrAndValues,
                                const std::vector<std::string>& excludeUpdateFieldNames);
    // The same with counter columns: +1 on update, 1 on insert. Only columns
    // not excluded take part (none at all without key columns).
    bool batchSaveWithTableName(const std::string& table, const std::vector<std::string>& keyFieldNames,
                                const std::vector<ColumnValues>& attrAndValues,
                                const std::vector<std::string>& addCountRows,
                                const std::vector<std::string>& excludeUpdateFieldNames);

    // UPDATE ... SET ... WHERE; NO without assignments or without conditions,
    // so an update never reaches the whole table by accident.
    bool updateDataToTable(const std::string& table, const ColumnValues& attrAndValue, const ColumnValues& conditions);
    bool updateDataToTable(const std::string& table, const ColumnValues& attrAndValue, const ColumnValues& conditions,
                           const std::vector<std::string>& addCountRows);
    // The same on a connection handed to a transaction block.
    static bool updateDataToTable(const std::string& table, sql::Database& db, const ColumnValues& attrAndValue,
                                  const ColumnValues& conditions);
    static bool updateDataToTable(const std::string& table, sql::Database& db, const ColumnValues& attrAndValue,
                                  const ColumnValues& conditions, const std::vector<std::string>& addCountRows);

    // DELETE with the map's conditions; NO and nothing deleted for an empty
    // map (use deleteAllDataFromTable to empty a table).
    bool delectDataFromTable(const std::string& table, const ColumnValues& conditions);
    // DELETE with a condition ("?" placeholders and their values); NO for an
    // empty condition.
    bool delectDataFromTable(const std::string& table, const SqlStatement& whereStr);
    // DELETE every row.
    bool deleteAllDataFromTable(const std::string& table);

    // ---- Reads ----
    // The converter gets the cursor (nullptr when the statement failed) on
    // the database queue and must not call the queue operations.
    using Converter = std::function<void(sql::ResultSet*)>;

    // SELECT * with the map's conditions (all rows for an empty map), sorted
    // by a column (1 ascending, 2 descending), limited when limit > 0.
    void fetchDataFromTable(const std::string& table, const ColumnValues& conditions, const std::string& sortField,
                            unsigned sortBy, int64_t limit, const Converter& convertDataBlock);
    void fetchDataFromTableStr(const std::string& table, const SqlStatement& whereSQL, const std::string& sortField,
                               unsigned sortBy, int64_t limit, const Converter& converter);
    void fetchDataWithSql(const SqlStatement& sql, const Converter& converter);

    // Typed forms: the converter's result is returned.
    template <class F>
    auto fetchDataFromTable(const std::string& table, const ColumnValues& conditions, const std::string& sortField,
                            unsigned sortBy, int64_t limit, F&& convertDataBlock)
        -> std::invoke_result_t<F, sql::ResultSet*>
    requires(!std::is_void_v<std::invoke_result_t<F, sql::ResultSet*>>) {
        std::invoke_result_t<F, sql::ResultSet*> result{};
        fetchDataFromTable(table, conditions, sortField, sortBy, limit,
                           Converter([&](sql::ResultSet* rs) { result = convertDataBlock(rs); }));
        return result;
    }
    template <class F>
    auto fetchDataFromTableStr(const std::string& table, const SqlStatement& whereSQL, const std::string& sortField,
                               unsigned sortBy, int64_t limit, F&& converter)
        -> std::invoke_result_t<F, sql::ResultSet*>
    requires(!std::is_void_v<std::invoke_result_t<F, sql::ResultSet*>>) {
        std::invoke_result_t<F, sql::ResultSet*> result{};
        fetchDataFromTableStr(table, whereSQL, sortField, sortBy, limit,
                              Converter([&](sql::ResultSet* rs) { result = converter(rs); }));
        return result;
    }
    template <class F>
    auto fetchDataWithSql(const SqlStatement& sql, F&& converter) -> std::invoke_result_t<F, sql::ResultSet*>
    requires(!std::is_void_v<std::invoke_result_t<F, sql::ResultSet*>>) {
        std::invoke_result_t<F, sql::ResultSet*> result{};
        fetchDataWithSql(sql, Converter([&](sql::ResultSet* rs) { result = converter(rs); }));
        return result;
    }

    // Any statement; YES when it succeeded.
    bool excuteSql(const SqlStatement& sql);
    bool excuteSql(const std::string& sql, const SqlArguments& arguments) {
        return excuteSql(SqlStatement(sql, arguments));
    }

    // select count(1) / sum(column), with an optional condition; 0 when no row comes back.
    int64_t countRowToTable(const std::string& table, const SqlStatement& where = {});
    int64_t sumRowToTable(const std::string& table, const std::string& row, const SqlStatement& where = {});
    // MAX (isAscending YES) or MIN (NO) of a date column; nullopt when there is none.
    std::optional<platform::Date> topUpdateTimeInTable(const std::string& table, const std::string& dateAttrName,
                                                       const ColumnValues& whereAttrAndValue, bool isAscending);

    // Whether a row matches the conditions; NO at once for an empty map.
    bool isExistDataTableName(const std::string& table, const ColumnValues& whereColumnNameAndVal);
    static bool isExistsData(sql::Database& db, const std::string& tableName,
                             const ColumnValues& whereColumnNameAndVal);

    // The condition text of a map (" a = ? AND b = ?" with the values), or
    // nullopt for an empty map.
    static std::optional<SqlStatement> whereStrByAttrAndValue(const ColumnValues& conditions);

private:
    DBHelperImp(std::shared_ptr<const RoleModel> role, std::shared_ptr<sql::DatabaseQueue> queue);
    static std::shared_ptr<sql::DatabaseQueue> openEncrypted(const std::filesystem::path& path, const std::string& key,
                                                             const std::function<void()>& onReplaced);
    static void openEncryptedInto(sql::DatabaseQueue& queue, const std::filesystem::path& path, const std::string& key,
                                  const std::function<void()>& onReplaced);
    static void checkKeyOrReplace(sql::DatabaseQueue& queue, const std::filesystem::path& path, const std::string& key,
                                  const std::function<void()>& onReplaced);

    std::shared_ptr<const RoleModel> role_;
    std::shared_ptr<sql::DatabaseQueue> queue_;
};

class DBHelper {
public:
    // The one instance.
    static std::shared_ptr<DBHelper> sharedDBHelper();

    // Re-initialise the shared instance for a role / for nobody / with a
    // queue. The previous implementation goes; threads that are in the middle
    // of an operation on it finish on its database, which closes afterwards.
    DBHelper& initWithRole(const std::shared_ptr<const RoleModel>& role);
    // Makes a role's database current at once and opens it in the
    // background, with every table of the table list (see
    // DBHelperImp::openingWithRole): the key derivation stays off the
    // caller's thread, and a statement on the database waits for the
    // opening only when it runs before the opening has ended. The opening
    // runs only through `guard` (the session's role fence), so a change of
    // role or a sign-out that comes first leaves this database unopened.
    DBHelper& openWithRole(const std::shared_ptr<const RoleModel>& role, sql::DatabaseQueue::OpeningGuard guard);
    // The serial queue the openings run on, one after another (a test holds
    // it back with a block of its own to run statements before an opening).
    static std::shared_ptr<platform::dispatch::Queue> openingQueue();
    DBHelper& initWithoutRole();
    DBHelper& initWithDataBase(std::shared_ptr<sql::DatabaseQueue> queue);
    void invalide() {}
    // Lets the open database go when the client ends: its connection closes
    // once the last operation holding it ended, and every operation after
    // this one does nothing.
    void close();

    // The current implementation; before the first opening one without a
    // database, on which every operation does nothing. Hold the returned
    // pointer for the length of an operation.
    std::shared_ptr<DBHelperImp> imp() const;

    // Creates or upgrades every registered table of the table list in the
    // open database.
    static void createAllTable();

    // While one lives, imp() answers `imp` on this thread: an opening makes
    // its own database's tables, whichever database is current meanwhile.
    class OpeningScope {
    public:
        explicit OpeningScope(std::shared_ptr<DBHelperImp> imp);
        ~OpeningScope();
        OpeningScope(const OpeningScope&) = delete;
        OpeningScope& operator=(const OpeningScope&) = delete;

    private:
        std::shared_ptr<DBHelperImp> previous_;
    };
    // Deletes a role's encrypted file and the role's table-version keys.
    static void clearDBForRole(const RoleModel& role);

    DBHelper(const DBHelper&) = delete;
    DBHelper& operator=(const DBHelper&) = delete;
    ~DBHelper();

private:
    DBHelper() = default;  // only sharedDBHelper makes one

    void replace(std::shared_ptr<DBHelperImp> next);

    mutable std::mutex mutex_;
    std::shared_ptr<DBHelperImp> imp_;
};

// Files of the role database.
namespace RoleDatabaseFiles {
// "Quv_2_" + role file key (the area abbreviation made safe for a file name).
std::string baseName(const RoleModel& role);
std::filesystem::path encryptedPath(const RoleModel& role);
std::filesystem::path plainPath(const RoleModel& role);
std::filesystem::path publicPath();
// The role text from which the pass phrase is derived.
std::string roleText(const RoleModel& role);
// The pass phrase: the role text under the default AES key, Base64 in 64-character lines.
std::string databaseKey(const RoleModel& role);
}  // namespace RoleDatabaseFiles

}  // namespace quv
