// The head teacher's leave review through the event layer: both lists load
// on opening, the tab counts the rows held, "知道了" removes its row, the call
// alert dials only a valid number, the history asks for its range, a row
// opens the nine-row details, and pages merge by the request they answer.
#include "attendance/AskForLeaveDetailsViewController.h"
#include "attendance/AttendanceViews.h"
#include "attendance/LeaveReviewViews.h"
#include "attendance/StudentLeaveDetailsViewController.h"
#include "messages/MsgModuleData.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/PromptViews.h"
#include "tests/attendance/AttendanceScreenFixture.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
using platform::ui::EventInjector;
using platform::ui::IndexPath;

namespace {

// Counts unread attendance messages of any sub-type, so the check doesn't depend on which kind the
// fixture stored.
int64_t unreadAttendance() {
    return MsgModuleData::getMessageUnreadCountWithSendType(sendType::kAttendance, subSendType::kAny, std::nullopt);
}

}  // namespace

class LeaveReviewScreen : public AttendanceScreenTest {
protected:
    // Hosts the screen and returns once both lists have sent their request and finished
    // refreshing. These two requests are the first entries of sent(M::kLeaveListCmd), so the tests
    // below find the next one at index 2. A failed ASSERT here leaves only this function.
    void open() {
        screen = std::make_shared<AskForLeaveDetailsViewController>();
        nav = host(screen);
        ASSERT_TRUE(waitForSent(M::kLeaveListCmd, 2));
        ASSERT_TRUE(waitForRefreshed(*screen->notExamineLeaveView()));
        ASSERT_TRUE(waitForRefreshed(*screen->historicRecordLeaveView()));
    }
    std::vector<std::string> tabTitles() { return screen->pageSelectView()->titlesArray(); }
    // Finds the cell by its present position. After a row is removed, row 0 is the request that
    // stood second before.
    std::shared_ptr<platform::ui::TableViewCell> unviewedRow(long row) {
        return screen->notExamineLeaveView()->tableView->cellForRowAtIndexPath(IndexPath::forRow(row, 0));
    }
    std::shared_ptr<AskForLeaveDetailsViewController> screen;
    std::shared_ptr<BaseNavigationViewController> nav;
};

TEST_F(LeaveReviewScreen, OpeningLoadsBothListsCountsTheRowsAndMarksMessagesRead) {
    signInAs(5001, 1, 5);
    storeUnreadAttendanceMessage();
    ASSERT_EQ(unreadAttendance(), 1);
    // The keys are the request's "type": 1 feeds the unviewed list and 2 the history.
    serveLeaveLists({{1, {leaveJson(11, 0, 5), leaveJson(12, 0, 30)}}, {2, {leaveJson(9, 1, 600)}}});
    open();
    EXPECT_EQ(screen->title(), "请假信息");
    EXPECT_EQ(unreadAttendance(), 0);
    auto lists = sent(M::kLeaveListCmd);
    ASSERT_EQ(lists.size(), 2u);
    // Keyed by type because the order in which the two lists send their requests is not part of
    // the rule being tested.
    std::map<int64_t, json> byType;
    for (const auto& body : lists) byType[body["type"].get<int64_t>()] = body;
    EXPECT_EQ(byType[1]["begin"], 0);
    EXPECT_EQ(byType[1]["pageSize"], 10);
    // The history asks for a week up to today, each day from midnight in "Asia/Shanghai".
    EXPECT_EQ(byType[2]["begin"], 1771776000000);  // 2026-02-23 00:00 +08:00
    // The end is today's midnight and lies 604800000 ms after the begin, which is exactly seven
    // days.
    EXPECT_EQ(byType[2]["end"], 1772380800000);    // 2026-03-02 00:00 +08:00
    // Only the unviewed tab carries a count; the history holds one row here and its title stays
    // plain.
    EXPECT_EQ(tabTitles(), (std::vector<std::string>{"未查看(2)", "历史记录"}));
    EXPECT_EQ(leaveIds(screen->notExamineLeaveView()->rows()), (std::vector<int64_t>{11, 12}));
    EXPECT_EQ(leaveIds(screen->historicRecordLeaveView()->rows()), (std::vector<int64_t>{9}));
    EXPECT_TRUE(screen->historicRecordLeaveView()->isHidden());

    // Switching tabs shows the other list and reloads neither.
    ASSERT_TRUE(tapText("历史记录"));
    letTimePass();
    EXPECT_FALSE(screen->historicRecordLeaveView()->isHidden());
    EXPECT_TRUE(screen->notExamineLeaveView()->isHidden());
    EXPECT_EQ(sent(M::kLeaveListCmd).size(), 2u);

    // A history row has no buttons and opens the details.
    auto historyRow = screen->historicRecordLeaveView()->tableView->cellForRowAtIndexPath(IndexPath::forRow(0, 0));
    ASSERT_TRUE(historyRow);
    EXPECT_FALSE(EventInjector::findByText("知道了", historyRow.get()));
    ASSERT_TRUE(tap(*historyRow));
    letTimePass();
    auto details = std::dynamic_pointer_cast<StudentLeaveDetailsViewController>(nav->topViewController());
    ASSERT_TRUE(details);
    EXPECT_EQ(details->title(), "请假详情");
    EXPECT_EQ(details->valueOfRow(0), "学生9");
    // The 1 passed to leaveJson(9, 1, 600) appears here as the viewed state, while the rows of the
    // unviewed list are built with 0.
    EXPECT_EQ(details->valueOfRow(5), "已查看");
    EXPECT_EQ(details->valueOfRow(3), "03月02日 09:30");
    EXPECT_EQ(details->tableView->numberOfRowsInSection(0), 9);
}

TEST_F(LeaveReviewScreen, AcknowledgingRemovesTheRowAndTheCallDialsOnlyAValidNumber) {
    signInAs(5001, 1, 5);
    // Request 12 gets a phone number with a dash so that the same alert can be confirmed once with
    // a valid number and once with an invalid one.
    serveLeaveLists({{1, {leaveJson(11, 0, 5), leaveJson(12, 0, 30, {{"phone", "138-0000"}})}}});
    replyAttendance(M::kApproveLeaveCmd);
    open();

    // The call alert shows the number; "确定" dials a valid one.
    ASSERT_TRUE(tapText("致电", unviewedRow(0).get()));
    letTimePass();
    ASSERT_TRUE(showsText("13800000021"));
    ASSERT_TRUE(tapText("确定"));
    letTimePass();
    const auto& opened = platform::ui::Application::shared()->openedURLs();
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), "tel://13800000021");
    // The count is copied before the second alert is confirmed, so the later comparison notices
    // any URL opened in between.
    const size_t dialled = opened.size();
    // The search is limited to one cell because each unviewed row has a button with this text.
    ASSERT_TRUE(tapText("致电", unviewedRow(1).get()));
    letTimePass();
    ASSERT_TRUE(showsText("138-0000"));
    ASSERT_TRUE(tapText("确定"));
    letTimePass();
    EXPECT_EQ(platform::ui::Application::shared()->openedURLs().size(), dialled) << "an invalid number dials nothing";

    ASSERT_TRUE(tapText("知道了", unviewedRow(0).get()));
    ASSERT_TRUE(waitForSent(M::kApproveLeaveCmd, 1));
    ASSERT_TRUE(waitForQuiet(*screen->notExamineLeaveView()));
    auto body = sent(M::kApproveLeaveCmd)[0];
    // The acknowledged request goes out as text, "11", under the key "ids", together with the
    // list's type 1.
    EXPECT_EQ(body["ids"], "11");
    EXPECT_EQ(body["type"], 1);
    // The backend would still serve both 11 and 12, so a list holding only 12 shows that the row
    // was taken out locally and not by loading the list again.
    EXPECT_EQ(leaveIds(screen->notExamineLeaveView()->rows()), (std::vector<int64_t>{12}));
    EXPECT_EQ(tabTitles(), (std::vector<std::string>{"未查看(1)", "历史记录"}));
    // Request 12 has moved up to row 0, so the same call now acknowledges the other request.
    ASSERT_TRUE(tapText("知道了", unviewedRow(0).get()));
    ASSERT_TRUE(waitForSent(M::kApproveLeaveCmd, 2));
    ASSERT_TRUE(waitForQuiet(*screen->notExamineLeaveView()));
    EXPECT_TRUE(screen->notExamineLeaveView()->rows().empty());
    // At zero rows the title loses its brackets altogether and doesn't read "(0)".
    EXPECT_EQ(tabTitles(), (std::vector<std::string>{"未查看", "历史记录"}));
}

TEST_F(LeaveReviewScreen, TheHistoryAsksForThePickedRange) {
    signInAs(5001, 1, 5);
    serveLeaveLists({{2, {leaveJson(9, 1, 600)}}});
    open();
    ASSERT_TRUE(tapText("历史记录"));
    letTimePass();
    auto history = screen->historicRecordLeaveView();
    ASSERT_TRUE(tap(*history->leftClassTopView()));
    auto panel = history->datePickerView();
    ASSERT_TRUE(panel && panel->superview());
    // Thirty days are 43200 minutes; counted back from 2026-03-02 they lead to 2026-01-31.
    panel->datePicker()->setDate(attendanceMinutesFromNow(-30 * 24 * 60));
    // The test sends the event itself after setting the date, as a turn of the wheel would. The
    // label changes on this event, before the choice is confirmed.
    panel->datePicker()->sendActionsForControlEvents(platform::ui::ValueChanged);
    EXPECT_EQ(history->leftClassTopView()->titleContentLabel()->text(), "2026-01-31");
    ASSERT_TRUE(tapText("确定", panel.get()));
    ASSERT_TRUE(waitForSent(M::kLeaveListCmd, 3));
    ASSERT_TRUE(waitForQuiet(*history));
    // Index 2 is the first request after the two sent on opening.
    auto body = sent(M::kLeaveListCmd)[2];
    EXPECT_EQ(body["type"], 2);
    // The picked date carries a time of day, but the request begins at midnight of that day, so
    // the whole first day falls inside the range.
    EXPECT_EQ(body["begin"], 1769788800000);  // 2026-01-31 00:00 +08:00
    // A new range starts again from a first page, so no row's time is sent as the cursor.
    EXPECT_EQ(body["dt"], 0);
}

TEST_F(LeaveReviewScreen, PagesMergeByTheRequestTheyAnswer) {
    signInAs(5001, 1, 5);
    // The first map answers first pages and the second answers next pages. Request 12 is in both,
    // so the next page overlaps the first by one row.
    serveLeaveLists({{1, {leaveJson(11, 0, 5), leaveJson(12, 0, 30)}}},
                    {{1, {leaveJson(12, 0, 30), leaveJson(13, 0, 60)}}});
    open();
    auto list = screen->notExamineLeaveView();
    // A next page skips what is shown already.
    list->loadNextPage();
    ASSERT_TRUE(waitForSent(M::kLeaveListCmd, 3));
    // Two rows held and two received make three, because 12 is already shown.
    ASSERT_TRUE(WAIT_FOR(list->rows().size() == 3));
    WAIT_FOR(nothingUnderWay());
    // The next page is asked for with the time of the last row shown, request 12 from 30 minutes
    // ago.
    EXPECT_EQ(sent(M::kLeaveListCmd)[2]["dt"], attendanceMinutesFromNow(-30).millisSince1970());
    EXPECT_EQ(leaveIds(list->rows()), (std::vector<int64_t>{11, 12, 13}));
    EXPECT_EQ(tabTitles(), (std::vector<std::string>{"未查看(3)", "历史记录"}));

    // Two first pages out at once (a pull-down during a reload) leave one page.
    // Both replies come after both requests went out; the next page between
    // them answers a list that the second first page replaces.
    list->loadFirstPage();
    // This request continues the list of three rows, but the first page asked for right after it
    // makes its answer outdated whichever reply arrives first.
    list->loadNextPage();
    list->loadFirstPage();
    ASSERT_TRUE(waitForSent(M::kLeaveListCmd, 6));
    ASSERT_TRUE(WAIT_FOR(leaveIds(list->rows()) == std::vector<int64_t>{11, 12}));
    // The rows can match as soon as one first page has been applied. The remaining replies are
    // given time to arrive, and the second comparison shows that none of them added or repeated a
    // row.
    WAIT_FOR(nothingUnderWay());
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(leaveIds(list->rows()), (std::vector<int64_t>{11, 12}));
}

// A refused first page leaves the failure prompt over each empty list, its
// retry in sight; the retry loads that list and takes the prompt away.
TEST_F(LeaveReviewScreen, ARefusedListShowsItsFailureOverTheListAndRetries) {
    signInAs(5001, 1, 5);
    // The refusal is bound to the command and not to a type, so both lists get it. It is a
    // well-formed reply with code 0, not a broken connection.
    backend.on(commandRoute(module(), M::kLeaveListCmd),
               Reply{.body = envelope(0, "服务繁忙", M::kLeaveListCmd).dump()});
    open();
    struct Case {
        const char* name;
        std::shared_ptr<LeaveListView> list;
    };
    for (const auto& c : {Case{.name = "unviewed", .list = screen->notExamineLeaveView()},
                          Case{.name = "history", .list = screen->historicRecordLeaveView()}}) {
        SCOPED_TRACE(c.name);
        auto& table = *c.list->tableView;
        // The search stays inside this list's own table, since both lists show the same prompt
        // texts at the same time.
        ASSERT_TRUE(WAIT_FOR(EventInjector::findByText(QuvUIDataPromptHelper::kRetryTitle, &table)));
        auto text = EventInjector::findByText(QuvUIDataPromptHelper::kDataErrorText, &table);
        auto retry = EventInjector::findByText(QuvUIDataPromptHelper::kRetryTitle, &table);
        ASSERT_TRUE(text);
        // All the rectangles are converted to the same outer coordinates before they are compared;
        // the prompt's own bounds would say nothing about where it lies over the table.
        const auto shown = table.convertRect(table.bounds(), nullptr);
        EXPECT_TRUE(shown.contains(text->convertRect(text->bounds(), nullptr)));
        EXPECT_TRUE(shown.contains(retry->convertRect(retry->bounds(), nullptr)));
    }
    // The prompt stays once the toast has gone.
    letTimePass(4000);
    ASSERT_TRUE(showsText(QuvUIDataPromptHelper::kDataErrorText));
    keepScreenshot("leave-review-refused");

    // Must be set before the retry is tapped, because from here on it answers the list command in
    // place of the refusal.
    serveLeaveLists({{1, {leaveJson(11, 0, 5)}}});
    auto& unviewed = *screen->notExamineLeaveView()->tableView;
    auto retry = EventInjector::findByText(QuvUIDataPromptHelper::kRetryTitle, &unviewed);
    ASSERT_TRUE(retry);
    ASSERT_TRUE(tap(*retry));
    ASSERT_TRUE(WAIT_FOR(screen->notExamineLeaveView()->rows().size() == 1));
    ASSERT_TRUE(waitForRefreshed(*screen->notExamineLeaveView()));
    // Two requests on opening and one retry make three, so retrying one list doesn't load the
    // other again.
    EXPECT_EQ(sent(M::kLeaveListCmd).size(), 3u);
    EXPECT_FALSE(EventInjector::findByText(QuvUIDataPromptHelper::kRetryTitle, &unviewed));
    EXPECT_EQ(tabTitles(), (std::vector<std::string>{"未查看(1)", "历史记录"}));
}
