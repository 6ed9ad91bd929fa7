// The contacts module's requests over real HTTP, one table per family: the
// body each sends to its module, the value or failure it reports, and what a
// success leaves in the tables and the cache.
#include <algorithm>

#include "contacts/CTDRecordTable.h"
#include "contacts/CommitteeModuleData.h"
#include "contacts/ContactReqService.h"
#include "contacts/ContactRequestModels.h"
#include "messages/MsgModuleData.h"
#include "public-accounts/PublicAccountData.h"
#include "tests/contacts/ContactsFixture.h"
#include "tests/support/CommandCases.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

using RequestHeard = Outcome<std::string>;

// One request of a family.
struct RequestCase {
    const char* name;
    std::string module;  // empty: the contacts module
    // The reply is registered under the module and this number, and the sent body is looked up
    // under the same pair, so a request that goes to another module or command is missed by both.
    int64_t cmd = 0;
    json reply = json::object();  // the members of the reply besides the envelope
    int64_t state = 1;            // the envelope's state
    // Runs after the reply is registered and before the recorded requests are cleared, so whatever
    // it sends or stores is not counted as the request's own doing.
    std::function<void()> setup = nullptr;
    std::function<void(RequestHeard&)> call;
    // False for a request that refuses its arguments before sending. The run then does not wait
    // for an outcome, which must have arrived by the time the remaining work is done, and it
    // expects that no body reached the backend.
    bool sent = true;
    // The request's own keys, and whether they go before the common parameters.
    json own = json::object();
    // The position is part of what is checked, because the expected body is built in this order.
    // Rows that leave it false expect the common parameters first.
    bool ownFirst = false;
    // How often the start block must have run. It is 0 for a request that takes no start block or
    // is given null for it. It stays 1 for the refused call-backs, whose start block runs although
    // nothing is sent.
    int starts = 1;
    // Without a value here the success value is not compared, which differs from the text "null":
    // that one demands a success that delivers a null model.
    std::optional<std::string> value = std::nullopt;  // the success value's description
    // An empty text means that the request must succeed. A row that should fail therefore has to
    // state its text and code, such as "数据加载失败:5".
    std::string failure = "";                         // "text:code" when it fails
    // Runs last in a row, when nothing is under way any more, so it may read the tables, the
    // cache, the recorded messages and the notification log without waiting, unless the request
    // starts a download of its own.
    std::function<void(const NotificationLog&)> effect = nullptr;
};

// A request called with its own arguments and then the recorder's start,
// success and failure blocks.
template <class T, class Request, class... Own>
std::function<void(RequestHeard&)> callingContacts(Request request, Own... own) {
    // The arguments are captured by value, because the row is built long before it is called. The
    // recorder's three blocks are made at the call, since each row gets a new recorder. T has to
    // be named by the caller: it is the type the success block receives and cannot be deduced from
    // the request.
    return [=](RequestHeard& h) { request(own..., h.start(), h.successDescribing<T>(), h.failure()); };
}

// Leaves the id unset, as the call-back requests send a target's name, type and phone and nothing
// else of the person.
std::shared_ptr<PersonModel> callTarget(const std::string& name, int32_t type, const std::string& phone) {
    auto person = std::make_shared<PersonModel>();
    person->name = name;
    person->type = type;
    person->phone = phone;
    return person;
}

// Keeps the order of the pairs, which the expected "users" arrays in the bodies rely on.
std::vector<std::shared_ptr<UserIdAndTypeParams>> usersOf(std::initializer_list<std::pair<int64_t, int32_t>> ids) {
    std::vector<std::shared_ptr<UserIdAndTypeParams>> users;
    for (const auto& [id, type] : ids) users.push_back(UserIdAndTypeParams::createWithuserId(id, type));
    return users;
}

}  // namespace

// Drives each request through the real client against a local backend and checks the body, the
// blocks and the stored result in one pass. The rows of a table share one database and run in
// order, so a row often starts from what an earlier one left: the group renamed in one row is quit
// in a later one. Moving, removing or inserting a row can change the expectations of those after
// it.
class ContactRequests : public ContactsTest {
protected:
    void SetUp() override {
        // The base set-up comes first, because storing the book needs what it prepares.
        ContactsTest::SetUp();
        storeSchoolBook();
    }

    // Runs one row at a time to its end: reply, setup, cleared records, call, outcome, quiet,
    // checks. A fatal failure returns from here and skips the remaining rows, which would start
    // from the wrong state anyway. The code after run() in the tests still goes on, as an ASSERT
    // leaves only the function it stands in.
    void run(const std::vector<RequestCase>& cases) {
        for (const RequestCase& row : cases) {
            SCOPED_TRACE(row.name);
            std::string module = row.module.empty() ? contactsModule() : row.module;
            // Any state but 1 makes a failed reply, whose text is what the failure block should
            // report: the closed invitation expects "关闭了:13". The row's own members are merged in
            // afterwards and would replace an envelope member of the same name.
            json body = envelope(row.state, row.state == 1 ? "ok" : "关闭了", row.cmd);
            body.update(row.reply);
            backend.on(commandRoute(module, row.cmd), Reply{.body = body.dump()});
            if (row.setup) row.setup();
            // Cleared after the setup and before the call, so that the count of bodies below is
            // about this request alone.
            backend.clearRequests();
            // A new recorder for each row lets an effect compare the complete list of calls. It
            // must be installed before the request is made, and effects reach it through the
            // fixture, which holds the current one.
            messages = std::make_shared<RecordingMessageData>();
            MessageDataForContacts::install(messages);
            local.clear();
            // Created after the setup, so notifications sent by the setup are not counted.
            NotificationLog log({notification::kUpdateContactsGroupInfo});

            auto heard = RequestHeard::make();
            row.call(*heard);
            // A refused request has no reply to wait for. For the others a missing outcome is
            // fatal, because the checks below would only repeat the same failure.
            if (row.sent) {
                ASSERT_TRUE(waitFor(*heard));
            }
            // The outcome may arrive before work that the request started is finished. Without
            // this wait the effects would race with it, and a leftover could reach into the next
            // row.
            WAIT_FOR(nothingUnderWay());
            // Holds for refused requests too: their failure block is also expected on the main
            // thread.
            EXPECT_TRUE(heard->blocksOnMain);
            EXPECT_EQ(heard->starts, row.starts);
            if (row.failure.empty()) {
                EXPECT_EQ(heard->failures, 0) << heard->text << ":" << heard->code;
                // Exactly one, so a success block that runs twice fails the row just as one that
                // never runs.
                EXPECT_EQ(heard->successes, 1);
                if (row.value) {
                    EXPECT_EQ(heard->value, *row.value);
                }
            } else {
                EXPECT_EQ(heard->successes, 0);
                EXPECT_EQ(heard->failures, 1);
                EXPECT_EQ(heard->text + ":" + std::to_string(heard->code), row.failure);
            }

            auto bodies = bodiesFor(module, row.cmd);
            // Fatal, because bodies[0] is read next. It also catches a request that is sent twice.
            ASSERT_EQ(bodies.size(), row.sent ? 1u : 0u);
            if (row.sent) {
                // The whole body is compared, not single keys. An extra key fails the row, which
                // is how the rows show that an unset argument is left out and not sent as null or
                // an empty list.
                EXPECT_EQ(bodies[0], commandBody(row.own, row.cmd, !row.ownFirst));
            }
            if (row.effect) row.effect(log);
        }
    }

    static std::shared_ptr<GroupInfo> storedGroup(const std::string& id) {
        return GroupTable::sharedGroupTable()->getGroupByGroupId(id);
    }
    // Counts the rows of the membership table and not the group's count field. The two are kept
    // separately and can differ, as the second modify row shows.
    static size_t membersStored(const std::string& groupId) {
        size_t n = 0;
        for (const auto& row : rowsOf("groupPerson")) n += row.value("groupId", "") == groupId;
        return n;
    }
    // Looks through the flat cache list, where a group below the top stands beside its container.
    static bool cached(const std::string& groupId) {
        for (const auto& group : ContactModuleData::cacheContacts()) {
            if (group && group->groupId == groupId) return true;
        }
        return false;
    }

    // Makes the user's listed role of that id current again, as a change of
    // role picks it from the user's roles.
    static void switchToListedRole(int64_t roleId) {
        // The role and its database are switched inside one fenced change, so that other work does
        // not meet the new role with the old role's tables.
        RoleFence::change([&] {
            auto global = QuvGlobal::sharedQuvGlobal();
            auto user = global->userModel();  // held: installing a role replaces the user
            for (const auto& listed : user->roles) {
                // Installs a copy, so that the current role and the listed one are separate
                // objects. The copy carries what the list holds, which is how the committee test
                // learns whether the membership was written into the list as well.
                if (listed && listed->roleId == roleId) global->setCurrentRole(std::make_shared<RoleModel>(*listed));
            }
            // The database follows the role. It is opened for the role just installed, and its
            // tables must exist before the first query, so the order of these three steps matters.
            DBHelper::sharedDBHelper()->initWithRole(global->currentRole());
            DBHelper::createAllTable();
        });
        ASSERT_EQ(QuvGlobal::sharedQuvGlobal()->currentRole()->roleId, roleId);
    }

    // What a local-success block received, as the dictionaries' text.
    std::string local;
};

TEST_F(ContactRequests, DiscussionGroupsAndFriends) {
    auto create = [](std::vector<std::shared_ptr<UserIdAndTypeParams>> users) {
        auto params = std::make_shared<CreateGroupParams>();
        params->name = "新组";
        params->users = std::move(users);
        return params;
    };
    // Builds a change of group 41 with the same person repeated as often as asked. With a number
    // of 0 the list stays unset, and the body then has no such key.
    auto modify = [](std::optional<std::string> name, size_t added, size_t removed) {
        auto params = std::make_shared<ModifyGroupParams>();
        params->groupId = "41";
        params->groupName = std::move(name);
        if (added) params->addUsers = std::vector<std::shared_ptr<UserIdAndTypeParams>>(added, usersOf({{6001, 2}})[0]);
        if (removed) {
            params->delUsers = std::vector<std::shared_ptr<UserIdAndTypeParams>>(removed, usersOf({{6002, 2}})[0]);
        }
        return params;
    };
    const json member = {{"id", 6001}, {"type", 2}};
    const std::vector<RequestCase> cases = {
        {.name = "create: stored under the last discussion container, the creator linked",
         .cmd = ContactModuleData::kCreateGroupCmd,
         .reply = {{"groupId", "g'9"}, {"jid", "j9"}},
         .call = callingContacts<std::shared_ptr<GroupIdNJidModel>>(ContactModuleData::requestCreateGroup,
                                                                    create(usersOf({{6001, 2}, {6002, 2}, {5001, 1}}))),
         .own = {{"name", "新组"}, {"users", {member, {{"id", 6002}, {"type", 2}}, {{"id", 5001}, {"type", 1}}}}},
         .ownFirst = true,
         .effect =
             [](const NotificationLog&) {
                 // The three users and the creator make 4, both in the count field and in the
                 // member rows. The quote in the id must survive the storing, the look-up and the
                 // count of members.
                 auto group = storedGroup("g'9");
                 ASSERT_TRUE(group);
                 EXPECT_EQ(group->belong, "4");
                 EXPECT_EQ(group->type, groupType::kDiscussion);
                 EXPECT_EQ(group->creater, 7001);
                 EXPECT_EQ(group->createrType, 0);
                 EXPECT_EQ(group->count, 4);
                 EXPECT_EQ(group->jid, "j9");
                 EXPECT_EQ(membersStored("g'9"), 4u);
                 EXPECT_TRUE(cached("g'9"));
                 EXPECT_EQ(storedGroup("41")->count, 0);  // a quote selects only its own group
             }},
        {.name = "create without a container: parent \"21\"",
         .cmd = ContactModuleData::kCreateGroupCmd,
         .reply = {{"groupId", "g10"}},
         .setup = [] { GroupTable::sharedGroupTable()->deleteGroup("4"); },
         .call = callingContacts<std::shared_ptr<GroupIdNJidModel>>(ContactModuleData::requestCreateGroup, create({})),
         .own = {{"name", "新组"}, {"users", json::array()}},
         .ownFirst = true,
         .effect =
             [](const NotificationLog&) {
                 // With container 4 deleted by the setup, the new group goes under "21". No users
                 // were given, so the creator is the one member.
                 ASSERT_TRUE(storedGroup("g10"));
                 EXPECT_EQ(storedGroup("g10")->belong, "21");
                 EXPECT_EQ(storedGroup("g10")->count, 1);
                 EXPECT_EQ(membersStored("g10"), 1u);
             }},
        {.name = "create without a group id: nothing stored",
         .cmd = ContactModuleData::kCreateGroupCmd,
         .reply = {{"jid", "j"}},
         .call = callingContacts<std::shared_ptr<GroupIdNJidModel>>(ContactModuleData::requestCreateGroup, create({})),
         .own = {{"name", "新组"}, {"users", json::array()}},
         .ownFirst = true,
         .failure = "数据加载失败:5",
         .effect =
             [](const NotificationLog&) { EXPECT_EQ(rowCount("groups"), 12); }},  // the book, g'9 and g10, without 4
        {.name = "modify: renamed with its chat, two added",
         .cmd = ContactModuleData::kModifyGroupCmd,
         .call =
             [&](RequestHeard& h) {
                 ContactModuleData::requestModifyGroup(modify("秋游", 2, 0), h.start(),
                                                       h.successDescribing<std::shared_ptr<RootModel>>(), h.failure());
             },
         .own = {{"groupId", "41"}, {"groupName", "秋游"}, {"addUsers", {member, member}}},
         .ownFirst = true,
         .effect =
             [this](const NotificationLog& log) {
                 // Group 41 starts with count 0, and two added users make it 2. The rename is
                 // passed on to the chat once, and the notification is sent once because the
                 // request has a success block.
                 EXPECT_EQ(storedGroup("41")->name, "秋游");
                 EXPECT_EQ(storedGroup("41")->count, 2);
                 EXPECT_EQ(ContactModuleData::getGroupInfoByGroupId("41")->name, "秋游");
                 EXPECT_EQ(messages->calls(), std::vector<std::string>{"rename:秋游:3:-1:41"});
                 EXPECT_EQ(log.count(notification::kUpdateContactsGroupInfo), 1u);
             }},
        {.name = "modify: no name, more removed than added",
         .cmd = ContactModuleData::kModifyGroupCmd,
         .call =
             [&](RequestHeard& h) {
                 ContactModuleData::requestModifyGroup(modify(std::nullopt, 1, 3), h.start(),
                                                       h.successDescribing<std::shared_ptr<RootModel>>(), h.failure());
             },
         .own = {{"groupId", "41"},
                 {"addUsers", {member}},
                 {"delUsers",
                  json::array(
                      {{{"id", 6002}, {"type", 2}}, {{"id", 6002}, {"type", 2}}, {{"id", 6002}, {"type", 2}}})}},
         .ownFirst = true,
         .effect =
             [this](const NotificationLog&) {
                 // The count goes by the numbers sent: 2 stored, plus 1, minus 3 gives 0. One
                 // member row is left all the same, since the removed person is not the one who
                 // was added. Without a name in the request the stored name stays and the chat is
                 // not renamed.
                 EXPECT_EQ(storedGroup("41")->name, "秋游");
                 EXPECT_EQ(storedGroup("41")->count, 0);
                 EXPECT_EQ(messages->count("rename"), 0u);
                 EXPECT_EQ(membersStored("41"), 1u);
             }},
        {.name = "quit: the group, its members and its chat go",
         .cmd = ContactModuleData::kQuitGroupCmd,
         .call = callingContacts<std::shared_ptr<RootModel>>(ContactModuleData::requestQuitGroup, "41"),
         .own = {{"groupId", "41"}},
         .ownFirst = true,
         .effect =
             [this](const NotificationLog&) {
                 // Quitting clears four places: the group row, the member rows, the cache and the
                 // chat. The list of calls is compared whole, so a second deletion would show.
                 EXPECT_FALSE(storedGroup("41"));
                 EXPECT_EQ(membersStored("41"), 0u);
                 EXPECT_FALSE(cached("41"));
                 EXPECT_EQ(messages->calls(), std::vector<std::string>{"delete:3:-1:41"});
             }},
        {.name = "update: the server's fields replace the stored ones",
         .cmd = ContactModuleData::kUpdateGroupCmd,
         .reply = {{"name", "新名"}, {"desc", "说明"}, {"creater", "5001"}, {"createrType", 1}, {"count", 9}},
         .call = callingContacts<std::shared_ptr<RootModel>>(ContactModuleData::requestUpdateGroup, "31"),
         .own = {{"groupId", "31"}},
         .ownFirst = true,
         .effect =
             [](const NotificationLog&) {
                 // The creator arrives as the text "5001" and is stored as a number. The parent
                 // "3" is not in the reply and must keep its stored value.
                 auto group = storedGroup("31");
                 EXPECT_EQ(group->name, "新名");
                 EXPECT_EQ(group->desc, "说明");
                 EXPECT_EQ(group->creater, 5001);
                 EXPECT_EQ(group->count, 9);
                 EXPECT_EQ(group->belong, "3");
                 EXPECT_EQ(ContactModuleData::getGroupInfoByGroupId("31")->name, "新名");
             }},
        {.name = "update of a deleted group: gone, its messages stay",
         .cmd = ContactModuleData::kUpdateGroupCmd,
         .reply = {{"isDel", true}},
         .call = callingContacts<std::shared_ptr<RootModel>>(ContactModuleData::requestUpdateGroup, "31"),
         .own = {{"groupId", "31"}},
         .ownFirst = true,
         .value = "null",
         .effect =
             [this](const NotificationLog&) {
                 // The group, its members and its cache entry go as they do for quitting, but here
                 // the message data must not be called at all. The request still succeeds, with a
                 // null model.
                 EXPECT_FALSE(storedGroup("31"));
                 EXPECT_EQ(membersStored("31"), 0u);
                 EXPECT_FALSE(cached("31"));
                 EXPECT_TRUE(messages->calls().empty());
             }},
        {.name = "update of a group not stored",
         .cmd = ContactModuleData::kUpdateGroupCmd,
         .reply = {{"name", "x"}},
         .call = callingContacts<std::shared_ptr<RootModel>>(ContactModuleData::requestUpdateGroup, "1 or 1=1"),
         .own = {{"groupId", "1 or 1=1"}},
         .ownFirst = true,
         .failure = "数据加载失败:5"},
        {.name = "members: the server's list, nothing stored",
         .cmd = ContactModuleData::kGroupMembersCmd,
         .reply = {{"users", {{{"id", 1}, {"name", "甲"}, {"type", 2}}}}},
         .call = callingContacts<std::vector<std::shared_ptr<PersonModel>>>(ContactModuleData::requestGetGroupMembers,
                                                                            "21"),
         .own = {{"groupId", "21"}},
         .ownFirst = true,
         .effect = [](const NotificationLog&) { EXPECT_EQ(rowCount("persons"), 7); }},
        {.name = "members without a list: empty",
         .cmd = ContactModuleData::kGroupMembersCmd,
         .call = callingContacts<std::vector<std::shared_ptr<PersonModel>>>(ContactModuleData::requestGetGroupMembers,
                                                                            "21"),
         .own = {{"groupId", "21"}},
         .ownFirst = true,
         .value = "[]"},
        {.name = "add friend: the person is followed",
         .cmd = ContactModuleData::kAddFriendCmd,
         .call =
             [](RequestHeard& h) {
                 auto params = std::make_shared<AddFriendParams>();
                 params->fuserId = 6001;
                 params->fuserType = 2;
                 ContactModuleData::requestAddFriend(params, h.start(),
                                                     h.successDescribing<std::shared_ptr<RootModel>>(), h.failure());
             },
         .own = {{"fuserId", 6001}, {"fuserType", 2}},
         .ownFirst = true,
         .effect =
             [](const NotificationLog&) {
                 // Only the person asked for is marked; 6002 of the same type stays as it was. The
                 // last check reads the same mark through the module's own query.
                 EXPECT_TRUE(PersonTable::sharedPersonTable()->getPersonModelById(6001, 2)->following);
                 EXPECT_FALSE(PersonTable::sharedPersonTable()->getPersonModelById(6002, 2)->following);
                 EXPECT_TRUE(ContactModuleData::getContactInfoByContactId(6001, 2)->following);
             }},
        {.name = "SMS invitation: an empty text whatever the reply holds",
         .cmd = ContactModuleData::kInviteBySmsCmd,
         .reply = {{"items", {1, 2}}},
         .call = callingContacts<std::string>(ContactModuleData::sendMessageWithInvertUserIds, "6001"),
         .own = {{"inviteUserIds", "6001"}},
         .ownFirst = true,
         .value = ""},
        {.name = "strangers' SMS: a missing count reads 0",
         .cmd = ContactModuleData::kStrangeSmsCountCmd,
         .reply = {{"otherOperatorSMS", 3}},
         .call =
             [](RequestHeard& h) {
                 // Wraps the recorder's block, because the model is checked here as the text
                 // "first,second". The reply has a 3 for the first number and lacks the second,
                 // which makes "3,0"; a null model would give "null".
                 ContactModuleData::requestCountStrangeSMS(
                     h.start(),
                     [success = h.successDescribing<std::string>()](const std::shared_ptr<StrangeSMSCountModel>& m) {
                         success(m ? std::to_string(m->otherOperatorSMS) + "," + std::to_string(m->outsideSchoolSMS)
                                   : "null");
                     },
                     h.failure());
             },
         .ownFirst = true,
         .value = "3,0"},
    };
    // Must stay in this scope: several rows hold references to the builders above, and they are
    // used only now.
    run(cases);

    // A change without a success block is stored, and announced to nobody.
    NotificationLog log({notification::kUpdateContactsGroupInfo});
    backend.clearRequests();
    auto rename = std::make_shared<ModifyGroupParams>();
    rename->groupId = "22";
    rename->groupName = "二班";
    // All three blocks may be null.
    ContactModuleData::requestModifyGroup(rename, nullptr, nullptr, nullptr);
    // With no block to report the end, the table is polled until the new name appears.
    ASSERT_TRUE(WAIT_FOR(storedGroup("22")->name == "二班"));
    // Awaited before the check for silence, as a notification that came late would otherwise go
    // unseen.
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(log.count(notification::kUpdateContactsGroupInfo), 0u);
}

// Clearing a group's chat asks the message data off the main thread and
// answers on it once the deletion is done; nothing goes to the server.
TEST_F(ContactRequests, ClearingAGroupChatDeletesOffTheMainThreadAndAnswersOnIt) {
    backend.clearRequests();
    // Three states: no value until the block has run, then whether it ran on the main thread. The
    // value is shared with the block, so it outlives this function if the answer comes late.
    auto answeredOnMain = std::make_shared<std::optional<bool>>();
    ContactModuleData::requestClearGroupChat("41",
                                             [answeredOnMain] { *answeredOnMain = platform::RunLoop::isMainThread(); });
    // The block must not run inside the call. It can run once WAIT_FOR below turns the main loop.
    EXPECT_FALSE(answeredOnMain->has_value()) << "the answer waits for the main loop";
    ASSERT_TRUE(WAIT_FOR(answeredOnMain->has_value()));
    EXPECT_TRUE(**answeredOnMain);
    // The first count takes any deletion and the second takes this chat's, so together they show
    // one deletion and the right one.
    EXPECT_EQ(messages->count("delete:"), 1u);
    EXPECT_EQ(messages->count("delete:3:-1:41"), 1u);
    EXPECT_EQ(messages->deletesOffMain(), 1);
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(ContactRequests, ClassGroupsAndInvitations) {
    // The QR rows go to this module, the others to the contacts module. The replies also differ in
    // what they need. The plain invitation code must be there and its flag may be missing; for the
    // QR code the flag must be there and the address may be missing. A required member that is
    // missing fails the request although the envelope reports success.
    const std::string sys = DataConfig::GET_SYS_MODULE();
    // A class id is text on the calling side. One that reads as a number is sent as a number, so
    // "31" and " 0031 " both become 31, while "31a" goes out as text. With no id the body has no
    // classId key. The class code is different: "0012" keeps its zeros and stays a text. The
    // member id in the removal row is the largest 64-bit integer, which a detour through a double
    // would round.
    const std::vector<RequestCase> cases = {
        {.name = "information: a picture goes into the stored class group and the cache",
         .cmd = ContactModuleData::kClassGroupInfoCmd,
         .reply = {{"thumb", "http://127.0.0.1:1/c.png"}, {"intro", "好班"}},
         .call = callingContacts<std::shared_ptr<ClassGroupInfoModel>>(
             ContactModuleData::requestClassGroupInfoByClassId, std::string("31")),
         .own = {{"classId", 31}},
         .effect =
             [](const NotificationLog&) {
                 // The picture is expected in the stored row and again through the module's query,
                 // since a success has to update what later queries return.
                 EXPECT_EQ(storedGroup("31")->thumb, "http://127.0.0.1:1/c.png");
                 EXPECT_EQ(ContactModuleData::getGroupInfoByGroupId("31")->thumb, "http://127.0.0.1:1/c.png");
             }},
        {.name = "information: leading zeros go as the number, nothing of its own succeeds",
         .cmd = ContactModuleData::kClassGroupInfoCmd,
         .call = callingContacts<std::shared_ptr<ClassGroupInfoModel>>(
             ContactModuleData::requestClassGroupInfoByClassId, std::string(" 0031 ")),
         .own = {{"classId", 31}}},
        {.name = "information: any other class id goes as its text",
         .cmd = ContactModuleData::kClassGroupInfoCmd,
         .call = callingContacts<std::shared_ptr<ClassGroupInfoModel>>(
             ContactModuleData::requestClassGroupInfoByClassId, std::string("31a")),
         .own = {{"classId", "31a"}}},
        {.name = "information without a class id: the role's class",
         .cmd = ContactModuleData::kClassGroupInfoCmd,
         .call = callingContacts<std::shared_ptr<ClassGroupInfoModel>>(
             ContactModuleData::requestClassGroupInfoByClassId, std::nullopt)},
        {.name = "introduction",
         .cmd = ContactModuleData::kUpdateClassGroupInfoCmd,
         .call = callingContacts<std::shared_ptr<RootModel>>(ContactModuleData::requestUpdateClassGroupInfoByClassId,
                                                             std::string("4002"), std::string("新简介")),
         .own = {{"classId", 4002}, {"content", "新简介"}}},
        {.name = "members: neither list",
         .cmd = ContactModuleData::kClassGroupMembersCmd,
         .call = callingContacts<std::shared_ptr<ClassGroupMembersMobel>>(
             ContactModuleData::requestClassGroupMembersClassId, std::nullopt)},
        {.name = "members: one bad element fails the reply",
         .cmd = ContactModuleData::kClassGroupMembersCmd,
         .reply = {{"items", {{{"userId", 1}, {"userName", "甲"}, {"userThumb", ""}, {"userType", 2}}, "x"}}},
         .call = callingContacts<std::shared_ptr<ClassGroupMembersMobel>>(
             ContactModuleData::requestClassGroupMembersClassId, std::nullopt),
         .failure = "数据加载失败:5"},
        {.name = "remove a member",
         .cmd = ContactModuleData::kDeleteMemberCmd,
         .call = callingContacts<std::shared_ptr<RootModel>>(ContactModuleData::requestDeleteMemberBy,
                                                             std::string("4001"), 9223372036854775807LL),
         .own = {{"classId", 4001}, {"memberId", 9223372036854775807LL}}},
        {.name = "invitation code without the flag",
         .cmd = ContactModuleData::kInviteCodeCmd,
         .reply = {{"inviteCode", 123456}},
         .call = callingContacts<std::shared_ptr<ClassGroupInviteCodeModel>>(
             ContactModuleData::requestClassGroupInviteCodeByClassId, std::nullopt)},
        {.name = "invitation code missing",
         .cmd = ContactModuleData::kInviteCodeCmd,
         .reply = {{"canInviteUser", true}},
         .call = callingContacts<std::shared_ptr<ClassGroupInviteCodeModel>>(
             ContactModuleData::requestClassGroupInviteCodeByClassId, std::nullopt),
         .failure = "数据加载失败:5"},
        {.name = "QR code from the system module, without an address",
         .module = sys,
         .cmd = ContactModuleData::kInviteQRCmd,
         .reply = {{"canInviteUser", true}},
         .call = callingContacts<std::shared_ptr<ClassGroupInviteQRModel>>(
             ContactModuleData::requestClassGroupInviteQRByClassId, std::string("4001")),
         .own = {{"classId", 4001}}},
        {.name = "QR code without the flag",
         .module = sys,
         .cmd = ContactModuleData::kInviteQRCmd,
         .reply = {{"inviteQRCode", "http://127.0.0.1:1/q.png"}},
         .call = callingContacts<std::shared_ptr<ClassGroupInviteQRModel>>(
             ContactModuleData::requestClassGroupInviteQRByClassId, std::nullopt),
         .failure = "数据加载失败:5"},
        {.name = "open the class-code invitation",
         .cmd = ContactModuleData::kOpenInviteCmd,
         .call = callingContacts<std::shared_ptr<RootModel>>(ContactModuleData::requestOpenClassGroupInvite, true,
                                                             std::string("4001"), 2),
         .own = {{"classId", 4001}, {"isOpen", 1}, {"type", 2}}},
        {.name = "a class by its code, the code as typed",
         .cmd = ContactModuleData::kClassByCodeCmd,
         .reply = {{"classId", 4001}, {"schoolName", "一小"}},
         .call = callingContacts<std::shared_ptr<ClassInfo4CodeModel>>(ContactModuleData::requestClassInfoByClassCode,
                                                                       std::string("0012"), 2),
         .own = {{"classCode", "0012"}, {"type", 2}}},
        {.name = "a class by a code without its class",
         .cmd = ContactModuleData::kClassByCodeCmd,
         .call = callingContacts<std::shared_ptr<ClassInfo4CodeModel>>(ContactModuleData::requestClassInfoByClassCode,
                                                                       std::string("0012"), 1),
         .own = {{"classCode", "0012"}, {"type", 1}},
         .failure = "数据加载失败:5"},
        {.name = "a closed invitation",
         .cmd = ContactModuleData::kClassByCodeCmd,
         .state = ContactModuleData::kInvitationClosedState,
         .call = callingContacts<std::shared_ptr<ClassInfo4CodeModel>>(ContactModuleData::requestClassInfoByClassCode,
                                                                       std::string("0012"), 1),
         .own = {{"classCode", "0012"}, {"type", 1}},
         .failure = "关闭了:13"},
        {.name = "invite a user",
         .cmd = ContactModuleData::kInviteUserCmd,
         .call =
             [](RequestHeard& h) {
                 // The start block is null here, so the row expects 0 starts while the outcome is
                 // checked as usual.
                 ContactModuleData::requestInviteUserJoinClassByUserId(
                     6001, nullptr, h.successDescribing<std::shared_ptr<RootModel>>(), h.failure());
             },
         .own = {{"inviteUser", 6001}},
         .starts = 0},
        {.name = "first join: the common parameters only",
         .cmd = ContactModuleData::kFirstJoinClassGroupCmd,
         .call = callingContacts<std::shared_ptr<RootModel>>(ContactModuleData::requestFirstJoinClassGroup)},
    };
    run(cases);

    // The code lookup's card.
    ClassInfo4CodeModel found;
    // Each field has another value, so a mix-up in the mapping shows: desc becomes intro,
    // schoolName school, teacherName teacher and classThumb thumb.
    found.desc = "简介";
    found.schoolName = "一小";
    found.teacherName = "王";
    found.classThumb = "t.png";
    auto card = ClassGroupInfoModel::initWithClassInfo4CodeModel(found);
    EXPECT_EQ(card->intro, "简介");
    EXPECT_EQ(card->school, "一小");
    EXPECT_EQ(card->teacher, "王");
    EXPECT_EQ(card->thumb, "t.png");
}

TEST_F(ContactRequests, PublicAccountDirectory) {
    auto categories = PublicAccountCategoryTable::sharedPublicAccountCategoryTable();
    auto accounts = PublicAccountTable::sharedPublicAccountTable();
    // Makes a new parameter object for each call, so a request that changed its parameters could
    // not affect the next one.
    auto listParams = [] {
        auto params = std::make_shared<PublicAccountListParams>();
        params->categoryId = 5;
        params->pullType = 1;
        params->size = 200;
        return params;
    };
    // Files the account under category 5, the one listParams asks for, so that the local list of
    // the request finds it.
    auto accountRow = [](int64_t id, const std::string& name) {
        PublicAccountRow row;
        row.accountId = id;
        row.categoryId = 5;
        row.name = name;
        return row;
    };
    // The rows of this table form one story. Account 3 is stored, withdrawn and brought back, and
    // person 77 is followed and then unfollowed. The expected row counts are right for this order
    // only.
    const std::vector<RequestCase> cases = {
        {.name = "categories: the stored ones first, then the server's",
         .cmd = ContactModuleData::kPublicAccountCategoryCmd,
         .reply = {{"items", {{{"id", 2}, {"name", "新"}}, {{"id", 3}, {"name", "删"}, {"isDel", true}}, "x"}}},
         .setup =
             [&] {
                 // Stored before the request, so the local block has something to deliver while
                 // the reply is still to come.
                 PublicAccountCategoryRow old;
                 old.categoryId = 1;
                 old.name = "旧";
                 categories->insertRow(old);
             },
         .call =
             [this](RequestHeard& h) {
                 // The local block writes to the fixture's text, which run() clears before each
                 // row. Its answer is category 1. The server's answer is category 2 alone, because
                 // 3 is marked as deleted and "x" is not an object and is skipped.
                 ContactModuleData::requestPublicAccountCategory(
                     h.start(), [this](const auto& rows) { local = describe(rows); },
                     h.successDescribing<std::vector<std::shared_ptr<PublicAccountCategoryRow>>>(), h.failure());
             },
         .own = {{"dt", 0}},
         .ownFirst = true,
         .value = R"([{"id":2,"name":"新"}])",
         .effect = [this](const NotificationLog&) { EXPECT_EQ(local, R"([{"id":1,"name":"旧"}])"); }},
        {.name = "categories: every one removed",
         .cmd = ContactModuleData::kPublicAccountCategoryCmd,
         .reply = {{"items", {{{"id", 3}, {"name", "删"}, {"isDel", true}}}}},
         .call =
             [](RequestHeard& h) {
                 // The reply names nothing but the deleted category 3, yet category 2 from the row
                 // before is gone as well: a reply replaces the stored list and is not merged into
                 // it. The local block may be null.
                 ContactModuleData::requestPublicAccountCategory(
                     h.start(), nullptr, h.successDescribing<std::vector<std::shared_ptr<PublicAccountCategoryRow>>>(),
                     h.failure());
             },
         .own = {{"dt", 0}},
         .ownFirst = true,
         .value = "[]",
         .effect = [](const NotificationLog&) { EXPECT_EQ(rowCount("publicAccountCategory"), 0); }},
        {.name = "accounts: merged under the requested category",
         .cmd = ContactModuleData::kPublicAccountListCmd,
         .reply = {{"items",
                    {{{"id", 1}, {"name", "乙号"}, {"status", 1}, {"categoryId", 9}},
                     {{"id", 2}, {"name", "丙号"}, {"status", 0}},
                     {{"id", 3}, {"name", "甲号"}, {"status", 2}}}}},
         .setup = [&] { accounts->insertRow(accountRow(3, "甲号")); },
         .call =
             [&, this](RequestHeard& h) {
                 ContactModuleData::requestPublicAccountList(
                     listParams(), h.start(), [this](const auto& rows) { local = describe(rows); },
                     h.successDescribing<std::vector<std::shared_ptr<PublicAccountRow>>>(), h.failure());
             },
         .own = {{"categoryId", 5}, {"pullType", 1}, {"size", 200}, {"dt", 0}},
         .ownFirst = true,
         .effect =
             [&, this](const NotificationLog&) {
                 // Three accounts come in and one is listed. Account 1 is filed under the
                 // requested category 5, although the reply says 9. Account 2, with status 0, is
                 // not stored. Account 3, with status 2, is withdrawn: its row stays, which makes
                 // 2 rows, but the list leaves it out.
                 auto listed = accounts->getListFromDate(std::nullopt, false, 0, 5);
                 ASSERT_EQ(listed.size(), 1u);
                 EXPECT_EQ(listed[0]->accountId, 1);
                 EXPECT_EQ(accounts->getListFromDate(std::nullopt, false, 0, 9).size(), 0u);
                 // Account 3 was still listed when the request began, so the local block must have
                 // delivered it before the reply withdrew it.
                 EXPECT_NE(local.find("甲号"), std::string::npos);
                 EXPECT_EQ(rowCount("publicAccount"), 2);
             }},
        {.name = "accounts: a withdrawn one comes back",
         .cmd = ContactModuleData::kPublicAccountListCmd,
         .reply = {{"items", {{{"id", 3}, {"name", "甲号二"}, {"status", 1}}}}},
         .call =
             [&](RequestHeard& h) {
                 ContactModuleData::requestPublicAccountList(
                     listParams(), h.start(), nullptr,
                     h.successDescribing<std::vector<std::shared_ptr<PublicAccountRow>>>(), h.failure());
             },
         .own = {{"categoryId", 5}, {"pullType", 1}, {"size", 200}, {"dt", 0}},
         .ownFirst = true,
         .effect =
             [&](const NotificationLog&) {
                 // Account 3 comes back with status 1 and its new name, beside account 1 from the
                 // row before. 甲 (jia) sorts before 乙 (yi), so it stands first.
                 auto listed = accounts->getListFromDate(std::nullopt, false, 0, 5);
                 ASSERT_EQ(listed.size(), 2u);
                 EXPECT_EQ(listed[0]->name, "甲号二");  // pinyin order
             }},
        {.name = "search",
         .cmd = ContactModuleData::kSearchPublicAccountCmd,
         .reply = {{"items", {{{"id", 8}, {"name", "搜到"}}}}},
         .call = callingContacts<std::shared_ptr<PublicAccountSearchRsltModel>>(
             ContactModuleData::requestSearchPublicAccount, "搜'"),
         .own = {{"keyword", "搜'"}},
         .ownFirst = true,
         .effect = [](const NotificationLog&) { EXPECT_EQ(rowCount("publicAccount"), 2); }},
        {.name = "search without items",
         .cmd = ContactModuleData::kSearchPublicAccountCmd,
         .call = callingContacts<std::shared_ptr<PublicAccountSearchRsltModel>>(
             ContactModuleData::requestSearchPublicAccount, "x"),
         .own = {{"keyword", "x"}},
         .ownFirst = true,
         .failure = "数据加载失败:5"},
        {.name = "follow: the account's person follows suit",
         .cmd = ContactModuleData::kFollowPublicAccountCmd,
         .setup =
             [] {
                 // The account's person and a parent sharing its id.
                 auto account = std::make_shared<PersonModel>();
                 // Two persons share id 77 and differ in type. Without the second one, an update
                 // that looked at the id alone would pass unnoticed.
                 account->personId = 77;
                 account->type = personType::kPublicAccount;
                 account->name = "公号";
                 auto parent = std::make_shared<PersonModel>(*account);
                 parent->type = personType::kParent;
                 PersonTable::sharedPersonTable()->inserPersons({account, parent});
             },
         .call = callingContacts<std::shared_ptr<RootModel>>(ContactModuleData::requestFollowPublicAccount, 77, true),
         .own = {{"pubId", 77}, {"follow", 1}},
         .ownFirst = true,
         .effect =
             [](const NotificationLog&) {
                 // Type 22 is the public account and type 2 the parent. Following has to reach the
                 // first and leave the second alone.
                 auto account = PersonTable::sharedPersonTable()->getPersonModelById(77, 22);
                 auto parent = PersonTable::sharedPersonTable()->getPersonModelById(77, 2);
                 ASSERT_TRUE(account && parent);
                 EXPECT_TRUE(account->following);
                 EXPECT_FALSE(parent->following);
             }},
        {.name = "unfollow",
         .cmd = ContactModuleData::kFollowPublicAccountCmd,
         .call = callingContacts<std::shared_ptr<RootModel>>(ContactModuleData::requestFollowPublicAccount, 77, false),
         .own = {{"pubId", 77}, {"follow", 0}},
         .ownFirst = true,
         .effect =
             [](const NotificationLog&) {
                 // Relies on the person that the follow row stored. On its own this row would find
                 // no person 77 and stop at the ASSERT.
                 auto account = PersonTable::sharedPersonTable()->getPersonModelById(77, 22);
                 ASSERT_TRUE(account);
                 EXPECT_FALSE(account->following);
             }},
    };
    run(cases);

    // The older road's handler stores nothing when one account is bad.
    auto list = std::make_shared<PublicAccountModelList>();
    // Account 40 is good, and the one after it has id 0. The handler must store neither, so the
    // table still has its 2 rows and Desc names the cause.
    list->Mapping(json{{"items", {{{"id", 40}, {"name", "好"}, {"status", 1}}, {{"id", 0}, {"name", "坏"}}}}}, 5);
    auto handler = SavePublicAccountHandler::initWithPublicAccountModelList(list);
    EXPECT_FALSE(handler->Execute());
    EXPECT_EQ(handler->Desc, "数据主键ID『坏』不能为0");
    EXPECT_EQ(rowCount("publicAccount"), 2);
    // A null list still yields a handler; it is Execute() that reports the failure.
    EXPECT_FALSE(SavePublicAccountHandler::initWithPublicAccountModelList(nullptr)->Execute());

    // The older road sends only when the delegate answers to the callback
    // name, and hands it the stored rows.
    reply(contactsModule(), ContactModuleData::kPublicAccountListCmd,
          {{"items", {{{"id", 41}, {"name", "旧路"}, {"status", 1}}, {{"id", 3}, {"name", "甲号"}, {"status", 2}}}}});
    auto delegate = std::make_shared<RequestDelegate>();
    std::vector<json> delivered;
    delegate->registerCallback("accountsLoaded", [&](const json& rows) { delivered.push_back(rows); });
    ContactReqService service;
    backend.clearRequests();
    // No callback is registered under this name. The request must not go out, and the wait below
    // gives a wrongly sent one time to arrive before the bodies are counted.
    service.requestPublicAccountList(listParams(), delegate, "notAnswered", nullptr);
    WAIT_FOR(nothingUnderWay());
    EXPECT_TRUE(bodiesFor(contactsModule(), ContactModuleData::kPublicAccountListCmd).empty());
    service.requestPublicAccountList(listParams(), delegate, "accountsLoaded", nullptr);
    // Waits for the delivery itself, as the rows collected by the delegate are what the next
    // checks read.
    ASSERT_TRUE(WAIT_FOR(!delivered.empty()));
    ASSERT_EQ(delivered.size(), 1u);
    // The reply holds accounts 41 and 3, and 3 is withdrawn, so the delegate gets one row. Account
    // 1 is listed in the table at this point but is not part of the delivery.
    EXPECT_EQ(delivered[0]["list"].size(), 1u);
    EXPECT_EQ(delivered[0]["list"][0]["id"], 41);
    auto listed = accounts->getListFromDate(std::nullopt, false, 0, 5);
    ASSERT_EQ(listed.size(), 2u);         // 41 stored, 3 withdrawn, 1 as before
    EXPECT_EQ(listed[0]->accountId, 41);  // 旧路 before 乙号
    EXPECT_EQ(listed[1]->accountId, 1);
}

TEST_F(ContactRequests, CallBackService) {
    const std::string msg = DataConfig::GET_MSG_MODULE();
    auto records = CTDRecordTable::sharedCTDRecordTable();
    // The free minutes have no start block.
    auto freeMinutes = [](RequestHeard& h) {
        // Takes a success and a failure block only, so its rows expect 0 starts.
        MsgModuleData::requestCtdOddTimeWithSuccess(h.successDescribing<std::shared_ptr<CTDObbTimeModel>>(),
                                                    h.failure());
    };
    // One target without a phone refuses the whole call-back, even between two good ones, and
    // nothing is sent. An empty target list is accepted and leaves "items" out of the body. For
    // the service state, "1", 1 and true read as open; 0, 2 and an array read as closed, without a
    // failure. A null or missing member is a failure.
    const std::vector<RequestCase> cases = {
        {.name = "call-back: the targets in order",
         .module = msg,
         .cmd = 10014,
         .call = callingContacts<bool>(MsgModuleData::requestKmCTD, "13800000000",
                                       ContactModuleData::PersonList{callTarget("甲", 2, "13900000001"),
                                                                     callTarget("13900000002", 0, "13900000002")}),
         .own = {{"phone", "13800000000"},
                 {"items",
                  {{{"contactName", "甲"}, {"contactType", 2}, {"phone", "13900000001"}},
                   {{"contactName", "13900000002"}, {"contactType", 0}, {"phone", "13900000002"}}}}},
         .ownFirst = true,
         .value = "true"},
        {.name = "call-back without targets: no items",
         .module = msg,
         .cmd = 10014,
         .call = callingContacts<bool>(MsgModuleData::requestKmCTD, "13800000000", ContactModuleData::PersonList{}),
         .own = {{"phone", "13800000000"}},
         .ownFirst = true},
        {.name = "call-back without the inviting phone",
         .module = msg,
         .cmd = 10014,
         .call = callingContacts<bool>(MsgModuleData::requestKmCTD, "", ContactModuleData::PersonList{}),
         .sent = false,
         .failure = "邀请号码不能为空:0"},
        {.name = "call-back with a target without a phone",
         .module = msg,
         .cmd = 10014,
         .call =
             callingContacts<bool>(MsgModuleData::requestKmCTD, "138",
                                   ContactModuleData::PersonList{callTarget("甲", 2, "139"), callTarget("乙", 2, ""),
                                                                 callTarget("丙", 2, "137")}),
         .sent = false,
         .failure = "目标号码不能为空:0"},
        {.name = "free minutes without \"used\"",
         .module = msg,
         .cmd = 10015,
         .reply = {{"minutes", 30}},
         .call = freeMinutes,
         .starts = 0},
        {.name = "free minutes without \"minutes\"",
         .module = msg,
         .cmd = 10015,
         .reply = {{"used", 3}},
         .call = freeMinutes,
         .starts = 0,
         .failure = "数据加载失败:5"},
        {.name = "records: exactly the last list, a later id wins",
         .module = msg,
         .cmd = 10016,
         .reply = {{"items",
                    {{{"id", 1}, {"duration", 3}, {"name", "甲"}},
                     {{"name", "无号"}, {"duration", 1}},
                     {{"id", 2}, {"name", "无时"}},
                     {{"id", 1}, {"duration", 5}, {"name", "甲二"}},
                     {{"id", 9223372036854775807LL}, {"duration", 2}}}}},
         .setup =
             [&] {
                 // Record 50 is not in the reply. Were the reply merged into the table, the row
                 // would find three records and not two.
                 CTDRecordModel old;
                 old.ctdRecordId = 50;
                 old.duration = 1;
                 records->insert({std::make_shared<CTDRecordModel>(old)});
             },
         .call = callingContacts<std::vector<std::shared_ptr<CTDRecordModel>>>(MsgModuleData::requestCtdRecordList),
         .effect =
             [&](const NotificationLog&) {
                 auto stored = MsgModuleData::localCtdRecordList();
                 // Five items leave two records. The one without an id and the one without a
                 // duration are dropped, and the second item with id 1 replaces the first, so the
                 // duration is 5. The other id is the largest 64-bit integer and must come back
                 // unrounded.
                 ASSERT_EQ(stored.size(), 2u);
                 EXPECT_EQ(stored[0]->ctdRecordId, 1);
                 EXPECT_EQ(stored[0]->duration, 5);
                 EXPECT_EQ(stored[0]->name, "甲二");
                 EXPECT_EQ(stored[1]->ctdRecordId, 9223372036854775807LL);
             }},
        {.name = "records without items: the stored ones stay",
         .module = msg,
         .cmd = 10016,
         .call = callingContacts<std::vector<std::shared_ptr<CTDRecordModel>>>(MsgModuleData::requestCtdRecordList),
         .failure = "数据加载失败:5",
         .effect = [](const NotificationLog&) { EXPECT_EQ(MsgModuleData::localCtdRecordList().size(), 2u); }},
        {.name = "records: an empty list empties the table",
         .module = msg,
         .cmd = 10016,
         .reply = {{"items", json::array()}},
         .call = callingContacts<std::vector<std::shared_ptr<CTDRecordModel>>>(MsgModuleData::requestCtdRecordList),
         .value = "[]",
         .effect = [](const NotificationLog&) { EXPECT_TRUE(MsgModuleData::localCtdRecordList().empty()); }},
        {.name = "service open, as a text",
         .cmd = ContactModuleData::kCtdOpenedCmd,
         .reply = {{"isOpenedCtd", "1"}},
         .call = callingContacts<bool>(ContactModuleData::requestIsCtdOpenned),
         .value = "true"},
        {.name = "service open, as a number",
         .cmd = ContactModuleData::kCtdOpenedCmd,
         .reply = {{"isOpenedCtd", 1}},
         .call = callingContacts<bool>(ContactModuleData::requestIsCtdOpenned),
         .value = "true"},
        {.name = "service open, as true",
         .cmd = ContactModuleData::kCtdOpenedCmd,
         .reply = {{"isOpenedCtd", true}},
         .call = callingContacts<bool>(ContactModuleData::requestIsCtdOpenned),
         .value = "true"},
        {.name = "service closed",
         .cmd = ContactModuleData::kCtdOpenedCmd,
         .reply = {{"isOpenedCtd", 0}},
         .call = callingContacts<bool>(ContactModuleData::requestIsCtdOpenned),
         .value = "false"},
        {.name = "service in another state",
         .cmd = ContactModuleData::kCtdOpenedCmd,
         .reply = {{"isOpenedCtd", 2}},
         .call = callingContacts<bool>(ContactModuleData::requestIsCtdOpenned),
         .value = "false"},
        {.name = "service state not a number",
         .cmd = ContactModuleData::kCtdOpenedCmd,
         .reply = {{"isOpenedCtd", json::array({1})}},
         .call = callingContacts<bool>(ContactModuleData::requestIsCtdOpenned),
         .value = "false"},
        {.name = "service open null",
         .cmd = ContactModuleData::kCtdOpenedCmd,
         .reply = {{"isOpenedCtd", nullptr}},
         .call = callingContacts<bool>(ContactModuleData::requestIsCtdOpenned),
         .failure = "数据加载失败:5"},
        {.name = "service open missing",
         .cmd = ContactModuleData::kCtdOpenedCmd,
         .call = callingContacts<bool>(ContactModuleData::requestIsCtdOpenned),
         .failure = "数据加载失败:5"},
    };
    run(cases);
}

TEST_F(ContactRequests, ClassCommittees) {
    const std::string committee = DataConfig::GET_COMMITTEE_MODULE();
    auto data = CommitteeModuleData::sharedCommitteeModuleData();
    // The lambdas use the shared module object through the reference captured here, so run() has
    // to be called before this function ends.
    const std::vector<RequestCase> cases = {
        {.name = "members: those that parse, in order",
         .module = committee,
         .cmd = CommitteeModuleData::kListCmd,
         .reply = {{"items",
                    {{{"userId", 1}, {"userType", 2}, {"userName", "甲"}},
                     {{"userId", 2}},
                     {{"userType", 1}},
                     {{"userId", 3}, {"userType", 1}}}}},
         .call =
             [&](RequestHeard& h) {
                 // Four items give two members: one lacks the type and one the id, and both are
                 // dropped without failing the reply. A name is optional, so member 3 appears
                 // without one.
                 data->requestListByClassId(
                     4002, h.start(), h.successDescribing<std::vector<std::shared_ptr<CommitteeModel>>>(), h.failure());
             },
         .own = {{"classId", 4002}},
         .value = R"([{"userId":1,"userName":"甲","userType":2},{"userId":3,"userType":1}])"},
        {.name = "members without items",
         .module = committee,
         .cmd = CommitteeModuleData::kListCmd,
         .call =
             [&](RequestHeard& h) {
                 // A missing list is an empty success here, unlike the call-back records, where a
                 // missing "items" is a failure.
                 data->requestListByClassId(
                     4002, h.start(), h.successDescribing<std::vector<std::shared_ptr<CommitteeModel>>>(), h.failure());
             },
         .own = {{"classId", 4002}},
         .value = "[]"},
        {.name = "candidates",
         .module = committee,
         .cmd = CommitteeModuleData::kCandidateCmd,
         .reply = {{"items", {{{"userId", 5}, {"isCommitteeman", true}}, {{"phone", "1"}}}}},
         .call =
             [&](RequestHeard& h) {
                 // The second element has a phone but no user id and no flag, and it is dropped.
                 // Texts missing from the first are filled with "", not left out of its
                 // description.
                 data->requestCommitteeCandidateByClassId(
                     4001, h.start(), h.successDescribing<std::vector<std::shared_ptr<Committee4ParentModel>>>(),
                     h.failure());
             },
         .own = {{"classId", 4001}},
         .value = R"([{"isCommitteeman":true,"phone":"","userId":5,"userName":"","userThumb":""}])"},
        {.name = "set: members made, the address book downloaded again",
         .module = committee,
         .cmd = CommitteeModuleData::kSetCommitteeCmd,
         .call =
             [&](RequestHeard& h) {
                 // The first argument decides the type that is sent: true gives 1 and false gives
                 // 2.
                 data->requestSetCommittee(true, 4001, json::array({6001, 6002}), h.start(),
                                           h.successDescribing<std::shared_ptr<RootModel>>(), h.failure());
             },
         .own = {{"classId", 4001}, {"userIds", {6001, 6002}}, {"type", 1}},
         .effect =
             [this](const NotificationLog&) {
                 // The success only starts the download, so it has to end before the requests are
                 // counted. The records were cleared before the call, which makes the one request
                 // found this row's own.
                 untilDownloadsEnded();
                 EXPECT_EQ(backend.requestsFor(downloadRoute()).size(), 1u);
             }},
        {.name = "set: removed, an empty list sends no ids",
         .module = committee,
         .cmd = CommitteeModuleData::kSetCommitteeCmd,
         .call =
             [&](RequestHeard& h) {
                 // An empty array leaves the "userIds" key out altogether. This change also starts
                 // a download, which the effect waits for so that it cannot run into the next row.
                 data->requestSetCommittee(false, 4001, json::array(), h.start(),
                                           h.successDescribing<std::shared_ptr<RootModel>>(), h.failure());
             },
         .own = {{"classId", 4001}, {"type", 2}},
         .effect = [](const NotificationLog&) { untilDownloadsEnded(); }},
        {.name = "set: a text of ids goes as it is",
         .module = committee,
         .cmd = CommitteeModuleData::kSetCommitteeCmd,
         .call =
             [&](RequestHeard& h) {
                 // A text is passed on unchanged and is neither split nor turned into an array.
                 data->requestSetCommittee(true, 4001, json("6001,6002"), h.start(),
                                           h.successDescribing<std::shared_ptr<RootModel>>(), h.failure());
             },
         .own = {{"classId", 4001}, {"userIds", "6001,6002"}, {"type", 1}},
         .effect = [](const NotificationLog&) { untilDownloadsEnded(); }},
        {.name = "create without an id: the role stays as it was",
         .module = committee,
         .cmd = CommitteeModuleData::kCreateCmd,
         .reply = {{"jid", "c@x"}},
         .call =
             [&](RequestHeard& h) {
                 // A reply without an id fails as a whole: its jid is not stored, and the role
                 // does not become a member.
                 data->requestCreateCommitteeByClassId(
                     4001, h.start(), h.successDescribing<std::shared_ptr<CommitteeIdModel>>(), h.failure());
             },
         .own = {{"classId", 4001}},
         .failure = "数据加载失败:5",
         .effect =
             [](const NotificationLog&) { EXPECT_FALSE(QuvGlobal::sharedQuvGlobal()->currentRole()->isCommittee); }},
    };
    run(cases);

    // A created committee makes the role a member before the success block,
    // and the role keeps it across a change of role and back.
    reply(committee, CommitteeModuleData::kCreateCmd, {{"id", 99}, {"jid", "c@x"}});
    auto heard = Outcome<std::shared_ptr<CommitteeIdModel>>::make();
    bool memberAtSuccess = false;
    data->requestCreateCommitteeByClassId(
        4001, nullptr,
        [&, success = heard->success()](const std::shared_ptr<CommitteeIdModel>& created) {
            // Read inside the block, because code that reacts to the success must already find the
            // changed role. A check after the wait could not tell the two orders apart.
            memberAtSuccess = QuvGlobal::sharedQuvGlobal()->currentRole()->isCommittee;
            // Passes the result on to the recorder; without this the wait below would not see the
            // success.
            success(created);
        },
        heard->failure());
    ASSERT_TRUE(waitFor(*heard));
    ASSERT_EQ(heard->successes, 1) << heard->text;
    EXPECT_TRUE(memberAtSuccess);
    // The membership is also in the saved user, so it does not depend on the role object in
    // memory.
    auto stored = UserModuleData::getLoginUserFromDisk();
    ASSERT_TRUE(stored && stored->currentRole);
    EXPECT_EQ(stored->currentRole->committeeId, 99);
    // Another role becomes current and must not inherit the membership. Going back then takes 7001
    // from the list of roles, and the id and jid found there show that the list was updated too.
    signInAs(7100, personType::kTeacher);
    EXPECT_FALSE(QuvGlobal::sharedQuvGlobal()->currentRole()->isCommittee);
    switchToListedRole(7001);
    auto back = QuvGlobal::sharedQuvGlobal()->currentRole();
    EXPECT_TRUE(back->isCommittee);
    EXPECT_EQ(back->committeeId, 99);
    EXPECT_EQ(back->committeeJid, "c@x");

    // A reply that arrives after a change of role changes neither role.
    const Route createRoute = commandRoute(committee, CommitteeModuleData::kCreateCmd);
    reply(committee, CommitteeModuleData::kCreateCmd, {{"id", 100}, {"jid", "d@x"}});
    // Keeps the reply back, so that the role can change while the request is on its way. The id is
    // now 100, to tell a wrongly stored reply from the 99 already there.
    Hold held = backend.hold(createRoute);
    backend.clearRequests();
    auto late = Outcome<std::shared_ptr<CommitteeIdModel>>::make();
    data->requestCreateCommitteeByClassId(4001, nullptr, late->success(), late->failure());
    // The request must have reached the backend before the role changes. Otherwise it might be
    // sent under the new role, and the test would show something else.
    ASSERT_TRUE(backend.waitForRequests(createRoute, 1));
    signInAs(7100, personType::kTeacher);
    // From here the reply may arrive, but it belongs to the role that was left. The caller still
    // gets an outcome, just not a success.
    held.release();
    ASSERT_TRUE(waitFor(*late));
    EXPECT_EQ(late->successes, 0);
    EXPECT_FALSE(QuvGlobal::sharedQuvGlobal()->currentRole()->isCommittee);
    switchToListedRole(7001);
    // The teacher's role was checked before the switch back. This line checks the role that asked:
    // it keeps 99 and does not take the 100.
    EXPECT_EQ(QuvGlobal::sharedQuvGlobal()->currentRole()->committeeId, 99);

    // The short record of a member.
    CommitteeModel member;
    // The member has no picture of its own, so the short record is expected to carry an empty text
    // for it.
    member.userId = 3;
    member.userName = "甲";
    member.userType = 2;
    auto shortcut = ShortcutPersonModel::initWithCommitteeModel(member);
    EXPECT_EQ(shortcut->userId, 3);
    EXPECT_EQ(shortcut->userName, "甲");
    EXPECT_EQ(shortcut->userThumb, "");
    EXPECT_EQ(shortcut->userType, 2);
}

// The record table and the directory's account table by their stored
// version: a version from 25 to 999 is current; any other becomes 25, and
// only 0 or 1 give the account table its introduction picture.
TEST_F(ContactRequests, RecordAndDirectoryTablesUpgradeByStoredVersion) {
    auto records = CTDRecordTable::sharedCTDRecordTable();
    auto accounts = PublicAccountTable::sharedPublicAccountTable();
    // Reads the columns of the table as it stands in SQLite, where this statement gives one row
    // for each column. A missing result set counts as no columns, so the answer is then false.
    auto hasIntroImg = [] {
        auto columns = DBHelper::sharedDBHelper()->imp()->fetchDataWithSql(
            SqlStatement("PRAGMA table_info(\"publicAccount\")"), [](sql::ResultSet* rs) {
                std::vector<std::string> names;
                while (rs && rs->next()) names.push_back(rs->resultDictionary().value("name", ""));
                return names;
            });
        return std::find(columns.begin(), columns.end(), "introImg") != columns.end();
    };
    struct Case {
        int64_t stored;
        int64_t after;
        bool introImg;
    };
    // The values stand on both sides of each limit: 1 and 2 for the picture column, 2 and 25 for
    // the lower end, 999 and 1000 for the upper end. Version 999 is kept as it is, while 1000 is
    // set back to 25.
    const Case cases[] = {{0, 25, true},   {1, 25, true},     {2, 25, false},
                          {25, 25, false}, {999, 999, false}, {1000, 25, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        CTDRecordModel record;
        record.ctdRecordId = 1;
        record.duration = 2;
        // Stored before the upgrade to show that the row survives it. Each turn uses the same id
        // 1, so the list stays at one record through all the turns.
        records->insert({std::make_shared<CTDRecordModel>(record)});
        // The version has to be set before the upgrade call, which reads it to decide what to do.
        records->setCurrentTableVersion(c.stored);
        records->createAndUpgradeTable();
        EXPECT_EQ(records->currentTableVersion(), c.after);
        EXPECT_EQ(records->list().size(), 1u);  // the columns never change

        // The table is made anew for each version. Otherwise the column added in the turn for 0
        // would still be there for 2. It also shows that a fresh table has no such column unless
        // the upgrade adds it.
        DBHelper::sharedDBHelper()->imp()->excuteSql("DROP TABLE \"publicAccount\"");
        accounts->setCurrentTableVersion(c.stored);
        accounts->createAndUpgradeTable();
        EXPECT_EQ(accounts->currentTableVersion(), c.after);
        EXPECT_EQ(hasIntroImg(), c.introImg);
    }
}

// Where the gate says no (an edition that asks for a signed-in user, and
// nobody is), the gated requests refuse before their start block; the SMS
// requests and the class requests go out anyway.
TEST_F(ContactRequests, TheGateRefusesBeforeTheStartBlock) {
    runAs("QuvKesmar");
    // The edition and the missing user are both needed for a refusal. The user is taken away
    // inside a fenced change, as in the query tests.
    RoleFence::change([] { QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr); });
    struct Gated {
        const char* name;
        std::function<void(RequestHeard&)> call;
        bool refused;
    };
    // The third member says whether the gate applies. The arguments hardly matter: a refused
    // request does not get as far as using them, and the others are checked only up to their
    // start.
    const Gated cases[] = {
        {"create group",
         callingContacts<std::shared_ptr<GroupIdNJidModel>>(ContactModuleData::requestCreateGroup,
                                                            std::make_shared<CreateGroupParams>()),
         true},
        {"quit group", callingContacts<std::shared_ptr<RootModel>>(ContactModuleData::requestQuitGroup, "41"), true},
        {"public-account categories",
         [](RequestHeard& h) {
             ContactModuleData::requestPublicAccountCategory(
                 h.start(), nullptr, h.successDescribing<std::vector<std::shared_ptr<PublicAccountCategoryRow>>>(),
                 h.failure());
         },
         true},
        {"follow", callingContacts<std::shared_ptr<RootModel>>(ContactModuleData::requestFollowPublicAccount, 1, true),
         true},
        {"call-back records",
         callingContacts<std::vector<std::shared_ptr<CTDRecordModel>>>(MsgModuleData::requestCtdRecordList), true},
        {"SMS invitation", callingContacts<std::string>(ContactModuleData::sendMessageWithInvertUserIds, "1"), false},
        {"strangers' SMS",
         callingContacts<std::shared_ptr<StrangeSMSCountModel>>(ContactModuleData::requestCountStrangeSMS), false},
        {"service open", callingContacts<bool>(ContactModuleData::requestIsCtdOpenned), false},
    };
    for (const Gated& c : cases) {
        SCOPED_TRACE(c.name);
        auto heard = RequestHeard::make();
        c.call(*heard);
        if (c.refused) {
            // No start block and one failure, both already there when the call returns. A caller
            // that shows progress in its start block therefore has nothing to take back.
            EXPECT_EQ(heard->starts, 0);
            EXPECT_EQ(heard->failures, 1);
            EXPECT_EQ(heard->text + ":" + std::to_string(heard->code), "请先登录再操作此功能:100");
        } else {
            // Checked straight after the call, before anything is waited for, so what becomes of
            // the request later does not count here.
            EXPECT_EQ(heard->starts, 1);
            EXPECT_EQ(heard->failures, 0);
        }
        // Lets requests that did go out finish before the next row or the change of edition below.
        WAIT_FOR(nothingUnderWay());
    }
    // Sets the edition for whatever runs next. The checks above are EXPECTs, which do not leave
    // the function, so a failed one does not skip this line.
    runAs("QuvTarsel");
}
