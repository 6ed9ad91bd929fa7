#include "homework/HomeworkReportForTeacherView.h"

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "helpers/BaseHelperDates.h"
#include "homework/HomeworkReportForParentView.h"
#include "homework/HomeworkReportTabs.h"
#include "platform/foundation/Date.h"
#include "platform/ui/Label.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(HomeworkReportForTeacherView)

std::shared_ptr<BaseViewController> homeworkReportForCurrentRole(int64_t homeworkId) {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    if (role && role->roleType == 1) {
        auto report = std::make_shared<HomeworkReportForTeacherView>();
        report->homeworkId = homeworkId;
        report->setTitle(HomeworkReportForTeacherView::kTitle);
        return report;
    }
    auto report = std::make_shared<HomeworkReportForParentView>();
    report->homeworkId = homeworkId;
    report->setTitle(HomeworkReportForParentView::kTitle);
    return report;
}

void HomeworkReportForTeacherView::viewDidLoad() {
    BaseViewController::viewDidLoad();
    const double width = screenSize.width;
    const double height = screenSize.height;
    view()->setBackgroundColor(Color::white());
    setTitle(kTitle);

    tabs_ = View::make<QuvPageSelectView>(Rect(0, 0, width, 36));
    tabs_->setBackgroundColor(Color::white());
    tabs_->setIndicatorColor(Color::withRGBA(0.088, 0.678, 0.443));
    tabs_->setSelectedTitleColor(Color::withRGBA(0.088, 0.678, 0.443));
    tabs_->setNormalTitleColor(Color::black());
    tabs_->setTitleFont(platform::ui::Font::system(13));
    tabs_->needMarginLine = false;
    tabs_->delegate = asDelegate<QuvPageSelectViewDelegate>();
    tabs_->setTitlesArray({"查阅情况", "完成情况", "完成耗时"});
    view()->addSubview(tabs_);

    const Rect tabFrame(0, 36, width, height - 66);
    consult_ = HomeworkReportTabViewController::initWithFrame<ConsultSituationViewController>(tabFrame);
    consult_->setCHomeworkId(homeworkId);
    situation_ = HomeworkReportTabViewController::initWithFrame<FinishSituationViewController>(tabFrame);
    situation_->setFHomeworkId(homeworkId);
    finishTime_ = HomeworkReportTabViewController::initWithFrame<FinishTimeViewController>(tabFrame);
    finishTime_->setTHomeworkId(homeworkId);
    evaluate_ = HomeworkReportTabViewController::initWithFrame<DifficultEvaluateViewController>(tabFrame);
    evaluate_->setDHomeworkId(homeworkId);
    view()->addSubview(consult_->view());
    current_ = consult_;
    consult_->requestConsultData();
    firstSituation_ = true;
    firstFinish_ = true;

    footer_ = View::make<platform::ui::Label>(Rect(0, height - 30, width, 30));
    footer_->setBackgroundColor(Color::withWhite(0.946));
    footer_->setTextColor(Color::gray());
    footer_->setTextAlignment(platform::ui::TextAlignment::Center);
    footer_->setFont(platform::ui::Font::system(15));
    footer_->setText(std::string(kFooterFormat) + BaseHelperDates::stringFromDate(platform::Date::now(), 4));
    view()->addSubview(footer_);
}

void HomeworkReportForTeacherView::pageSelectView(QuvPageSelectView&, int64_t index) {
    std::shared_ptr<BaseViewController> next = current_;
    if (index == 3) {
        if (firstFinish_) {
            firstFinish_ = false;
            finishTime_->requestFinishTimeData();
        }
        next = finishTime_;
    } else if (index == 2) {
        if (firstSituation_) {
            firstSituation_ = false;
            situation_->requestFinishData();
        }
        next = situation_;
    } else if (index == 1) {
        next = consult_;
    }
    if (current_) current_->view()->removeFromSuperview();
    current_ = next;
    auto shown = current_->view();
    shown->setAlpha(0);
    view()->insertSubviewBelow(shown, footer_.get());
    View::animate(platform::Duration(1250), [shown] { shown->setAlpha(1); });
}

// Makes the report of the current role, sets it up from the route's values and pushes it.
class RouterForHomeworkReportForTeacherView : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        pushTarget(homeworkReportForCurrentRole(route::number(parameters, "homeworkId")));
    }
};

QUV_REGISTER_ROUTE(RouterForHomeworkReportForTeacherView)

}  // namespace quv
