#pragma once
// A signed-in user with one current role, for tests and benchmarks that
// send commands as a role.
#include <memory>
#include <string>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleFence.h"
#include "core-session/RoleModel.h"
#include "core-session/UserModel.h"
#include "data/DBHelper.h"

namespace quv::test {

// Installs a user whose current role has these values (parent, area "tz",
// account 9001, join 8001, school 3001, class 4001, grade "g3", level 2)
// and returns the role as installed.
inline std::shared_ptr<const RoleModel> signInTestRole(int64_t roleId = 7001,
                                                       const std::string& session = "a-session") {
    auto user = std::make_shared<UserModel>();
    user->session = session;
    auto role = std::make_shared<RoleModel>();
    role->roleId = roleId;
    role->accountId = 9001;
    role->joinId = 8001;
    role->roleType = 2;
    role->areaAbb = "tz";
    role->schoolId = 3001;
    role->classId = 4001;
    role->gradebank = "g3";
    role->level = 2;
    user->roles.push_back(role);
    auto global = QuvGlobal::sharedQuvGlobal();
    global->setUserModel(user);
    global->setCurrentRole(role);
    return global->currentRole();
}

// Makes a role of the signed-in user (area "tz", account 9001, join 8000 +
// id, school 3001, class 4001) current, as the session changes roles, and
// opens its database with every table; returns the role as installed.
inline std::shared_ptr<const RoleModel> switchToRoleWithDatabase(int64_t roleId, int32_t roleType,
                                                                 bool isFreeUser = false) {
    auto next = std::make_shared<RoleModel>();
    next->roleId = roleId;
    next->roleType = roleType;
    next->accountId = 9001;
    next->joinId = 8000 + roleId;
    next->areaAbb = "tz";
    next->schoolId = 3001;
    next->classId = 4001;
    next->isFreeUser = isFreeUser;
    RoleFence::change([&] {
        auto global = QuvGlobal::sharedQuvGlobal();
        if (!global->userModel()) global->setUserModel(std::make_shared<UserModel>());
        global->updateUserModel([&](UserModel& user) {
            bool known = false;
            for (const auto& each : user.roles) known = known || (each && each->hasSameIdsAs(*next));
            if (!known) user.roles.push_back(next);
        });
        global->setCurrentRole(next);
        DBHelper::sharedDBHelper()->initWithRole(global->currentRole());
        DBHelper::createAllTable();
    });
    return QuvGlobal::sharedQuvGlobal()->currentRole();
}

}  // namespace quv::test
