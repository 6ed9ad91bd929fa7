#pragma once
// Parameters and replies of the contacts module's group and class requests.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "data/RootModel.h"

namespace quv {

class ShortcutPersonModel;

// ---- Discussion groups and friends ----

// A person inside a request: "id" and "type".
class UserIdAndTypeParams : public Model {
public:
    int64_t userId = 0;
    int32_t userType = 0;
    static std::shared_ptr<UserIdAndTypeParams> createWithuserId(int64_t userId, int32_t userType);
    QUV_MODEL(UserIdAndTypeParams, Model)
};

class CreateGroupParams : public Model {
public:
    std::string name;
    // The chosen members, the creator not included.
    std::vector<std::shared_ptr<UserIdAndTypeParams>> users;
    QUV_MODEL(CreateGroupParams, Model)
};

// A change of a group; what is not set is not sent.
class ModifyGroupParams : public Model {
public:
    std::string groupId;
    std::optional<std::string> groupName;
    // Sent only when set (the field mechanism has no optional lists).
    std::optional<std::vector<std::shared_ptr<UserIdAndTypeParams>>> delUsers;
    std::optional<std::vector<std::shared_ptr<UserIdAndTypeParams>>> addUsers;
    nlohmann::json toDictionary() const override;
    QUV_MODEL(ModifyGroupParams, Model)
};

class AddFriendParams : public Model {
public:
    int64_t fuserId = 0;
    int32_t fuserType = 0;
    QUV_MODEL(AddFriendParams, Model)
};

// The SMS from strangers: from other operators and from outside the school.
class StrangeSMSCountModel : public RootModel {
public:
    int64_t otherOperatorSMS = 0;
    int64_t outsideSchoolSMS = 0;
    QUV_MODEL(StrangeSMSCountModel, RootModel)
};

// ---- Class groups and invitations ----

class ClassInfo4CodeModel;

// A class group's information; every field may be missing.
class ClassGroupInfoModel : public RootModel {
public:
    std::optional<std::string> intro;
    int64_t members = 0;
    int64_t notInClass = 0;
    int64_t inClass = 0;
    std::optional<std::string> school;
    std::optional<std::string> teacher;
    std::optional<std::string> thumb;
    // The class card of a code lookup.
    static std::shared_ptr<ClassGroupInfoModel> initWithClassInfo4CodeModel(const ClassInfo4CodeModel& found);
    QUV_MODEL(ClassGroupInfoModel, RootModel)
};

// The people in the class group and those of the class not in it yet.
class ClassGroupMembersMobel : public RootModel {
public:
    // Empty when the reply has no such list.
    std::vector<std::shared_ptr<ShortcutPersonModel>> items;
    std::vector<std::shared_ptr<ShortcutPersonModel>> notInItems;
    QUV_MODEL(ClassGroupMembersMobel, RootModel)
};

// The class code parents type; only "inviteCode" is required.
class ClassGroupInviteCodeModel : public RootModel {
public:
    bool canInviteUser = false;
    int64_t inviteCode = 0;
    QUV_MODEL(ClassGroupInviteCodeModel, RootModel)
};

// The class's invitation QR code; only its address may be missing.
class ClassGroupInviteQRModel : public RootModel {
public:
    bool canInviteUser = false;
    std::optional<std::string> inviteQRCode;
    QUV_MODEL(ClassGroupInviteQRModel, RootModel)
};

// The class a code names.
class ClassInfo4CodeModel : public RootModel {
public:
    int64_t classId = 0;
    std::optional<std::string> classThumb;
    std::optional<std::string> desc;
    std::optional<std::string> schoolName;
    std::optional<std::string> teacherName;
    QUV_MODEL(ClassInfo4CodeModel, RootModel)
};

}  // namespace quv
