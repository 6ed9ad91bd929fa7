// A signed-in start opens the role's database in the background (its key
// derivation and its tables), so the first frame never waits for it. What
// reads the database before that opening has run gets the role's own rows,
// and a change of role or a sign-out that comes first never lets the older
// opening touch another database; a sign-out removes the lists kept in each
// role's file, opened or not, and makes no file. The opening queue is held
// back by a block of the test's own to make "before" certain.
#include <gtest/gtest.h>

#include <future>
#include <string>

#include "core-session/RoleFence.h"
#include "data/DBHelper.h"
#include "data/KeyValueTable.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/SharedInstances.h"
#include "session/SessionEvents.h"
#include "session/SessionLaunch.h"
#include "tests/data/DatabaseTestSupport.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/QueueHold.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;

namespace {

// The value stored under the key ("whose" unless named) in a role's file,
// read through a connection of its own with the role's key; "" when the file
// or the row is missing.
std::string openingWhoseInFile(const RoleModel& role, const std::string& key = "whose") {
    if (!std::filesystem::exists(RoleDatabaseFiles::encryptedPath(role))) return "";
    sql::Database reader(RoleDatabaseFiles::encryptedPath(role));
    if (!reader.open() || !reader.setKey(RoleDatabaseFiles::databaseKey(role))) return "";
    auto rs = reader.executeQuery(SqlStatement("SELECT val FROM KeyValue WHERE key = ?", {key}));
    return rs && rs->next() ? rs->stringForColumn("val").value_or("") : "";
}

// A list kept for each role that its sign-out removes.
constexpr const char* kKeptList = "test_KeptList";

class RoleDatabaseOpening : public SessionTest {
protected:
    std::shared_ptr<RoleModel> roleA = dbtest::schoolRole("ra", 31, 701, 2);
    std::shared_ptr<RoleModel> roleB = dbtest::schoolRole("rb", 32, 702, 1);

    // What an earlier start leaves: the user with both roles stored, role A
    // current; each role's database (when asked for) holding its own name,
    // also as a kept list.
    void storeUser(bool withFiles) {
        auto user = std::make_shared<UserModel>();
        user->session = "S-open";
        user->roles = {roleA, roleB};
        auto global = QuvGlobal::sharedQuvGlobal();
        global->setUserModel(user);
        if (withFiles) {
            for (const auto& [role, name] : {std::pair{roleA, "A"}, std::pair{roleB, "B"}}) {
                dbtest::signIn(role);
                ASSERT_TRUE(KeyValueService::saveWithKey("whose", name));
                ASSERT_TRUE(KeyValueService::saveWithKey(kKeptList, name));
            }
        }
        global->setCurrentRole(roleA);
        UserModuleData::saveLoginUserToDisk(global->userModel());
        DBHelper::sharedDBHelper()->close();
        platform::SharedInstances::resetAll();
        platform::Bundle::setServerOverrideForTesting(backend.baseUrl());
        prompts = RecordingPrompts::install();
    }
    static std::shared_ptr<const RoleModel> openRole() { return DBHelper::sharedDBHelper()->imp()->role(); }
};

TEST_F(RoleDatabaseOpening, ReadsBeforeTheOpeningGetTheRestoredRolesRows) {
    enum class Reader { MainThread, GlobalQueue, InsideTheChange };
    const struct {
        const char* name;
        Reader reader;
    } cases[] = {
        {.name = "a read on the main thread", .reader = Reader::MainThread},
        {.name = "a read on a global queue", .reader = Reader::GlobalQueue},
        // A hook of the change reads while the change holds the role fence,
        // which the opening queue waits for: the read opens the database itself.
        {.name = "a read inside the change", .reader = Reader::InsideTheChange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeUser(true);
        std::string readInChange;
        uint64_t hook = SessionEvents::add({.moment = SessionMoment::RoleChanged,
                                            .stage = RoleStage::Switched,
                                            .order = 1,
                                            .name = "test: read the role database",
                                            .run = [&](const SessionEvent&) {
                                                if (c.reader == Reader::InsideTheChange)
                                                    readInChange = KeyValueService::getNSStringWithKey("whose");
                                            }});
        QueueHold hold(DBHelper::openingQueue());
        SessionLaunch::restoreSession();
        SessionEvents::remove(hook);
        ASSERT_TRUE(openRole());
        EXPECT_EQ(openRole()->roleId, roleA->roleId);
        const bool stillOpening = DBHelper::sharedDBHelper()->imp()->dbQueue()->isOpening();
        EXPECT_EQ(stillOpening, c.reader != Reader::InsideTheChange) << "the restore returns before the opening";
        switch (c.reader) {
            case Reader::MainThread:
                EXPECT_EQ(KeyValueService::getNSStringWithKey("whose"), "A");
                break;
            case Reader::GlobalQueue: {
                std::promise<std::string> read;
                platform::dispatch::global().async(
                    [&read] { read.set_value(KeyValueService::getNSStringWithKey("whose")); });
                EXPECT_EQ(read.get_future().get(), "A");
                break;
            }
            case Reader::InsideTheChange:
                EXPECT_EQ(readInChange, "A");
                break;
        }
        EXPECT_FALSE(DBHelper::sharedDBHelper()->imp()->dbQueue()->isOpening());
        EXPECT_EQ(KeyValueTable::sharedKeyValueTable()->currentTableVersion(), BaseTable::kSchemaVersion)
            << "the tables were made with the opening";
        hold.release();
        WAIT_FOR(nothingUnderWay());
        EXPECT_EQ(KeyValueService::getNSStringWithKey("whose"), "A") << "the held-back opening did not run again";
        EXPECT_TRUE(KeyValueService::saveWithKey("whose", "A2"));
        EXPECT_EQ(openingWhoseInFile(*roleA), "A2");
        EXPECT_EQ(openingWhoseInFile(*roleB), "B");
        SessionLaunch::terminate();
    }
}

TEST_F(RoleDatabaseOpening, AChangeBeforeOrDuringTheOpeningNeverOpensTheWrongDatabase) {
    enum class Change { ToRoleB, SignOut };
    const struct {
        const char* name;
        Change change;
        bool held;       // the change comes before the opening starts
        bool withFiles;  // both roles' databases exist already
    } cases[] = {
        {.name = "to role B, before the opening", .change = Change::ToRoleB, .held = true, .withFiles = true},
        {.name = "to role B, before a first opening", .change = Change::ToRoleB, .held = true, .withFiles = false},
        {.name = "signed out, before the opening", .change = Change::SignOut, .held = true, .withFiles = true},
        {.name = "signed out, before a first opening", .change = Change::SignOut, .held = true, .withFiles = false},
        // The opening may be under way when the change comes: the change
        // waits for it, and neither order mixes the databases up.
        {.name = "to role B, as the opening runs", .change = Change::ToRoleB, .held = false, .withFiles = true},
        {.name = "signed out, as the opening runs", .change = Change::SignOut, .held = false, .withFiles = false},
    };
    const uint64_t forget = SessionEvents::add({.moment = SessionMoment::SignedOut,
                                                .order = 1,
                                                .name = "test: forget the kept list",
                                                .run = SessionEvents::forgettingStoredLists({kKeptList})});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeUser(c.withFiles);
        {
            QueueHold hold(DBHelper::openingQueue());
            SessionLaunch::restoreSession();
            ASSERT_TRUE(openRole());
            if (!c.held) hold.release();
            if (c.change == Change::ToRoleB) {
                UserModuleData::handleUserRoleAndGetContacts(roleB);
            } else {
                UserModuleData::logoutLocalAccount();
            }
        }
        WAIT_FOR(nothingUnderWay());
        UserManager::sharedUserManager()->stopMessagePolling();
        if (c.change == Change::ToRoleB) {
            ASSERT_TRUE(openRole());
            EXPECT_EQ(openRole()->roleId, roleB->roleId);
            EXPECT_EQ(KeyValueService::getNSStringWithKey("whose"), c.withFiles ? "B" : "");
            EXPECT_TRUE(KeyValueService::saveWithKey("whose", "B2"));
            EXPECT_EQ(openingWhoseInFile(*roleB), "B2");
        } else {
            EXPECT_FALSE(openRole());
            EXPECT_EQ(KeyValueService::getNSStringWithKey("whose"), "") << "the public database holds no role's rows";
        }
        EXPECT_EQ(openingWhoseInFile(*roleA), c.withFiles ? "A" : "") << "role A's file is as it was or never made";
        // A sign-out removes the kept lists from the files it finds, opened or not, and makes none.
        DBHelper::openingQueue()->sync([] {});
        const bool kept = c.withFiles && c.change == Change::ToRoleB;
        EXPECT_EQ(openingWhoseInFile(*roleA, kKeptList), kept ? "A" : "");
        EXPECT_EQ(openingWhoseInFile(*roleB, kKeptList), kept ? "B" : "");
        if (c.held && !c.withFiles) {
            EXPECT_FALSE(std::filesystem::exists(RoleDatabaseFiles::encryptedPath(*roleA)))
                << "an opening after the change does not run";
        }
        SessionLaunch::terminate();
        platform::SharedInstances::resetAll();
        for (const auto& role : {roleA, roleB}) DBHelper::clearDBForRole(*role);
        platform::Bundle::setServerOverrideForTesting(backend.baseUrl());
        prompts = RecordingPrompts::install();
    }
    SessionEvents::remove(forget);
}

}  // namespace
