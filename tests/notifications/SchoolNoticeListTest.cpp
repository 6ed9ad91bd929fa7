// The school-notice list through the event layer against the loopback back
// end: its title, the first page, older pages by pull-up until an empty one
// and a pull-down that starts again; the empty list; the read mark of the
// stored school-notice messages; the publish button by role; deletions
// confirmed back to back, each removing its own row; the receivers' tip box
// on two screen heights; and a look at the list and at the open tip box.
#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "data/DBHelper.h"
#include "messages/MessageConstants.h"
#include "messages/MsgModuleData.h"
#include "notifications/SchoolNoticeViewController.h"
#include "notifications/ToolTipToxView.h"
#include "platform/foundation/Device.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "shell/PromptViews.h"
#include "tests/notifications/SchoolNoticeFixture.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
using platform::ui::IndexPath;

using Notices = AnnouncementModuleData;

// Drives the notice list screen with taps, pulls and alert answers, then compares the rows on
// screen with the requests the loopback server recorded. A test fills the server's notices before
// opening the list, and changes them under the server's mutex while the back end is running.
// Waiting comes between an action and its checks, since replies and animations arrive later. The
// last test swaps the hand-made notices for the sample school and signs in as its teacher.
class SchoolNoticeList : public SchoolNoticeListTest {};

// With 23 notices the ids run from 100 down to 78, so the pages bring 10, 10 and 3 rows and a
// fourth request comes back empty. The request count therefore goes from 1 after opening to 4
// after three pull-ups, and the pull-down makes it 5.
TEST_F(SchoolNoticeList, PagesComeTenAtATimeUntilAnEmptyOneAndAPullDownStartsAgain) {
    // Two school-notice conversations with unread messages.
    for (const char* chat : {"bulletin-1", "bulletin-2"}) {
        ASSERT_TRUE(
            DBHelper::sharedDBHelper()->imp()->insertDataToTable("recentChat",
                                                                 {{"chatId", chat},
                                                                  {"sendType", sendType::kClassBulletin},
                                                                  {"subSendType", 3},
                                                                  {"recentChatType", recentChatType::kConversation},
                                                                  {"unReadCount", 2},
                                                                  {"dt", "2026-03-01 08:00:00.000"}},
                                                                 {}, false));
    }
    // Two conversations with two unread messages make 4. Without this check the 0 after opening
    // could also mean that the rows had never been counted.
    ASSERT_EQ(MsgModuleData::getMessageUnreadCountWithSendType(sendType::kClassBulletin, -1, std::nullopt), 4);
    serveNotices(23);
    open();
    EXPECT_EQ(list->title(), "校园公告");
    EXPECT_EQ(MsgModuleData::getMessageUnreadCountWithSendType(sendType::kClassBulletin, -1, std::nullopt), 0)
        << "opening the list marks the school-notice messages read";
    ASSERT_EQ(list->dataSource.size(), 10u);
    EXPECT_EQ(list->tableView->numberOfRowsInSection(0), 10);
    EXPECT_EQ(list->dataSource.front()->announcementId, 100);
    // The first page is asked for with pull type 1 and date 0; an older page has pull type 2 and
    // the date of the last row held.
    auto first = server->requests().at(0);
    EXPECT_EQ(first["pullType"], 1);
    EXPECT_EQ(first["dt"], 0);
    EXPECT_EQ(first["size"], 10);

    pullUp();
    ASSERT_EQ(server->requests().size(), 2u);
    auto older = server->requests().at(1);
    EXPECT_EQ(older["pullType"], 2);
    // Row 9 was the last row when the pull-up was made. The list has grown since, so its present
    // last row would give the wrong date. Dividing and multiplying by 1000 drops the milliseconds:
    // 1700000000123 becomes 1700000000000.
    EXPECT_EQ(older["dt"], list->dataSource.at(9)->dt->millisSince1970() / 1000 * 1000);
    pullUp();
    EXPECT_EQ(list->dataSource.size(), 23u);
    EXPECT_EQ(list->dataSource.back()->announcementId, 78);
    // The page before this brought just 3 of 10 rows, yet the list still asks again. It is the
    // empty reply, not a short page, that sets the footer to NoMoreData.
    pullUp();
    EXPECT_EQ(server->requests().size(), 4u);
    EXPECT_EQ(list->dataSource.size(), 23u);
    EXPECT_EQ(list->refreshFooter()->state(), platform::ui::RefreshState::NoMoreData);

    // The notice deleted elsewhere is gone from the next first page, which clears the end of the list.
    {
        std::lock_guard<std::mutex> lock(server->mutex);
        // The front entry is notice 100. It still takes one of the ten places in the page, so nine
        // rows are left and the first of them is 99.
        server->notices.front()["isdel"] = 1;
    }
    // The pull-ups worked at the far end of the list, so the offset goes back to the top before
    // the list is pulled down.
    list->tableView->setContentOffset({0, 0});
    pullDown();
    ASSERT_EQ(server->requests().size(), 5u);
    EXPECT_EQ(server->requests().back()["pullType"], 1);
    EXPECT_EQ(shownIds().size(), 9u) << "the page's deleted notice is left out";
    EXPECT_EQ(shownIds().front(), 99);
    // A fresh first page must lift the end mark, or the older pages could not be pulled up again.
    EXPECT_NE(list->refreshFooter()->state(), platform::ui::RefreshState::NoMoreData);
}

// The prompt and the white background belong together: both come with an empty first page and both
// must go once rows arrive.
TEST_F(SchoolNoticeList, AnEmptyListSaysSoOnWhiteUntilAFirstPageBringsNotices) {
    serveNotices(0);
    open("班级公告");
    EXPECT_EQ(list->title(), "班级公告") << "the opener's title stays";
    auto prompt = list->tableView->viewWithTag(TzUIViewHelper::kPromptViewTag);
    ASSERT_TRUE(prompt);
    EXPECT_TRUE(showsText("暂无公告"));
    EXPECT_EQ(list->tableView->backgroundColor(), platform::ui::Color::white());
    EXPECT_EQ(list->tableView->numberOfRowsInSection(0), 0);

    // With no row to take a date from, the pull-up still goes out as pull type 2, but with date 0.
    pullUp();
    ASSERT_EQ(server->requests().size(), 2u);
    EXPECT_EQ(server->requests().back()["pullType"], 2);
    EXPECT_EQ(server->requests().back()["dt"], 0);

    serveNotices(2);
    pullDown();
    EXPECT_EQ(shownIds(), (std::vector<int64_t>{100, 99}));
    EXPECT_FALSE(list->tableView->viewWithTag(TzUIViewHelper::kPromptViewTag));
    EXPECT_EQ(list->tableView->backgroundColor(), platform::ui::Color::withRGBA(0.945, 0.949, 0.945));
}

TEST_F(SchoolNoticeList, OnlyATeacherGetsThePublishButton) {
    serveNotices(1);
    open();
    EXPECT_TRUE(list->navigationItem()->rightBarButtonItem()) << "a teacher";
    // The role is changed before the list is opened again, so the second check looks at a screen
    // opened as a parent.
    signInAs(kParentId, 2);
    open();
    EXPECT_FALSE(list->navigationItem()->rightBarButtonItem()) << "a parent";
}

// Each confirmed deletion has to remember its own notice until the reply comes. The rows are 100,
// 99, 98 and 97; the test deletes 99 and 98 with their requests overlapping and expects 100 and 97
// to stay.
TEST_F(SchoolNoticeList, DeletionsConfirmedBackToBackEachRemoveTheirOwnRow) {
    serveNotices(4);
    {
        std::lock_guard<std::mutex> lock(server->mutex);
        // Index 3 is notice 97, the last row. Giving it another author is what hides its delete
        // button.
        server->notices[3]["userId"] = kOtherTeacherId;
    }
    open();
    ASSERT_EQ(shownIds(), (std::vector<int64_t>{100, 99, 98, 97}));
    EXPECT_TRUE(cellOf(3)->deleteButton->isHidden()) << "another teacher's notice";

    // "取消" keeps the row and sends nothing.
    ASSERT_TRUE(tap(*cellOf(0)->deleteButton));
    // The confirmation needs this time to come up before its text can be found and its buttons
    // answered. Index 0 is the cancel button and index 1 confirms.
    letTimePass(300);
    EXPECT_TRUE(showsText("确定删除吗"));
    answerAlert(0);
    EXPECT_TRUE(
        backend.requestsFor(commandRoute(DataConfig::GET_ANNOUNCEMENT_MODULE(), Notices::kDeleteNoticeCmd)).empty());

    // The first deletion is still out when the second is confirmed.
    auto hold = backend.hold(commandRoute(DataConfig::GET_ANNOUNCEMENT_MODULE(), Notices::kDeleteNoticeCmd));
    ASSERT_TRUE(tap(*cellOf(1)->deleteButton));
    letTimePass(300);
    answerAlert(1);
    // Asks the back end anew at every call, so that a wait on its size sees requests that arrive
    // meanwhile.
    const auto deletions = [&] {
        return backend.requestsFor(commandRoute(DataConfig::GET_ANNOUNCEMENT_MODULE(), Notices::kDeleteNoticeCmd));
    };
    ASSERT_TRUE(WAIT_FOR(deletions().size() == 1));
    // The spinner of the first covers the list; the second row's button is pressed as when it has gone.
    cellOf(2)->deleteSchoolNotice();
    letTimePass(300);
    answerAlert(1);
    ASSERT_TRUE(WAIT_FOR(deletions().size() == 2));
    // The field already names the second notice while the first deletion is unanswered. A reply
    // handler that looked up its row through this field would take 98 for the first reply too and
    // leave 99 standing.
    EXPECT_EQ(list->deleteAnnouncementMode->announcementId, 98);
    hold.release();
    ASSERT_TRUE(WAIT_FOR(list->dataSource.size() == 2));
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(shownIds(), (std::vector<int64_t>{100, 97}));
    std::vector<int64_t> sentIds;
    for (const auto& request : deletions()) sentIds.push_back((*request.json)["id"].get<int64_t>());
    // Sorted so that the comparison is about which ids were sent, whatever order they were
    // recorded in.
    std::sort(sentIds.begin(), sentIds.end());
    EXPECT_EQ(sentIds, (std::vector<int64_t>{98, 99}));
    EXPECT_EQ(list->tableView->numberOfRowsInSection(0), 2);

    // A refused deletion keeps its row and says why.
    replyFailure(DataConfig::GET_ANNOUNCEMENT_MODULE(), Notices::kDeleteNoticeCmd, 2, "公告不存在");
    ASSERT_TRUE(tap(*cellOf(0)->deleteButton));
    letTimePass(300);
    answerAlert(1);
    ASSERT_TRUE(WAIT_FOR(prompted("公告不存在")));
    EXPECT_EQ(shownIds(), (std::vector<int64_t>{100, 97}));
    // The field keeps the last notice tried, even when the server refused and the row stayed.
    EXPECT_EQ(list->deleteAnnouncementMode->announcementId, 100);

    // The local tables keep a deleted notice until a page marks it deleted.
    auto stored = Notices::sharedAnnouncementModuleData()->localListFromDate(std::nullopt, 0);
    EXPECT_EQ(stored.size(), 4u);
}

TEST_F(SchoolNoticeList, TheReceiversOpenTheTipBoxOfTheirClassesCappedAtHalfTheScreen) {
    struct Case {
        double screenHeight;
        size_t classes;
        double boxHeight;
    };
    // The uncapped heights fit 50 points plus 40 for each started row of three classes: 3 give 90,
    // 4 give 130 and 7 give 170. By that sum 20 classes would need 330, which is above half of
    // either screen, so the box stops at 284 or 240.
    const std::vector<Case> cases = {{568, 3, 90}, {568, 4, 130}, {568, 7, 170}, {568, 20, 284},
                                     {480, 3, 90}, {480, 4, 130}, {480, 7, 170}, {480, 20, 240}};
    for (double height : {568.0, 480.0}) {
        // The device's screen size and the window's frame are set to the same height, and both
        // before the list opens, so that code reading either one gets the same answer.
        platform::Device::setProviderForTesting(std::make_shared<platform::FixedDevice>(
            platform::DeviceFacts{.systemVersion = "8.1", .screenSize = {320, height}}));
        window->setFrame({0, 0, 320, height});
        {
            std::lock_guard<std::mutex> lock(server->mutex);
            server->notices.clear();
            int64_t id = 10;
            for (const auto& c : cases) {
                if (c.screenHeight != height) continue;
                std::string names;
                // Builds a comma-separated list such as "1班,2班,3班". The box has to split it again,
                // which the count and the first entry check below.
                for (size_t i = 0; i < c.classes; ++i) names += (i ? "," : "") + std::to_string(i + 1) + "班";
                json item = noticeJson(id, "", {{"classNames", names}});
                // A higher id is dated further back, one minute for each step. Newest first is
                // then also the order of the table, which lets a row number stand for a case.
                item["dt"] = platform::Clock::nowMillis() - id * 60'000;
                server->notices.push_back(item);
                ++id;
            }
        }
        open();
        for (size_t row = 0; row < list->dataSource.size(); ++row) {
            // The cases for 480 begin at index 4, so row 2 on that screen is case 6, the one with
            // 7 classes.
            const auto& c = cases[(height == 568 ? 0 : 4) + row];
            SCOPED_TRACE(std::to_string(c.classes) + " classes on " + std::to_string(static_cast<int>(height)));
            ASSERT_TRUE(tap(*cellOf(static_cast<long>(row))->senderReceiversLabel));
            letTimePass();
            auto box = tipBox();
            ASSERT_TRUE(box);
            EXPECT_EQ(box->frame().height(), c.boxHeight);
            EXPECT_EQ(box->infoArray().size(), c.classes);
            EXPECT_EQ(box->infoArray().front(), "1班");
            // The box is closed and seen to be gone before the next row, so the box found next
            // cannot be a leftover of this one.
            ASSERT_TRUE(tap(*box->closeButton()));
            letTimePass();
            EXPECT_FALSE(tipBox());
        }
    }
}

TEST_F(SchoolNoticeList, TheListWithAPictureRowAndTheOpenTipBoxAsSeen) {
    const std::vector<std::string> colours = {"/look/1.png", "/look/2.png", "/look/3.png"};
    std::vector<std::string> urls;
    // The hues are 0, 1/3 and 2/3, which makes the three pictures easy to tell apart in the
    // screenshot.
    for (size_t i = 0; i < colours.size(); ++i)
        urls.push_back(servePicture(colours[i], platform::ui::Color::withHSB(static_cast<double>(i) / 3, 0.4, 0.9)));
    {
        std::lock_guard<std::mutex> lock(server->mutex);
        const int64_t now = platform::Clock::nowMillis();
        json own = noticeJson(
            2, "", {{"images", picturesOf(urls)}, {"classNames", "三年级一班,三年级二班,三年级三班,四年级一班"}});
        own["dt"] = now - 3'600'000;
        json other = noticeJson(1, "",
                                {{"userId", kOtherTeacherId},
                                 {"userName", "赵敏"},
                                 {"title", "校园开放日"},
                                 {"content", "本月二十日上午为校园开放日，欢迎家长来校参观课堂。"},
                                 {"images", picturesOf({urls[1]})}});
        // The LL suffix is needed: 400 days are 34,560,000,000 milliseconds, more than a 32-bit
        // int holds. The long gap also shows how an old date looks beside one from an hour ago.
        other["dt"] = now - 400LL * 24 * 3'600'000;
        server->notices = {own, other};
    }
    open();
    window->layoutIfNeeded();
    // The third picture appears in the teacher's own notice alone, while the second is shared by
    // both rows. Its request shows that the last picture of the row was reached.
    ASSERT_TRUE(WAIT_FOR(backend.requestsFor("/look/3.png").size() == 1));
    WAIT_FOR(nothingUnderWay());
    letTimePass(2000);
    EXPECT_TRUE(showsText("发布：我自己"));
    EXPECT_TRUE(showsText("发布：赵敏老师"));
    keepScreenshot("school-notice-list");

    ASSERT_TRUE(tap(*cellOf(0)->senderReceiversLabel));
    letTimePass();
    ASSERT_TRUE(tipBox());
    EXPECT_TRUE(showsText("四年级一班"));
    keepScreenshot("school-notice-tip-box");
}

// The sample school's notices as the sample teacher sees them through the client.
class SchoolNoticeSample : public SchoolNoticeTest {};

// The sample school must be served before the sign-in, because the sign-in is answered by it. The
// picture is then awaited in two steps, first its request and then the end of all work, so that
// the pixel read last is not taken too early.
TEST_F(SchoolNoticeSample, TheSampleTeacherSeesTheSchoolsNoticesWithTheirPictures) {
    ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
    std::string failure;
    ASSERT_TRUE(SampleSchool::signInAs(1, &failure)) << failure;
    auto list = std::make_shared<SchoolNoticeViewController>();
    host(list);
    ASSERT_TRUE(WAIT_FOR(list->dataSource.size() == 4));
    window->layoutIfNeeded();
    ASSERT_TRUE(WAIT_FOR(!backend.requestsFor("/sample-notices/open-day.png").empty()));
    WAIT_FOR(nothingUnderWay());
    auto first = std::dynamic_pointer_cast<SchoolNoticeCell>(
        list->tableView->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->sendNoticeNameLabel->text(), "发布：我自己");
    // Grey 227 at the top left corner is what the placeholder would show; any colour clearly apart
    // from it means the served picture was set.
    EXPECT_FALSE(
        near(first->noticeContentImageView->image()->pixel(0, 0), platform::ui::Color::withRGB255(227, 227, 227)))
        << "the picture, not the placeholder";
}
