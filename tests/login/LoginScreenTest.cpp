// The login screen in the login window: each edition's views and frames,
// the remembered account and password, the typing rules, the clear button,
// the links, closing without signing in, and how it looks.
#include <gtest/gtest.h>

#include "data/Edition.h"
#include "helpers/BaseHelperTheme.h"
#include "login/FindPasswordViewController.h"
#include "login/LoginNotifications.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Layer.h"
#include "shell/base/ScreenClass.h"
#include "tests/login/LoginFixture.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzTextFieldScrollView.h"
#include "views/input/UICheckBox.h"

using namespace quv;
using namespace quv::test;
using platform::ui::Rect;

namespace {

class LoginScreen : public LoginTest {};

// A label the edition never creates counts the same as a hidden one.
bool labelShown(const std::shared_ptr<platform::ui::Label>& label) {
    return label && !label->isHidden();
}

TEST_F(LoginScreen, EachEditionShowsItsOwnViewsAtTheirFrames) {
    // One row per edition and saved state. findFrame and buttonFrame are checked in every row,
    // even where the find-password label is hidden, since the layout is the same either way. An
    // empty bottom means that no bottom label shows.
    struct Case {
        const char* edition;
        bool remembered;  // a password is remembered (a sign-in before)
        bool rememberRow, quickRegister, findPassword, registerLabel, customBar;
        std::string bottom;  // the bottom label's text when shown
        Rect findFrame, buttonFrame;
    } cases[] = {
        {.edition = "QuvTarsel",
         .remembered = false,
         .rememberRow = false,
         .quickRegister = false,
         .findPassword = true,
         .registerLabel = false,
         .customBar = true,
         .bottom = "",
         .findFrame = Rect(245, 233, 70, 20),
         .buttonFrame = Rect(15, 271, 290, 40)},
        {.edition = "QuvKesmar",
         .remembered = false,
         .rememberRow = false,
         .quickRegister = false,
         .findPassword = true,
         .registerLabel = true,
         .customBar = true,
         .bottom = "",
         .findFrame = Rect(15, 293, 70, 20),
         .buttonFrame = Rect(15, 243, 290, 40)},
        {.edition = "QuvLunvar",
         .remembered = false,
         .rememberRow = false,
         .quickRegister = false,
         .findPassword = true,
         .registerLabel = false,
         .customBar = true,
         .bottom = "开通Corvale",
         .findFrame = Rect(245, 233, 70, 20),
         .buttonFrame = Rect(15, 271, 290, 40)},
        {.edition = "QuvSorvik",
         .remembered = false,
         .rememberRow = false,
         .quickRegister = true,
         .findPassword = true,
         .registerLabel = false,
         .customBar = true,
         .bottom = "版本号：V",
         .findFrame = Rect(245, 233, 70, 20),
         .buttonFrame = Rect(15, 271, 290, 40)},
        {.edition = "QuvWendaroProvince",
         .remembered = false,
         .rememberRow = false,
         .quickRegister = true,
         .findPassword = true,
         .registerLabel = false,
         .customBar = true,
         .bottom = "",
         .findFrame = Rect(245, 233, 70, 20),
         .buttonFrame = Rect(15, 271, 290, 40)},
        {.edition = "PennarollForKm",
         .remembered = false,
         .rememberRow = false,
         .quickRegister = false,
         .findPassword = false,
         .registerLabel = false,
         .customBar = false,
         .bottom = "",
         .findFrame = Rect(245, 233, 70, 20),
         .buttonFrame = Rect(15, 271, 290, 40)},
        {.edition = "PennarollForKm",
         .remembered = true,
         .rememberRow = true,
         .quickRegister = false,
         .findPassword = true,
         .registerLabel = false,
         .customBar = false,
         .bottom = "",
         .findFrame = Rect(245, 233, 70, 20),
         .buttonFrame = Rect(15, 271, 290, 40)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + (c.remembered ? " remembered" : ""));
        runAs(c.edition);
        // The account is saved in every case and only the password varies. The two PennarollForKm
        // rows differ in nothing else, so they show that the remember row and the find-password
        // link hang on the password and not on the account.
        UserModuleData::saveAccountNo(std::string("13800000001"), std::string(c.remembered ? "pw" : ""));
        auto login = openLogin();
        ASSERT_TRUE(login);
        // The account row runs from 124 to 174 and the password row starts at 173: they overlap by
        // one point.
        EXPECT_EQ(login->accountRow()->frame(), Rect(0, 124, 320, 50));
        ASSERT_TRUE(login->passwordRow()) << "the password row is always there";
        EXPECT_EQ(login->passwordRow()->frame(), Rect(0, 173, 320, 50));
        // Each field ends inside its row, so its clear button shows whole on the screen.
        for (const auto& row : {login->accountRow(), login->passwordRow()}) {
            auto field = row->valueTextField();
            EXPECT_LE(field->frame().maxX(), row->bounds().width());
            // Converting to a null view gives window coordinates, which are compared with the
            // 320-point width. The width check matters because an empty rectangle would pass both
            // edge checks.
            const Rect clear = field->convertRect(field->clearButtonRectForBounds(field->bounds()), nullptr);
            EXPECT_GT(clear.width(), 0);
            EXPECT_GE(clear.minX(), 0);
            EXPECT_LE(clear.maxX(), 320);
        }
        EXPECT_EQ(labelShown(login->rememberLabel()), c.rememberRow);
        EXPECT_EQ(!login->rememberCheckBox()->isHidden(), c.rememberRow);
        // The box is selected even in the cases where it is hidden.
        EXPECT_TRUE(login->rememberCheckBox()->isSelected()) << "checked from the start";
        EXPECT_EQ(labelShown(login->quickRegisterLabel()), c.quickRegister);
        if (c.quickRegister) {
            EXPECT_EQ(login->quickRegisterLabel()->frame(), Rect(10, 233, 70, 20));
        }
        EXPECT_EQ(labelShown(login->findPasswordLabel()), c.findPassword);
        EXPECT_EQ(login->findPasswordLabel()->frame(), c.findFrame);
        EXPECT_EQ(labelShown(login->registerLabel()), c.registerLabel);
        EXPECT_EQ(login->loginButton()->frame(), c.buttonFrame);
        EXPECT_EQ(login->loginButton()->currentTitle(), "登 录");
        // The scrolled area ends 100 points below the button: 271 + 40 + 100 = 411 in most rows,
        // 243 + 40 + 100 = 383 for QuvKesmar.
        EXPECT_EQ(login->scrollView()->contentSize().height, c.buttonFrame.maxY() + 100);
        EXPECT_EQ(labelShown(login->openAccountLabel()), !c.bottom.empty());
        if (!c.bottom.empty()) {
            // Only the beginning is compared, because the label goes on after "版本号：V".
            EXPECT_EQ(login->openAccountLabel()->text().rfind(c.bottom, 0), 0u);
        }
        EXPECT_EQ(loginStack()->isNavigationBarHidden(), c.customBar);
        EXPECT_EQ(login->title(), "登录");
        // The login screen is the root of its stack, so popping it closes the whole window. The
        // next edition then opens a fresh one.
        login->popViewController();
        letTimePass();
        EXPECT_FALSE(loginWindowShown());
    }
}

TEST_F(LoginScreen, TheRememberedAccountAndPasswordFillTheFields) {
    // Grouping as 3-4-4 needs the QuvSorvik edition and exactly eleven digits. Ten digits, or ten
    // digits and a letter, are shown as saved, and QuvTarsel leaves even a full number ungrouped.
    struct Case {
        const char* edition;
        std::optional<std::string> account;
        std::string shownAccount;
    } cases[] = {
        {.edition = "QuvSorvik", .account = "13812345678", .shownAccount = "138 1234 5678"},
        {.edition = "QuvSorvik", .account = "1381234567", .shownAccount = "1381234567"},
        {.edition = "QuvSorvik", .account = "1381234567a", .shownAccount = "1381234567a"},
        {.edition = "QuvTarsel", .account = "13812345678", .shownAccount = "13812345678"},
        {.edition = "QuvTarsel", .account = std::nullopt, .shownAccount = ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.shownAccount);
        runAs(c.edition);
        // The last case saves no account, so without this the one from the case before could still
        // fill the field.
        platform::UserDefaults::standard()->removeObjectForKey(UserModuleData::kUserNameKey);
        UserModuleData::saveAccountNo(c.account, std::string("secret 1"));
        auto login = openLogin();
        auto account = login->accountRow()->valueTextField();
        EXPECT_EQ(account->text(), c.shownAccount);
        EXPECT_EQ(account->placeholder(), "请输入手机号/账号");
        // The password is filled in whether or not there is an account, space included.
        EXPECT_EQ(login->passwordRow()->valueTextField()->text(), "secret 1");
        EXPECT_TRUE(login->passwordRow()->valueTextField()->isSecureTextEntry());
        EXPECT_EQ(account->font().pointSize, edition::is(edition::kSorvik) ? 18 : 17);
        login->popViewController();
        letTimePass();
    }
}

TEST_F(LoginScreen, TypingAnAccountEmptiesThePasswordFieldAndClearingForgetsTheRememberedOne) {
    runAs("PennarollForKm");
    UserModuleData::saveAccountNo(std::string("user1"), std::string("pw1"));
    auto login = openLogin();
    EXPECT_FALSE(login->rememberLabel()->isHidden());
    // The field already holds "user1" and typing goes on at its end, hence "user1x" below.
    ASSERT_TRUE(typeInto(*login->accountRow(), "x"));
    EXPECT_EQ(login->accountRow()->valueTextField()->text(), "user1x");
    EXPECT_EQ(login->passwordRow()->valueTextField()->text(), "");
    // Typing an account empties just the password field on the screen. The stored password stays,
    // which is why the next screen can show it again.
    EXPECT_EQ(UserModuleData::getPassword(), "pw1") << "the remembered password is untouched";
    login->popViewController();
    letTimePass();

    login = openLogin();
    auto password = login->passwordRow()->valueTextField();
    EXPECT_EQ(password->text(), "pw1") << "a new screen shows it again";
    ASSERT_TRUE(password->clearButton());
    EXPECT_TRUE(password->isClearButtonVisible());
    // Unlike typing in the account field, the clear button also erases the stored password, as the
    // next checks show.
    ASSERT_TRUE(tap(*password->clearButton()));
    EXPECT_EQ(password->text(), "");
    EXPECT_EQ(UserModuleData::getPassword(), "");
    // The empty password is stored as the session layer stores any password, never as plain text.
    auto stored = platform::UserDefaults::standard()->objectForKey(UserModuleData::kPasswordKey);
    ASSERT_TRUE(stored);
    // Even an empty password must not be stored as a plain string value.
    EXPECT_FALSE(stored->is_string());
    EXPECT_EQ(UserModuleData::getAccountNo(), "user1");
    login->popViewController();
    letTimePass();

    // The stored password is now empty, so this edition shows neither the remember row nor the
    // find-password link, although the account is still known.
    login = openLogin();
    EXPECT_TRUE(login->rememberLabel()->isHidden()) << "no sign-in before any more";
    EXPECT_TRUE(login->findPasswordLabel()->isHidden());
}

TEST_F(LoginScreen, OneEditionGroupsTheNumberAsItIsTyped) {
    runAs("QuvSorvik");
    auto login = openLogin();
    auto account = login->accountRow()->valueTextField();
    EXPECT_EQ(account->keyboardType, platform::ui::KeyboardType::PhonePad);
    // The spaces come in while typing: eleven digits and two spaces make thirteen characters, the
    // most this field takes, so the "9" that follows is dropped.
    ASSERT_TRUE(typeInto(*account, "13812345678"));
    EXPECT_EQ(account->text(), "138 1234 5678");
    ASSERT_TRUE(input.typeEachCharacter("9"));
    EXPECT_EQ(account->text(), "138 1234 5678") << "no fourteenth character";
    ASSERT_TRUE(input.pressBackspace(1));
    // Ten digits stay grouped after an edit, whereas a saved ten-digit account is shown without
    // spaces when the screen opens.
    EXPECT_EQ(account->text(), "138 1234 567");
}

TEST_F(LoginScreen, ASmallScreenGetsItsBackgroundAndATallOneMovesTheRowDown) {
    // The row's usual top of 124 belongs to a height of 568. At 667 it scales to 124 * 667 / 568,
    // about 145.6; at 480 the factor is 736 / 568, which gives about 160.7. backgroundHeight is
    // the height of the picture itself, not of the view showing it.
    struct Case {
        platform::ScreenSize screen;
        double rowTop;
        double backgroundHeight;
    } cases[] = {
        {.screen = {320, 568}, .rowTop = 124, .backgroundHeight = 568},
        {.screen = {320, 480}, .rowTop = 124.0 * 736 / 568, .backgroundHeight = 480},
        {.screen = {375, 667}, .rowTop = 124.0 * 667 / 568, .backgroundHeight = 568},
    };
    runAs("QuvTarsel");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.height);
        // The device is replaced before the controller is made, so the screen is laid out for this
        // case's size.
        platform::Device::setProviderForTesting(std::make_shared<platform::FixedDevice>(
            platform::DeviceFacts{.systemVersion = "8.1", .screenSize = c.screen}));
        auto login = std::make_shared<FirstLoginViewController>();
        host(login);
        EXPECT_NEAR(login->accountRow()->frame().y(), c.rowTop, 0.001);
        auto picture = login->backgroundView()->image();
        ASSERT_TRUE(picture);
        // On the 667-point screen the 568-point picture is used and its view still covers the full
        // screen, so the picture's size and the view's frame are checked separately.
        EXPECT_EQ(picture->size().height, c.backgroundHeight);
        EXPECT_EQ(login->backgroundView()->frame(), Rect(0, 0, c.screen.width, c.screen.height));
        // The first subview is drawn first, so everything added later lies over the picture.
        EXPECT_EQ(login->view()->subviews().front(), login->backgroundView()) << "behind everything";
    }
}

TEST_F(LoginScreen, TheLinksOpenTheirScreensOnTheLoginStack) {
    runAs("QuvTarsel");
    // The saved account is what the recovery screen must show in its phone row further down.
    UserModuleData::saveAccountNo(std::string("13812345678"), std::nullopt);
    auto login = openLogin();
    ASSERT_TRUE(tap(*login->findPasswordLabel()));
    letTimePass();
    // Recovery and activation are the same controller class; vcType tells them apart, and the
    // title follows it.
    auto recovery = std::dynamic_pointer_cast<FindPasswordViewController>(loginStack()->topViewController());
    ASSERT_TRUE(recovery);
    EXPECT_EQ(recovery->title(), "找回密码");
    EXPECT_EQ(recovery->vcType, FindPasswordViewController::kRecovery);
    EXPECT_EQ(recovery->phoneRow()->valueTextField()->text(), "13812345678");
    // Popping without animation puts the login screen back on top, where each of the next links
    // has to start.
    loginStack()->popViewController(false);
    letTimePass();

    // Called directly, since no link is tapped for it here.
    login->navigationToVerificationVC();
    letTimePass();
    auto activation = std::dynamic_pointer_cast<FindPasswordViewController>(loginStack()->topViewController());
    ASSERT_TRUE(activation);
    EXPECT_EQ(activation->title(), "激活帐号");
    EXPECT_EQ(activation->vcType, FindPasswordViewController::kActivation);
    EXPECT_EQ(activation->newPasswordRow()->valueTextField()->placeholder(), "设置密码");
    loginStack()->popViewController(false);
    letTimePass();

    // The register screens are made by name: the edition's is there, the others not yet.
    struct Case {
        const char* edition;
        const char* screen;
    } cases[] = {
        {.edition = "QuvTarsel", .screen = "RegisterGuideViewController"},
        {.edition = "QuvLunvar", .screen = "RegisterGuideViewController"},
    };
    for (const auto& c : cases) {
        runAs(c.edition);
        login->navigationToRegisterVC();
        // The push needs time on the virtual clock before the top of the stack is read.
        letTimePass();
        EXPECT_EQ(screenClassName(*loginStack()->topViewController()), c.screen);
        loginStack()->popViewController(false);
        letTimePass();
    }
    runAs("QuvKesmar");
    const size_t depth = loginStack()->viewControllers().size();
    login->navigationToQuickRegisterVC();
    letTimePass();
    // The stack grows by one if the registry can make the screen by this name and stays as it was
    // if it cannot, so the check holds in both cases.
    EXPECT_EQ(loginStack()->viewControllers().size(),
              depth + (ScreenRegistry::create("QuickRegisterViewController") ? 1 : 0));
}

TEST_F(LoginScreen, ARightSwipeOrTheBackButtonClosesTheWindowAndNotificationsActWhileShown) {
    runAs("QuvKesmar");
    auto login = openLogin();
    ASSERT_TRUE(loginWindowShown());
    // This has to be true first, or the label's absence after the notification would prove
    // nothing.
    ASSERT_TRUE(labelShown(login->registerLabel()));
    platform::NotificationCenter::defaultCenter()->post(notification::kJoinClassAction);
    // No time passes between the post and this check: the screen reacts within the post itself.
    // The join notification hides the link and leaves noPopToRootVC alone.
    EXPECT_FALSE(labelShown(login->registerLabel()));
    EXPECT_FALSE(login->noPopToRootVC);
    platform::NotificationCenter::defaultCenter()->post(notification::kNoPopToRootVCAction);
    EXPECT_TRUE(login->noPopToRootVC);

    ASSERT_TRUE(input.swipe(*login->view(), platform::ui::SwipeRight));
    letTimePass();
    EXPECT_FALSE(loginWindowShown());
    // Closing hands key status back to the main window.
    EXPECT_TRUE(window->isKeyWindow());

    runAs("QuvTarsel");
    login = openLogin();
    // The bar's back button is found by its type, its 41 by 39 size and its window, since the
    // screen offers no accessor used here for it. Views in the main window are left out by the
    // window check.
    auto back = inWindows([&](const platform::ui::View& v) {
        return dynamic_cast<const platform::ui::Button*>(&v) && v.frame().size == platform::ui::Size{41, 39} &&
               v.window() == UIApplicationAppInfo::loginWindow().get();
    });
    // front() below needs one match, and a second would mean that the bar was built twice.
    ASSERT_EQ(back.size(), 1u) << "the screen's own bar, once";
    ASSERT_TRUE(tap(*back.front()));
    letTimePass();
    EXPECT_FALSE(loginWindowShown());
    // Gone from the screen, it no longer listens.
    platform::NotificationCenter::defaultCenter()->post(notification::kNoPopToRootVCAction);
    // The login variable still holds the screen, so it has not been destroyed: it must have
    // stopped listening when it closed.
    EXPECT_FALSE(login->noPopToRootVC);
}

TEST_F(LoginScreen, TheWindowShowsTheRowsAndTheLoginButtonInTheThemeColour) {
    runAs("QuvTarsel");
    openLogin();
    keepScreenshot("login-window-tarsel");
    auto shot = screen();
    auto login = loginScreen();
    // The offset is within the given view. The result is turned into window points and then
    // doubled, as the image has two pixels per point: a point at (23, 279) is read at pixel (46,
    // 558).
    auto pixelAt = [&](const platform::ui::View& view, double dx, double dy) {
        const auto p = view.convertPoint({dx, dy}, nullptr);
        return shot->pixel(static_cast<int>(p.x * 2), static_cast<int>(p.y * 2));
    };
    const auto theme = BaseHelperTheme::textThemeOrViewColor();
    const auto& button = *login->loginButton();
    // Two spots near opposite corners, (8, 8) and (282, 32) in a button of 290 by 40, show that
    // the colour fills it from end to end.
    EXPECT_TRUE(near(pixelAt(button, 8, 8), theme)) << describe(pixelAt(button, 8, 8));
    EXPECT_TRUE(near(pixelAt(button, button.frame().width() - 8, 32), theme));
    // The rows are white fields with the grey border line between them.
    for (const auto* row : {login->accountRow().get(), login->passwordRow().get()}) {
        EXPECT_TRUE(near(pixelAt(*row, 200, 25), platform::ui::Color::white())) << describe(pixelAt(*row, 200, 25));
        // A quarter of a point down falls in the first pixel line of the row: 124.25 * 2 is 248.5,
        // cut to 248. The tolerance is given explicitly here.
        EXPECT_TRUE(near(pixelAt(*row, 200, 0.25), platform::ui::Color::withRGBA(0.8667, 0.8941, 0.8824), 0.06));
    }
    // Between the password row and the button: the background picture, not white.
    EXPECT_FALSE(near(pixelAt(button, 100, -10), platform::ui::Color::white()));
}

}  // namespace

TEST_F(LoginScreen, TheLoginButtonStaysAboveTheKeyboardWhileEitherFieldIsTyped) {
    for (const char* edition : {"QuvTarsel", "PennarollForKm", "QuvOrvin", "QuvKesmar"}) {
        SCOPED_TRACE(edition);
        runAs(edition);
        // With a remembered account in the field, the typed number would be added to its end.
        platform::UserDefaults::standard()->removeObjectForKey(UserModuleData::kUserNameKey);
        auto login = openLogin();
        ASSERT_TRUE(login);
        ASSERT_TRUE(typeInto(*login->accountRow(), "13800000001"));
        letTimePass();
        // The password step follows on from the account step without closing the keyboard, so
        // moving from one field to the other is covered too.
        for (const char* step : {"account", "password"}) {
            SCOPED_TRACE(step);
            // step is a plain character pointer, so it is made a string to compare the text and
            // not the address.
            if (std::string(step) == "password") {
                ASSERT_TRUE(login->passwordRow());
                ASSERT_TRUE(typeInto(*login->passwordRow(), "teach2026"));
                letTimePass();
            }
            const Rect keyboard = platform::ui::Keyboard::shared()->frame();
            ASSERT_LT(keyboard.y(), 568) << "the keyboard is up";
            // The button's frame is relative to its parent and would not show scrolling. Its
            // bounds converted to the window tell where it is really seen, in the same terms as
            // the keyboard's frame.
            const Rect button = login->loginButton()->convertRect(login->loginButton()->bounds(), nullptr);
            EXPECT_LE(button.maxY(), keyboard.y()) << "button " << button.y() << ".." << button.maxY();
            // Lifting the form must not push the button off the top either.
            EXPECT_GE(button.y(), 0);
        }
        // Editing ends before the screen closes, so that the next edition starts without a focused
        // field.
        login->view()->endEditing(true);
        login->popViewController();
        letTimePass();
    }
}
