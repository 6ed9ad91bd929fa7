// The login screen's views, edition layouts, typing rules and links.
#include "login/FirstLoginViewController.h"

#include <algorithm>

#include "data/Edition.h"
#include "helpers/AlertHelperView.h"
#include "helpers/BaseHelperTheme.h"
#include "helpers/BeginnerGuideManager.h"
#include "helpers/TzDeviceHelper.h"
#include "helpers/UIViewCategory.h"
#include "login/FindPasswordViewController.h"
#include "login/LoginForm.h"
#include "login/LoginNotifications.h"
#include "login/LoginTexts.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "session/UserModuleData.h"
#include "shell/base/ScreenClass.h"
#include "statistics/StatisticsService.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzImageValueView.h"
#include "views/input/TzTextFieldScrollView.h"
#include "views/input/UICheckBox.h"

using platform::ui::Color;
using platform::ui::Rect;

namespace quv {

QUV_REGISTER_SCREEN(FirstLoginViewController)

namespace {

constexpr platform::Duration kPasswordRowReveal{400};

// The account row's top: 124 on the 568-point phones, scaled up on the taller ones.
double loginAccountRowTop() {
    const Rect screen = platform::ui::Screen::main().bounds;
    const double longer = std::max(screen.width(), screen.height());
    if (longer == 568) return 124;
    if (longer == 667) return 124.0 * 667 / 568;
    return 124.0 * 736 / 568;
}

std::string loginBrandText(const std::string& format) {
    std::string text = format;
    if (auto at = text.find("%@"); at != std::string::npos) text.replace(at, 2, AlertHelperView::brandTitle());
    return text;
}

}  // namespace

FirstLoginViewController::FirstLoginViewController() = default;

bool FirstLoginViewController::isNamedEdition() {
    return edition::isOneOf({edition::kTarsel, edition::kKesmar, edition::kOrvin, edition::kLunvar, edition::kPomra,
                             edition::kSorvik, edition::kWendaro, edition::kWendaroProvince});
}

std::shared_ptr<platform::ui::Label> FirstLoginViewController::makeLinkLabel(
    const Rect& frame, const std::string& text, void (FirstLoginViewController::*action)()) {
    auto label = platform::ui::View::make<platform::ui::Label>(frame);
    label->setText(text);
    label->setFont(platform::ui::Font::system(14));
    label->setBackgroundColor(Color::clear());
    label->setTextColor(BaseHelperTheme::textThemeOrViewColor());
    label->setUserInteractionEnabled(true);
    std::weak_ptr<platform::ui::ViewController> weak = sharedController();
    label->addGestureRecognizer(
        std::make_shared<platform::ui::TapGestureRecognizer>([weak, action](platform::ui::GestureRecognizer&) {
            if (auto self = std::dynamic_pointer_cast<FirstLoginViewController>(weak.lock())) ((*self).*action)();
        }));
    return label;
}

void FirstLoginViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(LoginTexts::text("login_text", "登录"));
    if (isNamedEdition()) {
        std::weak_ptr<platform::ui::ViewController> weak = sharedController();
        backSwipe_ = std::make_shared<platform::ui::SwipeGestureRecognizer>([weak](platform::ui::GestureRecognizer&) {
            if (auto self = std::dynamic_pointer_cast<FirstLoginViewController>(weak.lock())) self->popViewController();
        });
        backSwipe_->direction = platform::ui::SwipeRight;
        view()->addGestureRecognizer(backSwipe_);
    }
}

void FirstLoginViewController::createViews() {
    const Rect screen = platform::ui::Screen::main().bounds;
    const double w = screen.width();
    const double h = screen.height();
    const bool kesmar = edition::is(edition::kKesmar);
    const bool sorvik = edition::is(edition::kSorvik);

    background_ = LoginForm::addBackground(*view());
    scrollView_ = platform::ui::View::make<TzTextFieldScrollView>(
        Rect(0, LoginForm::formTop(), w, LoginForm::applicationFrameHeight() - 44));
    view()->addSubview(scrollView_);

    std::shared_ptr<platform::ui::TextFieldDelegate> delegate(sharedController(),
                                                              static_cast<platform::ui::TextFieldDelegate*>(this));
    accountRow_ = LoginForm::makeRow(Rect(0, loginAccountRowTop(), w, LoginForm::kRowHeight),
                                     {.icon = "userName_icon", .placeholder = "请输入手机号/账号"}, delegate);
    auto accountField = accountRow_->valueTextField();
    const std::string account = UserModuleData::getAccountNo().value_or("");
    if (sorvik) {
        accountField->setFont(platform::ui::Font::system(18));
        accountField->keyboardType = platform::ui::KeyboardType::PhonePad;
        accountField->setText(LoginForm::groupedIfPhoneNumber(account));
    } else {
        accountField->setText(account);
    }
    scrollView_->addSubview(accountRow_);

    checkBox_ =
        platform::ui::View::make<UICheckBox>(Rect(10, accountRow_->frame().maxY() + 6, 25, 25),
                                             std::vector<std::string>{BaseHelperTheme::bundlePathWithName("uncheck"),
                                                                      BaseHelperTheme::bundlePathWithName("check")});
    checkBox_->setSelected(true);
    scrollView_->addSubview(checkBox_);

    rememberLabel_ = makeLinkLabel(Rect(checkBox_->frame().maxX() + 9, checkBox_->frame().y() + 3, 60, 20), "记住密码",
                                   &FirstLoginViewController::remeberPwdClick);
    scrollView_->addSubview(rememberLabel_);
    const double linkTop = rememberLabel_->frame().y();

    quickRegisterLabel_ =
        makeLinkLabel(Rect(10, linkTop, 70, 20), "快速注册", &FirstLoginViewController::navigationToQuickRegisterVC);
    quickRegisterLabel_->setHidden(!edition::isOneOf({edition::kSorvik, edition::kWendaro, edition::kWendaroProvince}));
    scrollView_->addSubview(quickRegisterLabel_);

    findPasswordLabel_ =
        makeLinkLabel(Rect(w - 75, linkTop, 70, 20), LoginTexts::text("findBackPasswordText", "找回密码"),
                      &FirstLoginViewController::navigationToFindPwdVC);
    scrollView_->addSubview(findPasswordLabel_);

    if (kesmar) {
        Rect moved = findPasswordLabel_->frame();
        moved.origin = {15, linkTop + 60};
        findPasswordLabel_->setFrame(moved);
        registerLabel_ = makeLinkLabel(Rect(w / 2 - 45, h - 10 - 64 - 35, 90, 30), "创建账号",
                                       &FirstLoginViewController::navigationToQuickRegisterVC);
        registerLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
        registerLabel_->setFont(platform::ui::Font::system(15));
        registerLabel_->setTextColor(Color::withRGB255(211, 74, 33));
        registerLabel_->layer().setCornerRadius(4);
        registerLabel_->layer().setBorderColor(Color::gray());
        registerLabel_->layer().setBorderWidth(0.5);
        scrollView_->addSubview(registerLabel_);
    }

    const Rect buttonFrame =
        kesmar ? Rect(15, linkTop + 10, w - 30, 40) : Rect(15, findPasswordLabel_->frame().maxY() + 18, w - 30, 40);
    loginButton_ = LoginForm::makeButton(buttonFrame, kLoginTitle, BaseHelperTheme::textThemeOrViewColor());
    std::weak_ptr<platform::ui::ViewController> weak = sharedController();
    loginButton_->addActionWithBlock([weak] {
        if (auto self = std::dynamic_pointer_cast<FirstLoginViewController>(weak.lock())) self->login();
    });
    scrollView_->addSubview(loginButton_);

    const double viewHeight = view()->frame().height();
    openAccountLabel_ = makeLinkLabel(Rect(0, viewHeight - 45, 70, 20), loginBrandText("开通%@"),
                                      &FirstLoginViewController::navigationToRegisterVC);
    openAccountLabel_->sizeToFit();
    openAccountLabel_->setHidden(true);
    Rect centred = openAccountLabel_->frame();
    centred.origin.x = (view()->frame().width() - centred.width()) / 2;
    openAccountLabel_->setFrame(centred);
    if (edition::is(edition::kLunvar)) {
        openAccountLabel_->setHidden(false);
    } else if (sorvik) {
        openAccountLabel_->setFrame(Rect(40, viewHeight - 45, w - 80, 20));
        openAccountLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
        openAccountLabel_->setText("版本号：V" + TzDeviceHelper::appVersion());
        openAccountLabel_->setTextColor(BaseHelperTheme::currentThemeColor());
        const auto recognizers = openAccountLabel_->gestureRecognizers();
        for (const auto& recognizer : recognizers) openAccountLabel_->removeGestureRecognizer(recognizer.get());
        openAccountLabel_->setHidden(false);
    }
    view()->addSubview(openAccountLabel_);

    applyContentSize();
    scrollView_->handleTextFieldWithKeyboardShow(
        {accountField}, std::make_shared<std::vector<double>>(
                            std::vector<double>{loginButton_->frame().maxY() + 5 - accountRow_->frame().maxY()}));
    updateUIForDiffentApp();
    showPwdField();
    setupForDismissKeyboard();
}

void FirstLoginViewController::applyContentSize() {
    scrollView_->setContentSize({scrollView_->frame().width(), loginButton_->frame().maxY() + 100});
}

void FirstLoginViewController::updateUIForDiffentApp() {
    if (isNamedEdition()) {
        checkBox_->setHidden(true);
        rememberLabel_->setHidden(true);
        return;
    }
    const bool hidden = !isEverLogin();
    checkBox_->setHidden(hidden);
    rememberLabel_->setHidden(hidden);
    findPasswordLabel_->setHidden(hidden);
}

void FirstLoginViewController::showPwdField() {
    if (passwordRow_) return;
    const double w = platform::ui::Screen::main().bounds.width();
    std::shared_ptr<platform::ui::TextFieldDelegate> delegate(sharedController(),
                                                              static_cast<platform::ui::TextFieldDelegate*>(this));
    passwordRow_ = LoginForm::makeRow(Rect(0, accountRow_->frame().maxY() - 1, w, LoginForm::kRowHeight),
                                      {.icon = "passWord_icon", .placeholder = "请输入密码", .secure = true}, delegate);
    auto field = passwordRow_->valueTextField();
    field->setText(UserModuleData::getPassword().value_or(""));
    if (edition::is(edition::kWendaroProvince)) passwordRow_->showValueVisibilityControl(true);
    if (edition::is(edition::kSorvik)) field->setFont(platform::ui::Font::system(18));
    scrollView_->addSubview(passwordRow_);
    UIViewCategory::showWithTime(*passwordRow_, 0.4, {});

    const double down = passwordRow_->frame().height();
    std::weak_ptr<platform::ui::ViewController> weak = sharedController();
    platform::ui::View::animate(
        kPasswordRowReveal,
        [&] {
            for (const auto& moved : std::vector<std::shared_ptr<platform::ui::View>>{
                     loginButton_, checkBox_, rememberLabel_, findPasswordLabel_}) {
                moved->setFrame(moved->frame().offsetBy(0, down));
            }
            Rect quick = quickRegisterLabel_->frame();
            quick.origin.y = findPasswordLabel_->frame().y();
            quickRegisterLabel_->setFrame(quick);
        },
        [weak](bool) {
            if (auto self = std::dynamic_pointer_cast<FirstLoginViewController>(weak.lock())) self->applyContentSize();
        });
    const double buttonBottom = loginButton_->frame().maxY() + 5;
    scrollView_->handleTextFieldWithKeyboardShow(
        {accountRow_->valueTextField(), field},
        std::make_shared<std::vector<double>>(std::vector<double>{buttonBottom - accountRow_->frame().maxY(),
                                                                  buttonBottom - passwordRow_->frame().maxY()}));
}

void FirstLoginViewController::loginUIUpdate() {
    updateUIForDiffentApp();
    if (isEverLogin()) showPwdField();
}

void FirstLoginViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    if (isNamedEdition()) {
        if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, false);
        if (!customBarAdded_) {
            customBarAdded_ = true;
            setCustomNavigationBarWith(title(), nullptr);
        }
    }
    auto center = platform::NotificationCenter::defaultCenter();
    std::weak_ptr<platform::ui::ViewController> weak = sharedController();
    center->addObserver(this, notification::kJoinClassAction, [weak](const platform::Notification&) {
        auto self = std::dynamic_pointer_cast<FirstLoginViewController>(weak.lock());
        if (self && self->registerLabel_) self->registerLabel_->setHidden(true);
    });
    center->addObserver(this, notification::kNoPopToRootVCAction, [weak](const platform::Notification&) {
        if (auto self = std::dynamic_pointer_cast<FirstLoginViewController>(weak.lock())) self->noPopToRootVC = true;
    });
    scrollView_->RegisterKeyboardNotify();
    loginUIUpdate();
}

void FirstLoginViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    if (!edition::is(edition::kWendaroProvince)) return;
    if (auto* nav = navigationController())
        BeginnerGuideManager::sharedBeginnerGuideManager()->showBeginnerGuideWithKey(BeginnerGuideManager::kLoginKey,
                                                                                     nav->view());
}

void FirstLoginViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    auto center = platform::NotificationCenter::defaultCenter();
    center->removeObserver(this, notification::kJoinClassAction);
    center->removeObserver(this, notification::kNoPopToRootVCAction);
    scrollView_->RemoveKeyboardNotify();
}

// ---- Text fields ---------------------------------------------------------------------------

bool FirstLoginViewController::textFieldShouldReturn(platform::ui::TextField& field) {
    field.resignFirstResponder();
    return true;
}

bool FirstLoginViewController::textFieldShouldClear(platform::ui::TextField& field) {
    if (passwordRow_ && &field == passwordRow_->valueTextField().get()) {
        field.setText("");
        // The empty password goes through the session layer like any other.
        UserModuleData::saveAccountNo(std::nullopt, std::string());
    }
    return true;
}

bool FirstLoginViewController::shouldChangeCharactersInRange(platform::ui::TextField& field, platform::ui::Range range,
                                                             const std::string& replacement) {
    if (&field != accountRow_->valueTextField().get()) return true;
    if (passwordRow_) passwordRow_->valueTextField()->setText("");
    if (edition::is(edition::kSorvik))
        return LoginForm::groupedNumberShouldChange(field, range.location, range.length, replacement);
    return true;
}

// ---- Links -----------------------------------------------------------------------------------

void FirstLoginViewController::pushScreen(const std::shared_ptr<platform::ui::ViewController>& screen) {
    if (!screen) return;
    if (auto* nav = navigationController()) nav->pushViewController(screen, true);
}

void FirstLoginViewController::remeberPwdClick() {
    checkBox_->selectedClick();
}

void FirstLoginViewController::navigationToFindPwdVC() {
    auto recovery = std::make_shared<FindPasswordViewController>();
    recovery->setTitle(LoginTexts::text("findBackPasswordTitleText", "找回密码"));
    recovery->phoneNum = accountRow_->valueTextField()->text();
    pushScreen(recovery);
}

void FirstLoginViewController::navigationToVerificationVC() {
    auto activation = std::make_shared<FindPasswordViewController>();
    activation->setTitle("激活帐号");
    activation->phoneNum = accountRow_->valueTextField()->text();
    activation->vcType = FindPasswordViewController::kActivation;
    pushScreen(activation);
}

void FirstLoginViewController::navigationToQuickRegisterVC() {
    if (edition::is(edition::kKesmar)) StatisticsService::sharedStatisticsService()->moduleUserRegister();
    pushScreen(ScreenRegistry::create("QuickRegisterViewController"));
}

void FirstLoginViewController::navigationToRegisterVC() {
    const char* name = "RegisterViewController";
    if (edition::isOneOf({edition::kLunvar, edition::kSorvik, edition::kTarsel, edition::kPomra})) {
        name = "RegisterGuideViewController";
    } else if (edition::is(edition::kKesmar)) {
        name = "QuickRegisterViewController";
    }
    pushScreen(ScreenRegistry::create(name));
}

void FirstLoginViewController::popViewController() {
    view()->endEditing(true);
    dismissLoginVCrWithCompletion(nullptr);
}

}  // namespace quv
