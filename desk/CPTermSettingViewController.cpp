/*
 * Works from the two rows in funcDataList_, where position gives the meaning: row 0 is the start
 * and row 1 the end, both held as day texts. A picked date travels from the panel through
 * comfirmPicker and refusalOfDate into its row, and then to the table, the week line and the disk.
 * The server's default dates enter the rows without that check. totalWeeks_ caches the last count
 * that could be worked out, and popViewController passes it on.
 */
#include "desk/CPTermSettingViewController.h"

#include "desk/DeskLook.h"
#include "desk/DeskMainViewController.h"
#include "desk/MainIndexModuleData.h"
#include "helpers/BaseHelperPrompts.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "shell/base/ScreenClass.h"
#include "study/CPModuleData.h"
#include "utilities/NSDateCategory.h"
#include "utilities/NSStringCategory.h"
#include "views/rows/TzNameValue.h"

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(CPTermSettingViewController)

namespace {

constexpr const char* kTermDayPattern = "yyyy-MM-dd";
constexpr double kTermSecondsPerDay = 86400;

// An empty or unreadable text gives nullopt, which callers take as a date that is not set.
std::optional<platform::Date> termDayOf(const std::string& text) {
    if (NSStringCategory::isEmpty(text)) return std::nullopt;
    return platform::DateFormatter(kTermDayPattern).parse(NSStringCategory::trimWithSpace(text));
}

std::string termDayText(platform::Date date) {
    return platform::DateFormatter(kTermDayPattern).format(date);
}

// Whole days from one day to another, truncated toward zero.
std::optional<int64_t> termDaysBetween(const std::string& start, const std::string& end) {
    auto from = termDayOf(start);
    auto to = termDayOf(end);
    if (!from || !to) return std::nullopt;
    // An end before the start gives a negative count, which refusalOfDate then treats as too short
    // a term.
    return static_cast<int64_t>(to->timeIntervalSince(*from) / kTermSecondsPerDay);
}

// A default date of the server (milliseconds) as a day text.
std::string termDayOfMillis(int64_t millis) {
    // The integer division drops the part below a second: 1999 becomes 1000.
    return termDayText(platform::Date::fromMillis(millis / 1000 * 1000));
}

// A null row and a row without a value both read as empty text, so the date helpers treat them
// alike.
std::string termValueOf(const std::shared_ptr<TzNameValueModel>& row) {
    return row ? row->val.value_or("") : "";
}

}  // namespace

std::optional<int64_t> CPTermSettingViewController::totalWeeksBetween(const std::string& start,
                                                                      const std::string& end) {
    auto days = termDaysBetween(start, end);
    if (!days) return std::nullopt;
    // Part weeks are dropped: 34 days give 4 weeks and 35 give 5.
    return *days / 7;
}

// The dates are compared with today as strings, which follows the calendar because the pattern
// puts the year first and pads with zeros: month 09 sorts before month 10. Today itself is refused
// for both rows. The limits are inclusive, so 35 and 175 days pass while 34 and 176 do not. If the
// other row has no readable date, the length checks are skipped, which lets the first of two empty
// rows be filled. Any row other than 0 and 1 is accepted unchecked.
std::optional<std::string> CPTermSettingViewController::refusalOfDate(int64_t row, const std::string& picked,
                                                                      const std::string& other,
                                                                      const std::string& today) {
    if (row == 0) {
        if (!(picked < today)) return kStartNotBeforeTodayText;
        auto days = termDaysBetween(picked, other);
        if (days && *days < kShortestTermDays) return kStartTooLateText;
        if (days && *days > kLongestTermDays) return kTooLongText;
    } else if (row == 1) {
        if (!(picked > today)) return kEndNotAfterTodayText;
        // The arguments are swapped compared with the start row, so that the count still runs from
        // start to end.
        auto days = termDaysBetween(other, picked);
        if (days && *days < kShortestTermDays) return kEndTooEarlyText;
        if (days && *days > kLongestTermDays) return kTooLongText;
    }
    return std::nullopt;
}

void CPTermSettingViewController::createViews() {
    setTitle(kTitle);
    // Loaded before the layout, since the table's height is taken from the number of rows.
    getFuncDataList();
    const double width = screenSize.width;
    view()->setBackgroundColor(Color::withRGB255(249, 248, 247));

    // Two rows give a height of 88. The views below are stacked from there: the week line at 101,
    // the tip at 125 and the button at 180.
    const double tableHeight = static_cast<double>(funcDataList_.size()) * kRowHeight;
    mainTableView_ = View::make<platform::ui::TableView>(Rect{0, 0, width, tableHeight});
    mainTableView_->setScrollEnabled(false);
    mainTableView_->setDataSource(self<CPTermSettingViewController>());
    mainTableView_->setDelegate(self<CPTermSettingViewController>());
    view()->addSubview(mainTableView_);

    auto weekLine = currentTermWeekLabel();
    weekLine->setFrame(Rect{0, mainTableView_->frame().maxY() + 13, 200, 14});
    view()->addSubview(weekLine);

    tipLable_ = View::make<platform::ui::Label>(Rect{10, weekLine->frame().maxY() + 10, width - 20, 40});
    tipLable_->setFont(platform::ui::Font::system(12));
    tipLable_->setNumberOfLines(0);
    tipLable_->setTextColor(Color::withRGBA(0.537, 0.541, 0.529));
    tipLable_->setText(kTipText);
    view()->addSubview(tipLable_);

    const Color grey = Color::withWhite(0.396);
    defaultSetBtn_ = View::make<platform::ui::Button>(Rect{30, tipLable_->frame().maxY() + 15, width - 60, 40});
    defaultSetBtn_->setBackgroundColor(Color::white());
    defaultSetBtn_->layer().setBorderWidth(1);
    defaultSetBtn_->layer().setBorderColor(grey);
    defaultSetBtn_->setTitle(std::string(kDefaultButtonTitle));
    defaultSetBtn_->setTitleColor(grey);
    view()->addSubview(defaultSetBtn_);

    // Comes last because it reads the rows and moves the week line, which must already have its
    // vertical place.
    setCurrentTermWeekLabelText();
}

// Needs the button that createViews makes, so it must run after it.
void CPTermSettingViewController::createEvents() {
    defaultSetBtn_->addAction(platform::ui::TouchUpInside, weakly(&CPTermSettingViewController::defaultSetBtnClicked));
    // The same flag decides in storeRecordAsItChanges whether a picked date is stored at once. The
    // two must stay opposite: with the save button, a pick waits for saveWeekSetting.
    if (DeskLook::current().termSettingsSaveButton) {
        navItemIsLeft(false, std::string(kSaveTitle), weakly(&CPTermSettingViewController::saveWeekSetting));
    }
}

std::shared_ptr<platform::ui::Label> CPTermSettingViewController::currentTermWeekLabel() {
    if (!currentTermWeekLabel_) {
        currentTermWeekLabel_ = View::make<platform::ui::Label>(Rect{0, 0, 200, 14});
        currentTermWeekLabel_->setFont(platform::ui::Font::system(16));
        currentTermWeekLabel_->setTextColor(Color::withRGB255(47, 124, 178));
    }
    return currentTermWeekLabel_;
}

// The order matters: defaultSetBtnClicked takes entry 0 as the start and entry 1 as the end.
std::vector<std::shared_ptr<TzNameValueModel>> CPTermSettingViewController::recordOfDefaultDates(
    const DefaultTermDates& dates) {
    return {TzNameValueModel::createModelWithModelId("1", std::string(kStartName), termDayOfMillis(dates.startMillis)),
            TzNameValueModel::createModelWithModelId("2", std::string(kEndName), termDayOfMillis(dates.endMillis))};
}

void CPTermSettingViewController::getFuncDataList() {
    auto stored = CPModuleData::getSchoolSettingModelListFromDisk();
    if (stored && !stored->empty()) {
        // A stored list is taken whatever its length, which is why the methods that index rows 0
        // and 1 check the size first.
        funcDataList_ = *stored;
        return;
    }
    funcDataList_ = {TzNameValueModel::createModelWithModelId("1", std::string(kStartName), std::string()),
                     TzNameValueModel::createModelWithModelId("2", std::string(kEndName), std::string())};
}

void CPTermSettingViewController::setCurrentTermWeekLabelText() {
    if (funcDataList_.size() < 2) return;
    auto weeks = totalWeeksBetween(termValueOf(funcDataList_[0]), termValueOf(funcDataList_[1]));
    // When either date is missing or unreadable, the line and totalWeeks_ keep their former
    // values; on a new screen that is no text and 0.
    if (!weeks) return;
    totalWeeks_ = *weeks;
    auto line = currentTermWeekLabel();
    line->setText("本学期周数: " + std::to_string(totalWeeks_) + "周");
    // The label must be fitted to its text before it is placed, because x depends on its width: on
    // a screen 375 wide, a label of 120 starts at 245.
    line->sizeToFit();
    Rect frame = line->frame();
    frame.origin.x = platform::ui::Screen::main().bounds.width() - 10 - frame.width();
    line->setFrame(frame);
}

void CPTermSettingViewController::comfirmPicker(platform::Date picked) {
    // A negative index turns into a huge unsigned one and so fails the range check below.
    const auto index = static_cast<size_t>(currentSelectedCellIndex_);
    if (index < funcDataList_.size()) {
        const std::string day = termDayText(picked);
        // The other row is 1 for the start and 0 for the end. With fewer than two rows it is empty
        // text, and the length checks do not apply.
        const std::string other = funcDataList_.size() >= 2 ? termValueOf(funcDataList_[index == 0 ? 1 : 0]) : "";
        // Checked before the row is written, so a refused date leaves the row, the week count and
        // the disk as they were.
        if (auto refusal = refusalOfDate(currentSelectedCellIndex_, day, other, NSDateCategory::NowShortDateString())) {
            BaseHelperPrompts::showProgressHudInView(*view(), *refusal, std::nullopt, false, true);
            return;
        }
        if (index <= 1) funcDataList_[index]->val = day;
    }
    reloadAndRefresh();
    storeRecordAsItChanges();
}

void CPTermSettingViewController::defaultSetBtnClicked() {
    MainIndexModuleData::requsetDefaultWeekStartByType(
        1, whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        whileShown([this](const DefaultTermDates& dates) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            auto record = recordOfDefaultDates(dates);
            if (funcDataList_.size() < 2) return;
            // Just the values are copied, so the rows keep the ids and names they were loaded
            // with.
            funcDataList_[0]->val = record[0]->val;
            funcDataList_[1]->val = record[1]->val;
            // Stored whether or not the edition has a save button, unlike a picked date.
            CPModuleData::saveSchoolSettingToDisk(funcDataList_);
            reloadAndRefresh();
        }),
        whileShown([this](const std::string&, int64_t) { BaseHelperPrompts::hideProgressHudInView(*view()); }));
}

// Sends the dates first and stores them when the server has accepted them. After a failure the
// disk keeps the old record, while the rows on screen still show the new picks. A date that does
// not read is passed to the request as nullopt.
void CPTermSettingViewController::saveWeekSetting() {
    if (funcDataList_.size() != 2) return;
    MainIndexModuleData::requestSetStudyPeriodByBeginDt(
        termDayOf(termValueOf(funcDataList_[0])), termDayOf(termValueOf(funcDataList_[1])),
        whileShown([this] { showProgressLoading(); }), whileShown([this](const std::shared_ptr<RootModel>&) {
            hideProgressHud();
            CPModuleData::saveSchoolSettingToDisk(funcDataList_);
            reloadAndRefresh();
            privatePopViewController();
        }),
        whileShown([this](const std::string& text, int64_t code) {
            hideProgressHud();
            BaseHelperPrompts::showProgressHudInView(*view(), text, code);
        }));
}

void CPTermSettingViewController::popViewController() {
    // Copied into a local so that the block carries the number itself and does not reach back into
    // this screen.
    const double weeks = static_cast<double>(totalWeeks_);
    popToViewControllerName(DeskMainViewController::kClassName, [weeks](platform::ui::ViewController& found) {
        if (auto* desk = dynamic_cast<DeskMainViewController*>(&found)) desk->setTotalWeek(weeks);
    });
}

long CPTermSettingViewController::numberOfRowsInSection(platform::ui::TableView&, long) {
    return static_cast<long>(funcDataList_.size());
}

double CPTermSettingViewController::heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<platform::ui::TableViewCell> CPTermSettingViewController::cellForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath& indexPath) {
    auto cell = std::make_shared<TzNameValueCell>(platform::ui::TableViewCellStyle::Value2, "TzNameValueCell");
    // A row outside the list gets a cell without a model instead of reading past the end.
    if (indexPath.row >= 0 && indexPath.row < static_cast<long>(funcDataList_.size())) {
        cell->setNameValModel(funcDataList_[static_cast<size_t>(indexPath.row)]);
    }
    return cell;
}

void CPTermSettingViewController::didSelectRowAtIndexPath(platform::ui::TableView& table,
                                                          const platform::ui::IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    // Remembered for comfirmPicker, which is given just a date and must know which row it belongs
    // to.
    currentSelectedCellIndex_ = indexPath.row;
    const std::string value =
        indexPath.row < static_cast<long>(funcDataList_.size()) ? termValueOf(funcDataList_[indexPath.row]) : "";
    const platform::Date now = platform::Date::now();
    // A row without a readable date opens the panel on today.
    const platform::Date start = termDayOf(value).value_or(now);
    const Rect screen = platform::ui::Screen::main().bounds;
    // Tapping another row while a panel is open replaces that panel, so two are not stacked.
    if (datePanel_) datePanel_->removeFromSuperview();
    datePanel_ = View::make<DatePickerViewControl>(Rect{0, screen.height() - 260, screen.width(), 260});
    datePanel_->datePicker()->setMode(platform::ui::DatePickerMode::Date);
    // The panel offers 365 days either way, which is wider than the longest term; the term rules
    // are applied after the pick, in refusalOfDate.
    datePanel_->setMinDate(platform::Date::fromSeconds(now.secondsSince1970() - 365 * kTermSecondsPerDay));
    datePanel_->setMaxDate(platform::Date::fromSeconds(now.secondsSince1970() + 365 * kTermSecondsPerDay));
    datePanel_->datePicker()->setDate(start);
    datePanel_->delegate = self<CPTermSettingViewController>();
    datePanel_->showDatePicker();
}

// The date is read before datePanel_ is released, because that may destroy the panel the reference
// points to.
bool CPTermSettingViewController::doneSelectDatePickerViewControl(DatePickerViewControl& panel) {
    const platform::Date picked = panel.datePicker()->date();
    datePanel_.reset();
    comfirmPicker(picked);
    return true;
}

void CPTermSettingViewController::storeRecordAsItChanges() {
    if (!DeskLook::current().termSettingsSaveButton) CPModuleData::saveSchoolSettingToDisk(funcDataList_);
}

void CPTermSettingViewController::reloadAndRefresh() {
    // The table does not exist until createViews has run.
    if (mainTableView_) mainTableView_->reloadData();
    setCurrentTermWeekLabelText();
}

}  // namespace quv
