#pragma once
// What the two screens that open a service by an order SMS from the phone
// share (OpenAccountViewController for this phone,
// OtherPhoneOpenAccountViewController for another): the form's values,
// the request of the SMS text and its number (command 100011), the
// composer's result, and the SMS-sent confirmation that covers the screen
// whenever it comes into view once the composer reported the SMS as sent.
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "platform/devices/MessageComposer.h"
#include "services/OpenAccountSuccessViewDelegate.h"
#include "shell/base/BaseViewController.h"

namespace quv {

class BusinessMsnModel;
class BusinessMsnParams;
class NameValueModel;

class OpenAccountSmsScreen : public BaseViewController,
                             public platform::MessageComposeDelegate,
                             public OpenAccountSuccessViewDelegate {
public:
    static constexpr const char* kFetchFailedText = "获取短信模板失败，请返回稍后再试";
    static constexpr const char* kSendFailedText = "短信发送失败，请重试。";

    // Set by the opener from the opening form.
    std::string childName;
    std::shared_ptr<NameValueModel> cityObj, areaObj, schoolObj, classObj, bussinessObj;
    // Set once the composer reported the SMS as sent; never cleared.
    bool isSuccessSendOpenAccountSms = false;

    void viewWillAppear(bool animated) override;
    // The confirmation over the screen, the screen its delegate.
    void showOverLayerView();
    // The confirmation's button: back to the first screen of the stack.
    void backLoginAction(platform::ui::Control& button) override;
    void messageComposeDidFinish(platform::MessageComposeViewController& composer,
                                 platform::MessageComposeResult result) override;

    // The SMS of the last successful request.
    std::shared_ptr<BusinessMsnModel> businessSmsModel() const { return businessSmsModel_; }
    // The request's parameters: the child, the class and the service.
    std::shared_ptr<BusinessMsnParams> smsParams() const;

protected:
    // The screen's own class name, which the composer's sent result returns to.
    virtual std::string ownClassName() const = 0;
    // Asks for the SMS with the spinner over the view; `arrived` runs once it is stored.
    void fetchSms(std::function<void()> arrived);

    std::shared_ptr<BusinessMsnModel> businessSmsModel_;
};

}  // namespace quv
