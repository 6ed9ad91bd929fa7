// The four address-book tables in a real SQLCipher role database: their
// upgrades, their operations, and ids a server should never send.
#include "tests/contacts/ContactsFixture.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

std::shared_ptr<PersonModel> tablePerson(int64_t id, const std::string& name, const std::string& groupIds,
                                         int32_t type = personType::kParent, const json& extra = {}) {
    return modelFromDictionary<PersonModel>(personJson(id, name, groupIds, type, extra));
}

std::shared_ptr<GroupModel> group(const std::string& id, const std::string& belong, int32_t type,
                                  const std::string& name) {
    return modelFromDictionary<GroupModel>(groupJson(id, belong, type, name));
}

std::vector<std::string> namesOf(const ContactModuleData::GroupList& groups) {
    std::vector<std::string> names;
    for (const auto& each : groups) names.push_back(each->name.value_or("-"));
    return names;
}

// The message table that every role database has, with a column "type"
// as the groups have one, so the joined query must keep the two apart.
void createMessageTable() {
    DBHelper::sharedDBHelper()->imp()->addRowTo("message", "type", "INTEGER");
}

void addMessage(const std::string& msgId, const std::string& chatId, const std::string& dt, bool read,
                int64_t subSendType = 1) {
    DBHelper::sharedDBHelper()->imp()->insertDataToTable("message",
                                                         {{"msgId", msgId},
                                                          {"chatId", chatId},
                                                          {"isReaded", read},
                                                          {"dt", dt},
                                                          {"sendType", 3},
                                                          {"subSendType", subSendType},
                                                          {"content", "内容" + msgId},
                                                          {"type", 9}},
                                                         {}, false);
}

}  // namespace

class ContactTables : public ContactsTest {
protected:
    PersonTable& persons = *PersonTable::sharedPersonTable();
    GroupTable& groups = *GroupTable::sharedGroupTable();
    GroupPersonTable& members = *GroupPersonTable::sharedGroupPersonTable();
    DisableGroupTable& statuses = *DisableGroupTable::sharedDisableGroupTable();
};

// A known version keeps the tables; any other empties the first three and
// stores 25, while "disableGroup" keeps its rows.
TEST_F(ContactTables, UpgradeByStoredVersion) {
    struct Case {
        int64_t stored;
        bool emptied;
    };
    for (const Case& c : {Case{25, false}, Case{999, false}, Case{24, true}, Case{1000, true}, Case{0, true}}) {
        SCOPED_TRACE(c.stored);
        persons.inserPerson(*tablePerson(1, "甲", "1"));
        groups.insertGroup(*group("1", "0", 1, "老师"));
        members.insertPerson(1, 2, "1");
        statuses.insertGroupStatus({modelFromDictionary<GroupStatusModel>({{"type", 20}, {"status", 1}})});
        int64_t statusRows = rowCount("disableGroup");
        for (BaseTable* table : std::initializer_list<BaseTable*>{&persons, &groups, &members, &statuses}) {
            table->setCurrentTableVersion(c.stored);
            table->createAndUpgradeTable();
            EXPECT_EQ(table->currentTableVersion(), c.emptied ? 25 : c.stored) << table->tableName();
        }
        EXPECT_EQ(rowCount("persons") == 0, c.emptied);
        EXPECT_EQ(rowCount("groups") == 0, c.emptied);
        EXPECT_EQ(rowCount("groupPerson") == 0, c.emptied);
        EXPECT_EQ(rowCount("disableGroup"), statusRows);
        persons.cleanTable();
        groups.cleanTable();
        members.cleanTable();
    }
}

// Every value is bound: ids holding quotes, commas or SQL select their own
// rows only, and 64-bit ids find their own row, never the one whose low 32
// bits they share.
TEST_F(ContactTables, HostileIdsRoundTripThroughEveryOperation) {
    const std::vector<std::string> hostile = {
        "O'Brien", "1,2", "1 or 1=1", "'); DROP TABLE persons; --", "2'", "9223372036854775807"};
    const int64_t kMax = INT64_MAX;
    const int64_t kAbove32 = (int64_t{1} << 31) + 5;
    // Decoys: -1 is kMax cut to 32 bits; 1 and 2 are what the lists would
    // select if they were pasted into the SQL text.
    persons.inserPersons(
        {tablePerson(kMax, "最大", "", 2, {{"studentId", kMax}}), tablePerson(-1, "负一", "", 2, {{"studentId", -1}}),
         tablePerson(kAbove32, "大号", "", 2, {{"studentId", kAbove32}}),
         tablePerson(1, "一号", "1", 2, {{"studentId", 1}}), tablePerson(2, "二号", "2", 2, {{"studentId", 2}})});
    groups.insertGroups({group("1", "0", 20, "一"), group("2", "0", 20, "二")});

    // Persons by id, by a number or a text, and by lists.
    ASSERT_TRUE(ContactModuleData::getContactInfoByContactId(kMax, 2));
    EXPECT_EQ(ContactModuleData::getContactInfoByContactId(kMax, 2)->name, "最大");
    EXPECT_EQ(ContactModuleData::getContactInfoByContactId("9223372036854775807", 2)->name, "最大");
    EXPECT_EQ(ContactModuleData::getContactInfoByContactId(kAbove32, 2)->name, "大号");
    EXPECT_EQ(ContactModuleData::getContactInfoByContactId(-2147483643, 2), nullptr);  // kAbove32 cut to 32 bits
    EXPECT_EQ(ContactModuleData::getContactInfoByContactId("1 or 1=1", 2), nullptr);
    EXPECT_EQ(idsOf(persons.getPersonModelIn("9223372036854775807,-1")), (std::vector<int64_t>{kMax, -1}));
    EXPECT_EQ(idsOf(persons.getPersonModelIn("1 or 1=1")), std::vector<int64_t>{});
    EXPECT_EQ(idsOf(persons.getPersonModelIn("1) or (1=1")), std::vector<int64_t>{});
    EXPECT_EQ(idsOf(persons.getPersonModelIn(" 2 ,x'")), std::vector<int64_t>{2});
    EXPECT_EQ(idsOf(persons.getPersonWithStudentIdIn("2147483653,'")), std::vector<int64_t>{kAbove32});
    EXPECT_TRUE(persons.setFollow(1, kMax, 2));
    EXPECT_TRUE(persons.getPersonModelById(kMax, 2)->following);
    EXPECT_FALSE(persons.getPersonModelById(-1, 2)->following);

    for (const std::string& id : hostile) {
        SCOPED_TRACE(id);
        // A group with that id below the decoy "1", a child below it, members of both.
        ASSERT_TRUE(groups.insertGroup(*group(id, "1", 21, "原名")));
        ASSERT_TRUE(groups.insertGroup(*group("child", id, 21, "子")));
        ASSERT_TRUE(members.insertPerson(kMax, 2, id));
        ASSERT_TRUE(members.insertPersons({tablePerson(1, "一号", "1"), tablePerson(2, "二号", "2")}, "1"));
        auto stored = groups.getGroupByGroupId(id);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->groupId, id);
        EXPECT_TRUE(groups.getGroupByGroupId(id, 21));
        EXPECT_FALSE(groups.getGroupByGroupId(id, 20));
        EXPECT_EQ(idsOf(groups.getAllChildGroupByParentGroupId(id)), std::vector<std::string>{"child"});
        EXPECT_EQ(idsOf(members.getPersonsByGroupId(id)), std::vector<int64_t>{kMax});

        EXPECT_TRUE(groups.changeGroupName("新名", id));
        EXPECT_TRUE(groups.changeGroupThumb("t.png", id, 21));
        EXPECT_TRUE(groups.addGroupPersonCount(3, id));
        EXPECT_EQ(groups.getGroupByGroupId(id)->name, "新名");
        EXPECT_EQ(groups.getGroupByGroupId(id)->thumb, "t.png");
        EXPECT_EQ(groups.getGroupByGroupId(id)->count, 3);
        EXPECT_EQ(groups.getGroupByGroupId("1")->name, "一");
        EXPECT_FALSE(groups.getGroupByGroupId("1")->thumb);
        EXPECT_EQ(groups.getGroupByGroupId("1")->count, 0);

        auto info = ContactModuleData::getGroupInfoByGroupId(id);
        ASSERT_TRUE(info);
        EXPECT_EQ(idsOf(info->childGroups), std::vector<std::string>{"child"});
        EXPECT_EQ(idsOf(info->persons), std::vector<int64_t>{kMax});

        EXPECT_TRUE(members.removePerson(kMax, id));
        EXPECT_TRUE(members.getPersonsByGroupId(id).empty());
        members.insertPerson(kMax, 2, id);
        EXPECT_TRUE(members.removeAllPersonFromGroup(id));
        EXPECT_TRUE(members.getPersonsByGroupId(id).empty());
        EXPECT_EQ(members.getPersonsByGroupId("1").size(), 2u);
        EXPECT_TRUE(groups.deleteGroup(id));
        EXPECT_FALSE(groups.getGroupByGroupId(id));
        EXPECT_TRUE(groups.getGroupByGroupId("1"));
        groups.deleteGroup("child");
        EXPECT_EQ(rowCount("persons"), 5);  // still there
    }

    // The group types of the type-2 download, and the joined recent-message query.
    createMessageTable();
    for (const std::string& id : hostile) groups.insertGroup(*group(id, "1", 21, "讨论"));
    addMessage("m1", "O'Brien", "2015-01-01 10:00:00.000", false);
    addMessage("m2", "O'Brien", "2015-01-02 10:00:00.000", false);
    addMessage("m3", "1 or 1=1", "2015-01-03 10:00:00.000", true);
    auto recent = groups.getGroupNRecentMsgByGroupType(21, 3, -1);
    ASSERT_EQ(recent.size(), hostile.size());
    EXPECT_EQ(recent[0]->groupId, "1 or 1=1");
    EXPECT_EQ(recent[1]->groupId, "O'Brien");
    auto newest = std::dynamic_pointer_cast<RecordingMessageData::RecordedMessage>(recent[1]->recentMessage);
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->row.at("msgId"), "m2");
    EXPECT_EQ(newest->row.at("unReadCount"), 2);
    EXPECT_EQ(newest->row.at("type"), 9);  // the message's own columns
    EXPECT_EQ(recent[1]->type, 21);        // and the group's
    for (size_t i = 2; i < recent.size(); ++i) EXPECT_FALSE(recent[i]->recentMessage) << recent[i]->groupId;
    EXPECT_TRUE(groups.deleteGroupInGroupType({21}, *DBHelper::sharedDBHelper()->imp()));
    EXPECT_EQ(idsOf(groups.getAllGroup()), (std::vector<std::string>{"1", "2"}));
}

TEST_F(ContactTables, WhatEachOperationSelects) {
    // Ids under two types: batches add a second row, the single write rewrites both.
    groups.insertGroups({group("5", "0", 1, "老师"), group("5", "9", 20, "班级")});
    EXPECT_EQ(rowCount("groups"), 2);
    EXPECT_TRUE(groups.getGroupByGroupId("5"));
    groups.insertGroup(*group("5", "0", 2, "改"));
    for (const auto& row : rowsOf("groups")) EXPECT_EQ(row.at("name"), "改");
    groups.cleanTable();

    // The chat types of a type-2 download go below the top only.
    groups.insertGroups({group("20", "0", 20, "顶班"), group("21", "0", 21, "顶讨"), group("201", "20", 20, "班"),
                         group("211", "21", 21, "讨"), group("241", "21", 24, "聊"), group("11", "1", 1, "师")});
    groups.deleteGroupInGroupType({20, 21, 24}, *DBHelper::sharedDBHelper()->imp());
    EXPECT_EQ(idsOf(groups.getAllGroup()), (std::vector<std::string>{"20", "21", "11"}));
    groups.insertGroups({group("0", "0", 21, "零"), group("b2", "21", 21, "乙讨论"), group("b1", "21", 20, "甲班"),
                         group("b3", "22", 21, "丙讨论")});
    EXPECT_EQ(namesOf(groups.getAllCustomerGroup()), (std::vector<std::string>{"丙讨论", "甲班", "乙讨论"}));
    EXPECT_EQ(idsOf(groups.getTopGroup()), (std::vector<std::string>{"20", "21"}));
    EXPECT_EQ(namesOf(groups.getAllChildGroupByParentGroupId("21")), (std::vector<std::string>{"甲班", "乙讨论"}));
    groups.addGroupPersonCount(5, "b2");
    groups.addGroupPersonCount(-1, "b2");
    EXPECT_EQ(groups.getGroupByGroupId("b2")->count, 4);
    groups.addGroupPersonCount(-9, "b2");
    EXPECT_EQ(groups.getGroupByGroupId("b2")->count, 0) << "a count never falls below 0";

    // Memberships from "groupIds": one row per piece, an empty list one empty piece.
    members.insertPersons({tablePerson(1, "甲", "3,7"), tablePerson(2, "乙", ""),
                           modelFromDictionary<PersonModel>({{"id", 3}, {"type", 2}})});
    EXPECT_EQ(rowsOf("groupPerson"), (std::vector<json>{{{"groupId", "3"}, {"personId", 1}, {"personType", 2}},
                                                        {{"groupId", "7"}, {"personId", 1}, {"personType", 2}},
                                                        {{"groupId", ""}, {"personId", 2}, {"personType", 2}}}));
    members.insertPerson(1, 2, "3");  // an identical row is rewritten, not doubled
    EXPECT_EQ(rowCount("groupPerson"), 3);

    // Statuses: an empty list writes nothing.
    EXPECT_FALSE(statuses.insertGroupStatus({}));
    EXPECT_EQ(rowCount("disableGroup"), 0);
    statuses.insertGroupStatus({modelFromDictionary<GroupStatusModel>({{"type", 20}, {"status", 1}})});
    EXPECT_EQ(statuses.getGroupStatusByType(20)->status, 1u);
    EXPECT_FALSE(statuses.getGroupStatusByType(21));

    // The follow flag changes on the row of that id and type only.
    persons.inserPersons({tablePerson(9, "公众号", "", 22), tablePerson(9, "同号家长", "", 2)});
    persons.setFollow(1, 9, 22);
    EXPECT_TRUE(persons.getPersonModelById(9, 22)->following);
    EXPECT_FALSE(persons.getPersonModelById(9, 2)->following);
    EXPECT_EQ(persons.getPersonModelById(9, 22)->type, 22);

    // One person per student, whichever parent row.
    persons.inserPersons({tablePerson(31, "爸爸", "", 2, {{"studentId", 300}}),
                          tablePerson(32, "妈妈", "", 2, {{"studentId", 300}}),
                          tablePerson(33, "家长", "", 2, {{"studentId", 301}})});
    EXPECT_EQ(persons.getPersonWithStudentIdIn("300,301").size(), 2u);

    // Every person, in pinyin order of name.
    persons.cleanTable();
    persons.inserPersons({tablePerson(1, "张三", ""), tablePerson(2, "艾米", ""), tablePerson(3, "Bob", ""),
                          tablePerson(4, "李四", "")});
    EXPECT_EQ(idsOf(persons.allPersons()), (std::vector<int64_t>{2, 3, 4, 1}));
    persons.inserPerson(*tablePerson(1, "阿爱", ""));  // updates the row of its id
    EXPECT_EQ(idsOf(persons.allPersons()), (std::vector<int64_t>{1, 2, 3, 4}));
}

// A group's members are the persons of the same id and the same type: a
// teacher who shares an id with a parent is no member of the parents'
// group. Leaving out oneself goes by id alone.
TEST_F(ContactTables, MembersMatchOnIdAndType) {
    persons.inserPersons({tablePerson(7001, "本人家长", "21"), tablePerson(7001, "同号老师", "1", personType::kTeacher),
                          tablePerson(6001, "别的家长", "21")});
    members.insertPersons(PersonTable::sharedPersonTable()->allPersons());
    EXPECT_EQ(idsOf(members.getPersonsByGroupId("21")), (std::vector<int64_t>{6001, 7001}));
    for (const auto& member : members.getPersonsByGroupId("21")) EXPECT_EQ(member->type, personType::kParent);
    ASSERT_EQ(members.getPersonsByGroupId("1").size(), 1u);
    EXPECT_EQ(members.getPersonsByGroupId("1")[0]->name, "同号老师");
    // The signed-in parent 7001 leaves the list; so would a 7001 of another type.
    EXPECT_EQ(idsOf(members.getPersonsByGroupId("21", true)), (std::vector<int64_t>{6001}));
    EXPECT_TRUE(members.getPersonsByGroupId("1", true).empty());
    // A membership whose person is missing makes no member.
    members.insertPerson(4242, 2, "21");
    EXPECT_EQ(members.getPersonsByGroupId("21").size(), 2u);
}

TEST_F(ContactTables, NewestMessagePerGroup) {
    createMessageTable();
    groups.insertGroups({group("41", "4", 21, "甲"), group("42", "4", 21, "乙"), group("43", "4", 21, "丙"),
                         group("4", "0", 21, "顶"), group("31", "3", 20, "班")});
    addMessage("a1", "41", "2015-01-01 09:00:00.000", false, 1);
    addMessage("a2", "41", "2015-01-01 10:00:00.000", true, 2);
    addMessage("b1", "42", "2015-01-05 09:00:00.000", false, 1);
    addMessage("c1", "31", "2015-01-09 09:00:00.000", false, 1);
    struct Case {
        int64_t subSendType;
        std::vector<std::string> order;
        std::string newestOf41;
        int64_t unreadOf41;
    };
    for (const Case& c : {Case{-1, {"42", "41", "43"}, "a2", 1}, Case{1, {"42", "41", "43"}, "a1", 1}}) {
        SCOPED_TRACE(c.subSendType);
        auto rows = ContactModuleData::getGroupNRecentChatByGroupType(21, 3, c.subSendType);
        EXPECT_EQ(idsOf(ContactModuleData::GroupList(rows.begin(), rows.end())), c.order);
        auto message = std::dynamic_pointer_cast<RecordingMessageData::RecordedMessage>(rows.at(1)->recentMessage);
        ASSERT_TRUE(message);
        EXPECT_EQ(message->row.at("msgId"), c.newestOf41);
        EXPECT_EQ(message->row.at("unReadCount"), c.unreadOf41);
        EXPECT_TRUE(message->filled);
        EXPECT_FALSE(rows.at(2)->recentMessage);
    }
    EXPECT_EQ(messages->count("fill"), 4u);
}
