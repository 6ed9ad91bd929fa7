#pragma once
// The signed-in account: the login reply as an object (session token, roles,
// the role worked as) and the small companions of the user module.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core-session/RoleModel.h"
#include "data/RootModel.h"

namespace quv {

class UserModel : public RootModel {
public:
    std::optional<std::string> downUrl;
    bool hasNew = false;
    int64_t isTimePwd = 0;
    std::vector<std::shared_ptr<RoleModel>> roles;
    std::optional<std::string> latestVersion;
    std::string session;
    // The role the user works as; none until one is chosen. Not a dictionary field.
    std::shared_ptr<RoleModel> currentRole;

    QUV_MODEL(UserModel, RootModel)
};

// The role-status refresh reply; its values are copied into the current role.
class UserPointsModel : public RootModel {
public:
    int64_t userPoints = 0;
    std::vector<std::shared_ptr<FunctionUrlModel>> functionUrlList;
    bool isCommittee = false;
    int64_t level = 0;
    int64_t committeeId = 0;
    std::optional<std::string> committeeJid;
    uint64_t hasAttendance = 0;
    QUV_MODEL(UserPointsModel, RootModel)
};

class UserIdNJoinIdModel : public RootModel {
public:
    int64_t userId = 0;
    int64_t joinId = 0;
    QUV_MODEL(UserIdNJoinIdModel, RootModel)
};

// A user reference that other features put into request bodies.
class UserParams : public Model {
public:
    int64_t userId = 0;
    int32_t userType = 0;
    QUV_MODEL(UserParams, Model)
};

}  // namespace quv
