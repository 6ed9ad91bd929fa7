// The editions of the two login screens as data: every look of the
// product's tables (FirstLoginLook, QuickRegisterLook) on the real screen
// of its edition, the default look on an edition the tables do not name.
#include <gtest/gtest.h>

#include "data/DataConfig.h"
#include "login/FirstLoginLook.h"
#include "login/FirstLoginViewController.h"
#include "login/QuickRegisterLook.h"
#include "login/QuickRegisterViewController.h"
#include "login/SLCodePicView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "session/UserModuleData.h"
#include "shell/base/ScreenClass.h"
#include "tests/login/LoginFixture.h"
#include "tests/support/EditionRows.h"
#include "views/buttons/NbButton.h"
#include "views/input/TzImageValueView.h"
#include "views/input/TzTextFieldScrollView.h"

using namespace quv;
using namespace quv::test;

namespace {

// The edition a look belongs to; the default look shows on an edition the table does not name.
std::string editionOf(const std::string& key) {
    // The empty key stands for the default row, so "" becomes "PennarollForKm", while a key such
    // as "QuvKesmar" comes back unchanged.
    return key.empty() ? "PennarollForKm" : key;
}

// A missing view counts as not shown, so the checks hold whether a look leaves a view out or only
// hides it. Only the view's own flag is read, not those of the views around it.
bool shown(const std::shared_ptr<platform::ui::View>& view) {
    return view && !view->isHidden();
}

// With a start position of 0, rfind can match only at index 0, which makes this a prefix test.
bool startsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

class LoginLooks : public LoginTest {};

}  // namespace

TEST_F(LoginLooks, EveryLoginLookShowsOnItsEditionsScreen) {
    // Every row, and the default row under "" (an edition the table does not name).
    auto rows = FirstLoginLook::table().rows();
    // Were the table ever to name this edition, of() would return that row and the default look
    // would go untested.
    ASSERT_FALSE(FirstLoginLook::table().names("PennarollForKm"));
    // rows is a local copy, so the extra row never reaches the product's table.
    rows.emplace("", FirstLoginLook::table().fallback());
    for (const auto& row : rows) {
        const std::string& key = row.first;
        const FirstLoginLook& look = FirstLoginLook::of(editionOf(key));
        const std::string edition = editionOf(key);
        SCOPED_TRACE(edition);
        runAs(edition);
        // A remembered password: the remember row shows wherever the edition has one.
        UserModuleData::saveAccountNo(std::string("13800000001"), std::string("pw"));
        auto login = openLogin();
        ASSERT_TRUE(login);
        // Addresses are compared, not contents: the screen must use the very row of() hands out. A
        // look copied into the screen would fail here.
        EXPECT_EQ(&login->look(), &look);

        // The password saved above would bring up the remember row, so its absence here comes from
        // the look alone: a screen with its own bar has no such row.
        EXPECT_EQ(loginStack()->isNavigationBarHidden(), look.ownBar);
        EXPECT_EQ(shown(login->rememberLabel()), !look.ownBar);
        EXPECT_EQ(shown(login->quickRegisterLabel()), look.quickRegisterLink);
        EXPECT_EQ(shown(login->registerLabel()), look.createAccountLink);
        // The remember label keeps its frame even when hidden, and the rows below are measured
        // from it. With its top at 233, the button sits at 271 in the usual layout and at 243
        // where there is a create-account link.
        const double linkTop = login->rememberLabel()->frame().y();
        EXPECT_EQ(login->findPasswordLabel()->frame().x(), look.createAccountLink ? 15 : 245);
        EXPECT_EQ(login->loginButton()->frame().y(), linkTop + (look.createAccountLink ? 10 : 38));

        auto bottom = login->openAccountLabel();
        switch (look.bottom) {
            case FirstLoginLook::Bottom::None:
                EXPECT_FALSE(shown(bottom));
                break;
            case FirstLoginLook::Bottom::OpenAccount:
                EXPECT_TRUE(shown(bottom));
                EXPECT_TRUE(startsWith(bottom->text(), "开通"));
                EXPECT_FALSE(bottom->gestureRecognizers().empty());
                break;
            case FirstLoginLook::Bottom::Version:
                EXPECT_TRUE(shown(bottom));
                EXPECT_TRUE(startsWith(bottom->text(), "版本号：V"));
                EXPECT_TRUE(bottom->gestureRecognizers().empty()) << "the version line takes no tap";
                break;
        }

        auto account = login->accountRow()->valueTextField();
        EXPECT_EQ(account->font().pointSize, look.mobileNumberAccount ? 18 : 17);
        EXPECT_EQ(account->keyboardType == platform::ui::KeyboardType::PhonePad, look.mobileNumberAccount);
        EXPECT_EQ(login->passwordRow()->visibleBtn() != nullptr, look.passwordVisibilityControl);

        // The register screen opens by its name when the product has it.
        const size_t depth = loginStack()->viewControllers().size();
        // The name may belong to no registered screen; then nothing is pushed and nothing needs
        // popping. The depth check after the branch holds on both paths.
        login->navigationToRegisterVC();
        letTimePass();
        if (ScreenRegistry::has(look.registerScreen)) {
            EXPECT_EQ(screenClassName(*loginStack()->topViewController()), look.registerScreen);
            loginStack()->popViewController(false);
            letTimePass();
        }
        EXPECT_EQ(loginStack()->viewControllers().size(), depth);

        // A first sign-in checks the account's state first unless the edition signs in at once.
        UserModuleData::saveAccountNo(std::nullopt, std::string());
        // Requests left from the editions before would satisfy the wait below at once, so the
        // record is emptied just before the sign-in.
        backend.clearRequests();
        account->setText("13800000001");
        login->passwordRow()->valueTextField()->setText("pw");
        login->login();
        const Route state = commandRoute(DataConfig::GET_USER_MODULE(), UserModuleData::kCheckAccountStateCmd);
        const Route signIn = commandRoute(DataConfig::GET_USER_MODULE(), UserModuleData::kLoginCmd);
        // The expected request is awaited first and more time is let pass after it; only then does
        // the absence of the other command mean anything.
        EXPECT_TRUE(backend.waitForRequests(look.signsInAtOnce ? signIn : state, 1));
        letTimePass();
        EXPECT_TRUE(backend.requestsFor(look.signsInAtOnce ? state : signIn).empty());

        login->popViewController();
        letTimePass(3000);
    }
}

TEST_F(LoginLooks, EveryQuickRegistrationLookShowsOnItsEditionsScreen) {
    ASSERT_FALSE(QuickRegisterLook::table().names("PennarollForKm"));
    for (const auto& [edition, row] : editionRows(QuickRegisterLook::table())) {
        const QuickRegisterLook& look = *row;
        // Both values are needed because the had-account button depends on the pair: a look with
        // the teacher notice shows it when joining and must not create it otherwise.
        for (const bool joining : {false, true}) {
            SCOPED_TRACE(edition + (joining ? " joining" : ""));
            runAs(edition);
            auto screen = std::make_shared<QuickRegisterViewController>();
            // Set before the push, so the screen already knows it is joining a class when it comes
            // up.
            screen->isJoinClass = joining;
            auto stack = pushOverRoot(screen);
            EXPECT_EQ(&screen->look(), &look);

            // The picture code changes several things together: its row and image exist, the
            // get-code button starts disabled, and the row for confirming the password is hidden.
            EXPECT_EQ(screen->codePicNV() != nullptr, look.pictureCode);
            EXPECT_EQ(screen->codeImageView() != nullptr, look.pictureCode);
            EXPECT_EQ(screen->getCodeButton()->isEnabled(), !look.pictureCode);
            EXPECT_EQ(screen->confirmPwdNV()->isHidden(), look.pictureCode);
            EXPECT_EQ(shown(screen->roleLabel()), look.roleChoice);
            // The parents view sits in a container that can be hidden by itself, so both flags
            // count. The left side also guards the right from a null view.
            EXPECT_EQ(shown(screen->parentsView()) && shown(screen->parentsView()->superview()->sharedView()),
                      look.roleChoice);
            EXPECT_EQ(screen->hadAccountButton() != nullptr, look.teacherNotice && joining);
            stack->popToRootViewController(false);
            letTimePass();
        }
    }
}
