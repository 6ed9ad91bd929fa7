// The address-book download over real HTTP: what it stores, what it caches,
// what it announces, and the replies it must not store.
#include "platform/foundation/Bundle.h"
#include "tests/contacts/ContactsFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

using HeardGroups = Outcome<ContactModuleData::GroupList>;

// The log hears these two names. In the tests below the number with them is 1 at the start of a
// download, 3 on success and 2 on failure.
const std::vector<std::string> kContactNotifications = {notification::kUpdateContactsData,
                                                        notification::kUpdateContactSsuccessPopAlert};

// The notifications heard, each as "name:number".
std::vector<std::string> announced(const NotificationLog& log) {
    std::vector<std::string> lines;
    auto names = log.lines();
    // The name and the object at the same index belong to the same notification, so the lines keep
    // the order in which they were heard.
    for (size_t i = 0; i < names.size(); ++i) {
        auto number = log.objectAt<int64_t>(i);
        // Whatever is not the data notification is written as "popAlert". That holds because the
        // log listens for just two names; a third one would be labelled wrongly here.
        std::string shortName = names[i] == notification::kUpdateContactsData ? "data" : "popAlert";
        // A notification whose object is not an int64_t shows as "?", so the comparison fails with
        // a readable line instead of a crash.
        lines.push_back(shortName + ":" + (number ? std::to_string(*number) : "?"));
    }
    return lines;
}

}  // namespace

// Results are checked in two places, the role's tables (rowCount, rowsOf) and the cache held by
// ContactModuleData, because a download has to keep both in step.
class AddressBookDownload : public ContactsTest {};

// A generated book, gzip or zlib and encrypted as the edition's server
// does, is stored and cached: leaf groups depth first, persons in pinyin
// order, a person in two leaves one shared object.
TEST_F(AddressBookDownload, AGeneratedBookIsStoredAndCached) {
    // The tables are not emptied between the two rounds, so the second one stores the same book
    // over the first. The unchanged counts below show that rows are replaced and not doubled.
    for (Compression how : {Compression::Gzip, Compression::Zlib}) {
        SCOPED_TRACE(how == Compression::Gzip ? "gzip" : "zlib");
        backend.clearRequests();
        replyBook(schoolBook(), how);
        NotificationLog log(kContactNotifications);
        // This counter runs on over both rounds, so the check compares with the value from before
        // the download and expects exactly one more.
        size_t markedBefore = messages->count("markBlocked");
        auto heard = download();
        ASSERT_EQ(heard->successes, 1) << heard->text;
        EXPECT_EQ(heard->starts, 1);
        EXPECT_TRUE(heard->blocksOnMain);
        // The order is part of the check: the start is announced first, and after the reply the
        // data notification goes out before the alert.
        EXPECT_EQ(announced(log), (std::vector<std::string>{"data:1", "data:3", "popAlert:3"}));

        // Sent once, with "type" 1 and the role's common parameters, to "/address".
        auto requests = backend.requestsFor(downloadRoute());
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].path, commandPath("/address", ContactModuleData::kGetContactCmd));
        EXPECT_EQ(requests[0].header("Accept-Encoding"), "gzip, deflate");
        json expected = {{"type", 1}};
        // The common parameters come from the same helper that other requests use, so "type" is
        // the one key spelled out here. Comparing whole objects also catches extra keys.
        NetworkHelper::insertUserInfoToDictionary(expected, ContactModuleData::kGetContactCmd);
        EXPECT_EQ(*requests[0].json, expected);

        // Every person, membership, group and status stored.
        EXPECT_EQ(rowCount("persons"), 7);
        EXPECT_EQ(rowCount("groups"), 11);
        EXPECT_EQ(rowCount("groupPerson"), 10);  // 6003's empty "groupIds" is one row with an empty group id
        EXPECT_EQ(rowCount("disableGroup"), 2);

        // The cache: the leaves reached from the top, depth first.
        auto cache = ContactModuleData::cacheContacts();
        // Of the eleven stored groups five are listed. Groups 2, 3 and 4 are not leaves, and 70,
        // 71 and 90 are not reached from the top.
        EXPECT_EQ(idsOf(cache), (std::vector<std::string>{"1", "21", "22", "31", "41"}));
        EXPECT_EQ(idsOf(heard->value), idsOf(cache));
        EXPECT_EQ(idsOf(cache[1]->persons), (std::vector<int64_t>{6002, 6001}));  // 艾 before 李
        EXPECT_EQ(idsOf(cache[2]->persons), (std::vector<int64_t>{6002, 6006}));
        EXPECT_EQ(cache[0]->persons.at(0), cache[3]->persons.at(0));  // teacher 5001, one object
        EXPECT_EQ(cache[0]->persons.at(0), cache[4]->persons.at(0));
        // The cache is a flat list of leaves, so code that reads it doesn't have to walk down into
        // children.
        for (const auto& group : cache) EXPECT_TRUE(group->childGroups.empty());
        EXPECT_EQ(messages->count("markBlocked"), markedBefore + 1);
        EXPECT_EQ(ContactModuleData::getGroupStatusByGroupType(groupType::kClass), 1u);
    }
}

// Type 2 rewrites the chat groups below the top and the statuses only.
TEST_F(AddressBookDownload, TypeTwoRewritesOnlyTheChatGroupsBelowTheTop) {
    storeSchoolBook();
    // The rows are compared as a whole later, not just counted, so a changed person or membership
    // would show up as well.
    auto personsBefore = rowsOf("persons");
    auto membersBefore = rowsOf("groupPerson");
    // The reply holds one top-level group and two below the top, each handled differently: group 3
    // is updated in place, while 32 and 42 take the places of 31 and 41.
    json groups = {
        groupJson("3", "0", groupType::kClass, "班级群改"),  // a top-level group: saved as sent
        groupJson("32", "3", groupType::kClass, "二班群"),
        groupJson("42", "4", groupType::kChat, "新聊天"),
    };
    replyBook(bookJson(groups, nullptr, json::array({{{"type", 24}, {"status", 1}}})));
    // This list is held across the update to show that a caller's copy doesn't change under it.
    auto before = ContactModuleData::cacheContacts();
    // The cache is full and the call is not forced, which for type 1 means that nothing is sent.
    // Type 2 sends its request all the same.
    auto returned = ContactModuleData::requestGetContact(2, false, nullptr, nullptr, nullptr);
    EXPECT_TRUE(returned.empty());  // nothing is answered at once for type 2
    // No blocks were passed, so the test waits on the back end instead. The count is 2 because
    // storing the book made the first request; after that, the handling of the reply has to end
    // too.
    ASSERT_TRUE(backend.waitForRequests(downloadRoute(), 2));
    untilDownloadsEnded();
    EXPECT_EQ(backend.requestsFor(downloadRoute()).back().json->at("type"), 2);

    EXPECT_EQ(rowsOf("persons"), personsBefore);
    EXPECT_EQ(rowsOf("groupPerson"), membersBefore);
    // The ids are text and sort as text, which is why "22" comes before "3" and "32" before "4" in
    // the expected list.
    std::vector<std::string> stored;
    for (const auto& row : rowsOf("groups", "id")) stored.push_back(row.at("id").get<std::string>());
    // "31" and "41" (class and discussion, below the top) went; "42" came.
    EXPECT_EQ(stored, (std::vector<std::string>{"1", "2", "21", "22", "3", "32", "4", "42", "70", "71", "90"}));
    EXPECT_EQ(GroupTable::sharedGroupTable()->getGroupByGroupId("3")->name, "班级群改");
    EXPECT_EQ(ContactModuleData::getGroupStatusByGroupType(24), 1u);
    // Type 20 had a status in the stored book. It has none now, so the statuses are replaced as a
    // whole and not merged with the new ones.
    EXPECT_EQ(ContactModuleData::getGroupStatusByGroupType(20), ContactModuleData::kNoStatus);
    EXPECT_EQ(idsOf(ContactModuleData::cacheContacts()), (std::vector<std::string>{"1", "21", "22", "32", "42"}));
    EXPECT_EQ(idsOf(before), (std::vector<std::string>{"1", "21", "22", "31", "41"}));  // the old list stays whole
}

// The download's own outcomes: what is sent, answered at once, stored and announced.
TEST_F(AddressBookDownload, WhatEachCallSendsStoresAndReports) {
    // The defaults describe a forced type 1 call on an empty cache that sends a request and ends
    // with no block called, nothing announced and nothing stored. Each row spells out what differs
    // from that.
    struct Row {
        const char* name;
        std::optional<json> book;  // the reply (none: the route answers 500)
        bool fillCacheFirst = false;
        uint64_t type = 1;
        bool force = true;
        bool sends = true;
        size_t answeredAtOnce = 0;  // groups returned at once
        int successes = 0;
        std::string failure = "";  // "text:code"
        std::vector<std::string> announced = {};
        int64_t personsAfter = 0;
        size_t cacheAfter = 0;
    };
    // Group 11 lies under group 1, so there is one leaf, and the cache holds one group after this
    // book.
    const json groupsOnly =
        bookJson(json::array({groupJson("1", "0", 1, "老师"), groupJson("11", "1", 1, "数学")}), nullptr, nullptr);
    // Two failures differ in what they leave behind. An empty "groups" list is still written: the
    // seven persons become one and the cache is empty. With no "groups" at all the old seven
    // persons and five cached groups stay, as they do after a transport failure. An unforced call
    // on a full cache gets its answer from the return value alone, with no block called.
    const std::vector<Row> rows = {
        {.name = "cache filled, not forced: nothing sent",
         .book = schoolBook(),
         .fillCacheFirst = true,
         .force = false,
         .sends = false,
         .answeredAtOnce = 5,
         .personsAfter = 7,
         .cacheAfter = 5},
        {.name = "cache filled, forced",
         .book = schoolBook(),
         .fillCacheFirst = true,
         .answeredAtOnce = 5,
         .successes = 1,
         .announced = {"data:1", "data:3", "popAlert:3"},
         .personsAfter = 7,
         .cacheAfter = 5},
        {.name = "cache empty, not forced",
         .book = schoolBook(),
         .force = false,
         .successes = 1,
         .announced = {"data:1", "data:3", "popAlert:3"},
         .personsAfter = 7,
         .cacheAfter = 5},
        {.name = "no contacts: groups with empty members",
         .book = groupsOnly,
         .successes = 1,
         .announced = {"data:1", "data:3", "popAlert:3"},
         .cacheAfter = 1},
        {.name = "empty groups: stored, yet a failure",
         .book = bookJson(json::array(), json::array({personJson(1, "甲", "1")}), json::array(), "通讯录为空"),
         .fillCacheFirst = true,
         .answeredAtOnce = 5,
         .failure = "通讯录为空:5",
         .announced = {"data:1", "data:2", "popAlert:2"},
         .personsAfter = 1},
        {.name = "no groups key: nothing written",
         .book = bookJson(nullptr, json::array({personJson(1, "甲", "1")}), nullptr, "坏了"),
         .fillCacheFirst = true,
         .answeredAtOnce = 5,
         .failure = "坏了:5",
         .announced = {"data:1", "data:2", "popAlert:2"},
         .personsAfter = 7,
         .cacheAfter = 5},
        {.name = "transport failure",
         .fillCacheFirst = true,
         .answeredAtOnce = 5,
         .failure = "500:0",
         .announced = {"data:1", "data:2", "popAlert:2"},
         .personsAfter = 7,
         .cacheAfter = 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ContactModuleData::clearDBContacts();
        // clearDBContacts leaves the statuses in place, so they are emptied separately to keep one
        // row's result out of the next.
        DisableGroupTable::sharedDisableGroupTable()->cleanTable();
        if (row.fillCacheFirst) storeSchoolBook();
        // Storing the book uses the same route, so the requests are cleared after it and before
        // the call under test.
        backend.clearRequests();
        if (row.book) {
            replyBook(*row.book);
        } else {
            backend.on(downloadRoute(), Reply{.status = 500, .body = "{}"});
        }
        // The log starts after the book is stored; otherwise the notifications of that first
        // download would be mixed into the expected ones.
        NotificationLog log(kContactNotifications);
        auto heard = HeardGroups::make();
        // The return value is what the cache holds at the time of the call. A forced call on a
        // full cache returns the five old groups and still goes on to download.
        auto atOnce = ContactModuleData::requestGetContact(row.type, row.force, heard->start(), heard->success(),
                                                           heard->failure());
        EXPECT_EQ(atOnce.size(), row.answeredAtOnce);
        // When nothing is sent no block is ever called, so waiting here would run into the time
        // limit.
        if (row.sends) {
            ASSERT_TRUE(waitFor(*heard));
        }
        // The outcome block may run before the download has finished its work, so the tables, the
        // cache and the notifications are read after this.
        untilDownloadsEnded();
        EXPECT_EQ(backend.requestsFor(downloadRoute()).size(), row.sends ? 1u : 0u);
        EXPECT_EQ(heard->starts, row.sends ? 1 : 0);
        EXPECT_EQ(heard->successes, row.successes);
        if (!row.failure.empty()) {
            EXPECT_EQ(heard->failures, 1);
            // The wording of a transport error is not fixed here: a text that contains "500" is
            // cut down to that, while a text from the reply is compared in full.
            std::string text = heard->text.find("500") != std::string::npos ? "500" : heard->text;
            EXPECT_EQ(text + ":" + std::to_string(heard->code), row.failure);
        } else {
            EXPECT_EQ(heard->failures, 0);
        }
        EXPECT_EQ(announced(log), row.announced);
        EXPECT_EQ(rowCount("persons"), row.personsAfter);
        EXPECT_EQ(ContactModuleData::cacheContacts().size(), row.cacheAfter);
    }
}

// A reply that lands after the role changed is dropped: nothing reaches the
// new role's tables or cache, nor the old role's.
TEST_F(AddressBookDownload, AReplyForThePreviousRoleIsDropped) {
    replyBook(schoolBook());
    // The hold has to be in place before the request is made, or the reply could arrive before the
    // role changes.
    Hold held = backend.hold(downloadRoute());
    NotificationLog log(kContactNotifications);
    auto heard = HeardGroups::make();
    ContactModuleData::requestGetContact(1, true, heard->start(), heard->success(), heard->failure());
    // The request must have left under the first role before the next line signs in the other one.
    ASSERT_TRUE(backend.waitForRequests(downloadRoute(), 1));
    signInAs(7002, personType::kTeacher);
    held.release();
    untilDownloadsEnded();
    // Neither the success nor the failure block runs for a dropped reply, so a caller can't count
    // on hearing an end after its start.
    EXPECT_FALSE(heard->ended());
    // The start was announced under the old role, and no closing notification follows it.
    EXPECT_EQ(announced(log), (std::vector<std::string>{"data:1"}));
    EXPECT_EQ(rowCount("persons"), 0);
    EXPECT_TRUE(ContactModuleData::cacheContacts().empty());
    // Back in the first role, the tables are checked again: a reply stored under the role that
    // asked for it would show up here.
    signInAs(7001, personType::kParent);
    EXPECT_EQ(rowCount("persons"), 0);
    EXPECT_EQ(rowCount("groups"), 0);
    EXPECT_TRUE(ContactModuleData::cacheContacts().empty());
}

// A cancel that comes once the road handed the reply on (so the road no
// longer stops it) still keeps the reply out of the tables and the cache.
TEST_F(AddressBookDownload, ADownloadCancelledWhileItsReplyIsHandledStoresNothing) {
    replyBook(schoolBook());
    auto heard = HeardGroups::make();
    auto global = QuvGlobal::sharedQuvGlobal();
    global->beginContactWrite();  // the reply handling waits here
    ContactModuleData::requestGetContact(1, true, heard->start(), heard->success(), heard->failure());
    // The result is kept and not asserted at once. A failing ASSERT would leave the test before
    // endContactWrite and keep the contact write open, so the check comes after the lock is given
    // back.
    bool handedOn = WAIT_FOR(!ContactModuleData::isRequestGettingContact(1));
    // This has to come after the wait above. While the request is still under way a cancel would
    // stop it earlier, and the later check, made when the reply is about to be stored, would not
    // be tested.
    ContactModuleData::requestGetContactCancel(1);
    global->endContactWrite();
    ASSERT_TRUE(handedOn);
    untilDownloadsEnded();
    EXPECT_FALSE(heard->ended());
    EXPECT_EQ(rowCount("persons"), 0);
    EXPECT_EQ(rowCount("groups"), 0);
    EXPECT_TRUE(ContactModuleData::cacheContacts().empty());
    // Blocked messages are marked after a stored book, so a cancelled download must leave them
    // alone too.
    EXPECT_EQ(messages->count("markBlocked"), 0u);

    // The next download is not touched by that cancel.
    auto next = download();
    // The same reply is still set on the route, so this success shows that the cancel was tied to
    // the one download and not to the type.
    EXPECT_EQ(next->successes, 1);
    EXPECT_EQ(ContactModuleData::cacheContacts().size(), 5u);
}

// A small body inflating past the deployment's limit is unreadable and
// stores nothing.
TEST_F(AddressBookDownload, AReplyInflatingPastTheLimitStoresNothing) {
    // A complete book is stored first, so the last checks can tell "left as it was" from
    // "emptied".
    storeSchoolBook();
    // The settings are read, changed in one key and put back as a whole, so the other settings
    // keep their values.
    json settings = platform::Bundle::main().infoValue(platform::Bundle::kSettingsKey);
    // The limit is 65,536 bytes. The name added below is 204,800 equal letters, which compress to
    // very little, so the reply is small on the wire and passes the limit only while it is being
    // inflated.
    settings[settings::kMaxInflatedAddressBookBytes] = 64 * 1024;
    platform::Bundle::main().overrideInfo(platform::Bundle::kSettingsKey, settings);
    json huge = schoolBook();
    huge["contacts"].push_back(personJson(9, std::string(200 * 1024, 'x'), "1"));
    replyBook(huge);
    NotificationLog log(kContactNotifications);
    auto heard = download();
    EXPECT_EQ(heard->failures, 1);
    // The text is the module's own message, not one from the reply, since the reply could not be
    // read.
    EXPECT_EQ(heard->text, "读取通讯录失败");
    EXPECT_EQ(heard->code, 5);
    EXPECT_EQ(announced(log), (std::vector<std::string>{"data:1", "data:2", "popAlert:2"}));
    EXPECT_EQ(rowCount("persons"), 7);
    EXPECT_EQ(ContactModuleData::cacheContacts().size(), 5u);
}

// The joined road takes over a running download: the earlier caller hears
// nothing, only the data notification goes out, blocked messages stay unread.
TEST_F(AddressBookDownload, AJoinedDownloadTakesOverTheRunningOne) {
    auto nobody = HeardGroups::make();
    // With no download running there is nothing to join: the call returns false, and it doesn't
    // start a download of its own.
    EXPECT_FALSE(ContactModuleData::bindingRequestGetContact(1, nullptr, nobody->success(), nobody->failure()));
    EXPECT_TRUE(backend.requestsFor(downloadRoute()).empty());

    replyBook(schoolBook());
    Hold held = backend.hold(downloadRoute());
    auto first = HeardGroups::make();
    ContactModuleData::requestGetContact(1, true, first->start(), first->success(), first->failure());
    // Joining needs a download that is really under way, so the test waits until the back end has
    // the request and holds its reply.
    ASSERT_TRUE(backend.waitForRequests(downloadRoute(), 1));
    EXPECT_TRUE(ContactModuleData::isRequestGettingContact(1));
    // Whether a download runs is kept for each type, so a running type 1 doesn't make type 2 look
    // busy.
    EXPECT_FALSE(ContactModuleData::isRequestGettingContact(2));
    // The log is made after the first caller's start, which is why "data:1" is not among the
    // expected lines.
    NotificationLog log(kContactNotifications);
    auto taker = HeardGroups::make();
    EXPECT_TRUE(ContactModuleData::bindingRequestGetContact(1, taker->start(), taker->success(), taker->failure()));
    held.release();
    ASSERT_TRUE(waitFor(*taker));
    untilDownloadsEnded();
    EXPECT_EQ(taker->successes, 1);
    // The download had already started when it was joined, so the joining caller's start block is
    // not called.
    EXPECT_EQ(taker->starts, 0);
    EXPECT_FALSE(first->ended());
    EXPECT_EQ(announced(log), (std::vector<std::string>{"data:3"}));
    EXPECT_EQ(messages->count("markBlocked"), 0u);
    EXPECT_EQ(ContactModuleData::cacheContacts().size(), 5u);
    // Joining uses the request that is already out: one request serves both callers.
    EXPECT_EQ(backend.requestsFor(downloadRoute()).size(), 1u);
}

// Filling an empty cache: from the tables when they hold the book, by a
// download only when they are empty.
TEST_F(AddressBookDownload, AnEmptyCacheIsFilledFromTheTablesFirst) {
    storeSchoolBook();
    backend.clearRequests();
    // This empties the cache alone. The tables keep the book, which is the state the first part
    // needs.
    ContactModuleData::updateCacheContactsWithGroups({}, {});  // an empty cache, full tables
    ASSERT_TRUE(ContactModuleData::cacheContacts().empty());
    int done = 0;
    ContactModuleData::updateCacheContactsWhenEmptyWithIsShowPrompt(
        false, [&] { ++done; }, nullptr);
    // There is no wait before this check: when the tables hold the book, the block runs before the
    // call returns.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(idsOf(ContactModuleData::cacheContacts()), (std::vector<std::string>{"1", "21", "22", "31", "41"}));
    EXPECT_TRUE(backend.requestsFor(downloadRoute()).empty());

    // Empty tables: downloaded, with the prompt.
    ContactModuleData::clearDBContacts();
    bool succeeded = false;
    ContactModuleData::updateCacheContactsWhenEmptyWithIsShowPrompt(
        true, [&] { succeeded = true; }, nullptr);
    ASSERT_TRUE(WAIT_FOR(succeeded));
    untilDownloadsEnded();
    EXPECT_EQ(backend.requestsFor(downloadRoute()).size(), 1u);
    EXPECT_EQ(ContactModuleData::cacheContacts().size(), 5u);

    // While a download runs, an empty cache waits for it: neither block.
    ContactModuleData::clearDBContacts();
    Hold held = backend.hold(downloadRoute());
    ContactModuleData::requestGetContact(1, true, nullptr, nullptr, nullptr);
    // Two requests are expected because the count has run on since it was cleared at the top: the
    // download with the prompt was the first, this one is the second.
    ASSERT_TRUE(backend.waitForRequests(downloadRoute(), 2));
    int calls = 0;
    // Both blocks raise the same counter, so a call of either one would show.
    ContactModuleData::updateCacheContactsWhenEmptyWithIsShowPrompt(
        false, [&] { ++calls; }, [&](const std::string&, int64_t) { ++calls; });
    held.release();
    untilDownloadsEnded();
    EXPECT_EQ(calls, 0);
    // The count is still 2, so the call made during the download did not send a request of its
    // own.
    EXPECT_EQ(backend.requestsFor(downloadRoute()).size(), 2u);

    // A free user is done at once.
    signInAs(7003, personType::kParent, true);
    int freeDone = 0;
    ContactModuleData::updateCacheContactsWhenEmptyWithIsShowPrompt(
        false, [&] { ++freeDone; }, nullptr);
    untilDownloadsEnded();
    EXPECT_EQ(freeDone, 1);
    // The free user's tables were not filled either, yet no further request goes out.
    EXPECT_EQ(backend.requestsFor(downloadRoute()).size(), 2u);
}

// A role switch empties a marked role's tables before it builds the cache,
// and downloads only when they are empty.
TEST_F(AddressBookDownload, ARoleSwitchEmptiesAMarkedRoleFirst) {
    // Two roles are needed because the tables belong to a role: switching away and back shows
    // whether the first role's book was kept.
    auto user = login({roleJson(11, 2, 101), roleJson(12, 1, 102)});
    replyBook(schoolBook());
    UserModuleData::changeRoleWithSelectedRole(user->roles[0], nullptr);
    // The first switch meets empty tables, so it downloads the book that the first step below
    // relies on.
    ASSERT_TRUE(WAIT_FOR(ContactModuleData::cacheContacts().size() == 5));
    untilDownloadsEnded();
    EXPECT_EQ(backend.requestsFor(downloadRoute()).size(), 1u);

    struct Step {
        const char* name;
        bool marked;
        size_t downloads;  // in all, after the switch back
    };
    // The order matters. The first step needs the tables as the opening switch left them; the
    // second one empties them and puts another book in.
    for (const Step& step :
         {Step{"kept tables: no download", false, 1}, Step{"marked: emptied, downloaded", true, 2}}) {
        SCOPED_TRACE(step.name);
        UserModuleData::changeRoleWithSelectedRole(QuvGlobal::sharedQuvGlobal()->userModel()->roles[1], nullptr);
        untilDownloadsEnded();
        // Requests made by the switch to the other role are cleared, so the count below covers the
        // switch back alone.
        backend.clearRequests();
        // The marking happens while the other role is signed in, so it has to reach roles that are
        // not the current one.
        if (step.marked) ContactModuleData::markAllRolesNeedClearDBContacts();
        // This book differs from the stored one, so the cache itself tells where it came from: "8"
        // means downloaded, the five old ids mean read from the tables.
        replyBook(bookJson(json::array({groupJson("8", "0", 1, "新老师")}), json::array()));
        UserModuleData::changeRoleWithSelectedRole(QuvGlobal::sharedQuvGlobal()->userModel()->roles[0], nullptr);
        untilDownloadsEnded();
        EXPECT_EQ(backend.requestsFor(downloadRoute()).size(), step.marked ? 1u : 0u);
        const std::vector<std::string> expected =
            step.marked ? std::vector<std::string>{"8"} : std::vector<std::string>{"1", "21", "22", "31", "41"};
        EXPECT_EQ(idsOf(ContactModuleData::cacheContacts()), expected);
        // The switch has to take the mark away once it has emptied the tables; a mark left behind
        // would empty them again at the next switch.
        EXPECT_FALSE(ContactModuleData::isMarkNeedClearDBContactsOnCurrentRole());
    }
}

// The small status requests and lookups of the address book.
TEST_F(AddressBookDownload, StatusRequestsAndLookups) {
    // Each row brings its own call, because the requests answer with different types. The success
    // block turns the value into text, so one kind of outcome can hold them all.
    struct Row {
        const char* name;
        int64_t cmd;
        json reply;
        std::function<void(Outcome<std::string>&)> call;
        json own;  // the request's own keys
        std::string value;
    };
    // Three items come in the first reply and two come out: user 2 has no "status" and is left
    // out, while user 3 with status 0 is kept. Without a group id the request has no "groupId" key
    // at all, and an empty reply gives an empty list and not a failure.
    const std::vector<Row> rows = {
        {.name = "members' states",
         .cmd = ContactModuleData::kPersonStatusCmd,
         .reply = {{"items",
                    {{{"userId", 1}, {"userType", 2}, {"status", 1}},
                     {{"userId", 2}, {"userType", 2}},
                     {{"userId", 3}, {"userType", 1}, {"status", 0}}}}},
         .call =
             [](Outcome<std::string>& h) {
                 ContactModuleData::refreshPersonStatusByGroupId(
                     std::string("21"), h.start(),
                     h.successDescribing<std::vector<std::shared_ptr<ContactOnLineModel>>>(), h.failure());
             },
         .own = {{"groupId", "21"}},
         .value = R"([{"status":1,"userId":1,"userType":2},{"status":0,"userId":3,"userType":1}])"},
        {.name = "members' states without a group",
         .cmd = ContactModuleData::kPersonStatusCmd,
         .reply = json::object(),
         .call =
             [](Outcome<std::string>& h) {
                 ContactModuleData::refreshPersonStatusByGroupId(
                     std::nullopt, h.start(), h.successDescribing<std::vector<std::shared_ptr<ContactOnLineModel>>>(),
                     h.failure());
             },
         .own = json::object(),
         .value = "[]"},
        {.name = "contact refresh",
         .cmd = ContactModuleData::kRefreshContactCmd,
         .reply = json::object(),
         .call =
             [](Outcome<std::string>& h) {
                 ContactModuleData::requestRefreshContact(h.start(), h.successDescribing<std::shared_ptr<RootModel>>(),
                                                          h.failure());
             },
         .own = json::object()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        backend.clearRequests();
        reply(contactsModule(), row.cmd, row.reply);
        auto heard = Outcome<std::string>::make();
        row.call(*heard);
        ASSERT_TRUE(waitFor(*heard));
        EXPECT_EQ(heard->starts, 1);
        EXPECT_EQ(heard->successes, 1) << heard->text;
        json expected = json::object();
        NetworkHelper::insertUserInfoToDictionary(expected, row.cmd);
        // The row's own keys are laid over the common parameters, and the body must equal the
        // result exactly, so a "groupId" sent without a group would fail.
        expected.update(row.own);
        auto bodies = bodiesFor(contactsModule(), row.cmd);
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies[0], expected);
        // The contact refresh row gives no expected value, so for it the success alone is checked.
        if (!row.value.empty()) {
            EXPECT_EQ(heard->value, row.value);
        }
    }

    // Statuses by type and by group; the all-bits value when there is none.
    storeSchoolBook();
    EXPECT_EQ(ContactModuleData::getGroupStatusByGroupType(20), 1u);
    EXPECT_EQ(ContactModuleData::getGroupStatusByGroupType(21), 0u);
    EXPECT_EQ(ContactModuleData::getGroupStatusByGroupType(1), ContactModuleData::kNoStatus);
    // A type without a status must not read as 1, so code that compares with 1 gets the right
    // answer without first testing for kNoStatus. A stored 0, as for type 21, is a real value and
    // differs from both.
    EXPECT_NE(ContactModuleData::getGroupStatusByGroupType(1), 1u);
    // The status of group 31 is 0 although type 20 as a whole has 1, so the two lookups can give
    // different answers.
    EXPECT_EQ(ContactModuleData::getGroupStatusByGroupId("31", 20), 0u);
    // Type 21 has a status of its own, yet asking for it by this group finds none: the lookup by
    // group doesn't fall back to the type.
    EXPECT_EQ(ContactModuleData::getGroupStatusByGroupId("31", 21), ContactModuleData::kNoStatus);
    // Clearing keeps the statuses.
    ContactModuleData::clearDBContacts();
    EXPECT_TRUE(ContactModuleData::cacheContacts().empty());
    // Counts can't be negative, so a sum of 0 means that all three tables are empty.
    EXPECT_EQ(rowCount("groups") + rowCount("persons") + rowCount("groupPerson"), 0);
    EXPECT_EQ(ContactModuleData::getGroupStatusByGroupType(20), 1u);
}

TEST_F(AddressBookDownload, MarksAndTheTeacherFlag) {
    // Nobody signed in: nothing marked.
    RoleFence::change([] { QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr); });
    // With no user there are no roles to mark. The call must do nothing, and it must not leave a
    // mark that the next sign-in picks up.
    ContactModuleData::markAllRolesNeedClearDBContacts();
    role = signInAs(7001, personType::kParent);
    EXPECT_FALSE(ContactModuleData::isMarkNeedClearDBContactsOnCurrentRole());
    ContactModuleData::markAllRolesNeedClearDBContacts();
    EXPECT_TRUE(ContactModuleData::isMarkNeedClearDBContactsOnCurrentRole());
    ContactModuleData::markNoNeedClearDBContactsOnCurrentRole();
    EXPECT_FALSE(ContactModuleData::isMarkNeedClearDBContactsOnCurrentRole());

    struct Case {
        const char* name;
        int32_t roleType;
        json groups;
        bool haveClasses;
    };
    // A parent gets true even without a class group. For a teacher the stored groups decide: type
    // 1 alone gives false, one group of type 20 gives true.
    const Case cases[] = {
        {"parent without classes", personType::kParent, json::array({groupJson("1", "0", 1, "老师")}), true},
        {"teacher without classes", personType::kTeacher, json::array({groupJson("1", "0", 1, "老师")}), false},
        {"teacher with a class", personType::kTeacher, json::array({groupJson("31", "0", 20, "一班")}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The teacher signs in under another id than the parent, so the two don't share tables.
        // The two teacher cases do, and the second book replaces the first.
        signInAs(c.roleType == personType::kTeacher ? 7100 : 7001, c.roleType);
        // The book is handed straight to the reply handling, with no request, because this test is
        // about the flag worked out from the stored groups.
        ASSERT_TRUE(ContactModuleData::handleRequestWithContact(1, bookJson(c.groups, json::array())));
        // The flag is first set to the opposite of what is expected, so a call that changed
        // nothing would fail in every case.
        QuvGlobal::sharedQuvGlobal()->setTeacherHaveClasses(!c.haveClasses);
        ContactModuleData::setTearcherHaveClasses();
        EXPECT_EQ(QuvGlobal::sharedQuvGlobal()->teacherHaveClasses(), c.haveClasses);
    }
}
