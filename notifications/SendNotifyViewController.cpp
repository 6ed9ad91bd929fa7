#include "notifications/SendNotifyViewController.h"

#include "messages/SelectClassesViewController.h"
#include "platform/ui/NavigationController.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(SendNotifyViewController)

// Makes the screen, sets it up from the route's values and pushes it.
class RouterForSendNotifyViewController : public BaseRoute {
public:
    RouterForSendNotifyViewController() {
        registerFunction("popToSendNotifyViewController", [](BaseRoute& route) {
            static_cast<RouterForSendNotifyViewController&>(route).popToSendNotifyViewController();
        });
    }
    // Back to the notice form on the calling screen's stack; a class picker
    // first hands it its choice.
    void popToSendNotifyViewController();

    void navigationToViewControllerAction() override;
};

QUV_REGISTER_ROUTE(RouterForSendNotifyViewController)

void RouterForSendNotifyViewController::navigationToViewControllerAction() {
    auto target = std::make_shared<SendNotifyViewController>();
    if (auto it = parameters.find("personModels"); it != parameters.end()) target->personModelArray = it->second;
    pushTarget(target);
}

void RouterForSendNotifyViewController::popToSendNotifyViewController() {
    if (!selfViewController) return;
    auto* nav = selfViewController->navigationController();
    if (!nav) return;
    std::shared_ptr<platform::ui::ViewController> form;
    for (const auto& screen : nav->viewControllers()) {
        if (std::dynamic_pointer_cast<SendNotifyViewController>(screen)) {
            form = screen;
            break;
        }
    }
    if (!form) return;
    if (auto picker = std::dynamic_pointer_cast<SelectClassesViewController>(selfViewController)) {
        picker->delegate = std::weak_ptr<platform::ui::ViewController>(form);
        picker->navigationControllerPushToTargetVC();
    }
    nav->popToViewController(form.get(), true);
}

void SendNotifyViewController::takeReceivers(const PersonList& persons, const GroupMap& groups,
                                             std::optional<int64_t> contactType) {
    personModelArray = persons;
    receiverGroups = groups;
    receiverContactType = contactType;
}

void SendNotifyViewController::selectPersons(const PersonList& persons) {
    takeReceivers(persons, {}, std::nullopt);
}

void SendNotifyViewController::selectDone(const PersonMap& persons, const GroupMap& groups) {
    takeReceivers(AddressBookPersonsDelegate::valuesOf(persons), groups, std::nullopt);
}

void SendNotifyViewController::selectAllSchool(const PersonMap& persons, const GroupMap& groups) {
    takeReceivers(AddressBookPersonsDelegate::valuesOf(persons), groups, std::nullopt);
}

void SendNotifyViewController::selectPersons(const PersonList& persons, int64_t contactType) {
    takeReceivers(persons, {}, contactType);
}

void SendNotifyViewController::selectDone(const PersonMap& persons, const GroupMap& groups, int64_t contactType) {
    takeReceivers(AddressBookPersonsDelegate::valuesOf(persons), groups, contactType);
}

void SendNotifyViewController::selectAllSchool(const PersonMap& persons, const GroupMap& groups, int64_t contactType) {
    takeReceivers(AddressBookPersonsDelegate::valuesOf(persons), groups, contactType);
}

}  // namespace quv
