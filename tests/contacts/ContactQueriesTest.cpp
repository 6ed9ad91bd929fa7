// The local queries every feature asks: on the role's cache and on the
// tables, with the ownership of what they hand out.
#include <atomic>
#include <thread>

#include "tests/contacts/ContactsFixture.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

// Holds one prepared address book and leaves storing it to the tests, so that a test can ask its
// queries on an empty cache first and call storeBook() afterwards. The queries are static
// functions over the module's cache and tables, and the ids expected below follow from the book
// built here, so a changed group or person changes the expectations of several tests.
class ContactQueries : public ContactsTest {
protected:
    // The school book with the signed-in parent 7001 twice in class 21, and
    // a class group that is itself a top-level leaf.
    void storeBook() {
        json book = schoolBook();
        // Group 35 is a class directly under "0". It tells selection by type from selection by
        // place: getAllClass lists 31 and 35, while getAllGroups, which looks below the top, lists
        // 31 and 41.
        book["groups"].push_back(groupJson("35", "0", groupType::kClass, "顶层班"));
        book["contacts"].push_back(personJson(7001, "本人", "21"));
        book["contacts"].push_back(personJson(7001, "本人又一次", "21"));
        // A failed ASSERT leaves just this helper and the calling test goes on, so later
        // mismatches in the same test may be no more than its consequence.
        ASSERT_TRUE(ContactModuleData::handleRequestWithContact(1, book));
    }
};

TEST_F(ContactQueries, CacheQueriesSelectByTypeAndPlace) {
    using Query = std::function<ContactModuleData::GroupList()>;
    struct Row {
        const char* name;
        // A callable rather than a result, because the same rows run three times: before the book
        // is stored, with it, and after the user is gone.
        Query query;
        std::vector<std::string> ids;
        bool shared;  // the cache's own objects
    };
    // The ids are compared as ordered lists, so a row also fixes the order of its answer. The last
    // row asks for 31, which the book has as a class group and not as a parents' group, so a match
    // by id alone would fail it.
    const std::vector<Row> rows = {
        {"classes", ContactModuleData::getAllClass, {"31", "35"}, true},
        {"parents", ContactModuleData::getAllParent, {"21", "22"}, true},
        {"teachers", ContactModuleData::getAllTeacher, {"1"}, true},
        {"teachers and parents", ContactModuleData::getAllTeacherAndParent, {"1", "21", "22"}, true},
        {"class and discussion groups below the top", ContactModuleData::getAllGroups, {"31", "41"}, true},
        {"discussion groups below the top", ContactModuleData::getAllCustomGroup, {"41"}, true},
        {"by type", [] { return ContactModuleData::getGroupByGroupType(20); }, {"31", "35"}, true},
        {"parents without me", ContactModuleData::getAllParentNotIncludeSelf, {"21", "22"}, false},
        {"teachers without me", ContactModuleData::getAllTeacherNotIncludeSelf, {"1"}, false},
        {"teachers and parents without me",
         ContactModuleData::getAllTeacherAndParentNotIncludeSelf,
         {"1", "21", "22"},
         false},
        {"my class's parents",
         [] { return ContactModuleData::getClassParentNotIncludeSelfWithClassId("22"); },
         {"22"},
         false},
        {"no such class", [] { return ContactModuleData::getClassParentNotIncludeSelfWithClassId("31"); }, {}, false},
    };
    // Before the first download, and without a role, every query is empty.
    for (const Row& row : rows) EXPECT_TRUE(row.query().empty()) << row.name;
    storeBook();
    // Held during the comparison, which keeps the cache's objects alive: an address found in this
    // list cannot belong to some later object.
    auto cache = ContactModuleData::cacheContacts();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto result = row.query();
        EXPECT_EQ(idsOf(result), row.ids);
        for (const auto& group : result) {
            // Compares pointers, not contents, so a copy with the same id counts as foreign. The
            // search is flat: cacheContacts() must list nested groups such as 31 beside the top
            // ones.
            bool inCache = std::find(cache.begin(), cache.end(), group) != cache.end();
            EXPECT_EQ(inCache, row.shared) << group->groupId;
        }
    }
    RoleFence::change([] { QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr); });
    for (const Row& row : rows) EXPECT_TRUE(row.query().empty()) << row.name;
}

TEST_F(ContactQueries, CopiesLeaveTheCacheAlone) {
    storeBook();
    // The signed-in parent is listed twice: the copy loses the first entry only.
    auto copies = ContactModuleData::getAllParentNotIncludeSelf();
    ASSERT_EQ(copies.at(0)->groupId, "21");
    // The cached list 6002, 7001, 7001, 6001 loses one 7001 in the copy, which leaves three of
    // four ids. Dropping each match would leave two.
    EXPECT_EQ(idsOf(copies[0]->persons), (std::vector<int64_t>{6002, 7001, 6001}));
    EXPECT_EQ(idsOf(ContactModuleData::getAllParent().at(0)->persons), (std::vector<int64_t>{6002, 7001, 7001, 6001}));
    // Changing a copy leaves the cache; changing a shared group changes it.
    copies[0]->name = "改过的副本";
    // Works in place on the group it is given. For group 22 it empties the list, as TableQueries
    // shows on another copy, yet the cached group keeps its 2 members: a copy has a person list of
    // its own.
    ContactModuleData::removeNotSmsUserWithGroupInfo(copies[1]);
    EXPECT_EQ(ContactModuleData::getAllParent().at(0)->name, "一班家长");
    EXPECT_EQ(ContactModuleData::getAllParent().at(1)->persons.size(), 2u);
    // The returned list is a temporary, but its element is the cache's own object, so another
    // query that reaches group 31 sees the new name.
    ContactModuleData::getAllClass().at(0)->name = "三年级一班";
    EXPECT_EQ(ContactModuleData::getGroupByGroupType(20).at(0)->name, "三年级一班");
}

TEST_F(ContactQueries, TableQueries) {
    storeBook();
    // A group of any type with its children and all members (me included).
    auto parents = ContactModuleData::getGroupInfoByGroupId("2");
    ASSERT_TRUE(parents);
    EXPECT_EQ(idsOf(parents->childGroups), (std::vector<std::string>{"22", "21"}));  // 二 (er) before 一 (yi)
    auto klass = ContactModuleData::getGroupInfoByGroupId("22");
    EXPECT_EQ(idsOf(klass->persons), (std::vector<int64_t>{6002, 6006}));
    EXPECT_FALSE(ContactModuleData::getGroupInfoByGroupId("404"));
    // With a type given, the id alone is not enough: 22 is found as type 2 and is null as type 20.
    // The flag decides whether the members are loaded, none with false and 2 with true.
    auto bare = ContactModuleData::getGroupInfoByGroupId("22", 2, false);
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->persons.empty());
    EXPECT_EQ(ContactModuleData::getGroupInfoByGroupId("22", 2, true)->persons.size(), 2u);
    EXPECT_FALSE(ContactModuleData::getGroupInfoByGroupId("22", 20, true));
    // A person is found by id and type together, so 5001 exists as type 1 and is null as type 2.
    EXPECT_EQ(ContactModuleData::getContactInfoByContactId(5001, 1)->name, "王老师");
    EXPECT_FALSE(ContactModuleData::getContactInfoByContactId(5001, 2));

    // Containers of the discussion-group screen, without members.
    auto containers = ContactModuleData::getLocalCustomerGroupWithoutPerson();
    // One container holds class groups and one the discussion groups. Class 35 is missing from the
    // first because it sits at the top. The second has an empty group id, so code must not use a
    // container's id as a key.
    ASSERT_EQ(containers.size(), 2u);
    EXPECT_EQ(containers[0]->name, "我的班级群");
    EXPECT_EQ(containers[0]->type, 20);
    EXPECT_EQ(idsOf(containers[0]->childGroups), (std::vector<std::string>{"31"}));
    EXPECT_EQ(containers[1]->name, "其他群");
    EXPECT_EQ(idsOf(containers[1]->childGroups), (std::vector<std::string>{"41"}));
    EXPECT_TRUE(containers[1]->groupId.empty());
    auto discussions = ContactModuleData::getLocalDiscussionGroupWithoutPerson();
    ASSERT_EQ(discussions.size(), 1u);
    EXPECT_EQ(discussions[0]->name, "讨论组");
    // Deleting from the table alone, with no cache rebuild, already changes the answer. A
    // container whose last child goes is left out rather than returned empty, even though class 35
    // is still stored.
    GroupTable::sharedGroupTable()->deleteGroup("31");
    containers = ContactModuleData::getLocalCustomerGroupWithoutPerson();
    ASSERT_EQ(containers.size(), 1u);
    EXPECT_EQ(containers[0]->name, "其他群");
    GroupTable::sharedGroupTable()->deleteGroup("41");
    EXPECT_TRUE(ContactModuleData::getLocalCustomerGroupWithoutPerson().empty());
    EXPECT_TRUE(ContactModuleData::getLocalDiscussionGroupWithoutPerson().empty());

    // Keeping the messaging users.
    auto group = ContactModuleData::getAllParent().at(1)->copy();
    ContactModuleData::removeNotSmsUserWithGroupInfo(group);
    EXPECT_TRUE(group->persons.empty());
    // A person whose quvEnable is false is dropped like the book's own members above. The null
    // call that follows has to return without touching anything.
    group->persons = {modelFromDictionary<PersonModel>(personJson(1, "甲", "", 2, {{"quvEnable", false}}))};
    ContactModuleData::removeNotSmsUserWithGroupInfo(group);
    EXPECT_TRUE(group->persons.empty());
    ContactModuleData::removeNotSmsUserWithGroupInfo(nullptr);
}

// The saved group-SMS receiver groups come from the message data.
TEST_F(ContactQueries, ReceiverGroupsOfGroupMessages) {
    EXPECT_TRUE(ContactModuleData::getMultiSendGroup().empty());
    storeBook();
    EXPECT_FALSE(ContactModuleData::getPersonsByMultiSendGroupId("ALL"));
    EXPECT_EQ(idsOf(ContactModuleData::getGroupsByMultiSendGroupId("ALL")), idsOf(ContactModuleData::getAllGroups()));

    // Three rows give two saved groups, since the one without a uuid is skipped. Group 78 has no
    // persons registered, and its list is then present but empty, not missing.
    messages->rows = {
        {{"uuid", 77}, {"sendType", 4}, {"title", "家长们"}}, {{"title", "没有编号"}}, {{"uuid", 78}, {"sendType", 4}}};
    messages->personsByReceiverGroup["77"] = {
        modelFromDictionary<PersonModel>(personJson(2, "张", "")),
        modelFromDictionary<PersonModel>(personJson(1, "艾", "")),
    };
    // The members are cleared before the group is handed to the message data, so the 6002 and 6006
    // expected below can come only from a fresh read of the table.
    auto stored = GroupTable::sharedGroupTable()->getGroupByGroupId("22");
    stored->persons.clear();
    messages->groupsByReceiverGroup["77"] = {stored};
    auto saved = ContactModuleData::getMultiSendGroup();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0]->uuid, 77);
    ASSERT_TRUE(saved[0]->persons);
    EXPECT_EQ(idsOf(*saved[0]->persons), (std::vector<int64_t>{1, 2}));  // pinyin order
    ASSERT_TRUE(saved[0]->groups);
    ASSERT_EQ(saved[0]->groups->size(), 1u);
    EXPECT_EQ(idsOf(saved[0]->groups->at(0)->persons), (std::vector<int64_t>{6002, 6006}));  // from the table
    ASSERT_TRUE(saved[1]->persons);
    EXPECT_TRUE(saved[1]->persons->empty());
}

// Rebuilds install whole new lists while another thread runs every cache
// query: each answer comes from one whole list (the book's or the empty
// one), and no group or person it holds goes away under the reader.
TEST_F(ContactQueries, ConcurrentRebuildsAndCacheQueries) {
    storeBook();
    const size_t whole = ContactModuleData::cacheContacts().size();
    ASSERT_GT(whole, 0u);
    std::atomic<bool> done{false};
    // The reader counts broken answers here and the main thread checks the total once, after the
    // join.
    std::atomic<int> torn{0};
    std::atomic<int> rounds{0};
    std::thread reader([&] {
        using Query = std::function<ContactModuleData::GroupList()>;
        const std::vector<Query> queries = {
            ContactModuleData::cacheContacts,
            ContactModuleData::getAllClass,
            ContactModuleData::getAllParent,
            ContactModuleData::getAllTeacher,
            ContactModuleData::getAllTeacherAndParent,
            ContactModuleData::getAllGroups,
            ContactModuleData::getAllCustomGroup,
            [] { return ContactModuleData::getGroupByGroupType(groupType::kParents); },
            ContactModuleData::getAllParentNotIncludeSelf,
            ContactModuleData::getAllTeacherNotIncludeSelf,
            ContactModuleData::getAllTeacherAndParentNotIncludeSelf,
            [] { return ContactModuleData::getClassParentNotIncludeSelfWithClassId("4001"); },
        };
        while (!done.load()) {
            auto list = ContactModuleData::cacheContacts();
            // A list of another length, for example half the book, would mean that the reader saw
            // a rebuild in progress.
            if (list.size() != 0 && list.size() != whole) ++torn;
            for (const auto& query : queries) {
                for (const auto& group : query()) {
                    if (!group || group->groupId.empty()) ++torn;
                    for (const auto& person : group->persons) {
                        if (!person || !person->name) ++torn;
                    }
                }
            }
            auto found = ContactModuleData::getGroupInfoByGroupId("21");
            if (found && found->groupId != "21") ++torn;
            auto teacher = ContactModuleData::getContactInfoByContactId(5001, personType::kTeacher);
            if (teacher && teacher->personId != 5001) ++torn;
            ++rounds;
        }
    });
    // Runs at least 200 rebuilds and goes on until the reader has finished 5 rounds, so a slow
    // start of the thread cannot let the test pass without overlap. Even turns load the whole
    // book, odd ones install an empty list.
    for (int i = 0; i < 200 || rounds.load() < 5; ++i) {
        if (i % 2 == 0) {
            ContactModuleData::updateCacheContacts();
        } else {
            ContactModuleData::updateCacheContactsWithGroups({}, {});
        }
    }
    done = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
    // The loop may have ended on an empty list, so the cache is rebuilt before its size is
    // compared.
    ContactModuleData::updateCacheContacts();
    EXPECT_EQ(ContactModuleData::cacheContacts().size(), whole);
}
