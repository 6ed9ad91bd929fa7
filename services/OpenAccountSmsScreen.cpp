#include "services/OpenAccountSmsScreen.h"

#include "helpers/BaseHelperPrompts.h"
#include "platform/ui/NavigationController.h"
#include "services/OpenAccountSuccessView.h"
#include "session/BusinessModels.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"

namespace quv {

std::shared_ptr<BusinessMsnParams> OpenAccountSmsScreen::smsParams() const {
    auto params = std::make_shared<BusinessMsnParams>();
    params->student = childName;
    if (classObj) params->classId = classObj->modelId;
    if (bussinessObj) params->businessCode = bussinessObj->modelId;
    return params;
}

void OpenAccountSmsScreen::fetchSms(std::function<void()> arrived) {
    BaseHelperPrompts::showProgressLoadingInView(*view());
    UserModuleData::requestBusinessOpenMsn(smsParams(), nullptr,
                                           whileShown([this, arrived](const std::shared_ptr<BusinessMsnModel>& model) {
                                               BaseHelperPrompts::hideProgressHudInView(*view());
                                               businessSmsModel_ = model;
                                               if (arrived) arrived();
                                           }),
                                           whileShown([this](const std::string&, int64_t code) {
                                               BaseHelperPrompts::hideProgressHudInView(*view());
                                               showProgressHudWithFailText(std::string(kFetchFailedText), code);
                                           }));
}

void OpenAccountSmsScreen::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    if (isSuccessSendOpenAccountSms) showOverLayerView();
}

void OpenAccountSmsScreen::showOverLayerView() {
    auto cover = OpenAccountSuccessViewManager::showInViewController(*this);
    cover->delegate = asDelegate<OpenAccountSuccessViewDelegate>();
}

void OpenAccountSmsScreen::backLoginAction(platform::ui::Control&) {
    if (auto* nav = navigationController()) nav->popToRootViewController(true);
}

void OpenAccountSmsScreen::messageComposeDidFinish(platform::MessageComposeViewController& composer,
                                                   platform::MessageComposeResult result) {
    // The flag is set before the composer goes, so the appearance its
    // dismissal brings shows the confirmation.
    if (result == platform::MessageComposeResult::Sent) {
        popToViewControllerName(ownClassName(), [](platform::ui::ViewController& found) {
            if (auto* screen = dynamic_cast<OpenAccountSmsScreen*>(&found)) screen->isSuccessSendOpenAccountSms = true;
        });
    }
    composer.dismissViewController(true);
    if (result == platform::MessageComposeResult::Failed) showProgressHudWithText(kSendFailedText);
}

}  // namespace quv
