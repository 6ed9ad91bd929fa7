#include "notifications/MsgNotifyList_ParentViewController.h"

#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(MsgNotifyList_ParentViewController)

// Makes the screen, sets it up from the route's values and pushes it.
class RouterForMsgNotifyList_ParentViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override;
};

QUV_REGISTER_ROUTE(RouterForMsgNotifyList_ParentViewController)

void RouterForMsgNotifyList_ParentViewController::navigationToViewControllerAction() {
    auto target = std::make_shared<MsgNotifyList_ParentViewController>();
    if (auto it = parameters.find("info"); it != parameters.end() && it->second.has_value()) target->info = it->second;
    pushTarget(target);
}

}  // namespace quv
