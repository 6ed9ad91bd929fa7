#pragma once
// The teacher's review of parents' leave requests, titled "请假信息": two
// tabs, "未查看" (the requests not yet viewed, each with a call button and
// "知道了"; the tab counts the rows held) and "历史记录" (the requests of a
// date range). Both lists load when the screen opens; switching tabs
// reloads neither. Opening marks the stored attendance messages read. A
// row opens the request's details. Main thread only.
#include <cstdint>
#include <memory>

#include "attendance/LeaveReviewViews.h"
#include "shell/base/BaseViewController.h"
#include "views/bars/QuvPageSelectView.h"

namespace quv {

class AskForLeaveDetailsViewController : public BaseViewController,
                                         public QuvPageSelectViewDelegate,
                                         public NotExamineLeaveViewDelegate,
                                         public HistoricRecordLeaveViewDelegate {
public:
    static constexpr const char* kClassName = "AskForLeaveDetailsViewController";

    void createFields() override;
    void createViews() override;
    void createEvents() override;

    void pageSelectView(QuvPageSelectView& bar, int64_t index) override;
    void updateTopInfoTotal(int64_t count) override;
    void didNotExamineLeaveViewSelectRowAtIndexPath(const LeaveModelPtr& leave) override;
    void didHistoricRecordLeaveViewSelectRowAtIndexPath(const LeaveModelPtr& leave) override;
    void navControllerPushToDetailsViewControllerWithAttandanceLeaveModel(const LeaveModelPtr& leave);

    std::shared_ptr<QuvPageSelectView> pageSelectView() const { return pageSelectView_; }
    std::shared_ptr<NotExamineLeaveView> notExamineLeaveView() const { return notExamineLeaveView_; }
    std::shared_ptr<HistoricRecordLeaveView> historicRecordLeaveView() const { return historicRecordLeaveView_; }

private:
    std::shared_ptr<QuvPageSelectView> pageSelectView_;
    std::shared_ptr<NotExamineLeaveView> notExamineLeaveView_;
    std::shared_ptr<HistoricRecordLeaveView> historicRecordLeaveView_;
};

}  // namespace quv
