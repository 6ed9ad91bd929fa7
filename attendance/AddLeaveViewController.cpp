/*
 * Lets a teacher request leave on behalf of students and lists the requests in one table: section
 * 0 is the form, section 1 the records. The address book and the date panel hand their choices
 * back through delegate calls, which store them in members and reload the table, so the form rows
 * are redrawn from those members. Sending the form joins the chosen person ids into one request
 * and, on success, clears the form and loads the first page again. Records come page by page
 * through pages_, which takes in the replies and supplies the cursor for the next page. Record
 * cells compute their own height and layout from the same one-line reason height, so those sums
 * must be changed together.
 */
#include "attendance/AddLeaveViewController.h"

#include <map>

#include "attendance/AttandanceModuleData.h"
#include "attendance/AttendanceModels.h"
#include "contacts/ContactModels.h"
#include "data/RootModel.h"
#include "helpers/AddressBookHelper.h"
#include "helpers/BaseHelperDates.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperText.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Text.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "views/buttons/NbButton.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::IndexPath;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(AddLeaveViewController)

namespace {

// The tags let cellForRowAtIndexPath check whether a form cell already holds the reason field or
// the submit button, so each must differ from the tag of any other view in those cells.
constexpr int64_t kReasonTag = 1000;
constexpr int64_t kSubmitTag = 999;
const Color kRowGround = Color::withRGB255(246, 245, 244);
const Color kLightGrey = Color::withWhite(0.667);

double addLeaveScreenWidth() {
    return platform::ui::Screen::main().bounds.width();
}

// This exact string also serves as the mark of an untouched field: textViewShouldBeginEditing and
// addLeave compare the field's text with it, so showHint must set precisely this text.
std::string hintText() {
    return std::string(AddLeaveViewController::kReasonText) + AddLeaveViewController::kReasonHint;
}

// A missing date gives an empty string, so a record's line then shows its caption alone.
std::string minuteText(const std::optional<platform::Date>& date) {
    return date ? BaseHelperDates::stringFromDate(*date, 4) : "";
}

// The height of the reason's one line as the row shows it (its first line,
// ending in an ellipsis at the label's width): a reason as big as a reply
// may carry is not laid out whole for it.
double reasonLineHeight(const AttandanceLeaveModel& leave) {
    platform::ui::TextStyle style;
    style.font = Font::system(13);
    style.numberOfLines = 1;
    style.lineBreak = platform::ui::LineBreakMode::TruncateTail;
    // The width must equal that of reasonLabel: the card is the screen less 20, and the label is
    // the card less 105. On a screen 375 wide that is 355 and then 250. A record without a reason
    // is measured as one space, which keeps the row a line high.
    return platform::ui::TextLayout(leave.content.value_or(" "), style, addLeaveScreenWidth() - 20 - 105).size().height;
}

std::shared_ptr<Label> cardLabel(View& parent, const Rect& frame, const Color& colour = Color::black()) {
    auto label = View::make<Label>(frame);
    label->setFont(Font::system(13));
    label->setTextColor(colour);
    parent.addSubview(label);
    return label;
}

}  // namespace

// ---- LeaveInfoCell ----

LeaveInfoCell::LeaveInfoCell(const std::string& reuseIdentifier)
    : BaseTableViewCell(platform::ui::TableViewCellStyle::Default, reuseIdentifier) {
    setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(kRowGround);
    // The card keeps 10 points free on either side. The width is taken once here, and the later
    // layout in setupContentWithModel reuses it.
    width_ = addLeaveScreenWidth() - 20;
    backView_ = View::make<View>(Rect(10, 0, width_, 125));
    backView_->setBackgroundColor(Color::white());
    contentView()->addSubview(backView_);
    beginLabel = cardLabel(*backView_, Rect(10, 10, 200, 20));
    endLabel = cardLabel(*backView_, Rect(10, 30, 200, 20));
    cardLabel(*backView_, Rect(10, 50, 65, 20), kLightGrey)->setText("请假理由：");
    reasonLabel = cardLabel(*backView_, Rect(75, 50, width_ - 105, 20));
    // From here down the vertical positions are provisional: setupContentWithModel moves the
    // person line, the call button, the divider and the cancel strip to fit under the reason.
    personLabel = cardLabel(*backView_, Rect(10, 70, 200, 20));
    phoneBtn = View::make<platform::ui::Button>(Rect(width_ - 70, 70, 60, 22));
    phoneBtn->setTitle("致电");
    phoneBtn->titleLabel()->setFont(Font::system(13));
    phoneBtn->setImage(BaseHelperTheme::themeImageWithImageName("send_phone_icon"));
    // The insets leave the icon 15 points of the button's 60 in width (60 - 5 - 40) and 18 of its
    // 22 in height, which keeps room for the title beside it.
    phoneBtn->setImageEdgeInsets({2, 5, 2, 40});
    phoneBtn->layer().setCornerRadius(4);
    backView_->addSubview(phoneBtn);
    lineView_ = View::make<View>(Rect(0, 95, width_, 1));
    lineView_->setBackgroundColor(kRowGround);
    backView_->addSubview(lineView_);
    cancelBtn = View::make<platform::ui::Button>(Rect(0, 96, width_, 30));
    cancelBtn->setTitle("取消请假");
    cancelBtn->titleLabel()->setFont(Font::system(13));
    cancelBtn->setTitleColor(BaseHelperTheme::currentThemeColor());
    backView_->addSubview(cancelBtn);
    // Added last, so the mark lies over the card's other views in the top right corner.
    cancelImageView = View::make<platform::ui::ImageView>(Rect(width_ - 60, 0, 60, 60));
    cancelImageView->setImage(BaseHelperTheme::themeImageWithImageName("leave_cancel"));
    backView_->addSubview(cancelImageView);
}

// A request can be cancelled until its end time is reached; at the very millisecond of the end it
// already counts as ended. One without an end time counts as ended too, so it gets no cancel
// strip. The answer depends on the clock, so the same record can give a different height and
// layout at a later reload.
bool LeaveInfoCell::isCancellable(const AttandanceLeaveModel& leave) {
    const bool ended = !leave.enddt || platform::Date::now().millisSince1970() >= leave.enddt->millisSince1970();
    return leave.status != 3 && !ended;
}

// The reason starts at 50, the person line follows 5 below it and takes 25 more, so the card needs
// the reason's height plus 80. Another 10 is the gap to the next card, and the cancel strip adds
// 30. Any change to the offsets in setupContentWithModel has to be repeated here.
double LeaveInfoCell::heightForCellWithModel(const AttandanceLeaveModel& leave) {
    return reasonLineHeight(leave) + 90 + (isCancellable(leave) ? 30 : 0);
}

// Cells are reused, so every text, frame, hidden flag and colour that depends on the record is set
// on each call, in both directions; a value set for one case only would linger from the row shown
// before.
void LeaveInfoCell::setupContentWithModel(const AttandanceLeaveModel& leave) {
    const auto line = [](const std::string& caption, const std::string& value) {
        return BaseHelperText::setSourceString(caption + value, value, Font::system(13), Color::black(),
                                               Font::system(13), kLightGrey);
    };
    beginLabel->setAttributedText(line("开始时间：", minuteText(leave.startdt)));
    endLabel->setAttributedText(line("结束时间：", minuteText(leave.enddt)));
    personLabel->setAttributedText(line("被申请人：", leave.parentName.value_or("")));
    reasonLabel->setText(leave.content.value_or(""));
    const double h = reasonLineHeight(leave);
    Rect reason = reasonLabel->frame();
    reason.size.height = h;
    reasonLabel->setFrame(reason);
    // With a reason 16 high, the label ends at 66, the person line and call button start at 71,
    // the divider lies at 96 and the cancel strip starts at 97.
    const double personTop = reason.maxY() + 5;
    personLabel->setFrame(Rect(10, personTop, 200, 20));
    phoneBtn->setFrame(Rect(width_ - 70, personTop, 60, 22));
    lineView_->setFrame(Rect(0, personTop + 25, width_, 1));
    cancelBtn->setFrame(Rect(0, personTop + 26, width_, 30));
    // A cancelled request that has not ended keeps no cancel strip either
    // (its row height leaves it out); it shows the cancelled mark.
    const bool cancellable = isCancellable(leave);
    const bool cancelled = leave.status == 3;
    cancelBtn->setHidden(!cancellable);
    lineView_->setHidden(!cancellable);
    cancelImageView->setHidden(!cancelled);
    // Three cases result. A request still open has the cancel strip and a working call button; a
    // cancelled one has the mark and a working call button, even after its end; one that ended
    // without being cancelled has neither strip nor mark, and its call button is disabled and
    // grey.
    const bool callable = cancellable || cancelled;
    phoneBtn->setEnabled(callable);
    phoneBtn->setTitleColor(callable ? BaseHelperTheme::currentThemeColor() : kLightGrey);
    phoneBtn->setBackgroundColor(callable ? Color::withRGB255(225, 247, 255) : kRowGround);
    // Always 10 less than heightForCellWithModel gives: for a reason 16 high the card is 126 in a
    // row of 136 with the strip, and 96 in a row of 106 without it. That difference is the visible
    // gap between cards.
    backView_->setFrame(Rect(10, 0, width_, h + (cancellable ? 110 : 80)));
}

// ---- The screen contract ----

void AddLeaveViewController::createFields() {
    const double w = addLeaveScreenWidth();
    tableView = View::make<platform::ui::TableView>(Rect(0, 0, w, screenSize.height));
    // The field and the submit button are members made once, while the form's cells are made anew
    // on each request. The typed reason therefore survives the many reloads of the table.
    textView_ = View::make<platform::ui::TextView>(Rect(10, 0, w, 90));
    textView_->setTag(kReasonTag);
    textView_->setFont(Font::system(14));
    summitBtn_ = NbButton::buttonWithFrame(Rect(10, 25, w - 20, 35), 0, whileShown([this] { addLeave(); }));
    summitBtn_->setTag(kSubmitTag);
}

void AddLeaveViewController::createViews() {
    setTitle("代学生请假");
    tableView->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::SingleLine);
    tableView->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    BaseHelperText::setExtraCellLineHidden(*tableView);
    view()->addSubview(tableView);
    showHint();
    summitBtn_->layer().setCornerRadius(4);
    summitBtn_->setClipsToBounds(true);
    summitBtn_->setTitle("确定请假");
    summitBtn_->titleLabel()->setFont(Font::boldSystem(13));
    summitBtn_->setTitleColor(Color::white());
    summitBtn_->setTitleColor(Color::withRGB255(0, 0, 255), platform::ui::StateSelected);
    summitBtn_->setBackgroundColor(BaseHelperTheme::currentThemeColor());
}

void AddLeaveViewController::createEvents() {
    textView_->delegate = asDelegate<platform::ui::TextViewDelegate>();
    initDownPullRefreshWithBlock(whileShown([this] { loadLeaveList(); }));
    initUpPullRefreshWithBlock(whileShown([this] { loadMoreLeaveList(); }));
    // Nothing else here asks for the first page when the screen opens, so it depends on this
    // refresh running the block registered above; keep this call after both registrations.
    headerBeginRefreshing();
}

void AddLeaveViewController::viewWillDisappear(bool animated) {
    BaseTableViewLogicViewController::viewWillDisappear(animated);
    // The panel outlives a single use, so it may exist without being on the screen; the superview
    // tells whether there is anything to dismiss.
    if (datePickerView_ && datePickerView_->superview()) datePickerView_->dissMissDatePickerView();
}

// ---- The form ----

void AddLeaveViewController::showHint() {
    // The hint is real text in the field, not a placeholder, so code that reads the field has to
    // compare it with hintText first.
    textView_->setText(hintText());
    textView_->setTextColor(Color::black());
}

// No person gives the prompt, one gives the name alone, and more give the first two and the total:
// with A, B and C chosen the row reads "A、B...等3人". A person without a name leaves an empty place
// but is still counted.
std::string AddLeaveViewController::nameString() const {
    if (selectedPersons_.empty()) return "选择通知学生家长";
    const std::string first = selectedPersons_[0]->name.value_or("");
    if (selectedPersons_.size() == 1) return first;
    return first + "、" + selectedPersons_[1]->name.value_or("") + "...等" + std::to_string(selectedPersons_.size()) +
           "人";
}

void AddLeaveViewController::navigationToAddressbook() {
    std::map<std::string, std::string> chosen;
    // The ids alone matter, as keys; the values are left empty. They let the address book know who
    // is already chosen.
    for (const auto& person : selectedPersons_) chosen[std::to_string(person->personId)] = "";
    std::weak_ptr<AddressBookViewControllerDelegate> receiver = asDelegate<AddressBookViewControllerDelegate>();
    const std::string classText = classId;
    // The block captures the locals by reference, so it is valid only until this method returns
    // and must not be stored. The delegate goes in as a weak pointer, so the parameters do not
    // keep this screen alive.
    RouteHelper::navigationToVCWithSelf(sharedController(), "AddressBookViewController",
                                        [&](RouteParameters& parameters) {
                                            parameters["delegate"] = receiver;
                                            parameters["isFromMain"] = false;
                                            parameters["isEdit"] = true;
                                            parameters["MaxPersonCount"] = kMaxPersons;
                                            parameters["contactType"] = kParentsOfClass;
                                            parameters["classId"] = classText;
                                            // With nobody chosen the key is left out altogether
                                            // instead of holding an empty map.
                                            if (!chosen.empty()) parameters["personIdsDic"] = chosen;
                                        });
}

void AddLeaveViewController::choosePersons(const PersonList& persons) {
    // The new list replaces the old one and is not merged with it, so a person left out of it is
    // dropped.
    selectedPersons_ = persons;
    tableView->reloadData();
}

bool AddLeaveViewController::textViewShouldBeginEditing(platform::ui::TextView& view) {
    // Only the untouched hint is swapped for the bare caption; a reason already typed is kept when
    // the field is entered again.
    if (view.text() == hintText()) {
        view.setText(kReasonText);
        view.setFont(Font::system(14));
        view.setTextColor(Color::black());
    }
    return true;
}

// Takes the panel away together with the mask, without storing a date, so the form keeps what it
// had.
void AddLeaveViewController::hideMaskButton(platform::ui::View& mask) {
    mask.removeFromSuperview();
    if (datePickerView_ && datePickerView_->superview()) datePickerView_->removeFromSuperview();
}

// The index is the form row that was tapped, 2 for the beginning and 3 for the end. One panel
// serves both rows and is created at the first use, so its tag and both limits must be set again
// at every opening, or those of the other row would still hold.
void AddLeaveViewController::openDatePanel(int64_t index) {
    if (!datePickerView_) {
        const Rect screen = platform::ui::Screen::main().bounds;
        datePickerView_ = View::make<DatePickerViewControl>(Rect(0, screen.height() - 260, screen.width(), 260),
                                                            DatePickerViewControl::kYearStyle);
        datePickerView_->delegate = asDelegate<DatePickerViewControlDelegate>();
        datePickerView_->datePicker()->setMode(platform::ui::DatePickerMode::DateAndTime);
    }
    const platform::Date now = platform::Date::now();
    datePickerView_->datePicker()->setTag(index);
    // The two dates bound each other: the beginning may be picked from now up to the chosen end,
    // the end from the chosen beginning onward with no upper limit. The row indexes were stored by
    // cellForRowAtIndexPath when it built these rows.
    if (index == leaveBeginIndex_) {
        datePickerView_->setMinDate(now);
        datePickerView_->setMaxDate(leaveEndDate_);
    } else {
        datePickerView_->setMinDate(leaveBeginDate_);
        datePickerView_->setMaxDate(std::nullopt);
    }
    datePickerView_->showDatePicker();
}

bool AddLeaveViewController::doneSelectDatePickerViewControl(DatePickerViewControl& panel) {
    const platform::Date chosen = panel.datePicker()->date();
    // The tag set in openDatePanel is what tells which of the two dates was picked; the reload
    // then writes it into its row.
    const int64_t index = panel.datePicker()->tag();
    if (index == leaveBeginIndex_) {
        leaveBeginDate_ = chosen;
    } else if (index == leaveEndIndex_) {
        leaveEndDate_ = chosen;
    }
    tableView->reloadData();
    return true;
}

// The check for chosen persons comes before the loading prompt, so the early return leaves no
// prompt behind. After that point both replies have to hide it.
void AddLeaveViewController::addLeave() {
    if (selectedPersons_.empty()) {
        showProgressHudWithText("请选择代请假学生");
        return;
    }
    // Keeps the hint from being sent as the reason: an untouched field sends just the caption
    // text.
    if (textView_->text() == hintText()) textView_->setText(kReasonText);
    BaseHelperPrompts::showProgressLoadingInView(*view());
    ReqAttanLeaveParams params;
    params.cid = classId;
    params.content = textView_->text();
    params.startdt = leaveBeginDate_;
    params.enddt = leaveEndDate_;
    std::string ids;
    // Joins the ids with commas and no trailing one: persons 12 and 15 give "12,15".
    for (const auto& person : selectedPersons_) {
        if (!ids.empty()) ids += ",";
        ids += std::to_string(person->personId);
    }
    params.userIds = ids;
    AttandanceModuleData::sharedAttandanceModuleData()->requestTeacherReqireAttanLeave(
        params, nullptr, whileShown([this](const std::string&) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithText("代请假成功");
            // The form is cleared on success alone; after a failure the persons, the reason and
            // the dates stay, so the teacher can send again. Loading the first page afterwards
            // brings the list up to date.
            resetUI();
            loadLeaveList();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

void AddLeaveViewController::resetUI() {
    // The chosen dates are not touched here and stay in the form for the next request.
    selectedPersons_.clear();
    showHint();
    tableView->reloadData();
}

// ---- The list ----

void AddLeaveViewController::loadLeaveList() {
    sendPage(pages_.firstPage());
}

void AddLeaveViewController::loadMoreLeaveList() {
    sendPage(pages_.nextPage());
}

void AddLeaveViewController::sendPage(LeavePages::Request request) {
    ReqAttanLeaveList query;
    query.type = 4;
    query.pageSize = AttandanceModuleData::kDefaultPageSize;
    // A first page is asked for without a cursor; a later one continues from the cursor pages_
    // holds at the moment of sending.
    query.dt = request.firstPage ? std::nullopt : pages_.cursor();
    AttandanceModuleData::sharedAttandanceModuleData()->requestAttanLeaveList(
        query, nullptr, whileShown([this, request](const LeavePages::List& page) {
            // The request is captured by value and handed back with its reply, so pages_ can tell
            // which request the rows answer. Its result decides whether the table is reloaded.
            if (pages_.apply(request, page)) tableView->reloadData();
            // The refresh indicator must be ended whatever apply returned, and likewise on
            // failure, and it has to be the one that belongs to the request: the header for a
            // first page, the footer for a later one.
            if (request.firstPage) {
                headerEndRefreshing();
            } else {
                footerEndRefreshing();
            }
        }),
        whileShown([this, request](const std::string& text, int64_t) {
            showProgressHudWithText(text);
            if (request.firstPage) {
                headerEndRefreshing();
            } else {
                footerEndRefreshing();
            }
        }));
}

void AddLeaveViewController::cancelLeave(int64_t row) {
    // The row was fixed when the cell was built and the list may have shrunk since, so it is
    // checked before use.
    if (row < 0 || row >= static_cast<int64_t>(pages_.rows().size())) return;
    const int64_t leaveId = pages_.rows()[row]->attanLeaveId;
    AttandanceModuleData::sharedAttandanceModuleData()->requestCancelAttanLeaveById(
        leaveId, nullptr, whileShown([this, leaveId](const std::shared_ptr<RootModel>&) {
            // The reply removes the record by its id, not by its row: if a refresh has put one new
            // record on top while the request ran, the record from row 2 is now in row 3, and
            // removing row 2 would drop another one.
            pages_.removeId(leaveId);
            tableView->reloadData();
            showProgressHudWithText("取消成功");
        }),
        whileShown([this](const std::string& text, int64_t) { showProgressHudWithText(text); }));
}

void AddLeaveViewController::makePhone(int64_t row) {
    if (row < 0 || row >= static_cast<int64_t>(pages_.rows().size())) return;
    // A record without a number passes an empty string on, so handling that case is left to the
    // helper.
    AddressBookHelper::callPhoneWithPhone(progressHud(), pages_.rows()[row]->phone.value_or(""));
}

// ---- Table ----

long AddLeaveViewController::numberOfRowsInSection(platform::ui::TableView&, long section) {
    // The 5 form rows are persons, reason, beginning, end and submit button, in that order;
    // heights, cells and taps below all rely on these positions.
    return section == 0 ? 5 : static_cast<long>(pages_.rows().size());
}

double AddLeaveViewController::heightForRowAtIndexPath(platform::ui::TableView&, const IndexPath& path) {
    if (path.section == 1) {
        // Uses the same records as setupContentWithModel; a row past the end of the list gets no
        // height instead of reading outside it.
        return path.row < static_cast<long>(pages_.rows().size())
                   ? LeaveInfoCell::heightForCellWithModel(*pages_.rows()[path.row])
                   : 0;
    }
    // 90 is the height of the reason field. The submit row's 85 is the button's 35 with 25 above
    // and below it.
    if (path.row == 1) return 90;
    if (path.row == 4) return 85;
    return 40;
}

double AddLeaveViewController::heightForHeaderInSection(platform::ui::TableView&, long section) {
    // The same condition as in viewForHeaderInSection, so the title and its space appear and
    // vanish together when the last record goes or the first one comes.
    return section == 1 && !pages_.rows().empty() ? 40 : 0;
}

std::shared_ptr<View> AddLeaveViewController::viewForHeaderInSection(platform::ui::TableView&, long section) {
    if (section != 1 || pages_.rows().empty()) return nullptr;
    auto header = View::make<View>(Rect(0, 0, addLeaveScreenWidth(), 40));
    header->setBackgroundColor(kRowGround);
    auto label = View::make<Label>(Rect(20, 10, 80, 20));
    label->setText("请假记录");
    label->setFont(Font::system(13));
    label->setTextColor(Color::darkGray());
    header->addSubview(label);
    return header;
}

std::shared_ptr<platform::ui::TableViewCell> AddLeaveViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const IndexPath& path) {
    if (path.section == 1) {
        auto cell = std::dynamic_pointer_cast<LeaveInfoCell>(
            table.dequeueReusableCellWithIdentifier(LeaveInfoCell::kIdentifier));
        if (!cell) cell = std::make_shared<LeaveInfoCell>(LeaveInfoCell::kIdentifier);
        const int64_t row = path.row;
        cell->cancelBtn->setTag(row);
        cell->phoneBtn->setTag(row);
        // A reused cell still carries the actions of the row it showed before. Without removing
        // them, one tap would cancel or call for the earlier row as well.
        cell->cancelBtn->removeAllActions();
        cell->phoneBtn->removeAllActions();
        cell->cancelBtn->addAction(platform::ui::TouchUpInside,
                                   whileShown([this, row](platform::ui::Control&) { cancelLeave(row); }));
        cell->phoneBtn->addAction(platform::ui::TouchUpInside,
                                  whileShown([this, row](platform::ui::Control&) { makePhone(row); }));
        if (row < static_cast<int64_t>(pages_.rows().size())) cell->setupContentWithModel(*pages_.rows()[row]);
        return cell;
    }
    // Form cells are made new each time and not dequeued, so the pictures added by the accessory
    // helper cannot pile up in a reused cell.
    auto cell = std::make_shared<platform::ui::TableViewCell>(platform::ui::TableViewCellStyle::Subtitle, "leaveCell");
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    cell->textLabel()->setTextColor(kLightGrey);
    cell->textLabel()->setFont(Font::boldSystem(13));
    const double w = addLeaveScreenWidth();
    const auto accessory = [&](const std::shared_ptr<platform::ui::Image>& picture) {
        auto image = View::make<platform::ui::ImageView>(Rect(w - 35, 10, 20, 20));
        image->setContentMode(platform::ui::ContentMode::Center);
        image->setImage(picture);
        cell->contentView()->addSubview(image);
    };
    switch (path.row) {
        case 0:
            cell->textLabel()->setText(nameString());
            accessory(BaseHelperTheme::themeImageWithImageName("chat_icon_add"));
            break;
        case 1:
            if (!cell->contentView()->viewWithTag(kReasonTag)) cell->contentView()->addSubview(textView_);
            break;
        case 2:
            // openDatePanel and doneSelectDatePickerViewControl compare against this index, so it
            // must equal the row's own number, which didSelectRowAtIndexPath passes on.
            leaveBeginIndex_ = 2;
            cell->textLabel()->setText(leaveBeginDate_ ? minuteText(leaveBeginDate_) : "请输入请假开始时间");
            accessory(BaseHelperTheme::themeImageWithImageName("select_date"));
            break;
        case 3:
            leaveEndIndex_ = 3;
            cell->textLabel()->setText(leaveEndDate_ ? minuteText(leaveEndDate_) : "请输入请假结束时间");
            accessory(BaseHelperTheme::themeImageWithImageName("select_date"));
            break;
        default:
            if (!cell->contentView()->viewWithTag(kSubmitTag)) cell->contentView()->addSubview(summitBtn_);
            break;
    }
    return cell;
}

void AddLeaveViewController::didSelectRowAtIndexPath(platform::ui::TableView&, const IndexPath& path) {
    // Ends editing for a tap on any row, records included, before a panel or another screen opens,
    // so the keyboard does not stay up over it.
    view()->endEditing(true);
    if (path.section != 0) return;
    if (path.row == 0) navigationToAddressbook();
    if (path.row == 2 || path.row == 3) openDatePanel(path.row);
}

void AddLeaveViewController::scrollViewWillBeginDragging(platform::ui::ScrollView&) {
    // Dragging the table puts the keyboard away; the text typed so far stays in the field.
    textView_->resignFirstResponder();
}

}  // namespace quv
