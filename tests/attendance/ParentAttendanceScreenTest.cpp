// The parent's day of punches through the event layer: the first request
// without a date, the sections' times ("未打卡" for a missing or 1970 punch),
// the date bar and its panel, and the leave button of the one edition that has it.
#include "attendance/AttendanceLook.h"
#include "attendance/CheckupAttendanceViewController.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "shell/base/ScreenClass.h"
#include "tests/attendance/AttendanceScreenFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
using platform::ui::IndexPath;

class ParentAttendanceScreen : public AttendanceScreenTest {
protected:
    // Creates the screen through the registry, by name, and casts it to its type. An unknown name
    // or another type would both give null and fail the check before anything is hosted.
    void open() {
        screen = std::dynamic_pointer_cast<CheckupAttendanceViewController>(
            ScreenRegistry::create("CheckupAttendanceViewController"));
        ASSERT_TRUE(screen) << "the screen is known by its name";
        nav = host(screen);
    }
    // The arrival and leaving texts of the section.
    std::vector<std::string> punches(long section) {
        // The result holds the header at 0, the arrival at 1 and the leaving at 2, and the tests
        // index it that way. Without a cell it is empty.
        auto cell = std::dynamic_pointer_cast<CheckupAttendanceCell>(
            screen->tableView->cellForRowAtIndexPath(IndexPath::forRow(0, section)));
        if (!cell) return {};
        return {cell->headerLabel->text(), cell->arriveValueLabel->text(), cell->leaveValueLabel->text()};
    }
    std::shared_ptr<CheckupAttendanceViewController> screen;
    std::shared_ptr<BaseNavigationViewController> nav;
};

TEST_F(ParentAttendanceScreen, TheDaysPunchesBySectionAndThePickedDay) {
    signInAs(6001, 2);
    const int64_t morning = attendanceMinutesFromNow(-40).millisSince1970();
    backend.onRequest(commandRoute(module(), M::kParentDayCmd), [morning](const RecordedRequest& request) {
        json reply = envelope(1, "ok", M::kParentDayCmd);
        // A dt of 0 stands for the first request, which names no day. Any other dt gets a
        // different set of sections, so the texts on screen tell which reply is shown.
        if (request.json && (*request.json)["dt"] == 0) {
            // The leaving time 0 is the first instant of 1970 and must read as no punch, while the
            // evening below leaves the field out altogether. Both end in the same text.
            reply["am"] = {{"go", morning}, {"leave", 0}};
            reply["night"] = {{"go", morning + 3600000}};
        } else {
            // Here the 1970 punch comes as text and not as a number, so both forms of the reply
            // are covered. The leaving time is two hours after the morning punch.
            reply["pm"] = {{"go", "1970-01-01 08:00:00.000"}, {"leave", morning + 7200000}};
        }
        return Reply{.body = reply.dump()};
    });
    // The hold has to be in place before the screen opens; otherwise the reply could arrive before
    // the empty sections are checked.
    Hold first = backend.hold(commandRoute(module(), M::kParentDayCmd));
    open();
    EXPECT_EQ(screen->title(), "考勤查询");
    ASSERT_TRUE(waitForSent(M::kParentDayCmd, 1));
    EXPECT_EQ(punches(0), (std::vector<std::string>{"上午", "未打卡", "未打卡"})) << "until the reply";
    first.release();
    ASSERT_TRUE(WAIT_FOR(screen->model() != nullptr));
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(sent(M::kParentDayCmd)[0]["dt"], 0);
    // The expected text comes from the screen's own formatter, so this checks that the right time
    // reaches the right label. The next line makes sure that this text is a real time.
    EXPECT_EQ(punches(0)[1], CheckupAttendanceViewController::punchText(platform::Date::fromMillis(morning)));
    EXPECT_NE(punches(0)[1], "未打卡");
    EXPECT_EQ(punches(0)[2], "未打卡") << "a punch of 1970";
    EXPECT_EQ(punches(1), (std::vector<std::string>{"下午", "未打卡", "未打卡"}));
    EXPECT_NE(punches(2)[1], "未打卡");
    EXPECT_EQ(screen->selectView()->dateLabel()->text(), "03-02");
    EXPECT_FALSE(screen->leaveButton()) << "only one edition reaches the leave screen";

    // The bar's panel: the wheel writes into the bar, "确定" asks for that day.
    ASSERT_TRUE(tap(*screen->selectView()));
    auto panel = screen->selectView()->datePickerView();
    ASSERT_TRUE(panel && panel->superview());
    ASSERT_TRUE(tap(*screen->selectView()));
    EXPECT_EQ(screen->selectView()->datePickerView(), panel) << "no second panel";
    // 400 days before 2026-03-02 is 2025-01-26: 365 days lead to 2025-03-02 and 35 more to
    // January. Today shows as "03-02" in the bar, while this day of an earlier year shows with its
    // year.
    const platform::Date picked = attendanceMinutesFromNow(-400 * 24 * 60);
    panel->datePicker()->setDate(picked);
    panel->datePicker()->sendActionsForControlEvents(platform::ui::ValueChanged);
    EXPECT_EQ(screen->selectView()->dateLabel()->text(), "2025-01-26");
    ASSERT_TRUE(tapText("确定", panel.get()));
    ASSERT_TRUE(waitForSent(M::kParentDayCmd, 2));
    // The model from the first reply is still there, so waiting for any model would end at once.
    // Only the second reply has an afternoon, which makes it the sign to wait for.
    ASSERT_TRUE(WAIT_FOR(screen->model() && screen->model()->pm));
    WAIT_FOR(nothingUnderWay());
    // The picked instant is sent as it is, with its time of day, and not moved to midnight.
    EXPECT_EQ(sent(M::kParentDayCmd)[1]["dt"], picked.millisSince1970());
    EXPECT_EQ(punches(1)[1], "未打卡");
    EXPECT_NE(punches(1)[2], "未打卡");
    EXPECT_EQ(punches(2), (std::vector<std::string>{"晚上", "未打卡", "未打卡"}))
        << "the evening is gone from this day";
}

TEST_F(ParentAttendanceScreen, OneEditionLeadsToTheLeaveScreenWithItsDot) {
    runAs("QuvLunvar");
    signInAs(6001, 2);
    // The unread message is stored before the screen opens, so the dot has something to show when
    // it is first checked.
    storeUnreadAttendanceMessage();
    replyAttendance(M::kParentDayCmd);
    serveLeaveLists({});
    open();
    ASSERT_TRUE(screen->leaveButton());
    ASSERT_TRUE(screen->dotImageView());
    EXPECT_FALSE(screen->dotImageView()->isHidden());
    ASSERT_TRUE(tap(*screen->leaveButton()));
    letTimePass();
    EXPECT_EQ(screenClassName(*nav->topViewController()), "LeaveManageListViewController");
    ASSERT_TRUE(waitForSent(M::kLeaveListCmd, 1));
    nav->popViewController(false);
    letTimePass();
    // Opening the attendance screen left the dot visible; it goes only after the visit to the
    // leave screen, once the parent is back.
    EXPECT_TRUE(screen->dotImageView()->isHidden());
}

TEST_F(ParentAttendanceScreen, EveryLookHasItsLeaveButtonOrNone) {
    for (const auto& [name, row] : editionRows(AttendanceLook::table())) {
        SCOPED_TRACE(name);
        runAs(name);
        // Compares addresses, so the current look must be the table's own row and not an equal
        // copy.
        ASSERT_EQ(&AttendanceLook::current(), row);
        signInAs(6001, 2);
        replyAttendance(M::kParentDayCmd);
        open();
        EXPECT_EQ(screen->leaveButton() != nullptr, row->leaveButtons);
        EXPECT_EQ(screen->dotImageView() != nullptr, row->leaveButtons);
        // Takes the screen out of the window and drops both references before the next edition is
        // set, so that no screen of the last edition is kept alive by this test.
        window->setRootViewController(nullptr);
        nav.reset();
        screen.reset();
        letTimePass(3000);
    }
}
