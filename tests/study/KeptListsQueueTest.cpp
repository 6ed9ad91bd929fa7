// The lists that keep their last answer (the learning apps, a family's
// services, the points market) hand a fresh answer to their block first and
// write its copy afterwards on the kept lists' queue: held back, the queue
// shows that nothing was written when the block heard the answer, that of
// two answers waiting for their write the newer is kept, and that a sign-out
// or a change of role before the write, or a write while the sign-out runs,
// keeps no copy anywhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DBHelper.h"
#include "data/DataConfig.h"
#include "data/KeyValueTable.h"
#include "data/SqlDatabase.h"
#include "data/StoredLists.h"
#include "points/CentModels.h"
#include "points/TlPointsHomeModuleData.h"
#include "session/BusinessModels.h"
#include "session/SessionEvents.h"
#include "session/UserModuleData.h"
#include "study/CPModuleData.h"
#include "tests/support/LearningAppItems.h"
#include "tests/support/QueueHold.h"
#include "tests/support/RoadFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;

namespace {

// What the list's block heard: the number of entries of the answer.
using EntriesHeard = std::function<void(size_t entries)>;

// A failure of a list's request fails the test.
void failed(const std::string& text, int64_t code) {
    ADD_FAILURE() << "the list failed: " << text << " " << code;
}

struct KeptList {
    const char* name;
    std::string key;
    std::string module;
    int64_t cmd;
    // The reply's members with `n` entries.
    std::function<json(int n)> answer;
    // Asks for the list as its screen does.
    std::function<void(EntriesHeard)> ask;
};

std::vector<KeptList> keptLists() {
    return {
        {.name = "the learning apps",
         .key = CPModuleData::kStoredCPListKey,
         .module = DataConfig::GET_CP_MODULE(),
         .cmd = CPModuleData::kCPListCmd,
         .answer =
             [](int n) {
                 json items = json::array();
                 for (int i = 1; i <= n; ++i) items.push_back(appItem(100 + i));
                 return json{{"items", items}, {"advertisements", json::array()}};
             },
         .ask =
             [](EntriesHeard heard) {
                 CPModuleData::requestCPList(
                     nullptr, nullptr, nullptr, [heard](const CPListResult& r) { heard(r.cpList.size()); }, failed);
             }},
        {.name = "a family's services",
         .key = CPModuleData::kStoredBusinessDetailKey,
         .module = DataConfig::GET_CP_MODULE(),
         .cmd = CPModuleData::kBusinessDetailCmd,
         .answer =
             [](int n) {
                 json items = json::array();
                 for (int i = 1; i <= n; ++i) {
                     items.push_back({{"businessCode", "S" + std::to_string(i)}, {"belongTo", "0"}, {"price", 500}});
                 }
                 return json{{"items", items}};
             },
         .ask =
             [](EntriesHeard heard) {
                 BusinessMsnParams family;
                 family.familyId = QuvGlobal::sharedQuvGlobal()->currentRole()->roleId;
                 CPModuleData::requestBusinessDetail(
                     family, nullptr,
                     [heard](const std::vector<std::shared_ptr<ProjectModel>>& records) { heard(records.size()); },
                     failed);
             }},
        {.name = "the points market",
         .key = TlPointsHomeModuleData::kStoredMarketListKey,
         .module = DataConfig::GET_CENTS_MODULE(),
         .cmd = TlPointsHomeModuleData::kMarketListCmd,
         .answer =
             [](int n) {
                 json items = json::array();
                 for (int i = 1; i <= n; ++i) items.push_back({{"goodsId", std::to_string(i)}, {"goodsScore", "10"}});
                 return json{{"avaliableScore", "80"}, {"exchangeRecordUrl", "r.html"}, {"items", items}};
             },
         .ask =
             [](EntriesHeard heard) {
                 TlPointsHomeModuleData::requestMarketList(
                     nullptr, [heard](const std::shared_ptr<TlPointListModel>& list) { heard(list->items.size()); },
                     nullptr);
             }},
    };
}

// The entries of the answer kept under the key in a stored text; -1 for none.
long entriesIn(const std::string& stored) {
    const json kept = json::parse(stored, nullptr, false);
    if (!kept.is_object() || !kept.contains("items")) return -1;
    return static_cast<long>(kept["items"].size());
}

// The same in the database open now.
long keptEntries(const std::string& key) {
    return entriesIn(KeyValueService::getNSStringWithKey(key));
}

// The same in a role's database file, read through a connection of its own.
long keptEntriesInFile(const RoleModel& role, const std::string& key) {
    if (!std::filesystem::exists(RoleDatabaseFiles::encryptedPath(role))) return -1;
    sql::Database file(RoleDatabaseFiles::encryptedPath(role));
    if (!file.open() || !file.setKey(RoleDatabaseFiles::databaseKey(role))) return -1;
    auto rs = file.executeQuery(SqlStatement("SELECT val FROM KeyValue WHERE key = ?", {key}));
    return rs && rs->next() ? entriesIn(rs->stringForColumn("val").value_or("")) : -1;
}

class KeptListsQueue : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        role = switchToRoleWithDatabase(6001, 2);
    }

    // The back end answers the list with `n` entries.
    void answerWith(const KeptList& list, int n) {
        json body = envelope(1, "ok", list.cmd);
        body.update(list.answer(n));
        backend.on(commandRoute(list.module, list.cmd), Reply{.body = body.dump()});
    }

    // Asks for the list answered with `n` entries and waits for its block.
    void askAnswered(const KeptList& list, int n) {
        answerWith(list, n);
        size_t heard = 0;
        bool came = false;
        list.ask([&](size_t entries) {
            heard = entries;
            came = true;
        });
        ASSERT_TRUE(WAIT_FOR(came));
        EXPECT_EQ(heard, static_cast<size_t>(n));
    }

    std::shared_ptr<const RoleModel> role;
};

}  // namespace

TEST_F(KeptListsQueue, TheBlockHearsTheAnswerBeforeItsCopyIsWritten) {
    for (const auto& list : keptLists()) {
        SCOPED_TRACE(list.name);
        answerWith(list, 2);
        QueueHold hold(StoredLists::queue());
        long keptWhenHeard = 0;
        bool came = false;
        list.ask([&](size_t) {
            keptWhenHeard = keptEntries(list.key);
            came = true;
        });
        ASSERT_TRUE(WAIT_FOR(came));
        EXPECT_EQ(keptWhenHeard, -1) << "nothing was kept yet when the block heard the answer";
        hold.release();
        EXPECT_TRUE(WAIT_FOR(keptEntries(list.key) == 2));
    }
}

TEST_F(KeptListsQueue, OfTwoAnswersWaitingForTheirWriteTheNewerIsKept) {
    for (const auto& list : keptLists()) {
        SCOPED_TRACE(list.name);
        QueueHold hold(StoredLists::queue());
        askAnswered(list, 2);
        askAnswered(list, 3);
        hold.release();
        WAIT_FOR(nothingUnderWay());
        EXPECT_EQ(keptEntries(list.key), 3);
    }
}

TEST_F(KeptListsQueue, ASignOutOrAChangeOfRoleBeforeTheWriteKeepsNoCopy) {
    enum class Change { SignOut, WriteWhileSigningOut, OtherRole };
    const struct {
        const char* name;
        Change change;
    } changes[] = {
        {.name = "signed out", .change = Change::SignOut},
        // Released by the sign-out's last hook: the write comes after the
        // sign-out removed the role's lists and before the role goes.
        {.name = "written while signing out", .change = Change::WriteWhileSigningOut},
        {.name = "another role", .change = Change::OtherRole},
    };
    for (const auto& change : changes) {
        for (const auto& list : keptLists()) {
            SCOPED_TRACE(std::string(change.name) + ", " + list.name);
            role = switchToRoleWithDatabase(6001, 2);
            QueueHold hold(StoredLists::queue());
            askAnswered(list, 2);
            const uint64_t lastHook = SessionEvents::add({.moment = SessionMoment::SignedOut,
                                                          .order = 100000,
                                                          .name = "test: the held write while signing out",
                                                          .run = [&](const SessionEvent&) {
                                                              if (change.change != Change::WriteWhileSigningOut) return;
                                                              hold.release();
                                                              StoredLists::queue()->sync([] {});
                                                          }});
            if (change.change == Change::OtherRole) {
                switchToRoleWithDatabase(6002, 1);
            } else {
                UserModuleData::logoutLocalAccount();
            }
            SessionEvents::remove(lastHook);
            hold.release();
            WAIT_FOR(nothingUnderWay());
            EXPECT_EQ(keptEntries(list.key), -1) << "the database open now keeps no copy";
            if (change.change != Change::OtherRole) {
                EXPECT_EQ(keptEntriesInFile(*role, list.key), -1) << "the signed-out role's file keeps no copy";
            }
        }
    }
}
