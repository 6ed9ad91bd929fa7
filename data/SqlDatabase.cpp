#include "data/SqlDatabase.h"

// The cipher entry points (sqlite3_key) are declared only with the codec on.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <strings.h>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>

#include "data/NSSafeMutableDictionary.h"
#include "data/PageKeys.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/TimestampText.h"

namespace quv {

namespace {

// SQLITE_TRANSIENT without the C cast of the library's macro.
sqlite3_destructor_type transientDestructor() {
    return reinterpret_cast<sqlite3_destructor_type>(static_cast<intptr_t>(-1));
}

// Runs a statement through all its rows; the last step's code.
int stepToEnd(sqlite3_stmt* stmt) {
    int rc;
    do {
        rc = sqlite3_step(stmt);
    } while (rc == SQLITE_ROW);
    return rc;
}

// The text of a prepared statement ("" when it has none).
std::string statementText(sqlite3_stmt* stmt) {
    const char* text = sqlite3_sql(stmt);
    return text ? text : "";
}

SqlOutcome outcomeOf(int code) {
    switch (code & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return SqlOutcome::Ok;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return SqlOutcome::Unreadable;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return SqlOutcome::Busy;
        default:
            return SqlOutcome::Failed;
    }
}

}  // namespace

namespace {

// Whether the connection writes dates in the store's own text in the
// device's zone, which has a quicker writer than a formatter.
static_assert(std::string_view(kDatabaseDatePattern) == platform::TimestampText::kPattern);

bool writesStoreDates(const std::optional<platform::DateFormatter>& formatter) {
    return !formatter || (formatter->pattern() == kDatabaseDatePattern && !formatter->timeZone() &&
                          formatter->locale() == platform::DateFormatter::kDefaultLocale);
}

}  // namespace

platform::DateFormatter databaseDateFormatter() {
    return platform::DateFormatter(kDatabaseDatePattern);
}

SqlValue SqlValue::fromJson(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
        case nlohmann::json::value_t::discarded:
            return SqlValue();
        case nlohmann::json::value_t::boolean:
            return SqlValue(value.get<bool>());
        case nlohmann::json::value_t::number_integer:
            return SqlValue(value.get<int64_t>());
        case nlohmann::json::value_t::number_unsigned: {
            // Past the signed range as the signed integer of the same 64
            // bits: the digits would become an inexact real in an integer
            // column. An unsigned field reads its bits back exactly.
            return SqlValue(static_cast<int64_t>(value.get<uint64_t>()));
        }
        case nlohmann::json::value_t::number_float:
            return SqlValue(value.get<double>());
        case nlohmann::json::value_t::string:
            return SqlValue(value.get<std::string>());
        case nlohmann::json::value_t::binary: {
            const auto& bin = value.get_binary();
            return SqlValue(Blob{std::string(bin.begin(), bin.end())});
        }
        default:
            return SqlValue(value.dump());
    }
}

ColumnValues::ColumnValues(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) set(e.first, e.second);
}

ColumnValues ColumnValues::fromJson(const nlohmann::json& object) {
    ColumnValues map;
    if (!object.is_object()) return map;
    for (auto it = object.begin(); it != object.end(); ++it) map.set(it.key(), SqlValue::fromJson(it.value()));
    return map;
}

ColumnValues::ColumnValues(const NSSafeMutableDictionary& dictionary) : ColumnValues(fromJson(dictionary.dict())) {}

void ColumnValues::set(const std::string& name, SqlValue value) {
    for (auto& e : entries_) {
        if (e.first == name) {
            e.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(name, std::move(value));
}

void ColumnValues::setIfPresent(const std::string& name, const std::optional<SqlValue>& value) {
    if (value) set(name, *value);
}

const SqlValue* ColumnValues::find(const std::string& name) const {
    for (const auto& e : entries_) {
        if (e.first == name) return &e.second;
    }
    return nullptr;
}

void ColumnValues::remove(const std::string& name) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == name; }),
                   entries_.end());
}

std::string quoteIdentifier(std::string_view name) {
    std::string out;
    out.reserve(name.size() + 2);
    out.push_back('"');
    for (char c : name) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

namespace sql {

// ---- ResultSet ----

ResultSet::ResultSet(Database& db, sqlite3_stmt* statement, bool owned)
    : db_(db), statement_(statement), owned_(owned) {}

ResultSet::~ResultSet() {
    if (owned_) {
        db_.release(statement_);
    } else {
        sqlite3_reset(statement_);
    }
}

bool ResultSet::next() {
    int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) db_.noteError(rc, statementText(statement_));
    return false;
}

int ResultSet::columnCount() const {
    return sqlite3_column_count(statement_);
}

std::string ResultSet::columnName(int index) const {
    const char* name = sqlite3_column_name(statement_, index);
    return name ? name : "";
}

int ResultSet::columnIndex(std::string_view name) const {
    int count = columnCount();
    for (int i = 0; i < count; ++i) {
        const char* column = sqlite3_column_name(statement_, i);
        if (column && std::string_view(column).size() == name.size() &&
            strncasecmp(column, name.data(), name.size()) == 0) {
            return i;
        }
    }
    return -1;
}

bool ResultSet::columnIsNull(std::string_view name) const {
    int i = columnIndex(name);
    return i < 0 || sqlite3_column_type(statement_, i) == SQLITE_NULL;
}

int64_t ResultSet::longLongIntForColumnIndex(int index) const {
    if (index < 0 || index >= columnCount()) return 0;
    return sqlite3_column_int64(statement_, index);
}

double ResultSet::doubleForColumnIndex(int index) const {
    if (index < 0 || index >= columnCount()) return 0;
    return sqlite3_column_double(statement_, index);
}

std::optional<std::string> ResultSet::stringForColumnIndex(int index) const {
    if (index < 0 || index >= columnCount() || sqlite3_column_type(statement_, index) == SQLITE_NULL) {
        return std::nullopt;
    }
    const auto* text = sqlite3_column_text(statement_, index);
    int size = sqlite3_column_bytes(statement_, index);
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
}

std::optional<platform::Date> ResultSet::dateForColumnIndex(int index) const {
    auto text = stringForColumnIndex(index);
    if (!text) return std::nullopt;
    const auto& formatter = db_.dateFormatter();
    if (!formatter) return std::nullopt;
    return formatter->parse(*text);
}

int64_t ResultSet::longLongIntForColumn(std::string_view name) const {
    return longLongIntForColumnIndex(columnIndex(name));
}
double ResultSet::doubleForColumn(std::string_view name) const {
    return doubleForColumnIndex(columnIndex(name));
}
std::optional<std::string> ResultSet::stringForColumn(std::string_view name) const {
    return stringForColumnIndex(columnIndex(name));
}
std::optional<platform::Date> ResultSet::dateForColumn(std::string_view name) const {
    return dateForColumnIndex(columnIndex(name));
}

std::optional<std::string> ResultSet::dataForColumn(std::string_view name) const {
    int i = columnIndex(name);
    if (i < 0 || sqlite3_column_type(statement_, i) == SQLITE_NULL) return std::nullopt;
    const void* bytes = sqlite3_column_blob(statement_, i);
    int size = sqlite3_column_bytes(statement_, i);
    if (!bytes || size <= 0) return std::string();
    return std::string(static_cast<const char*>(bytes), static_cast<size_t>(size));
}

nlohmann::json ResultSet::valueForColumnIndex(int index) const {
    switch (sqlite3_column_type(statement_, index)) {
        case SQLITE_INTEGER:
            return static_cast<int64_t>(sqlite3_column_int64(statement_, index));
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement_, index);
        case SQLITE_NULL:
            return nullptr;
        case SQLITE_BLOB: {
            const void* bytes = sqlite3_column_blob(statement_, index);
            int size = sqlite3_column_bytes(statement_, index);
            const auto* begin = static_cast<const uint8_t*>(bytes);
            return nlohmann::json::binary(
                nlohmann::json::binary_t::container_type(begin, begin ? begin + size : begin));
        }
        default:
            return *stringForColumnIndex(index);
    }
}

nlohmann::json ResultSet::resultDictionary() const {
    nlohmann::json row = nlohmann::json::object();
    int count = columnCount();
    for (int i = 0; i < count; ++i) row[columnName(i)] = valueForColumnIndex(i);
    return row;
}

// ---- Database ----

Database::Database(std::filesystem::path path) : path_(std::move(path)) {}

Database::~Database() {
    close();
}

bool Database::open() {
    return openWith(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX);
}

bool Database::openExisting() {
    return openWith(SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX);
}

bool Database::openWith(int flags) {
    if (db_) return true;
    int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        noteError(rc, "open");
        close();
        return false;
    }
    return true;
}

void Database::close() {
    if (!db_) return;
    for (auto& [sql, statements] : cached_) {
        for (sqlite3_stmt* stmt : statements) sqlite3_finalize(stmt);
    }
    cached_.clear();
    cachedCount_ = 0;
    // Statements in use are finalised by their cursors; close_v2 waits for stragglers.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Database::release(sqlite3_stmt* stmt) {
    if (!stmt) return;
    sqlite3_reset(stmt);
    const char* text = sqlite3_sql(stmt);
    if (!db_ || !text || cachedCount_ >= kCachedStatements) {
        sqlite3_finalize(stmt);
        return;
    }
    sqlite3_clear_bindings(stmt);
    cached_[text].push_back(stmt);
    ++cachedCount_;
}

namespace {

// The cipher settings of the 3.x file format, stated rather than left to the
// library's defaults. The page key comes from the pass phrase through
// PBKDF2-HMAC-SHA-1 in kKdfIterations rounds, salted with the file's first
// kSaltBytes bytes.
constexpr int kKdfIterations = 64000;
constexpr size_t kKeyBytes = 32;
constexpr size_t kSaltBytes = 16;

bool applyCipherSettings(sqlite3* db) {
    const std::string iterations = "PRAGMA kdf_iter = " + std::to_string(kKdfIterations);
    return sqlite3_exec(db, "PRAGMA cipher_page_size = 1024", nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_exec(db, iterations.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_exec(db, "PRAGMA cipher_use_hmac = ON", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// How a connection's file stands before it is keyed.
enum class KeyFile { Salted, Empty, Unknown };

// The salt of an encrypted file (its first bytes), or the file's lack of one.
KeyFile readSalt(const std::filesystem::path& path, std::string& salt) {
    if (path.empty() || path == ":memory:") return KeyFile::Unknown;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return KeyFile::Unknown;
    if (size == 0) return KeyFile::Empty;
    std::ifstream in(path, std::ios::binary);
    salt.assign(kSaltBytes, '\0');
    if (!in.read(salt.data(), static_cast<std::streamsize>(kSaltBytes))) return KeyFile::Unknown;
    return KeyFile::Salted;
}

// The page key of the pass phrase for a file with this salt: the work of
// kKdfIterations rounds.
std::string derivePageKey(std::string_view passPhrase, const std::string& salt) {
    sql::pagekeys::countDerivation();
    return platform::digest::pbkdf2HmacSha1(passPhrase, salt, kKdfIterations, kKeyBytes);
}

// Keys with the page key itself: "x'<key><salt>'" in hex.
int keyRaw(sqlite3* db, std::string_view key, const std::string& salt) {
    if (key.size() != kKeyBytes) return SQLITE_ERROR;
    std::string raw = "x'" + platform::digest::hex(key, true) + platform::digest::hex(salt, true) + "'";
    int rc = sqlite3_key(db, raw.data(), static_cast<int>(raw.size()));
    OPENSSL_cleanse(raw.data(), raw.size());
    return rc;
}

// Writes the first page of an empty file, and with it the salt the page key
// was derived with. Fails when another connection wrote the file first (its
// salt then stands in the file), or when the file is busy or cannot be
// written now; the file is left as it was.
bool claimEmptyFile(sqlite3* db) {
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    // The value every new database holds, written to make the page.
    if (sqlite3_exec(db, "PRAGMA user_version = 0", nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        return true;
    }
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

}  // namespace

bool Database::setKey(std::string_view passPhrase) {
    if (!db_) return false;
    // Given the pass phrase, the library derives the page key itself with
    // OpenSSL's PBKDF2, which allocates on every round (see
    // platform/foundation/Digest.cpp), twice a connection: under a
    // sanitizer's allocator that took most of a database test's time. The
    // same key derived here is handed over raw with the salt,
    // which leaves the file byte for byte as the library would write it: the
    // salt of the file, or for an empty one a new random salt that the first
    // page is written with at once. A key derived once is kept
    // (data/PageKeys.h): the file opened again is keyed at once.
    std::string salt;
    KeyFile file = passPhrase.empty() ? KeyFile::Unknown : readSalt(path_, salt);
    if (file == KeyFile::Empty) {
        salt.assign(kSaltBytes, '\0');
        if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), static_cast<int>(kSaltBytes)) != 1) {
            file = KeyFile::Unknown;
        }
    }
    bool keyed = false;
    if (file == KeyFile::Salted) {
        if (auto kept = sql::pagekeys::kept(path_, passPhrase, salt)) {
            keyed = keyRaw(db_, *kept, salt) == SQLITE_OK && applyCipherSettings(db_);
            OPENSSL_cleanse(kept->data(), kept->size());
            // A kept key the file does not open with is dropped, and the key
            // derived again (keying again replaces the earlier key).
            if (keyed && checkReadable() == SqlOutcome::Unreadable) {
                sql::pagekeys::forget(path_);
                keyed = false;
            }
        }
    }
    if (!keyed && file != KeyFile::Unknown) {
        std::string key = derivePageKey(passPhrase, salt);
        if (keyRaw(db_, key, salt) == SQLITE_OK && applyCipherSettings(db_)) {
            keyed = file == KeyFile::Salted || claimEmptyFile(db_);
            // Kept only once the file has shown that it opens with it.
            if (keyed && (file == KeyFile::Empty || checkReadable() == SqlOutcome::Ok)) {
                sql::pagekeys::keep(path_, passPhrase, salt, key);
            }
        }
        OPENSSL_cleanse(key.data(), key.size());
    }
    if (!keyed) {
        // The library's own derivation, from the salt it finds in the file
        // when it first reads it (keying again replaces the earlier key).
        int rc = sqlite3_key(db_, passPhrase.data(), static_cast<int>(passPhrase.size()));
        if (rc != SQLITE_OK) {
            noteError(rc, "key");
            return false;
        }
        if (!applyCipherSettings(db_)) {
            noteError(sqlite3_errcode(db_), "cipher settings");
            return false;
        }
    }
    return true;
}

void Database::setDateFormatter(std::optional<platform::DateFormatter> formatter) {
    dateFormatter_ = std::move(formatter);
}

void Database::noteError(int code, const std::string& sql) {
    lastError_ = code;
    // Only the statement text goes out: values are bound and never part of it.
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    platform::console::log("DB error " + std::to_string(code) + ": \"" + message + "\" (" + sql + ")");
}

std::string Database::lastErrorMessage() const {
    if (db_) return sqlite3_errmsg(db_);
    return sqlite3_errstr(lastError_);
}

SqlOutcome Database::lastOutcome() const {
    return outcomeOf(lastError_);
}

sqlite3_stmt* Database::prepare(const SqlStatement& statement, bool bind) {
    lastError_ = SQLITE_OK;
    if (!db_) {
        lastError_ = SQLITE_MISUSE;
        return nullptr;
    }
    sqlite3_stmt* stmt = nullptr;
    // A statement of the same text that ran before is used again: the text
    // is compiled once per connection.
    auto cached = bind ? cached_.find(statement.sql) : cached_.end();
    if (cached != cached_.end() && !cached->second.empty()) {
        stmt = cached->second.back();
        cached->second.pop_back();
        --cachedCount_;
    } else {
        int rc = sqlite3_prepare_v2(db_, statement.sql.c_str(), static_cast<int>(statement.sql.size()), &stmt, nullptr);
        if (rc != SQLITE_OK || !stmt) {
            noteError(rc == SQLITE_OK ? SQLITE_MISUSE : rc, statement.sql);
            sqlite3_finalize(stmt);
            return nullptr;
        }
    }
    if (bind && !bindArguments(stmt, statement.arguments, statement.sql)) {
        release(stmt);
        return nullptr;
    }
    return stmt;
}

bool Database::bindArguments(sqlite3_stmt* stmt, const SqlArguments& arguments, std::string_view sql, bool copyValues) {
    // Values that stay until the statement runs again (a Statement's run) need no copy.
    const sqlite3_destructor_type keep = copyValues ? transientDestructor() : SQLITE_STATIC;
    int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != static_cast<int>(arguments.size())) {
        noteError(SQLITE_RANGE, std::string(sql));
        return false;
    }
    for (int i = 0; i < expected; ++i) {
        const auto& storage = arguments[static_cast<size_t>(i)].storage();
        int index = i + 1;
        int brc = std::visit(
            [&](const auto& v) -> int {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    return sqlite3_bind_null(stmt, index);
                } else if constexpr (std::is_same_v<T, int64_t>) {
                    return sqlite3_bind_int64(stmt, index, v);
                } else if constexpr (std::is_same_v<T, double>) {
                    return sqlite3_bind_double(stmt, index, v);
                } else if constexpr (std::is_same_v<T, std::string>) {
                    return sqlite3_bind_text64(stmt, index, v.data(), v.size(), keep, SQLITE_UTF8);
                } else if constexpr (std::is_same_v<T, platform::Date>) {
                    std::string text = writesStoreDates(dateFormatter_) ? platform::TimestampText::format(v)
                                                                        : dateFormatter_->format(v);
                    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), transientDestructor(),
                                               SQLITE_UTF8);
                } else {
                    return sqlite3_bind_blob64(stmt, index, v.bytes.data(), v.bytes.size(), keep);
                }
            },
            storage);
        if (brc != SQLITE_OK) {
            noteError(brc, std::string(sql));
            return false;
        }
    }
    return true;
}

bool Database::executeUpdate(const SqlStatement& statement) {
    sqlite3_stmt* stmt = prepare(statement);
    if (!stmt) return false;
    const int rc = stepToEnd(stmt);
    release(stmt);
    if (rc != SQLITE_DONE) {
        noteError(rc, statement.sql);
        return false;
    }
    lastError_ = SQLITE_OK;
    return true;
}

std::unique_ptr<ResultSet> Database::executeQuery(const SqlStatement& statement) {
    sqlite3_stmt* stmt = prepare(statement);
    if (!stmt) return nullptr;
    return std::unique_ptr<ResultSet>(new ResultSet(*this, stmt));
}

std::unique_ptr<Statement> Database::prepareStatement(const std::string& sql) {
    sqlite3_stmt* stmt = prepare(SqlStatement(sql), false);
    if (!stmt) return nullptr;
    return std::unique_ptr<Statement>(new Statement(*this, stmt));
}

SqlOutcome Database::checkReadable() {
    if (!db_) return SqlOutcome::Failed;
    auto rs = executeQuery("SELECT count(*) FROM sqlite_master");
    if (!rs) return lastOutcome();
    if (!rs->next()) return lastError_ == SQLITE_OK ? SqlOutcome::Failed : lastOutcome();
    return SqlOutcome::Ok;
}

bool Database::beginExclusiveTransaction() {
    return executeUpdate("begin exclusive transaction");
}
bool Database::commit() {
    return executeUpdate("COMMIT TRANSACTION");
}
bool Database::rollback() {
    return executeUpdate("ROLLBACK TRANSACTION");
}
bool Database::inTransaction() const {
    return db_ && !sqlite3_get_autocommit(db_);
}
int64_t Database::changes() const {
    return db_ ? sqlite3_changes(db_) : 0;
}
int64_t Database::lastInsertRowId() const {
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

void Database::setBusyTimeout(int millis) {
    if (db_) sqlite3_busy_timeout(db_, millis);
}

void Database::setStatementObserver(std::function<void(const std::string& sql)> observer) {
    if (!db_) return;
    if (!observer) {
        sqlite3_trace_v2(db_, 0, nullptr, nullptr);
        observer_.reset();
        return;
    }
    observer_ = std::make_unique<std::function<void(const std::string&)>>(std::move(observer));
    sqlite3_trace_v2(
        db_, SQLITE_TRACE_STMT,
        [](unsigned, void* context, void* statement, void*) -> int {
            const char* text = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
            if (text) (*static_cast<std::function<void(const std::string&)>*>(context))(text);
            return 0;
        },
        observer_.get());
}

// ---- Statement ----

Statement::~Statement() {
    sqlite3_finalize(statement_);
}

bool Statement::bind(const SqlArguments& arguments) {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    db_.lastError_ = SQLITE_OK;
    // The statement's text only names it in an error: no copy of it per run.
    const char* text = sqlite3_sql(statement_);
    return db_.bindArguments(statement_, arguments, text ? std::string_view(text) : std::string_view(), false);
}

bool Statement::execute(const SqlArguments& arguments) {
    if (!bind(arguments)) return false;
    const int rc = stepToEnd(statement_);
    sqlite3_reset(statement_);
    if (rc != SQLITE_DONE) {
        db_.noteError(rc, statementText(statement_));
        return false;
    }
    return true;
}

std::unique_ptr<ResultSet> Statement::query(const SqlArguments& arguments) {
    if (!bind(arguments)) return nullptr;
    return std::unique_ptr<ResultSet>(new ResultSet(db_, statement_, false));
}

int64_t Statement::changes() const {
    return sqlite3_changes(sqlite3_db_handle(statement_));
}

}  // namespace sql
}  // namespace quv
