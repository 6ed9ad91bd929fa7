// Leave lists whose reply carries a reason as big as a reply may be: a row
// shows two screens of it (the parent's list) or its one line (the
// teacher's), the list answers taps, and no text layout on the way lays out
// more than a row shows.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "attendance/AddLeaveViewController.h"
#include "attendance/LeaveManageListViewController.h"
#include "helpers/BaseHelperText.h"
#include "helpers/ListRowText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextCut.h"
#include "tests/attendance/AttendanceScreenFixture.h"
#include "tests/support/ReplySizedText.h"
#include "tests/support/Waiting.h"

using namespace quv;
using namespace quv::test;
using platform::ui::Font;
using platform::ui::IndexPath;

namespace {

class LeaveBigReply : public AttendanceScreenTest {};

// A reason as long as fits a reply.
std::string leaveBigReplyReason() {
    return replySizedText("孩子发烧需要在家休息，明天复诊后再定返校时间。Fever, resting at home. ");
}

}  // namespace

TEST_F(LeaveBigReply, ARowShowsTwoScreensOfAHugeReasonAndTheListStaysResponsive) {
    signInAs(6001, 2);
    const std::string reason = leaveBigReplyReason();
    serveLeaveLists({{3,
                      {leaveJson(21, 0, 5, {{"content", reason}}), leaveJson(22, 1, 600),
                       leaveJson(23, 0, 700, {{"content", "感冒"}})}}});
    replyAttendance(M::kCancelLeaveCmd);
    platform::ui::textcut::resetLargestLaidOutBytes();
    auto screen = std::make_shared<LeaveManageListViewController>();
    host(screen);
    ASSERT_TRUE(waitForSent(M::kLeaveListCmd, 1));
    ASSERT_TRUE(waitForQuiet(*screen->view()));
    ASSERT_EQ(leaveIds(screen->modelArray()), (std::vector<int64_t>{21, 22, 23}));
    ASSERT_EQ(screen->modelArray()[0]->content.value_or(""), reason);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(input.swipe(*screen->tableView, platform::ui::SwipeUp, 200));
        letTimePass();
    }
    keepScreenshot("leave-big-reply-row");

    // The huge reason's row: two screens of its start, ending in an ellipsis;
    // a short reason's row shows it whole on one line.
    auto& table = *screen->tableView;
    auto big = std::dynamic_pointer_cast<LeaveManageListCell>(table.cellForRowAtIndexPath(IndexPath{0, 0}));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->reasonLabel->text(), reason);
    EXPECT_LE(big->reasonLabel->frame().height(), ListRowText::maxHeight());
    EXPECT_GT(big->reasonLabel->frame().height(), ListRowText::maxHeight() - 40);
    EXPECT_GT(table.contentSize().height, ListRowText::maxHeight());
    EXPECT_LT(table.contentSize().height, 2 * ListRowText::maxHeight());

    // Swiped down to the huge row's button, the list answers a tap on it.
    ASSERT_TRUE(big->cancelBtn);
    for (int i = 0; i < 20; ++i) {
        const platform::ui::Rect shown = big->cancelBtn->convertRect(big->cancelBtn->bounds(), &table);
        if (shown.maxY() <= table.contentOffset().y + table.bounds().height() - 10) break;
        ASSERT_TRUE(input.swipe(table, platform::ui::SwipeUp, 300));
        letTimePass();
    }
    ASSERT_TRUE(tap(*big->cancelBtn));
    ASSERT_TRUE(WAIT_FOR(!platform::ui::AlertView::visibleAlerts().empty()));
    EXPECT_EQ(answerAlert("取消"), "确定取消请假吗?");

    // Swiped on to the end, the short reason shows whole.
    for (int i = 0; i < 20 && table.contentOffset().y + table.bounds().height() < table.contentSize().height - 1; ++i) {
        ASSERT_TRUE(input.swipe(table, platform::ui::SwipeUp, 300));
        letTimePass();
    }
    platform::ui::render::screenshot(2);
    auto small = std::dynamic_pointer_cast<LeaveManageListCell>(table.cellForRowAtIndexPath(IndexPath{2, 0}));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->reasonLabel->text(), "感冒");
    EXPECT_EQ(small->reasonLabel->frame().height(), 20);

    // No layout on the way laid out more than a few rows' worth of text.
    EXPECT_LT(platform::ui::textcut::largestLaidOutBytes(), size_t{200'000});
    keepScreenshot("leave-big-reply-end");
}

TEST_F(LeaveBigReply, TheTeachersRowsKeepTheirOneLineAndAHugeReasonIsNotLaidOutWhole) {
    signInAs(5001, 1);
    const std::string huge = leaveBigReplyReason();
    // Each reason with the height of its one line as measured whole (for
    // the huge one, as a short reason's line: the line it shows).
    struct Case {
        std::string reason;
        std::string measuredAs;
    };
    const std::vector<Case> cases = {
        {"感冒", "感冒"},
        {"孩子昨晚发烧三十八度五，今天在家休息一天，明天复诊后再定返校时间，请老师批准。",
         "孩子昨晚发烧三十八度五，今天在家休息一天，明天复诊后再定返校时间，请老师批准。"},
        {"发烧😷 fever", "发烧😷 fever"},
        {huge, "感冒"},
    };
    std::vector<nlohmann::json> items;
    for (size_t i = 0; i < cases.size(); ++i) {
        items.push_back(leaveJson(static_cast<int64_t>(31 + i), 2, static_cast<int64_t>(5 + i),
                                  {{"content", cases[i].reason}, {"agent", "王晓岚"}}));
    }
    serveLeaveLists({{4, items}});
    platform::ui::textcut::resetLargestLaidOutBytes();
    auto screen = std::make_shared<AddLeaveViewController>();
    screen->classId = "41";
    host(screen);
    ASSERT_TRUE(waitForSent(M::kLeaveListCmd, 1));
    ASSERT_TRUE(waitForRefreshed(*screen));
    ASSERT_EQ(screen->leavesArray().size(), cases.size());
    auto& table = *screen->tableView;
    std::vector<double> heights;
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto path = IndexPath::forRow(static_cast<long>(i), 1);
        table.scrollToRowAtIndexPath(path, platform::ui::TableViewScrollPosition::Middle, false);
        platform::ui::render::screenshot(2);
        auto cell = std::dynamic_pointer_cast<LeaveInfoCell>(table.cellForRowAtIndexPath(path));
        ASSERT_TRUE(cell) << i;
        EXPECT_EQ(cell->reasonLabel->text(), cases[i].reason) << i;
        heights.push_back(cell->reasonLabel->frame().height());
    }
    EXPECT_LT(platform::ui::textcut::largestLaidOutBytes(), size_t{200'000});
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_DOUBLE_EQ(heights[i], BaseHelperText::sizeOfString(cases[i].measuredAs, Font::system(13)).height) << i;
    }
}
