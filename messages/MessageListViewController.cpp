#include "messages/MessageListViewController.h"

#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(MessageListViewController)

// Makes the screen, sets it up from the route's values and pushes it.
class RouterForMessageListViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override;
};

QUV_REGISTER_ROUTE(RouterForMessageListViewController)

void RouterForMessageListViewController::navigationToViewControllerAction() {
    auto target = std::make_shared<MessageListViewController>();
    target->messageListVCType = route::number(parameters, "type");
    pushTarget(target);
}

}  // namespace quv
