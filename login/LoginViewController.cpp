/*
 * Shows an account row and a password row, signs the user in through the session layer and decides
 * where to go afterwards. viewDidLoad builds the controls, prefilled from what UserModuleData
 * remembers, and the button and field handlers rely on them being there. Typed text goes from the
 * fields through copyFields into userAccount and userPassword, which the request and the saving
 * read. A reply ends in a notification, a dismissal, the role screen or a failure prompt. A
 * separate small view shows the round logo.
 */
#include "login/LoginViewController.h"

#include "core-session/QuvGlobal.h"
#include "core-session/UserModel.h"
#include "helpers/BaseHelperPrompts.h"
#include "helpers/BaseHelperTheme.h"
#include "login/LoginNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "session/UserModuleData.h"
#include "session/UserModuleModels.h"
#include "shell/RouteHelper.h"
#include "shell/base/ScreenClass.h"
#include "utilities/NSStringCategory.h"

using platform::ui::Color;
using platform::ui::Rect;

namespace quv {

QUV_REGISTER_SCREEN(LoginViewController)

namespace {

// What differs between the two rows: the top edge in the parent's coordinates, two image names in
// the "Login" bundle, and the field's tag and placeholder.
struct PlainLoginCellLook {
    double y;
    const char* background;
    const char* icon;
    int64_t tag;
    const char* placeholder;
};

// Builds one 44-point row and hands back only its text field; the row itself stays reachable
// through the parent's subviews.
std::shared_ptr<platform::ui::TextField> addPlainLoginCell(platform::ui::View& parent, double width,
                                                           const PlainLoginCellLook& look) {
    auto cell = platform::ui::View::make<platform::ui::View>(Rect(10, look.y, width - 20, 44));
    cell->setBackgroundColor(Color::clear());
    auto picture = platform::ui::View::make<platform::ui::ImageView>(Rect(0, 0, width - 20, 44));
    picture->setImage(BaseHelperTheme::imageFromBundle(std::string("Login"), look.background));
    cell->addSubview(picture);
    auto icon = platform::ui::View::make<platform::ui::Button>(Rect(5, 7, 24, 24));
    icon->setImage(BaseHelperTheme::imageFromBundle(std::string("Login"), look.icon));
    cell->addSubview(icon);
    // The field starts right of the icon and ends 14 points before the row's edge: on a 320-point
    // screen the row is 300 wide and the field runs from 36 to 286.
    auto field = platform::ui::View::make<platform::ui::TextField>(Rect(36, 4, cell->frame().width() - 50, 36));
    field->setTag(look.tag);
    field->setClearButtonMode(platform::ui::ViewMode::WhileEditing);
    field->setPlaceholder(look.placeholder);
    field->setFont(platform::ui::Font::system(16));
    field->setContentVerticalAlignment(platform::ui::ContentVerticalAlignment::Center);
    cell->addSubview(field);
    parent.addSubview(cell);
    return field;
}

void plainLoginAlert(const std::string& message) {
    BaseHelperPrompts::showAlertViewWithTitle(std::string("温馨提示"), message)->show();
}

}  // namespace

void LoginViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(Color::withRGBA(0.965, 0.961, 0.956));
    setTitle(kLoginTitle);
    createLoginInfoView();
}

void LoginViewController::createLoginInfoView() {
    const double w = screenRect.width();
    auto delegate = asDelegate<platform::ui::TextFieldDelegate>();
    userNameField_ =
        addPlainLoginCell(*view(), w, {20, "cell_BackImage_Top", "userName_icon", kAccountFieldTag, "请输入账号"});
    userNameField_->setText(UserModuleData::getAccountNo().value_or(""));
    userNameField_->delegate = delegate;
    // The top at 64 is the first row's 20 plus its height of 44, so the rows touch and their top
    // and bottom pictures meet as one box. A change of the row height has to move this value too.
    passWordField_ =
        addPlainLoginCell(*view(), w, {64, "cell_BackImage_Bottom", "passWord_icon", kPasswordFieldTag, "请输入密码"});
    passWordField_->setSecureTextEntry(true);
    // Read through the session layer, which reads the encrypted form and older plain values alike.
    passWordField_->setText(UserModuleData::getPassword().value_or(""));
    passWordField_->delegate = delegate;

    // The password row ends at 64 + 44 = 108, which leaves a gap of 10 above this button.
    findButton_ = platform::ui::View::make<platform::ui::Button>(Rect(240, 118, 70, 30));
    findButton_->setTitle(std::string("忘记密码?"));
    findButton_->titleLabel()->setFont(platform::ui::Font::system(14));
    findButton_->setTitleColor(BaseHelperTheme::currentThemeColor());
    findButton_->addAction(platform::ui::TouchUpInside, weakly(&LoginViewController::findButtonClick));
    view()->addSubview(findButton_);

    loginButton_ = platform::ui::View::make<platform::ui::Button>(Rect(20, 228, w - 40, 40));
    loginButton_->layer().setCornerRadius(5);
    loginButton_->setBackgroundColor(BaseHelperTheme::currentThemeColor());
    loginButton_->titleLabel()->setFont(platform::ui::Font::boldSystem(18));
    loginButton_->setTitle(std::string(kLoginTitle));
    loginButton_->addAction(platform::ui::TouchUpInside, weakly(&LoginViewController::loginButtonClick));
    view()->addSubview(loginButton_);
}

// Replaces both strings from the fields, so it may run only after createLoginInfoView has made
// them.
void LoginViewController::copyFields() {
    userAccount = userNameField_->text();
    userPassword = passWordField_->text();
}

void LoginViewController::findButtonClick() {
    // The screen is created by its class name, so this file needs no header for it; a null result
    // means there is nothing to push and the tap does nothing. The title is set here because the
    // same screen is opened for finding a password.
    auto screen = ScreenRegistry::create("RegisterViewController");
    if (!screen) return;
    screen->setTitle("找回密码");
    if (auto* nav = navigationController()) nav->pushViewController(screen, true);
}

void LoginViewController::loginButtonClick() {
    // The button can be tapped while a field is still being edited, before textFieldDidEndEditing
    // has copied its text, so the strings are refreshed first.
    copyFields();
    // The account is checked first, so with both fields empty only the account message appears.
    // Neither case reaches the request.
    if (NSStringCategory::isNullOrEmpty(userAccount)) {
        plainLoginAlert("请输入账号");
        return;
    }
    if (NSStringCategory::isNullOrEmpty(userPassword)) {
        plainLoginAlert("密码不能为空");
        return;
    }
    // The first callback puts the waiting title on the button, and the success and failure
    // callbacks each put kLoginTitle back. A new way out of the request has to restore it as well,
    // or the button keeps the waiting title.
    UserModuleData::requestLogin(
        LoginParams::initWithAccount(userAccount, userPassword), whileShown([this] {
            userNameField_->resignFirstResponder();
            passWordField_->resignFirstResponder();
            // Remembered in the session layer's encrypted form, never as plain text.
            UserModuleData::saveAccountNo(userAccount, userPassword);
            loginButton_->setTitle(std::string(kSigningInTitle));
        }),
        whileShown([this](const std::shared_ptr<UserModel>& user) {
            // An app waiting for authorisation comes first, whatever roles the user has. Otherwise
            // one role leaves nothing to choose and the screen is dismissed, while a null user, no
            // role or, say, three roles lead to ChangeRoleViewController.
            if (QuvGlobal::sharedQuvGlobal()->isThirdPartyNotLogin()) {
                platform::NotificationCenter::defaultCenter()->post(notification::kThirdPartyLoginSuccess);
            } else if (user && user->roles.size() == 1) {
                dismissViewController(true);
            } else {
                RouteHelper::navigationToVCWithSelf(sharedController(), "ChangeRoleViewController");
            }
            loginButton_->setTitle(std::string(kLoginTitle));
        }),
        whileShown([this](const std::string& text, int64_t code) {
            showProgressHudWithFailText(text, code);
            loginButton_->setTitle(std::string(kLoginTitle));
        }));
}

// Return in the account field moves the typing on to the password field and answers false; in the
// password field it ends the typing. The fields are told apart by address, not by their tags.
bool LoginViewController::textFieldShouldReturn(platform::ui::TextField& field) {
    if (&field == userNameField_.get()) {
        passWordField_->becomeFirstResponder();
        return false;
    }
    if (&field == passWordField_.get()) field.resignFirstResponder();
    return true;
}

bool LoginViewController::textFieldShouldClear(platform::ui::TextField& field) {
    if (&field == userNameField_.get()) {
        // The password belongs to the account being cleared, so it is emptied along with it.
        passWordField_->setText("");
    } else if (&field == passWordField_.get()) {
        field.setText("");
        // copyFields runs only when editing ends or the login button is tapped, so the copy is
        // emptied by hand here. The session layer is then given an empty password and no account.
        userPassword.clear();
        UserModuleData::saveAccountNo(std::nullopt, std::string());
    }
    return true;
}

// Whichever field ended its editing, both are copied, so the two strings stay a pair.
void LoginViewController::textFieldDidEndEditing(platform::ui::TextField&) {
    copyFields();
}

LogoView::LogoView(const Rect& frame) : View(frame) {
    initUI(frame);
}

// Sizes come from the frame passed in, and a later change of the view's frame does not lay the
// logo out again. Each call adds another image view, so it is meant to run once, from the
// constructor.
void LogoView::initUI(const Rect& frame) {
    const double h = frame.height();
    // With a screen 320 wide and a view 80 high, x is (320 - 80) / 2 = 120. The result is centred
    // on the screen only if the view itself starts at the screen's left edge.
    logo_ = View::make<platform::ui::ImageView>(Rect((platform::ui::Screen::main().bounds.width() - h) / 2, 0, h, h));
    logo_->setImage(BaseHelperTheme::themeImageWithImageName("logo"));
    logo_->layer().setCornerRadius(h / 2);
    // The corner radius of half the side makes a circle, and clipping makes the picture follow it.
    logo_->setClipsToBounds(true);
    addSubview(logo_);
}

}  // namespace quv
