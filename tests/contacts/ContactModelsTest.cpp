// The address book's models and its group tree: what makes a model, what a
// copy carries, and which groups reach the cache, for trees as the server
// sends them and for trees it should never send.
#include "tests/contacts/ContactsFixture.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// An element that does not map fails the test but is left out of the list, so callers never meet a
// null group. The order of the input is kept, and the cache expectations depend on it.
ContactModuleData::GroupList groupsFrom(const json& list) {
    ContactModuleData::GroupList groups;
    for (const auto& each : list) {
        auto group = modelFromDictionary<GroupInfo>(each);
        EXPECT_TRUE(group) << each.dump();
        if (group) groups.push_back(group);
    }
    return groups;
}

// Unlike groupsFrom, this drops an element that does not map without failing the test. A mistyped
// person in a case therefore shows up later, as a missing member.
ContactModuleData::PersonList personsFrom(const json& list) {
    ContactModuleData::PersonList persons;
    for (const auto& each : list) {
        if (auto person = modelFromDictionary<PersonModel>(each)) persons.push_back(person);
    }
    return persons;
}

}  // namespace

class ContactModels : public ContactsTest {};

TEST_F(ContactModels, WhatMakesAModel) {
    // The three flags say which of PersonModel, GroupInfo and GroupStatusModel must come out of
    // the same dictionary. Each row is tried against all three.
    struct Case {
        const char* name;
        json dict;
        bool person, group, status;
    };
    // Kept apart from the table because the check on "count" below starts from the same
    // dictionary. It carries an id and a type, so it passes as a person too.
    const json fullGroup = groupJson("5", "0", 1, "老师");
    const Case cases[] = {
        {"a person needs only id and type", {{"id", 1}, {"type", 2}}, true, false, false},
        {"a person without type", {{"id", 1}, {"name", "甲"}}, false, false, false},
        {"a person with a null id", {{"id", nullptr}, {"type", 2}}, false, false, false},
        {"a whole group", fullGroup, true, true, true},
        {"a status", {{"type", 20}, {"status", 1}}, false, false, true},
        {"a status without status", {{"type", 20}}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(modelFromDictionary<PersonModel>(c.dict) != nullptr, c.person);
        EXPECT_EQ(modelFromDictionary<GroupInfo>(c.dict) != nullptr, c.group);
        EXPECT_EQ(modelFromDictionary<GroupStatusModel>(c.dict) != nullptr, c.status);
    }
    json withoutCount = fullGroup;
    // With one key taken out of an otherwise whole group, a null result can be due to "count"
    // alone.
    withoutCount.erase("count");
    EXPECT_EQ(modelFromDictionary<GroupModel>(withoutCount), nullptr);
    // A reply whose every element maps, or none at all.
    EXPECT_TRUE(modelFromDictionary<ContactModel>(schoolBook()));
    json broken = schoolBook();
    // The added contact has an id but no type, like the second row of the table. One such element
    // makes the whole reply null; it is not skipped.
    broken["contacts"].push_back({{"id", 1}});
    EXPECT_EQ(modelFromDictionary<ContactModel>(broken), nullptr);
    json noGroups = schoolBook();
    noGroups.erase("groups");
    EXPECT_EQ(modelFromDictionary<ContactModel>(noGroups), nullptr);

    // Labels of person types.
    const std::pair<int32_t, std::string> labels[] = {{1, "教师"}, {2, "家长"}, {3, "学生"}, {22, "其他"}, {0, "其他"}};
    // Types 22 and 0 share the label "其他", so the label cannot tell a known type from an unknown
    // one. The two loops below check that separately.
    for (const auto& [type, label] : labels) {
        PersonModel person;
        person.type = type;
        EXPECT_EQ(person.getUserTypeString(), label);
    }
    // Type 22 counts as existing here although its label above is "其他".
    for (int32_t type : {1, 2, 3, 20, 21, 22}) {
        PersonModel person;
        person.type = type;
        EXPECT_FALSE(person.isNotExistUserType()) << type;
    }
    for (int32_t type : {0, 4}) {
        PersonModel person;
        person.type = type;
        EXPECT_TRUE(person.isNotExistUserType()) << type;
    }
}

// Copies carry the mapped fields only; the cache is never changed through them.
TEST_F(ContactModels, CopiesCarryTheMappedFieldsOnly) {
    auto group = modelFromDictionary<GroupInfo>(groupJson("21", "2", 2, "一班家长"));
    auto self = modelFromDictionary<PersonModel>(personJson(7001, "本人", "21"));
    auto other = modelFromDictionary<PersonModel>(personJson(6001, "别人", "21"));
    // These two values are set by hand after mapping, so they stand for state that toDictionary
    // does not carry. The copy must come back with 0 and an empty text.
    self->isLogin = 1;
    self->stuLocationNum = "L1";
    group->persons = {self, other};
    group->childGroups = {modelFromDictionary<GroupInfo>(groupJson("211", "21", 2, "子"))};
    // The child gets a member of its own so that the copy's empty child list below means
    // something: persons are copied for the group itself, not for its children.
    group->childGroups[0]->persons = {other};
    group->isOpen = true;
    group->isSelected = true;

    auto copies = ContactModuleData::copyGroups({group});
    ASSERT_EQ(copies.size(), 1u);
    auto copy = copies[0];
    // A new object with an equal dictionary: the mapped fields agree while the open and selected
    // flags fall back to false.
    EXPECT_NE(copy, group);
    EXPECT_EQ(copy->toDictionary(), group->toDictionary());
    EXPECT_FALSE(copy->isOpen);
    EXPECT_FALSE(copy->isSelected);
    ASSERT_EQ(copy->persons.size(), 2u);
    // The persons are new objects as well. Sharing them would let a change made through the copy
    // reach the cached group.
    EXPECT_NE(copy->persons[0], self);
    EXPECT_EQ(copy->persons[0]->isLogin, 0);
    EXPECT_TRUE(copy->persons[0]->stuLocationNum.empty());
    ASSERT_EQ(copy->childGroups.size(), 1u);
    EXPECT_TRUE(copy->childGroups[0]->persons.empty());  // one level only

    // The signed-in parent leaves the copy, not the group.
    ContactModuleData::removeLoginUserFromGroup(copy);
    // Person 7001 matches the signed-in user by id and type and goes, which leaves 6001. The
    // source group still lists both, because the removal worked on the copy's own list.
    EXPECT_EQ(idsOf(copy->persons), (std::vector<int64_t>{6001}));
    EXPECT_EQ(idsOf(group->persons), (std::vector<int64_t>{7001, 6001}));
    // The same id with another type is somebody else.
    auto asTeacher = group->copy();
    // The last argument makes this 7001 a teacher. Matching by id alone would remove him, and the
    // size below would be 0.
    asTeacher->persons = {modelFromDictionary<PersonModel>(personJson(7001, "同号老师", "21", 1))};
    ContactModuleData::removeLoginUserFromGroup(asTeacher);
    EXPECT_EQ(asTeacher->persons.size(), 1u);
    // A null group must be accepted. There is no result to compare, so the call passes by
    // returning.
    ContactModuleData::removeLoginUserFromGroup(nullptr);
}

// Which groups the cache lists: the leaves reached from the top, depth
// first, each once, with the persons that name them.
TEST_F(ContactModels, TheCacheListsTheLeavesReachedFromTheTop) {
    // The cache lists group ids in the expected order. Members are compared just for the groups
    // named in the map; a group left out of it is not checked for persons.
    struct Case {
        const char* name;
        json groups;
        json persons;
        std::vector<std::string> cache;
        std::map<std::string, std::vector<int64_t>> members = {};
    };
    // In the first case person 1 names groups 3 and 21; 3 does not exist, so he appears under 21
    // alone. Person 2 names 21 and 22 and appears under both. Person 3 names 2, which has children
    // and is no leaf, so he appears nowhere.
    const std::vector<Case> cases = {
        {.name = "a top-level leaf is listed; a top with children only through them",
         .groups = {groupJson("1", "0", 1, "老师"), groupJson("2", "0", 2, "家长"), groupJson("21", "2", 2, "一班"),
                    groupJson("22", "2", 2, "二班")},
         .persons = {personJson(1, "甲", "3,21"), personJson(2, "乙", "21,22"), personJson(3, "丙", "2")},
         .cache = {"1", "21", "22"},
         .members = {{"21", {1, 2}}, {"22", {2}}}},
        {.name = "a group whose parent does not exist stays out",
         .groups = {groupJson("1", "0", 1, "老师"), groupJson("5", "4", 1, "无父")},
         .persons = json::array({personJson(1, "甲", "5")}),
         .cache = {"1"}},
        {.name = "a looping pair and a group that is its own parent stay out",
         .groups = {groupJson("7", "8", 2, "甲"), groupJson("8", "7", 2, "乙"), groupJson("9", "9", 2, "自己"),
                    groupJson("1", "0", 1, "老师")},
         .persons = json::array({personJson(1, "甲", "7,8,9,1")}),
         .cache = {"1"},
         .members = {{"1", {1}}}},
        {.name = "the top's own id is no group of the tree",
         .groups = {groupJson("0", "0", 1, "顶"), groupJson("1", "0", 1, "老师")},
         .persons = json::array({personJson(1, "甲", "0,1")}),
         .cache = {"1"}},
        {.name = "an id under two types: each group once, no loop",
         .groups = {groupJson("5", "0", 1, "老师"), groupJson("6", "5", 1, "数学"), groupJson("5", "0", 20, "班级"),
                    groupJson("5", "5", 21, "自指")},
         .persons = json::array({personJson(1, "甲", "6")}),
         .cache = {"6", "5", "5"},
         .members = {{"6", {1}}}},
        {.name = "a deep chain",
         .groups = {groupJson("1", "0", 1, "一"), groupJson("2", "1", 1, "二"), groupJson("3", "2", 1, "三"),
                    groupJson("4", "3", 1, "四")},
         .persons = {personJson(1, "甲", "4"), personJson(2, "乙", "1")},
         .cache = {"4"},
         .members = {{"4", {1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing is cleared between the cases, so each expectation also requires that an update
        // replaces what the previous one left in the cache.
        ContactModuleData::updateCacheContactsWithGroups(groupsFrom(c.groups), personsFrom(c.persons));
        auto cache = ContactModuleData::cacheContacts();
        EXPECT_EQ(idsOf(cache), c.cache);
        // Pointers are compared, not ids, because two listed groups may rightly share an id: the
        // case with id 5 under several types expects "6", "5", "5", which are three different
        // objects.
        std::set<const GroupInfo*> distinct;
        for (const auto& group : cache) {
            distinct.insert(group.get());
            EXPECT_TRUE(group->childGroups.empty());
            auto expected = c.members.find(group->groupId);
            if (expected != c.members.end()) {
                EXPECT_EQ(idsOf(group->persons), expected->second) << group->groupId;
            }
        }
        EXPECT_EQ(distinct.size(), cache.size());
    }
}

TEST_F(ContactModels, TheTreeOperations) {
    // An id without an entry yields nothing; the top gives the whole tree.
    auto groups = groupsFrom(json::array({groupJson("1", "0", 1, "一"), groupJson("11", "1", 1, "甲"),
                                          groupJson("12", "1", 1, "乙"), groupJson("13", "1", 1, "丙")}));
    // The index maps a parent's id to its children in input order: "0" holds group 1, and "1"
    // holds 11, 12 and 13.
    ContactModuleData::BelongIndex index;
    for (const auto& group : groups) index[group->belong].push_back(group);
    EXPECT_TRUE(ContactModuleData::recursionGetGroupInfoWithPId("99", index).empty());
    auto top = ContactModuleData::recursionGetGroupInfoWithPId("0", index);
    ASSERT_EQ(idsOf(top), (std::vector<std::string>{"1"}));
    EXPECT_EQ(idsOf(top[0]->childGroups), (std::vector<std::string>{"11", "12", "13"}));
    // Only the three children are leaves.
    ContactModuleData::GroupList leaves;
    // Leaves are appended to the list given by pointer. Group 1 has children, so it is walked
    // through but not added.
    ContactModuleData::getAllGroupInfosByRecursion(&leaves, top);
    EXPECT_EQ(idsOf(leaves), (std::vector<std::string>{"11", "12", "13"}));
    // A null output list must be tolerated; the call passes by returning.
    ContactModuleData::getAllGroupInfosByRecursion(nullptr, top);
    // A tree whose children point back at an ancestor ends.
    top[0]->childGroups[0]->childGroups = {top[0]};
    ContactModuleData::GroupList looped;
    ContactModuleData::getAllGroupInfosByRecursion(&looped, top);
    // Group 11 now has group 1 as its child, so it no longer counts as a leaf, and the walk from 1
    // to 11 and back to 1 stops there. That leaves 12 and 13.
    EXPECT_EQ(idsOf(looped), (std::vector<std::string>{"12", "13"}));

    // A row of the joined recent-message query: a message only with a "msgId".
    json group = groupJson("31", "3", 20, "一班群");
    auto withMessage = GroupNRecentMsgModel::fromRows(group, {{"msgId", "m1"}, {"unReadCount", 2}});
    ASSERT_TRUE(withMessage);
    EXPECT_TRUE(withMessage->recentMessage);
    // No key, a null key and an empty text all mean that the group has no recent message. The
    // group model itself must still be made in each case.
    for (const json& message : {json::object(), json{{"msgId", nullptr}}, json{{"msgId", ""}}}) {
        auto without = GroupNRecentMsgModel::fromRows(group, message);
        ASSERT_TRUE(without);
        EXPECT_FALSE(without->recentMessage) << message.dump();
    }
}
