/*
 * Runs a registration form from typing to the screen that follows it. Text field events schedule a
 * delayed check that enables the next button, whose tap validates the rows, sends the request and
 * hands the reply to registered(), which picks the next step. Joining mode goes before the
 * edition's choice there. The selected role, the success flag and the returned account model are
 * the state these steps share, and the opener has to set the joining fields before the views are
 * created.
 */
#include "login/QuickRegisterViewController.h"

#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/TzDeviceHelper.h"
#include "login/JoinClassByNewUserViewController.h"
#include "login/LoginForm.h"
#include "login/LoginNotifications.h"
#include "login/LoginTexts.h"
#include "login/SLCodePicView.h"
#include "login/SmsCodeCountdown.h"
#include "login/SupplementInfoViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSDictionaryCategory.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzImageValueView.h"
#include "views/input/TzTextFieldScrollView.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Rect;

namespace quv {

// Registers the class with the screen registry, the mechanism through which this code also opens
// the details form by name.
QUV_REGISTER_SCREEN(QuickRegisterViewController)

void QuickRegisterViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(kTitle);
    // Parent is the starting role, so editions that hide the role choice still send a valid
    // account type. The call does not depend on the views: selectRole skips choices that are null,
    // and the button check looks for its button later.
    selectRole(kParentRole);
}

void QuickRegisterViewController::createViews() {
    const double w = platform::ui::Screen::main().bounds.width();
    const double appHeight = LoginForm::applicationFrameHeight();

    scrollView_ = platform::ui::View::make<TzTextFieldScrollView>(Rect(0, 0, w, appHeight - 44));
    view()->addSubview(scrollView_);
    auto delegate = asDelegate<platform::ui::TextFieldDelegate>();
    // Places a row one point up into the row above, so a row ending at y 50 is followed by one
    // starting at 49. Without a row above it starts at 0.
    auto rowBelow = [&](const std::shared_ptr<TzImageValueView>& above) {
        return Rect(0, above ? above->frame().maxY() - 1 : 0, w, LoginForm::kRowHeight);
    };
    phoneNV_ = LoginForm::makeRow(rowBelow(nullptr),
                                  {.icon = "userName_icon", .placeholder = "请输入手机号", .phonePad = true}, delegate);
    scrollView_->addSubview(phoneNV_);
    // Tracks the row the SMS code row hangs under: the phone row, or the picture code row where
    // the edition has one.
    auto last = phoneNV_;
    if (look().pictureCode) {
        codePicNV_ = LoginForm::makeRow(
            rowBelow(last), {.icon = "number", .placeholder = "请输入图片中的数字", .phonePad = true}, delegate);
        // The delegate methods recognise this field by its tag, while the phone and SMS fields are
        // compared by address.
        codePicNV_->valueTextField()->setTag(kPictureCodeFieldTag);
        scrollView_->addSubview(codePicNV_);
        codeImageView_ =
            platform::ui::View::make<SLCodePicView>(Rect(w - SLCodePicView::kWidth - 6, codePicNV_->frame().y() + 11,
                                                         SLCodePicView::kWidth, SLCodePicView::kHeight));
        scrollView_->addSubview(codeImageView_);
        last = codePicNV_;
    }
    verificationNV_ =
        LoginForm::makeRow(rowBelow(last), {.icon = "number", .placeholder = kNoCodeText, .phonePad = true}, delegate);
    scrollView_->addSubview(verificationNV_);

    getCodeButton_ = LoginForm::makeCodeButton(verificationNV_->frame(), kGetCodeTitle,
                                               weakly(&QuickRegisterViewController::getVerificationCode));
    scrollView_->addSubview(getCodeButton_);
    countdown_ = SmsCodeCountdown::make(getCodeButton_);
    // The button starts grey and disabled here; only a matching picture code, checked in the text
    // field callbacks, turns it on.
    if (look().pictureCode) setGetCodeButtonReady(false);

    newPwdNV_ = LoginForm::makeRow(rowBelow(verificationNV_),
                                   {.icon = "passWord_icon", .placeholder = "新密码", .secure = true}, delegate);
    scrollView_->addSubview(newPwdNV_);
    confirmPwdNV_ = LoginForm::makeRow(rowBelow(newPwdNV_),
                                       {.icon = "confirm_pwd", .placeholder = "确认密码", .secure = true}, delegate);
    // Hidden rather than left out, because the role label, the notice and the keyboard distances
    // below are all measured from this row's frame. Leaving it null would break them.
    confirmPwdNV_->setHidden(look().pictureCode);
    scrollView_->addSubview(confirmPwdNV_);

    roleLabel_ =
        platform::ui::View::make<platform::ui::Label>(Rect(20, confirmPwdNV_->frame().maxY() + 20, w - 30, 25));
    roleLabel_->setBackgroundColor(Color::clear());
    roleLabel_->setFont(Font::system(14));
    roleLabel_->setText("请选择用户角色");
    scrollView_->addSubview(roleLabel_);
    roleRow_ = createRoleViewWithY(roleLabel_->frame().maxY());
    scrollView_->addSubview(roleRow_);
    const bool hidden = !look().roleChoice;
    roleLabel_->setHidden(hidden);
    roleRow_->setHidden(hidden);
    // The label's bottom is 45 points under the confirmation row. Without the role choice the next
    // button starts 20 further down, at 65; with it the gap is 86, of which the role row takes 50.
    double nextY = roleLabel_->frame().maxY() + (hidden ? 20 : 86);

    // The notice starts where the role label does, so the two only fit together when the role
    // choice is hidden. It spans 20 to 64 points under the confirmation row, and the extra 20
    // moves the button from 65 to 85, clear of it.
    if (look().teacherNotice) {
        auto notice =
            platform::ui::View::make<platform::ui::Label>(Rect(10, confirmPwdNV_->frame().maxY() + 20, w - 20, 44));
        notice->setNumberOfLines(0);
        notice->setFont(Font::system(14));
        notice->setTextColor(Color::withRGBA(0.325, 0.333, 0.325));
        notice->setText("暂不支持老师注册\n如果您是老师，请联系您的学校进行开通！");
        scrollView_->addSubview(notice);
        nextY += 20;
        // Read once while the views are built, so setting isJoinClass later does not bring this
        // button up.
        if (isJoinClass) {
            hadAccountButton_ = platform::ui::View::make<NbButton>(Rect(50, appHeight - 64 - 40 - 10, w - 100, 40));
            hadAccountButton_->setTitle(std::string("我已经有账号"));
            hadAccountButton_->titleLabel()->setFont(Font::system(18));
            hadAccountButton_->setTitleColor(BaseHelperTheme::currentThemeColor());
            hadAccountButton_->setImage(BaseHelperTheme::themeImageWithImageName("arrow_right"));
            hadAccountButton_->setTitleEdgeInsets({0, 0, 0, 30});
            hadAccountButton_->setImageEdgeInsets({0, 0, 0, -220});
            hadAccountButton_->addActionWithBlock(weakly(&QuickRegisterViewController::showLoginViewController));
            // Added to the screen's own view and not to the scroll view, so it keeps its place
            // while the form scrolls.
            view()->addSubview(hadAccountButton_);
        }
    }

    confirmButton_ =
        LoginForm::makeButton(Rect(10, nextY, w - 20, 40), LoginTexts::text("loginNewUserBtnTitle", "下一步"),
                              BaseHelperTheme::currentThemeColor());
    confirmButton_->addActionWithBlock(weakly(&QuickRegisterViewController::confirm));
    confirmButton_->setEnabled(false);
    scrollView_->addSubview(confirmButton_);

    // strtol stops at the first character that is no digit, so "10.3" counts as 10 and gets the
    // extra 20 points.
    const double newer = std::strtol(TzDeviceHelper::sysVersion().c_str(), nullptr, 10) >= 7 ? 20 : 0;
    auto extras = std::make_shared<std::vector<double>>();
    // Each entry is the distance from a password row's bottom to 5 points under the next button,
    // plus 44 and the version's extra. With the button's bottom 105 points under the confirmation
    // row, that row gets 105 + 5 + 44 + 20 = 174. The order matches the list of fields passed with
    // it, so a field added to one has to be added to the other.
    for (const auto& row : {newPwdNV_, confirmPwdNV_})
        extras->push_back(confirmButton_->frame().maxY() + 5 - row->frame().maxY() + 44 + newer);
    scrollView_->handleTextFieldWithKeyboardShow({newPwdNV_->valueTextField(), confirmPwdNV_->valueTextField()},
                                                 extras);
    setupForDismissKeyboard();
}

// Creates both choices at y 0 and then centres them in the 50-point row: a choice 30 points high
// ends up at y 10. It also fills parentsView_ and teacherView_, which selectRole works on.
std::shared_ptr<platform::ui::View> QuickRegisterViewController::createRoleViewWithY(double y) {
    const double w = platform::ui::Screen::main().bounds.width();
    auto row = platform::ui::View::make<platform::ui::View>(Rect(0, y, w, 50));
    row->setBackgroundColor(Color::white());
    parentsView_ = creatRoleViewRadioButtonWithRole(kParentRole, 40);
    teacherView_ = creatRoleViewRadioButtonWithRole(kTeacherRole, w - 40 - 65);
    for (const auto& choice : {parentsView_, teacherView_}) {
        Rect f = choice->frame();
        choice->setFrame(Rect(f.x(), (50 - f.height()) / 2, f.width(), f.height()));
        row->addSubview(choice);
    }
    return row;
}

std::shared_ptr<platform::ui::View> QuickRegisterViewController::creatRoleViewRadioButtonWithRole(int64_t role,
                                                                                                  double x) {
    auto choice = platform::ui::View::make<platform::ui::View>(Rect(x, 0, 85, 30));
    // selectRole compares this tag with the chosen role, so it has to carry the role's own value.
    choice->setTag(role);
    // One closure serves both the tap on the whole choice and the button inside it, so either way
    // of choosing takes the same path.
    auto choose = whileShown([this, role] { selectRole(role); });
    choice->addGestureRecognizer(
        std::make_shared<platform::ui::TapGestureRecognizer>([choose](platform::ui::GestureRecognizer&) { choose(); }));
    auto button = platform::ui::View::make<platform::ui::Button>(Rect(0, 2.5, 25, 25));
    button->setTag(role);
    button->setImage(BaseHelperTheme::themeImageWithImageName("role_no_select_icon"));
    button->setImage(BaseHelperTheme::themeImageWithImageName("role_select_icon"), platform::ui::StateSelected);
    button->addAction(platform::ui::TouchUpInside, [choose](platform::ui::Control&) { choose(); });
    // The button has to be the first subview: selectRole takes the front one and skips the choice
    // if that is not a button.
    choice->addSubview(button);
    auto label = platform::ui::View::make<platform::ui::Label>(Rect(button->frame().maxX() + 4, 5, 40, 20));
    label->setFont(Font::system(15));
    label->setText(role == kParentRole ? "家长" : "老师");
    choice->addSubview(label);
    return choice;
}

// Works as a radio group: each button is selected only if its choice's tag equals the role, so
// role 2 marks the parent and clears the teacher. The role is stored even when no views exist yet.
void QuickRegisterViewController::selectRole(int64_t role) {
    for (const auto& choice : {parentsView_, teacherView_}) {
        if (!choice || choice->subviews().empty()) continue;
        if (auto button = std::dynamic_pointer_cast<platform::ui::Button>(choice->subviews().front()))
            button->setSelected(choice->tag() == role);
    }
    selectedRole_ = role;
    updateNextButtonStatus();
}

void QuickRegisterViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // This runs again whenever a screen pushed on top is closed, and the flag keeps it from adding
    // a second observer. The observer is deliberately not tied to disappearing: it stays in place
    // while another screen covers this one, so a sign-in there still reaches it.
    if (!observingSignIn_) {
        observingSignIn_ = true;
        platform::NotificationCenter::defaultCenter()->addObserver(
            this, notification::kJoinClassWayLogin, weakly(&QuickRegisterViewController::joinClassWayLoginAction));
    }
    scrollView_->RegisterKeyboardNotify();
}

void QuickRegisterViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    // A running countdown runs out on its own.
    scrollView_->RemoveKeyboardNotify();
}

void QuickRegisterViewController::joinClassWayLoginAction() {
    // The flag is cleared together with the observer; if it stayed true, a later appearance would
    // not observe again.
    observingSignIn_ = false;
    platform::NotificationCenter::defaultCenter()->removeObserver(this, notification::kJoinClassWayLogin);
    if (auto* nav = navigationController()) nav->popToRootViewController(false);
}

void QuickRegisterViewController::showLoginViewController() {
    // The block captures nothing, so posting the notification does not depend on this screen still
    // existing.
    BaseViewController::showLoginVCrWithCompletion(
        [] { platform::NotificationCenter::defaultCenter()->post(notification::kJoinClassAction); });
}

// Keeps the enabled state and the colour in step; setting one alone would leave a button that
// looks ready but ignores taps, or the reverse.
void QuickRegisterViewController::setGetCodeButtonReady(bool ready) {
    getCodeButton_->setEnabled(ready);
    getCodeButton_->setBackgroundColor(ready ? SmsCodeCountdown::readyColor() : Color::gray());
}

void QuickRegisterViewController::getVerificationCode() {
    view()->endEditing(true);
    // The number may be grouped as typed, so "138 0000 0000" is reduced to "13800000000" before it
    // is checked and sent.
    const std::string number = LoginForm::withoutSpaces(LoginForm::rowText(phoneNV_));
    if (NSStringCategory::isNullOrEmpty(number) || !LoginForm::isMobileNumber(number)) {
        LoginForm::textPrompt(progressHud(), kWrongPhoneText);
        return;
    }
    // The countdown object sends the request itself. A reply that is null or has no message leads
    // to an empty text instead of a null access.
    countdown_->requestCode(number, 1, *view(), whileShown([this](const std::shared_ptr<GetCaptchaModel>& reply) {
                                showProgressHudWithText(reply && reply->msg ? *reply->msg : std::string());
                            }));
}

// Checks from the top row down and stops at the first failure, so one message shows at a time. The
// picture code is not among the checks; it only gates the get-code and next buttons.
std::string QuickRegisterViewController::validationMessage() const {
    const std::string phone = LoginForm::rowText(phoneNV_);
    if (NSStringCategory::isNullOrEmpty(phone) || !LoginForm::isMobileNumber(LoginForm::withoutSpaces(phone)))
        return kWrongPhoneText;
    if (NSStringCategory::isNullOrEmpty(LoginForm::rowText(verificationNV_))) return kNoCodeText;
    const std::string password = LoginForm::rowText(newPwdNV_);
    if (NSStringCategory::isNullOrEmpty(password)) return kNoPasswordText;
    // The confirmation row is hidden in these editions and stays empty, so going on would end in
    // kNoConfirmationText each time.
    if (look().pictureCode) return "";
    const std::string confirmation = LoginForm::rowText(confirmPwdNV_);
    if (NSStringCategory::isNullOrEmpty(confirmation)) return kNoConfirmationText;
    if (password != confirmation) return kMismatchText;
    // 0 is the value before selectRole has run; viewDidLoad normally replaces it.
    if (selectedRole_ == 0) return kNoRoleText;
    return "";
}

void QuickRegisterViewController::confirm() {
    view()->endEditing(true);
    // Both conditions are needed: the shortcut reuses the account model kept by registered(), and
    // only joining mode has a form to return to from here.
    if (isRegisterSuccess_ && isJoinClass) {
        // The account exists already: no second registration.
        pushJoinClassViewController();
        return;
    }
    if (const std::string message = validationMessage(); !message.empty()) {
        LoginForm::textPrompt(progressHud(), message);
        return;
    }
    auto params = std::make_shared<SetPwdParams>();
    params->authCode = LoginForm::rowText(verificationNV_);
    // Spaces are removed from the number only; the code and the password go as typed.
    params->account = LoginForm::withoutSpaces(LoginForm::rowText(phoneNV_));
    params->setPassword = LoginForm::rowText(newPwdNV_);
    params->accountType = selectedRole_;
    UserModuleData::requestNewAccount(
        params, whileShown([this] { BaseHelperPrompts::showProgressHudInView(*view(), true, false); }),
        weakly(&QuickRegisterViewController::registered), whileShown([this](const std::string& text, int64_t code) {
            // Keeps the shortcut at the top of confirm() closed after a failure, so the next tap
            // sends a registration again.
            isRegisterSuccess_ = false;
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

// Stores the model and the flag before moving on, because the screens opened next take their ids
// from the model. Joining mode wins over the look: an edition set to SignInRemembered still opens
// the joining form when isJoinClass is true.
void QuickRegisterViewController::registered(const std::shared_ptr<AccountIdModel>& model) {
    BaseHelperPrompts::hideProgressHudInView(*view());
    // A null reply becomes an empty model, so the dereference in the last branch is valid and
    // pushJoinClassViewController does not stop at its null check.
    accountIdModel_ = model ? model : std::make_shared<AccountIdModel>();
    isRegisterSuccess_ = true;
    if (isJoinClass) {
        pushJoinClassViewController();
    } else if (look().then == QuickRegisterLook::Then::SignInRemembered) {
        signInWithRememberedAccount();
    } else if (look().then == QuickRegisterLook::Then::SignInTyped) {
        requestLogin();
    } else {
        pushViewControllerVC(*accountIdModel_);
    }
}

// Takes the account and password from UserModuleData and not from the rows; a value that is absent
// becomes an empty string. The same account number is shown to the user in the success text.
void QuickRegisterViewController::signInWithRememberedAccount() {
    showProgressHudWithText(kRegisteredFormat + UserModuleData::getAccountNo().value_or(""));
    auto params = LoginParams::initWithAccount(UserModuleData::getAccountNo().value_or(""),
                                               UserModuleData::getPassword().value_or(""));
    auto hideProgress = whileShown([this] { BaseHelperPrompts::hideProgressHudInView(*view()); });
    UserModuleData::requestLogin(
        params, true, [] {}, [hideProgress](const std::shared_ptr<UserModel>&) { hideProgress(); },
        whileShown([this](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));

    // At once, without waiting for the sign-in: what the stack presents goes, then the stack returns to its root.
    if (auto* nav = navigationController()) {
        // The return to the root waits for the dismissal to complete. The block is bound to the
        // navigation controller and does not touch this screen, which the pop takes off the stack.
        nav->dismissViewController(
            true, platform::weak::block(nav->weak_from_this(), [nav] { nav->popToRootViewController(true); }));
    }
}

void QuickRegisterViewController::requestLogin() {
    // The method is public, so the look is checked here as well as in registered(); in other
    // editions a call does nothing.
    if (look().then != QuickRegisterLook::Then::SignInTyped) return;
    auto params = LoginParams::initWithAccount(LoginForm::rowText(phoneNV_), LoginForm::rowText(newPwdNV_));
    // Has to be set before the request, which carries it along in the parameters.
    params->data = std::string(notification::kLoginSuccessByNewUser);
    BaseHelperPrompts::showProgressLoadingInView(*view());
    UserModuleData::requestLogin(
        params, true, [] {}, whileShown([this](const std::shared_ptr<UserModel>&) {
            BaseHelperPrompts::hideProgressHudInView(*view());
            dismissLoginVCrWithCompletion([] {});
        }),
        whileShown([this](const std::string& text, int64_t code) {
            // The button stays disabled until a text field event or a role change schedules the
            // check again and finds the rows filled.
            confirmButton_->setEnabled(false);
            BaseHelperPrompts::hideProgressHudInView(*view());
            showProgressHudWithFailText(text, code);
        }));
}

// Combines the ids from the registration with the class values the opener set. Before a successful
// registration there is no model and the call does nothing; each later call builds a new form, so
// nothing typed into an earlier one is carried over.
void QuickRegisterViewController::pushJoinClassViewController() {
    auto* nav = navigationController();
    if (!nav || !accountIdModel_) return;
    auto join = std::make_shared<JoinClassByNewUserViewController>();
    join->joinId = accountIdModel_->joinId;
    join->accountId = accountIdModel_->accountId;
    join->classId = classId;
    join->classCode = classCode;
    join->type = type;
    nav->pushViewController(join, true);
}

void QuickRegisterViewController::pushViewControllerVC(const AccountIdModel& model) {
    auto* nav = navigationController();
    // The form is known by its class name; a name not registered opens nothing.
    auto form = std::dynamic_pointer_cast<SupplementInfoViewController>(ScreenRegistry::create(kDetailsFormName));
    if (!nav || !form) return;
    // Everything the form needs is set before the push, so it is in place by the time the form
    // appears.
    form->setSupplementInfoFromType(SupplementInfoViewController::kNewAccount);
    form->joinId = model.joinId;
    form->accountId = model.accountId;
    form->selectedRole = selectedRole_;
    // Editions without the role choice keep the parent role from viewDidLoad and so get the first
    // title.
    form->setTitle(selectedRole_ == kParentRole ? "完善学籍信息" : "完善注册资料");
    nav->pushViewController(form, true);
}

// The text field callbacks run before the field takes the change, so reading the rows at once
// would give the old text. Typing "a" into the last empty row still reads as empty in the
// callback, but as filled when the delayed check runs.
void QuickRegisterViewController::updateNextButtonStatus() {
    NSObjectTzPerformBlockAfterDelay::performBlock(
        whileShown([this] {
            // The check can be scheduled by selectRole before the button exists.
            if (!confirmButton_) return;
            auto filled = [](const std::shared_ptr<TzImageValueView>& row) {
                return !NSStringCategory::isNullOrEmpty(LoginForm::rowText(row));
            };
            // The fourth row has to follow the look: codePicNV_ is null without the picture code,
            // and confirmPwdNV_ is hidden with it. Only emptiness counts here, so a wrong number
            // or two different passwords still enable the button and are caught by
            // validationMessage.
            const auto& fourth = look().pictureCode ? codePicNV_ : confirmPwdNV_;
            confirmButton_->setEnabled(filled(phoneNV_) && filled(verificationNV_) && filled(newPwdNV_) &&
                                       filled(fourth));
        }),
        kNextButtonCheckDelay);
}

bool QuickRegisterViewController::textFieldShouldBeginEditing(platform::ui::TextField&) {
    updateNextButtonStatus();
    return true;
}

bool QuickRegisterViewController::textFieldShouldClear(platform::ui::TextField&) {
    // The field still holds its text at this point; the delayed check sees it emptied.
    updateNextButtonStatus();
    return true;
}

bool QuickRegisterViewController::textFieldShouldReturn(platform::ui::TextField& field) {
    field.resignFirstResponder();
    // On return the field holds its final text, so it is compared whole with the drawn code. Any
    // difference disables the get-code button again.
    if (field.tag() == kPictureCodeFieldTag && codeImageView_)
        setGetCodeButtonReady(field.text() == codeImageView_->changeString);
    return true;
}

bool QuickRegisterViewController::shouldChangeCharactersInRange(platform::ui::TextField& field,
                                                                platform::ui::Range range,
                                                                const std::string& replacement) {
    // Comes before the branches because each of them returns; placed later, some edits would not
    // schedule the check.
    updateNextButtonStatus();
    // The helper's result decides whether the field applies the edit itself. Editions without the
    // picture code skip this and take the number as typed.
    if (look().pictureCode && &field == phoneNV_->valueTextField().get())
        return LoginForm::groupedNumberShouldChange(field, range.location, range.length, replacement);
    if (look().pictureCode && field.tag() == kPictureCodeFieldTag && codeImageView_) {
        // The field's text is still the one before the edit, so the helper also gets the position
        // and the new characters. The state is worked out anew at each edit, so changing a
        // matching code can grey the button again.
        setGetCodeButtonReady(
            LoginForm::pictureCodeCompletedBy(field.text(), codeImageView_->changeString, range.location, replacement));
        return true;
    }
    if (&field == verificationNV_->valueTextField().get())
        return LoginForm::codeFieldShouldChange(field, range.location, range.length, replacement);
    return true;
}

}  // namespace quv
