#pragma once
// The four address-book tables of the role database: "persons", "groups",
// "groupPerson" (who belongs to which group; a person is identified by id
// and type together) and "disableGroup" (which group types are blocked).
//
// Every operation acts on the database open at the time of the call; the
// forms that take a DBHelperImp write through that one object, so the
// download addresses all tables through the same database. Every value
// travels bound (a group id holding a quote selects that group only); ids
// keep all 64 bits. Failures answer NO, nil or an empty list and never
// throw. Each batch form is one transaction of its own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/BaseModel.h"
#include "data/BaseTable.h"

namespace quv {

class PersonModel;
class GroupModel;
class GroupInfo;
class GroupNRecentMsgModel;
class GroupStatusModel;

// The declared row of "groupPerson" (the table's operations write plain values).
class GroupPersonTableRow : public TableRow {
public:
    std::string groupId;
    int64_t personId = 0;
    QUV_MODEL(GroupPersonTableRow, TableRow)
};

class PersonTable : public BaseTable {
public:
    static std::shared_ptr<PersonTable> sharedPersonTable();
    PersonTable();

    // Insert, or update the row of the person's id.
    bool inserPerson(const PersonModel& person);
    // One row per person in one transaction, without looking for existing rows.
    bool inserPersons(const std::vector<std::shared_ptr<PersonModel>>& persons);
    bool inserPersons(const std::vector<std::shared_ptr<PersonModel>>& persons, DBHelperImp& imp);
    // Leaves the table as emptying it and inserting these persons would, in
    // one transaction, writing only the rows that differ where it can.
    bool replacePersons(const std::vector<std::shared_ptr<PersonModel>>& persons, DBHelperImp& imp);
    // Sets "following" on the row of that id and type.
    bool setFollow(int64_t follow, int64_t personId, int32_t personType);
    // The person of that id and type, or nil. The text form compares the
    // text as the id column does (a number's digits find it).
    std::shared_ptr<PersonModel> getPersonModelById(int64_t personId, int32_t personType);
    std::shared_ptr<PersonModel> getPersonModelById(const std::string& personId, int32_t personType);
    // The persons whose id is in a "," list, in table order.
    std::vector<std::shared_ptr<PersonModel>> getPersonModelIn(const std::string& ids);
    // One person per student id of a "," list.
    std::vector<std::shared_ptr<PersonModel>> getPersonWithStudentIdIn(const std::string& studentIds);
    // Every person, in pinyin order of name.
    std::vector<std::shared_ptr<PersonModel>> allPersons();

protected:
    ColumnTypes columnTypes() const override;
    bool upgradeFromVersion(int64_t storedVersion) override;
};

class GroupTable : public BaseTable {
public:
    static std::shared_ptr<GroupTable> sharedGroupTable();
    GroupTable();

    // Insert, or update every row of the group's id (of any type).
    bool insertGroup(const GroupModel& group);
    // In one transaction: update the row of each group's id and type, or insert it.
    bool insertGroups(const std::vector<std::shared_ptr<GroupModel>>& groups);
    bool insertGroups(const std::vector<std::shared_ptr<GroupModel>>& groups, DBHelperImp& imp);
    // Leaves the table as emptying it and saving these groups (insertGroups)
    // would, in one transaction, writing only the rows that differ where it can.
    bool replaceGroups(const std::vector<std::shared_ptr<GroupModel>>& groups, DBHelperImp& imp);
    // Deletes every row of that id.
    bool deleteGroup(const std::string& groupId);
    // Deletes the groups of those types below the top level.
    bool deleteGroupInGroupType(const std::vector<int32_t>& groupTypes, DBHelperImp& imp);
    std::shared_ptr<GroupInfo> getGroupByGroupId(const std::string& groupId);
    std::shared_ptr<GroupInfo> getGroupByGroupId(const std::string& groupId, int32_t groupType);
    // Every group in table order.
    std::vector<std::shared_ptr<GroupInfo>> getAllGroup();
    // Class and discussion groups below the top level, in pinyin order of name.
    std::vector<std::shared_ptr<GroupInfo>> getAllCustomerGroup();
    // The top-level groups (other than a group "0"), ordered by "belong".
    std::vector<std::shared_ptr<GroupInfo>> getTopGroup();
    // The children of a group (other than a group "0"), in pinyin order of name.
    std::vector<std::shared_ptr<GroupInfo>> getAllChildGroupByParentGroupId(const std::string& parentGroupId);
    bool changeGroupName(const std::string& name, const std::string& groupId);
    bool changeGroupThumb(const std::string& thumb, const std::string& groupId, int32_t groupType);
    // Adds the count to the group's member count (negative to subtract).
    bool addGroupPersonCount(int64_t count, const std::string& groupId);
    // The groups of the type below the top level, each with its
    // conversation's newest message and unread count (sub send type -1:
    // any); groups with the newest messages first, groups without after.
    std::vector<std::shared_ptr<GroupNRecentMsgModel>> getGroupNRecentMsgByGroupType(int32_t groupType,
                                                                                     uint64_t sendType,
                                                                                     int64_t subSendType);

    // The table, and an index of its ids and types.
    bool createTableIfNotExist() override;

protected:
    ColumnTypes columnTypes() const override;
    bool upgradeFromVersion(int64_t storedVersion) override;
};

class GroupPersonTable : public BaseTable {
public:
    static std::shared_ptr<GroupPersonTable> sharedGroupPersonTable();
    GroupPersonTable();

    // Insert, or rewrite the identical row.
    bool insertPerson(int64_t personId, int32_t personType, const std::string& groupId);
    // One row per person for that group, in one transaction (update or insert).
    bool insertPersons(const std::vector<std::shared_ptr<PersonModel>>& persons, const std::string& groupId);
    // One row per person and per piece of its "groupIds", in one
    // transaction, without looking for existing rows.
    bool insertPersons(const std::vector<std::shared_ptr<PersonModel>>& persons);
    bool insertPersons(const std::vector<std::shared_ptr<PersonModel>>& persons, DBHelperImp& imp);
    // Leaves the table as emptying it and inserting the persons' memberships
    // would, in one transaction, writing only the rows that differ where it can.
    bool replacePersons(const std::vector<std::shared_ptr<PersonModel>>& persons, DBHelperImp& imp);
    bool removePerson(int64_t personId, const std::string& groupId);
    bool removeAllPersonFromGroup(const std::string& groupId);
    // The group's members (persons matched on id and type), in pinyin order
    // of name; with `excludeSelf` without the rows of the signed-in role's id.
    std::vector<std::shared_ptr<PersonModel>> getPersonsByGroupId(const std::string& groupId, bool excludeSelf = false);

protected:
    ColumnTypes columnTypes() const override;
    bool upgradeFromVersion(int64_t storedVersion) override;
};

class DisableGroupTable : public BaseTable {
public:
    static std::shared_ptr<DisableGroupTable> sharedDisableGroupTable();
    DisableGroupTable();

    // One row per status in one transaction; nothing for an empty list.
    bool insertGroupStatus(const std::vector<std::shared_ptr<GroupStatusModel>>& statuses);
    bool insertGroupStatus(const std::vector<std::shared_ptr<GroupStatusModel>>& statuses, DBHelperImp& imp);
    // Leaves the table as emptying it and inserting these statuses would, in
    // one transaction, writing only the rows that differ where it can.
    bool replaceGroupStatus(const std::vector<std::shared_ptr<GroupStatusModel>>& statuses, DBHelperImp& imp);
    std::shared_ptr<GroupStatusModel> getGroupStatusByType(int32_t groupType);

protected:
    ColumnTypes columnTypes() const override;
};

}  // namespace quv
