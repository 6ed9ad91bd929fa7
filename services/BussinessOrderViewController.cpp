/*
 * Provides the order form that uses the current role's own phone, and the route that opens it. It
 * extends the shared form with a line telling which number the code went to, hidden until the base
 * class reports an accepted code request through codeSent. It also adds a label that opens the
 * form for another number. The base class asks it for the phone and the order; both are built from
 * the current role at the moment of the tap, so no phone is stored here.
 */
#include "services/BussinessOrderViewController.h"

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "services/BussinessOrderLook.h"
#include "services/ChangeMobileNumberForBussinessOrderViewController.h"
#include "services/ServiceOrderRules.h"
#include "session/UserModuleModels.h"
#include "shell/base/ScreenClass.h"
#include "views/input/TzTextFieldScrollView.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(BussinessOrderViewController)

// Makes the form with the route's app, service code and title, then goes as the generic route goes.
class RouterForBussinessOrderViewController : public BaseRoute {
public:
    // The form takes its values before navigate, because building its views and events reads
    // detailModel and businessCode.
    void navigationToViewControllerAction() override {
        auto form = std::make_shared<BussinessOrderViewController>();
        form->takeRouteValues(parameters);
        navigationViewController = form;
        navigate(form);
    }
};

QUV_REGISTER_ROUTE(RouterForBussinessOrderViewController)

BussinessOrderForm::Metrics BussinessOrderViewController::metrics() const {
    // The 40 points under the 90-point band leave room for the phone line, which runs from 100 to
    // 120, before the code field starts at 130.
    return {.left = 10, .nameFont = Font::boldSystem(15), .feeFont = Font::system(15), .codeFieldTop = 40};
}

// Without a current role the phone is an empty string, which callers receive like any other value.
std::string BussinessOrderViewController::accountPhone() const {
    auto role = QuvGlobal::sharedQuvGlobal()->currentRole();
    return role ? role->phone : std::string();
}

void BussinessOrderViewController::createFields() {
    BussinessOrderForm::createFields();
    phoneLable_ = View::make<platform::ui::Label>();
    phoneTextLb_ = View::make<platform::ui::Label>();
    changePhoneButton_ = View::make<platform::ui::Label>();
}

void BussinessOrderViewController::createViews() {
    // The base class goes first: it creates topView_ and content(), which the lines below measure
    // and add to.
    BussinessOrderForm::createViews();
    const double w = screenSize.width;
    const double below = topView_->frame().maxY();
    phoneLable_->setFrame(Rect(10, below + 10, 130, 20));
    phoneLable_->setText(kSentToText);
    phoneLable_->setFont(Font::system(14));
    phoneLable_->setTextColor(Color::withHex(0x999999));
    // The number fills the space between its caption and the change label: at a width of 375 it
    // runs from 140 to 315, where the change label begins.
    phoneTextLb_->setFrame(Rect(phoneLable_->frame().maxX(), below + 10, w - 60 - phoneLable_->frame().maxX(), 20));
    phoneTextLb_->setFont(Font::system(14));
    phoneTextLb_->setTextColor(Color::withHex(0xf9914b));
    phoneTextLb_->setText(ServiceOrderRules::maskedAccountPhone(accountPhone()));
    changePhoneButton_->setFrame(Rect(w - 60, below + 5, 60, 30));
    changePhoneButton_->setText(kChangePhoneText);
    changePhoneButton_->setFont(Font::system(14));
    changePhoneButton_->setTextColor(Color::withHex(0x3280be));
    for (const auto& part : {phoneLable_, phoneTextLb_, changePhoneButton_}) content()->addSubview(part);
    // Until a code was sent, nothing says that one was.
    phoneLable_->setHidden(true);
    phoneTextLb_->setHidden(true);
}

void BussinessOrderViewController::codeSent(const std::string& phone) {
    // The text is set again from the number the request was made with, since the role may have
    // changed after createViews filled it in.
    phoneTextLb_->setText(ServiceOrderRules::maskedAccountPhone(phone));
    phoneLable_->setHidden(false);
    phoneTextLb_->setHidden(false);
}

void BussinessOrderViewController::createEvents() {
    BussinessOrderForm::createEvents();
    // changePhoneButton_ is a Label despite its name, so it gets its tap from a gesture recognizer
    // rather than from addAction like the form's real buttons.
    changePhoneButton_->setUserInteractionEnabled(true);
    changePhoneButton_->addGestureRecognizer(
        std::make_shared<platform::ui::TapGestureRecognizer>(weakly(&BussinessOrderViewController::changePhoneAction)));
}

void BussinessOrderViewController::changePhoneAction() {
    // In an edition that does not order for another number, the tap ends here and no screen opens.
    if (!BussinessOrderLook::current().ordersForAnotherNumber) return;
    auto* nav = navigationController();
    if (!nav) return;
    auto other = std::make_shared<ChangeMobileNumberForBussinessOrderViewController>();
    // Both forms share the same app object. The values are set before the push so that they are
    // there when the other form builds its views.
    other->detailModel = detailModel;
    other->businessCode = businessCode;
    other->setTitle(kTitle);
    nav->pushViewController(other, true);
}

std::optional<std::string> BussinessOrderViewController::codePhone() {
    // The result is always filled, so from this form the base class goes on to the request each
    // time.
    return accountPhone();
}

std::shared_ptr<ReqOpenCampusService> BussinessOrderViewController::order() {
    // An order needs a service code, so an empty one is answered with a prompt; the nullptr then
    // tells the base class to send nothing.
    if (businessCode.empty()) {
        showPromptWithTitle(std::string(kFailedTitle), std::string(kNoCodeText));
        return nullptr;
    }
    return ServiceOrderRules::learningAppOrder(accountPhone(), businessCode, verifyCodTextView_->text());
}

}  // namespace quv
