// The lists that keep their last answer (the learning apps, a family's
// services, the points market) hand a fresh answer to their block first and
// write its copy afterwards on the kept lists' queue: held back, the queue
// shows that nothing was written when the block heard the answer, that of
// two answers waiting for their write the newer is kept, and that a sign-out
// or a change of role before the write, or a write while the sign-out runs,
// keeps no copy anywhere. While frames are drawn the copy waits for the
// frame that shows the list, and is written all the same when no frame
// comes, when the client ends first, and before the list is read again.
#include <gtest/gtest.h>

#include <chrono>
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
#include "platform/foundation/FrameGate.h"
#include "platform/foundation/ProcessEnding.h"
#include "platform/foundation/RunLoop.h"
#include "points/CentModels.h"
#include "points/TlPointsHomeModuleData.h"
#include "session/BusinessModels.h"
#include "session/SessionEvents.h"
#include "session/SessionLaunch.h"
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

// The block of a list's kept answer that tells `heard` its entries; none
// without `heard`, so that nothing kept is read.
template <class T, class Entries>
std::function<void(const T&)> keptBlock(const EntriesHeard& heard, Entries entries) {
    if (!heard) return nullptr;
    return [heard, entries](const T& answer) { heard(entries(answer)); };
}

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
    // Asks for the list as its screen does; with `kept`, what is kept is read first.
    std::function<void(EntriesHeard heard, EntriesHeard kept)> ask;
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
             [](EntriesHeard heard, EntriesHeard kept) {
                 const auto entries = [](const CPListResult& r) { return r.cpList.size(); };
                 CPModuleData::requestCPList(
                     nullptr, nullptr, keptBlock<CPListResult>(kept, entries),
                     [heard, entries](const CPListResult& r) { heard(entries(r)); }, failed);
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
             [](EntriesHeard heard, EntriesHeard kept) {
                 using Records = std::vector<std::shared_ptr<ProjectModel>>;
                 const auto entries = [](const Records& records) { return records.size(); };
                 BusinessMsnParams family;
                 family.familyId = QuvGlobal::sharedQuvGlobal()->currentRole()->roleId;
                 CPModuleData::requestBusinessDetail(
                     family, nullptr, [heard, entries](const Records& records) { heard(entries(records)); }, failed,
                     keptBlock<Records>(kept, entries));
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
             [](EntriesHeard heard, EntriesHeard kept) {
                 using List = std::shared_ptr<TlPointListModel>;
                 const auto entries = [](const List& list) { return list->items.size(); };
                 TlPointsHomeModuleData::requestMarketList(
                     nullptr, [heard, entries](const List& list) { heard(entries(list)); }, nullptr,
                     keptBlock<List>(kept, entries));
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
        list.ask(
            [&](size_t entries) {
                heard = entries;
                came = true;
            },
            nullptr);
        ASSERT_TRUE(WAIT_FOR(came));
        EXPECT_EQ(heard, static_cast<size_t>(n));
    }

    // Frames are drawn from now on, as in the client, and a wait for one
    // lasts longer than the test: only a frame ends it.
    static void drawFrames() {
        platform::frames::setBoundForTesting(std::chrono::hours(1));
        drawAFrame();
    }

    // A frame drawn, and the main loop's turn after it ended: what waited
    // for it goes.
    static void drawAFrame() {
        platform::frames::frameDrawn();
        platform::RunLoop::main().runUntilIdle();
    }

    // With frames drawn: asks for the list answered with `n` entries, draws
    // the frame of the screen as opened (the request goes out after it) and
    // waits for the list's block, which shows the list in the next frame.
    void askWhileFramesAreDrawn(const KeptList& list, int n) {
        answerWith(list, n);
        bool came = false;
        list.ask([&](size_t) { came = true; }, nullptr);
        drawAFrame();
        ASSERT_TRUE(WAIT_FOR(came));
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
        list.ask(
            [&](size_t) {
                keptWhenHeard = keptEntries(list.key);
                came = true;
            },
            nullptr);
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

TEST_F(KeptListsQueue, TheCopyIsWrittenOnceTheFrameThatShowsTheListIsDrawn) {
    drawFrames();
    for (const auto& list : keptLists()) {
        SCOPED_TRACE(list.name);
        askWhileFramesAreDrawn(list, 2);
        StoredLists::queue()->sync([] {});
        EXPECT_EQ(keptEntries(list.key), -1) << "nothing is written before the frame that shows the list";
        drawAFrame();
        EXPECT_TRUE(WAIT_FOR(keptEntries(list.key) == 2));
    }
}

// Its screen went before the frame, or the window draws no more: the copy
// waits a while for a frame, then is written all the same.
TEST_F(KeptListsQueue, ACopyIsWrittenWhenNoFrameComes) {
    drawAFrame();
    for (const auto& list : keptLists()) {
        SCOPED_TRACE(list.name);
        askWhileFramesAreDrawn(list, 2);
        EXPECT_TRUE(WAIT_FOR(keptEntries(list.key) == 2));
    }
}

TEST_F(KeptListsQueue, ACopyWaitingForItsFrameIsWrittenWhenTheClientEndsOrTheListIsReadAgain) {
    enum class Then { TheClientEnds, TheListIsReadAgain };
    const struct {
        const char* name;
        Then then;
    } cases[] = {
        {.name = "the client ends", .then = Then::TheClientEnds},
        {.name = "the list is read again", .then = Then::TheListIsReadAgain},
    };
    int64_t roleId = 6100;
    drawFrames();
    for (const auto& c : cases) {
        for (const auto& list : keptLists()) {
            SCOPED_TRACE(std::string(c.name) + ", " + list.name);
            role = switchToRoleWithDatabase(++roleId, 2);
            askWhileFramesAreDrawn(list, 2);
            if (c.then == Then::TheClientEnds) {
                SessionLaunch::terminate();
                platform::ending::resetForTesting();
                EXPECT_EQ(keptEntriesInFile(*role, list.key), 2);
            } else {
                // Asked again before the frame: the fresh request waits for
                // the next frame, the kept answer is read at once.
                long kept = -1;
                list.ask([](size_t) {}, [&](size_t entries) { kept = static_cast<long>(entries); });
                EXPECT_TRUE(WAIT_FOR(kept == 2));
            }
            drawAFrame();
            WAIT_FOR(nothingUnderWay());
        }
    }
}
