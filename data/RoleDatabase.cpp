// Which file and which key a role's database has, its opening and its deletion.
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core-session/RoleModel.h"
#include "data/DBHelper.h"
#include "data/DataDefault.h"
#include "data/FileNames.h"
#include "data/PageKeys.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Sandbox.h"
#include "utilities/Encryption.h"

namespace quv {

namespace {

constexpr const char* kTableVersionSuffix = "TableVersion";

bool isSchoolRole(const RoleModel& role) {
    return !role.areaAbb.empty() && role.roleId > 0;
}

std::string roleFileKey(const RoleModel& role) {
    if (isSchoolRole(role)) {
        return FileNames::encodePart(role.areaAbb) + std::to_string(role.schoolId) + std::to_string(role.roleId) +
               std::to_string(role.roleType);
    }
    return "account_" + std::to_string(role.accountId) + "_join_" + std::to_string(role.joinId);
}

}  // namespace

std::string RoleDatabaseFiles::baseName(const RoleModel& role) {
    return "Quv_2_" + roleFileKey(role);
}

std::filesystem::path RoleDatabaseFiles::encryptedPath(const RoleModel& role) {
    return platform::sandbox::documents() / (baseName(role) + "_enc.db");
}

std::filesystem::path RoleDatabaseFiles::plainPath(const RoleModel& role) {
    return platform::sandbox::documents() / (baseName(role) + ".db");
}

std::string RoleDatabaseFiles::roleText(const RoleModel& role) {
    if (isSchoolRole(role)) {
        return role.areaAbb + "_" + std::to_string(role.roleId) + "_" + std::to_string(role.roleType);
    }
    return std::to_string(role.accountId) + "_" + std::to_string(role.joinId);
}

std::string RoleDatabaseFiles::databaseKey(const RoleModel& role) {
    return NSStringBase64::GetEncodeAES256String(roleText(role), "").value_or("");
}

// ---- Opening ----

namespace {
constexpr int kBusyTimeoutMillis = 2000;

void removeDatabaseFile(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    // A journal left next to a file that is replaced must not be replayed into the new one.
    std::filesystem::remove(path.string() + "-journal", ec);
    sql::pagekeys::forget(path);
}

std::unique_ptr<sql::Database> keyedConnection(const std::filesystem::path& path, const std::string& key) {
    auto db = std::make_unique<sql::Database>(path);
    if (!db->open()) return nullptr;
    db->setDateFormatter(databaseDateFormatter());
    db->setBusyTimeout(kBusyTimeoutMillis);
    db->setKey(key);
    // 16 MB of pages in memory: a large pull's transaction keeps its pages
    // there instead of spilling them to the file midway and reading them back.
    db->executeUpdate("PRAGMA cache_size = -16384");
    return db;
}
}  // namespace

std::shared_ptr<sql::DatabaseQueue> DBHelperImp::openEncrypted(const std::filesystem::path& path,
                                                               const std::string& key,
                                                               const std::function<void()>& onReplaced) {
    auto queue = std::make_shared<sql::DatabaseQueue>(keyedConnection(path, key));
    checkKeyOrReplace(*queue, path, key, onReplaced);
    return queue;
}

void DBHelperImp::openEncryptedInto(sql::DatabaseQueue& queue, const std::filesystem::path& path,
                                    const std::string& key, const std::function<void()>& onReplaced) {
    queue.reopen(keyedConnection(path, key));
    checkKeyOrReplace(queue, path, key, onReplaced);
}

void DBHelperImp::checkKeyOrReplace(sql::DatabaseQueue& queue, const std::filesystem::path& path,
                                    const std::string& key, const std::function<void()>& onReplaced) {
    // The first read derives the page key from the pass phrase: most of
    // the opening's time.
    SqlOutcome outcome = SqlOutcome::Failed;
    queue.inDatabase([&](sql::Database* db) {
        if (db) outcome = db->checkReadable();
    });
    if (outcome == SqlOutcome::Unreadable) {
        // Written under another key, or not a database at all: start again empty.
        platform::console::log("DB: the role database cannot be read with its key; it is replaced by an empty one");
        onReplaced();
        queue.inDatabase([&](sql::Database*) {
            queue.reopen(nullptr);
            removeDatabaseFile(path);
            queue.reopen(keyedConnection(path, key));
        });
    } else if (outcome != SqlOutcome::Ok) {
        // Busy, locked or an I/O error: the file may be fine; keep it and let
        // the operations report their own failures.
        platform::console::log("DB: the role database could not be checked now; it is kept as it is");
    }
}

// ---- Migration ----

namespace {

// Table name to row count of every table of a connection; nullopt when unreadable.
std::optional<std::vector<std::pair<std::string, int64_t>>> tableCounts(sql::Database& db, const std::string& schema) {
    std::vector<std::pair<std::string, int64_t>> counts;
    auto rs = db.executeQuery("SELECT name FROM " + schema +
                              ".sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    if (!rs) return std::nullopt;
    std::vector<std::string> names;
    while (rs->next()) names.push_back(rs->stringForColumnIndex(0).value_or(""));
    if (db.lastOutcome() != SqlOutcome::Ok) return std::nullopt;
    rs.reset();
    for (const auto& name : names) {
        auto count = db.executeQuery("SELECT count(*) FROM " + schema + "." + quoteIdentifier(name));
        if (!count || !count->next()) return std::nullopt;
        counts.emplace_back(name, count->longLongIntForColumnIndex(0));
    }
    return counts;
}

}  // namespace

bool DBHelperImp::encryptDBIfNeedByDBPath(const std::filesystem::path& oldPath, const std::filesystem::path& newPath,
                                          const std::string& key) {
    std::error_code ec;
    if (!std::filesystem::exists(oldPath, ec) || std::filesystem::exists(newPath, ec)) return false;

    bool verified = false;
    {
        sql::Database plain(oldPath);
        // The attached copy is opened with the main connection's flags, which must allow creating it.
        if (!plain.open()) return false;
        platform::console::log("Database Opened");
        plain.setBusyTimeout(kBusyTimeoutMillis);
        auto source = tableCounts(plain, "main");
        bool exported =
            source &&
            plain.executeUpdate(SqlStatement("ATTACH DATABASE ? AS encrypted KEY ?", {newPath.string(), key})) &&
            plain.executeUpdate("SELECT sqlcipher_export('encrypted');");
        plain.executeUpdate("DETACH DATABASE encrypted;");
        plain.close();
        if (exported) {
            // Read the copy back through its own keyed connection.
            auto copy = keyedConnection(newPath, key);
            if (copy && copy->checkReadable() == SqlOutcome::Ok) {
                auto target = tableCounts(*copy, "main");
                verified = target && *target == *source;
            }
        }
    }
    if (!verified) {
        // The plain file keeps the data; an incomplete copy must not stand in for it.
        platform::console::log("DB: the plain database could not be exported; it is kept");
        removeDatabaseFile(newPath);
        return false;
    }
    removeDatabaseFile(oldPath);
    return true;
}

// ---- A role's database ----

std::shared_ptr<DBHelperImp> DBHelperImp::initWithRole(const std::shared_ptr<const RoleModel>& role) {
    if (!role) return initWithoutRole();
    std::string key = RoleDatabaseFiles::databaseKey(*role);
    if (key.empty()) {
        // Without its key a role database would be written in the clear.
        platform::console::log("DB: no key could be derived for the role database; it stays closed");
        return std::shared_ptr<DBHelperImp>(new DBHelperImp(role, nullptr));
    }
    std::error_code ec;
    std::filesystem::create_directories(platform::sandbox::documents(), ec);
    auto newPath = RoleDatabaseFiles::encryptedPath(*role);
    encryptDBIfNeedByDBPath(RoleDatabaseFiles::plainPath(*role), newPath, key);
    auto queue =
        openEncrypted(newPath, key, [&] { DataDefault::removeKeysEndingWithPrivateForm(*role, kTableVersionSuffix); });
    return std::shared_ptr<DBHelperImp>(new DBHelperImp(role, std::move(queue)));
}

std::shared_ptr<DBHelperImp> DBHelperImp::openingWithRole(const std::shared_ptr<const RoleModel>& role,
                                                          sql::DatabaseQueue::OpeningGuard guard) {
    if (!role) return initWithoutRole();
    std::string key = RoleDatabaseFiles::databaseKey(*role);
    if (key.empty()) {
        platform::console::log("DB: no key could be derived for the role database; it stays closed");
        return std::shared_ptr<DBHelperImp>(new DBHelperImp(role, nullptr));
    }
    auto newPath = RoleDatabaseFiles::encryptedPath(*role);
    // The opening finds its database through this cell, filled below: the
    // queue belongs to the database, so the opening holds it only weakly.
    auto self = std::make_shared<std::weak_ptr<DBHelperImp>>();
    auto opening = [self, role, key, newPath](sql::DatabaseQueue& queue) {
        auto imp = self->lock();
        if (!imp) return;
        std::error_code ec;
        std::filesystem::create_directories(platform::sandbox::documents(), ec);
        encryptDBIfNeedByDBPath(RoleDatabaseFiles::plainPath(*role), newPath, key);
        openEncryptedInto(queue, newPath, key,
                          [&] { DataDefault::removeKeysEndingWithPrivateForm(*role, kTableVersionSuffix); });
        DBHelper::OpeningScope scope(imp);
        DBHelper::createAllTable();
    };
    auto queue = std::make_shared<sql::DatabaseQueue>(newPath, std::move(opening), std::move(guard));
    auto imp = std::shared_ptr<DBHelperImp>(new DBHelperImp(role, std::move(queue)));
    *self = imp;
    return imp;
}

void DBHelper::clearDBForRole(const RoleModel& role) {
    DataDefault::removeKeysEndingWithPrivateForm(role, kTableVersionSuffix);
    removeDatabaseFile(RoleDatabaseFiles::encryptedPath(role));
}

}  // namespace quv
