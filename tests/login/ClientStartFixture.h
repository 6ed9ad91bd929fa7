#pragma once
// The whole client started in an edition against the sample school, with
// the first-start guide already seen: for tests that sign in through the
// login screen and look at what the client then shows.
#include <memory>
#include <optional>
#include <string>

#include "application/AppDelegate.h"
#include "core-session/QuvGlobal.h"
#include "helpers/BeginnerGuideManager.h"
#include "login/IntroduceView.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "session/UserModuleData.h"
#include "tests/login/LoginFixture.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/Waiting.h"
#include "views/buttons/NbButton.h"

namespace quv::test {

// What a guide overlay over the host shows now: the frame of its page, or
// nothing when no overlay is up.
inline std::optional<platform::ui::Rect> guidePageOver(platform::ui::View& host) {
    for (const auto& sub : host.subviews()) {
        auto overlay = std::dynamic_pointer_cast<BeginnerGuideView>(sub);
        if (!overlay || overlay->isHidden() || overlay->alpha() <= 0.01) continue;
        for (const auto& page : overlay->subviews()) {
            if (std::dynamic_pointer_cast<platform::ui::ImageView>(page)) return page->frame();
        }
        return platform::ui::Rect{};
    }
    return std::nullopt;
}

class ClientStartTest : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        leaveMainWindowToClient();
    }
    void TearDown() override {
        UserModuleData::logoutLocalAccount();
        letTimePass(3000);
        LoginTest::TearDown();
    }
    // Starts the client in the edition, serving the sample school; the launch
    // screen is still up when this returns.
    void launchClient(const char* edition) {
        runAs(edition);
        platform::UserDefaults::standard()->setBool(true, IntroduceView::kShowGuidanceKey);
        school = SampleSchool::serveDefaultOn(backend);
        EXPECT_TRUE(school);
        delegate = AppDelegate::install();
        platform::ui::Application::shared()->finishLaunching();
    }

    // Signs in on the login window as a person does.
    void signIn(const std::string& account, const std::string& password) {
        // The login window a tab's gate opened, or the one opened here.
        auto login = loginWindowShown() ? loginScreen() : openLogin();
        ASSERT_TRUE(login);
        // The login screen's own guide, where the edition has one, goes first.
        if (auto stack = loginStack()) goThroughGuideOver(*stack->view());
        ASSERT_TRUE(retype(*login->accountRow(), account));
        ASSERT_TRUE(retype(*login->passwordRow(), password));
        login->view()->endEditing(true);
        ASSERT_TRUE(tap(*login->loginButton()));
        ASSERT_TRUE(WAIT_FOR(QuvGlobal::sharedQuvGlobal()->getIsLogin())) << ::testing::PrintToString(overlayTexts());
        // The window slides away on the virtual clock.
        WAIT_FOR(!loginWindowShown());
        ASSERT_FALSE(loginWindowShown());
        letTimePass(2000);
    }
    // Taps the guide overlay over the host away, a page at a time; how many pages there were.
    int goThroughGuideOver(platform::ui::View& host) {
        int pages = 0;
        while (guidePageOver(host) && pages < 10) {
            const platform::ui::Rect screen = platform::ui::Screen::main().bounds;
            input.tap({screen.width() / 2, screen.height() / 2});
            // A last page fades on the virtual clock.
            letTimePass(static_cast<int>(BeginnerGuideView::kHideSeconds * 1000) + 200);
            ++pages;
        }
        letTimePass(1000);
        return pages;
    }

    std::shared_ptr<SampleSchool> school;
    std::shared_ptr<AppDelegate> delegate;
};

}  // namespace quv::test
