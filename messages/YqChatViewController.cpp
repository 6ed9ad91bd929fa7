#include "messages/YqChatViewController.h"

#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(YqChatViewController)

// Makes the screen, sets it up from the route's values and pushes it.
class RouterForYqChatViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override;
};

QUV_REGISTER_ROUTE(RouterForYqChatViewController)

void RouterForYqChatViewController::navigationToViewControllerAction() {
    auto target = std::make_shared<YqChatViewController>();
    if (auto it = parameters.find("personModel"); it != parameters.end()) target->personModel = it->second;
    if (auto it = parameters.find("groupInfo"); it != parameters.end()) target->groupInfo = it->second;
    target->chatId = route::text(parameters, "chatId");
    target->chatType = route::number(parameters, "chatType");
    target->chatName = route::text(parameters, "chatName");
    target->chatThumb = route::text(parameters, "chatThumb");
    target->navTitle = route::text(parameters, "navTitle");
    pushTarget(target);
}

}  // namespace quv
