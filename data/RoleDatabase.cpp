// Which file and which key a role's database has, its opening and its deletion.
#include <system_error>

#include "data/DBHelper.h"
#include "data/DataDefault.h"
#include "data/FileNames.h"
#include "helpers/Encryption.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Sandbox.h"
#include "session/RoleModel.h"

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
    auto path = RoleDatabaseFiles::encryptedPath(role);
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::filesystem::remove(path.string() + "-journal", ec);
}

}  // namespace quv
