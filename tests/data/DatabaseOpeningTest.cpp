// A database queue whose connection is made by an opening that runs later:
// whichever thread needs the database first runs it, once; everyone else
// waits for it and then sees the opened file; a refused opening or a close
// before it leaves the queue without a connection and the file unmade.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "data/SqlDatabase.h"
#include "platform/foundation/Sandbox.h"

namespace quv {
namespace {

namespace fs = std::filesystem;

// An opening that makes the file with one row under a key, counting its runs.
sql::DatabaseQueue::Opening openingMakingTheFile(const fs::path& path, std::atomic<int>& runs) {
    // The path is copied into the opening, but the counter is held by reference, so it has to
    // outlive any queue that may still run the opening.
    return [path, &runs](sql::DatabaseQueue& queue) {
        ++runs;
        auto connection = std::make_unique<sql::Database>(path);
        // Returning before reopen leaves the queue without a connection, and its users are then
        // handed a null database.
        if (!connection->open() || !connection->setKey("opening key")) return;
        // Gives the connection to the queue. It has to come before inDatabase below, which runs
        // inside the opening on the same thread: the queue must let that thread through while the
        // others still wait.
        queue.reopen(std::move(connection));
        // The opening's own statements go ahead of everyone else's.
        queue.inDatabase([](sql::Database* db) {
            ASSERT_TRUE(db);
            EXPECT_TRUE(db->executeUpdate("CREATE TABLE t (v TEXT)"));
            EXPECT_TRUE(db->executeUpdate(SqlStatement("INSERT INTO t VALUES (?)", {SqlValue("made")})));
        });
    };
}

// Tells the outcomes apart: "no connection" for a null database, "no row" for a failed or empty
// query, "null" for an SQL NULL, and otherwise the text. The callback writes to a local variable,
// so this relies on inDatabase returning only after the callback has run.
std::string databaseOpeningRead(sql::DatabaseQueue& queue) {
    std::string value = "no connection";
    queue.inDatabase([&](sql::Database* db) {
        if (!db) return;
        auto rs = db->executeQuery("SELECT v FROM t");
        value = rs && rs->next() ? rs->stringForColumnIndex(0).value_or("null") : "no row";
    });
    return value;
}

TEST(DatabaseOpening, ThreadsRacingForAPendingOpeningRunItOnceAndAllSeeTheOpenedFile) {
    const fs::path path = platform::sandbox::documents() / "opening.db";
    fs::create_directories(path.parent_path());
    std::atomic<int> runs{0};
    auto queue = std::make_shared<sql::DatabaseQueue>(path, openingMakingTheFile(path, runs));
    EXPECT_TRUE(queue->isOpening());
    EXPECT_FALSE(fs::exists(path)) << "nothing is opened before it is needed";

    constexpr int kThreads = 8;
    // A starting gate: the threads wait on the shared future until set_value lets them go
    // together, so they really compete for the opening.
    std::promise<void> go;
    std::shared_future<void> start = go.get_future().share();
    std::vector<std::future<std::string>> reads;
    for (int i = 0; i < kThreads; ++i) {
        // The async policy forces real threads. By default a task may be put off until get(), and
        // the reads would then run one after another. The index is copied because the loop goes on
        // changing it.
        reads.push_back(std::async(std::launch::async, [&, i] {
            start.wait();
            // The threads reach the opening by different ways. Of the eight, 0, 2, 4 and 6 ask for
            // it outright and the others set it off by their first use; 0, 3 and 6 then read in an
            // exclusive transaction, the rest through inDatabase.
            if (i % 2 == 0) queue->finishOpening();
            std::string value;
            if (i % 3 == 0) {
                queue->inExclusiveTransaction([&](sql::Database* db, bool&) {
                    auto rs = db ? db->executeQuery("SELECT v FROM t") : nullptr;
                    value = rs && rs->next() ? rs->stringForColumnIndex(0).value_or("null") : "no row";
                });
                return value;
            }
            return databaseOpeningRead(*queue);
        }));
    }
    go.set_value();
    for (auto& read : reads) EXPECT_EQ(read.get(), "made");
    EXPECT_EQ(runs.load(), 1);
    EXPECT_FALSE(queue->isOpening());
    EXPECT_EQ(databaseOpeningRead(*queue), "made");
}

TEST(DatabaseOpening, ARefusedOrClosedOpeningNeverMakesTheFile) {
    enum class Ending { GuardRefuses, ClosedFirst, GuardRuns };
    const struct {
        const char* name;
        Ending ending;
    } cases[] = {
        {.name = "the guard refuses", .ending = Ending::GuardRefuses},
        {.name = "closed before it was needed", .ending = Ending::ClosedFirst},
        {.name = "the guard lets it run", .ending = Ending::GuardRuns},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case has a file of its own, so a file made by one cannot answer the existence
        // check of another.
        const fs::path path = platform::sandbox::documents() / (std::string(c.name) + ".db");
        fs::create_directories(path.parent_path());
        std::atomic<int> runs{0};
        std::atomic<int> guarded{0};
        // The guard is handed the opening as a function and decides whether to call it; its result
        // says whether it did.
        auto queue = std::make_shared<sql::DatabaseQueue>(path, openingMakingTheFile(path, runs),
                                                          [&](const std::function<void()>& open) {
                                                              ++guarded;
                                                              if (c.ending == Ending::GuardRefuses) return false;
                                                              open();
                                                              return true;
                                                          });
        // Closing drops the pending opening, so the reads below ask neither the guard nor the
        // opening.
        if (c.ending == Ending::ClosedFirst) queue->close();
        // Read from another thread, then from this one.
        std::string elsewhere = std::async(std::launch::async, [&] { return databaseOpeningRead(*queue); }).get();
        // Only the guard that lets it run gives one run and a file. A refusal counts one question
        // and no run, and the second read does not ask again.
        const bool opens = c.ending == Ending::GuardRuns;
        EXPECT_EQ(elsewhere, opens ? "made" : "no connection");
        EXPECT_EQ(databaseOpeningRead(*queue), opens ? "made" : "no connection");
        EXPECT_EQ(runs.load(), opens ? 1 : 0);
        EXPECT_EQ(guarded.load(), c.ending == Ending::ClosedFirst ? 0 : 1) << "the guard is asked once";
        EXPECT_EQ(fs::exists(path), opens);
        // A refused or closed opening is finished too, not left pending for a later attempt.
        EXPECT_FALSE(queue->isOpening());
    }
}

}  // namespace
}  // namespace quv
