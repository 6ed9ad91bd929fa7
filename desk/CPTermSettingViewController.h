#pragma once
// The term-setting screen ("设置教学周期"): the role's term record as two
// rows, the start ("开学日期") and the end ("期末日期") of the term, each
// picked with a date panel, the term's number of weeks, and a button that
// takes the server's default dates (command 100715). A picked date is
// checked (a start before today, an end after today, the two 5 to 25 weeks
// apart) and, when accepted, stored at once ("QuvSorvik" stores only
// through its "确定", which also sends the dates to the server); a refusal
// shows its text for 1.5 seconds and changes nothing. The server's default
// dates are taken unchecked and stored. Going back hands the desk screen
// found in the navigation stack the number of weeks. Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"
#include "views/input/DatePickerViewControl.h"

namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

namespace quv {

class TzNameValueModel;
struct DefaultTermDates;

class CPTermSettingViewController : public BaseViewController,
                                    public platform::ui::TableViewDataSource,
                                    public platform::ui::TableViewDelegate,
                                    public DatePickerViewControlDelegate {
public:
    static constexpr const char* kClassName = "CPTermSettingViewController";
    static constexpr const char* kTitle = "设置教学周期";
    static constexpr const char* kStartName = "开学日期";
    static constexpr const char* kEndName = "期末日期";
    static constexpr const char* kDefaultButtonTitle = "使用默认的学习周期";
    static constexpr const char* kTipText =
        "注：学习周期默认以省教厅公布的学习周期，各学校开学与放假时间可能存在差异，具体放假时间请以学校为准";
    static constexpr const char* kStartNotBeforeTodayText = "开学日期要小于当前日期";
    static constexpr const char* kEndNotAfterTodayText = "期末日期要大于当前日期";
    static constexpr const char* kStartTooLateText = "开学日期至少要比期末日期早5周";
    static constexpr const char* kEndTooEarlyText = "期末日期至少要比开学日期晚5周";
    static constexpr const char* kTooLongText = "最大设置学期周期数为25周";
    static constexpr const char* kSaveTitle = "确定";
    static constexpr double kRowHeight = 44;
    // The shortest and longest terms, in whole days.
    static constexpr int64_t kShortestTermDays = 35;
    static constexpr int64_t kLongestTermDays = 175;

    // The whole weeks from one "yyyy-MM-dd" date to another (whole days,
    // truncated, then divided by 7); nullopt when either does not read.
    static std::optional<int64_t> totalWeeksBetween(const std::string& start, const std::string& end);
    // Why a date picked for the row (0 the start, 1 the end) is refused, with
    // the other row's value and today as "yyyy-MM-dd"; nullopt when it is
    // accepted.
    static std::optional<std::string> refusalOfDate(int64_t row, const std::string& picked, const std::string& other,
                                                    const std::string& today);
    // The record of the server's default dates: the start and the end row,
    // each date's whole seconds as a day of the device's zone.
    static std::vector<std::shared_ptr<TzNameValueModel>> recordOfDefaultDates(const DefaultTermDates& dates);

    void createViews() override;
    void createEvents() override;
    void popViewController() override;

    const std::vector<std::shared_ptr<TzNameValueModel>>& funcDataList() const { return funcDataList_; }
    int64_t totalWeeks() const { return totalWeeks_; }
    int64_t currentSelectedCellIndex() const { return currentSelectedCellIndex_; }
    std::shared_ptr<platform::ui::TableView> mainTableView() const { return mainTableView_; }
    std::shared_ptr<platform::ui::Label> tipLable() const { return tipLable_; }
    std::shared_ptr<platform::ui::Button> defaultSetBtn() const { return defaultSetBtn_; }
    std::shared_ptr<platform::ui::Label> currentTermWeekLabel();
    // The date panel while it is shown.
    std::shared_ptr<DatePickerViewControl> datePanel() const { return datePanel_; }

    // The stored record of the current role, or two empty rows.
    void getFuncDataList();
    void setCurrentTermWeekLabelText();
    // Checks the date for the row being picked; stores it when accepted.
    void comfirmPicker(platform::Date picked);
    void defaultSetBtnClicked();
    void saveWeekSetting();

    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    bool doneSelectDatePickerViewControl(DatePickerViewControl& panel) override;

private:
    void storeRecordAsItChanges();
    void reloadAndRefresh();
    std::vector<std::shared_ptr<TzNameValueModel>> funcDataList_;
    int64_t currentSelectedCellIndex_ = 0;
    int64_t totalWeeks_ = 0;
    std::shared_ptr<platform::ui::TableView> mainTableView_;
    std::shared_ptr<platform::ui::Label> currentTermWeekLabel_;
    std::shared_ptr<platform::ui::Label> tipLable_;
    std::shared_ptr<platform::ui::Button> defaultSetBtn_;
    std::shared_ptr<DatePickerViewControl> datePanel_;
};

}  // namespace quv
