/*
 * Opens the system's SMS composer filled in for one phone and later turns its result into a
 * prompt. compose names the delegate that will hear the result, and finished takes the composer
 * and result such a delegate receives. Nothing is stored here between the two calls.
 */
#include "contacts/AddressBookSms.h"

#include "helpers/BaseHelperPrompts.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ViewController.h"

namespace quv::address_book_sms {

void compose(platform::ui::ViewController& from, const std::shared_ptr<platform::MessageComposeDelegate>& delegate,
             const std::string& body, const std::string& phone) {
    // Checked before a composer is built: on this path the delegate is not attached to anything,
    // so no finish prompt follows the alert.
    if (!platform::MessageComposeViewController::canSendText()) {
        if (auto alert =
                BaseHelperPrompts::showAlertViewWithTitle(std::string("提示信息"), std::string("该设备不支持短信功能")))
            alert->show();
        return;
    }
    auto composer = std::make_shared<platform::MessageComposeViewController>();
    composer->recipients = {phone};
    composer->body = body;
    composer->messageComposeDelegate = delegate;
    from.presentViewController(composer, true);
}

void finished(ProgressHudSlot& prompts, platform::MessageComposeViewController& composer,
              platform::MessageComposeResult result) {
    // Done for every result, a failed one too, so a retry starts from a new composer.
    composer.dismissViewController(true);
    switch (result) {
        case platform::MessageComposeResult::Cancelled:
            prompts.showProgressHudWithText("取消发送");
            break;
        case platform::MessageComposeResult::Sent:
            prompts.showProgressHudWithText("短信发送成功");
            break;
        case platform::MessageComposeResult::Failed:
            prompts.showProgressHudWithText("短信发送失败，请重试。");
            break;
    }
}

}  // namespace quv::address_book_sms
