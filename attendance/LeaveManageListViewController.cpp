/*
 * Puts a leave application form above a paged list of earlier requests, with the form as the
 * table's header view and one section per request. Edits to the form pass through checkValues,
 * which switches the send button; a successful send clears the form and asks for the first page
 * again. Both refresh gestures end in sendPage, which gives each reply to pages_, and the table
 * callbacks read their rows from there. A request's status chooses the cell layout and the row
 * height. createFields must run before createViews, and createViews before createEvents.
 */
#include "attendance/LeaveManageListViewController.h"

#include <algorithm>

#include "attendance/AttandanceModuleData.h"
#include "attendance/AttendanceModels.h"
#include "data/RootModel.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/ListRowText.h"
#include "messages/MessageConstants.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "shell/PromptViews.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSDateCategory.h"
#include "views/buttons/NbButton.h"
#include "views/input/PlaceholderTextView.h"
#include "views/progress/LoadingIndicatorView.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::IndexPath;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(LeaveManageListViewController)

namespace {

// Holds the whole form: the button starts at 109 + 3 * 45 + 10 = 254 and ends at 299.
constexpr double kHeaderHeight = 300;
constexpr double kFormRowHeight = 45;
// The tags tell the two date bars apart in tapSelectDateView, as both report to the same delegate.
constexpr int64_t kStartTag = 1, kEndTag = 2;
constexpr const char* kBarFormat = "MM-dd HH:mm";

double parentScreenWidth() {
    return platform::ui::Screen::main().bounds.width();
}

std::string counterText(size_t length) {
    return "限定字符 " + std::to_string(length) + "/" + std::to_string(LeaveManageListViewController::kReasonLimit);
}

// A missing date gives an empty text, so the label of a reused cell is cleared.
std::string cardDate(const std::optional<platform::Date>& date) {
    return date ? NSDateCategory::stringFromDate(*date, 5) : "";
}

// Measures with the width and font of the cell's reasonLabel. Both fill and
// heightForRowAtIndexPath use it; if the label's width or font changes, this must change too, or
// the text and the row height no longer agree.
double reasonHeightOf(const AttandanceLeaveModel& leave) {
    return ListRowText::heightOf(leave.content, parentScreenWidth() - 115, Font::system(15));
}

// Creates the label and also adds it to the parent, so callers need to keep it only if its text or
// frame changes later.
std::shared_ptr<Label> leaveCellLabel(View& parent, const Rect& frame, const Color& colour = Color::black(),
                                      double size = 14) {
    auto label = View::make<Label>(frame);
    label->setFont(Font::system(size));
    label->setTextColor(colour);
    label->setBackgroundColor(Color::clear());
    parent.addSubview(label);
    return label;
}

}  // namespace

// ---- LeaveManageListCell ----

LeaveManageListCell::LeaveManageListCell(int layoutNumber, const std::string& reuseIdentifier)
    : BaseTableViewCell(platform::ui::TableViewCellStyle::Default, reuseIdentifier), layout(layoutNumber) {
    setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    auto& content = *contentView();
    const double w = parentScreenWidth();
    const Color caption = Color::withWhite(0.5);
    leaveCellLabel(content, Rect(20, 10, 80, 25), caption)->setText("开始时间");
    startLabel = leaveCellLabel(content, Rect(95, 10, w - 115, 25));
    leaveCellLabel(content, Rect(20, 40, 80, 25), caption)->setText("结束时间");
    endLabel = leaveCellLabel(content, Rect(95, 40, w - 115, 25));
    leaveCellLabel(content, Rect(20, 70, 80, 25), caption)->setText("请假事由");
    // From this label downwards the frames are only starting values; fill moves them according to
    // the height of the reason.
    reasonLabel = leaveCellLabel(content, Rect(95, 73, w - 115, 20), Color::black(), 15);
    ListRowText::bound(*reasonLabel);
    personNameLabel = leaveCellLabel(content, Rect(20, 100, w - 40, 25), caption);
    // The extra controls exist only in the layouts that need them and are null otherwise. Callers
    // test the pointer rather than the layout number.
    if (layout == 2) {
        cancelBtn = View::make<platform::ui::Button>(Rect(20, 130, w - 40, 30));
        cancelBtn->setTitle("取消申请");
        cancelBtn->setTitleColor(BaseHelperTheme::currentThemeColor());
        cancelBtn->titleLabel()->setFont(Font::system(14));
        content.addSubview(cancelBtn);
    } else if (layout == 3) {
        // This label and phoneBtn are made together, so fill tests only the label before it moves
        // both. The label ends at w - 110, 10 points before the button.
        agentPersonLabel = leaveCellLabel(content, Rect(20, 100, w - 130, 25), caption);
        phoneBtn = View::make<platform::ui::Button>(Rect(w - 100, 100, 80, 25));
        phoneBtn->setTitle("致电");
        phoneBtn->setTitleColor(BaseHelperTheme::currentThemeColor());
        phoneBtn->titleLabel()->setFont(Font::system(14));
        content.addSubview(phoneBtn);
    }
}

// Status 0 is the one that gets the cancel button (layout 2). Status 1 has no extra controls, and
// every other value gets the second person line and the phone button.
int LeaveManageListCell::layoutOf(uint64_t status) {
    if (status == 0) return 2;
    if (status == 1) return 1;
    return 3;
}

// Each layout has its own reuse name. With a shared name, a reused cell could lack the controls
// its new request needs.
std::string LeaveManageListCell::identifierOf(int layoutNumber) {
    return "LeaveManageListCellIdentifier_" + std::to_string(layoutNumber);
}

// Sets every text and every frame that depends on the reason, because a reused cell still carries
// those of its former request.
void LeaveManageListCell::fill(const AttandanceLeaveModel& leave) {
    startLabel->setText(cardDate(leave.startdt));
    endLabel->setText(cardDate(leave.enddt));
    const double reason = reasonHeightOf(leave);
    reasonLabel->setText(leave.content.value_or(""));
    reasonLabel->setFrame(Rect(95, 73, parentScreenWidth() - 115, std::max(reason, 20.0)));
    // The reason takes at least 20 points, with a gap of 7 under it. A reason 54 high gives 73 +
    // 54 + 7 = 134 for the name line and 164 for the line after it; a short one gives 100 and 130,
    // the constructor's values.
    const double below = 73 + std::max(reason, 20.0) + 7;
    personNameLabel->setText("请假人：" + leave.name.value_or(""));
    personNameLabel->setFrame(Rect(20, below, parentScreenWidth() - 40, 25));
    if (cancelBtn) cancelBtn->setFrame(Rect(20, below + 30, parentScreenWidth() - 40, 30));
    if (agentPersonLabel) {
        agentPersonLabel->setText("代请假人：" + leave.agent.value_or(""));
        agentPersonLabel->setFrame(Rect(20, below + 30, parentScreenWidth() - 130, 25));
        phoneBtn->setFrame(Rect(parentScreenWidth() - 100, below + 30, 80, 25));
    }
}

// ---- The screen contract ----

void LeaveManageListViewController::createFields() {
    const double w = parentScreenWidth();
    tableView = View::make<platform::ui::TableView>(Rect(0, 0, w, view()->frame().height() - 69),
                                                    platform::ui::TableViewStyle::Grouped);
    headerView_ = View::make<View>(Rect(0, 0, w, kHeaderHeight));
    // The form is stacked by fixed offsets: the reason from 10 to 89, the counter to 109, then two
    // date bars and the password field of 45 each, down to 244.
    textView_ = View::make<PlaceholderTextView>(Rect(20, 10, w - 40, 79));
    textLengthLabel_ = View::make<Label>(Rect(0, 89, w - 15, 20));
    startDateView_ = View::make<SelectDateView>(Rect(0, 109, w, kFormRowHeight));
    endDateView_ = View::make<SelectDateView>(Rect(0, 109 + kFormRowHeight, w, kFormRowHeight));
    passWordTextFiled_ =
        View::make<platform::ui::TextField>(Rect(20, 109 + 2 * kFormRowHeight, w - 20, kFormRowHeight));
    okBtn_ = NbButton::buttonWithFrame(Rect(20, 109 + 3 * kFormRowHeight + 10, w - 40, kFormRowHeight), 0,
                                       whileShown([this] { okBtnClicked(); }));
}

void LeaveManageListViewController::createViews() {
    setTitle("请假管理");
    const double w = parentScreenWidth();
    tableView->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    // A row's height is measured when it comes near the view: a page of
    // thousands of requests is not measured whole on arrival.
    tableView->setEstimatedRowHeight(150);
    headerView_->setBackgroundColor(Color::white());
    textView_->setFont(Font::system(15));
    textView_->setPlaceholder("请输入请假事由");
    headerView_->addSubview(textView_);
    textLengthLabel_->setTextAlignment(platform::ui::TextAlignment::Right);
    textLengthLabel_->setFont(Font::system(13));
    textLengthLabel_->setText(counterText(0));
    headerView_->addSubview(textLengthLabel_);
    // The tags must be set before a bar can be tapped, as they are the only mark by which the taps
    // are told apart.
    startDateView_->setTag(kStartTag);
    endDateView_->setTag(kEndTag);
    for (const auto& bar : {startDateView_, endDateView_}) {
        bar->datePickerMode = 2;
        headerView_->addSubview(bar);
    }
    passWordTextFiled_->setSecureTextEntry(true);
    passWordTextFiled_->setFont(Font::system(15));
    passWordTextFiled_->setPlaceholder("请输入登录密码");
    headerView_->addSubview(passWordTextFiled_);
    okBtn_->setTitle("确定请假");
    okBtn_->layer().setCornerRadius(4);
    okBtn_->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    // Stays off until checkValues finds the form complete; at this point the reason and the
    // password are still empty.
    okBtn_->setEnabled(false);
    headerView_->addSubview(okBtn_);
    // These are the edges of the date bars and the password field, 109 plus multiples of
    // kFormRowHeight, written out as numbers. A new row height has to be carried over here by
    // hand.
    for (double y : {109.0, 154.0, 199.0, 244.0}) {
        headerView_->addSubview(View::make<RealLineView>(Rect(0, y, w, 1), Color::withWhite(0.843)));
    }
    tableView->setTableHeaderView(headerView_);
    view()->addSubview(tableView);
    // Needs the bars, so it runs once they are set up; it gives the form a valid pair of dates
    // from the start.
    setupDate();
}

void LeaveManageListViewController::createEvents() {
    tableView->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    auto tap = std::make_shared<platform::ui::TapGestureRecognizer>(
        whileShown([this](platform::ui::GestureRecognizer&) { hideKeyboard(); }));
    // Lets the touch go on to the view under the finger. Otherwise this recognizer, which covers
    // the whole table, would take the taps meant for the buttons in the form and the rows.
    tap->cancelsTouchesInView = false;
    tableView->addGestureRecognizer(tap);
    textView_->delegate = asDelegate<platform::ui::TextViewDelegate>();
    passWordTextFiled_->delegate = asDelegate<platform::ui::TextFieldDelegate>();
    // The password field reports its changes through this action, while the reason text reports
    // them through textViewDidChange. Both lead to checkValues.
    passWordTextFiled_->addAction(platform::ui::EditingChanged,
                                  whileShown([this](platform::ui::Control&) { checkValues(); }));
    for (const auto& bar : {startDateView_, endDateView_}) bar->delegate = asDelegate<SelectDateViewDelegate>();
    initDownPullRefreshWithBlock(whileShown([this] { requestAttanLeaveList(); }));
    initUpPullRefreshWithBlock(whileShown([this] { loadMore(); }));
    // The first page is asked for last, when the data source and the refresh handlers are in place
    // for its reply.
    requestAttanLeaveList();
}

// Marks all attendance messages as read each time the screen appears, not only on the first visit.
void LeaveManageListViewController::viewDidAppear(bool animated) {
    BaseTableViewLogicViewController::viewDidAppear(animated);
    MsgModuleData::markMessageReadedWithSendType(sendType::kAttendance, subSendType::kAny, std::nullopt);
}

// ---- The form ----

void LeaveManageListViewController::setupDate() {
    startDt_ = platform::Date::now();
    // The default end is 86400 seconds, 24 hours, after the start, so the order that checkValues
    // demands holds without any pick.
    endDt_ = startDt_->addingSeconds(86400);
    // The format is set before showDate, which writes the date into the bar.
    for (const auto& bar : {startDateView_, endDateView_}) bar->DateFormat = kBarFormat;
    startDateView_->showDate(startDt_);
    endDateView_->showDate(endDt_);
}

// Switches the button and also returns the result, so okBtnClicked can use the same rule. The
// start must lie strictly before the end: equal times fail, and so does a missing date, which is
// tested before it is read. Texts are tested only for being empty, so a reason of spaces passes.
bool LeaveManageListViewController::checkValues() {
    const bool ordered = startDt_ && endDt_ && startDt_->millisSince1970() < endDt_->millisSince1970();
    const bool ready = ordered && !textView_->text().empty() && !passWordTextFiled_->text().empty();
    okBtn_->setEnabled(ready);
    return ready;
}

// Counts UTF-16 units, so a common Chinese character counts 1 and most emoji count 2 or more. The
// shown number never goes above the limit.
void LeaveManageListViewController::showCount() {
    const size_t length = platform::text::utf16Length(textView_->text());
    textLengthLabel_->setText(counterText(std::min<size_t>(length, kReasonLimit)));
}

// Closes the date panels when typing starts, so that no panel stays open beside the keyboard.
void LeaveManageListViewController::textViewDidBeginEditing(platform::ui::TextView&) {
    removePanels();
    checkValues();
}

void LeaveManageListViewController::textViewDidChange(platform::ui::TextView& view) {
    const std::string text = view.text();
    if (platform::text::utf16Length(text) > static_cast<size_t>(kReasonLimit)) {
        // The limit is in UTF-16 units but substr works in bytes, hence the conversion; cutting at
        // kReasonLimit bytes would shorten Chinese text too early and could split a character. The
        // cut comes before showCount and checkValues, so both see the final text.
        view.setText(text.substr(0, platform::text::byteOffsetForUtf16(text, kReasonLimit)));
    }
    showCount();
    checkValues();
}

void LeaveManageListViewController::textFieldDidBeginEditing(platform::ui::TextField&) {
    removePanels();
    checkValues();
}

void LeaveManageListViewController::removePanels() {
    startDateView_->hiddenDatePickerView();
    endDateView_->hiddenDatePickerView();
}

void LeaveManageListViewController::hideKeyboard() {
    removePanels();
    view()->endEditing(true);
}

// Remembers which bar was tapped, because doneSelectDatePickerViewControl has to know which date
// the pick belongs to. It also closes the other bar's panel, so the two are not open together.
void LeaveManageListViewController::tapSelectDateView(SelectDateView& bar) {
    isTapStartView_ = bar.tag() == kStartTag;
    (isTapStartView_ ? endDateView_ : startDateView_)->hiddenDatePickerView();
}

void LeaveManageListViewController::doneSelectDatePickerViewControl(DatePickerViewControl& panel) {
    (isTapStartView_ ? startDt_ : endDt_) = panel.datePicker()->date();
    // A new date can break or restore the order: an end picked before the start turns the button
    // off again.
    checkValues();
}

void LeaveManageListViewController::okBtnClicked() {
    // The form is checked once more at the tap; if it fails, the button is turned off and nothing
    // is sent.
    if (!checkValues()) return;
    ReqAttanLeaveParams params;
    params.content = textView_->text();
    params.password = passWordTextFiled_->text();
    params.startdt = startDt_;
    params.enddt = endDt_;
    BaseHelperPrompts::showProgressLoadingInView(*view());
    AttandanceModuleData::sharedAttandanceModuleData()->requestReqireAttanLeave(
        params, [] {}, whileShown([this](const std::string&) {
            showProgressHudWithText("发起请假申请成功");
            requestAttanLeaveList();
            // Only a success clears the form. After a failure the reason, dates and password
            // remain for another try.
            updateHeaderView();
            BaseHelperPrompts::hideProgressHudInView(*view());
            // Needed because updateHeaderView empties the fields without calling checkValues
            // itself.
            okBtn_->setEnabled(false);
        }),
        whileShown([this](const std::string& text, int64_t code) {
            headerEndRefreshing();
            footerEndRefreshing();
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

void LeaveManageListViewController::showListFailure(int64_t code) {
    // Under the form, in what the list shows below it: the form keeps its
    // place and stays whole, and nothing scrolls.
    failureView_ = QuvUIDataPromptHelper::FailureAsTableFooter(*tableView, code, whileShown([this] {
        // The notice is taken away before the new request; if that one fails too, its failure
        // handler puts up a fresh one.
        removeListFailure();
        requestAttanLeaveList();
    }));
}

void LeaveManageListViewController::removeListFailure() {
    // The footer is cleared only if this screen's failure notice is in it, so any other footer is
    // left alone.
    if (!failureView_) return;
    failureView_ = nullptr;
    tableView->setTableFooterView(nullptr);
}

// Sets new default dates as well, counted from the present moment and not from when the screen was
// opened. The counter is written directly as 0.
void LeaveManageListViewController::updateHeaderView() {
    setupDate();
    textView_->setText("");
    passWordTextFiled_->setText("");
    textLengthLabel_->setText(counterText(0));
}

// ---- The list ----

void LeaveManageListViewController::requestAttanLeaveList() {
    sendPage(pages_.firstPage());
}

void LeaveManageListViewController::loadMore() {
    sendPage(pages_.nextPage());
}

// The one way to the server for both the first page and the following ones. The request is kept by
// value in both handlers, so each reply is judged by the request it answers even if another was
// sent meanwhile.
void LeaveManageListViewController::sendPage(LeavePages::Request request) {
    ReqAttanLeaveList query;
    query.type = 3;
    query.pageSize = AttandanceModuleData::kDefaultPageSize;
    // A first page is asked for without a date; later pages go on from the cursor that pages_
    // keeps.
    query.dt = request.firstPage ? std::nullopt : pages_.cursor();
    BaseHelperPrompts::showProgressLoadingInView(*view());
    AttandanceModuleData::sharedAttandanceModuleData()->requestAttanLeaveList(
        query, [] {}, whileShown([this, request](const LeavePages::List& page) {
            headerEndRefreshing();
            footerEndRefreshing();
            removeListFailure();
            // apply decides whether the reply still counts. If it returns false, the rows and the
            // "no more data" state stay as they are, but the refresh views and the progress sign
            // are still ended.
            if (pages_.apply(request, page)) {
                // An empty page marks the end of the list. A page with rows lifts that mark, for
                // example when the list is refreshed from the top after its end was reached.
                if (page.empty()) {
                    noticeNoMoreData();
                } else {
                    resetNoMoreData();
                }
                tableView->reloadData();
            }
            BaseHelperPrompts::hideProgressHudInView(*view());
        }),
        whileShown([this, request](const std::string& text, int64_t code) {
            headerEndRefreshing();
            footerEndRefreshing();
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
            // The notice under the form appears only when there is nothing else to show. If rows
            // are present, or a later page failed, the rows stay and the short prompt is enough.
            if (request.firstPage && pages_.rows().empty()) showListFailure(code);
        }));
}

void LeaveManageListViewController::cancelBtnClicked(int64_t leaveId) {
    platform::ui::AlertView::show(
        "提示", "确定取消请假吗?", "取消", {"确定"}, whileShown([this, leaveId](platform::ui::AlertView&, long index) {
            // Only index 1, the confirming button, goes on; any other answer leaves the request as
            // it is.
            if (index != 1) return;
            BaseHelperPrompts::showProgressLoadingInView(*view());
            AttandanceModuleData::sharedAttandanceModuleData()->requestCancelAttanLeaveById(
                leaveId, [] {}, whileShown([this, leaveId](const std::shared_ptr<RootModel>&) {
                    showProgressHudWithText("取消请假申请成功");
                    requestAttanLeaveList();
                    // The row is taken out here without waiting for the new list. The reload has
                    // to follow directly, since the number of sections has changed. After a
                    // failure the row stays.
                    pages_.removeId(leaveId);
                    tableView->reloadData();
                    BaseHelperPrompts::hideProgressHudInView(*view());
                }),
                whileShown([this](const std::string& text, int64_t code) {
                    BaseHelperPrompts::hideProgressHudInView(*view());
                    showProgressHudWithFailText(text, code);
                }));
        }));
}

// ---- Table ----

long LeaveManageListViewController::numberOfSectionsInTableView(platform::ui::TableView&) {
    return static_cast<long>(pages_.rows().size());
}

double LeaveManageListViewController::heightForRowAtIndexPath(platform::ui::TableView&, const IndexPath& path) {
    // A path beyond the rows gets height 0, and cellForRowAtIndexPath answers the same case with a
    // plain cell, so neither reads past the end.
    if (path.section >= static_cast<long>(pages_.rows().size())) return 0;
    const auto& leave = *pages_.rows()[path.section];
    // Status 0 gets 40 points more for the cancel button. With a reason 54 high the row is 224,
    // and fill puts the button at 164 to 194.
    return reasonHeightOf(leave) + (leave.status == 0 ? 170 : 130);
}

double LeaveManageListViewController::heightForHeaderInSection(platform::ui::TableView&, long section) {
    // The first header carries the list's title, so its 40 points must match the view built in
    // viewForHeaderInSection; the others are just gaps between the cards. With no requests there
    // are no sections, and the title is absent too.
    return section == 0 ? 40 : 10;
}

std::shared_ptr<View> LeaveManageListViewController::viewForHeaderInSection(platform::ui::TableView&, long section) {
    if (section != 0) return nullptr;
    auto header = View::make<View>(Rect(0, 0, parentScreenWidth(), 40));
    auto label = View::make<Label>(Rect(10, 0, parentScreenWidth() - 20, 40));
    label->setText("请假记录");
    label->setFont(Font::system(16));
    header->addSubview(label);
    return header;
}

std::shared_ptr<platform::ui::TableViewCell> LeaveManageListViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const IndexPath& path) {
    if (path.section >= static_cast<long>(pages_.rows().size())) return std::make_shared<platform::ui::TableViewCell>();
    const auto leave = pages_.rows()[path.section];
    const int layout = LeaveManageListCell::layoutOf(leave->status);
    auto cell = std::dynamic_pointer_cast<LeaveManageListCell>(
        table.dequeueReusableCellWithIdentifier(LeaveManageListCell::identifierOf(layout)));
    // The layout goes into both the cell and its reuse name; the two must agree, or later reuse
    // would bring up the wrong controls.
    if (!cell) cell = std::make_shared<LeaveManageListCell>(layout, LeaveManageListCell::identifierOf(layout));
    cell->fill(*leave);
    if (cell->cancelBtn) {
        const int64_t leaveId = leave->attanLeaveId;
        cell->cancelBtn->setTag(leaveId);
        // A reused button still has the action of its former request. Without this, one tap would
        // also ask about cancelling that other request.
        cell->cancelBtn->removeAllActions();
        // The action keeps the request's id and not its section, since sections shift when rows
        // are removed or reloaded.
        cell->cancelBtn->addAction(platform::ui::TouchUpInside,
                                   whileShown([this, leaveId](platform::ui::Control&) { cancelBtnClicked(leaveId); }));
    }
    return cell;
}

void LeaveManageListViewController::willDisplayCell(platform::ui::TableView&, platform::ui::TableViewCell& cell,
                                                    const IndexPath&) {
    cell.setBackgroundColor(Color::clear());
    // Row heights differ, so the card is built from the bounds the cell has at display time. The
    // new background view replaces the one left from earlier use.
    auto ground = View::make<View>(cell.bounds());
    ground->setBackgroundColor(Color::clear());
    auto card = View::make<View>(Rect(10, 0, cell.bounds().width() - 20, cell.bounds().height()));
    card->setBackgroundColor(Color::withWhite(1, 0.8));
    card->layer().setCornerRadius(2);
    ground->addSubview(card);
    cell.setBackgroundView(ground);
}

// Dragging the list puts away the keyboard and the date panels. A bar may have no panel, so the
// pointer is tested first.
void LeaveManageListViewController::scrollViewWillBeginDragging(platform::ui::ScrollView&) {
    textView_->resignFirstResponder();
    passWordTextFiled_->resignFirstResponder();
    for (const auto& bar : {startDateView_, endDateView_}) {
        if (auto panel = bar->datePickerView()) panel->setHidden(true);
    }
}

}  // namespace quv
