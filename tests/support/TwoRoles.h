/*
 * Logs in with a real request and blocks until its reply is heard, then reads the roles from the
 * user that QuvGlobal holds, not from the reply itself.
 */
#pragma once
// Signs in the sample account with two roles (13800000012) against the
// sample school, with the message polling stopped; its roles by type.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "core-session/UserModel.h"
#include "session/UserManager.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "tests/support/Outcome.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/Waiting.h"

namespace quv::test {

inline std::map<int32_t, std::shared_ptr<RoleModel>> signInWithTwoRoles() {
    const nlohmann::json account = SampleSchool::accountWithSeveralRoles();
    // These checks are EXPECTs, since ASSERT cannot be used in a function that returns a value; a
    // failed login is recorded and the function goes on, returning an empty map if no user is set.
    EXPECT_TRUE(account.is_object());
    auto heard = Outcome<std::shared_ptr<UserModel>>::make();
    UserModuleData::requestLogin(LoginParams::initWithAccount(account["account"], account["password"]), heard->start(),
                                 heard->success(), heard->failure());
    EXPECT_TRUE(waitFor(*heard));
    EXPECT_EQ(heard->successes, 1) << heard->text;
    UserManager::sharedUserManager()->stopMessagePolling();
    std::map<int32_t, std::shared_ptr<RoleModel>> roles;
    if (auto user = QuvGlobal::sharedQuvGlobal()->userModel()) {
        for (const auto& role : user->roles) {
            // Each role is copied, so later changes to the session's role objects do not reach the
            // map; of two roles with one type, the later wins.
            if (role) roles[role->roleType] = std::make_shared<RoleModel>(*role);
        }
    }
    return roles;
}

}  // namespace quv::test
