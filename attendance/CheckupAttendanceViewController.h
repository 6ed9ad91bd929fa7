#pragma once
// The parent's look at the child's card punches of one day: for the
// morning, afternoon and evening the times of arrival and leaving ("HH:mm",
// "未打卡" for a missing punch or one in 1970 or earlier). The date bar
// above asks for the picked day; the first request goes without a date.
// Only in "QuvLunvar" a bar button (with a red dot while attendance
// messages are unread) leads to the leave screen. Opened by its name
// "CheckupAttendanceViewController"; takes no values. A failed request
// keeps the rows as they were. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "attendance/SelectDateView.h"
#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/foundation/Date.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class AttanOfParItemModel;
class AttanOfParModel;
class NbButton;

class CheckupAttendanceCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "checkupAttendanceCellIdentifier";
    static constexpr const char* kNoPunch = "未打卡";
    explicit CheckupAttendanceCell(const std::string& reuseIdentifier);
    // The section's punches; "未打卡" where there is none.
    void fill(const std::string& section, const AttanOfParItemModel* item);
    void setSelected(bool selected, bool animated) override;
    std::shared_ptr<platform::ui::Label> headerLabel, arriveValueLabel, leaveValueLabel;
};

class CheckupAttendanceViewController : public BaseTableViewLogicViewController,
                                        public platform::ui::TableViewDataSource,
                                        public platform::ui::TableViewDelegate,
                                        public SelectDateViewDelegate {
public:
    static constexpr const char* kClassName = "CheckupAttendanceViewController";

    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewDidDisappear(bool animated) override;

    // The child's day of that date (none: "dt" 0).
    void requestAttanLeaveList(const std::optional<platform::Date>& date);
    void doneSelectDatePickerViewControl(DatePickerViewControl& panel) override;
    // A punch as the rows show it.
    static std::string punchText(const std::optional<platform::Date>& punch);

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 3; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override { return 120; }
    double heightForHeaderInSection(platform::ui::TableView&, long) override { return 20; }
    double heightForFooterInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    void willDisplayCell(platform::ui::TableView&, platform::ui::TableViewCell& cell,
                         const platform::ui::IndexPath&) override;
    bool shouldHighlightRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return false;
    }

    std::shared_ptr<AttanOfParModel> model() const { return model_; }
    std::shared_ptr<SelectDateView> selectView() const { return selectView_; }
    std::shared_ptr<platform::ui::ImageView> dotImageView() const { return dotImageView_; }
    std::shared_ptr<NbButton> leaveButton() const { return leaveButton_; }

private:
    std::shared_ptr<AttanOfParModel> model_;
    std::shared_ptr<platform::ui::View> hView_;
    std::shared_ptr<SelectDateView> selectView_;
    std::shared_ptr<platform::ui::ImageView> dotImageView_;
    std::shared_ptr<NbButton> leaveButton_;
};

}  // namespace quv
