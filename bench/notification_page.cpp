// A first page of 50 notifications, each with 10 replies and 3 pictures:
// saved through the list's parse step and read back with the stored-page
// read (localNotificationListBySize), against bare inserts of the same rows
// (in one transaction, as the save is) and bare reads of them as plain dictionaries,
// measured in the same run.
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
#include "data/ModelDates.h"
#include "data/NetworkHelper.h"
#include "notifications/AnnouncementModuleData.h"
#include "notifications/NoticeReplies.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/TestSession.h"

namespace notification_page_bench {

namespace {

using namespace quv;
using nlohmann::json;
using quv::bench::millisFor;

constexpr int kNotifications = 50;
constexpr int kReplies = 10;
constexpr int kPictures = 3;
const int kRounds = quv::bench::sized(9, 1);
constexpr int64_t kBase = 1'700'000'000'000;  // ms

using quv::bench::medianOf;

// The id ties a notification to its rows elsewhere: bareInsert writes it as msgId, as
// notificationId on the replies and as masterId on the pictures, and bareRead looks replies up by
// it.
std::string idOf(int n) {
    return "n" + std::to_string(n);
}

// The list reply of the page.
json firstPage() {
    // Times rise by one minute per notification, so n = 49 is the newest, at kBase + 2,940,000 ms,
    // and comes first in a newest-first read.
    json items = json::array();
    for (int n = 0; n < kNotifications; ++n) {
        json replies = json::array();
        for (int r = 0; r < kReplies; ++r) {
            // Reply times add r milliseconds to the notification's own: n = 2, r = 3 gives kBase +
            // 120,003. No two replies share a time, so ordering them by dt has no ties.
            replies.push_back({{"content", "收到，谢谢老师。" + std::to_string(r)}, {"dt", kBase + n * 60'000 + r}});
        }
        json pictures = json::array();
        for (int p = 0; p < kPictures; ++p) {
            std::string url = "http://127.0.0.1:1/pic/" + std::to_string(n) + "-" + std::to_string(p) + ".jpg";
            pictures.push_back({{"thumb", url}, {"original", url}});
        }
        // bareInsert reads these keys with operator[] on a const json, which must not be asked for
        // a missing key, so a key dropped here has to go there too.
        items.push_back({{"msgId", idOf(n)},
                         {"dt", kBase + n * 60'000},
                         {"title", "春季运动会报名通知"},
                         {"content", "本周五前请为孩子报名春季运动会项目，每人最多两项。"},
                         {"sender", "王晓岚"},
                         {"important", 2},
                         {"receiverCount", 40},
                         {"notResponsed", 12},
                         {"notiType", 1},
                         {"responsedItems", replies},
                         {"images", pictures}});
    }
    return {{"items", items}};
}

// The same rows as bare column maps, inserted in one transaction.
void bareInsert(const json& page) {
    auto imp = DBHelper::sharedDBHelper()->imp();
    // Turning the JSON into column maps happens inside the timed call, so the baseline pays for it
    // as well as for the inserts. One page fills 50 notification, 500 reply and 150 picture rows.
    std::vector<ColumnValues> notifications, replies, pictures;
    for (const auto& item : page["items"]) {
        const std::string msgId = item["msgId"];
        // isResponsed is set to 0 here, not taken from the page as the other columns are.
        // Millisecond times become platform::Date values first.
        notifications.push_back({{"msgId", msgId},
                                 {"sender", item["sender"].get<std::string>()},
                                 {"notResponsed", item["notResponsed"].get<int64_t>()},
                                 {"isResponsed", 0},
                                 {"important", item["important"].get<int64_t>()},
                                 {"dt", platform::Date::fromMillis(item["dt"].get<int64_t>())},
                                 {"title", item["title"].get<std::string>()},
                                 {"content", item["content"].get<std::string>()},
                                 {"receiverCount", item["receiverCount"].get<int64_t>()},
                                 {"notiType", item["notiType"].get<int64_t>()}});
        for (const auto& reply : item["responsedItems"]) {
            replies.push_back({{"notificationId", msgId},
                               {"dt", platform::Date::fromMillis(reply["dt"].get<int64_t>())},
                               {"content", reply["content"].get<std::string>()}});
        }
        for (const auto& picture : item["images"]) {
            pictures.push_back({{"masterId", msgId},
                                {"masterType", 7},
                                {"thumb", picture["thumb"].get<std::string>()},
                                {"original", picture["original"].get<std::string>()}});
        }
    }
    // The three batches, 700 rows, share one transaction, so the baseline does not pay for a
    // commit per table. The block leaves its bool untouched.
    imp->dbQueue()->inExclusiveTransaction([&](sql::Database*, bool&) {
        imp->batchInserDataToTable("notification", notifications);
        imp->batchInserDataToTable("notificationMyReply", replies);
        imp->batchInserDataToTable("image", pictures);
    });
}

// The rows read bare: the newest notifications and each one's replies.
size_t bareRead() {
    auto imp = DBHelper::sharedDBHelper()->imp();
    auto dictionaries = [](sql::ResultSet* rs) {
        std::vector<json> rows;
        while (rs && rs->next()) rows.push_back(rs->resultDictionary());
        return rows;
    };
    // Counts one for each notification plus its replies; a full page gives 50 × (1 + 10) = 550.
    // Picture rows are not part of this count or of the read.
    size_t rows = 0;
    auto notifications = imp->fetchDataWithSql(
        SqlStatement("select * from notification order by dt desc limit ?", {kNotifications}), dictionaries);
    for (const auto& row : notifications) {
        // One reply query runs for each notification, so a full page costs 51 queries in all.
        rows += 1 + imp->fetchDataWithSql(SqlStatement("select * from notificationMyReply where notificationId = ? "
                                                       "order by dt desc",
                                                       {row.value("msgId", std::string())}),
                                          dictionaries)
                        .size();
    }
    return rows;
}

// Empties the whole tables, not only the rows of this page. The list has to match the tables
// bareInsert fills, or rows of one measurement would remain for the next.
void clearTables() {
    auto imp = DBHelper::sharedDBHelper()->imp();
    for (const char* table : {"notification", "notificationMyReply", "image"}) imp->deleteAllDataFromTable(table);
}

}  // namespace

QUV_BENCHMARK(notification_page) {
    auto role = quv::bench::roleWithTables();
    if (!role) return 1;
    const json page = firstPage();
    auto notices = AnnouncementModuleData::sharedAnnouncementModuleData();

    std::vector<double> save, saveBare, read, readBare;
    // Adding what the timed save and reads return to a printed sum keeps those results in use, so
    // the work behind them cannot be dropped as dead code.
    size_t checksum = 0;
    for (int round = 0; round < kRounds; ++round) {
        clearTables();
        saveBare.push_back(millisFor([&] { bareInsert(page); }));
        readBare.push_back(millisFor([&] { checksum += bareRead(); }));
        // The bare rows carry the same ids as the page about to be saved, so they are removed
        // first; both saves then start from empty tables.
        clearTables();
        save.push_back(millisFor([&] { checksum += noticereplies::notificationList(page, true)->size(); }));
        // Reads back what the save just above stored, so the order of these two calls matters.
        read.push_back(millisFor([&] {
            for (const auto& model : notices->localNotificationListBySize(kNotifications)) {
                checksum += 1 + model->responsedItems.size();
            }
        }));
    }
    const double s = medianOf(save), sb = medianOf(saveBare), r = medianOf(read), rb = medianOf(readBare);
    std::printf(
        "a first page of %d notifications with %d replies and %d pictures each; %d rounds (medians; checksum "
        "%zu)\n",
        kNotifications, kReplies, kPictures, kRounds, checksum);
    std::printf("save: %.2f ms, bare inserts %.2f ms, ratio %.2f\n", s, sb, s / sb);
    std::printf("read: %.2f ms, bare reads %.2f ms, ratio %.2f\n", r, rb, r / rb);
    return 0;
}

}  // namespace notification_page_bench
