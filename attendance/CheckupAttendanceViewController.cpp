/*
 * Shows one day's arrival and leaving times in three fixed sections of one row each. createFields
 * builds the views, createViews arranges them, and createEvents connects the table and the date
 * bar and sends the first request; each step uses what the one before it made. A picked date goes
 * through doneSelectDatePickerViewControl to requestAttanLeaveList. Its reply replaces model_ and
 * reloads the table, and cellForRowAtIndexPath then hands the section's part of model_ to the
 * cell, which words it with punchText.
 */
#include "attendance/CheckupAttendanceViewController.h"

#include "attendance/AttandanceModuleData.h"
#include "attendance/AttendanceLook.h"
#include "attendance/AttendanceModels.h"
#include "attendance/AttendanceTexts.h"
#include "attendance/LeaveManageListViewController.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "messages/MessageConstants.h"
#include "messages/MsgModuleData.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSDateCategory.h"
#include "views/buttons/NbButton.h"
#include "views/progress/LoadingIndicatorView.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::TextAlignment;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(CheckupAttendanceViewController)

namespace {

// Indexed by table section, so the order must match the am, pm, night choice in
// cellForRowAtIndexPath and the count must match numberOfSectionsInTableView.
const char* const kSections[] = {"上午", "下午", "晚上"};

// Builds a centred label for captions and values alike. It does not add the label to a parent; the
// caller does that.
std::shared_ptr<Label> punchLabel(const Rect& frame, const std::string& text) {
    auto label = View::make<Label>(frame);
    label->setTextAlignment(TextAlignment::Center);
    label->setFont(Font::system(14));
    label->setText(text);
    return label;
}

}  // namespace

// ---- CheckupAttendanceCell ----

CheckupAttendanceCell::CheckupAttendanceCell(const std::string& reuseIdentifier)
    : platform::ui::TableViewCell(platform::ui::TableViewCellStyle::Default, reuseIdentifier) {
    // Clear, so that the white card set as background view in willDisplayCell shows through.
    setBackgroundColor(Color::clear());
    setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    const double w = platform::ui::Screen::main().bounds.width();
    auto& content = *contentView();
    headerLabel = View::make<Label>(Rect(10, 0, w - 20, 30));
    headerLabel->setTextAlignment(TextAlignment::Center);
    headerLabel->setFont(Font::system(15));
    headerLabel->setTextColor(Color::withRGBA(0.169, 0.522, 0.827));
    headerLabel->setBackgroundColor(Color::withRGBA(0.847, 0.886, 0.902));
    content.addSubview(headerLabel);
    content.addSubview(punchLabel(Rect(10, 30, 100, 45), "到校时间"));
    content.addSubview(punchLabel(Rect(10, 75, 100, 45), "离校时间"));
    // The value column starts where the caption column ends (10 + 100) and stops 10 points before
    // the right edge: on a width of 320 it runs from 110 to 310.
    arriveValueLabel = punchLabel(Rect(110, 30, w - 120, 45), kNoPunch);
    leaveValueLabel = punchLabel(Rect(110, 75, w - 120, 45), kNoPunch);
    content.addSubview(arriveValueLabel);
    content.addSubview(leaveValueLabel);
    // The rules follow the label frames: one lies between the two 45-point rows at y 75, the other
    // stands at x 110 from y 30 to 120. The bottom, 30 + 45 + 45 = 120, is the height that
    // heightForRowAtIndexPath returns, so the three change together.
    content.addSubview(View::make<RealLineView>(Rect(10, 75, w - 20, 1), Color::withWhite(0.878)));
    content.addSubview(View::make<RealLineView>(Rect(110, 30, 1, 90), Color::withWhite(0.878)));
}

// A null item is allowed and gives "no punch" in both rows, which is how a section looks before
// the first reply.
void CheckupAttendanceCell::fill(const std::string& section, const AttanOfParItemModel* item) {
    headerLabel->setText(section);
    arriveValueLabel->setText(CheckupAttendanceViewController::punchText(item ? item->go : std::nullopt));
    leaveValueLabel->setText(CheckupAttendanceViewController::punchText(item ? item->leave : std::nullopt));
    // Must come after the texts are set: setSelected takes the colours from them, and a reused
    // cell would otherwise keep the colours of its former section.
    setSelected(false, false);
}

// The colour depends on the text and not on the selection: gray for kNoPunch, black for a time. It
// is set after the base call, so it has the last word.
void CheckupAttendanceCell::setSelected(bool selected, bool animated) {
    platform::ui::TableViewCell::setSelected(selected, animated);
    for (const auto& label : {arriveValueLabel, leaveValueLabel}) {
        label->setTextColor(label->text() == kNoPunch ? Color::gray() : Color::black());
    }
}

// ---- The screen contract ----

std::string CheckupAttendanceViewController::punchText(const std::optional<platform::Date>& punch) {
    // The empty case is tested first, since the year is read from the value. A time stamp of 0
    // falls in 1970, or in 1969 in zones west of Greenwich, so the test for 1970 or earlier
    // catches an unset time in both cases.
    if (!punch || NSDateCategory::year(*punch) <= 1970) return CheckupAttendanceCell::kNoPunch;
    return NSDateCategory::stringFromDate(*punch, 9);
}

void CheckupAttendanceViewController::createFields() {
    const double w = platform::ui::Screen::main().bounds.width();
    tableView = View::make<platform::ui::TableView>(Rect(0, 0, w, view()->frame().height() - 69),
                                                    platform::ui::TableViewStyle::Grouped);
    hView_ = View::make<View>(Rect(0, 0, w, 50));
    selectView_ = View::make<SelectDateView>(Rect(10, 0, w - 20, 45));
}

void CheckupAttendanceViewController::createViews() {
    setTitle(AttendanceTexts::title());
    // Without this option leaveButton_ and dotImageView_ stay null, so later code must test them
    // before use.
    if (AttendanceLook::current().leaveButtons) {
        auto container = View::make<View>(Rect(0, 0, 36, 44));
        leaveButton_ = NbButton::buttonWithFrame(Rect(0, 7, 34, 30), 0, whileShown([this] {
                                                     if (auto* nav = navigationController())
                                                         nav->pushViewController(
                                                             std::make_shared<LeaveManageListViewController>(), true);
                                                 }));
        leaveButton_->setImage(BaseHelperTheme::themeImageWithImageName("leave_manage"));
        container->addSubview(leaveButton_);
        // The dot ends at x 36, the container's right edge, and overlaps the 34-point button. It
        // is added after the button so that it lies on top.
        dotImageView_ = View::make<platform::ui::ImageView>(Rect(28, 9, 8, 8));
        dotImageView_->setImage(BaseHelperImages::getRoundRedColorImg());
        // The unread count is read once, while the views are built; it is not followed afterwards.
        dotImageView_->setHidden(MsgModuleData::getMessageUnreadCountWithSendType(sendType::kAttendance,
                                                                                  subSendType::kAny, std::nullopt) < 1);
        container->addSubview(dotImageView_);
        navigationItem()->setRightBarButtonItem(platform::ui::BarButtonItem::withCustomView(container));
    }
    tableView->setContentInset({20, 0, 0, 0});
    tableView->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    selectView_->datePickerMode = 2;
    selectView_->DateFormat = "MM-dd";
    // The bar shows today from the start, although the first request carries no date.
    selectView_->dateLabel()->setText(NSDateCategory::transformDate(platform::Date::now(), "MM-dd", "yyyy-MM-dd"));
    hView_->addSubview(selectView_);
    // As the table's header view, the date bar scrolls away with the rows.
    tableView->setTableHeaderView(hView_);
    view()->addSubview(tableView);
}

void CheckupAttendanceViewController::createEvents() {
    tableView->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    selectView_->delegate = asDelegate<SelectDateViewDelegate>();
    // Comes last, because the reply reloads the table and needs its data source in place.
    requestAttanLeaveList(std::nullopt);
}

void CheckupAttendanceViewController::viewDidDisappear(bool animated) {
    BaseTableViewLogicViewController::viewDidDisappear(animated);
    // Hides the dot whenever the screen goes out of view, for instance when the leave screen is
    // pushed over it. Coming back does not count the messages again.
    if (dotImageView_) dotImageView_->setHidden(true);
}

void CheckupAttendanceViewController::requestAttanLeaveList(const std::optional<platform::Date>& date) {
    AttandanceModuleData::sharedAttandanceModuleData()->requestAttan4ParentByDate(
        date, whileShown([this] { BaseHelperPrompts::showProgressLoadingInView(*view()); }),
        whileShown([this](const std::shared_ptr<AttanOfParModel>& model) {
            // A reply without a model leaves the former day's rows in place. model_ is set before
            // the reload, since the cells are filled from it.
            if (model) {
                model_ = model;
                tableView->reloadData();
            }
            BaseHelperPrompts::hideProgressHudInView(*view());
        }),
        whileShown([this](const std::string&, int64_t) { BaseHelperPrompts::hideProgressHudInView(*view()); }));
}

void CheckupAttendanceViewController::doneSelectDatePickerViewControl(DatePickerViewControl& panel) {
    requestAttanLeaveList(panel.datePicker()->date());
}

std::shared_ptr<platform::ui::TableViewCell> CheckupAttendanceViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath& path) {
    // The cast gives null both when there is no cell to reuse and when the cell is of another
    // class; a new one is made in either case.
    auto cell = std::dynamic_pointer_cast<CheckupAttendanceCell>(
        table.dequeueReusableCellWithIdentifier(CheckupAttendanceCell::kIdentifier));
    if (!cell) cell = std::make_shared<CheckupAttendanceCell>(CheckupAttendanceCell::kIdentifier);
    const AttanOfParItemModel* item = nullptr;
    if (model_) {
        // Section 2 and above take the night part. The raw pointer is borrowed from model_ and is
        // used only within this call. A part that is null shows as "no punch".
        item = path.section == 0 ? model_->am.get() : path.section == 1 ? model_->pm.get() : model_->night.get();
    }
    // The test keeps the index inside the three names; any further section would get an empty
    // title.
    cell->fill(path.section < 3 ? kSections[path.section] : "", item);
    return cell;
}

void CheckupAttendanceViewController::willDisplayCell(platform::ui::TableView&, platform::ui::TableViewCell& cell,
                                                      const platform::ui::IndexPath&) {
    // Built at display time from the cell's current bounds: a cell 320 wide gets a card from x 10
    // to 310. Setting a new background view replaces the former one, so cards do not pile up on a
    // reused cell.
    auto ground = View::make<View>(cell.bounds());
    ground->setBackgroundColor(Color::clear());
    auto card = View::make<View>(Rect(10, 0, cell.bounds().width() - 20, cell.bounds().height()));
    card->setBackgroundColor(Color::withWhite(1, 0.8));
    card->layer().setCornerRadius(2);
    ground->addSubview(card);
    cell.setBackgroundView(ground);
}

}  // namespace quv
