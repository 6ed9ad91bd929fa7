#include "messages/SelectReceiverViewController.h"

#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(SelectReceiverViewController)

// Makes the screen, sets it up from the route's values and pushes it.
class RouterForSelectReceiverViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override;
};

QUV_REGISTER_ROUTE(RouterForSelectReceiverViewController)

void RouterForSelectReceiverViewController::navigationToViewControllerAction() {
    auto target = std::make_shared<SelectReceiverViewController>();
    target->contactType = route::number(parameters, "contactType");
    if (auto it = parameters.find("personModelArray"); it != parameters.end()) target->parentsModelArray = it->second;
    if (auto it = parameters.find("groupArray"); it != parameters.end()) target->groupArray = it->second;
    if (auto it = parameters.find("classInfoArray"); it != parameters.end()) target->classInfoArray = it->second;
    target->conteactSendType = route::number(parameters, "conteactSendType");
    pushTarget(target);
}

}  // namespace quv
