#pragma once
// A signed-in user with one current role, for tests and benchmarks that
// send commands as a role.
#include <memory>
#include <string>

#include "session/QuvGlobal.h"
#include "session/RoleModel.h"
#include "session/UserModel.h"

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

}  // namespace quv::test
