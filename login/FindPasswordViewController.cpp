/*
 * Sets a password with the help of an SMS code, to activate an account or to recover it, as vcType
 * says. createViews builds the rows the look asks for and makes the screen the delegate of their
 * fields, which is how typing reaches the code button and the number grouping. confirm checks the
 * texts, copies them into one parameter object and sends it. The tabs write the account type into
 * that same object, so it lasts as long as the screen.
 */
#include "login/FindPasswordViewController.h"

#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "login/FindPasswordLook.h"
#include "login/LoginForm.h"
#include "login/SLCodePicView.h"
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

using platform::ui::Color;
using platform::ui::Rect;

namespace quv {

QUV_REGISTER_SCREEN(FindPasswordViewController)

std::shared_ptr<SetPwdParams> FindPasswordViewController::changePwdParams() {
    // Made on first use and then kept, so an account type chosen on a tab survives until confirm
    // and through repeated attempts. It is 0 until a tab reports a choice, and stays 0 in a look
    // without tabs.
    if (!changePwdParams_) {
        changePwdParams_ = std::make_shared<SetPwdParams>();
        changePwdParams_->accountType = 0;
    }
    return changePwdParams_;
}

std::shared_ptr<platform::ui::TextFieldDelegate> FindPasswordViewController::fieldDelegate() {
    return asDelegate<platform::ui::TextFieldDelegate>();
}

void FindPasswordViewController::createViews() {
    const double w = platform::ui::Screen::main().bounds.width();
    const FindPasswordLook& look = FindPasswordLook::current();
    const double appHeight = LoginForm::applicationFrameHeight();

    Rect scrollFrame(0, 0, w, appHeight - 44);
    if (look.accountTabs) {
        tabs_ = platform::ui::View::make<QuvPageSelectView>(Rect(0, 0, w, 40));
        tabs_->setBackgroundColor(Color::white());
        tabs_->setIndicatorColor(BaseHelperTheme::currentThemeColor());
        tabs_->setSelectedTitleColor(BaseHelperTheme::currentThemeColor());
        tabs_->setNormalTitleColor(Color::gray());
        tabs_->setTitleFont(platform::ui::Font::system(14));
        tabs_->needMarginLine = false;
        tabs_->delegate = asDelegate<QuvPageSelectViewDelegate>();
        tabs_->setTitlesArray({"教师、家长", "学生"});
        view()->addSubview(tabs_);
        // The tabs and their gap take 50 points, which come off the height as well, so the bottom
        // edge stays put. With appHeight 548 the form spans 0 to 504 without tabs and 50 to 504
        // with them.
        scrollFrame = Rect(0, tabs_->frame().maxY() + 10, w, appHeight - 44 - 50);
    }
    scrollView_ = platform::ui::View::make<TzTextFieldScrollView>(scrollFrame);
    view()->addSubview(scrollView_);

    auto delegate = fieldDelegate();
    // Rows overlap by one point, so for a row height h their tops lie at 0, h - 1, 2h - 2 and so
    // on. Each row must exist before the one below it is placed.
    auto rowBelow = [&](const std::shared_ptr<TzImageValueView>& above) {
        return Rect(0, above ? above->frame().maxY() - 1 : 0, w, LoginForm::kRowHeight);
    };
    phoneRow_ = LoginForm::makeRow(
        rowBelow(nullptr), {.icon = "userName_icon", .placeholder = "请输入手机号", .phonePad = true}, delegate);
    scrollView_->addSubview(phoneRow_);
    auto last = phoneRow_;
    if (look.pictureCode) {
        pictureCodeRow_ = LoginForm::makeRow(
            rowBelow(last), {.icon = "number", .placeholder = "请输入图片中的数字", .phonePad = true}, delegate);
        // The delegate methods recognise this field by its tag, whereas the phone field is
        // recognised by its address.
        pictureCodeRow_->valueTextField()->setTag(kPictureCodeFieldTag);
        scrollView_->addSubview(pictureCodeRow_);
        // Added after the row and to the same parent, so the picture lies over the right end of
        // the row.
        codePic_ = platform::ui::View::make<SLCodePicView>(
            Rect(w - 83, pictureCodeRow_->frame().y() + 11, SLCodePicView::kWidth, SLCodePicView::kHeight));
        scrollView_->addSubview(codePic_);
        last = pictureCodeRow_;
    }
    // last is the picture code row where there is one and the phone row otherwise, so the rows
    // below close up without a gap.
    codeRow_ =
        LoginForm::makeRow(rowBelow(last), {.icon = "number", .placeholder = kNoCodeText, .phonePad = true}, delegate);
    scrollView_->addSubview(codeRow_);

    getCodeButton_ = LoginForm::makeCodeButton(codeRow_->frame(), kGetCodeTitle,
                                               weakly(&FindPasswordViewController::getVerificationCode));
    scrollView_->addSubview(getCodeButton_);
    countdown_ = SmsCodeCountdown::make(getCodeButton_);

    // Both password rows are made in every look, even where they are hidden further down: the
    // confirm button's place, the keyboard distances and cleanTextFidleValue use them without a
    // null check.
    newPasswordRow_ = LoginForm::makeRow(
        rowBelow(codeRow_),
        {.icon = "passWord_icon", .placeholder = vcType == kActivation ? "设置密码" : "新密码", .secure = true},
        delegate);
    scrollView_->addSubview(newPasswordRow_);
    confirmationRow_ = LoginForm::makeRow(rowBelow(newPasswordRow_),
                                          {.icon = "confirm_pwd", .placeholder = "确认密码", .secure = true}, delegate);
    scrollView_->addSubview(confirmationRow_);

    confirmButton_ = LoginForm::makeButton(Rect(15, confirmationRow_->frame().maxY() + 46, w - 30, 40), "确 定",
                                           BaseHelperTheme::currentThemeColor());
    confirmButton_->addActionWithBlock(weakly(&FindPasswordViewController::confirm));
    scrollView_->addSubview(confirmButton_);

    const double newer = LoginForm::formTop() == 64 ? 20 : 0;
    auto extras = std::make_shared<std::vector<double>>();
    // The distance from each row's bottom to 5 points below the confirm button, plus 44 and the 20
    // of newer where it applies. For the confirmation row that is 46 + 40 + 5 + 44 = 135, or 155;
    // the new password row lies one row height less a point higher and gets that much more. The
    // order must match the fields passed below.
    for (const auto& row : {newPasswordRow_, confirmationRow_})
        extras->push_back(confirmButton_->frame().maxY() + 5 - row->frame().maxY() + newer + 44);
    scrollView_->handleTextFieldWithKeyboardShow(
        {newPasswordRow_->valueTextField(), confirmationRow_->valueTextField()}, extras);

    // The button has to exist by now. It starts disabled here, and the text field methods at the
    // end of the file enable it.
    if (look.pictureCode) setGetCodeButtonReady(false);
    if (look.passwordBySms) {
        // Hiding does not move anything: the description takes the space under the code row, and
        // the confirm button stays where the hidden rows put it.
        newPasswordRow_->setHidden(true);
        confirmationRow_->setHidden(true);
        description_ = platform::ui::View::make<platform::ui::Label>(Rect(15, codeRow_->frame().maxY() + 15, w, 20));
        description_->setFont(platform::ui::Font::system(14));
        description_->setTextColor(Color::withRGB255(153, 153, 153));
        description_->setText("注：我们将以短信方式给您下发重置密码");
        scrollView_->addSubview(description_);
    }
    setupForDismissKeyboard();
}

void FindPasswordViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    scrollView_->RegisterKeyboardNotify();
    // Runs at each appearance, so an eleven-digit phoneNum replaces what was typed in the
    // meantime; with any other value the field is left alone. The grouped form, such as "123 4567
    // 8901", contains spaces, which is why the number is stripped of them wherever it is checked
    // or sent.
    if (LoginForm::isElevenDigitNumber(phoneNum)) {
        phoneRow_->valueTextField()->setText(
            FindPasswordLook::current().groupedNumber ? LoginForm::groupedIfPhoneNumber(phoneNum) : phoneNum);
    }
}

void FindPasswordViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    // A running countdown runs out on its own.
    scrollView_->RemoveKeyboardNotify();
}

// Changes state and colour together, with the countdown's own colours, so the button looks the
// same whichever of the two holds it back.
void FindPasswordViewController::setGetCodeButtonReady(bool ready) {
    getCodeButton_->setEnabled(ready);
    getCodeButton_->setBackgroundColor(ready ? SmsCodeCountdown::readyColor() : SmsCodeCountdown::countingColor());
}

void FindPasswordViewController::getVerificationCode() {
    view()->endEditing(true);
    // The check and the request use the same stripped number, so a grouped one passes just like a
    // plain one.
    const std::string number = LoginForm::withoutSpaces(LoginForm::rowText(phoneRow_));
    if (NSStringCategory::isNullOrEmpty(number) || !LoginForm::isMobileNumber(number)) {
        LoginForm::textPrompt(progressHud(), kWrongPhoneText);
        return;
    }
    countdown_->requestCode(number, *view(), nullptr);
}

// Returns the message to show, or an empty string when the form may be sent. On a wholly empty
// form the result is the password message; the one about the phone shows only once both passwords
// are filled in and equal. The code is checked merely for being there, so a wrong one comes to
// light in the server's answer.
std::string FindPasswordViewController::confirmMessage() const {
    const std::string phone = LoginForm::rowText(phoneRow_);
    const std::string number = LoginForm::withoutSpaces(phone);
    std::string message;
    if (NSStringCategory::isNullOrEmpty(phone) || !LoginForm::isMobileNumber(number)) {
        message = kWrongPhoneText;
    } else if (LoginForm::rowText(codeRow_).empty()) {
        message = kNoCodeText;
    }
    // The password checks come later and replace the message above.
    if (!FindPasswordLook::current().passwordBySms) {
        const std::string password = LoginForm::rowText(newPasswordRow_);
        const std::string confirmation = LoginForm::rowText(confirmationRow_);
        if (password.empty()) {
            message = vcType == kActivation ? kNoActivationPasswordText : kNoNewPasswordText;
        } else if (confirmation.empty()) {
            message = kNoConfirmationText;
        } else if (password != confirmation) {
            message = kMismatchText;
        }
    }
    return message;
}

void FindPasswordViewController::confirm() {
    view()->endEditing(true);
    const std::string message = confirmMessage();
    if (!message.empty()) {
        LoginForm::textPrompt(progressHud(), message);
        return;
    }
    BaseHelperPrompts::showProgressHudInView(*view(), true, false);
    // The shared object is reused: account and code are written afresh at each attempt, while the
    // account type from the tabs is kept.
    auto params = changePwdParams();
    params->authCode = LoginForm::rowText(codeRow_);
    params->account = LoginForm::withoutSpaces(LoginForm::rowText(phoneRow_));
    // Either password row would do, since confirmMessage has just found them equal. In the SMS
    // look the field is left unset.
    if (!FindPasswordLook::current().passwordBySms) params->setPassword = LoginForm::rowText(confirmationRow_);
    // Copied into the callback, so the closing text fits the request that was sent even if vcType
    // changes before the answer.
    const bool activation = vcType == kActivation;
    UserModuleData::requestSetPwd(params, nullptr, whileShown([this, activation](const std::shared_ptr<RootModel>&) {
                                      BaseHelperPrompts::hideProgressHudInView(*view());
                                      LoginForm::textPrompt(progressHud(),
                                                            activation ? kActivatedText : kRecoveredText);
                                      if (auto nav = navigationController()) nav->popToRootViewController(true);
                                  }),
                                  whileShown([this](const std::string& text, int64_t code) {
                                      BaseHelperPrompts::hideProgressHudInView(*view());
                                      showProgressHudWithFailText(text, code);
                                  }));
}

// Tab indexes count from 1: the first tab gives account type 2, the second gives 3. Another index
// keeps the type, yet the fields are still emptied.
void FindPasswordViewController::pageSelectView(QuvPageSelectView&, int64_t index) {
    if (index == 1) {
        phoneRow_->valueTextField()->setPlaceholder("请输入手机号");
        changePwdParams()->accountType = 2;
    } else if (index == 2) {
        phoneRow_->valueTextField()->setPlaceholder("请输入家长手机号码");
        changePwdParams()->accountType = 3;
    }
    cleanTextFidleValue();
}

void FindPasswordViewController::cleanTextFidleValue() {
    // The picture code row is not among these. It may be null, and the look table gives tabs and
    // picture code to different editions.
    for (const auto& row : {phoneRow_, codeRow_, newPasswordRow_, confirmationRow_}) row->valueTextField()->setText("");
    codeRow_->valueTextField()->setPlaceholder(kNoCodeText);
    newPasswordRow_->valueTextField()->setPlaceholder("新密码");
    confirmationRow_->valueTextField()->setPlaceholder("确认密码");
}

bool FindPasswordViewController::textFieldShouldReturn(platform::ui::TextField& field) {
    field.resignFirstResponder();
    // Here the text is complete, so it can be compared with the picture's digits directly; a
    // mismatch disables the button again.
    if (field.tag() == kPictureCodeFieldTag && codePic_) setGetCodeButtonReady(field.text() == codePic_->changeString);
    return true;
}

bool FindPasswordViewController::shouldChangeCharactersInRange(platform::ui::TextField& field,
                                                               platform::ui::Range range,
                                                               const std::string& replacement) {
    const FindPasswordLook& look = FindPasswordLook::current();
    // Grouping rewrites the field itself, so the helper's answer, not a plain true, decides
    // whether the typed change is still applied.
    if (look.groupedNumber && phoneRow_ && &field == phoneRow_->valueTextField().get())
        return LoginForm::groupedNumberShouldChange(field, range.location, range.length, replacement);
    // The field still holds the old text at this point, so the helper is given the replacement and
    // its position too and judges the text as it is about to be.
    if (field.tag() == kPictureCodeFieldTag && codePic_)
        setGetCodeButtonReady(
            LoginForm::pictureCodeCompletedBy(field.text(), codePic_->changeString, range.location, replacement));
    return true;
}

}  // namespace quv
