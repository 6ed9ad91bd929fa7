/*
 * Names the JSON fields of the contacts requests and replies and builds a few of these models from
 * loose values. The field blocks drive the conversion between members and dictionary keys, where a
 * field not marked optional is a required one. What the blocks can't express, the two optional
 * user lists of a group change, is added by hand in toDictionary().
 */
#include "contacts/ContactRequestModels.h"

#include "contacts/ContactModels.h"
#include "data/ModelFields.h"

namespace quv {

QUV_MODEL_FIELDS(UserIdAndTypeParams) {
    m.field("userId", &UserIdAndTypeParams::userId).json("id");
    m.field("userType", &UserIdAndTypeParams::userType).json("type");
}

std::shared_ptr<UserIdAndTypeParams> UserIdAndTypeParams::createWithuserId(int64_t userId, int32_t userType) {
    auto params = std::make_shared<UserIdAndTypeParams>();
    params->userId = userId;
    params->userType = userType;
    return params;
}

QUV_MODEL_FIELDS(CreateGroupParams) {
    m.field("name", &CreateGroupParams::name);
    m.field("users", &CreateGroupParams::users);
}

QUV_MODEL_FIELDS(ModifyGroupParams) {
    m.field("groupId", &ModifyGroupParams::groupId);
    m.field("groupName", &ModifyGroupParams::groupName).optional();
}

nlohmann::json ModifyGroupParams::toDictionary() const {
    // The base writes the fields listed above; the user lists are not among them and are added
    // afterwards.
    nlohmann::json dict = Model::toDictionary();
    auto list = [](const std::vector<std::shared_ptr<UserIdAndTypeParams>>& users) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& user : users) {
            // Null users are left out, so the array may be shorter than the list.
            if (user) out.push_back(user->toDictionary());
        }
        return out;
    };
    // Set and empty are different: an unset list leaves the key out, a set but empty one is sent
    // as [].
    if (delUsers) dict["delUsers"] = list(*delUsers);
    if (addUsers) dict["addUsers"] = list(*addUsers);
    return dict;
}

QUV_MODEL_FIELDS(AddFriendParams) {
    m.field("fuserId", &AddFriendParams::fuserId);
    m.field("fuserType", &AddFriendParams::fuserType);
}

QUV_MODEL_FIELDS(StrangeSMSCountModel) {
    m.field("otherOperatorSMS", &StrangeSMSCountModel::otherOperatorSMS).optional();
    m.field("outsideSchoolSMS", &StrangeSMSCountModel::outsideSchoolSMS).optional();
}

QUV_MODEL_FIELDS(ClassGroupInfoModel) {
    m.allOptional();
    m.field("intro", &ClassGroupInfoModel::intro);
    m.field("members", &ClassGroupInfoModel::members);
    m.field("notInClass", &ClassGroupInfoModel::notInClass);
    m.field("inClass", &ClassGroupInfoModel::inClass);
    m.field("school", &ClassGroupInfoModel::school);
    m.field("teacher", &ClassGroupInfoModel::teacher);
    m.field("thumb", &ClassGroupInfoModel::thumb);
}

// The lookup has no member counts, so members, notInClass and inClass stay 0 in the result. The
// class id is not carried over; a caller that needs it must keep the lookup's model.
std::shared_ptr<ClassGroupInfoModel> ClassGroupInfoModel::initWithClassInfo4CodeModel(
    const ClassInfo4CodeModel& found) {
    auto info = std::make_shared<ClassGroupInfoModel>();
    info->intro = found.desc;
    info->school = found.schoolName;
    info->teacher = found.teacherName;
    info->thumb = found.classThumb;
    return info;
}

QUV_MODEL_FIELDS(ClassGroupMembersMobel) {
    m.field("items", &ClassGroupMembersMobel::items).optional();
    m.field("notInItems", &ClassGroupMembersMobel::notInItems).optional();
}

QUV_MODEL_FIELDS(ClassGroupInviteCodeModel) {
    m.allOptional();
    m.field("canInviteUser", &ClassGroupInviteCodeModel::canInviteUser);
    // Takes this one field back out of allOptional() above, so a reply without a code does not
    // count as complete.
    m.field("inviteCode", &ClassGroupInviteCodeModel::inviteCode).required();
}

QUV_MODEL_FIELDS(ClassGroupInviteQRModel) {
    m.field("canInviteUser", &ClassGroupInviteQRModel::canInviteUser);
    m.field("inviteQRCode", &ClassGroupInviteQRModel::inviteQRCode).optional();
}

QUV_MODEL_FIELDS(ClassInfo4CodeModel) {
    m.field("classId", &ClassInfo4CodeModel::classId);
    m.field("classThumb", &ClassInfo4CodeModel::classThumb).optional();
    m.field("desc", &ClassInfo4CodeModel::desc).optional();
    m.field("schoolName", &ClassInfo4CodeModel::schoolName).optional();
    m.field("teacherName", &ClassInfo4CodeModel::teacherName).optional();
}

}  // namespace quv
