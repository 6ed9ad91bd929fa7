// The role database on 100,000 message-sized rows: opening plus one 50-row
// page, and a batch save of 1,000 rows, in the encrypted role database
// against the same library's plain database (the public one, opened without
// a key), measured in the same run. The encrypted opening is measured three
// ways: again in the same process (its page key kept in the process), as
// after a restart (the key read from its key file), and with the key
// derived from the pass phrase (no key kept, as at a role's first opening).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/BenchHome.h"
#include "bench/BenchRegistry.h"
#include "bench/BenchRounds.h"
#include "bench/BenchTiming.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "core-session/UserModel.h"
#include "data/DBHelper.h"
#include "data/PageKeys.h"
#include "platform/foundation/Sandbox.h"

namespace database_bench {

namespace {

using quv::bench::millisFor;

using namespace quv;

// Keep this a multiple of 5,000, because generate writes whole batches of that size: 100,000 rows
// take 20 batches, 5,000 take one. It must also leave at least kPage rows to each of the kChats
// chats for a full page; 5,000 rows give exactly 50.
const int kRows = quv::bench::sized(100000, 5000);
constexpr int kChats = 100;
constexpr int kPage = 50;
constexpr int kBatch = 1000;
const int kRounds = quv::bench::sized(7, 1);
const char* kTable = "benchMessage";

using quv::bench::medianOf;

// Every value follows from msgId alone, so the encrypted and plain databases get identical rows
// and a repeated id produces the same row again. Ids must not be negative, or the date parts would
// leave their ranges.
ColumnValues messageRow(int64_t msgId) {
    static const std::string content =
        "今天的数学作业是课本第二十三页的练习题，请家长督促孩子按时完成，明天早上交给课代表。Thanks!";
    char dt[32];
    // Zero-padded fields of fixed width make text order equal time order, which the page's sort on
    // dt relies on. Days stop at 28 so that every month is valid. For msgId 61 this gives
    // 2015-02-06 13:01:01.061.
    std::snprintf(dt, sizeof dt, "2015-%02d-%02d %02d:%02d:%02d.%03d", int(msgId % 12 + 1), int(msgId % 28 + 1),
                  int(msgId % 24), int(msgId % 60), int(msgId / 60 % 60), int(msgId % 1000));
    return {{"msgId", msgId},
            {"chatId", msgId % kChats},
            {"senderId", 1000 + msgId % 37},
            {"sendType", msgId % 7},
            {"content", content},
            {"images", "http://img.example/thumb/" + std::to_string(msgId) + ".jpg"},
            {"dt", std::string(dt)},
            {"sendState", 1},
            {"isRead", msgId % 2}};
}

// Points the shared helper at one of the two databases. The functions below take no database of
// their own and work on whichever was opened last, so each page or batch has to follow the right
// open.
void open(bool encrypted, const std::shared_ptr<RoleModel>& role) {
    if (encrypted) {
        DBHelper::sharedDBHelper()->initWithRole(role);
    } else {
        DBHelper::sharedDBHelper()->initWithoutRole();
    }
}

void generate(bool encrypted, const std::shared_ptr<RoleModel>& role) {
    open(encrypted, role);
    auto imp = DBHelper::sharedDBHelper()->imp();
    // The table must exist before its indexes. The two index statements spell out the table's
    // name, so they have to change along with kTable.
    imp->createTable(kTable, {{"msgId", "INTEGER"},
                              {"chatId", "INTEGER"},
                              {"senderId", "INTEGER"},
                              {"sendType", "INTEGER"},
                              {"content", "TEXT"},
                              {"images", "TEXT"},
                              {"dt", "TEXT"},
                              {"sendState", "INTEGER"},
                              {"isRead", "INTEGER"}});
    imp->excuteSql("CREATE UNIQUE INDEX IF NOT EXISTS benchMessageId ON benchMessage (msgId)");
    // Matches the page query: chatId picks the chat and dt gives the order within it, so the
    // newest rows can be read without sorting the whole chat.
    imp->excuteSql("CREATE INDEX IF NOT EXISTS benchMessageChat ON benchMessage (chatId, dt)");
    // The indexes are already in place, so the generation time includes keeping them up to date,
    // as well as building the rows; both databases bear the same work.
    for (int start = 0; start < kRows; start += 5000) {
        std::vector<ColumnValues> rows;
        for (int i = start; i < start + 5000; ++i) rows.push_back(messageRow(i));
        imp->batchInserDataToTable(kTable, rows);
    }
}

size_t page(int64_t chatId) {
    return DBHelper::sharedDBHelper()->imp()->fetchDataFromTable(kTable, {{"chatId", chatId}}, "dt", kSortDescending,
                                                                 kPage, [](sql::ResultSet* rs) {
                                                                     // Turning each row into text makes the page read
                                                                     // every column, not just step over the rows. The
                                                                     // byte count goes into the printed checksum, so the
                                                                     // result is used. A null result set counts as 0
                                                                     // bytes.
                                                                     size_t bytes = 0;
                                                                     while (rs && rs->next())
                                                                         bytes += rs->resultDictionary().dump().size();
                                                                     return bytes;
                                                                 });
}

void batch(int round) {
    // Half of the rows exist already (updates), half are new (inserts).
    std::vector<ColumnValues> rows;
    for (int i = 0; i < kBatch; ++i) {
        // Odd i gives ids past the generated rows, in a fresh block each round: round 1 starts at
        // 101001 when kRows is 100,000. Even i gives ids already stored: 0 to 998 in round 0, 997
        // to 1995 in round 1. The rounds must stay few enough for the even ids to remain below
        // kRows.
        int64_t id = i % 2 ? kRows + round * kBatch + i : int64_t{round} * 997 + i;
        rows.push_back(messageRow(id));
    }
    DBHelper::sharedDBHelper()->imp()->batchSaveWithTableName(kTable, {"msgId"}, rows, {});
}

}  // namespace

QUV_BENCHMARK(database) {
    const std::filesystem::path root = quv::bench::newHome();
    if (root.empty()) return 1;
    // The sandbox root moves to the new home before any database is opened, so the files of this
    // run are created there.
    platform::sandbox::setRoot(root);

    auto role = std::make_shared<RoleModel>();
    role->areaAbb = "ab";
    role->schoolId = 12;
    role->roleId = 345;
    role->roleType = 1;
    auto global = QuvGlobal::sharedQuvGlobal();
    global->setUserModel(std::make_shared<UserModel>());
    global->setCurrentRole(role);

    // Timed once each, not as medians. These runs also fill both databases, which the rounds below
    // depend on.
    const double genEncrypted = millisFor([&] { generate(true, role); });
    const double genPlain = millisFor([&] { generate(false, role); });

    std::vector<double> openEncrypted, openRestarted, openDerived, openPlain, batchEncrypted, batchPlain;
    size_t sink = 0;
    const auto database = RoleDatabaseFiles::encryptedPath(*role);
    // Read after generation, so that a derivation made while filling the encrypted database is not
    // counted among those of the rounds.
    const size_t derivedBefore = sql::pagekeys::derivations();
    for (int round = 0; round < kRounds; ++round) {
        // The page key is still in the process here, from generation in round 0 and from the
        // previous round's encrypted openings later on.
        openEncrypted.push_back(millisFor([&] {
            open(true, role);
            sink += page(round % kChats);
        }));
        // Drops only the copy held in the process, so the next opening has to take the key from
        // its file. This is done outside the timing, like the other forgetting below.
        sql::pagekeys::forgetInProcess();
        openRestarted.push_back(millisFor([&] {
            open(true, role);
            sink += page(round % kChats);
        }));
        openPlain.push_back(millisFor([&] {
            open(false, role);
            sink += page(round % kChats);
        }));
        // Leaves no kept key for this database, so the opening that follows must derive it. It
        // comes last of the timed openings because the earlier ones need a kept key, and that
        // derivation provides it again for the batch and the next round.
        sql::pagekeys::forget(database);
        openDerived.push_back(millisFor([&] {
            open(true, role);
            sink += page(round % kChats);
        }));
        // The opening stays out of the batch time. Both databases receive the same ids in the same
        // round, so they hold equal rows and do equal numbers of updates and inserts.
        open(true, role);
        batchEncrypted.push_back(millisFor([&] { batch(round); }));
        open(false, role);
        batchPlain.push_back(millisFor([&] { batch(round); }));
    }
    const size_t derived = sql::pagekeys::derivations() - derivedBefore;
    // Each encrypted median is divided by the plain one from the same rounds: 3 ms against 2 ms
    // prints a ratio of 1.50.
    const double oe = medianOf(openEncrypted), orr = medianOf(openRestarted), od = medianOf(openDerived);
    const double op = medianOf(openPlain);
    const double be = medianOf(batchEncrypted), bp = medianOf(batchPlain);

    std::printf("rows: %d message-sized, page %d, batch %d, %d rounds (medians; checksum %zu)\n", kRows, kPage, kBatch,
                kRounds, sink);
    std::printf("generate 100,000 rows: encrypted %.1f ms, plain %.1f ms, ratio %.2f\n", genEncrypted, genPlain,
                genEncrypted / genPlain);
    std::printf("open + 50-row page:    plain %.2f ms (baseline)\n", op);
    std::printf("  encrypted, opened again in the process: %.2f ms, ratio %.2f (target at most 2)\n", oe, oe / op);
    std::printf("  encrypted, after a restart (key file):  %.2f ms, ratio %.2f (target at most 2)\n", orr, orr / op);
    std::printf("  encrypted, key derived (first opening): %.2f ms, ratio %.2f\n", od, od / op);
    std::printf("batch save of 1,000:   encrypted %.2f ms, plain %.2f ms, ratio %.2f (target at most 1.3)\n", be, bp,
                be / bp);
    std::printf("(key derivations in the rounds: %zu, one per derived opening; each takes 64,000 rounds by design)\n",
                derived);

    DBHelper::sharedDBHelper()->initWithoutRole();
    return 0;
}

}  // namespace database_bench
