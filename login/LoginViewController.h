#pragma once
// A plain account-and-password login screen, and the round logo view. The
// application shows FirstLoginViewController; no screen opens these yet.
// The password is remembered only in the session layer's encrypted form.
// Main thread only.
#include <memory>
#include <string>

#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "shell/base/BaseViewController.h"

namespace platform::ui {
class Button;
class ImageView;
}  // namespace platform::ui

namespace quv {

class LoginViewController : public BaseViewController, public platform::ui::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "LoginViewController";
    static constexpr int64_t kAccountFieldTag = 101;
    static constexpr int64_t kPasswordFieldTag = 102;
    static constexpr const char* kLoginTitle = "登  录";
    static constexpr const char* kSigningInTitle = "正在登录……";

    LoginViewController() { hideLeftNav = true; }

    std::string userAccount;
    std::string userPassword;

    void viewDidLoad() override;
    void createLoginInfoView();

    void loginButtonClick();
    void findButtonClick();
    void registerButtonClick() {}

    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;

    std::shared_ptr<platform::ui::TextField> userNameField() const { return userNameField_; }
    std::shared_ptr<platform::ui::TextField> passWordField() const { return passWordField_; }
    std::shared_ptr<platform::ui::Button> loginButton() const { return loginButton_; }
    std::shared_ptr<platform::ui::Button> findButton() const { return findButton_; }

private:
    void copyFields();
    std::shared_ptr<platform::ui::TextField> userNameField_, passWordField_;
    std::shared_ptr<platform::ui::Button> loginButton_, findButton_;
};

// A circular logo ("logo") as high as the view, centred on the screen's width.
class LogoView : public platform::ui::View {
public:
    explicit LogoView(const platform::ui::Rect& frame);
    void initUI(const platform::ui::Rect& frame);
    std::shared_ptr<platform::ui::ImageView> logoImageView() const { return logo_; }

private:
    std::shared_ptr<platform::ui::ImageView> logo_;
};

}  // namespace quv
