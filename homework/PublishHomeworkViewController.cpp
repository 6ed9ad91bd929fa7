#include "homework/PublishHomeworkViewController.h"

#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(PublishHomeworkViewController)

// Makes the screen, sets it up from the route's values and pushes it.
class RouterForPublishHomeworkViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override;
};

QUV_REGISTER_ROUTE(RouterForPublishHomeworkViewController)

void RouterForPublishHomeworkViewController::navigationToViewControllerAction() {
    auto target = std::make_shared<PublishHomeworkViewController>();
    target->isDrafts = route::boolean(parameters, "isDrafts");
    target->isHomeJump = route::boolean(parameters, "isHomeJump");
    target->setTitle("布置作业");
    pushTarget(target);
}

}  // namespace quv
