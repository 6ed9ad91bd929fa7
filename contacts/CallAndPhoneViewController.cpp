#include "contacts/CallAndPhoneViewController.h"

#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(CallAndPhoneViewController)

// Makes the call picker with the route's "firstModel" (the PersonModel
// chosen first, when given), then goes as the generic route goes.
class RouterForCallAndPhoneViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto picker = std::make_shared<CallAndPhoneViewController>();
        if (auto* person = route::valueOf<std::shared_ptr<PersonModel>>(parameters, "firstModel"))
            picker->setFirstModel(*person);
        navigationViewController = picker;
        navigate(picker);
    }
};

QUV_REGISTER_ROUTE(RouterForCallAndPhoneViewController)

void CallAndPhoneViewController::setFirstModel(std::shared_ptr<PersonModel> person) {
    firstModel_ = person;
    chosen_.clear();
    if (person) chosen_.push_back(std::move(person));
}

void CallAndPhoneViewController::createViews() {
    navItemIsLeft(false, std::string(kConfirmTitle), weakly(&CallAndPhoneViewController::confirm));
}

void CallAndPhoneViewController::confirm() {
    callCTDWithPersons(chosen_);
}

}  // namespace quv
