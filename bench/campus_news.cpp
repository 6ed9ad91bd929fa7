// A fresh first page of 1,000 campus-news items (command 10078): stored
// through the request's parse step (the table "campusNews" replaced in one
// transaction) and read back with localCampusNews, against parsing the same
// reply alone, measured in the same run; and the table's replacement and
// read alone against a bare batch insert of the same rows into a table of
// the same columns in the same encrypted database, and a bare read of them.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/BenchRegistry.h"
#include "bench/BenchRole.h"
#include "bench/BenchRounds.h"
#include "bench/BenchTiming.h"
#include "data/DBHelper.h"
#include "data/ModuleRequest.h"
#include "data/NetworkHelper.h"
#include "desk/DeskItemModels.h"
#include "desk/HomeReplies.h"
#include "desk/HomeTables.h"
#include "desk/MainIndexModuleData.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/TestSession.h"

namespace campus_news_bench {

namespace {

using namespace quv;
using nlohmann::json;
using quv::bench::millisFor;

// The second number is the size for quick mode, here and in the round count below.
const int kNews = quv::bench::sized(1000, 50);
const int kRounds = quv::bench::sized(9, 1);
constexpr int64_t kBase = 1'700'000'000'000;  // ms

using quv::bench::medianOf;

// The reply of a fresh first page, newest first.
json firstPage() {
    // Ids rise while times fall by a minute an item: with 1,000 items the last, n = 999, is
    // 59,940,000 ms older than the first.
    json items = json::array();
    for (int n = 0; n < kNews; ++n) {
        items.push_back({{"id", 100000 + n},
                         {"title", "青禾实验小学新闻 " + std::to_string(n)},
                         {"summary", "新学期第一天，全校师生在操场举行开学典礼，校长向同学们致辞。"},
                         {"image", "http://127.0.0.1:1/news/" + std::to_string(n) + ".jpg"},
                         {"dt", kBase - static_cast<int64_t>(n) * 60'000},
                         {"comments", n % 7},
                         {"url", "http://127.0.0.1:1/news/" + std::to_string(n) + ".html"}});
    }
    return {{"state", 1}, {"cmd", "10078"}, {"dt", kBase}, {"items", items}};
}

}  // namespace

QUV_BENCHMARK(campus_news) {
    auto role = quv::bench::roleWithTables();
    if (!role) return 1;
    const json page = firstPage();

    auto db = DBHelper::sharedDBHelper()->imp();
    // Parsed once outside the timings, so that storing alone and the bare insert start from ready
    // data and pay nothing for JSON.
    const auto models = request::itemsOf<CampusNewsModel>(page);
    std::vector<ColumnValues> rows;
    for (const auto& model : models) rows.push_back(columnValuesOfDictionary(*model));
    // WHERE 0 matches no row, so only the columns are copied. A table created this way gets no
    // primary key or index, and the bare insert has none to keep up.
    db->excuteSql("CREATE TABLE \"campusNewsBare\" AS SELECT * FROM \"campusNews\" WHERE 0");
    const auto bareInsert = [&] {
        // One transaction around the whole batch, so the rows share a single commit instead of
        // paying for one each.
        db->dbQueue()->inExclusiveTransaction([&](sql::Database* connection, bool&) {
            if (!connection) return;
            // Emptying first keeps the table at one page of rows; without it the second round
            // would read back 2,000 instead of 1,000.
            connection->executeUpdate("DELETE FROM \"campusNewsBare\"");
            for (const auto& row : rows) {
                // Names, marks and values grow in the same pass, so each value is bound to its own
                // column: two columns a and b give ("a","b") VALUES (?,?).
                std::string columns, marks;
                SqlArguments values;
                for (const auto& [name, value] : row) {
                    columns += (columns.empty() ? "" : ",") + quoteIdentifier(name);
                    marks += marks.empty() ? "?" : ",?";
                    values.push_back(value);
                }
                connection->executeUpdate(SqlStatement(
                    "INSERT INTO \"campusNewsBare\" (" + columns + ") VALUES (" + marks + ")", std::move(values)));
            }
        });
        return rows.size();
    };
    const auto bareRead = [&] {
        return db->fetchDataWithSql(SqlStatement("SELECT * FROM \"campusNewsBare\" ORDER BY \"dt\" DESC"),
                                    [](sql::ResultSet* rs) {
                                        // Every row is turned into a dictionary, so the baseline
                                        // includes fetching the column values and not just
                                        // stepping through the result.
                                        std::vector<nlohmann::json> found;
                                        while (rs && rs->next()) found.push_back(rs->resultDictionary());
                                        return found.size();
                                    });
    };

    std::vector<double> parse, store, read, replaceOnly, bareStore, bareReads;
    // Sums the row counts and is printed, so the results are used. Five of the six steps add to
    // it: 45,000 for 9 rounds when each returns 1,000.
    size_t checksum = 0;
    // The order matters: each read follows the store that fills its table, and the bare table is
    // empty until its first insert.
    for (int round = 0; round < kRounds; ++round) {
        parse.push_back(millisFor([&] { checksum += request::itemsOf<CampusNewsModel>(page).size(); }));
        store.push_back(millisFor([&] { checksum += homereplies::campusNewsPage(page, true).size(); }));
        read.push_back(millisFor([&] { checksum += MainIndexModuleData::localCampusNews().size(); }));
        replaceOnly.push_back(millisFor([&] { CampusNewsTable::sharedCampusNewsTable()->replaceAll(models); }));
        bareStore.push_back(millisFor([&] { checksum += bareInsert(); }));
        bareReads.push_back(millisFor([&] { checksum += bareRead(); }));
    }
    const double p = medianOf(parse), s = medianOf(store), r = medianOf(read);
    const double ro = medianOf(replaceOnly), bs = medianOf(bareStore), br = medianOf(bareReads);
    std::printf("a fresh first page of %d campus-news items; %d rounds (medians; checksum %zu)\n", kNews, kRounds,
                checksum);
    std::printf("parse alone: %.2f ms\n", p);
    // This time includes the parse, so 1.00 would mean storing costs nothing; 4 ms to parse and 10
    // ms here give 2.50.
    std::printf("parse and store: %.2f ms, ratio %.2f\n", s, s / p);
    std::printf("read back: %.2f ms, ratio %.2f\n", r, r / p);
    // Adds the two medians; it is not the median of each round's sum.
    std::printf("store and read back: ratio %.2f\n", (s + r) / p);
    std::printf("store alone: %.2f ms, bare batch insert %.2f ms, ratio %.2f\n", ro, bs, ro / bs);
    std::printf("read back: %.2f ms, bare read %.2f ms, ratio %.2f\n", r, br, r / br);
    // The ratios are only reported: a slow result does not change the status.
    return 0;
}

}  // namespace campus_news_bench
