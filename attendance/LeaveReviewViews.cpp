/*
 * Draws leave requests as cards in two paged lists, one for requests awaiting confirmation and one
 * for a date range. Both lists send through one path: it copies the stored query, lets the
 * subclass adjust it, merges the reply into the shared pages, reloads the table and then calls the
 * subclass's end hook. Cards hold no list logic; their buttons pass the current request to a weak
 * delegate, which the confirmation list implements. Fields must be created before data is loaded,
 * because the history's query is read from the text of its date boxes.
 */
#include "attendance/LeaveReviewViews.h"

#include "attendance/AttandanceModuleData.h"
#include "attendance/AttendanceModels.h"
#include "attendance/AttendanceViews.h"
#include "data/RootModel.h"
#include "helpers/BaseHelperDates.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "shell/PromptViews.h"
#include "utilities/NSDateCategory.h"
#include "utilities/TzStaticHelper.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

namespace {

// The range boxes have their text parsed back with this pattern, so the date style written into
// them (2) has to stay in agreement with it.
constexpr const char* kRangeFormat = "yyyy-MM-dd";
const Color kListGrey = Color::withWhite(0.929);

double reviewScreenWidth() {
    return platform::ui::Screen::main().bounds.width();
}

std::shared_ptr<Label> rowLabel(View& parent, const Rect& frame, double size, const Color& colour) {
    auto label = View::make<Label>(frame);
    label->setFont(Font::system(size));
    label->setTextColor(colour);
    label->setBackgroundColor(Color::clear());
    parent.addSubview(label);
    return label;
}

std::shared_ptr<platform::ui::Button> rowButton(View& parent, const Rect& frame, const std::string& title,
                                                const Color& background, const Color& titleColour,
                                                const Color& border) {
    auto button = View::make<platform::ui::Button>(frame);
    button->setTitle(title);
    button->setTitleColor(titleColour);
    button->titleLabel()->setFont(Font::system(14));
    button->setBackgroundColor(background);
    button->layer().setCornerRadius(4);
    button->layer().setBorderWidth(1);
    button->layer().setBorderColor(border);
    parent.addSubview(button);
    return button;
}

std::string periodText(const AttandanceLeaveModel& leave) {
    const auto write = [](const std::optional<platform::Date>& date) {
        return NSDateCategory::transformDate(date, "MM-dd HH:mm", "yyyy-MM-dd HH:mm");
    };
    return write(leave.startdt) + " 至 " + write(leave.enddt);
}

}  // namespace

// ---- AskForLeaveDetailsCell ----

AskForLeaveDetailsCell::AskForLeaveDetailsCell(int64_t buttonType, const std::string& reuseIdentifier)
    : BaseTableViewCell(platform::ui::TableViewCellStyle::Subtitle, reuseIdentifier),
      askForLeaveButtonType(buttonType) {
    setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(Color::clear());
    // Ten points stay free on either side: a 320-point screen gives a 300-point card. The top gap
    // of 10 and the card's height of 130 add up to kHeight, 140, so the three change together.
    const double cardWidth = reviewScreenWidth() - 20;
    auto card = View::make<View>(Rect(10, 10, cardWidth, 130));
    card->setBackgroundColor(Color::white());
    contentView()->addSubview(card);
    auto avatar = View::make<platform::ui::ImageView>(Rect(10, 10, 41, 41));
    avatar->setImage(BaseHelperTheme::themeImageWithImageName("person_chat"));
    avatar->layer().setCornerRadius(20);
    card->addSubview(avatar);
    studentNameLabel = rowLabel(*card, Rect(56, 5, 90, 25), 14, Color::black());
    classNameLabel = rowLabel(*card, Rect(56, 30, 80, 25), 14, Color::withWhite(0.18));
    submitTimeLabel = rowLabel(*card, Rect(cardWidth - 100, 5, 100, 25), 13, Color::withWhite(0.604));
    // For another type both button pointers stay null. On a 300-point card the buttons span 155 to
    // 215 and 230 to 290, which leaves 10 points to the card's edge.
    if (askForLeaveButtonType == 1) {
        phoneCallButton = rowButton(*card, Rect(cardWidth - 145, 35, 60, 25), "致电", Color::withRGB255(222, 244, 254),
                                    Color::withRGB255(41, 130, 215), Color::withRGB255(188, 220, 236));
        phoneCallButton->setImage(BaseHelperTheme::imageFromBundle(std::string("Attendance"), "ask_leave_Phone"));
        certainButton = rowButton(*card, Rect(cardWidth - 70, 35, 60, 25), "知道了", Color::withRGB255(42, 132, 210),
                                  Color::white(), Color::withRGB255(42, 132, 210));
        // The action reads model_ when tapped, not when the cell is built, so a reused cell
        // reports the request it shows now. Without a living delegate the tap does nothing.
        phoneCallButton->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control&) {
            if (auto receiver = delegate.lock()) receiver->phoneCallWithAttandanceLeaveModel(model_);
        });
        certainButton->addAction(platform::ui::TouchUpInside, [this](platform::ui::Control&) {
            if (auto receiver = delegate.lock()) receiver->certainAskForLeaveWithAttandanceLeaveModel(model_);
        });
    }
    card->addSubview(View::make<DottedLineView>(Rect(5, 65, cardWidth - 10, 1), Color::withWhite(0.867)));
    rowLabel(*card, Rect(10, 71, 80, 25), 15, Color::withWhite(0.29))->setText("请假理由: ");
    excuseInfoLabel = rowLabel(*card, Rect(90, 71, cardWidth - 90, 25), 15, Color::black());
    rowLabel(*card, Rect(10, 96, 70, 25), 15, Color::withWhite(0.29))->setText("请假时间:");
    timeQuantumLabel = rowLabel(*card, Rect(80, 96, cardWidth - 85, 25), 14, Color::black());
}

// Missing fields of a model are written as empty text rather than skipped, so a reused cell does
// not keep a value from the row it showed before.
void AskForLeaveDetailsCell::setAttandanceLeaveModel(const LeaveModelPtr& model) {
    model_ = model;
    if (!model) return;
    studentNameLabel->setText(model->name.value_or(""));
    classNameLabel->setText(model->className.value_or(""));
    submitTimeLabel->setText(model->dt ? BaseHelperDates::stringFromDate(*model->dt, 9) : "");
    excuseInfoLabel->setText(model->content.value_or(""));
    timeQuantumLabel->setText(periodText(*model));
}

// ---- LeaveListView ----

LeaveListView::LeaveListView(const Rect& frame, uint64_t listType)
    : BaseTableView(frame), query_(std::make_shared<ReqAttanLeaveList>()) {
    // Type and page size are set once here. The cursor and the range belong to a single request
    // and go into a copy made by send().
    query_->type = listType;
    query_->pageSize = AttandanceModuleData::kDefaultPageSize;
    setBackgroundColor(kListGrey);
}

LeaveListView::~LeaveListView() = default;

// Called from createFields and not from the constructor, because the table needs the view's own
// shared pointer and no shared owner exists while the view is being constructed.
void LeaveListView::makeTable(const Rect& frame) {
    tableView = View::make<platform::ui::TableView>(frame);
    tableView->setBackgroundColor(kListGrey);
    tableView->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    auto self = sharedView();
    tableView->setDataSource(std::dynamic_pointer_cast<platform::ui::TableViewDataSource>(self));
    tableView->setDelegate(std::dynamic_pointer_cast<platform::ui::TableViewDelegate>(self));
    addSubview(tableView);
}

// Taking a new generation makes replies to earlier requests stale from this moment, before the new
// reply has come.
void LeaveListView::loadFirstPage() {
    send(pages_.firstPage());
}

// Keeps the current generation, so two next-page calls made before a reply share one cursor; the
// id check in apply() then drops the rows the second reply repeats.
void LeaveListView::loadNextPage() {
    send(pages_.nextPage());
}

void LeaveListView::send(LeavePages::Request request) {
    // Works on a copy so that one request's cursor and range never stay behind in query_. A first
    // page clears the cursor; a next page carries the last row's dt.
    ReqAttanLeaveList query = *query_;
    query.dt = request.firstPage ? std::nullopt : pages_.cursor();
    prepareQuery(query);
    AttandanceModuleData::sharedAttandanceModuleData()->requestAttanLeaveList(
        query, nullptr, whileShown([this, request](const LeavePages::List& page) {
            // The refresh indicator is ended before the reply is judged, so a dropped reply still
            // stops it. A dropped reply does not reach loadEnded() either, which leaves the
            // history's progress display to the newer request.
            if (request.firstPage) {
                headerEndRefreshing();
            } else {
                footerEndRefreshing();
            }
            if (!pages_.apply(request, page)) return;  // a newer first page is out
            if (request.firstPage) TzUIViewHelper::removePromptViewInView(*tableView);
            if (request.firstPage) {
                // Paging is set up only when there are rows, since an empty list has no last row
                // to give a cursor.
                if (pages_.rows().empty()) {
                    hiddenTableViewFooter();
                } else {
                    initUpPullRefreshWithBlock(weakly(&LeaveListView::loadNextPage));
                }
            } else if (page.empty()) {
                // Only an empty page marks the end. A short one does not: after 10 rows and then
                // 4, one more request has to come back empty.
                noticeNoMoreData();
            }
            tableView->reloadData();
            loadEnded();
        }),
        whileShown([this, request](const std::string& text, int64_t code) {
            // loadEnded() runs on success alone, so the progress display that the date panel's
            // Done puts up has to be taken down here as well. The rows already loaded are left as
            // they were.
            BaseHelperPrompts::hideProgressHudInView(*this);
            if (request.firstPage) {
                headerEndRefreshing();
            } else {
                footerEndRefreshing();
            }
            showProgressHudWithFailText(text, code);
            // An empty list that failed says so over the list, with its retry.
            if (!request.firstPage || !pages_.rows().empty()) return;
            // Retry goes through the pull-down refresh, as the first load does, instead of sending
            // directly. The prompt is removed first so that it does not cover the list while
            // loading.
            auto retry = whileShown([this](platform::ui::Button& button) {
                button.addAction(platform::ui::TouchUpInside, whileShown([this](platform::ui::Control&) {
                                     TzUIViewHelper::removePromptViewInView(*tableView);
                                     headerBeginRefreshing();
                                 }));
            });
            QuvUIDataPromptHelper::FailureInView(*tableView, Rect(), code, retry);
        }));
}

long LeaveListView::numberOfRowsInSection(platform::ui::TableView&, long) {
    return static_cast<long>(pages_.rows().size());
}

std::shared_ptr<platform::ui::TableViewCell> LeaveListView::cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                                  const platform::ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<AskForLeaveDetailsCell>(
        table.dequeueReusableCellWithIdentifier(AskForLeaveDetailsCell::kIdentifier));
    if (!cell) {
        cell = std::make_shared<AskForLeaveDetailsCell>(buttonType(), AskForLeaveDetailsCell::kIdentifier);
        // The cast gives null for the history list, which does not implement the cell delegate.
        // Its button type is 0, so its cells have no buttons that would need one.
        cell->delegate = std::dynamic_pointer_cast<AskForLeaveDetailsCellDelegate>(sharedView());
    }
    // The bound check covers a table that asks for a row after the pages have shrunk; such a cell
    // is returned without a new model.
    if (path.row < static_cast<long>(pages_.rows().size())) cell->setAttandanceLeaveModel(pages_.rows()[path.row]);
    return cell;
}

void LeaveListView::didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
    if (path.row < static_cast<long>(pages_.rows().size())) rowTapped(pages_.rows()[path.row]);
}

// ---- NotExamineLeaveView ----

NotExamineLeaveView::NotExamineLeaveView(const Rect& frame) : LeaveListView(frame, 1) {}

void NotExamineLeaveView::createFields() {
    makeTable(Rect(0, 0, reviewScreenWidth(), viewSize().height));
}

void NotExamineLeaveView::loadDatas() {
    // The refresh action is installed before the refresh is started, because that action is what
    // loads the first page.
    initDownPullRefreshWithBlock(weakly(&NotExamineLeaveView::loadFirstPage));
    headerBeginRefreshing();
}

// Reports the rows loaded so far, not a total from the server: two full pages give 20, and
// confirming one request then gives 19.
void NotExamineLeaveView::loadEnded() {
    if (auto receiver = delegate.lock()) receiver->updateTopInfoTotal(static_cast<int64_t>(rows().size()));
}

void NotExamineLeaveView::rowTapped(const LeaveModelPtr& leave) {
    if (auto receiver = delegate.lock()) receiver->didNotExamineLeaveViewSelectRowAtIndexPath(leave);
}

void NotExamineLeaveView::phoneCallWithAttandanceLeaveModel(const LeaveModelPtr& leave) {
    // The request is remembered even when it has no phone number and no alert follows.
    desSelectAttandanceLeaveModel = leave;
    const std::string phone = leave ? leave->phone.value_or("") : "";
    if (phone.empty()) return;
    // The number is captured by value because the alert is answered after this method has
    // returned. Index 1 is \"确定\"; any other answer, or a number that fails validation, opens
    // nothing.
    platform::ui::AlertView::show(std::nullopt, phone, "取消", {"确定"}, [phone](platform::ui::AlertView&, long index) {
        if (index != 1 || !TzStaticHelper::isValidateTelNumber(phone)) return;
        platform::ui::Application::shared()->openURL("tel://" + phone);
    });
}

void NotExamineLeaveView::certainAskForLeaveWithAttandanceLeaveModel(const LeaveModelPtr& leave) {
    if (!leave) return;
    desSelectAttandanceLeaveModel = leave;
    BaseHelperPrompts::showProgressLoadingInView(*this);
    // The id is kept rather than the row number, since the list may be reloaded or extended before
    // the reply arrives.
    const int64_t leaveId = leave->attanLeaveId;
    AttandanceModuleData::sharedAttandanceModuleData()->requestApprovalAttanLeaveByIds(
        std::to_string(leaveId), 1, nullptr, whileShown([this, leaveId](const std::shared_ptr<RootModel>&) {
            BaseHelperPrompts::hideProgressHudInView(*this);
            const auto& rows = pages_.rows();
            // The position is looked up at reply time. With ids 9, 7, 4 and 7 confirmed, i is 1,
            // the pages become 9, 4 and table row 1 is deleted. If a reload has already removed
            // the id, the table is left alone and only the count is reported.
            for (size_t i = 0; i < rows.size(); ++i) {
                if (rows[i]->attanLeaveId != leaveId) continue;
                // The pages shrink before the table update, because the table compares its row
                // count with numberOfRowsInSection when the update ends. The loop must stop
                // afterwards, as rows refers to the vector just changed.
                pages_.removeId(leaveId);
                tableView->beginUpdates();
                tableView->deleteRowsAtIndexPaths({platform::ui::IndexPath::forRow(static_cast<long>(i), 0)},
                                                  platform::ui::TableViewRowAnimation::Top);
                tableView->endUpdates();
                break;
            }
            loadEnded();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*this);
            showProgressHudWithFailText(text, code);
        }));
}

// ---- HistoricRecordLeaveView ----

HistoricRecordLeaveView::HistoricRecordLeaveView(const Rect& frame) : LeaveListView(frame, 2) {}

void HistoricRecordLeaveView::createFields() {
    const double w = reviewScreenWidth();
    // Margins of 10 at both sides and a gap of 20 make up the 40: at a width of 320 the boxes are
    // 140 wide and span 10 to 150 and 170 to 310.
    const double boxWidth = (w - 40) / 2;
    // Takes a side instead of a box because the boxes do not exist yet when the action is made;
    // the member is looked up at the tap.
    const auto opener = [this](bool left) {
        return whileShown([this, left] { datePickerButtonCilcked((left ? left_ : right_)->titleContentLabel()); });
    };
    const auto picture = BaseHelperTheme::imageFromBundle(std::string("Attendance"), "select_date");
    left_ = View::make<UtilityCombinationView>(Rect(10, 5, boxWidth, 30), picture, opener(true));
    right_ = View::make<UtilityCombinationView>(Rect(10 + boxWidth + 20, 5, boxWidth, 30), picture, opener(false));
    const platform::Date now = platform::Date::now();
    // 604800 seconds are 7 days of 24 hours.
    left_->titleContentLabel()->setText(BaseHelperDates::stringFromDate(now.addingSeconds(-604800), 2));
    right_->titleContentLabel()->setText(BaseHelperDates::stringFromDate(now, 2));
    addSubview(left_);
    addSubview(right_);
    makeTable(Rect(0, 40, w, viewSize().height - 40));
}

void HistoricRecordLeaveView::loadDatas() {
    initDownPullRefreshWithBlock(weakly(&HistoricRecordLeaveView::loadFirstPage));
    headerBeginRefreshing();
}

// The box labels are the only store of the range, so it is parsed again for every request, next
// pages included.
void HistoricRecordLeaveView::prepareQuery(ReqAttanLeaveList& query) {
    query.begin = BaseHelperDates::getDateFromString(left_->titleContentLabel()->text(), kRangeFormat);
    query.end = BaseHelperDates::getDateFromString(right_->titleContentLabel()->text(), kRangeFormat);
}

// Ends the progress display started by Done; it also runs after a plain pull-down, which starts
// none here.
void HistoricRecordLeaveView::loadEnded() {
    BaseHelperPrompts::hideProgressHudInView(*this);
}

void HistoricRecordLeaveView::rowTapped(const LeaveModelPtr& leave) {
    if (auto receiver = delegate.lock()) receiver->didHistoricRecordLeaveViewSelectRowAtIndexPath(leave);
}

void HistoricRecordLeaveView::datePickerButtonCilcked(const std::shared_ptr<Label>& label) {
    // One panel serves both boxes, and this label decides which of them a change is written to. It
    // is set before the panel is built or shown again.
    selectedLabel_ = label;
    if (!datePickerView_) {
        const double top = platform::ui::Screen::main().bounds.height() - 20 - 44 - 260;
        datePickerView_ = View::make<DatePickerViewControl>(Rect(0, top, reviewScreenWidth(), 260),
                                                            DatePickerViewControl::kYearStyle);
        datePickerView_->datePicker()->setMode(platform::ui::DatePickerMode::DateAndTime);
        datePickerView_->delegate = std::dynamic_pointer_cast<DatePickerViewControlDelegate>(sharedView());
        datePickerView_->datePicker()->addAction(platform::ui::ValueChanged,
                                                 weakly(&HistoricRecordLeaveView::datePickerValueChanged));
    }
    if (!datePickerView_->superview()) addSubview(datePickerView_);
    // A label that belongs to neither box still becomes the target, but the picker keeps its date.
    // For a box, the picker moves to the date shown there, or stays put if the text does not
    // parse.
    if (label != left_->titleContentLabel() && label != right_->titleContentLabel()) return;
    if (auto shown = BaseHelperDates::getDateFromString(label->text(), kRangeFormat)) {
        datePickerView_->datePicker()->setDate(*shown);
    }
}

void HistoricRecordLeaveView::datePickerValueChanged() {
    if (selectedLabel_) {
        selectedLabel_->setText(BaseHelperDates::stringFromDate(datePickerView_->datePicker()->date(), 2));
    }
}

bool HistoricRecordLeaveView::doneSelectDatePickerViewControl(DatePickerViewControl&) {
    // The date is written first because prepareQuery() reads the label: if Done is pressed without
    // turning the wheel, the picker's date still reaches the box and the query. Loading a first
    // page then overtakes requests sent for the former range.
    datePickerValueChanged();
    BaseHelperPrompts::showProgressLoadingInView(*this);
    loadFirstPage();
    return true;
}

}  // namespace quv
