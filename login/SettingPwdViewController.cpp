/*
 * Takes a new password twice and sends it for the stored account. confirm() checks the account,
 * then the verification code, then the two entries, and sends the request only when all of them
 * pass; verificationCode therefore has to be set before the user confirms. Success returns to the
 * login screen, found by its class name, and sets a flag on it, while failure stays here and shows
 * the error. getVerificationCode is a request of its own and does not fill in verificationCode.
 */
#include "login/SettingPwdViewController.h"

#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "login/FirstLoginViewController.h"
#include "login/LoginForm.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzImageValueView.h"
#include "views/input/TzTextFieldScrollView.h"

using platform::ui::Rect;

namespace quv {

QUV_REGISTER_SCREEN(SettingPwdViewController)

void SettingPwdViewController::createViews() {
    setTitle("设置密码");
    const double w = platform::ui::Screen::main().bounds.width();
    scrollView_ =
        platform::ui::View::make<TzTextFieldScrollView>(Rect(0, 0, w, LoginForm::applicationFrameHeight() - 44));
    view()->addSubview(scrollView_);
    newRow_ = LoginForm::makeRow(Rect(0, 0, w, LoginForm::kRowHeight),
                                 {.icon = "passWord_icon", .placeholder = "新密码", .secure = true}, nullptr);
    scrollView_->addSubview(newRow_);
    confirmRow_ = LoginForm::makeRow(Rect(0, newRow_->frame().maxY() - 1, w, LoginForm::kRowHeight),
                                     {.icon = "confirm_pwd", .placeholder = "确认密码", .secure = true}, nullptr);
    scrollView_->addSubview(confirmRow_);
    // Placed relative to the confirm row, 86 below it, so the button follows when the rows change
    // height.
    confirmButton_ = LoginForm::makeButton(Rect(15, confirmRow_->frame().maxY() + 86, w - 30, 40), "确 定",
                                           BaseHelperTheme::currentThemeColor());
    confirmButton_->addActionWithBlock(weakly(&SettingPwdViewController::confirm));
    scrollView_->addSubview(confirmButton_);
    setupForDismissKeyboard();
}

void SettingPwdViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    scrollView_->RegisterKeyboardNotify();
}

// Balances the registration in viewWillAppear, so the two calls alternate as the screen comes and
// goes.
void SettingPwdViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    scrollView_->RemoveKeyboardNotify();
}

// More than a getter: an empty account also shows a prompt and returns to the root screen. The
// empty value is still handed back, so the caller has to check it.
std::optional<std::string> SettingPwdViewController::getAccount() {
    auto account = UserModuleData::getAccountNo();
    if (NSStringCategory::isNullOrEmpty(account)) {
        LoginForm::textPrompt(progressHud(), kBadAccountText);
        if (auto* nav = navigationController()) nav->popToRootViewController(true);
    }
    return account;
}

void SettingPwdViewController::confirm() {
    view()->endEditing(true);
    const auto account = getAccount();
    const std::string password = newRow_->valueTextField()->text();
    const std::string confirmation = confirmRow_->valueTextField()->text();
    if (NSStringCategory::isNullOrEmpty(account)) {
        LoginForm::textPrompt(progressHud(), "帐号为空");
        popViewController();
        return;
    }
    // A missing code, like a missing account, cannot be corrected on this screen, so both cases
    // leave it instead of waiting for new input.
    if (NSStringCategory::isNullOrEmpty(verificationCode)) {
        LoginForm::textPrompt(progressHud(), "验证码为空");
        popViewController();
        return;
    }
    // The first failing check picks the message, and the screen stays open for another try. An
    // entry of abc with an empty confirmation asks for the confirmation and does not report a
    // mismatch.
    const char* message = nullptr;
    if (NSStringCategory::isEmpty(password)) {
        message = "请输入新密码";
    } else if (NSStringCategory::isEmpty(confirmation)) {
        message = "请输入确认密码";
    } else if (password != confirmation) {
        message = "两次密码不一致";
    }
    if (message) {
        LoginForm::textPrompt(progressHud(), message);
        return;
    }
    auto params = std::make_shared<SetPwdParams>();
    // Dereferencing the code and the account relies on the early returns above; keep those checks
    // ahead of this block.
    params->authCode = *verificationCode;
    params->account = *account;
    // Either entry would do here, because the comparison above has shown them to be equal.
    params->setPassword = confirmation;
    BaseHelperPrompts::showProgressHudInView(*view(), true, false);
    UserModuleData::requestSetPwd(
        params, whileShown([this] { BaseHelperPrompts::showProgressHudInView(*view(), true, false); }),
        whileShown([this](const std::shared_ptr<RootModel>&) {
            // Success and failure each hide the progress display themselves, before their own
            // message is shown; a new way out of the request needs the same call.
            BaseHelperPrompts::hideProgressHudInView(*view());
            LoginForm::textPrompt(progressHud(), kDoneText);
            popToViewControllerName(FirstLoginViewController::kClassName, [](platform::ui::ViewController& found) {
                // The lookup goes by name and yields a base reference, so the cast confirms the
                // type before the flag is set. Any other type is left untouched.
                if (auto* login = dynamic_cast<FirstLoginViewController*>(&found)) login->hadAccountAndPassword = true;
            });
        }),
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

void SettingPwdViewController::getVerificationCode() {
    const auto account = UserModuleData::getAccountNo();
    BaseHelperPrompts::showProgressLoadingInView(*view());
    // Held by value in the success callback below, so it outlives this method while the request is
    // running.
    auto hideProgress = whileShown([this] { BaseHelperPrompts::hideProgressHudInView(*view()); });
    // The start callback is empty because the progress display is already up. The success callback
    // ignores the returned model and only hides that display.
    UserModuleData::requestAuthCode(
        account, 0, [] {}, [hideProgress](const std::shared_ptr<GetCaptchaModel>&) { hideProgress(); },
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

}  // namespace quv
