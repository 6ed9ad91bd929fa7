#include "contacts/AddressBookViewController.h"

#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(AddressBookViewController)

// Makes the screen, sets it up from the route's values and pushes it.
class RouterForAddressBookViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override;
};

QUV_REGISTER_ROUTE(RouterForAddressBookViewController)

void RouterForAddressBookViewController::navigationToViewControllerAction() {
    auto target = std::make_shared<AddressBookViewController>();
    target->isEdit = route::boolean(parameters, "isEdit");
    if (auto it = parameters.find("delegate"); it != parameters.end()) target->delegate = it->second;
    target->isFilterSmsUser = route::boolean(parameters, "isFilterSmsUser");
    if (auto it = parameters.find("personsArray"); it != parameters.end()) target->personsArray = it->second;
    if (auto it = parameters.find("groupsArray"); it != parameters.end()) target->groupsArray = it->second;
    target->contactType = route::number(parameters, "contactType");
    pushTarget(target);
}

}  // namespace quv
