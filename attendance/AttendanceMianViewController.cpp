// The teacher's attendance screen: boxes, panels, pickers and bar buttons.
#include "attendance/AttendanceMianViewController.h"

#include "attendance/AddLeaveViewController.h"
#include "attendance/AskForLeaveDetailsViewController.h"
#include "attendance/AttandanceModuleData.h"
#include "attendance/AttendanceDetailsInfoViewController.h"
#include "attendance/AttendanceLook.h"
#include "attendance/AttendanceModels.h"
#include "attendance/AttendanceTexts.h"
#include "attendance/AttendanceViews.h"
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperDates.h"
#include "helpers/BaseHelperImages.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "messages/MessageConstants.h"
#include "messages/MsgModuleData.h"
#include "platform/foundation/Text.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "session/BasicModuleData.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/NbButton.h"

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(AttendanceMianViewController)

namespace {

// The boxes reach from 5 to 35, so the scroll area at 44 starts 9 points below them and never
// slides under them.
constexpr double kBoxTop = 5, kBoxHeight = 30, kScrollTop = 44, kPanelGap = 20;
// showDatePanel reads the date box's text back with this format, so it has to match what
// stringFromDate writes there with style 2.
constexpr const char* kDayFormat = "yyyy-MM-dd";

// Whether attendance messages (send type 13) are unread.
bool attendanceMessagesUnread() {
    return MsgModuleData::getMessageUnreadCountWithSendType(sendType::kAttendance, subSendType::kAny, std::nullopt) >=
           1;
}

}  // namespace

// ---- The screen contract ----

void AttendanceMianViewController::loadData() {
    // createViews puts these values into the two boxes and createEvents sends them with the first
    // request, so they must be set before either runs.
    pickerDataSource_ = BasicModuleData::sharedBasicModuleData()->localClassList();
    currentDate_ = platform::Date::now();
    // The first stored class is the initial choice; createViews shows the name of the same entry,
    // so id and box agree. With no stored class the id is 0 and the box stays empty.
    currentClassId_ = pickerDataSource_.empty() ? 0 : pickerDataSource_.front()->classId;
}

void AttendanceMianViewController::createFields() {
    const double w = screenSize.width;
    mainScrollView_ = View::make<platform::ui::ScrollView>(Rect(0, kScrollTop, w, screenSize.height - kScrollTop));
    // Pairs each title with the address of the member it fills, so one loop builds the three
    // panels from top to bottom. Their order here is their order on the screen.
    const std::pair<const char*, std::shared_ptr<AttendanceView>*> panels[] = {
        {"上午", &amAttendanceView_}, {"下午", &pmAttendanceView_}, {"晚上", &nightAttendanceView_}};
    double y = 0;
    // Gives the panels 0, 1 and 2 in that order, one less than the section codes 1 to 3 that
    // tapGestureAttendanceView hands on. The two numberings must not be mixed.
    uint64_t type = 0;
    for (const auto& [title, panel] : panels) {
        *panel = View::make<AttendanceView>(Rect(10, y, w - 20, AttendanceView::kHeight), title);
        (*panel)->attendanceViewType = type++;
        y += AttendanceView::kHeight + kPanelGap;
    }
    // The 40 points are the two outer margins of 10 and the gap of 20. On a width of 320 each box
    // gets 140: the left one covers 10 to 150, the right one 170 to 310.
    const double boxWidth = (w - 40) / 2;
    leftClassTopView_ =
        View::make<UtilityCombinationView>(Rect(10, kBoxTop, boxWidth, kBoxHeight),
                                           BaseHelperTheme::imageFromBundle(std::string("Attendance"), "class_icon"),
                                           whileShown([this] { showClassPicker(); }));
    rightDateTopView_ =
        View::make<UtilityCombinationView>(Rect(10 + boxWidth + 20, kBoxTop, boxWidth, kBoxHeight),
                                           BaseHelperTheme::imageFromBundle(std::string("Attendance"), "select_date"),
                                           whileShown([this] { showDatePanel(); }));
}

void AttendanceMianViewController::createViews() {
    setTitle(AttendanceTexts::title());
    const Color grey = Color::withWhite(0.922);
    view()->setBackgroundColor(grey);
    mainScrollView_->setBackgroundColor(grey);
    for (const auto& panel : {amAttendanceView_, pmAttendanceView_, nightAttendanceView_}) {
        panel->setBackgroundColor(Color::white());
        panel->setUserInteractionEnabled(true);
        mainScrollView_->addSubview(panel);
    }
    // Must equal the stack laid out in createFields: three panels with two gaps between them. A
    // fourth panel needs both places changed, or it could not be scrolled into view.
    mainScrollView_->setContentSize({screenSize.width, 3 * AttendanceView::kHeight + 2 * kPanelGap});
    view()->addSubview(mainScrollView_);
    leftClassTopView_->titleContentLabel()->setText(pickerDataSource_.empty() ? "" : pickerDataSource_.front()->name);
    rightDateTopView_->titleContentLabel()->setText(BaseHelperDates::stringFromDate(currentDate_, 2));
    // The boxes go into the screen's view rather than the scroll view, so they stay put while the
    // panels scroll.
    view()->addSubview(leftClassTopView_);
    view()->addSubview(rightDateTopView_);
}

void AttendanceMianViewController::createEvents() {
    for (const auto& panel : {amAttendanceView_, pmAttendanceView_, nightAttendanceView_}) {
        // The panel is given the recognizer and the recognizer the closure; a strong pointer
        // captured here could make the panel keep itself alive.
        std::weak_ptr<AttendanceView> weakPanel = panel;
        panel->addGestureRecognizer(std::make_shared<platform::ui::TapGestureRecognizer>(
            whileShown([this, weakPanel](platform::ui::GestureRecognizer&) {
                if (auto tapped = weakPanel.lock()) tapGestureAttendanceView(*tapped);
            })));
    }
    // classId_ is still empty in this pass, so at most the head teacher's button appears. The
    // leave button can come only with the second pass, after requestClassId has its reply.
    if (AttendanceLook::current().leaveButtons) setupNavigation();
    requestClassId();
    requestAttan4TeaByClassId();
}

void AttendanceMianViewController::viewDidDisappear(bool animated) {
    BaseViewController::viewDidDisappear(animated);
    // Null until setupNavigation has run for a head teacher. Within this class only another
    // setupNavigation can show the dot again.
    if (dotImageView_) dotImageView_->setHidden(true);
}

// ---- Requests ----

void AttendanceMianViewController::requestAttan4TeaByClassId() {
    BaseHelperPrompts::showProgressLoadingInView(*view());
    // The class and day are read at the moment of the call, so callers set them first. One reply
    // serves all three panels; a null model leaves their former figures, and the progress view
    // goes away in either case.
    AttandanceModuleData::sharedAttandanceModuleData()->requestAttan4TeaByClassId(
        currentClassId_, currentDate_, nullptr, whileShown([this](const std::shared_ptr<AttanOfTeaModel>& model) {
            if (model) {
                for (const auto& panel : {amAttendanceView_, pmAttendanceView_, nightAttendanceView_}) {
                    panel->updateAttendanceViewInfoWithAttanOfTeaModel(*model);
                }
            }
            BaseHelperPrompts::hideProgressHudInView(*view());
        }),
        whileShown([this](const std::string&, int64_t) { BaseHelperPrompts::hideProgressHudInView(*view()); }));
}

void AttendanceMianViewController::requestClassId() {
    AttandanceModuleData::sharedAttandanceModuleData()->requestAttanLeaveClassIdWithSuccess(
        whileShown([this](const std::string& id) {
            // Set before setupNavigation, which reads it to decide on the leave button. This text
            // id belongs to the leave request and is separate from currentClassId_, the number
            // chosen in the class picker.
            classId_ = id;
            setupNavigation();
        }),
        nullptr);
}

// ---- Navigation ----

void AttendanceMianViewController::setupNavigation() {
    // The list is built from nothing and replaces the bar's items in one call at the end, so a
    // repeated run does not double the buttons.
    std::vector<std::shared_ptr<platform::ui::BarButtonItem>> items{platform::ui::BarButtonItem::fixedSpace(-10)};
    // Cleared first because the branches below may not run: a button from an earlier pass must not
    // stay reachable through its member once it has left the bar.
    manageLeaveButton_ = nullptr;
    leaveButton_ = nullptr;
    dotImageView_ = nullptr;
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (role && role->subRoleType == kHeadTeacherSubRole) {
        // The container is 2 points wider than the button so the dot can overlap its top right
        // corner: the button covers x 0 to 34, the dot 28 to 36. The dot is added last to lie
        // above the button.
        auto container = View::make<View>(Rect(0, 0, 36, 44));
        manageLeaveButton_ =
            NbButton::buttonWithFrame(Rect(0, 7, 34, 30), 0, whileShown([this] { navigationToManageLeaveVC(); }));
        manageLeaveButton_->setImage(BaseHelperTheme::themeImageWithImageName("leave_manage"));
        container->addSubview(manageLeaveButton_);
        dotImageView_ = View::make<platform::ui::ImageView>(Rect(28, 9, 8, 8));
        dotImageView_->setImage(BaseHelperImages::getRoundRedColorImg());
        // The unread count is read only here, so the dot shows the state at the time the bar was
        // built.
        dotImageView_->setHidden(!attendanceMessagesUnread());
        container->addSubview(dotImageView_);
        items.push_back(platform::ui::BarButtonItem::withCustomView(container));
    }
    // An id of nothing but spaces or newlines counts as missing. Trimming serves this test alone;
    // navigationToLeaveVC passes classId_ on as it came.
    if (!NSStringCategory::isNullOrEmpty(platform::text::trimWhitespaceAndNewlines(classId_))) {
        leaveButton_ = NbButton::buttonWithFrame(Rect(0, 0, 34, 30), 0, whileShown([this] { navigationToLeaveVC(); }));
        leaveButton_->setImage(BaseHelperTheme::themeImageWithImageName("leave_for_stu"));
        leaveButton_->setTitleColor(Color::white());
        items.push_back(platform::ui::BarButtonItem::withCustomView(leaveButton_));
    }
    navigationItem()->setRightBarButtonItems(std::move(items));
}

void AttendanceMianViewController::navigationToLeaveVC() {
    auto screen = std::make_shared<AddLeaveViewController>();
    screen->classId = classId_;
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void AttendanceMianViewController::navigationToManageLeaveVC() {
    if (auto nav = navigationController())
        nav->pushViewController(std::make_shared<AskForLeaveDetailsViewController>(), true);
}

void AttendanceMianViewController::tapGestureAttendanceView(AttendanceView& panel) {
    auto details = std::make_shared<AttendanceDetailsInfoViewController>();
    // The section follows from which panel object was tapped: morning 1, afternoon 2, and whatever
    // is neither of them 3. The details screen turns 2 into "下午", for example.
    details->attandanceSection = &panel == amAttendanceView_.get() ? 1 : &panel == pmAttendanceView_.get() ? 2 : 3;
    details->classId = currentClassId_;
    // Class and day are those now in the boxes. After a wheel has moved without "确定" they can be
    // newer than the sums in the panels.
    details->attDate = currentDate_;
    details->className = leftClassTopView_->titleContentLabel()->text();
    if (auto nav = navigationController()) nav->pushViewController(details, true);
}

// ---- The class picker ----

void AttendanceMianViewController::showClassPicker() {
    // Made on the first tap and kept; the names below are filled in again at each opening.
    if (!pickerViewControl_) {
        pickerViewControl_ = PickerViewControl::make();
        pickerViewControl_->delegate = asDelegate<PickerViewControlDelegate>();
        pickerViewControl_->pickerViewShowType = 2;
    }
    // The names keep the order of pickerDataSource_, so a row reported by the picker can index
    // that list directly. Sorting or filtering here would select the wrong class.
    std::vector<std::string> names;
    for (const auto& one : pickerDataSource_) names.push_back(one->name);
    pickerViewControl_->dataSource = std::move(names);
    pickerViewControl_->pickerViewShowType = 2;
    pickerViewControl_->pickerView()->reloadAllComponents();
    // The field has to be in the view tree before it can become first responder, so these two
    // steps cannot be swapped.
    view()->addSubview(pickerViewControl_->textField());
    pickerViewControl_->textField()->becomeFirstResponder();
}

void AttendanceMianViewController::selectClassAtRow(int64_t row) {
    // With three classes rows 0 to 2 pass; -1, 3 or any row of an empty list leaves the selection
    // alone. Name and id change together, as the details screen is given both.
    if (row < 0 || row >= static_cast<int64_t>(pickerDataSource_.size())) return;
    leftClassTopView_->titleContentLabel()->setText(pickerDataSource_[row]->name);
    currentClassId_ = pickerDataSource_[row]->classId;
}

void AttendanceMianViewController::didSelectedAtRow(int64_t row, PickerViewControl&) {
    // A settled wheel moves only the box and the id; the request waits for
    // doneSelectPickerViewControl.
    selectClassAtRow(row);
}

bool AttendanceMianViewController::doneSelectPickerViewControl(PickerViewControl&, int64_t row,
                                                               const std::optional<platform::ui::IndexPath>&) {
    // An empty picker changes nothing and asks nothing.
    if (row < 0 || row >= static_cast<int64_t>(pickerDataSource_.size())) return true;
    // The row is applied here as well, because the wheel may not have reported it before, and
    // ahead of the request, which reads currentClassId_.
    selectClassAtRow(row);
    requestAttan4TeaByClassId();
    return true;
}

// ---- The date panel ----

void AttendanceMianViewController::showDatePanel() {
    // The handler is added inside this block, once per panel. Outside it, each opening would add
    // another one to the same wheel.
    if (!datePickerView_) {
        datePickerView_ = View::make<DatePickerViewControl>(Rect(0, screenSize.height - 260, screenSize.width, 260),
                                                            DatePickerViewControl::kYearStyle);
        datePickerView_->datePicker()->setMode(platform::ui::DatePickerMode::DateAndTime);
        datePickerView_->delegate = asDelegate<DatePickerViewControlDelegate>();
        datePickerView_->datePicker()->addAction(
            platform::ui::ValueChanged, whileShown([this](platform::ui::Control&) { datePickerValueChanged(); }));
    }
    if (!datePickerView_->superview()) view()->addSubview(datePickerView_);
    // The wheel starts from the day shown in the box, so a time of day held in currentDate_ is not
    // carried over. If the text cannot be parsed, the wheel keeps its own date.
    if (auto shown = BaseHelperDates::getDateFromString(rightDateTopView_->titleContentLabel()->text(), kDayFormat)) {
        datePickerView_->datePicker()->setDate(*shown);
    }
}

void AttendanceMianViewController::takeDateFromWheel() {
    // The date and its text change together, so the box shows the day that requests and the
    // details screen use. The style has to stay the one createViews uses.
    currentDate_ = datePickerView_->datePicker()->date();
    rightDateTopView_->titleContentLabel()->setText(BaseHelperDates::stringFromDate(currentDate_, 2));
}

void AttendanceMianViewController::datePickerValueChanged() {
    takeDateFromWheel();
}

bool AttendanceMianViewController::doneSelectDatePickerViewControl(DatePickerViewControl&) {
    // Taken again before the request, so a wheel that was never turned still sets currentDate_.
    takeDateFromWheel();
    requestAttan4TeaByClassId();
    return true;
}

}  // namespace quv
