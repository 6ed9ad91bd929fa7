#pragma once
// The teacher's attendance screen: for one of the teacher's stored classes
// and one day, the card-punch sums of the morning, afternoon and evening in
// three panels. The class box and the date box change with every settled
// wheel; only "确定" asks the sums again. A panel tap opens the names of that
// section. In the bar a head teacher (sub-role 5) gets the leave-review
// button with a red dot while attendance messages (send type 13) are
// unread, and every teacher the leave-request button once the leave class
// id (100129) comes back not blank.
//
// Opened by its name "AttendanceMianViewController"; takes no values.
// Failures of its requests are silent. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "shell/base/BaseViewController.h"
#include "views/input/DatePickerViewControl.h"
#include "views/input/PickerViewControl.h"

namespace platform::ui {
class ImageView;
class ScrollView;
}  // namespace platform::ui

namespace quv {

class AttendanceView;
class ClassModel;
class NbButton;
class UtilityCombinationView;

class AttendanceMianViewController : public BaseViewController,
                                     public PickerViewControlDelegate,
                                     public DatePickerViewControlDelegate {
public:
    static constexpr const char* kClassName = "AttendanceMianViewController";
    static constexpr uint64_t kHeadTeacherSubRole = 5;

    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewDidDisappear(bool animated) override;

    // ---- Requests and navigation -----------------------------------------------------------
    void requestAttan4TeaByClassId();
    void requestClassId();
    // The right bar items anew: a head teacher's leave review with its dot,
    // and the leave request once the class id is not blank.
    void setupNavigation();
    void navigationToLeaveVC();
    void navigationToManageLeaveVC();
    void tapGestureAttendanceView(AttendanceView& panel);

    // ---- Pickers ------------------------------------------------------------------------------
    void showClassPicker();
    void showDatePanel();
    void didSelectedAtRow(int64_t row, PickerViewControl& picker) override;
    bool doneSelectPickerViewControl(PickerViewControl& picker, int64_t row,
                                     const std::optional<platform::ui::IndexPath>& indexPath) override;
    void datePickerValueChanged();
    bool doneSelectDatePickerViewControl(DatePickerViewControl& panel) override;

    // ---- State (read by tests) ----------------------------------------------------------------
    const std::string& classId() const { return classId_; }
    int64_t currentClassId() const { return currentClassId_; }
    platform::Date currentDate() const { return currentDate_; }
    std::shared_ptr<AttendanceView> amAttendanceView() const { return amAttendanceView_; }
    std::shared_ptr<AttendanceView> pmAttendanceView() const { return pmAttendanceView_; }
    std::shared_ptr<AttendanceView> nightAttendanceView() const { return nightAttendanceView_; }
    std::shared_ptr<UtilityCombinationView> leftClassTopView() const { return leftClassTopView_; }
    std::shared_ptr<UtilityCombinationView> rightDateTopView() const { return rightDateTopView_; }
    std::shared_ptr<PickerViewControl> pickerViewControl() const { return pickerViewControl_; }
    std::shared_ptr<DatePickerViewControl> datePickerView() const { return datePickerView_; }
    std::shared_ptr<platform::ui::ImageView> dotImageView() const { return dotImageView_; }
    std::shared_ptr<NbButton> manageLeaveButton() const { return manageLeaveButton_; }
    std::shared_ptr<NbButton> leaveButton() const { return leaveButton_; }

private:
    void selectClassAtRow(int64_t row);
    void takeDateFromWheel();

    std::string classId_;
    int64_t currentClassId_ = 0;
    platform::Date currentDate_;
    std::vector<std::shared_ptr<ClassModel>> pickerDataSource_;
    std::shared_ptr<platform::ui::ScrollView> mainScrollView_;
    std::shared_ptr<AttendanceView> amAttendanceView_, pmAttendanceView_, nightAttendanceView_;
    std::shared_ptr<UtilityCombinationView> leftClassTopView_, rightDateTopView_;
    std::shared_ptr<PickerViewControl> pickerViewControl_;
    std::shared_ptr<DatePickerViewControl> datePickerView_;
    std::shared_ptr<platform::ui::ImageView> dotImageView_;
    std::shared_ptr<NbButton> manageLeaveButton_, leaveButton_;
};

}  // namespace quv
