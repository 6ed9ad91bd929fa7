#pragma once
// The teacher's leave request for students, titled "代学生请假": a form of
// five rows (the students, chosen through their parents in the contact
// picker of the class, at most 10; the reason, "教师代请假" unless typed; the
// start and the end on a date panel; "确定请假") over the list of the
// requests the teacher filed this way (list type 4), each with "取消请假"
// while it has not ended and "致电". The opener sets `classId` (the leave
// class of 100129) before the push. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "attendance/LeavePages.h"
#include "contacts/AddressBookViewControllerDelegate.h"
#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/foundation/Date.h"
#include "platform/ui/TextView.h"
#include "views/base/BaseTableViewCell.h"
#include "views/input/DatePickerViewControl.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class AttandanceLeaveModel;
class NbButton;
class PersonModel;

// One filed request: start, end, reason on one line, the parent, "致电",
// and "取消请假" while it has not ended.
class LeaveInfoCell : public BaseTableViewCell {
public:
    static constexpr const char* kIdentifier = "leaveListCell";
    explicit LeaveInfoCell(const std::string& reuseIdentifier);
    void setupContentWithModel(const AttandanceLeaveModel& leave);
    // The reason's one-line height + 90, + 30 with the cancel strip.
    static double heightForCellWithModel(const AttandanceLeaveModel& leave);
    // Whether the request shows its cancel strip: not cancelled, not ended.
    static bool isCancellable(const AttandanceLeaveModel& leave);

    std::shared_ptr<platform::ui::Label> beginLabel, endLabel, reasonLabel, personLabel;
    std::shared_ptr<platform::ui::Button> phoneBtn, cancelBtn;
    std::shared_ptr<platform::ui::ImageView> cancelImageView;

private:
    std::shared_ptr<platform::ui::View> backView_, lineView_;
    double width_ = 0;
};

// A header view that knows its table; nothing creates it yet.
class AddLeaveHeader : public platform::ui::View {
public:
    using View::View;
    std::weak_ptr<platform::ui::TableView> tableView;
};

class AddLeaveViewController : public BaseTableViewLogicViewController,
                               public platform::ui::TableViewDataSource,
                               public platform::ui::TableViewDelegate,
                               public platform::ui::TextViewDelegate,
                               public DatePickerViewControlDelegate,
                               public AddressBookPersonsDelegate {
public:
    static constexpr const char* kClassName = "AddLeaveViewController";
    static constexpr const char* kReasonText = "教师代请假";
    static constexpr const char* kReasonHint = "(点击可修改代请假原因)";
    static constexpr int64_t kMaxPersons = 10;
    static constexpr int64_t kParentsOfClass = 5;

    std::string classId;

    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewWillDisappear(bool animated) override;

    // ---- The form ------------------------------------------------------------------------------
    std::string nameString() const;
    void navigationToAddressbook();
    void choosePersons(const PersonList& persons) override;
    void addLeave();
    void resetUI();
    bool textViewShouldBeginEditing(platform::ui::TextView& view) override;
    // Removes the view, and the date panel when it is shown.
    void hideMaskButton(platform::ui::View& view);
    bool doneSelectDatePickerViewControl(DatePickerViewControl& panel) override;

    // ---- The list ------------------------------------------------------------------------------
    void loadLeaveList();
    void loadMoreLeaveList();
    void cancelLeave(int64_t row);
    void makePhone(int64_t row);

    // ---- Table -----------------------------------------------------------------------------------
    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 2; }
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& path) override;
    double heightForHeaderInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
    void scrollViewWillBeginDragging(platform::ui::ScrollView&) override;

    // ---- State (read by tests) -------------------------------------------------------------------
    const std::vector<std::shared_ptr<PersonModel>>& selectedPersons() const { return selectedPersons_; }
    const LeavePages::List& leavesArray() const { return pages_.rows(); }
    std::optional<platform::Date> leaveBeginDate() const { return leaveBeginDate_; }
    std::optional<platform::Date> leaveEndDate() const { return leaveEndDate_; }
    std::shared_ptr<platform::ui::TextView> textView() const { return textView_; }
    std::shared_ptr<NbButton> summitBtn() const { return summitBtn_; }
    std::shared_ptr<DatePickerViewControl> datePickerView() const { return datePickerView_; }

private:
    void showHint();
    void openDatePanel(int64_t index);
    void sendPage(LeavePages::Request request);

    std::vector<std::shared_ptr<PersonModel>> selectedPersons_;
    std::optional<platform::Date> leaveBeginDate_, leaveEndDate_;
    int64_t leaveBeginIndex_ = 2, leaveEndIndex_ = 3;
    LeavePages pages_;
    std::shared_ptr<platform::ui::TextView> textView_;
    std::shared_ptr<NbButton> summitBtn_;
    std::shared_ptr<DatePickerViewControl> datePickerView_;
};

}  // namespace quv
