#pragma once
// The types of the role's school address book: a person, a group, the group
// as lists and the contacts cache use it, the blocked state of a group type,
// the reply models of the address-book download and of the group requests,
// and the short member record of class groups.
//
// A model is filled from a reply dictionary or from a table row (whose
// column names are the same keys) and written back as that dictionary. The
// members that are not mapped (a group's child groups and members, the list
// flags, a person's sign-in status) are never read from or written to a
// dictionary, and a copy (copy()) leaves them empty.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "data/RootModel.h"
#include "platform/foundation/Date.h"

namespace quv {

class CommitteeModel;

// Person types of the address book.
namespace personType {
constexpr int32_t kTeacher = 1;
constexpr int32_t kParent = 2;
constexpr int32_t kStudent = 3;
constexpr int32_t kPublicAccount = 22;
}  // namespace personType

// Group types of the address book; a group whose `belong` is "0" is at the top.
namespace groupType {
constexpr int32_t kTeachers = 1;
constexpr int32_t kParents = 2;
constexpr int32_t kClass = 20;
constexpr int32_t kDiscussion = 21;
constexpr int32_t kChat = 24;
constexpr const char* kTopBelong = "0";
}  // namespace groupType

class PersonModel : public BaseModel {
public:
    int64_t personId = 0;  // "id"
    std::optional<std::string> name;
    // Every group the person belongs to, separated by "," (no blanks).
    std::optional<std::string> groupIds;
    int32_t type = 0;
    std::optional<std::string> avatar;
    std::optional<std::string> avatarThumb;
    std::optional<std::string> phone;
    std::optional<std::string> relation;
    std::optional<std::string> stuNumber;
    std::optional<std::string> stuName;
    std::optional<std::string> remarks;
    bool quvEnable = false;
    std::optional<std::string> signature;
    bool following = false;
    int64_t follows = 0;
    std::optional<std::string> ctd;
    int64_t studentId = 0;
    std::optional<std::string> jid;
    std::optional<std::string> shortPhone;

    // Not mapped: set by callers that build a person by hand.
    std::string stuLocationNum;
    std::string studentICCardNum;
    int64_t isLogin = 0;

    // "教师", "家长", "学生", or "其他" for any other type.
    std::string getUserTypeString() const;
    // YES for a type none of 1, 2, 3, 20, 21, 22.
    bool isNotExistUserType() const;
    // A new person with the mapped fields only.
    std::shared_ptr<PersonModel> copy() const;

    QUV_MODEL(PersonModel, BaseModel)
};

class GroupModel : public BaseModel {
public:
    std::string groupId;  // "id"; a class's parents' group carries the class id
    std::optional<std::string> name;
    std::optional<std::string> desc;
    std::string belong;  // the parent group's id; "0" at the top
    int32_t type = 0;
    int64_t creater = 0;
    int64_t createrType = 0;
    std::optional<std::string> thumb;
    int64_t count = 0;
    uint64_t status = 0;
    std::optional<std::string> jid;
    int64_t classId = 0;

    QUV_MODEL(GroupModel, BaseModel)
};

class GroupInfo : public GroupModel {
public:
    // Not mapped.
    std::vector<std::shared_ptr<GroupInfo>> childGroups;
    std::vector<std::shared_ptr<PersonModel>> persons;
    bool isOpen = false;
    bool isSelected = false;
    std::optional<platform::Date> dt;

    // A new group with the fields of a group model (or of a group: the
    // mapped ones only).
    static std::shared_ptr<GroupInfo> fromGroup(const GroupModel& group);
    std::shared_ptr<GroupInfo> copy() const { return fromGroup(*this); }

    QUV_MODEL(GroupInfo, GroupModel)
};

// A group with its conversation's newest message, from one row of the
// groups table joined with the message table. The message is whatever the
// message data makes of the row (contacts/MessageDataForContacts.h); nil
// for a group without messages.
class GroupNRecentMsgModel : public GroupInfo {
public:
    std::shared_ptr<BaseModel> recentMessage;

    // The group from `groupRow`, the message from `messageRow` (a message
    // row with "unReadCount") when its "msgId" is a non-empty text.
    static std::shared_ptr<GroupNRecentMsgModel> fromRows(const nlohmann::json& groupRow,
                                                          const nlohmann::json& messageRow);

    QUV_MODEL(GroupNRecentMsgModel, GroupInfo)

protected:
    // Reading one dictionary fills the group and, from the same dictionary,
    // the message.
    bool didFillFromDictionary(const nlohmann::json& dict, std::string* error) override;
};

// The blocked state of one group type: status 1 means blocked.
class GroupStatusModel : public BaseModel {
public:
    int32_t type = 0;
    uint64_t status = 0;
    QUV_MODEL(GroupStatusModel, BaseModel)
};

// The address-book download's reply.
class ContactModel : public RootModel {
public:
    std::vector<std::shared_ptr<GroupModel>> groups;
    std::vector<std::shared_ptr<PersonModel>> contacts;
    std::vector<std::shared_ptr<GroupStatusModel>> disableGroups;
    QUV_MODEL(ContactModel, RootModel)
};

// The reply of creating a discussion group.
class GroupIdNJidModel : public RootModel {
public:
    std::optional<std::string> groupId;
    std::optional<std::string> jid;
    QUV_MODEL(GroupIdNJidModel, RootModel)
};

// The reply of a group's member list.
class GroupMembersModel : public RootModel {
public:
    std::vector<std::shared_ptr<PersonModel>> users;
    QUV_MODEL(GroupMembersModel, RootModel)
};

// The short member record of class-group member lists.
class ShortcutPersonModel : public BaseModel {
public:
    int64_t userId = 0;
    std::string userName;
    std::string userThumb;
    int32_t userType = 0;
    // The short record of a committee member.
    static std::shared_ptr<ShortcutPersonModel> initWithCommitteeModel(const CommitteeModel& member);
    QUV_MODEL(ShortcutPersonModel, BaseModel)
};

// One member's sign-in status from the members'-status request.
class ContactOnLineModel : public BaseModel {
public:
    int64_t userId = 0;
    int64_t userType = 0;
    int64_t status = 0;
    QUV_MODEL(ContactOnLineModel, BaseModel)
};

// A group named inside a request (receiver groups of group SMS and notices).
class GroupParams : public Model {
public:
    std::string groupId;
    int32_t groupType = 0;
    QUV_MODEL(GroupParams, Model)
};

// Splits a "," list as the address book does: an empty text is one empty piece.
std::vector<std::string> splitGroupIds(const std::string& text);

// Sorts persons or groups by name in pinyin order, keeping the order of equals.
void sortPersonsByName(std::vector<std::shared_ptr<PersonModel>>& persons);
void sortGroupsByName(std::vector<std::shared_ptr<GroupInfo>>& groups);

}  // namespace quv
