#pragma once
// The homes of the other editions (the Orvin home, the Wendaro home and the
// slider home) on a main window inside the side drawer, over a virtual
// clock, driven through the event layer against the sample school served
// on the loopback back end in the edition's envelope. The screens they open
// that belong to other features are stand-ins that record how they opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core-session/QuvGlobal.h"
#include "data/DataConfig.h"
#include "desk/MainIndexModuleData.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/NavigationController.h"
#include "session/UserManager.h"
#include "session/UserModuleData.h"
#include "shell/RouteHelper.h"
#include "shell/base/BaseViewController.h"
#include "shell/base/ScreenClass.h"
#include "tests/support/CaseRecord.h"
#include "tests/support/OverlayTexts.h"
#include "tests/support/ReplacedFactories.h"
#include "tests/support/SampleSchool.h"
#include "tests/support/ShellFixture.h"

namespace quv::test {

// How a stand-in of the other homes opened: the name it stands for and the route's values.
struct OtherHomesOpened {
    std::string screen;
    RouteParameters parameters;
};
inline std::vector<OtherHomesOpened>& otherHomesOpened() {
    static CaseRecord<std::vector<OtherHomesOpened>> list;
    return *list;
}

class OtherHomesStandIn : public BaseViewController {};

class OtherHomesStandInRoute : public BaseRoute {
public:
    explicit OtherHomesStandInRoute(std::string screen) : screen_(std::move(screen)) {}
    void navigationToViewControllerAction() override {
        otherHomesOpened().push_back({screen_, parameters});
        auto standIn = std::make_shared<OtherHomesStandIn>();
        standIn->setTitle(screen_);
        pushTarget(standIn);
    }

private:
    std::string screen_;
};

class OtherHomesTest : public ShellTest {
protected:
    static const std::vector<std::string>& standInNames() {
        static const std::vector<std::string> names = {
            "SendNewMessageViewController", "PublishHomeworkViewController", "PublishSchoolNoticeViewController",
            "SchoolNoticeViewController",   "ClassAlbumListViewController",  "ClassAlbumDetailViewController"};
        return names;
    }
    void SetUp() override {
        ShellTest::SetUp();
        otherHomesOpened().clear();
        for (const auto& name : standInNames()) {
            standInRoutes_.replace(std::string(BaseRoute::kRouteClassFormat) + name,
                                   [name] { return std::make_shared<OtherHomesStandInRoute>(name); });
            standInScreens_.replace(name, [name] {
                otherHomesOpened().push_back({name, {}});
                auto standIn = std::make_shared<OtherHomesStandIn>();
                standIn->setTitle(name);
                return std::static_pointer_cast<platform::ui::ViewController>(standIn);
            });
        }
    }
    void TearDown() override {
        UserManager::sharedUserManager()->stopMessagePolling();
        window->setRootViewController(nullptr);
        ShellTest::TearDown();
        standInRoutes_.restore();
        standInScreens_.restore();
    }

    // The edition, and the sample school in its envelope.
    void serveAs(const std::string& edition) {
        runAs(edition);
        ASSERT_TRUE(SampleSchool::serveDefaultOn(backend));
    }
    void signIn(int roleType) {
        std::string failure;
        ASSERT_TRUE(SampleSchool::signInAs(roleType, &failure)) << failure;
        UserManager::sharedUserManager()->stopMessagePolling();
        letTimePass();
    }
    void signOut() {
        UserModuleData::logoutLocalAccount();
        letTimePass();
    }

    // The screen at the root of its navigation stack, in the drawer of the main window.
    void openHome(const std::shared_ptr<platform::ui::ViewController>& home) {
        nav = std::make_shared<BaseNavigationViewController>(home);
        drawer =
            std::make_shared<platform::ui::DrawerController>(nav, std::make_shared<platform::ui::ViewController>());
        window->setRootViewController(drawer);
        letTimePass();
        window->layoutIfNeeded();
    }

    std::vector<nlohmann::json> homeBodies(int64_t cmd) { return bodiesFor(DataConfig::GET_MAININDEX_MODULE(), cmd); }
    platform::ui::ViewController* top() const { return nav ? nav->topViewController().get() : nullptr; }
    std::vector<std::string> openedNames() const {
        std::vector<std::string> names;
        for (const auto& each : otherHomesOpened()) names.push_back(each.screen);
        return names;
    }
    static std::vector<std::string> shownPrompts() { return progressOverlayTexts(overlayIsShown); }
    static bool loginWindowShown() {
        auto login = UIApplicationAppInfo::loginWindow();
        return login && login->tag() == UIApplicationAppInfo::kLoginWindowTag && login->isKeyWindow() &&
               !login->isHidden();
    }

    std::shared_ptr<BaseNavigationViewController> nav;
    std::shared_ptr<platform::ui::DrawerController> drawer;

private:
    ReplacedFactories<RouteRegistry> standInRoutes_;
    ReplacedFactories<ScreenRegistry> standInScreens_;
};

}  // namespace quv::test
