#pragma once
// Roles, sign-in and outside commands for the database tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "core-session/UserModel.h"
#include "data/DBHelper.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/TimeZone.h"
#include "tests/support/TestSession.h"

namespace quv::dbtest {

inline std::shared_ptr<RoleModel> schoolRole(std::string areaAbb, int64_t schoolId, int64_t roleId, int32_t roleType) {
    auto role = std::make_shared<RoleModel>();
    role->areaAbb = std::move(areaAbb);
    role->schoolId = schoolId;
    role->roleId = roleId;
    role->roleType = roleType;
    role->accountId = 7;
    role->joinId = 9;
    return role;
}

inline std::shared_ptr<RoleModel> accountRole(int64_t accountId, int64_t joinId) {
    auto role = std::make_shared<RoleModel>();
    role->accountId = accountId;
    role->joinId = joinId;
    return role;
}

// Makes the role current in the session and opens its database with every table.
inline void signIn(const std::shared_ptr<RoleModel>& role) {
    auto global = QuvGlobal::sharedQuvGlobal();
    if (!global->userModel()) global->setUserModel(std::make_shared<UserModel>());
    global->setCurrentRole(role);
    DBHelper::sharedDBHelper()->initWithRole(role);
    DBHelper::createAllTable();
}

// Rows in the current database's key-value table.
inline int64_t keyValueRows() {
    return DBHelper::sharedDBHelper()->imp()->countRowToTable("KeyValue");
}

inline void signOut() {
    QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    DBHelper::sharedDBHelper()->initWithoutRole();
    DBHelper::createAllTable();
}

// Runs a shell command; its exit status and standard output.
inline std::pair<int, std::string> run(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return {-1, out};
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Runs an SQL script with a command-line tool ("sqlcipher" or "sqlite3") on a
// file. A key is given on the command line (the script reader would drop the
// carriage returns of a pass phrase of several lines).
inline std::pair<int, std::string> runSql(const std::string& tool, const std::filesystem::path& db,
                                          const std::string& script, const std::string& key = {}) {
    auto file = platform::sandbox::tmp() / "script.sql";
    platform::sandbox::writeFileAtomically(file, script);
    std::string keyCommand;
    if (!key.empty()) keyCommand = " -cmd \"PRAGMA key = '" + key + "'\"";
    return run(tool + " -bail" + keyCommand + " '" + db.string() + "' < '" + file.string() + "'");
}

// A test on the database of a signed-in role (7001, a parent), its dates
// in the device zone Asia/Shanghai.
class RoleDatabaseFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::TimeZone::setDeviceForTesting(platform::TimeZone::named("Asia/Shanghai"));
        quv::test::switchToRoleWithDatabase(7001, 2);
        imp = DBHelper::sharedDBHelper()->imp();
    }
    void TearDown() override {
        DBHelper::sharedDBHelper()->initWithoutRole();
        platform::TimeZone::setDeviceForTesting(std::nullopt);
    }

    std::shared_ptr<DBHelperImp> imp;
};

}  // namespace quv::dbtest
