/*
 * Checks a password change locally, sends it, and signs the user out once the server accepts it.
 * createViews() builds three secure rows and the button, and createEvents() ties the button to
 * confirm(). confirm() runs the texts through ruleMessage() and sends the request only when no
 * rule objects. Separately, a logout notification reaches modifyPSWWithLogout(), which tells the
 * delegate and asks for a new login. The route class at the top makes the form and passes it that
 * delegate.
 */
#include "login/ChangePasswordViewController.h"

#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "login/LoginForm.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzImageValueView.h"
#include "views/input/TzTextFieldScrollView.h"

using platform::ui::Rect;

namespace quv {

QUV_REGISTER_SCREEN(ChangePasswordViewController)

// Makes the form with the route's "delegate" (a weak ChangePasswordDelegate,
// when given), then goes as the generic route goes.
class RouterForChangePasswordViewController : public BaseRoute {
public:
    void navigationToViewControllerAction() override {
        auto form = std::make_shared<ChangePasswordViewController>();
        // The parameter has to be stored as exactly this weak_ptr type to be found. Without it the
        // form's delegate stays empty, and the logout handler skips it.
        if (auto* delegate = route::valueOf<std::weak_ptr<ChangePasswordDelegate>>(parameters, "delegate"))
            form->delegate = *delegate;
        navigationViewController = form;
        navigate(form);
    }
};

QUV_REGISTER_ROUTE(RouterForChangePasswordViewController)

std::optional<std::string> ChangePasswordViewController::ruleMessage(
    const std::string& oldPassword, const std::string& newPassword, const std::string& confirmation,
    const std::optional<std::string>& rememberedPassword) {
    using NSStringCategory::isEmpty;
    // The first broken rule decides the message, so the order is that of the rows: the old
    // password is settled before the new one is looked at.
    if (isEmpty(oldPassword)) return "请输入旧密码";
    // No remembered password refuses any input, while an empty one skips the comparison and leaves
    // the judgement to the server. With "b2" remembered, "a1" is refused here; with "" remembered,
    // "a1" passes this rule.
    if (!rememberedPassword || (!rememberedPassword->empty() && oldPassword != *rememberedPassword))
        return "您输入的旧密码有误";
    if (isEmpty(newPassword)) return "请输入新密码";
    if (newPassword == oldPassword) return "请不要输入与旧密码相同的密码";
    if (isEmpty(confirmation)) return "请输入确认密码";
    if (newPassword != confirmation) return "新密码与确认密码不一致";
    return std::nullopt;
}

void ChangePasswordViewController::createEvents() {
    // Uses the button directly, so createViews() must have run before.
    confirmButton_->addActionWithBlock(weakly(&ChangePasswordViewController::confirm));
    platform::NotificationCenter::defaultCenter()->addObserver(
        this, notification::kLogout, weakly(&ChangePasswordViewController::modifyPSWWithLogout));
}

void ChangePasswordViewController::createViews() {
    setTitle(kTitle);
    const double w = platform::ui::Screen::main().bounds.width();
    scrollView_ =
        platform::ui::View::make<TzTextFieldScrollView>(Rect(0, 0, w, LoginForm::applicationFrameHeight() - 44));
    view()->addSubview(scrollView_);
    const LoginForm::RowLook looks[] = {
        {.icon = "old_passWord_icon", .placeholder = "旧密码", .secure = true},
        {.icon = "passWord_icon", .placeholder = "新密码", .secure = true},
        {.icon = "confirm_pwd", .placeholder = "确认密码", .secure = true},
    };
    std::shared_ptr<TzImageValueView>* rows[] = {&oldRow_, &newRow_, &confirmRow_};
    double y = 0;
    for (size_t i = 0; i < 3; ++i) {
        *rows[i] = LoginForm::makeRow(Rect(0, y, w, LoginForm::kRowHeight), looks[i], nullptr);
        scrollView_->addSubview(*rows[i]);
        // Each row starts one point above the bottom of the previous one, so neighbouring edges
        // overlap: rows 44 high would start at 0, 43 and 86.
        y = (*rows[i])->frame().maxY() - 1;
    }
    confirmButton_ = LoginForm::makeButton(Rect(15, confirmRow_->frame().maxY() + 86, w - 30, 40), "确 定",
                                           BaseHelperTheme::currentThemeColor());
    scrollView_->addSubview(confirmButton_);
    // The extra distance runs from the bottom of the confirmation row to 5 points below the
    // button: 86 + 40 + 5 = 131. It lets the scroll view account for the button as well as the
    // field.
    scrollView_->handleTextFieldWithKeyboardShow(
        {confirmRow_->valueTextField()}, std::make_shared<std::vector<double>>(std::vector<double>{
                                             confirmButton_->frame().maxY() + 5 - confirmRow_->frame().maxY()}));
    setupForDismissKeyboard();
}

void ChangePasswordViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Keyboard notices are taken only between appearing and disappearing, so a covered form does
    // not react to another screen's keyboard.
    scrollView_->RegisterKeyboardNotify();
}

void ChangePasswordViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    scrollView_->RemoveKeyboardNotify();
}

void ChangePasswordViewController::popViewController() {
    // Removes the observer that createEvents() added under the same `this` and name, before the
    // screen goes.
    platform::NotificationCenter::defaultCenter()->removeObserver(this, notification::kLogout);
    BaseViewController::popViewController();
}

std::string ChangePasswordViewController::getAccount() {
    auto account = UserModuleData::getAccountNo();
    if (NSStringCategory::isNullOrEmpty(account)) LoginForm::textPrompt(progressHud(), kBadAccountText);
    // A missing account comes back as "" after the prompt, so a caller has to test for the empty
    // string itself.
    return account.value_or("");
}

void ChangePasswordViewController::confirm() {
    view()->endEditing(true);
    const std::string oldText = oldRow_->valueTextField()->text();
    const std::string newText = newRow_->valueTextField()->text();
    // The texts are checked and sent exactly as typed, without trimming. Any message ends the
    // attempt before a request is made.
    if (auto message =
            ruleMessage(oldText, newText, confirmRow_->valueTextField()->text(), UserModuleData::getPassword())) {
        LoginForm::textPrompt(progressHud(), *message);
        return;
    }
    auto params = std::make_shared<ModifyPwdParams>();
    params->oldPassword = oldText;
    params->setPassword = newText;
    auto hideProgress = whileShown([this] { BaseHelperPrompts::hideProgressHudInView(*view()); });
    UserModuleData::requestModifyPwd(
        params, whileShown([this] { BaseHelperPrompts::showProgressHudInView(*view(), true, false); }),
        [changed = whileShown([this] {
             BaseHelperPrompts::hideProgressHudInView(*view());
             LoginForm::textPrompt(progressHud(), kChangedText);
         }),
         signOut = weakly(&ChangePasswordViewController::loginOutAndDisMissVCAndShowLoignView)](
            const std::shared_ptr<RootModel>&) {
            // Only the prompt and the sign-out are wrapped for the screen's lifetime. Emptying the
            // remembered password is called directly between them, so it does not depend on the
            // form still being there, and it is done before the sign-out starts.
            changed();
            // The remembered password is emptied through the session layer.
            UserModuleData::saveAccountNo(std::nullopt, std::string());
            signOut();
        },
        [hideProgress, refused = whileShown([this](const std::string& text, int64_t code) {
                           showProgressHudWithFailText(text, code);
                       })](const std::string& text, int64_t code) {
            // The spinner goes first on both failure paths. Code -1 then gets the fixed
            // wrong-old-password alert and the server's text is dropped; any other code shows that
            // text.
            hideProgress();
            if (code == -1) {
                BaseHelperPrompts::showAlertViewWithTitle(std::string(kWrongOldTitle), std::string(kWrongOldMessage))
                    ->show();
            } else {
                refused(text, code);
            }
        });
}

void ChangePasswordViewController::modifyPSWWithLogout() {
    // The delegate is told first, so it has cleared its content before the login is asked for; a
    // delegate that is gone is skipped. The null action means nothing is queued to follow the
    // login.
    if (auto d = delegate.lock()) d->cleanPersonalCenterInfo();
    needLoginFunctionWithAction(nullptr);
}

}  // namespace quv
