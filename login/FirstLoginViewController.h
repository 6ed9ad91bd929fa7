#pragma once
// The login screen, shown at the root of the login window (tag 77777) by the
// base screen's login gate. From top to bottom: the account row, the
// password row, the small links (remember password, quick registration,
// find password), the login button and, at the bottom edge, one edition's
// account-opening link or version line. Each edition has its own layout,
// visibility and sign-in steps, held as data in FirstLoginLook; the texts
// come from the "Login" text bundle.
//
// The example screen of the screen contract (shell/base/BaseViewController.h):
// loadData reads the remembered account, createFields makes the rows, links
// and button, createViews lays them out by the running edition's look, and
// createEvents wires the taps; what a tap does reads the look at that moment.
// Blocks hold the screen through weakly and whileShown, and the screen is its
// fields' delegate through asDelegate.
//
// Signing in: the login button validates, in some editions first checks the
// account's state (10009), then signs in (10001) as typed. One role closes
// the login window; no role or several open the role chooser inside it.
// The remembered account and password fill the fields; the password is kept
// only in the session layer's encrypted form. Main thread only.
#include <memory>
#include <string>

#include "login/FirstLoginLook.h"
#include "platform/ui/TextField.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class ImageView;
class Label;
class SwipeGestureRecognizer;
}  // namespace platform::ui

namespace quv {

class NbButton;
class TzImageValueView;
class TzTextFieldScrollView;
class UICheckBox;

class FirstLoginViewController : public BaseViewController, public platform::ui::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "FirstLoginViewController";
    static constexpr const char* kLoginTitle = "登 录";
    static constexpr const char* kSigningInTitle = "正在登录……";
    static constexpr const char* kNoAccountText = "请输入账号";
    static constexpr const char* kNoPasswordText = "密码不能为空";
    static constexpr const char* kWrongPhoneText = "请填写正确的手机号";
    static constexpr const char* kNoticeTitle = "温馨提示";

    FirstLoginViewController();

    // The account-state check found the typed account active.
    bool hadAccountAndPassword = false;
    // Set by "noPopToRootVCAction"; read after a successful sign-in.
    bool noPopToRootVC = false;

    void loadData() override;
    void createFields() override;
    void createViews() override;
    void createEvents() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // ---- Layout and visibility ---------------------------------------------------------
    void updateUIForDiffentApp();
    // Adds the password row once, moving the controls below it down.
    void showPwdField();
    void loginUIUpdate();

    // ---- Signing in -----------------------------------------------------------------
    void login();
    void verificationUserState();
    void loginRequest();
    // Whether the typed account differs from the remembered one; empties
    // the remembered password when it does.
    bool isChangeAccount();
    bool isEverLogin() const;

    // ---- Links ------------------------------------------------------------------------
    void remeberPwdClick();
    void navigationToFindPwdVC();
    void navigationToVerificationVC();
    void navigationToQuickRegisterVC();
    void navigationToRegisterVC();
    // Ends editing and closes the login window without signing in.
    void popViewController() override;

    // ---- Text fields ----------------------------------------------------------------
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;
    bool shouldChangeCharactersInRange(platform::ui::TextField& field, platform::ui::Range range,
                                       const std::string& replacement) override;

    // ---- Views --------------------------------------------------------------------------
    std::shared_ptr<platform::ui::ImageView> backgroundView() const { return background_; }
    std::shared_ptr<TzTextFieldScrollView> scrollView() const { return scrollView_; }
    std::shared_ptr<TzImageValueView> accountRow() const { return accountRow_; }
    std::shared_ptr<TzImageValueView> passwordRow() const { return passwordRow_; }
    std::shared_ptr<UICheckBox> rememberCheckBox() const { return checkBox_; }
    std::shared_ptr<platform::ui::Label> rememberLabel() const { return rememberLabel_; }
    std::shared_ptr<platform::ui::Label> quickRegisterLabel() const { return quickRegisterLabel_; }
    std::shared_ptr<platform::ui::Label> findPasswordLabel() const { return findPasswordLabel_; }
    std::shared_ptr<platform::ui::Label> registerLabel() const { return registerLabel_; }
    std::shared_ptr<platform::ui::Label> openAccountLabel() const { return openAccountLabel_; }
    std::shared_ptr<NbButton> loginButton() const { return loginButton_; }

    // The running edition's look, read where the screen asks.
    const FirstLoginLook& look() const { return FirstLoginLook::current(); }

private:
    std::shared_ptr<platform::ui::Label> makeLinkLabel(const platform::ui::Rect& frame, const std::string& text);
    // A tap on the link runs the action while the screen lives.
    void onTap(platform::ui::View& link, void (FirstLoginViewController::*action)());
    void applyContentSize();
    void restClearOfKeyboard();
    void pushScreen(const std::shared_ptr<platform::ui::ViewController>& screen);
    void setSigningIn(bool signingIn);
    void signedIn();
    void returnMainInterfaceToFirstTab();

    std::string rememberedAccount_;
    std::shared_ptr<platform::ui::ImageView> background_;
    std::shared_ptr<TzTextFieldScrollView> scrollView_;
    std::shared_ptr<TzImageValueView> accountRow_, passwordRow_;
    std::shared_ptr<UICheckBox> checkBox_;
    std::shared_ptr<platform::ui::Label> rememberLabel_, quickRegisterLabel_, findPasswordLabel_, registerLabel_,
        openAccountLabel_;
    std::shared_ptr<NbButton> loginButton_;
    std::shared_ptr<platform::ui::SwipeGestureRecognizer> backSwipe_;
    bool customBarAdded_ = false;
};

}  // namespace quv
