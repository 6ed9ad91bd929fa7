#pragma once
// The two lists of the teacher's leave review: the requests not yet viewed
// (rows with a call button and "知道了") and the history of a date range
// (two date boxes, a week up to today at first). Each loads its first page
// as it is made and pages by 10 with pull-down and load-more; pages merge by
// the request they answer (LeavePages). Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "attendance/LeavePages.h"
#include "platform/ui/TableView.h"
#include "views/base/BaseTableViewCell.h"
#include "views/base/BaseView.h"
#include "views/input/DatePickerViewControl.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

class AttandanceLeaveModel;
class DottedLineView;
class ReqAttanLeaveList;
class UtilityCombinationView;

using LeaveModelPtr = std::shared_ptr<AttandanceLeaveModel>;

// Every call is optional.
class AskForLeaveDetailsCellDelegate {
public:
    virtual ~AskForLeaveDetailsCellDelegate() = default;
    virtual void phoneCallWithAttandanceLeaveModel(const LeaveModelPtr&) {}
    virtual void certainAskForLeaveWithAttandanceLeaveModel(const LeaveModelPtr&) {}
};

// One request: avatar, student, class, filing time, reason and period; with
// button type 1 also "致电" and "知道了".
class AskForLeaveDetailsCell : public BaseTableViewCell {
public:
    static constexpr const char* kIdentifier = "AskForLeaveDetailsCellString";
    static constexpr double kHeight = 140;
    AskForLeaveDetailsCell(int64_t buttonType, const std::string& reuseIdentifier);

    const int64_t askForLeaveButtonType;
    std::weak_ptr<AskForLeaveDetailsCellDelegate> delegate;
    void setAttandanceLeaveModel(const LeaveModelPtr& model);
    const LeaveModelPtr& attandanceLeaveModel() const { return model_; }

    std::shared_ptr<platform::ui::Label> studentNameLabel, classNameLabel, submitTimeLabel, excuseInfoLabel,
        timeQuantumLabel;
    std::shared_ptr<platform::ui::Button> phoneCallButton, certainButton;

private:
    LeaveModelPtr model_;
};

class NotExamineLeaveViewDelegate {
public:
    virtual ~NotExamineLeaveViewDelegate() = default;
    virtual void didNotExamineLeaveViewSelectRowAtIndexPath(const LeaveModelPtr&) {}
    virtual void updateTopInfoTotal(int64_t) {}
};

class HistoricRecordLeaveViewDelegate {
public:
    virtual ~HistoricRecordLeaveViewDelegate() = default;
    virtual void didHistoricRecordLeaveViewSelectRowAtIndexPath(const LeaveModelPtr&) {}
};

// What the two lists share: the table, its rows and their paging.
class LeaveListView : public BaseTableView,
                      public platform::ui::TableViewDataSource,
                      public platform::ui::TableViewDelegate {
public:
    explicit LeaveListView(const platform::ui::Rect& frame, uint64_t listType);
    ~LeaveListView() override;

    const LeavePages::List& rows() const { return pages_.rows(); }
    // The first page, and the next one after the last row.
    void loadFirstPage();
    void loadNextPage();

    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return AskForLeaveDetailsCell::kHeight;
    }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                       const platform::ui::IndexPath& path) override;
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

protected:
    void makeTable(const platform::ui::Rect& frame);
    // The query's range before each request (the history's boxes).
    virtual void prepareQuery(ReqAttanLeaveList&) {}
    virtual void loadEnded() {}
    virtual void rowTapped(const LeaveModelPtr&) {}
    virtual int64_t buttonType() const { return 0; }
    LeavePages pages_;
    std::shared_ptr<ReqAttanLeaveList> query_;

private:
    void send(LeavePages::Request request);
};

class NotExamineLeaveView : public LeaveListView, public AskForLeaveDetailsCellDelegate {
public:
    explicit NotExamineLeaveView(const platform::ui::Rect& frame);
    void createFields() override;
    void loadDatas() override;
    std::weak_ptr<NotExamineLeaveViewDelegate> delegate;

    void phoneCallWithAttandanceLeaveModel(const LeaveModelPtr& leave) override;
    void certainAskForLeaveWithAttandanceLeaveModel(const LeaveModelPtr& leave) override;
    LeaveModelPtr desSelectAttandanceLeaveModel;

protected:
    void loadEnded() override;
    void rowTapped(const LeaveModelPtr& leave) override;
    int64_t buttonType() const override { return 1; }
};

class HistoricRecordLeaveView : public LeaveListView, public DatePickerViewControlDelegate {
public:
    explicit HistoricRecordLeaveView(const platform::ui::Rect& frame);
    void createFields() override;
    void loadDatas() override;
    std::weak_ptr<HistoricRecordLeaveViewDelegate> delegate;

    std::shared_ptr<UtilityCombinationView> leftClassTopView() const { return left_; }
    std::shared_ptr<UtilityCombinationView> rightDateTopView() const { return right_; }
    std::shared_ptr<DatePickerViewControl> datePickerView() const { return datePickerView_; }
    // Opens the panel for the box whose label this is.
    void datePickerButtonCilcked(const std::shared_ptr<platform::ui::Label>& label);
    void datePickerValueChanged();
    bool doneSelectDatePickerViewControl(DatePickerViewControl& panel) override;

protected:
    void prepareQuery(ReqAttanLeaveList& query) override;
    void loadEnded() override;
    void rowTapped(const LeaveModelPtr& leave) override;

private:
    std::shared_ptr<UtilityCombinationView> left_, right_;
    std::shared_ptr<DatePickerViewControl> datePickerView_;
    std::shared_ptr<platform::ui::Label> selectedLabel_;
};

}  // namespace quv
