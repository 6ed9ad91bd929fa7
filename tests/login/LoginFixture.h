#pragma once
// The login screens over the shell's main window, against the loopback back
// end speaking the server's envelope, on the virtual clock: opening the
// login window, typing into fields through the event layer, and reading
// the prompts the screens show.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/DataConfig.h"
#include "login/FirstLoginViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "session/UserModuleData.h"
#include "shell/base/BaseViewController.h"
#include "tests/session/SessionTestSupport.h"
#include "tests/support/OverlayTexts.h"
#include "tests/support/ShellFixture.h"
#include "views/input/TzImageValueView.h"

namespace quv::test {

class LoginTest : public ShellTest {
protected:
    // The texts of every window overlay and view overlay now on screen
    // (title, then details when there are any).
    static std::vector<std::string> overlayTexts() { return progressOverlayTexts(); }
    static bool overlaysShow(const std::string& text) { return textsHold(overlayTexts(), text); }
    // Whether the view's own overlay is gone or going (it fades on the virtual clock).
    static bool inViewPromptGone(platform::ui::View& view) {
        auto overlay = platform::ui::ProgressOverlay::forView(view);
        return !overlay || overlay->isHidden() || overlay->alpha() <= 0.01;
    }
    // Lets the overlays that hide by themselves fade away.
    void clearOverlays() { letTimePass(3000); }

    // The login window slid in; its login screen.
    std::shared_ptr<FirstLoginViewController> openLogin() {
        BaseViewController::showLoginVCrWithCompletion(nullptr);
        letTimePass();
        return loginScreen();
    }
    static std::shared_ptr<platform::ui::NavigationController> loginStack() {
        auto login = UIApplicationAppInfo::loginWindow();
        if (!login || login->tag() != UIApplicationAppInfo::kLoginWindowTag) return nullptr;
        return std::dynamic_pointer_cast<platform::ui::NavigationController>(login->rootViewController());
    }
    static std::shared_ptr<FirstLoginViewController> loginScreen() {
        auto stack = loginStack();
        if (!stack || stack->viewControllers().empty()) return nullptr;
        return std::dynamic_pointer_cast<FirstLoginViewController>(stack->viewControllers().front());
    }
    static bool loginWindowShown() {
        auto login = UIApplicationAppInfo::loginWindow();
        return login && login->tag() == UIApplicationAppInfo::kLoginWindowTag && login->isKeyWindow() &&
               !login->isHidden() && login->rootViewController() != nullptr;
    }

    // Types the text into the field as a user would: a tap, then each character.
    bool typeInto(platform::ui::TextField& field, const std::string& text) {
        if (!field.isEditing() && !field.becomeFirstResponder()) return false;
        return input.typeEachCharacter(text);
    }
    bool typeInto(const TzImageValueView& row, const std::string& text) {
        return typeInto(*row.valueTextField(), text);
    }
    // Sets a row's text without typing (no delegate hears it); nothing without a row.
    static void fill(const std::shared_ptr<TzImageValueView>& row, const std::string& text) {
        if (row) row->valueTextField()->setText(text);
    }
    // The screen pushed over a root screen on a new stack of the main window; the stack.
    std::shared_ptr<BaseNavigationViewController> pushOverRoot(
        const std::shared_ptr<platform::ui::ViewController>& screen) {
        auto stack = host(std::make_shared<BaseViewController>());
        stack->pushViewController(screen, false);
        letTimePass();
        return stack;
    }
    // Replaces the field's text as a user would: clearing it, then typing.
    bool retype(const TzImageValueView& row, const std::string& text) {
        auto field = row.valueTextField();
        if (!field->isEditing() && !field->becomeFirstResponder()) return false;
        if (!field->text().empty() && !input.pressBackspace(static_cast<int>(field->text().size()))) return false;
        return text.empty() || input.typeEachCharacter(text);
    }

    // The main interface: a drawer around two tabs whose second tab shows a
    // screen pushed over its root, the second tab selected.
    struct MainInterface {
        std::shared_ptr<platform::ui::DrawerController> drawer;
        std::shared_ptr<platform::ui::TabBarController> tabs;
        std::shared_ptr<platform::ui::NavigationController> first, second;
    };
    MainInterface mainInterfaceOnADeeperScreen() {
        MainInterface main;
        main.first = std::make_shared<BaseNavigationViewController>(std::make_shared<BaseViewController>());
        main.second = std::make_shared<BaseNavigationViewController>(std::make_shared<BaseViewController>());
        main.tabs = std::make_shared<platform::ui::TabBarController>();
        main.tabs->setViewControllers({main.first, main.second});
        main.drawer = std::make_shared<platform::ui::DrawerController>(
            main.tabs, std::make_shared<platform::ui::ViewController>());
        window->setRootViewController(main.drawer);
        letTimePass();
        main.tabs->setSelectedIndex(1);
        main.second->pushViewController(std::make_shared<BaseViewController>(), false);
        letTimePass();
        return main;
    }

    // A login reply with roles of these types (ids 1, 2, ...).
    void replyLogin(const std::vector<int>& roleTypes) {
        std::vector<nlohmann::json> roles;
        for (size_t i = 0; i < roleTypes.size(); ++i) {
            const auto id = static_cast<int64_t>(i + 1);
            roles.push_back(roleJson(id, roleTypes[i], 8000 + id));
        }
        backend.on(commandRoute(DataConfig::GET_USER_MODULE(), UserModuleData::kLoginCmd),
                   Reply{.body = loginReplyJson(roles).dump()});
    }
    std::vector<nlohmann::json> userBodies(int64_t cmd) { return bodiesFor(DataConfig::GET_USER_MODULE(), cmd); }
};

}  // namespace quv::test
