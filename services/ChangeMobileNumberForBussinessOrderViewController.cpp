/*
 * Adds a phone field to the shared order form, so that a service can be ordered for a number typed
 * by the user. The base class lays out the common part and drives the process, while the overrides
 * here supply the field, the number that gets the code and the final order. The same field feeds
 * both steps, but only the code request passes its text through the phone rule first.
 */
#include "services/ChangeMobileNumberForBussinessOrderViewController.h"

#include "helpers/BaseHelperPrompts.h"
#include "platform/ui/TextField.h"
#include "services/ServiceOrderRules.h"
#include "session/UserModuleModels.h"
#include "shell/base/ScreenClass.h"
#include "views/input/TzTextFieldScrollView.h"

using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(ChangeMobileNumberForBussinessOrderViewController)

// Makes the form with the route's app, service code and title, then goes as the generic route goes.
class RouterForChangeMobileNumberForBussinessOrderViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto form = std::make_shared<ChangeMobileNumberForBussinessOrderViewController>();
        // The values are taken before navigate, so the form already has its app, service code and
        // title when it is shown.
        form->takeRouteValues(parameters);
        navigationViewController = form;
        navigate(form);
    }
};

QUV_REGISTER_ROUTE(RouterForChangeMobileNumberForBussinessOrderViewController)

BussinessOrderForm::Metrics ChangeMobileNumberForBussinessOrderViewController::metrics() const {
    return {.left = 20, .nameFont = Font::boldSystem(16), .feeFont = std::nullopt, .codeFieldTop = 45};
}

void ChangeMobileNumberForBussinessOrderViewController::createFields() {
    // The field is made here because createViews dereferences it when it sets the frame.
    BussinessOrderForm::createFields();
    mobileNumertextField_ = View::make<platform::ui::TextField>();
}

void ChangeMobileNumberForBussinessOrderViewController::createViews() {
    BussinessOrderForm::createViews();
    // The position is read from topView_, so the base views must be built first. The field starts
    // 10 below topView_ and, being 30 high, ends 40 below it.
    mobileNumertextField_->setFrame(Rect(20, topView_->frame().maxY() + 10, screenSize.width - 40, 30));
    styleField(*mobileNumertextField_, kPhonePlaceholder);
    content()->addSubview(mobileNumertextField_);
}

std::vector<std::shared_ptr<platform::ui::TextField>> ChangeMobileNumberForBussinessOrderViewController::typedFields() {
    return {mobileNumertextField_, verifyCodTextView_};
}

std::optional<std::string> ChangeMobileNumberForBussinessOrderViewController::codePhone() {
    // The rule's result is returned, not the raw text, so the code goes to the number in its
    // cleaned form. When the rule gives none, the prompt is shown here and the empty result goes
    // back to the base form.
    auto phone = ServiceOrderRules::orderablePhone(mobileNumertextField_->text());
    if (!phone) showProgressHud(std::string(kWrongPhoneText), false, true);
    return phone;
}

std::shared_ptr<ReqOpenCampusService> ChangeMobileNumberForBussinessOrderViewController::order() {
    // The field is read at the moment of ordering, so the order carries the text that stands there
    // then.
    return ServiceOrderRules::learningAppOrder(mobileNumertextField_->text(), businessCode, verifyCodTextView_->text());
}

}  // namespace quv
