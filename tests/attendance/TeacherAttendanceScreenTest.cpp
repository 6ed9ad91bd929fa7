// The teacher's attendance screen through the event layer: the sums of a
// picked class and day in three panels, the boxes that follow the wheels
// without asking, "确定" that asks, the names behind a panel, and the bar
// buttons of a teacher and a head teacher.
#include "attendance/AttendanceDetailsInfoViewController.h"
#include "attendance/AttendanceLook.h"
#include "attendance/AttendanceMianViewController.h"
#include "attendance/AttendanceViews.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "shell/base/ScreenClass.h"
#include "tests/attendance/AttendanceScreenFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"

using namespace quv;
using namespace quv::test;
using nlohmann::json;
using platform::ui::EventInjector;

namespace {

// The five counts of a panel, top to bottom.
std::vector<std::string> countsOf(const AttendanceView& panel) {
    return {panel.amArriveLateLabel->text(), panel.amAskForLeaveLabel->text(), panel.amNotClockInLabel->text(),
            panel.amLeaveEarlyLabel->text(), panel.amAbsenteeismLabel->text()};
}

const json kSums = {{"amgo", {{"late", 2}, {"leave", 1}, {"notsign", 3}}},
                    {"amback", {{"leave", 4}, {"away", 5}}},
                    {"pmgo", {{"late", 1}}},
                    {"nightback", {{"away", 7}}}};

}  // namespace

class TeacherAttendanceScreen : public AttendanceScreenTest {
protected:
    void open() {
        screen = std::dynamic_pointer_cast<AttendanceMianViewController>(
            ScreenRegistry::create("AttendanceMianViewController"));
        ASSERT_TRUE(screen) << "the screen is known by its name";
        nav = host(screen);
        ASSERT_TRUE(waitForSent(M::kTeacherDayCmd, 1));
        ASSERT_TRUE(waitForQuiet(*screen->view()));
    }
    std::shared_ptr<AttendanceMianViewController> screen;
    std::shared_ptr<BaseNavigationViewController> nav;
};

TEST_F(TeacherAttendanceScreen, SumsOfAPickedClassAndDayAskedOnlyOnConfirm) {
    signInAs(5001, 1);
    replyAttendance(M::kTeacherDayCmd, kSums);
    replyAttendance(M::kLeaveClassIdCmd, {{"id", "41"}});
    open();
    EXPECT_EQ(screen->title(), "考勤查询");
    EXPECT_EQ(screen->leftClassTopView()->titleContentLabel()->text(), "三年级一班");
    EXPECT_EQ(screen->rightDateTopView()->titleContentLabel()->text(), "2026-03-02");
    auto first = sent(M::kTeacherDayCmd);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]["classId"], 41);
    EXPECT_EQ(first[0]["dt"], kAttendanceNowMillis);
    EXPECT_EQ(countsOf(*screen->amAttendanceView()), (std::vector<std::string>{"2人", "1人", "3人", "4人", "5人"}));
    // Missing parts read 0.
    EXPECT_EQ(countsOf(*screen->pmAttendanceView()), (std::vector<std::string>{"1人", "0人", "0人", "0人", "0人"}));
    EXPECT_EQ(countsOf(*screen->nightAttendanceView()), (std::vector<std::string>{"0人", "0人", "0人", "0人", "7人"}));

    // The class wheel moves the box and the class without asking; "确定" asks.
    ASSERT_TRUE(tap(*screen->leftClassTopView()));
    auto picker = screen->pickerViewControl();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->textField()->isFirstResponder());
    picker->didSelectRow(*picker->pickerView(), 1, 0);
    EXPECT_EQ(screen->leftClassTopView()->titleContentLabel()->text(), "三年级二班");
    EXPECT_EQ(screen->currentClassId(), 42);
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(sent(M::kTeacherDayCmd).size(), 1u);
    replyAttendance(M::kTeacherDayCmd, {{"amgo", {{"late", 9}}}});
    picker->doneButtonIsClicked();
    ASSERT_TRUE(waitForSent(M::kTeacherDayCmd, 2));
    ASSERT_TRUE(waitForQuiet(*screen->view()));
    EXPECT_EQ(sent(M::kTeacherDayCmd)[1]["classId"], 42);
    EXPECT_EQ(screen->amAttendanceView()->amArriveLateLabel->text(), "9人");

    // The date wheel moves the box and the day; "确定" asks for the moment on the wheel.
    ASSERT_TRUE(tap(*screen->rightDateTopView()));
    auto panel = screen->datePickerView();
    ASSERT_TRUE(panel && panel->superview());
    const platform::Date picked = attendanceMinutesFromNow(-2 * 24 * 60 + 90);
    panel->datePicker()->setDate(picked);
    panel->datePicker()->sendActionsForControlEvents(platform::ui::ValueChanged);
    EXPECT_EQ(screen->rightDateTopView()->titleContentLabel()->text(), "2026-02-28");
    WAIT_FOR(nothingUnderWay());
    EXPECT_EQ(sent(M::kTeacherDayCmd).size(), 2u);
    ASSERT_TRUE(tapText("确定", panel.get()));
    ASSERT_TRUE(waitForSent(M::kTeacherDayCmd, 3));
    EXPECT_EQ(sent(M::kTeacherDayCmd)[2]["dt"], picked.millisSince1970());
    EXPECT_FALSE(panel->superview());
}

TEST_F(TeacherAttendanceScreen, APanelOpensTheNamesOfItsSectionWithTheirCounts) {
    signInAs(5001, 1);
    replyAttendance(M::kTeacherDayCmd, kSums);
    replyAttendance(M::kSectionDetailsCmd, {{"late", "林小雨,周子航,吴悦"}, {"leave", "赵小禾,"}, {"away", ""}});
    open();
    ASSERT_TRUE(tap(*screen->pmAttendanceView()));
    ASSERT_TRUE(WAIT_FOR(nav->topViewController() != screen));
    auto details = std::dynamic_pointer_cast<AttendanceDetailsInfoViewController>(nav->topViewController());
    ASSERT_TRUE(details);
    EXPECT_EQ(details->title(), "考勤详情");
    EXPECT_EQ(details->attandanceSection, 2u);
    EXPECT_EQ(details->classId, 41);
    EXPECT_EQ(details->className, "三年级一班");
    ASSERT_TRUE(waitForSent(M::kSectionDetailsCmd, 1));
    ASSERT_TRUE(WAIT_FOR(details->attandanceDetailsModel() != nullptr));
    WAIT_FOR(nothingUnderWay());
    auto body = sent(M::kSectionDetailsCmd)[0];
    EXPECT_EQ(body["section"], 2);
    EXPECT_EQ(body["classId"], 41);
    EXPECT_EQ(body["dt"], kAttendanceNowMillis);
    // Counts by row: late 3, left early none, on leave "赵小禾," counts 2, unpunched none, absent none.
    struct Row {
        long row;
        const char* title;
        const char* count;
    };
    for (const Row& r :
         {Row{.row = 3, .title = "迟到名单", .count = "3人"}, Row{.row = 4, .title = "早退名单", .count = "0人"},
          Row{.row = 5, .title = "请假名单", .count = "2人"}, Row{.row = 7, .title = "旷课名单", .count = "0人"}}) {
        SCOPED_TRACE(r.title);
        auto cell = details->tableView->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(r.row, 0));
        ASSERT_TRUE(cell);
        EXPECT_TRUE(EventInjector::findByText(r.title, cell.get()));
        EXPECT_TRUE(EventInjector::findByText(r.count, cell.get()));
    }
    EXPECT_TRUE(EventInjector::findByText("下午", details->view().get()));
    EXPECT_EQ(details->tableView->rectForRowAtIndexPath(platform::ui::IndexPath::forRow(4, 0)).height(), 44);
    EXPECT_GT(details->tableView->rectForRowAtIndexPath(platform::ui::IndexPath::forRow(3, 0)).height(), 44);
    EXPECT_EQ(AttendanceDetailsInfoViewController::numberCountWithAttDetailsInfo(std::nullopt), "0人");
}

TEST_F(TeacherAttendanceScreen, BarButtonsFollowTheRoleTheUnreadMessagesAndTheLeaveClass) {
    struct Case {
        const char* name;
        uint64_t subRole;
        bool unread;
        json classIdReply;  // null: the request fails
        bool manage;
        bool dot;
        bool leave;
    };
    const Case cases[] = {
        {.name = "head teacher, unread, class",
         .subRole = 5,
         .unread = true,
         .classIdReply = "41",
         .manage = true,
         .dot = true,
         .leave = true},
        {.name = "head teacher, blank class",
         .subRole = 5,
         .unread = false,
         .classIdReply = "  ",
         .manage = true,
         .dot = false,
         .leave = false},
        {.name = "teacher, class as a number",
         .subRole = 0,
         .unread = true,
         .classIdReply = 41,
         .manage = false,
         .dot = false,
         .leave = true},
        {.name = "head teacher, failed request",
         .subRole = 5,
         .unread = true,
         .classIdReply = nullptr,
         .manage = false,
         .dot = false,
         .leave = false},
    };
    int64_t roleId = 5100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        signInAs(++roleId, 1, c.subRole);
        if (c.unread) storeUnreadAttendanceMessage();
        replyAttendance(M::kTeacherDayCmd, kSums);
        serveLeaveLists({});
        if (c.classIdReply.is_null()) {
            replyFailure(module(), M::kLeaveClassIdCmd, 0, "失败");
        } else {
            replyAttendance(M::kLeaveClassIdCmd, {{"id", c.classIdReply}});
        }
        backend.clearRequests();
        open();
        ASSERT_TRUE(waitForSent(M::kLeaveClassIdCmd, 1));
        if (!c.classIdReply.is_null()) {
            ASSERT_TRUE(WAIT_FOR(screen->navigationItem()->rightBarButtonItems().size() > 0));
        }
        WAIT_FOR(nothingUnderWay());
        EXPECT_EQ(screen->manageLeaveButton() != nullptr, c.manage);
        EXPECT_EQ(screen->dotImageView() && !screen->dotImageView()->isHidden(), c.dot);
        EXPECT_EQ(screen->leaveButton() != nullptr, c.leave);
        if (c.leave) {
            ASSERT_TRUE(tap(*screen->leaveButton()));
            ASSERT_TRUE(WAIT_FOR(nav->topViewController() != screen));
            auto top = nav->topViewController();
            EXPECT_EQ(screenClassName(*top), "AddLeaveViewController");
            EXPECT_EQ(top->title(), "代学生请假");
            // Its list has come in before going back (nothing of it stays over the bar).
            auto* list = dynamic_cast<TableRefresh*>(top.get());
            ASSERT_TRUE(list);
            ASSERT_TRUE(waitForRefreshed(*list));
            nav->popViewController(false);
            ASSERT_TRUE(WAIT_FOR(nav->topViewController() == screen && nothingUnderWay()));
            // Once another screen was over it, the dot stays hidden.
            if (screen->dotImageView()) {
                EXPECT_TRUE(screen->dotImageView()->isHidden());
            }
        }
        if (c.manage) {
            ASSERT_TRUE(tap(*screen->manageLeaveButton()));
            ASSERT_TRUE(WAIT_FOR(nav->topViewController() != screen));
            EXPECT_EQ(screenClassName(*nav->topViewController()), "AskForLeaveDetailsViewController");
        }
        window->setRootViewController(nullptr);
        WAIT_FOR(nothingUnderWay());
    }
}

TEST_F(TeacherAttendanceScreen, EveryLookBuildsTheBarButtonsAtOnceOrOnTheLeaveClass) {
    int64_t roleId = 5200;
    for (const auto& [name, row] : editionRows(AttendanceLook::table())) {
        SCOPED_TRACE(name);
        runAs(name);
        ASSERT_EQ(&AttendanceLook::current(), row);
        // A head teacher whose leave class does not come: the bar is built at once or never.
        signInAs(++roleId, 1, 5);
        replyAttendance(M::kTeacherDayCmd, kSums);
        replyFailure(module(), M::kLeaveClassIdCmd, 0, "失败");
        backend.clearRequests();
        open();
        ASSERT_TRUE(waitForSent(M::kLeaveClassIdCmd, 1));
        WAIT_FOR(nothingUnderWay());
        EXPECT_EQ(screen->manageLeaveButton() != nullptr, row->leaveButtons);
        window->setRootViewController(nullptr);
        nav.reset();
        screen.reset();
        WAIT_FOR(nothingUnderWay());
    }
}

TEST_F(TeacherAttendanceScreen, RendersItsThreePanels) {
    signInAs(5001, 1);
    replyAttendance(M::kTeacherDayCmd, kSums);
    replyAttendance(M::kLeaveClassIdCmd, {{"id", "41"}});
    open();
    keepScreenshot("teacher-attendance");
    auto shot = platform::ui::render::screenshot(2);
    ASSERT_TRUE(shot);
    // The title strips of the first two panels in their blue-grey, the grey between them.
    const auto strip = platform::ui::Color::withRGB255(215, 225, 228);
    EXPECT_TRUE(near(shot->pixel(2 * 20, 2 * (44 + 44 + 10)), strip));
    EXPECT_TRUE(near(shot->pixel(2 * 20, 2 * (44 + 44 + 230 + 10)), strip));
    EXPECT_TRUE(near(shot->pixel(2 * 20, 2 * (44 + 44 + 220)), platform::ui::Color::withWhite(0.922)));
}
