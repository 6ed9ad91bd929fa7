#pragma once
// A parent's report of one homework ("作业报告"): one list of the reading
// and completion pies and the time-spent bars, filled from one request, and
// the moment of the last report at the bottom. Read only; nothing is kept
// after it closes. Opened by role (see HomeworkReportForTeacherView.h).
// Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Label;
}

namespace quv {

class HomeworkReportItem;
class HomeworkReportOfParent;
class PieComponent;

class HomeworkReportForParentView : public BaseViewController,
                                    public platform::ui::TableViewDataSource,
                                    public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kClassName = "HomeworkReportForParentView";
    static constexpr const char* kTitle = "作业报告";
    static constexpr const char* kLoadingText = "正在努力加载…";
    static constexpr const char* kFooterFormat = "报告统计截止：";

    using Items = std::vector<std::shared_ptr<HomeworkReportItem>>;

    int64_t homeworkId = 0;

    void viewDidLoad() override;
    void loadData() override;
    void createViews() override;
    void requestHomeworkReportData();

    // The slices of a pie for the reading (or completion) list, with the
    // adjustments that fill an empty chart; the items are not changed.
    static std::vector<std::shared_ptr<PieComponent>> pieSlices(const Items& items, bool completion);

    std::shared_ptr<HomeworkReportOfParent> reportData() const { return report_; }
    const std::vector<std::string>& titleArray() const { return titles_; }
    std::shared_ptr<platform::ui::TableView> mainTableView() const { return table_; }
    std::shared_ptr<platform::ui::Label> bottomLabel() const { return footer_; }

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 3; }
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView&,
                                                                       const platform::ui::IndexPath&) override;
    double heightForRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override;
    double heightForHeaderInSection(platform::ui::TableView&, long) override { return 36; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long section) override;
    double heightForFooterInSection(platform::ui::TableView&, long) override { return 0; }
    bool shouldHighlightRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath&) override {
        return false;
    }
    void didSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& path) override;

private:
    std::shared_ptr<platform::ui::View> createPieView(const Items& items, bool completion);
    std::shared_ptr<platform::ui::View> createFinishTimeView(const HomeworkReportItem& item);
    void stampFooter();

    std::shared_ptr<HomeworkReportOfParent> report_;
    std::vector<std::string> titles_;
    std::shared_ptr<platform::ui::TableView> table_;
    std::shared_ptr<platform::ui::Label> footer_;
};

}  // namespace quv
