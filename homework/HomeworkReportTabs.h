#pragma once
// The tabs of the teacher's homework report, one screen each: reading
// ("已查阅", "未查阅"), completion ("已完成", "做不完", "未反馈"), time spent
// and difficulty (one group per option the parents chose). Each shows one
// section per group; the reading and completion tabs carry a pie chart of
// the group sizes above their first group, the others a bar with each
// group's share in every header. Opening a group shows a grid of its
// persons (avatar and name, four to a row of 77 points); the time-spent and
// difficulty tabs have grids for their first four groups only.
//
// The report screen makes a tab with initWithFrame, sets its homework id and
// asks it to load once; the data of the first reply stays for the tab's
// life. A tab shows its own loading and failure prompts. Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Button;
class Control;
}  // namespace platform::ui

namespace quv {

class HomeworkCheckedInfo;
class HomeworkProcessInfo;
class HomeworkReportOfTeacher;
class PersonModel;
class PieChartView;
class SectionExpandModel;
class TzIconCollectionView;

// The rows of persons' grid for a number of persons, 77 points each.
double homeworkReportGridHeight(size_t persons);

class HomeworkReportTabViewController : public BaseViewController,
                                        public platform::ui::TableViewDataSource,
                                        public platform::ui::TableViewDelegate {
public:
    static constexpr double kGridRowHeight = 77;
    static constexpr double kPieHeaderHeight = 236;
    static constexpr double kHeaderHeight = 36;
    static constexpr const char* kLoadingText = "正在努力加载…";

    // The view loaded at the rectangle, white.
    template <class Tab>
    static std::shared_ptr<Tab> initWithFrame(const platform::ui::Rect& frame) {
        auto tab = std::make_shared<Tab>();
        tab->takeFrame(frame);
        return tab;
    }

    void loadData() override;
    void createViews() override;

    std::shared_ptr<platform::ui::TableView> mainTable() const { return table_; }
    const std::vector<std::shared_ptr<SectionExpandModel>>& expandStates() const { return states_; }
    // The grid of a group, if it has one yet.
    std::shared_ptr<TzIconCollectionView> gridOf(size_t group) const;
    std::shared_ptr<PieChartView> pieChart() const { return pie_; }
    // How many times the tab has asked the server.
    int64_t requestsSent() const { return requests_; }
    void expandButtonClick(platform::ui::Button& button);
    void initContentView();

    long numberOfSectionsInTableView(platform::ui::TableView&) override;
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    double heightForHeaderInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long section) override;
    double heightForFooterInSection(platform::ui::TableView&, long) override { return 0; }
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

protected:
    // What a tab is: its groups, their titles and persons, its header kind.
    virtual bool hasData() const = 0;
    virtual size_t groupCount() const = 0;
    virtual std::string groupTitle(size_t group) const = 0;
    virtual const std::vector<std::shared_ptr<PersonModel>>& groupPersons(size_t group) const = 0;
    virtual size_t gridSlots() const = 0;
    virtual int64_t tagBase() const = 0;
    virtual std::string rowIdentifierPrefix() const = 0;
    virtual bool clearTable() const { return false; }
    // Pie tabs: the pie's slices and the note under it.
    virtual bool hasPie() const { return false; }
    virtual void loadPieChartViewData() {}
    virtual std::string pieNote() const { return ""; }
    // Bar tabs: the header of a group.
    virtual std::shared_ptr<platform::ui::View> barHeader(size_t /*group*/) { return nullptr; }

    // The shared load: the prompt, the request, the result or the failure.
    template <class Send>
    void load(Send send);
    // The pie tabs' load: the homework's report through the request (a
    // member of the homework data), kept in slot and shown.
    template <class Info, class Request>
    void loadReport(Request request, std::shared_ptr<Info>& slot);
    void loaded();
    void failed(const std::string& text, int64_t code);
    std::shared_ptr<platform::ui::Button> expandButton(const platform::ui::Rect& frame, size_t group, bool withTitle,
                                                       bool asBackground);

    int64_t homeworkId_ = 0;
    std::vector<std::shared_ptr<SectionExpandModel>> states_;
    std::shared_ptr<PieChartView> pie_;

private:
    void takeFrame(const platform::ui::Rect& frame);
    std::shared_ptr<platform::ui::TableView> table_;
    std::vector<std::shared_ptr<TzIconCollectionView>> grids_;
    int64_t requests_ = 0;
};

class ConsultSituationViewController : public HomeworkReportTabViewController {
public:
    static constexpr const char* kClassName = "ConsultSituationViewController";
    void setCHomeworkId(int64_t homeworkId) { homeworkId_ = homeworkId; }
    int64_t cHomeworkId() const { return homeworkId_; }
    void requestConsultData();
    void loadData() override;
    std::shared_ptr<HomeworkCheckedInfo> checkInfo() const { return checkInfo_; }

protected:
    bool hasData() const override { return checkInfo_ != nullptr; }
    size_t groupCount() const override { return 2; }
    std::string groupTitle(size_t group) const override;
    const std::vector<std::shared_ptr<PersonModel>>& groupPersons(size_t group) const override;
    size_t gridSlots() const override { return 2; }
    int64_t tagBase() const override { return 100; }
    std::string rowIdentifierPrefix() const override { return "ConsultCell-"; }
    bool clearTable() const override { return true; }
    bool hasPie() const override { return true; }
    void loadPieChartViewData() override;
    std::string pieNote() const override;

private:
    std::shared_ptr<HomeworkCheckedInfo> checkInfo_;
};

class FinishSituationViewController : public HomeworkReportTabViewController {
public:
    static constexpr const char* kClassName = "FinishSituationViewController";
    void setFHomeworkId(int64_t homeworkId) { homeworkId_ = homeworkId; }
    int64_t fHomeworkId() const { return homeworkId_; }
    void requestFinishData();
    void loadData() override;
    std::shared_ptr<HomeworkProcessInfo> finishInfo() const { return finishInfo_; }

protected:
    bool hasData() const override { return finishInfo_ != nullptr; }
    size_t groupCount() const override { return 3; }
    std::string groupTitle(size_t group) const override;
    const std::vector<std::shared_ptr<PersonModel>>& groupPersons(size_t group) const override;
    size_t gridSlots() const override { return 3; }
    int64_t tagBase() const override { return 200; }
    std::string rowIdentifierPrefix() const override { return "SituationCell-"; }
    bool hasPie() const override { return true; }
    void loadPieChartViewData() override;
    std::string pieNote() const override;

private:
    std::shared_ptr<HomeworkProcessInfo> finishInfo_;
};

// The time-spent and difficulty tabs: one group per option in reply order.
class HomeworkOptionReportViewController : public HomeworkReportTabViewController {
public:
    const std::vector<std::shared_ptr<HomeworkReportOfTeacher>>& dataSource() const { return dataSource_; }

protected:
    // Type 1 time spent, 2 difficulty.
    void requestOptions(uint64_t type);
    bool hasData() const override { return !dataSource_.empty(); }
    size_t groupCount() const override { return dataSource_.size(); }
    std::string groupTitle(size_t group) const override;
    const std::vector<std::shared_ptr<PersonModel>>& groupPersons(size_t group) const override;
    size_t gridSlots() const override { return 4; }

    std::vector<std::shared_ptr<HomeworkReportOfTeacher>> dataSource_;
};

class FinishTimeViewController : public HomeworkOptionReportViewController {
public:
    static constexpr const char* kClassName = "FinishTimeViewController";
    void setTHomeworkId(int64_t homeworkId) { homeworkId_ = homeworkId; }
    int64_t tHomeworkId() const { return homeworkId_; }
    void requestFinishTimeData() { requestOptions(1); }

protected:
    int64_t tagBase() const override { return 400; }
    std::string rowIdentifierPrefix() const override { return "FinishTimeCell-"; }
    std::shared_ptr<platform::ui::View> barHeader(size_t group) override;
};

class DifficultEvaluateViewController : public HomeworkOptionReportViewController {
public:
    static constexpr const char* kClassName = "DifficultEvaluateViewController";
    void setDHomeworkId(int64_t homeworkId) { homeworkId_ = homeworkId; }
    int64_t dHomeworkId() const { return homeworkId_; }
    void requestDifficultData() { requestOptions(2); }

protected:
    int64_t tagBase() const override { return 300; }
    std::string rowIdentifierPrefix() const override { return "DifficultCell-"; }
    std::shared_ptr<platform::ui::View> barHeader(size_t group) override;
};

// A fixed red line from (31, 70) through (129, 148) to (159, 148).
class DrawLineView : public platform::ui::View {
public:
    using View::View;
    void drawRect(cairo_t* cr, const platform::ui::Rect& rect) override;
};

}  // namespace quv
