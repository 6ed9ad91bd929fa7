#pragma once
// The notification centre, opened by the route
// "MsgNotifyViewControllerContainer" ("showRightVC": a teacher lands on the
// sent list; "title": the title of other roles). A teacher gets the segments
// "已收通知" and "已发通知" as the title (locked while a page switch runs) and,
// by edition, the send button ("GrowthAddP", through the login and PIN
// gates to the sending form), a menu or the month button; other roles get
// the title "通知", their page (the received list, or in this edition the SMS
// list) and the month button. The month picker ("选择查询通知日期", 2013 to
// 2029 and the twelve months) narrows the visible list to the month it
// confirms; a page without a month filter (the SMS list) stays as it is.
// The pages are made once, for the role and edition of the moment the view
// loads. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "notifications/NotifyScreens.h"
#include "platform/ui/PickerView.h"
#include "shell/ContainerViewController.h"
#include "views/input/DatePickerViewControl.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class SegmentedControl;
class View;
}  // namespace platform::ui

namespace quv {

class MsgNotifyListViewController;
class NotifyMonthPicker;
struct NotifyCentreLook;

class MsgNotifyViewControllerContainer : public ContainerViewController, public DatePickerViewControlDelegate {
public:
    static constexpr const char* kClassName = notifyScreen::kCentre;
    static constexpr const char* kReceivedTitle = "已收通知";
    static constexpr const char* kSentTitle = "已发通知";
    static constexpr const char* kParentTitle = "通知";
    static constexpr const char* kMonthPickerTitle = "选择查询通知日期";
    static constexpr int kFirstYear = 2013;
    static constexpr int kLastYear = 2029;

    MsgNotifyViewControllerContainer();
    ~MsgNotifyViewControllerContainer() override;

    std::shared_ptr<MsgNotifyListViewController> leftListViewController;
    std::shared_ptr<MsgNotifyListViewController> rightListViewController;
    std::shared_ptr<platform::ui::ViewController> parentListVC;
    // Open on the sent page (a teacher); set by the opener.
    bool showRightVC = false;

    std::shared_ptr<platform::ui::SegmentedControl> segmentedControl() const { return segments_; }
    const std::vector<std::string>& years() const { return years_; }
    const std::vector<std::string>& months() const { return months_; }
    const std::string& currentYear() const { return currentYear_; }
    const std::string& currentMonth() const { return currentMonth_; }
    void setCurrentYear(std::string year) { currentYear_ = std::move(year); }
    void setCurrentMonth(std::string month) { currentMonth_ = std::move(month); }
    std::shared_ptr<NotifyMonthPicker> monthPicker() const { return monthPicker_; }
    std::shared_ptr<DatePickerViewControl> datePickerView() const { return datePanel_; }
    std::optional<platform::Date> currentSelectedDate;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void rightBtnAction();
    void sendSMS();
    void waitSendingNotify();
    void notifyDraftBox();
    void popMenuTouchAction(platform::ui::View& anchor);
    void selectedMsgNotifyDate();
    // Applies the kept year and month: the visible page shows that month.
    void confirmMonth();
    void segmentChanged();
    void finishTransition(const platform::Notification& notification);
    bool doneSelectDatePickerViewControl(DatePickerViewControl& panel) override;
    // The running edition's look, read where the screen asks.
    const NotifyCentreLook& look() const;

private:
    void choosePages();
    void setUpNavigationBar();
    void makeMonths();
    void showVisibleMonth(platform::Date date);
    void pushList(int64_t kind);

    std::shared_ptr<platform::ui::SegmentedControl> segments_;
    std::vector<std::string> years_, months_;
    std::string currentYear_, currentMonth_;
    std::shared_ptr<NotifyMonthPicker> monthPicker_;
    std::shared_ptr<DatePickerViewControl> datePanel_;
    std::shared_ptr<platform::ui::View> rightButton_;
    bool firstAppearance_ = false;
    bool observingTransitions_ = false;
};

}  // namespace quv
