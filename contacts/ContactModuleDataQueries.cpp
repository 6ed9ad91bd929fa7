// The local queries of the address book: the cache of the current role and
// the contact tables, never the server.
#include <nlohmann/json.hpp>

#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "contacts/ContactTables.h"
#include "contacts/MessageDataForContacts.h"

namespace quv {

namespace {

using GroupList = ContactModuleData::GroupList;

// Null entries are dropped and the order of the cache is kept. The pointers go into the result as
// they are, so the groups are shared with the list cacheContacts() gave: a caller that wants to
// change one needs the copying queries below instead.
template <class Keep>
GroupList cacheWhere(Keep keep) {
    GroupList result;
    for (const auto& group : ContactModuleData::cacheContacts()) {
        if (group && keep(*group)) result.push_back(group);
    }
    return result;
}

// Copies of the cache's groups that pass, the signed-in user removed from each.
template <class Keep>
GroupList copiesWithoutSelfWhere(Keep keep) {
    GroupList result;
    for (const auto& copy : ContactModuleData::copyGroups(ContactModuleData::cacheContacts())) {
        // The copies are dereferenced without a null test, so this counts on copyGroups() handing
        // out no null entry. Testing before the removal spares the work on groups that are not
        // wanted.
        if (!keep(*copy)) continue;
        // The removal changes the group it is given, hence the copy. The group stays in the result
        // even when nobody is left in it.
        ContactModuleData::removeLoginUserFromGroup(copy);
        result.push_back(copy);
    }
    return result;
}

bool isTeachersOrParents(const GroupInfo& g) {
    return g.type == groupType::kTeachers || g.type == groupType::kParents;
}

// Compares the parent id alone. The queries that use it leave out top-level groups of a matching
// type.
bool belowTop(const GroupInfo& g) {
    return g.belong != groupType::kTopBelong;
}

// A container that exists only in a result: a name, a type, children.
std::shared_ptr<GroupInfo> container(const char* name, int32_t type, GroupList children) {
    // The group id is not set, so a container can't be looked up in the tables; it is told from
    // its siblings by type and name.
    auto group = std::make_shared<GroupInfo>();
    group->name = name;
    group->type = type;
    group->childGroups = std::move(children);
    return group;
}

}  // namespace

// ---- The cache ----

GroupList ContactModuleData::getAllClass() {
    // No belowTop() test here: a class group at the top level is part of this list, while
    // getAllGroups() leaves it out.
    return cacheWhere([](const GroupInfo& g) { return g.type == groupType::kClass; });
}

GroupList ContactModuleData::getAllParent() {
    return cacheWhere([](const GroupInfo& g) { return g.type == groupType::kParents; });
}

GroupList ContactModuleData::getAllTeacher() {
    return cacheWhere([](const GroupInfo& g) { return g.type == groupType::kTeachers; });
}

GroupList ContactModuleData::getAllTeacherAndParent() {
    return cacheWhere(isTeachersOrParents);
}

GroupList ContactModuleData::getAllGroups() {
    return cacheWhere([](const GroupInfo& g) {
        return (g.type == groupType::kClass || g.type == groupType::kDiscussion) && belowTop(g);
    });
}

GroupList ContactModuleData::getAllCustomGroup() {
    // The same as getAllGroups() without the class groups.
    return cacheWhere([](const GroupInfo& g) { return g.type == groupType::kDiscussion && belowTop(g); });
}

GroupList ContactModuleData::getGroupByGroupType(int32_t type) {
    return cacheWhere([type](const GroupInfo& g) { return g.type == type; });
}

GroupList ContactModuleData::getAllParentNotIncludeSelf() {
    return copiesWithoutSelfWhere([](const GroupInfo& g) { return g.type == groupType::kParents; });
}

GroupList ContactModuleData::getAllTeacherNotIncludeSelf() {
    return copiesWithoutSelfWhere([](const GroupInfo& g) { return g.type == groupType::kTeachers; });
}

GroupList ContactModuleData::getAllTeacherAndParentNotIncludeSelf() {
    return copiesWithoutSelfWhere(isTeachersOrParents);
}

GroupList ContactModuleData::getClassParentNotIncludeSelfWithClassId(const std::string& classId) {
    // The type is tested along with the id because groups of different types may carry the same
    // id. The first match ends the search, so the list holds one group or none.
    for (const auto& copy : copyGroups(cacheContacts())) {
        if (copy->type != groupType::kParents || copy->groupId != classId) continue;
        removeLoginUserFromGroup(copy);
        return {copy};
    }
    return {};
}

// ---- The tables ----

std::shared_ptr<GroupInfo> ContactModuleData::getGroupInfoByGroupId(const std::string& groupId) {
    // Without a type the id alone decides, and the first row found wins. Children are loaded one
    // level deep, as bare rows: their own children and persons are not read here.
    auto group = GroupTable::sharedGroupTable()->getGroupByGroupId(groupId);
    if (!group) return nullptr;
    group->childGroups = GroupTable::sharedGroupTable()->getAllChildGroupByParentGroupId(groupId);
    group->persons = GroupPersonTable::sharedGroupPersonTable()->getPersonsByGroupId(groupId);
    return group;
}

std::shared_ptr<GroupInfo> ContactModuleData::getGroupInfoByGroupId(const std::string& groupId, int32_t type,
                                                                    bool withPerson) {
    auto group = GroupTable::sharedGroupTable()->getGroupByGroupId(groupId, type);
    // The flag governs the child groups as well as the persons; without it the caller gets the
    // bare table row. A missing group comes back as null either way.
    if (!group || !withPerson) return group;
    group->childGroups = GroupTable::sharedGroupTable()->getAllChildGroupByParentGroupId(groupId);
    group->persons = GroupPersonTable::sharedGroupPersonTable()->getPersonsByGroupId(groupId);
    return group;
}

std::shared_ptr<PersonModel> ContactModuleData::getContactInfoByContactId(int64_t contactId, int32_t personType) {
    return PersonTable::sharedPersonTable()->getPersonModelById(contactId, personType);
}

std::shared_ptr<PersonModel> ContactModuleData::getContactInfoByContactId(const std::string& contactId,
                                                                          int32_t personType) {
    return PersonTable::sharedPersonTable()->getPersonModelById(contactId, personType);
}

std::optional<ContactModuleData::PersonList> ContactModuleData::getPersonsByMultiSendGroupId(
    const std::string& multiSendGroupId) {
    // "ALL" is not looked up as a group. The nullopt tells the caller that no list was made, which
    // differs from an empty list, a group that has no persons.
    if (multiSendGroupId == "ALL") return std::nullopt;
    auto persons = MessageDataForContacts::current()->getPersonsByMultiSendGroupId(multiSendGroupId);
    sortPersonsByName(persons);
    return persons;
}

GroupList ContactModuleData::getGroupsByMultiSendGroupId(const std::string& multiSendGroupId) {
    // "ALL" is answered from the cache and returns before the loop, so those groups are not given
    // persons from the table here.
    if (multiSendGroupId == "ALL") return getAllGroups();
    auto groups = MessageDataForContacts::current()->getContactGroupsByMultiSendGroupId(multiSendGroupId);
    for (const auto& group : groups) {
        // A null entry is passed over but stays in the list, so callers must expect one.
        if (group) group->persons = GroupPersonTable::sharedGroupPersonTable()->getPersonsByGroupId(group->groupId);
    }
    return groups;
}

std::vector<std::shared_ptr<MultiSendGroupInfo>> ContactModuleData::getMultiSendGroup() {
    std::vector<std::shared_ptr<MultiSendGroupInfo>> result;
    for (const auto& row : MessageDataForContacts::current()->multiSendGroupRows()) {
        auto info = modelFromDictionary<MultiSendGroupInfo>(row);
        // A row that gives no model is skipped and does not end the whole query.
        if (!info) continue;
        std::string uuid = std::to_string(info->uuid);
        // The text of a number is never "ALL", so both calls look up this very group and the
        // fallback to an empty list is not taken.
        info->persons = getPersonsByMultiSendGroupId(uuid).value_or(PersonList());
        info->groups = getGroupsByMultiSendGroupId(uuid);
        result.push_back(std::move(info));
    }
    return result;
}

GroupList ContactModuleData::getLocalCustomerGroupWithoutPerson() {
    GroupList classes, others;
    // The table query has sorted the groups by name, and splitting them keeps that order. With
    // class A, discussion B and class C, the first container holds A and C, the second B.
    for (const auto& group : GroupTable::sharedGroupTable()->getAllCustomerGroup()) {
        if (group->type == groupType::kClass) classes.push_back(group);
        if (group->type == groupType::kDiscussion) others.push_back(group);
    }
    GroupList result;
    // An empty kind gets no container, so the result has zero, one or two entries, classes first.
    if (!classes.empty()) result.push_back(container("我的班级群", groupType::kClass, std::move(classes)));
    if (!others.empty()) result.push_back(container("其他群", groupType::kDiscussion, std::move(others)));
    return result;
}

GroupList ContactModuleData::getLocalDiscussionGroupWithoutPerson() {
    GroupList discussions;
    for (const auto& group : GroupTable::sharedGroupTable()->getAllCustomerGroup()) {
        if (group->type == groupType::kDiscussion) discussions.push_back(group);
    }
    // No discussion groups means an empty list, not an empty container.
    if (discussions.empty()) return {};
    return {container("讨论组", groupType::kDiscussion, std::move(discussions))};
}

std::vector<std::shared_ptr<GroupNRecentMsgModel>> ContactModuleData::getGroupNRecentChatByGroupType(
    int32_t type, uint64_t sendType, int64_t subSendType) {
    auto rows = GroupTable::sharedGroupTable()->getGroupNRecentMsgByGroupType(type, sendType, subSendType);
    auto messages = MessageDataForContacts::current();
    for (const auto& row : rows) {
        // A group without a recent message stays in the rows; there is just nothing to fill in.
        if (row->recentMessage) messages->fillMessageInfo(row->recentMessage);
    }
    return rows;
}

// Changes the group it is given, so a group shared with the cache would lose those persons there
// too. Null persons go as well; child groups are not touched.
void ContactModuleData::removeNotSmsUserWithGroupInfo(const std::shared_ptr<GroupInfo>& group) {
    if (!group || group->persons.empty()) return;
    PersonList users;
    for (const auto& person : group->persons) {
        if (person && person->quvEnable) users.push_back(person);
    }
    group->persons = std::move(users);
}

}  // namespace quv
