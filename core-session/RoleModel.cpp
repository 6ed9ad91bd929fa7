/*
 * Maps a role and its web functions to reply dictionaries and archives, and answers identity
 * questions about a role. The field tables pair each member with a key and give separate
 * dictionary or archive keys where these differ. The predicates further down read the ids that the
 * tables fill and change nothing.
 */
#include "core-session/RoleModel.h"

#include "data/Edition.h"
#include "data/ModelFields.h"

namespace quv {

// An archive key is a stored format: funcId is read from "id" in a reply but kept as "functionId"
// in an archive, so renaming either key breaks only that side.
QUV_MODEL_FIELDS(FunctionUrlModel) {
    m.allOptional();
    m.field("funcId", &FunctionUrlModel::funcId).json("id").archive("functionId");
    m.field("url", &FunctionUrlModel::url).json("functionUrl").archive("functionUrl");
    m.field("icon", &FunctionUrlModel::icon).json("functionIconUrl").archive("functionIconUrl");
    m.field("isSelected", &FunctionUrlModel::isSelected).json("functionIsSelected").archive("functionIsSelected");
    m.field("name", &FunctionUrlModel::name).json("functionName").archive("functionName");
}

QUV_MODEL_FIELDS(RoleModel) {
    m.allOptional();
    m.field("areaAbb", &RoleModel::areaAbb);
    m.field("avatarThumb", &RoleModel::avatarThumb);
    m.field("avatar", &RoleModel::avatar);
    m.field("classId", &RoleModel::classId);
    m.field("className", &RoleModel::className).archive("classname");
    m.field("classStudents", &RoleModel::classStudents);
    m.field("classTeacher", &RoleModel::classTeacher);
    m.field("ctdEnable", &RoleModel::ctdEnable);
    m.field("schoolId", &RoleModel::schoolId);
    m.field("schoolName", &RoleModel::schoolName);
    // roleId and roleType are taken back out of the blanket allOptional, since isSelfWithRoleId
    // needs exactly this pair to tell one role from another.
    m.field("roleId", &RoleModel::roleId).json("userId").archive("userId").required();
    m.field("roleName", &RoleModel::roleName).json("userName").archive("userName");
    m.field("roleType", &RoleModel::roleType).json("userType").archive("userType").required();
    m.field("subRoleType", &RoleModel::subRoleType);
    m.field("isLogined", &RoleModel::isLogined).archive("kIsLogined");
    m.field("gradeId", &RoleModel::gradeId).archive("kGradeId");
    m.field("gradeLevel", &RoleModel::gradeLevel);
    // An unset gradebank is archived as "0", so unset and "0" look alike in an archive.
    m.field("gradebank", &RoleModel::gradebank).archive("kGradeBank").archiveWhenNil("0");
    m.field("isChecking", &RoleModel::isChecking);
    // The key "province" fills provinceValue, and the text is left out of archives.
    m.field("province", &RoleModel::provinceValue).notArchived();
    m.field("studentId", &RoleModel::studentId);
    m.field("signature", &RoleModel::signature).notArchived();
    m.field("ctdOpenUrl", &RoleModel::ctdOpenUrl);
    m.field("phone", &RoleModel::phone);
    m.field("shortPhone", &RoleModel::shortPhone);
    m.field("relation", &RoleModel::relation);
    m.field("stuNumber", &RoleModel::stuNumber);
    m.field("stuName", &RoleModel::stuName);
    m.field("studentICCardNum", &RoleModel::studentICCardNum);
    m.field("userPoints", &RoleModel::userPoints);
    m.field("isFreeUser", &RoleModel::isFreeUser);
    m.field("isBinding", &RoleModel::isBinding);
    m.field("isMobileNumber", &RoleModel::isMobileNumber);
    m.field("accountId", &RoleModel::accountId);
    m.field("joinId", &RoleModel::joinId);
    m.field("canDelete", &RoleModel::canDelete);
    m.field("isComplete", &RoleModel::isComplete);
    m.field("joinClassState", &RoleModel::joinClassState);
    m.field("canUseOA", &RoleModel::canUseOA);
    m.field("level", &RoleModel::level).archive("kUSER_Level");
    m.field("isCommittee", &RoleModel::isCommittee);
    m.field("committeeId", &RoleModel::committeeId);
    m.field("committeeJid", &RoleModel::committeeJid);
    m.field("hasAttendance", &RoleModel::hasAttendance);
    m.field("stuLocationNum", &RoleModel::stuLocationNum);
    m.field("functionUrlList", &RoleModel::functionUrlList).json("html5Items");
    m.field("isFreeArea", &RoleModel::isFreeArea);
}

// Depends on the edition alone, so two roles in the same edition get the same code whatever their
// replies said.
std::string RoleModel::province() const {
    const std::string name = edition::current();
    if (name == edition::kKesmar) return "km";
    if (name == edition::kWendaro || name == edition::kWendaroProvince) return "wd";
    if (name == edition::kOrvin) return "ov";
    return "unknow";
}

bool RoleModel::isSelfWithRoleId(int64_t otherRoleId, int32_t otherRoleType) const {
    return roleId == otherRoleId && roleType == otherRoleType;
}

// Prefers the role id and falls back to the join id for a role that has no role id yet. With
// other.roleId 12, both id and type must match; with other.roleId 0 and joinId 7 on both sides,
// the answer is true without looking at the type.
bool RoleModel::isSelfWithRole(const RoleModel& other) const {
    if (other.roleId > 0) return other.roleId == roleId && other.roleType == roleType;
    // Requiring a positive joinId keeps two roles that both lack one (0 and 0) from counting as
    // the same.
    if (other.roleId == 0 && joinId > 0) return other.joinId == joinId;
    return false;
}

// A pending join already rules this out: accountId 5 with joinId 3 gives false, accountId 5 with
// both other ids 0 gives true.
bool RoleModel::isOnlyAccountId() const {
    return accountId > 0 && roleId == 0 && joinId == 0;
}

}  // namespace quv
