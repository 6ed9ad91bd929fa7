#include "homework/HomeworkReportForTeacherView.h"

#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(HomeworkReportForTeacherView)

// Makes the screen, sets it up from the route's values and pushes it.
class RouterForHomeworkReportForTeacherView : public BaseRoute {
public:
    void navigationToViewControllerAction() override;
};

QUV_REGISTER_ROUTE(RouterForHomeworkReportForTeacherView)

void RouterForHomeworkReportForTeacherView::navigationToViewControllerAction() {
    auto target = std::make_shared<HomeworkReportForTeacherView>();
    target->homeworkId = route::number(parameters, "homeworkId");
    target->setTitle("作业报告");
    pushTarget(target);
}

}  // namespace quv
