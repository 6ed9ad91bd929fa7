#pragma once
// The table protocol. Each table of the role database is owned by one
// `BaseTable` subclass with one shared instance: it knows its SQL table name,
// creates its table when missing and upgrades an older one by the schema
// version kept per role in the user defaults ("<table>TableVersion").
//
// The table list is a registry in a fixed order. A table class registers
// itself under its class name in its .cpp file (inside namespace quv):
//
//   QUV_REGISTER_TABLE(KeyValueTable, sharedKeyValueTable)
//
// and every opening of a database creates and upgrades the registered
// tables of the list, in list order (DBHelper::createAllTable). Names of the
// list without a registered class are skipped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/SqlDatabase.h"

namespace quv {

class DBHelperImp;
class Model;

class BaseTable {
public:
    static constexpr int64_t kSchemaVersion = 25;
    static constexpr int64_t kMaxAcceptedVersion = 999;

    virtual ~BaseTable() = default;

    const std::string& tableName() const { return tableName_; }
    void setTableName(std::string name) { tableName_ = std::move(name); }

    // The stored version of this table for the current role; 0 when never stored.
    int64_t currentTableVersion() const;
    void setCurrentTableVersion(int64_t version);

    // Creates the table when missing, then upgrades it by its stored version.
    void createAndUpgradeTable();
    // Makes sure the table exists, then deletes all its rows.
    bool cleanTable();
    bool cleanTableImp(DBHelperImp& imp);

    // CREATE TABLE IF NOT EXISTS with the table's columns; YES on success.
    virtual bool createTableIfNotExist();
    // Brings an older table up to the schema version. The version is stored
    // only after the create and every upgrade step succeeded, so a failed
    // upgrade runs again at the next opening.
    virtual void updateTableAccordingToDbVersion();

    // The schema version of the class (25 for nearly every table).
    virtual int64_t schemaVersion() const { return kSchemaVersion; }

protected:
    BaseTable() = default;

    // The column name -> type map of the table, in creation order.
    virtual ColumnTypes columnTypes() const = 0;
    // The upgrade steps that a stored version selects (0 for a table whose
    // version was never stored, or 1000 and more); true when they succeeded.
    virtual bool upgradeFromVersion(int64_t storedVersion);

    // The columns of a model class (one per field that is a column), with
    // extra type text (" PRIMARY KEY", " DEFAULT(0)") appended per column.
    static ColumnTypes columnsOfModel(const Model& prototype,
                                      const std::vector<std::pair<std::string, std::string>>& suffixes = {});
    // The same under the fields' dictionary keys, for tables whose rows are
    // a model's dictionary (an id field stored under "id").
    static ColumnTypes columnsOfDictionary(const Model& prototype,
                                           const std::vector<std::pair<std::string, std::string>>& suffixes = {});

    // Adds a column unless the table has it already; true when the column is there afterwards.
    bool addColumnIfMissing(DBHelperImp& imp, const std::string& name, const std::string& type);
    // CREATE INDEX IF NOT EXISTS "<table>_<columns joined by _>" on the
    // columns; true when the index is there afterwards.
    bool createIndexIfMissing(DBHelperImp& imp, const std::vector<std::string>& columns);
    // A partial index "<table>_<name>" on the columns over the rows that
    // `predicate` keeps. The predicate is the code's own constant text (a
    // query uses the index only when it repeats the same literal terms).
    bool createPartialIndexIfMissing(DBHelperImp& imp, const std::string& name, const std::vector<std::string>& columns,
                                     const char* predicate);
    // Whether a stored version predates `version` (0, never stored, and 1000
    // and more count as older than every version).
    static bool storedBefore(int64_t storedVersion, int64_t version) {
        return storedVersion < version || storedVersion > kMaxAcceptedVersion;
    }
    // The current implementation of the shared database helper.
    static std::shared_ptr<DBHelperImp> imp();

private:
    std::string tableName_;
};

class TableRegistry {
public:
    using SharedAccessor = std::function<std::shared_ptr<BaseTable>()>;

    // The table list: the class names in the order in which tables are created.
    static const std::vector<std::string>& tableList();
    // Registers the shared-instance accessor of a table class.
    static bool registerTable(const std::string& className, SharedAccessor accessor);
    // The shared instance of a registered class; nullptr for an unknown name.
    static std::shared_ptr<BaseTable> sharedTableNamed(const std::string& className);
};

}  // namespace quv

#define QUV_REGISTER_TABLE(Class, accessor)                                            \
    namespace {                                                                        \
    [[maybe_unused]] const bool registered##Class =                                    \
        ::quv::TableRegistry::registerTable(#Class, [] { return Class::accessor(); }); \
    }
