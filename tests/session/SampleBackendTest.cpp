// The local sample back end as scripts/run starts it: its own process on a
// loopback port, serving the sample school of resources/SampleSchool.json.
// The session layer signs in as the school's teacher and parent, switches
// roles, downloads the address book, pulls and sends messages against it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "albums/AlbumModels.h"
#include "albums/AlbumModuleData.h"
#include "circles/ExpertTopicModels.h"
#include "contacts/CTDRecordTable.h"
#include "contacts/CommitteeModuleData.h"
#include "contacts/ContactModels.h"
#include "contacts/ContactModuleData.h"
#include "contacts/ContactRequestModels.h"
#include "core-session/QuvGlobal.h"
#include "core-session/UserModel.h"
#include "data/AttachmentModels.h"
#include "data/DBHelper.h"
#include "data/DataConfig.h"
#include "data/ModuleRequest.h"
#include "data/NetworkHelper.h"
#include "desk/DeskMainViewController.h"
#include "desk/MainIndexModuleData.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "points/CentModuleData.h"
#include "session/BasicModuleData.h"
#include "session/BusinessModels.h"
#include "session/UserManager.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "study/CPModuleData.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Outcome.h"
#include "tests/support/OwnAddresses.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestImages.h"
#include "tests/support/TestPaths.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// Used both to pick an account of the sample file and as receiverType or userType in requests the
// tests write by hand.
constexpr int32_t kTeacherType = 1;
constexpr int32_t kParentType = 2;

// The school file the back end serves, read by the test as well.
json sampleSchoolFile() {
    std::ifstream in(SampleSchool::defaultFile());
    // Parsed without exceptions: a missing or malformed file gives a discarded value instead of a
    // throw here, and the failure shows where the caller first uses it.
    return json::parse(in, nullptr, false);
}

// The sample account whose role has the type.
json sampleAccount(int32_t roleType) {
    return SampleSchool::accountOfRoleType(roleType);
}

// The ids of the sample messages the role pulls, as the file lists them.
std::set<std::string> sampleMessageIdsFor(int64_t roleId) {
    std::set<std::string> ids;
    const json school = sampleSchoolFile();
    // The school's own messages and those a section delivers (the albums' campus-activity messages,
    // the messages tab's homework messages, bulletins and notices, the chat screens' conversation,
    // the group messages).
    const json albumMessages = school.value("albums", json::object()).value("messages", json::array());
    // A section the file leaves out falls back to an empty object and then to an empty list, so it
    // adds no ids instead of failing.
    const json tabMessages = school.value("messageCentre", json::object()).value("messages", json::array());
    const json chatMessages = school.value("chat", json::object()).value("messages", json::array());
    const json groupMessages = school.value("groupMessages", json::object()).value("messages", json::array());
    for (const json& messages :
         {school.value("messages", json::array()), albumMessages, tabMessages, chatMessages, groupMessages}) {
        for (const auto& message : messages) {
            // One message can name several roles. Its id is taken when one of them is this role,
            // and the set keeps it once even if the role is listed twice.
            for (const auto& to : message["to"]) {
                if (to == roleId) ids.insert(message["item"]["msgId"].get<std::string>());
            }
        }
    }
    // Every role gets the messages of the public accounts followed.
    for (const auto& account : school.value("publicAccounts", json::array())) {
        // An account without the field counts as followed. One with following set to false adds no
        // ids, since its messages are not expected in a pull.
        if (!account.value("following", true)) continue;
        for (const auto& message : account.value("messages", json::array()))
            ids.insert(std::to_string(message["id"].get<int64_t>()));
    }
    return ids;
}

// A member of a data class called with its own arguments and the outcome's
// blocks, the success value recorded by its description.
template <class T, class Request, class... Own>
std::function<void(Outcome<std::string>&)> sampleCall(Request request, Own... own) {
    // The closure copies the request and its own arguments, so a row can be built long before it
    // runs. The outcome is only referenced, and its blocks come last: a call made from
    // requestCheckAccountState and a phone number becomes request(phone, start, success, failure).
    // T is the success type of the request, which successDescribing turns into text, so requests
    // with different types can share one table.
    return [=](Outcome<std::string>& h) { request(own..., h.start(), h.successDescribing<T>(), h.failure()); };
}

// Ids are numbers in some places and strings in others. Both give the same text here: the number
// 42 and the string "42" become 42, while dump alone would keep the quotes of the string and the
// comparison would fail.
std::string plainTextOf(const json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// The contents of the sample notifications sent to the role, which its pull
// brings as the school's notification messages (under ids the back end gives).
std::multiset<std::string> sampleNotificationContentsFor(int64_t roleId) {
    // A multiset, so two notifications with the same text must both be pulled; a plain set would
    // hide the loss of one.
    std::multiset<std::string> contents;
    const json notices = sampleSchoolFile().value("notices", json::object());
    for (const auto& n : notices.value("notifications", json::array())) {
        for (const auto& to : n["to"]) {
            // A notification without content is counted as an empty text, the same default that
            // samplePulled uses for a pulled item.
            if (to == roleId) contents.insert(n.value("content", ""));
        }
    }
    return contents;
}

// A pull's message ids, apart from the notification messages, whose contents are counted.
struct SamplePulled {
    // Ids that can be foreseen from the sample file.
    std::set<std::string> ids;
    // Texts that take the place of the notifications' ids, with repeats kept.
    std::multiset<std::string> notified;
};
// Splits a pull into the two parts that can be compared with the file. Suppose it brings two
// notifications with the text A, both sent to the role, and one message with the id 7: notified
// becomes A, A and ids becomes 7. Each half then has its own expected value, from
// sampleNotificationContentsFor and sampleMessageIdsFor.
SamplePulled samplePulled(const json& items, int64_t roleId) {
    const std::multiset<std::string> sent = sampleNotificationContentsFor(roleId);
    SamplePulled pulled;
    for (const auto& item : items) {
        const std::string content = item.value("content", "");
        // Both conditions are needed. An item of type 4 whose text is not among the role's
        // notifications stays with the ids, where an id that the file does not list makes the
        // comparison fail.
        if (item.value("sendType", 0) == 4 && sent.count(content)) {
            pulled.notified.insert(content);
        } else {
            pulled.ids.insert(plainTextOf(item["msgId"]));
        }
    }
    return pulled;
}

}  // namespace

// Gives each test a back-end process of its own and a client that talks to it. SetUp starts the
// process, startBackend can replace it in the middle of a test, and TearDown stops the last one.
// The client's side (the user, the current role, the open role database) lives in shared objects
// that startBackend does not reset, which is why several tests sign out after a restart. signIn
// and sendMessageCommand hand back the outcome, so a test can expect a refusal; signInAs, pull and
// askItems expect a success.
class SampleBackend : public ::testing::Test {
protected:
    void SetUp() override {
        prompts = RecordingPrompts::install();
        startBackend();
    }
    // The order matters: polling stops first so that it starts no new request, then the requests
    // on their way finish, and then the process goes. Were the process stopped earlier, late
    // requests would be left without an answer. A result other than 0 from the stop fails the
    // test.
    void TearDown() override {
        UserManager::sharedUserManager()->stopMessagePolling();
        WAIT_FOR(nothingUnderWay());
        EXPECT_EQ(stopChildProcess(pid_), 0);
    }

    // Starts the back end (of the edition, when given) and points the client at it.
    void startBackend(const std::string& edition = {}, const std::vector<std::string>& more = {}) {
        // One process at a time: the previous one ends before its successor starts, which also
        // makes it write out what it holds back until its end, such as the request log.
        if (pid_ > 0) stopChildProcess(pid_);
        // A new name for each start: sample-1.port, then sample-2.port. With one fixed name the
        // wait below could end at once on the file of the earlier start and read the port of a
        // process that is gone.
        std::filesystem::path portFile = platform::sandbox::root() / ("sample-" + std::to_string(++starts_) + ".port");
        std::vector<std::string> args = {sampleBackendBinary(), "--port-file", portFile.string()};
        // With no edition given the option is left out altogether, and the back end runs with its
        // own default.
        if (!edition.empty()) args.insert(args.end(), {"--edition", edition});
        args.insert(args.end(), more.begin(), more.end());
        pid_ = startProgram(args);
        ASSERT_GT(pid_, 0);
        // The port is known only from this file, so the client cannot be pointed at the back end
        // before it exists.
        ASSERT_TRUE(WAIT_FOR(std::filesystem::exists(portFile)));
        std::ifstream in(portFile);
        // Stays 0 when the file holds no number, which the assertion below turns into a failure
        // instead of a client that asks port 0.
        int port = 0;
        in >> port;
        ASSERT_GT(port, 0);
        markPortOpened(port);
        platform::Bundle::setServerOverrideForTesting("http://127.0.0.1:" + std::to_string(port));
    }

    // Waits twice: for the login's own answer, then for the work that the sign-in sets off, so the
    // caller finds a settled session. No success is expected here, because wrong passwords go the
    // same way.
    std::shared_ptr<Outcome<std::shared_ptr<UserModel>>> signIn(const std::string& account,
                                                                const std::string& password) {
        auto heard = Outcome<std::shared_ptr<UserModel>>::make();
        UserModuleData::requestLogin(LoginParams::initWithAccount(account, password), heard->start(), heard->success(),
                                     heard->failure());
        EXPECT_TRUE(waitFor(*heard));
        WAIT_FOR(nothingUnderWay());
        return heard;
    }
    // Signs in as the sample account of the role type; the role made current.
    std::shared_ptr<const RoleModel> signInAs(int32_t roleType) {
        json account = sampleAccount(roleType);
        auto heard = signIn(account["account"], account["password"]);
        // A failed sign-in is recorded but does not end the test. The role returned may then be
        // null or an earlier one, so a caller has to look at it before relying on it.
        EXPECT_EQ(heard->successes, 1) << heard->text;
        return QuvGlobal::sharedQuvGlobal()->currentRole();
    }

    // The items of one message pull.
    json pull() {
        // Asks through the client's own pull, which starts from the pull time kept in the role's
        // database and moves it on. A second call for the same role therefore brings only what
        // arrived in between; a test that wants the whole list again first clears the updateTime
        // table.
        auto heard = Outcome<json>::make();
        MsgModuleData::requestMsg(heard->start(), heard->success(), heard->failure());
        EXPECT_TRUE(waitFor(*heard));
        EXPECT_EQ(heard->successes, 1) << heard->text;
        return heard->value;
    }

    // The "items" of a command's reply, sent with the fields; one success expected.
    static json askItems(const std::string& module, int64_t cmd, const json& fields) {
        // Goes straight to request::send, past the module classes, so the fields, dt among them,
        // are the ones the test names and the stored pull time plays no part.
        auto heard = Outcome<json>::make();
        request::send({.module = module, .cmd = cmd, .after = fields}, heard->start(), request::keyPresence("items"),
                      heard->success(), heard->failure());
        EXPECT_TRUE(waitFor(*heard));
        EXPECT_EQ(heard->successes, 1) << heard->text;
        return heard->value;
    }

    // Sends a command of the messages module with the fields; the outcome.
    std::shared_ptr<Outcome<json>> sendMessageCommand(int64_t cmd, const json& fields) {
        // keyPresence makes the reply's msgId the success value. The outcome is returned without a
        // check of its successes, because a refused send is a result that a test can wait for.
        auto heard = Outcome<json>::make();
        request::send({.module = DataConfig::GET_MSG_MODULE(), .cmd = cmd, .after = fields}, heard->start(),
                      request::keyPresence("msgId"), heard->success(), heard->failure());
        EXPECT_TRUE(waitFor(*heard));
        return heard;
    }

    std::shared_ptr<RecordingPrompts> prompts;

private:
    // Negative until the first start; startBackend stops a process only when this is positive.
    int pid_ = -1;
    // Counts the starts within one test and gives each port file its number.
    int starts_ = 0;
};

// The rows run on one back end with no sign-out in between, so the second also shows that the
// parent's sign-in replaces what the teacher's left: role, database, address book and class list.
// The order of the rows is part of the test; with the parent first, the empty class list would
// prove little.
TEST_F(SampleBackend, EachSampleAccountSignsInAsItsRoleWithItsClassesAndAddressBook) {
    struct Row {
        int32_t roleType;
        std::vector<std::string> classList;       // the teacher's class list of the base data
        std::set<std::string> addressBookLeaves;  // the leaf groups of the downloaded address book
    };
    const std::vector<Row> rows = {
        {.roleType = kTeacherType,
         .classList = {"三年级一班", "三年级二班"},
         .addressBookLeaves = {"青禾实验小学教师", "三年级一班家长", "三年级二班家长", "三年级一班", "三年级二班",
                               "三年级教研组"}},
        // The second sign-in switches the session, the database and the address book to the parent.
        {.roleType = kParentType,
         .classList = {},
         .addressBookLeaves = {"青禾实验小学教师", "三年级一班家长", "三年级一班"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.roleType);
        json expected = sampleAccount(row.roleType)["role"];
        auto role = signInAs(row.roleType);
        ASSERT_TRUE(role);
        EXPECT_EQ(role->roleId, expected["userId"]);
        EXPECT_EQ(role->roleType, row.roleType);
        EXPECT_EQ(role->classId, expected["classId"]);
        EXPECT_EQ(role->className, expected["className"].get<std::string>());
        // The name is optional on the client and may be absent from the file. Both absences count
        // as an empty text, and a value written as a number is compared by its digits.
        EXPECT_EQ(role->stuName.value_or(""), expected.contains("stuName") ? plainTextOf(expected["stuName"]) : "");
        ASSERT_EQ(QuvGlobal::sharedQuvGlobal()->userModel()->roles.size(), 1u);
        EXPECT_GE(QuvGlobal::sharedQuvGlobal()->userModel()->session.size(), 32u);
        // The open database must belong to the role just made current, or the rows read and
        // written next would be those of another role.
        ASSERT_TRUE(DBHelper::sharedDBHelper()->imp()->role());
        EXPECT_EQ(DBHelper::sharedDBHelper()->imp()->role()->roleId, role->roleId);

        // The address book arrives compressed in the edition's envelope after the sign-in.
        ASSERT_TRUE(waitFor("current && !current->cacheContacts.empty()", [] {
            // Read anew on each poll. A change of the current role publishes a new role object, so
            // a pointer taken before the wait could stay without contacts for good.
            auto current = QuvGlobal::sharedQuvGlobal()->currentRole();
            return current && !current->cacheContacts.empty();
        }));
        std::set<std::string> leaves;
        const auto current = QuvGlobal::sharedQuvGlobal()->currentRole();
        for (const auto& group : current->cacheContacts) {
            leaves.insert(group->name.value_or(""));
            // A group that arrived with its name but no members would still pass the comparison of
            // names below, so the members are checked here.
            EXPECT_FALSE(group->persons.empty()) << group->name.value_or("");
        }
        EXPECT_EQ(leaves, row.addressBookLeaves);

        if (!row.classList.empty()) {
            auto basic = BasicModuleData::sharedBasicModuleData();
            // The list loads after the sign-in, so its length is awaited first. The names are then
            // compared as vectors, which checks their order too.
            ASSERT_TRUE(WAIT_FOR(basic->localClassList().size() == row.classList.size()));
            std::vector<std::string> names;
            for (const auto& entry : basic->localClassList()) names.push_back(entry->name);
            EXPECT_EQ(names, row.classList);
        } else {
            // An empty list means something only once no request is under way; checked sooner, a
            // late reply could still fill it.
            WAIT_FOR(nothingUnderWay());
            EXPECT_TRUE(BasicModuleData::sharedBasicModuleData()->localClassList().empty());
        }
    }
}

// Visits the account's two roles in the order parent, teacher, parent. Each switch has to move the
// current role, the open database and the address book together, and the third visit returns to a
// database that already knows the messages of the first.
TEST_F(SampleBackend, TheTwoRoleAccountSwitchesDatabaseAddressBookAndMessagesWithTheRole) {
    const json account = SampleSchool::accountWithSeveralRoles();
    ASSERT_TRUE(account.is_object());
    auto heard = signIn(account["account"], account["password"]);
    ASSERT_EQ(heard->successes, 1) << heard->text;
    auto user = QuvGlobal::sharedQuvGlobal()->userModel();
    ASSERT_TRUE(user);
    ASSERT_EQ(user->roles.size(), 2u);
    // A polled pull would fetch the messages and move the pull time first, and the test's own pull
    // would then find nothing. The same call follows each role change below for the same reason.
    UserManager::sharedUserManager()->stopMessagePolling();

    struct Row {
        int32_t roleType;
        std::set<std::string> addressBookLeaves;
    };
    // Parent first, then back to the teacher: each switch brings the role's own data.
    const std::vector<Row> rows = {
        {.roleType = kParentType, .addressBookLeaves = {"青禾实验小学教师", "三年级一班家长", "三年级一班"}},
        {.roleType = kTeacherType,
         .addressBookLeaves = {"青禾实验小学教师", "三年级二班家长", "三年级二班", "三年级教研组"}},
        {.roleType = kParentType, .addressBookLeaves = {"青禾实验小学教师", "三年级一班家长", "三年级一班"}},
    };
    // Collects the ids of the roles whose database was open; three visits to two roles leave two
    // entries.
    std::set<std::string> databases;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.roleType);
        std::shared_ptr<RoleModel> chosen;
        // Taken again in each round, because a switch publishes a new user, and a list held from
        // before may lack what has changed since.
        const auto signedIn = QuvGlobal::sharedQuvGlobal()->userModel();
        ASSERT_TRUE(signedIn);
        for (const auto& role : signedIn->roles)
            if (role->roleType == row.roleType) chosen = role;
        ASSERT_TRUE(chosen);
        UserModuleData::changeRoleWithSelectedRole(chosen, nullptr);
        UserManager::sharedUserManager()->stopMessagePolling();
        WAIT_FOR(nothingUnderWay());
        auto current = QuvGlobal::sharedQuvGlobal()->currentRole();
        ASSERT_TRUE(current && current->roleId == chosen->roleId && current->roleType == row.roleType);
        ASSERT_TRUE(DBHelper::sharedDBHelper()->imp()->role());
        EXPECT_EQ(DBHelper::sharedDBHelper()->imp()->role()->roleId, chosen->roleId);
        databases.insert(std::to_string(chosen->roleId));

        // Waits for the exact set of groups and not just for a filled address book: a book with
        // other groups in it keeps the wait going until those of the row are there.
        ASSERT_TRUE(waitFor("the address book's leaves of the row", [&] {
            auto now = QuvGlobal::sharedQuvGlobal()->currentRole();
            if (!now || now->cacheContacts.empty()) return false;
            std::set<std::string> leaves;
            for (const auto& group : now->cacheContacts) leaves.insert(group->name.value_or(""));
            return leaves == row.addressBookLeaves;
        }));
        const SamplePulled pulled = samplePulled(pull(), chosen->roleId);
        // The role's database remembers what it pulled: a second visit pulls nothing new.
        if (rows.front().roleType == row.roleType && &row != &rows.front()) {
            // Only the third row comes here: it has the type of the first row without being that
            // element, which the comparison of addresses tells apart, so the loop has to take its
            // rows by reference. The pull starts from the time that the first visit stored, and no
            // message was sent since.
            EXPECT_TRUE(pulled.ids.empty());
            EXPECT_TRUE(pulled.notified.empty());
        } else {
            // Without this, an empty pull and an empty list of expected ids would agree, and the
            // row would pass without having compared a message.
            EXPECT_FALSE(pulled.ids.empty());
            EXPECT_EQ(pulled.ids, sampleMessageIdsFor(chosen->roleId));
            EXPECT_EQ(pulled.notified, sampleNotificationContentsFor(chosen->roleId));
        }
    }
    EXPECT_EQ(databases.size(), 2u);
}

TEST_F(SampleBackend, EveryEditionStaysSignedInThroughTheDesksPhotoRequest) {
    // The desk asks for the user's photos at once; in the edition whose album
    // commands carry the host's user dictionary, that dictionary is the
    // signed-in role's, or the school takes the session for expired.
    struct Row {
        const char* edition;
        int32_t roleType;
    };
    const std::vector<Row> rows = {
        {.edition = "QuvTarsel", .roleType = kTeacherType},
        {.edition = "PennarollForKm", .roleType = kTeacherType},
        {.edition = "PennarollForKm", .roleType = kParentType},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.edition) + " " + std::to_string(row.roleType));
        // The client takes its edition from the bundle name and the back end takes it from its
        // argument. Both have to be set to the same one before the first request, since the
        // editions differ in how requests and replies are wrapped.
        platform::Bundle::main().overrideInfo("CFBundleName", row.edition);
        startBackend(row.edition);
        // From the second row on the client still holds the user of the row before, whose session
        // the new process does not know. The sign-out also comes before the check that the
        // edition's user dictionary is empty, which could otherwise still carry that user.
        UserModuleData::logoutLocalAccount();
        WAIT_FOR(nothingUnderWay());
        EXPECT_EQ(AlbumModuleData::editionUserInfo(), json::object());
        auto role = signInAs(row.roleType);
        ASSERT_TRUE(role);
        UserManager::sharedUserManager()->stopMessagePolling();
        auto params = std::make_shared<PhotoListByUserParams>();
        params->size = 4;
        params->page = 1;
        params->type = 1;
        // Only the parent's request names a class; the teacher's leaves the field at its default.
        if (row.roleType == kParentType) params->classId = role->classId;
        auto heard = Outcome<std::vector<std::shared_ptr<AlbumPhotoModel>>>::make();
        AlbumModuleData::requestMorePhotoListByUser(params, heard->start(), heard->success(), heard->failure());
        ASSERT_TRUE(waitFor(*heard));
        WAIT_FOR(nothingUnderWay());
        // The text and the code are printed on a mismatch, because the count alone does not tell
        // an expired session from another refusal.
        EXPECT_EQ(heard->successes, 1) << heard->text << ":" << heard->code;
        EXPECT_TRUE(QuvGlobal::sharedQuvGlobal()->getIsLogin());
        // The prompts are installed once, in SetUp, so this count runs on over the rows: an alert
        // in the first row makes the later ones fail as well.
        EXPECT_EQ(prompts->alertsMade(), 0u) << "no expired session";
    }
}

TEST_F(SampleBackend, ARestartedBackEndKnowsTheSessionsItKeptInItsFile) {
    // The client keeps its session across runs; the back end of the next run
    // knows it when both runs keep their sessions in the same file.
    const std::string kept = (platform::sandbox::root() / "sample-sessions.json").string();
    struct Row {
        const char* name;
        // Extra arguments for the first and for the second process of a row.
        std::vector<std::string> before, after;
        bool stillSignedIn;
    };
    // The second row gives neither process a file. The third gives one to the second process only,
    // and its content is not JSON. Both have to end in the same refusal, and the unreadable file
    // must not keep the back end from starting.
    const std::vector<Row> rows = {
        {.name = "kept in a file",
         .before = {"--sessions", kept},
         .after = {"--sessions", kept},
         .stillSignedIn = true},
        {.name = "not kept", .before = {}, .after = {}, .stillSignedIn = false},
        {.name = "a file of no sessions", .before = {}, .after = {"--sessions", kept}, .stillSignedIn = false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The first row leaves a file with a real session behind, which must not reach the rows
        // after it.
        std::filesystem::remove(kept);
        // Written before the first process starts. In this row that process is not told of the
        // file, so the text is still there when the second one reads it.
        if (&row == &rows.back()) {
            std::ofstream(kept) << "not json";
        }
        startBackend({}, row.before);
        UserModuleData::logoutLocalAccount();
        WAIT_FOR(nothingUnderWay());
        ASSERT_TRUE(signInAs(kParentType));
        UserManager::sharedUserManager()->stopMessagePolling();
        // No sign-out comes before this restart: the client goes on with the session it got from
        // the stopped process, and that session is what the next request carries.
        startBackend({}, row.after);
        // Sent without the pull helper, which expects a success, because two of the three rows end
        // in a refusal.
        auto heard = Outcome<json>::make();
        MsgModuleData::requestMsg(heard->start(), heard->success(), heard->failure());
        ASSERT_TRUE(waitFor(*heard));
        WAIT_FOR(nothingUnderWay());
        if (row.stillSignedIn) {
            EXPECT_EQ(heard->successes, 1) << heard->text;
            EXPECT_TRUE(QuvGlobal::sharedQuvGlobal()->getIsLogin());
        } else {
            EXPECT_EQ(heard->code, response::kSessionExpired) << heard->text;
        }
    }
}

TEST_F(SampleBackend, WrongCredentialsGetTheServersFailureText) {
    json teacher = sampleAccount(kTeacherType);
    struct Row {
        std::string account;
        std::string password;
    };
    // A wrong password, the right one with a space added, an unknown number, and a known account
    // with the password of another. The second row shows that the space is not trimmed off on the
    // way, the last that a password counts only for its own account. The answer is the same in
    // each row, so it does not tell which part was wrong.
    const std::vector<Row> rows = {
        {.account = teacher["account"], .password = "not-the-password"},
        {.account = teacher["account"], .password = teacher["password"].get<std::string>() + " "},
        {.account = "13999999999", .password = teacher["password"]},
        {.account = sampleAccount(kParentType)["account"], .password = teacher["password"]},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.account + " / " + row.password);
        auto heard = signIn(row.account, row.password);
        // Both counts are checked, so a reply that ran both blocks, or the failure block twice,
        // would not pass.
        EXPECT_EQ(heard->successes, 0);
        EXPECT_EQ(heard->failures, 1);
        EXPECT_EQ(heard->text, "账号或密码错误");
        EXPECT_EQ(heard->code, 0);
        EXPECT_FALSE(QuvGlobal::sharedQuvGlobal()->getIsLogin());
    }
}

TEST_F(SampleBackend, ItsLogListsTheCommandsItReceivedInTheirOrder) {
    const std::filesystem::path log = platform::sandbox::root() / "sample-requests.log";
    // Replaces the process that SetUp started with one that keeps a log, so the log covers the
    // requests from here on.
    startBackend({}, {"--log", log.string()});
    ASSERT_TRUE(signInAs(kParentType));
    auto ordered = Outcome<std::optional<std::string>>::make();
    CPModuleData::requestSubmitOrderWithParameters({{"listNum", "1"}}, ordered->start(), ordered->success(),
                                                   ordered->failure());
    ASSERT_TRUE(waitFor(*ordered));
    EXPECT_EQ(ordered->successes, 1) << ordered->text;
    EXPECT_FALSE(std::filesystem::exists(log)) << "written when the back end stops";
    startBackend();  // stops the one with the log
    // startBackend stops the old process before it starts the next, so the file is complete by
    // now. Read while that process was running, it would not have existed.
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // A log line is the command's path, a space and a number. The whole line is compared, so a
    // line that only begins the same way does not count.
    const std::string signIn = commandPath(DataConfig::GET_USER_MODULE(), UserModuleData::kLoginCmd) + " 10001";
    const std::string order = commandPath(DataConfig::GET_CP_MODULE(), CPModuleData::kSubmitOrderCmd) + " 100921";
    // Gives the first line equal to the argument, or the end. The assertions rule out the end
    // before the positions are compared: the end lies after each real line, so a missing order
    // would otherwise pass the check that it came after the sign-in.
    const auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line); };
    ASSERT_NE(at(signIn), lines.end()) << testing::PrintToString(lines);
    ASSERT_NE(at(order), lines.end()) << testing::PrintToString(lines);
    EXPECT_LT(at(signIn), at(order));
    // The order must have gone out once; a repeated send would show as 2 even though the client
    // heard one success.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), order), 1);
}

TEST_F(SampleBackend, TheBackEndSpeaksTheEnvelopeOfTheRunningEdition) {
    // Each edition gets a back end started under the same name. The client could not read a reply
    // in the wrong envelope, so a good sign-in followed by a complete pull shows that both sides
    // agree on it.
    for (const char* edition : {"QuvTarsel", "QuvWendaro", "PennarollForKm"}) {
        SCOPED_TRACE(edition);
        platform::Bundle::main().overrideInfo("CFBundleName", edition);
        startBackend(edition);
        UserModuleData::logoutLocalAccount();
        WAIT_FOR(nothingUnderWay());
        auto role = signInAs(kParentType);
        ASSERT_TRUE(role);
        EXPECT_EQ(role->roleId, sampleAccount(kParentType)["role"]["userId"]);
        // A pull moves the role's pull time: each edition pulls from the start.
        DBHelper::sharedDBHelper()->imp()->deleteAllDataFromTable("updateTime");
        // The expected ids are the same in each edition: the wrapping differs, the messages inside
        // do not.
        const SamplePulled pulled = samplePulled(pull(), role->roleId);
        EXPECT_EQ(pulled.ids, sampleMessageIdsFor(role->roleId));
        EXPECT_EQ(pulled.notified, sampleNotificationContentsFor(role->roleId));
    }
}

// The roles follow each other on one back end. Comparing each pull with the file for that role
// shows both that no message for the other role is mixed in and that none of its own is missing.
TEST_F(SampleBackend, EachRolePullsItsOwnSampleMessages) {
    for (int32_t roleType : {kTeacherType, kParentType}) {
        SCOPED_TRACE(roleType);
        auto role = signInAs(roleType);
        ASSERT_TRUE(role);
        json items = pull();
        for (const auto& item : items) {
            // Checked on the raw items, because the split below keeps only an id or a text of each
            // and drops these fields.
            EXPECT_TRUE(item.contains("sendType") && item.contains("dt") && item.contains("senderId")) << item.dump();
            EXPECT_GT(item["dt"].get<int64_t>(), 0);
        }
        const SamplePulled pulled = samplePulled(items, role->roleId);
        auto expected = sampleMessageIdsFor(role->roleId);
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(pulled.ids, expected);
        EXPECT_FALSE(pulled.notified.empty());
        EXPECT_EQ(pulled.notified, sampleNotificationContentsFor(role->roleId));
    }
}

// Each row is a round trip: the teacher sends and looks through a pull of their own, then the
// parent signs in and looks for the id that the send answered. The id ties the two sides together,
// so sample messages that come in the same pull do not disturb the search.
TEST_F(SampleBackend, MessagesSentByTheTeacherReachTheParentsPull) {
    const int64_t parentId = sampleAccount(kParentType)["role"]["userId"];
    struct Row {
        int64_t cmd;
        json fields;
        // The type under which the parent gets the message, which can differ from the one sent:
        // the third row goes out with sendType 4 and arrives with 1, while 1 and 3 come through
        // unchanged.
        int64_t pulledSendType;
    };
    // The receiver is one person in the first row, given by the parent's id and type, and a group
    // in the second, given by receiverType 20. The third row uses the other command, which takes
    // lists of persons and of groups.
    const std::vector<Row> rows = {
        {.cmd = 10013,
         .fields = {{"receiverId", std::to_string(parentId)},
                    {"receiverType", kParentType},
                    {"content", "明天带上美术课的彩笔。"},
                    {"messageType", 1},
                    {"sendType", 1}},
         .pulledSendType = 1},
        {.cmd = 10013,
         .fields = {{"receiverId", "31"},
                    {"receiverType", 20},
                    {"content", "周五下午家长会。"},
                    {"messageType", 1},
                    {"sendType", 3}},
         .pulledSendType = 3},
        {.cmd = 10012,
         .fields = {{"receivers", json::array({{{"id", parentId}, {"type", kParentType}}})},
                    {"groups", json::array()},
                    {"content", "请查收本周的阅读书单。"},
                    {"sendType", 4},
                    {"messageType", 4}},
         .pulledSendType = 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.fields.dump());
        auto teacher = signInAs(kTeacherType);
        ASSERT_TRUE(teacher);
        auto sent = sendMessageCommand(row.cmd, row.fields);
        ASSERT_EQ(sent->successes, 1) << sent->text;
        // Put into text here and in the searches below, so a match does not depend on whether the
        // reply and the pull write the id as a number or as a string.
        std::string msgId = plainTextOf(sent->value);
        EXPECT_FALSE(msgId.empty());
        // The teacher does not get their own message back.
        for (const auto& item : pull()) EXPECT_NE(plainTextOf(item["msgId"]), msgId);

        signInAs(kParentType);
        // Starts as a null value and becomes an object only when an item with the id turns up,
        // which the assertion after the loop takes as the sign of a hit.
        json found;
        for (const auto& item : pull()) {
            if (plainTextOf(item["msgId"]) == msgId) found = item;
        }
        ASSERT_TRUE(found.is_object()) << msgId;
        EXPECT_EQ(found["content"], row.fields["content"]);
        // The parent is signed in by now, but the role object held from before still has the
        // teacher's data to compare with.
        EXPECT_EQ(found["senderId"], teacher->roleId);
        EXPECT_EQ(found["senderName"], teacher->roleName);
        EXPECT_EQ(found["sendType"], row.pulledSendType);
    }
}

// Shows that a session belongs to one role id together with one role type. The parent is the
// signed-in role in each row, and the row's fields replace some of the parameters the client would
// fill in: the teacher's id and type, an invented session, an empty one, or the parent's own id
// under the teacher's type. The first row replaces none of them and has to pass, so a refusal in
// the others comes from the field that was replaced.
TEST_F(SampleBackend, RequestsWithoutTheirRolesOwnSessionAreRefusedAsAnExpiredSession) {
    const json teacherRole = sampleAccount(kTeacherType)["role"];
    const json parentRole = sampleAccount(kParentType)["role"];
    struct Row {
        const char* name;
        json fields;  // written over the signed-in parent's common parameters
        bool refused;
    };
    const std::vector<Row> rows = {
        {.name = "own role and session", .fields = json::object(), .refused = false},
        {.name = "another role's ids",
         .fields = {{"userId", teacherRole["userId"]}, {"userType", teacherRole["userType"]}},
         .refused = true},
        {.name = "own ids, a made-up session",
         .fields = {{"session", "0123456789abcdef0123456789abcdef"}},
         .refused = true},
        {.name = "own ids, no session", .fields = {{"session", ""}}, .refused = true},
        {.name = "own id as another type", .fields = {{"userType", kTeacherType}}, .refused = true},
    };
    ASSERT_EQ(signInAs(kParentType)->roleId, parentRole["userId"]);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A copy, because the rows are constant and each request also needs a dt; 0 asks for the
        // messages from the start.
        json fields = row.fields;
        fields["dt"] = 0;
        auto heard = Outcome<json>::make();
        request::send({.module = DataConfig::GET_MSG_MODULE(), .cmd = command::kMessagePull, .after = fields},
                      heard->start(), request::keyPresence("items"), heard->success(), heard->failure());
        ASSERT_TRUE(waitFor(*heard));
        EXPECT_EQ(heard->successes, row.refused ? 0 : 1);
        // A refusal has to carry the code 4, so a plain failure with another code does not pass;
        // for an accepted request the code stays 0.
        EXPECT_EQ(heard->code, row.refused ? 4 : 0);
        // The expired-session alert signs the client out once dismissed; sign in again for the next row.
        if (row.refused) {
            WAIT_FOR(nothingUnderWay());
            ASSERT_EQ(signInAs(kParentType)->roleId, parentRole["userId"]);
        }
    }
}

// A sign-out drops the session: a later request with it is refused as
// against a real server, while the next sign-in gets a session that works.
TEST_F(SampleBackend, ASignedOutSessionIsRefusedAsAnExpiredOne) {
    auto role = signInAs(kParentType);
    ASSERT_TRUE(role);
    // Copied while the user is still signed in, because the client's user, and the session with
    // it, is gone after the sign-out.
    const std::string dropped = QuvGlobal::sharedQuvGlobal()->userModel()->session;
    ASSERT_FALSE(dropped.empty());
    // Names the session and the role outright instead of leaving them to the client, which has
    // neither after the sign-out. The role is the object from the first sign-in, kept alive by the
    // local pointer.
    auto pullWith = [&](const std::string& session) {
        auto heard = Outcome<json>::make();
        request::send(
            {.module = DataConfig::GET_MSG_MODULE(),
             .cmd = command::kMessagePull,
             .after = {{"dt", 0}, {"session", session}, {"userId", role->roleId}, {"userType", role->roleType}}},
            heard->start(), request::keyPresence("items"), heard->success(), heard->failure());
        EXPECT_TRUE(waitFor(*heard));
        // A refused request can bring up the expired-session alert and the sign-out that follows
        // it. That has to be over before the test signs in again, or it could end the new session.
        WAIT_FOR(nothingUnderWay());
        return heard;
    };
    // The request works before the sign-out, so the later refusal is due to the dropped session
    // and not to the way the request is written.
    ASSERT_EQ(pullWith(dropped)->successes, 1);

    auto signedOut = Outcome<std::shared_ptr<RootModel>>::make();
    UserModuleData::requestLogout(signedOut->start(), signedOut->success(), signedOut->failure());
    ASSERT_TRUE(waitFor(*signedOut));
    EXPECT_EQ(signedOut->successes, 1) << signedOut->text;
    WAIT_FOR(nothingUnderWay());

    auto refused = pullWith(dropped);
    EXPECT_EQ(refused->successes, 0);
    EXPECT_EQ(refused->code, 4);

    auto again = signInAs(kParentType);
    ASSERT_TRUE(again);
    const std::string fresh = QuvGlobal::sharedQuvGlobal()->userModel()->session;
    EXPECT_NE(fresh, dropped);
    EXPECT_EQ(pullWith(fresh)->successes, 1);
    // A new sign-in of the same role does not bring the old session back.
    EXPECT_EQ(pullWith(dropped)->successes, 0);
}

// The rows form a chain: each one signs in with the password that the row before left, so moving a
// row can break those after it. Refused steps, and the mere check of a code, leave the password as
// it was. It goes from the original to new-one in the second row and to by-code in the last.
TEST_F(SampleBackend, PasswordsChangeWithTheOldPasswordOrTheSmsCode) {
    json parent = sampleAccount(kParentType);
    const std::string account = parent["account"];
    const std::string code = sampleSchoolFile()["smsCode"];
    enum class Step { Modify, CheckCode, SetWithCode };
    struct Row {
        Step step;
        std::string first;    // old password, or the code
        std::string second;   // new password (Modify, SetWithCode)
        std::string failure;  // the server's text; empty on success
        // Only the wrong old password gives -1. A wrong SMS code gives 0, so there the text alone
        // names the reason.
        int64_t code = 0;
        std::string signsInWith;  // the password that works afterwards
    };
    const std::string original = parent["password"];
    const std::vector<Row> rows = {
        {.step = Step::Modify,
         .first = "wrong",
         .second = "n1",
         .failure = "原密码错误",
         .code = -1,
         .signsInWith = original},
        {.step = Step::Modify,
         .first = original,
         .second = "new-one",
         .failure = "",
         .code = 0,
         .signsInWith = "new-one"},
        {.step = Step::CheckCode,
         .first = "000000",
         .second = "",
         .failure = "验证码错误",
         .code = 0,
         .signsInWith = "new-one"},
        {.step = Step::CheckCode, .first = code, .second = "", .failure = "", .code = 0, .signsInWith = "new-one"},
        {.step = Step::SetWithCode,
         .first = "111111",
         .second = "n2",
         .failure = "验证码错误",
         .code = 0,
         .signsInWith = "new-one"},
        {.step = Step::SetWithCode,
         .first = code,
         .second = "by-code",
         .failure = "",
         .code = 0,
         .signsInWith = "by-code"},
    };
    std::string current = original;
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(static_cast<int>(row.step)) + " " + row.first);
        // Signs in again in each row, both to have a session for the request and to confirm that
        // the password the chain has reached is the valid one.
        auto signedIn = signIn(account, current);
        ASSERT_EQ(signedIn->successes, 1) << signedIn->text;
        auto heard = Outcome<std::string>::make();
        auto failure = heard->failure();
        // The three requests hand over different success values. The generic lambda takes each of
        // them and records the same word, so one type of outcome serves all three steps. It holds
        // the outcome by shared pointer, so a late reply still finds it.
        auto done = [heard](const auto&) { heard->success()("done"); };
        if (row.step == Step::Modify) {
            auto params = std::make_shared<ModifyPwdParams>();
            params->oldPassword = row.first;
            params->setPassword = row.second;
            UserModuleData::requestModifyPwd(params, nullptr, done, failure);
        } else if (row.step == Step::CheckCode) {
            UserModuleData::requestCheckAuthCode(row.first, account, nullptr, done, failure);
        } else {
            auto params = std::make_shared<SetPwdParams>();
            params->account = account;
            params->authCode = row.first;
            params->setPassword = row.second;
            UserModuleData::requestSetPwd(params, nullptr, done, failure);
        }
        ASSERT_TRUE(waitFor(*heard));
        if (row.failure.empty()) {
            EXPECT_EQ(heard->successes, 1) << heard->text;
        } else {
            EXPECT_EQ(heard->failures, 1);
            EXPECT_EQ(heard->text, row.failure);
            EXPECT_EQ(heard->code, row.code);
        }
        // True only in the second and the last row, where the password has changed. There the old
        // one has to be refused as well; that the new one works would not show that the old one
        // stopped working.
        if (row.signsInWith != current) {
            EXPECT_EQ(signIn(account, current)->failures, 1);
        }
        EXPECT_EQ(signIn(account, row.signsInWith)->successes, 1);
        current = row.signsInWith;
    }
}

// A new number registers with the SMS code, signs in without a class,
// looks a class code up and joins; the next sign-in brings the class role
// and the class's address book.
TEST_F(SampleBackend, ANewAccountRegistersAndJoinsTheClassOfACode) {
    const std::string code = sampleSchoolFile()["smsCode"];
    const std::string taken = sampleAccount(kParentType)["account"];
    // The first and the third row use the same number: the wrong code must leave no account
    // behind, or the third would be turned down as already registered. The second row has the
    // right code and the number of an existing sample account, so its refusal comes from the
    // number alone.
    struct Row {
        std::string number, code;
        std::string failure;  // the server's text; empty when registered
    } rows[] = {
        {.number = "13900000031", .code = "000000", .failure = "验证码错误"},
        {.number = taken, .code = code, .failure = "该手机号已注册"},
        {.number = "13900000031", .code = code},
    };
    std::shared_ptr<AccountIdModel> registered;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.number + " " + row.code);
        auto heard = Outcome<std::shared_ptr<AccountIdModel>>::make();
        auto params = std::make_shared<SetPwdParams>();
        params->account = row.number;
        params->authCode = row.code;
        params->setPassword = "new-pw";
        params->accountType = kParentType;
        UserModuleData::requestNewAccount(params, heard->start(), heard->success(), heard->failure());
        ASSERT_TRUE(waitFor(*heard));
        if (!row.failure.empty()) {
            EXPECT_EQ(heard->text, row.failure);
            // A refused row ends here, so registered stays empty until the last row sets it, and
            // the assertion after the loop fails if that row did not succeed.
            continue;
        }
        ASSERT_EQ(heard->successes, 1) << heard->text;
        registered = heard->value;
    }
    ASSERT_TRUE(registered);
    EXPECT_GT(registered->accountId, 0);

    // Shows that the account can be used with the password it was registered with, before there is
    // a class to go with it.
    ASSERT_EQ(signIn("13900000031", "new-pw")->successes, 1);
    EXPECT_EQ(QuvGlobal::sharedQuvGlobal()->currentRole()->classId, 0) << "no class yet";

    auto found = Outcome<std::shared_ptr<ClassInfo4CodeModel>>::make();
    ContactModuleData::requestClassInfoByClassCode(std::string("41000041"), 2, found->start(), found->success(),
                                                   found->failure());
    ASSERT_TRUE(waitFor(*found));
    ASSERT_EQ(found->successes, 1) << found->text;
    EXPECT_EQ(found->value->teacherName.value_or(""), "王晓岚");

    auto joined = Outcome<std::shared_ptr<RootModel>>::make();
    // The class code goes in as a number here, while the lookup above takes the same code as text.
    UserModuleData::requestJoinClassByClassId(0, 0, 0, 41000041, std::string("小雨"), 2, 2, joined->start(),
                                              joined->success(), joined->failure());
    ASSERT_TRUE(waitFor(*joined));
    ASSERT_EQ(joined->successes, 1) << joined->text;

    // The session from before the join still has the role without a class. The new sign-in fetches
    // the role again, now with its class.
    ASSERT_EQ(signIn("13900000031", "new-pw")->successes, 1);
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    // Compared with the id that the lookup gave and not with a constant, which ties the class
    // joined to the code that was looked up.
    EXPECT_EQ(role->classId, found->value->classId);
    EXPECT_EQ(role->className, "三年级一班");
    ASSERT_TRUE(waitFor("current && !current->cacheContacts.empty()", [] {
        auto current = QuvGlobal::sharedQuvGlobal()->currentRole();
        return current && !current->cacheContacts.empty();
    }));
    std::set<std::string> leaves;
    const auto current = QuvGlobal::sharedQuvGlobal()->currentRole();
    for (const auto& group : current->cacheContacts) leaves.insert(group->name.value_or(""));
    // Looks for one group only, so further groups in the sample class do not disturb the test.
    EXPECT_TRUE(leaves.count("三年级一班")) << "the class's groups are in the address book";
}

// Every command the client's data classes send gets a reply they understand:
// their success block runs, with the typed value where the row names it.
TEST_F(SampleBackend, TheDataClassesUnderstandTheSchoolsReplyToEveryCommand) {
    using U = UserModuleData;
    using C = ContactModuleData;
    using Root = std::shared_ptr<RootModel>;
    auto basic = BasicModuleData::sharedBasicModuleData();
    auto committee = CommitteeModuleData::sharedCommitteeModuleData();
    auto nameValue = NameValueParams::initWithName("城区", 3, "-1", "c01");
    // This object and the other parameter objects that get no values below go out with their
    // defaults. The rows ask whether the client can read the reply, not how the back end judges
    // the input.
    auto school = std::make_shared<ReqAddSchool>();
    auto klass = std::make_shared<ReqAddClass>();
    auto update = std::make_shared<UpdateUserInfoParams>();
    auto check = std::make_shared<CheckInfoChangeApplyParams>();
    auto msn = std::make_shared<BusinessMsnParams>();
    auto group = std::make_shared<CreateGroupParams>();
    group->name = "春游小组";
    auto topicParams = std::make_shared<JXQPullProTopicParams>();
    topicParams->size = 10;
    topicParams->pullType = 1;
    auto task = std::make_shared<CentDailyTaskParams>();
    task->taskId = CentDailyTaskParams::kShareTaskId;
    auto share = std::make_shared<ShareToGrowTreeParams>();
    share->infoType = 1;
    share->tagId = 2;
    // One command and the way to call it. The loop at the end does the waiting and the checks for
    // all of them, so a further command needs only a row.
    struct Row {
        const char* name;
        std::function<void(Outcome<std::string>&)> call;
        std::optional<std::string> value = std::nullopt;  // the success value's description
    };
    // Static calls that end in start, success and failure can go through sampleCall. A lambda is
    // written out, for example, where the call belongs to a shared object or takes no start block,
    // as with the call-back minutes and the white names. Building a row sends nothing: the request
    // goes out when the loop calls it, so the table can stand before the sign-in.
    const std::vector<Row> rows = {
        {.name = "launch picture",
         .call = sampleCall<std::shared_ptr<ADLunchModel>>(MainIndexModuleData::requestLunchAD)},
        {.name = "upgrade check",
         .call =
             [basic](Outcome<std::string>& h) {
                 basic->requestUpgradeCheck(h.start(), h.successDescribing<std::shared_ptr<UpgradeModel>>(),
                                            h.failure());
             }},
        {.name = "sensitive words",
         .call =
             [basic](Outcome<std::string>& h) {
                 // Counts the success itself and records no text, so this row can be checked for
                 // its count but not for a value.
                 basic->requestSensitiveWords(
                     h.start(), ResultBlock<std::vector<std::string>>([&h](const auto&) { ++h.successes; }),
                     h.failure());
             }},
        {.name = "learning subjects",
         .call =
             [basic](Outcome<std::string>& h) {
                 basic->requestCPSubjectList(
                     h.start(), h.successDescribing<std::vector<std::shared_ptr<MySubjectModel>>>(), h.failure());
             }},
        {.name = "classes of a grade",
         .call =
             [basic](Outcome<std::string>& h) {
                 basic->requestClassInfoByGradeId(3, 3101, h.start(),
                                                  h.successDescribing<std::vector<std::shared_ptr<NameValueModel>>>(),
                                                  h.failure());
             }},
        {.name = "account state",
         .call = sampleCall<int64_t>(U::requestCheckAccountState, std::string("13800000001")),
         .value = "2"},
        {.name = "account state of a stranger",
         .call = sampleCall<int64_t>(U::requestCheckAccountState, std::string("13999999999")),
         .value = "3"},
        {.name = "SMS code",
         .call = sampleCall<std::shared_ptr<GetCaptchaModel>>(
             [](std::optional<std::string> phone, uint64_t type, StartBlock start, ModelBlock<GetCaptchaModel> success,
                FailureBlock failure) { U::requestAuthCode(phone, type, start, success, failure); },
             std::optional<std::string>("13800000001"), uint64_t{1})},
        {.name = "name values",
         .call = sampleCall<std::vector<std::shared_ptr<OpenBusinessViewModel>>>(U::requestNameValue, nameValue)},
        {.name = "service SMS text",
         .call = sampleCall<std::shared_ptr<BusinessMsnModel>>(U::requestBusinessOpenMsn, msn)},
        {.name = "add school",
         .call = sampleCall<std::optional<std::string>>(U::requestAddSchool, school),
         .value = "3101"},
        {.name = "add class", .call = sampleCall<std::string>(U::requestAddClass, klass), .value = "41"},
        {.name = "registration details",
         .call = sampleCall<std::shared_ptr<PerfectInfoModel>>(U::requestGetPerfectInfo)},
        {.name = "school open", .call = sampleCall<json>(U::requestCheckIsSchoolAvailableById, int64_t{3101})},
        {.name = "check state", .call = sampleCall<Root>(U::requestUserCheckState)},
        {.name = "ordered services",
         .call = sampleCall<std::vector<std::shared_ptr<OpennedBusinessModel>>>(U::requestOpenedBussinesses)},
        {.name = "status refresh",
         .call = sampleCall<std::shared_ptr<UserPointsModel>>(
             [](StartBlock start, ModelBlock<UserPointsModel> success, FailureBlock failure) {
                 U::requestRefreshUserStatus(start, success, failure);
             })},
        {.name = "bound phone", .call = sampleCall<std::shared_ptr<PhoneBindedInfoModel>>(U::requestBindedPhoneInfo)},
        {.name = "child's data", .call = sampleCall<std::shared_ptr<GetUserInfoModel>>(U::requestGetUserInfo)},
        {.name = "transfer target",
         .call = sampleCall<std::shared_ptr<TransferSchoolModel>>(U::requestGetTransferSchoolerInfo)},
        {.name = "change child's data",
         .call = sampleCall<std::shared_ptr<UpdPersonResModel>>(U::requestUpdateUserInfo, update)},
        {.name = "relationship names", .call = sampleCall<std::shared_ptr<RelationModel>>(U::requestRelationArray)},
        {.name = "change applications",
         .call = sampleCall<std::vector<std::shared_ptr<InfoChangeApplyModel>>>(U::requestInfoChangingApplicationList)},
        {.name = "review application",
         .call = sampleCall<Root>(
             [](std::shared_ptr<const CheckInfoChangeApplyParams> params, StartBlock start,
                ModelBlock<RootModel> success,
                FailureBlock failure) { U::requestCheckInfoChangingApplication(params, start, success, failure); },
             std::shared_ptr<const CheckInfoChangeApplyParams>(check))},
        {.name = "push switch", .call = sampleCall<Root>(U::requestEnablePush, true)},
        {.name = "create discussion group",
         .call = sampleCall<std::shared_ptr<GroupIdNJidModel>>(
             [](std::shared_ptr<const CreateGroupParams> params, StartBlock start, ModelBlock<GroupIdNJidModel> success,
                FailureBlock failure) { C::requestCreateGroup(params, start, success, failure); },
             std::shared_ptr<const CreateGroupParams>(group))},
        {.name = "group members",
         .call = sampleCall<std::vector<std::shared_ptr<PersonModel>>>(C::requestGetGroupMembers, std::string("31"))},
        {.name = "update group", .call = sampleCall<Root>(C::requestUpdateGroup, std::string("31"))},
        {.name = "strangers' SMS",
         .call = sampleCall<std::shared_ptr<StrangeSMSCountModel>>(C::requestCountStrangeSMS)},
        {.name = "class group",
         .call = sampleCall<std::shared_ptr<ClassGroupInfoModel>>(C::requestClassGroupInfoByClassId,
                                                                  std::optional<std::string>("41"))},
        {.name = "invite code",
         .call = sampleCall<std::shared_ptr<ClassGroupInviteCodeModel>>(C::requestClassGroupInviteCodeByClassId,
                                                                        std::optional<std::string>("41"))},
        {.name = "invite QR",
         .call = sampleCall<std::shared_ptr<ClassGroupInviteQRModel>>(C::requestClassGroupInviteQRByClassId,
                                                                      std::optional<std::string>("41"))},
        {.name = "class by code",
         .call = sampleCall<std::shared_ptr<ClassInfo4CodeModel>>(C::requestClassInfoByClassCode,
                                                                  std::optional<std::string>("482913"), uint64_t{1})},
        {.name = "call-back minutes",
         .call =
             [](Outcome<std::string>& h) {
                 C::requestCtdOddTimeWithSuccess(h.successDescribing<std::shared_ptr<CTDObbTimeModel>>(), h.failure());
             }},
        {.name = "call-back records",
         .call = sampleCall<std::vector<std::shared_ptr<CTDRecordModel>>>(C::requestCtdRecordList)},
        {.name = "call-back opened", .call = sampleCall<bool>(C::requestIsCtdOpenned), .value = "false"},
        {.name = "committee",
         .call =
             [committee](Outcome<std::string>& h) {
                 committee->requestListByClassId(
                     41, h.start(), h.successDescribing<std::vector<std::shared_ptr<CommitteeModel>>>(), h.failure());
             }},
        {.name = "new committee",
         .call =
             [committee](Outcome<std::string>& h) {
                 committee->requestCreateCommitteeByClassId(
                     41, h.start(), h.successDescribing<std::shared_ptr<CommitteeIdModel>>(), h.failure());
             }},
        {.name = "learning app token",
         .call = sampleCall<std::shared_ptr<CPAppGrantModel>>(CPModuleData::requestCPAppAuth, std::string("3"),
                                                              std::string("sample-app-3"))},
        {.name = "learning app page",
         .call = sampleCall<std::string>(CPModuleData::requestCPHtml5Auth, int64_t{3},
                                         std::optional<std::string>("sample-app-3"))},
        {.name = "free learning app",
         .call =
             sampleCall<bool>(
                 [](int64_t id, StartBlock start, ResultBlock<bool> success, FailureBlock failure) {
                     CPModuleData::requestOpenFreeCPWithCpId(id, std::move(start), std::move(success),
                                                             std::move(failure));
                 },
                 int64_t{3}),
         .value = "true"},
        {.name = "learning-app white names",
         .call =
             [](Outcome<std::string>& h) {
                 CPModuleData::requestCpInjectedWhiteNamesWithSuccess(h.successDescribing<json>(), h.failure());
             }},
        {.name = "learning app detail",
         .call = sampleCall<std::shared_ptr<CPModel>>(CPModuleData::requestCPAppDetailByAppId,
                                                      std::string("sample-app-3"))},
        {.name = "expert topic",
         .call =
             [topicParams](Outcome<std::string>& h) {
                 MainIndexModuleData::requestExpertSpecialWithParameters(
                     topicParams, std::optional<std::string>("1"), h.start(),
                     h.successDescribing<std::vector<std::shared_ptr<JXQProTopicModel>>>(), h.failure());
             }},
        {.name = "points task",
         .call =
             [task](Outcome<std::string>& h) {
                 CentModuleData::sharedCentModuleData()->requestSignInNGetCent(
                     task, h.start(), h.successDescribing<Root>(), h.failure());
             }},
        {.name = "growth tree share",
         .call =
             [basic, share](Outcome<std::string>& h) {
                 basic->requestShareToGrowTree(share, h.start(), h.successDescribing<std::string>(), h.failure());
             }},
    };
    // One sign-in serves all rows. They share the teacher's session, so a row that ended it would
    // make those after it fail.
    ASSERT_TRUE(signInAs(kTeacherType));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new outcome for each row; with a shared one the successes would add up, and the second
        // row would already count 2.
        auto heard = Outcome<std::string>::make();
        row.call(*heard);
        // The blocks made in the row may refer to the outcome without owning it, so it has to stay
        // in scope until the reply is in.
        ASSERT_TRUE(waitFor(*heard));
        EXPECT_EQ(heard->successes, 1) << heard->text << " (" << heard->code << ")";
        // The comparison is between texts, since successDescribing records a description: the row
        // for the free learning app expects the word true, not a bool.
        if (row.value) {
            EXPECT_EQ(heard->value, *row.value);
        }
    }
}

// The back end's numbered pages (and a learning app's page) are served with
// their titles and the buttons that call the page bridge.
TEST_F(SampleBackend, TheNumberedPagesOpenWithTheirTitleAndTheBridgeButtons) {
    // Comes before the table, because the addresses are computed while the rows are built.
    ASSERT_TRUE(signInAs(kTeacherType));
    struct Row {
        std::optional<std::string> address;
        const char* title;
    };
    const std::vector<Row> rows = {
        {.address = MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(1), .title = "成长树"},
        {.address = MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(3), .title = "营养食谱"},
        {.address = MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(8), .title = "成绩查询"},
        {.address = MainIndexModuleData::getOurWebsiteHtmlUrlWithEnum(9), .title = "在线客服"},
    };
    for (const auto& row : rows) {
        ASSERT_TRUE(row.address);
        SCOPED_TRACE(*row.address);
        const std::string server = DataConfig::GET_BASE_URL();
        // rfind with the position 0 is a test for a prefix. It has to hold before substr cuts off
        // that many characters, because the HTTP client already has the server and wants only the
        // path.
        ASSERT_EQ(row.address->rfind(server, 0), 0u);
        httplib::Client client(server);
        auto got = client.Get(row.address->substr(server.size()));
        ASSERT_TRUE(got);
        EXPECT_EQ(got->status, 200);
        EXPECT_NE(got->body.find(std::string("<title>") + row.title + "</title>"), std::string::npos);
        for (const char* call : {"nbapp://api/getClasses", "nbapp://api/token/", "function getAppToken("})
            EXPECT_NE(got->body.find(call), std::string::npos) << call;
    }
    // The learning app's page is where the web authorisation sends the app.
    auto heard = Outcome<std::string>::make();
    // The address of this page is not known beforehand: it is the success value of the
    // authorisation, and the test follows it as it came. The substr below counts on the address
    // beginning with the server's.
    CPModuleData::requestCPHtml5Auth(3, "sample-app-3", heard->start(), heard->success(), heard->failure());
    ASSERT_TRUE(waitFor(*heard));
    ASSERT_EQ(heard->successes, 1) << heard->text;
    httplib::Client client(DataConfig::GET_BASE_URL());
    auto page = client.Get(heard->value.substr(DataConfig::GET_BASE_URL().size()));
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("<title>学习乐园</title>"), std::string::npos);
}

// Every sample gift, questionnaire (and its reward) and public-account
// message points at a page of its own kind, titled with the item's own
// title: the gift centre's cards open their gift, a questionnaire its
// questions, a message its text; the messages' pictures are served.
TEST_F(SampleBackend, EachGiftQuestionnaireAndPublicMessagePointsAtAPageOfItsOwnKind) {
    const std::string server = DataConfig::GET_BASE_URL();
    // Gives the body of a page, or an empty text when the request fails or the status is not 200,
    // so that the caller's search then finds nothing and reports it. std::min keeps substr within
    // the text: with an address shorter than the server's it would otherwise throw, where a failed
    // expectation is enough.
    auto served = [&server](const std::string& address) {
        EXPECT_EQ(address.rfind(server, 0), 0u) << address;
        httplib::Client client(server);
        auto got = client.Get(address.substr(std::min(address.size(), server.size())));
        return got && got->status == 200 ? got->body : std::string();
    };
    // The item's page: its own kind's path, titled with the item's title.
    auto checkPage = [&](const json& item, const char* titleKey, const std::string& kindPath) {
        // An item without an address gives an empty text, which fails the prefix check below
        // instead of throwing.
        const std::string address = item.value("url", "");
        SCOPED_TRACE(address);
        EXPECT_EQ(address.rfind(server + kindPath, 0), 0u);
        const std::string page = served(address);
        // A missing title is searched for as a question mark, so an item without one fails here.
        // With an empty default it could match a page whose title is empty too.
        EXPECT_NE(page.find("<title>" + item.value(titleKey, std::string("?")) + "</title>"), std::string::npos)
            << page;
    };
    auto checkPicture = [&](const std::string& address) {
        SCOPED_TRACE(address);
        // A PNG file begins with the byte 0x89 and the letters PNG, so a text page served in place
        // of the picture does not pass.
        EXPECT_EQ(served(address).rfind("\x89PNG", 0), 0u);
    };
    const std::string home = DataConfig::GET_MAININDEX_MODULE();
    // With 100 to a page a list comes in one reply as long as it is no longer than that; the test
    // does not ask for a second page.
    const json page = {{"pageSize", 100}, {"pullType", 1}, {"dt", 0}};
    for (int32_t roleType : {kTeacherType, kParentType}) {
        SCOPED_TRACE(roleType);
        ASSERT_TRUE(signInAs(roleType));
        struct List {
            int64_t cmd;
            const char* kindPath;
        };
        // Questionnaires and their rewards lead to the same kind of page, so two of the three
        // lists share a path.
        const List lists[] = {
            {.cmd = MainIndexModuleData::kCampusGiftsCmd, .kindPath = "/sample-gifts/"},
            {.cmd = MainIndexModuleData::kQuestionnairesCmd, .kindPath = "/sample-questionnaires/"},
            {.cmd = MainIndexModuleData::kQuestionnaireRewardsCmd, .kindPath = "/sample-questionnaires/"}};
        for (const auto& list : lists) {
            SCOPED_TRACE(list.cmd);
            const json items = askItems(home, list.cmd, page);
            // An empty list would skip the loop after it and leave the pages unchecked.
            EXPECT_FALSE(items.empty());
            for (const auto& item : items) checkPage(item, "title", list.kindPath);
        }

        // The messages of every account, as the server viewer pages them.
        size_t messages = 0;
        const json school = sampleSchoolFile();
        for (const auto& account : school["publicAccounts"]) {
            // dt 0 starts at the newest message, and the size of 100 takes in an account's
            // messages with one request if it has no more than that.
            const json items = askItems(DataConfig::GET_PUBLIC_MODULE(), 10018,
                                        {{"publicAccountId", account["accountId"]}, {"size", 100}, {"dt", 0}});
            for (const auto& item : items) {
                checkPage(item, "title", "/sample-public/messages/");
                checkPicture(item["image"].value("thumb", ""));
                ++messages;
            }
        }
        EXPECT_GE(messages, 2u);

        // The same messages as the pull brings them into the followed accounts' chats.
        DBHelper::sharedDBHelper()->imp()->deleteAllDataFromTable("updateTime");
        // Counted apart from the first number, because the pull mixes public messages with the
        // other kinds; those of sendType 6 are the ones compared here.
        size_t pulled = 0;
        for (const auto& item : pull()) {
            if (item.value("sendType", 0) != 6) continue;
            EXPECT_EQ(item.value("senderType", 0), 22);
            checkPage(item, "title", "/sample-public/messages/");
            checkPicture(item.value("groupThumb", ""));
            ++pulled;
        }
        // The first count covers the accounts of the file whether followed or not, while the pull
        // brings the messages of followed ones. The two agree as long as no unfollowed account
        // adds to the first count.
        EXPECT_EQ(pulled, messages);
    }
}

// The pages the desk's tiles open (the timetable of each role, the growth
// tree, the teaching videos) are the sample school's too, with their titles.
TEST_F(SampleBackend, TheDesksPagesOpenWithTheirTitlesForEachRole) {
    struct Row {
        int32_t roleType;
        // A function and not a finished address, because it is called after the row's sign-in and
        // its result can depend on the role. A plain pointer is enough: the lambda for the growth
        // tree captures nothing and so converts to one.
        std::string (*address)();
        const char* title;
    };
    // The timetable stands in two rows, as its address is worked out once for each role and both
    // have to lead to a page.
    const Row rows[] = {
        {.roleType = kTeacherType, .address = &DeskMainViewController::timetableAddress, .title = "课程表"},
        {.roleType = kParentType, .address = &DeskMainViewController::timetableAddress, .title = "课程表"},
        {.roleType = kParentType,
         .address = [] { return DeskMainViewController::growTreeAddress(1); },
         .title = "成长树"},
        {.roleType = kTeacherType, .address = &DeskMainViewController::teachingVideoAddress, .title = "教学视频"},
    };
    for (const Row& row : rows) {
        auto role = signInAs(row.roleType);
        ASSERT_TRUE(role && role->roleType == row.roleType);
        const std::string address = row.address();
        SCOPED_TRACE(address);
        const std::string server = DataConfig::GET_BASE_URL();
        ASSERT_EQ(address.rfind(server, 0), 0u);
        httplib::Client client(server);
        // The plain HTTP client adds no session or role of its own, so the page has to open from
        // its address alone.
        auto got = client.Get(address.substr(server.size()));
        ASSERT_TRUE(got);
        EXPECT_EQ(got->status, 200);
        EXPECT_NE(got->body.find(std::string("<title>") + row.title + "</title>"), std::string::npos) << got->body;
    }
}

// A picture or a voice uploaded for a message comes back as addresses the
// back end then serves with the uploaded bytes.
TEST_F(SampleBackend, UploadsComeBackAsAddressesOfTheUploadedBytes) {
    ASSERT_TRUE(signInAs(kTeacherType));
    AudioParams voice;
    // A short header and 32 equal bytes: small, and known in full, so what the back end serves can
    // be compared byte for byte.
    voice.data = std::string("#!AMR\n") + std::string(32, '\x3c');
    voice.duration = 4;
    auto picture = solidImage({8, 8}, platform::ui::Color::withRGBA(0.2, 0.6, 0.3));
    struct Row {
        const char* name;
        std::function<std::vector<std::string>()> upload;  // the addresses the upload answered
        // Left empty for the picture, since the test holds only the image object and not the
        // encoded bytes that were sent. That row checks just that some bytes come back.
        std::optional<std::string> bytes;                  // what the addresses serve, when known
    };
    const std::vector<Row> rows = {
        {.name = "picture",
         .upload =
             [picture] {
                 // A failed upload becomes an empty list here, which the loop below reports; a
                 // good one gives two addresses, and both are fetched.
                 auto image = NetworkHelper::requestForUploadImageSync(*picture, 1);
                 return image ? std::vector<std::string>{image->thumb, image->original} : std::vector<std::string>{};
             },
         .bytes = std::nullopt},
        {.name = "voice",
         .upload =
             [voice] {
                 auto audio = NetworkHelper::requestForUploadAudioSync(voice, 1);
                 // An answer without an address counts as a failed upload too.
                 return audio && audio->url ? std::vector<std::string>{*audio->url} : std::vector<std::string>{};
             },
         .bytes = voice.data},
    };
    // Dereferenced without a check, because startBackend has set the override by the time a test
    // body runs.
    const std::string server = *platform::Bundle::serverOverride();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Shared with the background block, so the slot still exists if the wait gives up and the
        // test leaves first. The optional tells two cases apart: no value means the upload is
        // still running, an empty list means that it ended without an address.
        auto addresses = std::make_shared<std::optional<std::vector<std::string>>>();
        // The upload calls are synchronous and would block this thread until the reply came. On a
        // global queue they can take their time while the test waits below.
        platform::dispatch::global().async([addresses, upload = row.upload] { *addresses = upload(); });
        ASSERT_TRUE(WAIT_FOR(addresses->has_value()));
        ASSERT_FALSE((*addresses)->empty());
        httplib::Client client(server);
        for (const auto& address : **addresses) {
            ASSERT_EQ(address.rfind(server + "/", 0), 0u) << address;
            auto served = client.Get(address.substr(server.size()));
            ASSERT_TRUE(served);
            EXPECT_EQ(served->status, 200);
            EXPECT_FALSE(served->body.empty());
            if (row.bytes) {
                EXPECT_EQ(served->body, *row.bytes);
            }
        }
    }
}

// The pull gives what is newer than the time it names; the public accounts
// list their newest message, and their messages page backwards from a time.
TEST_F(SampleBackend, PullsAndPublicMessagesFollowTheTimesTheyName) {
    auto role = signInAs(kParentType);
    ASSERT_TRUE(role);
    // Keeps the order of the items, so the comparison below checks the sequence as well as the
    // ids.
    auto idsOf = [](const json& items, const char* key) {
        std::vector<std::string> ids;
        for (const auto& item : items) ids.push_back(plainTextOf(item[key]));
        return ids;
    };

    // Oldest first; a time between two messages leaves the earlier out.
    json all = askItems(DataConfig::GET_MSG_MODULE(), command::kMessagePull, {{"dt", 0}});
    ASSERT_GE(all.size(), 2u);
    // Neighbours may have the same time; only a step back in time fails.
    for (size_t i = 1; i < all.size(); ++i) EXPECT_LE(all[i - 1]["dt"], all[i]["dt"]);
    // The pull gives what is strictly newer than dt. With messages at 10, 20 and 30, a request
    // from 10 gives the last two, so the expected ids are the full list without its first. This
    // needs the oldest message of the sample file to have a time of its own: a second one at the
    // same time would be left out as well.
    json later = askItems(DataConfig::GET_MSG_MODULE(), command::kMessagePull, {{"dt", all[0]["dt"]}});
    std::vector<std::string> expected = idsOf(all, "msgId");
    expected.erase(expected.begin());
    EXPECT_EQ(idsOf(later, "msgId"), expected);
    // From the time of the newest message on nothing is left. If equal times were let through,
    // that message would come again with each pull.
    EXPECT_TRUE(askItems(DataConfig::GET_MSG_MODULE(), command::kMessagePull, {{"dt", all.back()["dt"]}}).empty());

    // The followed accounts with their newest message.
    const json school = sampleSchoolFile();
    const json& account = school["publicAccounts"][0];
    json recent =
        askItems(DataConfig::GET_PUBLIC_MODULE(), 10019, {{"publicAccountId", 0}, {"pageIndex", 1}, {"size", 100}});
    // Uses the same default as the expected message ids: an account without the field counts as
    // followed.
    size_t followed = 0;
    for (const auto& each : school["publicAccounts"]) followed += each.value("following", true) ? 1 : 0;
    ASSERT_EQ(recent.size(), followed);
    // Counts on the list keeping the file's order and on the first account of the file being a
    // followed one.
    EXPECT_EQ(recent[0]["accountId"], account["accountId"]);
    EXPECT_EQ(recent[0]["name"], account["name"]);
    ASSERT_TRUE(recent[0].contains("latestMsg"));

    // Pages of one message, newest first, each older than the time it names.
    const json accountId = account["accountId"];
    // dt 0 sets no limit and gives the newest message; the next request names that message's time
    // and gets an older one. This runs opposite to the message pull, where dt asks for what is
    // newer.
    json first =
        askItems(DataConfig::GET_PUBLIC_MODULE(), 10018, {{"publicAccountId", accountId}, {"size", 1}, {"dt", 0}});
    ASSERT_EQ(first.size(), 1u);
    // The two replies name the id differently, id and msgId, but have to mean the same message.
    // They are compared as JSON values, so a number in one and a string in the other would not be
    // equal.
    EXPECT_EQ(first[0]["id"], recent[0]["latestMsg"]["msgId"]);
    EXPECT_EQ(first[0]["content"], recent[0]["latestMsg"]["content"]);
    json second = askItems(DataConfig::GET_PUBLIC_MODULE(), 10018,
                           {{"publicAccountId", accountId}, {"size", 1}, {"dt", first[0]["dt"]}});
    ASSERT_EQ(second.size(), 1u);
    EXPECT_LT(second[0]["dt"], first[0]["dt"]);
    std::set<std::string> seen = {plainTextOf(first[0]["id"]), plainTextOf(second[0]["id"])};
    std::set<std::string> listed;
    for (const auto& message : account["messages"]) listed.insert(plainTextOf(message["id"]));
    // Two pages of one message each have to cover the account, which holds while the first account
    // of the sample file has exactly two messages.
    EXPECT_EQ(seen, listed);
    // An account that does not exist gets an empty list and a success; a refusal would fail the
    // check inside askItems.
    EXPECT_TRUE(askItems(DataConfig::GET_PUBLIC_MODULE(), 10018, {{"publicAccountId", 999999}, {"size", 10}, {"dt", 0}})
                    .empty());
}

// A role writes only into the groups it belongs to: a group send elsewhere is
// refused and a multi-send reaches only the groups the sender's book shows.
TEST_F(SampleBackend, GroupMessagesReachOnlyGroupsOfTheSender) {
    const int64_t teacherId = sampleAccount(kTeacherType)["role"]["userId"];
    struct Row {
        int64_t cmd;
        json fields;
        // Whether the send itself is answered with a success.
        bool accepted;
        // Whether the teacher's next pull brings the message, which is a question of its own: the
        // multi-send of the last row is accepted, yet the message does not arrive, because its one
        // group is not among the sender's.
        bool teacherPullsIt;
    };
    // The parent belongs to group 31 but not to 32, and 99 does not exist. The teacher's address
    // book has the groups of both classes, so a message let through to the second class would show
    // in the pull instead of being lost unseen.
    const std::vector<Row> rows = {
        {.cmd = 10013,
         .fields = {{"receiverId", "31"},
                    {"receiverType", 20},
                    {"content", "一班的家长好"},
                    {"messageType", 1},
                    {"sendType", 3}},
         .accepted = true,
         .teacherPullsIt = true},
        {.cmd = 10013,
         .fields =
             {{"receiverId", "32"}, {"receiverType", 20}, {"content", "不是本班"}, {"messageType", 1}, {"sendType", 3}},
         .accepted = false,
         .teacherPullsIt = false},
        {.cmd = 10013,
         .fields = {{"receiverId", "99"},
                    {"receiverType", 20},
                    {"content", "没有这个群"},
                    {"messageType", 1},
                    {"sendType", 3}},
         .accepted = false,
         .teacherPullsIt = false},
        {.cmd = 10012,
         .fields = {{"receivers", json::array()},
                    {"groups", json::array({{{"id", "32"}, {"type", 20}}})},
                    {"content", "发到二班群"},
                    {"sendType", 4},
                    {"messageType", 4}},
         .accepted = true,
         .teacherPullsIt = false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.fields.dump());
        signInAs(kParentType);
        auto sent = sendMessageCommand(row.cmd, row.fields);
        EXPECT_EQ(sent->successes, row.accepted ? 1 : 0) << sent->text;
        if (!row.accepted) {
            // A group of others and a group that does not exist get the same text, so the answer
            // does not tell the sender which of the two it was.
            EXPECT_EQ(sent->text, "您不是该群组的成员");
        }

        auto teacher = signInAs(kTeacherType);
        ASSERT_EQ(teacher->roleId, teacherId);
        bool pulled = false;
        // Matched by text, because a refused send answers no id to look for. The texts therefore
        // have to differ from row to row, and from those of the sample messages that the teacher's
        // first pull brings along.
        for (const auto& item : pull()) pulled = pulled || item["content"] == row.fields["content"];
        EXPECT_EQ(pulled, row.teacherPullsIt);
    }
}
