#pragma once
// A thin layer over one SQLCipher connection: values always travel as bound
// parameters, result cursors read columns by name, and a serial database
// queue runs every block on the connection one at a time.
#include <nlohmann/json_fwd.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"

struct sqlite3;
struct sqlite3_stmt;

namespace quv {

class NSSafeMutableDictionary;

// The one pattern in which dates are written to and read from the database,
// in the device's time zone.
constexpr const char* kDatabaseDatePattern = "yyyy-MM-dd HH:mm:ss.SSS";
platform::DateFormatter databaseDateFormatter();

// One value as it reaches SQL. Integers keep all 64 bits; booleans are 1 and
// 0; dates become their text in the database date pattern; null is NULL.
class SqlValue {
public:
    struct Blob {
        std::string bytes;
    };
    using Storage = std::variant<std::monostate, int64_t, double, std::string, platform::Date, Blob>;

    SqlValue() = default;
    SqlValue(std::nullptr_t) {}
    SqlValue(bool value) : v_(int64_t{value ? 1 : 0}) {}
    SqlValue(int value) : v_(int64_t{value}) {}
    SqlValue(long value) : v_(int64_t{value}) {}
    SqlValue(long long value) : v_(int64_t{value}) {}
    SqlValue(unsigned value) : v_(int64_t{value}) {}
    SqlValue(unsigned long value) : v_(static_cast<int64_t>(value)) {}
    SqlValue(unsigned long long value) : v_(static_cast<int64_t>(value)) {}
    SqlValue(double value) : v_(value) {}
    SqlValue(std::string value) : v_(std::move(value)) {}
    SqlValue(const char* value) : v_(std::string(value)) {}
    SqlValue(std::string_view value) : v_(std::string(value)) {}
    SqlValue(platform::Date value) : v_(value) {}
    SqlValue(Blob value) : v_(std::move(value)) {}
    // JSON values of a model's dictionary form: numbers, booleans, texts and
    // null as themselves (an unsigned number past the signed range as the
    // signed integer of its 64 bits); arrays and objects as their JSON text.
    static SqlValue fromJson(const nlohmann::json& value);

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    const Storage& storage() const { return v_; }
    friend bool operator==(const SqlValue&, const SqlValue&) = default;

private:
    Storage v_;
};

using SqlArguments = std::vector<SqlValue>;

// A statement text with "?" placeholders and the values for them.
struct SqlStatement {
    std::string sql;
    SqlArguments arguments;

    SqlStatement() = default;
    SqlStatement(std::string text, SqlArguments args = {}) : sql(std::move(text)), arguments(std::move(args)) {}
    SqlStatement(const char* text) : sql(text) {}
    bool empty() const { return sql.empty(); }
};

// An ordered column map: column name to value. Setting a name again replaces
// its value in place, so column and value lists built from one map line up.
class ColumnValues {
public:
    using Entry = std::pair<std::string, SqlValue>;

    ColumnValues() = default;
    ColumnValues(std::initializer_list<Entry> entries);
    // From a JSON object (a model's dictionary form); anything else gives an empty map.
    static ColumnValues fromJson(const nlohmann::json& object);
    // The pairs of a safe dictionary.
    ColumnValues(const NSSafeMutableDictionary& dictionary);

    void set(const std::string& name, SqlValue value);
    // Sets only a present value (the nil-ignoring rule of the column maps).
    void setIfPresent(const std::string& name, const std::optional<SqlValue>& value);
    const SqlValue* find(const std::string& name) const;
    bool contains(const std::string& name) const { return find(name) != nullptr; }
    void remove(const std::string& name);
    // Adds a name the map does not have yet (the caller knows it is new):
    // set without the search.
    void appendNew(std::string name, SqlValue value) { entries_.emplace_back(std::move(name), std::move(value)); }
    void reserve(size_t count) { entries_.reserve(count); }
    void clear() { entries_.clear(); }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

// Column name to SQL type text, in the order the columns are created.
using ColumnTypes = std::vector<std::pair<std::string, std::string>>;

// An identifier written for SQL: double quotes, inner double quotes doubled.
std::string quoteIdentifier(std::string_view name);

// What became of the last statement on a connection.
enum class SqlOutcome {
    Ok,
    Unreadable,  // not a database, wrong key, corrupt
    Busy,        // busy or locked: someone else holds the file now
    Failed,      // any other error (missing table, bad SQL, I/O, ...)
};

namespace sql {

class Database;

// The rows of one query. Columns are found by name (case-insensitive) or index.
class ResultSet {
public:
    ~ResultSet();
    ResultSet(const ResultSet&) = delete;
    ResultSet& operator=(const ResultSet&) = delete;

    // Steps to the next row; false at the end or on an error.
    bool next();
    int columnCount() const;
    std::string columnName(int index) const;
    // -1 when the query has no such column.
    int columnIndex(std::string_view name) const;

    bool columnIsNull(std::string_view name) const;
    int64_t longLongIntForColumn(std::string_view name) const;
    int intForColumn(std::string_view name) const { return static_cast<int>(longLongIntForColumn(name)); }
    bool boolForColumn(std::string_view name) const { return longLongIntForColumn(name) != 0; }
    double doubleForColumn(std::string_view name) const;
    std::optional<std::string> stringForColumn(std::string_view name) const;
    std::optional<std::string> dataForColumn(std::string_view name) const;
    // The column's text parsed with the connection's date formatter; nullopt
    // for NULL or text that does not parse.
    std::optional<platform::Date> dateForColumn(std::string_view name) const;

    int64_t longLongIntForColumnIndex(int index) const;
    double doubleForColumnIndex(int index) const;
    std::optional<std::string> stringForColumnIndex(int index) const;
    std::optional<platform::Date> dateForColumnIndex(int index) const;

    // One column of the current row as a JSON value (integer, real, text,
    // null; a blob as a JSON binary value).
    nlohmann::json valueForColumnIndex(int index) const;
    // The current row as a JSON object: column name to value (as
    // valueForColumnIndex; of two columns with one name, the later).
    nlohmann::json resultDictionary() const;

private:
    friend class Database;
    friend class Statement;
    // A cursor that owns its statement finalises it; one over a prepared
    // Statement only resets it for the next run.
    ResultSet(Database& db, sqlite3_stmt* statement, bool owned = true);
    Database& db_;
    sqlite3_stmt* statement_;
    bool owned_;
};

// One statement prepared once and run many times with new values: the
// writes of a batch of thousands of rows. It belongs to the connection that
// prepared it and must end before it; run it where the connection is yours
// (inside a DatabaseQueue block). Not thread-safe.
class Statement {
public:
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds the values (as many as the statement's "?") and runs the
    // statement to its end; false on failure.
    bool execute(const SqlArguments& arguments);
    // Binds the values and returns a cursor over the rows (nullptr on a
    // binding failure). The cursor must end before the next run, and the
    // values must stay until the cursor ended.
    std::unique_ptr<ResultSet> query(const SqlArguments& arguments);
    // Rows the last execute changed.
    int64_t changes() const;

private:
    friend class Database;
    Statement(Database& db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}
    bool bind(const SqlArguments& arguments);
    Database& db_;
    sqlite3_stmt* statement_;
};

// One connection. Not thread-safe on its own: a DatabaseQueue serialises it.
// A statement text is compiled once per connection: after its run the
// statement is kept (reset, values cleared) for the next run of the same text.
class Database {
public:
    explicit Database(std::filesystem::path path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Opens (creating the file when absent). False when the file cannot be opened.
    bool open();
    // Opens a file that exists, never making one. False when there is none
    // or it cannot be opened.
    bool openExisting();
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // Keys the connection with the pass phrase's bytes and fixes the cipher
    // settings of the 3.x file format. Must come before the first read. An
    // empty file gets its first page (and with it its salt) here, unless the
    // file is busy; false when the connection cannot be keyed.
    bool setKey(std::string_view passPhrase);

    // The formatter through which date columns are read.
    void setDateFormatter(std::optional<platform::DateFormatter> formatter);
    const std::optional<platform::DateFormatter>& dateFormatter() const { return dateFormatter_; }

    bool executeUpdate(const SqlStatement& statement);
    // A cursor over the rows, or nullptr when the statement failed.
    std::unique_ptr<ResultSet> executeQuery(const SqlStatement& statement);
    // Prepares a statement for many runs (see Statement); nullptr when the
    // text does not prepare.
    std::unique_ptr<Statement> prepareStatement(const std::string& sql);
    // Reads the schema; Ok when the file is readable with the connection's key.
    SqlOutcome checkReadable();

    bool beginExclusiveTransaction();
    bool commit();
    bool rollback();
    bool inTransaction() const;

    int64_t changes() const;
    int64_t lastInsertRowId() const;
    int lastErrorCode() const { return lastError_; }
    std::string lastErrorMessage() const;
    SqlOutcome lastOutcome() const;
    // Milliseconds a statement waits for a lock held elsewhere before giving up.
    void setBusyTimeout(int millis);
    // Hands the text of every statement the connection starts (its "?" as
    // they are) to `observer`, on the thread that runs it; an empty one
    // stops. For checks of what an operation runs, such as its query plans.
    void setStatementObserver(std::function<void(const std::string& sql)> observer);

private:
    friend class ResultSet;
    friend class Statement;
    // Statements kept compiled for their next run, by text.
    static constexpr size_t kCachedStatements = 128;
    // Gives a statement back after its run: kept for the next run of its
    // text (reset, values cleared), or finalised when enough are kept.
    void release(sqlite3_stmt* stmt);
    // Opens with sqlite3_open_v2's flags.
    bool openWith(int flags);
    // Prepares the text and, with `bind`, binds the statement's values.
    sqlite3_stmt* prepare(const SqlStatement& statement, bool bind = true);
    // Binds the values to a prepared statement; false (noted) when they do
    // not fit. Without `copyValues` texts and blobs are bound in place: they
    // must stay until the statement's next run. `sql` names the statement
    // in a noted error.
    bool bindArguments(sqlite3_stmt* stmt, const SqlArguments& arguments, std::string_view sql, bool copyValues = true);
    void noteError(int code, const std::string& sql);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    int lastError_ = 0;
    std::optional<platform::DateFormatter> dateFormatter_;
    std::unordered_map<std::string, std::vector<sqlite3_stmt*>> cached_;
    size_t cachedCount_ = 0;
    std::unique_ptr<std::function<void(const std::string&)>> observer_;
};

// The serial database queue: every block runs on the one connection, one
// at a time; the caller waits. A block may call the queue again from inside
// (it then runs at once, within the outer block), though the batch code
// only uses the connection it was handed.
class DatabaseQueue {
public:
    // Makes the connection of a queue opened later (see the opening
    // constructor). It may run blocks on the queue, which go ahead of every
    // other thread's.
    using Opening = std::function<void(DatabaseQueue&)>;
    // Runs the opening it is handed and answers true, or answers false
    // without running it when the opening must not happen any more.
    using OpeningGuard = std::function<bool(const std::function<void()>&)>;

    // Creates the queue for a path; the connection is opened (creating the
    // file when absent). An unopenable file leaves the queue without a
    // connection: blocks then receive nullptr.
    explicit DatabaseQueue(std::filesystem::path path);
    // Adopts an open connection.
    explicit DatabaseQueue(std::unique_ptr<Database> database);
    // A queue whose connection is made by `opening` (through `guard`, when
    // given), once, on whichever thread first calls finishOpening or runs a
    // block. Every other thread's block waits until the opening has run; a
    // guard that refused it, or a close before it ran, leaves the queue
    // without a connection.
    DatabaseQueue(std::filesystem::path path, Opening opening, OpeningGuard guard = {});
    ~DatabaseQueue();
    DatabaseQueue(const DatabaseQueue&) = delete;
    DatabaseQueue& operator=(const DatabaseQueue&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Runs the opening unless it has run, or waits for the thread running
    // it; returns at once on the thread that runs it and on a queue made
    // without one.
    void finishOpening();
    // Whether the opening is still to run or running.
    bool isOpening() const;
    void inDatabase(const std::function<void(Database*)>& block);
    // Runs the block as one batch, all or nothing, and answers whether its
    // writes were kept. On its own the batch runs inside "begin exclusive
    // transaction" and is committed afterwards unless the block set
    // `rollback`. Inside a transaction already open on the connection (a
    // batch within another block's transaction) it nests as a savepoint:
    // released into the outer transaction, which then decides, or rolled
    // back alone. Without a connection, or when the transaction cannot
    // begin, the block gets nullptr and the answer is false.
    bool inExclusiveTransaction(const std::function<void(Database*, bool& rollback)>& block);
    // Closes the connection after any running block has finished.
    void close();
    // Replaces the connection (the old one is closed first).
    void reopen(std::unique_ptr<Database> database);

private:
    enum class OpeningState { Pending, Running, Done };
    // Claims and runs the opening; answers when it was already claimed.
    void runOpening(std::unique_lock<std::mutex>& lock);
    // With openingMutex_ held: the opening has run, was refused or will
    // never run; the queue counts as opened from now on and waiters wake.
    void endOpening();
    // With openingMutex_ held: waits until the opening is over.
    void waitForOpening(std::unique_lock<std::mutex>& lock);

    std::filesystem::path path_;
    std::recursive_mutex mutex_;
    std::unique_ptr<Database> db_;
    // The opening and its state; guarded by openingMutex_ (the flag is read
    // without it once the opening is done).
    std::mutex openingMutex_;
    std::condition_variable openingDone_;
    Opening opening_;
    OpeningGuard openingGuard_;
    OpeningState openingState_ = OpeningState::Done;
    std::thread::id openingThread_;
    std::atomic<bool> opened_{true};
};

}  // namespace sql
}  // namespace quv
