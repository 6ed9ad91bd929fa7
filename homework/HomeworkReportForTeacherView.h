#pragma once
// The teacher's report of one homework ("作业报告"): a tab bar over the
// reading, completion and time-spent tabs (a difficulty tab is made too, but
// no title leads to it), and the moment the report was built at the
// bottom. The reading tab loads at once, the other two when first chosen;
// each tab asks the server once per screen. Opened by the detail screen, the
// list's report button and the routes "RouterForHomeworkReportForTeacherView"
// and "RouterForHomeworkReportForParentView" (each by the role: a teacher
// gets this screen, every other role the parent's). Main thread.
#include <cstdint>
#include <memory>

#include "shell/base/BaseViewController.h"
#include "views/bars/QuvPageSelectView.h"

namespace platform::ui {
class Label;
}

namespace quv {

class ConsultSituationViewController;
class DifficultEvaluateViewController;
class FinishSituationViewController;
class FinishTimeViewController;

class HomeworkReportForTeacherView : public BaseViewController, public QuvPageSelectViewDelegate {
public:
    static constexpr const char* kClassName = "HomeworkReportForTeacherView";
    static constexpr const char* kTitle = "作业报告";
    static constexpr const char* kFooterFormat = "报告统计截止：";

    int64_t homeworkId = 0;

    void viewDidLoad() override;
    void pageSelectView(QuvPageSelectView&, int64_t index) override;

    std::shared_ptr<BaseViewController> currentView() const { return current_; }
    std::shared_ptr<QuvPageSelectView> pageSelectView() const { return tabs_; }
    std::shared_ptr<ConsultSituationViewController> consultView() const { return consult_; }
    std::shared_ptr<FinishSituationViewController> situationView() const { return situation_; }
    std::shared_ptr<FinishTimeViewController> finishTimeView() const { return finishTime_; }
    std::shared_ptr<DifficultEvaluateViewController> evaluateView() const { return evaluate_; }
    std::shared_ptr<platform::ui::Label> bottomLabel() const { return footer_; }
    bool isFirstLoadSituationData() const { return firstSituation_; }
    bool isFirstLoadFinishData() const { return firstFinish_; }

private:
    std::shared_ptr<QuvPageSelectView> tabs_;
    std::shared_ptr<BaseViewController> current_;
    std::shared_ptr<ConsultSituationViewController> consult_;
    std::shared_ptr<FinishSituationViewController> situation_;
    std::shared_ptr<FinishTimeViewController> finishTime_;
    std::shared_ptr<DifficultEvaluateViewController> evaluate_;
    std::shared_ptr<platform::ui::Label> footer_;
    bool firstSituation_ = true;
    bool firstFinish_ = true;
};

// The report a role opens: the teacher's for role type 1, else the parent's.
std::shared_ptr<BaseViewController> homeworkReportForCurrentRole(int64_t homeworkId);

}  // namespace quv
