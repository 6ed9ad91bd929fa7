#include "contacts/CallAndPhoneViewController.h"

#include "shell/base/ScreenClass.h"

namespace quv {

QUV_REGISTER_SCREEN(CallAndPhoneViewController)

void CallAndPhoneViewController::setFirstModel(std::shared_ptr<PersonModel> person) {
    firstModel_ = person;
    chosen_.clear();
    if (person) chosen_.push_back(std::move(person));
}

void CallAndPhoneViewController::createViews() {
    std::weak_ptr<CallAndPhoneViewController> weak = self<CallAndPhoneViewController>();
    navItemIsLeft(false, std::string(kConfirmTitle), [weak] {
        if (auto me = weak.lock()) me->confirm();
    });
}

void CallAndPhoneViewController::confirm() {
    callCTDWithPersons(chosen_);
}

}  // namespace quv
