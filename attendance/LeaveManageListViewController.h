#pragma once
// The parent's leave screen, titled "请假管理": a form (the reason of up to
// 500 characters, the start and the end on two date bars, the login
// password, and "确定请假", enabled only while the start is before the end
// and the reason and the password are filled) over the parent's requests
// (list type 3), one card each, paged by 10; an unviewed request can be
// withdrawn after "确定取消请假吗?". Showing the screen marks the stored
// attendance messages read. The password is sent through the data class,
// which protects it; the screen never keeps it beyond its field, which a
// success empties. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "attendance/LeavePages.h"
#include "attendance/SelectDateView.h"
#include "logic-bases/BaseTableViewLogicViewController.h"
#include "platform/foundation/Date.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "views/base/BaseTableViewCell.h"

namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

namespace quv {

class AttandanceLeaveModel;
class NbButton;
class PlaceholderTextView;

// One card: layout 1 for a viewed request, 2 (with "取消申请") for an
// unviewed one, 3 (with the agent and a phone button) for any other.
class LeaveManageListCell : public BaseTableViewCell {
public:
    LeaveManageListCell(int layout, const std::string& reuseIdentifier);
    static int layoutOf(uint64_t status);
    static std::string identifierOf(int layout);
    void fill(const AttandanceLeaveModel& leave);

    const int layout;
    std::shared_ptr<platform::ui::Label> startLabel, endLabel, reasonLabel, personNameLabel, agentPersonLabel;
    std::shared_ptr<platform::ui::Button> cancelBtn, phoneBtn;
};

class LeaveManageListViewController : public BaseTableViewLogicViewController,
                                      public platform::ui::TableViewDataSource,
                                      public platform::ui::TableViewDelegate,
                                      public platform::ui::TextViewDelegate,
                                      public platform::ui::TextFieldDelegate,
                                      public SelectDateViewDelegate {
public:
    static constexpr const char* kClassName = "LeaveManageListViewController";
    static constexpr int64_t kReasonLimit = 500;

    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewDidAppear(bool animated) override;

    // ---- The form ------------------------------------------------------------------------------
    void setupDate();
    // Whether "确定请假" may be pressed; applies it to the button.
    bool checkValues();
    void okBtnClicked();
    void updateHeaderView();
    void hideKeyboard();

    void textViewDidBeginEditing(platform::ui::TextView&) override;
    void textViewDidChange(platform::ui::TextView& view) override;
    void textViewDidEndEditing(platform::ui::TextView&) override { checkValues(); }
    void textFieldDidBeginEditing(platform::ui::TextField&) override;
    void textFieldDidEndEditing(platform::ui::TextField&) override { checkValues(); }
    void tapSelectDateView(SelectDateView& bar) override;
    void doneSelectDatePickerViewControl(DatePickerViewControl& panel) override;

    // ---- The list ------------------------------------------------------------------------------
    void requestAttanLeaveList();
    void loadMore();
    // While the list holds no request, a failed first page leaves the
    // network-broken or load-failed prompt with "再试一次" under the form
    // (the table's footer, in what the list shows below the form), which
    // asks for the first page again; any page that arrives takes it away.
    // The form keeps its place: a failure scrolls nothing.
    void showListFailure(int64_t code);
    void removeListFailure();
    std::shared_ptr<platform::ui::View> failureView() const { return failureView_; }
    // Asks "确定取消请假吗?" and withdraws the request on "确定".
    void cancelBtnClicked(int64_t leaveId);

    // ---- Table -----------------------------------------------------------------------------------
    long numberOfSectionsInTableView(platform::ui::TableView&) override;
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& path) override;
    double heightForHeaderInSection(platform::ui::TableView&, long section) override;
    double heightForFooterInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    void willDisplayCell(platform::ui::TableView&, platform::ui::TableViewCell& cell,
                         const platform::ui::IndexPath&) override;
    bool shouldHighlightRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return false;
    }
    void scrollViewWillBeginDragging(platform::ui::ScrollView&) override;

    // ---- State (read by tests) -------------------------------------------------------------------
    const LeavePages::List& modelArray() const { return pages_.rows(); }
    std::optional<platform::Date> startDt() const { return startDt_; }
    std::optional<platform::Date> endDt() const { return endDt_; }
    std::shared_ptr<PlaceholderTextView> textView() const { return textView_; }
    std::shared_ptr<platform::ui::Label> textLengthLabel() const { return textLengthLabel_; }
    std::shared_ptr<SelectDateView> startDateView() const { return startDateView_; }
    std::shared_ptr<SelectDateView> endDateView() const { return endDateView_; }
    std::shared_ptr<platform::ui::TextField> passWordTextFiled() const { return passWordTextFiled_; }
    std::shared_ptr<NbButton> okBtn() const { return okBtn_; }

private:
    void sendPage(LeavePages::Request request);
    void showCount();
    void removePanels();

    LeavePages pages_;
    std::optional<platform::Date> startDt_, endDt_;
    bool isTapStartView_ = true;
    std::shared_ptr<platform::ui::View> headerView_;
    std::shared_ptr<platform::ui::View> failureView_;
    std::shared_ptr<PlaceholderTextView> textView_;
    std::shared_ptr<platform::ui::Label> textLengthLabel_;
    std::shared_ptr<SelectDateView> startDateView_, endDateView_;
    std::shared_ptr<platform::ui::TextField> passWordTextFiled_;
    std::shared_ptr<NbButton> okBtn_;
};

}  // namespace quv
