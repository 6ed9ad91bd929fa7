#pragma once
// One role of the signed-in account (teacher 1, parent 2, student 3) and its
// web functions. Texts that "never return nil" are plain std::string.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"

namespace quv {

class GroupInfo;

// One web function of a role.
class FunctionUrlModel : public Model {
public:
    uint64_t funcId = 0;
    std::optional<std::string> url;
    std::optional<std::string> icon;
    bool isSelected = false;
    std::optional<std::string> name;
    QUV_MODEL(FunctionUrlModel, Model)
};

class RoleModel : public BaseModel {
public:
    std::string areaAbb;
    std::optional<std::string> avatarThumb;
    std::optional<std::string> avatar;
    int64_t classId = 0;
    std::string className;
    int64_t classStudents = 0;
    std::optional<std::string> classTeacher;
    bool ctdEnable = false;
    int64_t schoolId = 0;
    std::string schoolName;
    int64_t roleId = 0;
    std::string roleName;
    int32_t roleType = 0;
    uint64_t subRoleType = 0;
    std::optional<bool> isLogined;
    std::optional<std::string> gradeId;
    std::optional<std::string> gradeLevel;
    std::optional<std::string> gradebank;
    std::optional<bool> isChecking;
    // What the reply said; province() answers by edition instead.
    std::optional<std::string> provinceValue;
    int64_t studentId = 0;
    std::optional<std::string> signature;
    std::optional<std::string> ctdOpenUrl;
    std::string phone;
    std::string shortPhone;
    std::optional<std::string> relation;
    std::optional<std::string> stuNumber;
    std::optional<std::string> stuName;
    std::string studentICCardNum;
    int64_t userPoints = 0;
    bool isFreeUser = false;
    bool isBinding = false;
    bool isMobileNumber = false;
    int64_t accountId = 0;
    int64_t joinId = 0;
    bool canDelete = false;
    bool isComplete = false;
    int64_t joinClassState = 0;
    bool canUseOA = false;
    int64_t level = 0;
    bool isCommittee = false;
    int64_t committeeId = 0;
    std::optional<std::string> committeeJid;
    uint64_t hasAttendance = 0;
    std::string stuLocationNum;
    std::vector<std::shared_ptr<FunctionUrlModel>> functionUrlList;
    bool isFreeArea = false;
    // The role's address book held in memory: the leaf groups of the group
    // tree with their persons (built and installed by the contacts data
    // through QuvGlobal::updateCurrentRole; an installed list is never
    // changed). Neither in dictionaries nor in archives.
    std::vector<std::shared_ptr<GroupInfo>> cacheContacts;

    bool isParent() const { return roleType == 2; }
    bool isTeacher() const { return roleType == 1; }
    // "km", "wd", "ov" in their editions, "unknow" in every other.
    std::string province() const;

    bool isSelfWithRoleId(int64_t otherRoleId, int32_t otherRoleType) const;
    bool isSelfWithRole(const RoleModel& other) const;
    // The same role of the user's list: the same role id, role type and join id.
    bool hasSameIdsAs(const RoleModel& other) const {
        return roleId == other.roleId && roleType == other.roleType && joinId == other.joinId;
    }
    // An account with no school role yet.
    bool isOnlyAccountId() const;

    QUV_MODEL(RoleModel, BaseModel)
};

}  // namespace quv
