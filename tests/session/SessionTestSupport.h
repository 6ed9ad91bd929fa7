#pragma once
// Replies and users for the session tests.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "core-session/UserModel.h"
#include "data/Model.h"

namespace quv::test {

// One role of a login reply (JSON keys of the server).
inline nlohmann::json roleJson(int64_t roleId, int32_t roleType, int64_t joinId, bool isFreeUser = false,
                               const std::string& areaAbb = "tz", int64_t accountId = 500) {
    return {{"userId", roleId},
            {"userType", roleType},
            {"joinId", joinId},
            {"accountId", accountId},
            {"areaAbb", areaAbb},
            {"schoolId", 7},
            {"classId", 31},
            {"isFreeUser", isFreeUser},
            {"userName", "角色" + std::to_string(roleId)},
            {"gradebank", "g3"},
            {"level", 2}};
}

// A whole login reply carrying these roles.
inline nlohmann::json loginReplyJson(const std::vector<nlohmann::json>& roles, const std::string& session = "S-1") {
    return {{"cmd", 10001},    {"state", 1},     {"msg", "ok"},        {"dt", 1767225600000},
            {"hasNew", false}, {"items", roles}, {"session", session}, {"newVersion", "1.0.0"}};
}

inline std::shared_ptr<UserModel> userFromReply(const nlohmann::json& reply) {
    std::string error;
    auto user = modelFromDictionary<UserModel>(reply, &error);
    if (!user) throw std::runtime_error("login reply did not parse: " + error);
    return user;
}

}  // namespace quv::test
