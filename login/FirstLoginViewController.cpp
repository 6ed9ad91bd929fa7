// The login screen's views by its edition's look, its typing rules and its links.
#include "login/FirstLoginViewController.h"

#include <algorithm>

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
#include "platform/ui/Keyboard.h"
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

// The same length as the 0.4 seconds given to showWithTime() in showPwdField(), so the row appears
// while the views below it make room.
constexpr platform::Duration kPasswordRowReveal{400};
// What the keyboard leaves free under the login button.
constexpr double kButtonClearance = 5;

// The account row's top: 124 on the 568-point phones, scaled up on the taller ones.
double loginAccountRowTop() {
    const Rect screen = platform::ui::Screen::main().bounds;
    // The longer side is used so that the result does not depend on how the screen is turned.
    const double longer = std::max(screen.width(), screen.height());
    if (longer == 568) return 124;
    // About 145.6 points. Lengths other than 568 and 667 take the last line, about 160.7, whether
    // the screen is smaller or larger.
    if (longer == 667) return 124.0 * 667 / 568;
    return 124.0 * 736 / 568;
}

// Puts the brand title in place of the first "%@" only; a text without one comes back unchanged.
std::string loginBrandText(const std::string& format) {
    std::string text = format;
    if (auto at = text.find("%@"); at != std::string::npos) text.replace(at, 2, AlertHelperView::brandTitle());
    return text;
}

}  // namespace

FirstLoginViewController::FirstLoginViewController() = default;

// ---- The screen contract -------------------------------------------------------------------

void FirstLoginViewController::loadData() {
    // Held until createViews() fills the account field; no saved account reads as an empty text.
    rememberedAccount_ = UserModuleData::getAccountNo().value_or("");
}

// Builds the views and their starting frames but attaches none of them; createViews() does that
// and settles the positions that depend on the look.
void FirstLoginViewController::createFields() {
    const Rect screen = platform::ui::Screen::main().bounds;
    const double w = screen.width();
    // The form starts below the bar: the screen's own bar over the top of its
    // view, or the navigation bar, below which the view itself starts.
    scrollView_ = platform::ui::View::make<TzTextFieldScrollView>(
        Rect(0, look().ownBar ? LoginForm::formTop() : 0, w, LoginForm::applicationFrameHeight() - 44));
    accountRow_ = LoginForm::makeRow(Rect(0, loginAccountRowTop(), w, LoginForm::kRowHeight),
                                     {.icon = "userName_icon", .placeholder = "请输入手机号/账号"},
                                     asDelegate<platform::ui::TextFieldDelegate>());
    // From here each frame derives from the one before it: the box sits 6 points under the account
    // row, the label 9 points right of the box and 3 lower, and the links take the label's top.
    // Moving the account row therefore moves them all.
    checkBox_ =
        platform::ui::View::make<UICheckBox>(Rect(10, accountRow_->frame().maxY() + 6, 25, 25),
                                             std::vector<std::string>{BaseHelperTheme::bundlePathWithName("uncheck"),
                                                                      BaseHelperTheme::bundlePathWithName("check")});
    rememberLabel_ = makeLinkLabel(Rect(checkBox_->frame().maxX() + 9, checkBox_->frame().y() + 3, 60, 20), "记住密码");
    const double linkTop = rememberLabel_->frame().y();
    quickRegisterLabel_ = makeLinkLabel(Rect(10, linkTop, 70, 20), "快速注册");
    findPasswordLabel_ =
        makeLinkLabel(Rect(w - 75, linkTop, 70, 20), LoginTexts::text("findBackPasswordText", "找回密码"));
    // Stays null in looks without this link, so other code has to test the pointer before using
    // it.
    if (look().createAccountLink) {
        registerLabel_ = makeLinkLabel(Rect(w / 2 - 45, screen.height() - 10 - 64 - 35, 90, 30), "创建账号");
    }
    // The top of 0 is a placeholder; createViews() sets it once the link positions are known.
    loginButton_ = LoginForm::makeButton(Rect(15, 0, w - 30, 40), kLoginTitle, BaseHelperTheme::textThemeOrViewColor());
    openAccountLabel_ = makeLinkLabel(Rect(0, view()->frame().height() - 45, 70, 20), loginBrandText("开通%@"));
}

// Lays the form out as if it had no password row. showPwdField() then inserts the row and moves
// what lies under it down, so the distances set here still hold afterwards.
void FirstLoginViewController::createViews() {
    setTitle(LoginTexts::text("login_text", "登录"));
    const double w = platform::ui::Screen::main().bounds.width();
    background_ = LoginForm::addBackground(*view());
    view()->addSubview(scrollView_);

    auto accountField = accountRow_->valueTextField();
    if (look().mobileNumberAccount) {
        accountField->setFont(platform::ui::Font::system(18));
        accountField->keyboardType = platform::ui::KeyboardType::PhonePad;
        // Typing rules act on edits only, so the saved bare digits have to be grouped here to
        // match what the user would see after typing them.
        accountField->setText(LoginForm::groupedIfPhoneNumber(rememberedAccount_));
    } else {
        accountField->setText(rememberedAccount_);
    }
    scrollView_->addSubview(accountRow_);
    checkBox_->setSelected(true);
    scrollView_->addSubview(checkBox_);
    scrollView_->addSubview(rememberLabel_);
    // The link is added even when hidden, so showPwdField() can position it without asking which
    // look is in use.
    quickRegisterLabel_->setHidden(!look().quickRegisterLink);
    scrollView_->addSubview(quickRegisterLabel_);
    scrollView_->addSubview(findPasswordLabel_);

    const double linkTop = rememberLabel_->frame().y();
    Rect buttonFrame = loginButton_->frame();
    if (look().createAccountLink) {
        Rect moved = findPasswordLabel_->frame();
        // The button goes to linkTop + 10 below and is 40 points tall, so it ends at linkTop + 50
        // and leaves 10 points above this link.
        moved.origin = {15, linkTop + 60};
        findPasswordLabel_->setFrame(moved);
        registerLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
        registerLabel_->setFont(platform::ui::Font::system(15));
        registerLabel_->setTextColor(Color::withRGB255(211, 74, 33));
        registerLabel_->layer().setCornerRadius(4);
        registerLabel_->layer().setBorderColor(Color::gray());
        registerLabel_->layer().setBorderWidth(0.5);
        scrollView_->addSubview(registerLabel_);
        buttonFrame.origin.y = linkTop + 10;
    } else {
        // The link is 20 points tall, so the button starts at linkTop + 38 in this arrangement.
        buttonFrame.origin.y = findPasswordLabel_->frame().maxY() + 18;
    }
    loginButton_->setFrame(buttonFrame);
    scrollView_->addSubview(loginButton_);

    const double viewHeight = view()->frame().height();
    // Has to come before the centring below, which uses the width fitted to the text.
    openAccountLabel_->sizeToFit();
    openAccountLabel_->setHidden(true);
    Rect centred = openAccountLabel_->frame();
    centred.origin.x = (view()->frame().width() - centred.width()) / 2;
    openAccountLabel_->setFrame(centred);
    if (look().bottom == FirstLoginLook::Bottom::OpenAccount) {
        openAccountLabel_->setHidden(false);
    } else if (look().bottom == FirstLoginLook::Bottom::Version) {
        // The version text reuses the same label. Its own wide frame replaces the fitted one,
        // which was measured for the other text, and the alignment does the centring.
        openAccountLabel_->setFrame(Rect(40, viewHeight - 45, w - 80, 20));
        openAccountLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
        openAccountLabel_->setText("版本号：V" + TzDeviceHelper::appVersion());
        openAccountLabel_->setTextColor(BaseHelperTheme::currentThemeColor());
        openAccountLabel_->setHidden(false);
    }
    view()->addSubview(openAccountLabel_);

    // Depends on the button's final frame, so it follows the placement above.
    applyContentSize();
    // The number is the distance from the bottom of the field's row to 5 points below the login
    // button, so the button stays visible with the field. In the usual arrangement the button ends
    // 87 points under the account row, which gives 92.
    scrollView_->handleTextFieldWithKeyboardShow(
        {accountField}, std::make_shared<std::vector<double>>(std::vector<double>{
                            loginButton_->frame().maxY() + kButtonClearance - accountRow_->frame().maxY()}));
    updateUIForDiffentApp();
    // Runs whether or not the user has signed in before, so the password row exists from the
    // start. It also registers the keyboard distances again, now for both fields.
    showPwdField();
    // Last, because it measures the button's bottom after the password row has pushed it down.
    restClearOfKeyboard();
}

void FirstLoginViewController::createEvents() {
    onTap(*rememberLabel_, &FirstLoginViewController::remeberPwdClick);
    onTap(*quickRegisterLabel_, &FirstLoginViewController::navigationToQuickRegisterVC);
    onTap(*findPasswordLabel_, &FirstLoginViewController::navigationToFindPwdVC);
    if (registerLabel_) onTap(*registerLabel_, &FirstLoginViewController::navigationToQuickRegisterVC);
    loginButton_->addActionWithBlock(weakly(&FirstLoginViewController::login));
    // The version line takes no tap.
    if (look().bottom != FirstLoginLook::Bottom::Version)
        onTap(*openAccountLabel_, &FirstLoginViewController::navigationToRegisterVC);
    setupForDismissKeyboard();
    if (look().ownBar) {
        backSwipe_ = std::make_shared<platform::ui::SwipeGestureRecognizer>(
            weakly(&FirstLoginViewController::popViewController));
        backSwipe_->direction = platform::ui::SwipeRight;
        view()->addGestureRecognizer(backSwipe_);
    }
}

// ---- Views ---------------------------------------------------------------------------------

std::shared_ptr<platform::ui::Label> FirstLoginViewController::makeLinkLabel(const Rect& frame,
                                                                             const std::string& text) {
    auto label = platform::ui::View::make<platform::ui::Label>(frame);
    label->setText(text);
    label->setFont(platform::ui::Font::system(14));
    label->setBackgroundColor(Color::clear());
    label->setTextColor(BaseHelperTheme::textThemeOrViewColor());
    // onTap() hangs a tap recognizer on these labels, which is why they must accept touches.
    label->setUserInteractionEnabled(true);
    return label;
}

// Routes the tap through weakly(), as the other handlers of this screen do, instead of storing a
// bare this in the recognizer.
void FirstLoginViewController::onTap(platform::ui::View& link, void (FirstLoginViewController::*action)()) {
    link.addGestureRecognizer(std::make_shared<platform::ui::TapGestureRecognizer>(weakly(action)));
}

// Needs calling again whenever the login button moves. The 100 points under the button also leave
// room for the find-password link where that link sits below it.
void FirstLoginViewController::applyContentSize() {
    scrollView_->setContentSize({scrollView_->frame().width(), loginButton_->frame().maxY() + 100});
}

// The form rests where the keyboard leaves both fields and the login button
// clear, so the keyboard coming up for a tapped field moves nothing under
// the next tap. (A taller keyboard than the one expected still moves it.)
void FirstLoginViewController::restClearOfKeyboard() {
    // Turns the keyboard's top into the form's own coordinates. With a form top of 64, a keyboard
    // starting at 352 gives 288; a button ending at 300 needs 305, so 17 points are covered and
    // the form rests 17 higher.
    const double keyboardTop = platform::ui::Keyboard::shared()->shownFrame().y() - LoginForm::formTop();
    const double covered = loginButton_->frame().maxY() + kButtonClearance - keyboardTop;
    // Zero or less means the button is already clear, and the resting frame stays untouched.
    if (covered <= 0) return;
    Rect rest = scrollView_->restingFrame();
    // Works from the current resting frame and does not account for an earlier lift, so a second
    // call for the same layout would raise the form again by the same amount.
    rest.origin.y -= covered;
    scrollView_->setRestingFrame(rest);
}

// Own-bar looks hide the remember row for good and leave the find-password link visible. In the
// others all three depend on isEverLogin(), so this has to run again when that answer may have
// changed.
void FirstLoginViewController::updateUIForDiffentApp() {
    if (look().ownBar) {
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
    // loginUIUpdate() can call this at each appearance. Without the guard a second row would be
    // added and the views below would shift down once more.
    if (passwordRow_) return;
    const double w = platform::ui::Screen::main().bounds.width();
    // Starts one point above the account row's bottom edge, so the two rows overlap by a point.
    passwordRow_ = LoginForm::makeRow(Rect(0, accountRow_->frame().maxY() - 1, w, LoginForm::kRowHeight),
                                      {.icon = "passWord_icon", .placeholder = "请输入密码", .secure = true},
                                      asDelegate<platform::ui::TextFieldDelegate>());
    auto field = passwordRow_->valueTextField();
    field->setText(UserModuleData::getPassword().value_or(""));
    if (look().passwordVisibilityControl) passwordRow_->showValueVisibilityControl(true);
    if (look().mobileNumberAccount) field->setFont(platform::ui::Font::system(18));
    scrollView_->addSubview(passwordRow_);
    UIViewCategory::showWithTime(*passwordRow_, 0.4, {});

    const double down = passwordRow_->frame().height();
    platform::ui::View::animate(
        kPasswordRowReveal,
        [&] {
            // These four move by the row's height and keep their distances to each other. The
            // create-account link is not among them because its place is counted from the screen's
            // bottom.
            for (const auto& moved : std::vector<std::shared_ptr<platform::ui::View>>{
                     loginButton_, checkBox_, rememberLabel_, findPasswordLabel_}) {
                moved->setFrame(moved->frame().offsetBy(0, down));
            }
            Rect quick = quickRegisterLabel_->frame();
            // Copies the moved link's top instead of adding the shift, so the two links end up on
            // one line.
            quick.origin.y = findPasswordLabel_->frame().y();
            quickRegisterLabel_->setFrame(quick);
        },
        weakly(&FirstLoginViewController::applyContentSize));
    // Reads the frame just changed in the block, which also captures locals by reference. Both
    // rely on animate() running that block before it returns.
    const double buttonBottom = loginButton_->frame().maxY() + kButtonClearance;
    // The distances must stand in the same order as the fields. In the usual arrangement the
    // password row gets 93, and the account row gets 92 plus the height of the password row.
    scrollView_->handleTextFieldWithKeyboardShow(
        {accountRow_->valueTextField(), field},
        std::make_shared<std::vector<double>>(std::vector<double>{buttonBottom - accountRow_->frame().maxY(),
                                                                  buttonBottom - passwordRow_->frame().maxY()}));
}

// Brings the form in line with isEverLogin(), at each appearance and after a state check that
// answered 2.
void FirstLoginViewController::loginUIUpdate() {
    updateUIForDiffentApp();
    if (isEverLogin()) showPwdField();
}

void FirstLoginViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    if (look().ownBar) {
        // Repeated at each appearance, because another screen on the same navigation controller
        // may have shown the bar again.
        if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, false);
        // The custom bar is a lasting addition to the view, so the flag keeps a return to this
        // screen from adding another one.
        if (!customBarAdded_) {
            customBarAdded_ = true;
            setCustomNavigationBarWith(title(), nullptr);
        }
    }
    auto center = platform::NotificationCenter::defaultCenter();
    // Joining a class hides the create-account link; the pointer is null in looks that have no
    // such link.
    center->addObserver(this, notification::kJoinClassAction, whileShown([this](const platform::Notification&) {
                            if (registerLabel_) registerLabel_->setHidden(true);
                        }));
    // Only sets the flag. returnMainInterfaceToFirstTab() reads it after a sign-in, and the look
    // must also allow it.
    center->addObserver(this, notification::kNoPopToRootVCAction,
                        whileShown([this](const platform::Notification&) { noPopToRootVC = true; }));
    scrollView_->RegisterKeyboardNotify();
    // What the session layer remembers may have changed while another screen was on top, so the
    // rows are checked again.
    loginUIUpdate();
}

void FirstLoginViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    if (!look().beginnerGuide) return;
    // The guide is laid over the navigation controller's view, so without one it is not shown.
    if (auto* nav = navigationController())
        BeginnerGuideManager::sharedBeginnerGuideManager()->showBeginnerGuideWithKey(BeginnerGuideManager::kLoginKey,
                                                                                     nav->view());
}

void FirstLoginViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    // Undoes what viewWillAppear() registered. Without this pairing each return to the screen
    // would register the observers again, and they would stay in place while it is covered.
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
    // Clearing the password field also passes an empty password to the session layer, so a
    // remembered one is not left to fill the field next time. Clearing the account field does none
    // of this.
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
    // An edit of the account makes the entered or prefilled password belong to someone else, so it
    // is dropped at the first change, before the new text is judged.
    if (passwordRow_) passwordRow_->valueTextField()->setText("");
    // The helper receives the edit, and its answer decides whether the field applies the change
    // itself.
    if (look().mobileNumberAccount)
        return LoginForm::groupedNumberShouldChange(field, range.location, range.length, replacement);
    return true;
}

// ---- Links -----------------------------------------------------------------------------------

void FirstLoginViewController::pushScreen(const std::shared_ptr<platform::ui::ViewController>& screen) {
    // Callers pass the registry's result straight in, so a missing screen is dealt with here, and
    // the tap then does nothing.
    if (!screen) return;
    if (auto* nav = navigationController()) nav->pushViewController(screen, true);
}

void FirstLoginViewController::remeberPwdClick() {
    // Gives the label the same effect as the box beside it, which makes the target easier to hit.
    checkBox_->selectedClick();
}

void FirstLoginViewController::navigationToFindPwdVC() {
    auto recovery = std::make_shared<FindPasswordViewController>();
    recovery->setTitle(LoginTexts::text("findBackPasswordTitleText", "找回密码"));
    // Taken as shown in the field, so with a mobile-number look it can contain the grouping
    // spaces.
    recovery->phoneNum = accountRow_->valueTextField()->text();
    pushScreen(recovery);
}

void FirstLoginViewController::navigationToVerificationVC() {
    auto activation = std::make_shared<FindPasswordViewController>();
    activation->setTitle("激活帐号");
    activation->phoneNum = accountRow_->valueTextField()->text();
    // The screen defaults to recovery, so the type has to be set before the push. This path is
    // taken when the state check answers 1.
    activation->vcType = FindPasswordViewController::kActivation;
    pushScreen(activation);
}

void FirstLoginViewController::navigationToQuickRegisterVC() {
    // Counted on the tap, before it is known whether the screen can be opened. The create-account
    // link leads here as well.
    if (look().countsRegistration) StatisticsService::sharedStatisticsService()->moduleUserRegister();
    pushScreen(ScreenRegistry::create("QuickRegisterViewController"));
}

void FirstLoginViewController::navigationToRegisterVC() {
    // The class name comes from the look, so a name put in the table must be one the registry can
    // create.
    pushScreen(ScreenRegistry::create(look().registerScreen));
}

void FirstLoginViewController::popViewController() {
    view()->endEditing(true);
    // Leaving by the back swipe passes no completion, unlike signedIn(), so the third-party login
    // notice is not posted from here.
    dismissLoginVCrWithCompletion(nullptr);
}

}  // namespace quv
