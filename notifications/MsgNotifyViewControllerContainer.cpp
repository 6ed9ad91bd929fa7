/*
 * Builds a paged notification screen whose pages, title and bar button depend on the user's role
 * and the current look. Loading runs in three steps: the pages are chosen, the navigation bar is
 * set up for them, and the month rows are filled. After that the segment index doubles as the page
 * index. The month picker writes the year and month it is turned to into two strings, and
 * confirming joins them into a date for the visible page. Sending passes a login step and then a
 * PIN step before the form is opened.
 */
#include "notifications/MsgNotifyViewControllerContainer.h"

#include <algorithm>

#include "core-session/QuvGlobal.h"
#include "helpers/BaseHelperDates.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/ThemeFollowing.h"
#include "notifications/MsgNotifyListViewController.h"
#include "notifications/NotifyLook.h"
#include "notifications/NotifyMonthPicker.h"
#include "notifications/SendNotifyViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Window.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "views/buttons/NbButton.h"

namespace quv {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

QUV_REGISTER_SCREEN(MsgNotifyViewControllerContainer)

// Makes the centre with the opener's values and pushes it.
class RouterForMsgNotifyViewControllerContainer : public BaseRoute {
public:
    // The values go in before the push because the screen reads them while it comes up: the title
    // when the navigation bar is set up, showRightVC at the first appearance. An empty title is
    // not passed on, so the default for parents and students can still apply.
    void navigationToViewControllerAction() override {
        auto target = std::make_shared<MsgNotifyViewControllerContainer>();
        target->showRightVC = route::boolean(parameters, "showRightVC");
        const std::string title = route::text(parameters, "title");
        if (!title.empty()) target->setTitle(title);
        pushTarget(target);
    }
};

QUV_REGISTER_ROUTE(RouterForMsgNotifyViewControllerContainer)

namespace {

// The kinds of the base screen's bar buttons used here.
constexpr int64_t kCentreSendItem = 9;
constexpr int64_t kCentreMonthItem = 15;
constexpr int64_t kCentreDraftMenuItem = 20;
constexpr int64_t kCentreSendMenuItem = 35;

}  // namespace

MsgNotifyViewControllerContainer::MsgNotifyViewControllerContainer() = default;
MsgNotifyViewControllerContainer::~MsgNotifyViewControllerContainer() = default;

const NotifyCentreLook& MsgNotifyViewControllerContainer::look() const {
    return NotifyCentreLook::current();
}

// The pages are chosen before the base class loads, so its viewDidLoad already finds
// viewControllers filled. The first-appearance flag set here is used up by the first
// viewWillAppear.
void MsgNotifyViewControllerContainer::viewDidLoad() {
    choosePages();
    ContainerViewController::viewDidLoad();
    firstAppearance_ = true;
    setUpNavigationBar();
    makeMonths();
}

void MsgNotifyViewControllerContainer::choosePages() {
    auto global = QuvGlobal::sharedQuvGlobal();
    // The received list is made for every role, even when another page is shown in its place, so
    // leftListViewController is never null after this and can serve as the fallback below.
    leftListViewController = std::make_shared<MsgNotifyListViewController>();
    leftListViewController->notifyType = 0;
    if (global->isTeacher()) {
        rightListViewController = std::make_shared<MsgNotifyListViewController>();
        rightListViewController->notifyType = 1;
        // The order must match the segment titles, since segmentChanged passes the segment index
        // on as the page index: 0 is the received list, 1 the sent list.
        viewControllers = {leftListViewController, rightListViewController};
        return;
    }
    if (look().parentPage == NotifyCentreLook::ParentPage::ReceivedList) {
        viewControllers = {leftListViewController};
        return;
    }
    // The SMS list shows the received messages (its kind 0) when made plainly.
    parentListVC = ScreenRegistry::create(notifyScreen::kSmsList);
    // When the registry makes no such screen, the received list takes its place, so the container
    // has at least one page in each branch.
    if (parentListVC) {
        viewControllers = {parentListVC};
    } else {
        viewControllers = {leftListViewController};
    }
}

void MsgNotifyViewControllerContainer::setUpNavigationBar() {
    auto global = QuvGlobal::sharedQuvGlobal();
    if (global->isTeacher()) {
        segments_ = View::make<platform::ui::SegmentedControl>(std::vector<std::string>{kReceivedTitle, kSentTitle});
        segments_->setTintColor(Color::white());
        segments_->drawsOutline = false;
        // The titles' colours follow the theme that a role change sets.
        ThemeFollowing::follow(*segments_, [segments = segments_.get()] {
            platform::ui::TitleTextAttributes normal;
            normal.font = platform::ui::Font::system(13);
            normal.color = BaseHelperTheme::segementUnselectTitleColor();
            segments->setTitleTextAttributes(normal, platform::ui::StateNormal);
            platform::ui::TitleTextAttributes selected;
            selected.font = platform::ui::Font::system(13);
            selected.color = BaseHelperTheme::currentThemeColor();
            segments->setTitleTextAttributes(selected, platform::ui::StateSelected);
        });
        segments_->setSelectedSegmentIndex(0);
        const auto size = segments_->sizeThatFits({0, 0});
        // The width is at least 160: a fitted width of 120 becomes 160, while 200 stays 200. The
        // corner radius of half the height then rounds both ends fully, and clipping keeps the
        // segments inside that shape.
        segments_->setFrame(Rect{0, 0, std::max(size.width, 160.0), platform::ui::SegmentedControl::kHeight});
        segments_->layer().setCornerRadius(platform::ui::SegmentedControl::kHeight / 2);
        segments_->setClipsToBounds(true);
        segments_->addAction(platform::ui::ValueChanged, weakly(&MsgNotifyViewControllerContainer::segmentChanged));
        navigationItem()->setTitleView(segments_);
        switch (look().teacherButton) {
            case NotifyCentreLook::TeacherButton::Send:
                rightButton_ =
                    navItemType(kCentreSendItem, false, weakly(&MsgNotifyViewControllerContainer::rightBtnAction));
                break;
            case NotifyCentreLook::TeacherButton::Month:
                rightButton_ = navItemType(kCentreMonthItem, false,
                                           weakly(&MsgNotifyViewControllerContainer::selectedMsgNotifyDate));
                break;
            case NotifyCentreLook::TeacherButton::SendMenu:
            case NotifyCentreLook::TeacherButton::DraftMenu: {
                const int64_t kind = look().teacherButton == NotifyCentreLook::TeacherButton::SendMenu
                                         ? kCentreSendMenuItem
                                         : kCentreDraftMenuItem;
                // The button is looked up at the tap rather than captured, because rightButton_ is
                // assigned only after navItemType has returned. It is the anchor under which the
                // menu opens.
                rightButton_ = navItemType(kind, false, whileShown([this] {
                                               if (rightButton_) popMenuTouchAction(*rightButton_);
                                           }));
                break;
            }
        }
        // Teachers stop here, so neither the default title nor the look's parentMonthButton
        // applies to them.
        return;
    }
    if (global->isParent() || global->isStudent()) {
        // A title given by the opener wins; the default fills in only when there is none.
        if (title().empty()) setTitle(kParentTitle);
    }
    if (look().parentMonthButton)
        rightButton_ =
            navItemType(kCentreMonthItem, false, weakly(&MsgNotifyViewControllerContainer::selectedMsgNotifyDate));
}

void MsgNotifyViewControllerContainer::makeMonths() {
    years_.clear();
    months_.clear();
    for (int year = kFirstYear; year <= kLastYear; ++year) years_.push_back(std::to_string(year) + "年");
    for (int month = 1; month <= 12; ++month) months_.push_back((month < 10 ? "0" : "") + std::to_string(month) + "月");
    // The cuts count UTF-16 units, where 年 and 月 are one unit each. A date such as 2024年05月17日
    // gives 2024年 (units 0 to 4) and 05月 (units 5 to 7), the same form as the picker rows, so both
    // can be found among them. Months below ten need their leading zero for the same reason.
    const std::string today = BaseHelperDates::stringFromDate(platform::Date::now(), 0);
    currentYear_ = platform::text::substringUtf16(today, {0, 5});
    currentMonth_ = platform::text::substringUtf16(today, {5, 3});
}

void MsgNotifyViewControllerContainer::viewWillAppear(bool animated) {
    ContainerViewController::viewWillAppear(animated);
    auto center = platform::NotificationCenter::defaultCenter();
    // The screen can appear many times, for instance after a pushed screen is popped, but the
    // observer must be added only once. It is in place before the page switch below, so a
    // transition notification sent during that switch is heard.
    if (!observingTransitions_) {
        observingTransitions_ = true;
        center->addObserver(this, kFinishTransitionNotification,
                            weakly(&MsgNotifyViewControllerContainer::finishTransition));
    }
    // The opener's choice counts for the first appearance only; on a later return the page the
    // teacher last picked stays. The segment and the page are both moved to 1 so that they agree.
    if (firstAppearance_ && showRightVC && segments_ && rightListViewController) {
        segments_->setSelectedSegmentIndex(1);
        selectViewControllerIndex(1);
    }
    firstAppearance_ = false;
}

void MsgNotifyViewControllerContainer::finishTransition(const platform::Notification& notification) {
    // The pointer form of any_cast gives null for an object that is not a bool, so such a
    // notification is ignored instead of throwing. False locks the segments and true releases
    // them.
    const auto* finished = std::any_cast<bool>(&notification.object);
    if (segments_ && finished) segments_->setUserInteractionEnabled(*finished);
}

void MsgNotifyViewControllerContainer::segmentChanged() {
    if (!segments_) return;
    if (datePanel_ && datePanel_->superview()) datePanel_->dissMissDatePickerView();
    const long index = segments_->selectedSegmentIndex();
    // A negative index means that no segment is selected; cast to size_t it would become a huge
    // page index.
    if (index >= 0) selectViewControllerIndex(static_cast<size_t>(index));
}

// ---- Sending and the lists of the menus ----

void MsgNotifyViewControllerContainer::rightBtnAction() {
    needLoginFunctionWithAction(whileShown([this] {
        auto send = weakly(&MsgNotifyViewControllerContainer::sendSMS);
        // A false result means that no PIN step took over, so the form opens at once. Otherwise
        // opening it is left to the send block, and the second block leaves this screen.
        if (!needEnterPINWithSuccessBlock(send, whileShown([this] { popViewController(); }))) sendSMS();
    }));
}

void MsgNotifyViewControllerContainer::sendSMS() {
    auto* nav = navigationController();
    if (!nav) return;
    if (look().sendsGroupMessage) {
        RouteHelper::navigationToVCWithSelf(sharedController(), notifyScreen::kComposer);
        return;
    }
    nav->pushViewController(std::make_shared<SendNotifyViewController>(), true);
}

// The kind is set before the push so that the list has it when it first shows. The menus use 2 and
// 3 here; 0 and 1 are the container's own pages.
void MsgNotifyViewControllerContainer::pushList(int64_t kind) {
    auto* nav = navigationController();
    if (!nav) return;
    auto list = std::make_shared<MsgNotifyListViewController>();
    list->notifyType = kind;
    nav->pushViewController(list, true);
}

void MsgNotifyViewControllerContainer::waitSendingNotify() {
    pushList(2);
}

void MsgNotifyViewControllerContainer::notifyDraftBox() {
    pushList(3);
}

void MsgNotifyViewControllerContainer::popMenuTouchAction(View& anchor) {
    auto window = platform::ui::Application::shared()->keyWindow();
    if (!window) return;
    std::vector<platform::ui::PopupMenuItem> items;
    if (look().teacherButton == NotifyCentreLook::TeacherButton::SendMenu) {
        items = {{"发送通知", nullptr, weakly(&MsgNotifyViewControllerContainer::rightBtnAction)},
                 {"待发通知", nullptr, weakly(&MsgNotifyViewControllerContainer::waitSendingNotify)}};
    } else {
        items = {{"草稿箱", nullptr, weakly(&MsgNotifyViewControllerContainer::notifyDraftBox)},
                 {"历史通知", nullptr, weakly(&MsgNotifyViewControllerContainer::selectedMsgNotifyDate)}};
    }
    platform::ui::PopupMenuStyle style;
    style.background = BaseHelperTheme::currentThemeColor();
    style.tint = Color::white();
    style.minimumItemHeight = 22;
    style.titleFont = platform::ui::Font::named("HelveticaNeue-Light", 13);
    // The menu is placed in the window, so the anchor's bounds are converted to window coordinates
    // first. The rectangle is then moved down by 30: an anchor at y 20 gives 50.
    Rect from = anchor.convertRect(anchor.bounds(), window.get());
    from.origin.y += 30;
    platform::ui::PopupMenu::showInView(window, from, std::move(items), style);
}

// ---- Months ----

void MsgNotifyViewControllerContainer::selectedMsgNotifyDate() {
    // Finds the row to start a wheel on. The year rows all have four digits, so comparing them as
    // text orders them as numbers: 2024年 gives row 11, 2031年 the last row, 16, and 2012年 row 0.
    const auto rowOf = [](const std::vector<std::string>& rows, const std::string& text) -> long {
        auto found = std::find(rows.begin(), rows.end(), text);
        if (found != rows.end()) return static_cast<long>(found - rows.begin());
        // A year before or after the rows starts on the nearest one.
        return !rows.empty() && text > rows.back() ? static_cast<long>(rows.size()) - 1 : 0;
    };
    NotifyMonthPicker::Actions actions;
    // Column 0 is the year and the other one the month. Each turn is kept at once, so a picker
    // closed without confirming leaves the list alone but opens on the turned values next time.
    // Rows outside the list are ignored.
    actions.turned = whileShown([this](long column, long row) {
        const auto& rows = column == 0 ? years_ : months_;
        if (row < 0 || static_cast<size_t>(row) >= rows.size()) return;
        (column == 0 ? currentYear_ : currentMonth_) = rows[static_cast<size_t>(row)];
    });
    actions.confirmed = weakly(&MsgNotifyViewControllerContainer::confirmMonth);
    monthPicker_ =
        NotifyMonthPicker::show(kMonthPickerTitle, {years_, months_},
                                {rowOf(years_, currentYear_), rowOf(months_, currentMonth_)}, std::move(actions));
}

void MsgNotifyViewControllerContainer::confirmMonth() {
    // The kept strings carry their own 年 and 月, so 2024年 and 05月 join to 2024年05月01日 00:00, the
    // first day of the month. Text that does not parse leaves the visible page unchanged.
    const std::string text = currentYear_ + currentMonth_ + "01日 00:00";
    if (auto date = BaseHelperDates::getDateFromString(text, std::string("yyyy年MM月dd日 HH:ss")))
        showVisibleMonth(*date);
}

void MsgNotifyViewControllerContainer::showVisibleMonth(platform::Date date) {
    // A page without months (the SMS list) stays as it is.
    if (auto list = std::dynamic_pointer_cast<MsgNotifyListViewController>(selectedViewController()))
        list->loadMsgNotifyWithDate(date);
}

// Takes the same way to the visible list as the month picker, but with the panel's own date, which
// is also kept in currentSelectedDate.
bool MsgNotifyViewControllerContainer::doneSelectDatePickerViewControl(DatePickerViewControl& panel) {
    currentSelectedDate = panel.datePicker()->date();
    showVisibleMonth(*currentSelectedDate);
    return true;
}

}  // namespace quv
