// A book downloaded again over the stored one: the four tables end exactly
// as emptying them and storing the book afresh leaves them, whatever
// changed, with only the changed rows written, in one transaction.
#include <algorithm>
#include <functional>
#include <set>

#include "tests/contacts/ContactsFixture.h"
#include "tests/support/QueryPlans.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

const char* const kRewriteTables[] = {"persons", "groups", "groupPerson", "disableGroup"};

// Every row of the four tables under its rowid, each value with its kind
// (integer, real, text, null), in rowid order.
json rewriteTablesDump() {
    json dump = json::object();
    for (const char* table : kRewriteTables) {
        dump[table] = DBHelper::sharedDBHelper()->imp()->fetchDataWithSql(
            SqlStatement("select rowid as quvRowid, * from " + quoteIdentifier(table) + " order by rowid"),
            [](sql::ResultSet* rs) {
                json rows = json::array();
                while (rs && rs->next()) rows.push_back(rs->resultDictionary());
                return rows;
            });
    }
    return dump;
}

// The book stored as a full rewrite does it: the four tables emptied, the
// persons and their memberships inserted, the groups saved by id and type,
// the statuses inserted.
void storeRewriteBookAfresh(const json& reply) {
    auto book = modelFromDictionary<ContactModel>(reply);
    ASSERT_TRUE(book);
    auto imp = DBHelper::sharedDBHelper()->imp();
    imp->dbQueue()->inExclusiveTransaction([&](sql::Database*, bool&) {
        GroupTable::sharedGroupTable()->cleanTableImp(*imp);
        PersonTable::sharedPersonTable()->cleanTableImp(*imp);
        GroupPersonTable::sharedGroupPersonTable()->cleanTableImp(*imp);
        DisableGroupTable::sharedDisableGroupTable()->cleanTableImp(*imp);
        PersonTable::sharedPersonTable()->inserPersons(book->contacts, *imp);
        GroupPersonTable::sharedGroupPersonTable()->insertPersons(book->contacts, *imp);
        std::vector<std::shared_ptr<GroupModel>> groups(book->groups.begin(), book->groups.end());
        GroupTable::sharedGroupTable()->insertGroups(groups, *imp);
        DisableGroupTable::sharedDisableGroupTable()->insertGroupStatus(book->disableGroups, *imp);
    });
}

// Three tops and six leaves; 24 persons, each in a leaf, every fourth in a
// second one, one in none; avatars, phones and a blocked type.
json rewriteBook() {
    json groups = json::array();
    for (int top = 1; top <= 3; ++top)
        groups.push_back(groupJson(std::to_string(top), "0", top, "顶" + std::to_string(top)));
    for (int leaf = 0; leaf < 6; ++leaf) {
        groups.push_back(groupJson(std::to_string(10 + leaf), std::to_string(leaf % 3 + 1), leaf % 3 + 1,
                                   "叶" + std::to_string(leaf), {{"count", 4}}));
    }
    json contacts = json::array();
    for (int i = 0; i < 24; ++i) {
        std::string groupIds = std::to_string(10 + i % 6);
        if (i % 4 == 0) groupIds += "," + std::to_string(10 + (i + 1) % 6);
        if (i == 23) groupIds = "";
        json extra = {{"phone", "1390000" + std::to_string(1000 + i)}};
        if (i % 5 == 0) extra["avatar"] = "http://127.0.0.1:1/p" + std::to_string(i) + ".png";
        contacts.push_back(personJson(8000 + i, (i % 2 ? "张" : "李") + std::to_string(i), groupIds,
                                      i % 3 ? personType::kParent : personType::kTeacher, extra));
    }
    return bookJson(groups, contacts, json::array({{{"type", 20}, {"status", 1}}, {{"type", 21}, {"status", 0}}}));
}

// Statements that change rows of the four tables, and the tables a
// statement emptied whole.
struct RewriteWrites {
    size_t writes = 0;
    std::set<std::string> emptied;
    bool outsideTheTransaction = false;
    int transactions = 0;
};

RewriteWrites rewriteWritesOf(const std::vector<std::string>& statements) {
    RewriteWrites seen;
    bool open = false;
    for (const auto& sql : statements) {
        if (sql == "begin exclusive transaction") {
            open = true;
            ++seen.transactions;
            continue;
        }
        if (sql == "COMMIT TRANSACTION") {
            open = false;
            continue;
        }
        for (const char* table : kRewriteTables) {
            const std::string quoted = quoteIdentifier(table);
            const bool writes = sql.rfind("INSERT INTO " + quoted, 0) == 0 || sql.rfind("UPDATE " + quoted, 0) == 0 ||
                                sql.rfind("DELETE FROM " + quoted, 0) == 0;
            if (!writes) continue;
            ++seen.writes;
            if (!open) seen.outsideTheTransaction = true;
            if (sql == "DELETE FROM " + quoted) seen.emptied.insert(table);
        }
    }
    return seen;
}

json& rewritePerson(json& book, int64_t id) {
    for (auto& person : book["contacts"]) {
        if (person["id"] == id) return person;
    }
    ADD_FAILURE() << "no person " << id;
    static json none;
    return none;
}

}  // namespace

class AddressBookRewrite : public ContactsTest {};

TEST_F(AddressBookRewrite, ADownloadOverTheStoredBookLeavesWhatAFreshStoreLeaves) {
    struct Case {
        const char* name;
        // The book stored before (null: the tables are empty).
        std::function<json()> before;
        // The book downloaded again, from the one before.
        std::function<void(json&)> change;
        // What else wrote the tables between the two downloads.
        std::function<void()> meanwhile;
        // Tables the download empties whole; whether it writes no row.
        std::set<std::string> emptied;
        bool writesNothing = false;
    };
    const auto same = [](json&) {};
    const Case cases[] = {
        {.name = "nothing changed", .before = rewriteBook, .change = same, .writesNothing = true},
        {.name = "the first download", .before = [] { return json(); }, .change = same},
        {.name = "everything changed",
         .before = rewriteBook,
         .change =
             [](json& book) {
                 for (auto& person : book["contacts"]) {
                     person["name"] = person["name"].get<std::string>() + "改";
                     person["phone"] = "13800000000";
                 }
                 for (auto& group : book["groups"]) group["name"] = group["name"].get<std::string>() + "改";
                 book["disableGroups"] = json::array({{{"type", 24}, {"status", 1}}});
             }},
        {.name = "members moved between groups",
         .before = rewriteBook,
         .change =
             [](json& book) {
                 rewritePerson(book, 8001)["groupIds"] = "12";
                 rewritePerson(book, 8004)["groupIds"] = "15";  // was in two
                 rewritePerson(book, 8006)["groupIds"] = "10,11,12";
                 rewritePerson(book, 8023)["groupIds"] = "13";  // was in none
             }},
        {.name = "persons removed",
         .before = rewriteBook,
         .change =
             [](json& book) {
                 auto& contacts = book["contacts"];
                 contacts.erase(contacts.begin() + 20, contacts.end());  // the last ones
                 contacts.erase(contacts.begin() + 5);                   // one in the middle
                 contacts.erase(contacts.begin());                       // the first
             }},
        {.name = "persons added before, between and after",
         .before = rewriteBook,
         .change =
             [](json& book) {
                 auto& contacts = book["contacts"];
                 contacts.insert(contacts.begin() + 7, personJson(9001, "新人", "11"));
                 contacts.insert(contacts.begin(), personJson(9002, "首位", "10,14", personType::kTeacher));
                 contacts.push_back(personJson(9003, "末位", "15"));
             }},
        {.name = "the order changed",
         .before = rewriteBook,
         .change =
             [](json& book) {
                 auto& contacts = book["contacts"];
                 std::reverse(contacts.begin(), contacts.end());
                 std::swap(book["groups"][3], book["groups"][8]);
             }},
        {.name = "fields dropped, added and of another type",
         .before = rewriteBook,
         .change =
             [](json& book) {
                 rewritePerson(book, 8000).erase("avatar");
                 rewritePerson(book, 8000).erase("phone");
                 rewritePerson(book, 8002)["avatarThumb"] = "http://127.0.0.1:1/t.png";
                 rewritePerson(book, 8003)["type"] = personType::kTeacher;
                 rewritePerson(book, 8007)["quvEnable"] = false;
                 rewritePerson(book, 8008)["remarks"] = "带'引号\"和; DELETE FROM persons;";
                 book["groups"][4]["type"] = 2;
                 book["groups"][5].erase("name");
             }},
        {.name = "duplicates in the reply",
         .before = rewriteBook,
         .change =
             [](json& book) {
                 // A person twice (two rows, as inserting gives) and a group of
                 // the same id and type twice, the second without a name: the
                 // save updates the first row with what the second has.
                 book["contacts"].push_back(book["contacts"][2]);
                 json again = book["groups"][4];
                 again.erase("name");
                 again["count"] = 99;
                 book["groups"].push_back(again);
             },
         .emptied = {"groups"}},
        {.name = "the book emptied",
         .before = rewriteBook,
         .change =
             [](json& book) {
                 book["contacts"] = json::array();
                 book["groups"] = json::array();
                 book["disableGroups"] = json::array();
             }},
        {.name = "rows written meanwhile",
         .before = rewriteBook,
         .change = [](json& book) { rewritePerson(book, 8010)["name"] = "改名"; },
         .meanwhile =
             [] {
                 // A gap in the memberships, a person and a group the book does
                 // not have, a follow set on a person it has.
                 GroupPersonTable::sharedGroupPersonTable()->removePerson(8003, "13");
                 PersonTable::sharedPersonTable()->inserPerson(
                     *modelFromDictionary<PersonModel>(personJson(9100, "外来", "10")));
                 GroupTable::sharedGroupTable()->insertGroup(
                     *modelFromDictionary<GroupModel>(groupJson("77", "0", 30, "外来组")));
                 PersonTable::sharedPersonTable()->setFollow(1, 8005, personType::kParent);
             }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeRewriteBookAfresh(bookJson(json::array(), json::array()));
        json before = c.before();
        json after = before.is_null() ? rewriteBook() : before;
        if (!before.is_null()) {
            ASSERT_TRUE(ContactModuleData::handleRequestWithContact(1, before));
        }
        if (c.meanwhile) c.meanwhile();
        c.change(after);

        auto statements = statementRunsBy([&] { ASSERT_TRUE(ContactModuleData::handleRequestWithContact(1, after)); });
        const json stored = rewriteTablesDump();
        auto cache = ContactModuleData::cacheContacts();

        storeRewriteBookAfresh(after);
        const json afresh = rewriteTablesDump();
        for (const char* table : kRewriteTables) {
            EXPECT_EQ(stored[table], afresh[table]) << table;
        }
        EXPECT_FALSE(afresh["persons"].empty() && !after["contacts"].empty());

        RewriteWrites writes = rewriteWritesOf(statements);
        EXPECT_EQ(writes.transactions, 1);
        EXPECT_FALSE(writes.outsideTheTransaction);
        EXPECT_EQ(writes.emptied, c.emptied);
        EXPECT_EQ(writes.writes == 0, c.writesNothing) << writes.writes << " writes";
        EXPECT_EQ(cache.empty(), after["groups"].empty());
    }
}
