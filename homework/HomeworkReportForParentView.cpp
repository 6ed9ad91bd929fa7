#include "homework/HomeworkReportForParentView.h"

#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(HomeworkReportForParentView)

// Makes the screen, sets it up from the route's values and pushes it.
class RouterForHomeworkReportForParentView : public BaseRoute {
public:
    void navigationToViewControllerAction() override;
};

QUV_REGISTER_ROUTE(RouterForHomeworkReportForParentView)

void RouterForHomeworkReportForParentView::navigationToViewControllerAction() {
    auto target = std::make_shared<HomeworkReportForParentView>();
    target->homeworkId = route::number(parameters, "homeworkId");
    target->setTitle("作业报告");
    pushTarget(target);
}

}  // namespace quv
