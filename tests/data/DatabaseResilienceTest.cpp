// The role database under stress: a process killed in the middle of a batch
// save, and role switches while other threads are in the middle of operations.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "data/DBHelper.h"
#include "data/KeyValueTable.h"
#include "platform/foundation/Sandbox.h"
#include "tests/data/DatabaseTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Waiting.h"

namespace quv {
namespace {

using namespace dbtest;
namespace fs = std::filesystem;

constexpr int kBaselineRows = 10;
constexpr int kBatchRows = 60000;
constexpr const char* kRootVariable = "QUV_DB_CRASH_ROOT";

std::vector<ColumnValues> messageSizedRows(const std::string& prefix, int count) {
    std::vector<ColumnValues> rows;
    rows.reserve(static_cast<size_t>(count));
    const std::string text(220, 'm');
    for (int i = 0; i < count; ++i) {
        rows.push_back({{"key", prefix + std::to_string(i)},
                        {"val", text},
                        {"remark", "message"},
                        {"createDate", "2014-12-12 08:00:00.123"}});
    }
    return rows;
}

// Runs only as the child of the test below, which kills it mid-batch.
TEST(CrashConsistencyChild, BatchSaveUntilKilled) {
    if (!test::isChildProcess() || !std::getenv(kRootVariable)) GTEST_SKIP() << "runs as a child process only";
    platform::sandbox::setRoot(std::getenv(kRootVariable));
    signIn(schoolRole("ab", 12, 345, 1));
    DBHelper::sharedDBHelper()->imp()->batchSaveWithTableName("KeyValue", {"key"},
                                                              messageSizedRows("batch", kBatchRows), {});
}

TEST(CrashConsistency, KilledBatchSaveLeavesAllOrNone) {
    if (test::isChildProcess()) GTEST_SKIP();
    auto role = schoolRole("ab", 12, 345, 1);
    signIn(role);
    DBHelper::sharedDBHelper()->imp()->batchSaveWithTableName("KeyValue", {"key"},
                                                              messageSizedRows("base", kBaselineRows), {});
    ASSERT_EQ(keyValueRows(), kBaselineRows);
    signOut();

    const fs::path file = RoleDatabaseFiles::encryptedPath(*role);
    const auto sizeBefore = fs::file_size(file);

    int pid = test::startTestInChildProcess("CrashConsistencyChild.BatchSaveUntilKilled",
                                            {{kRootVariable, platform::sandbox::root().string()}});
    ASSERT_GT(pid, 0);
    // Wait until the batch has spilled uncommitted pages into the file, then kill.
    bool midBatch = false, exited = false;
    const bool reached = test::waitFor("the child in the middle of its batch, or ended", [&] {
        std::error_code ec;
        midBatch = fs::file_size(file, ec) > sizeBefore + 512 * 1024 && fs::exists(file.string() + "-journal", ec);
        int status = 0;
        exited = exited || ::waitpid(pid, &status, WNOHANG) == pid;
        return midBatch || exited;
    });
    if (!exited) {
        ::kill(pid, SIGKILL);
        test::waitForChildProcess(pid);
    }
    ASSERT_TRUE(reached) << "the child never reached the middle of its batch";

    // The database opens with its data (it is not taken for a damaged file)
    // and holds either the whole batch or none of it.
    signIn(role);
    EXPECT_EQ(KeyValueTable::sharedKeyValueTable()->currentTableVersion(), 25);
    int64_t rows = keyValueRows();
    if (midBatch) {
        EXPECT_EQ(rows, kBaselineRows);
    } else {
        EXPECT_TRUE(rows == kBaselineRows || rows == kBaselineRows + kBatchRows) << rows;
    }
    EXPECT_EQ(DBHelper::sharedDBHelper()->imp()->countRowToTable("KeyValue", SqlStatement("key LIKE 'base%'")),
              kBaselineRows);
    EXPECT_TRUE(DBHelper::sharedDBHelper()->imp()->fetchDataWithSql("PRAGMA integrity_check", [](sql::ResultSet* rs) {
        return rs && rs->next() && rs->stringForColumnIndex(0) == "ok";
    }));
}

// Threads keep writing batches while the main thread switches roles: every
// batch lands whole in the one database it began on, and nothing is used
// after its database went away.
TEST(RoleSwitch, ConcurrentOperationsFinishOnTheirOwnDatabase) {
    const std::vector<std::shared_ptr<RoleModel>> roles = {schoolRole("ab", 12, 345, 1), schoolRole("ab", 12, 346, 2),
                                                           nullptr};
    for (const auto& role : roles) {
        if (role) {
            signIn(role);
        } else {
            signOut();
        }
    }
    constexpr int kBatch = 50;
    std::atomic<bool> stop{false};
    std::atomic<int> batches{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; !stop; ++i) {
                auto imp = DBHelper::sharedDBHelper()->imp();
                imp->batchInserDataToTable(
                    "KeyValue", messageSizedRows("w" + std::to_string(w) + "-" + std::to_string(i) + "-", kBatch));
                imp->countRowToTable("KeyValue");
                KeyValueService::getNSStringWithKey("w0-0-0");
                ++batches;
            }
        });
    }
    for (int round = 0; round < 12; ++round) {
        const auto& role = roles[static_cast<size_t>(round) % roles.size()];
        if (role) {
            signIn(role);
        } else {
            signOut();
        }
        int seen = batches;
        while (batches < seen + 4) std::this_thread::yield();
    }
    stop = true;
    for (auto& t : workers) t.join();

    for (const auto& role : roles) {
        if (role) {
            signIn(role);
        } else {
            signOut();
        }
        EXPECT_EQ(keyValueRows() % kBatch, 0) << (role ? role->roleId : 0);
    }
}

}  // namespace
}  // namespace quv
