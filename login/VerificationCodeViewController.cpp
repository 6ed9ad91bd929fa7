#include "login/VerificationCodeViewController.h"

#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "login/LoginForm.h"
#include "login/LoginTexts.h"
#include "login/SettingPwdViewController.h"
#include "login/SmsCodeCountdown.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzImageValueView.h"
#include "views/input/TzTextFieldScrollView.h"

using platform::ui::Rect;

namespace quv {

QUV_REGISTER_SCREEN(VerificationCodeViewController)

void VerificationCodeViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(LoginTexts::textOrKey("login_text"));
}

void VerificationCodeViewController::createViews() {
    const double w = platform::ui::Screen::main().bounds.width();
    LoginForm::addBackground(*view());
    setCustomNavigationBarWith(LoginTexts::textOrKey("verification_code_text"), nullptr);
    scrollView_ = platform::ui::View::make<TzTextFieldScrollView>(
        Rect(0, LoginForm::formTop(), w, LoginForm::applicationFrameHeight() - 44));
    view()->addSubview(scrollView_);

    codeRow_ = LoginForm::makeRow(Rect(0, 108, w, LoginForm::kRowHeight),
                                  {.icon = "number", .placeholder = kNoCodeText, .phonePad = true},
                                  asDelegate<platform::ui::TextFieldDelegate>());
    scrollView_->addSubview(codeRow_);

    getCodeButton_ = LoginForm::makeCodeButton(codeRow_->frame(), LoginTexts::textOrKey("verification_code_text"),
                                               weakly(&VerificationCodeViewController::getVerificationCode));
    scrollView_->addSubview(getCodeButton_);
    countdown_ = SmsCodeCountdown::make(getCodeButton_);

    nextButton_ = LoginForm::makeButton(Rect(15, codeRow_->frame().maxY() + 76, w - 30, 40), "下一步",
                                        BaseHelperTheme::currentThemeColor());
    nextButton_->addActionWithBlock(weakly(&VerificationCodeViewController::navigationToSettingPwdVC));
    scrollView_->addSubview(nextButton_);
    scrollView_->handleTextFieldWithKeyboardShow({codeRow_->valueTextField()},
                                                 std::make_shared<std::vector<double>>(std::vector<double>{
                                                     nextButton_->frame().maxY() + 5 - codeRow_->frame().maxY()}));
    setupForDismissKeyboard();
}

void VerificationCodeViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, false);
    scrollView_->RegisterKeyboardNotify();
}

void VerificationCodeViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    scrollView_->RemoveKeyboardNotify();
}

void VerificationCodeViewController::getVerificationCode() {
    view()->endEditing(true);
    if (NSStringCategory::isNullOrEmpty(accountNo)) {
        LoginForm::textPrompt(progressHud(), kBadAccountText);
        return;
    }
    const std::string account = *accountNo;
    countdown_->requestCode(account, *view(), whileShown([this, account] {
                                showProgressHudWithText("已发送验证码到『" + account + "』，请注意查收");
                            }));
}

void VerificationCodeViewController::navigationToSettingPwdVC() {
    const std::string code = codeRow_->valueTextField()->text();
    if (NSStringCategory::isNullOrEmpty(code)) {
        LoginForm::textPrompt(progressHud(), kNoCodeText);
        return;
    }
    BaseHelperPrompts::showProgressLoadingInView(*view());
    // The code belongs to the remembered account, whatever accountNo holds.
    UserModuleData::requestCheckAuthCode(code, UserModuleData::getAccountNo().value_or(""), nullptr,
                                         whileShown([this, code](bool) {
                                             BaseHelperPrompts::hideProgressHudInView(*view());
                                             auto next = std::make_shared<SettingPwdViewController>();
                                             next->verificationCode = code;
                                             if (auto* nav = navigationController())
                                                 nav->pushViewController(next, true);
                                         }),
                                         whileShown([this](const std::string& text, int64_t failure) {
                                             BaseHelperPrompts::hideProgressHudInView(*view());
                                             showProgressHudWithFailText(text, failure);
                                         }));
}

bool VerificationCodeViewController::textFieldShouldReturn(platform::ui::TextField& field) {
    field.resignFirstResponder();
    return true;
}

bool VerificationCodeViewController::shouldChangeCharactersInRange(platform::ui::TextField& field,
                                                                   platform::ui::Range range,
                                                                   const std::string& replacement) {
    return LoginForm::codeFieldShouldChange(field, range.location, range.length, replacement);
}

}  // namespace quv
