// The homework list's local first page on one role database of 10,000
// homework rows with three pictures and a clip each: localHomeworkFirstPage
// of 10 rows (the page, then the pictures, result pictures and clip of each
// row) against a hand-written read of the same rows and attachments (the
// page, then one query per attachment table for the page's ids, as plain
// dictionaries), measured in the same run.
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
#include "data/AttachmentModels.h"
#include "data/DBHelper.h"
#include "data/ModelDates.h"
#include "data/NetworkHelper.h"
#include "homework/HomeworkModels.h"
#include "homework/HomeworkModuleData.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/TestSession.h"

namespace homework_list_bench {

namespace {

using namespace quv;
using quv::bench::millisFor;

const int kHomework = quv::bench::sized(10000, 500);
constexpr int kPage = 10;
const int kRounds = quv::bench::sized(9, 1);

using quv::bench::medianOf;

// One homework an hour from 2015-01-01 on, so a later one is newer.
std::string homeworkDtOf(int i) {
    // The widening to int64_t has to come before the multiplication: as a 32-bit int, i * 3600000
    // overflows from i = 597 on (2,149,200,000).
    return ModelDates::textFromDate(platform::Date::fromMillis(1420070400000LL + int64_t{i} * 3600000));
}

// Rows are gathered in memory first, then written in one batch per table. At 10,000 homework rows
// that makes 30,000 pictures and 10,000 clips, tied to their homework by masterId and masterType.
void generate() {
    auto imp = DBHelper::sharedDBHelper()->imp();
    std::vector<ColumnValues> rows;
    std::vector<ColumnValues> pictures;
    std::vector<ColumnValues> clips;
    for (int i = 0; i < kHomework; ++i) {
        const int64_t id = 100000 + i;
        // Every 50th row is marked deleted, starting at i = 0, so the isDeleted filter has rows to
        // leave out. The ten newest, i = 9990 to 9999, hold none of them, as the last deleted one
        // is 9950. endDt is homeworkDtOf 24 steps on, one day after dt.
        rows.push_back({{"id", id},
                        {"dt", homeworkDtOf(i)},
                        {"endDt", homeworkDtOf(i + 24)},
                        {"finishStatus", 1 + i % 3},
                        {"subjectId", 1 + i % 3},
                        {"subjectName", "语文"},
                        {"classId", 41 + i % 2},
                        {"className", "三年级一班"},
                        {"content", "背诵古诗并默写一遍，明天早读检查。" + std::to_string(i)},
                        {"readCount", i % 30},
                        {"commentCount", i % 5},
                        {"summary", "2人已读"},
                        {"isDeleted", i % 50 == 0 ? 1 : 0}});
        for (int n = 0; n < 3; ++n) {
            const std::string address = "http://127.0.0.1:1/p/" + std::to_string(id) + "-" + std::to_string(n);
            // masterId is stored as text although the homework id is a number; bareFirstPage
            // converts its ids to the same text before binding them. For id 100007 and n = 2 the
            // original ends in 100007-2 and the thumb in 100007-2t.
            pictures.push_back({{"masterId", std::to_string(id)},
                                {"masterType", MasterType::kHomework},
                                {"thumb", address + "t"},
                                {"original", address}});
        }
        clips.push_back({{"masterId", std::to_string(id)},
                         {"masterType", MasterType::kHomework},
                         {"url", "http://127.0.0.1:1/c/" + std::to_string(id)},
                         {"duration", 3.0},
                         {"isReaded", 0}});
    }
    imp->batchInserDataToTable("homework", rows);
    imp->batchInserDataToTable("image", pictures);
    imp->batchInserDataToTable("audio", clips);
}

// A null result set skips the loop and gives an empty list, the same as a query without matches.
std::vector<nlohmann::json> dictionariesOf(const SqlStatement& statement) {
    return DBHelper::sharedDBHelper()->imp()->fetchDataWithSql(statement, [](sql::ResultSet* rs) {
        std::vector<nlohmann::json> found;
        while (rs && rs->next()) found.push_back(rs->resultDictionary());
        return found;
    });
}

// The same page and attachments read bare.
size_t bareFirstPage() {
    auto page = dictionariesOf(SqlStatement("select * from homework where isDeleted = 0 order by dt desc limit ?",
                                            {static_cast<int64_t>(kPage)}));
    // generate stores only kHomework pictures, so the other three types match nothing here; they
    // make the query cover result pictures too.
    SqlStatement pictures("select * from image where masterType in (?, ?, ?, ?) and masterId in (",
                          {MasterType::kHomework, MasterType::kHomeworkResult, MasterType::kHomeworkParentResult,
                           MasterType::kHomeworkTeacherResult});
    SqlStatement clips("select * from audio where masterType = ? and masterId in (", {MasterType::kHomework});
    // Each page row adds one placeholder and one argument to both statements, which keeps the two
    // counts equal: ten ids make 14 bound values for pictures, with the four types, and 11 for
    // clips. The comma goes before every placeholder but the first.
    for (size_t i = 0; i < page.size(); ++i) {
        const std::string id = std::to_string(page[i].value("id", int64_t{0}));
        pictures.sql += i ? ", ?" : "?";
        pictures.arguments.emplace_back(id);
        clips.sql += i ? ", ?" : "?";
        clips.arguments.emplace_back(id);
    }
    pictures.sql += ")";
    clips.sql += ")";
    return page.size() + dictionariesOf(pictures).size() + dictionariesOf(clips).size();
}

}  // namespace

QUV_BENCHMARK(homework_list) {
    auto role = quv::bench::roleWithTables();
    if (!role) return 1;
    const double generated = millisFor(generate);

    auto data = HomeworkModuleData::sharedHomeworkModuleData();
    std::vector<double> local, bare;
    size_t checksum = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Counting images and audios makes the checksum depend on the attachments as well as the
        // rows. A row with three pictures and a clip adds 5, so a page of ten gives 50, the same
        // as the 10 + 30 + 10 of bareFirstPage.
        local.push_back(millisFor([&] {
            for (const auto& row : data->localHomeworkFirstPage(kPage)) {
                checksum += 1 + row->images.size() + row->audios.size();
            }
        }));
        bare.push_back(millisFor([&] { checksum += bareFirstPage(); }));
    }
    const double l = medianOf(local), b = medianOf(bare);
    std::printf(
        "%d homework with 3 pictures and a clip each, generated in %.0f ms; %d rounds (medians; checksum %zu)\n",
        kHomework, generated, kRounds, checksum);
    // The ratio divides the two medians: 6 ms against 2 ms prints 3.00, and above 1 the page costs
    // more than the bare reads.
    std::printf("local first page of %d: %.2f ms, bare reads %.2f ms, ratio %.2f\n", kPage, l, b, l / b);
    return 0;
}

}  // namespace homework_list_bench
