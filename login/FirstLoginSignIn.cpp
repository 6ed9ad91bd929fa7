// The login screen's sign-in: the login button, the account-state check,
// the validation, the request, what is remembered, and where the user goes.
#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "core-session/UserModel.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/FieldPrompts.h"
#include "login/FirstLoginViewController.h"
#include "login/LoginForm.h"
#include "login/LoginNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "shell/RouteHelper.h"
#include "utilities/NSStringCategory.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzImageValueView.h"
#include "views/input/UICheckBox.h"

namespace quv {

// True when the session layer remembers a password, or once a state check on this screen has
// answered 2 and set hadAccountAndPassword. Besides steering login(), it decides whether
// loginUIUpdate() asks for the password row.
bool FirstLoginViewController::isEverLogin() const {
    return UserModuleData::isRemeberPassword() || hadAccountAndPassword;
}

// Not a pure question: when the field differs from the saved account, it also hands an empty
// password to the session layer. With no account saved, the comparison is against "", so an empty
// field counts as unchanged.
bool FirstLoginViewController::isChangeAccount() {
    if (accountRow_->valueTextField()->text() == UserModuleData::getAccountNo().value_or("")) return false;
    UserModuleData::saveAccountNo(std::nullopt, std::string());
    return true;
}

void FirstLoginViewController::login() {
    view()->endEditing(true);
    if (look().signsInAtOnce) {
        loginRequest();
        return;
    }
    // The order matters. With isEverLogin() first, a never signed-in account would short-circuit
    // the test and skip the password reset that isChangeAccount() makes.
    if (isChangeAccount() || !isEverLogin()) {
        verificationUserState();
    } else {
        loginRequest();
    }
}

// Asks for the account's state and branches on the answer: 1 opens activation, 2 goes on to sign
// in, 3 offers registration, and other values just show a message. Both callbacks hide the
// progress display started here.
void FirstLoginViewController::verificationUserState() {
    const std::string account = accountRow_->valueTextField()->text();
    if (NSStringCategory::isNullOrEmpty(account)) {
        FieldPrompts::show(progressHud(), kNoAccountText, *accountRow_);
        return;
    }
    showProgressLoading();
    auto answered = whileShown([this, account](int64_t status) {
        hideProgressHud();
        // Comes before the switch, so the account is saved for each status, even 3 and 4. The next
        // press of the login button compares the field with this saved value.
        UserModuleData::saveAccountNo(account, std::nullopt);
        switch (status) {
            case 1:
                LoginForm::titledPrompt(progressHud(), kNoticeTitle, "您是第一次登录，请设置密码");
                navigationToVerificationVC();
                break;
            case 2:
                // Must be set before loginUIUpdate(), which reads it through isEverLogin() to show
                // the hidden links. It also lets a later press with the same account skip the
                // state check.
                hadAccountAndPassword = true;
                loginRequest();
                loginUIUpdate();
                break;
            case 3:
                platform::ui::AlertView::showWithActions(
                    std::string(kNoticeTitle), std::string("您输入的帐号不存在，请重新输入或立即注册!"),
                    {.title = "取消", .action = nullptr},
                    {{.title = "立即注册", .action = weakly(&FirstLoginViewController::navigationToRegisterVC)}});
                break;
            case 4:
                LoginForm::titledPrompt(progressHud(), kNoticeTitle, "抱歉，该用户已被注销");
                break;
            default:
                LoginForm::titledPrompt(progressHud(), kNoticeTitle, "未知状态");
                break;
        }
    });
    UserModuleData::requestCheckAccountState(account, nullptr, answered,
                                             whileShown([this](const std::string& text, int64_t code) {
                                                 hideProgressHud();
                                                 showProgressHudWithFailText(text, code);
                                             }));
}

// The disabled button keeps a second tap from starting another request, so each way out of a
// started request has to call this with false, as signedIn() and the failure callback do.
void FirstLoginViewController::setSigningIn(bool signingIn) {
    loginButton_->setTitle(std::string(signingIn ? kSigningInTitle : kLoginTitle));
    loginButton_->setEnabled(!signingIn);
}

void FirstLoginViewController::loginRequest() {
    std::string account = accountRow_->valueTextField()->text();
    const std::string password = passwordRow_ ? passwordRow_->valueTextField()->text() : std::string();
    if (look().mobileNumberAccount) {
        // The field shows grouped digits, so "138 0000 0000" becomes "13800000000" here. That bare
        // form is what gets checked, sent and saved; createViews() groups it again for display.
        account = LoginForm::withoutSpaces(account);
        if (NSStringCategory::isNullOrEmpty(account) || !LoginForm::isMobileNumber(account)) {
            FieldPrompts::show(progressHud(), kWrongPhoneText, *accountRow_);
            return;
        }
    }
    // Each prompt leaves the row it is about in sight.
    if (NSStringCategory::isNullOrEmpty(account)) {
        FieldPrompts::show(progressHud(), kNoAccountText, *accountRow_);
        return;
    }
    if (NSStringCategory::isNullOrEmpty(password)) {
        // Without a password row the password reads as empty and ends up here, so the prompt falls
        // back to the account row instead of dereferencing a null pointer.
        FieldPrompts::show(progressHud(), kNoPasswordText, passwordRow_ ? *passwordRow_ : *accountRow_);
        return;
    }
    auto params = LoginParams::initWithAccount(account, password);
    // Read now, so a later change of the box does not affect this request. createViews() starts
    // the box selected, and that also holds where the look hides it.
    const bool remember = checkBox_->isSelected();
    // The start callback captures this bound call and copies of the typed values rather than a
    // bare this.
    auto signingIn = weakly(&FirstLoginViewController::setSigningIn);
    UserModuleData::requestLogin(
        params,
        [signingIn, account, password, remember] {
            // What was typed is remembered before the request goes out.
            UserModuleData::saveAccountNo(account, remember ? password : std::string());
            signingIn(true);
        },
        weakly(&FirstLoginViewController::signedIn), whileShown([this](const std::string& text, int64_t code) {
            showProgressHudWithFailText(text, code);
            setSigningIn(false);
        }));
}

// Takes the user back to the first tab, unless the look allows the stack to stay and
// kNoPopToRootVCAction has set the flag; one of the two alone is not enough.
void FirstLoginViewController::returnMainInterfaceToFirstTab() {
    if (look().keepsStackWhenAsked && noPopToRootVC) return;
    // Fetched before the tab changes, because the stack to pop belongs to the tab selected now.
    // Without such a controller the selected tab stays as it is too.
    auto nav = selectedTabBarNavigationVC();
    if (!nav) return;
    nav->popToRootViewController(false);
    if (auto tabs = tabBar()) tabs->setSelectedIndex(0);
}

void FirstLoginViewController::signedIn() {
    auto user = QuvGlobal::sharedQuvGlobal()->userModel();
    platform::NotificationCenter::defaultCenter()->post(notification::kJoinClassWayLogin);
    if (look().closesDrawer) {
        if (auto* drawer = menuController()) drawer->closeLeft(true);
    }
    returnMainInterfaceToFirstTab();
    // A missing user counts as zero roles and so takes the same path as a user with several: the
    // role screen opens and the login screen is not dismissed here.
    const size_t roles = user ? user->roles.size() : 0;
    if (roles == 1) {
        auto current = QuvGlobal::sharedQuvGlobal()->currentRole();
        if (look().parentServiceAlert && current && current->isParent()) {
            RouteHelper::navigationToVCWithSelf(sharedController(), "PersonalCenterViewController",
                                                "LunvarChangeRolesToParentAlert");
        }
        dismissLoginVCrWithCompletion(notification::postThirdPartyLoginSuccessIfWaiting);
    } else {
        RouteHelper::navigationToVCWithSelf(sharedController(), "ChangeRoleViewController",
                                            [](RouteParameters& p) { p["isShowRefreshRoleButton"] = false; });
    }
    // Reached on both paths, so the button is usable again if the login screen is still there.
    setSigningIn(false);
}

}  // namespace quv
