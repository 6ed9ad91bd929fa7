// The login screen's sign-in: the login button, the account-state check,
// the validation, the request, what is remembered, and where the user goes.
#include <nlohmann/json.hpp>

#include "data/Edition.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/NSDictionaryCategory.h"
#include "helpers/NSStringCategory.h"
#include "login/FirstLoginViewController.h"
#include "login/LoginForm.h"
#include "login/LoginNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "session/QuvGlobal.h"
#include "session/RoleModel.h"
#include "session/UserModel.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "shell/RouteHelper.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzImageValueView.h"
#include "views/input/UICheckBox.h"

namespace quv {

bool FirstLoginViewController::isEverLogin() const {
    return UserModuleData::isRemeberPassword() || hadAccountAndPassword;
}

bool FirstLoginViewController::isChangeAccount() {
    if (accountRow_->valueTextField()->text() == UserModuleData::getAccountNo().value_or("")) return false;
    UserModuleData::saveAccountNo(std::nullopt, std::string());
    return true;
}

void FirstLoginViewController::login() {
    view()->endEditing(true);
    if (edition::isOneOf({edition::kWendaro, edition::kWendaroProvince, edition::kOrvin, edition::kLunvar,
                          edition::kSorvik, edition::kTarsel, edition::kPomra})) {
        loginRequest();
        return;
    }
    if (isChangeAccount() || !isEverLogin()) {
        verificationUserState();
    } else {
        loginRequest();
    }
}

void FirstLoginViewController::verificationUserState() {
    const std::string account = accountRow_->valueTextField()->text();
    if (NSStringCategory::isNullOrEmpty(account)) {
        LoginForm::textPrompt(kNoAccountText);
        return;
    }
    BaseHelperPrompts::showProgressLoading();
    std::weak_ptr<platform::ui::ViewController> weak = sharedController();
    UserModuleData::requestCheckAccountState(
        account, nullptr,
        [weak, account](const nlohmann::json& status) {
            BaseHelperPrompts::hideProgressHud();
            auto self = std::dynamic_pointer_cast<FirstLoginViewController>(weak.lock());
            if (!self) return;
            UserModuleData::saveAccountNo(account, std::nullopt);
            switch (JsonValue::intValue(status)) {
                case 1:
                    LoginForm::titledPrompt(kNoticeTitle, "您是第一次登录，请设置密码");
                    self->navigationToVerificationVC();
                    break;
                case 2:
                    self->hadAccountAndPassword = true;
                    self->loginRequest();
                    self->loginUIUpdate();
                    break;
                case 3:
                    platform::ui::AlertView::showWithActions(
                        std::string(kNoticeTitle), std::string("您输入的帐号不存在，请重新输入或立即注册!"),
                        {.title = "取消", .action = nullptr},
                        {{.title = "立即注册", .action = [weak] {
                              if (auto screen = std::dynamic_pointer_cast<FirstLoginViewController>(weak.lock()))
                                  screen->navigationToRegisterVC();
                          }}});
                    break;
                case 4:
                    LoginForm::titledPrompt(kNoticeTitle, "抱歉，该用户已被注销");
                    break;
                default:
                    LoginForm::titledPrompt(kNoticeTitle, "未知状态");
                    break;
            }
        },
        [](const std::string& text, int64_t code) {
            BaseHelperPrompts::hideProgressHud();
            BaseHelperPrompts::showProgressHudWithFailText(text, code);
        });
}

void FirstLoginViewController::setSigningIn(bool signingIn) {
    loginButton_->setTitle(std::string(signingIn ? kSigningInTitle : kLoginTitle));
    loginButton_->setEnabled(!signingIn);
}

void FirstLoginViewController::loginRequest() {
    std::string account = accountRow_->valueTextField()->text();
    const std::string password = passwordRow_ ? passwordRow_->valueTextField()->text() : std::string();
    if (edition::is(edition::kSorvik)) {
        account = LoginForm::withoutSpaces(account);
        if (NSStringCategory::isNullOrEmpty(account) || !LoginForm::isMobileNumber(account)) {
            LoginForm::textPrompt(kWrongPhoneText);
            return;
        }
    }
    if (NSStringCategory::isNullOrEmpty(account)) {
        LoginForm::textPrompt(kNoAccountText);
        return;
    }
    if (NSStringCategory::isNullOrEmpty(password)) {
        LoginForm::textPrompt(kNoPasswordText);
        return;
    }
    auto params = LoginParams::initWithAccount(account, password);
    std::weak_ptr<platform::ui::ViewController> weak = sharedController();
    const bool remember = checkBox_->isSelected();
    UserModuleData::requestLogin(
        params,
        [weak, account, password, remember] {
            // What was typed is remembered before the request goes out.
            UserModuleData::saveAccountNo(account, remember ? password : std::string());
            if (auto self = std::dynamic_pointer_cast<FirstLoginViewController>(weak.lock())) self->setSigningIn(true);
        },
        [weak](const std::shared_ptr<UserModel>&) {
            if (auto self = std::dynamic_pointer_cast<FirstLoginViewController>(weak.lock())) self->signedIn();
        },
        [weak](const std::string& text, int64_t code) {
            BaseHelperPrompts::showProgressHudWithFailText(text, code);
            if (auto self = std::dynamic_pointer_cast<FirstLoginViewController>(weak.lock())) self->setSigningIn(false);
        });
}

void FirstLoginViewController::returnMainInterfaceToFirstTab() {
    if (edition::isOneOf({edition::kTarsel, edition::kPomra}) && noPopToRootVC) return;
    auto nav = selectedTabBarNavigationVC();
    if (!nav) return;
    nav->popToRootViewController(false);
    if (auto tabs = tabBar()) tabs->setSelectedIndex(0);
}

void FirstLoginViewController::signedIn() {
    auto user = QuvGlobal::sharedQuvGlobal()->userModel();
    platform::NotificationCenter::defaultCenter()->post(notification::kJoinClassWayLogin);
    if (edition::is(edition::kKesmar)) {
        if (auto* drawer = menuController()) drawer->closeLeft(true);
    }
    returnMainInterfaceToFirstTab();
    const size_t roles = user ? user->roles.size() : 0;
    if (roles == 1) {
        auto current = QuvGlobal::sharedQuvGlobal()->currentRole();
        if (edition::is(edition::kLunvar) && current && current->isParent()) {
            RouteHelper::navigationToVCWithSelf(sharedController(), "PersonalCenterViewController",
                                                "LunvarChangeRolesToParentAlert");
        }
        dismissLoginVCrWithCompletion(notification::postThirdPartyLoginSuccessIfWaiting);
    } else {
        RouteHelper::navigationToVCWithSelf(sharedController(), "ChangeRoleViewController",
                                            [](RouteParameters& p) { p["isShowRefreshRoleButton"] = false; });
    }
    setSigningIn(false);
}

}  // namespace quv
