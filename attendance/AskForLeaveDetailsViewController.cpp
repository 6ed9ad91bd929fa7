/*
 * Puts two lists of equal size in the same place under a tab bar and shows one at a time by hiding
 * the other. createFields makes the views, createViews styles and stacks them, and createEvents
 * connects them back to this controller, so the steps have to run in that order. Row taps from
 * either list end in the same push, and the unviewed list's count comes back as part of the first
 * tab's title.
 */
#include "attendance/AskForLeaveDetailsViewController.h"

#include "attendance/StudentLeaveDetailsViewController.h"
#include "helpers/BaseHelperTheme.h"
#include "messages/MessageConstants.h"
#include "messages/MsgModuleData.h"
#include "platform/ui/NavigationController.h"
#include "shell/base/ScreenClass.h"

using platform::ui::Color;
using platform::ui::Rect;

namespace quv {

QUV_REGISTER_SCREEN(AskForLeaveDetailsViewController)

namespace {
// Both the bar's height and the top of the lists, so the two keep touching when it changes: on a
// screen 600 high the lists start at 34 and are 566 high.
constexpr double kTabHeight = 34;
}

void AskForLeaveDetailsViewController::createFields() {
    pageSelectView_ = platform::ui::View::make<QuvPageSelectView>(Rect(0, 0, screenSize.width, kTabHeight));
    const Rect lists(0, kTabHeight, screenSize.width, screenSize.height - kTabHeight);
    notExamineLeaveView_ = BaseView::create<NotExamineLeaveView>(lists);
    historicRecordLeaveView_ = BaseView::create<HistoricRecordLeaveView>(lists);
}

void AskForLeaveDetailsViewController::createViews() {
    view()->setBackgroundColor(Color::withWhite(0.929));
    setTitle("请假信息");
    pageSelectView_->setBackgroundColor(Color::white());
    pageSelectView_->setTitleFont(platform::ui::Font::system(14));
    pageSelectView_->setIndicatorColor(BaseHelperTheme::currentThemeColor());
    pageSelectView_->setSelectedTitleColor(BaseHelperTheme::currentThemeColor());
    pageSelectView_->setNormalTitleColor(Color::black());
    pageSelectView_->setTitlesArray({"未查看", "历史记录"});
    view()->addSubview(pageSelectView_);
    view()->addSubview(notExamineLeaveView_);
    // Added last in the same frame, the history list would cover the unviewed one if it did not
    // start hidden.
    historicRecordLeaveView_->setHidden(true);
    view()->addSubview(historicRecordLeaveView_);
}

void AskForLeaveDetailsViewController::createEvents() {
    pageSelectView_->delegate = asDelegate<QuvPageSelectViewDelegate>();
    notExamineLeaveView_->delegate = asDelegate<NotExamineLeaveViewDelegate>();
    historicRecordLeaveView_->delegate = asDelegate<HistoricRecordLeaveViewDelegate>();
    MsgModuleData::markMessageReadedWithSendType(sendType::kAttendance, subSendType::kAny, std::nullopt);
}

void AskForLeaveDetailsViewController::pageSelectView(QuvPageSelectView&, int64_t index) {
    // Tab indexes count from 1: 1 shows the unviewed list and any other value the history, so
    // exactly one list is visible after each call.
    notExamineLeaveView_->setHidden(index != 1);
    historicRecordLeaveView_->setHidden(index == 1);
}

void AskForLeaveDetailsViewController::updateTopInfoTotal(int64_t count) {
    // The count is part of the title, so both titles are set again: 3 gives "未查看(3)", while 0 or
    // less gives the plain "未查看".
    pageSelectView_->setTitlesArray(
        {count < 1 ? std::string("未查看") : "未查看(" + std::to_string(count) + ")", "历史记录"});
}

void AskForLeaveDetailsViewController::didNotExamineLeaveViewSelectRowAtIndexPath(const LeaveModelPtr& leave) {
    navControllerPushToDetailsViewControllerWithAttandanceLeaveModel(leave);
}

void AskForLeaveDetailsViewController::didHistoricRecordLeaveViewSelectRowAtIndexPath(const LeaveModelPtr& leave) {
    navControllerPushToDetailsViewControllerWithAttandanceLeaveModel(leave);
}

void AskForLeaveDetailsViewController::navControllerPushToDetailsViewControllerWithAttandanceLeaveModel(
    const LeaveModelPtr& leave) {
    auto details = std::make_shared<StudentLeaveDetailsViewController>();
    // Set before the push, so the screen holds its request by the time it is shown. Without a
    // navigation controller the new screen is simply dropped.
    details->attandanceLeaveModel = leave;
    if (auto nav = navigationController()) nav->pushViewController(details, true);
}

}  // namespace quv
