#pragma once
// The points screens on the main window over a virtual clock, driven
// through the event layer against the loopback back end: a parent role of
// the sample school with its own database and points replies made in the
// test.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "core-session/RoleModel.h"
#include "data/DataConfig.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "shell/base/ScreenClass.h"
#include "tests/points/PointsFixture.h"
#include "tests/support/OverlayTexts.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/Waiting.h"
#include "web/BaseWebViewController.h"

namespace quv::test {

class PointsScreenTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        clock.clock().set(platform::TimePoint(platform::Duration(kPointsNowMillis)));
        signInAs(6001, 2);
    }

    static void signInAs(int64_t roleId, int32_t roleType) {
        switchToRoleWithDatabase(roleId, roleType);
        QuvGlobal::sharedQuvGlobal()->updateCurrentRole([&](RoleModel& role) {
            role.roleName = roleType == 1 ? "王晓岚" : "林海";
            role.classId = 41;
            role.studentId = 61;
        });
    }

    static std::string centsModule() { return DataConfig::GET_CENTS_MODULE(); }
    void replyCents(int64_t cmd, const nlohmann::json& members = nlohmann::json::object()) {
        reply(centsModule(), cmd, members);
    }
    std::vector<nlohmann::json> sent(int64_t cmd) { return bodiesFor(centsModule(), cmd); }
    bool waitForSent(int64_t cmd, size_t count) { return WAIT_FOR(sent(cmd).size() >= count); }

    // The screen of that name at the root of a stack on the main window.
    template <class T>
    std::shared_ptr<T> open(const std::string& name) {
        auto screen = std::dynamic_pointer_cast<T>(ScreenRegistry::create(name));
        EXPECT_TRUE(screen) << name << " is known by its name";
        if (!screen) return nullptr;
        nav = host(screen);
        return screen;
    }
    // Pushes a screen made in the test on the stack.
    template <class T>
    std::shared_ptr<T> push(std::shared_ptr<T> screen) {
        nav->pushViewController(screen, false);
        letTimePass();
        return screen;
    }

    // Whether a spinner or prompt shows over the windows.
    static bool overlayShows() { return !progressOverlays(overlayIsShown).empty(); }
    static std::vector<std::string> promptTexts() { return progressOverlayTexts(overlayIsShown); }

    // The address of the in-app browser on top of the stack; "(none)" when another screen is on top.
    std::string shownPage() const {
        auto* page = dynamic_cast<BaseWebViewController*>(nav->topViewController().get());
        return page ? page->urlString : "(none)";
    }
    std::optional<std::string> shownPageTitle() const {
        auto* page = dynamic_cast<BaseWebViewController*>(nav->topViewController().get());
        return page ? page->forceTitle : std::nullopt;
    }
    // Taps a visible view showing the text.
    bool tapShown(const std::string& text) {
        for (const auto& w : platform::ui::Window::windows()) w->layoutIfNeeded();
        for (const auto& view : inWindows([&](const platform::ui::View& v) {
                 return platform::ui::EventInjector::textOf(v) == text && platform::ui::EventInjector::isVisible(v);
             })) {
            return tap(*view);
        }
        return false;
    }

    std::shared_ptr<BaseNavigationViewController> nav;
};

}  // namespace quv::test
