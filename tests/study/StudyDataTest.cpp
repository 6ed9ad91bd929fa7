// The study banners and the learning records against the loopback back end,
// in a real role database: what each reply leaves stored, which blocks hear
// what, the bodies the server received, and the grouping of records by day
// on the virtual clock in two device time zones.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/DataDefault.h"
#include "data/PagingParams.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/TimeZone.h"
#include "study/CPModuleData.h"
#include "study/CPStudyTables.h"
#include "tests/support/RoadFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
using platform::Date;

namespace {

using D = CPModuleData;
using Heard = Outcome<std::string>;

// A fixed moment given in Shanghai time, whatever time zone the device is set to.
Date shanghai(int y, int m, int d, int h = 0, int mi = 0) {
    return platform::Calendar(platform::TimeZone::named("Asia/Shanghai").value()).date(y, m, d, h, mi).value();
}

// ---- Banners --------------------------------------------------------------------------------

json bannerItem(int64_t id, json images = nullptr) {
    // Without `images` the key is left out altogether rather than sent as null, which gives the
    // model no pictures object.
    json item = {{"id", id}, {"appId", "app-" + std::to_string(id)}, {"url", "http://127.0.0.1/b"}, {"title", "横幅"}};
    if (!images.is_null()) item["images"] = std::move(images);
    return item;
}

// "template [id:large/medium/small/less ...]", absent sizes empty.
std::string describeBanners(const std::optional<std::string>& bannerTemplate,
                            const std::vector<std::shared_ptr<CPBannerModel>>& banners) {
    std::string out = bannerTemplate.value_or("-") + " [";
    for (const auto& banner : banners) {
        out += std::to_string(banner->bannerId) + ":";
        if (banner->images) {
            const auto& i = *banner->images;
            out += i.large.value_or("") + "/" + i.medium.value_or("") + "/" + i.small.value_or("") + "/" +
                   i.less.value_or("");
        }
        out += " ";
    }
    return out + "]";
}

std::string describeBannerResult(const CPBannerResult& result) {
    return describeBanners(result.bannerTemplate, result.items);
}

std::string storedBanners() {
    return describeBanners(DataDefault::stringForKey(D::kBannerTemplateKey, true),
                           CPBannerTable::sharedCPBannerTable()->list());
}

struct BannerCase {
    const char* name;
    // Stored before the request: the banners and the template (none when absent).
    std::vector<json> storedItems;
    // An empty string is not the same as none: it is written to the defaults, while an absent
    // value removes the key.
    std::optional<std::string> storedTemplate;
    json reply;                            // the members of the reply; null for a refusal "忙" with 3
    std::optional<std::string> local;      // what the local-success block heard; never called when absent
    std::optional<std::string> delivered;  // what success heard; the failure "忙:3" when absent
    std::string storedAfter;
};

std::vector<BannerCase> bannerCases() {
    const json pictures = {{"large", "L"}, {"medium", "M"}, {"small", "S"}, {"less", "X"}};
    // The local block is expected only where both a non-empty template and at least one banner are
    // stored; the cases lacking either leave `local` out. A success replaces table and template
    // together, so ids 1 and 2 are gone after the reply with an empty list, and a reply lacking
    // the template clears the old "3_1".
    return {
        {.name = "first reply: items without an id are left out, pictures kept by size",
         .reply = {{"template", "5_1"},
                   {"items",
                    json::array(
                        {bannerItem(10, pictures), bannerItem(11, {{"small", "s11"}}), {{"title", "无编号"}}})}},
         .delivered = "5_1 [10:L/M/S/X 11://s11/ ]",
         .storedAfter = "5_1 [10:L/M/S/X 11://s11/ ]"},
        {.name = "stored banners are heard at once; a reply without items empties the table",
         .storedItems = {bannerItem(1, pictures), bannerItem(2)},
         .storedTemplate = "3_1",
         .reply = {{"template", "2_1"}, {"items", json::array()}},
         .local = "3_1 [1:L/M/S/X 2:/// ]",
         .delivered = "2_1 []",
         .storedAfter = "2_1 []"},
        {.name = "a reply without a template removes the stored one",
         .storedItems = {bannerItem(1)},
         .storedTemplate = "3_1",
         .reply = {{"items", json::array({bannerItem(12)})}},
         .local = "3_1 [1:/// ]",
         .delivered = "- [12: ]",
         .storedAfter = "- [12:/// ]"},
        {.name = "an empty stored template keeps the local block silent",
         .storedItems = {bannerItem(1)},
         .storedTemplate = "",
         .reply = {{"template", "1_1"}, {"items", json::array({bannerItem(1, {{"large", "new"}})})}},
         .delivered = "1_1 [1:new/// ]",
         .storedAfter = "1_1 [1:new/// ]"},
        {.name = "a template without banners keeps the local block silent",
         .storedTemplate = "4_1",
         .reply = {{"template", "4_1"}, {"items", json::array({bannerItem(3)})}},
         .delivered = "4_1 [3: ]",
         .storedAfter = "4_1 [3:/// ]"},
        {.name = "a failure keeps the banners and the template",
         .storedItems = {bannerItem(1), bannerItem(2)},
         .storedTemplate = "6_1",
         .reply = nullptr,
         .local = "6_1 [1:/// 2:/// ]",
         .storedAfter = "6_1 [1:/// 2:/// ]"},
    };
}

// ---- Learning records -----------------------------------------------------------------------

// A record of 2026-03-10, `minute` minutes after 08:00 Shanghai time.
Date recordTime(int minute) {
    return shanghai(2026, 3, 10, 8) + std::chrono::minutes(minute);
}

// The id is appended to the description, so id 7 reads "练习7"; another `des` makes an update of a
// known id visible, as "改2" does. Both time keys carry the same moment in milliseconds.
json recordItem(int64_t id, int minute, const std::string& des = "练习") {
    return {{"id", id},
            {"appId", "app"},
            {"thumb", "http://127.0.0.1/t" + std::to_string(id)},
            {"score", 90},
            {"description", des + std::to_string(id)},
            {"datetime", recordTime(minute).millisSince1970()},
            {"dt", recordTime(minute).millisSince1970()}};
}

// Keeps the order of the list, so the expected strings also check the sorting.
std::string describeRecords(const std::vector<std::shared_ptr<CPScoreModel>>& records) {
    std::string out = "[";
    for (const auto& record : records) out += std::to_string(record->scoreId) + ":" + record->des + " ";
    return out + "]";
}

std::string describeScores(const CPScoreResult& result) {
    return std::to_string(result.total) + " " + describeRecords(result.list);
}

// No date and a size of 0 make the table return all its records, so nothing left over from an
// earlier page can hide behind a limit.
std::string storedScores() {
    return std::to_string(DataDefault::integerForKey(D::kScoreTotalKey, true)) + " " +
           describeRecords(CPScoreTable::sharedCPScoreTable()->getListFromDate(std::nullopt, 0));
}

struct RecordCase {
    const char* name;
    // Cases that leave this out get false and ask for the first page; `before` matters only when
    // it is true.
    bool nextPage;  // the next page before `recordTime(before)`, else the first page
    int before = 0;
    json reply;               // the members of the reply; null for a refusal "忙" with 3
    json body;                // the own keys the server received
    std::string heard;        // success: "total [records]"; failure: "忙:3 [stored page]"
    std::string storedAfter;  // the stored total and every stored record, newest first
};

// Before each case: records 1 to 3 (08:01 to 08:03) and the total 30 are stored.
std::vector<RecordCase> recordCases() {
    // The first reply lists id 7 before id 8 but is heard as 8, 7, since the result is ordered by
    // time; its item with nothing but an id is dropped. In the next-page case the total 99 is
    // handed over while the stored 30 stays. The page heard there also holds record 1, which the
    // reply did not bring, and leaves out record 3, because "before 08:03" excludes that minute
    // itself.
    return {
        {.name = "a first page with records replaces the stored ones and its total",
         .reply = {{"total", 12}, {"items", json::array({recordItem(7, 20), recordItem(8, 30), {{"id", 9}}})}},
         .body = {{"size", 10}, {"dt", 0}, {"pullType", 1}},
         .heard = "12 [8:练习8 7:练习7 ]",
         .storedAfter = "12 [8:练习8 7:练习7 ]"},
        {.name = "a first page without records keeps them and stores its total",
         .reply = {{"total", 0}, {"items", json::array()}},
         .body = {{"size", 10}, {"dt", 0}, {"pullType", 1}},
         .heard = "0 [3:练习3 2:练习2 1:练习1 ]",
         .storedAfter = "0 [3:练习3 2:练习2 1:练习1 ]"},
        {.name = "a failed first page changes nothing",
         .reply = nullptr,
         .body = {{"size", 10}, {"dt", 0}, {"pullType", 1}},
         .heard = "忙:3 []",
         .storedAfter = "30 [3:练习3 2:练习2 1:练习1 ]"},
        {.name = "a next page adds older records, updates a known id and reads the page before its time",
         .nextPage = true,
         .before = 3,
         .reply = {{"total", 99}, {"items", json::array({recordItem(2, 2, "改"), recordItem(0, 0)})}},
         .body = {{"size", 10}, {"dt", recordTime(3).millisSince1970()}, {"pullType", 2}},
         .heard = "99 [2:改2 1:练习1 0:练习0 ]",
         .storedAfter = "30 [3:练习3 2:改2 1:练习1 0:练习0 ]"},
        {.name = "a failed next page hands over the stored page before its time",
         .nextPage = true,
         .before = 2,
         .reply = nullptr,
         .body = {{"size", 10}, {"dt", recordTime(2).millisSince1970()}, {"pullType", 2}},
         .heard = "忙:3 [1:练习1 ]",
         .storedAfter = "30 [3:练习3 2:练习2 1:练习1 ]"},
    };
}

class StudyDataTest : public RoadTest {
protected:
    // The role's database is opened after signing in, and both have to be done before a test
    // touches the tables or the role's defaults.
    void SetUp() override {
        RoadTest::SetUp();
        signIn();
        switchToRoleWithDatabase(7301, 2);
    }

    // Sets the answer the back end will give, so it has to be called before the request. A null
    // `members` becomes a refusal with code 3 and the text "忙"; otherwise the members are merged
    // into the top level of a successful envelope, beside its own keys.
    void replyOrRefuse(int64_t cmd, const json& members) {
        if (members.is_null()) {
            reply(DataConfig::GET_CP_MODULE(), cmd, envelope(3, "忙", cmd));
        } else {
            json body = envelope(1, "ok", cmd);
            body.update(members);
            reply(DataConfig::GET_CP_MODULE(), cmd, body);
        }
    }

    // The own keys of the one request of the command (the common parameters taken out).
    json ownKeysSent(int64_t cmd) {
        auto sent = backend.requestsFor(commandRoute(DataConfig::GET_CP_MODULE(), cmd));
        // Null for no request, for several, or for a body that is not JSON. It differs from the
        // empty object, so a request without own keys can still be told from one that was never
        // sent. Callers clear the recorded requests before each case to keep the count at one.
        if (sent.size() != 1 || !sent[0].json) return nullptr;
        json own = *sent[0].json;
        json common = json::object();
        NetworkHelper::insertUserInfoToDictionary(common, cmd);
        // The common parameters are built anew and must match what was sent before they are taken
        // out. A missing one reads as null through value() and shows up as a mismatch under its
        // key, rather than throwing.
        for (auto it = common.begin(); it != common.end(); ++it) {
            EXPECT_EQ(own.value(it.key(), json()), it.value()) << it.key();
            own.erase(it.key());
        }
        return own;
    }
};

}  // namespace

TEST_F(StudyDataTest, BannerRepliesLeaveTheTableAndTemplateOfTheLastSuccess) {
    for (const auto& c : bannerCases()) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so requests, table and template are all reset here;
        // otherwise the banners of one case would be heard as stored ones in the next.
        backend.clearRequests();
        CPBannerTable::sharedCPBannerTable()->cleanTable();
        std::vector<std::shared_ptr<CPBannerModel>> seeded;
        for (const auto& item : c.storedItems) seeded.push_back(modelFromDictionary<CPBannerModel>(item));
        // Must also succeed for an empty list, as the cases without stored banners pass one.
        ASSERT_TRUE(CPBannerTable::sharedCPBannerTable()->insertBanners(seeded));
        if (c.storedTemplate) {
            DataDefault::setString(c.storedTemplate, D::kBannerTemplateKey, true);
        } else {
            DataDefault::removeWithKey(D::kBannerTemplateKey, true);
        }
        replyOrRefuse(D::kBannersCmd, c.reply);

        // Filled by the start and local blocks through a reference, which holds because the
        // request is waited for within the same pass of the loop.
        std::vector<std::string> order;
        auto heard = Heard::make();
        auto start = heard->start();
        D::requestCPBanners([&order, start] { order.push_back("start"), start(); },
                            [&order](const CPBannerResult& stored) { order.push_back(describeBannerResult(stored)); },
                            [record = heard->successDescribing<std::string>()](const CPBannerResult& result) {
                                record(describeBannerResult(result));
                            },
                            heard->failure());
        // The start block and the stored banners are heard before anything is sent.
        std::vector<std::string> expectedOrder = {"start"};
        if (c.local) expectedOrder.push_back(*c.local);
        // Compared before any waiting, so it passes only if both blocks ran inside the call
        // itself. An unexpected call of the local block would show as an extra entry.
        EXPECT_EQ(order, expectedOrder);
        ASSERT_TRUE(waitFor(*heard));
        EXPECT_TRUE(heard->blocksOnMain);
        // The banner request carries nothing beyond the common parameters.
        EXPECT_EQ(ownKeysSent(D::kBannersCmd), json::object());
        if (c.delivered) {
            EXPECT_EQ(heard->successes, 1) << heard->text;
            EXPECT_EQ(heard->value, *c.delivered);
        } else {
            EXPECT_EQ(heard->failures, 1);
            EXPECT_EQ(heard->text + ":" + std::to_string(heard->code), "忙:3");
        }
        // Read after success and failure alike: a refusal has to leave the seeded banners and
        // template as they were.
        EXPECT_EQ(storedBanners(), c.storedAfter);
    }
}

TEST_F(StudyDataTest, RecordPagesStoreReadBackAndSendTheirPagingKeys) {
    for (const auto& c : recordCases()) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        auto table = CPScoreTable::sharedCPScoreTable();
        table->cleanTable();
        std::vector<std::shared_ptr<CPScoreModel>> seeded;
        // Ids 1 to 3 double as minutes, so a higher id is also a newer record.
        for (int id = 1; id <= 3; ++id) seeded.push_back(modelFromDictionary<CPScoreModel>(recordItem(id, id)));
        ASSERT_TRUE(table->insert(seeded));
        // Seeded as 30, a total none of the replies carries, so an untouched total can be told
        // from a stored one.
        DataDefault::setInteger(30, D::kScoreTotalKey, true);
        replyOrRefuse(D::kScoreCmd, c.reply);

        auto heard = Heard::make();
        // Shared by the first and the next page, which both report a CPScoreResult on success.
        auto success = [heard, record = heard->successDescribing<std::string>()](const CPScoreResult& result) {
            record(describeScores(result));
        };
        if (c.nextPage) {
            NextPageParams params;
            // The time is both the `dt` sent to the server and the limit for reading the table:
            // with `before` 2, the stored page holds record 1 alone.
            params.dt = recordTime(c.before);
            params.size = 10;
            auto fail = heard->failure();
            D::requestCPScoreNextPage(
                params, heard->start(), success,
                [heard, fail](const std::string& text, int64_t code,
                              const std::optional<std::vector<std::shared_ptr<CPScoreModel>>>& stored) {
                    // The recorded block goes first because it sets the text that the next line
                    // extends. The result reads "忙:3 [1:练习1 ]", or ends in "none" if no list is
                    // handed over.
                    fail(text, code);
                    heard->text += ":" + std::to_string(code) + " " + (stored ? describeRecords(*stored) : "none");
                });
        } else {
            auto fail = heard->failure();
            D::requestCPScoreFirstPage(10, heard->start(), success,
                                       [heard, fail](const std::string& text, int64_t code) {
                                           fail(text, code);
                                           // The first page's failure has no stored list; the
                                           // fixed " []" merely gives it the same form as the next
                                           // page's.
                                           heard->text += ":" + std::to_string(code) + " []";
                                       });
        }
        ASSERT_TRUE(waitFor(*heard));
        EXPECT_EQ(heard->starts, 1);
        EXPECT_TRUE(heard->blocksOnMain);
        EXPECT_EQ(heard->failures ? heard->text : heard->value, c.heard);
        EXPECT_EQ(ownKeysSent(D::kScoreCmd), c.body);
        EXPECT_EQ(storedScores(), c.storedAfter);
        if (!c.nextPage) {
            // At most three records are stored after these cases, so a local page of ten must
            // equal the whole table together with its total.
            EXPECT_EQ(describeScores(D::localCPScoreFirstPage(10)), c.storedAfter);
        }
    }
}

// A signed-out user of an edition that asks first: the next page is refused
// on the spot, without a stored page, a start block or a request.
TEST_F(StudyDataTest, ARefusedNextPageHearsNoStoredPage) {
    runAs("QuvKesmar");
    QuvGlobal::sharedQuvGlobal()->setUserModel(nullptr);
    // Makes sure that the edition and the missing user really lead to a refusal; otherwise the
    // checks below would test an ordinary request.
    ASSERT_FALSE(BaseModuleData::shouldRequest());
    NextPageParams params;
    params.dt = recordTime(0);
    params.size = 10;
    int starts = 0;
    std::optional<std::string> heard;
    D::requestCPScoreNextPage(
        params, [&starts] { ++starts; }, nullptr,
        [&heard](const std::string& text, int64_t code,
                 const std::optional<std::vector<std::shared_ptr<CPScoreModel>>>& stored) {
            // Tells an absent list from an empty one: a refusal hands over no list at all, unlike
            // a failed request, which passes the stored page.
            heard = text + ":" + std::to_string(code) + (stored ? " list" : " none");
        });
    // Checked without waiting, since the failure block has to run before the call returns.
    EXPECT_EQ(heard, "请先登录再操作此功能:100 none");
    EXPECT_EQ(starts, 0);
    // Anything started by mistake gets time to finish first, so that a late request could not slip
    // past the check that none arrived.
    WAIT_FOR(nothingUnderWay());
    EXPECT_TRUE(backend.requests().empty());
}

// Days are the device's: the same local moments give the same groups in
// Shanghai and in New York, across midnight and the end of a month.
TEST(StudyRecordGroups, ConsecutiveRowsOfOneLocalDayShareAGroupTitledByTheFirst) {
    for (const char* zoneName : {"Asia/Shanghai", "America/New_York"}) {
        SCOPED_TRACE(zoneName);
        const auto zone = platform::TimeZone::named(zoneName).value();
        // Set before the rows are grouped, because the day limits follow the device's zone. It is
        // reset after the loop so that other tests do not inherit New York.
        platform::TimeZone::setDeviceForTesting(zone);
        auto local = [&zone](int m, int d, int h, int mi) {
            return platform::Calendar(zone).date(2026, m, d, h, mi).value();
        };
        // Now is half past midnight on 1 March 2026, so yesterday is 28 February and the day
        // before it the 27th; a row only forty minutes old already belongs to yesterday.
        platform::ScopedVirtualClock clock(local(3, 1, 0, 30).timePoint());
        struct Line {
            int month, day, hour, minute;
        };
        // The row of 28 February 07:00 comes after one of the 26th, so it opens a second group for
        // that day instead of joining the earlier one: only neighbours are merged. 31 January lies
        // 29 days back and 30 January 30 days back, on either side of the change of title.
        const Line lines[] = {{3, 1, 0, 10}, {2, 28, 23, 50}, {2, 28, 8, 0},  {2, 27, 12, 0},
                              {2, 26, 9, 0}, {2, 28, 7, 0},   {1, 31, 10, 0}, {1, 30, 10, 0}};
        std::vector<StudyRecordRow> rows;
        for (const auto& l : lines) {
            // The content names day and hour, so "28-23" in a group is the row of the 28th at
            // 23:50.
            rows.push_back({.content = std::to_string(l.day) + "-" + std::to_string(l.hour),
                            .date = local(l.month, l.day, l.hour, l.minute),
                            .thumURL = ""});
        }
        auto groups = D::studyListGroupBy(rows);
        ASSERT_TRUE(groups);
        std::vector<std::string> described;
        for (const auto& group : *groups) {
            std::string line = group.groupTitle + ":";
            for (const auto& row : group.groupList) line += " " + row.content;
            described.push_back(line);
        }
        // The title takes its time from the group's first row, so 23:50 stands for the row of
        // 08:00 too. Today and the two days before get a word, older days the month and day, and
        // the row 30 days back the full date without a time.
        const std::vector<std::string> expected = {"今天 00:10: 1-0",   "昨天 23:50: 28-23 28-8", "前天 12:00: 27-12",
                                                   "02-26 09:00: 26-9", "昨天 07:00: 28-7",       "01-31 10:00: 31-10",
                                                   "2026-01-30: 30-10"};
        EXPECT_EQ(described, expected);
        // No rows give no value rather than an empty list of groups, so callers have to check
        // before reading it.
        EXPECT_FALSE(D::studyListGroupBy({}).has_value());
    }
    platform::TimeZone::setDeviceForTesting(std::nullopt);
}
