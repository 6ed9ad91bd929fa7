// The learning path on the sample school's parent: the stored records at
// once without a request, pull-up paging by the last record's time, the
// pull-down that replaces what was paged in, and the empty path.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/DataDefault.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "study/CPModuleData.h"
#include "study/CPStudyTables.h"
#include "study/StudyPathViewController.h"
#include "tests/study/StudyFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
namespace ui = platform::ui;

namespace {

// Pads to the two digits that the date pattern expects, for numbers from 0 to 99: 9 becomes "09"
// and 10 stays "10".
std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// A record of 2026-03-<day> at the time, its id telling it apart.
json pathRecord(int64_t id, int day, int hour, int minute) {
    // For example, day 9, hour 20 and minute 2 are parsed from "2026-03-09 20:02".
    const auto when = platform::DateFormatter("yyyy-MM-dd HH:mm")
                          .parse("2026-03-" + twoDigits(day) + " " + twoDigits(hour) + ":" + twoDigits(minute))
                          .value()
                          .millisSince1970();
    return {{"id", id},         {"thumb", ""}, {"score", 1}, {"description", "读完第" + std::to_string(id) + "课"},
            {"datetime", when}, {"dt", when}};
}

}  // namespace

// Opening is left to each test, because what is stored has to be in place before the path is made.
class StudyPathScreen : public StudyTest {
protected:
    void SetUp() override {
        StudyTest::SetUp();
        runAs("QuvKesmar");
        ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
        // Signing in comes last, when the edition and the server's answers are already set.
        signIn(2);
    }

    // Writes straight into the score table, past the server, so the path can be checked for
    // showing records it never asked for. The order of the items does not matter, as the path
    // shows them newest first.
    void store(const std::vector<json>& items) {
        std::vector<std::shared_ptr<CPScoreModel>> records;
        for (const auto& item : items) records.push_back(modelFromDictionary<CPScoreModel>(item));
        ASSERT_TRUE(CPScoreTable::sharedCPScoreTable()->insert(records));
    }

    // Only lets time pass instead of waiting for an answer, since opening the path sends no
    // request.
    void open() {
        path = std::make_shared<StudyPathViewController>();
        host(path);
        letTimePass();
    }

    // "title: content content ..." per group shown.
    std::vector<std::string> shownGroups() {
        std::vector<std::string> out;
        for (const auto& group : path->dataSource()) {
            std::string line = group.groupTitle + ":";
            for (const auto& row : group.groupList) line += " " + row.content;
            out.push_back(line);
        }
        return out;
    }

    // Puts the table at its top or bottom edge first, because a drag from the middle would merely
    // scroll. The finger then moves 300 points down or 320 points up, in window coordinates.
    void pull(bool down) {
        auto& table = *path->mainTable;
        table.layoutIfNeeded();
        table.setContentOffset({0, down ? 0 : table.maximumContentOffset().y});
        auto frame = table.convertRect(table.bounds(), nullptr);
        if (down) {
            input.pan({160, frame.origin.y + 60}, {160, frame.origin.y + 360});
        } else {
            input.pan({160, frame.maxY() - 20}, {160, frame.maxY() - 340});
        }
    }

    // Whether the table's pull-down or pull-up is still running.
    bool refreshing() const {
        // A control that the table does not have counts as not running.
        auto header = ui::refresh::header(*path->mainTable);
        auto footer = ui::refresh::footer(*path->mainTable);
        return (header && header->isRefreshing()) || (footer && footer->isRefreshing());
    }

    std::shared_ptr<StudyPathViewController> path;
};

TEST_F(StudyPathScreen, StoredRecordsShowAtOnceAndPagesFollowTheLastRecordsTime) {
    std::vector<json> items;
    // Ids 20 to 25 and 10 to 15 make twelve records. The first page of ten takes 25 to 20 and then
    // 15 to 12, which leaves 11 and 10 in the store for the next page.
    for (int n = 0; n < 6; ++n) items.push_back(pathRecord(20 + n, 10, 9, n));  // today 09:00 to 09:05
    for (int n = 0; n < 6; ++n) items.push_back(pathRecord(10 + n, 9, 20, n));  // yesterday 20:00 to 20:05
    store(items);
    // The path reads its total from here when it opens, so it is set before open().
    DataDefault::setInteger(12, CPModuleData::kScoreTotalKey, true);
    open();

    EXPECT_EQ(path->title(), "孩子的学习轨迹");
    ASSERT_EQ(path->scoreArray().size(), 10u) << "the stored first page, newest first";
    EXPECT_EQ(path->totalScore(), 12);
    EXPECT_EQ(shownGroups(),
              (std::vector<std::string>{"今天 09:05: 读完第25课 读完第24课 读完第23课 读完第22课 读完第21课 读完第20课",
                                        "昨天 20:05: 读完第15课 读完第14课 读完第13课 读完第12课"}));
    EXPECT_TRUE(cpBodies(CPModuleData::kScoreCmd).empty()) << "the path never asks by itself";
    ASSERT_EQ(path->mainTable->numberOfSections(), 2);
    auto today =
        std::dynamic_pointer_cast<StudyRecordCell>(path->mainTable->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(today);
    EXPECT_EQ(today->dateLabel()->text(), "上午 09:05") << "today's records show the marker and the time";
    // Yesterday's group is brought into view first, so that the table has a cell for its row.
    path->mainTable->scrollToRowAtIndexPath(ui::IndexPath::forRow(0, 1), ui::TableViewScrollPosition::Top, false);
    window->layoutIfNeeded();
    auto yesterday =
        std::dynamic_pointer_cast<StudyRecordCell>(path->mainTable->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 1)));
    ASSERT_TRUE(yesterday);
    EXPECT_EQ(yesterday->dateLabel()->text(), "03-09") << "yesterday's show the month and day";

    // The reply carries only records 5 and 4. The pull-up also brings the stored 11 and 10, so the
    // list grows from 10 to 14.
    reply(DataConfig::GET_CP_MODULE(), CPModuleData::kScoreCmd,
          {{"total", 14}, {"items", json::array({pathRecord(5, 9, 19, 0), pathRecord(4, 9, 18, 0)})}});
    pull(false);
    ASSERT_TRUE(WAIT_FOR(path->scoreArray().size() == 14));
    // The pull-up has to end before the pull-down further on begins.
    ASSERT_TRUE(WAIT_FOR(!refreshing()));
    auto bodies = cpBodies(CPModuleData::kScoreCmd);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["pullType"], 2);
    EXPECT_EQ(bodies[0]["size"], 10);
    // Record 12 was the last one shown when the pull began. Its time is sent, not that of record
    // 10, although 11 and 10 are added from the store in the same pull.
    EXPECT_EQ(bodies[0]["dt"], pathRecord(12, 9, 20, 2)["dt"]) << "before the last record shown";
    EXPECT_EQ(path->totalScore(), 14);
    EXPECT_EQ(shownGroups().back(),
              "昨天 20:05: 读完第15课 读完第14课 读完第13课 读完第12课 读完第11课 "
              "读完第10课 读完第5课 读完第4课");

    // The items come oldest first, yet record 31 is expected ahead of record 30, which shows that
    // the path sorts them itself.
    reply(DataConfig::GET_CP_MODULE(), CPModuleData::kScoreCmd,
          {{"total", 3}, {"items", json::array({pathRecord(30, 10, 9, 30), pathRecord(31, 10, 9, 40)})}});
    pull(true);
    ASSERT_TRUE(WAIT_FOR(path->scoreArray().size() == 2));
    ASSERT_TRUE(WAIT_FOR(!refreshing()));
    bodies = cpBodies(CPModuleData::kScoreCmd);
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[1]["pullType"], 1);
    // A first page has no record to start before, so its time is 0.
    EXPECT_EQ(bodies[1]["dt"], 0);
    EXPECT_EQ(shownGroups(), (std::vector<std::string>{"今天 09:40: 读完第31课 读完第30课"}))
        << "the first page replaces what was paged in";
    EXPECT_EQ(path->mainTable->numberOfSections(), 1);
    letTimePass();
    keepScreenshot("study-path");
}

TEST_F(StudyPathScreen, AnEmptyPathHasNoSectionsAndAPullUpEndsWithoutARequest) {
    open();
    EXPECT_TRUE(path->dataSource().empty());
    EXPECT_EQ(path->mainTable->numberOfSections(), 0);
    // With no record shown there is no time to page from, so the pull has to end by itself.
    pull(false);
    ASSERT_TRUE(WAIT_FOR(!refreshing()));
    // Leaves time for a late request to appear before the check that none was sent.
    letTimePass();
    EXPECT_TRUE(cpBodies(CPModuleData::kScoreCmd).empty());
}
