// The login form under the keyboard in every edition: the keyboard coming
// up for a tapped field moves nothing, so the next tap lands where the
// person saw the field, and a prompt about a field leaves that field in
// sight above the keyboard.
#include <gtest/gtest.h>

#include <vector>

#include "helpers/BeginnerGuideManager.h"
#include "helpers/FieldPrompts.h"
#include "login/FirstLoginLook.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Keyboard.h"
#include "tests/login/LoginFixture.h"
#include "tests/support/EditionRows.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"

using namespace quv;
using namespace quv::test;
using platform::ui::Rect;

namespace {

Rect onScreen(const platform::ui::View& view) {
    return view.convertRect(view.bounds(), nullptr);
}

class LoginKeyboard : public LoginTest {
protected:
    // Taps through the login's beginner guide where the edition shows one.
    void passGuide() {
        auto guides = BeginnerGuideManager::sharedBeginnerGuideManager();
        for (int page = 0; page < 5 && guides->beginnerGuideView; ++page) {
            input.tap({160, 300});
            letTimePass(600);
        }
    }
    // The panel of the login window's prompt of this text, on the screen.
    static std::optional<Rect> promptPanel(const std::string& text) {
        auto window = UIApplicationAppInfo::loginWindow();
        auto overlay = window ? platform::ui::ProgressOverlay::forView(*window) : nullptr;
        if (!overlay || (overlay->labelText() != text && overlay->detailsLabelText() != text)) return std::nullopt;
        return overlay->convertRect(overlay->panelFrame(), nullptr);
    }
};

TEST_F(LoginKeyboard, TheFormStaysPutWhileTheKeyboardComesUpAndAPromptLeavesItsFieldInSight) {
    for (const auto& name : knownEditions()) {
        SCOPED_TRACE(name);
        runAs(name);
        // An account that exists and has a password, for the editions that ask first.
        reply(DataConfig::GET_USER_MODULE(), UserModuleData::kCheckAccountStateCmd, {{"status", 2}});
        platform::UserDefaults::standard()->removeObjectForKey(UserModuleData::kUserNameKey);
        auto login = openLogin();
        ASSERT_TRUE(login);
        passGuide();
        const auto form = [&] {
            return std::vector<Rect>{onScreen(*login->accountRow()), onScreen(*login->passwordRow()),
                                     onScreen(*login->loginButton())};
        };
        const std::vector<Rect> atRest = form();

        // A tap on the account field: through the keyboard's coming, nothing moves.
        input.tap(atRest[0].center());
        ASSERT_TRUE(login->accountRow()->valueTextField()->isEditing());
        for (int step = 0; step < 12; ++step) {
            letTimePass(50);
            ASSERT_EQ(form(), atRest) << "after " << (step + 1) * 50 << " ms";
        }
        const double keyboardTop = platform::ui::Keyboard::shared()->frame().y();
        ASSERT_LT(keyboardTop, 568) << "the keyboard is up";
        EXPECT_LE(atRest[2].maxY(), keyboardTop) << "the button is clear of it";

        // The next tap, where the password field was seen, lands on it.
        ASSERT_TRUE(input.typeEachCharacter("13800000001"));
        input.tap(atRest[1].center());
        letTimePass(300);
        EXPECT_TRUE(login->passwordRow()->valueTextField()->isEditing());
        EXPECT_EQ(form(), atRest);

        // "登 录" without a password: the prompt leaves the password row in sight.
        input.tap(atRest[2].center());
        ASSERT_TRUE(WAIT_FOR(promptPanel(FirstLoginViewController::kNoPasswordText).has_value()));
        auto panel = promptPanel(FirstLoginViewController::kNoPasswordText);
        ASSERT_TRUE(panel) << "the password prompt";
        EXPECT_FALSE(panel->intersects(atRest[1])) << "panel " << panel->minY() << ".." << panel->maxY();
        EXPECT_LE(panel->maxY(), platform::ui::Keyboard::shared()->frame().y());
        clearOverlays();

        // Without an account: the prompt leaves the account row in sight.
        login->accountRow()->valueTextField()->setText("");
        input.tap(atRest[2].center());
        const char* accountText = FirstLoginLook::of(name).mobileNumberAccount
                                      ? FirstLoginViewController::kWrongPhoneText
                                      : FirstLoginViewController::kNoAccountText;
        ASSERT_TRUE(WAIT_FOR(promptPanel(accountText).has_value()));
        panel = promptPanel(accountText);
        ASSERT_TRUE(panel) << "the account prompt";
        EXPECT_FALSE(panel->intersects(atRest[0])) << "panel " << panel->minY() << ".." << panel->maxY();
        EXPECT_LE(panel->maxY(), platform::ui::Keyboard::shared()->frame().y());
        clearOverlays();

        login->view()->endEditing(true);
        login->popViewController();
        letTimePass();
    }
}

// Where a prompt's panel goes: as it is when clear, else below the field,
// else above it, else as it is; always inside the free area.
TEST(FieldPrompts, APanelGoesWhereItLeavesItsFieldClear) {
    using FieldPrompts::kGap;
    const struct {
        const char* name;
        Rect panel, field;
        double bottom;
        double placedY;
    } cases[] = {
        {.name = "clear already",
         .panel = {60, 260, 200, 48},
         .field = {0, 160, 320, 50},
         .bottom = 352,
         .placedY = 260},
        {.name = "over the field: below it",
         .panel = {60, 260, 200, 48},
         .field = {0, 230, 320, 50},
         .bottom = 568,
         .placedY = 280 + kGap},
        {.name = "touching the field's margin: below it",
         .panel = {60, 214, 200, 48},
         .field = {0, 160, 320, 50},
         .bottom = 568,
         .placedY = 210 + kGap},
        {.name = "no room below for the keyboard: above it",
         .panel = {60, 260, 200, 48},
         .field = {0, 250, 320, 50},
         .bottom = 352,
         .placedY = 250 - kGap - 48},
        {.name = "under the keyboard though clear: below the field",
         .panel = {60, 330, 200, 48},
         .field = {0, 160, 320, 50},
         .bottom = 352,
         .placedY = 210 + kGap},
        {.name = "room nowhere: as it is",
         .panel = {60, 40, 200, 48},
         .field = {0, 30, 320, 60},
         .bottom = 120,
         .placedY = 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect placed = FieldPrompts::placeClearOf(c.panel, c.field, 20, c.bottom);
        EXPECT_EQ(placed, (Rect{c.panel.x(), c.placedY, c.panel.width(), c.panel.height()}));
    }
}

}  // namespace
